// Canvas.h - TCanvas, drawing on a device context with the canvas's own font, pen and brush: it selects
// them on demand and again after they change, converts 8-bit text to UTF-16 for the W functions, and
// serialises users through Lock. Descendants make their context lazily (the bitmap's memory DC).
#pragma once

#include <mutex>
#include <vector>

#include "platform/ui/GraphicsObjects.h"

class TGraphic;
class TBitmap;

using TCopyMode = Integer;  // a ternary raster operation
constexpr TCopyMode cmSrcCopy = SRCCOPY;
constexpr TCopyMode cmSrcPaint = SRCPAINT;
constexpr TCopyMode cmSrcAnd = SRCAND;
constexpr TCopyMode cmSrcInvert = SRCINVERT;
constexpr TCopyMode cmSrcErase = SRCERASE;
constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
constexpr TCopyMode cmMergeCopy = MERGECOPY;
constexpr TCopyMode cmMergePaint = MERGEPAINT;
constexpr TCopyMode cmPatCopy = PATCOPY;
constexpr TCopyMode cmPatPaint = PATPAINT;
constexpr TCopyMode cmPatInvert = PATINVERT;
constexpr TCopyMode cmDstInvert = DSTINVERT;
constexpr TCopyMode cmBlackness = BLACKNESS;
constexpr TCopyMode cmWhiteness = WHITENESS;
// Where the mask is white take the pattern, elsewhere keep the destination: ((D ^ P) & S) ^ D.
constexpr DWORD kRopDSPDxax = 0x00E20746;

enum TFillStyle { fsSurface, fsBorder };

// ExtTextOut options of TextOut and TextRect.
constexpr Integer tfClipped = ETO_CLIPPED;
constexpr Integer tfOpaque = ETO_OPAQUE;
constexpr Integer tfRtlReading = ETO_RTLREADING;

class TCanvas : public TPersistent {
    HX_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    HDC Handle();
    // Takes a context the caller keeps owning; null detaches (deselecting the canvas's tools).
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FHandle != nullptr; }
    // The context with the font, pen and brush selected and their colours and background mode set, for
    // drawing that goes to the context directly (DrawTextW, ExtTextOutW).
    HDC HandleWithTools() {
        RequiredState(csHandleValid | csFontValid | csPenValid | csBrushValid);
        return FHandle;
    }

    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* pen) { FPen->Assign(pen); }
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* brush) { FBrush->Assign(brush); }

    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }
    Integer TextFlags() const { return FTextFlags; }
    void SetTextFlags(Integer flags) { FTextFlags = flags; }
    TPoint PenPos();
    void SetPenPos(TPoint position) { MoveTo(position.x, position.y); }
    TRect ClipRect();
    TColor Pixels(Integer x, Integer y);
    void SetPixel(Integer x, Integer y, TColor color);

    // Serialise drawing between threads; Lock nests within one thread.
    void Lock();
    bool TryLock();
    void Unlock();
    Integer LockCount() const { return FLockCount; }

    void MoveTo(Integer x, Integer y);
    void LineTo(Integer x, Integer y);
    void Polyline(const std::vector<TPoint>& points);
    // Several polylines in one call, counts[i] points each, one after another in points.
    void PolyPolyline(const TPoint* points, const DWORD* counts, int lines);
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(Integer x1, Integer y1, Integer x2, Integer y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3);
    void Ellipse(Integer x1, Integer y1, Integer x2, Integer y2);
    void Ellipse(const TRect& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    void Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
    void Pie(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void DrawFocusRect(const TRect& rect);
    void FloodFill(Integer x, Integer y, TColor color, TFillStyle style);

    // Text is code page 936; the pen moves to the end of the text.
    void TextOut(Integer x, Integer y, const String& text);
    // Draws clipped to rect, filling it first unless the brush is clear.
    void TextRect(const TRect& rect, Integer x, Integer y, const String& text);
    TSize TextExtent(const String& text);
    Integer TextWidth(const String& text) { return TextExtent(text).cx; }
    Integer TextHeight(const String& text) { return TextExtent(text).cy; }

    void Draw(Integer x, Integer y, TGraphic* graphic);
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    // Copies (stretching as needed) with CopyMode.
    void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);
    // Copies source of bitmap to dest, painting the pixels of colour with this canvas's brush.
    void BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& source, TColor color);
    // Deselects the tools, so the next drawing selects them afresh.
    void Refresh();

    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    enum TCanvasState : Cardinal { csHandleValid = 1, csFontValid = 2, csPenValid = 4, csBrushValid = 8 };
    // Makes sure the context and the named tools are selected; raises when no context can be had.
    void RequiredState(Cardinal state);
    // Descendants that make their context on demand override this and call SetHandle.
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();

private:
    void DeselectHandles();
    void FontChanged(TObject* sender);
    void PenChanged(TObject* sender);
    void BrushChanged(TObject* sender);

    HDC FHandle = nullptr;
    Cardinal FState = 0;
    // The handle each tool pinned when it last selected one; its pinned flag in FState says whether it holds.
    HGDIOBJ FPinnedFont = nullptr;
    HGDIOBJ FPinnedPen = nullptr;
    HGDIOBJ FPinnedBrush = nullptr;
    TFont* FFont;
    TPen* FPen;
    TBrush* FBrush;
    TCopyMode FCopyMode = cmSrcCopy;
    Integer FTextFlags = 0;
    std::recursive_mutex FLock;
    Integer FLockCount = 0;
};

// A canvas on the whole screen: the desktop's device context, taken on first use and given back when the
// canvas goes.
class TScreenCanvas : public TCanvas {
    HX_CLASS(TScreenCanvas, TCanvas)
public:
    TScreenCanvas() = default;
    ~TScreenCanvas() override;

protected:
    void CreateHandle() override;

private:
    HDC FDeviceContext = nullptr;  // the desktop's, released by the destructor
};
