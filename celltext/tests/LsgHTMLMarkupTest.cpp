// Tests of the mini-HTML text pieces: entity sets, colour values, attribute reading, field markers and
// the operations on form-control tags.
#include "celltext/LsgHTMLMarkup.h"

#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

namespace {

TEST(HTMLEntities, DecodeEachEntityOnceWithItsCase) {
    struct Case {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"&Eacute;", "\xC9"},
        {"&eacute;&Eacute;", "\xE9\xC9"},
        {"&EACUTE;", "&EACUTE;"},  // not an entity in this case
        {"&amp;lt;", "&lt;"},      // decoded once: the "&" it yields starts nothing
        {"a&lt;b&gt;c&quot;", "a<b>c\""},
        {"&euro;&laquo;x&raquo;", "\x80\xABx\xBB"},
        {"& &amp &;", "& &amp &;"},
        {"&", "&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(DecodeHTMLEntities(c.Text), c.Expected);
    }
}

TEST(HTMLEntities, EncodeLeavesDoubleByteCharactersAlone) {
    struct Case {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"a<b", "a&lt;b"},          {"\"&\"", "&quot;&amp;&quot;"}, {"*amp;", "*amp;"},
        {"\xE9", "&eacute;"},       {"\xE9\xE9", "\xE9\xE9"},   // one double-byte character of code page 936
        {"接地", "接地"},           {"\xE9<", "&eacute;&lt;"},  // "<" is no trail byte, so the lead byte stands alone
        {"\x80\xFF", "&euro;\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(EncodeHTMLEntities(c.Text), c.Expected);
    }
}

TEST(HTMLEntities, StoredValuesRoundTrip) {
    const String values[] = {
        "&amp;",      "&lt;&gt;", "*amp;", "&Eacute;&eacute;", "接地成组测试仪1.0", "\xC9\xE9", String("\0\x01\xFF", 3),
        "a\"b<c>d&e", "&&;;",     "\xE9",
    };
    for (const String& v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(DecodeHTMLEntities(EncodeHTMLEntities(v)), v);
    }
    String all;
    for (int b = 0; b < 256; ++b)
        all += Char(b);
    EXPECT_EQ(DecodeHTMLEntities(EncodeHTMLEntities(all)), all);
}

TEST(HTMLEntities, DisplayAndRunSets) {
    EXPECT_EQ(DecodeDisplayEntities("&AMP;&Quot;&sect;&permil;&reg;&copy;&para;&trade;&euro;"),
              "&\"\xA7\x89\xAE\xA9\xB6\x99\x80");
    EXPECT_EQ(DecodeDisplayEntities("&amp;amp;"), "&");    // repeated until nothing changes
    EXPECT_EQ(DecodeDisplayEntities("&amp;lt;"), "&lt;");  // left for the run decoding
    EXPECT_EQ(DecodeRunEntities("a&nbsp;&lt;b&gt;&amp;"), "a <b>&amp;");
}

TEST(HTMLColors, NamesAndHexadecimal) {
    struct Case {
        const char* Value;
        Integer Expected;
    } cases[] = {
        {"#FF0000", 0x0000FF},
        {"#00FF00", 0x00FF00},
        {"#0000FF", 0xFF0000},
        {"#FF", 0x0000FF},
        {"#FFF", 0x0000FF},
        {"#", 0},
        {"CLRED", 0x0000FF},
        {"clTeal", 0x808000},
        {"clBtnFace", Integer(0xFF00000F)},
        {"cl3DDkShadow", Integer(0xFF000015)},
        {"clInfoBk", Integer(0xFF000018)},
        {"nonsense", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(TagColorValue(c.Value, 0x123456), c.Expected);
    }
    EXPECT_EQ(TagColorValue("", 0x123456), 0x123456);
    EXPECT_EQ(HexPairValue("1A"), 0x1A);
    EXPECT_EQ(HexPairValue("A"), 0);
}

// Every colour name: the sixteen fixed colours and the twenty-four system colours (0xFF000000 plus the
// system colour's index), in lower case and as the upper-cased tag text brings them.
TEST(HTMLColors, EveryName) {
    const struct {
        const char* Name;
        Integer Color;
    } fixed[] = {
        {"clred", 0x0000FF},
        {"clblack", 0},
        {"clblue", 0xFF0000},
        {"clgreen", 0x008000},
        {"claqua", 0xFFFF00},
        {"clyellow", 0x00FFFF},
        {"clfuchsia", 0xFF00FF},
        {"clwhite", 0xFFFFFF},
        {"cllime", 0x00FF00},
        {"clsilver", 0xC0C0C0},
        {"clgray", 0x808080},
        {"clolive", 0x008080},
        {"clnavy", 0x800000},
        {"clpurple", 0x800080},
        {"clteal", 0x808000},
        {"clmaroon", 0x000080},
    };
    const struct {
        const char* Name;
        Integer Index;
    } system[] = {
        {"clbackground", 1},
        {"clactivecaption", 2},
        {"clinactivecaption", 3},
        {"clmenu", 4},
        {"clwindow", 5},
        {"clwindowframe", 6},
        {"clmenutext", 7},
        {"clwindowtext", 8},
        {"clcaptiontext", 9},
        {"clactiveborder", 10},
        {"clinactiveborder", 11},
        {"clappworkspace", 12},
        {"clhighlight", 13},
        {"clhighlighttext", 14},
        {"clbtnface", 15},
        {"clbtnshadow", 16},
        {"clgraytext", 17},
        {"clbtntext", 18},
        {"clinactivecaptiontext", 19},
        {"clbtnhighlight", 20},
        {"cl3ddkshadow", 21},
        {"cl3dlight", 22},
        {"clinfotext", 23},
        {"clinfobk", 24},
    };
    for (const auto& c : fixed) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TagColorValue(c.Name, 0x123456), c.Color);
        EXPECT_EQ(TagColorValue(UpperCase(c.Name), 0x123456), c.Color);
    }
    for (const auto& c : system) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TagColorValue(c.Name, 0x123456), Integer(0xFF000000u | Cardinal(c.Index)));
        EXPECT_EQ(TagColorValue(UpperCase(c.Name), 0x123456), Integer(0xFF000000u | Cardinal(c.Index)));
    }
}

