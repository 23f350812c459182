// The tab-family controls read from one form description: the page control and its pages, the tab control,
// the header control with its sections, and the tab set with its scroll arrows.
#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HeaderControl.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TabSet.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/TestServices.h"

namespace {

class TTabsForm : public TForm {
    HX_CLASS(TTabsForm, TForm)
public:
    explicit TTabsForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("PageControl1", &TTabsForm::PageControl1);
        b.Field("TabSheet1", &TTabsForm::TabSheet1);
        b.Field("TabSheet2", &TTabsForm::TabSheet2);
        b.Field("TabSheet3", &TTabsForm::TabSheet3);
        b.Field("Edit1", &TTabsForm::Edit1);
        b.Field("TabControl1", &TTabsForm::TabControl1);
        b.Field("HeaderControl1", &TTabsForm::HeaderControl1);
        b.Field("TabSet1", &TTabsForm::TabSet1);
        b.Method<&TTabsForm::TabChange>("TabChange");
        b.Method<&TTabsForm::TabChanging>("TabChanging");
        b.Method<&TTabsForm::HeaderSectionClick>("HeaderSectionClick");
        b.Method<&TTabsForm::HeaderSectionResize>("HeaderSectionResize");
        b.Method<&TTabsForm::TabSetChange>("TabSetChange");
        b.Method<&TTabsForm::TabSetClick>("TabSetClick");
    }

    TPageControl* PageControl1 = nullptr;
    TTabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
    TEdit* Edit1 = nullptr;
    TTabControl* TabControl1 = nullptr;
    THeaderControl* HeaderControl1 = nullptr;
    TTabSet* TabSet1 = nullptr;

    String Log;
    bool Refuse = false;

    void TabChange(TObject* sender) { Log += NameOf(sender) + ".OnChange;"; }
    void TabChanging(TObject* sender, bool& allow) {
        Log += NameOf(sender) + ".OnChanging;";
        allow = !Refuse;
    }
    void HeaderSectionClick(THeaderControl* sender, THeaderSection* section) {
        Log += NameOf(sender) + ".OnSectionClick(" + section->Text() + ");";
    }
    void HeaderSectionResize(THeaderControl* sender, THeaderSection* section) {
        Log += NameOf(sender) + ".OnSectionResize(" + std::to_string(section->Width()) + ");";
    }
    void TabSetChange(TObject* sender, Integer newTab, bool& allow) {
        Log += NameOf(sender) + ".OnChange(" + std::to_string(newTab) + ");";
        allow = !Refuse;
    }
    void TabSetClick(TObject* sender) { Log += NameOf(sender) + ".OnClick;"; }

    String TakeLog() {
        String log;
        log.swap(Log);
        return log;
    }
};
HX_COMPONENT_IMPL(TTabsForm)

String TabText(TCustomTabControl* control, Integer index) {
    wchar_t buffer[64]{};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(control->Handle(), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return FromWin(buffer);
}

Integer TabCount(TCustomTabControl* control) {
    return static_cast<Integer>(SendMessageW(control->Handle(), TCM_GETITEMCOUNT, 0, 0));
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class TabsTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterClasses({TTabsForm::StaticClass(), TPageControl::StaticClass(), TTabSheet::StaticClass(),
                         TTabControl::StaticClass(), THeaderControl::StaticClass(), TTabSet::StaticClass(),
                         TEdit::StaticClass()});
        Form = New<TTabsForm>(nullptr);
        Form->Show();
        Pump();
        Form->TakeLog();
    }
    void TearDown() override {
        FreeAndNil(Form);
        Pump();
    }
    void Pump() { Application->ProcessMessages(); }
    // Both before the pump: some system controls wait for the release inside their press handling.
    void ClickAt(TWinControl* control, POINT point) {
        PostMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        PostMessageW(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        Pump();
    }
    TColor PixelAt(TWinControl* control, POINT point) {
        TBitmap shot;
        shot.SetSize(control->Width(), control->Height());
        control->PaintTo(shot.Canvas()->Handle(), 0, 0);
        return shot.Canvas()->Pixels(point.x, point.y);
    }

    TTabsForm* Form = nullptr;
};

TEST_F(TabsTest, APageControlShowsItsActivePageInTheDisplayAreaAndTabsForThePagesThatHaveOne) {
    TPageControl* pages = Form->PageControl1;
    ASSERT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet2) << "as described";
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    ASSERT_EQ(TabCount(pages), 2) << "the third page has no tab";
    EXPECT_EQ(TabText(pages, 0), "参数");
    EXPECT_EQ(TabText(pages, 1), "通讯");
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Form->TabSheet2->Visible());
    EXPECT_FALSE(Form->TabSheet1->Visible());
    const RECT display = pages->DisplayRect();
    EXPECT_EQ(Form->TabSheet2->BoundsRect().top, display.top);
    EXPECT_EQ(Form->TabSheet2->Width(), display.right - display.left) << "a page fills the display area";
    EXPECT_EQ(Form->Edit1->Parent(), Form->TabSheet2);

    Form->TabSheet1->SetCaption("设置");
    EXPECT_EQ(TabText(pages, 0), "设置") << "a page's caption is its tab's text";
    Form->TabSheet3->SetTabVisible(true);
    EXPECT_EQ(TabCount(pages), 3);
    EXPECT_EQ(Form->TabSheet3->TabIndex(), 2);
    Form->TabSheet1->SetPageIndex(2);
    EXPECT_EQ(TabText(pages, 2), "设置") << "pages keep their tabs in page order";
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet2);
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0), 0) << "the selection follows the active page";
}

