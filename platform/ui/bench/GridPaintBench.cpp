// GridPaintBench.cpp - what a string grid of 100,000 rows costs on screen: a full paint of a 40 x 16 window
// of cells, and scrolling that window down one row at a time to the end (each step scrolls the window's
// pixels and paints the row that comes into view). Prints the fill time, the time per full paint and per
// scroll step. Run it under Wine from the Windows tree (it needs a display).
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StringGrid.h"

namespace {

constexpr Integer kCols = 40;
constexpr Integer kRows = 100000;
constexpr Integer kVisibleRows = 16;
constexpr int kFullPaints = 200;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

double Now() {
    static LARGE_INTEGER start = [] {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        return t;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return Seconds(start, t);
}

}  // namespace

// An optional argument limits the scroll steps, for a quick look.
int main(int argc, char** argv) {
    const long maxSteps = argc > 1 ? std::atol(argv[1]) : kRows;
    TUnitList units;
    AddPlatformUnits(units);
    AddControlUnits(units);
    units.Start();
    {
        TForm* form = CreateNew<TForm>(nullptr);
        auto* grid = new TStringGrid(form);
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssVertical);
        grid->SetColCount(kCols);
        grid->SetRowCount(kRows + 1);
        grid->SetParent(form);
        // 40 columns and 16 rows of cells with their lines, plus the vertical bar.
        grid->SetBounds(0, 0, kCols * 65 + GetSystemMetrics(SM_CXVSCROLL), (kVisibleRows + 1) * 25);
        form->SetClientWidth(grid->Width());
        form->SetClientHeight(grid->Height());

        double t0 = Now();
        for (Integer r = 0; r <= kRows; ++r)
            for (Integer c = 0; c < kCols; ++c)
                grid->SetCells(c, r, "R" + IntToStr(r) + "C" + IntToStr(c));
        const double fill = Now() - t0;

        form->Show();
        Application->ProcessMessages();
        std::printf("visible: %d columns x %d rows\n", grid->VisibleColCount() + grid->FixedCols(),
                    grid->VisibleRowCount() + grid->FixedRows());

        t0 = Now();
        for (int i = 0; i < kFullPaints; ++i)
            grid->Repaint();
        const double fullPaint = (Now() - t0) / kFullPaints;
        std::printf("fill %d cells: %.2f s\n", kCols * (kRows + 1), fill);
        std::printf("full paint: %.3f ms\n", fullPaint * 1e3);
        std::fflush(stdout);

        t0 = Now();
        int steps = 0;
        for (Integer top = grid->TopRow(); steps < maxSteps; ++steps) {
            grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
            grid->Update();
            if (grid->TopRow() == top) break;
            top = grid->TopRow();
        }
        const double scroll = Now() - t0;

        std::printf("scroll row by row: %d steps, %.2f s, %.3f ms per step (top row %d)\n", steps, scroll,
                    scroll * 1e3 / steps, grid->TopRow());
        delete form;
    }
    units.Finish();
    return 0;
}
