// WndSkinMenu.cpp - the skinned menu bar (its buttons, painting and tracking, with the message-filter hook
// that moves between bar buttons while a submenu is open) and the skinned drawing and measuring of
// owner-drawn menu items.
#include "skin/forms/WndSkinMenu.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImgList.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinPopMenu.h"

HX_CLASS_IMPL(TMenuBtn)
HX_CLASS_IMPL(TWndSkinMenu)

namespace {

// The one menu tracked at a time: a submenu of a skinned menu bar.
struct TMenuTracking {
    HHOOK Hook = nullptr;
    TWndSkinForm* FormSkin = nullptr;
    Integer TrackedIndex = -1;
    Integer SwitchTo = -1;  // the bar button to open once the open menu has closed
    HMENU TrackedMenu = nullptr;
    POINT LastCursor{};
    bool FirstSeen = false;
};
TMenuTracking gTracking;

LRESULT CALLBACK MenuFilterHook(int code, WPARAM wParam, LPARAM lParam);

void InstallMenuHook() {
    if (gTracking.Hook) return;
    gTracking.Hook = SetWindowsHookExW(WH_MSGFILTER, &MenuFilterHook, nullptr, GetCurrentThreadId());
    gTracking.FirstSeen = false;
    gTracking.SwitchTo = -1;
    GetCursorPos(&gTracking.LastCursor);
}

void RemoveMenuHook() {
    if (gTracking.Hook) UnhookWindowsHookEx(gTracking.Hook);
    gTracking.Hook = nullptr;
    gTracking.TrackedIndex = -1;
    gTracking.FirstSeen = false;
}

// Closes the open menu so that the bar button index opens next.
void SwitchTo(Integer index) {
    gTracking.SwitchTo = index;
    EndMenu();
}

// The neighbour of the tracked button in the bar, wrapping at either end.
Integer Neighbour(const TWndSkinMenu& bar, Integer step) {
    const Integer count = bar.ButtonCount();
    if (count == 0) return -1;
    return (gTracking.TrackedIndex + step + count) % count;
}

bool ItemHasChildren(HMENU menu, UINT item) {
    if (!menu || item == UINT(-1)) return false;
    return GetSubMenu(menu, Integer(item)) != nullptr;
}

// The item highlighted in the open menu (by position), or -1.
struct THighlight {
    HMENU Menu;
    Integer Position;
};

THighlight HighlightedItem(HMENU menu) {
    for (Integer i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE) {
            if (HMENU sub = GetSubMenu(menu, i); sub) {
                THighlight inner = HighlightedItem(sub);
                if (inner.Position >= 0) return inner;
            }
            return THighlight{menu, i};
        }
    }
    return THighlight{menu, -1};
}

// A right-to-left menu opens its submenus to the left and its bar runs leftwards: the arrow keys swap, so
// the menu's own loop and the bar switching below both move the way the arrow points.
void SwapArrowsOfRightToLeftMenu(int code, MSG& msg) {
    if (code != MSGF_MENU || !gTracking.FormSkin || !gTracking.FormSkin->RightToLeft()) return;
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
                     msg.message == WM_SYSKEYUP;
    if (!key) return;
    if (msg.wParam == VK_LEFT)
        msg.wParam = VK_RIGHT;
    else if (msg.wParam == VK_RIGHT)
        msg.wParam = VK_LEFT;
}

LRESULT CALLBACK MenuFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    SwapArrowsOfRightToLeftMenu(code, *reinterpret_cast<MSG*>(lParam));
    const LRESULT result = CallNextHookEx(gTracking.Hook, code, wParam, lParam);
    if (result != 0 || code != MSGF_MENU || !gTracking.FormSkin || !gTracking.FormSkin->MenuBar()) return result;
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (!gTracking.FirstSeen) {
        gTracking.FirstSeen = true;
        PostMessageW(msg.hwnd, WM_KEYDOWN, VK_DOWN, 0);  // the first item of the opened menu is selected
    }
    const TWndSkinMenu& bar = *gTracking.FormSkin->MenuBar();
    Integer found = -1;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT)) {
        const THighlight at = HighlightedItem(gTracking.TrackedMenu);
        if (msg.wParam == VK_LEFT && at.Menu == gTracking.TrackedMenu) found = Neighbour(bar, -1);
        if (msg.wParam == VK_RIGHT && !ItemHasChildren(at.Menu, UINT(at.Position))) found = Neighbour(bar, 1);
    } else if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_MENU) {
        gTracking.FormSkin->SetMenuTracking(false);
        return result;
    } else if (msg.message == WM_MOUSEMOVE) {
        if (msg.pt.x != gTracking.LastCursor.x || msg.pt.y != gTracking.LastCursor.y) {
            gTracking.LastCursor = msg.pt;
            RECT window{};
            GetWindowRect(gTracking.FormSkin->Handle(), &window);
            if (TMenuBtn* button = bar.ButtonAt(POINT{msg.pt.x - window.left, msg.pt.y - window.top}))
                found = button->Index;
        }
    }
    if (found >= 0 && found != gTracking.TrackedIndex) SwitchTo(found);
    return result;
}

