// The cell stream: rectangles placed by their top-left cell, texts (empty and wide ones) and cell
// properties and graphics carried over, whole grids resizing their target, and broken streams.
#include "grid/tests/win/GridFixture.h"

#include <cstdio>

#include "grid/io/CellStreamIO.h"
#include "platform/rtl/Streams.h"

namespace {

class CellStreamTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Target = new TLxStringGrid(Form);
        Target->SetParent(Form);
    }
    // Writes the rectangle of Grid and reads it into Target at the given cell.
    void Copy(const TGridRect& rect, TPoint at) {
        TMemoryStream stream;
        Grid->SaveRectToStream(rect, &stream);
        stream.SetPosition(0);
        Target->LoadRectFromStream(at, &stream);
    }
    TLxStringGrid* Target = nullptr;
};

TEST_F(CellStreamTest, ARectangleLandsWithItsTopLeftCellOnThePoint) {
    Fill({{"a", ""}, {"c", "d"}}, 5, 2);
    Target->SetCells(2, 1, "old");  // an empty source cell arrives empty, even after a non-empty one
    Copy({2, 5, 3, 6}, {1, 1});
    EXPECT_EQ(Target->GetCells(1, 1), "a");
    EXPECT_EQ(Target->GetCells(2, 1), "");
    EXPECT_EQ(Target->GetCells(1, 2), "c");
    EXPECT_EQ(Target->GetCells(2, 2), "d");
    EXPECT_FALSE(Target->HasCellProperties(1, 1));
    Copy({2, 5, 3, 6}, {4, 9});  // the cells that fall outside the grid are read past
    EXPECT_EQ(Target->GetCells(4, 9), "a");
    EXPECT_EQ(Target->GetRawCell(5, 9), "");
}

TEST_F(CellStreamTest, PropertiesAndOwnGraphicsTravelWithTheCells) {
    Grid->CellProperties(1, 1)->SetBrushColor(clRed);
    Grid->CellProperties(1, 1)->FontName = "Arial";
    TCellGraphic* check = Grid->CreateCellGraphic(1, 1);
    check->CellType = ctCheckBox;
    check->CellBoolean = true;
    check->CellText = "dropped";
    TCellGraphic* radio = Grid->CreateCellGraphic(2, 1);
    radio->CellType = ctRadio;
    auto* options = new TStringList;
    options->SetCommaText("one,two");
    radio->CellBitmap = options;
    radio->CellCreated = true;
    radio->CellIndex = 1;
    TBitmap foreign;  // belongs to the application: the graphic is not written
    TCellGraphic* borrowed = Grid->CreateCellGraphic(3, 1);
    borrowed->CellType = ctBitmap;
    borrowed->CellBitmap = &foreign;
    Grid->SetCells(3, 1, "text stays");
    Copy({1, 1, 3, 1}, {1, 2});

    ASSERT_TRUE(Target->HasCellProperties(1, 2));
    EXPECT_EQ(Target->CellProperties(1, 2)->BrushColor(), clRed);
    EXPECT_EQ(Target->CellProperties(1, 2)->FontName, "Arial");
    const TCellGraphic* copied = Target->GetCellGraphic(1, 2);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->CellType, ctCheckBox);
    EXPECT_TRUE(copied->CellBoolean);
    EXPECT_EQ(copied->CellText, "");
    const TCellGraphic* copiedRadio = Target->GetCellGraphic(2, 2);
    ASSERT_NE(copiedRadio, nullptr);
    ASSERT_NE(copiedRadio->CellBitmap, radio->CellBitmap);
    EXPECT_EQ(static_cast<TStrings*>(copiedRadio->CellBitmap)->CommaText(), "one,two");
    EXPECT_EQ(copiedRadio->CellIndex, 1);
    EXPECT_EQ(Target->GetCellGraphic(3, 2), nullptr);
    EXPECT_EQ(Target->GetCells(3, 2), "text stays");
}

// A stream may come from any process: the file a picture record names is never opened on reading, and
// the cell takes no file picture.
TEST_F(CellStreamTest, AFilePictureRecordOpensNoFile) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const String path = String(dir) + "lxgrid_streamed.bmp";
    TBitmap image;
    image.SetSize(3, 2);
    image.SaveToFile(path);
    auto* picture = new TFilePicture;
    picture->SetFilename(path);
    TCellGraphic* graphic = Grid->CreateCellGraphic(1, 1);
    graphic->CellType = ctFilePicture;
    graphic->CellBitmap = picture;
    graphic->CellCreated = true;
    Grid->SetCells(1, 1, "named");
    Grid->SetCells(2, 1, "after");
    std::remove(path.c_str());  // opening the name on reading would now raise
    Copy({1, 1, 2, 1}, {1, 3});
    EXPECT_EQ(Target->GetCellGraphic(1, 3), nullptr);
    EXPECT_EQ(Target->GetCells(1, 3), "named");
    EXPECT_EQ(Target->GetCells(2, 3), "after");  // the records after it are read in step
}

