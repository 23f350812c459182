// ButtonFacesGx.cpp - painting faces into cached bitmaps, check boxes, and the small drawing routines.
#include "dbgrid/tools/ButtonFacesGx.h"

#include <algorithm>
#include <vector>

#include "dbgrid/tools/GridValues.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Themes.h"

namespace {

struct TFaceKey {
    Integer Width, Height;
    TButtonFaceGx Face;
    Integer Part;
    bool Pressed, Active, Flat, Enabled;
    Integer CheckState;
    bool operator==(const TFaceKey&) const = default;
};

struct TCachedFace {
    TFaceKey Key;
    std::unique_ptr<TBitmap> Bitmap;
};

std::vector<TCachedFace>* gFaceCache = nullptr;
Integer gFlatButtonWidth = 11;
Integer gCheckBoxWidth = 13;
Integer gCheckBoxHeight = 13;

// Theme part and state numbers of the elements the faces use.
constexpr int kComboDropDown = 1, kSpinUp = 1, kSpinDown = 2, kToolBarButton = 1, kPushButton = 1, kCheckBox = 3;

int ButtonState(bool enabled, bool pressed, bool active) {
    if (!enabled) return 4;
    if (pressed) return 3;
    return active ? 2 : 1;
}

void FillColor(HDC dc, const RECT& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameColor(HDC dc, const RECT& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawEllipsisSign(HDC dc, const RECT& inner, TColor color) {
    const Integer width = inner.right - inner.left;
    const Integer side = width <= 7 ? 1 : 2;
    const Integer gap = width < 12 ? 1 : 2;
    const Integer total = 3 * side + 2 * gap;
    const Integer x = inner.left + (width - total) / 2;
    const Integer y = inner.top + (inner.bottom - inner.top - side) / 2;
    for (Integer i = 0; i < 3; ++i) {
        const Integer left = x + i * (side + gap);
        FillColor(dc, RECT{left, y, left + side, y + side}, color);
    }
}

void DrawPlusMinusSign(HDC dc, const RECT& inner, TColor color, bool plus, bool flat) {
    const Integer w = inner.right - inner.left;
    const Integer h = inner.bottom - inner.top;
    const Integer m = std::min(w, h);
    Integer length = std::max(1, m * 4 / 7);
    const Integer thickness = std::max(1, length / 3);
    if (length % 2 != m % 2) length += flat ? -1 : 1;
    if (plus && length % 2 != thickness % 2) length += m < 12 ? 1 : -1;
    length = std::max(1, length);
    const Integer x = inner.left + (w - length) / 2;
    const Integer y = inner.top + (h - thickness) / 2;
    FillColor(dc, RECT{x, y, x + length, y + thickness}, color);
    if (!plus) return;
    const Integer shift = length / 2 - thickness / 2;
    FillColor(dc, RECT{x + shift, y - shift, x + shift + thickness, y - shift + length}, color);
}

void DrawSign(HDC dc, RECT inner, TButtonFaceGx face, bool pressed, bool enabled, bool flat) {
    if (pressed) OffsetRect(&inner, 1, 1);
    auto draw = [&](const RECT& r, TColor color) {
        if (face == bfEllipsisGx)
            DrawEllipsisSign(dc, r, color);
        else
            DrawPlusMinusSign(dc, r, color, face == bfPlusGx, flat);
    };
    if (enabled) return draw(inner, clBtnText);
    RECT shadow = inner;
    OffsetRect(&shadow, 1, 1);
    draw(shadow, clBtnHighlight);
    draw(inner, clBtnShadow);
}

void DrawPushFace(HDC dc, RECT rect, const TFaceKey& key, bool themed) {
    const Integer inset = key.Flat ? 1 : 2;
    if (themed) {
        const TThemedElementDetails details = key.Flat
            ? TThemedElementDetails{teToolBar, kToolBarButton, ButtonState(key.Enabled, key.Pressed, key.Active)}
            : TThemedElementDetails{teButton, kPushButton, ButtonState(key.Enabled, key.Pressed, key.Active)};
        ThemeServices().DrawElement(dc, details, rect);
    } else if (key.Flat) {
        FillColor(dc, rect, clBtnFace);
    } else {
        FillColor(dc, rect, clBtnFace);
        DrawEdge(dc, &rect, key.Pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    InflateRect(&rect, -inset, -inset);
    DrawSign(dc, rect, key.Face, key.Pressed, key.Enabled, key.Flat);
}

void DrawFace(HDC dc, const RECT& bounds, const TFaceKey& key) {
    const bool themed = ThemeServices().ThemesEnabled();
    RECT rect = bounds;
    const bool flatPlain = key.Flat && !themed;
    Integer saved = 0;
    if (flatPlain) {
        // The face's own edges go outside the bitmap; the flat look draws its own edge.
        InflateRect(&rect, key.Active ? 1 : 2, key.Active ? 1 : 2);
        saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1);
    }
    const UINT plainState = (key.Pressed ? DFCS_PUSHED | DFCS_FLAT : 0) | (key.Enabled ? 0 : DFCS_INACTIVE);
    switch (key.Face) {
        case bfDropDownGx:
            if (themed)
                ThemeServices().DrawElement(
                    dc, {teComboBox, kComboDropDown, ButtonState(key.Enabled, key.Pressed, key.Active)}, rect);
            else
                DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | plainState);
            break;
        case bfUpDownGx:
            if (themed)
                ThemeServices().DrawElement(
                    dc, {teSpin, key.Part == 0 ? kSpinUp : kSpinDown, ButtonState(key.Enabled, key.Pressed, key.Active)},
                    rect);
            else
                DrawFrameControl(dc, &rect, DFC_SCROLL, (key.Part == 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | plainState);
            break;
        case bfEllipsisGx:
        case bfPlusGx:
        case bfMinusGx:
            DrawPushFace(dc, rect, key, themed);
            break;
        case bfCheckBoxGx:
            break;
    }
    if (!flatPlain) return;
    RestoreDC(dc, saved);
    if (!key.Active) return;
    RECT edge = bounds;
    DrawEdge(dc, &edge, key.Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

// A grid paints a handful of distinct faces; sizes that came and went (columns resized, rows grown) are
// dropped least recently used first, so the bitmaps and their handles never pile up.
constexpr size_t kMaxCachedFaces = 64;

TBitmap* CachedFace(const TFaceKey& key) {
    const auto found = std::find_if(gFaceCache->begin(), gFaceCache->end(),
                                    [&](const TCachedFace& entry) { return entry.Key == key; });
    if (found != gFaceCache->end()) {
        std::rotate(found, found + 1, gFaceCache->end());
        return gFaceCache->back().Bitmap.get();
    }
    if (gFaceCache->size() >= kMaxCachedFaces) gFaceCache->erase(gFaceCache->begin());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(key.Width, key.Height);
    HDC dc = bitmap->Canvas()->Handle();
    const RECT bounds{0, 0, key.Width, key.Height};
    if (key.Face == bfCheckBoxGx)
        PaintCheckBoxFace(dc, bounds, key.CheckState, key.Active, key.Pressed, key.Flat, key.Enabled);
    else
        DrawFace(dc, bounds, key);
    gFaceCache->push_back({key, std::move(bitmap)});
    return gFaceCache->back().Bitmap.get();
}

void StretchFace(HDC dc, const RECT& rect, const TFaceKey& key) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    TBitmap* face = CachedFace(key);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, face->Canvas()->Handle(), 0, 0,
               key.Width, key.Height, SRCCOPY);
}

TFaceKey KeyFor(const RECT& rect, TButtonFaceGx face, Integer part, bool pressed, bool active, bool flat, bool enabled,
                Integer checkState) {
    return TFaceKey{std::max<Integer>(0, rect.right - rect.left), std::max<Integer>(0, rect.bottom - rect.top),
                    face, part, pressed, active, flat, enabled, checkState};
}

RECT SquareIn(const RECT& rect) {
    RECT square = rect;
    const Integer w = rect.right - rect.left;
    const Integer h = rect.bottom - rect.top;
    if (w > h) {
        square.left += (w - h) / 2;
        square.right = square.left + h;
    } else {
        square.top += (h - w) / 2;
        square.bottom = square.top + w;
    }
    return square;
}

void PaintCheckFaceFrom(HDC dc, RECT rect, TColor parentColor, Integer checkState, bool enabled, bool active, bool flat,
                        bool pressed) {
    rect = SquareIn(rect);
    if (flat) InflateRect(&rect, -1, -1);
    StretchFace(dc, rect, KeyFor(rect, bfCheckBoxGx, 0, pressed, active, flat, enabled, checkState));
    if (!flat) return;
    InflateRect(&rect, 1, 1);
    if (active)
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else
        FrameColor(dc, rect, parentColor);
}

}  // namespace

void PaintEditButtonFace(HDC dc, const RECT& bounds, TColor parentColor, Integer checkState, bool enabled, bool active,
                         bool flat, Integer pressedPart, TButtonFaceGx face) {
    if (face == bfCheckBoxGx)
        return PaintCheckFaceFrom(dc, bounds, parentColor, checkState, enabled, active, flat, pressedPart != 0);
    RECT rect = bounds;
    const bool plainInactive = flat && !active && !ThemeServices().ThemesEnabled();
    if (plainInactive) InflateRect(&rect, -1, -1);
    if (face == bfUpDownGx) {
        const Integer half = (rect.bottom - rect.top) / 2;
        const RECT top{rect.left, rect.top, rect.right, rect.top + half};
        const RECT bottom{rect.left, rect.bottom - half, rect.right, rect.bottom};
        StretchFace(dc, top, KeyFor(top, face, 0, pressedPart == 1, active, flat, enabled, 0));
        StretchFace(dc, bottom, KeyFor(bottom, face, 1, pressedPart == 2, active, flat, enabled, 0));
        if ((rect.bottom - rect.top) % 2 != 0 || plainInactive)
            FillColor(dc, RECT{rect.left, top.bottom, rect.right, std::max(bottom.top, top.bottom + 1)}, parentColor);
    } else {
        StretchFace(dc, rect, KeyFor(rect, face, 1, pressedPart != 0, active, flat, enabled, 0));
    }
    if (plainInactive) {
        InflateRect(&rect, 1, 1);
        FrameColor(dc, rect, parentColor);
    }
}

void PaintCheckBoxFace(HDC dc, const RECT& bounds, Integer checkState, bool active, bool pressed, bool flat,
                       bool enabled) {
    RECT rect = SquareIn(bounds);
    if (ThemeServices().ThemesEnabled()) {
        const int base = checkState == 1 ? 5 : checkState == 2 ? 9 : 1;
        ThemeServices().DrawElement(dc, {teButton, kCheckBox, base + ButtonState(enabled, pressed, active) - 1}, rect);
        return;
    }
    UINT state = DFCS_BUTTONCHECK;
    if (checkState == 1) state |= DFCS_CHECKED;
    if (checkState == 2) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (!enabled) state |= DFCS_INACTIVE;
    if (pressed) state |= DFCS_PUSHED;
    if (!flat) {
        DrawFrameControl(dc, &rect, DFC_BUTTON, state);
        return;
    }
    const Integer saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    DrawFrameControl(dc, &rect, DFC_BUTTON, state);
    RestoreDC(dc, saved);
    FrameColor(dc, rect, active ? clBtnFace : clBtnShadow);
}

void FlushButtonBitmaps() {
    if (gFaceCache) gFaceCache->clear();
}

Integer CachedButtonFaceCount() { return gFaceCache ? Integer(gFaceCache->size()) : 0; }

Integer FlatButtonWidth() { return gFlatButtonWidth; }
Integer DefaultCheckBoxWidth() { return gCheckBoxWidth; }
Integer DefaultCheckBoxHeight() { return gCheckBoxHeight; }

RECT PlaceCheckBoxRect(const RECT& client, TAlignment alignment, TCheckBoxLayoutGx layout) {
    const Integer width = std::min<Integer>(gCheckBoxWidth, client.right - client.left);
    const Integer height = std::min<Integer>(gCheckBoxHeight, client.bottom - client.top);
    Integer left = client.left;
    if (alignment == taRightJustify) left = client.right - width;
    if (alignment == taCenter) left = client.left + (client.right - client.left - width) / 2;
    Integer top = client.top;
    if (layout == clCenterGx) top = client.top + (client.bottom - client.top - height) / 2;
    if (layout == clBottomGx) top = client.bottom - height;
    return RECT{left, top, left + width, top + height};
}

void DrawImageInRect(HDC dc, const RECT& rect, TCustomImageList* images, bool selected, Integer imageIndex) {
    if (!images || imageIndex < 0 || imageIndex >= images->Count()) return;
    const Integer x = rect.left + (rect.right - rect.left - images->Width()) / 2;
    const Integer y = rect.top + (rect.bottom - rect.top - images->Height()) / 2;
    auto sysColor = [](TColor color) -> COLORREF {
        if (color == clNone) return CLR_NONE;
        if (color == clDefault) return CLR_DEFAULT;
        return ColorToRGB(color);
    };
    const COLORREF blend = selected ? ColorToRGB(clHighlight) : sysColor(images->BlendColor());
    const Integer saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    UINT style = ILD_NORMAL;
    if (images->DrawingStyle() == dsTransparent) style = ILD_TRANSPARENT;
    if (images->DrawingStyle() == dsFocus) style = ILD_FOCUS;
    if (images->DrawingStyle() == dsSelected || selected) style = ILD_SELECTED;
    ImageList_DrawEx(images->Handle(), imageIndex, dc, x, y, 0, 0, sysColor(images->BkColor()), blend, style);
    RestoreDC(dc, saved);
}

void DrawDottedLine(TCanvas* canvas, POINT start, Integer length, Integer parity, bool horizontal) {
    const Integer step = std::max<Integer>(1, canvas->Pen()->Width()) * 2;
    Integer offset = ((start.x + start.y) % 2 + 2) % 2 != (parity % 2 + 2) % 2 ? 1 : 0;
    HDC dc = canvas->Handle();
    const COLORREF color = ColorToRGB(canvas->Pen()->Color());
    for (; offset < length; offset += step)
        SetPixel(dc, horizontal ? start.x + offset : start.x, horizontal ? start.y : start.y + offset, color);
}

void DrawTreeElement(TCanvas* canvas, const RECT& cell, Integer kind, Integer scaleX, Integer scaleY, Integer parity) {
    const POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    const Integer half = 4 * std::max(1, scaleX);
    const Integer halfY = 4 * std::max(1, scaleY);
    canvas->Pen()->SetColor(clBtnShadow);
    if (kind <= 5) {
        const RECT box{centre.x - half, centre.y - halfY, centre.x + half + 1, centre.y + halfY + 1};
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(box);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(box);
        canvas->Brush()->SetColor(clWindowText);
        canvas->FillRect(RECT{box.left + 2, centre.y, box.right - 2, centre.y + 1});
        if (kind >= 3) canvas->FillRect(RECT{centre.x, box.top + 2, centre.x + 1, box.bottom - 2});
        DrawDottedLine(canvas, POINT{box.right, centre.y}, cell.right - box.right, parity, true);
        if (kind != 2 && kind != 5) DrawDottedLine(canvas, POINT{centre.x, cell.top}, box.top - cell.top, parity, false);
        if (kind != 1 && kind != 4)
            DrawDottedLine(canvas, POINT{centre.x, box.bottom}, cell.bottom - box.bottom, parity, false);
        return;
    }
    if (kind == 6 || kind == 9) DrawDottedLine(canvas, POINT{centre.x, cell.top}, cell.bottom - cell.top, parity, false);
    if (kind == 7) DrawDottedLine(canvas, POINT{centre.x, cell.top}, centre.y - cell.top, parity, false);
    if (kind == 8) DrawDottedLine(canvas, POINT{centre.x, centre.y}, cell.bottom - centre.y, parity, false);
    if (kind >= 6 && kind <= 8) DrawDottedLine(canvas, centre, cell.right - centre.x, parity, true);
}

bool IsSecondClick(POINT previous, POINT current, Cardinal millisecondsSince) {
    return millisecondsSince <= GetDoubleClickTime() &&
           std::abs(previous.x - current.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(previous.y - current.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

void StartButtonFaces() {
    gFaceCache = new std::vector<TCachedFace>();
    HBITMAP checks = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32759) /* OBM_CHECKBOXES */);
    BITMAP info{};
    if (checks && GetObjectW(checks, sizeof(info), &info)) {
        gCheckBoxWidth = info.bmWidth / 4;
        gCheckBoxHeight = info.bmHeight / 3;
    }
    if (checks) DeleteObject(checks);
    TEXTMETRICW metrics{};
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    gFlatButtonWidth = FlatButtonWidthFor(metrics.tmHeight, GetSystemMetrics(SM_CXVSCROLL));
}

void FinishButtonFaces() {
    delete gFaceCache;
    gFaceCache = nullptr;
}
