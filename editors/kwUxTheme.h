// kwUxTheme.h - the visual-style functions, reached by name at run time through the theme services of
// the class library (so a missing theme library, or a test's stand-in, changes nothing here). Callers
// call the wrappers only when ThemeLibraryLoaded answers true, in practice through ThemesAvailable or a
// theme handle other than 0 (kwThemeManager.h).
#pragma once

#include "platform/ui/Win32.h"

// The wrappers keep the functions' names inside namespace kwtheme, beside the system's declarations.
namespace kwtheme {

// The system supports visual styles (Windows XP or later); decided when the unit starts.
bool ThemeCapableOS();
// The system supports them and the theme library's functions were found.
bool ThemeLibraryLoaded();

HTHEME OpenThemeData(HWND wnd, const wchar_t* classList);
HRESULT CloseThemeData(HTHEME theme);
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect, const RECT* clip = nullptr);
HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, int charCount, DWORD flags,
                      DWORD flags2, const RECT& rect);
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT& bounding, RECT& content);
HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind, SIZE& size);
HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT& rect, HRGN& region);
HRESULT DrawThemeEdge(HTHEME theme, HDC dc, int part, int state, const RECT& dest, UINT edge, UINT flags,
                      RECT* content);
bool IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
HRESULT GetThemeColor(HTHEME theme, int part, int state, int propId, COLORREF& color);
bool IsThemeActive();
HRESULT GetCurrentThemeName(wchar_t* fileName, int maxFileNameChars, wchar_t* colorBuff, int maxColorChars,
                            wchar_t* sizeBuff, int maxSizeChars);
// Also puts back the font that was selected into dc before the call.
HRESULT DrawThemeParentBackground(HWND wnd, HDC dc, const RECT* rect);

}  // namespace kwtheme

void StartKwUxTheme();
void FinishKwUxTheme();
