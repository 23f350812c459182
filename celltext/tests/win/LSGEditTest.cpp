// Tests of the edit-with-button editors: the button and F4 (not Ctrl+F4 or Alt+F4), a locked editor that
// still has its button, the text area beside the button and the unit, splitting a text into value and unit,
// and choosing a unit from the menu's commands.
#include "celltext/editors/LSGEdit.h"

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "tools/testing/KeysDown.h"

namespace {

class TEditEvents : public TObject {
public:
    Integer Clicks = 0;
    String Units;
    void ButtonClicked(TObject*) { ++Clicks; }
    void UnitChanged(TObject*, const String& unit) { Units += unit + ";"; }
};

class LSGEditTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(40, 40, 300, 120);
        Edit = new TLsgEditBtn(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 150, 24);
        Edit->OnClickBtn = TNotifyEvent::Of<&TEditEvents::ButtonClicked>(&Events);
        Units = new TLsgUnitEditBtn(Form);
        Units->SetParent(Form);
        Units->SetBounds(10, 50, 150, 24);
        Units->Units()->Add("m");
        Units->Units()->Add("mm");
        Units->OnUnitChanged = TUnitChangeEvent::Of<&TEditEvents::UnitChanged>(&Events);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete Form; }

    void PressKey(TWinControl* control, WORD key) { SendMessageW(control->Handle(), WM_KEYDOWN, key, 0); }
    RECT TextArea(TWinControl* control) {
        RECT r{};
        SendMessageW(control->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void ClickButton(TLsgEditBtn* edit) {
        HWND holder = edit->Core().Holder()->Handle();
        SendMessageW(holder, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(holder, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }

    TEditEvents Events;
    TForm* Form = nullptr;
    TLsgEditBtn* Edit = nullptr;
    TLsgUnitEditBtn* Units = nullptr;
};

TEST_F(LSGEditTest, ButtonAndF4) {
    EXPECT_EQ(Edit->Text(), "0");
    ClickButton(Edit);
    EXPECT_EQ(Events.Clicks, 1);
    EXPECT_TRUE(Edit->Focused()) << "the button hands the focus to its edit";
    PressKey(Edit, VK_F4);
    EXPECT_EQ(Events.Clicks, 2);
    {
        TKeysDown ctrl({VK_CONTROL});
        PressKey(Edit, VK_F4);
    }
    {
        TKeysDown alt({VK_MENU, VK_LMENU});
        PressKey(Edit, VK_F4);
    }
    EXPECT_EQ(Events.Clicks, 2) << "Ctrl+F4 and Alt+F4 are not the button";
}

TEST_F(LSGEditTest, ALockedEditorKeepsItsTextButNotItsButton) {
    Edit->SetText("abc");
    Edit->SetEditorEnabled(false);
    SendMessageW(Edit->Handle(), WM_CHAR, 'x', 0);
    Clipboard()->SetAsText("pasted");
    Edit->SelectAll();
    SendMessageW(Edit->Handle(), WM_PASTE, 0, 0);
    SendMessageW(Edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), "abc");
    ClickButton(Edit);
    EXPECT_EQ(Events.Clicks, 1);

    Edit->SetEditorEnabled(true);
    Edit->SetSelStart(3);
    SendMessageW(Edit->Handle(), WM_CHAR, 'x', 0);
    EXPECT_EQ(Edit->Text(), "abcx");
    Edit->SetReadOnly(true);
    Edit->SelectAll();
    SendMessageW(Edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), "abcx") << "no cut from a read-only editor";
}

TEST_F(LSGEditTest, TextAreaLeavesRoomForButtonAndUnit) {
    EXPECT_EQ(Edit->Core().TextArea().right, Edit->ClientWidth() - (Edit->ButtonWidth() + 5));
    EXPECT_EQ(Edit->Core().TextArea().left, 1) << "with a border";
    EXPECT_LE(TextArea(Edit).right, Edit->Core().TextArea().right) << "the edit took it";
    EXPECT_EQ(Units->UnitSpace(), 20);
    EXPECT_EQ(Units->Core().TextArea().right, Units->ClientWidth() - (Units->ButtonWidth() + 20 + 5) - 3);
    EXPECT_TRUE(GetWindowLongW(Units->Handle(), GWL_STYLE) & ES_RIGHT) << "unit editors align right";
    Units->SetUnitSpace(30);
    EXPECT_EQ(Units->Core().TextArea().right, Units->ClientWidth() - (Units->ButtonWidth() + 30 + 5) - 3);
    EXPECT_LE(TextArea(Units).right, Units->Core().TextArea().right);
    Edit->SetBorderStyle(bsNone);
    EXPECT_EQ(Edit->Core().TextArea().left, 3);

    HWND holder = Edit->Core().Holder()->Handle();
    RECT box{};
    GetWindowRect(holder, &box);
    EXPECT_EQ(box.right - box.left, Edit->ButtonWidth());
    Edit->SetButtonWidth(24);
    GetWindowRect(holder, &box);
    EXPECT_EQ(box.right - box.left, 24);
}

TEST_F(LSGEditTest, SplittingValueAndUnit) {
    struct TCase {
        const char* Text;
        const char* Value;
        const char* Unit;
    } cases[] = {
        {"12mm", "12", "mm"},  // "m" occurs first at position 3, not at the end
        {"12m", "12", "m"},
        {"12kg", "keep", "keep"},
        {"m5", "keep", "keep"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Units->SetText("keep");
        Units->SetUnitID("keep");
        Units->SplitValueUnit(c.Text);
        EXPECT_EQ(Units->Text(), c.Value);
        EXPECT_EQ(Units->UnitID(), c.Unit);
    }
    Units->SetText("3,5");
    Units->SetUnitID("mm");
    EXPECT_EQ(Units->GetValueWithUnit(), "3,5mm");
}

TEST_F(LSGEditTest, UnitMenuCommands) {
    Units->SetUnitID("m");
    SendMessageW(Units->Handle(), WM_COMMAND, MAKEWPARAM(2, 0), 0);
    EXPECT_EQ(Units->UnitID(), "mm");
    SendMessageW(Units->Handle(), WM_COMMAND, MAKEWPARAM(2, 0), 0);
    SendMessageW(Units->Handle(), WM_COMMAND, MAKEWPARAM(3, 0), 0);
    SendMessageW(Units->Handle(), WM_COMMAND, MAKEWPARAM(1, EN_CHANGE), 0);
    EXPECT_EQ(Units->UnitID(), "mm");
    EXPECT_EQ(Events.Units, "mm;") << "choosing the unit shown does not fire";
}

}  // namespace
