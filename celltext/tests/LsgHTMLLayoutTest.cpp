// Tests of the mini-HTML line engine on a surface with fixed metrics (10 pixels a byte, font size + 7
// pixels a line): line breaks and word wrap, alignment, measuring, hit-testing anchors, pictures and
// controls, and what the painting pass draws.
#include "celltext/LsgHTMLLayout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const Integer kGh = 16;  // the entry font's size 9 + 7

class TFixedSurface : public THTMLSurface {
public:
    std::ostringstream Log;

    void SetFont(const THTMLFont& font) override { FSize = font.Size; }
    THTMLSize TextExtent(const String& text) override { return {Integer(text.size()) * 10, FSize + 7}; }
    void DrawText(const THTMLRect& r, const String& text, Integer color, Integer backColor) override {
        Log << "text " << r.Left << "," << r.Top << "," << r.Bottom << " " << text << ";";
    }
    void FillRect(const THTMLRect& r, Integer color) override { Log << "fill " << r.Top << "-" << r.Bottom << ";"; }
    void Line(Integer x1, Integer y1, Integer x2, Integer y2, Integer color) override {}
    void FocusRect(const THTMLRect& r) override {
        Log << "focus " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ";";
    }
    THTMLSize ImageSize(const String& source) override {
        return source == "PIC" || source == "ALTPIC" ? THTMLSize{20, 30} : THTMLSize{};
    }
    void DrawImage(const String& source, const THTMLRect& r, bool stretch) override {
        Log << "image " << source << " " << r.Left << "," << r.Top << ";";
    }
    void TileImage(const String& source, const THTMLRect& area) override { Log << "tile " << source << ";"; }
    void DrawControl(const THTMLControlTag& control, const THTMLControlBox& box) override {
        Log << "control " << control.ID << " " << box.Left << (box.Hot ? " hot" : "") << ";";
    }
    void BeginRotation(Integer degrees) override { Log << "rotate " << degrees << ";"; }
    void EndRotation() override { Log << "unrotate;"; }

private:
    Integer FSize = 9;
};

THTMLLayoutParams Params(Integer width = 100, Integer height = 100) {
    THTMLLayoutParams p;
    p.Rect = {0, 0, width, height};
    p.Tags.EntryFont.Name = "SimSun";
    p.Tags.EntryFont.Size = 9;
    return p;
}

struct TLaidOut {
    THTMLLayoutResult Result;
    String Drawn;
};

TLaidOut Lay(const String& text, const THTMLLayoutParams& params) {
    TFixedSurface surface;
    THTMLLayoutParams painting = params;
    painting.Tags.Painting = !params.HitTestOnly && !params.MeasureOnly;
    TLaidOut out{LayoutHTML(surface, text, painting), String()};
    out.Drawn = surface.Log.str();
    return out;
}

