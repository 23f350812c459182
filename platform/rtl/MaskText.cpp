// MaskText.cpp - mask parsing, fitting values into the positions, stored values and validity.
// Positions are bytes: a double-byte character of a literal takes two literal positions, and input
// positions take single-byte characters only, so a text never holds half a character.
#include "platform/rtl/MaskText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>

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

constexpr TMaskCharKind kInputKinds[] = {TMaskCharKind::Digit, TMaskCharKind::DigitOrSign, TMaskCharKind::Letter,
                                         TMaskCharKind::AlphaNumeric, TMaskCharKind::Any};
constexpr size_t KindIndex(TMaskCharKind kind) { return static_cast<size_t>(kind); }

// The positions each character of a value may go to, in the order a fit walks the mask: the input positions
// of each class, the literal positions of each byte and the pairs of literal positions that spell each
// double-byte character. The fit only moves on, so each list is passed once, whatever the value.
class TFitPlaces {
public:
    TFitPlaces(const TMaskText& mask, bool withLiterals)
        : FReverse(mask.Reverse()), FWithLiterals(withLiterals), FBlank(mask.Blank()) {
        for (Integer i = 0; i < mask.Count(); ++i) {
            const TMaskPosition& position = mask.Position(i);
            if (position.Kind != TMaskCharKind::Literal) {
                FInputs[KindIndex(position.Kind)].At.push_back(i);
                continue;
            }
            if (!withLiterals) continue;
            FLiterals[ByteKey(position.Literal)].At.push_back(i);
            if (i + 1 < mask.Count() && mask.IsLiteral(i + 1))
                FLiterals[PairKey(position.Literal, mask.Position(i + 1).Literal)].At.push_back(FReverse ? i + 1 : i);
        }
        if (!FReverse) return;
        for (TPlaces& places : FInputs)
            std::reverse(places.At.begin(), places.At.end());
        for (auto& entry : FLiterals)
            std::reverse(entry.second.At.begin(), entry.second.At.end());
    }

    // The first position from next on that takes the character (one byte, or two of a double-byte character
    // landing on the literal pair's second position when the fit walks backwards); -1 when none does.
    Integer First(const String& character, Integer next) {
        if (character.size() == 2)
            return FWithLiterals ? FirstOf(FLiterals, PairKey(character[0], character[1]), next) : -1;
        const char ch = character[0];
        Integer first = FWithLiterals ? FirstOf(FLiterals, ByteKey(ch), next) : -1;
        for (TMaskCharKind kind : kInputKinds) {
            if (ch != FBlank && ch != ' ' && !InClass(kind, ch)) continue;
            const Integer at = FirstOf(FInputs[KindIndex(kind)], next);
            if (at >= 0 && (first < 0 || Before(at, first))) first = at;
        }
        return first;
    }

private:
    struct TPlaces {
        std::vector<Integer> At;
        size_t Passed = 0;  // the leading entries that lie before the fit's position
    };

    static int ByteKey(char c) { return static_cast<Byte>(c); }
    static int PairKey(char lead, char trail) {
        return 0x100 + (static_cast<Byte>(lead) << 8 | static_cast<Byte>(trail));
    }

    bool Before(Integer a, Integer b) const { return FReverse ? a > b : a < b; }

    Integer FirstOf(TPlaces& places, Integer next) const {
        while (places.Passed < places.At.size() && Before(places.At[places.Passed], next))
            ++places.Passed;
        return places.Passed < places.At.size() ? places.At[places.Passed] : -1;
    }

    Integer FirstOf(std::unordered_map<int, TPlaces>& literals, int key, Integer next) const {
        const auto found = literals.find(key);
        return found == literals.end() ? -1 : FirstOf(found->second, next);
    }

    bool FReverse;
    bool FWithLiterals;
    char FBlank;  // a blank or a space goes to any input position
    std::array<TPlaces, KindIndex(TMaskCharKind::Any) + 1> FInputs;
    std::unordered_map<int, TPlaces> FLiterals;
};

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

// What a position that takes a byte shows: a blank or a space leaves an input position empty.
char TMaskText::Landed(Integer index, char ch) const {
    if (IsLiteral(index)) return ch;
    if (ch == FBlank || ch == ' ') return FBlank;
    return ConvertCase(Position(index).Case, ch);
}

String TMaskText::Fit(const String& value, bool withLiterals) const {
    String text = EmptyText();
    std::vector<String> characters = Characters(value);
    const Integer step = FReverse ? -1 : 1;
    TFitPlaces places(*this, withLiterals);
    Integer next = FReverse ? Count() - 1 : 0;  // the first position not passed yet
    auto place = [&](const String& character) {
        const Integer at = places.First(character, next);
        if (at < 0) return;
        if (character.size() == 2) {  // on two literal positions that spell it already
            next = at + 2 * step;
            return;
        }
        text[static_cast<size_t>(at)] = Landed(at, character[0]);
        next = at + step;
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
