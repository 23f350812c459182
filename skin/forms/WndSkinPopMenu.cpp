// WndSkinPopMenu.cpp - the popup-menu skin's window procedure: the frame on WM_NCPAINT, the whole
// background on WM_PRINT (the menu then prints its items inside the frame), the refusal of a form skin.
#include "skin/forms/WndSkinPopMenu.h"

#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinManage.h"

HX_CLASS_IMPL(TWndSkinPopMenu)

namespace {

constexpr Integer kFrame = 3;  // the menu window's frame, in pixels
TWndSkinPopMenu* gUnclaimed = nullptr;

TRect WindowRectAtOrigin(HWND wnd, bool& ok) {
    RECT r{};
    ok = GetWindowRect(wnd, &r) != FALSE;
    return TRect{0, 0, r.right - r.left, r.bottom - r.top};
}

}  // namespace

TWndSkinPopMenu::TWndSkinPopMenu() : FFrameBitmap(std::make_unique<TBitmap>()) {}

TWndSkinPopMenu::~TWndSkinPopMenu() {
    Detach();
    if (gUnclaimed == this) gUnclaimed = nullptr;
}

TWndSkinPopMenu* TWndSkinPopMenu::Unclaimed() { return gUnclaimed; }

void TWndSkinPopMenu::Claim(HMENU menu) {
    if (!gUnclaimed) return;
    gUnclaimed->FMenu = menu;
    gUnclaimed = nullptr;
}

void TWndSkinPopMenu::Attach(HWND wnd, TSkinData* skinData, HMENU menu) {
    FHandle = wnd;
    FSkinData = skinData;
    FMenu = menu;
    FHook = std::make_unique<TWndHook>(wnd, TWndMethod::Of<&TWndSkinPopMenu::WndProc>(this));
    Closing = false;
}

void TWndSkinPopMenu::Detach() {
    if (!FHook) return;
    FHook.reset();
    FFrameBitmap = std::make_unique<TBitmap>();
}

bool TWndSkinPopMenu::CanPaint() const {
    return FSkinData && !FSkinData->Empty() && FSkinData->MenuBackground && FSkinData->MenuBackground->HasImage();
}

void TWndSkinPopMenu::WndProc(TMessage& message) {
    if (message.Msg == WM_SKIN_QUERY) {
        message.Result = 1;
        return;
    }
    TSkinManage* manager = SkinManager();
    if (!manager || !manager->Active || !CanPaint()) return FHook->CallPrevious(message);
    switch (message.Msg) {
        case WM_DESTROY: {
            TWndHook* hook = FHook.release();  // detached: later messages reach the menu directly
            FFrameBitmap = std::make_unique<TBitmap>();
            hook->CallPrevious(message);
            delete hook;
            return;
        }
        case WM_NCPAINT:
            PaintFrame();
            message.Result = 0;
            return;
        case WM_PAINT:
            // Wine 8: a popup menu's window has no frame of its own (its client area is the whole window)
            // and its painting draws a raised edge along the client area's rim; the bands go over that.
            FHook->CallPrevious(message);
            if (!HasFrameOfItsOwn()) PaintFrame();
            return;
        case WM_PRINT:
            return Print(message);
        default:
            return FHook->CallPrevious(message);
    }
}

bool TWndSkinPopMenu::ComposeBackground() {
    bool ok = false;
    const TRect whole = WindowRectAtOrigin(FHandle, ok);
    if (!ok) return false;
    const TDataSkinObject& element = *FSkinData->MenuBackground;
    FFrameBitmap = MakeSkinBitmap(whole, element.Bitmap.get(), element.Margins(), 1, 1, element.Tile == 1, false);
    if (!FMenu) gUnclaimed = this;
    return true;
}

bool TWndSkinPopMenu::HasFrameOfItsOwn() const {
    RECT window{}, client{};
    GetWindowRect(FHandle, &window);
    GetClientRect(FHandle, &client);
    return client.right < window.right - window.left || client.bottom < window.bottom - window.top;
}

void TWndSkinPopMenu::PaintFrame() {
    HDC dc = GetWindowDC(FHandle);
    if (ComposeBackground()) {
        HDC from = SkinDC(FFrameBitmap.get());
        const Integer w = FFrameBitmap->Width(), h = FFrameBitmap->Height();
        BitBlt(dc, 0, 0, w, kFrame, from, 0, 0, SRCCOPY);
        BitBlt(dc, 0, h - kFrame, w, kFrame, from, 0, h - kFrame, SRCCOPY);
        BitBlt(dc, 0, 0, kFrame, h, from, 0, 0, SRCCOPY);
        BitBlt(dc, w - kFrame, 0, kFrame, h, from, w - kFrame, 0, SRCCOPY);
    }
    ReleaseDC(FHandle, dc);
}

void TWndSkinPopMenu::Print(TMessage& message) {
    if (!ComposeBackground()) return FHook->CallPrevious(message);
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    const Integer w = FFrameBitmap->Width(), h = FFrameBitmap->Height();
    BitBlt(dc, 0, 0, w, h, SkinDC(FFrameBitmap.get()), 0, 0, SRCCOPY);
    const int mode = SetBkMode(dc, TRANSPARENT);
    HRGN clip = CreateRectRgn(kFrame, kFrame, w - kFrame, h - kFrame);
    SelectClipRgn(dc, clip);
    FHook->CallPrevious(message);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SetBkMode(dc, mode);
}
