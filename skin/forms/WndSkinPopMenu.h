// WndSkinPopMenu.h - the popup-menu skin: while a popup menu window (class "#32768") is open, its 3-pixel
// frame and the background behind the items are painted from the skin's [MenuBackground] element. The
// items themselves are owner-drawn by the form skin (WndSkinMenu.cpp), which takes the composed
// background from here so that item backgrounds match the frame. The skin manager makes one per menu
// window when it is created and frees it when the window is destroyed.
#pragma once

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/UtilWindow.h"

class TSkinData;

class TWndSkinPopMenu : public TObject {
    HX_CLASS(TWndSkinPopMenu, TObject)
public:
    TWndSkinPopMenu();
    ~TWndSkinPopMenu() override;

    // Subclasses the menu window; menu is the HMENU it shows, null until item painting claims the window.
    void Attach(HWND wnd, TSkinData* skinData, HMENU menu);
    // Gives the window its own procedure back and empties the frame bitmap; nothing when detached.
    void Detach();

    HWND Handle() const { return FHandle; }
    HMENU Menu() const { return FMenu; }
    void SetMenu(HMENU menu) { FMenu = menu; }
    // The background most recently composed for the whole menu window.
    TBitmap* FrameBitmap() const { return FFrameBitmap.get(); }
    bool Closing = false;

    // The most recent popup-menu skin that painted while its menu was still unknown, or null; the form
    // skin's item painting claims it (giving it the menu of the items it draws) and clears it.
    static TWndSkinPopMenu* Unclaimed();
    static void Claim(HMENU menu);

private:
    void WndProc(TMessage& message);
    bool CanPaint() const;
    // Composes the window-sized background into the frame bitmap; false when the window has no rectangle.
    bool ComposeBackground();
    void PaintFrame();
    // The window keeps a frame outside its client area (as the system's menus do on Windows).
    bool HasFrameOfItsOwn() const;
    void Print(TMessage& message);

    std::unique_ptr<TWndHook> FHook;
    HWND FHandle = nullptr;
    TSkinData* FSkinData = nullptr;  // the manager's; outlives the open menu
    std::unique_ptr<TBitmap> FFrameBitmap;
    HMENU FMenu = nullptr;
};
