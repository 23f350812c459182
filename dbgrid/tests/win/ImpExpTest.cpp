// Export and import of a grid's contents: text, CSV, RTF and the grid-data format, footers in exports,
// and the text importer over the grid's columns.
#include <functional>

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/DBGridGxImpExp.h"
#include "platform/data/Fields.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"
#include "tools/testing/DialogDriver.h"
#include "tools/testing/Mutations.h"

namespace {

class ImpExpTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Grid = MakeGrid();
        ShowForm();
    }
    void UseColumns(std::initializer_list<const char*> names) {
        Grid->Columns()->Clear();
        for (const char* name : names) Grid->Columns()->Add()->SetFieldName(name);
    }
    template <class TExporter>
    std::string Export(bool titles) {
        Grid->SetOptions(titles ? Grid->Options() | Bit(gxTitles) : Grid->Options() & ~Bit(gxTitles));
        TMemoryStream stream;
        ExportGridToStream<TExporter>(Grid, &stream, true);
        return std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    }
    // The selection's export as tab text, without titles.
    std::string ExportSelection() {
        Grid->SetOptions(Grid->Options() & ~Bit(gxTitles));
        TMemoryStream stream;
        ExportGridToStream<TDBGridGxExportAsText>(Grid, &stream, false);
        return std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    }
    std::vector<String> Values() {
        std::vector<String> values;
        for (Data->First(); !Data->Eof(); Data->Next())
            values.push_back(Data->FieldByName("Value")->AsString());
        return values;
    }
    void Import(const std::string& bytes) {
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
        stream.SetPosition(0);
        ImportGridFromStream<TDBGridGxImportAsText>(Grid, &stream, false);
    }
    std::vector<String> Names() {
        std::vector<String> names;
        for (Data->First(); !Data->Eof(); Data->Next()) names.push_back(Data->FieldByName("Name")->AsString());
        return names;
    }

    TCustomDBGridGx* Grid = nullptr;
};

TEST_F(ImpExpTest, TextSeparatesCellsByTabAndRowsByLineBreaksWithNoneAtTheEnd) {
    MakeData({{1, "A1", 1.5}, {2, "A2", 2.5}});
    UseColumns({"Name", "Value"});
    EXPECT_EQ("A1\t1.5\r\nA2\t2.5", Export<TDBGridGxExportAsText>(false));
    EXPECT_EQ("Name\tValue\r\nA1\t1.5\r\nA2\t2.5", Export<TDBGridGxExportAsText>(true));
}

TEST_F(ImpExpTest, CsvQuotesEveryCellAndDoublesItsQuotes) {
    MakeData({{1, "say \"hi\"", 1.5}});
    UseColumns({"ID", "Name"});
    EXPECT_EQ("\"1\";\"say \"\"hi\"\"\"", Export<TDBGridGxExportAsCSV>(false));
}

TEST_F(ImpExpTest, TheGridDataFormatWritesTypedValuesAndAnEndMarker) {
    MakeData({{5, "x", 1.0}, {6, "y", Null}});
    Data->Last();
    Data->Edit();
    Data->FieldByName("ID")->Clear();
    Data->Post();
    UseColumns({"ID"});
    const std::string expected("NRVDBIF\x01\x01\x00\x00\x00\x01\x00"
                               "\x03\x05\x00\x00\x00"
                               "\x02"
                               "\x00",
                               21);
    EXPECT_EQ(expected, Export<TDBGridGxExportAsNRVDBIF>(true));
}

TEST_F(ImpExpTest, AFooterSumIsExportedFromItsScaledTotal) {
    MakeData({{1, "a", 0.1}, {2, "b", 0.2}});
    UseColumns({"Value"});
    Grid->SetFooterRowCount(1);
    Grid->Columns()->ColumnAt(0)->Footer()->SetValueType(fvtSum);
    EXPECT_EQ("0.1\r\n0.2\r\n0.3", Export<TDBGridGxExportAsText>(false));
}

TEST_F(ImpExpTest, RtfCellEdgesAddUpTheColumnsInTwips) {
    UseColumns({"ID", "Name"});
    Grid->Columns()->ColumnAt(0)->SetWidth(64);
    Grid->Columns()->ColumnAt(1)->SetWidth(64);
    const std::string rtf = Export<TDBGridGxExportAsRTF>(false);
    EXPECT_EQ(0u, rtf.find("{\\rtf0\\ansi\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;"));
    EXPECT_NE(std::string::npos, rtf.find("\\cellx960\r\n"));
    EXPECT_NE(std::string::npos, rtf.find("\\cellx1920\r\n"));
    EXPECT_NE(std::string::npos, rtf.find(" Apricot\\cell}\r\n"));
    EXPECT_EQ('}', rtf.back());
}

