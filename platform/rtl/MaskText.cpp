// MaskText.cpp - mask parsing, fitting values into the positions, stored values and validity.
// Positions are bytes: a double-byte character of a literal takes two literal positions, and input
// positions take single-byte characters only, so a text never holds half a character.
#include "platform/rtl/MaskText.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"

namespace {

constexpr char kFieldSeparator = ';';
constexpr char kNoSave = '0';

// The mask characters of input positions: upper case (and "0") required, lower case (and "9", "#") optional.
struct TInputChar {
    char Mask;
    TMaskCharKind Kind;
    bool Required;
};
constexpr TInputChar kInputChars[] = {
    {'0', TMaskCharKind::Digit, true},         {'9', TMaskCharKind::Digit, false},
    {'#', TMaskCharKind::DigitOrSign, false},  {'L', TMaskCharKind::Letter, true},
    {'l', TMaskCharKind::Letter, false},       {'A', TMaskCharKind::AlphaNumeric, true},
    {'a', TMaskCharKind::AlphaNumeric, false}, {'C', TMaskCharKind::Any, true},
    {'c', TMaskCharKind::Any, false},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLead(const String& text, size_t i) { return i + 1 < text.size() && IsLeadByte(static_cast<Byte>(text[i])); }

// The first ";" that no "\" escapes and that is no byte of a double-byte character; npos when none.
size_t FindFieldSeparator(const String& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\' || IsLead(text, i)) {
            ++i;
        } else if (text[i] == kFieldSeparator) {
            return i;
        }
    }
    return String::npos;
}

bool InClass(TMaskCharKind kind, char c) {
    switch (kind) {
        case TMaskCharKind::Digit:
            return IsDecimalDigit(c);
        case TMaskCharKind::DigitOrSign:
            return IsDecimalDigit(c) || c == '+' || c == '-';
        case TMaskCharKind::Letter:
            return IsLetter(c);
        case TMaskCharKind::AlphaNumeric:
            return IsLetter(c) || IsDecimalDigit(c);
        case TMaskCharKind::Any:
            return static_cast<Byte>(c) >= 0x20 && c != 0x7F && !IsLeadByte(static_cast<Byte>(c));
        case TMaskCharKind::Literal:
            break;
    }
    return false;
}

