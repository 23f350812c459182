// WndSkinForm.cpp - the form skin's attachment, its window procedure's first two stages, set-up, the
// state it tracks, colours, the MDI client's procedure and unskinning. The frame messages of the third
// stage live in WndSkinFrame.cpp, the caption buttons in WndSkinCaption.cpp, the menus in WndSkinMenu.cpp
// and the control skins in WndSkinAttach.cpp.
#include "skin/forms/WndSkinForm.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Timer.h"
#include "skin/controls/WinSubClass.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinMenu.h"

HX_CLASS_IMPL(TWndSkinForm)

namespace {

TFont* NewCaptionFont() {
    auto* font = new TFont();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font->SetHandle(CreateFontIndirectW(&metrics.lfCaptionFont));
    return font;
}

DWORD StyleOf(HWND wnd) { return DWORD(GetWindowLongW(wnd, GWL_STYLE)); }
DWORD ExStyleOf(HWND wnd) { return DWORD(GetWindowLongW(wnd, GWL_EXSTYLE)); }

void SetStyle(HWND wnd, DWORD style) { SetWindowLongW(wnd, GWL_STYLE, LONG(style)); }

bool IsSystemCommand(UINT command) {
    switch (command) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_CLOSE:
        case SC_RESTORE:
            return true;
        default:
            return false;
    }
}

}  // namespace

TWndSkinForm::TWndSkinForm(TComponent* owner)
    : TComponent(owner),
      FCaptionFont(NewCaptionFont()),
      FCanvas(std::make_unique<TCanvas>()),
      FIconBitmap(std::make_unique<TBitmap>()),
      FCaptionCache(std::make_unique<TBitmap>()) {}

TWndSkinForm::~TWndSkinForm() {
    FreeControls();
    FSysButtons.clear();
    FMenuBar.reset();
    // A form being destroyed has its window gone already, and with it our procedure; one that lives on
    // (an unskinned form) gets its own message handler back.
    if (FForm && FSavedWindowProc && !FForm->InState(csDestroying)) FForm->WindowProc = FSavedWindowProc;
    FHook.reset();
    FMdiClientHook.reset();
    if (TSkinManage* manager = SkinManager()) manager->RemoveForm(this);
}

void TWndSkinForm::Default(TMessage& message) {
    if (FHook) FHook->CallPrevious(message);
}

// --- attachment

void TWndSkinForm::AttachForm(TSkinData* skinData, TCustomForm* form) {
    FForm = form;
    form->SetAutoScroll(false);
    if (skinData->HasControl(xcMainMenu)) {
        FSavedWindowProc = form->WindowProc;
        form->WindowProc = TWndMethod::Of<&TWndSkinForm::FormMessage>(this);
    }
    AttachWindow(skinData);
    FSavedColor = form->Color();
    form->SetColor(skinData->ColorButtonFace);
    if (skinData->HasControl(xcPopupMenu)) SetPopupMenusOwnerDraw(true);
    if (skinData->HasControl(xcMenuItem)) SetMainMenusOwnerDraw(true);
}

