// The clipboard: the text form of a copy, pasting with growth, insertion and the paste events, the smart
// paste's fills and series, the grid's own format between grids, rich text, and cutting with undo and only
// what was copied. Every kind of cell carried every way is CellTransferTest's.
#include "grid/tests/win/GridFixture.h"

#include <set>

#include "celltext/TransferText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/ui/Clipbrd.h"

namespace {

class ClipboardTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetOptions(Grid->Options() | Bit(goEditing));
    }
    void PasteAt(const TGridRect& selection, const String& text) {
        Clipboard()->SetAsText(text);
        Grid->SetSelectionRect(selection);
        Grid->PasteFromClipboard();
    }
};

TEST_F(ClipboardTest, CopyWritesTabsAndLineBreaks) {
    Fill({{"a", "b"}, {"c", "d"}});
    Grid->SetSelectionRect({1, 1, 2, 2});
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "a\tb\r\nc\td\r\n");
    Grid->SetSelectionRect({1, 1, 2, 1});
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "a\tb");

    Grid->SetCells(1, 3, "two\r\nlines");
    Grid->SetSelectionRect({1, 3, 2, 3});
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "\"two\nlines\"\t") << "a cell of several lines in quotes, its breaks as LF";
}

// A cell's line breaks come back unchanged from copy and paste, within the grid and into another, in the
// plain and in the quoted one-line form; the cell beside it stays in its column.
TEST_F(ClipboardTest, LineBreaksSurviveCopyAndPaste) {
    auto* other = new TLxStringGrid(Form);
    other->SetParent(Form);
    other->SetOptions(other->Options() | Bit(goEditing));
    const String texts[] = {
        "two\r\nlines", "three\r\nshort\r\nlines", "ends in a break\r\n", "\r\n", "say \"hi\"\r\nthen \"go\"",
        "\"quoted\"",   "a line feed\nalone",
    };
    for (const bool quoted : {false, true})
        for (const String& text : texts) {
            SCOPED_TRACE((quoted ? "one-line form: " : "") + text);
            Grid->SetQuoteMultiLineCells(quoted);
            Grid->SetCells(1, 3, text);
            Grid->SetCells(2, 3, "beside");
            Grid->SetSelectionRect({1, 3, 2, 3});
            Grid->CopySelectionToClipboard();
            PasteAt({3, 1, 3, 1}, Clipboard()->AsText());
            EXPECT_EQ(Grid->GetCells(3, 1), text);
            EXPECT_EQ(Grid->GetCells(4, 1), "beside");
            EXPECT_EQ(Grid->GetCells(3, 2), "") << "no row was cut off";
            other->SetSelectionRect({1, 1, 1, 1});
            other->PasteFromClipboard();
            EXPECT_EQ(other->GetCells(1, 1), text);
            EXPECT_EQ(other->GetCells(2, 1), "beside");
        }
}

TEST_F(ClipboardTest, PastingGrowsOrDropsAndInserts) {
    Grid->SetRowCount(4);
    PasteAt({1, 3, 1, 3}, "x\r\ny\r\nz\r\n");
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Column(1, 3, 5), "x,y,z");

    Grid->SetRowCount(4);
    Grid->Navigation()->AllowClipboardRowGrow = false;
    Grid->Navigation()->AllowClipboardColGrow = false;
    PasteAt({4, 3, 4, 3}, "p\tq\r\nr\r\n");
    EXPECT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->GetCells(4, 3), "p");
    EXPECT_EQ(Grid->GetRawCell(5, 3), "");  // nothing lands beyond the grid
    EXPECT_EQ(Grid->GetRawCell(4, 4), "");

    Grid->SetRowCount(5);
    Fill({{"1"}, {"2"}});
    Grid->Navigation()->ClipboardPasteAction = paInsert;
    PasteAt({1, 2, 1, 2}, "new\r\n");
    EXPECT_EQ(Column(1, 1, 3), "1,new,2");
    PasteAt({1, 2, 1, 2}, "a\r\n\r\nb\r\n");
    EXPECT_EQ(Column(1, 1, 6), "1,a,,b,new,2") << "an empty line is a row inserted too";
}

TEST_F(ClipboardTest, ThePasteEventsMayChangeOrRefuseACell) {
    struct TSink {
        void Before(TObject*, Integer col, Integer, String& value, bool& allow) {
            allow = col != 2;
            value += "!";
        }
        void After(TObject*, Integer col, Integer row, const String& value) {
            Log += std::to_string(col) + "," + std::to_string(row) + "=" + value + ";";
        }
        String Log;
    } sink;
    Grid->OnClipboardBeforePasteCell = TClipboardBeforePasteEvent::Of<&TSink::Before>(&sink);
    Grid->OnClipboardAfterPasteCell = TClipboardAfterPasteEvent::Of<&TSink::After>(&sink);
    Grid->SetCells(2, 1, "kept");
    PasteAt({1, 1, 1, 1}, "a\tb\tc");
    EXPECT_EQ(Grid->GetCells(1, 1), "a!");
    EXPECT_EQ(Grid->GetCells(2, 1), "kept");
    EXPECT_EQ(sink.Log, "1,1=a!;3,1=c!;");
}

