// EditorsTestSupport.cpp - the test bitmap and the stand-in theme functions.
#include "EditorsTestSupport.h"

#include <algorithm>
#include <map>

#include "editors/kwThemeManager.h"

// --- TTestBitmap ---

TTestBitmap::TTestBitmap(Integer width, Integer height) : FCanvas(FBitmap.Canvas()) {
    FBitmap.SetPixelFormat(pf32bit);
    FBitmap.SetSize(width, height);
    Clear();
}

void TTestBitmap::Clear(TColor color) {
    FBitmap.Canvas()->Brush()->SetStyle(bsSolid);
    FBitmap.Canvas()->Brush()->SetColor(color);
    FBitmap.Canvas()->FillRect({0, 0, FBitmap.Width(), FBitmap.Height()});
}

TColor TTestBitmap::Pixel(Integer x, Integer y) {
    const auto* row = static_cast<const Byte*>(FBitmap.ScanLine(y));
    return RGBColor(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
}

Integer TTestBitmap::Count(const TRect& r, TColor color) { return CountWhere(r, color, true); }
Integer TTestBitmap::CountUnlike(const TRect& r, TColor color) { return CountWhere(r, color, false); }
TRect TTestBitmap::Bounds(TColor color) { return BoundsWhere(color, true); }
TRect TTestBitmap::BoundsUnlike(TColor color) { return BoundsWhere(color, false); }

Integer TTestBitmap::CountWhere(const TRect& r, TColor color, bool same) {
    const TColor rgb = ColorToRGB(color);
    Integer count = 0;
    for (Integer y = std::max(0, Integer(r.top)); y < std::min(FBitmap.Height(), Integer(r.bottom)); ++y)
        for (Integer x = std::max(0, Integer(r.left)); x < std::min(FBitmap.Width(), Integer(r.right)); ++x)
            count += (Pixel(x, y) == rgb) == same;
    return count;
}

TRect TTestBitmap::BoundsWhere(TColor color, bool same) {
    const TColor rgb = ColorToRGB(color);
    TRect r{FBitmap.Width(), FBitmap.Height(), 0, 0};
    for (Integer y = 0; y < FBitmap.Height(); ++y)
        for (Integer x = 0; x < FBitmap.Width(); ++x)
            if ((Pixel(x, y) == rgb) == same) {
                r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return IsRectEmptyEx(r) ? TRect{0, 0, 0, 0} : r;
}

// --- TFakeThemes ---

namespace {

std::set<std::wstring> gOpenable;
std::wstring gColorName;
bool gActive = true;
std::map<HTHEME, std::wstring> gOpen;
std::vector<TFakeThemes::TDraw> gDraws;
Integer gOpenCount = 0;
intptr_t gNextHandle = 0x100;

std::wstring Upper(std::wstring text) {
    for (auto& c : text) c = wchar_t(towupper(c));
    return text;
}

BOOL WINAPI FakeIsThemeActive() { return gActive; }
BOOL WINAPI FakeIsAppThemed() { return TRUE; }

HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classList) {
    if (!gOpenable.count(Upper(classList))) return nullptr;
    ++gOpenCount;
    auto theme = reinterpret_cast<HTHEME>(gNextHandle++);
    gOpen[theme] = Upper(classList);
    return theme;
}

HRESULT WINAPI FakeCloseThemeData(HTHEME theme) {
    gOpen.erase(theme);
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
    gDraws.push_back({gOpen[theme], part, state, *rect});
    RECT r = *rect;
    if (clip) IntersectRect(&r, rect, clip);
    HBRUSH brush = CreateSolidBrush(COLORREF(TFakeThemes::PartColor(part, state)));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeParentBackground(HWND, HDC, RECT*) { return S_OK; }
HRESULT WINAPI FakeDrawThemeText(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, LPCRECT) { return S_OK; }

HRESULT WINAPI FakeContentRect(HTHEME, HDC, int, int, const RECT* bounds, RECT* content) {
    *content = *bounds;
    InflateRect(content, -3, -2);
    return S_OK;
}

HRESULT WINAPI FakePartSize(HTHEME, HDC, int, int, RECT*, THEMESIZE kind, SIZE* size) {
    *size = kind == TS_MIN ? SIZE{6, 6} : SIZE{9, 9};
    return S_OK;
}

HRESULT WINAPI FakeThemeColor(HTHEME, int part, int state, int, COLORREF* color) {
    *color = COLORREF(TFakeThemes::PartColor(part, state));
    return S_OK;
}

BOOL WINAPI FakePartiallyTransparent(HTHEME, int, int) { return FALSE; }

HRESULT WINAPI FakeCurrentThemeName(LPWSTR file, int fileChars, LPWSTR color, int colorChars, LPWSTR, int) {
    wcsncpy(file, L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", size_t(fileChars));
    wcsncpy(color, gColorName.c_str(), size_t(colorChars));
    return S_OK;
}

class TFakeThemeServices : public TServices {
public:
    TFakeThemeServices() {
        FApi.IsThemeActive = &FakeIsThemeActive;
        FApi.IsAppThemed = &FakeIsAppThemed;
        FApi.OpenThemeData = &FakeOpenThemeData;
        FApi.CloseThemeData = &FakeCloseThemeData;
        FApi.DrawThemeBackground = &FakeDrawThemeBackground;
        FApi.DrawThemeParentBackground = &FakeDrawThemeParentBackground;
        FApi.DrawThemeText = &FakeDrawThemeText;
        FApi.GetThemeBackgroundContentRect = &FakeContentRect;
        FApi.GetThemePartSize = &FakePartSize;
        FApi.GetThemeColor = &FakeThemeColor;
        FApi.IsThemeBackgroundPartiallyTransparent = &FakePartiallyTransparent;
        FApi.GetCurrentThemeName = &FakeCurrentThemeName;
    }
    const TThemeApi& ThemeApi() override { return FApi; }

private:
    TThemeApi FApi{};
};

}  // namespace

TFakeThemes::TFakeThemes(std::set<std::wstring> classes, std::wstring colorName, bool active)
    : FServices(std::make_unique<TFakeThemeServices>()) {
    gActive = active;
    gOpenable.clear();
    for (const auto& c : classes) gOpenable.insert(Upper(c));
    gColorName = std::move(colorName);
    gDraws.clear();
    gOpenCount = 0;
    FPrevious = SetServices(FServices.get());
    ThemeChanged();
}

TFakeThemes::~TFakeThemes() {
    CloseAllThemeHandles();
    SetServices(FPrevious);
    ThemeChanged();
}

std::vector<TFakeThemes::TDraw>& TFakeThemes::Draws() { return gDraws; }
Integer TFakeThemes::OpenCount() { return gOpenCount; }
void TFakeThemes::ThemeChanged() { SendMessageW(ThemeChangeWindow(), WM_THEMECHANGED, 0, 0); }
