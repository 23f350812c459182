// kvEditPainting.cpp - the brush cache and the small painting routines the editors share.
#include "editors/kvEditPainting.h"

#include <algorithm>

#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "editors/kvEditTextUtils.h"
#include "platform/ui/Services.h"

namespace {

constexpr Cardinal kFirstSystemColor = 0xFF000000u, kLastSystemColor = 0xFF00001Eu;

TkvSolidBrushCache* gBrushCache = nullptr;
HBRUSH gSystemBrushes[31] = {};
bool gSystemBrushesReady = false;
bool gHotLightSupported = false;
Integer gStartCount = 0;

}  // namespace

HX_CLASS_IMPL(TkvSolidBrushCache)

TkvSolidBrushCache::TkvSolidBrushCache(Integer capacity)
    : FCapacity(capacity), FPaletteNotifier(new TkvSystemPaletteChangedNotifier(true)) {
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
        DeleteObject(least->Brush);
        const auto position = at - FEntries.begin() - (before ? 1 : 0);
        FEntries.erase(least);
        at = FEntries.begin() + position;
    }
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(color)));
    FEntries.insert(at, TEntry{key, brush, 0});
    return brush;
}

void TkvSolidBrushCache::ReleaseBrushes() {
    for (const TEntry& entry : FEntries) DeleteObject(entry.Brush);
    FEntries.clear();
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
        case lfFlat: return TkvFlatLookAndFeelPainter::Instance();
        case lfStandard: return TkvStandardLookAndFeelPainter::Instance();
        case lfOffice11: return TkvOffice11LookAndFeelPainter::Instance();
        default: return TkvUltraFlatLookAndFeelPainter::Instance();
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

void StartKvEditPainting() {
    if (gStartCount++ > 0) return;
    for (Integer i = 0; i < 31; ++i) gSystemBrushes[i] = GetSysColorBrush(i);
    gSystemBrushesReady = true;
    gBrushCache = new TkvSolidBrushCache;
    // COLOR_HOTLIGHT came with Windows 98 and 2000; the rule keeps later systems to blue, as the look
    // was designed.
    const TSystemFacts facts = Services().SystemFacts();
    gHotLightSupported = facts.WindowsMajor == 5;
}

void FinishKvEditPainting() {
    if (--gStartCount > 0) return;
    FreeAndNil(gBrushCache);
    gSystemBrushesReady = false;
}
