// Drawing through TCanvas into our own bitmaps, checked on the pixels we drew: fills, lines, clipping,
// copy modes, brush copies, flood fill and text (8-bit text with lead and trail bytes included), plus the
// change notifications of the drawing tools and the pins of their shared handles.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/GdiHandleCache.h"
#include "platform/ui/ScratchDC.h"

namespace {

struct TBitmapFixture : ::testing::Test {
    TBitmap bitmap;
    TCanvas* canvas = nullptr;
    void SetUp() override {
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(40, 30);
        canvas = bitmap.Canvas();
    }
    // Reads through ScanLine, so the check does not go through the canvas under test.
    TColor Pixel(Integer x, Integer y) {
        const Byte* row = static_cast<const Byte*>(bitmap.ScanLine(y));
        return RGBColor(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
};

TEST_F(TBitmapFixture, NewAreaIsWhiteAndFillRectUsesTheBrush) {
    EXPECT_EQ(Pixel(0, 0), clWhite);
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect{5, 5, 10, 8});
    EXPECT_EQ(Pixel(5, 5), clRed);
    EXPECT_EQ(Pixel(9, 7), clRed);
    EXPECT_EQ(Pixel(10, 7), clWhite);  // right and bottom edges are exclusive
    EXPECT_EQ(Pixel(9, 8), clWhite);
    EXPECT_EQ(canvas->Pixels(6, 6), clRed);
}

TEST_F(TBitmapFixture, HandleWithToolsSelectsFontAndBrushForDirectDrawing) {
    canvas->Font()->SetColor(clRed);
    canvas->Brush()->SetStyle(bsClear);
    HDC dc = canvas->HandleWithTools();
    EXPECT_EQ(GetTextColor(dc), COLORREF(clRed));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas->Font()->Handle());
}

TEST_F(TBitmapFixture, PenChangesReachTheDeviceContext) {
    canvas->Pen()->SetColor(clBlue);
    canvas->MoveTo(0, 2);
    canvas->LineTo(20, 2);
    EXPECT_EQ(Pixel(10, 2), clBlue);
    EXPECT_EQ(canvas->PenPos().x, 20);
    canvas->Pen()->SetColor(clLime);  // must be selected again before the next line
    canvas->LineTo(20, 12);
    EXPECT_EQ(Pixel(20, 8), clLime);
    canvas->Pen()->SetMode(pmNot);  // a mix mode without a new handle
    canvas->MoveTo(0, 20);
    canvas->LineTo(10, 20);
    EXPECT_EQ(Pixel(5, 20), clBlack);  // white inverted
}

// A tool that keeps its handle through a change stays selected; one that gets a new handle is swapped
// in; either way the device gets the tool's attributes, and the canvas lets go of a kept tool as well.
TEST_F(TBitmapFixture, ToolsKeptThroughAChangeStaySelectedAndAreLetGo) {
    HDC dc = canvas->Handle();
    HGDIOBJ font = canvas->Font()->Handle();
    canvas->Font()->SetColor(clBlue);
    TFont same;
    same.Assign(canvas->Font());
    canvas->Font()->Assign(&same);
    canvas->Handle();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(dc), COLORREF(clBlue));

    canvas->Brush()->SetStyle(bsClear);
    canvas->Handle();
    SetBkMode(dc, OPAQUE);  // set behind the canvas's back: a change of its own brush sets it again
    TBrush clear;
    clear.Assign(canvas->Brush());
    canvas->Brush()->Assign(&clear);
    canvas->Handle();
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);

    canvas->Font()->SetColor(clRed);  // kept, attributes pending
    canvas->Refresh();
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), font);
    canvas->Font()->SetStyle(FontStyle(fsBold));
    canvas->TextOut(0, 0, "Ab");
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas->Font()->Handle());
    EXPECT_EQ(GetTextColor(dc), COLORREF(clRed));
}

TEST_F(TBitmapFixture, RectangleWithClearBrushDrawsOnlyTheFrame) {
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(clNavy);
    canvas->Rectangle(2, 2, 12, 12);
    EXPECT_EQ(Pixel(2, 2), clNavy);
    EXPECT_EQ(Pixel(11, 11), clNavy);
    EXPECT_EQ(Pixel(6, 6), clWhite);
    canvas->Brush()->SetColor(clYellow);  // a colour makes a clear brush solid again
    EXPECT_EQ(canvas->Brush()->Style(), bsSolid);
    canvas->Rectangle(20, 2, 30, 12);
    EXPECT_EQ(Pixel(25, 6), clYellow);
}

