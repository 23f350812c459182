// kvEditPainting.h - turning an editor's view info into pixels for everything but buttons and text: the
// process-wide cache of solid brushes every fill goes through, the layout step that fills the border,
// colour and theme fields of an editor view info, background, border and shadow in each border style or
// through the visual theme, and small routines several editors share (painter choice, hot colours, text
// flag conversion, accelerator stripping). The edit buttons' painting is kvEditButtonPainting.h.
#pragma once

#include <vector>

#include "editors/kvGraphics.h"
#include "editors/kvLookAndFeelPainters.h"
#include "editors/kvLookAndFeels.h"

class TkvCustomEditViewInfo;
class TkvCustomEditViewData;

// Solid brushes by colour, sorted, at most Capacity; the least used goes when full. System-colour
// references take the system's brushes and never enter the cache. A system colour change empties it.
// Deletes a brush; false when the system refuses (Windows refuses a brush still selected into a DC).
using TkvDeleteBrushFunction = bool (*)(HBRUSH brush);
bool DeleteBrushObject(HBRUSH brush);

class TkvSolidBrushCache : public TObject {
    HX_CLASS(TkvSolidBrushCache, TObject)
public:
    explicit TkvSolidBrushCache(Integer capacity = 128, TkvDeleteBrushFunction deleteBrush = &DeleteBrushObject);
    ~TkvSolidBrushCache() override;
    // Owned by the cache: use it at once and keep nothing.
    HBRUSH GetBrush(TColor color);
    void ReleaseBrushes();
    Integer Count() const { return static_cast<Integer>(FEntries.size()); }
    Integer Capacity() const { return FCapacity; }

private:
    struct TEntry {
        Cardinal Color;
        HBRUSH Brush;
        Cardinal UseCount;
    };
    void SystemPaletteChanged() { ReleaseBrushes(); }
    void DeleteBrush(HBRUSH brush);
    void RetryRefusedBrushes();
    Integer FCapacity;
    TkvDeleteBrushFunction FDeleteBrush;
    std::vector<HBRUSH> FRefusedBrushes;  // evicted while a DC still held them: deleted on a later try
    std::vector<TEntry> FEntries;         // sorted by colour, unsigned
    TkvSystemPaletteChangedNotifier* FPaletteNotifier;
};

HBRUSH GetSolidBrush(TColor color);
inline HBRUSH GetCachedSolidBrush(TkvCanvas*, TColor color) { return GetSolidBrush(color); }
TkvSolidBrushCache* SolidBrushCache();
void FillRectWithBrush(HDC dc, const TRect& r, HBRUSH brush);
// Fills outer except inner (nothing when outer is empty or equals inner; all of outer when inner is empty).
void FillFrameBetweenRects(TkvCanvas* canvas, const TRect& outer, const TRect& inner, HBRUSH brush);

TkvLookAndFeelPainterClass GetPainterClassFor(bool nativeStyle, TkvLookAndFeelKind kind);
TColor GetHotBorderColor(bool office11);
TColor GetFlatButtonHighlightColor(bool pressed, bool office11);
TColor GetHotLightColor();
// Text-output flags (kvEditTextUtils.h) and canvas text flags (kvGraphics.h), both ways.
Cardinal TextOutFlagsToCanvasFlags(Cardinal flags);
Cardinal CanvasFlagsToTextOutFlags(Cardinal flags);
// "&" marks drop and take the next character literally; a final "&" becomes "_".
String RemoveAccelChars(const String& text);

// The layout of an editor view info and its painting (defined with the view info, kvEditViewInfo.cpp).
void CalcEditViewInfoLayout(TkvCustomEditViewData* viewData, TkvCustomEditViewInfo* viewInfo);
Integer GetNativeEditState(TkvCustomEditViewData* viewData);
TRect GetEditBorderExtents(TkvCustomEditViewData* viewData);
TRect GetEditButtonAreaExtents(TkvCanvas* canvas, TkvCustomEditViewData* viewData);
void GetEditColors(TkvCustomEditViewData* viewData,
                   TkvCustomEditViewInfo* viewInfo,
                   TColor& backgroundColor,
                   TColor& textColor);
bool HasEditShadow(TkvCustomEditViewData* viewData);
TSize GetEditTextMargins(TkvCustomEditViewData* viewData);
// nativeContentMode: 0 the theme's content rectangle, 1 the bounds less 3 (right at the client's), 2 the client.
void PaintEditBackground(TkvCanvas* canvas,
                         TkvCustomEditViewInfo* viewInfo,
                         bool fillClientArea = true,
                         Integer nativeContentMode = 0);

void StartKvEditPainting();
void FinishKvEditPainting();
