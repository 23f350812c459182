// How a cell's text becomes pixels and sizes: formatted numbers, alignment and word wrap decided per cell,
// password masking, links and the ellipsis as painted, measuring rotated and multi-line texts, and the
// text forms written to and read from files.
#include "grid/tests/win/GridFixture.h"

#include <cmath>

#include "grid/model/CellGraphic.h"

namespace {

// The grid painted once into a bitmap of its size.
class TPainted {
public:
    explicit TPainted(TLxStringGrid* grid) : FGrid(grid) {
        FBitmap.SetSize(grid->Width(), grid->Height());
        grid->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(FBitmap.Canvas()->Handle()), PRF_CLIENT);
    }
    // The pixels inside a cell's grid lines, row by row.
    std::vector<COLORREF> Cell(Integer col, Integer row) {
        const RECT r = FGrid->CellRect(col, row);
        std::vector<COLORREF> pixels;
        for (Integer y = r.top; y < r.bottom; ++y)
            for (Integer x = r.left; x < r.right; ++x)
                pixels.push_back(GetPixel(FBitmap.Canvas()->Handle(), x, y));
        return pixels;
    }
    Integer CountOf(Integer col, Integer row, COLORREF colour) {
        const std::vector<COLORREF> pixels = Cell(col, row);
        return Integer(std::count(pixels.begin(), pixels.end(), colour));
    }

private:
    TLxStringGrid* FGrid;
    TBitmap FBitmap;
};

class TextRenderingTest : public GridTest {
public:
    void PasswordInColumn1(TObject*, Integer, Integer col, bool& isPassword) { isPassword = col == 1; }
    void FloatFormat(TObject*, Integer, Integer row, bool& isFloat, String& format) {
        isFloat = row != 4;
        format = row == 1 ? "%.3d" : row == 2 ? "%.2f" : "%s and %s";
    }
    void WrapRow3(TObject*, Integer, Integer row, bool& wrap) {
        if (row == 3) wrap = true;
    }
    void SaveCell(TObject*, Integer col, Integer, String& value) {
        if (col == 2) value = "[" + value + "]";
    }
    void LoadCell(TObject*, Integer, Integer, String& value) { value += "!"; }

protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->FocusCell(4, 9);  // the current cell, painted selected, stays away from the cells compared
    }
};

TEST_F(TextRenderingTest, FormattedNumbers) {
    Grid->OnGetFloatFormat = TFloatFormatEvent::Of<&TextRenderingTest::FloatFormat>(this);
    Fill({{"42"}, {"3.14159"}, {"2.5"}, {"7.25"}, {"text"}});
    EXPECT_EQ(Grid->GetFormattedCell(1, 1), "042") << "a format with d takes the integer value";
    EXPECT_EQ(Grid->GetFormattedCell(1, 2), "3.14");
    EXPECT_EQ(Grid->GetFormattedCell(1, 3), "2.5") << "a format the value does not fit shows the text";
    EXPECT_EQ(Grid->GetFormattedCell(1, 4), "7.25") << "IsFloat cleared by the event";
    EXPECT_EQ(Grid->GetFormattedCell(1, 5), "text") << "no number, no event";
}

TEST_F(TextRenderingTest, AlignmentByNumbersPropertiesAndDefaults) {
    Fill({{"1,234.5"}, {"-1.5E-3"}, {"12-3"}, {" 77 "}, {"abc"}});
    Grid->CellProperties(2, 1)->Alignment = taCenter;
    auto hAlign = [this](Integer col, Integer row) { return Grid->CellHAlignment(col, row); };
    EXPECT_EQ(hAlign(1, 1), taLeftJustify) << "numbers align by the default until AutoNumAlign";
    EXPECT_EQ(hAlign(2, 1), taCenter);
    Grid->SetAutoNumAlign(true);
    const TAlignment expected[] = {taRightJustify, taRightJustify, taLeftJustify, taRightJustify, taLeftJustify};
    for (Integer row = 1; row <= 5; ++row)
        EXPECT_EQ(hAlign(1, row), expected[row - 1]) << Grid->GetCells(1, row);
    EXPECT_EQ(hAlign(2, 1), taLeftJustify) << "AutoNumAlign decides, not the properties";
    Grid->SetAutoNumAlign(false);
    Grid->SetDefaultAlignment(taRightJustify);
    Grid->SetVAlignment(vtaCenter);
    TAlignment h;
    TVAlignment v;
    Grid->CellAlignment(3, 3, h, v);
    EXPECT_EQ(h, taRightJustify);
    EXPECT_EQ(v, vtaCenter);
}

