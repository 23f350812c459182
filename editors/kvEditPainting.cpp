// kvEditPainting.cpp - the brush cache and the small painting routines the editors share.
#include "editors/kvEditPainting.h"

#include <algorithm>

#include "editors/kvEditTextUtils.h"
#include "editors/kvEditViewInfo.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/Services.h"

namespace {

constexpr Cardinal kFirstSystemColor = 0xFF000000u, kLastSystemColor = 0xFF00001Eu;

TkvSolidBrushCache* gBrushCache = nullptr;
HBRUSH gSystemBrushes[31] = {};
bool gSystemBrushesReady = false;
bool gHotLightSupported = false;
Integer gEditPaintingStartCount = 0;

}  // namespace

HX_CLASS_IMPL(TkvSolidBrushCache)

bool DeleteBrushObject(HBRUSH brush) { return DeleteObject(brush) != FALSE; }

TkvSolidBrushCache::TkvSolidBrushCache(Integer capacity, TkvDeleteBrushFunction deleteBrush)
    : FCapacity(capacity), FDeleteBrush(deleteBrush), FPaletteNotifier(new TkvSystemPaletteChangedNotifier(true)) {
    FPaletteNotifier->OnPaletteChanged = TkvPaletteChangedEvent::Of<&TkvSolidBrushCache::SystemPaletteChanged>(this);
}

TkvSolidBrushCache::~TkvSolidBrushCache() {
    delete FPaletteNotifier;
    ReleaseBrushes();
}

HBRUSH TkvSolidBrushCache::GetBrush(TColor color) {
    const Cardinal key = Cardinal(color);
    if (gSystemBrushesReady && key >= kFirstSystemColor && key <= kLastSystemColor)
        return gSystemBrushes[key - kFirstSystemColor];
    auto at = std::lower_bound(FEntries.begin(), FEntries.end(), key,
                               [](const TEntry& e, Cardinal c) { return e.Color < c; });
    if (at != FEntries.end() && at->Color == key) {
        ++at->UseCount;
        return at->Brush;
    }
    if (Integer(FEntries.size()) >= FCapacity && !FEntries.empty()) {
        auto least = std::min_element(FEntries.begin(), FEntries.end(),
                                      [](const TEntry& a, const TEntry& b) { return a.UseCount < b.UseCount; });
        const bool before = least < at;
        RetryRefusedBrushes();
        DeleteBrush(least->Brush);
        const auto position = at - FEntries.begin() - (before ? 1 : 0);
        FEntries.erase(least);
        at = FEntries.begin() + position;
    }
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(color)));
    FEntries.insert(at, TEntry{key, brush, 0});
    return brush;
}

void TkvSolidBrushCache::ReleaseBrushes() {
    RetryRefusedBrushes();
    for (const TEntry& entry : FEntries)
        DeleteBrush(entry.Brush);
    FEntries.clear();
}

void TkvSolidBrushCache::DeleteBrush(HBRUSH brush) {
    if (!FDeleteBrush(brush)) FRefusedBrushes.push_back(brush);
}

void TkvSolidBrushCache::RetryRefusedBrushes() {
    std::erase_if(FRefusedBrushes, [this](HBRUSH brush) { return FDeleteBrush(brush); });
}

TkvSolidBrushCache* SolidBrushCache() { return gBrushCache; }

HBRUSH GetSolidBrush(TColor color) { return gBrushCache->GetBrush(color); }

void FillRectWithBrush(HDC dc, const TRect& r, HBRUSH brush) { FillRect(dc, &r, brush); }

void FillFrameBetweenRects(TkvCanvas* canvas, const TRect& outer, const TRect& inner, HBRUSH brush) {
    if (IsRectEmptyEx(outer) || RectsEqual(outer, inner)) return;
    HDC dc = canvas->Handle();
    if (IsRectEmptyEx(inner)) return FillRectWithBrush(dc, outer, brush);
    FillRectWithBrush(dc, {outer.left, outer.top, inner.left, outer.bottom}, brush);
    FillRectWithBrush(dc, {inner.left, outer.top, inner.right, inner.top}, brush);
    FillRectWithBrush(dc, {inner.right, outer.top, outer.right, outer.bottom}, brush);
    FillRectWithBrush(dc, {inner.left, inner.bottom, inner.right, outer.bottom}, brush);
}

