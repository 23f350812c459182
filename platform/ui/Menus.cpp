// Menus.cpp - the item tree kept in step with real menu handles. Each item with sub-items owns one
// sub-menu handle; a change refills the handle that shows the item. Sub-menus are taken out with RemoveMenu
// before a refill or a DestroyMenu, so a handle is only ever destroyed by the item that made it.
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/UtilWindow.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(EMenuError)
HX_CLASS_IMPL(TMenuActionLink)
HX_COMPONENT_IMPL(TMenuItem)
HX_CLASS_IMPL(TMenu)
HX_COMPONENT_IMPL(TMainMenu)
HX_COMPONENT_IMPL(TPopupMenu)

namespace {

// WM_COMMAND carries 16 bits; 0 stays free for "nothing chosen".
class TCommandPool {
public:
    UINT Take() {
        auto free = std::find(FUsed.begin() + 1, FUsed.end(), false);
        if (free == FUsed.end()) throw EOutOfResources("Out of system resources");
        *free = true;
        return UINT(free - FUsed.begin());
    }
    void Give(UINT command) { FUsed[command] = false; }

private:
    std::vector<bool> FUsed = std::vector<bool>(0x10000, false);
};

TCommandPool& CommandPool() {
    static TCommandPool pool;
    return pool;
}

TControlActionsHook& ControlActionsHook() {
    static TControlActionsHook hook = nullptr;
    return hook;
}

String StripHotkey(const String& caption) {
    String result;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        result += caption[i];
    }
    return result;
}

// Compared in the user locale, so a double-byte character never matches by a trail byte's case.
bool SameCaption(const String& a, const String& b) { return LocaleCompare(StripHotkey(a), StripHotkey(b), true) == 0; }

// Keeps sub-menus alive: RemoveMenu detaches them, DeleteMenu would destroy them.
void EmptyMenu(HMENU menu) {
    while (GetMenuItemCount(menu) > 0)
        RemoveMenu(menu, 0, MF_BYPOSITION);
}

}  // namespace

// --- TMenuActionLink

TCustomAction* TMenuActionLink::Linked() const { return dynamic_cast<TCustomAction*>(Action()); }

void TMenuActionLink::SetCaption(const String& value) {
    if (TCustomAction* action = Linked(); action && FClient->Caption() == action->Caption()) FClient->SetCaption(value);
}

void TMenuActionLink::SetChecked(bool value) {
    if (TCustomAction* action = Linked(); action && FClient->Checked() == action->Checked()) FClient->SetChecked(value);
}

void TMenuActionLink::SetEnabled(bool value) {
    if (TCustomAction* action = Linked(); action && FClient->Enabled() == action->Enabled()) FClient->SetEnabled(value);
}

void TMenuActionLink::SetHint(const String& value) {
    if (TCustomAction* action = Linked(); action && FClient->Hint() == action->Hint()) FClient->SetHint(value);
}

void TMenuActionLink::SetImageIndex(Integer value) {
    if (TCustomAction* action = Linked(); action && FClient->ImageIndex() == action->ImageIndex())
        FClient->SetImageIndex(value);
}

void TMenuActionLink::SetShortCut(TShortCut value) {
    if (TCustomAction* action = Linked(); action && FClient->ShortCut() == action->ShortCut())
        FClient->SetShortCut(value);
}

void TMenuActionLink::SetVisible(bool value) {
    if (TCustomAction* action = Linked(); action && FClient->Visible() == action->Visible()) FClient->SetVisible(value);
}

// --- TMenuItem: tree

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FCommand(CommandPool().Take()) {}

TMenuItem::~TMenuItem() {
    Destroying();
    if (FParent) FParent->Remove(this);
    while (!FItems.empty())
        delete FItems.back();
    delete FActionLink;
    if (FHandle) {
        EmptyMenu(FHandle);
        DestroyMenu(FHandle);
    }
    delete FBitmap;
    CommandPool().Give(FCommand);
}

TMenuItem* TMenuItem::Items(Integer index) const {
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    return FItems[index];
}

void TMenuItem::Insert(Integer index, TMenuItem* item) {
    if (item->FParent) throw EMenuError("Menu inserted twice");
    if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
    for (const TMenuItem* up = this; up; up = up->FParent)
        if (up == item) throw EMenuError("Menu inserted into itself");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    if (FHandle) RebuildHandle();
    Changed();
}

