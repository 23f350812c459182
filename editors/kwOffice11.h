// kwOffice11.h - the colour table of the Office 2003 look. Under the Windows XP "Luna" visual style the
// colours come from a fixed row per colour variant (blue, olive, silver); otherwise they are derived from
// the system colours. The table is computed by the first acquisition and again after a system-colour
// change (UpdateOffice11Colors). Also the blending and gradient fills the painters use, and the two
// expand-button bitmaps of the Office 2003 expander.
#pragma once

#include "platform/ui/GraphicsObjects.h"

class TBitmap;

// 0 none, 1 "NORMALCOLOR" (blue), 2 "HOMESTEAD" (olive), 3 "METALLIC" (silver).
enum TkwOffice11Scheme : Byte { osNone, osNormalColor, osHomestead, osMetallic };

struct TkwOffice11Colors {
    TColor BackgroundColor, LightBackgroundColor, HeaderLightColor, HeaderDarkColor, SeparatorColor,
        SeparatorLightColor, ShadowColor, LightColor, SelectedBorderColor, HotColor, HotGradientEndColor,
        PressedColor, TextColor, DisabledTextColor, PanelColor, FrameColor, FaceColor, SelectionColor, BorderColor,
        ContentColor;
};

// The table (zeros until the first acquisition).
const TkwOffice11Colors& Office11Colors();
TkwOffice11Scheme Office11ColorScheme();
// Themes are available and a Luna scheme is in use.
bool Office11LunaScheme();

// Counted users of the table: the first acquisition computes it and makes its brushes and bitmaps, the
// last release frees them.
void AcquireOffice11Colors();
void ReleaseOffice11Colors();
// Recomputes the table (and remakes brushes and bitmaps while it is acquired).
void UpdateOffice11Colors();

// The expand-button bitmaps (11 x 11) and their corner colours; nil while the table is not acquired.
TBitmap* Office11ExpandMinusBitmap();
TBitmap* Office11ExpandPlusBitmap();
TBitmap* Office11SubMenuExpandBitmap();
constexpr TColor Office11ExpandOuterCornerColor = RGBColor(158, 174, 191);
constexpr TColor Office11ExpandInnerCornerColor = RGBColor(46, 70, 95);

// Percent of color1 and the rest of color2 per channel, capped at 255, then the nearest screen colour.
TColor BlendColors(TColor color1, TColor color2, Integer percent);
// Per channel the weighted percentages of the face, highlight and window colours, clamped; the highlight
// colour when the face is black or white.
TColor SystemLightColor(Integer faceWeight, Integer highlightWeight, Integer windowWeight);
// Up to 256 bands from color1 to color2, left to right (horizontal) or top to bottom.
void FillGradientRect(HDC dc, const TRect& r, TColor color1, bool horizontal, TColor color2);
void FillRectWithColor(HDC dc, const TRect& r, TColor color);

void StartKwOffice11();
void FinishKwOffice11();
