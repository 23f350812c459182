// BkCommon.h - what the button controls publish and paint with: their enumerations, colour arithmetic on
// any colour (system colours are resolved first; the arithmetic itself is BkColors'), frames and bevels by
// kind, tinted from a face colour or in the system colours, the dotted focus frame, caption text, and
// the true-colour test that gradients wait for. Gradients and glyph blits are BkGrafx's.
#pragma once

#include "buttons/BkColors.h"
#include "buttons/BkGrafx.h"
#include "platform/ui/Canvas.h"

enum TAlignmentVertical { avTop, avCenter, avBottom };
HX_ENUM_INFO(TAlignmentVertical, avTop, avCenter, avBottom)
enum TTextStyle { tsNormal, tsRaised, tsRecessed, tsShadow };
HX_ENUM_INFO(TTextStyle, tsNormal, tsRaised, tsRecessed, tsShadow)
enum TBkHotTrackColorType { htctComplement, htctActual };
HX_ENUM_INFO(TBkHotTrackColorType, htctComplement, htctActual)
// A design-time marker; it does nothing at run time.
enum TBkAboutInfo { aiBriskComponents };
HX_ENUM_INFO(TBkAboutInfo, aiBriskComponents)

// Sides of a frame: one bit each.
using TBkSides = Byte;
constexpr TBkSides sdLeft = 1, sdTop = 2, sdRight = 4, sdBottom = 8, sdAll = 15;

enum TBkFrameKind {
    fkNone,
    fkLine,
    fkEtched,
    fkRidge,
    fkSunken3D,
    fkPushedIn,
    fkRaised3D,
    fkPushedOut,
    fkThinSunken,
    fkThinRaised,
    fkDoubleLine
};
HX_ENUM_INFO(TBkFrameKind,
             fkNone,
             fkLine,
             fkEtched,
             fkRidge,
             fkSunken3D,
             fkPushedIn,
             fkRaised3D,
             fkPushedOut,
             fkThinSunken,
             fkThinRaised,
             fkDoubleLine)

// Set once when the unit starts: the screen has no palette.
extern bool TrueColorScreen;
// The screen reports no palette colour count (NUMCOLORS is -1).
bool ScreenHasTrueColor();
// The unit's start step: reads the screen's colour depth once.
void StartBkCommon();

// --- colours (system colours resolved to RGB first)
void ColorToHueSatLum(TColor color, Byte& hue, Byte& sat, Byte& lum);
Byte HueOfColor(TColor color);
TColor ShadeColor(TColor color, Integer amount);
TColor TintColor(TColor color, Integer amount);
TColor MixColors(TColor fore, TColor back, Integer alpha);
bool ColorsNearlyEqual(TColor a, TColor b);
TColor OppositeHueColor(TColor color, Integer lum);

// A line from (x1, y1) up to (x2, y2) in the pen's width and color.
void DrawColorLine(TCanvas* canvas, TColor color, Integer x1, Integer y1, Integer x2, Integer y2);

// --- frames. Each answers the rectangle inside what it drew (shrunk on the named sides).
// Left and top in ulColor, right and bottom in lrColor; clNone skips its two sides.
void DrawEdgeLines(TCanvas* canvas, const TRect& rect, TColor ulColor, TColor lrColor, TBkSides sides, TRect& inner);
// DrawEdgeLines width times, each inside the last, with a one-pixel pen.
void DrawEdgeLinesRepeated(TCanvas* canvas,
                           const TRect& rect,
                           TColor ulColor,
                           TColor lrColor,
                           Integer width,
                           TBkSides sides,
                           TRect& inner);
void DrawFrameKindSides(TCanvas* canvas, const TRect& rect, TBkFrameKind kind, TRect& inner, TBkSides sides);
void DrawFrameKind(TCanvas* canvas, const TRect& rect, TBkFrameKind kind, TRect& inner);
void Draw3DBorderSides(TCanvas* canvas, const TRect& rect, bool lowered, TRect& inner, TBkSides sides);
void DrawPushBorderSides(TCanvas* canvas, const TRect& rect, bool lowered, TRect& inner, TBkSides sides);
void DrawPushBorder(TCanvas* canvas, const TRect& rect, bool lowered, TRect& inner);
// The same frames in shades and tints of a face colour.
void DrawTintedPushBorderSides(TCanvas* canvas,
                               const TRect& rect,
                               TColor face,
                               TRect& inner,
                               TBkSides sides,
                               bool lowered);
void DrawTintedPushBorder(TCanvas* canvas, const TRect& rect, TColor face, TRect& inner, bool lowered);
void DrawTintedFrameKindSides(TCanvas* canvas,
                              const TRect& rect,
                              TColor face,
                              TRect& inner,
                              TBkSides sides,
                              TBkFrameKind kind);
void DrawTintedFrameKind(TCanvas* canvas, const TRect& rect, TColor face, TRect& inner, TBkFrameKind kind);
// Every other pixel of the rectangle's edge in black.
void DrawDottedFocus(TCanvas* canvas, const TRect& rect, TRect& inner);
// DrawText of the whole text on the canvas; the text's height. With DT_CALCRECT it measures into rect.
Integer DrawCaptionText(TCanvas* canvas, const String& text, TRect& rect, UINT flags);
// On a true-colour screen, a ramp two pixels wide round the inside of rect; nothing otherwise.
void PaintRampRing(TCanvas* canvas, const TRect& rect, TBkRampDirection direction, TColor colour1, TColor colour2);
