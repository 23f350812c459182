// kvGraphics.h - the canvas every painting routine of the editor library draws through: a thin wrapper of
// the class library's TCanvas that adds frames on selected sides, two-colour 3-D edges, text in a
// rectangle with the library's own text flags (vertical alignment of several lines, a disabled look),
// bitmap-tiled fills, clip-region arithmetic and bitmap rotation; the region wrapper; a canvas on the
// screen for measuring; and the two blended colours of the ultra-flat look's hot and pressed buttons.
#pragma once

#include <vector>

#include "platform/ui/Canvas.h"

enum TkvBorder { bLeft, bTop, bRight, bBottom };
HX_ENUM_INFO(TkvBorder, bLeft, bTop, bRight, bBottom)
using TkvBorders = Byte;  // bit (1 << TkvBorder) per side
constexpr TkvBorders kvBorder(TkvBorder side) { return TkvBorders(1u << side); }
constexpr TkvBorders kvAllBorders = 15;
constexpr bool HasBorder(TkvBorders borders, TkvBorder side) { return (borders >> side) & 1; }

// Canvas text flags: the library's own vocabulary for text layout.
enum : Cardinal {
    kvtfLeft = 0x0001,
    kvtfRight = 0x0002,
    kvtfCenterX = 0x0004,
    kvtfTop = 0x0008,
    kvtfBottom = 0x0010,
    kvtfCenterY = 0x0020,
    kvtfSingleLine = 0x0040,
    kvtfNoClip = 0x0080,
    kvtfExpandTabs = 0x0100,
    kvtfShowPrefix = 0x0200,
    kvtfWordBreak = 0x0400,
    kvtfEndEllipsis = 0x0800,
    kvtfCalcRect = 0x1000,
    kvtfPathEllipsis = 0x2000
};

// The DrawText flags of canvas text flags: DT_NOPREFIX unless kvtfShowPrefix; bits above 0x2000 ignored.
UINT TextFlagsToDrawTextFlags(Cardinal textFlags);

enum TkvRegionOperation { roSet, roAdd, roSubtract, roIntersect };

// Owns a GDI region.
class TkvRegion : public TObject {
    HX_CLASS(TkvRegion, TObject)
public:
    explicit TkvRegion(HRGN handle) : FHandle(handle) {}
    explicit TkvRegion(const TRect& rect);
    TkvRegion(Integer left, Integer top, Integer right, Integer bottom);
    TkvRegion();  // empty
    ~TkvRegion() override { DestroyHandle(); }

    HRGN Handle() const { return FHandle; }
    void DestroyHandle();
    // Combines region into this one; with freeRegion the argument is freed afterwards.
    void Combine(TkvRegion* region, TkvRegionOperation operation, bool freeRegion = true);
    void Offset(Integer dx, Integer dy);
    bool IsEmpty() const;

private:
    HRGN FHandle;
};

class TkvCanvas : public TObject {
    HX_CLASS(TkvCanvas, TObject)
public:
    explicit TkvCanvas(TCanvas* canvas) : FCanvas(canvas) {}

    TCanvas* Canvas() const { return FCanvas; }
    TBrush* Brush() const { return FCanvas->Brush(); }
    TFont* Font() const { return FCanvas->Font(); }
    TPen* Pen() const { return FCanvas->Pen(); }
    HDC Handle() const { return FCanvas->Handle(); }
    void SetFont(TFont* font) { FCanvas->SetFont(font); }
    TPoint WindowOrg() const;