void TMenuItem::Delete(Integer index) {
    TMenuItem* item = Items(index);
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
    if (FHandle) RebuildHandle();
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    Integer index = IndexOf(item);
    if (index < 0) throw EMenuError("Sub-menu is not in menu");
    Delete(index);
}

void TMenuItem::Clear() {
    while (!FItems.empty())
        delete FItems.back();
}

Integer TMenuItem::IndexOf(const TMenuItem* item) const {
    auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : Integer(found - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& caption) const {
    for (TMenuItem* item : FItems)
        if (SameCaption(item->FCaption, caption)) return item;
    return nullptr;
}

Integer TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(Integer index) {
    if (!FParent) return;
    TMenuItem* parent = FParent;
    parent->Delete(MenuIndex());
    parent->Insert(std::clamp(index, 0, parent->Count()), this);
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->FParent)
        root = root->FParent;
    return root->FMenu;
}

TComponent* TMenuItem::GetParentComponent() const {
    if (!FParent) return nullptr;
    return FParent->FMenu ? static_cast<TComponent*>(FParent->FMenu) : FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent*) {
    for (TMenuItem* item : FItems)
        proc(item);
}

// --- TMenuItem: handle

HMENU TMenuItem::Handle() {
    if (!FHandle) {
        bool bar = FMenu && FMenu->IsMenuBar();
        FHandle = bar ? CreateMenu() : CreatePopupMenu();
        if (!FHandle) throw EOutOfResources("Out of system resources");
        RebuildHandle();
    }
    return FHandle;
}

void TMenuItem::RebuildHandle() {
    EmptyMenu(FHandle);
    for (TMenuItem* item : FItems)
        if (item->FVisible) item->AppendTo(FHandle);
}

String TMenuItem::DisplayText() const {
    String shortCut = ShortCutToText(FShortCut);
    return shortCut.empty() ? FCaption : FCaption + "\t" + shortCut;
}

void TMenuItem::AppendTo(HMENU menu) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    std::wstring text;
    if (IsLine()) {
        info.fType = MFT_SEPARATOR;
    } else {
        text = ToWin(DisplayText());
        info.fMask |= MIIM_STRING;
        info.dwTypeData = text.data();
        info.cch = UINT(text.size());
    }
    if (FRadioItem) info.fType |= MFT_RADIOCHECK;
    if (TMenu* owner = GetParentMenu(); owner && owner->OwnerDraw()) info.fType |= MFT_OWNERDRAW;
    info.fState = (FChecked ? MFS_CHECKED : 0) | (FEnabled ? 0 : MFS_GRAYED) | (FDefault ? MFS_DEFAULT : 0);
    info.wID = FCommand;
    info.hSubMenu = FItems.empty() ? nullptr : Handle();
    info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    if (FBitmap && !FBitmap->Empty()) {
        info.fMask |= MIIM_BITMAP;
        info.hbmpItem = FBitmap->Handle();
    }
    InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &info);
}

void TMenuItem::Changed(bool rebuild) {
    if (InState(csDestroying)) return;
    if (FParent && FParent->FHandle && rebuild) FParent->RebuildHandle();
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this, rebuild);
}

// --- TMenuItem: properties

void TMenuItem::SetCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    Changed();
}

void TMenuItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    if (value && FRadioItem) TurnSiblingsOff();
    Changed();
}

void TMenuItem::TurnSiblingsOff() {
    if (!FParent) return;
    for (TMenuItem* item : FParent->FItems)
        if (item != this && item->FRadioItem && item->FGroupIndex == FGroupIndex) item->SetChecked(false);
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == FRadioItem) return;
    FRadioItem = value;
    if (FChecked && value) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetGroupIndex(Byte value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    if (FChecked && FRadioItem) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetDefault(bool value) {
    if (value == FDefault) return;
    // One default item per sub-menu.
    if (value && FParent)
        for (TMenuItem* item : FParent->FItems)
            if (item != this) item->SetDefault(false);
    FDefault = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Changed();
}

void TMenuItem::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}

void TMenuItem::SetHint(const String& value) { FHint = value; }

void TMenuItem::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    FShortCut = value;
    Changed();
}

