// WndSkinMenu.h - the skinned menu bar: a skinned window's menu is taken off the window (SetMenu with
// none) and kept as one TMenuBtn per top-level item, painted in the frame under the caption; the form
// skin opens their submenus itself with TrackPopupMenu, while a message-filter hook lets the arrow keys
// and the mouse move from one bar button to the next. The owner-drawn items of those submenus, of the
// form's popup menus and of its own system menu are drawn by the form skin (WndSkinMenu.cpp).
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Menus.h"
#include "skin/forms/WndSkinCaption.h"

class TSkinData;

class TMenuBtn : public TNCObject {
    HX_CLASS(TMenuBtn, TNCObject)
public:
    explicit TMenuBtn(TWndSkinForm* formSkin) : TNCObject(formSkin) {}
    void Paint() override;

    TMenuItem* Item = nullptr;  // the form's menu item (plain rebuild only)
    Integer Index = 0;
    WideString Caption;
    bool Enabled = true;
    HMENU SubMenu = nullptr;  // null for an item without children
    UINT Command = 0;
};

class TWndSkinMenu : public TComponent {
    HX_CLASS(TWndSkinMenu, TComponent)
public:
    explicit TWndSkinMenu(TWndSkinForm* formSkin);
    ~TWndSkinMenu() override;

    // From the form's main menu.
    void Rebuild();
    // From the window's menu handle, items without text completed from the main menu by position.
    void RebuildMerged();
    // From menu, items without text completed from the main menu by command identifier.
    void RebuildFromMenu(HMENU menu);
    void Paint(HDC dc, const TRect& bar);
    // The first button with a caption whose rectangle holds the point (window coordinates), or null.
    TMenuBtn* ButtonAt(POINT point) const;
    // Draws one button's part of the bar again in its state.
    void PaintButton(TMenuBtn* button);

    Integer ButtonCount() const { return Integer(FButtons.size()); }
    TMenuBtn* Buttons(Integer index) const { return FButtons[size_t(index)].get(); }
    TMainMenu* MainMenu() const { return FMainMenu; }
    HMENU WindowMenu() const { return FWindowMenu; }
    const TRect& BarRect() const { return FBarRect; }

private:
    void TakeWindowMenu();
    void FromMenuHandle(HMENU menu, bool byCommand);
    bool RightToLeft() const;

    std::vector<std::unique_ptr<TMenuBtn>> FButtons;
    TMainMenu* FMainMenu = nullptr;  // the form's
    TRect FBarRect{};
    TWndSkinForm* FFormSkin;
    std::unique_ptr<TBitmap> FBackground;  // the painted bar without its texts
    HMENU FWindowMenu = nullptr;  // the window's menu, given back at unskin
};

// Hides separators a menu item's children do not need: before the first and after the last visible
// ordinary item, and all but the last of a run.
void TidySeparators(TMenuItem* item);
