// kvGraphics.cpp - the library's canvas, regions and blended system colours.
#include "editors/kvGraphics.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ScratchDC.h"
#include "platform/ui/WinText.h"

namespace {

constexpr Integer kNoClipExtent = 107374182;  // larger than any device
constexpr int kCombineModes[] = {RGN_COPY, RGN_OR, RGN_DIFF, RGN_AND};

Integer gGraphicsStartCount = 0;

}  // namespace

UINT TextFlagsToDrawTextFlags(Cardinal flags) {
    UINT result = DT_NOPREFIX;
    if (flags & kvtfRight) result |= DT_RIGHT;
    if (flags & kvtfCenterX) result |= DT_CENTER;
    if (flags & kvtfBottom) result |= DT_BOTTOM;
    if (flags & kvtfCenterY) result |= DT_VCENTER;
    if (flags & kvtfSingleLine) result |= DT_SINGLELINE;
    if (flags & kvtfNoClip) result |= DT_NOCLIP;
    if (flags & kvtfExpandTabs) result |= DT_EXPANDTABS;
    if (flags & kvtfShowPrefix) result &= ~UINT(DT_NOPREFIX);
    if (flags & kvtfWordBreak) result |= DT_WORDBREAK | DT_EDITCONTROL;
    if (flags & kvtfEndEllipsis) result |= DT_END_ELLIPSIS;
    if (flags & kvtfCalcRect) result |= DT_CALCRECT;
    if (flags & kvtfPathEllipsis) result |= DT_PATH_ELLIPSIS;
    return result;
}

// --- TkvRegion ---

HX_CLASS_IMPL(TkvRegion)

TkvRegion::TkvRegion(const TRect& rect) : FHandle(CreateRectRgnIndirect(&rect)) {}
TkvRegion::TkvRegion(Integer left, Integer top, Integer right, Integer bottom)
    : TkvRegion(TRect{left, top, right, bottom}) {}
TkvRegion::TkvRegion() : TkvRegion(0, 0, 0, 0) {}

void TkvRegion::DestroyHandle() {
    if (!FHandle) return;
    DeleteObject(FHandle);
    FHandle = nullptr;
}

void TkvRegion::Combine(TkvRegion* region, TkvRegionOperation operation, bool freeRegion) {
    if (operation == roSet)
        CombineRgn(FHandle, region->Handle(), nullptr, RGN_COPY);
    else
        CombineRgn(FHandle, FHandle, region->Handle(), kCombineModes[operation]);
    if (freeRegion) delete region;
}

void TkvRegion::Offset(Integer dx, Integer dy) { OffsetRgn(FHandle, dx, dy); }

bool TkvRegion::IsEmpty() const {
    RECT box;
    return GetRgnBox(FHandle, &box) == NULLREGION;
}

// --- TkvCanvas ---

HX_CLASS_IMPL(TkvCanvas)

TPoint TkvCanvas::WindowOrg() const {
    POINT origin{};
    GetWindowOrgEx(Handle(), &origin);
    return origin;
}

void TkvCanvas::SetBrushColor(TColor color) {
    if (Brush()->Color() != color) Brush()->SetColor(color);
}

