// Tests of the canvas-free text functions over mini-HTML: plain text, search highlighting and removing
// tag pairs.
#include "celltext/LsgHTMLText.h"

#include <gtest/gtest.h>

namespace {

TEST(HTMLText, PlainText) {
    struct Case {
        const char* Html;
        const char* Plain;
    } cases[] = {
        {"a<br>b<HR>c", "a\r\nb\r\nc"},
        {"<B>bold</B> &amp; <FONT COLOR=\"clRed\">red</FONT>", "bold &amp; red"},
        {"x < y", "x < y"},  // a "<" without ">" keeps the rest
        {"a > b <i>c</i>", "a > b c"},
        {"<BR/>", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Html);
        EXPECT_EQ(HTMLToPlainText(c.Html), c.Plain);
    }
}

TEST(HTMLText, HighlightInHTML) {
    struct Case {
        const char* Html;
        const char* Search;
        bool CaseSensitive;
        const char* Expected;
    } cases[] = {
        {"abab", "ab", true, "<hi>ab</hi><hi>ab</hi>"},
        {"aaa", "aa", true, "<hi>aa</hi>a"},
        {"<B>ab</B>c", "ab", true, "<hi><B>ab</hi></B>c"},
        {"a<B>bc</B>", "ab", true, "<hi>a<B>b</hi>c</B>"},
        {"xAbx", "ab", false, "x<hi>Ab</hi>x"},
        {"xAbx", "ab", true, "xAbx"},
        {"a<b", "a", true, "<hi>a</hi>&lt;b"},  // a stray "<": the escaped visible text is marked
        {"<B>a</B>>b", "b", true, "a&gt;<hi>b</hi>"},
        {"1 < 2 <B>x</B>", "2", true, "1 < 2 <B>x</B>"},  // "< 2 <B>" reads as one tag
        {"abc", "", true, "abc"},
        {"ab<BR>", "b", true, "a<hi>b</hi><BR>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Html << " / " << c.Search);
        EXPECT_EQ(HighlightInHTML(c.Html, c.Search, "hi", c.CaseSensitive), c.Expected);
    }
}

TEST(HTMLText, HighlightNeverSplitsADoubleByteCharacter) {
    // The trail byte of this character is "A"; only the real "A" is marked.
    const String text =
        "\x81\x41"
        "A";
    EXPECT_EQ(HighlightInHTML(text, "A", "hi", true), "\x81\x41<hi>A</hi>");
    EXPECT_EQ(HighlightInHTML("接地", "地", "hi", true), "接<hi>地</hi>");
}

TEST(HTMLText, RemoveTagPairs) {
    EXPECT_EQ(RemoveHTMLTagPairs("<hi>a</HI> &lt;b&gt; <hi x>", "hi"), "a <b> <hi x>");
    EXPECT_EQ(RemoveHTMLTagPairs(HighlightInHTML("a<b", "b", "hi", true), "hi"), "a<b");
}

}  // namespace
