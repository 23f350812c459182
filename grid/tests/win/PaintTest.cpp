// The paint pipeline through the decoration seam: which colours a cell is decided to have (banding, fixed
// cells, the mixer, the selections), the selection frame segments of the gradient looks, a merged area
// painted once per pass, the focus glow's window, and mini-HTML cells repainted from the paints the grid
// keeps as a new grid paints them.
#include "grid/tests/win/GridFixture.h"

#include <functional>
#include <vector>

#include "grid/paint/FocusGlow.h"
#include "grid/paint/GradientLookCache.h"
#include "grid/paint/GridDecor.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"

namespace {

struct TDecorLog {
    struct TCall {
        String Kind;
        RECT Rect;
        Integer Value;
        TColor Color;
    };
    static std::vector<TCall>& Calls() {
        static std::vector<TCall> calls;
        return calls;
    }
    static void Gradient(TCanvas*, TColor from, TColor, bool, const TRect& rect, Integer) {
        Calls().push_back({"gradient", rect, 0, from});
    }
    static void Progress(TCanvas*, const TRect& rect, Integer percent, const TCellProgressSettings& settings) {
        Calls().push_back({"progress", rect, percent, settings.UnCompleteColor});
        Last() = settings;
    }
    static TCellProgressSettings& Last() {
        static TCellProgressSettings settings;
        return settings;
    }
    static void Segment(TCanvas*, const TRect& rect, Integer kind, TColor fill, TColor, TColor, TColor, TColor, TColor,
                        TColor, TColor, TColor) {
        Calls().push_back({"segment", rect, kind, fill});
    }
};

class PaintTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        FSaved = gGridDecor;
        gGridDecor.DrawGradientRect = &TDecorLog::Gradient;
        gGridDecor.DrawSegmentFrame = &TDecorLog::Segment;
        gGridDecor.DrawCellProgress = &TDecorLog::Progress;
        TDecorLog::Calls().clear();
    }
    void TearDown() override {
        gGridDecor = FSaved;
        GridTest::TearDown();
    }
    void Render() {
        TBitmap target;
        target.SetSize(Grid->Width(), Grid->Height());
        Grid->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(target.Canvas()->Handle()), PRF_CLIENT);
    }
    TColor BrushOf(Integer col, Integer row, TGridDrawState state = 0) {
        TFont font;
        TBrush brush;
        TCellDrawColors colors;
        Grid->GetCellDrawColor(col, row, &font, &brush, colors, true, true, false, state);
        return brush.Color();
    }

private:
    TGridDecor FSaved;
};

TEST_F(PaintTest, UpdatesCountWhileTheGridIsHidden) {
    Grid->SetVisible(false);
    Grid->BeginUpdate();
    Grid->SetVisible(true);
    Grid->BeginUpdate();
    Grid->SetVisible(false);
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 1);
    Grid->SetVisible(true);
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
    Grid->EndUpdate();  // an unmatched end stays at 0
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

