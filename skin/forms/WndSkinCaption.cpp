// WndSkinCaption.cpp - caption buttons: when each shows, where it sits, how it is drawn in its state,
// what a click does; the non-client mouse messages that drive them (and the menu bar's buttons); and the
// skinned system menu that replaces the window's own.
#include <algorithm>

#include "platform/ui/Menus.h"
#include "platform/ui/Services.h"
#include "platform/ui/Timer.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinMenu.h"

HX_CLASS_IMPL(TNCObject)
HX_CLASS_IMPL(TWinSysButton)

namespace {

enum TSysMenuTag { smRestore = 0, smMaximize = 1, smMinimize = 2, smClose = 3, smSeparator = 100 };
constexpr NativeInt kSysMenuTag = 33333;

}  // namespace

// --- the objects' mouse states

void TNCObject::MouseDown() {
    if (FormSkin->HotObject && FormSkin->HotObject != this) FormSkin->HotObject->MouseLeave();
    if (!Visible) return;
    FormSkin->HotObject = this;
    State = ncPressed;
    Paint();
}

void TNCObject::MouseUp() {
    if (!Visible) return;
    State = ncHot;
    Paint();
}

void TNCObject::MouseMove() {
    if (FormSkin->HotObject == this) return;
    if (FormSkin->HotObject) FormSkin->HotObject->MouseLeave();
    if (!Visible) return;
    FormSkin->HotObject = this;
    State = ncHot;
    Paint();
}

void TNCObject::MouseLeave() {
    if (!Visible) return;
    FormSkin->HotObject = nullptr;
    State = ncNormal;
    Paint();
}

bool TWinSysButton::IsIconButton() const { return Element->Action == sbaSystemMenu || Element->Action == sbaIcon; }

bool TWinSysButton::IsMdiButton() const { return Element->Visibility == kMdiVisibility; }

void TWinSysButton::Paint() {
    HDC dc = GetWindowDC(FormSkin->Handle());
    FormSkin->DrawSysButton(this, IsMdiButton() && State == ncHot ? 4 : State, dc);
    ReleaseDC(FormSkin->Handle(), dc);
}

// --- visibility and layout

// What a visibility code says about the window, read alike by both codes of an element: shown while
// maximized (1) or not (2), active (3) or not (4), with a maximize box (6) or without (7), with a
// minimize box (8) or without (9). Any other code: hidden.
bool TWndSkinForm::StateVisible(Integer code) const {
    const bool maximized = FWindowState == wsMaximized;
    const bool maxBox = FButtonFlags & kHasMaximizeBox, minBox = FButtonFlags & kHasMinimizeBox;
    switch (code) {
        case 1:
            return maximized;
        case 2:
            return !maximized;
        case 3:
            return FActive;
        case 4:
            return !FActive;
        case 6:
            return maxBox;
        case 7:
            return !maxBox;
        case 8:
            return minBox;
        case 9:
            return !minBox;
        default:
            return false;
    }
}

// The first code also knows: 0 (an action, or a close box), 6 and 8 only with a close box, the MDI
// buttons, 200 (a dialog frame not drawn as a standard dialog), 201..999 (always) and 1000..2000 (the
// window is asked).
bool TWndSkinForm::FirstVisibility(Integer index, const TDataSkinSysButton& e) const {
    const bool closeBox = FButtonFlags & kHasCloseBox;
    switch (e.Visibility) {
        case 0:
            return e.Action != 0 || closeBox;
        case 6:
        case 8:
            return closeBox && StateVisible(e.Visibility);
        case kMdiVisibility: {
            if (FFormKind != fkMDIFrame) return false;
            BOOL childMaximized = FALSE;
            SendMessageW(FMdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&childMaximized));
            return childMaximized && FMetrics.MenuBar > 0;
        }
        case 200:
            return FFrameKind == frDialog && !FStandardDialog;
        default:
            if (e.Visibility > 200 && e.Visibility < 1000) return true;
            if (e.Visibility >= 1000 && e.Visibility <= 2000)
                return SendMessageW(FHandle, WM_SKIN_BUTTONVISIBLE, WPARAM(index), 0) > 0;
            return StateVisible(e.Visibility);
    }
}

