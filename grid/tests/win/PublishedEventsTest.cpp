// Every event of the editor controls and the floating footer, and the published settings beside them, set
// by a form description: loading binds each to the form's handler, and the grid fires what was bound; the
// picture container a description names gives the cells' IMG tags their pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "celltext/PictureContainer.h"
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
        b.Method<&TEventsForm::ColorSelect>("ColorSelect");
        b.Method<&TEventsForm::ImageSelect>("ImageSelect");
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
    void ColorSelect(TObject*, Integer, Integer, TColor, String) { Log += "ColorSelect;"; }
    void ImageSelect(TObject*, Integer, Integer, Integer) { Log += "ImageSelect;"; }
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
    "    OnColorSelect = ColorSelect\n"
    "    OnImageSelect = ImageSelect\n"
    "    PictureContainer = Pics\n"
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
    "  object Pics: TPictureContainer\n"
    "  end\n"
    "end\n";

TEventsForm* LoadEventsForm() {
    RegisterClasses({TLxStringGrid::StaticClass(), TPictureContainer::StaticClass()});
    TMemoryStream source, binary;
    source.Write(kDescription, Integer(std::strlen(kDescription)));
    source.SetPosition(0);
    ObjectTextToBinary(&source, &binary);
    binary.SetPosition(0);
    auto* form = CreateNew<TEventsForm>(nullptr);
    binary.ReadComponent(form);
    return form;
}

TEST(PublishedEventsTest, AFormDescriptionSetsEachEventAndTheGridFiresIt) {
    auto* form = LoadEventsForm();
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
    grid->OnColorSelect(grid, 1, 1, color, text);
    grid->OnImageSelect(grid, 1, 1, index);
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
              "ColorSelected;ImageSelected;ColorSelect;ImageSelect;UnitChanged;CustomStrToDate;WideEllipsClick;HeaderButtonClick;"
              "FooterButtonClick;FooterCalc;FooterPaint;CreatedFloatingFooter;RichEditSelectionChange;"
              "ControlEditDone;ControlComboList;ControlComboSelect;");
    delete form;
}

// A 24-bit bitmap file of width x height pixels, all white.
std::vector<Byte> WhiteBitmap(Integer width, Integer height) {
    const Integer stride = (width * 3 + 3) / 4 * 4, pixels = stride * height;
    std::vector<Byte> bytes(54 + size_t(pixels), 0xFF);
    auto put = [&](size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + size_t(i)] = Byte(value >> (8 * i));
    };
    put(0, 'B' | ('M' << 8), 2);
    put(2, uint32_t(bytes.size()), 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    put(34, uint32_t(pixels), 4);
    std::fill(bytes.begin() + 38, bytes.begin() + 54, Byte(0));  // resolution and palette counts
    return bytes;
}

TEST(PublishedEventsTest, TheNamedPictureContainerShowsItsPicturesInCells) {
    auto* form = LoadEventsForm();
    auto* grid = dynamic_cast<TLxStringGrid*>(form->FindComponent("Grid1"));
    auto* pictures = dynamic_cast<TPictureContainer*>(form->FindComponent("Pics"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(grid->PictureContainer(), pictures);
    grid->SetParent(form);
    grid->HandleNeeded();

    TPictureItem* item = pictures->Items()->Add();
    item->SetName("wide");
    const std::vector<Byte> bitmap = WhiteBitmap(150, 12);
    TMemoryStream stream;
    stream.WriteBuffer(bitmap.data(), Integer(bitmap.size()));
    stream.SetPosition(0);
    item->Picture()->LoadFromStream(&stream);
    ASSERT_EQ(item->Picture()->Width(), 150);

    grid->SetCells(1, 1, "<IMG src=\"wide\">");
    const Integer withPicture = grid->CellTextSize(1, 1, false, false).x;
    EXPECT_GE(withPicture, 150);

    delete pictures;  // the grid lets go of a container that goes
    EXPECT_EQ(grid->PictureContainer(), nullptr);
    EXPECT_LT(grid->CellTextSize(1, 1, false, false).x, 150);
    delete form;
}

}  // namespace