// Gives every item of the tree the owner-drawn type, so its items come to the window as WM_MEASUREITEM and
// WM_DRAWITEM.
void MakeOwnerDrawn(HMENU menu) {
    for (Integer i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) continue;
        info.fMask = MIIM_FTYPE;
        info.fType |= MFT_OWNERDRAW;
        SetMenuItemInfoW(menu, UINT(i), TRUE, &info);
        if (info.hSubMenu) MakeOwnerDrawn(info.hSubMenu);
    }
}

WideString MenuText(HMENU menu, UINT item, UINT flag) {
    wchar_t text[81] = {};
    const Integer length = GetMenuStringW(menu, item, text, 80, flag);
    return WideString(reinterpret_cast<const char16_t*>(text), size_t(std::max(length, 0)));
}

TCustomImageList* ImagesOf(TMenuItem* item) {
    TMenu* menu = item->GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

// A submenu's arrow pointing left, in colour: four columns from its tip at area's left + 3, centred in
// area's height.
void DrawLeftArrow(HDC dc, const TRect& area, TColor color) {
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(color)));
    const Integer middle = (area.top + area.bottom) / 2, tip = area.left + 3;
    for (Integer i = 0; i < 4; ++i) {
        const RECT column{tip + i, middle - i, tip + i + 1, middle + i + 1};
        FillRect(dc, &column, brush);
    }
    DeleteObject(brush);
}

// A canvas on a device context for the time of a drawing, with the screen's menu font.
class TItemCanvas {
public:
    explicit TItemCanvas(HDC dc) {
        FCanvas.SetHandle(dc);
        FCanvas.SetFont(Screen->MenuFont());
    }
    ~TItemCanvas() { FCanvas.SetHandle(nullptr); }
    TCanvas* operator->() { return &FCanvas; }
    TCanvas* Get() { return &FCanvas; }

private:
    TCanvas FCanvas;
};

}  // namespace

// --- bar buttons

void TMenuBtn::Paint() {
    if (TWndSkinMenu* bar = FormSkin->MenuBar()) bar->PaintButton(this);
}

TWndSkinMenu::TWndSkinMenu(TWndSkinForm* formSkin)
    : TComponent(nullptr), FFormSkin(formSkin), FBackground(std::make_unique<TBitmap>()) {}

TWndSkinMenu::~TWndSkinMenu() {
    if (gTracking.FormSkin == FFormSkin) gTracking.FormSkin = nullptr;
}

bool TWndSkinMenu::RightToLeft() const { return FFormSkin->RightToLeft(); }

void TWndSkinMenu::TakeWindowMenu() {
    if (HMENU menu = GetMenu(FFormSkin->Handle())) FWindowMenu = menu;
}

void TWndSkinMenu::Rebuild() {
    TakeWindowMenu();
    if (!FWindowMenu) return;
    TCustomForm* form = FFormSkin->Form();
    if (!form) return FromMenuHandle(FWindowMenu, false);
    FMainMenu = form->Menu();
    if (!FMainMenu) return;
    FButtons.clear();
    FFormSkin->HotObject = nullptr;
    TMenuItem* items = FMainMenu->Items();
    for (Integer i = 0; i < items->Count(); ++i) {
        TMenuItem* item = items->Items(i);
        auto button = std::make_unique<TMenuBtn>(FFormSkin);
        button->Index = i;
        button->Visible = item->Visible();
        button->Enabled = item->Enabled();
        button->Command = item->Command();
        button->Caption = AnsiToWide(item->Caption());
        button->Item = item;
        button->SubMenu = item->Count() > 0 ? item->Handle() : nullptr;
        FButtons.push_back(std::move(button));
    }
    ::SetMenu(FFormSkin->Handle(), nullptr);
}

