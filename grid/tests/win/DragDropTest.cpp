// OLE drag and drop of the grid: the text a drag offers, which cells count as selected, what the drop target
// takes where and what it does with it (text, rich text, cells, columns, URLs, files by their extension), the
// drop markers, and whole drags through the system's drag loop: rows from one grid to another, a move and a
// copy, rich text moved, and a file dropped on a grid.
#include "grid/tests/win/GridFixture.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "celltext/tests/win/BlocksDataObject.h"
#include "grid/io/DragDropSettings.h"
#include "grid/io/GridDragDrop.h"
#include "grid/tests/win/DragLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComPtr.h"
#include "platform/ui/GlobalMemory.h"

namespace {

std::string TextBlock(const String& text) { return std::string(text.c_str(), text.size() + 1); }

// The shell's file-drop block: name offset, drop point, non-client flag, wide flag; then the 8-bit names,
// each ended by a zero, and one zero more.
struct TDropHeader {
    DWORD Files;
    POINT Point;
    BOOL NonClient;
    BOOL Wide;
};

std::string FileDrop(const std::vector<String>& names) {
    TDropHeader header{};
    header.Files = sizeof header;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    for (const String& name : names)
        block.append(name.c_str(), name.size() + 1);
    block.append(1, '\0');
    return block;
}

class DragDropTest : public GridTest {
public:
    void SetUp() override {
        GridTest::SetUp();
        Grid->Navigation()->AllowClipboardAlways = true;
        Target = new TGridDropTarget(Grid);
        Target->AddRef();
    }
    void TearDown() override {
        Target->Detach();
        Target->Release();
        SetOleDropRTF(false);
        GridTest::TearDown();
    }
    void Drop(TObject*, Integer row, Integer col, const String& data, bool& allow) {
        Log += "drop " + std::to_string(col) + "," + std::to_string(row) + " " + data + ";";
        allow = Allow;
    }
    void DropFile(TObject*, Integer, Integer, const String& name, bool&) { Log += "file " + name + ";"; }
    void DropURL(TObject*, Integer row, Integer col, const String& url, bool& allow) {
        Log += "url " + url + ";";
        allow = Allow;
    }
    void DropCol(TObject*, Integer row, Integer col, Integer dropped) {
        Log += "col " + std::to_string(dropped) + " at " + std::to_string(col) + ";";
    }
    void Dropped(TObject*, TGridRect rect) {
        Log += "dropped " + std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "-" +
               std::to_string(rect.Right) + "," + std::to_string(rect.Bottom) + ";";
    }

protected:
    POINT Screen(Integer col, Integer row) { return Grid->ClientToScreen(Centre(col, row)); }
    // DragEnter and DragOver at a cell; the effect the target answers, which it answers from the entry on.
    DWORD Over(IDataObject* data, Integer col, Integer row, DWORD keys = MK_LBUTTON) {
        const POINT at = Screen(col, row);
        DWORD entered = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        Target->DragEnter(data, keys, POINTL{at.x, at.y}, &entered);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        Target->DragOver(keys, POINTL{at.x, at.y}, &effect);
        EXPECT_EQ(entered, effect) << "the cursor shows on entering what it shows after a move";
        return effect;
    }
    DWORD DropAt(IDataObject* data, Integer col, Integer row) {
        if (Over(data, col, row) == DROPEFFECT_NONE) return DROPEFFECT_NONE;
        const POINT at = Screen(col, row);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        Target->Drop(data, 0, POINTL{at.x, at.y}, &effect);
        return effect;
    }
    TComPtr<IDataObject> Text(const String& text) {
        return TComPtr<IDataObject>(new TSourceDataObject(text, "", -1, nullptr));
    }