void TWndSkinForm::AttachWindow(TSkinData* skinData) {
    if (FAttached) return;
    TSkinManage* manager = EnsureSkinManager();
    manager->StartState = 1;
    FSkinData = skinData;
    FHoverTimer = new TTimer(this);
    FHoverTimer->SetEnabled(false);
    FHoverTimer->SetInterval(250);
    FHoverTimer->SetOnTimer(TNotifyEvent::Of<&TWndSkinForm::HoverCheck>(this));
    FFrameSwitch = skinData->HasControl(xcMainMenu);

    const DWORD style = StyleOf(FHandle), exStyle = ExStyleOf(FHandle);
    FSavedStyle = style;
    FRightToLeft = exStyle & WS_EX_LEFTSCROLLBAR;
    FAttached = true;
    const HMENU systemMenu = GetSystemMenu(FHandle, FALSE);
    BuildIconBitmap();
    FClassName = GetWindowClass(FHandle);
    FOwnerWindow = GetWindow(FHandle, GW_OWNER);
    RECT client{}, window{};
    GetClientRect(FHandle, &client);
    GetWindowRect(FHandle, &window);
    FClientRect = client;
    FNonClientSize = SIZE{RectWidth(window) - client.right, RectHeight(window) - client.bottom};

    FButtonFlags = 0;
    if (style & WS_MAXIMIZEBOX) FButtonFlags |= kHasMaximizeBox;
    if (style & WS_MINIMIZEBOX) FButtonFlags |= kHasMinimizeBox;
    if ((style & WS_SYSMENU) || systemMenu) FButtonFlags |= kHasCloseBox;
    BuildSysMenu();
    ReadWindowState();

    FMdiClient = FindWindowExW(FHandle, nullptr, L"MDIClient", nullptr);
    if (FMdiClient) {
        FFormKind = fkMDIFrame;
        manager->MenuOwnerWindow = FMdiClient;
        manager->MenuOwnerForm = FForm;
    } else if (exStyle & WS_EX_MDICHILD) {
        FFormKind = fkMDIChild;
    }
    FFrameKind = frFixed;
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
        FFrameKind = frNoCaption;
    else if (style & WS_THICKFRAME)
        FFrameKind = frSizeable;
    else if (style & DS_MODALFRAME)
        FFrameKind = frDialog;
    if (exStyle & WS_EX_DLGMODALFRAME) FFrameKind = frDialog;
    if (FClassName == "#32770" || FClassName == "TMessageForm") {
        FFrameKind = frDialog;
        FStandardDialog = true;
    }

    if (FFormKind == fkMDIFrame) {
        FSavedMenuUpdate = skinData->MenuUpdate();
        FMdiClientHook = std::make_unique<TWndHook>(FMdiClient, TWndMethod::Of<&TWndSkinForm::MdiClientProc>(this));
    }
    if (FFrameSwitch) {
        FWindowMenu = GetMenu(FHandle);
        if (FWindowMenu && FFormKind != fkMDIChild) {
            FMenuBar = std::make_unique<TWndSkinMenu>(this);
            FMetrics.MenuBar = GetSystemMetrics(SM_CYMENU);
            FMenuBar->Rebuild();
        }
        if (!(FFormKind == fkMDIChild && manager->MaximizedMDI) && FWindowState != wsMinimized) SetCaptionStyle(false);
        ReadSkinMetrics();
    } else {
        FSkinState = ssRunning;
    }
    FHook = std::make_unique<TWndHook>(FHandle, TWndMethod::Of<&TWndSkinForm::WndProc>(this));
    if (FFormKind == fkMDIChild && FWindowState == wsMaximized) manager->MaximizedMDI = true;
    RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TWndSkinForm::FinishSetup() {
    if (FForm)
        SkinComponents(FForm);
    else
        SkinChildWindows();
    if (FSkinState == ssWaiting) {
        TSkinManage* manager = SkinManager();
        if (FFormKind == fkMDIChild && manager && manager->MaximizedMDI) {
            SetCaptionStyle(true);
            FrameChanged();
        } else if (FWindowState != wsMinimized && FFrameKind != frNoCaption) {
            FSkinState = ssFitting;
            FitWindow(false);
            FSkinState = ssRunning;
            UpdateRegion();
        }
    }
    FSkinState = ssRunning;
    FHoverTimer->SetEnabled(FActive);
}

void TWndSkinForm::ReadWindowState() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(FHandle, &placement);
    switch (placement.showCmd) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            FWindowState = wsMinimized;
            break;
        case SW_SHOWMAXIMIZED:
            FWindowState = wsMaximized;
            break;
        default:
            FWindowState = IsZoomed(FHandle) ? wsMaximized : IsIconic(FHandle) ? wsMinimized : wsNormal;
    }
}

// --- window procedure

