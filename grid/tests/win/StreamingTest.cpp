// A grid read from a form image with the properties the tester's record windows store, and loading's
// effects: remembered fixed counts, the look applied, options moved to the navigation settings.
#include "grid/tests/win/GridFixture.h"

#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace {

void LoadFromText(TLxStringGrid& grid, const std::string& text) {
    TStringStream in(text), binary;
    ObjectTextToBinary(&in, &binary);
    binary.SetPosition(0);
    binary.ReadComponent(&grid);
}

TEST(GridStreamingTest, RecordWindowGridLoadsFromItsFormImage) {
    const std::string text =
        "object SGData: TLxStringGrid\n"
        "  Align = alClient\n"
        "  ColCount = 16\n"
        "  ColWidths = (\n    64\n    67\n    64)\n"
        "  Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goRowSelect, goAlwaysShowEditor]\n"
        "  ScrollBars = ssBoth\n"
        "  DefaultAlignment = taCenter\n"
        "  VAlignment = vtaCenter\n"
        "  FixedRowHeight = 22\n"
        "  FixedFont.Height = -11\n"
        "  FixedFont.Name = 'Tahoma'\n"
        "  FixedFont.Style = [fsBold]\n"
        "  FloatFormat = '%.2f'\n"
        "  FilterDropDownClear = '(All)'\n"
        "  ControlLook.FixedGradientHoverFrom = 8421504\n"
        "  ControlLook.FixedGradientHoverTo = 16777215\n"
        "  ControlLook.FixedGradientDownFrom = 8421504\n"
        "  ControlLook.FixedGradientDownTo = 12632256\n"
        "  ScrollProportional = True\n"
        "  ScrollSynch = True\n"
        "  Look = glLarch\n"
        "  Version = '5.8.0.2'\n"
        "end\n";
    TLxStringGrid grid(nullptr);
    LoadFromText(grid, text);
    EXPECT_EQ(grid.ColCount(), 16);
    EXPECT_EQ(grid.ColWidths(1), 67);
    EXPECT_EQ(grid.DefaultAlignment(), taCenter);
    EXPECT_EQ(grid.VAlignment(), vtaCenter);
    EXPECT_EQ(grid.FixedFont()->Name(), "Tahoma");
    EXPECT_TRUE(grid.ScrollProportional());
    EXPECT_TRUE(grid.HasOption(goRowSelect));
    EXPECT_FALSE(grid.HasOption(goAlwaysShowEditor));
    EXPECT_TRUE(grid.Navigation()->AlwaysEdit);
    EXPECT_EQ(grid.Look(), glLarch);
    // The look is applied again after loading, so its header colours replace the stored ones.
    TLxStringGrid fresh(nullptr);
    fresh.SetLook(glLarch);
    EXPECT_EQ(grid.ControlLook()->FixedGradientTo(), fresh.ControlLook()->FixedGradientTo());
    EXPECT_EQ(grid.ControlLook()->FixedGradientDownTo(), fresh.ControlLook()->FixedGradientDownTo());
    EXPECT_EQ(grid.FixedRowsSaved(), 1);
    EXPECT_EQ(grid.MaxRowCount(), grid.RowCount());
}

TEST(GridStreamingTest, StoredHeaderColoursSurviveWithoutALook) {
    TLxStringGrid grid(nullptr);
    LoadFromText(grid,
                 "object G: TLxStringGrid\n"
                 "  ControlLook.FixedGradientDownFrom = 8421504\n"
                 "  ControlLook.FixedGradientDownTo = 12632256\n"
                 "end\n");
    EXPECT_EQ(grid.ControlLook()->FixedGradientDownFrom(), clGray);
    EXPECT_EQ(grid.ControlLook()->FixedGradientDownTo(), clSilver);
    EXPECT_EQ(grid.EffectiveFixedGradient().DownTo, clSilver);
}

}  // namespace
