// kvPainterGridElements.cpp - the base painter's headers, header sections, sort marks, footers, small
// buttons, indicator cells and navigation header, and the process-wide cache of radio-button images.
#include "editors/kvLookAndFeelPainters.h"

#include <algorithm>
#include <memory>

#include "editors/kwOffice11.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ImgList.h"

// --- Headers ---

void TkvCustomLookAndFeelPainter::PaintHeader(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                              TkvNeighbors neighbors, TkvBorders borders, TkvButtonState state,
                                              const TkvPainterText& text, TColor bkColor,
                                              const TkvDrawBackgroundEvent& onDrawBackground, bool) const {
    PaintHeaderBorder(canvas, bounds, neighbors, borders);
    PaintCellContent(canvas, GetHeaderContentBounds(bounds, borders), textBounds, state, text, bkColor,
                     onDrawBackground, false);
}

void TkvCustomLookAndFeelPainter::PaintHeaderPlain(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                                   TkvNeighbors neighbors, TkvBorders borders, TkvButtonState state,
                                                   const TkvPainterText& text, TColor bkColor,
                                                   const TkvDrawBackgroundEvent& onDrawBackground) const {
    PaintHeader(canvas, bounds, textBounds, neighbors, borders, state, text, bkColor, onDrawBackground, false);
}

void TkvCustomLookAndFeelPainter::PaintHeaderControlSection(TkvCanvas* canvas, const TRect& r, const TRect& textBounds,
                                                            TkvNeighbors, TkvBorders borders, TkvButtonState state,
                                                            const TkvPainterText& text, TColor bkColor) const {
    PaintHeaderControlSectionBorder(canvas, r, borders, state);
    PaintHeaderControlSectionContent(canvas, GetHeaderControlSectionContentBounds(r, state), textBounds, state, text,
                                     bkColor);
}

void TkvCustomLookAndFeelPainter::PaintHeaderControlSectionContent(TkvCanvas* canvas, const TRect& r,
                                                                   const TRect& textBounds, TkvButtonState state,
                                                                   const TkvPainterText& text, TColor bkColor) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(bkColor);
    canvas->FillRect(r);
    PaintHeaderControlSectionText(canvas, GetHeaderControlSectionTextBounds(textBounds, state), state, text);
}

void TkvCustomLookAndFeelPainter::PaintHeaderControlSectionText(TkvCanvas* canvas, const TRect& r,
                                                                TkvButtonState state, const TkvPainterText& text) const {
    if (!text.Text) return;
    canvas->Brush()->SetStyle(bsClear);
    if (text.Font) canvas->SetFont(text.Font);
    const Cardinal flags = PainterTextFlags(text);
    if (state == kvbsDisabled) {
        canvas->Font()->SetColor(clBtnHighlight);
        canvas->DrawTextInRect(*text.Text, OffsetRectBy(r, 1, 1), flags);
        canvas->Font()->SetColor(clBtnShadow);
    } else {
        canvas->Font()->SetColor(text.TextColor);
    }
    canvas->DrawTextInRect(*text.Text, r, flags);
    canvas->Brush()->SetStyle(bsSolid);
}

TRect TkvCustomLookAndFeelPainter::GetHeaderOuterBounds(const TRect& bounds, TkvNeighbors neighbors,
                                                        TkvBorders borders) const {
    const TkvBorders drawn = GetHeaderBorders(neighbors);
    const Integer w = HeaderBorderWidth();
    TRect r = bounds;
    auto grows = [&](TkvBorder side) { return HasBorder(borders, side) && !HasBorder(drawn, side); };
    if (grows(bLeft)) r.left -= w;
    if (grows(bTop)) r.top -= w;
    if (grows(bRight)) r.right += w;
    if (grows(bBottom)) r.bottom += w;
    return r;
}