TkvLookAndFeelPainterClass GetPainterClassFor(bool nativeStyle, TkvLookAndFeelKind kind) {
    if (nativeStyle && ThemesAvailable(0)) return TkvWinXPLookAndFeelPainter::Instance();
    switch (kind) {
        case lfFlat:
            return TkvFlatLookAndFeelPainter::Instance();
        case lfStandard:
            return TkvStandardLookAndFeelPainter::Instance();
        case lfOffice11:
            return TkvOffice11LookAndFeelPainter::Instance();
        default:
            return TkvUltraFlatLookAndFeelPainter::Instance();
    }
}

TColor GetHotBorderColor(bool office11) { return office11 ? Office11Colors().SelectedBorderColor : clHighlight; }

TColor GetFlatButtonHighlightColor(bool pressed, bool office11) {
    const TkvCustomLookAndFeelPainter* painter =
        office11 ? static_cast<const TkvCustomLookAndFeelPainter*>(TkvOffice11LookAndFeelPainter::Instance())
                 : TkvUltraFlatLookAndFeelPainter::Instance();
    return painter->ButtonFaceColor(pressed ? kvbsPressed : kvbsHot);
}

TColor GetHotLightColor() { return gHotLightSupported ? TColor(GetSysColor(COLOR_HOTLIGHT)) : TColor(0xFF0000); }

Cardinal TextOutFlagsToCanvasFlags(Cardinal flags) {
    Cardinal result = 0;
    if ((flags & kvtoAlignMask) == kvtoCenterX) result |= kvtfCenterX;
    if ((flags & kvtoAlignMask) == kvtoRight) result |= kvtfRight;
    if ((flags & kvtoVertMask) == kvtoCenterY) result |= kvtfCenterY;
    if ((flags & kvtoVertMask) == kvtoBottom) result |= kvtfBottom;
    if (flags & kvtoSingleLine) result |= kvtfSingleLine;
    return result;
}

Cardinal CanvasFlagsToTextOutFlags(Cardinal flags) {
    Cardinal result = 0;
    if (flags & kvtfCenterX) result |= kvtoCenterX;
    if (flags & kvtfRight) result |= kvtoRight;
    if (flags & kvtfCenterY) result |= kvtoCenterY;
    if (flags & kvtfBottom) result |= kvtoBottom;
    if (flags & kvtfSingleLine) result |= kvtoSingleLine;
    return result;
}

String RemoveAccelChars(const String& text) {
    String result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
            continue;
        }
        if (i + 1 == text.size()) {
            result += '_';
            break;
        }
        result += text[++i];
    }
    return result;
}

// --- Layout of an editor view info ---

namespace {

TRect ShrunkBy(const TRect& r, const TRect& widths) {
    return {r.left + widths.left, r.top + widths.top, r.right - widths.right, r.bottom - widths.bottom};
}

bool NativeFor(TkvCustomEditViewData* viewData) {
    return viewData->Properties->PropertiesClass().IsNativeStyle(viewData->Style->LookAndFeel());
}

}  // namespace

void CalcEditViewInfoLayout(TkvCustomEditViewData* viewData, TkvCustomEditViewInfo* viewInfo) {
    viewInfo->NativeStyle = viewData->NativeStyle;
    viewInfo->NativeState = viewData->NativeStyle ? GetNativeEditState(viewData) : 0;
    viewInfo->BorderExtent = viewData->GetBorderExtents();
    viewInfo->BorderRect = ShrunkBy(viewInfo->Bounds, viewInfo->BorderExtent);
    viewInfo->ShadowRect = ShrunkBy(viewInfo->Bounds, GetEditBorderExtents(viewData));
    const TRect& offsets = viewData->ContentOffsets;
    viewInfo->HasContentOffsets = offsets.left || offsets.top || offsets.right || offsets.bottom;
    if (!viewData->IsInplace) viewInfo->BorderColor = viewData->CalcBorderColor();
    TColor background = clWindow;
    GetEditColors(viewData, viewInfo, background, viewInfo->TextColor);
    viewInfo->SetBackgroundColor(background);
}

Integer GetNativeEditState(TkvCustomEditViewData* viewData) {
    if (!viewData->Enabled) return 4;
    if (viewData->Properties->ReadReadOnly()) return 6;
    if (viewData->Focused) return 5;
    return (viewData->ContainerState & cstHot) ? 2 : 1;
}

