// Control skins on their own: the base's message flow (switching off and on, captions, colours), the
// class-to-kind table, the popup-menu frame, the scroll-bar geometry and the small frame tables.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ExtCtrls.h"
#include "skin/controls/SkinBoxes.h"
#include "skin/controls/SkinRanges.h"
#include "skin/controls/SkinScrollBars.h"
#include "skin/controls/WinSubClass.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinPopMenu.h"
#include "skin/tests/win/SkinFixture.h"

namespace {

// Counts its paints; the base does the rest.
class TCountingSkin : public TSkinControl {
    HX_CLASS(TCountingSkin, TSkinControl)
public:
    explicit TCountingSkin(TComponent* owner) : TSkinControl(owner) {}
    void Paint(HDC, const TRect&) override { ++Paints; }
    Integer Paints = 0;
};
HX_CLASS_IMPL(TCountingSkin)

class ControlSkinTest : public testing::Test {
protected:
    void SetUp() override {
        Data = new TSkinData(nullptr);
        ASSERT_TRUE(LoadPacked(*Data, SteelSkin()));
        Form = CreateNew<TForm>(nullptr);
        Form->SetBounds(50, 50, 300, 200);
        FormSkin = new TWndSkinForm(Form);
        FormSkin->SetHandle(Form->Handle());
        FormSkin->AttachForm(Data, Form);
    }
    void TearDown() override {
        FreeAndNil(Form);
        FreeAndNil(Data);
        FinishSkinManageUnit();
    }
    TSkinData* Data = nullptr;
    TForm* Form = nullptr;
    TWndSkinForm* FormSkin = nullptr;
};

}  // namespace

TEST_F(ControlSkinTest, TheSkinCanBeSwitchedOffAndKeepsTheCaption) {
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetCaption("Before");
    auto* skin = new TCountingSkin(button);
    skin->AttachControl(FormSkin, Data, true, FormSkin->Canvas());
    EXPECT_EQ(button->Color(), Data->ColorButtonFace);
    EXPECT_EQ(skin->CaptionText(), u"Before");
    button->Perform(WM_PAINT, 0, 0);
    EXPECT_EQ(skin->Paints, 1);

    button->Perform(WM_SKIN_CONTROL, 0, 0);
    button->Perform(WM_PAINT, 0, 0);
    button->SetCaption("While off");
    EXPECT_EQ(skin->Paints, 1);  // off: the control paints alone
    EXPECT_EQ(skin->CaptionText(), u"Before");
    button->Perform(WM_SKIN_CONTROL, 1, 0);
    button->SetCaption("After");
    EXPECT_EQ(skin->CaptionText(), u"After");

    skin->Restore();
    EXPECT_EQ(button->Color(), clBtnFace);
    EXPECT_EQ(FormSkin->ControlCount(), 1);
    FreeAndNil(skin);
    EXPECT_EQ(FormSkin->ControlCount(), 0);
    button->SetCaption("Own handler again");  // reaches the button without the freed skin
    EXPECT_EQ(button->Caption(), "Own handler again");
}

TEST_F(ControlSkinTest, TheColourIsNotGivenBackAfterTheWindowWentAway) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetColor(clYellow);
    auto* skin = new TCountingSkin(panel);
    skin->AttachControl(FormSkin, Data, true, FormSkin->Canvas());
    EXPECT_EQ(panel->Color(), Data->ColorButtonFace);
    DestroyWindow(panel->Handle());
    EXPECT_EQ(skin->State(), scDestroyed);
    EXPECT_EQ(panel->Color(), clYellow);  // Restore ran at WM_NCDESTROY
    panel->SetColor(clRed);
    FormSkin->Unskin();
    EXPECT_EQ(panel->Color(), clRed);
}

TEST_F(ControlSkinTest, TheClassTableDecidesBeforeTheClassChain) {
    auto* listed = new TPanel(Form);
    listed->SetParent(Form);
    auto* inner = new TCheckBox(listed);
    inner->SetParent(listed);
    auto* checking = new TPanel(Form);
    checking->SetParent(Form);
    auto* blank = new TPanel(Form);
    blank->SetParent(Form);
    Data->Skin3rd()->Clear();
    Data->Skin3rd()->Add("tpanel=nil");
    EXPECT_TRUE(FormSkin->SkinBySkin3rd("TPanel", listed));
    FormSkin->SkinComponent(listed, Form);
    EXPECT_FALSE(FormSkin->HasControlSkin(listed));  // "nil": no skin of its own...
    EXPECT_TRUE(FormSkin->HasControlSkin(inner));    // ...but its components get theirs
    Data->Skin3rd()->Clear();
    Data->Skin3rd()->Add("TPanel=checkbox");
    FormSkin->SkinComponent(checking, Form);
    ASSERT_TRUE(FormSkin->HasControlSkin(checking));
    EXPECT_EQ(FormSkin->Controls(FormSkin->ControlCount() - 1)->ClassName(), "TSkinCheckBox");
    Data->Skin3rd()->Clear();
    Data->Skin3rd()->Add("TPanel=panel ");  // a kind with a trailing blank is no kind, yet it ends the chain
    FormSkin->SkinComponent(blank, Form);
    EXPECT_FALSE(FormSkin->HasControlSkin(blank));
    Data->Skin3rd()->Clear();
    FormSkin->Unskin();
}