TEST_F(PaintTest, BandsSkipFixedCellsAndFooters) {
    Grid->Bands()->SetActive(true);
    Grid->Bands()->SetPrimaryLength(2);
    Grid->SetFixedFooters(1);
    Grid->SetShowSelection(false);
    const TColor primary = Grid->Bands()->PrimaryColor(), secondary = Grid->Bands()->SecondaryColor();
    struct Case {
        Integer Row;
        TColor Brush;
    } cases[] = {{1, primary}, {2, primary}, {3, secondary}, {4, primary}, {6, secondary}, {9, Grid->FixedColor()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(BrushOf(2, c.Row), c.Brush);
    }
}

TEST_F(PaintTest, FixedCellColours) {
    Grid->SetLook(glStandard);
    Grid->CellProperties(2, 0)->SetBrushColor(clRed);
    EXPECT_EQ(BrushOf(2, 0), clRed);  // an explicit colour survives the fixed colouring
    auto* check = Grid->CreateCellGraphic(3, 0);
    check->CellType = ctCheckBox;
    Grid->CellProperties(3, 0)->SetBrushColor(clRed);
    EXPECT_EQ(BrushOf(3, 0), Grid->FixedColor());
}

TEST_F(PaintTest, SelectionColourMixer) {
    Grid->SetSelectionColor(0x808080);
    Grid->SetSelectionColorMixer(true);
    Grid->SetSelectionRect({2, 2, 2, 2});
    EXPECT_EQ(BrushOf(2, 2), 0x808080);
    Grid->CellProperties(2, 2)->SetBrushColor(0x0000FF);
    EXPECT_EQ(BrushOf(2, 2), 0x000080);
    EXPECT_EQ(MixSelectionColor(clNone, 0x123456, true), 0x123456);
}

TEST_F(PaintTest, GradientLooksDrawTheSelectionAsFrameSegments) {
    Grid->SetLook(glVista);
    EXPECT_EQ(Grid->SelectionStyle(), 1);
    Grid->SetSelectionRect({1, 2, 3, 2});
    Render();
    std::vector<Integer> kinds;
    for (const auto& call : TDecorLog::Calls())
        if (call.Kind == "segment") kinds.push_back(call.Value);
    EXPECT_EQ(kinds, (std::vector<Integer>{1, 3, 2}));
}

TEST(GridDecorTest, SelectionSegmentLeavesTheCellsLastRowsAndColumn) {
    TBitmap target;
    target.SetSize(50, 30);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect{0, 0, 50, 30});
    const TRect cell{0, 0, 40, 20};
    gGridDecor.DrawSegmentFrame(target.Canvas(), cell, 0, clYellow, clNone, clWhite, clAqua, clBlue, clGray, clSilver,
                                clNone, clNone);
    TCanvas* c = target.Canvas();
    EXPECT_EQ(c->Pixels(10, 0), clBlue);
    EXPECT_EQ(c->Pixels(10, 17), clBlue) << "the bottom border, 2 rows above the cell's end";
    EXPECT_EQ(c->Pixels(38, 10), clBlue) << "the right end, 1 column before the cell's end";
    EXPECT_EQ(c->Pixels(20, 8), clYellow);
    for (const POINT p : {POINT{10, 18}, POINT{10, 19}, POINT{39, 10}, POINT{10, 21}, POINT{41, 10}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(c->Pixels(p.x, p.y), clWhite);
    }
}

// The fixed cells' gradient look copied from a kept drawing comes out as the drawing, pixels and the
// canvas's pen and brush after it, whether drawn (first) or copied (after), wherever it lands.
TEST(GradientLookCacheTest, CopiesComeOutAsTheDrawing) {
    struct Case {
        const char* Name;
        TGradientLookCache::TLook Look;
    } cases[] = {
        {"gradient", {0xF0E0D0, 0xC0B0A0}},
        {"mirror", {0xFFFFFF, 0xE0E0E0, 0xD0D0D0, 0xF0F0F0}},
        {"mirror with white sides", {0xFFFFFF, 0xE0E0E0, 0xD0D0D0, 0xF0F0F0, clWhite, true}},
        {"framed", {0xFFFFFF, 0xE0E0E0, clNone, clNone, clBlue, false}},
        {"system colours", {clBtnFace, clBtnShadow}},
        {"solid, drawn each time", {clYellow}},
    };
    auto pixels = [](TBitmap& bitmap) {
        std::vector<COLORREF> result;
        for (Integer y = 0; y < bitmap.Height(); ++y)
            for (Integer x = 0; x < bitmap.Width(); ++x) result.push_back(GetPixel(bitmap.Canvas()->Handle(), x, y));
        return result;
    };
    TGradientLookCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap drawn, copied;
        for (TBitmap* bitmap : {&drawn, &copied}) {
            bitmap->SetSize(100, 40);
            bitmap->Canvas()->FillRect(TRect{0, 0, 100, 40});
        }
        const TGradientLookCache::TLook& l = c.Look;
        for (const TRect& place : {TRect{3, 2, 43, 22}, TRect{47, 5, 87, 25}}) {
            gGridDecor.DrawMirrorGradient(drawn.Canvas(), place, l.Color, l.ColorTo, l.MirrorColor, l.MirrorColorTo,
                                          l.Border, true, l.SidesOnly, true);
            cache.Draw(copied.Canvas(), place, l);
        }
        EXPECT_EQ(pixels(copied), pixels(drawn));
        EXPECT_EQ(copied.Canvas()->Pen()->Color(), drawn.Canvas()->Pen()->Color());
        EXPECT_EQ(copied.Canvas()->Brush()->Color(), drawn.Canvas()->Brush()->Color());
    }
    EXPECT_EQ(cache.Count(), 5) << "one kept drawing a look, none for the solid one";
}