// Both codes must show the button (the second: 0 always, the MDI code as the first), and a maximize or
// minimize button needs its box; a dialog frame has no system-menu or icon button.
bool TWndSkinForm::ButtonVisible(Integer index, const TDataSkinSysButton& e) {
    const bool first = FirstVisibility(index, e);
    const bool second = e.Visibility1 == 0 || (e.Visibility1 == kMdiVisibility ? first : StateVisible(e.Visibility1));
    if (e.Action == sbaMaximize && !(FButtonFlags & kHasMaximizeBox)) return false;
    if (e.Action == sbaMinimize && !(FButtonFlags & kHasMinimizeBox)) return false;
    if ((e.Action == sbaSystemMenu || e.Action == sbaIcon || e.Action == sbaSystemMenu2) && FFrameKind == frDialog)
        return false;
    return first && second;
}

void TWndSkinForm::PlaceSysButtons() {
    const Integer w = FLastPaintSize.cx;
    FRightButtonsLeft = 0;
    const TDataSkinObject* menuBar = FSkinData->MenuBar.get();
    const Integer barLeft = menuBar ? menuBar->LeftWidth : 0;
    for (Integer i = 0; i < SysButtonCount(); ++i) {
        TWinSysButton& button = *FSysButtons[size_t(i)];
        const TDataSkinSysButton& e = *button.Element;
        button.Visible = ButtonVisible(i, e);
        if (!button.Visible || e.Bitmap->Empty()) continue;
        const Integer fw = e.Bitmap->Width() / std::max(e.FrameCount, 1), fh = e.Bitmap->Height();
        Integer x = 0, y = 0;
        switch (e.Align) {
            case 0:
                x = e.XCoord, y = e.YCoord;
                break;
            case 1:
                x = w - e.XCoord, y = e.YCoord;
                FRightButtonsLeft = std::max(FRightButtonsLeft, x);
                break;
            case 2:
            case 8:
                x = FCaptionTextRect.left - fw - e.XCoord, y = e.YCoord;
                break;
            case 3:
            case 9:
                x = FCaptionTextRect.right + e.XCoord, y = e.YCoord;
                break;
            case kMdiVisibility:
                y = FMetrics.Caption + (FMetrics.MenuBar - fh) / 2;
                x = FRightToLeft ? e.XCoord + barLeft + FMetrics.Left : w - e.XCoord - FMetrics.Right - barLeft;
                break;
            default:
                break;
        }
        button.Rect = TRect{x, y, x + fw, y + fh};
    }
}

void TWndSkinForm::DrawSysButton(TWinSysButton* button, Integer frame, HDC dc) {
    if (button->IsIconButton()) {
        const Integer cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        if (HICON icon = Icon())
            DrawIconEx(dc, button->Rect.left, button->Rect.top, icon, cx, cy, 0, nullptr, DI_NORMAL);
        else
            BitBlt(dc, button->Rect.left, button->Rect.top, FIconBitmap->Width(), FIconBitmap->Height(),
                   SkinDC(FIconBitmap.get()), 0, 0, SRCCOPY);
        return;
    }
    const TDataSkinSysButton& e = *button->Element;
    StretchSkinImageFrame(dc, button->Rect, e.Bitmap.get(), frame, e.FrameCount, true);
}

void TWndSkinForm::DrawSysButtons(HDC dc) {
    for (const auto& button : FSysButtons) {
        const TDataSkinSysButton& e = *button->Element;
        if (!button->Visible || e.Bitmap->Empty() || e.Visibility == kMdiVisibility) continue;
        DrawSysButton(button.get(), FActive || e.FrameCount < 4 ? 1 : 4, dc);
    }
}

// --- mouse in the frame