void TMenuItem::SetImageIndex(Integer value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Changed();
}

TBitmap* TMenuItem::Bitmap() {
    if (!FBitmap) {
        FBitmap = new TBitmap();
        FBitmap->OnChange = TNotifyEvent::Of<&TMenuItem::BitmapChanged>(this);
    }
    return FBitmap;
}

void TMenuItem::SetBitmap(TBitmap* value) { Bitmap()->Assign(value); }

void TMenuItem::BitmapChanged(TObject*) { Changed(); }

// --- TMenuItem: actions and clicks

void TMenuItem::SetAction(TBasicAction* action) {
    if (!action) {
        delete FActionLink;
        FActionLink = nullptr;
        return;
    }
    if (!FActionLink) FActionLink = new TMenuActionLink(this);
    FActionLink->SetAction(action);
    if (auto* custom = dynamic_cast<TCustomAction*>(action)) {
        SetCaption(custom->Caption());
        SetChecked(custom->Checked());
        SetEnabled(custom->Enabled());
        SetHint(custom->Hint());
        SetImageIndex(custom->ImageIndex());
        SetShortCut(custom->ShortCut());
        SetVisible(custom->Visible());
    }
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    TBasicAction* action = Action();
    if (OnClick && (!action || OnClick != action->OnExecute))
        OnClick(this);
    else if (action)
        FActionLink->Execute(this);
}

void TMenuItem::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

void TMenuItem::InitiateActions() {
    std::vector<TMenuItem*> items = FItems;
    for (TMenuItem* item : items)
        item->InitiateAction();
}

// --- TMenuItem: owner drawing

void TMenuItem::MeasureItem(TCanvas* canvas, Integer& width, Integer& height) {
    if (OnMeasureItem) {
        OnMeasureItem(this, canvas, width, height);
        return;
    }
    if (IsLine()) {
        height = GetSystemMetrics(SM_CYMENU) / 2;
        return;
    }
    TSize text = canvas->TextExtent(StripHotkey(DisplayText()));
    width = text.cx + GetSystemMetrics(SM_CXMENUCHECK) * 2;
    height = std::max<Integer>(text.cy + 4, GetSystemMetrics(SM_CYMENU));
}