TEST_F(TextRenderingTest, WordWrapFromGridPropertiesAndEvent) {
    Grid->SetWordWrap(false);
    Grid->CellProperties(1, 2)->SetWordWrap(true);
    Grid->OnGetWordWrap = TWordWrapEvent::Of<&TextRenderingTest::WrapRow3>(this);
    auto wraps = [this](Integer col, Integer row) {
        TFont font;
        TBrush brush;
        TCellDrawColors colors;
        TGridDrawState state = 0;
        Grid->GetCellDrawColor(col, row, &font, &brush, colors, true, false, false, state);
        return colors.WordWrap;
    };
    EXPECT_FALSE(wraps(1, 1));
    EXPECT_TRUE(wraps(1, 2));
    EXPECT_TRUE(wraps(2, 3));
}

TEST_F(TextRenderingTest, APasswordCellShowsOneMaskPerCharacter) {
    Grid->OnIsPasswordCell = TIsPasswordCellEvent::Of<&TextRenderingTest::PasswordInColumn1>(this);
    Grid->SetCells(1, 2, "abc");
    Grid->SetCells(2, 2, "***");
    Grid->SetCells(3, 2, "abc");
    TPainted painted(Grid);
    EXPECT_EQ(painted.Cell(1, 2), painted.Cell(2, 2));
    EXPECT_NE(painted.Cell(1, 2), painted.Cell(3, 2));
}

TEST_F(TextRenderingTest, LinksShowUnderlinedInTheLinkColour) {
    Grid->SetURLShow(true);
    Grid->SetURLColor(0x00C000);
    Grid->SetCells(1, 2, "http://example.org");
    Grid->SetCells(2, 2, "example.org");
    TCellProperties* look = Grid->CellProperties(2, 2);
    look->FontColor = 0x00C000;
    look->FontStyle = FontStyle(fsUnderline);
    {
        TPainted painted(Grid);
        EXPECT_EQ(painted.Cell(1, 2), painted.Cell(2, 2)) << "the scheme is hidden";
        EXPECT_GT(painted.CountOf(1, 2, RGB(0, 0xC0, 0)), 0);
    }
    Grid->SetURLFull(true);
    TPainted full(Grid);
    EXPECT_NE(full.Cell(1, 2), full.Cell(2, 2)) << "URLFull shows the scheme";
    EXPECT_GT(full.CountOf(1, 2, RGB(0, 0xC0, 0)), 0);
}

TEST_F(TextRenderingTest, EllipsisOnlyWhereTheTextIsCut) {
    Grid->SetWordWrap(false);
    Grid->SetCells(1, 2, "a text far too long for its cell");
    Grid->SetCells(1, 3, "fits");
    TPainted clipped(Grid);
    Grid->SetEnhTextSize(true);
    TPainted ellipsis(Grid);
    EXPECT_NE(clipped.Cell(1, 2), ellipsis.Cell(1, 2));
    EXPECT_EQ(clipped.Cell(1, 3), ellipsis.Cell(1, 3));
}