    // Cells of any grid as "a,b,...".
    static String Cells(TLxStringGrid* grid, Integer col, Integer from, Integer to) {
        String text;
        for (Integer row = from; row <= to; ++row)
            text += (row > from ? "," : "") + grid->GetCells(col, row);
        return text;
    }
    RECT ScreenRect(Integer col, Integer row) {
        RECT r = Grid->CellRect(col, row);
        MapWindowPoints(Grid->Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    TGridDropTarget* Target = nullptr;
    bool Allow = true;
};

TEST_F(DragDropTest, SelectionAsText) {
    Fill({{"a", "b", "c"}, {"d", "e", "f"}, {"two\r\nlines", "h", "i"}, {"a\tb", String("a\0b", 3), "\"q\""}}, 1, 1);
    struct TCase {
        const char* Name;
        TGridRect Selection;
        bool RowSelect, EntireRows, Disjunct, Quote;
        const char* Text;
    } cases[] = {
        {"block", {1, 1, 2, 2}, false, false, false, false, "a\tb\r\nd\te"},
        {"whole rows from column 0", {1, 2, 4, 2}, true, true, false, false, "\td\te\tf\t"},
        {"disjunct rows", {1, 1, 3, 1}, false, false, true, false, "a\tb\tc\r\nd\te\tf"},
        {"multi-line cell", {1, 3, 1, 3}, false, false, false, false, "\"two\nlines\""},
        {"multi-line cell in one-line form", {1, 3, 1, 3}, false, false, false, true, "\"two\vlines\""},
        {"a TAB, a NUL, a quote first", {1, 4, 3, 4}, false, false, false, false, "\"a\tb\"\tab\t\"\"\"q\"\"\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetOptions(c.RowSelect ? Grid->Options() | Bit(goRowSelect) : Grid->Options() & ~Bit(goRowSelect));
        Grid->DragDropSettings()->OleEntireRows = c.EntireRows;
        Grid->MouseActions()->SetDisjunctRowSelect(c.Disjunct);
        Grid->SetQuoteMultiLineCells(c.Quote);
        Grid->SetSelectionRect(c.Selection);
        if (c.Disjunct) {
            Grid->ClearRowSelection();
            Grid->SetRowSelected(1, true);
            Grid->SetRowSelected(2, true);
        }
        EXPECT_EQ(Grid->SelectionToText(), c.Text);
    }
}

TEST_F(DragDropTest, WhichCellsCountAsSelected) {
    Grid->SetSelectionRect({2, 2, 3, 4});
    EXPECT_TRUE(Grid->IsCellSelected(3, 4));
    EXPECT_FALSE(Grid->IsCellSelected(1, 2));
    EXPECT_FALSE(Grid->IsCellSelected(0, 2)) << "fixed cells never";
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetRowSelected(6, true);
    EXPECT_TRUE(Grid->IsCellSelected(1, 6));
    EXPECT_FALSE(Grid->IsCellSelected(3, 4)) << "the rectangle no longer counts";
    Grid->MouseActions()->SetDisjunctRowSelect(false);
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->SelectedCells().push_back({2, 5});
    EXPECT_TRUE(Grid->IsCellSelected(2, 5));
    EXPECT_FALSE(Grid->IsCellSelected(1, 6));
}

TEST_F(DragDropTest, TextDropFillsAndSelectsABlock) {
    Grid->OnOleDropped = TOleDroppedEvent::Of<&DragDropTest::Dropped>(this);
    for (const bool insert : {false, true}) {
        SCOPED_TRACE(insert ? "rows inserted first" : "written over");
        Grid->SetRowCount(10);
        Grid->ClearAll();
        Grid->SetColCount(6);
        Grid->SetCells(2, 5, "below");
        Grid->DragDropSettings()->OleInsertRows = insert;
        Log.clear();
        const POINT at = Screen(2, 5);
        TComPtr<IDataObject> data = Text("a\tb\tc\r\nd\te\tf");
        DWORD effect = 3;
        Target->DragEnter(data.Get(), MK_LBUTTON, POINTL{at.x, at.y}, &effect);
        effect = 3;
        Target->Drop(data.Get(), 0, POINTL{at.x, at.y}, &effect);
        EXPECT_EQ(Column(2, 5, 6), "a,d");
        EXPECT_EQ(Column(4, 5, 6), "c,f");
        EXPECT_EQ(Grid->Selection(), (TGridRect{2, 5, 4, 6}));
        EXPECT_EQ(Log, "dropped 2,5-4,6;");
        EXPECT_EQ(Grid->RowCount(), insert ? 12 : 10);
        EXPECT_EQ(Grid->GetCells(2, insert ? 7 : 5), insert ? "below" : "a");
    }
}

// A text drop answers what it wrote: a move only when every field found its cell, a copy when some did
// (so the source keeps its cells), nothing when none did; a grid that writes no pasted text refuses the
// drag already while it is over it.
TEST_F(DragDropTest, ATextDropAnswersWhatItWrote) {
    Grid->OnOleDrop = TOleDropEvent::Of<&DragDropTest::Drop>(this);
    struct TEditable {
        void CanEdit(TObject*, Integer, Integer col, bool& canEdit) { canEdit = col != 3; }
    } editable;
    struct TCase {
        const char* Name;
        bool Always, Editing, ColumnThreeLocked, Allow;
        DWORD Over, Drop;
        const char* Row;
    } cases[] = {
        {"writes every field", true, false, false, true, DROPEFFECT_MOVE, DROPEFFECT_MOVE, "a|b|c"},
        {"edits every field", false, true, false, true, DROPEFFECT_MOVE, DROPEFFECT_MOVE, "a|b|c"},
        {"one column not editable", false, true, true, true, DROPEFFECT_MOVE, DROPEFFECT_COPY, "a|old|c"},
        {"writes no pasted text", false, false, false, true, DROPEFFECT_NONE, DROPEFFECT_NONE, "old|old|old"},
        {"OnOleDrop refuses", true, false, false, false, DROPEFFECT_MOVE, DROPEFFECT_NONE, "old|old|old"},
    };
    TComPtr<IDataObject> data = Text("a\tb\tc");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{"old", "old", "old"}}, 4, 2);
        Grid->Navigation()->AllowClipboardAlways = c.Always;
        Grid->SetOptions(c.Editing ? Grid->Options() | Bit(goEditing) : Grid->Options() & ~Bit(goEditing));
        Grid->OnCanEditCell =
            c.ColumnThreeLocked ? TCanEditCellEvent::Of<&TEditable::CanEdit>(&editable) : TCanEditCellEvent();
        Allow = c.Allow;
        EXPECT_EQ(Over(data.Get(), 2, 4), c.Over);
        const POINT at = Screen(2, 4);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        Target->Drop(data.Get(), 0, POINTL{at.x, at.y}, &effect);
        EXPECT_EQ(effect, c.Drop);
        EXPECT_EQ(Grid->GetCells(2, 4) + "|" + Grid->GetCells(3, 4) + "|" + Grid->GetCells(4, 4), c.Row);
    }
}

// A drop answers what it wrote: text, the exact texts and rich text take their place; an empty rich text is
// none, so the text beside it is taken; a plain cell's drag offers no rich text; an empty URL writes nothing.
TEST_F(DragDropTest, ADropAnswersWhatItWrote) {
    Grid->DragDropSettings()->SetOleDropRTF(true);
    RegisterDragFormats();
    const auto blocks = [](std::map<UINT, std::string> formats) {
        auto* data = new TBlocksDataObject;
        data->Blocks = std::move(formats);
        return TComPtr<IDataObject>(data);
    };
    struct TCase {
        const char* Name;
        TComPtr<IDataObject> Data;
        DWORD Effect;
        String Cell;
    } cases[] = {
        {"a plain cell's drag", Text("plain"), DROPEFFECT_MOVE, "plain"},
        {"exact texts", TComPtr<IDataObject>(new TSourceDataObject("ab", "", -1, nullptr, String("a\0b", 3))),
         DROPEFFECT_MOVE, String("a\0b", 3)},
        {"an empty rich text beside text", blocks({{CF_TEXT, TextBlock("x")}, {DragFormats().RichText, TextBlock("")}}),
         DROPEFFECT_MOVE, "x"},
        {"an empty URL", blocks({{CF_TEXT, TextBlock("")}, {DragFormats().URL, TextBlock("")}}), DROPEFFECT_NONE,
         "old"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetCells(2, 3, "old");
        EXPECT_EQ(DropAt(c.Data.Get(), 2, 3), c.Effect);
        EXPECT_EQ(Grid->GetCells(2, 3), c.Cell);
    }
}

// A drag's rich text is the text of the cell it was pressed on: dropped, it goes into the cell under the
// mouse alone, and where the drag's text holds more cells the drop answers copy, so the source keeps them.
TEST_F(DragDropTest, ARichTextDropOfSeveralCellsAnswersCopy) {
    Grid->DragDropSettings()->SetOleDropRTF(true);
    const String rich = "{\\rtf1\\ansi rich}";
    struct TCase {
        const char* Name;
        const char* Text;
        DWORD Effect;
    } cases[] = {
        {"one cell", "rich", DROPEFFECT_MOVE},
        {"rows of cells", "rich\tnext\r\nbelow", DROPEFFECT_COPY},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->ClearAll();
        TComPtr<IDataObject> data(new TSourceDataObject(c.Text, rich, -1, nullptr));
        EXPECT_EQ(DropAt(data.Get(), 2, 3), c.Effect);
        EXPECT_EQ(Grid->GetCells(2, 3) + "|" + Grid->GetCells(3, 3) + "|" + Grid->GetCells(2, 4), rich + "||");
    }
}

TEST_F(DragDropTest, WhereADragIsTaken) {
    auto* files = new TBlocksDataObject;
    TComPtr<IDataObject> fileData(files);
    files->Blocks[CF_HDROP] = FileDrop({"C:\\x.csv"});
    TComPtr<IDataObject> text = Text("t");
    TComPtr<IDataObject> column(new TSourceDataObject("", "", 3, nullptr));
    EXPECT_EQ(Over(text.Get(), 2, 3), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Over(text.Get(), 2, 3, MK_LBUTTON | MK_CONTROL), DWORD(DROPEFFECT_COPY)) << "Ctrl copies";
    EXPECT_EQ(Over(text.Get(), 2, 0), DWORD(DROPEFFECT_NONE)) << "text not on the header";
    EXPECT_NE(Over(fileData.Get(), 2, 0), DWORD(DROPEFFECT_NONE)) << "files anywhere";
    EXPECT_EQ(Over(column.Get(), 2, 3), DWORD(DROPEFFECT_NONE)) << "a column only onto the header";
    EXPECT_NE(Over(column.Get(), 2, 0), DWORD(DROPEFFECT_NONE));
    Grid->DragDropSettings()->OleAcceptText = false;
    EXPECT_EQ(Over(text.Get(), 2, 3), DWORD(DROPEFFECT_NONE)) << "the settings are read as the drag comes in";
}

TEST_F(DragDropTest, MarkersShowWhereTheDropLands) {
    Form->Show();
    TComPtr<IDataObject> text = Text("t");
    Over(text.Get(), 2, 3);
    std::vector<RECT> arrows = VisibleArrows();
    ASSERT_EQ(arrows.size(), 1u);
    const RECT cell = ScreenRect(2, 3);
    EXPECT_EQ(arrows[0].left, cell.left - 10) << "one arrow left of the cell";
    TComPtr<IDataObject> column(new TSourceDataObject("", "", 3, nullptr));
    Over(column.Get(), 3, 0);
    arrows = VisibleArrows();
    ASSERT_EQ(arrows.size(), 2u) << "two arrows at the column's edge";
    EXPECT_EQ(arrows[0].left, ScreenRect(3, 0).left - 5);
    Target->DragLeave();
    EXPECT_TRUE(VisibleArrows().empty());
}

TEST_F(DragDropTest, DropsOfCellsColumnsAndURLs) {
    Grid->OnOleDropCol = TOleDropColEvent::Of<&DragDropTest::DropCol>(this);
    Grid->OnOleDropURL = TOleDropEvent::Of<&DragDropTest::DropURL>(this);

    TLxStringGrid source(Form);
    source.SetParent(Form);
    source.SetCells(1, 1, "cell");
    source.SetCells(2, 1, "stream");
    TMemoryStream cells;
    source.SaveRectToStream({1, 1, 2, 1}, &cells);
    TComPtr<IDataObject> cellData(new TSourceDataObject("ignored", "", -1, &cells));
    DropAt(cellData.Get(), 2, 4);
    EXPECT_EQ(Grid->GetCells(2, 4) + "|" + Grid->GetCells(3, 4), "cell|stream") << "cells win over the text";

    TComPtr<IDataObject> column(new TSourceDataObject("", "", 3, nullptr));
    DropAt(column.Get(), 4, 0);
    EXPECT_EQ(Log, "col 3 at 4;");

    auto* url = new TBlocksDataObject;
    TComPtr<IDataObject> urlData(url);
    url->Blocks[CF_TEXT] = TextBlock("http://example.org");
    url->Blocks[RegisterClipboardFormatW(L"UniformResourceLocator")] = TextBlock("http://example.org");
    Log.clear();
    Allow = false;
    Grid->SetCells(1, 2, "kept");
    DropAt(urlData.Get(), 1, 2);
    EXPECT_EQ(Log, "url http://example.org;");
    EXPECT_EQ(Grid->GetCells(1, 2), "http://example.org") << "the text came before the refused URL";
}

TEST_F(DragDropTest, FilesAreTakenByTheirWholeExtension) {
    Grid->OnOleDrop = TOleDropEvent::Of<&DragDropTest::Drop>(this);
    Grid->OnOleDropFile = TOleDropEvent::Of<&DragDropTest::DropFile>(this);
    Allow = false;
    struct TCase {
        std::vector<String> Files;
        const char* Log;
    } cases[] = {
        {{"C:\\data.csv"}, "file C:\\data.csv;drop -1,-1 C:\\data.csv;"},
        {{"C:\\DATA.CSV"}, "file C:\\DATA.CSV;drop -1,-1 C:\\DATA.CSV;"},
        {{"C:\\data.csv.xls"}, "file C:\\data.csv.xls;drop -1,-1 C:\\data.csv.xls;"},
        {{"C:\\book.xlsx"}, "file C:\\book.xlsx;drop -1,-1 C:\\book.xlsx;"},
        {{"C:\\notes.csv.exe"}, "file C:\\notes.csv.exe;"},
        {{"C:\\csv"}, "file C:\\csv;"},
        {{"C:\\a.csv", "C:\\b.csv"}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Files[0]);
        auto* files = new TBlocksDataObject;
        TComPtr<IDataObject> data(files);
        files->Blocks[CF_HDROP] = FileDrop(c.Files);
        Log.clear();
        DropAt(data.Get(), 2, 2);
        EXPECT_EQ(Log, c.Log);
    }

    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const String path = String(dir) + "lxgrid_drop.csv";
    std::ofstream(path, std::ios::binary) << "x;y\r\n1;2\r\n";
    Allow = true;
    auto* files = new TBlocksDataObject;
    TComPtr<IDataObject> data(files);
    files->Blocks[CF_HDROP] = FileDrop({path});
    DropAt(data.Get(), 2, 2);
    std::remove(path.c_str());
    EXPECT_EQ(Grid->GetCells(0, 0) + "|" + Grid->GetCells(1, 1), "x|2") << "the CSV file was loaded";
}

// --- whole drags through the system's drag loop

class WholeDragTest : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        Form->Show();
        Grid->SetWidth(260);
        Other = new TLxStringGrid(Form);
        Other->SetParent(Form);
        Other->SetBounds(300, 0, 260, 250);
        Other->Navigation()->AllowClipboardAlways = true;
        Other->DragDropSettings()->SetOleDropTarget(true);
        Grid->DragDropSettings()->OleDropSource = true;
        Grid->SetOptions(Grid->Options() | Bit(goRowSelect));
        Fill({{"r1a", "r1b"}, {"r2a", "r2b"}, {"r3a", "r3b"}}, 1, 1);
        Application->ProcessMessages();
    }
    void TearDown() override {
        SetButtonState(false, false);
        DragDropTest::TearDown();
    }
    // Presses on a selected cell of this grid and drags it onto a cell of the target grid (the other one
    // unless said).
    void DragRowsTo(Integer col, Integer row, bool ctrl, TLxStringGrid* target = nullptr) {
        target = target ? target : Other;
        ASSERT_TRUE(target->OleDropTargetRegistered());
        const RECT cell = target->CellRect(col, row);
        DragTo(target->ClientToScreen({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}), ctrl);
    }
    // Presses on cell (2, 2) of this grid and drags to the screen point.
    void DragTo(POINT at, bool ctrl) { DragCell(Grid, 2, 2, at, ctrl); }

