// kwOffice11.cpp - the Office 2003 colour table, its bitmaps, and the blending helpers.
#include "editors/kwOffice11.h"

#include <algorithm>

#include "editors/kvGraphics.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/Bitmap.h"

namespace {

struct TLunaRow {
    TColor Background, LightBackground, HeaderLight, HeaderDark, Separator, SeparatorLight, Shadow,
        SelectedBorder, Frame, Face, Border, Content, PanelStart, PanelEnd;
};

// One row per Luna colour variant, in the order of the scheme numbers.
const TLunaRow kLunaRows[3] = {
    {RGBColor(158, 190, 245), RGBColor(195, 218, 249), RGBColor(221, 236, 254), RGBColor(129, 169, 226),
     RGBColor(106, 140, 203), RGBColor(241, 249, 255), RGBColor(42, 102, 201), RGBColor(0, 0, 128),
     RGBColor(0, 45, 150), RGBColor(190, 218, 251), RGBColor(0, 45, 150), RGBColor(196, 218, 250),
     RGBColor(0, 53, 145), RGBColor(123, 164, 224)},
    {RGBColor(217, 217, 167), RGBColor(242, 240, 228), RGBColor(244, 247, 222), RGBColor(183, 198, 145),
     RGBColor(96, 128, 88), RGBColor(244, 247, 222), RGBColor(116, 134, 94), RGBColor(63, 93, 56),
     RGBColor(117, 141, 94), RGBColor(175, 186, 145), RGBColor(96, 128, 88), RGBColor(242, 241, 228),
     RGBColor(96, 119, 107), RGBColor(181, 196, 143)},
    {RGBColor(215, 215, 229), RGBColor(243, 243, 247), RGBColor(243, 244, 250), RGBColor(153, 151, 181),
     RGBColor(110, 109, 143), RGBColor(255, 255, 255), RGBColor(122, 121, 153), RGBColor(75, 75, 111),
     RGBColor(124, 124, 148), RGBColor(229, 229, 235), RGBColor(124, 124, 148), RGBColor(243, 243, 247),
     RGBColor(118, 116, 146), RGBColor(147, 145, 176)}};

TkwOffice11Colors gColors{};
TkwOffice11Scheme gScheme = osNone;
bool gLunaScheme = false;
Integer gAcquireCount = 0;
TBitmap* gExpandMinus = nullptr;
TBitmap* gExpandPlus = nullptr;
TBitmap* gSubMenuExpand = nullptr;
Integer gOffice11StartCount = 0;

TkwOffice11Scheme DetectLunaColorScheme() {
    if (!ThemesAvailable(0)) return osNone;
    wchar_t fileName[1024] = {}, colorName[1024] = {}, sizeName[1024] = {};
    if (FAILED(kwtheme::GetCurrentThemeName(fileName, 1024, colorName, 1024, sizeName, 1024))) return osNone;
    std::wstring file = fileName;
    file = file.substr(file.find_last_of(L"\\/") == std::wstring::npos ? 0 : file.find_last_of(L"\\/") + 1);
    CharUpperBuffW(file.data(), DWORD(file.size()));
    CharUpperBuffW(colorName, DWORD(wcslen(colorName)));
    if (file != L"LUNA.MSSTYLES") return osNone;
    if (wcscmp(colorName, L"NORMALCOLOR") == 0) return osNormalColor;
    if (wcscmp(colorName, L"HOMESTEAD") == 0) return osHomestead;
    if (wcscmp(colorName, L"METALLIC") == 0) return osMetallic;
    return osNone;
}

void SetLunaColors(const TLunaRow& row) {
    gColors.BackgroundColor = row.Background;
    gColors.LightBackgroundColor = row.LightBackground;
    gColors.HeaderLightColor = row.HeaderLight;
    gColors.HeaderDarkColor = row.HeaderDark;
    gColors.SeparatorColor = row.Separator;
    gColors.SeparatorLightColor = row.SeparatorLight;
    gColors.ShadowColor = row.Shadow;
    gColors.LightColor = clWhite;
    gColors.SelectedBorderColor = row.SelectedBorder;
    gColors.HotColor = RGBColor(255, 244, 204);
    gColors.HotGradientEndColor = RGBColor(255, 208, 145);
    gColors.PressedColor = RGBColor(255, 211, 142);
    gColors.TextColor = 0;
    gColors.DisabledTextColor = RGBColor(141, 141, 141);
    gColors.PanelColor = BlendColors(row.PanelStart, row.PanelEnd, 50);
    gColors.FrameColor = row.Frame;
    gColors.FaceColor = row.Face;
    gColors.SelectionColor = RGBColor(251, 230, 148);
    gColors.BorderColor = row.Border;
    gColors.ContentColor = row.Content;
}

void SetSystemColors() {
    const TColor face = ColorToRGB(clBtnFace), shadow = ColorToRGB(clBtnShadow);
    gColors.BackgroundColor = face;
    gColors.LightBackgroundColor = BlendColors(clBtnFace, clWindow, 20);
    gColors.HeaderLightColor = BlendColors(clBtnFace, clWindow, 22);
    gColors.HeaderDarkColor = BlendColors(clBtnFace, clWindow, 96);
    gColors.SeparatorColor = BlendColors(clBtnShadow, clWindow, 70);
    gColors.SeparatorLightColor = clWhite;
    gColors.ShadowColor = shadow;
    gColors.LightColor = ColorToRGB(clBtnHighlight);
    gColors.SelectedBorderColor = ColorToRGB(clHighlight);
    gColors.HotColor = GetNearestScreenColor(SystemLightColor(-2, 30, 72));
    gColors.HotGradientEndColor = gColors.HotColor;
    gColors.PressedColor = GetNearestScreenColor(SystemLightColor(14, 44, 40));
    gColors.TextColor = ColorToRGB(clBtnText);
    gColors.DisabledTextColor = ColorToRGB(clGrayText);
    gColors.PanelColor = BlendColors(clBtnShadow, clBtnFace, 50);
    gColors.FrameColor = shadow;
    gColors.FaceColor = face;
    gColors.SelectionColor = SystemLightColor(41, 11, 48);
    gColors.BorderColor = shadow;
    gColors.ContentColor = face;
}

void RefreshOffice11Colors() {
    gScheme = DetectLunaColorScheme();
    gLunaScheme = ThemesAvailable(0) && gScheme != osNone;
    if (gLunaScheme)
        SetLunaColors(kLunaRows[gScheme - 1]);
    else
        SetSystemColors();
}

TBitmap* LoadResourceBitmap(const char* name) {
    auto* bitmap = new TBitmap;
    try {
        bitmap->LoadFromResourceName(GetModuleHandleW(nullptr), name);
    } catch (const Exception&) {
        // A missing resource leaves an empty bitmap.
    }
    return bitmap;
}

// Shades the sub-menu arrow between the header colours by each pixel's red value.
void RecolorSubMenuExpand(TBitmap* bitmap) {
    if (bitmap->Empty()) return;
    TCanvas* canvas = bitmap->Canvas();
    const TColor transparent = canvas->Pixels(0, 0);
    auto shaded = [&](Integer x, Integer y) {
        TColor c = canvas->Pixels(x, y);
        return !(x == 0 && y == 0) && c != transparent && c != 0;
    };
    Integer lowest = 255, highest = 1;
    for (Integer y = 0; y < bitmap->Height(); ++y)
        for (Integer x = 0; x < bitmap->Width(); ++x)
            if (shaded(x, y)) {
                lowest = std::min<Integer>(lowest, GetRed(canvas->Pixels(x, y)));
                highest = std::max<Integer>(highest, GetRed(canvas->Pixels(x, y)));
            }
    TColor light = gColors.HeaderLightColor, dark = gColors.HeaderDarkColor;
    if (light == dark) dark = light == 0 ? clWhite : clBlack;
    for (Integer y = 0; y < bitmap->Height(); ++y)
        for (Integer x = 0; x < bitmap->Width(); ++x)
            if (shaded(x, y))
                canvas->SetPixel(x, y, BlendColors(light, dark, MulDiv(GetRed(canvas->Pixels(x, y)) - lowest, 100,
                                                                       std::max(1, highest - lowest))));
}

void CreateOffice11SchemeBitmaps() {
    gExpandMinus = LoadResourceBitmap("KWEXPANDBUTTON_MINUS");
    gExpandPlus = LoadResourceBitmap("KWEXPANDBUTTON_PLUS");
    gSubMenuExpand = LoadResourceBitmap("KWSUBMENUEXPAND");
    RecolorSubMenuExpand(gSubMenuExpand);
}

void FreeOffice11SchemeBitmaps() {
    FreeAndNil(gExpandMinus);
    FreeAndNil(gExpandPlus);
    FreeAndNil(gSubMenuExpand);
}

}  // namespace

