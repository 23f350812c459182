// Tests of PaintHTML on a memory bitmap: lines and stripped text, word wrap, measuring beyond the
// rectangle, hit-testing a control by its ID and an anchor by its number, pictures from "RES://"
// resources through the picture cache, the canvas's tools after the call, and paints repeated from a paint
// cache: the same pixels and results as a paint laid out anew, never those of a changed text, font or cell.
#include "celltext/LsgHTMLE.h"

#include <gtest/gtest.h>

#include <functional>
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
        bool HitTestOnly = false, MeasureOnly = false, WordWrap = false, Selected = false;
        bool Printing = false;  // every text output then goes to the canvas's device itself
        Byte BiDiMode = 0;
        String ControlID;
        THTMLPaintCache* Paints = nullptr;
        TColor Solid = clNone;  // the one colour under Rect, filled there before the paint
        TCanvas* On = nullptr;  // another canvas than the bitmap's
    };

    TPainted Paint(const String& text, const TCall& call) {
        TPainted p;
        p.ControlID = call.ControlID;
        p.Hit = PaintHTML(call.On ? call.On : Canvas(), text, call.Rect, nullptr, call.HitX, call.HitY, -1, -1, 1,
                          call.HitTestOnly, call.MeasureOnly, call.Printing, call.Selected, true, false, call.WordWrap,
                          false, 1.0, clBlue, clNone, clNone, clGray, p.HitAnchor, p.Stripped, p.FocusAnchor,
                          p.HitTitle, p.TextWidth, p.TextHeight, p.AnchorCount, p.HitAnchorIndex, p.HoverRect,
                          p.ControlRect, p.ControlID, p.ControlValue, p.ControlType, &FCache, nullptr, nullptr,
                          call.BiDiMode, call.Paints, call.Solid);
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

// The text outputs of a paint are drawn on the run fonts' own devices and copied at once: over a copy of the
// pixels under them read from a bitmap in memory, or over the cell's colour named by the caller on any other
// device. Whatever lies around the text, partly outside the device, or clipped away, the pixels must be those of
// drawing each output on the device itself, as a printing paint does; an output shows nothing outside its
// rectangle, its underline and strike-through included.
TEST_F(PaintHTMLTest, ComposedTextHasThePixelsOfTextDrawnInPlace) {
    // More run fonts in one text than the thread keeps: outputs waiting to be composed name fonts that the
    // later ones take the room of.
    String manyFonts;
    for (Integer size = 6; size <= 14; ++size)
        for (const auto& [open, close] : {std::pair{"", ""}, {"<B>", "</B>"}, {"<I>", "</I>"}, {"<B><I>", "</I></B>"}})
            manyFonts += "<FONT SIZE=\"" + IntToStr(size) + "\">" + open + "Wg" + close + "</FONT> ";
    struct TCase {
        const char* Html;
        TRect Rect;
        bool WordWrap;
        Byte BiDiMode;
        bool Clipped;  // a clip region on the device leaves out part of the text
    };
    const TCase cases[] = {
        {"<b>R12</b> <font color=\"clRed\">m5</font>", TRect{3, 2, 70, 24}, false, 0, false},
        {"<I><FONT BGCOLOR=\"clYellow\">x y</FONT></I> &amp; <U>z z</U>", TRect{3, 2, 200, 60}, false, 0, false},
        {"a<U> </U>b<S> </S>c<FONT BGCOLOR=\"clAqua\"> </FONT>d  e", TRect{3, 2, 200, 60}, false, 0, false},
        {"<FONT SIZE=\"14\">big</FONT> small <B>bold</B>", TRect{-10, -4, 150, 60}, false, 0, false},
        {"ABCDEFGHIJKLMNOP", TRect{3, 2, 40, 60}, false, 0, false},
        {"aaa bbb ccc ddd eee fff ggg hhh<BR><P ALIGN=\"right\">iii</P>", TRect{3, 2, 60, 100}, true, 0, false},
        {"<SHAD>shadow</SHAD> and <SUP>up</SUP><SUB>down</SUB>", TRect{3, 2, 200, 60}, false, 0, true},
        {"<B>接地</B>成组 <font color=\"clBlue\">R</font>", TRect{3, 2, 200, 60}, false, 1, false},
        {"<b>wide</b> x <i>cell</i>", TRect{3, 2, 700, 60}, false, 0, true},
        {"<FONT SIZE=\"5\"><I>f</I><B>f</B><I>W</I>W<I>jj</I></FONT>", TRect{3, 2, 200, 60}, false, 0, false},
        // Underlined and struck text cut at its rectangle, lines and all; runs that start past a line's end.
        {"<A HREF=\"x\">R12  VA AV</A>", TRect{-1, 2, 23, 41}, true, 0, false},
        {"<U>  m5  12.5</U>W<I>  Ohm Ty. 12.5</I><S>R12  x</S>", TRect{5, 3, 23, 65}, true, 0, false},
        {"<FONT FACE=\"Times New Roman\">To fff  AV</FONT><U>&amp; fff  To</U><S>f  x</S>", TRect{-4, 1, 24, 23}, false,
         0, false},
        {manyFonts.c_str(), TRect{3, 2, 200, 100}, true, 0, false},
    };
    FBitmap.SetPixelFormat(pf32bit);
    FBitmap.SetSize(200, 100);
    // A bitmap of the display's: drawn over the cell's colour, never read back.
    HDC screen = GetDC(nullptr);
    HBITMAP display = CreateCompatibleBitmap(screen, 200, 100);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ before = SelectObject(memory, display);
    TCanvas displayCanvas;
    displayCanvas.SetHandle(memory);
    displayCanvas.Font()->Assign(Canvas()->Font());
    auto paint = [&](const TCase& c, TCanvas* canvas, bool printing) {
        // Stripes across and down, so that text over a wrong background shows; the cell in its own colour.
        for (Integer y = 0; y < 100; y += 2)
            for (Integer x = 0; x < 200; x += 3) {
                canvas->Brush()->SetColor((x / 3 + y / 2) % 2 ? TColor(0xE0F0FF) : TColor(0x40A040));
                canvas->FillRect(TRect{x, y, x + 3, y + 2});
            }
        const TColor solid = canvas == Canvas() ? clNone : TColor(0xF0E0D0);
        canvas->Brush()->SetColor(solid == clNone ? clWhite : solid);
        if (solid != clNone) canvas->FillRect(c.Rect);
        HDC dc = canvas->Handle();
        if (c.Clipped) IntersectClipRect(dc, 10, 5, 60, 14);
        TCall call;
        call.Rect = c.Rect;
        call.WordWrap = c.WordWrap;
        call.BiDiMode = c.BiDiMode;
        call.Printing = printing;
        call.Solid = solid;
        call.On = canvas;
        Paint(c.Html, call);
        SelectClipRgn(dc, nullptr);
        std::vector<TColor> pixels;
        for (Integer y = 0; y < 100; ++y)
            for (Integer x = 0; x < 200; ++x)
                pixels.push_back(canvas->Pixels(x, y));
        return pixels;
    };
    for (TCanvas* canvas : {Canvas(), &displayCanvas})
        for (const TCase& c : cases) {
            SCOPED_TRACE(String(c.Html) + (canvas == Canvas() ? " on a bitmap in memory" : " on a display bitmap"));
            const std::vector<TColor> inPlace = paint(c, canvas, true);
            // Over the cell's colour a run's text is kept the second time and copied from the third.
            for (const char* time : {"first", "second", "third"})
                EXPECT_EQ(paint(c, canvas, false), inPlace) << time << " paint";
        }
    displayCanvas.SetHandle(nullptr);
    SelectObject(memory, before);
    DeleteDC(memory);
    DeleteObject(display);
}

// More sizes in one text than the run fonts kept, each followed by bold text in the canvas's face and size: a
// font made again after others went, maybe under a handle that served another size, and a font the paint
// switched to before, must still measure as their own, measured only or painted.
TEST_F(PaintHTMLTest, MeasuresEverySizeAsTheCanvasWould) {
    TFont font;
    font.Assign(Canvas()->Font());
    auto width = [&](Integer size, TFontStyles style) {
        Canvas()->Font()->Assign(&font);
        Canvas()->Font()->SetSize(size);
        Canvas()->Font()->SetStyle(style);
        return Canvas()->TextWidth("Wg");
    };
    String html;
    Integer expected = 0;
    for (Integer size = 6; size <= 50; ++size) {
        html += "<FONT SIZE=\"" + IntToStr(size) + "\">Wg</FONT><B>Wg</B>";
        expected += width(size, 0) + width(font.Size(), FontStyle(fsBold));
    }
    Canvas()->Font()->Assign(&font);
    for (const bool measureOnly : {true, false}) {
        TCall call;
        call.MeasureOnly = measureOnly;
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(Paint(html + html, call).TextWidth, 2 * expected) << (measureOnly ? "measured" : "painted");
    }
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

// --- paints repeated from a paint cache

class RepeatedPaintTest : public PaintHTMLTest {
protected:
    // The bitmap's pixels after painting text on a white background, with or without the cache.
    std::vector<TColor> PixelsOf(const String& text, TCall call, THTMLPaintCache* paints, TPainted* painted = nullptr) {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect{0, 0, 200, 100});
        if (call.Solid != clNone) {
            Canvas()->Brush()->SetColor(call.Solid);
            Canvas()->FillRect(call.Rect);
        }
        Canvas()->Brush()->SetColor(FCellColor);
        call.Paints = paints;
        const TPainted p = Paint(text, call);
        if (painted) *painted = p;
        std::vector<TColor> pixels;
        for (Integer y = 0; y < 100; ++y)
            for (Integer x = 0; x < 200; ++x)
                pixels.push_back(Canvas()->Pixels(x, y));
        return pixels;
    }

    // Paints text through the cache twice (kept, then repeated) and once without: the same pixels and results.
    void ExpectRepeatedAsFresh(const String& text, const TCall& call, bool kept) {
        THTMLPaintCache paints;
        TPainted fresh, first, repeated;
        const std::vector<TColor> expected = PixelsOf(text, call, nullptr, &fresh);
        EXPECT_EQ(PixelsOf(text, call, &paints, &first), expected) << "the paint that is kept";
        EXPECT_EQ(paints.Count(), kept ? 1 : 0);
        EXPECT_EQ(PixelsOf(text, call, &paints, &repeated), expected) << "the paint repeated";
        EXPECT_EQ(paints.Count(), kept ? 1 : 0) << "found again, not kept twice";
        for (const TPainted* p : {&first, &repeated}) {
            EXPECT_EQ(p->Stripped, fresh.Stripped);
            EXPECT_EQ(p->TextWidth, fresh.TextWidth);
            EXPECT_EQ(p->TextHeight, fresh.TextHeight);
            EXPECT_EQ(p->AnchorCount, fresh.AnchorCount);
            EXPECT_EQ(p->FocusAnchor, fresh.FocusAnchor);
        }
    }

    TColor FCellColor = clWhite;
};

TEST_F(RepeatedPaintTest, RepeatsPixelsAndResultsOfTextOnlyPaints) {
    struct TCase {
        const char* Html;
        Integer Right;
        bool WordWrap, Selected;
        Byte BiDiMode;
        TColor CellColor;
        bool Kept;  // anything but text is laid out anew every time
    };
    const TCase cases[] = {
        {"<b>R12</b><font color=\"clRed\">C3</font>", 200, false, false, 0, clWhite, true},
        {"<I><FONT BGCOLOR=\"clYellow\">x y</FONT></I> &amp; <U>z</U>", 200, false, false, 0, clWhite, true},
        {"<A HREF=\"a\">link</A> <FONT COLOR=\"clWindowText\" SIZE=\"12\">big</FONT>", 200, false, true, 0, clNavy,
         true},
        {"ABCDEFGHIJKLMNOP", 40, false, false, 0, clWhite, true},
        {"aaa bbb ccc ddd<BR><P ALIGN=\"right\">eee</P>", 60, true, false, 0, clWhite, true},
        {"<SHAD>shadow</SHAD> and <SUP>up</SUP><SUB>down</SUB>", 200, false, false, 0, clWhite, true},
        {"<B>接地</B>成组", 200, false, false, 1, clWhite, true},
        {"before<HR>after", 200, false, false, 0, clWhite, false},
        {"<IMG SRC=\"res://logo\">x", 200, false, false, 0, clWhite, false},
        {"<P BGCOLOR=\"clAqua\">para</P>", 200, false, false, 0, clWhite, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Html);
        TCall call;
        call.Rect.right = c.Right;
        call.WordWrap = c.WordWrap;
        call.Selected = c.Selected;
        call.BiDiMode = c.BiDiMode;
        FCellColor = c.CellColor;
        ExpectRepeatedAsFresh(c.Html, call, c.Kept);
    }
}

// Over a colour the caller names, text is drawn apart over that colour and copied (through the fonts' own
// devices, or once on the cache's bitmap for a repeated paint): every paint must show the fresh paint's
// pixels, also after the colour changed.
TEST_F(RepeatedPaintTest, CopiesPaintsOverASolidColourAsDrawnFresh) {
    const struct {
        const char* Html;
        Integer Right;
        bool WordWrap;
        Byte BiDiMode;
    } texts[] = {
        {"<b>R12</b><font color=\"clRed\">C3</font>", 200, false, 0},
        {"<I><FONT BGCOLOR=\"clYellow\">x y</FONT></I> &amp; <U>z</U>", 200, false, 0},
        {"<FONT COLOR=\"clWindowText\" SIZE=\"12\">big</FONT> small", 200, false, 0},
        {"ABCDEFGHIJKLMNOP", 40, false, 0},
        {"aaa bbb ccc ddd<BR><P ALIGN=\"right\">eee</P>", 60, true, 0},
        {"<SHAD>shadow</SHAD> and <SUP>up</SUP><SUB>down</SUB>", 200, false, 0},
        {"<B>接地</B>成组", 200, false, 1},
    };
    for (const auto& t : texts) {
        for (TColor solid : {clWhite, clNavy, TColor(0xE0FFE0)}) {
            SCOPED_TRACE(String(t.Html) + " over " + IntToStr(solid));
            TCall call;
            call.Rect = TRect{3, 2, t.Right, 60};
            call.WordWrap = t.WordWrap;
            call.BiDiMode = t.BiDiMode;
            call.Solid = solid;
            FCellColor = solid;
            THTMLPaintCache paints;
            const std::vector<TColor> expected = PixelsOf(t.Html, call, nullptr);
            for (const char* paint : {"kept", "drawn and copied", "copied"})
                EXPECT_EQ(PixelsOf(t.Html, call, &paints), expected) << paint;
        }
    }
}

TEST_F(RepeatedPaintTest, ACopyHoldsOnlyForItsBackground) {
    const String text = "<b>R12</b><font color=\"clRed\">C3</font>";
    THTMLPaintCache paints;
    TCall call;
    call.Solid = clWhite;
    for (int i = 0; i < 3; ++i)
        PixelsOf(text, call, &paints);
    call.Solid = clYellow;  // the colour under it changed, nothing the layout follows from did
    const std::vector<TColor> expected = PixelsOf(text, call, nullptr);
    EXPECT_EQ(PixelsOf(text, call, &paints), expected);
    EXPECT_EQ(PixelsOf(text, call, &paints), expected) << "copied";
}

// After a change to anything the paint follows from, the cache paints what a fresh paint would.
TEST_F(RepeatedPaintTest, NeverRepeatsAStalePaint) {
    const String text = "<b>R12</b><font color=\"clRed\">C3</font> x";
    struct TChange {
        const char* What;
        std::function<void(TCall&, String&)> Apply;
    };
    const TChange changes[] = {
        {"text", [](TCall&, String& t) { t = "<b>R13</b><font color=\"clRed\">C3</font> x"; }},
        {"font size", [this](TCall&, String&) { Canvas()->Font()->SetSize(12); }},
        {"font face", [this](TCall&, String&) { Canvas()->Font()->SetName("Arial"); }},
        {"font style", [this](TCall&, String&) { Canvas()->Font()->SetStyle(FontStyle(fsItalic)); }},
        {"font colour", [this](TCall&, String&) { Canvas()->Font()->SetColor(clGreen); }},
        {"cell colour", [this](TCall&, String&) { FCellColor = clYellow; }},
        {"cell size", [](TCall& call, String&) { call.Rect.right = 30; }},
        {"cell place",
         [](TCall& call, String&) {
             call.Rect = TRect{7, 5, 207, 105};
         }},
        {"selection", [](TCall& call, String&) { call.Selected = true; }},
        {"word wrap",
         [](TCall& call, String&) {
             call.WordWrap = true;
             call.Rect.right = 25;
         }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.What);
        SetUp();
        Canvas()->Font()->SetStyle(0);
        FCellColor = clWhite;
        THTMLPaintCache paints;
        TCall call;
        PixelsOf(text, call, &paints);
        ASSERT_EQ(paints.Count(), 1);
        String changed = text;
        change.Apply(call, changed);
        TPainted fresh, cached;
        const std::vector<TColor> expected = PixelsOf(changed, call, nullptr, &fresh);
        EXPECT_EQ(PixelsOf(changed, call, &paints, &cached), expected);
        EXPECT_EQ(cached.TextWidth, fresh.TextWidth);
        EXPECT_EQ(cached.TextHeight, fresh.TextHeight);
    }
}

// Run fonts made for other texts may push out the ones a kept paint drew with, and a new font may take a
// deleted one's handle: the paint is then laid out again, in the fonts it names.
// Full, the cache keeps the newest paints (the ones a window shows) instead of forgetting them all, and the
// texts it took over are painted as when drawn fresh. New texts only leave its room as it started.
TEST_F(RepeatedPaintTest, AFullCacheKeepsItsNewestPaints) {
    THTMLPaintCache paints;
    constexpr Integer kKept = 256;
    for (Integer i = 0; i <= kKept; ++i)
        PixelsOf("<b>" + IntToStr(i) + "</b>", TCall(), &paints);
    EXPECT_EQ(paints.Count(), kKept);
    for (const Integer i : {Integer(0), kKept}) {
        const String text = "<b>" + IntToStr(i) + "</b>";
        EXPECT_EQ(PixelsOf(text, TCall(), &paints), PixelsOf(text, TCall(), nullptr)) << i;
    }
    EXPECT_EQ(paints.Count(), kKept);
}

TEST_F(RepeatedPaintTest, LaysOutAgainOnceItsFontsWereDeleted) {
    const String text = "<b>bold</b><FONT SIZE=\"14\">big</FONT>";
    THTMLPaintCache paints;
    const std::vector<TColor> expected = PixelsOf(text, TCall(), nullptr);
    PixelsOf(text, TCall(), &paints);
    String sizes;
    for (Integer size = 15; size <= 60; ++size)
        sizes += "<FONT SIZE=\"" + IntToStr(size) + "\">Wg</FONT>";
    TCall measure;
    measure.MeasureOnly = true;
    Paint(sizes, measure);
    EXPECT_EQ(PixelsOf(text, TCall(), &paints), expected);
}

}  // namespace
