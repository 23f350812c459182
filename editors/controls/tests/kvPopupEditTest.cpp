// Tests of the popup editor: its control moves into the popup and back unchanged, and a control that
// holds the editor is refused.
#include <gtest/gtest.h>

#include "TextEditTestSupport.h"
#include "editors/controls/kvPopupEdit.h"
#include "editors/kvEditViewInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"

namespace {

class kvPopupEditTest : public testing::Test {
protected:
    void SetUp() override {
        FPanel = new TPanel(FForm.Form());
        FPanel->SetParent(FForm.Form());
        FPanel->SetBounds(20, 150, 300, 120);
        FPanel->SetVisible(false);
        FEdit = FForm.Add<TkvPopupEdit>(10);
        FEdit->PopupWindow()->ModalLoop = false;  // the test drives the messages itself
    }

    TShownForm FForm;
    TPanel* FPanel = nullptr;
    TkvPopupEdit* FEdit = nullptr;
};

TEST_F(kvPopupEditTest, TheControlFillsThePopupAndGoesBackUnchanged) {
    FEdit->Properties()->WritePopupControl(FPanel);
    FForm.Focus(FEdit);
    FEdit->DropDown();
    Application->ProcessMessages();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    TkvCustomEditPopupWindow* window = FEdit->PopupWindow();
    TRect e;
    window->ViewInfo()->GetBorderExtents(e);
    EXPECT_EQ(window->Width(), 300 + e.left + e.right);
    EXPECT_EQ(window->Height(), 120 + e.top + e.bottom);
    EXPECT_EQ(FPanel->Parent(), window);
    EXPECT_TRUE(FPanel->Visible());
    EXPECT_EQ(FPanel->Align(), alClient);
    const TPoint below = FEdit->ClientToScreen({0, FEdit->Height()});
    EXPECT_GE(window->Top(), below.y - 1);
    FEdit->CloseUp(false);
    Application->ProcessMessages();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_EQ(FPanel->Parent(), FForm.Form());
    EXPECT_EQ(FPanel->BoundsRect(), (RECT{20, 150, 320, 270}));
    EXPECT_EQ(FPanel->Align(), alNone);
    EXPECT_FALSE(FPanel->Visible());
}

// Escape in the control the popup hosts closes the popup, however it was opened, without taking
// anything; the editor has the focus again. Disabling the editor closes its popup too.
TEST_F(kvPopupEditTest, EscapeInTheHostedControlClosesThePopup) {
    auto* hosted = new TEdit(FForm.Form());
    hosted->SetParent(FForm.Form());
    hosted->SetVisible(false);
    FEdit->Properties()->WritePopupControl(hosted);
    FEdit->WriteEditValue(Variant(String("kept")));
    const auto buttonState = [&] { return FEdit->EditViewInfo()->Button(0)->State; };
    const auto clickButton = [&] {
        const TRect r = FEdit->EditViewInfo()->Button(0)->Bounds;
        const LPARAM at = PointToLParam({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        SendMessageW(FEdit->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(FEdit->Handle(), WM_LBUTTONUP, 0, at);
    };
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "button" : "Alt+Down");
        FForm.Focus(FEdit);
        if (byMouse)
            clickButton();
        else
            KeyInto(FEdit, VK_DOWN, Bit(ssAlt));
        Application->ProcessMessages();
        ASSERT_TRUE(FEdit->IsPopupOpen());
        EXPECT_EQ(GetFocus(), hosted->Handle());
        hosted->SetText("typed");
        PostMessageW(hosted->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(hosted->Handle(), WM_KEYUP, VK_ESCAPE, 0);
        Application->ProcessMessages();
        EXPECT_FALSE(FEdit->IsPopupOpen());
        EXPECT_EQ(VarToStr(FEdit->EditValue()), "kept");
        EXPECT_TRUE(FEdit->Focused());
        EXPECT_NE(buttonState(), kvbsPressedState);
    }
    // Disabled while open: the popup closes and the button is drawn disabled, not pressed.
    FForm.Focus(FEdit);
    KeyInto(FEdit, VK_DOWN, Bit(ssAlt));
    Application->ProcessMessages();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    FEdit->SetEnabled(false);
    Application->ProcessMessages();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_EQ(buttonState(), kvbsDisabledState);
    EXPECT_EQ(hosted->Parent(), FForm.Form());
}

TEST_F(kvPopupEditTest, AControlThatHoldsTheEditorIsRefused) {
    auto* holder = new TPanel(FForm.Form());
    holder->SetParent(FForm.Form());
    holder->SetBounds(0, 40, 200, 60);
    FEdit->SetParent(holder);
    for (TControl* control : std::initializer_list<TControl*>{holder, FEdit}) {
        FEdit->Properties()->WritePopupControl(control);
        try {
            FEdit->DropDown();
            ADD_FAILURE() << "opened";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Circular referencing is not allowed");
        }
        Application->ProcessMessages();
        EXPECT_FALSE(FEdit->IsPopupOpen());
    }
    EXPECT_EQ(FEdit->Parent(), holder);
}

TEST_F(kvPopupEditTest, AFreedControlIsForgottenAndTheEditorNoLongerOpens) {
    FEdit->Properties()->WritePopupControl(FPanel);
    delete FPanel;
    EXPECT_EQ(FEdit->Properties()->PopupControl(), nullptr);
    EXPECT_FALSE(FEdit->CanDropDown());
}

}  // namespace