TEST_F(PaintTest, ProgressCellsPassTheAppearance) {
    auto* graphic = Grid->CreateCellGraphic(2, 2);
    graphic->CellType = ctXPProgress;
    graphic->CellErrFrom = 10;
    graphic->CellErrLen = 30;
    Grid->SetCells(2, 2, "15");
    Grid->ProgressAppearance()->SetSteps(5);
    Grid->ProgressAppearance()->SetCompletionSmooth(false);
    Grid->ProgressAppearance()->SetLevel1Perc(40);
    Grid->SetColor(0xC0FFEE);
    Grid->SetShowSelection(false);
    Render();
    Integer percent = -1;
    for (const auto& call : TDecorLog::Calls())
        if (call.Kind == "progress") percent = call.Value;
    EXPECT_EQ(percent, 25);
    const TCellProgressSettings& settings = TDecorLog::Last();
    EXPECT_EQ(settings.Steps, 5);
    EXPECT_FALSE(settings.CompletionSmooth);
    EXPECT_EQ(settings.Level1Perc, 40);
    EXPECT_EQ(settings.UnCompleteColor, Grid->Color()) << "no colour of its own: the grid's";
    EXPECT_EQ(settings.Font, Grid->Font());
}

TEST_F(PaintTest, MergedAreaPaintsOncePerPass) {
    Grid->MergeCells(2, 2, 2, 3);
    Grid->CellProperties(2, 2)->SetBrushColor(0x00AA00);
    Render();
    const RECT merged = Grid->MergedCellRect(2, 2);
    Integer count = 0;
    for (const auto& call : TDecorLog::Calls())
        if (call.Kind == "gradient" && EqualRect(&call.Rect, &merged)) ++count;
    EXPECT_EQ(count, 1);
}

TEST_F(PaintTest, LooksApplyTheirPresetsOnce) {
    Integer presets = 0;
    struct TCountingGrid : TLxStringGrid {
        using TLxStringGrid::TLxStringGrid;
        Integer* Count = nullptr;
        void ApplyLook(Integer preset) override {
            ++*Count;
            TLxStringGrid::ApplyLook(preset);
        }
    } grid(nullptr);
    grid.Count = &presets;
    grid.SetLook(glVista);
    grid.SetLook(glVista);
    EXPECT_EQ(presets, 1);
    EXPECT_EQ(grid.SelectionStyle(), 1);
    const TColor selection = grid.SelectionColor();
    grid.SetLook(glCustom);
    EXPECT_EQ(grid.SelectionColor(), selection);
    grid.SetLook(glStandard);
    EXPECT_EQ(grid.SelectionStyle(), 0);
}

TEST_F(PaintTest, ControlLookClearsOnlyMirrorsOfTheEffectiveGradient) {
    Grid->ControlLook()->SetFixedGradientFrom(0x112233);
    Grid->ControlLook()->SetFixedGradientMirrorFrom(0x445566);
    Grid->ControlLook()->SetFixedGradientFrom(clNone);
    Grid->ControlLook()->SetFixedGradientMirrorFrom(clNone);
    EXPECT_EQ(Grid->EffectiveFixedGradient().From, 0x112233);
    EXPECT_EQ(Grid->EffectiveFixedGradient().MirrorFrom, clNone);
}

TEST_F(PaintTest, ThemeAdaptOnlyOnAChangedScheme) {
    Integer scheme = 4;
    Grid->DetectColorScheme = [&scheme] { return scheme; };
    Grid->ThemeAdapt();
    EXPECT_EQ(Grid->Look(), glOffice2007);
    EXPECT_EQ(Grid->LastPreset(), 4);
    Grid->SetLook(glXP);
    Grid->ThemeAdapt();  // same scheme: nothing
    EXPECT_EQ(Grid->Look(), glXP);
}