void TWndSkinMenu::RebuildMerged() {
    TakeWindowMenu();
    if (!FWindowMenu) return;
    if (TCustomForm* form = FFormSkin->Form()) FMainMenu = form->Menu();
    FromMenuHandle(FWindowMenu, false);
}

void TWndSkinMenu::RebuildFromMenu(HMENU menu) {
    if (!menu) return;
    if (TCustomForm* form = FFormSkin->Form()) FMainMenu = form->Menu();
    FromMenuHandle(menu, true);
}

// One button per item of menu; an item without text takes the main menu's item at its position, or with
// its command (byCommand), once that item has followed its action.
void TWndSkinMenu::FromMenuHandle(HMENU menu, bool byCommand) {
    FButtons.clear();
    FFormSkin->HotObject = nullptr;
    const Integer count = GetMenuItemCount(menu);
    for (Integer i = 0; i < count; ++i) {
        wchar_t text[81] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 80;
        if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) continue;
        auto button = std::make_unique<TMenuBtn>(FFormSkin);
        button->Index = Integer(FButtons.size());
        button->SubMenu = info.hSubMenu;
        button->Enabled = !(info.fState & (MFS_GRAYED | MFS_DISABLED));
        button->Visible = true;
        button->Command = info.wID;
        button->Caption = WideString(reinterpret_cast<const char16_t*>(text));
        TMenuItem* item = nullptr;
        if (button->Caption.empty() && FMainMenu) {
            TMenuItem* items = FMainMenu->Items();
            if (byCommand) {
                for (Integer k = 0; k < items->Count() && !item; ++k) {
                    if (items->Items(k)->Command() == info.wID) item = items->Items(k);
                }
            } else if (i < items->Count()) {
                item = items->Items(i);
            }
        }
        if (item) {
            item->InitiateAction();
            button->Caption = AnsiToWide(item->Caption());
            button->Enabled = item->Enabled();
            if (!byCommand) button->Command = GetMenuItemID(menu, i);
            button->SubMenu = item->Count() > 0 ? item->Handle() : nullptr;
        }
        FButtons.push_back(std::move(button));
    }
    if (!byCommand) ::SetMenu(FFormSkin->Handle(), nullptr);
}

TMenuBtn* TWndSkinMenu::ButtonAt(POINT point) const {
    for (const auto& button : FButtons) {
        if (!button->Caption.empty() && PtInRect(&button->Rect, point)) return button.get();
    }
    return nullptr;
}

void TWndSkinMenu::Paint(HDC dc, const TRect& bar) {
    TBitmap* work = SkinWorkBitmap();
    const Integer w = RectWidth(bar), h = RectHeight(bar);
    if (!work || w <= 0 || h <= 0) return;
    TSkinData& d = *FFormSkin->SkinData();
    work->SetSize(w, h);
    HDC wdc = SkinDC(work);
    const TRect whole{0, 0, w, h};
    Integer x = 6;
    if (const TDataSkinObject* e = d.MenuBar.get()) {
        const Integer frame = FFormSkin->IsActive() ? 1 : 2;
        if (e->Tile == 1)
            DrawSkinFrame(wdc, whole, e->Bitmap.get(), e->Margins(), frame, 2, false, false, true);
        else
            DrawSkinBarTiled(wdc, whole, e->Bitmap.get(), e->Margins(), frame, 2, false, true);
        x = RightToLeft() ? e->RightWidth + 8 : e->LeftWidth + 4;
        if (RightToLeft() && w < x) x = 12;
    } else {
        work->Canvas()->Brush()->SetColor(d.ColorMenubar);
        work->Canvas()->FillRect(whole);
    }
    FBarRect = bar;
    FBackground->Assign(work);
    TCanvas* canvas = work->Canvas();
    canvas->SetFont(Screen->MenuFont());
    for (const auto& button : FButtons) {
        if (!button->Visible) {
            button->Rect = TRect{};
            continue;
        }
        canvas->Font()->SetColor(button->Enabled ? d.ColorMenuBarText : d.ColorButtonShadow);
        HDC cdc = canvas->Handle();
        SIZE extent{};
        GetTextExtentPoint32W(cdc, reinterpret_cast<const wchar_t*>(button->Caption.c_str()),
                              Integer(button->Caption.size()), &extent);
        const Integer width = button->Caption.empty() ? 0 : extent.cx + 10;
        const Integer left = RightToLeft() ? w - x - width : x;
        const TRect r{left, 0, left + width, h - 1};
        DrawSkinTabText(canvas, r, button->Caption, 0, true);
        button->Rect = TRect{r.left + bar.left, r.top + bar.top, r.right + bar.left, r.bottom + bar.top};
        x += width;
    }
    if (FFormSkin->FormKind() == fkMDIFrame) {
        bool shown = false;
        for (Integer i = 0; i < FFormSkin->SysButtonCount(); ++i) {
            TWinSysButton* button = FFormSkin->SysButtons(i);
            if (!button->IsMdiButton() || !button->Visible || button->Element->Bitmap->Empty()) continue;
            TRect r = button->Rect;
            OffsetRect(&r, -bar.left, -bar.top);
            StretchSkinImageFrame(wdc, r, button->Element->Bitmap.get(), 1, button->Element->FrameCount, true);
            shown = true;
        }
        TSkinManage* manager = SkinManager();
        if (shown && manager && !manager->MaximizedMDI) manager->MaximizedMDI = true;
    }
    BitBlt(dc, bar.left, bar.top, w, h, wdc, 0, 0, SRCCOPY);
}

