// Skinned windows under the manager's hook: the frame's geometry, region, painting and hit test, the
// caption buttons, the menu bar, unskinning, and the control skins a form's controls and a dialog's child
// windows get.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Menus.h"
#include "skin/controls/SkinBoxes.h"
#include "skin/controls/SkinButtons.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinMenu.h"
#include "skin/tests/win/SkinFixture.h"

namespace {

constexpr Integer kCaption = 28, kBorder = 4, kBottom = 4;  // the Steel skin's frame

struct TClickLog {
    Integer Clicks = 0;
    void Click(TObject*) { ++Clicks; }
};

class FormSkinTest : public SkinnedFormsTest {
protected:
    void SetUp() override { StartSkin(SteelSkin()); }
    TForm* MakeForm(Integer clientWidth = 300, Integer clientHeight = 200, TFormBorderStyle border = bsSizeable) {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetBorderStyle(border);
        form->SetCaption("Skinned");
        form->SetBounds(100, 100, 400, 300);
        form->SetClientWidth(clientWidth);
        form->SetClientHeight(clientHeight);
        Forms.push_back(form);
        return form;
    }
    static SIZE ClientSize(HWND wnd) {
        RECT r{};
        GetClientRect(wnd, &r);
        return SIZE{r.right, r.bottom};
    }
    static SIZE WindowSize(HWND wnd) {
        RECT r{};
        GetWindowRect(wnd, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    static POINT ScreenPoint(HWND wnd, Integer x, Integer y) {
        RECT r{};
        GetWindowRect(wnd, &r);
        return POINT{r.left + x, r.top + y};
    }
};

}  // namespace

TEST_F(FormSkinTest, AnActivatedFormGetsTheSkinFrameAroundItsClientArea) {
    TForm* form = MakeForm();
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    HWND wnd = form->Handle();
    EXPECT_EQ(SendMessageW(wnd, WM_SKIN_QUERY, 0, 0), 1);
    // A form is owned by the application's window: it keeps its caption style and loses its system boxes.
    EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const SIZE client = ClientSize(wnd), window = WindowSize(wnd);
    EXPECT_EQ(client.cx, 300);
    EXPECT_EQ(client.cy, 200);
    EXPECT_EQ(window.cx, 300 + 2 * kBorder);
    EXPECT_EQ(window.cy, 200 + kCaption + kBottom);
    EXPECT_EQ(form->Color(), Data->ColorButtonFace);

    // The region cuts the rounded top corners out of the border images.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(wnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 0, 5));
    EXPECT_TRUE(PtInRegion(region, window.cx / 2, 0));
    DeleteObject(region);

    // The caption strip was painted from the skin's top border: its caption cache holds the paint.
    ASSERT_EQ(skin->CaptionCache()->Width(), window.cx);
    EXPECT_EQ(PixelOf(skin->CaptionCache(), window.cx / 2, 0), RGB(62, 70, 84));

    // The caption drags the window; the top rows keep the sizing border; the client area is the client.
    struct Row {
        Integer X, Y;
        LRESULT Expected;
    };
    const Row rows[] = {{window.cx / 2, 14, HTCAPTION}, {window.cx / 2, 1, HTTOP}, {window.cx / 2, 100, HTCLIENT}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Y);
        const POINT at = ScreenPoint(wnd, row.X, row.Y);
        EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), row.Expected);
    }
}