const TkwOffice11Colors& Office11Colors() { return gColors; }
TkwOffice11Scheme Office11ColorScheme() { return gScheme; }
bool Office11LunaScheme() { return gLunaScheme; }
TBitmap* Office11ExpandMinusBitmap() { return gExpandMinus; }
TBitmap* Office11ExpandPlusBitmap() { return gExpandPlus; }
TBitmap* Office11SubMenuExpandBitmap() { return gSubMenuExpand; }

void AcquireOffice11Colors() {
    if (gAcquireCount == 0) {
        RefreshOffice11Colors();
        CreateOffice11SchemeBitmaps();
    }
    ++gAcquireCount;
}

void ReleaseOffice11Colors() {
    if (--gAcquireCount == 0) FreeOffice11SchemeBitmaps();
}

void UpdateOffice11Colors() {
    RefreshOffice11Colors();
    if (gAcquireCount <= 0) return;
    FreeOffice11SchemeBitmaps();
    CreateOffice11SchemeBitmaps();
}

TColor BlendColors(TColor color1, TColor color2, Integer percent) {
    const TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    auto channel = [&](Integer shift) {
        Integer c = MulDiv((c1 >> shift) & 0xFF, percent, 100) + MulDiv((c2 >> shift) & 0xFF, 100 - percent, 100);
        return std::min(c, 255) << shift;
    };
    return GetNearestScreenColor(channel(0) | channel(8) | channel(16));
}