TRect TkvCustomLookAndFeelPainter::GetHeaderContentBounds(const TRect& bounds, TkvBorders borders) const {
    const Integer w = HeaderBorderWidth();
    TRect r = bounds;
    if (HasBorder(borders, bLeft)) r.left += w;
    if (HasBorder(borders, bTop)) r.top += w;
    if (HasBorder(borders, bRight)) r.right -= w;
    if (HasBorder(borders, bBottom)) r.bottom -= w;
    return r;
}

TRect TkvCustomLookAndFeelPainter::GetHeaderControlSectionTextBounds(const TRect& r, TkvButtonState state) const {
    return state == kvbsPressed ? OffsetRectBy(r, 1, 1) : r;
}

TRect TkvCustomLookAndFeelPainter::GetHeaderControlSectionContentBounds(const TRect& r, TkvButtonState state) const {
    const Integer w = HeaderControlSectionBorderWidth(state);
    return InflatedRect(r, -w, -w);
}

Integer TkvCustomLookAndFeelPainter::CalcHeaderWidth(TkvCanvas* canvas, TkvBorders borders, const String& text,
                                                     TFont* font) const {
    if (font) canvas->SetFont(font);
    Integer width = canvas->TextWidth(text) + 4;
    if (HasBorder(borders, bLeft)) width += HeaderBorderWidth();
    if (HasBorder(borders, bRight)) width -= HeaderBorderWidth();
    return width;
}

void TkvCustomLookAndFeelPainter::PaintSortMark(TkvCanvas* canvas, TPoint size, const TRect& r, bool ascending,
                                                TColor light, TColor dark) {
    const Integer x = size.x, y = size.y, dir = ascending ? 1 : -1;
    const Integer xm = (r.left + r.right) / 2 - (x % 2 == 0 ? 1 : 0), h = x / 2, g = h - (x % 2 == 0 ? 1 : 0);
    const Integer ys = ascending ? (r.top + r.bottom - y) / 2 : (r.top + r.bottom + y) / 2 - 1;
    canvas->Pen()->SetColor(light);
    canvas->MoveTo(xm + h, ys + (y - 2) * dir);
    canvas->LineTo(xm + h - g, ys);
    canvas->LineTo(xm + h, ys + (y - 1) * dir);
    if (!ascending) canvas->Pen()->SetColor(dark);
    canvas->LineTo(xm - g, ys + (y - 1) * dir);
    if (ascending) canvas->Pen()->SetColor(dark);
    canvas->LineTo(xm, ys);
    canvas->LineTo(xm - g, ys + (y - x % 2) * dir);
}

// --- Footers and small buttons ---

void TkvCustomLookAndFeelPainter::PaintFooterCell(TkvCanvas* canvas, const TRect& r, const TkvPainterText& source,
                                                  TColor bkColor, const TkvDrawBackgroundEvent& onDrawBackground) const {
    PaintFooterCellBorder(canvas, r);
    TkvPainterText text = source;
    text.ShowEndEllipsis = false;
    PaintCellContent(canvas, GetFooterCellContentBounds(r), GetFooterCellTextBounds(r), kvbsDefault, text, bkColor,
                     onDrawBackground, true);
}

void TkvCustomLookAndFeelPainter::PaintFooterSeparator(TkvCanvas* canvas, const TRect& r) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(FooterSeparatorColor());
    canvas->FillRect(r);
}

namespace {

// The frame of a small button, then its inside in the face colour; the inside is returned.
TRect PaintSmallButtonFace(const TkvCustomLookAndFeelPainter* painter, TkvCanvas* canvas, const TRect& r,
                           TkvButtonState state) {
    painter->PaintButtonFrame(canvas, r, state);
    const Integer w = painter->ButtonFrameWidth(kvbsNormal);
    const TRect inside = InflatedRect(r, -w, -w);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(painter->ButtonFaceColor(state));
    canvas->FillRect(inside);
    return inside;
}

}  // namespace

void TkvCustomLookAndFeelPainter::PaintCloseButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    const TRect inside = PaintSmallButtonFace(this, canvas, r, state);
    PaintCloseCross(canvas, inside, ButtonGlyphColor(state), ButtonGlyphState(state));
}