void TWndSkinForm::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_ERASEBKGND:
            Default(message);
            if (!FForm) {
                RECT client{};
                GetClientRect(FHandle, &client);
                FillRect(reinterpret_cast<HDC>(message.WParam), &client, FSkinData->FaceBrush);
                message.Result = 1;
            }
            return;
        case WM_NCDESTROY:
            return NcDestroy(message);
        case WM_INITMENUPOPUP:
            if (TSkinManage* manager = SkinManager())
                manager->PendingMenu =
                    HIWORD(message.LParam) || reinterpret_cast<HMENU>(message.WParam) == GetSystemMenu(FHandle, FALSE)
                        ? pmSystemMenu
                        : pmMenuBar;
            return Default(message);
        case WM_CTLCOLORBTN:
            Default(message);
            if (!FForm) SetBkMode(reinterpret_cast<HDC>(message.WParam), TRANSPARENT);
            return;
        case WM_CTLCOLORSTATIC:
            Default(message);
            if (!FForm) {
                SetBkMode(reinterpret_cast<HDC>(message.WParam), TRANSPARENT);
                message.Result = reinterpret_cast<intptr_t>(FSkinData->FaceBrush);
            }
            return;
        case WM_SKIN_SETUP:
            return FinishSetup();
        case WM_SKIN_QUERY:
            message.Result = 1;
            return;
        default:
            if (!FFrameSwitch) return Default(message);
            return SecondStage(message);
    }
}

void TWndSkinForm::SecondStage(TMessage& message) {
    if ((StyleOf(FHandle) & WS_CHILD) && FFormKind != fkMDIChild) return Default(message);
    switch (message.Msg) {
        case WM_SIZE:
            return SizeHandler(message);
        case WM_ACTIVATE:
            FActive = LOWORD(message.WParam) != WA_INACTIVE;
            return ThirdStage(message);
        case WM_NCACTIVATE:
            FActive = message.WParam != 0;
            return ThirdStage(message);
        case WM_GETMINMAXINFO:
            return GetMinMaxInfo(message);
        case WM_WINDOWPOSCHANGED:
            ReadWindowState();
            return Default(message);
        case WM_COMMAND:
            if (IsSystemCommand(LOWORD(message.WParam))) {
                PostMessageW(FHandle, WM_SYSCOMMAND, LOWORD(message.WParam), 0);
                return;
            }
            return Default(message);
        case WM_SYSCOMMAND:
            return SysCommand(message);
        case CM_MENUCHANGED:
            return MenuChanged(message);
        default:
            return ThirdStage(message);
    }
}

void TWndSkinForm::ThirdStage(TMessage& message) {
    if (FSkinState == ssWaiting || FWindowState == wsMinimized || (FFormKind == fkMDIChild && FWindowState != wsNormal))
        return Default(message);
    switch (message.Msg) {
        case WM_NCCALCSIZE:
            return NcCalcSize(message);
        case WM_NCHITTEST:
            return NcHitTest(message);
        case WM_NCPAINT:
            return NcPaint(message);
        case WM_SKIN_PAINTFRAME:
            return PaintNonClient(nullptr);
        case WM_NCACTIVATE:
            return NcActivate(message);
        case WM_NCMOUSEMOVE:
            return NcMouseMove(message);
        case WM_NCLBUTTONDOWN:
            return NcLButtonDown(message);
        case WM_NCLBUTTONUP:
            return NcLButtonUp(message);
        case WM_NCLBUTTONDBLCLK:
            return NcLButtonDblClk(message);
        case WM_NCRBUTTONDOWN:
            return NcRButtonDown(message);
        case WM_MEASUREITEM:
            return MeasureItem(message);
        case WM_DRAWITEM:
            return DrawItem(message);
        default:
            return Default(message);
    }
}