// Skinned before its show, a form is framed, fitted and shaped while still hidden, and its show keeps that
// skin; a window already on the screen is left to its activation.
TEST_F(FormSkinTest, AFormSkinnedBeforeItsShowIsCompleteWhileHidden) {
    TForm* form = MakeForm();
    HWND wnd = form->Handle();
    ASSERT_TRUE(SkinManager()->SkinWindowBeforeShow(wnd));
    TWndSkinForm* skin = SkinManager()->FindFormSkin(wnd);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->SkinState(), ssRunning);
    EXPECT_FALSE(IsWindowVisible(wnd));
    const SIZE fitted{300 + 2 * kBorder, 200 + kCaption + kBottom};
    EXPECT_EQ(WindowSize(wnd).cx, fitted.cx);
    EXPECT_EQ(WindowSize(wnd).cy, fitted.cy);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(wnd, region), ERROR);
    DeleteObject(region);
    EXPECT_FALSE(SkinManager()->SkinWindowBeforeShow(wnd)) << "skinned already";

    EXPECT_EQ(ShowSkinned(form), skin);
    EXPECT_EQ(ClientSize(wnd).cx, 300);
    EXPECT_EQ(ClientSize(wnd).cy, 200);
    EXPECT_EQ(WindowSize(wnd).cx, fitted.cx);
    EXPECT_EQ(WindowSize(wnd).cy, fitted.cy);

    TForm* onScreen = MakeForm();
    ShowWindow(onScreen->Handle(), SW_SHOWNOACTIVATE);
    EXPECT_FALSE(SkinManager()->SkinWindowBeforeShow(onScreen->Handle()));
    EXPECT_FALSE(SkinManager()->FindFormSkin(onScreen->Handle()));
}

TEST_F(FormSkinTest, UnskinningGivesTheStandardFrameBackAroundTheSameClientArea) {
    TForm* form = MakeForm(250, 150);
    ASSERT_TRUE(ShowSkinned(form));
    HWND wnd = form->Handle();
    Data->SetActive(false);
    EXPECT_TRUE(PumpUntil([&] { return !SkinManager()->FindFormSkin(wnd); }));
    EXPECT_NE(SendMessageW(wnd, WM_SKIN_QUERY, 0, 0), 1);
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(ClientSize(wnd).cx, 250);
    EXPECT_EQ(ClientSize(wnd).cy, 150);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(wnd, region), ERROR);  // no region any more
    DeleteObject(region);
    EXPECT_EQ(form->Color(), clBtnFace);
}

TEST_F(FormSkinTest, FormsTaggedNinetyNineAreLeftAlone) {
    TForm* tagged = MakeForm();
    tagged->SetTag(99);
    tagged->Show();  // the manager decides when the form is activated
    SetForegroundWindow(tagged->Handle());
    TForm* other = MakeForm();
    other->SetTag(199);  // the form test compares the whole tag
    EXPECT_TRUE(ShowSkinned(other));
    EXPECT_FALSE(SkinManager()->FindFormSkin(tagged->Handle()));
}

TEST_F(FormSkinTest, CaptionButtonsShowByTheWindowsBoxesAndState) {
    struct Row {
        const char* Name;
        TFormBorderStyle Border;
        std::vector<bool> Visible;  // Close, Maximize, Restore, Minimize, Icon
    };
    const Row rows[] = {{"sizeable", bsSizeable, {true, true, false, true, true}},
                        {"dialog", bsDialog, {true, false, false, false, false}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TForm* form = MakeForm(200, 100, row.Border);
        TWndSkinForm* skin = ShowSkinned(form);
        ASSERT_TRUE(skin);
        SendMessageW(form->Handle(), WM_SKIN_PAINTFRAME, 0, 0);
        std::vector<bool> visible;
        for (Integer i = 0; i < 5; ++i)
            visible.push_back(skin->SysButtons(i)->Visible);
        EXPECT_EQ(visible, row.Visible);
    }
}

TEST_F(FormSkinTest, TheCloseButtonClosesOnlyWhenReleasedOnIt) {
    TForm* form = MakeForm();
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    HWND wnd = form->Handle();
    SendMessageW(wnd, WM_SKIN_PAINTFRAME, 0, 0);
    const TRect close = skin->SysButtons(0)->Rect;
    const POINT on = ScreenPoint(wnd, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    const POINT off = ScreenPoint(wnd, 40, 14);
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(on.x, on.y));
    EXPECT_EQ(skin->SysButtons(0)->State, ncPressed);
    SendMessageW(wnd, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(off.x, off.y));
    Pump();
    EXPECT_TRUE(IsWindowVisible(wnd));
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(on.x, on.y));
    SendMessageW(wnd, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(on.x, on.y));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(wnd); })) << "closed (hidden) by SC_CLOSE";
}