POINT TWndSkinForm::ToWindow(intptr_t lParam) const {
    RECT window{};
    GetWindowRect(FHandle, &window);
    return POINT{short(LOWORD(lParam)) - window.left, short(HIWORD(lParam)) - window.top};
}

TNCObject* TWndSkinForm::ObjectAt(POINT at) const {
    for (const auto& button : FSysButtons) {
        if (button->Visible && button->Element->Action >= 0 && PtInRect(&button->Rect, at)) return button.get();
    }
    return FMenuBar ? FMenuBar->ButtonAt(at) : nullptr;
}

void TWndSkinForm::NcMouseMove(TMessage& message) {
    if (!FActive) return Default(message);
    if (TNCObject* object = ObjectAt(ToWindow(message.LParam))) {
        object->MouseMove();
        message.Result = 0;
        return;
    }
    if (HotObject) HotObject->MouseLeave();
    Default(message);
}

void TWndSkinForm::NcLButtonDown(TMessage& message) {
    if (TNCObject* object = ObjectAt(ToWindow(message.LParam))) {
        if (!FActive) SetForegroundWindow(FHandle);
        object->MouseDown();
        if (auto* menuButton = dynamic_cast<TMenuBtn*>(object)) OpenMenuButton(menuButton);
        message.Result = 0;
        return;
    }
    // A maximized window cannot be dragged by its caption.
    if (FWindowState == wsMaximized && FActive && message.WParam == HTCAPTION) message.WParam = HTMENU;
    Default(message);
}

void TWndSkinForm::NcLButtonUp(TMessage& message) {
    TNCObject* object = ObjectAt(ToWindow(message.LParam));
    if (!object) return Default(message);
    auto* button = dynamic_cast<TWinSysButton*>(object);
    if (button && button == HotObject) {
        button->MouseUp();
        SysButtonAction(button->Element->Action, MsgPoint(message));
    }
    message.Result = 0;
}

void TWndSkinForm::NcRButtonDown(TMessage& message) {
    if (message.WParam != HTCAPTION || FFormKind == fkMDIChild) return Default(message);
    ShowSysMenu(MsgPoint(message));
    message.Result = 0;
}

void TWndSkinForm::NcLButtonDblClk(TMessage& message) {
    if (FWindowState != wsNormal)
        Restore();
    else if (FButtonFlags & kHasMaximizeBox)
        Maximize();
    message.Result = 0;
}

// --- actions

