// Cells carried every way a user copies or moves them, between grids and within one: copy or cut and paste
// by the keys, and drags through the system's loop that move or copy (Ctrl); as text, in the grid's own
// format, and with rich text on. Each way carries a row of cells of every kind a cell may hold, and each of
// them alone: every cell arrives whole in its place, no neighbour is written over, and a move or cut empties
// the cells it carried and no others.
#include <vector>

#include "celltext/LxUtil.h"
#include "celltext/lsgdd.h"
#include "grid/io/DragDropSettings.h"
#include "grid/tests/win/DragLoop.h"
#include "grid/tests/win/GridFixture.h"
#include "platform/ui/Application.h"

namespace {

struct TKind {
    const char* Name;
    String Text;
    bool DraggedAlone;  // a kind whose drag alone the data object offers otherwise than in a row
    String AsText;      // what a transfer as text gives
};

const std::vector<TKind>& Kinds() {
    static const std::vector<TKind> kinds = [] {
        std::vector<TKind> list = {
            {"plain", "abc", true, ""},
            {"a NUL inside", String("a\0b", 3), false, ""},
            {"a NUL alone", String(1, '\0'), true, ""},
            {"a TAB", "a\tb", true, ""},
            {"CR LF", "two\r\nlines", true, ""},
            {"a lone CR", "a\rb", false, ""},
            {"a lone LF", "a\nb", false, ""},
            {"a quote first", "\"q\" x", false, ""},
            {"a quote inside", "5\" long", false, ""},
            {"code page 936 trail bytes", "数据乗\\亅|亄{\\b", false, ""},
            {"a lone lead byte", "x\x81", false, ""},
            {"wide text", EncodeWideCellText(u"中a\u0E01"), false, ""},
            {"rich text", "{\\rtf1\\ansi rich}", true, "rich"},
            {"empty, last", "", true, ""},
        };
        for (TKind& kind : list)
            if (kind.AsText.empty()) kind.AsText = kind.Text;
        return list;
    }();
    return kinds;
}

const Integer kCells = Integer(Kinds().size());
constexpr Integer kSourceRow = 1;

enum TWay { wCopy, wCut, wDragMove, wDragCopy };

struct TPath {
    const char* Name;
    TWay Way;
    bool WithinOne;
    bool GridFormat;  // AllowFmtClipboard on both grids
    bool RichText;    // rich text on the clipboard, rich-text drops
};

class CellTransferTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(nullptr);
        Form->SetBounds(0, 0, 560, 480);
        Source = MakeGrid(0);
        Target = MakeGrid(220);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        SetButtonState(false, false);
        SetOleDropRTF(false);
        delete Form;
    }

    TLxStringGrid* MakeGrid(Integer top) {
        auto* grid = new TLxStringGrid(Form);
        grid->SetParent(Form);
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        grid->SetBounds(0, top, 540, 200);
        grid->SetDefaultColWidth(32);
        grid->Navigation()->AllowClipboardAlways = true;
        grid->Navigation()->AllowClipboardShortCuts = true;
        grid->DragDropSettings()->OleDropSource = true;
        grid->DragDropSettings()->SetOleDropTarget(true);
        return grid;
    }
    void Prepare(const TPath& path) {
        for (TLxStringGrid* grid : {Source, Target}) {
            grid->ClearAll();
            grid->SetColCount(kCells + 2);
            grid->SetRowCount(8);
            grid->Navigation()->AllowFmtClipboard = path.GridFormat;
            grid->Navigation()->AllowRTFClipboard = path.RichText;
            grid->DragDropSettings()->SetOleDropRTF(path.RichText);
        }
        for (Integer i = 0; i < kCells; ++i)
            Source->SetCells(1 + i, kSourceRow, Kinds()[i].Text);
        TLxStringGrid* target = TargetOf(path);
        const Integer row = TargetRow(path);
        for (Integer col = 1; col <= kCells + 1; ++col)
            target->SetCells(col, row, "old");
        target->SetCells(1, row + 1, "old");
    }
    TLxStringGrid* TargetOf(const TPath& path) const { return path.WithinOne ? Source : Target; }
    static Integer TargetRow(const TPath& path) { return path.WithinOne ? 4 : 2; }

    // Carries the source cells of the columns given onto the target's cell (1, its row).
    void Carry(const TPath& path, Integer first, Integer last) {
        TLxStringGrid* target = TargetOf(path);
        const Integer row = TargetRow(path);
        Source->SetSelectionRect({first, kSourceRow, last, kSourceRow});
        if (path.Way == wCopy || path.Way == wCut) {
            SendKey(Source, path.Way == wCopy ? 'C' : 'X', ShiftBit(ssCtrl));
            target->SetSelectionRect({1, row, 1, row});
            SendKey(target, 'V', ShiftBit(ssCtrl));
            return;
        }
        const POINT drop = target->ClientToScreen(CellCentre(target, 1, row));
        DragCell(Source, first, kSourceRow, drop, path.Way == wDragCopy, 10);
    }
    static String Expected(const TPath& path, const TKind& kind, bool alone) {
        const bool rich = CellTextKind(kind.Text, false) == ctkRichText;
        return path.GridFormat || (path.RichText && alone && rich) ? kind.Text : kind.AsText;
    }

    TForm* Form = nullptr;
    TLxStringGrid* Source = nullptr;
    TLxStringGrid* Target = nullptr;
};

