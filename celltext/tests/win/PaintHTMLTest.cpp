// Tests of PaintHTML on a memory bitmap: lines and stripped text, word wrap, measuring beyond the
// rectangle, hit-testing a control by its ID and an anchor by its number, pictures from "RES://"
// resources through the picture cache, and the canvas's tools after the call.
#include "celltext/LsgHTMLE.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/NumberParse.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Themes.h"
#include "platform/ui/WinText.h"

namespace {

// A theme library that records the part and state of every element drawn.
std::vector<std::pair<int, int>> gThemedParts;
BOOL WINAPI ThemeOn() { return TRUE; }
HTHEME WINAPI OpenTheme(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(1); }
HRESULT WINAPI CloseTheme(HTHEME) { return S_OK; }
HRESULT WINAPI DrawBackground(HTHEME, HDC, int part, int state, const RECT*, const RECT*) {
    gThemedParts.emplace_back(part, state);
    return S_OK;
}
HRESULT WINAPI DrawParent(HWND, HDC, RECT*) { return S_OK; }
HRESULT WINAPI ContentRect(HTHEME, HDC, int, int, const RECT* bounds, RECT* content) {
    *content = *bounds;
    return S_OK;
}
BOOL WINAPI Opaque(HTHEME, int, int) { return FALSE; }

struct TPainted {
    bool Hit = false;
    String HitAnchor, Stripped, FocusAnchor, HitTitle, ControlID, ControlValue, ControlType;
    Integer TextWidth = 0, TextHeight = 0, AnchorCount = 0, HitAnchorIndex = 0;
    TRect HoverRect{}, ControlRect{};
};

class PaintHTMLTest : public testing::Test {
protected:
    void SetUp() override {
        FBitmap.SetSize(200, 100);
        Canvas()->Font()->SetName("SimSun");
        Canvas()->Font()->SetSize(9);
        Canvas()->Font()->SetColor(clBlack);
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect{0, 0, 200, 100});
        FGh = Canvas()->TextHeight("gh");
    }

    TCanvas* Canvas() { return FBitmap.Canvas(); }

    struct TCall {
        TRect Rect{0, 0, 200, 100};
        Integer HitX = -1, HitY = -1;
        bool HitTestOnly = false, MeasureOnly = false, WordWrap = false;
        String ControlID;
    };

    TPainted Paint(const String& text, const TCall& call) {
        TPainted p;
        p.ControlID = call.ControlID;
        p.Hit = PaintHTML(Canvas(), text, call.Rect, nullptr, call.HitX, call.HitY, -1, -1, 1, call.HitTestOnly,
                          call.MeasureOnly, false, false, true, false, call.WordWrap, false, 1.0, clBlue, clNone,
                          clNone, clGray, p.HitAnchor, p.Stripped, p.FocusAnchor, p.HitTitle, p.TextWidth, p.TextHeight,
                          p.AnchorCount, p.HitAnchorIndex, p.HoverRect, p.ControlRect, p.ControlID, p.ControlValue,
                          p.ControlType, &FCache, nullptr, nullptr, 0);
        return p;
    }
    TPainted Paint(const String& text) { return Paint(text, TCall()); }

    TBitmap FBitmap;
    THTMLPictureCache FCache;
    Integer FGh = 0;
};

TEST_F(PaintHTMLTest, LinesAndStrippedText) {
    TPainted p = Paint("");
    EXPECT_EQ(p.TextHeight, FGh);
    EXPECT_EQ(p.TextWidth, 0);
    EXPECT_FALSE(p.Hit);

    p = Paint("a<BR>bb");
    EXPECT_EQ(p.Stripped, "a\rbb");
    EXPECT_EQ(p.TextHeight, 2 * FGh);
    EXPECT_EQ(p.TextWidth, Canvas()->TextWidth("bb")) << "the widest line";

    p = Paint("<B>接地</B>成组");
    EXPECT_EQ(p.Stripped, "接地成组");
    EXPECT_EQ(p.TextHeight, FGh);
}

TEST_F(PaintHTMLTest, WordWrapBreaksAtBlanks) {
    TCall call;
    call.WordWrap = true;
    call.Rect = TRect{0, 0, Canvas()->TextWidth("aaa a"), 100};
    const TPainted p = Paint("aaa aa", call);
    EXPECT_EQ(p.TextHeight, 2 * FGh);
    EXPECT_EQ(p.TextWidth, Canvas()->TextWidth("aaa")) << "the blank the line broke at is not measured";
}