void TWndSkinMenu::PaintButton(TMenuBtn* button) {
    if (button->Rect.right <= button->Rect.left || FBackground->Empty()) return;
    TSkinData& d = *FFormSkin->SkinData();
    HDC dc = GetWindowDC(FFormSkin->Handle());
    const TRect& r = button->Rect;
    BitBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), SkinDC(FBackground.get()), r.left - FBarRect.left,
           r.top - FBarRect.top, SRCCOPY);
    if (button->State == ncPressed || button->State == ncHot) {
        HBRUSH frame = CreateSolidBrush(COLORREF(ColorToRGB(d.ColorButtonHilight)));
        FrameRect(dc, &r, frame);
        DeleteObject(frame);
    }
    {
        TItemCanvas canvas(dc);
        canvas->Font()->SetStyle(0);
        canvas->Font()->SetColor(button->Enabled ? d.ColorMenuBarText : d.ColorButtonShadow);
        DrawSkinTabText(canvas.Get(), r, button->Caption, 0, true);
    }
    ReleaseDC(FFormSkin->Handle(), dc);
}

void TidySeparators(TMenuItem* item) {
    // A separator is shown only when a visible ordinary item comes before it and another after it; of a
    // run of separators only the last is a candidate.
    TMenuItem* pending = nullptr;
    bool itemSeen = false;
    for (Integer i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (child->IsLine()) {
            child->SetVisible(false);
            if (itemSeen) pending = child;
            continue;
        }
        if (!child->Visible()) continue;
        if (pending) pending->SetVisible(true);
        pending = nullptr;
        itemSeen = true;
    }
}

// --- opening the bar's menus

// The bar's buttons are found again by index after every step that can change the menu (hiding
// separators, the actions run when the submenu opens): a changed menu rebuilds the bar's buttons.
bool TWndSkinForm::OpenMenuButton(TMenuBtn* pressed) {
    Integer index = pressed->Index;
    auto buttonAt = [this](Integer i) {
        return FMenuBar && i < FMenuBar->ButtonCount() ? FMenuBar->Buttons(i) : nullptr;
    };
    for (;;) {
        TMenuBtn* button = buttonAt(index);
        if (!button) return false;
        PostMessageW(FHandle, WM_COMMAND, button->Command, 0);
        if (!button->SubMenu) return false;
        if (button->Item) {
            TidySeparators(button->Item);
            button = buttonAt(index);
            if (!button || !button->Item) return false;
            button->SubMenu = button->Item->Handle();
        }
        gTracking.TrackedIndex = index;
        gTracking.FormSkin = this;
        gTracking.TrackedMenu = button->SubMenu;
        MakeOwnerDrawn(button->SubMenu);
        FMenuTracking = true;
        if (TSkinManage* manager = SkinManager()) {
            manager->PendingMenu = pmMenuBar;
            manager->MenuBarTracking = true;
        }
        InstallMenuHook();
        if (button->Enabled) {
            RECT window{};
            GetWindowRect(FHandle, &window);
            // The chosen item comes back as WM_COMMAND, as from the window's own menu bar.
            TrackPopupMenu(button->SubMenu, TPM_RIGHTBUTTON, window.left + button->Rect.left,
                           window.top + button->Rect.bottom, 0, FHandle, nullptr);
        }
        const Integer next = gTracking.SwitchTo;
        RemoveMenuHook();
        FMenuTracking = false;
        if (TMenuBtn* closed = buttonAt(index); closed && closed->Visible) closed->MouseLeave();
        if (next < 0 || !buttonAt(next)) return true;
        index = next;
        buttonAt(index)->MouseDown();
    }
}

