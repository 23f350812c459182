// kwUxTheme.cpp - the visual-style wrappers over the theme services' functions.
#include "editors/kwUxTheme.h"

#include "platform/ui/Services.h"

namespace {

Integer gUxThemeStartCount = 0;
bool gThemeCapableOS = false;

const TThemeApi& Api() { return Services().ThemeApi(); }

}  // namespace

namespace kwtheme {

bool ThemeCapableOS() { return gThemeCapableOS; }

bool ThemeLibraryLoaded() { return gThemeCapableOS && Api().OpenThemeData != nullptr; }

HTHEME OpenThemeData(HWND wnd, const wchar_t* classList) { return Api().OpenThemeData(wnd, classList); }

HRESULT CloseThemeData(HTHEME theme) { return Api().CloseThemeData(theme); }

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect, const RECT* clip) {
    return Api().DrawThemeBackground(theme, dc, part, state, &rect, clip);
}

HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, int charCount, DWORD flags,
                      DWORD flags2, const RECT& rect) {
    return Api().DrawThemeText(theme, dc, part, state, text, charCount, flags, flags2, &rect);
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT& bounding, RECT& content) {
    return Api().GetThemeBackgroundContentRect(theme, dc, part, state, &bounding, &content);
}

HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind, SIZE& size) {
    return Api().GetThemePartSize(theme, dc, part, state, const_cast<RECT*>(rect), kind, &size);
}

HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT& rect, HRGN& region) {
    return Api().GetThemeBackgroundRegion(theme, dc, part, state, &rect, &region);
}

HRESULT DrawThemeEdge(HTHEME theme, HDC dc, int part, int state, const RECT& dest, UINT edge, UINT flags,
                      RECT* content) {
    return Api().DrawThemeEdge(theme, dc, part, state, &dest, edge, flags, content);
}

bool IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) {
    return Api().IsThemeBackgroundPartiallyTransparent(theme, part, state);
}

HRESULT GetThemeColor(HTHEME theme, int part, int state, int propId, COLORREF& color) {
    return Api().GetThemeColor(theme, part, state, propId, &color);
}

bool IsThemeActive() { return Api().IsThemeActive && Api().IsThemeActive(); }

HRESULT GetCurrentThemeName(wchar_t* fileName, int maxFileNameChars, wchar_t* colorBuff, int maxColorChars,
                            wchar_t* sizeBuff, int maxSizeChars) {
    if (!Api().GetCurrentThemeName) return E_NOTIMPL;
    return Api().GetCurrentThemeName(fileName, maxFileNameChars, colorBuff, maxColorChars, sizeBuff, maxSizeChars);
}

HRESULT DrawThemeParentBackground(HWND wnd, HDC dc, const RECT* rect) {
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    HRESULT result = Api().DrawThemeParentBackground(wnd, dc, const_cast<RECT*>(rect));
    SelectObject(dc, font);
    return result;
}

}  // namespace kwtheme

void StartKwUxTheme() {
    if (gUxThemeStartCount++ > 0) return;
    const TSystemFacts facts = Services().SystemFacts();
    gThemeCapableOS = facts.WindowsMajor > 5 || (facts.WindowsMajor == 5 && facts.WindowsMinor > 0);
    InitCommonControls();
}

void FinishKwUxTheme() {
    if (--gUxThemeStartCount > 0) return;
    gThemeCapableOS = false;
}