TRect GetEditBorderExtents(TkvCustomEditViewData* viewData) {
    if (viewData->IsInplace) return viewData->ContentOffsets;
    TkvCustomEditStyle* style = viewData->Style;
    TRect r{0, 0, 0, 0};
    const bool native = NativeFor(viewData);
    if (style->TransparentBorder()) {
        r = {2, 2, 2, 2};
    } else if (!style->HasBorder() || (native && style->ReadBorderStyle() == ebsNone)) {
        r = {0, 0, 0, 0};
    } else if (native) {
        r = {2, 2, 2, 2};
    } else {
        const Integer w = BorderWidthByStyle(TkvContainerBorderStyle(viewData->GetEditBorderStyle()));
        const TkvBorders edges = style->Edges();
        r = {HasBorder(edges, bLeft) ? w : 0, HasBorder(edges, bTop) ? w : 0, HasBorder(edges, bRight) ? w : 0,
             HasBorder(edges, bBottom) ? w : 0};
    }
    if (HasEditShadow(viewData)) {
        r.right += 3;
        r.bottom += 3;
    }
    return r;
}

TRect GetEditButtonAreaExtents(TkvCanvas*, TkvCustomEditViewData* viewData) {
    if (viewData->IsInplace) return viewData->ContentOffsets;
    if (!viewData->NativeStyle) return GetEditBorderExtents(viewData);
    TkvCustomEditStyle* style = viewData->Style;
    const bool borderless = style->ReadBorderStyle() == ebsNone;
    if (!borderless) {
        RECT content{0, 0, 100, 100};
        if (HTHEME theme = GetThemeHandle(tcEdit))
            kwtheme::GetThemeBackgroundContentRect(theme, nullptr, 1, 1, RECT{0, 0, 100, 100}, content);
        return {content.left, content.top, 100 - content.right, 100 - content.bottom};
    }
    return style->TransparentBorder() ? TRect{2, 2, 2, 2} : TRect{0, 0, 0, 0};
}

void GetEditColors(TkvCustomEditViewData* viewData,
                   TkvCustomEditViewInfo* viewInfo,
                   TColor& backgroundColor,
                   TColor& textColor) {
    textColor = viewData->Style->TextColor();
    backgroundColor = viewData->Style->Color();
    if (!viewData->NativeStyle || viewData->Enabled) return;
    COLORREF fill;
    if (HTHEME theme = GetThemeHandle(tcEdit))
        if (SUCCEEDED(kwtheme::GetThemeColor(theme, 1, viewInfo->NativeState, 3802, fill)))
            backgroundColor = TColor(fill);
}

bool HasEditShadow(TkvCustomEditViewData* viewData) { return viewData->Style->Shadow() && !NativeFor(viewData); }

TSize GetEditTextMargins(TkvCustomEditViewData* viewData) {
    if (!viewData->IsInplace) return {3, 4};
    return {3, NativeFor(viewData) ? 3 : 2};
}

// --- Background, border and buttons ---