void TMenuItem::DrawItem(TCanvas* canvas, const TRect& rect, bool selected) {
    if (OnDrawItem) {
        OnDrawItem(this, canvas, rect, selected);
        return;
    }
    HDC dc = canvas->Handle();
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (IsLine()) {
        TRect line{rect.left, (rect.top + rect.bottom) / 2 - 1, rect.right, rect.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    Integer left = rect.left + GetSystemMetrics(SM_CXMENUCHECK) + 4;
    TMenu* menu = GetParentMenu();
    if (menu && menu->Images() && FImageIndex >= 0)
        menu->Images()->Draw(canvas, rect.left + 2, rect.top + 1, FImageIndex, FEnabled);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!FEnabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    TRect textRect{left, rect.top, rect.right - 8, rect.bottom};
    std::wstring caption = ToWin(FCaption);
    DrawTextW(dc, caption.c_str(), Integer(caption.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
    std::wstring shortCut = ToWin(ShortCutToText(FShortCut));
    DrawTextW(dc, shortCut.c_str(), Integer(shortCut.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

// --- TMenuItem: searches

TMenuItem* TMenuItem::FindCommand(UINT command) {
    if (FCommand == command && FParent) return this;
    for (TMenuItem* item : FItems)
        if (TMenuItem* found = item->FindCommand(command)) return found;
    return nullptr;
}

TMenuItem* TMenuItem::FindHandle(HMENU handle) {
    if (FHandle == handle) return this;
    for (TMenuItem* item : FItems)
        if (TMenuItem* found = item->FindHandle(handle)) return found;
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    for (TMenuItem* item : FItems) {
        if (item->FShortCut == shortCut) return item;
        if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
    }
    return nullptr;
}

// --- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() {
    Destroying();
    delete FItems;
}

void TMenu::SetOwnerDraw(bool value) {
    if (value == FOwnerDraw) return;
    FOwnerDraw = value;
    // Every handle of the tree carries the flag on its items.
    std::vector<TMenuItem*> pending{FItems};
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        if (item->FHandle) item->RebuildHandle();
        pending.insert(pending.end(), item->FItems.begin(), item->FItems.end());
    }
    MenuChanged(nullptr, true);
}

void TMenu::SetImages(TCustomImageList* images) {
    if (images == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = images;
    if (images) images->FreeNotification(this);
    MenuChanged(nullptr, false);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent*) {
    for (Integer i = 0; i < FItems->Count(); ++i)
        proc(FItems->Items(i));
}

void TMenu::MenuChanged(TMenuItem* source, bool rebuild) {
    if (InState(csDestroying)) return;
    if (OnChange) OnChange(this, source, rebuild);
}

bool TMenu::DispatchCommand(UINT command) {
    TMenuItem* item = FindItem(command);
    if (!item) return false;
    item->Click();
    return true;
}

bool TMenu::DispatchPopup(HMENU subMenu) {
    TMenuItem* item = FItems->FindHandle(subMenu);
    if (!item) return false;
    item->InitiateActions();
    if (item != FItems) item->Click();
    return true;
}

bool TMenu::DispatchMeasureItem(MEASUREITEMSTRUCT& measure) {
    TMenuItem* item = measure.CtlType == ODT_MENU ? FindItem(measure.itemID) : nullptr;
    if (!item) return false;
    TCanvas canvas;
    HDC dc = GetDC(nullptr);
    canvas.SetHandle(dc);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    HFONT font = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)
                     ? CreateFontIndirectW(&metrics.lfMenuFont)
                     : nullptr;
    if (font) canvas.Font()->SetHandle(font);
    Integer width = Integer(measure.itemWidth), height = Integer(measure.itemHeight);
    TScopeExit release([&] {
        canvas.SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
    });
    item->MeasureItem(&canvas, width, height);
    measure.itemWidth = UINT(std::max(width, 0));
    measure.itemHeight = UINT(std::max(height, 0));
    return true;
}

namespace {

// The DC's state as saved, but for the clipping the drawing left: the system draws a submenu's arrow over
// an owner-drawn item afterwards, and an owner that draws its own keeps the system's out by clipping.
void RestoreDCKeepingClip(HDC dc, int saved) {
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    const bool clipped = GetClipRgn(dc, clip) == 1;
    RestoreDC(dc, saved);
    if (clipped) SelectClipRgn(dc, clip);
    DeleteObject(clip);
}

}  // namespace

bool TMenu::DispatchDrawItem(const DRAWITEMSTRUCT& draw) {
    TMenuItem* item = draw.CtlType == ODT_MENU ? FindItem(draw.itemID) : nullptr;
    if (!item) return false;
    TCanvas canvas;
    canvas.SetHandle(draw.hDC);
    int saved = SaveDC(draw.hDC);
    TScopeExit release([&] {
        canvas.SetHandle(nullptr);
        RestoreDCKeepingClip(draw.hDC, saved);
    });
    item->DrawItem(&canvas, draw.rcItem, (draw.itemState & ODS_SELECTED) != 0);
    return true;
}

bool TMenu::IsShortCut(const TMessage& message) {
    TShortCut shortCut = ShortCutFromMessage(message);
    TMenuItem* item = shortCut & 0xFF ? FItems->FindShortCut(shortCut) : nullptr;
    if (!item) return false;
    // The item and the sub-menus leading to it follow their actions before the enabled test.
    std::vector<TMenuItem*> path;
    for (TMenuItem* up = item; up != FItems; up = up->FParent)
        path.push_back(up);
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        (*step)->InitiateAction();
        if (!(*step)->Enabled() || !(*step)->Visible()) return false;
    }
    item->Click();
    return true;
}

// --- TMainMenu

TMainMenu::~TMainMenu() {
    Destroying();
    SetWindowHandle(nullptr);
}

void TMainMenu::SetWindowHandle(HWND window) {
    if (FWindowHandle && IsWindow(FWindowHandle) && GetMenu(FWindowHandle) == Handle()) SetMenu(FWindowHandle, nullptr);
    FWindowHandle = window;
    if (window) SetMenu(window, Handle());
}

void TMainMenu::MenuChanged(TMenuItem* source, bool rebuild) {
    inherited::MenuChanged(source, rebuild);
    if (!FWindowHandle || InState(csDestroying)) return;
    SendMessageW(FWindowHandle, CM_MENUCHANGED, 0, 0);
    DrawMenuBar(FWindowHandle);
}

// --- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
    Destroying();
    DeallocateHWnd(FWindow);
}

HWND TPopupMenu::WindowHandle() {
    if (!FWindow) FWindow = AllocateHWnd(TWndMethod::Of<&TPopupMenu::WndProc>(this));
    return FWindow;
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = component;
    if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(Integer x, Integer y) {
    static constexpr UINT Align[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
    if (OnPopup) OnPopup(this);
    Items()->InitiateActions();
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | Align[FAlignment];
    // The choice is run after the menu has closed, so its handler may show windows of its own.
    auto command = UINT(TrackPopupMenu(Handle(), flags, x, y, 0, WindowHandle(), nullptr));
    if (command) DispatchCommand(command);
}

void TPopupMenu::WndProc(TMessage& message) {
    bool handled = false;
    switch (message.Msg) {
        case WM_INITMENUPOPUP:
            handled = DispatchPopup(reinterpret_cast<HMENU>(message.WParam));
            break;
        case WM_MEASUREITEM:
            handled = DispatchMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam));
            break;
        case WM_DRAWITEM:
            handled = DispatchDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
            break;
    }
    if (handled)
        message.Result = TRUE;
    else
        message.Result = DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
}

// --- shortcuts and the idle pass

TShortCut ShortCutFromMessage(const TMessage& message) {
    constexpr intptr_t AltMask = 0x20000000;
    // Shift and Ctrl from one look at the key states; Alt as the message tells it.
    TShiftState shift = KeyDataToShiftState(0) & ~ShiftBit(ssAlt);
    if (message.LParam & AltMask) shift |= ShiftBit(ssAlt);
    return ShortCut(Word(message.WParam & 0xFF), shift);
}

bool IsAccel(Word key, const String& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        const auto marked = static_cast<unsigned char>(caption[++i]);
        if (marked == '&') continue;  // "&&" is a plain ampersand
        // A double-byte character's lead byte is never an accelerator, whatever key shares its number.
        return marked < 0x80 && key < 0x100 && std::toupper(marked) == std::toupper(key & 0xFF);
    }
    return false;
}

void SetControlActionsHook(TControlActionsHook hook) { ControlActionsHook() = hook; }

void UpdateActions(TComponent* form) {
    for (Integer i = 0; i < form->ComponentCount(); ++i) {
        auto* menu = dynamic_cast<TMainMenu*>(form->Components(i));
        if (!menu) continue;
        for (Integer j = 0; j < menu->Items()->Count(); ++j)
            if (TMenuItem* item = menu->Items()->Items(j); item->Visible()) item->InitiateAction();
    }
    if (ControlActionsHook()) ControlActionsHook()(form);
}

// --- published properties

void TMenuItem::Describe(TClassInfoBuilder& builder) {
    builder.Property("Action", &TMenuItem::Action, &TMenuItem::SetAction);
    builder.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    builder.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    builder.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    builder.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    builder.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
    builder.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    builder.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
    builder.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
    builder.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
    builder.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    builder.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick);
    builder.Property("OnDrawItem", &TMenuItem::OnDrawItem, &TMenuItem::OnDrawItem);
    builder.Property("OnMeasureItem", &TMenuItem::OnMeasureItem, &TMenuItem::OnMeasureItem);
}

void TMainMenu::Describe(TClassInfoBuilder& builder) {
    builder.Property("Images", &TMainMenu::Images, &TMainMenu::SetImages);
    builder.Property("OwnerDraw", &TMainMenu::OwnerDraw, &TMainMenu::SetOwnerDraw).Default(false);
    builder.Property("OnChange", &TMainMenu::OnChange, &TMainMenu::OnChange);
}

void TPopupMenu::Describe(TClassInfoBuilder& builder) {
    builder.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
    builder.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    builder.Property("Images", &TPopupMenu::Images, &TPopupMenu::SetImages);
    builder.Property("OwnerDraw", &TPopupMenu::OwnerDraw, &TPopupMenu::SetOwnerDraw).Default(false);
    builder.Property("OnChange", &TPopupMenu::OnChange, &TPopupMenu::OnChange);
    builder.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}
