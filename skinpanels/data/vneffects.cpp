// vneffects.cpp - the effects bitmap: its DIB section, assignment, and drawing into bitmaps and contexts.
#include "skinpanels/data/vneffects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/rtl/ResourceString.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Graphic.h"
#include "skinpanels/data/vnProcessor.h"

HX_CLASS_IMPL(EvnBitmapError)
HX_CLASS_RECORD_(
    TvnBitmap,
    [](TComponent*) -> TObject* { return new TvnBitmap; },
    nullptr)

namespace {

// Process-wide: every TvnBitmap that owns a DIB, made with the first and freed when the unit finishes.
std::vector<TvnBitmap*>* gLiveBitmaps = nullptr;

void Register(TvnBitmap* bitmap) {
    if (!gLiveBitmaps) gLiveBitmaps = new std::vector<TvnBitmap*>;
    if (std::find(gLiveBitmaps->begin(), gLiveBitmaps->end(), bitmap) == gLiveBitmaps->end())
        gLiveBitmaps->push_back(bitmap);
}

void Unregister(TvnBitmap* bitmap) {
    if (gLiveBitmaps) std::erase(*gLiveBitmaps, bitmap);
}

// Clears the MMX state when a stretch ends, also by an error.
struct TMMXGuard {
    ~TMMXGuard() { EndMMX(); }
};

TvnRect Bounds(Integer width, Integer height) { return TvnRect{0, 0, width, height}; }

}  // namespace

TvnBitmap* FindBitmapByDC(HDC dc) {
    if (!gLiveBitmaps) return nullptr;
    for (TvnBitmap* bitmap : *gLiveBitmaps)
        if (bitmap->DC() == dc) return bitmap;
    return nullptr;
}

TvnBitmap::TvnBitmap() = default;

TvnBitmap::~TvnBitmap() {
    Unregister(this);
    FreeDIB();
}

void TvnBitmap::FreeDIB() {
    if (FDC) {
        SelectObject(FDC, FOldBitmap);
        DeleteDC(FDC);
    }
    if (FDIB) DeleteObject(FDIB);
    FDC = nullptr;
    FDIB = nullptr;
    FOldBitmap = nullptr;
    FBits = nullptr;
}

void TvnBitmap::SetSize(Integer width, Integer height) {
    width = std::abs(width);
    height = std::abs(height);
    // A bitmap left empty by a refused resource is made again even at its old size.
    if (width == 0 || height == 0 || (width == FWidth && height == FHeight && !IsEmpty())) return;
    FreeDIB();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    FDIB = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!FDIB) throw EvnBitmapError(LoadResString(SvnNoDIB));
    FDC = CreateCompatibleDC(nullptr);
    if (!FDC) {
        FreeDIB();
        throw EvnBitmapError(LoadResString(SvnNoDC));
    }
    FOldBitmap = SelectObject(FDC, FDIB);
    if (!FOldBitmap) {
        FreeDIB();
        throw EvnBitmapError(LoadResString(SvnNoSelect));
    }
    FBits = static_cast<TvnPixel*>(bits);
    Register(this);
    FWidth = width;
    FHeight = height;
}

void TvnBitmap::SetPixel(Integer x, Integer y, TvnPixel value) {
    if (IsEmpty() || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    *PixelPtr(x, y) = value;
}

void TvnBitmap::CheckAlpha() {
    FAlphaBlend = false;
    if (IsEmpty()) return;
    GdiFlush();
    const Int64 count = Int64(FWidth) * FHeight;
    for (Int64 i = 0; i < count && !FAlphaBlend; ++i) {
        const TvnPixel alpha = FBits[i] >> 24;
        FAlphaBlend = alpha != 0 && alpha != 255;
    }
}

void TvnBitmap::SetAlpha(Byte value) {
    if (IsEmpty()) return;
    GdiFlush();
    for (Integer y = 0; y < FHeight; ++y)
        SetAlphaBytes(ScanLine(y), FWidth, value);
}

TvnPixelOp TvnBitmap::DrawOp() const { return FAlphaBlend ? poBlend : FTransparent ? poKeyed : poCopy; }

void TvnBitmap::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TvnBitmap*>(source)) {
        SetSize(other->FWidth, other->FHeight);
        if (IsEmpty()) return;
        GdiFlush();
        std::memcpy(FBits, other->FBits, size_t(FWidth) * FHeight * sizeof(TvnPixel));
        FName = other->FName;
        FTransparent = other->FTransparent;
        FAlphaBlend = other->FAlphaBlend;
        return;
    }
    if (auto* picture = dynamic_cast<TPicture*>(source)) {
        if (auto* bitmap = dynamic_cast<TBitmap*>(picture->Graphic())) return AssignBitmap(bitmap);
        if (picture->Graphic()) return RenderGraphic(picture->Graphic());
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        if (bitmap->PixelFormat() != pf32bit) return AssignBitmap(bitmap);
        SetSize(bitmap->Width(), bitmap->Height());
        if (IsEmpty()) return;
        for (Integer y = 0; y < FHeight; ++y)
            std::memcpy(ScanLine(y), bitmap->ScanLine(y), size_t(FWidth) * sizeof(TvnPixel));
        CheckAlpha();
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(source)) return RenderGraphic(graphic);
    TPersistent::Assign(source);
}