void TkvCustomLookAndFeelPainter::PaintPlusButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    PaintPlusGlyph(canvas, PaintSmallButtonFace(this, canvas, r, state), state);
}

void TkvCustomLookAndFeelPainter::PaintPlusGlyph(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    const bool disabled = state == kvbsDisabled;
    const TColor c1 = disabled ? clBtnHighlight : PaletteColor(7), c2 = disabled ? clBtnShadow : PaletteColor(7);
    auto plus = [&](const TRect& q, TColor color) {
        const Integer xm = q.left + RectWidth(q) / 2 - 1, ym = q.top + RectHeight(q) / 2 - 1;
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(q.left, ym);
        canvas->LineTo(q.right - 1, ym);
        canvas->MoveTo(xm, q.top);
        canvas->LineTo(xm, q.bottom - 1);
        return TPoint{xm, ym};
    };
    TRect q = OffsetRectBy(InflatedRect(r, -1, -1), 1, 1);
    TPoint mid = plus(q, c1);
    canvas->SetPixel(q.left - 1, mid.y, c1);
    canvas->SetPixel(mid.x, q.top - 1, c1);
    q = OffsetRectBy(q, -1, -1);
    mid = plus(q, c2);
    canvas->SetPixel(q.right - 1, mid.y, c1);
    canvas->SetPixel(mid.x, q.bottom - 1, c1);
}

void TkvCustomLookAndFeelPainter::PaintAutoHideButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                                      Integer index, TColor) const {
    const TRect inside = PaintSmallButtonFace(this, canvas, r, state);
    TBitmap* bitmap = PainterAutoHideBitmap(index);
    if (!bitmap || bitmap->Empty()) return;
    Integer x = (inside.left + inside.right - bitmap->Width()) / 2;
    Integer y = (inside.top + inside.bottom - bitmap->Height()) / 2;
    if (state == kvbsPressed) ++x, ++y;
    canvas->DrawGraphic(x, y, bitmap);
}

// --- Indicator cells and navigation header ---

namespace {

void PaintIndicatorImage(TkvCanvas* canvas, const TRect& r, Integer kind) {
    TImageList* images = PainterIndicatorImages();
    if (kind <= 0 || !images || kind > images->Count()) return;
    images->Draw(canvas->Canvas(), (r.left + r.right - images->Width()) / 2, (r.top + r.bottom - images->Height()) / 2,
                 kind - 1, true);
}

}  // namespace

void TkvCustomLookAndFeelPainter::PaintIndicatorCell(TkvCanvas* canvas, const TRect& r,
                                                     const TkvDrawBackgroundEvent& onDrawBackground, TColor bkColor,
                                                     Integer kind) const {
    TkvPainterText none;
    none.TextColor = clNone;
    PaintHeader(canvas, r, r, 0, GetHeaderBorders(kvNeighbor(nbTop) | kvNeighbor(nbBottom)), kvbsNormal, none, bkColor,
                onDrawBackground, false);
    PaintIndicatorImage(canvas, r, kind);
}

void TkvCustomLookAndFeelPainter::PaintIndicatorCellPlain(TkvCanvas* canvas, const TRect& r,
                                                          const TkvDrawBackgroundEvent& onDrawBackground,
                                                          TColor bkColor, Integer kind) const {
    TkvPainterText none;
    none.TextColor = clNone;
    PaintHeaderPlain(canvas, r, r, 0, kvAllBorders, kvbsNormal, none, bkColor, onDrawBackground);
    PaintIndicatorImage(canvas, r, kind);
}