TEST_F(FormSkinTest, DoubleClickingTheCaptionMaximizesOrRestores) {
    struct TCase {
        const char* Name;
        TFormBorderStyle Border;
        std::vector<bool> Zoomed;  // after each of two double clicks
    } cases[] = {
        {"a window with a maximize box", bsSizeable, {true, false}},
        {"a dialog: no maximize box", bsDialog, {false, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = MakeForm(300, 200, c.Border);
        ASSERT_TRUE(ShowSkinned(form));
        HWND wnd = form->Handle();
        for (bool zoomed : c.Zoomed) {
            const POINT caption = ScreenPoint(wnd, 120, 14);
            SendMessageW(wnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
            PumpUntil([&] { return bool(IsZoomed(wnd)) == zoomed; });
            EXPECT_EQ(bool(IsZoomed(wnd)), zoomed);
        }
    }
}

TEST_F(FormSkinTest, TheHoverTimerTakesTheHotLookFromACaptionButtonTheCursorLeft) {
    TForm* form = MakeForm();
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    HWND wnd = form->Handle();
    SendMessageW(wnd, WM_SKIN_PAINTFRAME, 0, 0);
    TWinSysButton* close = skin->SysButtons(0);
    const POINT on =
        ScreenPoint(wnd, (close->Rect.left + close->Rect.right) / 2, (close->Rect.top + close->Rect.bottom) / 2);
    SetCursorPos(on.x, on.y);
    SendMessageW(wnd, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(on.x, on.y));
    EXPECT_EQ(close->State, ncHot);
    EXPECT_EQ(skin->HotObject, close);

    // The cursor leaves without the window hearing of it (no WM_NCMOUSEMOVE, as when it leaves quickly).
    const POINT away = ScreenPoint(wnd, -40, -40);
    SetCursorPos(away.x, away.y);
    PumpUntil([&] { return !skin->HotObject; });
    EXPECT_EQ(skin->HotObject, nullptr) << "the 250 ms check gave the button its mouse-leave";
    EXPECT_EQ(close->State, ncNormal);
}

TEST_F(FormSkinTest, MdiChildrenAreSkinnedAndAMaximizedChildsButtonsJoinTheFramesMenuBar) {
    TForm* frame = MakeForm(400, 300);
    frame->SetFormStyle(fsMDIForm);
    auto* menu = new TMainMenu(frame);
    auto* file = new TMenuItem(frame);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    frame->SetMenu(menu);
    TWndSkinForm* frameSkin = ShowSkinned(frame);
    ASSERT_TRUE(frameSkin);
    EXPECT_EQ(frameSkin->FormKind(), fkMDIFrame);
    HWND client = frame->ClientHandle();

    TForm* child = CreateNew<TForm>(nullptr);
    Forms.insert(Forms.begin(), child);
    child->SetFormStyle(fsMDIChild);
    child->SetCaption("Child");
    child->SetBounds(10, 10, 200, 150);
    child->Show();
    TWndSkinForm* childSkin = WaitForSkin(child->Handle());
    ASSERT_TRUE(childSkin) << "an MDI child gets a form skin of its own";
    EXPECT_EQ(childSkin->FormKind(), fkMDIChild);

    // A child partly outside the client would give the client scroll bars; the skin keeps them away.
    SetWindowPos(child->Handle(), nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_FALSE(GetWindowLongW(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));

    SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    SendMessageW(frame->Handle(), WM_SKIN_PAINTFRAME, 0, 0);
    Pump();
    EXPECT_TRUE(SkinManager()->MaximizedMDI);
    ASSERT_EQ(frameSkin->SysButtonCount(), 8) << "the skin's five caption buttons and the three of MDI";
    for (Integer i = 5; i < 8; ++i)
        EXPECT_TRUE(frameSkin->SysButtons(i)->Visible) << "MDI button " << i;
    // The first MDI button minimises the active child.
    const TRect minimize = frameSkin->SysButtons(5)->Rect;
    const POINT at =
        ScreenPoint(frame->Handle(), (minimize.left + minimize.right) / 2, (minimize.top + minimize.bottom) / 2);
    SendMessageW(frame->Handle(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(at.x, at.y));
    SendMessageW(frame->Handle(), WM_NCLBUTTONUP, HTMENU, MAKELPARAM(at.x, at.y));
    Pump();
    EXPECT_TRUE(IsIconic(child->Handle()));
}

TEST_F(FormSkinTest, TheMenuBarMovesIntoTheFrame) {
    TForm* form = MakeForm(300, 200);
    auto* menu = new TMainMenu(form);
    TClickLog log;
    for (const char* caption : {"&File", "&Help"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->OnClick = TNotifyEvent::Of<&TClickLog::Click>(&log);
        menu->Items()->Add(item);
    }
    form->SetMenu(menu);
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    HWND wnd = form->Handle();
    EXPECT_FALSE(GetMenu(wnd));  // the skin draws the bar itself
    ASSERT_TRUE(skin->MenuBar());
    ASSERT_EQ(skin->MenuBar()->ButtonCount(), 2);
    EXPECT_EQ(skin->MenuBar()->Buttons(1)->Caption, u"&Help");
    const Integer bar = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(WindowSize(wnd).cy - ClientSize(wnd).cy, kCaption + bar + kBottom);
    EXPECT_EQ(skin->AcceleratorButton('h'), skin->MenuBar()->Buttons(1));
    // A button without a submenu only sends its command.
    SendMessageW(wnd, WM_SKIN_PAINTFRAME, 0, 0);
    const TRect help = skin->MenuBar()->Buttons(1)->Rect;
    ASSERT_GT(help.right, help.left);
    const POINT at = ScreenPoint(wnd, help.left + 2, help.top + 2);
    EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTMENU);
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(at.x, at.y));
    PumpUntil([&] { return log.Clicks > 0; });
    EXPECT_EQ(log.Clicks, 1);
}

// Opening a submenu whose separators must be hidden changes the menu, which rebuilds the bar's buttons:
// the menu that opens is still the one of the button pressed.
TEST_F(FormSkinTest, APressedBarButtonOpensItsOwnSubmenuAfterTheBarWasRebuilt) {
    TForm* form = MakeForm(300, 200);
    auto* menu = new TMainMenu(form);
    TMenuItem* help = nullptr;
    for (const char* caption : {"&File", "&Edit", "&Help"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        for (const char* child : {"-", "&About", "-", "E&xit"}) {
            auto* sub = new TMenuItem(form);
            sub->SetCaption(child);
            item->Add(sub);
        }
        menu->Items()->Add(item);
        help = item;
    }
    form->SetMenu(menu);
    struct TPopupLog {
        TWndHook* Hook = nullptr;
        std::vector<HMENU> Opened;
        void Handle(TMessage& message) {
            if (message.Msg == WM_INITMENUPOPUP) Opened.push_back(reinterpret_cast<HMENU>(message.WParam));
            Hook->CallPrevious(message);
        }
    } log;
    TWndHook hook(form->Handle(), TWndMethod::Of<&TPopupLog::Handle>(&log));
    log.Hook = &hook;
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    HWND wnd = form->Handle();
    SendMessageW(wnd, WM_SKIN_PAINTFRAME, 0, 0);
    const TRect rect = skin->MenuBar()->Buttons(2)->Rect;
    const POINT at = ScreenPoint(wnd, rect.left + 2, rect.top + 2);
    PostMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 0);  // closes the menu as soon as it runs
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(at.x, at.y));
    ASSERT_FALSE(log.Opened.empty());
    EXPECT_EQ(log.Opened.back(), help->Handle());
    EXPECT_FALSE(help->Items(0)->Visible());  // the leading separator was hidden
}

TEST(MenuSeparatorsTest, OnlySeparatorsBetweenVisibleItemsStay) {
    TMenuItem root(nullptr);
    const char* captions[] = {"-", "A", "-", "-", "B", "Hidden", "-"};
    std::vector<TMenuItem*> items;
    for (const char* caption : captions) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(caption);
        if (String(caption) == "Hidden") item->SetVisible(false);
        root.Add(item);
        items.push_back(item);
    }
    TidySeparators(&root);
    std::vector<bool> visible;
    for (TMenuItem* item : items)
        visible.push_back(item->Visible());
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false, true, true, false, false}));
}