// A bitmap of any depth: its colours by a block transfer, every alpha 255.
void TvnBitmap::AssignBitmap(TBitmap* bitmap) {
    SetSize(bitmap->Width(), bitmap->Height());
    if (IsEmpty()) return;
    BitBlt(FDC, 0, 0, FWidth, FHeight, bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
    SetAlpha(255);
}

// The graphic drawn over magenta: every pixel it changed is taken.
void TvnBitmap::RenderGraphic(TGraphic* graphic) {
    SetSize(graphic->Width(), graphic->Height());
    if (IsEmpty()) return;
    TBitmap work;
    work.SetPixelFormat(pf32bit);
    work.SetSize(FWidth, FHeight);
    work.Canvas()->Brush()->SetColor(clFuchsia);
    work.Canvas()->FillRect(TRect{-1, -1, FWidth + 1, FHeight + 1});
    work.Canvas()->StretchDraw(TRect{0, 0, FWidth, FHeight}, graphic);
    for (Integer y = 0; y < FHeight; ++y) {
        const auto* row = static_cast<const TvnPixel*>(work.ScanLine(y));
        for (Integer x = 0; x < FWidth; ++x)
            if ((row[x] & 0xFFFFFF) != 0xFF00FF) SetPixel(x, y, row[x]);
    }
    SetAlpha(255);
}

void TvnBitmap::AssignTo(TPersistent* dest) const {
    auto* self = const_cast<TvnBitmap*>(this);
    auto drawInto = [self](TBitmap* bitmap) {
        bitmap->SetPixelFormat(pf32bit);
        bitmap->SetSize(self->FWidth, self->FHeight);
        self->Draw(bitmap->Canvas(), 0, 0);
    };
    if (auto* picture = dynamic_cast<TPicture*>(dest)) return drawInto(picture->Bitmap());
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) return drawInto(bitmap);
    if (auto* clipboard = dynamic_cast<TClipboard*>(dest)) {
        TBitmap temporary;
        drawInto(&temporary);
        clipboard->SetAsHandle(CF_BITMAP, CopyImage(temporary.Handle(), IMAGE_BITMAP, 0, 0, 0));
        return;
    }
    TPersistent::AssignTo(dest);
}

void TvnBitmap::DrawToDC(HDC dc, Integer x, Integer y) {
    StretchToDC(dc, TvnRect{x, y, x + FWidth, y + FHeight}, Bounds(FWidth, FHeight));
}

void TvnBitmap::DrawRectToDC(HDC dc, Integer x, Integer y, const TvnRect& source) {
    StretchToDC(dc, TvnRect{x, y, x + RectWidth(source), y + RectHeight(source)}, source);
}

void TvnBitmap::StretchToDC(HDC dc, const TvnRect& dest, const TvnRect& source) {
    if (IsEmpty()) return;
    if (TvnBitmap* target = FindBitmapByDC(dc)) {
        POINT origin{};
        GetWindowOrgEx(dc, &origin);
        return StretchToBitmap(target, OffsetRect(dest, -origin.x, -origin.y), source);
    }
    const Integer w = RectWidth(dest), h = RectHeight(dest);
    if (w <= 0 || h <= 0) return;
    if (FAlphaBlend || FTransparent) {
        // The key colour's transparent blit is not looked up before this unit starts, so keyed drawing
        // goes through a copy of the area as blending does.
        TvnBitmap area;
        area.SetSize(w, h);
        BitBlt(area.FDC, 0, 0, w, h, dc, dest.Left, dest.Top, SRCCOPY);
        StretchToBitmap(&area, Bounds(w, h), source);
        BitBlt(dc, dest.Left, dest.Top, w, h, area.FDC, 0, 0, SRCCOPY);
        return;
    }
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, dest.Left, dest.Top, w, h, FDC, source.Left, source.Top, RectWidth(source), RectHeight(source),
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

void TvnBitmap::StretchToBitmap(TvnBitmap* dest, const TvnRect& destRect, const TvnRect& source) {
    if (IsEmpty() || !dest || dest->IsEmpty()) return;
    GdiFlush();
    TMMXGuard mmx;
    StretchPixels(Buffer(), source, dest->Buffer(), destRect, Bounds(dest->FWidth, dest->FHeight), DrawOp());
}

TvnDCBits GetDCBits(HDC dc) {
    DIBSECTION section{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) return {};
    return TvnDCBits{section.dsBm.bmBits, section.dsBm.bmWidth, section.dsBm.bmHeight, section.dsBm.bmBitsPixel};
}

namespace {

void StretchToBottomUp(TvnPixel* bits,
                       const TvnRect& dest,
                       const TvnRect& clip,
                       const TvnRect& source,
                       TvnBitmap* bitmap,
                       Integer height,
                       Integer width,
                       TvnPixelOp op) {
    if (!bits || !bitmap || bitmap->IsEmpty()) return;
    GdiFlush();
    TMMXGuard mmx;
    StretchPixels(bitmap->Buffer(), source, TvnPixelBuffer{bits, width, height, true}, dest, clip, op);
}

}  // namespace

void StretchToDIB(TvnPixel* bits,
                  const TvnRect& dest,
                  const TvnRect& clip,
                  const TvnRect& source,
                  TvnBitmap* bitmap,
                  Integer height,
                  Integer width) {
    StretchToBottomUp(bits, dest, clip, source, bitmap, height, width, poCopy);
}

void StretchToDIBKeyed(TvnPixel* bits,
                       const TvnRect& dest,
                       const TvnRect& clip,
                       const TvnRect& source,
                       TvnBitmap* bitmap,
                       Integer height,
                       Integer width) {
    StretchToBottomUp(bits, dest, clip, source, bitmap, height, width, poKeyed);
}

void StretchToDIBBlend(TvnPixel* bits,
                       const TvnRect& dest,
                       const TvnRect& clip,
                       const TvnRect& source,
                       TvnBitmap* bitmap,
                       Integer height,
                       Integer width) {
    StretchToBottomUp(bits, dest, clip, source, bitmap, height, width, poBlend);
}

void StartEffects() { SelectPixelRoutines(HasMMX()); }

void FinishEffects() {
    delete gLiveBitmaps;
    gLiveBitmaps = nullptr;
}
