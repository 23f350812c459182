// Tests of the mini-HTML tags: kinds, the run/tag tokenizer, and the running text state the tags switch,
// read run by run the way the painter reads them.
#include "celltext/LsgHTMLTags.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const Integer kEntryColor = 0x112233;

struct TRun {
    String Text;
    THTMLTextState State;
};

THTMLTagContext Context() {
    THTMLTagContext context;
    context.EntryFont.Name = "SimSun";
    context.EntryFont.Size = 9;
    context.EntryFont.Color = kEntryColor;
    context.EntryBackColor = 0xFFFFFF;
    context.Painting = true;
    return context;
}

// The visible runs of a text with the state each is drawn in.
std::vector<TRun> Runs(const String& html, const THTMLTagContext& context = Context()) {
    THTMLTokenizer tokens(PreprocessHTML(html));
    THTMLTextState state = THTMLTextState::Initial(context);
    std::vector<TRun> runs;
    THTMLTokenizer::TToken token;
    while (tokens.Next(token)) {
        if (token.IsTag)
            ApplyHTMLTag(state, context, token.Kind, token.Text);
        else
            runs.push_back({DecodeRunEntities(token.Text), state});
    }
    return runs;
}

String Shown(const std::vector<TRun>& runs) {
    String text;
    for (const TRun& r : runs)
        text += r.Text;
    return text;
}

TEST(HTMLTags, Kinds) {
    struct Case {
        const char* Text;
        THTMLTagKind Kind;
    } cases[] = {
        {"<A HREF=\"x\">", htAnchor},
        {"</a>", htAnchorEnd},
        {"<b>", htBold},
        {"</B>", htBoldEnd},
        {"<BR>", htBreak},
        {"<br/>", htBreak},
        {"<BLINK>", htBlink},
        {"</BLINK>", htBlinkEnd},
        {"</BR>", htBlinkEnd},
        {"<BODY>", htBody},
        {"<BIG>", htUnknown},
        {"<CONTROL>", htControl},
        {"<E>", htError},
        {"</E>", htErrorEnd},
        {"<FONT>", htFont},
        {"</FONT>", htFontEnd},
        {"<HI>", htHighlight},
        {"</HI>", htHighlightEnd},
        {"<HR>", htRule},
        {"<H1>", htUnknown},
        {"<I>", htItalic},
        {"</I>", htItalicEnd},
        {"<IND X=\"5\">", htIndent},
        {"<IMG>", htImage},
        {"<IX>", htUnknown},
        {"<LI>", htListItem},
        {"</LI>", htListItemEnd},
        {"<P>", htParagraph},
        {"</P>", htParagraphEnd},
        {"<R A=\"9\">", htRotate},
        {"</R>", htRotateEnd},
        {"<S>", htStrike},
        {"</S>", htStrikeEnd},
        {"<SHAD>", htShadow},
        {"</SHAD>", htShadowEnd},
        {"<SUB>", htSub},
        {"<sup>", htSup},
        {"</SUB>", htSubSupEnd},
        {"<SPAN>", htUnknown},
        {"<U>", htUnderline},
        {"</U>", htUnderlineEnd},
        {"<UL>", htList},
        {"</UL>", htListEnd},
        {"<Z>", htHidden},
        {"</Z>", htHiddenEnd},
        {"<Q>", htUnknown},
        {"</>", htUnknown},
        {"</Q>", htUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(HTMLTagKind(c.Text, 0), c.Kind);
    }
    EXPECT_EQ(HTMLTagKind("x</A>", 1), htAnchorEnd);
}

TEST(HTMLTags, PreprocessingDecodesMarkersAndBreaksAndLeavesPlainMarkupAlone) {
    const struct {
        const char* Source;
        const char* Expected;
    } rows[] = {
        {"<b>R1</b><font color=\"clRed\">C2</font>", "<b>R1</b><font color=\"clRed\">C2</font>"},
        {"", ""},
        {"a\r\nb\rc", "a<BR>b<BR>c"},
        {"<#total>", "#total"},
        {"x &amp;amp; y", "x & y"},
        {"1&quot;<b>2</b>", "1\"<b>2</b>"},
    };
    for (const auto& row : rows) EXPECT_EQ(PreprocessHTML(row.Source), row.Expected) << row.Source;
}

TEST(HTMLTags, TokenizerEndsAtAnUnfinishedTag) {
    struct Case {
        const char* Text;
        const char* Shown;
    } cases[] = {
        {"x < y", "x "}, {"x &lt; y", "x < y"},    {"a<", "a"},           {"a<b", "a"}, {"a<bc", "a"},
        {"a<Q>b", "ab"}, {"<#NAME> x", "#NAME x"}, {"a&amp;lt;b", "a<b"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Shown(Runs(c.Text)), c.Shown);
    }
}

TEST(HTMLTags, StylesSwitchOnAndOff) {
    std::vector<TRun> runs = Runs("a <B>b</b> c");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].State.Font.Bold);
    EXPECT_TRUE(runs[1].State.Font.Bold);
    EXPECT_FALSE(runs[2].State.Font.Bold);

    runs = Runs("<I><S><U>x</U></S></I>y");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].State.Font.Italic && runs[0].State.Font.StrikeOut && runs[0].State.Font.Underline);
    EXPECT_EQ(runs[1].State.Font, Context().EntryFont);

    runs = Runs("<U>a</UL>b");  // at list level 0, </UL> ends the underline
    EXPECT_FALSE(runs[1].State.Font.Underline);
    runs = Runs("<UL><U>a</UL>b");
    EXPECT_TRUE(runs[1].State.Font.Underline);
    EXPECT_EQ(runs[1].State.ListLevel, 0);

    runs = Runs("<SUB>a</SUP>b<SUP>c<Z>d</Z><SHAD><E>e");
    EXPECT_TRUE(runs[0].State.Subscript);
    EXPECT_FALSE(runs[1].State.Subscript);
    EXPECT_TRUE(runs[2].State.Superscript);
    EXPECT_TRUE(runs[3].State.Hidden);
    EXPECT_TRUE(runs[4].State.Shadow && runs[4].State.ErrorUnderline && !runs[4].State.Hidden);
}