TMenuBtn* TWndSkinForm::AcceleratorButton(char key) const {
    if (!FMenuBar) return nullptr;
    for (Integer i = 0; i < FMenuBar->ButtonCount(); ++i) {
        TMenuBtn* button = FMenuBar->Buttons(i);
        if (button->Visible && button->Enabled && IsAccel(Word(Byte(key)), WideToAnsi(button->Caption))) return button;
    }
    return nullptr;
}

void TWndSkinForm::DialogChar(TMessage& message) {
    const bool altOnly = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
    if (altOnly) {
        if (TMenuBtn* button = AcceleratorButton(char(message.WParam))) {
            RECT window{};
            GetWindowRect(FHandle, &window);
            PostMessageW(FHandle, WM_NCLBUTTONDOWN, HTCLIENT,
                         MAKELPARAM(window.left + button->Rect.left + 1, window.top + button->Rect.top + 1));
            message.Result = 1;
            return;
        }
    }
    TSkinManage* manager = SkinManager();
    if (FFormKind == fkMDIChild && manager && manager->MenuOwnerForm) {
        manager->MenuOwnerForm->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
        message.Result = 1;
        return;
    }
    FSavedWindowProc(message);
}

// --- owner-drawn items

void TWndSkinForm::MeasureItem(TMessage& message) {
    auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    if (measure.CtlType != ODT_MENU || !FWindowMenu) return Default(message);
    TSkinManage* manager = SkinManager();
    HDC dc = GetDC(nullptr);
    TItemCanvas canvas(dc);
    if (FForm) {
        if (manager) manager->CloseMenus();
        TMainMenu* menu = FForm->Menu();
        if (TMenuItem* item = menu ? menu->FindItem(measure.itemID) : nullptr) {
            Integer width = Integer(measure.itemWidth), height = Integer(measure.itemHeight);
            MeasureMainMenuItem(item, canvas.Get(), width, height);
            measure.itemWidth = UINT(std::max(width, 0));
            measure.itemHeight = UINT(std::max(height, 0));
            message.Result = 1;
            ReleaseDC(nullptr, dc);
            return;
        }
        if (measure.itemID >= 1 && measure.itemID <= 4095) {
            ReleaseDC(nullptr, dc);
            return Default(message);
        }
    }
    const WideString text = MenuText(gTracking.TrackedMenu, measure.itemID, MF_BYCOMMAND);
    SIZE extent{};
    GetTextExtentPoint32W(canvas->Handle(), reinterpret_cast<const wchar_t*>(text.c_str()), Integer(text.size()),
                          &extent);
    measure.itemWidth = UINT(extent.cx + 26 + (FSkinData->MenuItem ? FSkinData->MenuItem->LeftWidth : 0));
    measure.itemHeight = text.empty() ? 8 : UINT(extent.cy + 4);
    message.Result = 1;
    ReleaseDC(nullptr, dc);
}

