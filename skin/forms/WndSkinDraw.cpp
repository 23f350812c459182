// WndSkinDraw.cpp - framed, tiled, single-frame and transparent drawing of skin images, regions from
// images, the W text routines and the shared work bitmap.
#include "skin/forms/WndSkinDraw.h"

#include <algorithm>
#include <vector>

#include "platform/ui/WinText.h"

namespace {

std::unique_ptr<TBitmap> gWorkBitmap;

// One piece of a framed draw: where it goes and where it comes from; the middle may be tiled.
struct TFramePart {
    TRect Dest;
    TRect Source;
    bool Middle;
};

bool HasArea(const TRect& r) { return r.right > r.left && r.bottom > r.top; }

TRect Sized(Integer x, Integer y, Integer w, Integer h) { return TRect{x, y, x + w, y + h}; }

// The nine parts of a frame drawn into a w x h area at the origin, in drawing order: the corners and the
// left and top edges, the middle, then the bottom-right corner and the right and bottom edges, which
// cover what tiles of the middle may have drawn past its end.
std::vector<TFramePart> FrameParts(Integer w, Integer h, const TRect& frame, TRect margins) {
    if (w < margins.left + margins.right) margins.left = margins.right = 0;
    if (h < margins.top + margins.bottom) margins.top = margins.bottom = 0;
    const Integer l = margins.left, t = margins.top, r = margins.right, b = margins.bottom;
    const Integer fx = frame.left, fy = frame.top, fw = RectWidth(frame), fh = RectHeight(frame);
    const Integer mw = w - l - r, mh = h - t - b, fmw = fw - l - r, fmh = fh - t - b;
    return {
        {Sized(0, 0, l, t), Sized(fx, fy, l, t), false},
        {Sized(0, h - b, l, b), Sized(fx, fy + fh - b, l, b), false},
        {Sized(w - r, 0, r, t), Sized(fx + fw - r, fy, r, t), false},
        {Sized(0, t, l, mh), Sized(fx, fy + t, l, fmh), false},
        {Sized(l, 0, mw, t), Sized(fx + l, fy, fmw, t), false},
        {Sized(l, t, mw, mh), Sized(fx + l, fy + t, fmw, fmh), true},
        {Sized(w - r, h - b, r, b), Sized(fx + fw - r, fy + fh - b, r, b), false},
        {Sized(w - r, t, r, mh), Sized(fx + fw - r, fy + t, r, fmh), false},
        {Sized(l, h - b, mw, b), Sized(fx + l, fy + fh - b, fmw, b), false},
    };
}

void StretchPart(HDC dc, Integer x, Integer y, const TFramePart& part, HDC source) {
    if (!HasArea(part.Dest) || !HasArea(part.Source)) return;
    StretchBlt(dc, x + part.Dest.left, y + part.Dest.top, RectWidth(part.Dest), RectHeight(part.Dest), source,
               part.Source.left, part.Source.top, RectWidth(part.Source), RectHeight(part.Source), SRCCOPY);
}

// A w x h bitmap of the frame of image, stretched where the sizes differ.
std::unique_ptr<TBitmap> FrameCopy(TBitmap* image, const TRect& frame, Integer w, Integer h) {
    auto copy = std::make_unique<TBitmap>();
    copy->SetSize(w, h);
    StretchBlt(SkinDC(copy.get()), 0, 0, w, h, SkinDC(image), frame.left, frame.top, RectWidth(frame),
               RectHeight(frame), SRCCOPY);
    return copy;
}

// Copies bitmap to dest at its origin: transparent with the key colour, or as it is.
void Put(HDC dc, const TRect& dest, TBitmap* bitmap, bool transparent) {
    if (transparent) return DrawTransparentBitmap(dc, dest, bitmap, kSkinKeyColor);
    BitBlt(dc, dest.left, dest.top, RectWidth(dest), RectHeight(dest), SkinDC(bitmap), 0, 0, SRCCOPY);
}

}  // namespace

HDC SkinDC(TBitmap* bitmap) {
    HDC dc = bitmap->Canvas()->Handle();
    SetStretchBltMode(dc, COLORONCOLOR);
    return dc;
}

TRect SkinFrameRect(TBitmap* image, Integer frame, Integer frameCount, bool verticalFrames) {
    const Integer count = std::max(frameCount, 1);
    if (verticalFrames) {
        const Integer h = image->Height() / count;
        return Sized(0, (frame - 1) * h, image->Width(), h);
    }
    const Integer w = image->Width() / count;
    return Sized((frame - 1) * w, 0, w, image->Height());
}