TEST(HTMLLayout, LinesAndSizes) {
    struct Case {
        const char* Text;
        Integer Width;
        bool WordWrap;
        const char* Stripped;
        Integer TextWidth, TextHeight;
    } cases[] = {
        {"", 100, false, "", 0, kGh},
        {"a<BR>b", 100, false, "a\rb", 10, 2 * kGh},
        {"a\r\nbc", 100, false, "a\rbc", 20, 2 * kGh},
        {"aaa bbb", 60, true, "aaa bbb", 30, 2 * kGh},                // the trailing blank of "aaa " does not count
        {"abcdefghijkl", 60, true, "abcdefghijkl", 120, kGh},         // a word wider than the line is not split
        {"aaaa <B>bbbb</B><BR>cc", 60, false, "aaaa bbbb", 90, kGh},  // the overflowing run ends the text
        {"ab<B>cdef</B>", 60, true, "abcdef", 60, kGh},               // no blank: no break point
        {"a<Z>bbb</Z>c", 100, false, "abbbc", 20, kGh},               // hidden text has no width
        {"a<SUP>b</SUP>", 100, false, "ab", 20, kGh + kGh / 4},
        {"<FONT SIZE=\"5\">a</FONT>", 100, false, "a", 10, 16 + 7},
        {"<UL><LI>a<LI>b</UL>", 100, false, "ab", 22, 3 * kGh},  // a second item begins a line
        {"a<HR>b", 100, false, "ab", 10, 2 * kGh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        THTMLLayoutParams p = Params(c.Width);
        p.WordWrap = c.WordWrap;
        const THTMLLayoutResult r = Lay(c.Text, p).Result;
        EXPECT_EQ(r.StrippedText, c.Stripped);
        EXPECT_EQ(r.TextWidth, c.TextWidth);
        EXPECT_EQ(r.TextHeight, c.TextHeight);
        EXPECT_FALSE(r.Hit);
    }
}

TEST(HTMLLayout, MeasureOnlyGoesBeyondTheBottom) {
    THTMLLayoutParams p = Params(100, 20);
    p.MeasureOnly = true;
    EXPECT_EQ(Lay("a<BR>b<BR>c", p).Result.TextHeight, 3 * kGh);
    p.MeasureOnly = false;
    const TLaidOut painted = Lay("a<BR>b<BR>c", p);
    EXPECT_EQ(painted.Result.TextHeight, kGh);
    EXPECT_EQ(painted.Drawn, "text 1,0,16 a;");
}

TEST(HTMLLayout, AlignmentAndIndentPlaceWholeLines) {
    EXPECT_EQ(Lay("ab<P ALIGN=\"RIGHT\">cd<BR>ef", Params()).Drawn,
              "text 60,0,16 ab;text 80,0,16 cd;text 80,16,32 ef;");
    EXPECT_EQ(Lay("<P ALIGN=\"CENTER\" INDENT=\"5\">ab", Params()).Drawn, "text 45,0,16 ab;");
    EXPECT_EQ(Lay("a<IND X=\"50\">b", Params()).Drawn, "text 1,0,16 a;text 50,0,16 b;");
    EXPECT_EQ(Lay("<UL><LI>a</UL>", Params()).Drawn, "text 1,16,32 \xB7;text 13,16,32 a;");
}

TEST(HTMLLayout, RightToLeftReading) {
    THTMLLayoutParams p = Params();
    p.RightToLeft = true;
    p.Tags.Painting = true;
    struct TRightEdges : TFixedSurface {
        String Edges;
        void DrawText(const THTMLRect& r, const String& text, Integer, Integer) override {
            Edges += text + "<" + std::to_string(r.Right) + " ";
        }
    } surface;
    LayoutHTML(surface, "ab<B>cd</B>", p);
    EXPECT_EQ(surface.Edges, "ab<100 cd<80 ");
    p.HitTestOnly = true;
    p.HitX = 75;
    p.HitY = 8;
    const THTMLLayoutResult r = Lay("ab<A HREF=\"u\">cd</A>", p).Result;
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.HitAnchor, "u");
}

TEST(HTMLLayout, HitTestingAnchors) {
    const String text = "x <A HREF=\"t1\">aa</A> <A HREF=\"t2\" TITLE=\"T\">bb</A>";
    THTMLLayoutParams p = Params();
    p.HitTestOnly = true;
    p.HitX = 55;
    p.HitY = 8;
    THTMLLayoutResult r = Lay(text, p).Result;
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.HitAnchor, "t2");
    EXPECT_EQ(r.HitTitle, "T");
    EXPECT_EQ(r.HitAnchorIndex, 2);
    EXPECT_EQ(r.HoverRect, (THTMLRect{51, 0, 71, kGh}));
    EXPECT_EQ(r.AnchorCount, 2);

    p.HitY = 40;  // below the text
    r = Lay(text, p).Result;
    EXPECT_FALSE(r.Hit);
    EXPECT_EQ(r.HitAnchorIndex, -1);
    EXPECT_EQ(r.HitAnchor, "");

    p.HitX = 5;  // on plain text
    p.HitY = 8;
    EXPECT_FALSE(Lay(text, p).Result.Hit);

    // An anchor over two lines reaches back to where it began.
    p.HitX = 15;
    p.HitY = 20;
    r = Lay("ab<A HREF=\"u\">cd<BR>ef</A>", p).Result;
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.HoverRect, (THTMLRect{1, 0, 21, 2 * kGh}));
}