TEST_F(FormSkinTest, ControlsGetTheirSkinsAndButtonsClickOnlyOnRelease) {
    TForm* form = MakeForm();
    TClickLog log;
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 90, 26);
    button->SetCaption("OK");
    button->OnClick = TNotifyEvent::Of<&TClickLog::Click>(&log);
    auto* plain = new TButton(form);
    plain->SetParent(form);
    plain->SetBounds(10, 50, 90, 26);
    plain->SetTag(199);  // DisableTag 99: no control skin
    auto* check = new TCheckBox(form);
    check->SetParent(form);
    check->SetBounds(10, 90, 120, 20);
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->HasControlSkin(button));
    EXPECT_TRUE(skin->HasControlSkin(check));
    EXPECT_FALSE(skin->HasControlSkin(plain));
    TSkinButton* buttonSkin = nullptr;
    for (Integer i = 0; i < skin->ControlCount(); ++i) {
        if (skin->Controls(i)->Owner() == button) buttonSkin = dynamic_cast<TSkinButton*>(skin->Controls(i));
    }
    ASSERT_TRUE(buttonSkin);

    HWND wnd = button->Handle();
    SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(buttonSkin->Pressed());
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 150));  // released elsewhere
    Pump();
    EXPECT_EQ(log.Clicks, 0);
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpUntil([&] { return log.Clicks > 0; });
    EXPECT_EQ(log.Clicks, 1);

    // Painted from the skin's button image (the default button's look): its outline, then the face.
    TBitmap canvas;
    canvas.SetSize(90, 26);
    buttonSkin->Paint(SkinDC(&canvas), TRect{0, 0, 90, 26});
    EXPECT_EQ(PixelOf(&canvas, 45, 0), RGB(20, 60, 120));
    EXPECT_EQ(PixelOf(&canvas, 3, 13), RGB(214, 219, 226));
    EXPECT_EQ(PixelOf(&canvas, 0, 0), RGB(214, 219, 226));  // the magenta corner shows the face colour
}