TEST_F(PaintTest, FocusGlowWindowRingsTheCell) {
    Form->Show();
    Grid->SetColWidths(1, 100);
    Grid->SetRowHeights(1, 20);
    Grid->FocusCell(1, 1);
    // The frame follows the current cell whenever a window of the thread moves.
    Grid->ShowCellFrameWindow(Grid->MergedCellRect(1, 1));
    HWND frame = Grid->FocusWindow()->Handle();
    RECT bounds{};
    GetWindowRect(frame, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 109);
    EXPECT_EQ(bounds.bottom - bounds.top, 29);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(frame, region);
    EXPECT_FALSE(PtInRegion(region, 50, 14));  // inside the cell
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    DeleteObject(region);
    Grid->HideCellFrameWindow();
    EXPECT_FALSE(IsWindowVisible(frame));
}

// The frame keeps to its cell when the form moves, through a hook that is there only while a frame shows:
// gone once it hides, and once its grid goes while it shows.
TEST_F(PaintTest, FocusGlowFollowsAMovedFormWhileItShowsOnly) {
    Form->Show();
    Grid->FocusCell(1, 1);
    EXPECT_FALSE(FocusFrameHookInstalled());
    Grid->ShowCellFrameWindow(Grid->MergedCellRect(1, 1));
    EXPECT_TRUE(FocusFrameHookInstalled());
    HWND frame = Grid->FocusWindow()->Handle();
    const auto frameOrigin = [frame] {
        RECT bounds{};
        GetWindowRect(frame, &bounds);
        return POINT{bounds.left, bounds.top};
    };
    const POINT before = frameOrigin();
    Form->SetBounds(Form->Left() + 37, Form->Top() + 23, Form->Width(), Form->Height());
    const POINT after = frameOrigin();
    EXPECT_EQ(after.x - before.x, 37);
    EXPECT_EQ(after.y - before.y, 23);

    Grid->HideCellFrameWindow();
    EXPECT_FALSE(FocusFrameHookInstalled());
    Form->SetBounds(Form->Left() + 10, Form->Top(), Form->Width(), Form->Height());
    EXPECT_EQ(frameOrigin().x, after.x);  // a hidden frame stays where it was

    Grid->ShowCellFrameWindow(Grid->MergedCellRect(1, 1));
    ASSERT_TRUE(FocusFrameHookInstalled());
    delete Grid;
    Grid = nullptr;
    EXPECT_FALSE(FocusFrameHookInstalled());
}

// Borders of one cell, in the pens the two border events give; the cells around keep their own lines.
class CellBorderTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        Grid->OnGetCellBorder = TGridBorderEvent::Of<&CellBorderTest::Border>(this);
        Grid->OnGetCellBorderProp = TGridBorderPropEvent::Of<&CellBorderTest::BorderPens>(this);
    }
    void Border(TObject*, Integer row, Integer col, TPen* pen, TCellBorders& borders) {
        if (col != 2 || row != 2) return;
        borders = Bit(cbRight) | Bit(cbBottom);
        pen->SetColor(clRed);
    }
    void BorderPens(TObject*, Integer row, Integer col, TPen*, TPen*, TPen*, TPen* bottom) {
        if (col == 2 && row == 2) bottom->SetColor(clBlue);
    }
};

TEST_F(CellBorderTest, BordersTakeTheEventsPensAndLeaveOtherCellsAlone) {
    TBitmap target;
    target.SetSize(Grid->Width(), Grid->Height());
    Grid->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(target.Canvas()->Handle()), PRF_CLIENT);
    auto pixel = [&](Integer x, Integer y) { return TColor(GetPixel(target.Canvas()->Handle(), x, y)); };
    const RECT cell = Grid->CellRect(2, 2), next = Grid->CellRect(3, 2);
    const Integer midX = (cell.left + cell.right) / 2, midY = (cell.top + cell.bottom) / 2;
    EXPECT_EQ(pixel(cell.right - 2, midY), clRed);
    EXPECT_EQ(pixel(midX, cell.bottom - 2), clBlue);
    const Integer nextMidX = (next.left + next.right) / 2;
    EXPECT_NE(pixel(next.right - 2, midY), clRed);
    EXPECT_NE(pixel(nextMidX, next.bottom - 2), clBlue);
    EXPECT_EQ(pixel(nextMidX, next.bottom - 1), ColorToRGB(Grid->GridLineColor()));  // its own line
}

