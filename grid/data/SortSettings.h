// SortSettings.h - TSortSettings, the sort column, direction, formats and header look a string grid sorts
// and paints its sort indicator with. The sorting itself is LxGridSort.cpp's; the text comparisons are
// SortCompare.h's.
#pragma once

#include "grid/data/SortCompare.h"
#include "grid/model/SettingFields.h"
#include "platform/rtl/Classes.h"
#include "platform/ui/Bitmap.h"

class TLxStringGrid;

enum TSortBlankPosition { blFirst, blLast };
HX_ENUM_INFO(TSortBlankPosition, blFirst, blLast)
enum TIndexSortKey { ikShift, ikCtrl };
HX_ENUM_INFO(TIndexSortKey, ikShift, ikCtrl)

#define HX_SORT_SETTINGS_FIELDS(X)                     \
    X(Integer, Column, -1)                             \
    X(TSortDirection, Direction, sdAscending)          \
    X(TSortDirection, InitSortDirection, sdAscending)  \
    X(bool, AutoFormat, true)                          \
    X(bool, Full, true)                                \
    X(bool, SingleColumn, false)                       \
    X(bool, NormalCellsOnly, false)                    \
    X(bool, IgnoreBlanks, false)                       \
    X(TSortBlankPosition, BlankPos, blFirst)           \
    X(bool, UndoSort, false)                           \
    X(bool, AutoColumnMerge, false)                    \
    X(bool, AutoSortForGrouping, true)                 \
    X(bool, FixedCols, false)                          \
    X(bool, IndexShow, false)                          \
    X(TIndexSortKey, IndexSortKey, ikShift)            \
    X(TColor, IndexColor, 0xFFFF)

class TSortSettings : public TPersistent {
    HX_CLASS(TSortSettings, TPersistent)
public:
    explicit TSortSettings(TLxStringGrid* grid);
    ~TSortSettings() override;
    static void Describe(TClassInfoBuilder& b);
    // Copies every property but IgnoreCase and SortOnVirtualCells; glyphs as bitmaps.
    void Assign(TPersistent* source) override;

    HX_SORT_SETTINGS_FIELDS(HX_SETTING_FIELD)
    bool IgnoreCase = false;
    bool SortOnVirtualCells = true;

    bool Show() const { return FShow; }
    void SetShow(bool value);
    Integer Row() const { return FRow; }
    // Raises Exception "Sort row should be smaller than number of fixed rows" above FixedRows.
    void SetRow(Integer value);
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor value) { SetHeader(FHeaderColor, value); }
    TColor HeaderColorTo() const { return FHeaderColorTo; }
    void SetHeaderColorTo(TColor value) { SetHeader(FHeaderColorTo, value); }
    TColor HeaderMirrorColor() const { return FHeaderMirrorColor; }
    void SetHeaderMirrorColor(TColor value) { SetHeader(FHeaderMirrorColor, value); }
    TColor HeaderMirrorColorTo() const { return FHeaderMirrorColorTo; }
    void SetHeaderMirrorColorTo(TColor value) { SetHeader(FHeaderMirrorColorTo, value); }
    // The four header colours without a repaint (the looks reset them).
    void ClearHeaderColors();

    TBitmap* UpGlyph() const { return FUpGlyph; }
    void SetUpGlyph(TBitmap* value) { FUpGlyph->Assign(value); }
    TBitmap* DownGlyph() const { return FDownGlyph; }
    void SetDownGlyph(TBitmap* value) { FDownGlyph->Assign(value); }
    TBitmap* IndexUpGlyph() const { return FIndexUpGlyph; }
    void SetIndexUpGlyph(TBitmap* value) { FIndexUpGlyph->Assign(value); }
    TBitmap* IndexDownGlyph() const { return FIndexDownGlyph; }
    void SetIndexDownGlyph(TBitmap* value) { FIndexDownGlyph->Assign(value); }

private:
    void SetHeader(TColor& field, TColor value);

    TLxStringGrid* FGrid;  // the owner
    bool FShow = false;
    Integer FRow = 0;
    TColor FHeaderColor = clNone;
    TColor FHeaderColorTo = clNone;
    TColor FHeaderMirrorColor = clNone;
    TColor FHeaderMirrorColorTo = clNone;
    TBitmap* FUpGlyph;
    TBitmap* FDownGlyph;
    TBitmap* FIndexUpGlyph;
    TBitmap* FIndexDownGlyph;
};