TSize TkvCanvas::TextExtent(const String& text) {
    HDC dc = FCanvas->HandleWithTools();
    std::wstring wide = ToWin(text);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

void TkvCanvas::CalcTextRect(const String& text, TRect& r, Cardinal textFlags) {
    const Integer width = RectWidth(r), height = RectHeight(r);
    const UINT flags = (TextFlagsToDrawTextFlags(textFlags) & ~UINT(DT_VCENTER)) | DT_CALCRECT;
    std::wstring wide = ToWin(text);
    DrawTextW(FCanvas->HandleWithTools(), wide.c_str(), static_cast<int>(wide.size()), &r, flags);
    const UINT converted = TextFlagsToDrawTextFlags(textFlags);
    const Integer dx = width - RectWidth(r), dy = height - RectHeight(r);
    if (converted & DT_CENTER)
        OffsetRect(&r, dx / 2, 0);
    else if (converted & DT_RIGHT)
        OffsetRect(&r, dx, 0);
    if (converted & DT_VCENTER)
        OffsetRect(&r, 0, dy / 2);
    else if (converted & DT_BOTTOM)
        OffsetRect(&r, 0, dy);
}

void TkvCanvas::DrawTextInRect(const String& text, const TRect& bounds, Cardinal textFlags, bool enabled) {
    if (text.empty()) return;
    TRect r = bounds;
    const bool viaExtTextOut =
        (textFlags & kvtfSingleLine) && !(textFlags & (kvtfShowPrefix | kvtfEndEllipsis | kvtfPathEllipsis));
    const TSize extent = TextExtent(text);
    if (extent.cx < RectWidth(r) && extent.cy < RectHeight(r)) textFlags |= kvtfNoClip;
    const Integer d = enabled ? 0 : 1;
    UINT drawFlags = 0, extOptions = 0;
    if (viaExtTextOut) {
        if (extent.cx < RectWidth(r)) {
            if ((textFlags & 0x0007) == kvtfRight) r.left = r.right - extent.cx - d;
            if ((textFlags & 0x0007) == kvtfCenterX) r.left = (r.left + r.right - extent.cx) / 2;
        }
        if (extent.cy < RectHeight(r)) {
            if ((textFlags & 0x0038) == kvtfBottom) r.top = r.bottom - extent.cy - d;
            if ((textFlags & 0x0038) == kvtfCenterY) r.top = (r.top + r.bottom - extent.cy) / 2;
        }
        extOptions = (textFlags & kvtfNoClip) ? 0 : ETO_CLIPPED;
    } else {
        // DrawText aligns only single lines vertically: several lines are placed here.
        if (!(textFlags & kvtfSingleLine) && (textFlags & (kvtfBottom | kvtfCenterY))) {
            TRect measured{0, 0, RectWidth(r) - d, 0};
            CalcTextRect(text, measured, textFlags);
            const Integer height = RectHeight(measured);
            if (textFlags & kvtfBottom)
                r.top = r.bottom - (height + d);
            else
                r.top = (r.top + r.bottom - height) / 2;
        }
        drawFlags = TextFlagsToDrawTextFlags(textFlags);
    }
    const TBrushStyle savedStyle = Brush()->Style();
    const TColor savedColor = Font()->Color();
    std::wstring wide = ToWin(text);
    auto draw = [&](const TRect& at) {
        HDC dc = FCanvas->HandleWithTools();
        TRect box = at;
        if (viaExtTextOut)
            ExtTextOutW(dc, box.left, box.top, extOptions, &box, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
        else
            DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, drawFlags);
    };
    if (!enabled) {
        Brush()->SetStyle(bsClear);
        Font()->SetColor(clBtnHighlight);
        draw(OffsetRectBy(r, 1, 1));
        Font()->SetColor(clBtnShadow);
    }
    draw(r);
    if (Brush()->Style() != savedStyle) Brush()->SetStyle(savedStyle);
    Font()->SetColor(savedColor);
}

void TkvCanvas::FillRectWithBitmap(const TRect& r, TBitmap* bitmap) {
    if (IsRectEmptyEx(r)) return;
    if (!bitmap || bitmap->Empty() || bitmap->Width() <= 0 || bitmap->Height() <= 0) {
        FCanvas->FillRect(r);
        return;
    }
    const Integer w = bitmap->Width(), h = bitmap->Height();
    auto lastTile = [](Integer edge, Integer size) { return edge / size - (edge % size == 0 ? 1 : 0); };
    const Integer firstColumn = r.left / w, lastColumn = lastTile(r.right, w);
    const Integer firstRow = r.top / h, lastRow = lastTile(r.bottom, h);
    for (Integer row = firstRow; row <= lastRow; ++row) {
        for (Integer column = firstColumn; column <= lastColumn; ++column) {
            TRect tile{column * w, row * h, (column + 1) * w, (row + 1) * h}, part;
            if (!IntersectRect(&part, &tile, &r)) continue;
            const TRect source = OffsetRectBy(part, -tile.left, -tile.top);
            CopyCanvasRect(part, bitmap->Canvas(), source);
        }
    }
}

void TkvCanvas::FrameRect(const TRect& r, TColor color, Integer lineWidth, TkvBorders borders) {
    if (IsRectEmptyEx(r)) return;
    if (color != clDefault) SetBrushColor(color);
    if (HasBorder(borders, bLeft)) FillRect({r.left, r.top, std::min(r.left + lineWidth, r.right), r.bottom});
    if (HasBorder(borders, bRight)) FillRect({std::max(r.right - lineWidth, r.left), r.top, r.right, r.bottom});
    if (HasBorder(borders, bTop)) FillRect({r.left, r.top, r.right, std::min(r.top + lineWidth, r.bottom)});
    if (HasBorder(borders, bBottom)) FillRect({r.left, std::max(r.bottom - lineWidth, r.top), r.right, r.bottom});
}

void TkvCanvas::FrameRectWithBorders(const TRect& bounds, TBitmap* backgroundBitmap, TColor backgroundColor,
                                     TkvBorders borders, TColor frameColor, Integer lineWidth) {
    FrameRect(bounds, frameColor, lineWidth, borders);
    TRect r = bounds;
    if (HasBorder(borders, bLeft)) r.left += lineWidth;
    if (HasBorder(borders, bTop)) r.top += lineWidth;
    if (HasBorder(borders, bRight)) r.right -= lineWidth;
    if (HasBorder(borders, bBottom)) r.bottom -= lineWidth;
    SetBrushColor(backgroundColor);
    FillRectWithBitmap(r, backgroundBitmap);
}

void TkvCanvas::DrawFrameColors(const TRect& r, TColor leftTopColor, TColor rightBottomColor, TkvBorders borders,
                                Integer width) {
    auto strip = [&](TColor color, TRect part) {
        SetBrushColor(color);
        FillRectWithBitmap(part);
    };
    if (HasBorder(borders, bLeft)) strip(leftTopColor, {r.left, r.top, r.left + width, r.bottom});
    if (HasBorder(borders, bTop)) strip(leftTopColor, {r.left, r.top, r.right, r.top + width});
    if (HasBorder(borders, bRight)) strip(rightBottomColor, {r.right - width, r.top, r.right, r.bottom});
    if (HasBorder(borders, bBottom)) strip(rightBottomColor, {r.left, r.bottom - width, r.right, r.bottom});
}

void TkvCanvas::DrawBevel(const TRect& r, bool sunken, bool outer, TkvBorders borders) {
    static const TColor kColors[2][2][2] = {
        // raised: inner, outer
        {{clBtnHighlight, clBtnShadow}, {cl3DLight, cl3DDkShadow}},
        // sunken: inner, outer
        {{cl3DDkShadow, cl3DLight}, {clBtnShadow, clBtnHighlight}}};
    const TColor* pair = kColors[sunken][outer];
    DrawFrameColors(r, pair[0], pair[1], borders, 1);
}

void TkvCanvas::DrawFocusRect(const TRect& r) {
    SetBrushColor(clWhite);
    Font()->SetColor(clBlack);
    FCanvas->HandleWithTools();
    FCanvas->DrawFocusRect(r);
}

void TkvCanvas::InvertRect(const TRect& r) {
    FCanvas->SetCopyMode(cmDstInvert);
    FCanvas->CopyRect(r, FCanvas, r);
    FCanvas->SetCopyMode(cmSrcCopy);
}

void TkvCanvas::RotateBitmap(TBitmap* bitmap, Integer angle, bool flipVertically) {
    if (angle == 0 && !flipVertically) return;
    const Integer w = bitmap->Width(), h = bitmap->Height();
    if (w <= 0 || h <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<Cardinal> source(size_t(w) * h), dest(size_t(w) * h);
    HDC dc = GetDC(nullptr);  // the bitmap must not be selected into the context GetDIBits reads through
    GetDIBits(dc, bitmap->Handle(), 0, UINT(h), source.data(), &info, DIB_RGB_COLORS);
    for (Integer i = 0; i < h; ++i) {
        for (Integer j = 0; j < w; ++j) {
            Integer index = 0;
            switch (angle) {
                case 0: index = (h - 1 - i) * w + j; break;
                case 1: index = flipVertically ? j * h + i : (w - 1 - j) * h + i; break;
                case 2: index = flipVertically ? (w - 1 - j) * h + (h - 1 - i) : j * h + (h - 1 - i); break;
                default: index = flipVertically ? i * w + (w - 1 - j) : (h - 1 - i) * w + (w - 1 - j); break;
            }
            dest[size_t(index)] = source[size_t(i) * w + j];
        }
    }
    if (angle == 1 || angle == 2) {
        bitmap->SetHeight(0);
        bitmap->SetSize(h, w);
        info.bmiHeader.biWidth = h;
        info.bmiHeader.biHeight = -w;
    }
    SetDIBits(dc, bitmap->Handle(), 0, UINT(std::abs(info.bmiHeader.biHeight)), dest.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
}

void TkvCanvas::ExcludeClipArea(const TRect& r) { ExcludeClipRect(Handle(), r.left, r.top, r.right, r.bottom); }

void TkvCanvas::IntersectClipArea(const TRect& r) { IntersectClipRect(Handle(), r.left, r.top, r.right, r.bottom); }

TkvRegion* TkvCanvas::GetClipRegion() {
    auto* region = new TkvRegion();
    if (GetClipRgn(Handle(), region->Handle()) == 0) {
        HRGN all = CreateRectRgn(0, 0, kNoClipExtent, kNoClipExtent);
        CombineRgn(region->Handle(), all, nullptr, RGN_COPY);
        DeleteObject(all);
    }
    return region;
}

void TkvCanvas::SetClipRegion(TkvRegion* region, TkvRegionOperation operation, bool freeRegion) {
    if (operation == roSet) {
        SelectClipRgn(Handle(), region->Handle());
    } else {
        const TPoint origin = WindowOrg();
        region->Offset(-origin.x, -origin.y);
        TkvRegion* clip = GetClipRegion();
        clip->Combine(region, operation, false);
        SetClipRegion(clip, roSet, true);
    }
    if (freeRegion) delete region;
}

// --- TkvScreenCanvas ---

HX_CLASS_IMPL(TkvScreenCanvas)

TkvScreenCanvas::TkvScreenCanvas() : TkvCanvas(new TScreenCanvas) {}

TkvScreenCanvas::~TkvScreenCanvas() { delete Canvas(); }

// --- TkvMeasureCanvas ---

namespace {

// The memory context is borrowed on first use and given back with the canvas.
class TMemoryMeasureCanvas : public TCanvas {
public:
    ~TMemoryMeasureCanvas() override { SetHandle(nullptr); }  // the tools leave the context before it goes

protected:
    void CreateHandle() override {
        if (!FDeviceContext) FDeviceContext.emplace();
        SetHandle(FDeviceContext->DC());
    }

private:
    std::optional<TScratchDC> FDeviceContext;
};

}  // namespace

HX_CLASS_IMPL(TkvMeasureCanvas)

TkvMeasureCanvas::TkvMeasureCanvas() : TkvCanvas(new TMemoryMeasureCanvas) {}

TkvMeasureCanvas::~TkvMeasureCanvas() { delete Canvas(); }

// --- Colours ---

namespace {

// Above 16 bits per pixel every colour is its own nearest. The depth is read once: Windows since 8 shows
// its desktop in 32 bits only, and an older one changing depth while the program runs keeps the old answer.
bool ScreenShowsEveryColour() {
    static const bool every = [] {
        HDC dc = GetDC(nullptr);
        const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
        ReleaseDC(nullptr, dc);
        return bits > 16;
    }();
    return every;
}

}  // namespace

TColor GetNearestScreenColor(TColor color) {
    if (ScreenShowsEveryColour()) return ColorToRGB(color);
    HDC dc = GetDC(nullptr);
    TColor result = static_cast<TColor>(GetNearestColor(dc, static_cast<COLORREF>(ColorToRGB(color))));
    ReleaseDC(nullptr, dc);
    return result;
}

TColor BlendSystemColors(Integer faceWeight, Integer highlightWeight, Integer windowWeight) {
    const TColor face = ColorToRGB(clBtnFace), highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
    if (face == 0 || face == 0xFFFFFF) return highlight;
    auto channel = [&](Integer shift) {
        Integer c = MulDiv((face >> shift) & 0xFF, faceWeight, 100) + MulDiv((highlight >> shift) & 0xFF, highlightWeight, 100) +
                    MulDiv((window >> shift) & 0xFF, windowWeight, 100);
        return std::clamp(c, 0, 255) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

TColor BlendedHighlightColor1() { return GetNearestScreenColor(BlendSystemColors(14, 44, 40)); }
TColor BlendedHighlightColor2() { return GetNearestScreenColor(BlendSystemColors(-2, 30, 72)); }

void StartKvGraphics() { ++gGraphicsStartCount; }
void FinishKvGraphics() { --gGraphicsStartCount; }