// A fixed cell's background is painted only where the look's gradient and the lines leave it in view: the
// grid must come out as it does with the whole background painted under them.
class FixedBackgroundTest : public GridTest {
protected:
    // The fixed row and the fixed column as painted.
    std::vector<COLORREF> FixedPixels() {
        TBitmap target;
        target.SetSize(Grid->Width(), Grid->Height());
        HDC dc = target.Canvas()->Handle();
        Grid->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(dc), PRF_CLIENT);
        const RECT corner = Grid->CellRect(0, 0);
        std::vector<COLORREF> pixels;
        for (Integer y = 0; y < Grid->Height(); ++y)
            for (Integer x = 0; x < Grid->Width(); ++x)
                if (y <= corner.bottom || x <= corner.right) pixels.push_back(GetPixel(dc, x, y));
        return pixels;
    }
    std::vector<COLORREF> WithWholeBackground() {
        const TScopeExit restore([saved = gGridDecor] { gGridDecor = saved; });
        gGridDecor.DrawGradientRectPart = [](TCanvas* canvas, TColor from, TColor to, bool horizontal,
                                             const TRect& rect, Integer steps, const TRect&) {
            gGridDecor.DrawGradientRect(canvas, from, to, horizontal, rect, steps);
        };
        return FixedPixels();
    }
};

TEST_F(FixedBackgroundTest, LooksAndLinesPaintAsOverTheWholeBackground) {
    struct Case {
        const char* Name;
        TGridLook Look;
        TGridOptions Without;
        TBiDiMode BiDi;
    } cases[] = {
        {"xp", glXP, 0, bdLeftToRight},
        {"larch", glLarch, 0, bdLeftToRight},
        {"no vertical fixed lines", glXP, Bit(goFixedVertLine), bdLeftToRight},
        {"no horizontal fixed lines", glXP, Bit(goFixedHorzLine), bdLeftToRight},
        {"right to left", glXP, 0, bdRightToLeft},
        {"vista", glVista, 0, bdLeftToRight},
    };
    const TGridOptions options = Grid->Options();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetLook(c.Look);
        Grid->SetOptions(options & ~c.Without);
        Grid->SetBiDiMode(c.BiDi);
        Grid->SetCells(1, 0, "Head");
        EXPECT_EQ(FixedPixels(), WithWholeBackground());
    }
}

// Mini-HTML cells are repainted from the paints the grid keeps: the grid must show what a grid that never
// painted before shows, also after a cell's text, the font, a column's width or the selection changed.
class HTMLCellPaintTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetBounds(0, 0, 400, 250);
        for (Integer row = 0; row < 4; ++row)
            for (Integer col = 0; col < 4; ++col)
                Grid->SetCells(col, row, "<b>R" + IntToStr(row) + "</b><font color=\"clRed\">C" + IntToStr(col) + "</font>");
    }

    static std::vector<COLORREF> PixelsOf(TLxStringGrid* grid) {
        TBitmap target;
        target.SetSize(grid->Width(), grid->Height());
        HDC dc = target.Canvas()->Handle();
        grid->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(dc), PRF_CLIENT);
        std::vector<COLORREF> pixels;
        for (Integer y = 0; y < grid->Height(); ++y)
            for (Integer x = 0; x < grid->Width(); ++x) pixels.push_back(GetPixel(dc, x, y));
        return pixels;
    }

    // A new grid with the cells, font, column widths and selection of Grid.
    std::vector<COLORREF> FreshPixels() {
        auto* fresh = new TLxStringGrid(Form);
        const TScopeExit gone([fresh] { delete fresh; });
        fresh->SetBorderStyle(bsNone);
        fresh->SetScrollBars(ssNone);
        fresh->SetParent(Form);
        fresh->SetBounds(0, 0, Grid->Width(), Grid->Height());
        fresh->Font()->Assign(Grid->Font());
        for (Integer col = 0; col < Grid->ColCount(); ++col) {
            fresh->SetColWidths(col, Grid->ColWidths(col));
            for (Integer row = 0; row < Grid->RowCount(); ++row) fresh->SetCells(col, row, Grid->GetCells(col, row));
        }
        fresh->SetSelection(Grid->Selection());
        return PixelsOf(fresh);
    }
};

