// Canvas.cpp - TCanvas: tool selection on demand, drawing, text through the W functions, copying.
#include "platform/ui/Canvas.h"

#include "platform/rtl/ResourceString.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/GdiHandleCache.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TCanvas)

namespace {

HX_RESOURCESTRING(SNoCanvasHandle, "Canvas does not allow drawing")

constexpr Cardinal kAllValid = 15;

// Beyond a tool's valid flag, its selected flag (the valid flag shifted by this): the tool's handle is in
// the device. A tool that keeps its handle through a change (a font's colour, a pen's mode, an equal
// assignment) stays selected and only its device attributes are set again on next use.
constexpr Cardinal kSelectedShift = 3;
// And its pinned flag: the handle in the device is a shared one the canvas pinned when it selected it, so
// it outlives its tool's change until the next handle takes its place: a tool moving between shared
// handles costs one selection.
constexpr Cardinal kPinnedShift = 6;

// A changed tool needs its attributes set again. One whose handle was dropped and is not pinned is
// deselected at once, since its old handle is deleted right after the change notification.
void ToolChanged(HDC dc, Cardinal& state, Cardinal valid, bool handleKept, int stock) {
    const Cardinal selected = valid << kSelectedShift;
    if ((state & selected) && !handleKept) {
        if (!(state & (valid << kPinnedShift))) SelectObject(dc, GetStockObject(stock));
        state &= ~selected;
    }
    state &= ~valid;
}

// Selects a tool's handle (or a stock object) in place of the one the device holds, moving the pin. A tool
// that changed and changed back (a cell's pen colour and the grid line's) finds its pinned handle still in
// the device: asking is cheap, selecting again is not (a font costs about 10 us under Wine). Only the
// handle pinned last can still be there, so a tool moving on to another handle does not ask (under Wine
// the question too is a call into the system, and a cell's brush colour would make it once a cell).
void SelectTool(HDC dc, Cardinal& state, Cardinal valid, UINT kind, HGDIOBJ handle, HGDIOBJ& pinnedHandle) {
    const Cardinal pinned = valid << kPinnedShift;
    if ((state & pinned) && handle == pinnedHandle && GetCurrentObject(dc, kind) == handle) return;
    const HGDIOBJ previous = SelectObject(dc, handle);
    if (state & pinned) UnpinGdiHandle(previous);
    const bool pin = PinGdiHandle(handle);
    state = pin ? state | pinned : state & ~pinned;
    pinnedHandle = pin ? handle : nullptr;
}

// Device attributes of a screen or memory context are read back before they are written: a read is
// cheap, while writing a colour goes through to the system. A recording context takes every write, so
// that its records stay as they were.
bool ReadsBack(HDC dc) {
    const DWORD kind = GetObjectType(dc);
    return kind == OBJ_DC || kind == OBJ_MEMDC;
}

template <class T>
void SetAttribute(HDC dc, bool readBack, T(WINAPI* read)(HDC), T(WINAPI* write)(HDC, T), T value) {
    if (!readBack || read(dc) != value) write(dc, value);
}

}  // namespace

TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush) {
    FFont->OnChange = TNotifyEvent::Of<&TCanvas::FontChanged>(this);
    FPen->OnChange = TNotifyEvent::Of<&TCanvas::PenChanged>(this);
    FBrush->OnChange = TNotifyEvent::Of<&TCanvas::BrushChanged>(this);
}

TCanvas::~TCanvas() {
    SetHandle(nullptr);
    delete FFont;
    delete FPen;
    delete FBrush;
}

HDC TCanvas::Handle() {
    RequiredState(kAllValid);
    return FHandle;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == FHandle) return;
    if (FHandle) DeselectHandles();
    FHandle = dc;
    FState = dc ? Cardinal(csHandleValid) : 0;
}

