// Cells as files: the grid's own text format (line breaks, widths, copying a grid, where reading stops),
// CSV files (delimiter, quotes, widening, the empty file, progress, a byte-order mark, empty last lines) and
// the spreadsheet import, against no server and against a workbook of the test's own.
#include "grid/tests/win/GridFixture.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "platform/rtl/Streams.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/OleVariant.h"
#include "platform/ui/Services.h"

namespace {

class FilesTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        Path = String(dir) + "lxgrid_test.csv";
    }
    void TearDown() override {
        GridTest::TearDown();
        std::remove(Path.c_str());
    }
    void WriteFile(const String& bytes) { std::ofstream(Path, std::ios::binary) << bytes; }
    String Row(Integer row, Integer from, Integer to) {
        String text;
        for (Integer c = from; c <= to; ++c)
            text += (c > from ? "|" : "") + Grid->GetCells(c, row);
        return text;
    }
    String Path;
};

TEST_F(FilesTest, TheTextFormatKeepsCellsWidthsAndLineBreaks) {
    Grid->SetCells(1, 1, "two\r\nlines");
    Grid->SetCells(2, 3, "a,b");
    Grid->SetColWidths(2, 90);
    TMemoryStream stream;
    Grid->SaveToTextStream(&stream);
    const String text(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    EXPECT_NE(text.find("1,1,two\t\x08lines\r\n"), String::npos);  // CR and LF become TAB and backspace

    for (const bool multi : {true, false}) {
        auto* copy = new TLxStringGrid(Form);
        copy->SetMultilinecells(multi);
        stream.SetPosition(0);
        copy->LoadFromTextStream(&stream);
        EXPECT_EQ(copy->GetCells(1, 1), multi ? "two\r\nlines" : "two");
        EXPECT_EQ(copy->GetCells(2, 3), "a,b");
        EXPECT_EQ(copy->ColWidths(2), 90);
        EXPECT_EQ(copy->RowCount(), Grid->RowCount());
    }
    auto* assigned = new TLxStringGrid(Form);
    assigned->Assign(Grid);
    EXPECT_EQ(assigned->GetCells(2, 3), "a,b");
}

TEST_F(FilesTest, ReadingTheTextFormatStopsAtALineItCannotPlace) {
    TStringStream stream("\r\n0,1,x\r\nnot a cell\r\n0,2,y\r\n");
    const Integer rows = Grid->RowCount();
    Grid->LoadFromTextStream(&stream);
    EXPECT_EQ(Grid->RowCount(), rows);  // an empty first line leaves the size alone
    EXPECT_EQ(Grid->GetCells(0, 1), "x");
    EXPECT_EQ(Grid->GetCells(0, 2), "");
    EXPECT_EQ(stream.Position(), Int64(String("\r\n0,1,x\r\n").size()));
}

TEST_F(FilesTest, CSVFilesSplitAtTheirDelimiterAndWidenTheGrid) {
    WriteFile("a;\"say \"\"hi\"\"\";c\r\n1;2;3\r\nx;y;z;w;v\r\n");
    Grid->LoadFromCSVFile(Path, -1);
    EXPECT_EQ(Row(0, 0, 2), "a|say \"hi\"|c");
    EXPECT_EQ(Row(1, 0, 2), "1|2|3");
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Row(2, 0, 4), "x|y|z|w|v");
    EXPECT_EQ(Grid->RowCount(), 3);

    Grid->SetIncludeFixedCells(false);
    Grid->SetRowCount(5);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->LoadFromCSVFile(Path, 1);
    EXPECT_EQ(Row(1, 1, 3), "a|say \"hi\"|c");
    EXPECT_EQ(Grid->RowCount(), 2);

    WriteFile("");
    EXPECT_THROW(Grid->LoadFromCSVFile(Path, -1), Exception);
}

// A quoted field may hold line breaks: the lines join until the quote closes, and an unclosed quote keeps
// its text to the end of the file. The change reported covers exactly the grid's cells.
TEST_F(FilesTest, CSVQuotedFieldsSpanLines) {
    WriteFile("a,\"first\r\nsecond\",b\r\n1,2,3\r\nx,\"open\r\nrest,of\r\nthe file\r\n");
    struct TChanged {
        TRect Last{};
        void Changed(TObject*, TRect r) { Last = r; }
    } log;
    Grid->OnCellsChanged = TCellsChangedEvent::Of<&TChanged::Changed>(&log);
    Grid->LoadFromCSVFile(Path, -1);
    EXPECT_EQ(Row(0, 0, 2), "a|first\r\nsecond|b");
    EXPECT_EQ(Row(1, 0, 2), "1|2|3");
    EXPECT_EQ(Row(2, 0, 2), "x|open\r\nrest,of\r\nthe file|");
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(log.Last.left, 0);
    EXPECT_EQ(log.Last.top, 0);
    EXPECT_EQ(log.Last.right, Grid->ColCount() - 1);
    EXPECT_EQ(log.Last.bottom, 2);
}

