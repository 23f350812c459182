// Tool bar: the buttons the window holds for the button controls, clicks and their order, grouped check
// buttons, the action a button follows, the drop-down menu and custom drawing.
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ComCtrlsForm.h"

namespace {

TBBUTTON WindowButton(TToolBar* bar, Integer index) {
    TBBUTTON button{};
    SendMessageW(bar->Handle(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    return button;
}

String WindowCaption(TToolBar* bar, Integer index) {
    const TBBUTTON button = WindowButton(bar, index);
    wchar_t text[64] = {};
    SendMessageW(bar->Handle(), TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(text));
    return FromWin(text);
}

POINT ButtonCentre(TToolButton* button) {
    return POINT{button->Left() + button->Width() / 2, button->Top() + button->Height() / 2};
}

struct TButtonRow {
    const char* Name;
    Integer Index;
    const char* Caption;
    BYTE Style;
    BYTE State;
    int Image;
};

void CheckButtons(TToolBar* bar, std::initializer_list<TButtonRow> rows) {
    EXPECT_EQ(SendMessageW(bar->Handle(), TB_BUTTONCOUNT, 0, 0), LRESULT(rows.size()));
    for (const TButtonRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TBBUTTON button = WindowButton(bar, row.Index);
        EXPECT_EQ(button.fsStyle & (BTNS_SEP | BTNS_CHECK | BTNS_GROUP | BTNS_DROPDOWN), row.Style);
        EXPECT_EQ(button.fsState & (TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_HIDDEN), row.State);
        EXPECT_EQ(button.iBitmap, row.Image);
        if (!(row.Style & BTNS_SEP)) {
            EXPECT_EQ(WindowCaption(bar, row.Index), row.Caption);
        }
        EXPECT_EQ(reinterpret_cast<TToolButton*>(button.dwData), bar->Buttons(row.Index));
    }
}

}  // namespace

TEST_F(ComCtrlsTest, ToolBarHandsItsDescribedButtonsToTheWindow) {
    TToolBar* bar = Form->ToolBar1;
    const HWND wnd = bar->Handle();
    CheckButtons(bar, {{"image and caption", 0, "测试", BTNS_BUTTON, TBSTATE_ENABLED, 0},
                       {"separator", 1, "", BTNS_SEP, TBSTATE_ENABLED, 8},
                       {"grouped check", 2, "A", BTNS_CHECKGROUP, TBSTATE_ENABLED, I_IMAGENONE},
                       {"grouped check down", 3, "B", BTNS_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED, I_IMAGENONE},
                       {"the action's caption", 4, "打印", BTNS_BUTTON, TBSTATE_ENABLED, I_IMAGENONE},
                       {"drop-down", 5, "C", BTNS_DROPDOWN, TBSTATE_ENABLED, I_IMAGENONE}});
    // The system may make the buttons taller than asked, to fit image and caption.
    const auto size = SendMessageW(wnd, TB_GETBUTTONSIZE, 0, 0);
    EXPECT_EQ(LOWORD(size), 91);
    EXPECT_GE(HIWORD(size), 53);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(wnd, TB_GETIMAGELIST, 0, 0)), Form->ImageList1->Handle());
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & TBSTYLE_FLAT);
    EXPECT_EQ(Form->ToolButton5->Hint(), "print");
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    EXPECT_EQ((window.bottom - window.top) - client.bottom, 4);  // the top and bottom edges
    EXPECT_EQ((window.right - window.left) - client.right, 0);

    // The button controls lie over the window's buttons.
    RECT item{};
    SendMessageW(wnd, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(Form->ToolButton4->BoundsRect().left, item.left);
    EXPECT_EQ(Form->ToolButton4->Width(), item.right - item.left);
}

