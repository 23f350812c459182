// Themes.cpp - the theme services facade over the theme library loaded by name.
#include "platform/ui/Themes.h"

#include <mutex>

#include <vssym32.h>

namespace {

const wchar_t* const kClassNames[] = {L"BUTTON",  L"COMBOBOX",  L"EDIT",     L"HEADER", L"LISTVIEW", L"PROGRESS",
                                      L"REBAR",   L"SCROLLBAR", L"SPIN",     L"STATUS", L"TAB",      L"TOOLBAR",
                                      L"TOOLTIP", L"TRACKBAR",  L"TREEVIEW", L"WINDOW"};

template <class F>
void Bind(HMODULE library, F& function, const char* name) {
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Version 6 of the common controls is the one that draws with visual styles.
bool CommonControls6() {
    struct TDllVersionInfo {
        DWORD cbSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformID;
    };
    HMODULE library = GetModuleHandleW(L"comctl32.dll");
    if (!library) return false;
    using TGetVersion = HRESULT(CALLBACK*)(TDllVersionInfo*);
    auto getVersion = reinterpret_cast<TGetVersion>(reinterpret_cast<void*>(GetProcAddress(library, "DllGetVersion")));
    TDllVersionInfo info{sizeof(TDllVersionInfo), 0, 0, 0, 0};
    return getVersion && SUCCEEDED(getVersion(&info)) && info.dwMajorVersion >= 6;
}

std::mutex gServicesLock;
std::unique_ptr<TThemeServices> gServices;

}  // namespace

bool TThemeApi::Complete() const {
    return IsThemeActive && IsAppThemed && OpenThemeData && CloseThemeData && DrawThemeBackground &&
           DrawThemeParentBackground && GetThemeBackgroundContentRect && IsThemeBackgroundPartiallyTransparent;
}

TThemeApi LoadThemeApi() {
    TThemeApi api;
    // Loaded once and kept for the life of the process, as the function pointers are.
    static const HMODULE library = LoadLibraryW(L"uxtheme.dll");
    if (!library) return api;
    Bind(library, api.IsThemeActive, "IsThemeActive");
    Bind(library, api.IsAppThemed, "IsAppThemed");
    Bind(library, api.OpenThemeData, "OpenThemeData");
    Bind(library, api.CloseThemeData, "CloseThemeData");
    Bind(library, api.DrawThemeBackground, "DrawThemeBackground");
    Bind(library, api.DrawThemeParentBackground, "DrawThemeParentBackground");
    Bind(library, api.GetThemeBackgroundContentRect, "GetThemeBackgroundContentRect");
    Bind(library, api.IsThemeBackgroundPartiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
    return api;
}

TThemeServices::TThemeServices(const TThemeApi& api, bool commonControls6)
    : FApi(api), FCommonControls6(commonControls6) {
    FEnabled = ThemesAvailable() && FCommonControls6 && FApi.IsThemeActive() && FApi.IsAppThemed();
}

TThemeServices::~TThemeServices() { CloseThemes(); }

void TThemeServices::CloseThemes() {
    for (HTHEME& theme : FThemes) {
        if (theme) FApi.CloseThemeData(theme);
        theme = nullptr;
    }
}

void TThemeServices::UpdateThemes() {
    CloseThemes();
    FEnabled = ThemesAvailable() && FCommonControls6 && FApi.IsThemeActive() && FApi.IsAppThemed();
    if (OnThemeChange) OnThemeChange(nullptr);
}

HTHEME TThemeServices::Theme(TThemedElement element) {
    if (!FEnabled) return nullptr;
    if (!FThemes[element]) FThemes[element] = FApi.OpenThemeData(nullptr, kClassNames[element]);
    return FThemes[element];
}

void TThemeServices::DrawElement(HDC dc, const TThemedElementDetails& details, const RECT& rect, const RECT* clip) {
    if (HTHEME theme = Theme(details.Element))
        FApi.DrawThemeBackground(theme, dc, details.Part, details.State, &rect, clip);
    else
        DrawPlain(dc, details, rect);
}

bool TThemeServices::DrawParentBackground(HWND window, HDC dc, const RECT* bounds) {
    return FEnabled && SUCCEEDED(FApi.DrawThemeParentBackground(window, dc, bounds));
}

bool TThemeServices::HasTransparentParts(const TThemedElementDetails& details) {
    HTHEME theme = Theme(details.Element);
    return theme && FApi.IsThemeBackgroundPartiallyTransparent(theme, details.Part, details.State);
}

RECT TThemeServices::ContentRect(HDC dc, const TThemedElementDetails& details, const RECT& bounding) {
    RECT content = bounding;
    if (HTHEME theme = Theme(details.Element))
        FApi.GetThemeBackgroundContentRect(theme, dc, details.Part, details.State, &bounding, &content);
    else
        InflateRect(&content, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    return content;
}

// The classic look: buttons as frame controls, everything else as a raised face.
void TThemeServices::DrawPlain(HDC dc, const TThemedElementDetails& details, const RECT& rect) {
    RECT r = rect;
    if (details.Element == teButton && details.Part >= BP_PUSHBUTTON && details.Part <= BP_CHECKBOX) {
        static const UINT kKinds[] = {DFCS_BUTTONPUSH, DFCS_BUTTONRADIO, DFCS_BUTTONCHECK};
        UINT state = kKinds[details.Part - BP_PUSHBUTTON];
        // States count 1-4 unchecked (normal, hot, pressed, disabled) and 5-8 checked for radio and check boxes.
        const int inner = details.Part == BP_PUSHBUTTON ? details.State : (details.State - 1) % 4 + 1;
        if (details.Part != BP_PUSHBUTTON && details.State > 4) state |= DFCS_CHECKED;
        if (inner == PBS_PRESSED) state |= DFCS_PUSHED;
        if (inner == PBS_DISABLED) state |= DFCS_INACTIVE;
        DrawFrameControl(dc, &r, DFC_BUTTON, state);
        return;
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

TThemeServices& ThemeServices() {
    std::lock_guard guard(gServicesLock);
    if (!gServices) gServices = std::make_unique<TThemeServices>(LoadThemeApi(), CommonControls6());
    return *gServices;
}

void SetThemeServices(std::unique_ptr<TThemeServices> services) {
    std::lock_guard guard(gServicesLock);
    gServices = std::move(services);
}
