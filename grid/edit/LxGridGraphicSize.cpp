// LxGridGraphicSize.cpp - the room a cell's graphic needs, for automatic sizing: beside the text (the
// graphic's alignment puts it before, after, above or under the text, or the cell has no text) it counts
// in full, over the text it counts only where it must. The scaled form serves sizing at a zoom scale.
#include <algorithm>
#include <cmath>

#include "grid/model/LxGrid.h"
#include "platform/ui/Icon.h"

TPoint TLxStringGrid::GetCellGraphicSize(Integer col, Integer row) { return GraphicSize(col, row, nullptr); }

TPoint TLxStringGrid::GetCellGraphicSizeScaled(Integer col, Integer row, double scale, Integer cellWidth, Integer cellHeight) {
    const TGraphicScale scaled{scale, cellWidth, cellHeight};
    return GraphicSize(col, row, &scaled);
}

TPoint TLxStringGrid::GraphicSize(Integer col, Integer row, const TGraphicScale* scaled) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic) return TPoint{0, 0};
    const String text = GetCells(col, row);
    const bool besideW = graphic->CellHAlign == haBeforeText || graphic->CellHAlign == haAfterText || text.empty();
    const bool besideH = graphic->CellVAlign == vaUnderText || graphic->CellVAlign == vaAboveText || text.empty();
    const TSize merged = MergedCellSize(DisplColIndex(col), row);
    Integer w = 0, h = 0;
    bool stretch = !scaled;
    Canvas()->Font()->Assign(Font());
    switch (graphic->CellType) {
        case ctBitmap:
            if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap)) {
                w = scaled || besideW ? bitmap->Width() : 0;
                h = scaled || besideH ? bitmap->Height() : 0;
            }
            break;
        case ctIcon:
            if (graphic->CellIcon) {
                w = scaled || besideW ? graphic->CellIcon->Width() : 0;
                h = graphic->CellIcon->Height();
            }
            break;
        case ctImageList:
        case ctDataImage:
            if (FGridImages) {
                const bool full = scaled && graphic->CellType == ctDataImage;
                w = full || besideW ? FGridImages->Width() : 0;
                h = scaled || besideH ? FGridImages->Height() : 0;
            }
            break;
        case ctCheckBox:
        case ctDataCheckBox:
        case ctVirtCheckBox:
        case ctRowCheckBox:
            w = h = FControlLook->CheckSize();
            break;
        case ctRadio:
            if (auto* options = dynamic_cast<TStrings*>(graphic->CellBitmap)) {
                const Integer lineHeight = Canvas()->TextHeight("gh");
                if (graphic->CellBoolean) {
                    for (Integer i = 0; i < options->Count(); ++i) w += Canvas()->TextWidth(options->Get(i)) + 12;
                    h = lineHeight;
                } else {
                    w = 12;
                    for (Integer i = 0; i < options->Count(); ++i) w = std::max(w, Canvas()->TextWidth(options->Get(i)) + 12);
                    h = options->Count() * std::max(16, lineHeight);
                }
            }
            break;
        case ctImages:
            if (auto* list = dynamic_cast<TIntList*>(graphic->CellBitmap); list && FGridImages) {
                w = graphic->CellBoolean ? list->Count() * FGridImages->Width() : FGridImages->Width();
                h = graphic->CellBoolean ? FGridImages->Height() : list->Count() * FGridImages->Height();
            }
            break;
        case ctPicture:
        case ctFilePicture:
            if (scaled) {
                graphic->FitPicture(scaled->CellWidth, scaled->CellHeight, w, h);
                w = Integer(std::lround(w / scaled->Scale));
                h = Integer(std::lround(h / scaled->Scale));
            } else {
                graphic->FitPicture(merged.cx, merged.cy, w, h);
            }
            break;
        case ctButton:
        case ctBitButton: {
            w = graphic->CellIndex & 0xFFFF;
            h = (graphic->CellIndex >> 16) & 0xFFFF;
            if (scaled) break;
            const bool heightCounts = graphic->CellVAlign == vaUnderText || graphic->CellVAlign == vaAboveText;
            if (!text.empty()) {
                if (graphic->CellHAlign == haCenter) w = 0;
                if (graphic->CellHAlign == haFull) w = Canvas()->TextWidth(graphic->CellText) + 4;
                if (heightCounts)
                    w = 0;
                else
                    h = 0;
            } else if (graphic->CellHAlign == haFull) {
                w = Canvas()->TextWidth(graphic->CellText) + 4;
                stretch = graphic->CellText.empty();
            }
            break;
        }
        case ctNode:
            if (scaled) w = h = 20;
            break;
        case ctProgressPie:
            w = h = 20;
            break;
        case ctProgress:
        case ctXPProgress:
            if (scaled) w = ColWidths(DisplColIndex(col)), h = RowHeights(row);
            break;
        case ctInterface:
            if (auto* drawn = dynamic_cast<ICellGraphicObject*>(graphic->CellBitmap)) {
                w = drawn->GraphicWidth();
                h = drawn->GraphicHeight();
                if (scaled && w == 0) w = merged.cx;
                if (scaled && h == 0) h = merged.cy;
            }
            break;
        case ctRadioButton:
            w = h = FControlLook->RadioSize();
            break;
        case ctShape:
            if (scaled) w = h = RowHeights(row) - 2 * kTextMargin;
            break;
        case ctRating:
            if (!scaled) w = graphic->CellAngle * 18, h = 16;
            stretch = false;
            break;
        default:
            break;
    }
    if (stretch && graphic->CellVAlign == vaFull) h = merged.cy;
    if (stretch && graphic->CellHAlign == haFull) w = merged.cx;
    return TPoint{w, h};
}