// A quote inside an unquoted field is text: it opens no field, so the records after it keep their rows.
TEST_F(FilesTest, AQuoteInsideAFieldKeepsTheRecordsApart) {
    WriteFile("item,size,kind\r\nscreen,5\",tablet\r\npen,1,tool\r\ncable,3,10\"\r\nbook,\"two\r\nlines\",paper\r\n");
    Grid->LoadFromCSVFile(Path, -1);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Row(1, 0, 2), "screen|5\"|tablet");
    EXPECT_EQ(Row(2, 0, 2), "pen|1|tool");
    EXPECT_EQ(Row(3, 0, 2), "cable|3|10\"");
    EXPECT_EQ(Row(4, 0, 2), "book|two\r\nlines|paper");
}

// The progress counts the lines read over the file's lines, records of several lines among them, and its
// last report is 100, also when MaxRows ends the load early.
TEST_F(FilesTest, CSVProgressCountsLinesToTheEnd) {
    struct TProgress {
        std::vector<Integer> Reports;
        void Progress(TObject*, SmallInt percent) { Reports.push_back(percent); }
    } progress;
    Grid->OnFileProgress = TFileProgressEvent::Of<&TProgress::Progress>(&progress);
    struct TCase {
        const char* Name;
        const char* File;
        Integer MaxRows;
        std::vector<Integer> Reports;
        Integer Rows;
    } cases[] = {
        {"a record of two lines", "a,\"x\r\ny\",b\r\nc,d,e\r\n", -1, {67, 100}, 2},
        {"a record of three lines last", "a,b\r\nc,\"x\r\ny\r\nz\"\r\n", -1, {25, 100}, 2},
        {"MaxRows", "a,b\r\nc,d\r\ne,f\r\nf,g\r\n", 2, {25, 50, 100}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.File);
        progress.Reports.clear();
        Grid->LoadFromCSVFile(Path, c.MaxRows);
        EXPECT_EQ(progress.Reports, c.Reports);
        EXPECT_EQ(Grid->RowCount(), c.Rows);
    }
}

// A UTF-8 byte-order mark before the first field is no text of it, so a quoted first field is read as
// quoted; empty lines after the last record add no rows, while an empty line between records is an empty
// row.
TEST_F(FilesTest, CSVByteOrderMarkAndEmptyLastLines) {
    struct TCase {
        const char* Name;
        const char* File;
        Integer Rows;
        const char* FirstRow;
    } cases[] = {
        {"byte-order mark and a quoted first field", "\xEF\xBB\xBF\"a;1\";b\r\nc;d\r\n", 2, "a;1|b"},
        {"final line break", "a;b\r\nc;d\r\n", 2, "a|b"},
        {"an empty last line", "a;b\r\nc;d\r\n\r\n", 2, "a|b"},
        {"empty last lines without line feeds", "a;b\rc;d\r\r\r", 2, "a|b"},
        {"an empty line between records", "a;b\r\n\r\nc;d\r\n", 3, "a|b"},
        {"nothing but a line break", "\r\n\r\n", 1, "|"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->ClearAll();
        WriteFile(c.File);
        Grid->LoadFromCSVFile(Path, -1);
        EXPECT_EQ(Grid->RowCount(), c.Rows);
        EXPECT_EQ(Row(0, 0, 1), c.FirstRow);
        EXPECT_EQ(Row(c.Rows - 1, 0, 1), c.Rows > 1 ? "c|d" : "|");
    }
    WriteFile("\xEF\xBB\xBF");
    EXPECT_THROW(Grid->LoadFromCSVFile(Path, -1), Exception) << "a mark alone is an empty file";
}

TEST_F(FilesTest, TheSpreadsheetImportNeedsItsServer) {
    struct TNoServer : TServices {
        TComPtr<IDispatch> CreateOleObject(const String&) override { throw Exception("no such class"); }
    } services;
    TServicesScope scope(services);
    try {
        Grid->LoadFromXLS(Path);
        FAIL() << "no error";
    } catch (const ELxGridError& e) {
        EXPECT_EQ(e.Message(), "Excel OLE server not found");
    }
}

// An automation object whose members answer from a table; it lives as long as the test, whatever the count.
class TFakeAutomation : public IDispatch {
public:
    using TMember = std::function<Variant(const std::vector<Variant>& args)>;
    std::map<String, TMember> Members;  // lower-case names

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch) return *object = nullptr, E_NOINTERFACE;
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i) {
            String name;
            for (const wchar_t* c = names[i]; *c; ++c)
                name += char(towlower(*c));
            const auto found = Members.find(name);
            ids[i] = found == Members.end() ? DISPID_UNKNOWN : DISPID(std::distance(Members.begin(), found) + 1);
            if (found == Members.end()) return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (id < 1 || id > DISPID(Members.size())) return DISP_E_MEMBERNOTFOUND;
        std::vector<Variant> args;
        for (UINT i = params->cArgs; i-- > 0;)
            args.push_back(OleToVariant(params->rgvarg[i]));
        const Variant value = std::next(Members.begin(), id - 1)->second(args);
        if (result) VariantToOle(value, *result);
        return S_OK;
    }
};