TEST_F(TBitmapFixture, ClippingLimitsDrawingAndClipRect) {
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    SelectClipRgn(canvas->Handle(), region);
    DeleteObject(region);
    const TRect clip = canvas->ClipRect();
    EXPECT_EQ(clip.right, 10);
    EXPECT_EQ(clip.bottom, 10);
    canvas->Brush()->SetColor(clGreen);
    canvas->FillRect(TRect{0, 0, 40, 30});
    EXPECT_EQ(Pixel(9, 9), clGreen);
    EXPECT_EQ(Pixel(10, 9), clWhite);
}

TEST_F(TBitmapFixture, CopyRectFollowsCopyMode) {
    TBitmap source;
    source.SetPixelFormat(pf24bit);
    source.SetSize(4, 4);
    source.Canvas()->Brush()->SetColor(RGBColor(0x0F, 0xF0, 0x33));
    source.Canvas()->FillRect(TRect{0, 0, 4, 4});
    canvas->Brush()->SetColor(RGBColor(0xFF, 0x00, 0x11));
    canvas->FillRect(TRect{0, 0, 40, 30});
    const struct {
        const char* Name;
        TCopyMode Mode;
        TColor Expected;
    } rows[] = {
        {"copy", cmSrcCopy, RGBColor(0x0F, 0xF0, 0x33)},          {"and", cmSrcAnd, RGBColor(0x0F, 0x00, 0x11)},
        {"or", cmSrcPaint, RGBColor(0xFF, 0xF0, 0x33)},           {"xor", cmSrcInvert, RGBColor(0xF0, 0xF0, 0x22)},
        {"not source", cmNotSrcCopy, RGBColor(0xF0, 0x0F, 0xCC)},
    };
    Integer x = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        canvas->SetCopyMode(row.Mode);
        canvas->CopyRect(TRect{x, 0, x + 4, 4}, source.Canvas(), TRect{0, 0, 4, 4});
        EXPECT_EQ(Pixel(x + 1, 1), row.Expected);
        x += 5;
    }
    canvas->SetCopyMode(cmSrcCopy);
    canvas->CopyRect(TRect{0, 10, 8, 18}, source.Canvas(), TRect{0, 0, 4, 4});  // stretched
    EXPECT_EQ(Pixel(7, 17), RGBColor(0x0F, 0xF0, 0x33));
}

TEST_F(TBitmapFixture, BrushCopyPaintsTheTransparentColourWithTheBrush) {
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(4, 4);
    image.Canvas()->Brush()->SetColor(clFuchsia);
    image.Canvas()->FillRect(TRect{0, 0, 4, 4});
    image.Canvas()->Brush()->SetColor(clBlue);
    image.Canvas()->FillRect(TRect{0, 0, 2, 4});
    canvas->Brush()->SetColor(clLime);
    canvas->BrushCopy(TRect{10, 10, 14, 14}, &image, TRect{0, 0, 4, 4}, clFuchsia);
    EXPECT_EQ(Pixel(10, 11), clBlue);
    EXPECT_EQ(Pixel(13, 11), clLime);
}

TEST_F(TBitmapFixture, FloodFillStopsAtTheBorder) {
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, 10, 10);
    canvas->Brush()->SetColor(clRed);
    canvas->FloodFill(5, 5, clBlack, fsBorder);
    EXPECT_EQ(Pixel(5, 5), clRed);
    EXPECT_EQ(Pixel(0, 5), clBlack);
    EXPECT_EQ(Pixel(15, 5), clWhite);
    canvas->Brush()->SetColor(clAqua);
    canvas->FloodFill(20, 20, clWhite, fsSurface);
    EXPECT_EQ(Pixel(30, 25), clAqua);
    EXPECT_EQ(Pixel(5, 5), clRed);
}

TEST_F(TBitmapFixture, TextOfLeadAndTrailBytesMeasuresAndDrawsAsItsCharacters) {
    canvas->Font()->SetName("SimSun");
    canvas->Font()->SetHeight(-16);
    const String text = "接地";  // two characters, four bytes
    ASSERT_EQ(text.size(), 4u);
    HDC dc = canvas->Handle();
    SIZE wide{};
    GetTextExtentPoint32W(dc, L"\u63a5\u5730", 2, &wide);
    const TSize size = canvas->TextExtent(text);
    EXPECT_EQ(size.cx, wide.cx);
    EXPECT_EQ(size.cy, wide.cy);
    EXPECT_GT(size.cx, canvas->TextWidth("接"));
    EXPECT_EQ(canvas->TextHeight(text), wide.cy);

    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(2, 2, text);
    EXPECT_EQ(canvas->PenPos().x, 2 + size.cx);
    Integer dark = 0;
    for (Integer y = 2; y < 2 + size.cy; ++y)
        for (Integer x = 2; x < 2 + size.cx && x < 40; ++x)
            dark += Pixel(x, y) != clWhite;
    EXPECT_GT(dark, 10);
}

