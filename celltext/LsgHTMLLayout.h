// LsgHTMLLayout.h - lays out a mini-HTML text line by line: measures each line, places it by the
// paragraph alignment, then paints it or tests a point against its anchors, pictures and controls.
// Portable: fonts, text, pictures and controls reach the device through THTMLSurface, which the
// Win32 painter (LsgHTMLE) implements on a canvas and tests implement with fixed metrics.
#pragma once

#include "celltext/LsgHTMLMarkup.h"
#include "celltext/LsgHTMLTags.h"

struct THTMLSize {
    Integer cx = 0;
    Integer cy = 0;
};

struct THTMLRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    bool operator==(const THTMLRect&) const = default;
};

// A form control's place: L is the pen, B the run bottom, H the line height (as the painter draws them).
struct THTMLControlBox {
    Integer Left = 0;
    Integer Bottom = 0;
    Integer LineHeight = 0;
    Integer Width = 0;
    Integer Height = 0;  // HEIGHT of the tag, 25 when missing
    bool Hot = false;    // the point is over it (combo and button)
    bool ButtonDown = false;
    bool RightToLeft = false;  // right-to-left reading: runs are placed leftwards from the line's right edge
};

class THTMLSurface {
public:
    virtual ~THTMLSurface() = default;
    virtual void SetFont(const THTMLFont& font) = 0;
    virtual THTMLSize TextExtent(const String& text) = 0;
    // Draws one line of text in the current font, bottom-aligned in rect, on backColor (none: transparent).
    virtual void DrawText(const THTMLRect& rect, const String& text, Integer color, Integer backColor) = 0;
    virtual void FillRect(const THTMLRect& rect, Integer color) = 0;
    virtual void Line(Integer x1, Integer y1, Integer x2, Integer y2, Integer color) = 0;
    virtual void FocusRect(const THTMLRect& rect) = 0;
    // Pictures of IMG and BODY sources (upper-cased); size 0 when the source gives none.
    virtual THTMLSize ImageSize(const String& source) = 0;
    virtual void DrawImage(const String& source, const THTMLRect& rect, bool stretch) = 0;
    virtual void TileImage(const String& source, const THTMLRect& area) = 0;
    virtual void DrawControl(const THTMLControlTag& control, const THTMLControlBox& box) = 0;
    virtual void BeginRotation(Integer degrees) = 0;
    virtual void EndRotation() = 0;
};

struct THTMLLayoutParams {
    THTMLRect Rect;
    Integer HitX = -1;
    Integer HitY = -1;
    Integer FocusAnchorIndex = -1;  // from 0
    Integer ShadowOffset = 1;
    Integer ShadowColor = 0x808080;
    bool HitTestOnly = false;
    bool MeasureOnly = false;
    bool WordWrap = false;
    bool ButtonDown = false;
    bool RightToLeft = false;  // right-to-left reading: runs are placed leftwards from the line's right edge
    String HitControlID;       // with HitTestOnly: the control reported wherever the point is
    THTMLTagContext Tags;      // entry font and colours, selection, blink and hover settings
    bool operator==(const THTMLLayoutParams&) const = default;
};

struct THTMLLayoutResult {
    bool Hit = false;
    String HitAnchor;  // the anchor's target, or "ctrl" for a control
    String StrippedText;
    String FocusAnchor;
    String HitTitle;
    Integer TextWidth = 0;
    Integer TextHeight = 0;
    Integer AnchorCount = 0;
    Integer HitAnchorIndex = -1;  // from 1
    THTMLRect HoverRect;
    THTMLRect ControlRect;
    String ControlID;
    String ControlValue;
    String ControlType;
    Integer HitObjectIndex = -1;  // the image (or control) under the point, counted from 1
};

// Lays out a marked-up text and paints it, unless measuring only or hit-testing only.
THTMLLayoutResult LayoutHTML(THTMLSurface& surface, const String& text, const THTMLLayoutParams& params);
