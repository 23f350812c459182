// LxUtilPaint.h - the Win32 half of LxUtil: the stateless painters with which the string grid draws its cell
// decorations (progress bars, pie marks, shapes, error underlines, the comment triangle, button glyphs,
// gradients) and the drop-down controls their gradient faces and segment frames. Each draws on a canvas with
// its pen, brush and font and leaves them as it set them. Colours are the class library's (clNone = none);
// system colours are resolved where a routine blends. Rounding halves go to even.
#pragma once

#include "platform/ui/Canvas.h"

class TBitmap;

// The record DrawCellProgress paints from; the grid fills it from its progress settings.
struct TCellProgressSettings {
    TColor Level0Color{}, Level0ColorTo{};  // below Level1Perc
    TColor Level1Color{}, Level1ColorTo{};  // Level1Perc to below Level2Perc
    TColor Level2Color{}, Level2ColorTo{};  // Level2Perc to 99 %
    TColor Level3Color{}, Level3ColorTo{};  // 100 %, and a stacked bar's top segment
    Integer Level1Perc = 0;
    Integer Level2Perc = 0;
    TColor BorderColor{};
    bool ShowBorder = false;
    bool Stacked = false;
    bool ShowPercentage = false;
    TFont* Font = nullptr;  // name, size and style of the percentage; not owned
    TColor CompleteFontColor{};
    bool CompletionSmooth = false;
    bool ShowGradient = false;
    Integer Steps = 0;
    TColor UnCompleteColor{};
    bool Vertical = false;  // grows upwards
};

// Bands of colour from from to to; steps is cut to the extent in pixels. to = clNone fills solid.
void DrawGradientRect(TCanvas* canvas, TColor from, TColor to, Integer steps, TRect rect, bool horizontal);
// The same gradient where something drawn later covers all of rect but needed: only the bands that reach
// into needed are drawn, each whole. Pen and brush are left as the whole gradient leaves them.
void DrawGradientRectPart(TCanvas* canvas,
                          TColor from,
                          TColor to,
                          Integer steps,
                          TRect rect,
                          bool horizontal,
                          const TRect& needed);
// One gradient (or two halves: colour part and mirror part), then a frame or only the side lines.
void DrawMirrorGradient(TCanvas* canvas,
                        const TRect& rect,
                        TColor color,
                        TColor colorTo,
                        TColor mirrorColor,
                        TColor mirrorColorTo,
                        bool vertical,
                        TColor borderColor,
                        bool sidesOnly,
                        bool fill);
// The face of one segment of a button row. Kind: 0 both ends closed, 1 left end only, 2 right end only,
// 3 middle, 4 middle with the top and bottom borders inset at both ends.
void DrawSegmentFrame(TCanvas* canvas,
                      TColor color,
                      TColor colorTo,
                      TColor mirrorColor,
                      TColor mirrorColorTo,
                      TColor lightLineColor,
                      TColor darkLineColor,
                      TColor borderColor,
                      TColor cornerColor,
                      TColor outerCornerColor,
                      TRect rect,
                      Integer kind);

// from + (to - from) * position / (high - low), per channel; to = clNone (or an empty range) gives from.
TColor BlendColorAt(TColor from, TColor to, Integer low, Integer high, Integer position);
TColor HalfColor(TColor color);
void FillRectColor(TCanvas* canvas, const TRect& rect, TColor color);
// The grid's comment mark: a small filled triangle below (x, y).
void DrawTriangleMark(TCanvas* canvas, Integer x, Integer y, TColor color);
// The bitmap at its own size at the rectangle's top left, its top-left pixel's colour replaced by color.
void DrawBitmapTransparent(TCanvas* canvas, TBitmap* bitmap, TColor color, const TRect& rect);
// The same for a bitmap resource of the program (EResNotFound when it has none of that name).
void DrawResourceBitmap(TCanvas* canvas, TColor color, const TRect& rect, const String& resourceName);

// A bar from the middle: rightwards for a positive value, leftwards for a negative one. A maximum of 0 or
// less draws no bar.
void DrawPlainProgress(TCanvas* canvas,
                       TRect rect,
                       Integer value,
                       Integer maximum,
                       bool showValue,
                       TColor negativeColor,
                       TColor positiveColor);
// A bar with its text, split in a done and a rest part. A format whose first conversion is "d" or "u" gets
// the rounded position, another format the position itself; without a format the text is "n%".
// The text and the percentage (0-100) DrawFormattedProgress shows; an empty range gives 0 %.
String ProgressText(double position, double minimum, double maximum, const String& format, Integer& percent);
void DrawFormattedProgress(TCanvas* canvas,
                           TRect rect,
                           TColor color,
                           TColor textColor,
                           TColor restColor,
                           TColor restTextColor,
                           double position,
                           Integer marginX,
                           Integer marginY,
                           double minimum,
                           double maximum,
                           const String& format,
                           TColor borderColor,
                           bool verticalText);
void DrawCellProgress(TCanvas* canvas, const TRect& rect, Integer percent, const TCellProgressSettings& settings);
// An ellipse with the part up to percent (clockwise from the top) flood-filled in color.
void DrawPieMark(TCanvas* canvas, const TRect& rect, TColor color, double percent, bool seedAbove);
// Kinds 0-18: rectangle, circle, triangles, diamond, bars, rounded rectangle, squares, star, arrows, half star.
void DrawCellShape(TCanvas* canvas,
                   Integer x,
                   Integer y,
                   Integer width,
                   Integer height,
                   Integer kind,
                   TColor fillColor,
                   TColor lineColor);
// A red zig-zag under characters start (0-based) to start + length - 1 of text as a single-line edit lays it
// out in rect with the canvas's font; a hidden edit window on parent measures it.
void DrawErrorUnderline(HWND parent,
                        TCanvas* canvas,
                        const String& text,
                        const TRect& rect,
                        Integer yOffset,
                        Integer start,
                        Integer length);
// The drop-down button glyph at the right of rect, themed (visual-styles table) or flat.
void DrawComboButton(TCanvas* canvas, HWND wnd, const TRect& rect, bool themed, bool spare, bool enabled);
// The up and down arrow pair at the right of rect, themed or flat.
void DrawSpinButtons(TCanvas* canvas, HWND wnd, const TRect& rect, bool themed, bool spare, bool enabled);

// The layered-window functions, looked up by name at each call; true when the system lacks them.
bool CallUpdateLayeredWindow(HWND wnd,
                             HDC destDC,
                             POINT* destPoint,
                             SIZE* size,
                             HDC sourceDC,
                             POINT* sourcePoint,
                             COLORREF key,
                             BLENDFUNCTION* blend,
                             DWORD flags);
bool CallSetLayeredWindowAttributes(HWND wnd, COLORREF key, Byte alpha, DWORD flags);
