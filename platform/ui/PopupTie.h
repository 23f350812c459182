// PopupTie.h - a popup tied to the control it belongs to. While the popup is open the tie watches the control,
// the controls it lies in up to its form, and the controls the popup depends on (one it hosts, where that came
// from). The popup is closed, taking no value, when one of them is freed, when the control is hidden, disabled
// or moved to another parent, when its form or a control it lies in is hidden or disabled, when the library's
// own condition fails (a read-only control), or when the program moves the focus to another window of the form.
// Keys already queued for a window that is then hidden or disabled are dropped, and once a popup has closed
// (whatever closed it) a window that can no longer take keys does not keep the focus. Every popup of every library
// follows this one rule.
//
//   idle --Open--> watching --the popup's own close: Close--> idle
//   watching --a change above: the close handler--> idle
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/WinControl.h"

class TPopupTieNotices;

// The open popups' ties are checked when the thread's loop takes its next message (a focus move the program
// makes while a popup is the active window reaches no window).
void CheckPopupTiesSoon();

class TPopupTie {
public:
    // Closes the popup without taking its value and without moving the focus. freed names the control being
    // freed (to be let go of, not used) or is null.
    using TCloseHandler = std::function<void(TComponent* freed)>;
    // The library's own condition for the popup to stay open; where it failed already when the popup opened (a
    // read-only control showing its list), it is not asked.
    using TWantedCheck = std::function<bool()>;

    TPopupTie(TControl* owner, TCloseHandler close, TWantedCheck wanted = nullptr);
    ~TPopupTie();
    TPopupTie(const TPopupTie&) = delete;
    TPopupTie& operator=(const TPopupTie&) = delete;

    // The popup window shows: watching starts. Another control whose freeing closes the popup can be added.
    void Open(HWND popup);
    void Depend(TControl* control);
    // The popup closed by its own way: watching stops.
    void Close();
    bool Watching() const { return FWatching; }
    // The popup may stay open: what it belongs to is there, shows, takes input and keeps the focus with it.
    bool Holds() const;

    // Called by the thread's hooks and by free notices.
    void Break(TComponent* freed);
    void Freed(TComponent* component);
    bool FocusOutside() const;
    bool OwnerChanged() const;

private:
    void Unwatch();
    bool OwnsWindow(HWND wnd) const;
    // The control is the owner, lies in it or in the popup.
    bool Contains(TControl* control) const;

    TControl* FOwner;
    TCloseHandler FClose;
    TWantedCheck FWanted;
    HWND FPopup = nullptr;
    TWinControl* FOwnerParent = nullptr;  // compared only: the free notices report a freed one first
    std::vector<TControl*> FWatched;     // the owner's parents and the controls depended on
    std::unique_ptr<TPopupTieNotices> FNotices;
    bool FWatching = false;
    bool FWantedAtOpen = true;
};
