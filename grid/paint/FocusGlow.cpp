// FocusGlow.cpp - the glowing frame around the cell being edited: a top-level layered window whose
// per-pixel alpha mask is a blurred outline with curved corners, cut by a region to the ring around the
// cell, moved with the grid (a call-window-procedure hook while it shows) and hidden again. One shows at a
// time.
#include <cstring>
#include <memory>

#include "celltext/LxUtilPaint.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/FocusGlow.h"
#include "grid/paint/GlowBlur.h"

namespace {

TLxStringGrid* gFocusFrameGrid = nullptr;
HHOOK gCallWndHook = nullptr;

// Keeps the focus frame over its cell while any window of the thread moves.
LRESULT CALLBACK CallWndHook(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = gCallWndHook;
    if (code == HC_ACTION && gFocusFrameGrid) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == WM_WINDOWPOSCHANGING || message->message == WM_WINDOWPOSCHANGED)
            gFocusFrameGrid->MoveCellFrameWindow();
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

constexpr TColor kGlowColor = 0xFDD397;
constexpr Integer kGlowBlur = 3, kGlowCorner = 5, kGlowPen = 4;
constexpr Byte kGlowOpacity = 230;
constexpr Integer kLeadIn = 4, kGrowth = 9;  // 4 left and above, 5 right and below

// The rows of a 24-bit bitmap as one top-down buffer and back.
std::vector<Byte> ReadRows(TBitmap* bitmap, Integer bytesPerPixel) {
    const Integer width = bitmap->Width(), height = bitmap->Height();
    std::vector<Byte> pixels(size_t(width) * size_t(height) * size_t(bytesPerPixel));
    for (Integer y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width) * size_t(bytesPerPixel)], bitmap->ScanLine(y),
                    size_t(width) * size_t(bytesPerPixel));
    return pixels;
}

void WriteRows(TBitmap* bitmap, const std::vector<Byte>& pixels, Integer bytesPerPixel) {
    const Integer width = bitmap->Width();
    for (Integer y = 0; y < bitmap->Height(); ++y)
        std::memcpy(bitmap->ScanLine(y), &pixels[size_t(y) * size_t(width) * size_t(bytesPerPixel)],
                    size_t(width) * size_t(bytesPerPixel));
}

}  // namespace

HX_CLASS_IMPL(TGridAlphaMask)

TGridAlphaMask::TGridAlphaMask() { SetPixelFormat(pf32bit); }

void TGridAlphaMask::Assign(TPersistent* source) {
    auto* mask = dynamic_cast<TGridAlphaMask*>(source);
    if (!mask) {
        TBitmap::Assign(source);
        SetPixelFormat(pf32bit);
        return;
    }
    Opacity = mask->Opacity;
    for (Integer y = 0; y < Height() && y < mask->Height(); ++y)
        std::memcpy(ScanLine(y), mask->ScanLine(y), size_t(std::min(Width(), mask->Width())) * 4);
    SetPixelFormat(pf32bit);
}

void TGridAlphaMask::BlendInto(TBitmap* alphaSource, TBitmap* colorSource) {
    if (colorSource->PixelFormat() != pf24bit) return;
    const Integer width = colorSource->Width(), height = colorSource->Height();
    SetPixelFormat(pf32bit);
    SetSize(width, height);
    const std::vector<Byte> alpha = ReadRows(alphaSource, 3), color = ReadRows(colorSource, 3);
    std::vector<Byte> out(size_t(width) * size_t(height) * 4);
    BlendAlphaPixels(alpha.data(), width * 3, color.data(), width * 3, out.data(), width * 4, width, height);
    WriteRows(this, out, 4);
}

void BlurBitmap(TBitmap* bitmap, Integer radius) {
    if (bitmap->PixelFormat() != pf24bit) throw Exception("Blur only works for 24-bit bitmaps");
    std::vector<Byte> pixels = ReadRows(bitmap, 3);
    BlurPixels(pixels.data(), bitmap->Width(), bitmap->Height(), bitmap->Width() * 3, radius);
    WriteRows(bitmap, pixels, 3);
}