TEST_F(TBitmapFixture, TextRectClipsAndFillsTheRectangle) {
    canvas->Brush()->SetColor(clSilver);
    canvas->Font()->SetColor(clBlack);
    canvas->TextRect(TRect{0, 0, 6, 20}, 0, 0, "WWWWWWWW");
    EXPECT_EQ(Pixel(5, 19), clSilver);  // filled even where no glyph lies
    for (Integer y = 0; y < 30; ++y)
        EXPECT_EQ(Pixel(6, y), clWhite) << y;
}

TEST_F(TBitmapFixture, PatternBrushTilesItsBitmap) {
    TBitmap pattern;
    pattern.SetPixelFormat(pf24bit);
    pattern.SetSize(8, 8);
    pattern.Canvas()->Brush()->SetColor(clBlack);
    pattern.Canvas()->FillRect(TRect{0, 0, 8, 8});
    pattern.Canvas()->SetPixel(0, 0, clRed);
    canvas->Brush()->SetBitmap(&pattern);
    canvas->FillRect(TRect{0, 0, 16, 16});
    EXPECT_EQ(Pixel(8, 8), clRed);
    EXPECT_EQ(Pixel(9, 8), clBlack);
    canvas->Brush()->SetStyle(bsSolid);  // a style drops the pattern
    EXPECT_EQ(canvas->Brush()->Bitmap(), nullptr);
}