// The measured box of a rotated text holds the text's rotated extent plus 6 pixels on each side.
TEST_F(TextRenderingTest, RotatedTextSizes) {
    Grid->SetWordWrap(false);
    Grid->SetCells(1, 1, "Rotated");
    Grid->SetCells(2, 1, "Rotated");
    const TPoint plain = Grid->CellTextSize(1, 1, false, false);
    ASSERT_GT(plain.x, plain.y);
    TCellGraphic* graphic = Grid->CreateCellGraphic(2, 1);
    graphic->CellType = ctRotated;
    const Integer w = plain.x, h = plain.y;
    const double kQuarterTurn = std::atan(1.0);  // 45 degrees
    const struct {
        Integer Angle;
        TPoint Size;
    } cases[] = {
        {0, {w + 12, h + 12}},
        {90, {h + 12, w + 12}},
        {180, {w + 12, h + 12}},
        {45,
         {Integer(w * std::cos(kQuarterTurn)) + Integer(h * std::sin(kQuarterTurn)) + 12,
          Integer(h * std::cos(kQuarterTurn)) + Integer(w * std::sin(kQuarterTurn)) + 12}},
    };
    for (const auto& c : cases) {
        graphic->CellAngle = c.Angle;
        const TPoint size = Grid->CellTextSize(2, 1, false, false);
        EXPECT_EQ(size.x, c.Size.x) << c.Angle;
        EXPECT_EQ(size.y, c.Size.y) << c.Angle;
    }
}

TEST_F(TextRenderingTest, LinesOfMultiLineCells) {
    Grid->SetCells(1, 2, "one");
    Grid->SetCells(2, 2, "a\r\nb\r\nc");
    Grid->SetCells(3, 2, "widest line\r\nb");
    EXPECT_EQ(Grid->MaxLinesInRow(2), 1) << "line breaks count only with Multilinecells";
    Grid->SetMultilinecells(true);
    EXPECT_EQ(Grid->MaxLinesInRow(2), 3);
    EXPECT_EQ(Grid->MaxLinesInRow(5), 1) << "an empty row still has one line";

    Grid->SetCells(1, 3, "widest line");
    const TPoint single = Grid->CellTextSize(1, 3, false, false);
    const TPoint three = Grid->CellTextSize(2, 2, false, false);
    const TPoint two = Grid->CellTextSize(3, 2, false, false);
    EXPECT_EQ(two.x, single.x) << "the widest line";
    EXPECT_EQ(two.y, 2 * single.y);
    EXPECT_EQ(three.y, 3 * single.y);
}

TEST_F(TextRenderingTest, TextFormsForSavingAndLoading) {
    Grid->SetCheckTrue("yes");
    Grid->SetCheckFalse("no");
    Grid->CreateCellGraphic(1, 1)->CellType = ctCheckBox;
    Grid->SetCheckBoxState(1, 1, true);
    Grid->CreateCellGraphic(1, 2)->CellType = ctCheckBox;
    Grid->SetCells(2, 1, "<b>bold</b>");
    Grid->SetCells(3, 1, "{\\rtf1\\ansi {\\b rich} text\\par}");
    Grid->OnSaveCell = TCellSaveLoadEvent::Of<&TextRenderingTest::SaveCell>(this);
    EXPECT_EQ(Grid->GetSaveCellText(1, 1), "yes");
    EXPECT_EQ(Grid->GetSaveCellText(1, 2), "no");
    EXPECT_EQ(Grid->GetSaveCellText(2, 1), "[<b>bold</b>]") << "HTML keeps its tags";
    EXPECT_EQ(Grid->GetSaveCellText(3, 1), "rich text") << "rich text is saved as its plain text";

    Grid->MergeCells(1, 4, 2, 1);
    Grid->OnLoadCell = TCellSaveLoadEvent::Of<&TextRenderingTest::LoadCell>(this);
    Grid->SetLoadedCellText(2, 4, "loaded");
    EXPECT_EQ(Grid->GetRawCell(2, 4), "loaded!") << "stored in the cell named, not its base cell";
    EXPECT_EQ(Grid->GetRawCell(1, 4), "");
}

}  // namespace