void DrawRoundRectMask(TBitmap* bitmap, Integer width, Integer height, Integer blur, Integer corner, Integer penWidth) {
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(RECT{0, 0, width, height});
    const Integer p = penWidth / 2;
    if (penWidth < 1) {
        canvas->Brush()->SetColor(clWhite);
        canvas->Pen()->SetColor(clWhite);
    } else {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(clWhite);
        canvas->Pen()->SetWidth(penWidth);
    }
    canvas->RoundRect(p + 2, p + 2, width - p - 2, height - p - 2, corner, corner);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetWidth(1);
    if (blur > 0) BlurBitmap(bitmap, blur);
}

void ApplyLayeredMask(HWND window, TGridAlphaMask* mask) {
    if (!mask || mask->Empty()) return;
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetWindowPos(window, nullptr, 0, 0, mask->Width(), mask->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT bounds{};
    GetWindowRect(window, &bounds);
    POINT position{bounds.left, bounds.top}, source{0, 0};
    SIZE size{mask->Width(), mask->Height()};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, mask->Opacity, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, mask->Handle());
    CallUpdateLayeredWindow(window, screen, &position, &size, memory, &source, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// --- the grid's frame window

void TLxStringGrid::ShowCellFrameWindow(const RECT& cellRect) {
    if (!FFocusWindow || !HandleAllocated()) return;
    FollowFocusFrame(this);
    const Integer w = cellRect.right - cellRect.left + kGrowth, h = cellRect.bottom - cellRect.top + kGrowth;
    HWND frame = FFocusWindow->Handle();
    ShowWindow(frame, SW_HIDE);
    FFocusWindow->SetBounds(FFocusWindow->Left(), FFocusWindow->Top(), w, h);
    auto alpha = std::make_unique<TBitmap>();
    DrawRoundRectMask(alpha.get(), w, h, kGlowBlur, kGlowCorner, kGlowPen);
    auto color = std::make_unique<TBitmap>();
    color->SetPixelFormat(pf24bit);
    color->SetSize(w, h);
    color->Canvas()->Brush()->SetColor(kGlowColor);
    color->Canvas()->FillRect(RECT{0, 0, w, h});
    auto mask = std::make_unique<TGridAlphaMask>();
    mask->BlendInto(alpha.get(), color.get());
    mask->Opacity = kGlowOpacity;
    ApplyLayeredMask(frame, mask.get());
    HRGN ring = CreateRectRgn(0, 0, w, h);
    HRGN hole = CreateRectRgn(kLeadIn, kLeadIn, kLeadIn + cellRect.right - cellRect.left, kLeadIn + cellRect.bottom - cellRect.top);
    CombineRgn(ring, ring, hole, RGN_XOR);
    DeleteObject(hole);
    SetWindowRgn(frame, ring, FALSE);  // the window owns the region now
    POINT origin{cellRect.left, cellRect.top};
    ::ClientToScreen(Handle(), &origin);
    FFocusWindow->SetBounds(origin.x - kLeadIn, origin.y - kLeadIn, w, h);
    SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TLxStringGrid::MoveCellFrameWindow() {
    if (!FFocusWindow || !FFocusWindow->HandleAllocated() || !HandleAllocated()) return;
    const RECT cell = MergedCellRect(Col(), Row());
    POINT origin{cell.left, cell.top};
    ::ClientToScreen(Handle(), &origin);
    FFocusWindow->SetBounds(origin.x - kLeadIn, origin.y - kLeadIn, cell.right - cell.left + kGrowth,
                            cell.bottom - cell.top + kGrowth);
}

void TLxStringGrid::HideCellFrameWindow() {
    StopFollowingFocusFrame(this);
    if (FFocusWindow && FFocusWindow->HandleAllocated()) ShowWindow(FFocusWindow->Handle(), SW_HIDE);
}

// --- following the frame

void FollowFocusFrame(TLxStringGrid* grid) {
    gFocusFrameGrid = grid;
    if (!gCallWndHook) gCallWndHook = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndHook, nullptr, GetCurrentThreadId());
}

void StopFollowingFocusFrame(TLxStringGrid* grid) {
    if (grid && grid != gFocusFrameGrid) return;
    gFocusFrameGrid = nullptr;
    if (gCallWndHook) UnhookWindowsHookEx(gCallWndHook);
    gCallWndHook = nullptr;
}

bool FocusFrameHookInstalled() { return gCallWndHook != nullptr; }