TEST_F(HTMLCellPaintTest, RepaintsAsANewGridAfterChanges) {
    const std::vector<COLORREF> first = PixelsOf(Grid);
    EXPECT_EQ(first, FreshPixels());
    EXPECT_EQ(PixelsOf(Grid), first) << "painted again";
    const struct {
        const char* What;
        std::function<void()> Change;
    } changes[] = {
        {"a cell's text", [this] { Grid->SetCells(2, 2, "<i>R2</i><font color=\"clBlue\">C2</font>"); }},
        {"the font", [this] { Grid->Font()->SetSize(11); }},
        {"a column's width", [this] { Grid->SetColWidths(1, 30); }},
        {"the selection", [this] { Grid->SetSelection(TGridRect{2, 3, 3, 3}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.What);
        c.Change();
        EXPECT_EQ(PixelsOf(Grid), FreshPixels());
    }
}

// A mini-HTML cell painted again over a plain cell colour is copied from a drawing the grid keeps: every
// paint must show what the grid's first paint, laid out anew, showed, whatever lies in and around the cells.
TEST_F(HTMLCellPaintTest, CopiedCellsPaintAsLaidOutAnew) {
    const String html = "<b>R1</b><font color=\"clRed\">C2</font> <i>x</i>";
    const struct {
        const char* Name;
        std::function<void(TLxStringGrid*)> Setup;
    } cases[] = {
        {"mini-HTML cells", [](TLxStringGrid*) {}},
        {"mixed with plain and rich text",
         [](TLxStringGrid* g) {
             g->SetCells(1, 1, "plain");
             g->SetCells(2, 2, "{\\rtf1\\ansi {\\b rich} text\\par}");
         }},
        {"a selection", [](TLxStringGrid* g) { g->SetSelection(TGridRect{1, 1, 2, 3}); }},
        {"a gradient selection style", [](TLxStringGrid* g) {
             g->SetSelectionStyle(1);
             g->SetSelection(TGridRect{1, 2, 3, 2});
         }},
        {"no fixed cells", [](TLxStringGrid* g) {
             g->SetFixedCols(0);
             g->SetFixedRows(0);
         }},
        {"right to left", [](TLxStringGrid* g) { g->SetBiDiMode(bdRightToLeft); }},
        {"cell colours and fonts", [](TLxStringGrid* g) {
             g->SetCellColor(1, 1, clYellow);
             g->SetCellFontColor(2, 1, clBlue);
             g->SetCellColorTo(3, 1, clAqua);
             g->SetRowColor(3, 0xE0FFE0);
             g->Font()->SetStyle(FontStyle(fsItalic));
             g->Font()->SetSize(11);
         }},
        {"wide grid lines", [](TLxStringGrid* g) { g->SetGridLineWidth(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* grid = new TLxStringGrid(Form);
        const TScopeExit gone([grid] { delete grid; });
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        grid->SetParent(Form);
        grid->SetBounds(0, 0, 400, 250);
        for (Integer row = 0; row < grid->RowCount(); ++row)
            for (Integer col = 0; col < grid->ColCount(); ++col) grid->SetCells(col, row, html);
        c.Setup(grid);
        const std::vector<COLORREF> fresh = PixelsOf(grid);
        EXPECT_EQ(PixelsOf(grid), fresh) << "drawings made";
        EXPECT_EQ(PixelsOf(grid), fresh) << "copied";
    }
}

TEST(FocusGlowTest, BlurNeedsA24BitBitmap) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(8, 8);
    EXPECT_THROW(BlurBitmap(&bitmap, 3), Exception);
    TGridAlphaMask mask;
    TBitmap alpha;
    alpha.SetPixelFormat(pf24bit);
    alpha.SetSize(4, 4);
    mask.BlendInto(&alpha, &bitmap);  // a 32-bit colour source: nothing
    EXPECT_TRUE(mask.Empty());
}

}  // namespace