// One table row of an RTF export: per cell its borders ("l", "t", "b", "r" as written) and its text.
struct TRtfRow {
    std::vector<std::string> Borders;
    std::vector<std::string> Texts;
};

std::vector<TRtfRow> RtfRows(const std::string& rtf) {
    std::vector<TRtfRow> rows;
    std::string borders;
    for (size_t start = 0, end; start < rtf.size(); start = end + 2) {
        end = rtf.find("\r\n", start);
        if (end == std::string::npos) end = rtf.size();
        const std::string line = rtf.substr(start, end - start);
        if (line == "\\trowd\\trgaph40") {
            rows.emplace_back();
        } else if (line.rfind("\\clbrdr", 0) == 0) {
            borders += line[7];
        } else if (line.rfind("\\clshdng", 0) == 0) {
            rows.back().Borders.push_back(borders);
            borders.clear();
        } else if (line.rfind("\\pard\\intbl{", 0) == 0 && line.size() > 6 &&
                   line.compare(line.size() - 6, 6, "\\cell}") == 0) {
            const size_t space = line.find(' ');
            rows.back().Texts.push_back(
                space == std::string::npos ? "" : line.substr(space + 1, line.size() - 6 - space - 1));
        }
    }
    return rows;
}

// Multi-level titles in every export. The text and CSV title rows carry the caption paths; RTF writes a row
// per level, the group "A" over X and Y and the leaf B through both rows (inner borders left out); the
// grid-data format has no titles.
TEST_F(ImpExpTest, MultiLevelTitlesInEveryExport) {
    UseColumns({"ID", "Name", "Value"});
    const char* captions[] = {"A|X", "A|Y", "B"};
    for (Integer i = 0; i < 3; ++i)
        Grid->Columns()->ColumnAt(i)->Title()->SetCaption(captions[i]);
    const std::string gridData = Export<TDBGridGxExportAsNRVDBIF>(true);
    Grid->SetUseMultiTitle(true);
    const std::string text = Export<TDBGridGxExportAsText>(true);
    EXPECT_EQ("A|X\tA|Y\tB\r\n", text.substr(0, text.find("\r\n") + 2));
    const std::string csv = Export<TDBGridGxExportAsCSV>(true);
    EXPECT_EQ("\"A|X\";\"A|Y\";\"B\"\r\n", csv.substr(0, csv.find("\r\n") + 2));
    EXPECT_EQ(gridData, Export<TDBGridGxExportAsNRVDBIF>(true));
    const std::vector<TRtfRow> rows = RtfRows(Export<TDBGridGxExportAsRTF>(true));
    ASSERT_EQ(2u + 3u, rows.size()) << "two title rows and the three records";
    EXPECT_EQ((std::vector<std::string>{"A", "", "B"}), rows[0].Texts);
    EXPECT_EQ((std::vector<std::string>{"ltb", "tbr", "ltr"}), rows[0].Borders);
    EXPECT_EQ((std::vector<std::string>{"X", "Y", ""}), rows[1].Texts);
    EXPECT_EQ((std::vector<std::string>{"ltbr", "ltbr", "lbr"}), rows[1].Borders);
    EXPECT_EQ((std::vector<std::string>{"1", "Apple", "1.5"}), rows[2].Texts);
}