namespace {

void PaintThemedEditBorder(TkvCanvas* canvas,
                           TkvCustomEditViewInfo* viewInfo,
                           bool fillClientArea,
                           Integer nativeContentMode,
                           HBRUSH brush) {
    HDC dc = canvas->Handle();
    if (viewInfo->IsInplace || viewInfo->EditBorderStyle == ebsNone) {
        if (!viewInfo->Transparent) FillRectWithBrush(dc, viewInfo->Bounds, brush);
        return;
    }
    const TRect r = viewInfo->Bounds;
    HTHEME theme = GetThemeHandle(tcEdit);
    TRect content = r;
    if (nativeContentMode == 0) {
        RECT c = r;
        if (theme) kwtheme::GetThemeBackgroundContentRect(theme, dc, 1, viewInfo->NativeState, r, c);
        content = c;
    } else if (nativeContentMode == 1) {
        content = InflatedRect(r, -3, -3);
        content.right = viewInfo->ClientRect.right - 1;
    } else {
        content = viewInfo->ClientRect;
    }
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
    if (theme) kwtheme::DrawThemeBackground(theme, dc, 1, viewInfo->NativeState, r);
    RestoreDC(dc, saved);
    if (viewInfo->Transparent) return;
    if (!fillClientArea && nativeContentMode != 2) {
        FillFrameBetweenRects(canvas, content, viewInfo->BorderRect, brush);
        content = viewInfo->BorderRect;
    }
    if (fillClientArea) FillRectWithBrush(dc, content, brush);
}

void PaintDrawnEditBorder(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, bool fillClientArea, HBRUSH brush) {
    const Integer w = BorderWidthByStyle(TkvContainerBorderStyle(viewInfo->EditBorderStyle));
    const TkvBorders edges = viewInfo->Edges;
    TRect r = viewInfo->BorderRect;
    r.left -= w;
    r.top -= w;
    if (HasBorder(edges, bRight)) r.right += w;
    if (HasBorder(edges, bBottom)) r.bottom += w;
    if (viewInfo->Shadow) DrawShadow(canvas, r);
    if (!HasBorder(edges, bRight)) r.right += w;
    if (!HasBorder(edges, bBottom)) r.bottom += w;
    switch (viewInfo->EditBorderStyle) {
        case ebsSingle:
        case ebsThick:
            canvas->FrameRect(r, viewInfo->BorderColor, w);
            break;
        case ebsFlat:
            canvas->DrawBevel(r, true, true, edges);
            canvas->FrameRect(InflatedRect(r, -1, -1), clBtnFace);
            break;
        case ebs3D:
            canvas->DrawBevel(r, true, true, edges);
            canvas->DrawFrameColors(InflatedRect(r, -1, -1), cl3DDkShadow, cl3DLight, edges);
            break;
        default:
            break;
    }
    HDC dc = canvas->Handle();
    if (viewInfo->IsInplace) {
        if (viewInfo->Transparent) return;
        if (fillClientArea) return FillRectWithBrush(dc, viewInfo->Bounds, brush);
        if (viewInfo->HasContentOffsets) FillFrameBetweenRects(canvas, viewInfo->Bounds, viewInfo->BorderRect, brush);
        return;
    }
    if (fillClientArea && !viewInfo->Transparent) FillRectWithBrush(dc, viewInfo->BorderRect, brush);
}

bool ReachesOutside(const TRect& r, const TRect& border) {
    return r.left < border.left || r.top < border.top || r.right > border.right || r.bottom > border.bottom;
}

}  // namespace

void PaintEditBackground(TkvCanvas* canvas,
                         TkvCustomEditViewInfo* viewInfo,
                         bool fillClientArea,
                         Integer nativeContentMode) {
    HBRUSH brush = GetSolidBrush(viewInfo->BackgroundColor());
    HDC dc = canvas->Handle();
    const bool hasButtons = viewInfo->ButtonCount() > 0;
    Integer saved = 0;
    if (hasButtons && !viewInfo->Button(0)->BackgroundPartiallyTransparent) {
        saved = SaveDC(dc);
        for (const auto& button : viewInfo->Buttons) {
            const TRect& b = button->VisibleBounds;
            ExcludeClipRect(dc, b.left, b.top, b.right, b.bottom);
        }
    }
    if (viewInfo->NativeStyle)
        PaintThemedEditBorder(canvas, viewInfo, fillClientArea, nativeContentMode, brush);
    else
        PaintDrawnEditBorder(canvas, viewInfo, fillClientArea, brush);
    if (!hasButtons) return;
    if (saved) RestoreDC(dc, saved);
    for (Integer i = 0; i < viewInfo->ButtonCount(); ++i) {
        TkvEditButtonViewInfo* button = viewInfo->Button(i);
        button->BackgroundColor = viewInfo->BackgroundColor();
        if (IsRectEmptyEx(button->VisibleBounds)) continue;
        TkvRegion* clip = nullptr;
        if (ReachesOutside(button->Bounds, viewInfo->BorderRect)) {
            clip = canvas->GetClipRegion();
            canvas->IntersectClipArea(button->VisibleBounds);
        }
        TkvFinally restoreClip([&] {
            if (clip) canvas->SetClipRegion(clip, roSet);
        });
        viewInfo->PaintButton(canvas, i);
    }
}

void StartKvEditPainting() {
    if (gEditPaintingStartCount++ > 0) return;
    for (Integer i = 0; i < 31; ++i)
        gSystemBrushes[i] = GetSysColorBrush(i);
    gSystemBrushesReady = true;
    gBrushCache = new TkvSolidBrushCache;
    // COLOR_HOTLIGHT came with Windows 98 and 2000; the rule keeps later systems to blue, as the look
    // was designed.
    const TSystemFacts facts = Services().SystemFacts();
    gHotLightSupported = facts.WindowsMajor == 5;
}

void FinishKvEditPainting() {
    if (--gEditPaintingStartCount > 0) return;
    FreeAndNil(gBrushCache);
    gSystemBrushesReady = false;
}