TEST(HTMLLayout, FocusedAnchor) {
    THTMLLayoutParams p = Params();
    p.FocusAnchorIndex = 1;
    const TLaidOut out = Lay("<A HREF=\"a\">x</A> <A HREF=\"f\">ab</A>", p);
    EXPECT_EQ(out.Result.FocusAnchor, "f");
    EXPECT_NE(out.Drawn.find("focus 20,0,42,16;"), String::npos);
}

TEST(HTMLLayout, Pictures) {
    THTMLLayoutParams p = Params();
    p.HitX = 5;
    p.HitY = 5;
    TLaidOut out = Lay("<IMG SRC=\"PIC\">", p);
    EXPECT_FALSE(out.Result.Hit);  // outside any anchor
    EXPECT_EQ(out.Result.TextHeight, 30);
    EXPECT_EQ(out.Drawn, "image PIC 1,0;");

    out = Lay("<A HREF=\"u\"><IMG SRC=\"PIC\" ALT=\"ALTPIC\"></A>", p);
    EXPECT_TRUE(out.Result.Hit);
    EXPECT_EQ(out.Result.HitAnchor, "u");
    EXPECT_EQ(out.Result.HitObjectIndex, 1);
    EXPECT_EQ(out.Drawn, "image ALTPIC 1,0;");

    EXPECT_EQ(Lay("<IMG SRC=\"NONE\">x", p).Drawn, "text 1,0,16 x;");  // no picture: no room, not drawn
    EXPECT_EQ(Lay("<IMG SRC=\"NONE\" WIDTH=\"4\" HEIGHT=\"5\">x", p).Drawn, "text 1,0,16 x;");
    EXPECT_EQ(Lay("<IMG SRC=\"PIC\" WIDTH=\"4\" HEIGHT=\"5\">", p).Drawn, "image PIC 1,11;");

    EXPECT_EQ(Lay("a <IMG SRC=\"PIC\">", p).Result.TextWidth, 40);  // the blank before a picture counts

    p = Params(50);
    out = Lay("abc<IMG SRC=\"PIC\">", p);  // 30 + 20 > 49: the picture begins the next line
    EXPECT_EQ(out.Drawn, "text 1,0,16 abc;image PIC 1,16;");
    EXPECT_EQ(out.Result.TextHeight, kGh + 30);
}

TEST(HTMLLayout, Controls) {
    const String text =
        "<CONTROL TYPE=\"EDIT\" ID=\"e0\" WIDTH=\"30\"> <CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"v&lt;\" WIDTH=\"40\">"
        "<CONTROL TYPE=\"EDIT\" ID=\"none\">";
    THTMLLayoutParams p = Params();
    p.HitTestOnly = true;
    p.HitControlID = "e1";
    THTMLLayoutResult r = Lay(text, p).Result;
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.HitAnchor, "ctrl");
    EXPECT_EQ(r.ControlID, "e1");
    EXPECT_EQ(r.ControlType, "EDIT");
    EXPECT_EQ(r.ControlValue, "v<");
    EXPECT_EQ(r.ControlRect, (THTMLRect{41, 0, 81, kGh + 10}));

    p = Params();
    p.HitX = 10;
    p.HitY = 10;
    const TLaidOut painted = Lay(text, p);
    EXPECT_TRUE(painted.Result.Hit);
    EXPECT_EQ(painted.Result.ControlID, "e0");
    EXPECT_EQ(painted.Drawn,
              "control e0 1 hot;text 31,0,26  ;control e1 41;");  // a control without a WIDTH is not drawn
    EXPECT_EQ(painted.Result.TextHeight, kGh + 10);

    p.HitX = 200;
    EXPECT_EQ(Lay("<CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"9\">", p).Result.TextHeight, kGh);
    EXPECT_EQ(Lay("<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"9\" HEIGHT=\"40\">", p).Result.TextHeight, 38);
}

TEST(HTMLLayout, BodyParagraphAndRotation) {
    const String drawn = Lay("<BODY BGCOLOR=\"#FF0000\" BACKGROUND=\"PIC\"><R A=\"90\">a</R>", Params()).Drawn;
    EXPECT_EQ(drawn, "fill 0-100;tile PIC;rotate 90;text 1,0,16 a;unrotate;");
    EXPECT_EQ(Lay("<P BGCOLOR=\"clRed\">a</P>b", Params()).Drawn, "fill 0-16;text 1,0,16 a;text 1,16,32 b;");
}

}  // namespace