TEST_F(ControlSkinTest, APopupMenuWindowGetsTheSkinsFrameWhenPrinted) {
    HWND menu = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    EnsureSkinManager()->Active = true;
    TWndSkinPopMenu popup;
    popup.Attach(menu, Data, nullptr);
    EXPECT_EQ(SendMessageW(menu, WM_SKIN_QUERY, 0, 0), 1);
    TBitmap target;
    target.SetSize(60, 40);
    SendMessageW(menu, WM_PRINT, reinterpret_cast<WPARAM>(SkinDC(&target)), PRF_CLIENT | PRF_NONCLIENT);
    EXPECT_EQ(PixelOf(&target, 0, 0), RGB(124, 134, 150));  // the [MenuBackground] frame's outer ring
    EXPECT_EQ(TWndSkinPopMenu::Unclaimed(), &popup);        // painted before its menu was known
    TWndSkinPopMenu::Claim(reinterpret_cast<HMENU>(1));
    EXPECT_EQ(popup.Menu(), reinterpret_cast<HMENU>(1));
    EXPECT_EQ(SkinManager()->MenuBitmap(reinterpret_cast<HMENU>(1)), nullptr);  // not the manager's
    DestroyWindow(menu);
}

TEST(ScrollGeometryTest, AControlsThumbAndTheHitParts) {
    const RECT bar{0, 0, 200, 16};
    struct Row {
        const char* Name;
        Integer Position, Min, Max, Page, Start, End;
    };
    const Row rows[] = {
        {"at the start", 0, 0, 100, 10, 16, 16 + 15},  // page 10: (200 - 32) * 9 / 100
        {"half way", 50, 0, 100, 10, 100, 115},        // 16 + 168 * 50 / 100
        {"no page", 50, 0, 100, 0, 16 + 76, 108},      // (200 - 48) * 50 / 100, the arrows' size
        {"a range above 0", 60, 50, 150, 10, 33, 48},  // 16 + 168 * 10 / 100 (rounded), counted from Min
        {"at Min", 50, 50, 150, 10, 16, 31},           // the thumb at the start
        {"no range", 10, 0, 0, 0, 16, 16},             // no thumb
        {"Min above Max", 10, 20, 10, 5, 16, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TScrollGeometry g = ControlScrollGeometry(bar, false, 16, row.Position, row.Min, row.Max, row.Page);
        EXPECT_EQ(g.Length, 200);
        EXPECT_EQ(g.ThumbStart, row.Start);
        EXPECT_EQ(g.ThumbEnd, row.End);
    }
    const TScrollGeometry g = ControlScrollGeometry(bar, false, 16, 50, 0, 100, 10);
    EXPECT_EQ(ScrollHitAt(3, g, 16), shFirstArrow);
    EXPECT_EQ(ScrollHitAt(40, g, 16), shPageBefore);
    EXPECT_EQ(ScrollHitAt(105, g, 16), shThumb);
    EXPECT_EQ(ScrollHitAt(150, g, 16), shPageAfter);
    EXPECT_EQ(ScrollHitAt(190, g, 16), shSecondArrow);
}

TEST(UpDownFrameTest, FramesByStateAndDirection) {
    EXPECT_EQ(UpDownFrame(2, 1), 6);  // down, pressed
    EXPECT_EQ(UpDownFrame(1, 0), 1);
    EXPECT_EQ(UpDownFrame(3, 0), 3);  // disabled
    EXPECT_EQ(UpDownFrame(3, 1), 7);
    EXPECT_EQ(UpDownFrame(4, 2), 4);  // left, hot
    EXPECT_EQ(UpDownFrame(2, 3), 6);  // right, pressed
}

TEST_F(ControlSkinTest, ARemovedSkinDataIsNeitherDefaultNorTarget) {
    auto* first = new TSkinData(nullptr);
    first->Loaded();
    Data->Loaded();
    TSkinManage* manager = SkinManager();
    manager->Target = first;
    EXPECT_EQ(manager->DefaultSkinData(), first);
    FreeAndNil(first);
    EXPECT_EQ(manager->DefaultSkinData(), Data);
    EXPECT_EQ(manager->Target, nullptr);
}
