// MaskText.h - the class library's edit masks: parsing a mask into a row of positions (literals and input
// positions of a character class), fitting a value into them, the stored value, validity, and the caret
// queries a masked editor needs; FormatMaskText on top. Typing, selection and windows are the masked edit's
// (platform/ui/Mask.h).
#pragma once

#include <vector>

#include "platform/rtl/System.h"

enum class TMaskCharKind : Byte { Literal, Digit, DigitOrSign, Letter, AlphaNumeric, Any };
enum class TMaskCase : Byte { None, Upper, Lower };

struct TMaskPosition {
    TMaskCharKind Kind = TMaskCharKind::Literal;
    bool Required = false;
    TMaskCase Case = TMaskCase::None;
    char Literal = 0;  // the fixed character of a literal position
};

// A parsed mask: "mask;save;blank". In the first field "0" is a required and "9" an optional digit, "#" an
// optional digit or sign, "L"/"l" a letter, "A"/"a" a letter or digit, "C"/"c" any character (upper case
// required, lower case optional); ">" and "<" convert the following input to upper or lower case, "<>" stops
// converting; "!" places optional input as leading blanks (values fit from the right); "\" makes the next
// character literal; ":" and "/" are the locale's time and date separators at parse time; "_" is a space
// the caret skips; every other character is a literal. The first unescaped ";" ends the mask: a "0" after it
// keeps the literals out of the stored value, and the first character after a second ";" is the blank.
class TMaskText {
public:
    TMaskText() = default;
    explicit TMaskText(const String& editMask);

    const String& EditMask() const { return FEditMask; }
    // False for an empty mask: the text is then free.
    bool IsMasked() const { return !FPositions.empty(); }
    // The number of positions: the length of every edit text of this mask.
    Integer Count() const { return static_cast<Integer>(FPositions.size()); }
    const TMaskPosition& Position(Integer index) const { return FPositions.at(static_cast<size_t>(index)); }
    bool SaveLiterals() const { return FSaveLiterals; }
    char Blank() const { return FBlank; }
    bool Reverse() const { return FReverse; }

    bool IsLiteral(Integer index) const;
    // True when ch may stand at the input position index; ch is converted to the position's case first.
    bool Accepts(Integer index, char& ch) const;
    // The first input position at or after index, or Count() when none.
    Integer NextEditable(Integer index) const;
    // The last input position before index, or -1 when none.
    Integer PrevEditable(Integer index) const;
    bool IsRequired(Integer index) const;

    // Literals in place, blanks in the input positions.
    String EmptyText() const;
    // The edit text for a value: with literals when withLiterals (they line up with the mask's), else the
    // input characters only. A blank or a space leaves an input position empty; characters no position
    // takes are dropped.
    String Fit(const String& value, bool withLiterals) const;
    // The value of an edit text: blanks become spaces; literals only when the mask saves them.
    String Value(const String& editText) const;
    // The first position that makes editText invalid (a required position left blank, a character its
    // position refuses, a literal changed), or -1 when it is valid.
    Integer FirstInvalid(const String& editText) const;
    // True when the input position holds no character.
    bool IsBlankAt(const String& editText, Integer index) const;

private:
    void Parse(const String& mask);
    void ParseFields(const String& editMask, size_t separator);
    char Landed(Integer index, char ch) const;

    String FEditMask;
    std::vector<TMaskPosition> FPositions;
    bool FSaveLiterals = true;
    char FBlank = '_';
    bool FReverse = false;
};

// The value laid out by the mask: literals in place, input characters filled in, empty input positions as
// spaces. The value carries the literals when the mask saves them, else only the input characters.
String FormatMaskText(const String& editMask, const String& value);