    TLxStringGrid* Other = nullptr;
};

TEST_F(WholeDragTest, TwoRowsMoveToAnotherGrid) {
    Grid->SetSelectionRect({1, 2, 4, 3});
    DragRowsTo(1, 5, false);
    EXPECT_EQ(Cells(Other, 1, 5, 6), "r2a,r3a");
    EXPECT_EQ(Cells(Other, 2, 5, 6), "r2b,r3b");
    EXPECT_EQ(Column(1, 1, 3), "r1a,,") << "a move empties the source rows";
}

TEST_F(WholeDragTest, CtrlMakesACopy) {
    Grid->SetSelectionRect({1, 2, 4, 3});
    DragRowsTo(1, 5, true);
    EXPECT_EQ(Cells(Other, 1, 5, 6), "r2a,r3a");
    EXPECT_EQ(Column(1, 1, 3), "r1a,r2a,r3a") << "the source stays";
}

// A move onto a grid that writes no pasted text moves nothing: the target refuses it and the source keeps
// its cells.
TEST_F(WholeDragTest, AMoveOntoAGridThatCannotWriteLosesNothing) {
    Other->Navigation()->AllowClipboardAlways = false;
    Grid->SetSelectionRect({1, 2, 4, 3});
    DragRowsTo(1, 5, false);
    EXPECT_EQ(Cells(Other, 1, 5, 6), ",");
    EXPECT_EQ(Column(1, 1, 3), "r1a,r2a,r3a") << "the source stays";
}