void TWndSkinForm::SysButtonAction(Integer action, POINT point) {
    switch (action) {
        case sbaClose:
            FHoverTimer->SetEnabled(false);
            PostMessageW(FHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        case sbaMaximize:
        case sbaMaximize2:
            return FWindowState == wsMaximized ? Restore() : Maximize();
        case sbaMinimize:
        case sbaMinimize2:
            return FWindowState == wsMinimized ? Restore() : Minimize();
        case sbaSystemMenu:
        case sbaIcon:
        case sbaSystemMenu2:
            return ShowSysMenu(POINT{point.x + 1, point.y + 1});
        case sbaMdiMinimize:
        case sbaMdiMinimize2:
            return MdiChildCommand(SC_MINIMIZE);
        case sbaMdiRestore:
        case sbaMdiRestore2:
            return MdiChildCommand(SC_RESTORE);
        case sbaMdiClose:
        case sbaMdiClose2:
            return MdiChildCommand(SC_CLOSE);
        default:
            PostMessageW(FHandle, WM_SKIN_ACTION, WPARAM(action), 0);
    }
}

void TWndSkinForm::Maximize() {
    TSkinManage* manager = SkinManager();
    if (FFormKind == fkMDIChild && manager) manager->SetMaximizedMDI(true);
    FWindowState = wsMaximized;
    PostMessageW(FHandle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    HotObject = nullptr;
}

void TWndSkinForm::Restore() {
    FWindowState = wsNormal;
    PostMessageW(FHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void TWndSkinForm::Minimize() {
    FWindowState = wsMinimized;
    PostMessageW(FHandle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TWndSkinForm::MdiChildCommand(UINT command) {
    if (FFormKind != fkMDIFrame) return;
    HWND active = reinterpret_cast<HWND>(SendMessageW(FMdiClient, WM_MDIGETACTIVE, 0, 0));
    if (!active) return;
    SendMessageW(active, WM_SYSCOMMAND, command, 0);
    TSkinManage* manager = SkinManager();
    if (!manager || !manager->MaximizedMDI) return;
    BOOL maximized = FALSE;
    active = reinterpret_cast<HWND>(SendMessageW(FMdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    if (!active || !maximized) manager->SetMaximizedMDI(false);
}

// --- the skinned system menu

void TWndSkinForm::BuildSysMenu() {
    FSysMenu = new TPopupMenu(this);
    FSysMenu->SetTag(kSysMenuTag);
    FSysMenu->SetOwnerDraw(true);
    FSysMenu->SetImages(FSkinData->MenuImages.get());
    struct TEntry {
        const char* Caption;
        TSysMenuTag Tag;
        bool Wanted;
    };
    const TEntry entries[] = {{" Restore ", smRestore, true},
                              {" Maximize ", smMaximize, bool(FButtonFlags & kHasMaximizeBox)},
                              {" Minimize ", smMinimize, bool(FButtonFlags & kHasMinimizeBox)},
                              {"-", smSeparator, true},
                              {" Close ", smClose, true}};
    for (const TEntry& entry : entries) {
        if (!entry.Wanted) continue;
        auto* item = new TMenuItem(FSysMenu);
        item->SetCaption(entry.Caption);
        item->SetTag(entry.Tag);
        item->SetImageIndex(entry.Tag);
        if (entry.Tag == smClose) item->SetShortCut(TextToShortCut("Shift+F4"));
        item->OnClick = TNotifyEvent::Of<&TWndSkinForm::SysMenuClick>(this);
        item->OnDrawItem = TMenuDrawItemEvent::Of<&TWndSkinForm::DrawMenuItem>(this);
        item->OnMeasureItem = TMenuMeasureItemEvent::Of<&TWndSkinForm::MeasurePopupMenuItem>(this);
        FSysMenu->Items()->Add(item);
    }
}

void TWndSkinForm::ShowSysMenu(POINT point) {
    if (!FSysMenu) return;
    for (Integer i = 0; i < FSysMenu->Items()->Count(); ++i) {
        TMenuItem* item = FSysMenu->Items()->Items(i);
        if (item->Tag() == smRestore) item->SetEnabled(FWindowState != wsNormal);
        if (item->Tag() == smMaximize) item->SetEnabled(FWindowState != wsMaximized);
        if (item->Tag() == smMinimize) item->SetEnabled(FWindowState != wsMinimized);
    }
    const Cardinal now = Services().TickCount();
    if (now - FLastClickTick > GetDoubleClickTime()) {
        FLastClickTick = now;
        if (TSkinManage* manager = SkinManager()) manager->PendingMenu = pmSystemMenu;
        if (!FSkinData->HasControl(xcSystemMenu) || FFormKind == fkMDIChild)
            TrackPopupMenu(GetSystemMenu(FHandle, FALSE), TPM_RIGHTBUTTON, point.x, point.y, 0, FHandle, nullptr);
        else
            FSysMenu->Popup(point.x, point.y);
        return;
    }
    // A second click on the icon button within the double-click time closes the window.
    if (HotObject) {
        FHoverTimer->SetEnabled(false);
        PostMessageW(FHandle, WM_CLOSE, 0, 0);
    }
}

void TWndSkinForm::SysMenuClick(TObject* sender) {
    switch (static_cast<TComponent*>(sender)->Tag()) {
        case smRestore:
            return Restore();
        case smMaximize:
            return FWindowState == wsMaximized ? Restore() : Maximize();
        case smMinimize:
            return FWindowState == wsMinimized ? Restore() : Minimize();
        case smClose:
            FHoverTimer->SetEnabled(false);
            PostMessageW(FHandle, WM_CLOSE, 0, 0);
            return;
        default:
            return;
    }
}
