// Tests of the picture mask: parsing into positions, fitting text, stored value and validity.
#include "editors/controls/masks/kvStandardMask.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"

namespace {

TEST(StandardMask, ParsesPositionsTailAndLiterals) {
    struct Case {
        const char* Mask;
        const char* FullText;
        const char* EmptyText;
        bool KeepLiterals;
    } cases[] = {
        {"", "", "", true},
        {"99;0", "__", "  ", false},
        {"(999) 000-0000;1;*", "(***) ***-****", "(   )    -    ", true},
        {"99;1;_x", "__;1;_x", "  ;1;_x", true},  // both ";" are literals: neither ends a valid tail
        {"99-99;0", "__-__", "    ", false},
        {"99;1; ", "  ", "  ", true},  // a space is a valid blank
        {"\\9", "9", "9", true},
        {"9\\", "_", " ", true},  // a dangling "\" adds nothing
        {"!99", "__", "  ", true},
        {"9!9", "_!_", " ! ", true},
        {"#LlAaCc", "_______", "       ", true},
        {">L<l<>L", "___", "   ", true},  // case switches create no positions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        TkvStandardMask mask;
        mask.SetMask(c.Mask);
        EXPECT_EQ(mask.MaskText(), c.Mask);
        EXPECT_EQ(mask.GetFullText(), c.FullText);
        EXPECT_EQ(mask.Count(), Integer(mask.GetFullText().size()));
        EXPECT_EQ(mask.GetEmptyText(), c.EmptyText);
        EXPECT_EQ(mask.KeepLiterals(), c.KeepLiterals);
    }
}

TEST(StandardMask, SetMaskRestoresDefaults) {
    TkvStandardMask mask;
    mask.SetMask("99;0;*");
    ASSERT_EQ(mask.BlankChar(), '*');
    mask.SetMask("99");
    EXPECT_EQ(mask.BlankChar(), '_');
    EXPECT_TRUE(mask.KeepLiterals());
    mask.Clear();
    EXPECT_EQ(mask.Count(), 0);
    EXPECT_EQ(mask.MaskText(), "");
}

TEST(StandardMask, SeparatorsAreFixedWhenParsed) {
    TFormatSettings locale = FormatSettings();
    locale.DateSeparator = '.';
    locale.TimeSeparator = '-';
    TkvStandardMask mask;
    {
        TFormatSettingsScope dotted(locale);
        mask.SetMask("99/99:99");
    }
    EXPECT_EQ(mask.GetFullText(), "__.__-__");
}

TEST(StandardMask, CaseModes) {
    TkvStandardMask mask;
    mask.SetMask(">LL<ll<>LL");
    String converted = "abCDeF", asTyped = "abCDeF";
    mask.Apply(converted, true);
    mask.Apply(asTyped, false);
    EXPECT_EQ(converted, "ABcdeF");
    EXPECT_EQ(asTyped, "abCDeF");
    // Double-byte characters keep their bytes even where case is converted.
    mask.SetMask(">cc");
    String wide = "中";
    mask.Apply(wide, true);
    EXPECT_EQ(wide, "中");
}

TEST(StandardMask, ApplyFitsText) {
    struct Case {
        const char* Mask;
        const char* Input;
        const char* Expected;
    } cases[] = {
        {"99-99", "1234", "12-34"},
        {"99-99", "12-34", "12-34"},
        {"99-99", "12 34", "12-_3"},  // the space reserves a position; "4" finds none free
        {"99-99", "1_34", "1_-34"},   // so does the blank character
        {"99-99", "a1b2", "12-__"},   // rejected characters are dropped
        {"00:00", "1:2", "12:__"},    // skipped positions stay free for later characters
        {"LL", "a1", "a_"},
        {"cc", "  ", "  "},  // a space is a character for "c"
        {"", "abc", ""},
        {"#99", "-12", "-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Mask) + " <- " + c.Input);
        TkvStandardMask mask;
        mask.SetMask(c.Mask);
        String text = c.Input;
        mask.Apply(text, true);
        EXPECT_EQ(text, c.Expected);
    }
}

TEST(StandardMask, ValueText) {
    struct Case {
        const char* Mask;
        const char* Text;
        const char* Value;
    } cases[] = {
        {"99-99", "12-_3", "12- 3"},     {"99-99;0", "12-_3", "12 3"},
        {"99-99;0", "12", "12"},  // positions beyond the text contribute nothing
        {"(999);1;*", "(1*3)", "(1 3)"}, {"", "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Mask) + " : " + c.Text);
        TkvStandardMask mask;
        mask.SetMask(c.Mask);
        String text = c.Text;
        mask.GetValueText(text);
        EXPECT_EQ(text, c.Value);
    }
}

TEST(StandardMask, Validity) {
    struct Case {
        const char* Mask;
        const char* Text;
        bool Valid;
    } cases[] = {
        {"99-99", "12-_3", true},
        {"00-00", "12-_3", false},  // required position left blank
        {"99-99", "12- 3", true},   // a space counts as blank
        {"99-99", "12x34", false},  // literal position holds another character
        {"99-99", "12-3", false},   // length differs
        {"", "", true},
        {"", "a", false},
        {">LL", "ab", true},  // the test is made before case conversion
        {"#", "+", true},
        {"#", "_", true},  // "#" is always optional
        {"AA", "a_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Mask) + " : " + c.Text);
        TkvStandardMask mask;
        mask.SetMask(c.Mask);
        EXPECT_EQ(mask.IsValidText(c.Text), c.Valid);
    }
}

}  // namespace
