// LxDropDownPaint.h - the stateless painting routines of the drop-down controls: a stepped two-colour
// gradient, colour mixing and shading, a filled and framed rectangle, an image with a one-line caption,
// single-line text measuring and shortening, and mini-HTML text through PaintHTML. Also the two small helper
// classes of the unit: TWinCtrl (paints a windowed control's graphic children on a given DC) and TDbgList (a
// list whose read checks its index). Colours are the class library's (clNone = none); routines that read
// channels resolve system colours first; rounding halves go to even.
#pragma once

#include "platform/rtl/Lists.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/WinControl.h"

enum TGradientDirection { gdHorizontal, gdVertical };
HX_ENUM_INFO(TGradientDirection, gdHorizontal, gdVertical)

// steps bands from from to to over rect (0 steps count as 1); each band overlaps the next by one pixel.
void DrawGradient(TCanvas* canvas, TColor from, TColor to, Integer steps, const TRect& rect, bool horizontal);
// percent of a and the rest of b; 100 or more answers a and 0 or less b, unconverted.
TColor BlendColor(TColor a, TColor b, Integer percent);
// A negative percent darkens its channel by that share; a positive one lifts only a zero channel, to percent.
TColor ShadeColor(TColor color, Integer redPercent, Integer greenPercent, Integer bluePercent);
// A gradient (colorTo not none) or plain fill, then a frame of borderWidth unless the border is none.
void DrawFrameRect(TCanvas* canvas,
                   const TRect& rect,
                   TColor color,
                   TColor colorTo,
                   TColor borderColor,
                   Integer borderWidth,
                   TGradientDirection direction);
// The image at the left (then the caption left-aligned after it), else the caption centred; one line, ellipsis.
void DrawImageText(TCanvas* canvas, TRect rect, const String& text, Integer imageIndex, TCustomImageList* images);
// One line of text in the canvas's font; (0, 0) for an empty text.
TSize MeasureTextWidth(TCanvas* canvas, const String& text);
// The longest head of text (with "..." when ellipsis) narrower than maxWidth; text itself when it fits or
// when no head fits.
String TruncateText(TCanvas* canvas, const String& text, Integer maxWidth, bool ellipsis);

// The settings of one mini-HTML call that differ between the drop-down controls.
struct THTMLTextOptions {
    bool WordWrap = false;
    bool Selected = true;      // anchors and fonts keep the canvas's colour
    bool BlinkVisible = true;  // blinking text shown
    Integer ShadowOffset = 1;
    double PrintScale = 0;
    HWND Window = nullptr;  // for themed parts
};
// Paints (or, without paint, measures) mini-HTML text in rect; answers the text's size.
TSize DrawHTMLTextWith(TCanvas* canvas,
                       const String& text,
                       const TRect& rect,
                       TCustomImageList* images,
                       bool paint,
                       const THTMLTextOptions& options);
// One line, selected, blinking text shown, shadow offset 1.
TSize DrawHTMLText(TCanvas* canvas,
                   const String& text,
                   const TRect& rect,
                   TCustomImageList* images,
                   bool paint,
                   HWND window);
// The text itself, or its locale upper-case form.
String CaseText(const String& text, bool caseSensitive);

// Reaches the protected painting of a windowed control's graphic children.
class TWinCtrl : public TWinControl {
public:
    static void PaintChildControls(TWinControl* control, HDC dc);
};

// A list whose read raises "Index out of bounds in list read access" for an index outside it.
class TDbgList : public TList {
    HX_CLASS(TDbgList, TList)
public:
    void* ListItem(Integer index) const;
};
