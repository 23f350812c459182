// kwThemeManager.h - one open theme handle per theme class, opened on first request and dropped when the
// visual style changes; whether themes are in use; and the subscribers that hear of a theme change. A
// hidden window receives WM_THEMECHANGED, closes every cached handle, reads the theme state again and
// calls the notificators in registration order.
#pragma once

#include <string>

#include "platform/rtl/Delegate.h"
#include "platform/ui/Win32.h"

// The theme classes, by index; a set of them is a mask with bit i for class i.
enum TkwThemeClass : Integer {
    tcButton,
    tcClock,
    tcComboBox,
    tcEdit,
    tcExplorerBar,
    tcHeader,
    tcListView,
    tcMenu,
    tcPage,
    tcProgress,
    tcRebar,
    tcScrollBar,
    tcSpin,
    tcStartPanel,
    tcStatus,
    tcTab,
    tcTaskBand,
    tcTaskBar,
    tcToolBar,
    tcToolTip,
    tcTrackBar,
    tcTrayNotify,
    tcTreeView,
    tcWindow
};
constexpr Integer kThemeClassCount = tcWindow + 1;
using TkwThemeClasses = Cardinal;
constexpr TkwThemeClasses ThemeClassBit(TkwThemeClass c) { return TkwThemeClasses(1) << c; }

// Themes are active and the theme library is loaded; with classes, also every class named opens.
bool ThemesAvailable(TkwThemeClasses classes = 0);
bool ThemeClassAvailable(Integer index);
// The cached handle of a class, opened on first use; 0 when themes are unavailable or the class fails
// to open. A class list other than the one the handle was opened with reopens it.
HTHEME GetThemeHandle(Integer index, const wchar_t* classList = nullptr);
// 1 when themes are unavailable, 0 without a handle, else CloseThemeData's result.
HRESULT CloseThemeHandle(Integer index);
void CloseAllThemeHandles();
// IsThemeActive as read at start and after the last theme change.
bool ThemesActive();
// The shared window that hears WM_THEMECHANGED for the manager; null when the theme library is not loaded.
HWND ThemeChangeWindow();

using TkwThemeChangedEvent = TDelegate<void()>;

// Registered while it lives (only when the theme library is loaded); OnThemeChanged is called after a
// theme change.
class TkwThemeChangedNotificator : public TObject {
    HX_CLASS(TkwThemeChangedNotificator, TObject)
public:
    TkwThemeChangedNotificator();
    ~TkwThemeChangedNotificator() override;
    TkwThemeChangedEvent OnThemeChanged;
};

void StartKwThemeManager();
void FinishKwThemeManager();
