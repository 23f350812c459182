// Cells as files: the grid's own text format (line breaks, widths, copying a grid, where reading stops),
// CSV files (delimiter, quotes, widening, the empty file) and the spreadsheet import without a server.
#include "grid/tests/win/GridFixture.h"

#include <cstdio>
#include <fstream>

#include "platform/rtl/Streams.h"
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
        for (Integer c = from; c <= to; ++c) text += (c > from ? "|" : "") + Grid->GetCells(c, row);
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

}  // namespace