TEST_F(PaintHTMLTest, MeasureOnlyGoesBeyondTheRectangle) {
    TCall call;
    call.Rect = TRect{0, 0, 200, 5};
    call.MeasureOnly = true;
    EXPECT_EQ(Paint("a<BR>b<BR>c", call).TextHeight, 3 * FGh);
    call.MeasureOnly = false;
    EXPECT_EQ(Paint("a<BR>b<BR>c", call).TextHeight, FGh);
}

TEST_F(PaintHTMLTest, HitTestsAControlByItsID) {
    TCall call;
    call.HitTestOnly = true;
    call.ControlID = "e1";
    const TPainted p = Paint(
        "<CONTROL TYPE=\"EDIT\" ID=\"e0\" WIDTH=\"30\"><CONTROL TYPE=\"edit\" ID=\"e1\" VALUE=\"x&amp;\" WIDTH=\"40\">",
        call);
    EXPECT_TRUE(p.Hit);
    EXPECT_EQ(p.HitAnchor, "ctrl");
    EXPECT_EQ(p.ControlID, "e1");
    EXPECT_EQ(p.ControlValue, "x&");
    EXPECT_EQ(p.ControlType, "EDIT");
    EXPECT_EQ(p.ControlRect.left, 31);
    EXPECT_EQ(p.ControlRect.right, 71);
}

TEST_F(PaintHTMLTest, HitTestsAnAnchorByNumber) {
    TCall call;
    call.HitTestOnly = true;
    call.HitX = 1 + Canvas()->TextWidth("aa ") + 2;
    call.HitY = FGh / 2;
    const TPainted p = Paint("<A HREF=\"one\">aa</A> <A HREF=\"Two\" TITLE=\"t\">bb</A>", call);
    EXPECT_TRUE(p.Hit);
    EXPECT_EQ(p.HitAnchor, "Two");
    EXPECT_EQ(p.HitTitle, "t");
    EXPECT_EQ(p.HitAnchorIndex, 2);
    EXPECT_EQ(p.AnchorCount, 2);
    EXPECT_EQ(p.HoverRect.left, 1 + Canvas()->TextWidth("aa "));

    call.HitY = 3 * FGh;
    EXPECT_FALSE(Paint("<A HREF=\"one\">aa</A>", call).Hit);
}

