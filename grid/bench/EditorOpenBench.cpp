// EditorOpenBench.cpp - how long the string grid takes to show its cell editor (F2) on a cell of 10,000 and of
// 100,000 characters, against the same text put into a bare edit window of the cell's size. The texts are
// words of one to twelve letters; the grid wraps its cells as it does by default. Each figure is the median
// of its rounds, taken in turn with its anchor. Run it under Wine from an optimised Windows tree (it needs a
// display).
#include <cstdio>
#include <cstdlib>

#include "grid/bench/GridBenchUnits.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/Application.h"
#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"

namespace {

constexpr int kRounds = 9;

double EditorShowSeconds(TLxStringGrid* grid, const String& text) {
    grid->HideEditor();
    grid->SetCells(1, 1, text);
    Application->ProcessMessages();
    const double seconds = SecondsOf([&] {
        grid->Perform(WM_KEYDOWN, VK_F2, 0);
        Application->ProcessMessages();
    });
    if (!grid->EditorMode() || grid->InplaceEditor()->Text().size() != text.size()) {
        std::fprintf(stderr, "the editor did not show the whole text\n");
        std::exit(1);
    }
    return seconds;
}

}  // namespace

// Lengths given as arguments replace the two of the figures.
int main(int argc, char** argv) {
    std::vector<size_t> lengths{10000, 100000};
    if (argc > 1) lengths.clear();
    for (int i = 1; i < argc; ++i) lengths.push_back(std::strtoul(argv[i], nullptr, 10));
    TUnitList units;
    StartGridUnits(units);
    {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        auto* grid = new TLxStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 400, 200);
        grid->SetOptions(grid->Options() | Bit(goEditing));
        form->Show();
        grid->SetFocus();
        grid->SetCol(1);
        grid->SetRow(1);
        Application->ProcessMessages();
        RECT cell = grid->CellRect(1, 1);
        OffsetRect(&cell, 0, 220);
        TBareEdit bare(form->Handle(), cell);
        for (size_t length : lengths) {
            const String text = WordsText(length, 20261216);
            const std::wstring wide(text.begin(), text.end());
            const std::vector<double> medians = InterleavedMedians(
                kRounds, {[&] { return EditorShowSeconds(grid, text); }, [&] { return bare.ShowSeconds(wide); }});
            PrintFigure("string grid editor shown on " + std::to_string(length) + " characters", medians[0],
                        "a bare edit window", medians[1], 3);
        }
        delete form;
    }
    units.Finish();
    return 0;
}