    void SetPixel(Integer x, Integer y, TColor color) { FCanvas->SetPixel(x, y, color); }
    void CopyCanvasRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
        FCanvas->CopyRect(dest, source, sourceRect);
    }
    void DrawGraphic(Integer x, Integer y, TGraphic* graphic) { FCanvas->Draw(x, y, graphic); }
    void MoveTo(Integer x, Integer y) { FCanvas->MoveTo(x, y); }
    void LineTo(Integer x, Integer y) { FCanvas->LineTo(x, y); }
    void Polygon(const std::vector<TPoint>& points) { FCanvas->Polygon(points); }
    void Polyline(const std::vector<TPoint>& points) { FCanvas->Polyline(points); }
    void FillRect(const TRect& rect) { FCanvas->FillRect(rect); }
    // Changes the brush colour only when it differs (a new colour re-creates the brush).
    void SetBrushColor(TColor color);

    TSize TextExtent(const String& text);
    Integer TextWidth(const String& text) { return TextExtent(text).cx; }
    Integer TextHeight(const String& text) { return TextExtent(text).cy; }
    // The part of r the text occupies, with the flags' alignment; draws nothing.
    void CalcTextRect(const String& text, TRect& r, Cardinal textFlags);
    // Draws text in r; disabled text is embossed (highlight one pixel down and right, then shadow).
    void DrawTextInRect(const String& text, const TRect& r, Cardinal textFlags, bool enabled = true);

    // Fills r with the brush, or tiles bitmap over it on a grid fixed to the canvas origin.
    void FillRectWithBitmap(const TRect& r, TBitmap* bitmap = nullptr);
    // A frame of lineWidth on the selected sides; clDefault keeps the brush colour.
    void FrameRect(const TRect& r, TColor color, Integer lineWidth = 1, TkvBorders borders = kvAllBorders);
    // The frame, then the inside filled with the background colour or bitmap.
    void FrameRectWithBorders(const TRect& r, TBitmap* backgroundBitmap, TColor backgroundColor, TkvBorders borders,
                              TColor frameColor, Integer lineWidth = 1);
    // Left and top sides in one colour, right and bottom in the other (strips not clamped to r).
    void DrawFrameColors(const TRect& r, TColor leftTopColor, TColor rightBottomColor, TkvBorders borders,
                         Integer width = 1);
    // One 3-D edge line in the system colours.
    void DrawBevel(const TRect& r, bool sunken, bool outer, TkvBorders borders = kvAllBorders);
    void DrawFocusRect(const TRect& r);
    void InvertRect(const TRect& r);
    // angle: 0 none, 1 a quarter turn counter-clockwise, 2 clockwise, 3 a half turn; the flip mirrors top
    // to bottom after the turn.
    void RotateBitmap(TBitmap* bitmap, Integer angle, bool flipVertically);

    void ExcludeClipArea(const TRect& r);
    void IntersectClipArea(const TRect& r);
    // A new region (the caller's) holding the clip region; without one, a rectangle large enough for any
    // device.
    TkvRegion* GetClipRegion();
    // Combines region (in logical coordinates) into the clip region; with freeRegion it is freed.
    void SetClipRegion(TkvRegion* region, TkvRegionOperation operation, bool freeRegion = true);

private:
    TCanvas* FCanvas;  // not owned
};

// While it lives, a control's canvas is locked and draws on a device context given by the system (a paint
// or owner-draw message); the canvas lets the context go on every path.
class TkvCanvasOnDC {
public:
    TkvCanvasOnDC(TCanvas* canvas, HDC dc) : FCanvas(canvas) {
        FCanvas->Lock();
        FCanvas->SetHandle(dc);
    }
    ~TkvCanvasOnDC() {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
    }
    TkvCanvasOnDC(const TkvCanvasOnDC&) = delete;
    TkvCanvasOnDC& operator=(const TkvCanvasOnDC&) = delete;

private:
    TCanvas* FCanvas;
};

// A canvas on the screen's device context, for measuring text outside any control.
class TkvScreenCanvas : public TkvCanvas {
    HX_CLASS(TkvScreenCanvas, TkvCanvas)
public:
    TkvScreenCanvas();
    ~TkvScreenCanvas() override;
};

// A canvas for measuring text outside any control, as the screen measures: a memory context compatible
// with the screen. Taking the screen's own context costs a round trip to the system each time.
class TkvMeasureCanvas : public TkvCanvas {
    HX_CLASS(TkvMeasureCanvas, TkvCanvas)
public:
    TkvMeasureCanvas();
    ~TkvMeasureCanvas() override;
};

TColor GetNearestScreenColor(TColor color);
// Per channel the weighted percentages of the button face, highlight and window colours, clamped; the
// highlight colour alone when the face is black or white.
TColor BlendSystemColors(Integer faceWeight, Integer highlightWeight, Integer windowWeight);
// The pressed (1) and hot (2) button faces of the ultra-flat look.
TColor BlendedHighlightColor1();
TColor BlendedHighlightColor2();

// Rectangle helpers used throughout the library.
inline bool IsRectEmptyEx(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }
inline Integer RectWidth(const TRect& r) { return r.right - r.left; }
inline Integer RectHeight(const TRect& r) { return r.bottom - r.top; }
inline TRect MakeRect(Integer left, Integer top, Integer right, Integer bottom) { return TRect{left, top, right, bottom}; }
inline TRect InflatedRect(const TRect& r, Integer dx, Integer dy) {
    return TRect{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
inline TRect OffsetRectBy(const TRect& r, Integer dx, Integer dy) {
    return TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
inline bool RectsEqual(const TRect& a, const TRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool PointInRect(const TRect& r, TPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void StartKvGraphics();
void FinishKvGraphics();