void TWndSkinForm::DrawItem(TMessage& message) {
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    if (draw.CtlType != ODT_MENU || !FWindowMenu) return Default(message);
    const auto menu = reinterpret_cast<HMENU>(draw.hwndItem);
    if (TWndSkinPopMenu::Unclaimed()) TWndSkinPopMenu::Claim(menu);
    if (TSkinManage* manager = SkinManager()) manager->CloseMenus();
    TItemCanvas canvas(draw.hDC);
    const bool selected = draw.itemState & ODS_SELECTED;
    if (FForm) {
        TMainMenu* mainMenu = FForm->Menu();
        if (TMenuItem* item = mainMenu ? mainMenu->FindItem(draw.itemID) : nullptr) {
            DrawMenuItem(item, canvas.Get(), draw.rcItem, selected);
            message.Result = 1;
            return;
        }
        if (draw.itemID >= 1 && draw.itemID <= 4095) return Default(message);
    }
    // An item of a window without a class-library menu: drawn from a stand-in made from the menu.
    TMenuItem standIn(nullptr);
    const WideString text = MenuText(menu, draw.itemID, MF_BYCOMMAND);
    standIn.SetCaption(text.empty() ? String("-") : WideToAnsi(text));
    standIn.SetEnabled(!(draw.itemState & (ODS_GRAYED | ODS_DISABLED)));
    standIn.SetChecked(draw.itemState & ODS_CHECKED);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    const bool subMenu = GetMenuItemInfoW(menu, draw.itemID, FALSE, &info) && info.hSubMenu;
    DrawSkinnedItem(&standIn, canvas.Get(), draw.rcItem, selected, subMenu);
    message.Result = 1;
}

namespace {

// The item's own measuring, without a handler of ours in the way, then the skin's extra width.
void MeasureSkinned(TSkinData& skinData,
                    TMenuItem* item,
                    TCanvas* canvas,
                    Integer& width,
                    Integer& height,
                    Integer extraWithImages) {
    const TMenuMeasureItemEvent handler = item->OnMeasureItem;
    item->OnMeasureItem = TMenuMeasureItemEvent();
    item->MeasureItem(canvas, width, height);
    item->OnMeasureItem = handler;
    if (skinData.MenuItem) width += skinData.MenuItem->LeftWidth;
    width += ImagesOf(item) ? extraWithImages : 35;
}

}  // namespace

void TWndSkinForm::MeasureMainMenuItem(TObject* sender, TCanvas* canvas, Integer& width, Integer& height) {
    MeasureSkinned(*FSkinData, static_cast<TMenuItem*>(sender), canvas, width, height, 10);
}

void TWndSkinForm::MeasurePopupMenuItem(TObject* sender, TCanvas* canvas, Integer& width, Integer& height) {
    MeasureSkinned(*FSkinData, static_cast<TMenuItem*>(sender), canvas, width, height, 12);
}

void TWndSkinForm::DrawMenuItem(TObject* sender, TCanvas* canvas, TRect rect, bool selected) {
    auto* item = static_cast<TMenuItem*>(sender);
    DrawSkinnedItem(item, canvas, rect, selected, item->Count() > 0);
}

void TWndSkinForm::DrawSkinnedItem(TMenuItem* item, TCanvas* canvas, const TRect& rect, bool selected, bool subMenu) {
    PaintMenuItem(item, canvas, rect, selected, subMenu);
    // The system draws a submenu's arrow at the right once the item is drawn; a right-to-left item drew its
    // own at the left and keeps the system's out.
    if (FRightToLeft && subMenu) ExcludeClipRect(canvas->Handle(), rect.left, rect.top, rect.right, rect.bottom);
}

