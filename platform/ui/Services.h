// Services.h - the one registry of everything a test cannot answer by itself: the clock and tick count, the
// user locale, message boxes and modal windows, the shell's "open", automation objects, the system facts,
// the theme API, monitor work areas, the cursor position and the program's file name. The production object asks the
// system; a test derives from it, overrides what it scripts and puts it in force with TServicesScope. The run-time's
// own hooks are pointed at this registry by the start-up list (PlatformUnits).
#pragma once

#include <functional>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/System.h"
#include "platform/ui/ComPtr.h"
#include "platform/ui/Win32.h"

struct TMessageBoxRequest {
    HWND Owner;
    String Text;
    String Caption;
    UINT Flags;  // MB_* buttons, icon, default button and modality
    // A message dialog's own buttons, one bit per TMsgDlgBtn (Flags then hold the standard set nearest to
    // them), and the dialog that shows them in place of the system box; both empty for a system box.
    Cardinal DialogButtons = 0;
    std::function<Integer()> ShowDialog = nullptr;

    UINT Buttons() const { return Flags & MB_TYPEMASK; }
    UINT Icon() const { return Flags & MB_ICONMASK; }
    UINT DefaultButton() const { return Flags & MB_DEFMASK; }
};

struct TSystemFacts {
    Cardinal WindowsMajor;
    Cardinal WindowsMinor;
    Cardinal WindowsBuild;
    Cardinal ComCtlMajor;  // version of the common-controls library this program uses
    Cardinal ComCtlMinor;
    bool VisualStyles;  // themed drawing is active for this program
    Cardinal AnsiCodePage;
    bool FarEast;     // double-byte system locale
    bool MiddleEast;  // right-to-left system locale
};

// The theme functions, found by name; every pointer is null where the theme library is missing.
struct TThemeApi {
    decltype(&::IsThemeActive) IsThemeActive;
    decltype(&::IsAppThemed) IsAppThemed;
    decltype(&::OpenThemeData) OpenThemeData;
    decltype(&::CloseThemeData) CloseThemeData;
    decltype(&::DrawThemeBackground) DrawThemeBackground;
    decltype(&::DrawThemeParentBackground) DrawThemeParentBackground;
    decltype(&::DrawThemeText) DrawThemeText;
    decltype(&::GetThemeBackgroundContentRect) GetThemeBackgroundContentRect;
    decltype(&::GetThemePartSize) GetThemePartSize;
    decltype(&::GetThemeColor) GetThemeColor;
    decltype(&::IsThemeBackgroundPartiallyTransparent) IsThemeBackgroundPartiallyTransparent;
    decltype(&::DrawThemeEdge) DrawThemeEdge;
    decltype(&::GetThemeBackgroundRegion) GetThemeBackgroundRegion;
    decltype(&::GetCurrentThemeName) GetCurrentThemeName;
};

class TServices {
public:
    virtual ~TServices();

    // Local date and time, and milliseconds since the system started (wraps after 49.7 days).
    virtual TDateTime Now();
    virtual Cardinal TickCount();

    // The user's language as "zh_CN", and the user locale's separators, patterns and names.
    virtual String UserLanguage();
    virtual TFormatSettings LocaleFormatSettings();

    // Shows a message box (or the request's own dialog) and answers the button pressed (IDOK, IDYES, ...,
    // a message dialog's modal result).
    virtual Integer MessageBox(const TMessageBoxRequest& request);
    // Runs a modal window: show runs its modal loop and answers its modal result. A test answers
    // instead of running the loop.
    virtual Integer ExecuteModal(TObject* window, const std::function<Integer()>& show);
    // Asks the shell to open a document, folder or address; answers whether it started.
    virtual bool ShellOpen(const String& target, const String& parameters, const String& folder, Integer showCommand);

    virtual TSystemFacts SystemFacts();
    virtual const TThemeApi& ThemeApi();
    // The work area (screen minus task bars) of the monitor nearest point.
    virtual RECT WorkArea(POINT point);
    virtual POINT CursorPos();

    // A new automation object of a program id (CreateOleObject).
    virtual TComPtr<IDispatch> CreateOleObject(const String& progId);

    // The running program's full file name, and its folder with the trailing backslash.
    virtual String ProgramFileName();
    virtual String ProgramFolder();
};

// The services in force.
TServices& Services();
// Puts services in force (null: the system's) and answers the previous ones, which the caller keeps.
TServices* SetServices(TServices* services);

// Puts services in force for the life of the object.
class TServicesScope {
public:
    explicit TServicesScope(TServices& services) : FPrevious(SetServices(&services)) {}
    ~TServicesScope() { SetServices(FPrevious); }
    TServicesScope(const TServicesScope&) = delete;
    TServicesScope& operator=(const TServicesScope&) = delete;

private:
    TServices* FPrevious;
};
