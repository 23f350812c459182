// GridPaintBench.cpp - what the string grid costs on screen against the class library's base grid holding
// the same 100,000 rows of 40 cells in the same 40 x 17 window: a full paint of plain cells, a full paint of
// rich-text cells (the base grid paints their plain text), and scrolling down one row at a time (each step
// scrolls the window's pixels and paints the row that comes into view), with the slowest step. The grids
// take turns, every figure the best of several rounds, so that a busy machine slows both alike. Run it
// under Wine from an optimised Windows tree (it needs a display).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "celltext/CellTextUnits.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StringGrid.h"

namespace {

constexpr Integer kCols = 40;
constexpr Integer kRows = 100000;
constexpr Integer kVisibleRows = 16;
constexpr Integer kRowHeight = 25;
constexpr Integer kColWidth = 65;  // the default column width and its line
constexpr int kRounds = 5;
constexpr int kPaintsPerRound = 40;
constexpr long kDefaultScrollSteps = 2000;  // per grid and round; the slowest step is watched over all

double Now() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

String PlainCell(Integer col, Integer row) { return "R" + IntToStr(row) + "C" + IntToStr(col); }

// The same text as PlainCell, with a bold part and a coloured part.
String RichCell(Integer col, Integer row) {
    return "<b>R" + IntToStr(row) + "</b><font color=\"clRed\">C" + IntToStr(col) + "</font>";
}

// A grid of either kind on a form of its own, sized to show the cells and the vertical bar.
template <class TGrid>
TGrid* MakeGrid(Integer left) {
    TForm* form = CreateNew<TForm>(nullptr);
    auto* grid = new TGrid(form);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollBars(ssVertical);
    grid->SetColCount(kCols);
    grid->SetRowCount(kRows + 1);
    grid->SetParent(form);
    grid->SetBounds(0, 0, kCols * kColWidth + GetSystemMetrics(SM_CXVSCROLL), (kVisibleRows + 1) * kRowHeight);
    form->SetBounds(left, 0, 100, 100);
    form->SetClientWidth(grid->Width());
    form->SetClientHeight(grid->Height());
    for (Integer r = 0; r <= kRows; ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetCells(c, r, PlainCell(c, r));
    form->Show();
    Application->ProcessMessages();
    return grid;
}

template <class TGrid>
void FillVisible(TGrid* grid, String (*cell)(Integer, Integer)) {
    for (Integer r = 0; r <= kVisibleRows; ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetCells(c, r, cell(c, r));
    Application->ProcessMessages();
}

double FullPaint(TCustomGrid* grid) {
    const double from = Now();
    for (int i = 0; i < kPaintsPerRound; ++i) grid->Repaint();
    return (Now() - from) / kPaintsPerRound;
}

struct TScrollRun {
    double PerStep = 0;
    double Slowest = 0;
};

// Scrolls down row by row from where the grid stands, for steps rows or to the end.
TScrollRun Scroll(TCustomGrid* grid, long steps) {
    TScrollRun run;
    const double from = Now();
    long done = 0;
    for (Integer top = grid->TopRow(); done < steps; ++done) {
        const double stepFrom = Now();
        grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        grid->Update();
        run.Slowest = std::max(run.Slowest, Now() - stepFrom);
        if (grid->TopRow() == top) break;
        top = grid->TopRow();
    }
    run.PerStep = done ? (Now() - from) / done : 0;
    return run;
}

void PrintRatio(const char* name, double value, const char* anchorName, double anchor, double goal) {
    std::printf("%s: %.2f ms against %s %.2f ms, ratio %.2f (goal %g)\n", name, value * 1e3, anchorName, anchor * 1e3,
                value / anchor, goal);
}

}  // namespace

// An optional argument sets the scroll steps per round; "all" scrolls both grids to the end once more,
// watching every step of the way for the slowest.
int main(int argc, char** argv) {
    const bool scrollAll = argc > 1 && String(argv[1]) == "all";
    const long steps = argc > 1 && !scrollAll ? std::atol(argv[1]) : kDefaultScrollSteps;
    TUnitList units;
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddComCtrlUnits(units);
    AddCellTextUnits(units);
    units.Add("LxGrid", &LxGridInit, &LxGridDone);
    units.Start();
    {
        TStringGrid* base = MakeGrid<TStringGrid>(0);
        TLxStringGrid* grid = MakeGrid<TLxStringGrid>(40);
        double basePaint = 1e9, plainPaint = 1e9, richPaint = 1e9;
        TScrollRun baseScroll{1e9, 0}, gridScroll{1e9, 0};
        for (int round = 0; round < kRounds; ++round) {
            base->SetTopRow(1);
            grid->SetTopRow(1);
            Application->ProcessMessages();
            basePaint = std::min(basePaint, FullPaint(base));
            plainPaint = std::min(plainPaint, FullPaint(grid));
            FillVisible(grid, RichCell);
            richPaint = std::min(richPaint, FullPaint(grid));
            FillVisible(grid, PlainCell);
            const TScrollRun b = Scroll(base, steps), g = Scroll(grid, steps);
            baseScroll = {std::min(baseScroll.PerStep, b.PerStep), std::max(baseScroll.Slowest, b.Slowest)};
            gridScroll = {std::min(gridScroll.PerStep, g.PerStep), std::max(gridScroll.Slowest, g.Slowest)};
        }
        if (scrollAll) {
            base->SetTopRow(1);
            grid->SetTopRow(1);
            baseScroll.Slowest = std::max(baseScroll.Slowest, Scroll(base, kRows).Slowest);
            gridScroll.Slowest = std::max(gridScroll.Slowest, Scroll(grid, kRows).Slowest);
        }
        PrintRatio("string grid full paint", plainPaint, "base grid", basePaint, 2);
        PrintRatio("string grid full paint of rich-text cells", richPaint, "base grid", basePaint, 2);
        PrintRatio("string grid scroll step", gridScroll.PerStep, "base grid", baseScroll.PerStep, 1.5);
        std::printf("string grid slowest scroll step: %.1f ms against limit 50 ms, ratio %.2f (goal 1)\n",
                    gridScroll.Slowest * 1e3, gridScroll.Slowest / 0.050);
        // Not a goal: how much of the slowest step a busy machine alone explains.
        std::printf("(base grid slowest scroll step: %.1f ms)\n", baseScroll.Slowest * 1e3);
        std::fflush(stdout);
        delete base->Owner();
        delete grid->Owner();
    }
    units.Finish();
    return 0;
}