void TWndSkinForm::PaintMenuItem(TMenuItem* item, TCanvas* canvas, const TRect& rect, bool selected, bool subMenu) {
    const TSkinData& d = *FSkinData;
    if (!d.MenuItem) {
        canvas->Brush()->SetColor(selected ? d.ColorHilight : d.ColorMenu);
        canvas->FillRect(rect);
        return PaintItemContent(canvas, item, rect, selected, false, subMenu);
    }
    const HMENU parent = item->Parent() ? item->Parent()->Handle() : nullptr;
    if (TWndSkinPopMenu::Unclaimed()) TWndSkinPopMenu::Claim(parent);
    TSkinManage* manager = SkinManager();
    if (manager) manager->CloseMenus();
    const Integer w = RectWidth(rect), h = RectHeight(rect);
    TBitmap off;
    off.SetSize(w, h);
    HDC odc = SkinDC(&off);
    TBitmap* frame = manager ? manager->MenuBitmap(parent) : nullptr;
    if (frame && !frame->Empty()) {
        BitBlt(odc, 0, 0, w, h, SkinDC(frame), rect.left + 3, rect.top + 3, SRCCOPY);
    } else {
        off.Canvas()->Brush()->SetColor(d.ColorMenu);
        off.Canvas()->FillRect(TRect{0, 0, w, h});
    }
    const TDataSkinObject& e = *d.MenuItem;
    HDC target = canvas->Handle();
    if (!item->IsLine()) {
        DrawSkinFrame(odc, TRect{0, 0, w, h}, e.Bitmap.get(), e.Margins(), selected ? 4 : 1, 5, e.Trans != 0,
                      e.Tile == 1, false);
        off.Canvas()->SetFont(Screen->MenuFont());
        PaintItemContent(off.Canvas(), item, TRect{0, 0, w, h}, selected, false, subMenu);
        BitBlt(target, rect.left, rect.top, w, h, odc, 0, 0, SRCCOPY);
        return;
    }
    BitBlt(target, rect.left, rect.top, w, h, odc, 0, 0, SRCCOPY);
    // The separator: frame 2 with its ends kept and its middle stretched, from the image's bottom part.
    TRect source = SkinFrameRect(e.Bitmap.get(), 2, 5, false);
    if (RectHeight(source) > h) source.top = source.bottom - h;
    const Integer sh = RectHeight(source);
    if (sh <= 0 || w <= 0) return;
    TBitmap line;
    line.SetSize(w, sh);
    HDC ldc = SkinDC(&line);
    HDC from = SkinDC(e.Bitmap.get());
    const Integer l = std::min(e.LeftWidth, w), r = std::min(e.RightWidth, w - l);
    StretchBlt(ldc, 0, 0, l, sh, from, source.left, source.top, l, sh, SRCCOPY);
    StretchBlt(ldc, l, 0, w - l - r, sh, from, source.left + e.LeftWidth, source.top,
               RectWidth(source) - e.LeftWidth - e.RightWidth, sh, SRCCOPY);
    StretchBlt(ldc, w - r, 0, r, sh, from, source.right - e.RightWidth, source.top, r, sh, SRCCOPY);
    DrawTransparentBitmap(target, TRect{rect.left, rect.top, rect.left + w, rect.top + sh}, &line, kSkinKeyColor);
}