TEST_F(ImpExpTest, ImportedTextFillsTheRecordsAndAppendsTheRest) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::vector<String> Names;
    } cases[] = {
        {"clipboard text ends with a zero byte", std::string("x\r\ny\0", 5), {"x", "y"}},
        // A file has no zero byte: its last character is kept.
        {"file text", "x\r\ny", {"x", "y"}},
        {"more cells than columns are dropped", "p\tq\r\nr", {"p", "r"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeData({{1, "old", 1.0}});
        UseColumns({"Name"});
        Grid->SetAllowedOperations(Grid->AllowedOperations() | Bit(gxaAppend));
        Import(c.Bytes);
        EXPECT_EQ(c.Names, Names());
    }
}

TEST_F(ImpExpTest, CopyPutsEveryFormatOnTheClipboardAndPasteTakesTheGridData) {
    MakeData({{1, "a", 1.0}, {2, "b", 2.0}});
    UseColumns({"Name"});
    GridCopyToClipboard(Grid, true);
    EXPECT_EQ("Name\r\na\r\nb", Clipboard()->AsText());
    EXPECT_TRUE(Clipboard()->HasFormat(CsvClipboardFormat()));
    EXPECT_TRUE(Clipboard()->HasFormat(RtfClipboardFormat()));
    ASSERT_TRUE(Clipboard()->HasFormat(GridDataClipboardFormat()));
    MakeData({{1, "x", 1.0}, {2, "y", 2.0}});
    Grid->SelectAllRecords();
    GridPasteFromClipboard(Grid, false);
    EXPECT_EQ((std::vector<String>{"a", "b"}), Names());
}

// Deleting a selection asks first under gxConfirmDelete, whatever its kind; Cancel leaves every record.
TEST_F(ImpExpTest, DeletingASelectionOfAnyKindAsksFirst) {
    struct TCase {
        const char* Kind;
        std::function<void(TCustomDBGridGx*, TMemDataSet*)> Select;
        const char* Question;
        std::vector<String> NamesAfterOk;
    } const cases[] = {
        {"records",
         [](TCustomDBGridGx* grid, TMemDataSet* data) {
             grid->SetOptions(grid->Options() | Bit(gxMultiSelect));
             for (Integer i = 0; i < 2; ++i, data->Next()) grid->SelectedRows()->MarkCurrentRow(true);
         },
         "Delete all selected records?", {""}},
        {"rectangle",
         [](TCustomDBGridGx* grid, TMemDataSet* data) {
             const TBookmark first = data->Bookmark();
             data->Next();
             grid->Selection()->Rect()->SpanTo(1, first, false);
             grid->Selection()->Rect()->SpanTo(1, data->Bookmark(), true);
         },
         "Clear selected cells?", {"", "", ""}},
        {"columns",
         [](TCustomDBGridGx* grid, TMemDataSet*) {
             grid->Selection()->Columns()->SelectColumn(grid->Columns()->ColumnAt(1), false);
         },
         "Clear selected cells?", {"", "", ""}},
        {"all", [](TCustomDBGridGx* grid, TMemDataSet*) { grid->Selection()->SelectEverything(); },
         "Delete all records?", {}},
    };
    TAnsweringServices services;
    TServicesScope scope(services);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        for (const Integer answer : {IDCANCEL, IDOK}) {
            MakeData({{1, "Apple", 1.5}, {2, "Apricot", 2.5}, {3, nullptr, Null}});
            Grid->SetOptions(Grid->Options() | Bit(gxConfirmDelete));
            c.Select(Grid, Data.get());
            services.Boxes.clear();
            services.Answer = answer;
            GridDeleteSelection(Grid, false);
            ASSERT_EQ(1u, services.Boxes.size());
            EXPECT_EQ(c.Question, services.Boxes[0].Text);
            EXPECT_EQ(answer == IDOK ? c.NamesAfterOk : (std::vector<String>{"Apple", "Apricot", ""}), Names());
            Grid->Selection()->Reset();
        }
    }
}

// A delete that removes nothing (here a handler puts a record back) ends the deleting of every record.
TEST_F(ImpExpTest, DeletingEveryRecordStopsWhenADeleteRemovesNothing) {
    struct TRefiller {
        void PutBack(TDataSet* set) { AppendTestRow(*set, {9, "back", Null}); }
    } refiller;
    Data->AfterDelete = TDataSetNotifyEvent::Of<&TRefiller::PutBack>(&refiller);
    Grid->SetOptions(Grid->Options() & ~Bit(gxConfirmDelete));
    GridDeleteSelection(Grid, true);
    Data->AfterDelete = {};
    EXPECT_EQ(3, Data->RecordCount());
}