TEST_F(CellStreamTest, AWholeGridResizesItsTarget) {
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    Grid->SetColWidths(2, 77);
    Grid->SetRowHeights(1, 33);
    Grid->SetCells(0, 0, "corner");
    Grid->SetCells(2, 1, "last");
    Copy({0, 0, 2, 1}, {0, 0});
    EXPECT_EQ(Target->ColCount(), 3);
    EXPECT_EQ(Target->RowCount(), 2);
    EXPECT_EQ(Target->ColWidths(2), 77);
    EXPECT_EQ(Target->RowHeights(1), 33);
    EXPECT_EQ(Target->GetCells(0, 0), "corner");
    EXPECT_EQ(Target->GetCells(2, 1), "last");
}

// A whole grid from a damaged or foreign stream takes only counts of at least one and sizes a window can
// have; anything else raises before the grid changes.
TEST_F(CellStreamTest, AWholeGridTakesOnlySoundCountsAndSizes) {
    struct TCase {
        Integer Cols, Rows;
        const char* Widths;
        const char* Heights;
        bool Loads;
    };
    const TCase cases[] = {
        {2, 2, "64,70", "22,22", true},      {0, 2, "", "22,22", false},       {2, -1, "64,64", "", false},
        {2, 1, "64,99999", "22", false},     {2, 1, "64,-3", "22", false},     {1, 1, "64", "40000", false},
        {2000000000, 1, "64,64", "22", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Widths) + " / " + c.Heights);
        TGridPropIO prop(nullptr);
        prop.FullGrid = true;
        prop.ColCount = c.Cols;
        prop.RowCount = c.Rows;
        prop.ColWidths = c.Widths;
        prop.RowHeights = c.Heights;
        TMemoryStream stream;
        stream.WriteComponent(&prop);
        stream.SetPosition(0);
        Target->SetColCount(5);
        Target->SetRowCount(10);
        if (c.Loads) {
            Target->LoadRectFromStream({0, 0}, &stream);
            EXPECT_EQ(Target->ColCount(), 2);
            EXPECT_EQ(Target->ColWidths(1), 70);
        } else {
            EXPECT_THROW(Target->LoadRectFromStream({0, 0}, &stream), Exception);
            EXPECT_EQ(Target->ColCount(), 5);
            EXPECT_EQ(Target->RowCount(), 10);
        }
    }
}

TEST_F(CellStreamTest, WideTextsTravelEncoded) {
    Grid->SetCellWideText(1, 1, u"\x4E2D" u"A");
    Grid->SetRawCell(2, 1, String("|\\") + '\0' + "A" + "\x01");  // an odd last byte is ignored
    Copy({1, 1, 2, 1}, {1, 1});
    EXPECT_TRUE(Target->IsWideCellText(1, 1));
    EXPECT_EQ(Target->GetCellWideText(1, 1), u"\x4E2D" u"A");
    EXPECT_EQ(Target->GetCellWideText(2, 1), u"A");
}

TEST_F(CellStreamTest, ABrokenStreamRaisesAndKeepsWhatWasPlaced) {
    Fill({{"a", "b"}, {"c", "d"}});
    TMemoryStream stream;
    Grid->SaveRectToStream({1, 1, 2, 2}, &stream);
    for (const Int64 cut : {Int64(3), stream.Size() - 1, stream.Size() - 3}) {
        TMemoryStream broken;
        stream.SetPosition(0);
        broken.CopyFrom(&stream, cut);
        broken.SetPosition(0);
        EXPECT_THROW(Target->LoadRectFromStream({1, 1}, &broken), Exception) << cut;
    }
    EXPECT_EQ(Target->GetCells(2, 1), "b");  // the cells before the broken record are placed
    EXPECT_EQ(Target->GetCells(2, 2), "");

    TMemoryStream widths;  // a whole grid whose width list is short
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SaveRectToStream({0, 0, 1, 1}, &widths);
    String image(static_cast<const char*>(widths.Memory()), size_t(widths.Size()));
    const size_t at = image.find("64,64");
    ASSERT_NE(at, String::npos);
    image.replace(at, 5, "64;64");
    TMemoryStream edited;
    edited.Write(image.data(), Integer(image.size()));
    edited.SetPosition(0);
    const Integer rows = Target->RowCount();
    EXPECT_THROW(Target->LoadRectFromStream({0, 0}, &edited), Exception);
    EXPECT_EQ(Target->RowCount(), rows);  // nothing changed before the error
}

}  // namespace