TEST(HTMLMarkup, SmallHelpers) {
    EXPECT_EQ(IntValue("12px"), 12);
    EXPECT_EQ(IntValue("-3"), 0);
    EXPECT_EQ(IntValue(""), 0);
    EXPECT_EQ(IntValue("99999999999999"), 2147483647);
    EXPECT_EQ(StripFieldMarkers("a<#NAME>b<#X"), "a#NAMEb#X");
    EXPECT_EQ(LineBreaksToBR("a\r\nb\n", true), "a<BR>b");
    EXPECT_EQ(LineBreaksToBR("a\r\nb", false), "a\rb");
    String text = "One two ONE";
    EXPECT_TRUE(ReplaceFirstNoCase(text, "one", "1"));
    EXPECT_EQ(text, "1 two ONE");
    EXPECT_FALSE(ReplaceFirstNoCase(text, "three", "3"));
    Integer pos = 0;
    EXPECT_EQ(PosInUpper("TWO", text, pos), 3);
    EXPECT_EQ(PosWithOut("two", text, pos), 3);
    EXPECT_EQ(PasswordMask("ab接地"), "****");
}

TEST(HTMLMarkup, FindNoCaseFoldsOnlyLettersAndFindsTheFirst) {
    struct Case {
        const char* Text;
        const char* UpperPart;
        size_t Expected;
    } cases[] = {
        {"<font color=x>", " COLOR", 5},
        {"aaab", "AAB", 1},      // a partial match before the real one
        {"xyz color", "COLOR", 4},  // at the very end
        {"colo", "COLOR", std::string_view::npos},  // longer than the text
        {"", "A", std::string_view::npos},
        {"abc", "", 0},
        {"", "", 0},
        {"{[", "[", 1},  // only a-z fold: "{" is not "["
        {"`@", "@", 1},
        {"B-b", "B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " / " + c.UpperPart);
        EXPECT_EQ(FindNoCase(c.Text, c.UpperPart), c.Expected);
    }
}

TEST(HTMLMarkup, TagAttributes) {
    const String tag = "<A href=\"Page.htm\" title=\"Go There\">";
    EXPECT_EQ(TagAttribute(tag, "HREF", true), "Page.htm");
    EXPECT_EQ(TagAttribute(tag, "HREF", false), "PAGE.HTM");
    EXPECT_EQ(TagAttribute(tag, "TITLE", true), "Go There");
    EXPECT_EQ(TagAttribute(tag, "ALT", true), "");
    EXPECT_EQ(TagAttribute("<IMG SRC=\"x>", "SRC", false), "");  // no closing quote
    // Upper-casing leaves double-byte characters whole (the trail byte here is "a").
    EXPECT_EQ(TagAttribute("<img src=\"file://c:\\\x81\x61.bmp\">", "SRC", false), "FILE://C:\\\x81\x61.BMP");
}

TEST(HTMLControls, ParseControlTag) {
    const THTMLControlTag c = ParseControlTag(
        "<control type=\"edit\" width=\"80\" id=\"e1\" value=\"a&lt;b\" height=\"30\" prop=\"99&amp;\" maxlen=\"5\">");
    EXPECT_EQ(c.Type, "EDIT");
    EXPECT_EQ(c.ID, "e1");  // "ID=" inside "WIDTH=" is no attribute name
    EXPECT_EQ(c.Width, "80");
    EXPECT_EQ(c.Height, "30");
    EXPECT_EQ(c.Value, "a<b");
    EXPECT_EQ(c.Prop, "99&");
    EXPECT_EQ(c.MaxLen, "5");
    EXPECT_EQ(ParseControlTag("<CONTROL VALUE=\"ID=x\" ID=\"real\">").ID, "real");
    EXPECT_EQ(ParseControlTag("<CONTROL>").ID, "");
}

TEST(HTMLControls, SetValueRewritesTheTag) {
    String text = "x<CONTROL TYPE=\"EDIT\" ID=\"e1\" WIDTH=\"80\" HEIGHT=\"30\">y";
    ASSERT_TRUE(SetHTMLControlValue(text, "e1", "a<b"));
    EXPECT_EQ(text, "x<CONTROL ID=\"e1\" VALUE=\"a&lt;b\" WIDTH=\"80\" TYPE=\"EDIT\">y");

    text = "<CONTROL TYPE=\"mask\" ID=\"m\" PROP=\"&quot;9\" MAXLEN=\"4\" WIDTH=\"9\">";
    ASSERT_TRUE(SetHTMLControlValue(text, "m", "&amp;"));
    EXPECT_EQ(text, "<CONTROL ID=\"m\" VALUE=\"&amp;amp;\" WIDTH=\"9\" TYPE=\"MASK\" PROP=\"&quot;9\" MAXLEN=\"4\">");
    EXPECT_EQ(ParseControlTag(text).Value, "&amp;");

    const String before = text;
    EXPECT_FALSE(SetHTMLControlValue(text, "none", "v"));
    EXPECT_EQ(text, before);
}

TEST(HTMLControls, FindingAndReading) {
    const String text =
        "<CONTROL TYPE=\"CHECK\" ID=\"c1\" WIDTH=\"16\"> and <control type=\"edit\" id=\"e1\" width=\"50\" "
        "maxlen=\"12\" prop=\"p&lt;\"> <CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"16\">"
        "<CONTROL TYPE=\"COMBO\" ID=\"k1\" MAXLEN=\"x\" WIDTH=\"60\">";
    EXPECT_TRUE(HasHTMLControls(text));
    EXPECT_FALSE(HasHTMLControls("<B>x</B>"));
    EXPECT_EQ(FindHTMLControlID(text, ""), "e1");
    EXPECT_EQ(FindHTMLControlID(text, "e1"), "k1");
    EXPECT_EQ(FindHTMLControlID(text, "k1"), "");
    EXPECT_EQ(FindHTMLControlID(text, "missing"), "");
    EXPECT_EQ(GetHTMLControlProp(text, "e1"), "p<");
    EXPECT_EQ(GetHTMLControlMaxLen(text, "e1"), 12);
    EXPECT_EQ(GetHTMLControlMaxLen(text, "k1"), 0);
    EXPECT_EQ(GetHTMLControlMaxLen(text, "missing"), 0);

    const String cleared = ClearHTMLRadioGroup(text);
    EXPECT_NE(cleared.find("<CONTROL ID=\"r1\" VALUE=\"FALSE\" WIDTH=\"16\" TYPE=\"RADIO\">"), String::npos);
    EXPECT_EQ(cleared.substr(0, 40), text.substr(0, 40));
}

}  // namespace