void TkvCustomLookAndFeelPainter::PaintSideArrows(TkvCanvas* canvas, const TRect& r, Integer arrowOffset,
                                                  Integer arrows) const {
    const TRect area{r.left, r.top + FrameWidth() + 1, r.right, r.bottom - 1};
    Integer c = RectHeight(area) / 2;
    if (c % 2 == 0) ++c;
    const Integer top = area.top + (RectHeight(area) - c) / 2, depth = c / 2;
    auto arrow = [&](Integer baseX, Integer step) {
        const TPoint points[3] = {{baseX, top}, {baseX, top + c - 1}, {baseX + step * depth, top + depth}};
        canvas->Brush()->SetStyle(bsSolid);
        canvas->SetBrushColor(clWindowText);
        canvas->Pen()->SetColor(clWindowText);
        canvas->Polygon({points[0], points[1], points[2]});
    };
    if (arrows & 1) arrow(r.left + arrowOffset - 1, -1);
    if (arrows & 2) arrow(r.right - arrowOffset + 1, 1);
}

void TkvCustomLookAndFeelPainter::PaintNavigationHeader(TkvCanvas* canvas, const TRect& r,
                                                        const TkvDrawBackgroundEvent& onDrawBackground,
                                                        Integer arrowOffset, Integer arrows,
                                                        const TkvNavigationViewParams& view, TkvNeighbors neighbors,
                                                        const String* text) const {
    TkvPainterText caption{text, view.Font, view.TextColor, taCenter, taVCenter, false, false};
    PaintHeader(canvas, r, r, neighbors, GetHeaderBorders(neighbors), kvbsNormal, caption, view.Color,
                onDrawBackground, false);
    PaintSideArrows(canvas, r, arrowOffset, arrows);
}

// --- Radio-button images ---
// Each pixel of the glyph belongs to a class (outside, two halves of the outer and inner ring, body, dot);
// an image colours the classes for one look, state and flag combination.

class TkvRadioButtonImageList : public TObject {
    HX_CLASS(TkvRadioButtonImageList, TObject)
public:
    TkvRadioButtonImageList();
    ~TkvRadioButtonImageList() override;
    void Fill();
    void Clear() { FImages->Clear(); }
    void Draw(TkvCanvas* canvas, Integer x, Integer y, Integer key, TColor bkColor);
    Integer Count() { return FImages->Count(); }
    TSize GlyphSize() const { return {FWidth, FHeight}; }

private:
    enum TPixelClass : Byte { pcOutside, pcOuterLight, pcOuterDark, pcInnerLight, pcInnerDark, pcBody, pcDot };
    void Measure();
    void BuildClassMap();
    Byte& Class(Integer x, Integer y) { return FClasses[size_t(y) * FWidth + x]; }
    void ClassifyInnerRing(Integer x, Integer y);
    static void ClassColors(TkvLookAndFeelKind kind, TkvButtonState state, bool checked, bool selected, bool focused,
                            TColor colors[7]);

    Integer FWidth = 13, FHeight = 13;
    TRect FDot{};
    std::vector<Byte> FClasses;
    std::vector<Integer> FKeyIndex;
    std::unique_ptr<TImageList> FImages;
    std::unique_ptr<TBitmap> FCircleMask;
};

HX_CLASS_IMPL(TkvRadioButtonImageList)