std::unique_ptr<TBitmap> MakeSkinBitmap(const TRect& dest,
                                        TBitmap* image,
                                        const TRect& margins,
                                        Integer frame,
                                        Integer frameCount,
                                        bool tileMiddle,
                                        bool verticalFrames) {
    auto result = std::make_unique<TBitmap>();
    const Integer w = std::max(RectWidth(dest), 0), h = std::max(RectHeight(dest), 0);
    result->SetSize(w, h);
    if (w == 0 || h == 0 || !image || image->Empty()) return result;
    HDC to = SkinDC(result.get());
    HDC from = SkinDC(image);
    for (const TFramePart& part : FrameParts(w, h, SkinFrameRect(image, frame, frameCount, verticalFrames), margins)) {
        if (part.Middle && tileMiddle)
            TileBitmap(to, part.Dest, image, part.Source);
        else
            StretchPart(to, 0, 0, part, from);
    }
    return result;
}

void DrawSkinFrame(HDC dc,
                   const TRect& dest,
                   TBitmap* image,
                   const TRect& margins,
                   Integer frame,
                   Integer frameCount,
                   bool transparent,
                   bool tileMiddle,
                   bool verticalFrames) {
    if (IsInverted(dest)) return;
    auto bitmap = MakeSkinBitmap(dest, image, margins, frame, frameCount, tileMiddle, verticalFrames);
    Put(dc, dest, bitmap.get(), transparent);
}

void DrawSkinImageEx(HDC dc,
                     const TRect& dest,
                     TBitmap* image,
                     const TRect& margins,
                     Integer frame,
                     Integer frameCount,
                     bool verticalFrames) {
    if (IsInverted(dest) || !image || image->Empty()) return;
    SetStretchBltMode(dc, COLORONCOLOR);
    HDC from = SkinDC(image);
    const TRect frameRect = SkinFrameRect(image, frame, frameCount, verticalFrames);
    for (const TFramePart& part : FrameParts(RectWidth(dest), RectHeight(dest), frameRect, margins)) {
        if (!part.Middle) StretchPart(dc, dest.left, dest.top, part, from);
    }
}

void DrawSkinBarTiled(HDC dc,
                      const TRect& dest,
                      TBitmap* image,
                      const TRect& margins,
                      Integer frame,
                      Integer frameCount,
                      bool transparent,
                      bool verticalFrames) {
    if (IsInverted(dest) || !image || image->Empty()) return;
    const Integer w = RectWidth(dest), h = RectHeight(dest);
    const TRect f = SkinFrameRect(image, frame, frameCount, verticalFrames);
    const Integer l = margins.left, r = margins.right, fh = RectHeight(f), middle = RectWidth(f) - l - r;
    TBitmap bar;
    bar.SetSize(w, h);
    HDC to = SkinDC(&bar);
    HDC from = SkinDC(image);
    if (l > 0) StretchBlt(to, 0, 0, l, h, from, f.left, f.top, l, fh, SRCCOPY);
    for (Integer x = l; middle > 0 && x < w - r; x += middle)
        StretchBlt(to, x, 0, middle, h, from, f.left + l, f.top, middle, fh, SRCCOPY);
    if (r > 0) StretchBlt(to, w - r, 0, r, h, from, f.right - r, f.top, r, fh, SRCCOPY);
    Put(dc, dest, &bar, transparent);
}

void StretchSkinImageFrame(HDC dc,
                           const TRect& dest,
                           TBitmap* image,
                           Integer frame,
                           Integer frameCount,
                           bool transparent) {
    if (IsInverted(dest) || !image || image->Empty()) return;
    const TRect f = SkinFrameRect(image, frame, frameCount, false);
    Put(dc, dest, FrameCopy(image, f, RectWidth(dest), RectHeight(dest)).get(), transparent);
}

void DrawSkinImageFrame(HDC dc,
                        const TRect& dest,
                        TBitmap* image,
                        Integer frame,
                        Integer frameCount,
                        bool transparent) {
    if (IsInverted(dest) || !image || image->Empty()) return;
    const TRect f = SkinFrameRect(image, frame, frameCount, false);
    const Integer fw = RectWidth(f), fh = RectHeight(f);
    const Integer x = dest.left + (RectWidth(dest) - fw) / 2, y = dest.top + (RectHeight(dest) - fh) / 2;
    Put(dc, Sized(x, y, fw, fh), FrameCopy(image, f, fw, fh).get(), transparent);
}

void DrawTransparentBitmap(HDC dc, const TRect& dest, TBitmap* bitmap, TColor keyColor) {
    if (IsInverted(dest) || !bitmap || bitmap->Empty()) return;
    const Integer w = std::min(RectWidth(dest), bitmap->Width()), h = std::min(RectHeight(dest), bitmap->Height());
    if (w <= 0 || h <= 0) return;
    TransparentBlt(dc, dest.left, dest.top, w, h, SkinDC(bitmap), 0, 0, w, h, UINT(ColorToRGB(keyColor)));
}