// Rows moved within their own grid: onto other rows they move; onto rows of their own the drop writes over
// part of them, so the source is not emptied afterwards and no row is lost.
TEST_F(WholeDragTest, RowsMovedWithinTheirGridLoseNothing) {
    Grid->DragDropSettings()->SetOleDropTarget(true);
    struct TCase {
        const char* Name;
        Integer Target;
        const char* Rows;
    } cases[] = {
        {"onto other rows", 5, "r1a,,,,r2a,r3a"},
        {"onto one of its own rows", 3, "r1a,r2a,r2a,r3a,,"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->ClearAll();
        Grid->SetRowCount(10);
        Grid->SetColCount(5);
        Fill({{"r1a", "r1b"}, {"r2a", "r2b"}, {"r3a", "r3b"}}, 1, 1);
        Grid->SetSelectionRect({1, 2, 4, 3});
        DragRowsTo(1, c.Target, false, Grid);
        EXPECT_EQ(Column(1, 1, 6), c.Rows);
    }
}

// A move of several cells pressed on a rich-text cell, onto a grid that takes rich text: the target writes
// the rich text into one cell and answers copy, so no cell of the source is emptied.
TEST_F(WholeDragTest, ARichTextMoveOfSeveralCellsEmptiesNoSourceCell) {
    Grid->DragDropSettings()->SetOleDropRTF(true);
    const String rich = "{\\rtf1\\ansi rich}";
    Grid->SetCells(2, 2, rich);
    Grid->SetSelectionRect({1, 2, 4, 3});
    DragRowsTo(1, 5, false);
    EXPECT_EQ(Other->GetCells(1, 5), rich);
    EXPECT_EQ(Other->GetCells(2, 5) + "|" + Other->GetCells(1, 6), "|");
    EXPECT_EQ(Column(1, 1, 3), "r1a,r2a,r3a");
    EXPECT_EQ(Column(2, 1, 3), "r1b," + rich + ",r3b");
}

// Another program's target that answers move: the source empties the cells only when what the target read
// carries them all as they are. The rich text is one cell's; the plain text holds no NUL and the Unicode
// text no byte that is no character; the exact texts hold every byte; a target that read nothing took
// nothing.
TEST_F(WholeDragTest, AMoveEmptiesOnlyWhatTheTargetRead) {
    class TOneFormatTarget : public TComInterfaced<IDropTarget> {
    public:
        explicit TOneFormatTarget(UINT format) : FFormat(format) {}
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
            return Move(effect);
        }
        HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return Move(effect); }
        HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
            FORMATETC request{CLIPFORMAT(FFormat), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            STGMEDIUM medium{};
            if (FFormat && SUCCEEDED(data->GetData(&request, &medium))) {
                Read = GlobalBytes(medium.hGlobal);
                ReleaseStgMedium(&medium);
            }
            return Move(effect);
        }
        std::string Read;

    private:
        static HRESULT Move(DWORD* effect) {
            *effect &= DROPEFFECT_MOVE;
            return S_OK;
        }
        UINT FFormat;
    };
    Grid->DragDropSettings()->SetOleDropRTF(true);
    RegisterDragFormats();
    const String rich = "{\\rtf1\\ansi rich}";
    const String withNul("r3\0a", 4);
    struct TCase {
        const char* Name;
        UINT Format;
        String Cell;       // the text of cell (1, 3)
        std::string Read;  // a part of what the target read
        String Kept;
    } cases[] = {
        {"the rich text", DragFormats().RichText, "r3a", "{\\rtf1\\ansi rich}", "r1a,r2a,r3a"},
        {"the text", CF_TEXT, "r3a", "r3a\tr3b", "r1a,,"},
        {"the Unicode text", CF_UNICODETEXT, "r3a", std::string("r\0003\0a\0", 6), "r1a,,"},
        {"the text, a cell holding a NUL", CF_TEXT, withNul, "r3a\tr3b", "r1a,r2a," + withNul},
        {"the exact texts, a cell holding a NUL", DragFormats().CellTexts, withNul, withNul + "\tr3b", "r1a,,"},
        {"the Unicode text, a byte of no character", CF_UNICODETEXT, "r3\x81", std::string("r\0003\0", 4),
         "r1a,r2a,r3\x81"},
        {"nothing", 0, "r3a", "", "r1a,r2a,r3a"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{"r1a", "r1b"}, {"r2a", rich}, {c.Cell, "r3b"}}, 1, 1);
        Grid->SetSelectionRect({1, 2, 4, 3});
        TComPtr<TOneFormatTarget> target(new TOneFormatTarget(c.Format));
        ASSERT_EQ(RegisterDragDrop(Form->Handle(), target.Get()), S_OK);
        DragTo(Form->ClientToScreen({100, 330}), false);
        RevokeDragDrop(Form->Handle());
        EXPECT_NE(target->Read.find(c.Read), std::string::npos) << testing::PrintToString(target->Read);
        EXPECT_EQ(Column(1, 1, 3), c.Kept);
    }
}

TEST_F(WholeDragTest, AFileDroppedOnTheGridIsLoaded) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const String path = String(dir) + "lxgrid_whole_drop.csv";
    std::ofstream(path, std::ios::binary) << "p;q\r\n";
    auto* files = new TBlocksDataObject;
    TComPtr<IDataObject> data(files);
    files->Blocks[CF_HDROP] = FileDrop({path});
    TComPtr<IDropSource> source(new TLSGDropSource);
    ScriptDrag(Other->ClientToScreen(Centre(2, 2)), false);
    DWORD effect = 0;
    DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
    std::remove(path.c_str());
    EXPECT_EQ(Other->GetCells(0, 0) + "|" + Other->GetCells(1, 0), "p|q");
}

}  // namespace