// Runs once per WM_SIZE: the window's own procedure must not see the message twice.
void TWndSkinForm::SizeHandler(TMessage& message) {
    Default(message);
    if (message.WParam == SIZE_RESTORED) FWindowState = wsNormal;
    if (message.WParam == SIZE_MINIMIZED) FWindowState = wsMinimized;
    if (message.WParam == SIZE_MAXIMIZED) FWindowState = wsMaximized;
    if (FWindowState == wsMinimized) return;
    TSkinManage* manager = SkinManager();
    if (FFormKind == fkMDIChild && ((manager && manager->MaximizedMDI) || FWindowState != wsNormal)) return;
    if (FSkinState == ssRunning || FSkinState == ssApplying) UpdateRegion();
}

void TWndSkinForm::GetMinMaxInfo(TMessage& message) {
    Default(message);
    ReadWindowState();
    if (FWindowState == wsMinimized)
        SetCaptionStyle(true);
    else if (FFormKind != fkMDIChild || FWindowState == wsNormal)
        SetCaptionStyle(false);
    else
        SetCaptionStyle(true);
    if (FFrameKind == frSizeable) {
        auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
        info->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    }
}

void TWndSkinForm::SysCommand(TMessage& message) {
    const UINT command = UINT(message.WParam & 0xFFF0);
    const auto key = char(message.LParam);
    if (!FMenuTracking && command == SC_KEYMENU && key != ' ' && key != '-' && !GetCapture() &&
        (key == 0 || AcceleratorButton(key))) {
        message.Result = 1;
        return;
    }
    if (command == SC_MINIMIZE) {
        FWindowState = wsMinimized;
        if (FFormKind == fkMDIChild) SetCaptionStyle(true);
    } else if (command == SC_MAXIMIZE) {
        FWindowState = wsMaximized;
    } else if (command == SC_RESTORE) {
        FWindowState = wsNormal;
        if (FFormKind == fkMDIChild) SetCaptionStyle(false);
    }
    Default(message);
}

// No frame is painted while the window changes its menu; the skinned bar then follows the new menu.
void TWndSkinForm::MenuChanged(TMessage& message) {
    FSkinData->Painting = false;
    Default(message);
    FSkinData->Painting = true;
    if (!FMenuBar || !FSkinData->MenuUpdate() || !GetMenu(FHandle)) return;
    if (FSkinData->MenuMerge())
        FMenuBar->RebuildMerged();
    else
        FMenuBar->Rebuild();
    FrameChanged();
}

void TWndSkinForm::FormMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_SETTEXT:
            FSavedWindowProc(message);
            FrameChanged();
            return;
        case WM_SKIN_APPLYCOLORS:
            return ApplyColors();
        case CM_DIALOGCHAR:
            return DialogChar(message);
        default:
            return FSavedWindowProc(message);
    }
}

void TWndSkinForm::HoverCheck(TObject*) {
    if (FMenuTracking) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT window{};
    GetWindowRect(FHandle, &window);
    const POINT at{cursor.x - window.left, cursor.y - window.top};
    if (HotObject && !PtInRect(&HotObject->Rect, at)) HotObject->MouseLeave();
    if (FForm || !HotButton) return;
    RECT button{};
    GetWindowRect(HotButton->Handle(), &button);
    if (PtInRect(&button, cursor)) return;
    TSkinControl* hot = HotButton;
    HotButton = nullptr;
    SendMessageW(hot->Handle(), CM_MOUSELEAVE, 0, 0);
}

// --- MDI client