TEST_F(TabsTest, PickingATabAsksOnChangingAndShowsItsPage) {
    TPageControl* pages = Form->PageControl1;
    ClickAt(pages, Centre(pages->TabRect(0)));
    EXPECT_EQ(Form->TakeLog(), "PageControl1.OnChanging;PageControl1.OnChange;");
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet1);
    EXPECT_TRUE(Form->TabSheet1->Visible());
    EXPECT_FALSE(Form->TabSheet2->Visible());

    Form->Refuse = true;
    ClickAt(pages, Centre(pages->TabRect(1)));
    EXPECT_EQ(Form->TakeLog(), "PageControl1.OnChanging;");
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet1) << "OnChanging kept the page";
    EXPECT_EQ(SendMessageW(pages->Handle(), TCM_GETCURSEL, 0, 0), 0);

    Form->Refuse = false;
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet2);
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet1) << "round the end, past the page without a tab";
    EXPECT_EQ(Form->TakeLog(),
              "PageControl1.OnChanging;PageControl1.OnChange;PageControl1.OnChanging;PageControl1.OnChange;");

    pages->SetActivePage(Form->TabSheet2);
    EXPECT_EQ(Form->TakeLog(), "") << "a page set by the program fires nothing";
    delete Form->TabSheet2;
    Form->TabSheet2 = nullptr;
    Form->Edit1 = nullptr;
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), Form->TabSheet3) << "the next page shows when the active one goes";
    EXPECT_TRUE(Form->TabSheet3->Visible());
    EXPECT_EQ(TabCount(pages), 1);
}

TEST_F(TabsTest, ATabControlKeepsItsTabsAndSelectionAcrossItsWindows) {
    TTabControl* tabs = Form->TabControl1;
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(TabCount(tabs), 3);
    EXPECT_TRUE(GetWindowLongW(tabs->Handle(), GWL_STYLE) & TCS_BOTTOM);
    const RECT display = tabs->DisplayRect();
    EXPECT_LT(display.bottom, tabs->ClientHeight() - 10) << "the tabs lie below the display area";

    tabs->Tabs()->Add("D");
    EXPECT_EQ(TabCount(tabs), 4);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(tabs->IndexOfTabAt(Centre(tabs->TabRect(3)).x, Centre(tabs->TabRect(3)).y), 3);
    ClickAt(tabs, Centre(tabs->TabRect(3)));
    EXPECT_EQ(Form->TakeLog(), "TabControl1.OnChanging;TabControl1.OnChange;");
    EXPECT_EQ(tabs->TabIndex(), 3);

    tabs->SetTabPosition(tpTop);  // a new window
    EXPECT_EQ(tabs->TabIndex(), 3);
    EXPECT_EQ(TabText(tabs, 3), "D");
    tabs->Tabs()->Delete(3);
    EXPECT_EQ(tabs->TabIndex(), 2) << "the selection stays within the tabs";
    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
    EXPECT_EQ(Form->TakeLog(), "");
}