TEST_F(TBitmapFixture, LockKeepsOtherThreadsOut) {
    canvas->Lock();
    canvas->Lock();  // nests within a thread
    bool otherGotIt = true;
    std::thread([&] { otherGotIt = canvas->TryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    canvas->Unlock();
    canvas->Unlock();
    std::thread([&] {
        otherGotIt = canvas->TryLock();
        if (otherGotIt) canvas->Unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST_F(TBitmapFixture, DrawingRaisesChangingThenChangeOnCanvasAndBitmap) {
    std::vector<std::string> log;
    struct TLogger {
        std::vector<std::string>* Log;
        void Changing(TObject*) { Log->push_back("changing"); }
        void Changed(TObject*) { Log->push_back("changed"); }
        void BitmapChanged(TObject*) { Log->push_back("bitmap"); }
    } logger{&log};
    canvas->OnChanging = TNotifyEvent::Of<&TLogger::Changing>(&logger);
    canvas->OnChange = TNotifyEvent::Of<&TLogger::Changed>(&logger);
    bitmap.OnChange = TNotifyEvent::Of<&TLogger::BitmapChanged>(&logger);
    canvas->FillRect(TRect{0, 0, 2, 2});
    canvas->TextExtent("x");  // measuring changes nothing
    EXPECT_EQ(log, (std::vector<std::string>{"changing", "changed", "bitmap"}));
}

TEST_F(TBitmapFixture, CanvasWithoutContextRefusesToDraw) {
    TCanvas bare;
    EXPECT_THROW(bare.FillRect(TRect{0, 0, 1, 1}), EInvalidOperation);
}

// Counts OnChange calls of a drawing tool.
struct TChangeCounter {
    Integer Count = 0;
    void Changed(TObject*) { ++Count; }
    TNotifyEvent Event() { return TNotifyEvent::Of<&TChangeCounter::Changed>(this); }
};

TEST(GraphicsObjects, EveryPropertyWriteNotifies) {
    TFont font;
    TPen pen;
    TBrush brush;
    TChangeCounter counter;
    font.OnChange = pen.OnChange = brush.OnChange = counter.Event();
    const struct {
        const char* Name;
        std::function<void()> Write;
    } rows[] = {
        {"font name", [&] { font.SetName("Arial"); }},
        {"font size", [&] { font.SetSize(12); }},
        {"font height", [&] { font.SetHeight(-20); }},
        {"font style", [&] { font.SetStyle(FontStyle(fsBold) | FontStyle(fsItalic)); }},
        {"font color", [&] { font.SetColor(clRed); }},
        {"font charset", [&] { font.SetCharset(GB2312_CHARSET); }},
        {"font pitch", [&] { font.SetPitch(fpFixed); }},
        {"pen color", [&] { pen.SetColor(clRed); }},
        {"pen width", [&] { pen.SetWidth(3); }},
        {"pen style", [&] { pen.SetStyle(psDot); }},
        {"pen mode", [&] { pen.SetMode(pmXor); }},
        {"brush color", [&] { brush.SetColor(clRed); }},
        {"brush style", [&] { brush.SetStyle(bsCross); }},
        {"font assign",
         [&] {
             TFont other;
             font.Assign(&other);
         }},
        {"set by name", [&] { SetOrdProp(&pen, "Width", 5); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const Integer before = counter.Count;
        row.Write();
        EXPECT_EQ(counter.Count, before + 1);
    }
}

// Painting code assigns a tool per cell: only a difference that the handle carries may cost a new handle.
TEST(GraphicsObjects, AssignKeepsTheHandleUnlessTheHandleWouldDiffer) {
    TFont font, otherFont;
    TPen pen, otherPen;
    TBrush brush, otherBrush;
    TBitmap pattern;
    pattern.SetSize(8, 8);
    const struct {
        const char* Name;
        std::function<void()> Prepare;  // makes the source differ (or not)
        TGraphicsObject* Target;
        TPersistent* Source;
        bool KeepsHandle;
    } rows[] = {
        {"equal font", [] {}, &font, &otherFont, true},
        {"font colour", [&] { otherFont.SetColor(clRed); }, &font, &otherFont, true},
        {"font name", [&] { otherFont.SetName("Courier New"); }, &font, &otherFont, false},
        {"font height", [&] { otherFont.SetHeight(-30); }, &font, &otherFont, false},
        {"font style", [&] { otherFont.SetStyle(FontStyle(fsUnderline)); }, &font, &otherFont, false},
        {"font charset", [&] { otherFont.SetCharset(SYMBOL_CHARSET); }, &font, &otherFont, false},
        {"font pitch", [&] { otherFont.SetPitch(fpFixed); }, &font, &otherFont, false},
        {"equal pen", [] {}, &pen, &otherPen, true},
        {"pen mode", [&] { otherPen.SetMode(pmXor); }, &pen, &otherPen, true},
        {"pen colour", [&] { otherPen.SetColor(clRed); }, &pen, &otherPen, false},
        {"pen width", [&] { otherPen.SetWidth(4); }, &pen, &otherPen, false},
        {"pen style", [&] { otherPen.SetStyle(psDash); }, &pen, &otherPen, false},
        {"equal brush", [] {}, &brush, &otherBrush, true},
        {"brush colour", [&] { otherBrush.SetColor(clRed); }, &brush, &otherBrush, false},
        {"brush style", [&] { otherBrush.SetStyle(bsCross); }, &brush, &otherBrush, false},
        {"brush bitmap", [&] { otherBrush.SetBitmap(&pattern); }, &brush, &otherBrush, false},
        {"same brush bitmap", [] {}, &brush, &otherBrush, false},  // the picture may have changed since
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        row.Prepare();
        font.Handle();
        pen.Handle();
        brush.Handle();
        TChangeCounter counter;
        row.Target->OnChange = counter.Event();
        row.Target->Assign(row.Source);
        EXPECT_EQ(row.Target->HandleAllocated(), row.KeepsHandle);
        EXPECT_EQ(counter.Count, 1);  // told either way
        row.Target->OnChange = nullptr;
    }
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(pen.Mode(), pmXor);
    EXPECT_EQ(brush.Bitmap(), &pattern);
}

TEST(GraphicsObjects, FontSizeAndHeightAndHandleAdoption) {
    TFont font;
    font.SetPixelsPerInch(96);
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -12);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
    font.SetStyle(FontStyle(fsBold));
    LOGFONTW log{};
    ASSERT_TRUE(GetObjectW(font.Handle(), sizeof(log), &log));
    EXPECT_EQ(log.lfHeight, -16);
    EXPECT_EQ(log.lfWeight, FW_BOLD);

    LOGFONTW other{};
    other.lfHeight = -20;
    other.lfItalic = TRUE;
    other.lfCharSet = GB2312_CHARSET;
    wcscpy(other.lfFaceName, L"\u5b8b\u4f53");  // a Chinese face name comes back as code page 936
    font.SetHandle(CreateFontIndirectW(&other));
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Style(), FontStyle(fsItalic));
    EXPECT_EQ(font.Charset(), GB2312_CHARSET);
    EXPECT_EQ(font.Name(), "宋体");
}

// A canvas's font names the quality the system setting implies, which must draw exactly as the default
// quality does: the same text through the canvas and through a copy of its font of default quality.
TEST(GraphicsObjects, CanvasFontDrawsAsTheDefaultQuality) {
    const struct {
        const char* Name;
        Integer Height;
        TFontStyles Style;
    } fonts[] = {{"SimSun", -12, 0},
                 {"Tahoma", -11, FontStyle(fsBold)},
                 {"Arial", -27, FontStyle(fsItalic) | FontStyle(fsUnderline)},
                 {"SimSun", -29, FontStyle(fsBold)}};
    const String text = "Wg 0.1234 接地 Ω";
    const WideString wide = AnsiToWide(text);
    for (const auto& f : fonts) {
        TBitmap canvasText, defaultText;
        for (TBitmap* b : {&canvasText, &defaultText}) {
            b->SetPixelFormat(pf24bit);
            b->SetSize(300, 40);
        }
        TCanvas* canvas = canvasText.Canvas();
        canvas->Font()->SetName(f.Name);
        canvas->Font()->SetHeight(f.Height);
        canvas->Font()->SetStyle(f.Style);
        canvas->Font()->SetColor(clBlack);
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(2, 2, text);

        LOGFONTW log{};
        ASSERT_TRUE(GetObjectW(canvas->Font()->Handle(), sizeof log, &log));
        log.lfQuality = DEFAULT_QUALITY;
        const HFONT font = CreateFontIndirectW(&log);
        const HDC dc = defaultText.Canvas()->Handle();
        const HGDIOBJ before = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOutW(dc, 2, 2, reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()));
        SelectObject(dc, before);
        DeleteObject(font);

        Integer differing = 0, dark = 0;
        for (Integer y = 0; y < 40; ++y) {
            const Byte* a = static_cast<const Byte*>(canvasText.ScanLine(y));
            const Byte* b = static_cast<const Byte*>(defaultText.ScanLine(y));
            for (Integer x = 0; x < 300 * 3; ++x) {
                differing += a[x] != b[x];
                dark += a[x] < 0x80;
            }
        }
        EXPECT_EQ(differing, 0) << f.Name << " " << f.Height;
        EXPECT_GT(dark, 30) << f.Name << " " << f.Height;
    }
}

TEST(GraphicsObjects, PublishedDefaults) {
    TPen pen;
    TBrush brush;
    EXPECT_EQ(GetEnumProp(&pen, "Style"), "psSolid");
    EXPECT_EQ(GetOrdProp(&pen, "Color"), clBlack);
    EXPECT_EQ(GetEnumProp(&brush, "Style"), "bsSolid");
    EXPECT_EQ(GetOrdProp(&brush, "Color"), clWhite);
    TFont font;
    EXPECT_FALSE(IsStoredProp(&font, "Size"));  // Height carries the size
    EXPECT_TRUE(IsStoredProp(&font, "Height"));
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clBtnFace), TColor(GetSysColor(COLOR_BTNFACE)));
}

// A paint reads each system colour once: inside a scope a colour changed meanwhile keeps its first reading,
// on the scope's thread only; the next scope reads it anew.
TEST(GraphicsObjects, SystemColoursAreReadOncePerScopeOnItsThread) {
    const int index = COLOR_INFOBK;
    const COLORREF original = GetSysColor(index);
    const COLORREF changed = original ^ 0x00FFFFFF;
    struct TRestore {
        int Index;
        COLORREF Color;
        ~TRestore() { SetSysColors(1, &Index, &Color); }
    } restore{index, original};
    auto otherThreadReads = [] {
        TColor read = clNone;
        std::thread([&] { read = ColorToRGB(clInfoBk); }).join();
        return read;
    };
    {
        const TSystemColorScope paint;
        EXPECT_EQ(ColorToRGB(clInfoBk), TColor(original));
        ASSERT_TRUE(SetSysColors(1, &index, &changed));
        EXPECT_EQ(ColorToRGB(clInfoBk), TColor(original)) << "read once in the scope";
        {
            const TSystemColorScope nested;
            EXPECT_EQ(SystemColor(index), original) << "a nested scope keeps the outer one's readings";
        }
        EXPECT_EQ(otherThreadReads(), TColor(changed)) << "other threads ask the system";
    }
    EXPECT_EQ(ColorToRGB(clInfoBk), TColor(changed)) << "outside a scope";
    const TSystemColorScope next;
    EXPECT_EQ(ColorToRGB(clInfoBk), TColor(changed)) << "read anew in the next scope";
}

// Shared pens made and let go of with colours of their own, more of them than the cache keeps unused.
void ChurnSharedPens(Byte green) {
    for (Byte red = 0; red < 40; ++red)
        ReleaseGdiHandle(SharedPen(LOGPEN{PS_SOLID, POINT{1, 0}, RGB(red, green, 7)}));
}

TEST(GdiHandleCache, PinnedHandleOutlivesItsUsersUntilUnpinned) {
    HPEN pen = SharedPen(LOGPEN{PS_SOLID, POINT{1, 0}, RGB(1, 2, 3)});
    ASSERT_TRUE(PinGdiHandle(pen));
    ReleaseGdiHandle(pen);
    ChurnSharedPens(100);
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
    UnpinGdiHandle(pen);
    ChurnSharedPens(101);
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_FALSE(PinGdiHandle(GetStockObject(BLACK_PEN)));  // not shared: the caller deselects it itself
}

// A pen changed and changed back before the next line finds its pinned handle still in the device: it
// draws in its colour, and the pin goes once the canvas selects another pen.
TEST_F(TBitmapFixture, ToolChangedBackDrawsWithItsPinnedHandleAndLetsGoOfItLater) {
    const TColor colour = RGBColor(10, 20, 30);
    canvas->Pen()->SetColor(colour);
    canvas->MoveTo(0, 2);
    canvas->LineTo(20, 2);
    const HGDIOBJ pen = GetCurrentObject(canvas->Handle(), OBJ_PEN);
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetColor(colour);
    canvas->MoveTo(0, 4);
    canvas->LineTo(20, 4);
    EXPECT_EQ(Pixel(10, 4), colour);
    EXPECT_EQ(GetCurrentObject(canvas->Handle(), OBJ_PEN), pen);
    canvas->Pen()->SetColor(clLime);
    canvas->LineTo(20, 10);
    EXPECT_EQ(Pixel(20, 8), clLime);
    ChurnSharedPens(102);
    EXPECT_EQ(GetObjectType(pen), 0u) << "no pin left on the first pen";
}

}  // namespace

TEST(ScreenCanvas, DrawsOnTheDesktopAndGivesItsContextBack) {
    {
        TScreenCanvas screen;
        screen.SetPixel(3, 3, clRed);
        EXPECT_EQ(screen.Pixels(3, 3), clRed);
    }
    // A second canvas takes a fresh context: the first gave its own back.
    TScreenCanvas again;
    EXPECT_NE(again.Handle(), nullptr);
}

// A spare device goes to the next borrower as it was made, whatever the one before left in it, and
// never to two borrowers at once.
TEST(ScratchDC, IsLentAgainAsMadeAndToOneBorrowerAtATime) {
    HDC made = CreateCompatibleDC(nullptr);
    const HGDIOBJ madeFont = GetCurrentObject(made, OBJ_FONT);
    const HGDIOBJ madeBitmap = GetCurrentObject(made, OBJ_BITMAP);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HDC lent = nullptr;
    {
        TScratchDC scratch;
        lent = scratch.DC();
        ASSERT_NE(lent, nullptr);
        SelectObject(lent, bitmap);
        SelectObject(lent, font);
        SetMapMode(lent, MM_LOMETRIC);
        SetTextColor(lent, RGB(1, 2, 3));
    }
    {
        TScratchDC again;
        EXPECT_EQ(again.DC(), lent);
        EXPECT_EQ(GetCurrentObject(lent, OBJ_FONT), madeFont);
        EXPECT_EQ(GetCurrentObject(lent, OBJ_BITMAP), madeBitmap);
        EXPECT_EQ(GetMapMode(lent), MM_TEXT);
        EXPECT_EQ(GetTextColor(lent), GetTextColor(made));
        EXPECT_NE(SelectObject(made, bitmap), nullptr) << "the bitmap left behind is free for another device";
        TScratchDC meanwhile;
        EXPECT_NE(meanwhile.DC(), nullptr);
        EXPECT_NE(meanwhile.DC(), lent);
    }
    DeleteDC(made);
    DeleteObject(bitmap);
    DeleteObject(font);
}
