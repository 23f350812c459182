#include "platform/rtl/MaskText.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/RescanningFormats.h"
#include "tools/testing/Mutations.h"

namespace {

// Separators that differ from the mask characters, so the tests see the translation.
class MaskTextTest : public testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings();
        TFormatSettings settings = FSaved;
        settings.TimeSeparator = '.';
        settings.DateSeparator = '-';
        SetFormatSettings(settings);
    }
    void TearDown() override { SetFormatSettings(FSaved); }

private:
    TFormatSettings FSaved{};
};

TEST_F(MaskTextTest, ParsingGivesPositionsFieldsAndBlank) {
    struct Case {
        const char* mask;
        const char* empty;  // literals and blanks
        bool save;
        bool reverse;
    } cases[] = {
        {"", "", true, false},
        {"(999) 000-0000;1;*", "(***) ***-****", true, false},
        {"00-00;0", "__-__", false, false},
        {"000\\.000;0;", "___.___", false, false},  // an empty third field keeps the default blank
        {"99;1;_x", "__", true, false},
        {"!90:00;1; ", "  .  ", true, true},
        {"99/99", "__-__", true, false},
        {"\\9\\", "9", true, false},  // an escaped mask character is literal; a final "\" adds nothing
        {"\\;0", ";_", true, false},  // an escaped separator is a literal
        {"_99", " __", true, false},
        {">LL<ll<>aA cC #", "______ __ _", true, false},
        {"测0", "测_", true, false},
        {"测\\\\0", "测\\_", true, false},  // the trail byte of 测 is no escape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const TMaskText mask(c.mask);
        EXPECT_EQ(mask.EmptyText(), c.empty);
        EXPECT_EQ(mask.Count(), static_cast<Integer>(String(c.empty).size()));
        EXPECT_EQ(mask.SaveLiterals(), c.save);
        EXPECT_EQ(mask.Reverse(), c.reverse);
        EXPECT_EQ(mask.IsMasked(), c.empty[0] != 0);
    }
}

TEST_F(MaskTextTest, PositionsTellClassRequirementAndCase) {
    const TMaskText mask(">L<l<>a#");
    struct Case {
        Integer index;
        char typed;
        bool accepted;
        char stored;
    } cases[] = {
        {0, 'q', true, 'Q'},  {0, '1', false, '1'}, {1, 'Q', true, 'q'}, {2, 'b', true, 'b'},  {2, '7', true, '7'},
        {2, '-', false, '-'}, {3, '-', true, '-'},  {3, '+', true, '+'}, {3, 'x', false, 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.typed);
        char ch = c.typed;
        EXPECT_EQ(mask.Accepts(c.index, ch), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(ch, c.stored);
        }
    }
    EXPECT_TRUE(mask.IsRequired(0));
    EXPECT_FALSE(mask.IsRequired(1));
    char lead = '\xB2';
    EXPECT_FALSE(TMaskText("C").Accepts(0, lead)) << "the first byte of a double-byte character cannot stand alone";
}

TEST_F(MaskTextTest, CaretSkipsLiterals) {
    const TMaskText mask("(999) 000");
    EXPECT_EQ(mask.NextEditable(0), 1);
    EXPECT_EQ(mask.NextEditable(4), 6);
    EXPECT_EQ(mask.NextEditable(9), 9);
    EXPECT_EQ(mask.PrevEditable(6), 3);
    EXPECT_EQ(mask.PrevEditable(1), -1);
    EXPECT_TRUE(mask.IsLiteral(5));
    EXPECT_FALSE(mask.IsLiteral(8));
}

TEST_F(MaskTextTest, FormatMaskTextLaysOutValues) {
    struct Case {
        const char* mask;
        const char* value;
        const char* text;
    } cases[] = {
        {"000\\.000\\.000\\-00;0;", "12345678901", "123.456.789-01"},
        {"(999) 000-0000;1;_", "(123) 456-7890", "(123) 456-7890"},
        {"(999) 000-0000;0;_", "1234567890", "(123) 456-7890"},
        {"99-99;1;_", "1234", "12-34"},
        {"99-99;1;_", "12 34", "12- 3"},  // a space keeps a position empty; "4" finds no room
        {"99:99;1;_", "1.05", "1 .05"},   // the value's separator lines up with the mask's
        {"!99:99;1;_", "1.05", " 1.05"},  // "!" fits from the right: optional input leads
        {"!000;0", "12", " 12"},
        {"00;0", "1a2", "12"},
        {"L0", "5", " 5"},
        {"00-00;0", "12-34", "12-34"},  // without saved literals the value's literals are dropped
        {">LL<ll<>LL", "abCDeF", "ABcdeF"},
        {"测00;1", "测12", "测12"},
        {"CC;0", "测1", "1 "},  // input positions take no double-byte character
        {"", "free text", "free text"},
        {"00", "123", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.mask) + " <- " + c.value);
        EXPECT_EQ(FormatMaskText(c.mask, c.value), c.text);
    }
}