// Glyph box, text and shortcut from the left; a right-to-left menu mirrors them: the glyph box at the right,
// the text right-aligned before it, the shortcut from the left edge and the submenu's arrow at the left.
void TWndSkinForm::PaintItemContent(TCanvas* canvas,
                                    TMenuItem* item,
                                    const TRect& r,
                                    bool selected,
                                    bool measuring,
                                    bool subMenu) {
    item->InitiateAction();
    const String caption = item->Caption();
    TCustomImageList* images = ImagesOf(item);
    const TSkinData& d = *FSkinData;
    const Integer inset = 1 + (d.MenuItem ? d.MenuItem->LeftWidth : 0);
    Integer glyph = images ? images->Width() : 16;
    if (item->Checked()) glyph = std::max(glyph, 16);
    if (item->IsLine()) glyph = 0;
    const Integer boxLeft = FRightToLeft ? r.right - inset - glyph : r.left + inset;
    const TRect box{boxLeft, r.top + 1, boxLeft + glyph, r.top + 1 + glyph};
    HDC dc = canvas->Handle();
    if (!measuring && !item->IsLine()) {
        if (images && item->ImageIndex() >= 0) {
            if (item->Checked()) {
                RECT edge = box;
                FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
                DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
            }
            images->Draw(canvas, box.left, box.top, item->ImageIndex(), item->Enabled());
        } else if (item->Checked()) {
            TBitmap check;
            constexpr WORD kCheckMark = 32760;  // OBM_CHECK, the system's check mark bitmap
            check.SetHandle(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kCheckMark)));
            const Integer x = box.left + (RectWidth(box) - check.Width()) / 2,
                          y = box.top + (RectHeight(box) - check.Height()) / 2;
            DrawTransparentBitmap(dc, TRect{x, y, x + check.Width(), y + check.Height()}, &check, clWhite);
        }
    }
    if (item->IsLine()) {
        if (measuring) return;
        RECT line{r.left, r.top + 4, r.right, r.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    TColor color = selected ? d.ColorHilightText : d.ColorMenuText;
    if (!item->Enabled())
        color = ColorToRGB(d.ColorButtonShadow) == ColorToRGB(d.ColorMenuText) ? clBtnShadow : d.ColorButtonShadow;
    canvas->Font()->SetColor(color);
    canvas->Font()->SetStyle(item->Default() ? (1u << fsBold) : 0);
    dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    WideString text = AnsiToWide(caption);
    if (text.empty() || text == u"&") text += u" ";
    TRect textRect = FRightToLeft ? TRect{r.left + 1, r.top, box.left - 3, r.bottom}
                                  : TRect{box.right + 3, r.top, r.right - 1, r.bottom};
    TRect measured = textRect;
    DrawSkinText(dc, text, measured, DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
    const Integer th = RectHeight(measured), tw = RectWidth(measured);
    textRect.top = r.top + (RectHeight(r) - th) / 2;
    textRect.bottom = textRect.top + th;
    if (measuring) return;
    DrawSkinText(dc, text, textRect, DT_EXPANDTABS | DT_SINGLELINE | (FRightToLeft ? DT_RIGHT : 0));
    if (FRightToLeft && subMenu) DrawLeftArrow(dc, TRect{r.left, textRect.top, r.left + 10, textRect.bottom}, color);
    if (item->ShortCut() == 0) return;
    const WideString shortCut = AnsiToWide(ShortCutToText(item->ShortCut()));
    TRect shortCutRect = FRightToLeft ? TRect{r.left + 10, textRect.top, textRect.right - tw, textRect.bottom}
                                      : TRect{textRect.left + tw, textRect.top, r.right - 11, textRect.bottom};
    DrawSkinText(dc, shortCut, shortCutRect, DT_SINGLELINE | (FRightToLeft ? DT_LEFT : DT_RIGHT));
}

// --- owner-draw set-up of the form's menus

namespace {

void ForEachItem(TMenuItem* item, const std::function<void(TMenuItem*)>& action) {
    for (Integer i = 0; i < item->Count(); ++i) {
        action(item->Items(i));
        ForEachItem(item->Items(i), action);
    }
}

}  // namespace

void TWndSkinForm::SetPopupMenusOwnerDraw(bool on) {
    if (!FForm || FClassName == "TwwRichEditForm") return;
    if (on && !FSkinData->HasControl(xcPopupMenu)) return;
    for (Integer i = 0; i < FForm->ComponentCount(); ++i) {
        auto* popup = dynamic_cast<TPopupMenu*>(FForm->Components(i));
        if (!popup || popup->Tag() % 100 == FSkinData->DisableTag()) continue;
        popup->SetOwnerDraw(on);
        ForEachItem(popup->Items(), [this, on](TMenuItem* item) {
            item->OnDrawItem = on ? TMenuDrawItemEvent::Of<&TWndSkinForm::DrawMenuItem>(this) : TMenuDrawItemEvent();
            item->OnMeasureItem =
                on ? TMenuMeasureItemEvent::Of<&TWndSkinForm::MeasurePopupMenuItem>(this) : TMenuMeasureItemEvent();
        });
    }
}

void TWndSkinForm::SetMainMenusOwnerDraw(bool on) {
    if (!FForm) return;
    for (Integer i = 0; i < FForm->ComponentCount(); ++i) {
        auto* menu = dynamic_cast<TMainMenu*>(FForm->Components(i));
        if (!menu) continue;
        menu->SetOwnerDraw(on);
        TMenuItem* top = menu->Items();
        ForEachItem(top, [this, on, top](TMenuItem* item) {
            if (!on) {
                item->OnDrawItem = TMenuDrawItemEvent();
                item->OnMeasureItem = TMenuMeasureItemEvent();
            } else if (item->Parent() != top && !item->OnDrawItem) {
                item->OnDrawItem = TMenuDrawItemEvent::Of<&TWndSkinForm::DrawMenuItem>(this);
                item->OnMeasureItem = TMenuMeasureItemEvent::Of<&TWndSkinForm::MeasureMainMenuItem>(this);
            }
        });
    }
}

void TWndSkinForm::SkinMenuItems(TMenuItem* item) {
    ForEachItem(item, [this](TMenuItem* child) {
        child->OnDrawItem = TMenuDrawItemEvent::Of<&TWndSkinForm::DrawMenuItem>(this);
        child->OnMeasureItem = TMenuMeasureItemEvent::Of<&TWndSkinForm::MeasureMainMenuItem>(this);
    });
}
