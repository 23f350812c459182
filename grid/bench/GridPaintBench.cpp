// GridPaintBench.cpp - what the string grid costs on screen against the class library's base grid holding
// the same 100,000 rows of 40 columns in windows of the same size (18 columns by 16 rows and the header,
// one above the other so that neither hides the other): a full paint of plain cells; new texts in every
// visible cell, rich ones in the string grid (mini-HTML and rich-text documents by turns) and their plain
// texts in the base grid, painted for the first time; the repaint of the same rich texts
// against their first paint; scrolling down one row at a time (each step scrolls the window's pixels and
// paints the row that comes into view), with the slowest step. The grids take turns, every figure the
// median of its rounds. Run it under Wine from an optimised Windows tree (it needs a display).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "grid/bench/GridBenchUnits.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/StringGrid.h"
#include "tools/benchkit/BenchFigures.h"

namespace {

constexpr Integer kCols = 40;
constexpr Integer kRows = 100000;
constexpr Integer kVisibleCols = 18;
constexpr Integer kVisibleRows = 16;
constexpr Integer kRowHeight = 25;
constexpr Integer kColWidth = 65;  // the default column width and its line
constexpr int kPaintRounds = 25;
constexpr int kScrollRounds = 5;
constexpr long kDefaultScrollSteps = 2000;  // per grid and round; the slowest step is watched over all

String PlainCell(Integer col, Integer row) { return "R" + IntToStr(row) + "C" + IntToStr(col); }

// A visible cell's text of a round, new in every round.
String RoundText(Integer col, Integer row, int round) {
    return IntToStr(row) + "." + IntToStr(col) + " m" + IntToStr(round);
}

// The same text, rich: a bold part and a coloured part in mini-HTML in even columns, a document with a bold
// unit in odd ones.
String RichRoundText(Integer col, Integer row, int round) {
    const String value = IntToStr(row) + "." + IntToStr(col);
    const String unit = "m" + IntToStr(round);
    if (col % 2 == 0) return "<b>" + value + "</b> <font color=\"clRed\">" + unit + "</font>";
    return R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}}\pard\qc\f0\fs16 )" + value +
           R"( \b )" + unit + R"(\b0\par })";
}

// Both grids show the same cells on the same pixels: the string grid draws its lines inside its cells (its
// defaults, 64 by 22 with no line between cells, showed 19 by 20 cells in the same window, 74 of them left
// with their plain texts), so its cells take the base grid's cell and line.
void SizeCells(TStringGrid*) {}
void SizeCells(TLxStringGrid* grid) {
    grid->SetDefaultColWidth(kColWidth);
    grid->SetDefaultRowHeight(kRowHeight);
    grid->SetFixedRowHeight(kRowHeight);
}

// A grid of either kind on a form of its own at the given top, sized to show the cells and the vertical bar.
template <class TGrid>
TGrid* MakeGrid(Integer top) {
    TForm* form = CreateNew<TForm>(nullptr);
    auto* grid = new TGrid(form);
    SizeCells(grid);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollBars(ssVertical);
    grid->SetColCount(kCols);
    grid->SetRowCount(kRows + 1);
    grid->SetParent(form);
    grid->SetBounds(0, 0, kVisibleCols * kColWidth + GetSystemMetrics(SM_CXVSCROLL), (kVisibleRows + 1) * kRowHeight);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, top, grid->Width(), grid->Height());
    for (Integer r = 0; r <= kRows; ++r)
        for (Integer c = 0; c < kCols; ++c)
            grid->SetCells(c, r, PlainCell(c, r));
    form->Show();
    Application->ProcessMessages();
    return grid;
}

// New texts in the visible cells, not painted yet.
template <class TGrid>
void SetVisible(TGrid* grid, String (*cell)(Integer, Integer, int), int round) {
    for (Integer r = 0; r <= kVisibleRows; ++r)
        for (Integer c = 0; c < kVisibleCols; ++c)
            grid->SetCells(c, r, cell(c, r, round));
}