// What moves is decided by the kind of the selection.
TEST_F(ImpExpTest, EachSelectionKindExportsItsCells) {
    struct TCase {
        const char* Kind;
        std::function<void(TCustomDBGridGx*, TMemDataSet*)> Select;
        const char* Text;
    } const cases[] = {
        {"none", [](TCustomDBGridGx*, TMemDataSet*) {}, ""},
        {"records, in record order",
         [](TCustomDBGridGx* grid, TMemDataSet* data) {
             grid->SetOptions(grid->Options() | Bit(gxMultiSelect));
             data->Last();
             grid->SelectedRows()->MarkCurrentRow(true);
             data->First();
             grid->SelectedRows()->MarkCurrentRow(true);
         },
         "1\tApple\t1.5\r\n3\t\t"},
        {"a rectangle",
         [](TCustomDBGridGx* grid, TMemDataSet* data) {
             const TBookmark first = data->Bookmark();
             data->Next();
             grid->Selection()->Rect()->SpanTo(1, first, false);
             grid->Selection()->Rect()->SpanTo(2, data->Bookmark(), true);
         },
         "Apple\t1.5\r\nApricot\t2.5"},
        {"columns, in the grid's order",
         [](TCustomDBGridGx* grid, TMemDataSet*) {
             grid->Selection()->Columns()->SelectColumn(grid->Columns()->ColumnAt(2), false);
             grid->Selection()->Columns()->SelectColumn(grid->Columns()->ColumnAt(0), true);
         },
         "1\t1.5\r\n2\t2.5\r\n3\t"},
        {"all", [](TCustomDBGridGx* grid, TMemDataSet*) { grid->Selection()->SelectEverything(); },
         "1\tApple\t1.5\r\n2\tApricot\t2.5\r\n3\t\t"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Grid->Selection()->Reset();
        Data->First();
        c.Select(Grid, Data.get());
        EXPECT_EQ(c.Text, ExportSelection());
    }
}

// Values beyond the columns that take them are read and dropped, so each record of the stream still
// lands on its own record.
TEST_F(ImpExpTest, GridDataWithMoreValuesThanColumnsKeepsItsRecordsApart) {
    TMemoryStream stream;
    WriteGridDataHeader(&stream, {true, true, true});
    for (const double value : {7.5, 8.5}) {
        WriteGridDataValue(&stream, {gdtFloat, value});
        WriteGridDataValue(&stream, {gdtString, "dropped"});
        WriteGridDataValue(&stream, {gdtNull, Null});
    }
    WriteGridDataEnd(&stream);
    stream.SetPosition(0);
    Grid->GoToDataColumn(2);  // the last column: one column takes the values
    ImportGridFromStream<TDBGridGxImportAsNRVDBIF>(Grid, &stream, false);
    EXPECT_EQ((std::vector<String>{"7.5", "8.5", ""}), Values());
    EXPECT_EQ((std::vector<String>{"Apple", "Apricot", ""}), Names());
}

// A value the field refuses asks whether to go on: No stops the import and keeps what was written.
TEST_F(ImpExpTest, AValueTheFieldRefusesAsksWhetherToGoOn) {
    TAnsweringServices services;
    TServicesScope scope(services);
    struct TCase {
        Integer Answer;
        std::vector<String> Values;
    } const cases[] = {{IDNO, {"1", "2.5", ""}}, {IDYES, {"1", "2.5", "3"}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        MakeData({{1, "Apple", 1.5}, {2, "Apricot", 2.5}, {3, nullptr, Null}});
        Grid->GoToDataColumn(2);
        services.Boxes.clear();
        services.Answer = c.Answer;
        Import("1\r\nabc\r\n3");
        ASSERT_EQ(1u, services.Boxes.size());
        EXPECT_EQ(0u, services.Boxes[0].Text.find("Error during insert value:\r\n"));
        EXPECT_NE(String::npos, services.Boxes[0].Text.find("\r\n\r\nIgnore error?"));
        EXPECT_EQ(Bit(mbYes) | Bit(mbNo) | Bit(mbAll), services.Boxes[0].DialogButtons);
        EXPECT_EQ(c.Values, Values());
    }
}

// The user answers the first bad value's box with "All": no further box asks, and every good value of the
// import is written, the bad ones leaving their fields as they were.
TEST_F(ImpExpTest, AllInTheErrorBoxIgnoresEveryFurtherBadValue) {
    MakeData({{1, "Apple", 1.5}, {2, "Apricot", 2.5}, {3, nullptr, Null}, {4, "Banana", 4.5}});
    Grid->GoToDataColumn(1);
    std::vector<std::wstring> buttons;
    Integer boxes = 0;
    dialogdriver::Drive(
        [&] {
            Import("Pear\tabc\r\nPlum\t7.5\r\nFig\tx\r\nLime\t9");
            return 0;
        },
        [&](HWND box) {
            ++boxes;
            buttons = dialogdriver::ButtonCaptions(box);
            dialogdriver::Click(box, L"&All");
        });
    EXPECT_EQ(1, boxes);
    EXPECT_EQ((std::vector<std::wstring>{L"&Yes", L"&No", L"&All"}), buttons);
    EXPECT_EQ((std::vector<String>{"Pear", "Plum", "Fig", "Lime"}), Names());
    EXPECT_EQ((std::vector<String>{"1.5", "7.5", "", "9"}), Values());
}

TEST_F(ImpExpTest, ACarriageReturnWithoutLineFeedIsRejected) {
    UseColumns({"Name"});
    try {
        Import("a\rb");
        FAIL() << "the broken text was taken";
    } catch (const Exception& error) {
        EXPECT_EQ("TDBGridGxImportAsText.CheckState: Invalid text format", error.Message());
    }
}

// A damaged grid-data copy on the clipboard is refused with the format error; the records before the break
// stay, the one it breaks is left as it was, and nothing is appended.
TEST_F(ImpExpTest, DamagedGridDataIsRefusedAndNoRecordIsHalfWritten) {
    const std::string oneColumn("NRVDBIF\x01\x01\x00\x00\x00\x01\x00", 14);
    const std::string twoColumns("NRVDBIF\x01\x02\x00\x00\x00\x01\x00\x01\x00", 16);
    const std::string x("\x05\x01\x00\x00\x00x", 6);
    const std::string nine("\x04\x00\x00\x00\x00\x00\x00\x23\x40", 9);  // 9.5
    const std::string end(1, '\0');
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::vector<String> Names, Values;
    } const cases[] = {
        // Read without end before: a record of no values never reached the end of the stream.
        {"values under a header without columns", std::string("NRVDBIF\x01\x00\x00\x00\x00", 12) + x + end,
         {"Apple", "Apricot", ""}, {"1.5", "2.5", ""}},
        {"more columns than bytes", std::string("NRVDBIF\x01\xFF\xFF\xFF\x7F\x01\x00", 14) + x + end,
         {"Apple", "Apricot", ""}, {"1.5", "2.5", ""}},
        {"a text longer than the bytes left", oneColumn + std::string("\x05\xFF\xFF\x00\x00x", 6),
         {"Apple", "Apricot", ""}, {"1.5", "2.5", ""}},
        {"the second record cut inside", twoColumns + x + nine + x + std::string("\x04\x00\x00", 3),
         {"x", "Apricot", ""}, {"9.5", "2.5", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeData({{1, "Apple", 1.5}, {2, "Apricot", 2.5}, {3, nullptr, Null}});
        UseColumns({"Name", "Value"});
        Grid->SetAllowedOperations(Grid->AllowedOperations() | Bit(gxaAppend));
        Clipboard()->SetBuffer(GridDataClipboardFormat(), c.Bytes.data(), c.Bytes.size());
        try {
            GridPasteFromClipboard(Grid, false);
            ADD_FAILURE() << "the damaged copy was taken";
        } catch (const Exception& error) {
            EXPECT_EQ("TDBGridGxImportAsNRVDBIF.ReadPrefix: Invalid NRVDBIF format", error.Message());
        }
        EXPECT_EQ(dsBrowse, Data->State());
        EXPECT_EQ(c.Names, Names());
        EXPECT_EQ(c.Values, Values());
    }
}

// What another program may put on the clipboard or in a file, damaged: the grid-data format and text,
// pasted and imported. Each takes what it can read, or stops with the library's error (a value the field
// refuses is asked about; the test answers go on), and the data set stays usable.
TEST_F(ImpExpTest, DamagedGridDataAndTextAreTakenOrRefused) {
    struct TGoOn : TServices {
        Integer MessageBox(const TMessageBoxRequest&) override { return IDYES; }
    } goOn;
    TServicesScope scope(goOn);
    const auto rows = {TTestRow{1, "a", 1.5}, TTestRow{2, "中文", Null}, TTestRow{3, "c", -2.25}};
    MakeData(rows);
    UseColumns({"ID", "Name", "Value"});
    const std::string gridData = Export<TDBGridGxExportAsNRVDBIF>(true);
    const std::string text = Export<TDBGridGxExportAsText>(true);
    for (const std::string& copy : Mutations(gridData, 150)) {
        MakeData(rows);
        Clipboard()->SetBuffer(GridDataClipboardFormat(), copy.data(), copy.size());
        try {
            GridPasteFromClipboard(Grid, false);
        } catch (const Exception&) {
        }
        TMemoryStream stream;
        stream.WriteBuffer(copy.data(), Integer(copy.size()));
        stream.SetPosition(0);
        try {
            ImportGridFromStream<TDBGridGxImportAsNRVDBIF>(Grid, &stream, true);
        } catch (const Exception&) {
        }
        Data->First();
        Pump();
    }
    for (const std::string& copy : Mutations(text, 150)) {
        MakeData(rows);
        try {
            Import(copy);
        } catch (const Exception&) {
        }
        Pump();
    }
}

}  // namespace
