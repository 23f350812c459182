// Menus.h - menu items, main and popup menus on real menu handles, the menu-item action link, menu
// shortcuts and the idle action pass. A form attaches a main menu by its WindowHandle and forwards
// WM_COMMAND, WM_INITMENUPOPUP, WM_MEASUREITEM and WM_DRAWITEM here; the window side is the forms library's.
#pragma once

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/Win32.h"

class TBitmap;
class TCanvas;
class TCustomImageList;
class TMenu;
class TMenuItem;

HX_DECLARE_EXCEPTION(EMenuError, Exception)

using TMenuDrawItemEvent = TDelegate<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;
using TMenuMeasureItemEvent = TDelegate<void(TObject* Sender, TCanvas* ACanvas, Integer& Width, Integer& Height)>;
using TMenuChangeEvent = TDelegate<void(TObject* Sender, TMenuItem* Source, bool Rebuild)>;

// A menu item follows its action's caption, state, hint, image and shortcut while it shows the action's.
class TMenuActionLink : public TActionLink {
    HX_CLASS(TMenuActionLink, TActionLink)
public:
    explicit TMenuActionLink(TMenuItem* client) : FClient(client) {}

    void SetCaption(const String& value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetHint(const String& value) override;
    void SetImageIndex(Integer value) override;
    void SetShortCut(TShortCut value) override;
    void SetVisible(bool value) override;

private:
    TCustomAction* Linked() const;
    TMenuItem* FClient;
};

class TMenuItem : public TComponent {
    HX_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    static void Describe(TClassInfoBuilder& builder);

    // The tree. An item belongs to one parent; adding it elsewhere takes it away first.
    Integer Count() const { return Integer(FItems.size()); }
    TMenuItem* Items(Integer index) const;
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Insert(Integer index, TMenuItem* item);
    // Takes the item out without freeing it.
    void Delete(Integer index);
    void Remove(TMenuItem* item);
    // Frees every sub-item.
    void Clear();
    Integer IndexOf(const TMenuItem* item) const;
    // The sub-item whose caption, without its "&" marks, is caption (case-insensitive); null when none.
    TMenuItem* Find(const String& caption) const;
    TMenuItem* Parent() const { return FParent; }
    Integer MenuIndex() const;
    void SetMenuIndex(Integer index);
    TMenu* GetParentMenu() const;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool IsLine() const { return FCaption == "-"; }
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the radio items beside it with the same GroupIndex.
    void SetChecked(bool value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte value);
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    // Made on first use; the item owns it.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* value);

    // The identifier WM_COMMAND carries for this item, unique in the process.
    UINT Command() const { return FCommand; }
    // The sub-menu handle (made on first use, kept in step with the sub-items).
    HMENU Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    TBasicAction* Action() const { return FActionLink ? FActionLink->Action() : nullptr; }
    void SetAction(TBasicAction* action);
    TMenuActionLink* ActionLink() const { return FActionLink; }

    // Runs OnClick, or the action when OnClick is not the item's own choice.
    virtual void Click();
    // Brings the item's state up to its action's (the action's update handlers run).
    void InitiateAction();
    // The same for every sub-item, before the sub-menu opens.
    void InitiateActions();

    // Owner drawing: the handlers when assigned, else a plain drawing of caption and shortcut.
    virtual void DrawItem(TCanvas* canvas, const TRect& rect, bool selected);
    virtual void MeasureItem(TCanvas* canvas, Integer& width, Integer& height);

    TNotifyEvent OnClick;
    TMenuDrawItemEvent OnDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;

protected:
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    friend class TMenu;
    friend class TMenuActionLink;