namespace {

TkvRadioButtonImageList* gRadioImages = nullptr;
constexpr Integer kObmCheckBoxes = 0x7FF7;  // OBM_CHECKBOXES, declared only with OEMRESOURCE

TColor PixelOf(TBitmap& bitmap, Integer x, Integer y) {
    const auto* row = static_cast<const Byte*>(bitmap.ScanLine(y));
    return RGBColor(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
}

void FillBitmap(TBitmap& bitmap, TColor color) {
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

}  // namespace

TkvRadioButtonImageList::TkvRadioButtonImageList() {
    Measure();
    BuildClassMap();
    FImages = std::make_unique<TImageList>(nullptr);
    FImages->SetWidth(FWidth);
    FImages->SetHeight(FHeight);
    FImages->SetMasked(true);
    FCircleMask = std::make_unique<TBitmap>();
    FCircleMask->SetMonochrome(true);
    FCircleMask->SetSize(FWidth, FHeight);
    TCanvas* mask = FCircleMask->Canvas();
    mask->Brush()->SetColor(clWhite);
    mask->FillRect({0, 0, FWidth, FHeight});
    mask->Brush()->SetColor(clBlack);
    mask->Pen()->SetColor(clBlack);
    mask->RoundRect(0, 0, FWidth, FHeight, FWidth - 1, FHeight - 1);
}

TkvRadioButtonImageList::~TkvRadioButtonImageList() = default;

// The glyph size from the system's check-box bitmap (4 x 3 glyphs); the dot from the system's radio mark.
void TkvRadioButtonImageList::Measure() {
    if (HBITMAP boxes = LoadBitmapW(nullptr, MAKEINTRESOURCEW(kObmCheckBoxes))) {
        BITMAP info{};
        GetObjectW(boxes, sizeof info, &info);
        if (info.bmWidth >= 4 && info.bmHeight >= 3) FWidth = info.bmWidth / 4, FHeight = info.bmHeight / 3;
        DeleteObject(boxes);
    }
    TBitmap work;
    work.SetPixelFormat(pf32bit);
    work.SetSize(FWidth, FHeight);
    FillBitmap(work, clWhite);
    RECT cell{0, 0, FWidth, FHeight};
    DrawFrameControl(work.Canvas()->Handle(), &cell, DFC_BUTTON, DFCS_FLAT | DFCS_CHECKED | DFCS_BUTTONRADIOMASK);
    Integer x0 = -1, cw = 0, y0 = -1, ch = 0;
    for (Integer x = 0; x < FWidth; ++x)
        for (Integer y = 0; y < FHeight; ++y)
            if (PixelOf(work, x, y) == 0) {
                if (x0 < 0) x0 = x;
                ++cw;
                break;
            }
    for (Integer y = 0; y < FHeight; ++y)
        for (Integer x = 0; x < FWidth; ++x)
            if (PixelOf(work, x, y) == 0) {
                if (y0 < 0) y0 = y;
                ++ch;
                break;
            }
    if (x0 < 0 || y0 < 0) x0 = y0 = 0, cw = FWidth, ch = FHeight;
    DrawFrameControl(work.Canvas()->Handle(), &cell, DFC_BUTTON, DFCS_FLAT | DFCS_CHECKED | DFCS_BUTTONRADIOIMAGE);
    auto black = [&](Integer x, Integer y) {
        return x >= 0 && y >= 0 && x < FWidth && y < FHeight && PixelOf(work, x, y) == 0;
    };
    Integer x = x0 + cw / 2 - 1, y = y0 + ch / 2 - 2;
    while (black(x, y)) --y;
    const Integer top = y + 1;
    y = top;
    while (black(x, y)) ++y;
    const Integer bottom = y;
    x = x0 + cw / 2 - 2;
    y = y0 + ch / 2 - 1;
    while (black(x, y)) --x;
    const Integer left = x + 1;
    x = left;
    while (black(x, y)) ++x;
    FDot = {left - x0, top - y0, x - x0, bottom - y0};
    if (IsRectEmptyEx(FDot)) {  // the system drew no dot: a centred one of a third of the glyph
        const Integer size = std::max(2, FWidth / 3);
        FDot = {(FWidth - size) / 2, (FHeight - size) / 2, (FWidth + size) / 2, (FHeight + size) / 2};
        x0 = y0 = 0;
    }
    FDot = OffsetRectBy(FDot, x0, y0);
}

void TkvRadioButtonImageList::ClassifyInnerRing(Integer x, Integer y) {
    const Integer u = (FHeight - 1) * (FWidth - x - 1), v = (FWidth - 1) * y;
    if (u > v)
        Class(x, y) = pcInnerLight;
    else if (u < v)
        Class(x, y) = pcInnerDark;
    else
        Class(x, y) = x > FWidth / 2 - 1 ? pcInnerDark : pcInnerLight;
}

void TkvRadioButtonImageList::BuildClassMap() {
    const Integer w = FWidth, h = FHeight;
    FClasses.assign(size_t(w) * h, pcOutside);
    TBitmap circle;
    circle.SetPixelFormat(pf32bit);
    circle.SetSize(w, h);
    FillBitmap(circle, clWhite);
    circle.Canvas()->Brush()->SetColor(clBlack);
    circle.Canvas()->Pen()->SetColor(clBlack);
    circle.Canvas()->RoundRect(0, 0, w, h, w - 1, h - 1);
    for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x)
            if (PixelOf(circle, x, y) == 0) Class(x, y) = (h - 1) * (w - x - 1) < y * (w - 1) ? pcOuterDark : pcOuterLight;
    for (Integer y = 1; y < h - 1; ++y) {
        for (Integer x = w / 2; x < w && Class(x, y) == pcOutside; ++x) Class(x, y) = pcBody;
        for (Integer x = w / 2 - 1; x >= 0 && Class(x, y) == pcOutside; --x) Class(x, y) = pcBody;
    }
    auto inner = [&](Integer x, Integer y) { Byte c = Class(x, y); return c == pcInnerLight || c == pcInnerDark || c == pcBody; };
    for (Integer y = 1; y < h - 1; ++y) {
        const bool edgeRow = y == 1 || y == h - 2;
        for (Integer step : {-1, 1}) {
            Integer x = step < 0 ? w / 2 - 1 : w / 2, last = -1;
            for (; x >= 0 && x < w && inner(x, y); x += step) {
                if (edgeRow) ClassifyInnerRing(x, y);
                last = x;
            }
            if (last >= 0) ClassifyInnerRing(last, y);
        }
    }
    for (Integer x = 1; x < w - 1; ++x) {
        const bool edgeColumn = x == 1 || x == w - 2;
        for (Integer step : {-1, 1}) {
            Integer y = step < 0 ? h / 2 - 1 : h / 2, last = -1;
            for (; y >= 0 && y < h && inner(x, y); y += step) {
                if (edgeColumn) ClassifyInnerRing(x, y);
                last = y;
            }
            if (last >= 0) ClassifyInnerRing(x, last);
        }
    }
    TBitmap dot;
    dot.SetPixelFormat(pf32bit);
    dot.SetSize(w, h);
    FillBitmap(dot, clWhite);
    dot.Canvas()->Brush()->SetColor(clBlack);
    dot.Canvas()->Pen()->SetColor(clBlack);
    dot.Canvas()->RoundRect(FDot.left, FDot.top, FDot.right, FDot.bottom, RectWidth(FDot), RectHeight(FDot));
    for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x)
            if (PixelOf(dot, x, y) == 0) Class(x, y) = pcDot;
}

