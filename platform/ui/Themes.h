// Themes.h - the theme services facade: whether visual styles are in use, and drawing a themed element
// (class, part, state), a parent's background and an element's content rectangle. The theme functions and
// the styles state come from the services (Services.h), which load the theme library by name; without it,
// or with styles off, elements are drawn in the plain style.
#pragma once

#include <memory>

#include "platform/rtl/Delegate.h"
#include "platform/ui/Services.h"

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

class TThemeServices {
public:
    // Reads the theme functions and the styles state of the services in force.
    TThemeServices();
    // Uses the given functions; themes are on when visualStyles is and the functions say so.
    TThemeServices(const TThemeApi& api, bool visualStyles);
    ~TThemeServices();
    TThemeServices(const TThemeServices&) = delete;
    TThemeServices& operator=(const TThemeServices&) = delete;

    bool ThemesAvailable() const;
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
    void ReadState();
    void CloseThemes();
    void DrawPlain(HDC dc, const TThemedElementDetails& details, const RECT& rect);

    TThemeApi FApi{};
    bool FFromServices = true;
    bool FVisualStyles = false;
    bool FEnabled = false;
    HTHEME FThemes[teWindow + 1] = {};
};

// The facade installed with SetThemeServices, or else the one of the services in force (made again when
// other services are put in force).
TThemeServices& ThemeServices();
// Installs a facade of the caller's (null: back to the services' one).
void SetThemeServices(std::unique_ptr<TThemeServices> services);