    void Changed(bool rebuild = true);
    void RebuildHandle();
    void AppendTo(HMENU menu);
    void TurnSiblingsOff();
    void BitmapChanged(TObject* sender);
    String DisplayText() const;
    TMenuItem* FindCommand(UINT command);
    TMenuItem* FindHandle(HMENU handle);
    TMenuItem* FindShortCut(TShortCut shortCut);

    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on a menu's root item only
    String FCaption;
    bool FChecked = false;
    bool FRadioItem = false;
    Byte FGroupIndex = 0;
    bool FDefault = false;
    bool FEnabled = true;
    bool FVisible = true;
    String FHint;
    TShortCut FShortCut = 0;
    Integer FImageIndex = -1;
    TBitmap* FBitmap = nullptr;
    UINT FCommand = 0;
    HMENU FHandle = nullptr;
    TMenuActionLink* FActionLink = nullptr;
};

class TMenu : public TComponent {
    HX_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The root item: its sub-items are the menu's items.
    TMenuItem* Items() const { return FItems; }
    HMENU Handle() { return FItems->Handle(); }

    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

    // Runs the item with this WM_COMMAND identifier; answers whether the menu has it.
    bool DispatchCommand(UINT command);
    // WM_INITMENUPOPUP: brings the opening sub-menu's items up to their actions and clicks its item.
    bool DispatchPopup(HMENU subMenu);
    // WM_MEASUREITEM and WM_DRAWITEM of this menu's owner-drawn items; answer whether the item is ours.
    bool DispatchMeasureItem(MEASUREITEMSTRUCT& measure);
    bool DispatchDrawItem(const DRAWITEMSTRUCT& draw);
    TMenuItem* FindItem(UINT command) const { return FItems->FindCommand(command); }

    // A key message (wParam the virtual key, lParam the key data) that is an enabled item's shortcut
    // clicks the item; answers whether it did.
    bool IsShortCut(const TMessage& message);

    TMenuChangeEvent OnChange;

protected:
    // Told of every change below; source null means the whole menu.
    virtual void MenuChanged(TMenuItem* source, bool rebuild);
    virtual bool IsMenuBar() const { return false; }
    void Notification(TComponent* component, TOperation operation) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    friend class TMenuItem;
    TMenuItem* FItems;
    bool FOwnerDraw = false;
    TCustomImageList* FImages = nullptr;
};

class TMainMenu : public TMenu {
    HX_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
    ~TMainMenu() override;
    static void Describe(TClassInfoBuilder& builder);

    // The form window showing this menu as its bar; every change sends it CM_MENUCHANGED. A window destroys
    // the bar it holds, so the form sets null (taking the bar back) before its window goes.
    HWND WindowHandle() const { return FWindowHandle; }
    void SetWindowHandle(HWND window);

protected:
    void MenuChanged(TMenuItem* source, bool rebuild) override;
    bool IsMenuBar() const override { return true; }

private:
    HWND FWindowHandle = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
HX_ENUM_INFO(TPopupAlignment, paLeft, paRight, paCenter)

class TPopupMenu : public TMenu {
    HX_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    static void Describe(TClassInfoBuilder& builder);

    // Shows the menu at a screen point and runs the chosen item once the menu closes.
    virtual void Popup(Integer x, Integer y);
    // The control the menu was last shown for; the caller sets it before Popup.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component);
    // The window that owns the menu while it is shown (it hears the menu's messages).
    HWND WindowHandle();

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void WndProc(TMessage& message);

    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    HWND FWindow = nullptr;
};

// The shortcut a key message stands for: its virtual key, Shift and Ctrl as the keyboard holds them,
// Alt from the key data.
TShortCut ShortCutFromMessage(const TMessage& message);
// Whether caption marks key as its accelerator ("&Open" for 'O' or 'o'; "&&" is a plain ampersand).
bool IsAccel(Word key, const String& caption);

// The idle pass for one form: its main menus' visible top-level items follow their actions, then the
// controls' hook runs (the controls library installs it to walk the form's controls).
void UpdateActions(TComponent* form);
using TControlActionsHook = void (*)(TComponent* form);
void SetControlActionsHook(TControlActionsHook hook);