// The spreadsheet program as the import sees it: a workbook of two sheets, "Data" (active) and "Note".
class SpreadsheetImportTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        const auto object = [](TFakeAutomation& o) {
            return [&o](const std::vector<Variant>&) { return VarFromDispatch(&o); };
        };
        const auto logged = [this](const String& call) {
            return [this, call](const std::vector<Variant>& args) {
                Log += call + (args.empty() ? "" : " " + VarToStr(args[0])) + ";";
                return Variant();
            };
        };
        App.Members = {{"workbooks", object(Books)}, {"activesheet", object(Data)}, {"quit", logged("quit")}};
        Books.Members = {{"open", [this](const std::vector<Variant>& args) {
                              Log += "open " + VarToStr(args[0]) + ";";
                              return VarFromDispatch(&Book);
                          }}};
        Book.Members = {{"sheets", object(Sheets)}, {"close", logged("close")}};
        Sheets.Members = {{"count", [](const std::vector<Variant>&) { return Variant(Integer(2)); }},
                          {"item", [this](const std::vector<Variant>& args) {
                               return VarFromDispatch(args[0].AsInteger() == 1 ? &Data : &Note);
                           }}};
        Data.Members = {{"name", [](const std::vector<Variant>&) { return Variant("Data"); }},
                        {"usedrange", object(DataUsed)},
                        {"range", [this](const std::vector<Variant>& args) {
                             Log += "range " + VarToStr(args[0]) + ";";
                             return VarFromDispatch(&DataRange);
                         }}};
        DataUsed.Members = {{"address", [](const std::vector<Variant>&) { return Variant("$B$2:$D$3"); }}};
        DataRange.Members = {{"value", [](const std::vector<Variant>&) {
                                  Variant values = VarArrayCreate({1, 2, 1, 3}, varVariant);
                                  VarArrayPut(values, Variant("电阻"), {1, 1});
                                  VarArrayPut(values, Variant(2.5), {1, 2});
                                  VarArrayPut(values, Variant(Integer(7)), {2, 3});  // (2, 1), (2, 2), (1, 3) empty
                                  return values;
                              }}};
        Note.Members = {{"name", [](const std::vector<Variant>&) { return Variant("Note"); }},
                        {"usedrange", object(NoteUsed)},
                        {"rows", object(NoteRows)}};
        NoteUsed.Members = {{"address", [](const std::vector<Variant>&) { return Variant("$C$4"); }}};
        NoteRows.Members = {{"cells", [this](const std::vector<Variant>& args) {
                                 Log += "cell " + VarToStr(args[0]) + "," + VarToStr(args[1]) + ";";
                                 return VarFromDispatch(&NoteCell);
                             }}};
        NoteCell.Members = {{"value", [](const std::vector<Variant>&) { return Variant("only"); }}};
        Scope.emplace(Services);
    }
    void TearDown() override {
        Scope.reset();
        FilesTest::TearDown();
    }

    struct TFakeServices : TServices {
        explicit TFakeServices(SpreadsheetImportTest* test) : Test(test) {}
        SpreadsheetImportTest* Test;
        TComPtr<IDispatch> CreateOleObject(const String& progId) override {
            Test->Log += "create " + progId + ";";
            return TComPtr<IDispatch>(&Test->App);
        }
    };

    TFakeAutomation App, Books, Book, Sheets, Data, DataUsed, DataRange, Note, NoteUsed, NoteRows, NoteCell;
    String Log;
    TFakeServices Services{this};
    std::optional<TServicesScope> Scope;
};

TEST_F(SpreadsheetImportTest, TheActiveSheetsUsedRangeFillsTheCellsAfterTheFixedOnes) {
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SetIncludeFixedCells(false);
    Grid->LoadFromXLS("book.xls");
    EXPECT_EQ(Log, "create excel.application;open book.xls;range $B$2:$D$3;close False;quit;");
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Row(1, 1, 3), "电阻|2.5|");
    EXPECT_EQ(Row(2, 1, 3), "||7");
}

TEST_F(SpreadsheetImportTest, ANamedSheetIsFoundByNameAndOneUsedCellIsReadAlone) {
    Grid->SetIncludeFixedCells(true);
    Grid->LoadFromXLSByOLE("book.xls", "Note");
    EXPECT_EQ(Log, "create excel.application;open book.xls;cell 4,3;close False;quit;");
    EXPECT_EQ(Grid->ColCount(), 1);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->GetCells(0, 0), "only");

    Log.clear();
    try {
        Grid->LoadFromXLSByOLE("book.xls", "Missing");
        FAIL() << "no error";
    } catch (const ELxGridError& e) {
        EXPECT_EQ(e.Message(), "Excel worksheet Missing not found");
    }
    EXPECT_EQ(Log, "create excel.application;open book.xls;close False;quit;");
}

}  // namespace
