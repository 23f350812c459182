// The grid's painting, read back by pixel: the filler row and the footers under the records, the look of
// selected records, cells drawn by the program with DefaultDrawing off, and the drawing primitives.
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/grid/GridDrawingGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/ui/Bitmap.h"

namespace {

class PaintTest : public DbGridShownTest {
protected:
    // A point inside a cell that its text leaves alone: near the right edge, away from the frame.
    POINT QuietPoint(Integer col, Integer row) {
        const RECT rect = Grid->CellRect(col, row);
        return POINT{rect.right - 4, (rect.top + rect.bottom) / 2};
    }
    TColor PixelOfCell(Integer col, Integer row) {
        TRenderedControl picture(Grid);
        const POINT point = QuietPoint(col, row);
        return picture.Pixel(point.x, point.y);
    }
};

TEST_F(PaintTest, AFillerRowStandsBetweenTheRecordsAndTheFooters) {
    const TColor green = RGBColor(0, 160, 0), aqua = RGBColor(0, 200, 200);
    Grid->Columns()->ColumnAt(1)->SetColor(green);
    Grid->SetFooterColor(aqua);
    Grid->SetFooterRowCount(1);
    const Integer filler = Grid->RowCount() - 2;
    ASSERT_EQ(Grid->FirstDataRow() + 3 + 2, Grid->RowCount());
    const RECT fillerRect = Grid->CellRect(2, filler);
    EXPECT_GT(fillerRect.bottom - fillerRect.top, Grid->DefaultRowHeight()) << "it takes the rest of the height";
    EXPECT_EQ(green, PixelOfCell(2, filler)) << "the column's colour";
    EXPECT_EQ(ColorToRGB(Grid->Color()), PixelOfCell(0, filler)) << "the indicator cell takes the grid's colour";
    EXPECT_EQ(aqua, PixelOfCell(2, filler + 1)) << "the footer's colour";
    // Inside a selection of everything the filler row is highlighted as well.
    Grid->SetFocus();
    Grid->Selection()->SelectEverything();
    EXPECT_EQ(BlendSelectionRGB(green, ColorToRGB(clHighlight), true), PixelOfCell(2, filler));
}

TEST_F(PaintTest, ASelectedRecordShowsTheSelectionColourAndNoIndicatorImage) {
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Grid->SetFocus();
    Data->Next();
    Grid->SelectedRows()->MarkCurrentRow(true);
    Data->First();
    const Integer selected = Grid->FirstDataRow() + 1, other = Grid->FirstDataRow() + 2;
    const TColor window = ColorToRGB(clWindow);
    EXPECT_EQ(BlendSelectionRGB(window, ColorToRGB(clHighlight), true), PixelOfCell(2, selected));
    EXPECT_EQ(window, PixelOfCell(2, other));
    TRenderedControl picture(Grid);
    const RECT indicator = Grid->CellRect(0, selected);
    const RECT inside{indicator.left + 1, indicator.top + 1, indicator.right - 1, indicator.bottom - 1};
    const Integer area = (inside.right - inside.left) * (inside.bottom - inside.top);
    EXPECT_EQ(area, picture.CountOf(inside, RGBColor(64, 64, 64))) << "a plain dark indicator, no arrow";
}

// With DefaultDrawing off the grid still fills the cells and raises the drawing events; the texts are the
// program's to draw.
TEST_F(PaintTest, WithoutDefaultDrawingTheProgramDrawsTheTexts) {
    struct TRecorder {
        Integer Cells = 0, Footers = 0;
        void Cell(TObject*, const RECT&, Integer, TColumnGx*, TGridDrawState) { ++Cells; }
        void Footer(TObject*, Integer, Integer, TColumnGx*, const RECT&, TGridDrawState) { ++Footers; }
    } recorder;
    Grid->OnDrawColumnCell = TDrawColumnGxCellEvent::Of<&TRecorder::Cell>(&recorder);
    Grid->OnDrawFooterCell = TDrawFooterCellEventGx::Of<&TRecorder::Footer>(&recorder);
    Grid->SetFooterRowCount(1);
    Grid->Columns()->ColumnAt(1)->Footer()->SetValueType(fvtStaticText);
    Grid->Columns()->ColumnAt(1)->Footer()->SetValue("Total");
    const RECT name = Grid->CellRect(2, Grid->FirstDataRow());
    const RECT total = Grid->CellRect(2, Grid->RowCount() - 1);
    const TColor text = ColorToRGB(clWindowText);
    for (const bool defaultDrawing : {true, false}) {
        SCOPED_TRACE(defaultDrawing);
        Grid->SetDefaultDrawing(defaultDrawing);
        recorder = TRecorder{};
        TRenderedControl picture(Grid);
        EXPECT_EQ(defaultDrawing, picture.CountOf(name, text) > 0) << "Apple";
        EXPECT_EQ(defaultDrawing, picture.CountOf(total, text) > 0) << "the footer's text";
        EXPECT_EQ(9, recorder.Cells) << "three columns of three records";
        EXPECT_EQ(3, recorder.Footers);
    }
}

// The primitives: a right-aligned line ends 3 pixels before the edge; a text too wide is shortened by one
// more character each try; lightened colours.
TEST_F(PaintTest, TheDrawingPrimitivesPlaceAndShortenTheText) {
    TBitmap bitmap;
    bitmap.SetSize(200, 30);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(RECT{0, 0, 200, 30});
    canvas->Font()->SetColor(clBlack);
    auto rightmostInk = [&](Integer alignment) {
        canvas->FillRect(RECT{0, 0, 200, 30});
        DrawCellText(canvas, RECT{0, 0, 200, 30}, false, false, 0, 0, false, false, 0, alignment, "WWW", 2, 2);
        Integer rightmost = -1;
        for (Integer x = 0; x < 200; ++x)
            for (Integer y = 0; y < 30; ++y)
                if (GetPixel(canvas->Handle(), x, y) == RGB(0, 0, 0)) rightmost = x;
        return rightmost;
    };
    const Integer inkOffset = rightmostInk(taLeftGx) - 2;  // left-aligned text starts at the margin
    EXPECT_EQ(200 - canvas->TextWidth("WWW") - 3 + inkOffset, rightmostInk(taRightGx));

    const Integer seven = canvas->TextWidth("ABCDEFG");
    EXPECT_EQ("ABCDEFG", ShortenTextToWidth("ABCDEFG", canvas, seven));
    EXPECT_EQ("ABCDE...", ShortenTextToWidth("ABCDEFG", canvas, canvas->TextWidth("ABCDE...")));
    EXPECT_EQ("ABC...", ShortenTextToWidth("ABCDEFG", canvas, canvas->TextWidth("ABC...") + 1));
    EXPECT_EQ(RGBColor(216, 216, 216), LightenColorBy(clSilver, 8));
}

// Multi-level titles: the group's caption is painted across its two leaves, above their own captions, and
// each leaf's caption in the lower half of its cell.
TEST_F(PaintTest, AGroupTitleIsPaintedAcrossItsLeavesAboveTheirCaptions) {
    Grid->Columns()->Clear();
    const char* captions[] = {"A|X", "A|Y", "B"};
    for (const char* caption : captions) {
        TColumnGx* column = Grid->Columns()->Add();
        column->SetFieldName("ID");
        column->Title()->SetCaption(caption);
        column->SetWidth(60);
    }
    const TColor red = RGBColor(255, 0, 0);
    Grid->TitleFont()->SetColor(red);
    Grid->SetUseMultiTitle(true);
    TRenderedControl picture(Grid);
    const RECT x = Grid->CellRect(1, 0), y = Grid->CellRect(2, 0);
    const Integer middle = (x.top + x.bottom) / 2;
    EXPECT_GT(picture.CountOf(RECT{x.right - 8, x.top, y.left + 8, middle}, red), 0) << "A over the X|Y line";
    EXPECT_EQ(0, picture.CountOf(RECT{x.right - 8, middle + 1, y.left + 8, x.bottom}, red)) << "below it no text";
    const Integer xCentre = (x.left + x.right) / 2;
    EXPECT_GT(picture.CountOf(RECT{xCentre - 8, middle, xCentre + 8, x.bottom}, red), 0) << "X in its lower half";
    EXPECT_EQ(0, picture.CountOf(RECT{xCentre - 8, x.top, xCentre + 8, middle - 1}, red)) << "nothing above X";
}

}  // namespace