TEST_F(CellTransferTest, EveryKindOfCellArrivesWholeEveryWay) {
    const TPath paths[] = {
        {"copy and paste into another grid", wCopy, false, false, false},
        {"cut and paste into another grid", wCut, false, false, false},
        {"copy and paste within the grid", wCopy, true, false, false},
        {"cut and paste within the grid", wCut, true, false, false},
        {"cut and paste in the grid format", wCut, false, true, false},
        {"cut and paste with rich text on the clipboard", wCut, false, false, true},
        {"drag-move to another grid", wDragMove, false, false, false},
        {"drag-copy to another grid", wDragCopy, false, false, false},
        {"drag-move within the grid", wDragMove, true, false, false},
        {"drag-copy within the grid", wDragCopy, true, false, false},
        {"drag-move in the grid format", wDragMove, false, true, false},
        {"drag-move onto a grid that takes rich text", wDragMove, false, false, true},
    };
    for (const TPath& path : paths) {
        SCOPED_TRACE(path.Name);
        // The whole row, then each cell alone; of the drags, each runs the system's loop, only the kinds whose
        // data differs alone: an empty plain text, rich text, a cell that the count of cells must not split.
        const bool drags = path.Way == wDragMove || path.Way == wDragCopy;
        for (Integer first = 0; first <= kCells; ++first) {
            if (first > 0 && drags && !Kinds()[first - 1].DraggedAlone) continue;
            const Integer from = first == 0 ? 1 : first, to = first == 0 ? kCells : first;
            SCOPED_TRACE(first == 0 ? "the row" : Kinds()[first - 1].Name);
            Prepare(path);
            Carry(path, from, to);
            TLxStringGrid* target = TargetOf(path);
            const Integer row = TargetRow(path), count = to - from + 1;
            for (Integer i = 0; i < count; ++i) {
                const TKind& kind = Kinds()[from - 1 + i];
                EXPECT_EQ(target->GetCells(1 + i, row), Expected(path, kind, count == 1)) << kind.Name;
            }
            EXPECT_EQ(target->GetCells(1 + count, row), "old") << "the cell after the last carried";
            EXPECT_EQ(target->GetCells(1, row + 1), "old") << "the row below";
            const bool moves = path.Way == wCut || path.Way == wDragMove;
            for (Integer col = 1; col <= kCells; ++col) {
                const TKind& kind = Kinds()[col - 1];
                const bool carried = col >= from && col <= to;
                EXPECT_EQ(Source->GetCells(col, kSourceRow), moves && carried ? String() : kind.Text)
                    << "source cell " << kind.Name;
            }
        }
    }
}

}  // namespace
