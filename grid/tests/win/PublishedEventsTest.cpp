// Every event of the editor controls and the floating footer, and the published settings beside them, set
// by a form description: loading binds each to the form's handler, and the grid fires what was bound.
#include <gtest/gtest.h>

#include <cstring>

#include "grid/model/LxGrid.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Forms.h"

namespace {

class TEventsForm : public TForm {
    HX_CLASS(TEventsForm, TForm)
public:
    explicit TEventsForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Method<&TEventsForm::ComboChange>("ComboChange");
        b.Method<&TEventsForm::ComboCloseUp>("ComboCloseUp");
        b.Method<&TEventsForm::ComboObjectChange>("ComboObjectChange");
        b.Method<&TEventsForm::SpinClick>("SpinClick");
        b.Method<&TEventsForm::FloatSpinClick>("FloatSpinClick");
        b.Method<&TEventsForm::DateSpinClick>("DateSpinClick");
        b.Method<&TEventsForm::TimeSpinClick>("TimeSpinClick");
        b.Method<&TEventsForm::ColorSelected>("ColorSelected");
        b.Method<&TEventsForm::ImageSelected>("ImageSelected");
        b.Method<&TEventsForm::UnitChanged>("UnitChanged");
        b.Method<&TEventsForm::CustomStrToDate>("CustomStrToDate");
        b.Method<&TEventsForm::WideEllipsClick>("WideEllipsClick");
        b.Method<&TEventsForm::HeaderButtonClick>("HeaderButtonClick");
        b.Method<&TEventsForm::FooterButtonClick>("FooterButtonClick");
        b.Method<&TEventsForm::FooterCalc>("FooterCalc");
        b.Method<&TEventsForm::FooterPaint>("FooterPaint");
        b.Method<&TEventsForm::CreatedFloatingFooter>("CreatedFloatingFooter");
        b.Method<&TEventsForm::RichEditSelectionChange>("RichEditSelectionChange");
        b.Method<&TEventsForm::ControlEditDone>("ControlEditDone");
        b.Method<&TEventsForm::ControlComboList>("ControlComboList");
        b.Method<&TEventsForm::ControlComboSelect>("ControlComboSelect");
    }
    void ComboChange(TObject*, Integer, Integer, Integer, String) { Log += "ComboChange;"; }
    void ComboCloseUp(TObject*, Integer, Integer) { Log += "ComboCloseUp;"; }
    void ComboObjectChange(TObject*, Integer, Integer, Integer, String, TObject*) { Log += "ComboObjectChange;"; }
    void SpinClick(TObject*, Integer, Integer, Integer, bool) { Log += "SpinClick;"; }
    void FloatSpinClick(TObject*, Integer, Integer, double, bool) { Log += "FloatSpinClick;"; }
    void DateSpinClick(TObject*, Integer, Integer, TDateTime, bool) { Log += "DateSpinClick;"; }
    void TimeSpinClick(TObject*, Integer, Integer, TDateTime, bool) { Log += "TimeSpinClick;"; }
    void ColorSelected(TObject*, Integer, Integer, TColor&, String&) { Log += "ColorSelected;"; }
    void ImageSelected(TObject*, Integer, Integer, Integer&) { Log += "ImageSelected;"; }
    void UnitChanged(TObject*, Integer, Integer, String) { Log += "UnitChanged;"; }
    void CustomStrToDate(TObject*, String, TDateTime&) { Log += "CustomStrToDate;"; }
    void WideEllipsClick(TObject*, Integer, Integer, WideString&) { Log += "WideEllipsClick;"; }
    void HeaderButtonClick(TObject*, Integer, Integer, Integer) { Log += "HeaderButtonClick;"; }
    void FooterButtonClick(TObject*, Integer, Integer, Integer) { Log += "FooterButtonClick;"; }
    void FooterCalc(TObject*, Integer, Integer, String&) { Log += "FooterCalc;"; }
    void FooterPaint(TObject*, Integer, TCanvas*, RECT) { Log += "FooterPaint;"; }
    void CreatedFloatingFooter(TObject*) { Log += "CreatedFloatingFooter;"; }
    void RichEditSelectionChange(TObject*) { Log += "RichEditSelectionChange;"; }
    void ControlEditDone(TObject*, Integer, Integer, const String&, const String&, const String&) {
        Log += "ControlEditDone;";
    }
    void ControlComboList(TObject*,
                          Integer,
                          Integer,
                          const String&,
                          const String&,
                          const String&,
                          TStrings*,
                          bool&,
                          Integer&) {
        Log += "ControlComboList;";
    }
    void ControlComboSelect(TObject*, Integer, Integer, Integer, const String&, const String&) {
        Log += "ControlComboSelect;";
    }