TEST_F(ClipboardTest, SmartPasteFillsSeriesAndBlocks) {
    Grid->Navigation()->AllowSmartClipboard = true;
    Grid->SetRowCount(8);
    PasteAt({1, 1, 1, 5}, "1\r\n2\r\n");
    EXPECT_EQ(Column(1, 1, 5), "1,2,3,4,5");
    PasteAt({2, 1, 2, 5}, "x\r\ny\r\n");
    EXPECT_EQ(Column(2, 1, 5), "x,y,x,y,x");
    const TDateTime day = EncodeDate(2024, 3, 1);
    PasteAt({3, 1, 3, 3}, DateToStr(day) + "\r\n" + DateToStr(day + 2) + "\r\n");
    EXPECT_EQ(Grid->GetCells(3, 3), DateToStr(day + 4));
    PasteAt({4, 1, 4, 3}, "1.5\r\n2\r\n");
    EXPECT_EQ(Column(4, 1, 3), "1.50,2.00,2.50");

    Integer asked = 0;
    struct TSink {
        Integer* Asked;
        void Before(TObject*, Integer, Integer, String&, bool&) { ++*Asked; }
    } sink{&asked};
    Grid->OnClipboardBeforePasteCell = TClipboardBeforePasteEvent::Of<&TSink::Before>(&sink);
    PasteAt({1, 5, 3, 7}, "v");
    EXPECT_EQ(asked, 1 + 8);  // the paste itself, then the eight other cells
    EXPECT_EQ(Column(3, 5, 7), "v,v,v");
}

TEST_F(ClipboardTest, TheGridFormatCarriesPropertiesBetweenGrids) {
    auto* other = new TLxStringGrid(Form);
    other->SetParent(Form);
    other->SetOptions(other->Options() | Bit(goEditing));
    for (TLxStringGrid* grid : {Grid, other}) grid->Navigation()->AllowFmtClipboard = true;
    Fill({{"a", "b"}});
    Grid->CellProperties(2, 1)->SetBrushColor(clYellow);
    Grid->SetSelectionRect({1, 1, 2, 1});
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "a\tb");
    other->SetSelectionRect({3, 2, 3, 2});
    other->PasteFromClipboard();
    EXPECT_EQ(other->GetCells(3, 2), "a");
    EXPECT_EQ(other->GetCells(4, 2), "b");
    EXPECT_EQ(other->CellProperties(4, 2)->BrushColor(), clYellow);
}

// The grid format carries rows from 65,536 on like any others: no row of a copied block is lost.
TEST_F(ClipboardTest, TheGridFormatCarriesRowsBeyondSixteenBits) {
    auto* other = new TLxStringGrid(Form);
    other->SetParent(Form);
    other->SetOptions(other->Options() | Bit(goEditing));
    for (TLxStringGrid* grid : {Grid, other})
        grid->Navigation()->AllowFmtClipboard = true;
    Grid->SetRowCount(70000);
    for (Integer row = 65534; row <= 65537; ++row)
        Grid->SetCells(1, row, "row " + std::to_string(row));
    Grid->SetSelectionRect({1, 65534, 1, 65537});
    Grid->CopySelectionToClipboard();
    other->SetSelectionRect({1, 1, 1, 1});
    other->PasteFromClipboard();
    String pasted;
    for (Integer row = 1; row <= 4; ++row)
        pasted += (row > 1 ? "," : "") + other->GetCells(1, row);
    EXPECT_EQ(pasted, "row 65534,row 65535,row 65536,row 65537");
}

TEST_F(ClipboardTest, CutClearsEditableCellsInOneUndoGroup) {
    auto* undo = new TLxGridUndoRedo(Form);
    Grid->SetUndoRedo(undo);
    Fill({{"a", "b"}, {"c", "d"}});
    Grid->SetSelectionRect({1, 1, 2, 2});
    Grid->CutSelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "a\tb\r\nc\td\r\n");
    EXPECT_EQ(Column(1, 1, 2) + Column(2, 1, 2), ",,");
    EXPECT_GE(undo->Items()->Count(), 4);
    EXPECT_FALSE(Grid->LastClipboardWasCopy());
}