// Runs must come out exactly as the system's text call would draw them in the same place: fitting runs,
// a run on a background, and a run too wide for the cell, which ends in an ellipsis.
TEST_F(PaintHTMLTest, RunsLookAsTheTextCallDrawsThem) {
    struct TCase {
        const char* Html;
        const char* Text;
        TFontStyles Style;
        TColor Back;
        Integer Right;
    };
    const TCase cases[] = {
        {"Abc gh", "Abc gh", 0, clNone, 200},
        {"<B>接地</B>", "接地", FontStyle(fsBold), clNone, 200},
        {"<I><FONT BGCOLOR=\"clYellow\">x y</FONT></I>", "x y", FontStyle(fsItalic), clYellow, 200},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", 0, clNone, 40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Html);
        SetUp();
        TCall call;
        call.Rect.right = c.Right;
        const Integer lineHeight = Paint(c.Html, call).TextHeight;

        TBitmap expected;
        expected.SetSize(200, 100);
        TCanvas* canvas = expected.Canvas();
        canvas->Brush()->SetColor(clWhite);
        canvas->FillRect(TRect{0, 0, 200, 100});
        canvas->Font()->Assign(Canvas()->Font());
        canvas->Font()->SetStyle(c.Style);
        HDC dc = canvas->Handle();
        SetBkMode(dc, c.Back == clNone ? TRANSPARENT : OPAQUE);
        SetBkColor(dc, ColorToRGB(c.Back));
        const std::wstring wide = ToWin(c.Text);
        RECT r{1, 0, c.Right, lineHeight};
        DrawTextW(dc, wide.c_str(), int(wide.size()), &r,
                  DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX | DT_END_ELLIPSIS);

        Integer differing = 0;
        for (Integer y = 0; y < 100; ++y)
            for (Integer x = 0; x < 200; ++x)
                differing += Canvas()->Pixels(x, y) != canvas->Pixels(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// More sizes in one text than the run fonts kept: a font made again after others went, maybe under a
// handle that served another size, must still measure as its own.
TEST_F(PaintHTMLTest, MeasuresEverySizeAsTheCanvasWould) {
    TFont font;
    font.Assign(Canvas()->Font());
    String html;
    Integer expected = 0;
    for (Integer size = 6; size <= 50; ++size) {
        html += "<FONT SIZE=\"" + IntToStr(size) + "\">Wg</FONT>";
        Canvas()->Font()->SetSize(size);
        expected += Canvas()->TextWidth("Wg");
    }
    Canvas()->Font()->Assign(&font);
    TCall call;
    call.MeasureOnly = true;
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(Paint(html + html, call).TextWidth, 2 * expected);
}

TEST_F(PaintHTMLTest, PaintsTextAndRestoresTheCanvas) {
    const TSize plain = Canvas()->TextExtent("XXXX");
    const COLORREF textColor = GetTextColor(Canvas()->Handle());
    Paint("<FONT COLOR=\"clRed\"><B>XXXX</B></FONT>");
    bool red = false;
    for (Integer x = 0; x < 40 && !red; ++x)
        for (Integer y = 0; y < FGh && !red; ++y)
            red = Canvas()->Pixels(x, y) == clRed;
    EXPECT_TRUE(red);
    EXPECT_EQ(Canvas()->Font()->Color(), clBlack);
    EXPECT_EQ(Canvas()->Font()->Style(), 0u);
    EXPECT_EQ(Canvas()->Brush()->Color(), clWhite);
    // The device holds the canvas's own font and text colour again.
    EXPECT_EQ(Canvas()->TextExtent("XXXX").cx, plain.cx);
    EXPECT_EQ(GetTextColor(Canvas()->Handle()), textColor);
}

TEST_F(PaintHTMLTest, PicturesFromResources) {
    TPainted p = Paint("<IMG SRC=\"res://logo\">");
    EXPECT_EQ(p.TextHeight, std::max(30, FGh));
    ASSERT_EQ(FCache.Count(), 1);
    EXPECT_NE(FCache.FindBySource("RES://LOGO"), nullptr);  // sources are upper-cased
    EXPECT_EQ(Canvas()->Pixels(5, 5), clRed);

    p = Paint("<IMG SRC=\"RES://LOGO\" WIDTH=\"10\" HEIGHT=\"8\">x");
    EXPECT_EQ(FCache.Count(), 1);  // found again by its source
    EXPECT_EQ(p.TextWidth, 10 + Canvas()->TextWidth("x"));

    p = Paint("<IMG SRC=\"http://host/a.png\">x");
    EXPECT_EQ(FCache.Count(), 2);
    EXPECT_TRUE(FCache.PictureAt(1)->Empty());
    EXPECT_EQ(p.TextWidth, Canvas()->TextWidth("x"));
}

TEST_F(PaintHTMLTest, StretchedBitmapsAndShellIcons) {
    TBitmap source;
    source.SetSize(2, 1);
    source.Canvas()->SetPixel(0, 0, clRed);
    source.Canvas()->SetPixel(1, 0, clBlue);
    DrawBitmapStretched(Canvas(), TRect{10, 10, 14, 12}, &source);
    EXPECT_EQ(Canvas()->Pixels(10, 11), clRed);
    EXPECT_EQ(Canvas()->Pixels(13, 10), clBlue);
    EXPECT_EQ(Canvas()->Pixels(14, 10), clWhite);

    const TSize small = DrawShellIcon(Canvas(), 0, 0, 1, false, false, false, "0");
    const TSize large = DrawShellIcon(Canvas(), 0, 0, 1, false, false, true, "x.txt");
    EXPECT_GT(small.cx, 0);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_EQ(Paint("<IMG SRC=\"ssys:0\">").TextWidth, small.cx);
}

TEST_F(PaintHTMLTest, ControlsTakeVisualStylesWhenInUse) {
    TThemeApi api;
    api.IsThemeActive = api.IsAppThemed = ThemeOn;
    api.OpenThemeData = OpenTheme;
    api.CloseThemeData = CloseTheme;
    api.DrawThemeBackground = DrawBackground;
    api.DrawThemeParentBackground = DrawParent;
    api.GetThemeBackgroundContentRect = ContentRect;
    api.IsThemeBackgroundPartiallyTransparent = Opaque;
    SetThemeServices(std::make_unique<TThemeServices>(api, true));
    gThemedParts.clear();
    Paint(
        "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"true\" WIDTH=\"16\"><CONTROL TYPE=\"RADIO\" ID=\"r\" WIDTH=\"16\">"
        "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"40\"><CONTROL TYPE=\"COMBO\" ID=\"k\" WIDTH=\"50\">");
    SetThemeServices(nullptr);
    const std::vector<std::pair<int, int>> expected = {{3, 5}, {2, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(gThemedParts, expected);
}

}  // namespace