TEST(HTMLTags, FontTag) {
    struct Case {
        const char* Text;
        Integer Color, Size;
        const char* Face;
    } cases[] = {
        {"<FONT COLOR=\"clRed\">x", 0x0000FF, 9, "SimSun"},
        {"<FONT COLOR=\"#FF0000\">x", 0x0000FF, 9, "SimSun"},
        {"<FONT COLOR=\"#ff0000\">x", 0x0000FF, 9, "SimSun"},
        {"<FONT BGCOLOR=\"clRed\">x", kEntryColor, 9, "SimSun"},
        {"<FONT SIZE=\"3\">x", kEntryColor, 12, "SimSun"},
        {"<FONT SIZE=\"20\">x", kEntryColor, 20, "SimSun"},
        {"<FONT SIZE=\"0\">x", kEntryColor, 0, "SimSun"},
        {"<FONT FACE=\"Arial\" COLOR=\"\">x", kEntryColor, 9, "ARIAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const THTMLTextState state = Runs(c.Text).at(0).State;
        EXPECT_EQ(state.Font.Color, c.Color);
        EXPECT_EQ(state.Font.Size, c.Size);
        EXPECT_EQ(state.Font.Name, c.Face);
    }
    EXPECT_EQ(Runs("<FONT BGCOLOR=\"#00FF00\">x").at(0).State.TextBackColor, 0x00FF00);
}

TEST(HTMLTags, ClosingTagsRestoreTheEntryState) {
    std::vector<TRun> runs = Runs("<B>x<FONT COLOR=\"clRed\" FACE=\"Arial\" SIZE=\"5\">y</FONT>z</B>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].State.Font.Color, 0x0000FF);
    EXPECT_TRUE(runs[2].State.Font.Bold);
    EXPECT_EQ(runs[2].State.Font.Color, kEntryColor);
    EXPECT_EQ(runs[2].State.Font.Size, 9);
    EXPECT_EQ(runs[2].State.Font.Name, "SimSun");

    // </FONT> takes the colour back to the entry colour, not to the colour before its own tag.
    runs = Runs("<FONT COLOR=\"clRed\">a<FONT COLOR=\"clBlue\">b</FONT>c");
    EXPECT_EQ(runs[2].State.Font.Color, kEntryColor);
    // ... and the text background to the one the last FONT with a background set.
    runs = Runs("<FONT BGCOLOR=\"clRed\">a<FONT BGCOLOR=\"clBlue\">b</FONT>c");
    EXPECT_EQ(runs[2].State.TextBackColor, 0xFF0000);

    THTMLTagContext selected = Context();
    selected.Selected = true;
    runs = Runs("<FONT COLOR=\"clRed\" BGCOLOR=\"clBlue\">a</FONT>", selected);
    EXPECT_EQ(runs[0].State.Font.Color, kEntryColor);
    EXPECT_EQ(runs[0].State.TextBackColor, kHTMLColorNone);
}

TEST(HTMLTags, HighlightParagraphAndBlink) {
    THTMLTagContext context = Context();
    context.HighlightBackColor = 0x00FFFF;
    context.HighlightTextColor = 0x000080;
    std::vector<TRun> runs = Runs("<FONT COLOR=\"clRed\">a<HI>b</HI>c", context);
    EXPECT_EQ(runs[1].State.Font.Color, 0x000080);
    EXPECT_EQ(runs[1].State.TextBackColor, 0x00FFFF);
    EXPECT_EQ(runs[2].State.Font.Color, 0x0000FF);  // back to the colour at <HI>
    EXPECT_EQ(runs[2].State.TextBackColor, kHTMLColorNone);

    runs = Runs("a<P ALIGN=\"right\" INDENT=\"8\" BGCOLOR=\"clYellow\">b</P>c<P ALIGN=\"LEFT CENTER\">d");
    EXPECT_EQ(runs[1].State.Alignment, haRight);
    EXPECT_EQ(runs[1].State.Indent, 8);
    EXPECT_TRUE(runs[1].State.ParagraphBack);
    EXPECT_EQ(runs[1].State.TextBackColor, 0x00FFFF);
    EXPECT_FALSE(runs[2].State.ParagraphBack);
    EXPECT_EQ(runs[2].State.TextBackColor, kHTMLColorNone);
    EXPECT_EQ(runs[2].State.Alignment, haRight);  // alignment and indent last to the end of the text
    EXPECT_EQ(runs[3].State.Alignment, haCenter);

    context.BlinkVisible = false;
    runs = Runs("<BLINK>a</BLINK>b", context);
    EXPECT_EQ(runs[0].State.Font.Color, 0xFFFFFF);
    EXPECT_EQ(runs[1].State.Font.Color, kEntryColor);
}

TEST(HTMLTags, Anchors) {
    THTMLTagContext context = Context();
    context.AnchorColor = 0xFF0000;
    std::vector<TRun> runs = Runs("<A HREF=\"Page.htm\" TITLE=\"Go\">a</A>b<a href=\"2\">c", context);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].State.InAnchor);
    EXPECT_EQ(runs[0].State.AnchorHref, "Page.htm");
    EXPECT_EQ(runs[0].State.AnchorTitle, "Go");
    EXPECT_EQ(runs[0].State.Font.Color, 0xFF0000);
    EXPECT_TRUE(runs[0].State.Font.Underline);
    EXPECT_FALSE(runs[1].State.InAnchor);
    EXPECT_FALSE(runs[1].State.Font.Underline);
    EXPECT_EQ(runs[1].State.Font.Color, kEntryColor);
    EXPECT_EQ(runs[2].State.AnchorCount, 2);

    context.Painting = false;  // the measuring pass takes no hover look
    EXPECT_FALSE(Runs("<A HREF=\"x\">a", context).at(0).State.Font.Underline);

    context.Painting = true;
    context.HoverOnly = true;
    context.HoverAnchorIndex = 2;
    context.HoverTextColor = 0x00FF00;
    context.HoverBackColor = 0x0000FF;
    runs = Runs("<A HREF=\"1\">a</A><A HREF=\"2\">b</A>c", context);
    EXPECT_FALSE(runs[0].State.Font.Underline);
    EXPECT_EQ(runs[0].State.Font.Color, 0xFF0000);
    EXPECT_TRUE(runs[1].State.Font.Underline);
    EXPECT_EQ(runs[1].State.Font.Color, 0x00FF00);
    EXPECT_EQ(runs[1].State.TextBackColor, 0x0000FF);
    EXPECT_EQ(runs[2].State.Font.Color, kEntryColor);
    EXPECT_EQ(runs[2].State.TextBackColor, kHTMLColorNone);
}

TEST(HTMLTags, AttributeReaders) {
    EXPECT_EQ(HTMLRotationAngle("<R A=\"90\">"), 90);
    EXPECT_EQ(HTMLRotationAngle("<ROTATE ANGLE=\"45\">"), 45);
    EXPECT_EQ(HTMLIndentValue("<IND x=\"30\">"), 30);
    EXPECT_EQ(HTMLIndentValue("<IND>"), 0);
    EXPECT_EQ(HTMLFontPointSize(1), 8);
    EXPECT_EQ(HTMLFontPointSize(5), 16);
    EXPECT_EQ(HTMLFontPointSize(6), 6);
}

}  // namespace