void TkvRadioButtonImageList::ClassColors(TkvLookAndFeelKind kind, TkvButtonState state, bool checked, bool selected,
                                          bool focused, TColor colors[7]) {
    const bool disabled = state == kvbsDisabled, hot = state == kvbsHot, pressed = state == kvbsPressed;
    TColor body;
    if (kind == lfOffice11)
        body = state == kvbsNormal ? clWindow : TkvOffice11LookAndFeelPainter::Instance()->ButtonFaceColor(state);
    else if (disabled)
        body = clBtnFace;
    else if (kind == lfUltraFlat)
        body = hot ? BlendedHighlightColor2() : pressed ? BlendedHighlightColor1() : clWindow;
    else
        body = pressed ? clBtnFace : clWindow;
    colors[pcOutside] = clBlack;
    colors[pcBody] = body;
    switch (kind) {
        case lfFlat:
            colors[1] = clBtnShadow, colors[2] = clBtnHighlight, colors[3] = cl3DLight, colors[4] = cl3DLight;
            break;
        case lfStandard:
            colors[1] = clBtnShadow, colors[2] = clBtnHighlight, colors[3] = cl3DDkShadow, colors[4] = cl3DLight;
            break;
        case lfUltraFlat: {
            const TColor e = focused || hot || pressed || (selected && !disabled) ? clHighlight : clBtnShadow;
            colors[1] = colors[2] = e, colors[3] = colors[4] = body;
            break;
        }
        case lfOffice11: {
            const TColor e = disabled ? Office11Colors().DisabledTextColor
                             : focused || selected || hot || pressed ? Office11Colors().SelectedBorderColor
                                                                     : clBtnText;
            colors[1] = colors[2] = e, colors[3] = colors[4] = body;
            break;
        }
    }
    const TColor mark = !disabled ? clBtnText : kind == lfOffice11 ? Office11Colors().DisabledTextColor : clBtnShadow;
    colors[pcDot] = checked ? mark : body;
}

