// kvStandardMask.cpp - parsing of the picture mask and the text operations over its positions.
#include "editors/controls/masks/kvStandardMask.h"

#include "platform/rtl/FormatSettings.h"

HX_CLASS_IMPL(TkvStandardMaskCustomItem)
HX_CLASS_IMPL(TkvStandardMaskLiteralItem)
HX_CLASS_IMPL(TkvStandardMaskManyItem)
HX_CLASS_IMPL(TkvStandardMaskAlphaItem)
HX_CLASS_IMPL(TkvStandardMaskAlphaNumericItem)
HX_CLASS_IMPL(TkvStandardMaskASCIIItem)
HX_CLASS_IMPL(TkvStandardMaskNumericItem)
HX_CLASS_IMPL(TkvStandardMaskNumericSymbolItem)
HX_CLASS_IMPL(TkvStandardMask)

namespace {

bool IsDigit(Char c) { return c >= '0' && c <= '9'; }
bool IsLetter(Char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool TkvStandardMaskManyItem::Check(Char& c) const {
    bool accepted = Accepts(c);
    ConvertCase(c);
    return accepted;
}

// Only the 26 Latin letters change: bytes of double-byte characters must stay as they are.
void TkvStandardMaskManyItem::ConvertCase(Char& c) const {
    if (FCaseMode == cmUpper && c >= 'a' && c <= 'z') c = Char(c - 'a' + 'A');
    if (FCaseMode == cmLower && c >= 'A' && c <= 'Z') c = Char(c - 'A' + 'a');
}

bool TkvStandardMaskAlphaItem::Accepts(Char c) const { return IsLetter(c); }
bool TkvStandardMaskAlphaNumericItem::Accepts(Char c) const { return IsLetter(c) || IsDigit(c); }
bool TkvStandardMaskASCIIItem::Accepts(Char) const { return true; }
bool TkvStandardMaskNumericItem::Accepts(Char c) const { return IsDigit(c); }
bool TkvStandardMaskNumericSymbolItem::Accepts(Char c) const { return IsDigit(c) || c == '+' || c == '-'; }

void TkvStandardMask::Clear() {
    FItems.clear();
    FMaskText.clear();
    FBlankChar = '_';
    FKeepLiterals = true;
}

void TkvStandardMask::SetMask(const String& mask) {
    Clear();
    FMaskText = mask;
    ParseMask(!mask.empty() && mask[0] == '!' ? mask.substr(1) : mask);
}

// Reads a ";0", ";1" or ";k;b" tail at separator; false when the ";" is an ordinary literal.
bool TkvStandardMask::ParseTail(const String& mask, size_t separator) {
    size_t rest = mask.size() - separator - 1;
    Char keep = rest > 0 ? mask[separator + 1] : 0;
    if (keep != '0' && keep != '1') return false;
    if (rest == 3 && mask[separator + 2] == ';') {
        FKeepLiterals = keep == '1';
        FBlankChar = mask[separator + 3];
        return true;
    }
    if (rest != 1) return false;
    FKeepLiterals = keep == '1';
    return true;
}

void TkvStandardMask::ParseMask(const String& mask) {
    Byte caseMode = TkvStandardMaskManyItem::cmNone;
    auto add = [this](TkvStandardMaskCustomItem* item) { FItems.emplace_back(item); };
    for (size_t i = 0; i < mask.size(); ++i) {
        Char c = mask[i];
        switch (c) {
            case 'L':
                add(new TkvStandardMaskAlphaItem(caseMode, false));
                break;
            case 'l':
                add(new TkvStandardMaskAlphaItem(caseMode, true));
                break;
            case 'A':
                add(new TkvStandardMaskAlphaNumericItem(caseMode, false));
                break;
            case 'a':
                add(new TkvStandardMaskAlphaNumericItem(caseMode, true));
                break;
            case 'C':
                add(new TkvStandardMaskASCIIItem(caseMode, false));
                break;
            case 'c':
                add(new TkvStandardMaskASCIIItem(caseMode, true));
                break;
            case '0':
                add(new TkvStandardMaskNumericItem(caseMode, false));
                break;
            case '9':
                add(new TkvStandardMaskNumericItem(caseMode, true));
                break;
            case '#':
                add(new TkvStandardMaskNumericSymbolItem(caseMode, true));
                break;
            case '>':
                caseMode = TkvStandardMaskManyItem::cmUpper;
                break;
            case '<':
                caseMode = TkvStandardMaskManyItem::cmLower;
                if (i + 1 < mask.size() && mask[i + 1] == '>') {
                    caseMode = TkvStandardMaskManyItem::cmNone;
                    ++i;
                }
                break;
            case '\\':
                if (++i < mask.size()) add(new TkvStandardMaskLiteralItem(mask[i]));
                break;
            case '/':
                add(new TkvStandardMaskLiteralItem(FormatSettings().DateSeparator));
                break;
            case ':':
                add(new TkvStandardMaskLiteralItem(FormatSettings().TimeSeparator));
                break;
            case ';':
                if (ParseTail(mask, i)) return;
                add(new TkvStandardMaskLiteralItem(c));
                break;
            default:
                add(new TkvStandardMaskLiteralItem(c));
                break;
        }
    }
}

bool TkvStandardMask::IsInput(size_t index) const { return FItems[index]->Is<TkvStandardMaskManyItem>(); }

String TkvStandardMask::GetFullText() const {
    String text;
    for (const auto& item : FItems) {
        auto* literal = dynamic_cast<const TkvStandardMaskLiteralItem*>(item.get());
        text += literal ? literal->Literal() : FBlankChar;
    }
    return text;
}

String TkvStandardMask::GetEmptyText() const {
    String text;
    for (const auto& item : FItems) {
        auto* literal = dynamic_cast<const TkvStandardMaskLiteralItem*>(item.get());
        if (!literal)
            text += ' ';
        else if (FKeepLiterals)
            text += literal->Literal();
    }
    return text;
}

void TkvStandardMask::Apply(String& text, bool useConvertedCase) const {
    String result = GetFullText();
    std::vector<bool> taken(FItems.size(), false);
    for (Char c : text) {
        for (size_t i = 0; i < FItems.size(); ++i) {
            if (taken[i]) continue;
            Char converted = c;
            if (FItems[i]->Check(converted)) {
                result[i] = useConvertedCase ? converted : c;
                taken[i] = true;
                break;
            }
            if ((c == FBlankChar || c == ' ') && IsInput(i)) {
                taken[i] = true;
                break;
            }
        }
    }
    text = result;
}

void TkvStandardMask::GetValueText(String& text) const {
    String value;
    for (size_t i = 0; i < FItems.size() && i < text.size(); ++i) {
        bool input = IsInput(i);
        if (!input && !FKeepLiterals) continue;
        value += input && text[i] == FBlankChar ? ' ' : text[i];
    }
    text = value;
}

bool TkvStandardMask::IsValidText(const String& text) const {
    if (text.size() != FItems.size()) return false;
    for (size_t i = 0; i < FItems.size(); ++i) {
        Char c = text[i];
        if (FItems[i]->Check(c)) continue;
        auto* many = dynamic_cast<const TkvStandardMaskManyItem*>(FItems[i].get());
        bool blank = text[i] == FBlankChar || text[i] == ' ';
        if (!many || !many->Optional() || !blank) return false;
    }
    return true;
}
