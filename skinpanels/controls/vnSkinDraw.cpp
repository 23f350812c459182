// vnSkinDraw.cpp - skin image composition, mask regions, glyphs, backdrops and the start-up probes.
#include "skinpanels/controls/vnSkinDraw.h"

#include <algorithm>

#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TvnFBitmap)

// --- TvnFBitmap

TvnFBitmap::TvnFBitmap(HBITMAP source) {
    BITMAP info{};
    GetObjectW(source, sizeof(info), &info);
    FWidth = info.bmWidth;
    FHeight = info.bmHeight;
    const Integer stride = FWidth * 3 + FWidth % 4;  // 24-bit rows padded to a multiple of 4 bytes
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = FWidth;
    header.bmiHeader.biHeight = -FHeight;  // top-down rows
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    header.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    FHandle = CreateDIBSection(screen, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (FHandle) GetDIBits(screen, source, 0, UINT(FHeight), bits, &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (!FHandle) throw EOutOfResources("TvnFBitmap: no DIB section");
    FBits = static_cast<Byte*>(bits);
    FRows.resize(static_cast<size_t>(std::max(FHeight, 0)));
    for (Integer y = 0; y < FHeight; ++y)
        FRows[size_t(y)] = FBits + Int64(y) * stride;
    FDC = CreateCompatibleDC(nullptr);
    FOldBitmap = SelectObject(FDC, FHandle);
}

TvnFBitmap::~TvnFBitmap() {
    SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    DeleteObject(FHandle);
}

// --- composition

void DrawTiled(HDC dest, const TRect& destRect, HDC source, const TRect& srcRect, bool stretchX, bool stretchY) {
    const Integer dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
    const Integer sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (dw < 1 || dh < 1 || sw < 1 || sh < 1) return;
    const Integer tileWidth = stretchX ? dw : sw, tileHeight = stretchY ? dh : sh;
    const int saved = SaveDC(dest);
    IntersectClipRect(dest, destRect.left, destRect.top, destRect.right, destRect.bottom);
    SetStretchBltMode(dest, COLORONCOLOR);
    for (const TvnTile& row : TileSpan(destRect.top, dh, tileHeight))
        for (const TvnTile& column : TileSpan(destRect.left, dw, tileWidth))
            StretchBlt(dest, column.Position, row.Position, tileWidth, tileHeight, source, srcRect.left, srcRect.top,
                       sw, sh, SRCCOPY);
    RestoreDC(dest, saved);
}

namespace {

// Copies a source rectangle unscaled to (x, y).
void CopyPiece(HDC dest, Integer x, Integer y, HDC source, Integer left, Integer top, Integer right, Integer bottom) {
    if (right <= left || bottom <= top) return;
    BitBlt(dest, x, y, right - left, bottom - top, source, left, top, SRCCOPY);
}

void PrepareBitmap(TBitmap* bitmap, Integer width, Integer height) {
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(std::max(width, 0), std::max(height, 0));
}

bool HasFrame(const TvnSkinPiece& piece) {
    const TvnSkinFrame& f = piece.Frame;
    return piece.Picture && !piece.Picture->Empty() && f.RightBottom.X != f.LeftTop.X && f.RightBottom.Y != f.LeftTop.Y;
}

void DrawBorder(const TvnSkinPiece& piece, const TvnSkinLayout& n, Integer W, Integer H, HDC dest) {
    const TvnSkinFrame& f = piece.Frame;
    const Integer L = f.SkinRect.Left, T = f.SkinRect.Top, R = f.SkinRect.Right, B = f.SkinRect.Bottom;
    const TvnRect& C = f.ClientRect;
    const TvnRect& Cn = n.ClientRect;
    HDC src = piece.Picture->Canvas()->Handle();
    auto edge = [&](TRect to, TRect from, bool stretch) { DrawTiled(dest, to, src, from, stretch, stretch); };
    edge(TRect{n.LeftTop.X, 0, n.RightTop.X, Cn.Top}, TRect{L + f.LeftTop.X, T, L + f.RightTop.X, T + C.Top},
         piece.TopStretch);
    edge(TRect{n.LeftBottom.X, Cn.Bottom, n.RightBottom.X, H},
         TRect{L + f.LeftBottom.X, T + C.Bottom, L + f.RightBottom.X, B}, piece.BottomStretch);
    edge(TRect{0, n.LeftTop.Y, Cn.Left, n.LeftBottom.Y}, TRect{L, T + f.LeftTop.Y, L + C.Left, T + f.LeftBottom.Y},
         piece.LeftStretch);
    edge(TRect{Cn.Right, n.RightTop.Y, W, n.RightBottom.Y},
         TRect{L + C.Right, T + f.RightTop.Y, R, T + f.RightBottom.Y}, piece.RightStretch);

    CopyPiece(dest, 0, 0, src, L, T, L + f.LeftTop.X, T + C.Top);
    CopyPiece(dest, 0, Cn.Top, src, L, T + C.Top, L + C.Left, T + f.LeftTop.Y);
    CopyPiece(dest, n.RightTop.X, 0, src, L + f.RightTop.X, T, R, T + C.Top);
    CopyPiece(dest, Cn.Right, Cn.Top, src, L + C.Right, T + C.Top, R, T + f.RightTop.Y);
    CopyPiece(dest, 0, n.LeftBottom.Y, src, L, T + f.LeftBottom.Y, L + C.Left, B);
    CopyPiece(dest, Cn.Left, Cn.Bottom, src, L + C.Left, T + C.Bottom, L + f.LeftBottom.X, B);
    CopyPiece(dest, n.RightBottom.X, Cn.Bottom, src, L + f.RightBottom.X, T + C.Bottom, R, B);
    CopyPiece(dest, Cn.Right, n.RightBottom.Y, src, L + C.Right, T + f.RightBottom.Y, R, T + C.Bottom);
}

}  // namespace

void DrawSkinClient(const TvnSkinPiece& piece, const TvnSkinLayout& layout, HDC dest) {
    const bool effect = piece.StretchEffect;
    DrawTiled(dest, WinRect(layout.ClientRect), piece.Picture->Canvas()->Handle(),
              WinRect(PictureClientRect(piece.Frame)), effect && piece.StretchType != stHorz,
              effect && piece.StretchType != stVert);
}

void CreateSkinBorderImage(const TvnSkinPiece& piece,
                           const TvnSkinLayout& layout,
                           bool drawClient,
                           Integer width,
                           Integer height,
                           TBitmap* dest) {
    PrepareBitmap(dest, width, height);
    if (!HasFrame(piece) || dest->Empty()) return;
    HDC dc = dest->Canvas()->Handle();
    DrawBorder(piece, layout, width, height, dc);
    if (drawClient) DrawSkinClient(piece, layout, dc);
}

void ComposeSkinBorderStrips(const TvnSkinPiece& piece,
                             const TvnSkinLayout& layout,
                             Integer width,
                             Integer height,
                             TBitmap* top,
                             TBitmap* left,
                             TBitmap* right,
                             TBitmap* bottom) {
    const TvnRect& c = layout.ClientRect;
    const Integer topHeight = c.Top, bottomHeight = height - c.Bottom;
    const Integer middle = height - topHeight - bottomHeight;
    TBitmap whole;
    CreateSkinBorderImage(piece, layout, false, width, height, &whole);
    auto cut = [&](TBitmap* strip, Integer x, Integer y, Integer w, Integer h) {
        const bool empty = w < 1 || h < 1 || whole.Empty();
        PrepareBitmap(strip, empty ? 0 : w, empty ? 0 : h);
        if (!empty) BitBlt(strip->Canvas()->Handle(), 0, 0, w, h, whole.Canvas()->Handle(), x, y, SRCCOPY);
    };
    cut(top, 0, 0, width, topHeight);
    cut(bottom, 0, c.Bottom, width, bottomHeight);
    cut(left, 0, topHeight, c.Left, middle);
    cut(right, c.Right, topHeight, width - c.Right, middle);
}

namespace {

// Three parts along one axis: the ends copied, the middle (at least one pixel) stretched or tiled.
void ComposeThreeParts(TBitmap* picture,
                       const TvnRect& s,
                       Integer first,
                       Integer last,
                       Integer length,
                       bool stretch,
                       bool horizontal,
                       TBitmap* dest) {
    const Integer across = horizontal ? RectHeight(s) : RectWidth(s);
    PrepareBitmap(dest, horizontal ? length : across, horizontal ? across : length);
    if (!picture || picture->Empty() || dest->Empty()) return;
    HDC dc = dest->Canvas()->Handle(), src = picture->Canvas()->Handle();
    const Integer skinLength = horizontal ? RectWidth(s) : RectHeight(s);
    const Integer middle = std::max(skinLength - first - last, 1);
    auto rect = [horizontal](Integer from, Integer to, Integer a0, Integer a1) {
        return horizontal ? TRect{from, a0, to, a1} : TRect{a0, from, a1, to};
    };
    const Integer s0 = horizontal ? s.Left : s.Top, a0 = horizontal ? s.Top : s.Left;
    const TRect firstFrom = rect(s0, s0 + first, a0, a0 + across);
    const TRect lastFrom = rect(s0 + skinLength - last, s0 + skinLength, a0, a0 + across);
    const TRect middleFrom = rect(s0 + first, s0 + first + middle, a0, a0 + across);
    DrawTiled(dc, rect(first, length - last, 0, across), src, middleFrom, stretch && horizontal,
              stretch && !horizontal);
    CopyPiece(dc, 0, 0, src, firstFrom.left, firstFrom.top, firstFrom.right, firstFrom.bottom);
    const TRect lastTo = rect(length - last, length, 0, across);
    CopyPiece(dc, lastTo.left, lastTo.top, src, lastFrom.left, lastFrom.top, lastFrom.right, lastFrom.bottom);
}

}  // namespace

void ComposeHorzSkinImage(TBitmap* picture,
                          const TvnRect& skinRect,
                          Integer leftWidth,
                          Integer rightWidth,
                          Integer width,
                          bool stretch,
                          TBitmap* dest) {
    ComposeThreeParts(picture, skinRect, leftWidth, rightWidth, width, stretch, true, dest);
}

void ComposeVertSkinImage(TBitmap* picture,
                          const TvnRect& skinRect,
                          Integer topHeight,
                          Integer bottomHeight,
                          Integer height,
                          bool stretch,
                          TBitmap* dest) {
    ComposeThreeParts(picture, skinRect, topHeight, bottomHeight, height, stretch, false, dest);
}

void DrawGlyphFrame(TCanvas* canvas, Integer x, Integer y, Integer number, Integer count, TBitmap* glyph) {
    if (!glyph || glyph->Empty() || count < 1) return;
    const Integer w = glyph->Width() / count, h = glyph->Height();
    if (w < 1) return;
    TBitmap frame;
    PrepareBitmap(&frame, w, h);
    BitBlt(frame.Canvas()->Handle(), 0, 0, w, h, glyph->Canvas()->Handle(), (number - 1) * w, 0, SRCCOPY);
    frame.SetTransparent(true);
    canvas->Draw(x, y, &frame);
}

// --- regions

std::vector<Byte> CreateRgnFromMask(TBitmap* mask, Integer dx, Integer dy) {
    if (!mask || mask->Empty()) return {};
    const TvnFBitmap pixels(mask->Handle());
    auto black = [&pixels](Integer x, Integer y) {
        const Byte* p = pixels.Row(y) + 3 * x;
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    const std::vector<TvnRect> rects = MaskRects(pixels.Width(), pixels.Height(), dx, dy, black);
    return RegionData(rects, TvnRect{dx, dy, dx + pixels.Width(), dy + pixels.Height()});
}

namespace {

HRGN RegionOf(const std::vector<Byte>& data) {
    if (data.empty()) return nullptr;
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

// Unites a region into the result, taking ownership of it.
void Unite(HRGN& result, HRGN part) {
    if (!part) return;
    if (!result) {
        result = part;
        return;
    }
    CombineRgn(result, result, part, RGN_OR);
    DeleteObject(part);
}

}  // namespace

HRGN CreateMaskRegion(TBitmap* mask) { return RegionOf(CreateRgnFromMask(mask, 0, 0)); }

// The mask is laid out like the picture but by tiling only, as four strips whose black pixels become
// regions at the strips' places, united with the client rectangle.
HRGN CreateSkinRegion(const TvnSkinPiece& maskPiece, const TvnSkinLayout& layout, Integer width, Integer height) {
    const TvnRect& cn = layout.ClientRect;
    if (IsEmptyRect(cn)) return nullptr;
    if (layout.RightTop.X < layout.LeftTop.X || layout.LeftBottom.Y < layout.LeftTop.Y) return nullptr;
    TvnSkinPiece tiled = maskPiece;
    tiled.LeftStretch = tiled.TopStretch = tiled.RightStretch = tiled.BottomStretch = false;
    TBitmap top, left, right, bottom;
    ComposeSkinBorderStrips(tiled, layout, width, height, &top, &left, &right, &bottom);
    HRGN result = CreateRectRgn(cn.Left, cn.Top, cn.Right, cn.Bottom);
    Unite(result, RegionOf(CreateRgnFromMask(&top, 0, 0)));
    Unite(result, RegionOf(CreateRgnFromMask(&left, 0, cn.Top)));
    Unite(result, RegionOf(CreateRgnFromMask(&right, cn.Right, cn.Top)));
    Unite(result, RegionOf(CreateRgnFromMask(&bottom, 0, cn.Bottom)));
    return result;
}

// --- glyphs and text

void DrawArrowGlyph(TCanvas* canvas, const TRect& rect, TColor color, Integer kind) {
    if (kind < 1 || kind > 4) return;
    const Integer mx = rect.left + (rect.right - rect.left) / 2, my = rect.top + (rect.bottom - rect.top) / 2;
    canvas->Pen()->SetColor(color);
    for (Integer i = 0; i < 4; ++i) {
        switch (kind) {
            case 1:
            case 2: {
                const Integer x = kind == 1 ? mx - 2 + i : mx + 2 - i;
                canvas->MoveTo(x, my - i);
                canvas->LineTo(x, my + i + 1);
                break;
            }
            default: {
                const Integer y = kind == 3 ? my - 2 + i : my + 2 - i;
                canvas->MoveTo(mx - i, y);
                canvas->LineTo(mx + i + 1, y);
                break;
            }
        }
    }
}

void DrawCheckMark(TCanvas* canvas, Integer x, Integer y, TColor color) {
    canvas->Pen()->SetColor(color);
    for (Integer i = 0; i < 3; ++i)
        canvas->Polyline({{x, y + 5 - i}, {x + 2, y + 7 - i}, {x + 7, y + 2 - i}});
}

void DrawSingleLineText(TCanvas* canvas, const String& text, const TRect& rect) {
    if (text.empty()) return;
    const std::wstring wide = ToWin(text);
    RECT r = rect;
    DrawTextW(canvas->Handle(), wide.c_str(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_VCENTER);
}

namespace {

// Sets the paint-copy state for as long as it lives.
class TPaintCopy {
public:
    explicit TPaintCopy(TControl* control) : FControl(control) {
        FControl->SetControlState(FControl->ControlState() | Bit(csPaintCopy));
    }
    ~TPaintCopy() { FControl->SetControlState(FControl->ControlState() & ~Bit(csPaintCopy)); }

private:
    TControl* FControl;
};

}  // namespace

void PaintBackdropFromParent(TControl* control, TCanvas* canvas) {
    if (!control || !control->Parent()) return;
    TWinControl* parent = control->Parent();
    HDC dc = canvas->Handle();
    {
        TPaintCopy copy(parent);
        const int saved = SaveDC(dc);
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x - control->Left(), origin.y - control->Top(), nullptr);
        const RECT client = parent->ClientRect();
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
        parent->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(dc), 0);
        if (!parent->Is<TCustomForm>()) parent->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(dc), 0);
        RestoreDC(dc, saved);
    }
    const RECT bounds = control->BoundsRect();
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        if (sibling == control) break;
        if (dynamic_cast<TWinControl*>(sibling) || !sibling->Visible()) continue;
        RECT siblingBounds = sibling->BoundsRect(), overlap{};
        if (!IntersectRect(&overlap, &siblingBounds, &bounds)) continue;
        TPaintCopy copy(sibling);
        const int saved = SaveDC(dc);
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + sibling->Left() - control->Left(), origin.y + sibling->Top() - control->Top(),
                         nullptr);
        IntersectClipRect(dc, 0, 0, sibling->Width(), sibling->Height());
        sibling->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(dc), 0);
        RestoreDC(dc, saved);
    }
}

// --- probes

namespace {

struct TProbes {
    bool VersionAtLeast5 = false;
    HMODULE Msimg32 = nullptr;  // loaded by this unit, freed when it finishes
    FARPROC TransparentBlt = nullptr;
};

TProbes gProbes;

}  // namespace

bool OsVersionAtLeast5() {
    const TSystemFacts facts = Services().SystemFacts();
    return facts.WindowsMajor > 5 || (facts.WindowsMajor == 5 && facts.WindowsMinor <= 2);
}

bool TransparentBltAvailable() { return gProbes.Msimg32 != nullptr; }

void StartSkinDraw() {
    gProbes.VersionAtLeast5 = OsVersionAtLeast5();
    if (!gProbes.VersionAtLeast5) return;
    gProbes.Msimg32 = LoadLibraryW(L"msimg32.dll");
    if (gProbes.Msimg32) gProbes.TransparentBlt = GetProcAddress(gProbes.Msimg32, "TransparentBlt");
}

void FinishSkinDraw() {
    if (gProbes.Msimg32) FreeLibrary(gProbes.Msimg32);
    gProbes = TProbes{};
}
