// kvContainerPopup.h - the popup of an owner control (usually an editor): painted from its own container
// style and view info, opened for a control, optionally taking the keyboard focus and running a local
// message loop until it closes. Three thread hooks close open popups from outside: a left click elsewhere
// (mouse hook), Alt+key while a non-modal popup is open (message hook, drops the key), and the owner's
// window being hidden, moved out of sight, closed or destroyed, or the application losing activation
// (window-procedure hook). All open popups are kept in one list, in opening order.
//
//   closed --Popup--> open (in the list, shown, possibly in the local loop)
//   open --ClosePopup: from code, Deactivate, a hook, ModalResult in the loop, message 0x8065--> closed
#pragma once

#include <memory>

#include "editors/kvContainerStyles.h"
#include "editors/kvPopupWindow.h"
#include "platform/ui/PopupTie.h"

constexpr Cardinal KVM_CLOSEPOPUP = 0x8065;  // close without asking CloseQuery
constexpr Cardinal KVM_SHOWPOPUP = 0x8066;   // open; WParam is the control to focus

class TkvCustomPopupWindow : public TkvPopupWindow {
    HX_CLASS(TkvCustomPopupWindow, TkvPopupWindow)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomPopupWindow(TControl* ownerControl);
    ~TkvCustomPopupWindow() override;

    TControl* OwnerControl() const { return FOwnerControl; }
    bool CaptureFocus() const { return FCaptureFocus; }
    void SetCaptureFocus(bool value);
    bool FollowTopMost() const { return FFollowTopMost; }
    void SetTopMost(bool value);
    bool ModalLoop = true;
    TWinControl* FocusedControl() const { return FFocusedControl; }
    bool ClosingExternally() const { return FClosingExternally; }
    TkvContainerStyle* PopupStyle() const { return FPopupStyle.get(); }
    TkvContainerViewInfo* PopupViewInfo() const { return FPopupViewInfo.get(); }
    bool IsOpen() const;
    bool HoldsCapture() const;
    void PostClosePopupMessage();

    virtual bool KeepInsideWorkArea() const { return false; }
    virtual void FitIntoWorkArea(TPoint& p);
    virtual void DoClosed();
    virtual void DoClosing();
    virtual void DoShown();
    virtual bool ErasesBackground() const { return false; }
    virtual void PopupStyleChanged(TObject* sender) {}
    // Alt with the navigation keys and F4 pass while a non-modal popup is open.
    virtual bool AcceptsSysKey(Word key) const { return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_F4; }
    virtual void ClosePopup(bool checkCloseQuery);
    virtual void Popup(TWinControl* focusControl);
    // The tie to the owner control; a popup that depends on more controls adds them once it is open.
    TPopupTie& OwnerTie() { return *FOwnerTie; }

    void PreparePopup() override {}
    bool CanFocus() const override { return Visible(); }
    bool Focused() const;

    TNotifyEvent OnAfterClose, OnBeforeClose, OnAfterShow, OnBeforeShow;

protected:
    void AdjustClientRect(RECT& rect) const override { rect = FPopupViewInfo->ClientRect; }
    void Deactivate() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void PaintWindow(HDC dc) override;
    void PopupVisibleChanged() override;
    void CreateHandle() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void PopupMouseEnter(TControl* control) {}
    virtual void PopupMouseLeave(TControl* control) {}
    // The owner's library still wants the popup open (an editor that is not read-only).
    virtual bool OwnerWantsPopup() const { return true; }
    // The owner, or what the popup depends on, went (freed names what is being freed) or can no longer have
    // the popup: it closes without taking a value and leaves the focus where it is.
    virtual void OwnerTieBroken(TComponent* freed);

    void WMActivateApp(TMessage&) {}
    void WMEraseBkgnd(TMessage& message);
    void KVMClosePopup(TMessage& message);
    void KVMShowPopup(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    void Reopen();
    void WakeLoop();
    bool FCaptureFocus = true;
    bool FLooping = false;
    TWinControl* FFocusedControl = nullptr;
    bool FClosingExternally = false;
    bool FFollowTopMost = false;
    bool FClosingByTie = false;
    TControl* FOwnerControl;
    std::unique_ptr<TPopupTie> FOwnerTie;
    std::unique_ptr<TkvContainerStyle> FPopupStyle;
    std::unique_ptr<TkvContainerViewInfo> FPopupViewInfo;
};

// The open popups, oldest first.
Integer OpenPopupCount();
TkvCustomPopupWindow* OpenPopup(Integer index);
bool IsOpenPopupWindow(TkvCustomPopupWindow* popup);

// Window relationships the hooks use.
bool IsChildWindow(TControl* control, HWND wnd);
bool IsInPopupTree(TControl* control, HWND wnd);
bool IsDescendantWindow(TControl* control, HWND wnd);
bool IsRelatedWindow(TControl* control, HWND wnd);
// For a popup whose owner lies on an MDI child: wnd is the MDI client, the frame or inside it.
bool IsInOwnerMDIFrame(TkvCustomPopupWindow* popup, HWND wnd);
// GetScrollBarInfo was found in the system's library.
bool ScrollBarInfoAvailable();
BOOL GetScrollBarInfoSafe(HWND wnd, LONG object, SCROLLBARINFO* info);
