// Application.h - TApplication (the message loop with its pre-processing order, idle work, exception
// handling, message boxes through the services, the hidden application window, the forms it owns), TScreen
// (forms in z-order, data modules, the active form and control, cursors) and TMouse, with their global
// instances, made and freed by the start-up list (AddControlUnits). Hints are HintWindow.h's.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Monitors.h"
#include "platform/ui/UnitList.h"

using TMessageEvent = TDelegate<void(MSG& Msg, bool& Handled)>;
using TIdleEvent = TDelegate<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = TDelegate<void(TObject* Sender, const Exception& E)>;
// The last say before a hint shows: change the text or any field of the hint record, or refuse it.
using TShowHintEvent = TDelegate<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class TApplication : public TComponent {
    HX_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;
    static void Describe(TClassInfoBuilder& builder) {}

    // Makes the hidden application window, takes over the exception hook and reads the program's icon.
    void Initialize();
    // Creates a form or data module owned by the application; the first form becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        reference = New<T>(this);
        if (auto* form = dynamic_cast<TCustomForm*>(reference); form && !FMainForm) FMainForm = form;
    }
    // Shows the main form and handles messages until Terminate.
    void Run();
    // Ends Run at the next message; before Run, Run ends at its first message.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every pending message, then returns; WM_QUIT sets Terminated.
    void ProcessMessages();
    // Handles one message, or does the idle work and waits for one.
    void HandleMessage();
    // OnException, else a message box with the message; EAbort stays silent.
    void HandleException(std::exception_ptr error);
    void ShowException(const Exception& error);
    Integer MessageBox(const String& text, const String& caption, UINT flags);

    HWND Handle() const { return FHandle; }
    // The icon of the program's windows: a form without an icon of its own shows it from the moment its window
    // is made. Initialize reads the program's icon resource "MAINICON", when there is one.
    TIcon* Icon() const { return FIcon.get(); }
    // The icon at the system's small icon size (its own image of that size where the icon has one); null
    // without an icon.
    HICON SmallIcon();
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* form) { FMainForm = form; }
    const String& Title() const { return FTitle; }
    // Also the caption of message boxes without one of their own.
    void SetTitle(const String& value);
    String ExeName() const;
    bool Active() const { return FActive; }
    // The reading order of every form whose ParentBiDiMode is on.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    // Whether a change of the regional settings puts the new format settings in force (on by default).
    bool UpdateFormatSettings() const;
    void SetUpdateFormatSettings(bool value);
    void Minimize();
    void Restore();

    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }
    // Hides the hint and forgets the control it was for; the next mouse move starts over.
    void CancelHint();
    // Shows at once the hint of the control at a screen point, as if the pause had passed there.
    void ActivateHint(POINT cursorPos);
    // The window of the hint on show, or null before the first.
    THintWindow* HintWindow() const { return FHintWindow; }
    Integer HintPause = 500;
    Integer HintShortPause = 50;
    Integer HintHidePause = 2500;

    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TShowHintEvent OnShowHint;

    // The control the mouse is over, as CM_MOUSEENTER/CM_MOUSELEAVE last announced it.
    TControl* MouseControl() const { return FMouseControl; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool ProcessMessage(MSG& msg);
    void Idle(const MSG& msg);
    // The idle action pass: menus and controls of every visible, enabled form follow their actions.
    void DoActionIdle();
    // CN_KEYDOWN, CN_CHAR, ... to the focused control first; true when it handled the key.
    bool IsKeyMsg(MSG& msg);
    void UpdateMouseControl(HWND wnd, POINT screenPoint);
    void Unwatch(TControl* control);
    // The control under a screen point: a graphic child of the window there, or the window's control.
    static TControl* ControlAt(HWND wnd, POINT screenPoint);
    // Cancels the hint on show and watches control when it has a hint to show; answers whether it has.
    bool WatchHintControl(TControl* control, POINT screenPoint);
    void StartHint(TControl* control, POINT screenPoint, bool wasShowing);
    void ShowHintNow();
    void SetHintTimer(UINT_PTR timer, Integer milliseconds);
    void WndProc(TMessage& message);
    void IconChanged(TObject* sender);

    HWND FHandle = nullptr;              // DeallocateHWnd in the destructor
    TCustomForm* FMainForm = nullptr;    // owned by this application (or whoever created it)
    TControl* FMouseControl = nullptr;   // watched through FreeNotification
    TControl* FHintControl = nullptr;    // watched through FreeNotification
    THintWindow* FHintWindow = nullptr;  // owned
    POINT FHintCursor{};
    RECT FHintCursorRect{};
    bool FHintTimersSet = false;  // a hint timer may be running
    String FTitle;
    bool FTerminated = false;
    bool FActive = false;
    bool FShowHint = true;
    TColor FHintColor = clInfoBk;
    TBiDiMode FBiDiMode = bdLeftToRight;
    std::unique_ptr<TIcon> FIcon;
    HICON FSmallIcon = nullptr;  // made from FIcon when first asked for, destroyed when it changes
};