void TkvRadioButtonImageList::Fill() {
    if (FImages->Count() > 0) return;
    TBitmap image;
    image.SetPixelFormat(pf32bit);
    image.SetSize(FWidth, FHeight);
    for (Integer focused = 0; focused < 2; ++focused)
        for (Integer selected = 0; selected < 2; ++selected)
            for (Integer kind = 0; kind < 4; ++kind)
                for (Integer checked = 0; checked < 2; ++checked)
                    for (Integer state = kvbsNormal; state <= kvbsDisabled; ++state) {
                        TColor colors[7];
                        ClassColors(TkvLookAndFeelKind(kind), TkvButtonState(state), checked, selected, focused,
                                    colors);
                        for (Integer y = 0; y < FHeight; ++y) {
                            auto* row = static_cast<Byte*>(image.ScanLine(y));
                            for (Integer x = 0; x < FWidth; ++x) {
                                const TColor rgb = ColorToRGB(colors[Class(x, y)]);
                                row[x * 4] = GetBlue(rgb), row[x * 4 + 1] = GetGreen(rgb), row[x * 4 + 2] = GetRed(rgb);
                                row[x * 4 + 3] = 0;
                            }
                        }
                        const Integer key = RadioImageKey(TkvButtonState(state), checked, TkvLookAndFeelKind(kind),
                                                          selected, focused);
                        if (Integer(FKeyIndex.size()) <= key) FKeyIndex.resize(size_t(key) + 1, -1);
                        FKeyIndex[size_t(key)] = FImages->Add(&image, FCircleMask.get());
                    }
}

void TkvRadioButtonImageList::Draw(TkvCanvas* canvas, Integer x, Integer y, Integer key, TColor bkColor) {
    const Integer index = FKeyIndex.at(size_t(key));
    if (bkColor == clDefault) return FImages->Draw(canvas->Canvas(), x, y, index, true);
    TBitmap bitmap;
    bitmap.SetSize(FWidth, FHeight);
    FillBitmap(bitmap, bkColor);
    FImages->Draw(bitmap.Canvas(), 0, 0, index, true);
    canvas->DrawGraphic(x, y, &bitmap);
}

TkvRadioButtonImageList* GetRadioButtonImages() {
    if (!gRadioImages) gRadioImages = new TkvRadioButtonImageList;
    gRadioImages->Fill();
    return gRadioImages;
}

void DrawRadioImage(TkvCanvas* canvas, Integer x, Integer y, TkvButtonState state, bool checked, bool focused,
                    TColor bkColor, bool selected, TkvLookAndFeelKind kind) {
    GetRadioButtonImages()->Draw(canvas, x, y, RadioImageKey(state, checked, kind, selected, focused), bkColor);
}

Integer RadioImageKey(TkvButtonState state, bool checked, TkvLookAndFeelKind kind, bool selected, bool focused) {
    const Integer s = std::max<Integer>(state, kvbsNormal);
    return (s - 1) + 4 * checked + 8 * kind + 32 * selected + 64 * focused;
}

Integer RadioImageCount() { return gRadioImages ? gRadioImages->Count() : 0; }

TSize RadioGlyphSize() { return GetRadioButtonImages()->GlyphSize(); }

void ClearRadioButtonImages() {
    if (gRadioImages) gRadioImages->Clear();
}

void FreeRadioButtonImages() { FreeAndNil(gRadioImages); }