void TCanvas::RequiredState(Cardinal state) {
    const Cardinal needed = state & ~FState;
    if (!needed) return;
    if (needed & csHandleValid) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation(LoadResString(SNoCanvasHandle));
    }
    const bool readBack = (needed & (csFontValid | csPenValid | csBrushValid)) && ReadsBack(FHandle);
    if (needed & csFontValid) {
        if (!(FState & (csFontValid << kSelectedShift)))
            SelectTool(FHandle, FState, csFontValid, OBJ_FONT, FFont->Handle(), FPinnedFont);
        SetAttribute(FHandle, readBack, &GetTextColor, &SetTextColor,
                     static_cast<COLORREF>(ColorToRGB(FFont->Color())));
    }
    if (needed & csPenValid) {
        if (!(FState & (csPenValid << kSelectedShift)))
            SelectTool(FHandle, FState, csPenValid, OBJ_PEN, FPen->Handle(), FPinnedPen);
        SetAttribute(FHandle, readBack, &GetROP2, &SetROP2, PenModeToRop2(FPen->Mode()));
    }
    if (needed & csBrushValid) {
        if (!(FState & (csBrushValid << kSelectedShift)))
            SelectTool(FHandle, FState, csBrushValid, OBJ_BRUSH, FBrush->Handle(), FPinnedBrush);
        // Hatches and clear brushes leave the background alone; a background equal to the brush colour
        // would hide the hatch lines on some systems, hence the inverted colour.
        const COLORREF color = static_cast<COLORREF>(ColorToRGB(FBrush->Color()));
        const bool solid = FBrush->Style() == bsSolid;
        SetAttribute(FHandle, readBack, &GetBkColor, &SetBkColor, solid ? color : ~color & 0xFFFFFF);
        SetAttribute(FHandle, readBack, &GetBkMode, &SetBkMode, solid ? OPAQUE : TRANSPARENT);
    }
    FState |= state | (state & (csFontValid | csPenValid | csBrushValid)) << kSelectedShift;
}

void TCanvas::DeselectHandles() {
    const struct {
        Cardinal Valid;
        UINT Kind;
        int Stock;
        HGDIOBJ TCanvas::*Pinned;
    } tools[] = {{csFontValid, OBJ_FONT, SYSTEM_FONT, &TCanvas::FPinnedFont},
                 {csPenValid, OBJ_PEN, BLACK_PEN, &TCanvas::FPinnedPen},
                 {csBrushValid, OBJ_BRUSH, HOLLOW_BRUSH, &TCanvas::FPinnedBrush}};
    for (const auto& tool : tools)
        if (FState & ((tool.Valid << kSelectedShift) | (tool.Valid << kPinnedShift)))
            SelectTool(FHandle, FState, tool.Valid, tool.Kind, GetStockObject(tool.Stock), this->*tool.Pinned);
    FState &= csHandleValid;
}

void TCanvas::FontChanged(TObject*) {
    ToolChanged(FHandle, FState, csFontValid, FFont->HandleAllocated(), SYSTEM_FONT);
}

void TCanvas::PenChanged(TObject*) { ToolChanged(FHandle, FState, csPenValid, FPen->HandleAllocated(), BLACK_PEN); }

void TCanvas::BrushChanged(TObject*) {
    ToolChanged(FHandle, FState, csBrushValid, FBrush->HandleAllocated(), HOLLOW_BRUSH);
}