void TileBitmap(HDC dc, const TRect& dest, TBitmap* image, const TRect& source) {
    const Integer w = RectWidth(source), h = RectHeight(source);
    if (w <= 0 || h <= 0) return;
    HDC from = SkinDC(image);
    for (Integer y = dest.top; y < dest.bottom; y += h)
        for (Integer x = dest.left; x < dest.right; x += w)
            BitBlt(dc, x, y, w, h, from, source.left, source.top, SRCCOPY);
}

namespace {

// Rectangles gathered for ExtCreateRegion, joined into the result a batch at a time.
class TRegionBuilder {
public:
    TRegionBuilder() : FRegion(CreateRectRgn(0, 0, 0, 0)) {}
    void Add(const RECT& rect) {
        FRects.push_back(rect);
        if (FRects.size() == kBatch) Flush();
    }
    HRGN Finish() {
        Flush();
        return FRegion;
    }

private:
    static constexpr size_t kBatch = 2000;
    void Flush() {
        if (FRects.empty()) return;
        std::vector<Byte> data(sizeof(RGNDATAHEADER) + FRects.size() * sizeof(RECT));
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = DWORD(FRects.size());
        header->rcBound = FRects.front();
        for (const RECT& r : FRects)
            UnionRect(&header->rcBound, &header->rcBound, &r);
        std::copy(FRects.begin(), FRects.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
        HRGN part = ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
        CombineRgn(FRegion, FRegion, part, RGN_OR);
        DeleteObject(part);
        FRects.clear();
    }
    HRGN FRegion;
    std::vector<RECT> FRects;
};

// The bitmap's pixels as 32-bit BGRX, top row first.
std::vector<DWORD> PixelsOf(TBitmap* bitmap) {
    const Integer w = bitmap->Width(), h = bitmap->Height();
    std::vector<DWORD> pixels(size_t(w) * size_t(h));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap->Handle(), 0, UINT(h), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

HRGN RegionFromBitmap(TBitmap* bitmap,
                      Integer xOffset,
                      Integer yOffset,
                      TColor keyColor,
                      Integer redTolerance,
                      Integer greenTolerance,
                      Integer blueTolerance) {
    TRegionBuilder region;
    if (!bitmap || bitmap->Empty()) return region.Finish();
    const TColor key = ColorToRGB(keyColor);
    const Integer r0 = GetRValue(key), g0 = GetGValue(key), b0 = GetBValue(key);
    const Integer r1 = std::min(255, r0 + redTolerance), g1 = std::min(255, g0 + greenTolerance),
                  b1 = std::min(255, b0 + blueTolerance);
    auto transparent = [&](DWORD pixel) {
        const Integer r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return r >= r0 && r <= r1 && g >= g0 && g <= g1 && b >= b0 && b <= b1;
    };
    const Integer w = bitmap->Width(), h = bitmap->Height();
    const std::vector<DWORD> pixels = PixelsOf(bitmap);
    for (Integer y = 0; y < h; ++y) {
        const DWORD* row = pixels.data() + size_t(y) * size_t(w);
        for (Integer x = 0; x < w;) {
            while (x < w && transparent(row[x]))
                ++x;
            const Integer start = x;
            while (x < w && !transparent(row[x]))
                ++x;
            if (x > start) region.Add(RECT{start + xOffset, y + yOffset, x + xOffset, y + yOffset + 1});
        }
    }
    return region.Finish();
}

Integer DrawSkinText(HDC dc, const WideString& text, TRect& rect, UINT format) {
    return DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), Integer(text.size()), &rect, format);
}

WideString GetWindowWideText(HWND wnd) {
    const Integer length = GetWindowTextLengthW(wnd);
    std::wstring text(size_t(length) + 1, L'\0');
    const Integer copied = GetWindowTextW(wnd, text.data(), length + 1);
    return WideString(reinterpret_cast<const char16_t*>(text.data()), size_t(std::max(copied, 0)));
}

String GetWindowAnsiText(HWND wnd) { return WideToAnsi(GetWindowWideText(wnd)); }

String GetWindowClass(HWND wnd) {
    wchar_t name[101] = {};
    GetClassNameW(wnd, name, 100);
    return FromWin(name);
}

TBitmap* SkinWorkBitmap() { return gWorkBitmap.get(); }

void StartSkinDrawUnit() { gWorkBitmap = std::make_unique<TBitmap>(); }

void FinishSkinDrawUnit() { gWorkBitmap.reset(); }