// A long value whose characters no position takes (a letter for digits, a double-byte character no literal pair
// spells) costs each of them no walk through the rest of the mask: this takes no longer than the mask's length.
TEST_F(MaskTextTest, FormatMaskTextOfLongRefusedValues) {
    constexpr size_t kLength = 1 << 16;
    const String digits(kLength, '0');
    const String spaces(kLength - 1, ' ');
    struct Case {
        String mask;
        String value;
        String text;
    } cases[] = {
        {digits, String(kLength, 'x') + "7", "7" + spaces},
        {"!" + digits, String(kLength, 'x') + "7", spaces + "7"},
        {digits, String(kLength, '\xB2') + "7", "7" + spaces},  // a double-byte character, read a byte pair at a time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.substr(0, 2));
        EXPECT_TRUE(FormatMaskText(c.mask, c.value) == c.text);
    }
}

// Seeded masks of every mask character, escapes, case changes, literals of one and two bytes and the three
// fields, fitting seeded values with and without literals: each fits as the rescanning fit did.
TEST_F(MaskTextTest, ValuesFitAsTheRescanningFitDid) {
    const std::vector<std::string> maskPieces = {"0", "9",  "#",   "L", "l", "A", "a", "C", "c",  ">",  "<",   "<>",
                                                 "!", "\\", "\\0", ":", "/", "_", "-", "x", "测", "试", "\xB2"};
    const std::vector<std::string> fields = {"", ";0", ";1", ";0;*", ";1; ", ";1;x"};
    const std::vector<std::string> valuePieces = {"1", "7", "a",  "Z",  "+",    "-", " ", "_",
                                                  "*", "x", "测", "试", "\xB2", ":", ".", "/"};
    uint64_t state = 74;
    for (int n = 0; n < 1000; ++n) {
        const String mask = RandomText(state, maskPieces, 12) + RandomText(state, fields, 1);
        const TMaskText parsed(mask);
        for (int k = 0; k < 4; ++k) {
            const String value = RandomText(state, valuePieces, 16);
            SCOPED_TRACE(mask + " <- " + value);
            for (bool withLiterals : {false, true})
                ASSERT_EQ(parsed.Fit(value, withLiterals), RescanningFit(parsed, value, withLiterals));
        }
    }
}

TEST_F(MaskTextTest, ValueAndValidityOfAnEditText) {
    struct Case {
        const char* mask;
        const char* editText;
        const char* value;
        Integer firstInvalid;
    } cases[] = {
        {"99-99;1;_", "12-_3", "12- 3", -1},
        {"99-99;0;_", "12-_3", "12 3", -1},
        {"00-00;1;_", "12-_3", "12- 3", 3},
        {"00-00;1;_", "12+34", "12+34", 2},
        {"00;1;_", "1", "1", 1},
        {"00;1;_", "123", "12", 2},
        {"LL;1;_", "a1", "a1", 1},
        {"CC;1;_", "_x", " x", 0},
        {"cc;1;*", "**", "  ", -1},
        {">L;1;_", "a", "a", -1},  // the class test comes before the case conversion
        {"", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.mask) + " / " + c.editText);
        const TMaskText mask(c.mask);
        EXPECT_EQ(mask.Value(c.editText), c.value);
        EXPECT_EQ(mask.FirstInvalid(c.editText), c.firstInvalid);
    }
}

TEST_F(MaskTextTest, FitThenValueRoundTrips) {
    const char* masks[] = {"!90:00:00;1;_", "(999) 000-0000;0;*", ">LL-00;1; "};
    const char* values[] = {"12.34.56", "1234567890", "AB-12"};
    for (size_t i = 0; i < std::size(masks); ++i) {
        SCOPED_TRACE(masks[i]);
        const TMaskText mask(masks[i]);
        const String text = mask.Fit(values[i], mask.SaveLiterals());
        EXPECT_EQ(mask.FirstInvalid(text), -1);
        EXPECT_EQ(mask.Value(text), values[i]);
        EXPECT_EQ(mask.Fit(mask.Value(text), mask.SaveLiterals()), text);
    }
}

}  // namespace