TColor SystemLightColor(Integer faceWeight, Integer highlightWeight, Integer windowWeight) {
    return BlendSystemColors(faceWeight, highlightWeight, windowWeight);
}

void FillRectWithColor(HDC dc, const TRect& r, TColor color) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void FillGradientRect(HDC dc, const TRect& r, TColor color1, bool horizontal, TColor color2) {
    const TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    if (c1 == c2) return FillRectWithColor(dc, r, c1);
    const Integer extent = horizontal ? RectWidth(r) : RectHeight(r);
    const Integer steps = std::min(extent, 256);
    if (steps <= 0) return;
    const Integer origin = horizontal ? r.left : r.top;
    Integer start = origin;
    for (Integer i = 0; i < steps; ++i) {
        const Integer end = origin + MulDiv(i + 1, extent, steps);
        auto channel = [&](Integer shift) {
            const Integer a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
            return (a + (steps > 1 ? MulDiv(i, b - a, steps - 1) : 0)) << shift;
        };
        const TRect band = horizontal ? TRect{start, r.top, end, r.bottom} : TRect{r.left, start, r.right, end};
        if (!IsRectEmptyEx(band)) FillRectWithColor(dc, band, channel(0) | channel(8) | channel(16));
        start = end;
        if (end >= origin + extent) break;
    }
}

void StartKwOffice11() { ++gOffice11StartCount; }

void FinishKwOffice11() {
    if (--gOffice11StartCount > 0) return;
    FreeOffice11SchemeBitmaps();
    gAcquireCount = 0;
}
