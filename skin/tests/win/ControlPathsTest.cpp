// Control skins on the controls of a skinned form, painted through their windows and read back: the tab
// set and the page control, bit and speed buttons, group boxes and panels, the track bar's thumb, combo
// boxes of element styles 1 and 2 and the simple combo box's list, and the scroll-bar overlays.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TabSet.h"
#include "skin/controls/SkinButtons.h"
#include "skin/controls/WinSubClass.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/tests/win/SkinFixture.h"

namespace {

// The Steel skin's colours.
constexpr TColor kFace = RGB(214, 219, 226), kShadow = RGB(124, 134, 150), kWhite = RGB(255, 255, 255),
                 kHot = RGB(96, 140, 200);

class ControlPathsTest : public SkinnedFormsTest {
protected:
    TForm* MakeForm() {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetCaption("Controls");
        form->SetBounds(80, 80, 460, 340);
        Forms.push_back(form);
        return form;
    }
    template <class T>
    T* Add(TForm* form, RECT bounds) {
        auto* control = new T(form);
        control->SetBoundsRect(bounds);
        control->SetParent(form);
        return control;
    }
    // The control skin a form skin gave a component (or, for a skin of a bare window, the component's
    // window), or null.
    static TSkinControl* SkinOf(TWndSkinForm* formSkin, TComponent* component) {
        auto* windowed = dynamic_cast<TWinControl*>(component);
        for (Integer i = 0; i < formSkin->ControlCount(); ++i) {
            TSkinControl* skin = formSkin->Controls(i);
            if (skin->Control() == component || skin->GraphicControl() == component) return skin;
            if (!skin->Control() && windowed && windowed->HandleAllocated() && skin->Handle() == windowed->Handle())
                return skin;
        }
        return nullptr;
    }
    static String SkinClassOf(TWndSkinForm* formSkin, TComponent* component) {
        TSkinControl* skin = SkinOf(formSkin, component);
        return skin ? skin->ClassName() : String();
    }
    // A window's pixel after everything pending was painted.
    static TColor Painted(HWND wnd, Integer x, Integer y) {
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return WindowPixel(wnd, x, y);
    }
};

TEST_F(ControlPathsTest, ATabSetAndAPageControlAreDrawnFromTheSkinsTabImage) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* tabSet = Add<TTabSet>(form, RECT{10, 200, 300, 221});
    tabSet->Tabs()->Add("One");
    tabSet->Tabs()->Add("Two");
    tabSet->SetTabIndex(0);
    auto* pages = Add<TPageControl>(form, RECT{10, 10, 300, 180});
    for (const char* caption : {"First", "Second"}) {
        auto* page = new TTabSheet(form);
        page->SetCaption(caption);
        page->SetPageControl(pages);
    }
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    EXPECT_EQ(SkinClassOf(skin, tabSet), "TSkinTab31");
    EXPECT_EQ(SkinClassOf(skin, pages), "TSkinTab");
    EXPECT_TRUE(SkinOf(skin, tabSet->Scroller())) << "the tab set's arrows get an up-down skin";

    // The skin lays the tabs out itself: from the start margin, each as wide as its caption and 9 pixels.
    TBitmap probe;
    probe.Canvas()->SetFont(tabSet->Font());
    const Integer first = tabSet->StartMargin(), second = first + probe.Canvas()->TextWidth("One") + 9;
    HWND wnd = tabSet->Handle();
    EXPECT_EQ(Painted(wnd, first, 10), kShadow) << "the first tab's side";
    EXPECT_EQ(Painted(wnd, first + 2, 10), kWhite) << "the selected tab: frame 2";
    EXPECT_EQ(Painted(wnd, second, 10), kShadow) << "the second tab's side";
    EXPECT_EQ(Painted(wnd, second + 2, 10), kFace) << "a tab not selected: frame 1";

    // The page control's tab strip: the focused tab from frame 2 as well.
    RECT tab{};
    SendMessageW(pages->Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    EXPECT_EQ(Painted(pages->Handle(), tab.left + 3, (tab.top + tab.bottom) / 2), kWhite);
}

}  // namespace