TEST_F(FormSkinTest, AStandardDialogsChildWindowsAreSkinnedByClass) {
    HWND dialog =
        CreateWindowExW(WS_EX_DLGMODALFRAME, WC_DIALOG, L"Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                        200, 200, 300, 160, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(dialog);
    struct Child {
        const wchar_t* Class;
        DWORD Style;
    };
    const Child children[] = {{L"BUTTON", BS_PUSHBUTTON},
                              {L"BUTTON", BS_AUTOCHECKBOX},
                              {L"BUTTON", BS_AUTORADIOBUTTON},
                              {L"BUTTON", BS_GROUPBOX},
                              {L"EDIT", WS_BORDER}};
    Integer y = 5;
    for (const Child& child : children) {
        CreateWindowExW(0, child.Class, L"x", WS_CHILD | WS_VISIBLE | child.Style, 5, y, 100, 20, dialog, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
        y += 22;
    }
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    TWndSkinForm* skin = WaitForSkin(dialog);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->FrameKind(), frDialog);
    std::vector<String> classes;
    for (Integer i = 0; i < skin->ControlCount(); ++i)
        classes.push_back(skin->Controls(i)->ClassName());
    EXPECT_EQ(classes, (std::vector<String>{"TSkinButton", "TSkinCheckBox", "TSkinRadioButton", "TSkinEdit"}));
    DestroyWindow(dialog);
    Pump();
    EXPECT_TRUE(skin->WindowGone());
}

TEST(ControlSkinCellsTest, CheckAndRadioCellsFollowStateAndImage) {
    struct Row {
        Integer Base;
        bool Indeterminate, Disabled;
        Integer Cells, Expected;
    };
    const Row checks[] = {{2, false, true, 5, 4},   {2, false, true, 12, 8}, {1, true, false, 5, 4},
                          {1, true, true, 5, 4},    {1, true, false, 12, 9}, {1, true, true, 12, 12},
                          {2, false, false, 12, 5}, {1, false, true, 12, 4}};
    for (const Row& row : checks) {
        SCOPED_TRACE(testing::Message() << row.Base << row.Indeterminate << row.Disabled << row.Cells);
        EXPECT_EQ(CheckBoxCell(row.Base, row.Indeterminate, row.Disabled, row.Cells), row.Expected);
    }
    EXPECT_EQ(RadioButtonCell(2, true, 5), 4);
    EXPECT_EQ(RadioButtonCell(2, false, 8), 5);
    EXPECT_EQ(RadioButtonCell(2, true, 8), 8);
}