// The text before "|", and after it (the whole text when there is none).
String GetShortHint(const String& hint);
String GetLongHint(const String& hint);

class TScreen : public TComponent {
    HX_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;
    static void Describe(TClassInfoBuilder& builder) {}

    Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
    // In z-order: the most recently active first.
    TCustomForm* Forms(Integer index) const { return FForms.at(static_cast<size_t>(index)); }
    Integer DataModuleCount() const { return static_cast<Integer>(FDataModules.size()); }
    TDataModule* DataModules(Integer index) const { return FDataModules.at(static_cast<size_t>(index)); }
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

    // A global override of every control's cursor; crDefault gives the controls theirs back.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    // System cursors for negative ids, the program's own for positive ones; crDefault's arrow otherwise.
    HCURSOR Cursors(TCursor id) const;
    void SetCursors(TCursor id, HCURSOR cursor);
    // Names how to make the program's cursor id when it is first asked for, so that loading the cursors no
    // one uses costs nothing; the maker gets id and may answer null (crDefault's arrow then). Of
    // SetCursors and SetCursorMaker for one id, the later call wins.
    using TCursorMaker = HCURSOR (*)(TCursor id);
    void SetCursorMaker(TCursor id, TCursorMaker maker);

    Integer Width() const;
    Integer Height() const;
    Integer PixelsPerInch() const;
    // The primary monitor's work area (without task bars).
    RECT WorkAreaRect() const;
    Integer MonitorCount() { return FMonitors.Count(); }
    TMonitor* Monitors(Integer index) { return FMonitors.Monitors(index); }
    TMonitor* MonitorFromPoint(POINT point, TMonitorDefaultTo defaultTo = mdNearest) {
        return FMonitors.FromPoint(point, defaultTo);
    }
    TMonitor* MonitorFromWindow(HWND wnd, TMonitorDefaultTo defaultTo = mdNearest) {
        return FMonitors.FromWindow(wnd, defaultTo);
    }
    TMonitor* MonitorFromRect(const RECT& rect, TMonitorDefaultTo defaultTo = mdNearest) {
        return FMonitors.FromRect(rect, defaultTo);
    }

    // The installed font families by name, sorted; read once.
    TStrings* Fonts();
    // The system's menu, tool-tip and icon-title fonts; read again after a change of the system settings.
    TFont* MenuFont();
    TFont* HintFont();
    TFont* IconFont();
    void ResetSystemFonts() { FSystemFontsRead = false; }
    // The input method and keyboard layout in force when the program started.
    const String& DefaultIme() const;
    HKL DefaultKbLayout() const { return FDefaultKbLayout; }

    // Bookkeeping the forms and data modules do themselves.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void AddDataModule(TDataModule* module);
    void RemoveDataModule(TDataModule* module);
    void SetActiveForm(TCustomForm* form);

private:
    std::vector<TCustomForm*> FForms;        // not owned
    std::vector<TDataModule*> FDataModules;  // not owned
    TCustomForm* FActiveForm = nullptr;
    TCursor FCursor = crDefault;
    // The program's cursors (shared system ones are not freed), and the makers of those not made yet.
    mutable std::map<TCursor, HCURSOR> FCursors;
    mutable std::map<TCursor, TCursorMaker> FCursorMakers;
    TMonitorList FMonitors;
    std::unique_ptr<TStringList> FFonts;  // null until first asked for
    TFont FMenuFont;
    TFont FHintFont;
    TFont FIconFont;
    bool FSystemFontsRead = false;
    mutable std::optional<String> FDefaultIme;  // read at first use
    HKL FDefaultKbLayout = nullptr;

    void ReadSystemFonts();
};

class TMouse {
public:
    POINT CursorPos() const;
    void SetCursorPos(POINT point) const;
    HWND Capture() const { return GetCapture(); }
    Integer DragThreshold = 5;
    bool WheelPresent() const;
    Integer WheelScrollLines() const;
};

// The program's instances, alive between the start and the finish of the control units.
extern TApplication* Application;
extern TScreen* Screen;
extern TMouse* Mouse;

// The control framework's entries of the unit list: form resource lookup, screen, mouse, application.
void AddControlUnits(TUnitList& units);
void StartControls();
void FinishControls();
