// Themes.cpp - the theme services facade over the theme functions of the services.
#include "platform/ui/Themes.h"

#include <memory>
#include <mutex>

#include <vssym32.h>

namespace {

const wchar_t* const kClassNames[] = {L"BUTTON",  L"COMBOBOX",  L"EDIT",     L"HEADER", L"LISTVIEW", L"PROGRESS",
                                      L"REBAR",   L"SCROLLBAR", L"SPIN",     L"STATUS", L"TAB",      L"TOOLBAR",
                                      L"TOOLTIP", L"TRACKBAR",  L"TREEVIEW", L"WINDOW"};

std::mutex gFacadeLock;
std::unique_ptr<TThemeServices> gFacade;
TServices* gFacadeServices = nullptr;
std::unique_ptr<TThemeServices> gInstalled;

}  // namespace

TThemeServices::TThemeServices() { ReadState(); }

TThemeServices::TThemeServices(const TThemeApi& api, bool visualStyles)
    : FApi(api), FFromServices(false), FVisualStyles(visualStyles) {
    ReadState();
}

void TThemeServices::ReadState() {
    if (FFromServices) {
        FApi = Services().ThemeApi();
        FEnabled = ThemesAvailable() && Services().SystemFacts().VisualStyles;
    } else {
        FEnabled = ThemesAvailable() && FVisualStyles && FApi.IsThemeActive() && FApi.IsAppThemed();
    }
}

bool TThemeServices::ThemesAvailable() const {
    return FApi.IsThemeActive && FApi.IsAppThemed && FApi.OpenThemeData && FApi.CloseThemeData &&
           FApi.DrawThemeBackground && FApi.DrawThemeParentBackground && FApi.GetThemeBackgroundContentRect &&
           FApi.IsThemeBackgroundPartiallyTransparent;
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
    ReadState();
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
    return FEnabled && SUCCEEDED(FApi.DrawThemeParentBackground(window, dc, const_cast<RECT*>(bounds)));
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
    std::lock_guard guard(gFacadeLock);
    if (gInstalled) return *gInstalled;
    if (!gFacade || gFacadeServices != &Services()) {
        gFacade.reset();  // its themes were opened through the services it was made from
        gFacade = std::make_unique<TThemeServices>();
        gFacadeServices = &Services();
    }
    return *gFacade;
}

void SetThemeServices(std::unique_ptr<TThemeServices> services) {
    std::lock_guard guard(gFacadeLock);
    gInstalled = std::move(services);
}