TEST_F(TabsTest, HeaderSectionsAreTheWindowsItemsAndKeepTheirWidthLimits) {
    THeaderControl* header = Form->HeaderControl1;
    ASSERT_EQ(SendMessageW(header->Handle(), HDM_GETITEMCOUNT, 0, 0), 3);
    HDITEMW item{};
    wchar_t text[32]{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(header->Handle(), HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(FromWin(text), "B");
    EXPECT_EQ(item.cxy, 60);
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_CENTER);
    EXPECT_EQ(header->Sections()->Items(2)->Left(), 140);

    RECT r{};
    SendMessageW(header->Handle(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    ClickAt(header, Centre(r));
    SendMessageW(header->Handle(), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    ClickAt(header, Centre(r));
    EXPECT_EQ(Form->TakeLog(), "HeaderControl1.OnSectionClick(时间);") << "the second section takes no clicks";

    // The user drags the first section's right edge 100 pixels on: its greatest width holds.
    const Integer y = header->Height() / 2;
    PostMessageW(header->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(79, y));
    PostMessageW(header->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(179, y));
    PostMessageW(header->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(179, y));
    Pump();
    EXPECT_EQ(Form->TakeLog(), "HeaderControl1.OnSectionResize(120);");
    EXPECT_EQ(header->Sections()->Items(0)->Width(), 120);
    item.mask = HDI_WIDTH;
    SendMessageW(header->Handle(), HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.cxy, 120) << "the window follows the limit";

    header->Sections()->Items(0)->SetWidth(10);
    EXPECT_EQ(header->Sections()->Items(0)->Width(), 40) << "the least width";
}

TEST_F(TabsTest, ATabSetSelectsByClickScrollsItsTabsAndPaintsTheSelectedTabJoined) {
    TTabSet* tabs = Form->TabSet1;
    ASSERT_GT(tabs->ComponentCount(), 0);
    EXPECT_EQ(tabs->Components(0), tabs->Scroller()) << "the arrows are the first component it owns";
    EXPECT_TRUE(tabs->Scroller()->Visible()) << "six tabs do not fit in 140 pixels";
    EXPECT_EQ(tabs->Scroller()->Parent(), tabs);
    const Integer shown = tabs->VisibleTabs();
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown, 6);
    EXPECT_LE(tabs->ItemRect(shown - 1).right, tabs->Scroller()->Left());

    ClickAt(tabs, Centre(tabs->ItemRect(1)));
    EXPECT_EQ(Form->TakeLog(), "TabSet1.OnChange(1);TabSet1.OnClick;");
    EXPECT_EQ(tabs->TabIndex(), 1);
    Form->Refuse = true;
    ClickAt(tabs, Centre(tabs->ItemRect(0)));
    EXPECT_EQ(tabs->TabIndex(), 1) << "OnChange kept the tab";
    Form->Refuse = false;
    Form->TakeLog();

    // Below the captions, inside the slanted sides.
    const POINT selectedInside{tabs->ItemRect(1).left + 6, tabs->TabHeight() - 3};
    const POINT unselectedInside{tabs->ItemRect(0).left + 6, tabs->TabHeight() - 3};
    EXPECT_EQ(PixelAt(tabs, selectedInside), ColorToRGB(tabs->SelectedColor()));
    EXPECT_EQ(PixelAt(tabs, unselectedInside), ColorToRGB(tabs->UnselectedColor()));
    EXPECT_EQ(PixelAt(tabs, POINT{tabs->ItemRect(1).left + 6, 0}), ColorToRGB(tabs->SelectedColor()))
        << "the selected tab opens the line it hangs from";
    EXPECT_EQ(PixelAt(tabs, POINT{tabs->ItemRect(0).left + 6, 0}), ColorToRGB(clWindowFrame));

    ClickAt(tabs->Scroller(), POINT{tabs->Scroller()->Width() - 3, 3});
    EXPECT_EQ(tabs->FirstIndex(), 1) << "the right arrow shows later tabs";
    ClickAt(tabs->Scroller(), POINT{2, 3});
    EXPECT_EQ(tabs->FirstIndex(), 0);
    tabs->SetTabIndex(5);
    EXPECT_GT(tabs->FirstIndex(), 0);
    EXPECT_LT(5, tabs->FirstIndex() + tabs->VisibleTabs()) << "a selected tab is brought into view";
    EXPECT_EQ(Form->TakeLog(), "TabSet1.OnChange(5);");

    tabs->SetWidth(600);
    tabs->SetFirstIndex(0);
    EXPECT_EQ(tabs->VisibleTabs(), 6);
    EXPECT_FALSE(tabs->Scroller()->Visible()) << "no arrows when every tab fits";
    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
}

}  // namespace
