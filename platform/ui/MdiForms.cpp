// MdiForms.cpp - the multiple-document forms: an fsMDIForm form makes an MDI client window (class
// "MDIClient") and hands its default messages to DefFrameProcW; an fsMDIChild form is made by that client
// (WM_MDICREATE) and hands its default messages to DefMDIChildProcW. The client fills what the form's
// aligned controls leave; the window menu and merging the children's menus are not built.
#include "platform/ui/Forms.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/WinText.h"

namespace {

constexpr UINT kFirstChildId = 0xFF00;  // the command ids the client gives its children's window-menu items

// A frame's default: the system's frame handling, except the sizing of the client, which the form's
// alignment does (the system would lay the client over the aligned controls).
LRESULT CALLBACK MdiFrameDefProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE) return DefWindowProcW(wnd, msg, wParam, lParam);
    auto* form = dynamic_cast<TCustomForm*>(FindControl(wnd));
    return DefFrameProcW(wnd, form ? form->ClientHandle() : nullptr, msg, wParam, lParam);
}

// The form whose client takes new MDI children: the main form when it is an MDI form, else the first MDI
// form on the screen; null when there is none.
TCustomForm* MdiFrame() {
    if (!Application) return nullptr;
    if (TCustomForm* main = Application->MainForm(); main && main->FormStyle() == fsMDIForm) return main;
    if (!Screen) return nullptr;
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->FormStyle() == fsMDIForm) return Screen->Forms(i);
    return nullptr;
}

}  // namespace

bool TranslateMdiAccelerator(MSG& msg) {
    TCustomForm* frame = MdiFrame();
    return frame && frame->ClientHandle() && TranslateMDISysAccel(frame->ClientHandle(), &msg);
}

void TCustomForm::MdiCreateParams(TCreateParams& params) {
    if (FFormStyle == fsMDIForm) {
        params.WindowClass.lpfnWndProc = MdiFrameDefProc;
        return;
    }
    if (FFormStyle != fsMDIChild) return;
    TCustomForm* frame = MdiFrame();
    if (!frame) throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    params.WndParent = frame->Handle();
    params.Style &= ~WS_POPUP;
    params.ExStyle |= WS_EX_MDICHILD;
    params.WindowClass.lpfnWndProc = DefMDIChildProcW;
}

// An MDI child is always made visible, by its frame's client.
HWND TCustomForm::CreateWindowHandle(const TCreateParams& params) {
    if (FFormStyle != fsMDIChild) return TScrollingWinControl::CreateWindowHandle(params);
    FVisible = true;
    const std::wstring caption = ToWin(params.Caption);
    MDICREATESTRUCTW create{};
    create.szClass = params.WinClassName.c_str();
    create.szTitle = caption.c_str();
    create.hOwner = params.WindowClass.hInstance;
    create.x = params.X;
    create.y = params.Y;
    create.cx = params.Width;
    create.cy = params.Height;
    create.style = params.Style | WS_VISIBLE;
    create.lParam = reinterpret_cast<LPARAM>(this);
    HWND client = MdiFrame()->ClientHandle();
    return reinterpret_cast<HWND>(SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
}

void TCustomForm::CreateMdiClient() {
    CLIENTCREATESTRUCT create{};
    create.idFirstChild = kFirstChildId;
    const RECT r = ClientRect();
    FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
                                    r.left, r.top, r.right - r.left, r.bottom - r.top, FHandle, nullptr,
                                    GetModuleHandleW(nullptr), &create);
    if (!FClientHandle) throw EInvalidOperation("Error creating the MDI client window of " + ClassName());
    Realign();
}

// The frame's menu is brought up to date after each new child, as its window menu lists the children.
void TCustomForm::MdiChildCreated() {
    TCustomForm* frame = MdiFrame();
    if (!frame || !frame->ClientHandle()) return;
    SendMessageW(frame->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
    DrawMenuBar(frame->Handle());
}

// The children's windows live in the client: they go first, so their objects let go of them.
void TCustomForm::DestroyMdiClient() {
    if (!FClientHandle) return;
    for (Integer i = MDIChildCount() - 1; i >= 0; --i)
        MDIChildren(i)->DestroyHandle();
    DestroyWindow(FClientHandle);
    FClientHandle = nullptr;
}

void TCustomForm::AlignControls(TControl* control, RECT& rect) {
    TScrollingWinControl::AlignControls(control, rect);
    if (FClientHandle)
        MoveWindow(FClientHandle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// Closing an MDI child minimises it, as long as it has a minimise box; otherwise it stays.
TCloseAction TCustomForm::MdiChildCloseAction() const { return (FBorderIcons & Bit(biMinimize)) ? caMinimize : caNone; }

Integer TCustomForm::MDIChildCount() const {
    Integer count = 0;
    for (HWND child = FClientHandle ? GetWindow(FClientHandle, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(child)); form && form->FFormStyle == fsMDIChild)
            ++count;
    return count;
}

TCustomForm* TCustomForm::MDIChildren(Integer index) const {
    Integer at = 0;
    for (HWND child = FClientHandle ? GetWindow(FClientHandle, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(child)); form && form->FFormStyle == fsMDIChild)
            if (at++ == index) return form;
    throw EListError("MDI child index out of bounds (" + IntToStr(index) + ")");
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
    if (!FClientHandle) return nullptr;
    return dynamic_cast<TCustomForm*>(
        FindControl(reinterpret_cast<HWND>(SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0))));
}

void TCustomForm::Cascade() {
    if (FClientHandle) SendMessageW(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
    if (FClientHandle) SendMessageW(FClientHandle, WM_MDITILE, MDITILE_HORIZONTAL, 0);
}

void TCustomForm::ArrangeIcons() {
    if (FClientHandle) SendMessageW(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
    if (FClientHandle) SendMessageW(FClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
    if (FClientHandle) SendMessageW(FClientHandle, WM_MDINEXT, 0, 1);
}