void TWndSkinForm::MdiClientProc(TMessage& message) {
    TSkinManage* manager = SkinManager();
    switch (message.Msg) {
        case WM_NCCALCSIZE:
            if (FFrameSwitch && !(FSkinData->Options() & (1u << xoMDIScrollbar)))
                SetStyle(FMdiClient, StyleOf(FMdiClient) & ~(WS_HSCROLL | WS_VSCROLL));
            return FMdiClientHook->CallPrevious(message);
        case WM_MDICREATE:
            FSkinData->SetMenuUpdate(false);
            FMdiClientHook->CallPrevious(message);
            FNewMdiChild = reinterpret_cast<HWND>(message.Result);
            return;
        case WM_MDIDESTROY: {
            FMdiClientHook->CallPrevious(message);
            if (!FFrameSwitch || !manager) return;
            BOOL maximized = FALSE;
            HWND active = reinterpret_cast<HWND>(SendMessageW(FMdiClient, WM_MDIGETACTIVE, 0, LPARAM(&maximized)));
            manager->SetMaximizedMDI(active && maximized);
            if (!active && FMenuBar) {
                FSkinData->SetMenuUpdate(FSavedMenuUpdate);
                FMenuBar->Rebuild();
            }
            return;
        }
        case WM_MDIRESTORE:
        case WM_MDINEXT:
            if (FFrameSwitch && manager && manager->MaximizedMDI) manager->SetMaximizedMDI(false);
            return FMdiClientHook->CallPrevious(message);
        case WM_MDISETMENU: {
            FMdiClientHook->CallPrevious(message);
            if (!FFrameSwitch) return;
            const auto frameMenu = reinterpret_cast<HMENU>(message.WParam);
            if (frameMenu && FMenuBar && (FMenuBar->WindowMenu() != frameMenu || FNewMdiChild))
                FMenuBar->RebuildFromMenu(GetMenu(FHandle));
            ::SetMenu(FHandle, nullptr);
            return;
        }
        case WM_MDIREFRESHMENU:
            FMdiClientHook->CallPrevious(message);
            if (FNewMdiChild && manager) manager->SkinWindow(FNewMdiChild);
            PostMessageW(FHandle, WM_SKIN_PAINTFRAME, 0, 0);
            FNewMdiChild = nullptr;
            return;
        default:
            return FMdiClientHook->CallPrevious(message);
    }
}

// --- styles, colours, unskinning

void TWndSkinForm::SetCaptionStyle(bool on) {
    TSkinManage* manager = SkinManager();
    if (!on && FFormKind == fkMDIChild && manager && manager->MaximizedMDI) return;
    DWORD style = StyleOf(FHandle);
    const DWORD before = style;
    if (on) {
        if (FButtonFlags & kHasCloseBox) style |= WS_SYSMENU;
        if (FButtonFlags & kHasMinimizeBox) style |= WS_MINIMIZEBOX;
        if (FButtonFlags & kHasMaximizeBox) style |= WS_MAXIMIZEBOX;
        if (FButtonFlags & kCaptionRemoved) style |= FSavedStyle & WS_CAPTION;
    } else if (FOwnerWindow || FFormKind == fkMDIChild) {
        style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    } else {
        style &= ~WS_CAPTION;
        FButtonFlags |= kCaptionRemoved;
    }
    if (style != before) SetStyle(FHandle, style);
}

void TWndSkinForm::ApplyColors() {
    bool hadFocus = false;
    if (FForm) {
        FForm->SetColor(FSkinData->ColorButtonFace);
        for (Integer i = 0; i < FForm->ComponentCount(); ++i) {
            TComponent* component = FForm->Components(i);
            if (auto* form = dynamic_cast<TCustomForm*>(component)) form->SetColor(FSkinData->ColorButtonFace);
            if (component->Is<TControl>() && IsPublishedProp(component, "FixedColor"))
                SetOrdProp(component, "FixedColor", FSkinData->ColorButtonFace);
        }
        TWinControl* active = FForm->ActiveControl();
        hadFocus = active && active->Focused();
    }
    for (TSkinControl* control : std::vector<TSkinControl*>(FControls))
        control->Refresh();
    FSkinState = ssApplying;
    if (FFrameSwitch && FForm) {
        SetPopupMenusOwnerDraw(true);
        FitWindow(true);
        FForm->SetHeight(FForm->Height() + 1);
        FForm->SetHeight(FForm->Height() - 1);
    }
    if (hadFocus && FForm->ActiveControl()->CanFocus()) FForm->ActiveControl()->SetFocus();
    FSkinState = ssRunning;
}

void TWndSkinForm::ClearSysButtons() {
    HotObject = nullptr;
    FSysButtons.clear();
}