TEST_F(ComCtrlsTest, ToolBarChangesReachTheWindow) {
    TToolBar* bar = Form->ToolBar1;
    Form->ToolButton1->SetCaption("测量");
    Form->ToolButton3->SetDown(true);
    Form->Action1->SetCaption("预览");
    Form->Action1->SetEnabled(false);
    Form->ToolButton6->SetVisible(false);
    CheckButtons(bar, {{"caption", 0, "测量", BTNS_BUTTON, TBSTATE_ENABLED, 0},
                       {"separator", 1, "", BTNS_SEP, TBSTATE_ENABLED, 8},
                       {"down", 2, "A", BTNS_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED, I_IMAGENONE},
                       {"group partner up", 3, "B", BTNS_CHECKGROUP, TBSTATE_ENABLED, I_IMAGENONE},
                       {"follows the action", 4, "预览", BTNS_BUTTON, 0, I_IMAGENONE},
                       {"hidden", 5, "C", BTNS_DROPDOWN, TBSTATE_ENABLED | TBSTATE_HIDDEN, I_IMAGENONE}});
    EXPECT_FALSE(Form->ToolButton4->Down());

    // A removed button leaves no gap: the later ones keep answering for themselves.
    delete Form->ToolButton2;
    Form->ToolButton2 = nullptr;
    bar->Perform(CM_RECREATEWND);
    CheckButtons(bar, {{"first", 0, "测量", BTNS_BUTTON, TBSTATE_ENABLED, 0},
                       {"moved up", 1, "A", BTNS_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED, I_IMAGENONE},
                       {"moved up", 2, "B", BTNS_CHECKGROUP, TBSTATE_ENABLED, I_IMAGENONE},
                       {"moved up", 3, "预览", BTNS_BUTTON, 0, I_IMAGENONE},
                       {"moved up", 4, "C", BTNS_DROPDOWN, TBSTATE_ENABLED | TBSTATE_HIDDEN, I_IMAGENONE}});
}

TEST_F(ComCtrlsTest, ToolButtonClicksInOrder) {
    TToolBar* bar = Form->ToolBar1;
    ClickAt(bar, ButtonCentre(Form->ToolButton1));
    ClickAt(bar, ButtonCentre(Form->ToolButton3));
    ClickAt(bar, ButtonCentre(Form->ToolButton5));
    delete Form->ToolButton2;
    Form->ToolButton2 = nullptr;
    ClickAt(bar, ButtonCentre(Form->ToolButton4));
    // The arrow part of the drop-down button opens its menu below the button.
    ClickAt(bar, POINT{Form->ToolButton6->BoundsRect().right - 4, Form->ToolButton6->Top() + 10});
    EXPECT_EQ(Form->Log,
              "ToolButton1.OnClick(up);ToolButton3.OnClick(down);Action1.OnExecute(ToolButton5);"
              "ToolButton4.OnClick(down);PopupMenu1.Popup(ToolButton6);");
    EXPECT_FALSE(Form->ToolButton3->Down());
    const POINT below = bar->ClientToScreen(POINT{Form->ToolButton6->Left(), Form->ToolButton6->BoundsRect().bottom});
    EXPECT_EQ(Form->PopupMenu1->Where.x, below.x);
    EXPECT_EQ(Form->PopupMenu1->Where.y, below.y);
}

// A grouped check button that allows all up goes up when clicked while down; the group stays one of a kind.
TEST_F(ComCtrlsTest, GroupedButtonsThatAllowAllUp) {
    TToolBar* bar = Form->ToolBar1;
    TToolButton* a = Form->ToolButton3;
    TToolButton* b = Form->ToolButton4;
    ClickAt(bar, ButtonCentre(b));  // without AllowAllUp the down button of the group stays down
    EXPECT_TRUE(b->Down());
    for (TToolButton* button : {a, b}) button->SetAllowAllUp(true);
    EXPECT_EQ(WindowButton(bar, 2).fsStyle & (BTNS_CHECK | BTNS_GROUP), BTNS_CHECK);
    Form->Log.clear();
    ClickAt(bar, ButtonCentre(a));
    EXPECT_TRUE(a->Down());
    EXPECT_FALSE(b->Down());
    ClickAt(bar, ButtonCentre(a));
    EXPECT_FALSE(a->Down());
    EXPECT_FALSE(b->Down());
    ClickAt(bar, ButtonCentre(b));
    EXPECT_EQ(Form->Log, "ToolButton3.OnClick(down);ToolButton3.OnClick(up);ToolButton4.OnClick(down);");
    EXPECT_EQ(WindowButton(bar, 2).fsState & TBSTATE_CHECKED, 0);
    EXPECT_EQ(WindowButton(bar, 3).fsState & TBSTATE_CHECKED, TBSTATE_CHECKED);
}

TEST_F(ComCtrlsTest, ToolBarCustomDrawAsksPerButton) {
    Form->LogCustomDraw = true;
    Form->ToolButton3->SetVisible(false);
    Form->ToolButton4->SetVisible(false);
    Form->ToolButton5->SetVisible(false);
    Form->ToolButton6->SetVisible(false);
    Form->Log.clear();
    InvalidateRect(Form->ToolBar1->Handle(), nullptr, TRUE);
    UpdateWindow(Form->ToolBar1->Handle());
    EXPECT_EQ(Form->Log, "ToolBar1.OnCustomDrawButton(ToolButton1);");
    EXPECT_FALSE(Form->ToolBar1->Canvas()->HandleAllocated());
}
