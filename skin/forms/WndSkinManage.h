// WndSkinManage.h - the skin manager: the one object of the process that decides which top-level windows
// of the GUI thread get a form skin and when. A thread-local WH_CBT hook watches window creation,
// destruction and activation; skin-all, unskin-all and reload requests run later, from a 250 ms timer,
// so that they never run inside the property setter or message that asked for them.
//
// Start state: 0 until the first window of the thread is activated (requests then act at once on the
// active flag), 1 afterwards (requests go through the timer), 4 while the manager is destroyed.
//
//   Schedule(1) --timer--> active, every visible form skinned          [TSkinManage::TimerTick]
//   Schedule(2) --timer--> inactive, every form skin unskinned and freed
//   Schedule(3) --timer--> the target's form skins re-read metrics and colours
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

class TBitmap;
class TCustomForm;
class TObject;
class TSkinData;
class TTimer;
class TWndSkinForm;
class TWndSkinPopMenu;

// Private messages of the form skins.
constexpr UINT WM_SKIN_APPLYCOLORS = 0x3401;    // re-apply the skin's colours to a skinned form
constexpr UINT WM_SKIN_PAINTFRAME = 0x3502;     // repaint the skinned frame
constexpr UINT WM_SKIN_SETUP = 0x3503;          // posted by the manager: finish a new form skin's set-up
constexpr UINT WM_SKIN_QUERY = 0x3504;          // a window answering 1 has a skin or refuses one
constexpr UINT WM_SKIN_CONTROL = 0x3506;        // switch a control skin off (wParam <= 0) or on
constexpr UINT WM_SKIN_ACTION = 0x3514;         // a caption button with an application action was clicked
constexpr UINT WM_SKIN_BUTTONVISIBLE = 0x3515;  // is the caption button wParam visible (answer > 0)?

enum TSkinAction { saNone = 0, saSkinAll = 1, saUnskinAll = 2, saReload = 3, saPurge = 6 };

// The menu the next popup-menu window belongs to.
enum TPendingMenu { pmContext = 0, pmMenuBar = 1, pmSystemMenu = 2 };

class TSkinManage {
public:
    TSkinManage();
    ~TSkinManage();
    TSkinManage(const TSkinManage&) = delete;
    TSkinManage& operator=(const TSkinManage&) = delete;

    // --- called by the skin data components
    void AddSkinData(TSkinData* skinData);
    void RemoveSkinData(TSkinData* skinData);
    void InstallHook();
    // Records the action; with windows activated the timer runs it after interval ms, before that
    // skin-all and unskin-all only switch the active flag.
    void Schedule(TSkinAction action, unsigned interval);
    // Gives one window a form skin; true when one was made.
    bool SkinWindow(HWND wnd);
    // Gives a window that is not shown yet its whole form skin now, set-up included, so that its first show
    // paints the skinned window once; false when it is visible or gets no skin.
    bool SkinWindowBeforeShow(HWND wnd);
    // Every form skin of the target drops its caption buttons, so they are built from the new skin.
    void ReloadForms();

    // --- called by the form skins and the menu code
    // Forgets a form skin (it is not freed); its destructor calls this.
    void RemoveForm(TWndSkinForm* formSkin);
    TWndSkinForm* FindFormSkin(HWND wnd) const;
    // The frame bitmap of the popup-menu skin that item painting bound to menu, or null.
    TBitmap* MenuBitmap(HMENU menu) const;
    void CloseMenus();
    void SetMaximizedMDI(bool value);

    // The skin data serving a window of this class and handle: the window's own form's
    // sfOnlyThisForm component, a dialog's sfDialog component, an sfMainform one, else the first.
    TSkinData* SkinDataFor(HWND wnd, const String& className) const;
    // The skin data whose SkinFormtype is sfMainform and that was registered first.
    TSkinData* DefaultSkinData() const { return FDefaultSkinData; }
    const std::vector<TSkinData*>& SkinDataList() const { return FSkinDataList; }
    const std::vector<TWndSkinForm*>& Forms() const { return FForms; }

    bool Active = false;
    int StartState = 0;
    TPendingMenu PendingMenu = pmContext;
    bool MenuBarTracking = false;
    bool MaximizedMDI = false;
    HWND MenuOwnerWindow = nullptr;
    TCustomForm* MenuOwnerForm = nullptr;
    TSkinData* Target = nullptr;  // the component the next deferred action serves

private:
    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
    void WindowCreated(HWND wnd, const CREATESTRUCTW& create);
    void WindowDestroyed(HWND wnd);
    // Makes and attaches the window's form skin, when it is to have one; its set-up is the caller's.
    bool AttachFormSkin(HWND wnd);
    void SkinPopupMenu(HWND wnd);
    void TimerTick(TObject* sender);
    void RunForOwnForm(TSkinAction action);
    void RunForAll(TSkinAction action);
    void SkinForm(TCustomForm* form);
    void Unskin(TWndSkinForm* formSkin);
    // Frees the form skins whose windows are gone.
    void Purge();

    std::unique_ptr<TTimer> FTimer;
    HHOOK FHook = nullptr;
    std::vector<TWndSkinForm*> FForms;  // in creation order; a form's skin belongs to the form
    std::vector<std::unique_ptr<TWndSkinPopMenu>> FPopups;
    // Every popup-menu window now open, skinned or not: the pending menu kind holds until the last goes.
    std::vector<HWND> FOpenMenus;
    std::vector<TSkinData*> FSkinDataList;  // in registration order; not owned
    bool FAllFormsPass = false;
    TSkinAction FAction = saNone;
    TSkinData* FDefaultSkinData = nullptr;
};

// The manager of the process, or null before the first skin data component has loaded.
TSkinManage* SkinManager();
// Makes the manager when there is none and answers it.
TSkinManage* EnsureSkinManager();
void FinishSkinManageUnit();