void TCanvas::Refresh() {
    if (FHandle) DeselectHandles();
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::Lock() {
    FLock.lock();
    ++FLockCount;
}

bool TCanvas::TryLock() {
    if (!FLock.try_lock()) return false;
    ++FLockCount;
    return true;
}

void TCanvas::Unlock() {
    --FLockCount;
    FLock.unlock();
}

TPoint TCanvas::PenPos() {
    RequiredState(csHandleValid);
    TPoint position{};
    GetCurrentPositionEx(FHandle, &position);
    return position;
}

TRect TCanvas::ClipRect() {
    RequiredState(csHandleValid);
    TRect rect{};
    GetClipBox(FHandle, &rect);
    return rect;
}

TColor TCanvas::Pixels(Integer x, Integer y) {
    RequiredState(csHandleValid);
    return static_cast<TColor>(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixel(Integer x, Integer y, TColor color) {
    Changing();
    RequiredState(csHandleValid | csPenValid);
    ::SetPixel(FHandle, x, y, static_cast<COLORREF>(ColorToRGB(color)));
    Changed();
}

void TCanvas::MoveTo(Integer x, Integer y) {
    RequiredState(csHandleValid);
    MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(Integer x, Integer y) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::LineTo(FHandle, x, y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Polyline(FHandle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::PolyPolyline(const TPoint* points, const DWORD* counts, int lines) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::PolyPolyline(FHandle, points, counts, static_cast<DWORD>(lines));
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Polygon(FHandle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Rectangle(Integer x1, Integer y1, Integer x2, Integer y2) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Rectangle(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::RoundRect(FHandle, x1, y1, x2, y2, x3, y3);
    Changed();
}

void TCanvas::Ellipse(Integer x1, Integer y1, Integer x2, Integer y2) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Ellipse(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Arc(FHandle, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::Pie(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Pie(FHandle, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    ::FillRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    ::FrameRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    ::DrawFocusRect(FHandle, &rect);
    Changed();
}

void TCanvas::FloodFill(Integer x, Integer y, TColor color, TFillStyle style) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    ExtFloodFill(FHandle, x, y, static_cast<COLORREF>(ColorToRGB(color)),
                 style == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER);
    Changed();
}

void TCanvas::TextOut(Integer x, Integer y, const String& text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    const std::wstring wide = ToWin(text);
    ExtTextOutW(FHandle, x, y, FTextFlags, nullptr, wide.data(), static_cast<UINT>(wide.size()), nullptr);
    MoveTo(x + TextWidth(text), y);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, Integer x, Integer y, const String& text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    UINT options = ETO_CLIPPED | FTextFlags;
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    const std::wstring wide = ToWin(text);
    ExtTextOutW(FHandle, x, y, options, &rect, wide.data(), static_cast<UINT>(wide.size()), nullptr);
    Changed();
}

TSize TCanvas::TextExtent(const String& text) {
    RequiredState(csHandleValid | csFontValid);
    const std::wstring wide = ToWin(text);
    TSize size{};
    GetTextExtentPoint32W(FHandle, wide.data(), static_cast<int>(wide.size()), &size);
    return size;
}

void TCanvas::Draw(Integer x, Integer y, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    StretchDraw(TRect{x, y, x + graphic->Width(), y + graphic->Height()}, graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState(csHandleValid);
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    canvas->RequiredState(csHandleValid | csBrushValid);
    StretchBlt(FHandle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, canvas->FHandle,
               source.left, source.top, source.right - source.left, source.bottom - source.top, FCopyMode);
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& source, TColor color) {
    if (!bitmap || bitmap->Empty()) return;
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    HDC image = bitmap->Canvas()->Handle();
    // A monochrome mask, white where the image has the transparent colour.
    HDC maskDC = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    const COLORREF imageBk = SetBkColor(image, static_cast<COLORREF>(ColorToRGB(color)));
    BitBlt(maskDC, 0, 0, width, height, image, source.left, source.top, SRCCOPY);
    SetBkColor(image, imageBk);

    StretchBlt(FHandle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, image, source.left,
               source.top, width, height, SRCCOPY);
    const COLORREF oldText = SetTextColor(FHandle, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(FHandle, RGB(255, 255, 255));
    StretchBlt(FHandle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, maskDC, 0, 0, width,
               height, kRopDSPDxax);
    SetTextColor(FHandle, oldText);
    SetBkColor(FHandle, oldBk);

    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
    Changed();
}

// --- TScreenCanvas

HX_CLASS_IMPL(TScreenCanvas)

TScreenCanvas::~TScreenCanvas() {
    if (!FDeviceContext) return;
    SetHandle(nullptr);
    ReleaseDC(nullptr, FDeviceContext);
}

void TScreenCanvas::CreateHandle() {
    if (!FDeviceContext) FDeviceContext = GetDC(nullptr);
    SetHandle(FDeviceContext);
}
