// Tool bar: the buttons the window holds for the button controls, clicks and their order, grouped check
// buttons, the action a button follows, the drop-down menu, custom drawing, and the other controls placed on
// a bar among its buttons.
#include "platform/rtl/FormatText.h"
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

// Controls placed on a bar: a windowed one and a graphic one, each filling itself with its colour; the
// graphic one counts its clicks.
class TFilledWindow : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
};

class TFilledGraphic : public TGraphicControl {
public:
    explicit TFilledGraphic(TComponent* owner) : TGraphicControl(owner) {
        OnClick = TNotifyEvent::Of<&TFilledGraphic::Clicked>(this);
    }
    Integer Clicks = 0;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(ClientRect());
    }

private:
    void Clicked(TObject*) { ++Clicks; }
};

COLORREF PixelAt(TWinControl* control, POINT point) {
    const HDC dc = GetDC(control->Handle());
    const COLORREF pixel = GetPixel(dc, point.x, point.y);
    ReleaseDC(control->Handle(), dc);
    return pixel;
}

POINT Centre(TControl* control) { return POINT{control->Width() / 2, control->Height() / 2}; }

String RectText(const RECT& r) { return Format("%d,%d,%d,%d", {r.left, r.top, r.right, r.bottom}); }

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

// Controls placed on a bar take their turn after the buttons before them, at the row's top and height, in
// gaps of their width (an aligned one too: the bar lays out its controls itself); they show and take the
// mouse there, and a gap follows its control's width and visibility.
TEST_F(ComCtrlsTest, ToolBarPlacesOtherControlsInItsRow) {
    TToolBar* bar = Form->ToolBar1;
    Form->ToolButton5->SetVisible(false);  // room in one row
    auto* window = new TFilledWindow(Form);
    window->SetAlign(alLeft);
    window->SetWidth(40);
    window->SetParent(bar);
    auto* graphic = new TFilledGraphic(Form);
    graphic->SetWidth(30);
    graphic->SetParent(bar);
    Pump();
    UpdateWindow(Form->Handle());

    const HWND wnd = bar->Handle();
    ASSERT_EQ(SendMessageW(wnd, TB_BUTTONCOUNT, 0, 0), 8);
    for (const auto& [index, control] : {std::pair<Integer, TControl*>{6, window}, {7, graphic}}) {
        SCOPED_TRACE(index);
        const TBBUTTON gap = WindowButton(bar, index);
        EXPECT_EQ(gap.fsStyle & BTNS_SEP, BTNS_SEP);
        EXPECT_EQ(gap.iBitmap, control->Width());
        EXPECT_EQ(reinterpret_cast<TControl*>(gap.dwData), control);
    }
    EXPECT_EQ(bar->ButtonCount(), 6) << "the placed controls are no buttons";
    RECT row{};
    SendMessageW(wnd, TB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(window->BoundsRect().left, Form->ToolButton6->BoundsRect().right);
    EXPECT_EQ(RectText(window->BoundsRect()), RectText(RECT{row.left, row.top, row.left + 40, row.bottom}));
    EXPECT_EQ(RectText(graphic->BoundsRect()), RectText(RECT{row.left + 40, row.top, row.left + 70, row.bottom}));
    EXPECT_LE(graphic->BoundsRect().right, bar->ClientWidth());

    EXPECT_EQ(PixelAt(window, Centre(window)), RGB(255, 0, 0));
    const POINT graphicCentre{graphic->Left() + graphic->Width() / 2, graphic->Top() + graphic->Height() / 2};
    EXPECT_EQ(PixelAt(bar, graphicCentre), RGB(0, 255, 0));
    ClickAt(bar, graphicCentre);
    EXPECT_EQ(graphic->Clicks, 1);
    ClickAt(bar, ButtonCentre(Form->ToolButton1));
    EXPECT_EQ(Form->Log, "ToolButton1.OnClick(up);");

    window->SetVisible(false);
    EXPECT_EQ(graphic->Left(), row.left);
    window->SetVisible(true);
    window->SetWidth(50);
    EXPECT_EQ(graphic->Left(), row.left + 50);
    delete window;
    EXPECT_EQ(SendMessageW(wnd, TB_BUTTONCOUNT, 0, 0), 7);
    EXPECT_EQ(graphic->Left(), row.left);
}