char ConvertCase(TMaskCase mode, char c) {
    if (mode == TMaskCase::Upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (mode == TMaskCase::Lower && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

// The value split into characters of one or two bytes.
std::vector<String> Characters(const String& value) {
    std::vector<String> result;
    for (size_t i = 0; i < value.size(); ++i) {
        const size_t length = IsLead(value, i) ? 2 : 1;
        result.push_back(value.substr(i, length));
        i += length - 1;
    }
    return result;
}

}  // namespace

TMaskText::TMaskText(const String& editMask) : FEditMask(editMask) {
    const size_t separator = FindFieldSeparator(editMask, 0);
    Parse(editMask.substr(0, separator));
    if (separator != String::npos) ParseFields(editMask, separator);
}

void TMaskText::ParseFields(const String& editMask, size_t separator) {
    const size_t save = separator + 1;
    if (save < editMask.size() && editMask[save] == kNoSave) FSaveLiterals = false;
    const size_t second = editMask.find(kFieldSeparator, save);
    if (second != String::npos && second + 1 < editMask.size()) FBlank = editMask[second + 1];
}

void TMaskText::Parse(const String& mask) {
    const TFormatSettings& settings = FormatSettings();
    TMaskCase mode = TMaskCase::None;
    auto literal = [this](char c) { FPositions.push_back(TMaskPosition{TMaskCharKind::Literal, false, {}, c}); };
    auto input = [this, &mode](TMaskCharKind kind, bool required) {
        FPositions.push_back(TMaskPosition{kind, required, mode, 0});
    };
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (IsLead(mask, i)) {
            literal(c);
            literal(mask[++i]);
            continue;
        }
        const auto found = std::find_if(std::begin(kInputChars), std::end(kInputChars),
                                        [c](const TInputChar& entry) { return entry.Mask == c; });
        if (found != std::end(kInputChars)) {
            input(found->Kind, found->Required);
            continue;
        }
        switch (c) {
            case '\\':
                if (i + 1 < mask.size()) literal(mask[++i]);
                if (i + 1 < mask.size() && IsLeadByte(static_cast<Byte>(mask[i]))) literal(mask[++i]);
                break;
            case '!':
                FReverse = true;
                break;
            case '>':
                mode = TMaskCase::Upper;
                break;
            case '<':
                mode = TMaskCase::Lower;
                if (i + 1 < mask.size() && mask[i + 1] == '>') {
                    mode = TMaskCase::None;
                    ++i;
                }
                break;
            case ':':
                literal(settings.TimeSeparator);
                break;
            case '/':
                literal(settings.DateSeparator);
                break;
            case '_':
                literal(' ');
                break;
            default:
                literal(c);
                break;
        }
    }
}

bool TMaskText::IsLiteral(Integer index) const { return Position(index).Kind == TMaskCharKind::Literal; }

bool TMaskText::IsRequired(Integer index) const { return !IsLiteral(index) && Position(index).Required; }

bool TMaskText::Accepts(Integer index, char& ch) const {
    const TMaskPosition& position = Position(index);
    if (!InClass(position.Kind, ch)) return false;
    ch = ConvertCase(position.Case, ch);
    return true;
}

Integer TMaskText::NextEditable(Integer index) const {
    for (Integer i = std::max(index, 0); i < Count(); ++i)
        if (!IsLiteral(i)) return i;
    return Count();
}

Integer TMaskText::PrevEditable(Integer index) const {
    for (Integer i = std::min(index, Count()) - 1; i >= 0; --i)
        if (!IsLiteral(i)) return i;
    return -1;
}

String TMaskText::EmptyText() const {
    String text;
    for (const TMaskPosition& position : FPositions)
        text += position.Kind == TMaskCharKind::Literal ? position.Literal : FBlank;
    return text;
}

bool TMaskText::IsBlankAt(const String& editText, Integer index) const {
    const auto i = static_cast<size_t>(index);
    return i >= editText.size() || editText[i] == FBlank || editText[i] == ' ';
}

// Whether one byte goes to position index; an input position takes a blank or space as "left empty".
bool TMaskText::Takes(Integer index, char& ch, bool withLiterals) const {
    if (IsLiteral(index)) return withLiterals && ch == Position(index).Literal;
    if (ch == FBlank || ch == ' ') {
        ch = FBlank;
        return true;
    }
    return Accepts(index, ch);
}

String TMaskText::Fit(const String& value, bool withLiterals) const {
    String text = EmptyText();
    std::vector<String> characters = Characters(value);
    const Integer step = FReverse ? -1 : 1;
    Integer next = FReverse ? Count() - 1 : 0;  // the first position not passed yet
    auto place = [&](const String& character) {
        for (Integer at = next; at >= 0 && at < Count(); at += step) {
            // A double-byte character lands only on two literal positions that spell it.
            if (character.size() == 2) {
                const Integer first = FReverse ? at - 1 : at;
                if (first < 0 || first + 1 >= Count() || !withLiterals) return;
                if (!IsLiteral(first) || !IsLiteral(first + 1) || text.compare(first, 2, character) != 0) continue;
                next = at + 2 * step;
                return;
            }
            char ch = character[0];
            if (!Takes(at, ch, withLiterals)) continue;
            text[static_cast<size_t>(at)] = ch;
            next = at + step;
            return;
        }
    };
    if (FReverse) {
        for (auto it = characters.rbegin(); it != characters.rend(); ++it)
            place(*it);
    } else {
        for (const String& character : characters)
            place(character);
    }
    return text;
}

String TMaskText::Value(const String& editText) const {
    String value;
    for (Integer i = 0; i < Count() && static_cast<size_t>(i) < editText.size(); ++i) {
        if (IsLiteral(i)) {
            if (FSaveLiterals) value += editText[static_cast<size_t>(i)];
        } else {
            value += IsBlankAt(editText, i) ? ' ' : editText[static_cast<size_t>(i)];
        }
    }
    return value;
}

Integer TMaskText::FirstInvalid(const String& editText) const {
    for (Integer i = 0; i < Count(); ++i) {
        if (static_cast<size_t>(i) >= editText.size()) return i;
        char ch = editText[static_cast<size_t>(i)];
        if (IsLiteral(i)) {
            if (ch != Position(i).Literal) return i;
        } else if (IsBlankAt(editText, i)) {
            if (IsRequired(i)) return i;
        } else if (!Accepts(i, ch)) {
            return i;
        }
    }
    return editText.size() > static_cast<size_t>(Count()) ? Count() : -1;
}

String FormatMaskText(const String& editMask, const String& value) {
    const TMaskText mask(editMask);
    if (!mask.IsMasked()) return value;
    String text = mask.Fit(value, mask.SaveLiterals());
    for (Integer i = 0; i < mask.Count(); ++i)
        if (!mask.IsLiteral(i) && mask.IsBlankAt(text, i)) text[static_cast<size_t>(i)] = ' ';
    return text;
}
