// Themes.h - the theme services facade: whether visual styles are in use, and drawing a themed element
// (class, part, state), a parent's background and an element's content rectangle. The theme library is
// loaded by name; without it, or with styles off, elements are drawn in the plain style.
#pragma once

#include <memory>

#include "platform/rtl/Delegate.h"
#include "platform/ui/Win32.h"

#include <uxtheme.h>

enum TThemedElement {
    teButton,
    teComboBox,
    teEdit,
    teHeader,
    teListView,
    teProgress,
    teRebar,
    teScrollBar,
    teSpin,
    teStatus,
    teTab,
    teToolBar,
    teToolTip,
    teTrackBar,
    teTreeView,
    teWindow
};

struct TThemedElementDetails {
    TThemedElement Element = teButton;
    int Part = 0;
    int State = 0;
};

// The theme functions the facade calls; null members mean the library lacks them.
struct TThemeApi {
    BOOL(WINAPI* IsThemeActive)() = nullptr;
    BOOL(WINAPI* IsAppThemed)() = nullptr;
    HTHEME(WINAPI* OpenThemeData)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI* CloseThemeData)(HTHEME) = nullptr;
    HRESULT(WINAPI* DrawThemeBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*) = nullptr;
    HRESULT(WINAPI* DrawThemeParentBackground)(HWND, HDC, const RECT*) = nullptr;
    HRESULT(WINAPI* GetThemeBackgroundContentRect)(HTHEME, HDC, int, int, const RECT*, RECT*) = nullptr;
    BOOL(WINAPI* IsThemeBackgroundPartiallyTransparent)(HTHEME, int, int) = nullptr;

    bool Complete() const;
};
// The functions of the system's theme library, or an empty table when it is missing.
TThemeApi LoadThemeApi();

class TThemeServices {
public:
    // commonControls6: styles need version 6 of the common controls in the process.
    TThemeServices(const TThemeApi& api, bool commonControls6);
    ~TThemeServices();
    TThemeServices(const TThemeServices&) = delete;
    TThemeServices& operator=(const TThemeServices&) = delete;

    bool ThemesAvailable() const { return FApi.Complete(); }
    bool ThemesEnabled() const { return FEnabled; }
    // The theme of an element class (opened on first use); null when themes are off.
    HTHEME Theme(TThemedElement element);

    void DrawElement(HDC dc, const TThemedElementDetails& details, const RECT& rect, const RECT* clip = nullptr);
    // Paints the parent's background under a control; false when themes are off (the caller paints).
    bool DrawParentBackground(HWND window, HDC dc, const RECT* bounds = nullptr);
    bool HasTransparentParts(const TThemedElementDetails& details);
    RECT ContentRect(HDC dc, const TThemedElementDetails& details, const RECT& bounding);
    // Closes the open themes and reads the state again, as after WM_THEMECHANGED; then OnThemeChange.
    void UpdateThemes();
    TNotifyEvent OnThemeChange;

private:
    void CloseThemes();
    void DrawPlain(HDC dc, const TThemedElementDetails& details, const RECT& rect);

    TThemeApi FApi;
    bool FCommonControls6;
    bool FEnabled = false;
    HTHEME FThemes[teWindow + 1] = {};
};

// The process's facade, made from the system on first use; tests install their own.
TThemeServices& ThemeServices();
void SetThemeServices(std::unique_ptr<TThemeServices> services);