    String Log;
};
HX_COMPONENT_IMPL(TEventsForm)

const char* const kDescription =
    "object EventsForm: TEventsForm\n"
    "  object Grid1: TLxStringGrid\n"
    "    OemConvert = True\n"
    "    SelectionResizer = True\n"
    "    OnComboChange = ComboChange\n"
    "    OnComboCloseUp = ComboCloseUp\n"
    "    OnComboObjectChange = ComboObjectChange\n"
    "    OnSpinClick = SpinClick\n"
    "    OnFloatSpinClick = FloatSpinClick\n"
    "    OnDateSpinClick = DateSpinClick\n"
    "    OnTimeSpinClick = TimeSpinClick\n"
    "    OnColorSelected = ColorSelected\n"
    "    OnImageSelected = ImageSelected\n"
    "    OnUnitChanged = UnitChanged\n"
    "    OnCustomStrToDate = CustomStrToDate\n"
    "    OnWideEllipsClick = WideEllipsClick\n"
    "    OnDropDownHeaderButtonClick = HeaderButtonClick\n"
    "    OnDropDownFooterButtonClick = FooterButtonClick\n"
    "    OnFooterCalc = FooterCalc\n"
    "    OnFooterPaint = FooterPaint\n"
    "    OnCreatedFloatingFooter = CreatedFloatingFooter\n"
    "    OnRichEditSelectionChange = RichEditSelectionChange\n"
    "    OnControlEditDone = ControlEditDone\n"
    "    OnControlComboList = ControlComboList\n"
    "    OnControlComboSelect = ControlComboSelect\n"
    "  end\n"
    "end\n";

TEST(PublishedEventsTest, AFormDescriptionSetsEachEventAndTheGridFiresIt) {
    RegisterClasses({TLxStringGrid::StaticClass()});
    TMemoryStream source, binary;
    source.Write(kDescription, Integer(std::strlen(kDescription)));
    source.SetPosition(0);
    ObjectTextToBinary(&source, &binary);
    binary.SetPosition(0);
    auto* form = CreateNew<TEventsForm>(nullptr);
    binary.ReadComponent(form);
    auto* grid = dynamic_cast<TLxStringGrid*>(form->FindComponent("Grid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->OemConvert());
    EXPECT_TRUE(grid->SelectionResizer());

    TColor color = clRed;
    String text;
    Integer index = 0;
    TDateTime date = 0;
    WideString wide;
    bool edit = true;
    Integer count = 8;
    grid->OnComboChange(grid, 1, 1, 0, "a");
    grid->OnComboCloseUp(grid, 1, 1);
    grid->OnComboObjectChange(grid, 1, 1, 0, "a", nullptr);
    grid->OnSpinClick(grid, 1, 1, 2, true);
    grid->OnFloatSpinClick(grid, 1, 1, 2.5, true);
    grid->OnDateSpinClick(grid, 1, 1, date, true);
    grid->OnTimeSpinClick(grid, 1, 1, date, false);
    grid->OnColorSelected(grid, 1, 1, color, text);
    grid->OnImageSelected(grid, 1, 1, index);
    grid->OnUnitChanged(grid, 1, 1, "mm");
    grid->OnCustomStrToDate(grid, "1.1.2000", date);
    grid->OnWideEllipsClick(grid, 1, 1, wide);
    grid->OnDropDownHeaderButtonClick(grid, 1, 1, 0);
    grid->OnDropDownFooterButtonClick(grid, 1, 1, 0);
    grid->OnFooterCalc(grid, 1, 1, text);
    grid->OnFooterPaint(grid, 1, nullptr, RECT{});
    grid->OnCreatedFloatingFooter(grid);
    grid->OnRichEditSelectionChange(grid);
    grid->OnControlEditDone(grid, 1, 1, "id", "EDIT", "v");
    grid->OnControlComboList(grid, 1, 1, "id", "COMBO", "v", nullptr, edit, count);
    grid->OnControlComboSelect(grid, 1, 1, 0, "id", "v");
    EXPECT_EQ(form->Log,
              "ComboChange;ComboCloseUp;ComboObjectChange;SpinClick;FloatSpinClick;DateSpinClick;TimeSpinClick;"
              "ColorSelected;ImageSelected;UnitChanged;CustomStrToDate;WideEllipsClick;HeaderButtonClick;"
              "FooterButtonClick;FooterCalc;FooterPaint;CreatedFloatingFooter;RichEditSelectionChange;"
              "ControlEditDone;ControlComboList;ControlComboSelect;");
    delete form;
}

}  // namespace