// From the window's invalidation to its paint: handling the messages until none waits paints every window
// to the end.
double FullPaint(TCustomGrid* grid) {
    return SecondsOf([&] {
        grid->Invalidate();
        Application->ProcessMessages();
    });
}

struct TScrollRun {
    double PerStep = 0;
    double Slowest = 0;
};

// Scrolls down row by row from where the grid stands, for steps rows or to the end.
TScrollRun Scroll(TCustomGrid* grid, long steps) {
    TScrollRun run;
    const double from = Seconds();
    long done = 0;
    for (Integer top = grid->TopRow(); done < steps; ++done) {
        const double stepFrom = Seconds();
        grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        Application->ProcessMessages();
        run.Slowest = std::max(run.Slowest, Seconds() - stepFrom);
        if (grid->TopRow() == top) break;
        top = grid->TopRow();
    }
    run.PerStep = done ? (Seconds() - from) / done : 0;
    return run;
}

void ShowTop(TCustomGrid* base, TCustomGrid* grid) {
    base->SetTopRow(1);
    grid->SetTopRow(1);
    Application->ProcessMessages();
}

}  // namespace

// An optional argument sets the scroll steps per round; "all" scrolls both grids to the end once more,
// watching every step of the way for the slowest.
int main(int argc, char** argv) {
    const bool scrollAll = argc > 1 && String(argv[1]) == "all";
    const long steps = argc > 1 && !scrollAll ? std::atol(argv[1]) : kDefaultScrollSteps;
    TUnitList units;
    StartGridUnits(units);
    {
        TStringGrid* base = MakeGrid<TStringGrid>(0);
        TLxStringGrid* grid = MakeGrid<TLxStringGrid>(base->Height());
        int round = 0;
        const std::vector<double> paints =
            InterleavedMedians(kPaintRounds, {[&] {
                                                  SetVisible(base, RoundText, ++round);
                                                  return FullPaint(base);
                                              },
                                              [&] {
                                                  SetVisible(grid, RichRoundText, round);
                                                  return FullPaint(grid);
                                              },
                                              [&] { return FullPaint(grid); }, [&] { return FullPaint(base); },
                                              [&] {
                                                  SetVisible(grid, RoundText, round);
                                                  FullPaint(grid);
                                                  return FullPaint(grid);
                                              }});
        std::vector<double> baseSteps, gridSteps;
        TScrollRun baseScroll, gridScroll;
        for (int scrollRound = 0; scrollRound < kScrollRounds; ++scrollRound) {
            ShowTop(base, grid);
            const TScrollRun b = Scroll(base, steps), g = Scroll(grid, steps);
            baseSteps.push_back(b.PerStep);
            gridSteps.push_back(g.PerStep);
            baseScroll.Slowest = std::max(baseScroll.Slowest, b.Slowest);
            gridScroll.Slowest = std::max(gridScroll.Slowest, g.Slowest);
        }
        if (scrollAll) {
            ShowTop(base, grid);
            baseScroll.Slowest = std::max(baseScroll.Slowest, Scroll(base, kRows).Slowest);
            gridScroll.Slowest = std::max(gridScroll.Slowest, Scroll(grid, kRows).Slowest);
        }
        PrintFigure("string grid full paint", paints[4], "base grid", paints[3], 2);
        PrintFigure("string grid full paint of new rich texts", paints[1], "base grid of their plain texts", paints[0],
                    2);
        PrintFigure("string grid repaint of the same rich texts", paints[2], "their first paint", paints[1], 1);
        PrintFigure("string grid scroll step", Median(gridSteps), "base grid", Median(baseSteps), 1.5);
        PrintFigure("string grid slowest scroll step", gridScroll.Slowest, "limit", 0.050, 1);
        // Not a goal: how much of the slowest step a busy machine alone explains.
        std::printf("(base grid slowest scroll step: %.1f ms)\n", baseScroll.Slowest * 1e3);
        std::fflush(stdout);
        delete base->Owner();
        delete grid->Owner();
    }
    units.Finish();
    return 0;
}