// A cut empties the cells its copy took and no others: the selection's rectangle when the grid format is on
// (which carries no separate rows), else the selected rows or columns, and of those the cells shown and
// copied (not a hidden column, nor the fixed cells the copy leaves out).
TEST_F(ClipboardTest, ACutEmptiesTheCellsItCopiedAndNoOthers) {
    struct TCase {
        const char* Name;
        bool Rows, Cols, GridFormat, HiddenColumn, FixedCells;
    } cases[] = {
        {"the selection", false, false, false, false, true},
        {"selected rows", true, false, false, false, true},
        {"selected rows, fixed cells not copied", true, false, false, false, false},
        {"selected rows beside a hidden column", true, false, false, true, true},
        {"selected columns, fixed cells not copied", false, true, false, false, false},
        {"selected rows and columns: the columns", true, true, false, false, true},
        {"selected rows in the grid format: the selection", true, false, true, false, true},
    };
    const auto text = [](Integer col, Integer row) { return "r" + std::to_string(row) + "c" + std::to_string(col); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (Integer row = 0; row < 5; ++row)
            for (Integer col = 0; col < 5; ++col) Grid->SetCells(col, row, text(col, row));
        Grid->MouseActions()->SetDisjunctRowSelect(c.Rows);
        Grid->MouseActions()->SetDisjunctColSelect(c.Cols);
        Grid->ClearRowSelection();
        Grid->SetRowSelected(2, c.Rows);
        Grid->SetRowSelected(3, c.Rows);
        Grid->SetColSelected(2, c.Cols);
        Grid->Navigation()->AllowFmtClipboard = c.GridFormat;
        Grid->SetIncludeFixedCells(c.FixedCells);
        if (c.HiddenColumn) Grid->HideColumn(3);
        Grid->SetSelectionRect({1, 1, 1, 1});
        Grid->CutSelectionToClipboard();
        std::set<String> copied;
        for (const TTransferLine& line : ReadTransferText(Clipboard()->AsText(), tfPlain).Lines)
            copied.insert(line.Fields.begin(), line.Fields.end());
        copied.erase("");
        for (Integer row = 0; row < 5; ++row)
            for (Integer col = 0; col < 5; ++col)
                EXPECT_EQ(Grid->GetRawCell(col, row).empty(), copied.count(text(col, row)) == 1) << text(col, row);
        EXPECT_FALSE(copied.empty());
        Grid->UnHideColumnsAll();
        Grid->SetColSelected(2, false);
        Grid->MouseActions()->SetDisjunctRowSelect(false);
        Grid->MouseActions()->SetDisjunctColSelect(false);
    }
}

// Rich text on the clipboard is the first copied cell's, read in its real column: a paste takes it for a copy
// of that cell alone, and a copy of more cells comes back as all their texts. Another program's rich text is
// taken before its text.
TEST_F(ClipboardTest, RichTextOnTheClipboardIsOneCells) {
    auto* other = new TLxStringGrid(Form);
    other->SetParent(Form);
    other->SetOptions(other->Options() | Bit(goEditing));
    for (TLxStringGrid* grid : {Grid, other}) grid->Navigation()->AllowRTFClipboard = true;
    const String rich = "{\\rtf1\\ansi rich}";
    struct TCase {
        const char* Name;
        std::vector<String> Row;  // from column 1
        bool HideFirst;
        Integer Cells;        // copied from column 1
        const char* Foreign;  // another program's text beside the first cell as rich text, or null
        std::vector<String> Pasted;
    } cases[] = {
        {"a rich cell alone", {rich, "b"}, false, 1, nullptr, {rich, "old"}},
        {"a rich cell first of three", {rich, "b", "c"}, false, 3, nullptr, {"rich", "b", "c"}},
        {"a rich cell behind a hidden column", {"hidden", rich}, true, 1, nullptr, {rich, "old"}},
        {"another program's paragraphs", {rich}, false, 1, "p1\r\np2\r\n", {rich, "old"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->UnHideColumnsAll();
        Fill({c.Row});
        if (c.HideFirst) Grid->HideColumn(1);
        Grid->SetSelectionRect({1, 1, c.Cells, 1});
        Grid->CopySelectionToClipboard();
        if (c.Foreign) {
            Clipboard()->Open();
            Clipboard()->SetAsText(c.Foreign);
            Clipboard()->SetBuffer(RegisterClipboardFormat("Rich Text Format"), rich.c_str(), rich.size() + 1);
            Clipboard()->Close();
        }
        for (Integer col = 1; col <= 4; ++col) other->SetCells(col, 2, "old");
        other->SetCells(1, 3, "old");
        other->SetSelectionRect({1, 2, 1, 2});
        other->PasteFromClipboard();
        for (size_t i = 0; i < c.Pasted.size(); ++i) EXPECT_EQ(other->GetCells(1 + Integer(i), 2), c.Pasted[i]);
        EXPECT_EQ(other->GetCells(1, 3), "old") << "the row below";
    }
}

}  // namespace