void TWndSkinForm::FreeControls() {
    while (!FControls.empty()) {
        TSkinControl* control = FControls.front();
        ReleaseControl(control);
        RemoveControl(control);
        FreeAndNil(control);
    }
    HotButton = nullptr;
}

void TWndSkinForm::NcDestroy(TMessage& message) {
    FSkinState = ssDestroying;
    if (FAttached) Detach();
    Default(message);
    FSkinState = ssDestroyed;
}

// The window is going: everything that points into it lets go.
void TWndSkinForm::Detach() {
    if (!FFrameSwitch) {
        FHoverTimer->SetEnabled(false);
        FreeControls();
        if (FForm) {
            SetPopupMenusOwnerDraw(false);
            if (FSkinData->HasControl(xcMenuItem)) SetMainMenusOwnerDraw(false);
        }
        return;
    }
    FreeAndNil(FSysMenu);
    FHoverTimer->SetEnabled(false);
    if (FForm && FSavedWindowProc) {
        FForm->WindowProc = FSavedWindowProc;
        FSavedWindowProc = TWndMethod();
    }
    FreeControls();
    FMenuBar.reset();
    FCaptionCache = std::make_unique<TBitmap>();
}

void TWndSkinForm::Unskin() {
    const bool destroying = FSkinState == ssDestroying || FSkinState == ssDestroyed;
    if (!FSkinData) return;  // never attached
    if (!FFrameSwitch) {
        FHoverTimer->SetEnabled(false);
        FreeControls();
        if (FForm) {
            SetPopupMenusOwnerDraw(false);
            if (FSkinData->HasControl(xcMenuItem)) SetMainMenusOwnerDraw(false);
            if (!destroying) FForm->SetColor(FSavedColor);
        }
        FHook.reset();
        FMdiClientHook.reset();
        if (FForm && !destroying) {
            for (Integer i = 0; i < FForm->ComponentCount(); ++i) {
                if (auto* control = dynamic_cast<TControl*>(FForm->Components(i))) control->Invalidate();
            }
        }
        return;
    }
    FreeAndNil(FSysMenu);
    if (FHoverTimer) FHoverTimer->SetEnabled(false);
    if (!FAttached) return;
    if (FForm && FSavedWindowProc) {
        FForm->WindowProc = FSavedWindowProc;
        FSavedWindowProc = TWndMethod();
    }
    FHook.reset();
    FreeControls();
    if (FForm) {
        SetPopupMenusOwnerDraw(false);
        if (FSkinData->HasControl(xcMenuItem)) SetMainMenusOwnerDraw(false);
        if (!destroying) FForm->SetColor(FSavedColor);
    }
    SetCaptionStyle(true);
    if (FMenuBar) {
        // A form's menu may have made a new handle since attachment.
        ::SetMenu(FHandle, FForm && FForm->Menu() ? FForm->Menu()->Handle() : FWindowMenu);
        FMenuBar.reset();
    }
    FMdiClientHook.reset();
    FCaptionCache = std::make_unique<TBitmap>();
    if (!destroying && (FFormKind == fkMDIChild || !(StyleOf(FHandle) & WS_CHILD))) RestoreSize();
    SetWindowRgn(FHandle, nullptr, TRUE);  // the system deletes the region it held
    FHasRegion = false;
    FAttached = false;
}

// The client area keeps its size under the standard frame again.
void TWndSkinForm::RestoreSize() {
    RECT window{};
    GetWindowRect(FHandle, &window);
    POINT at{window.left, window.top};
    if (FFormKind == fkMDIChild) ScreenToClient(GetParent(FHandle), &at);
    const Integer width = RectWidth(window) + FNonClientSize.cx - FMetrics.Left - FMetrics.Right;
    const Integer height =
        RectHeight(window) + FNonClientSize.cy - FMetrics.Caption - FMetrics.MenuBar - FMetrics.Bottom;
    SetWindowPos(FHandle, nullptr, at.x, at.y, width, height, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
}
