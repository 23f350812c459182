// LxGridAutoSize.cpp - columns and rows sized to their contents, measured as the painting measures text
// (LxGridText.cpp) plus the room of cell graphics (LxGridGraphicSize.cpp). Every result stays inside the
// grid's limits: columns at least 10 pixels once the grid is loaded, rows at least the default row height
// the grid was loaded with; equal limits mean none.
#include <algorithm>

#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"

namespace {

constexpr Integer kTextOffset = 2;

}  // namespace

Integer TLxStringGrid::LimitColWidth(Integer width) const { return ClampToLimits(width, FLoadedOnce ? 10 : 0, 0); }

Integer TLxStringGrid::LimitRowHeight(Integer height) const { return ClampToLimits(height, FMinAutoRowHeight, 0); }

bool TLxStringGrid::InHorizontalMerge(Integer col, Integer row) const {
    return IsMergedCell(col, row) && CellSpan(col, row).X > 0;
}

bool TLxStringGrid::InVerticalMerge(Integer col, Integer row) const {
    return IsMergedCell(col, row) && CellSpan(col, row).Y > 0;
}

void TLxStringGrid::AutoSizeColumn(Integer col, bool growOnly) {
    if (col < 0 || col >= ColCount()) return;
    const Integer real = RealColIndex(col);
    Integer first = 0, last = RowCount() - 1;
    if (FColumnSize->Rows == arNormal) first = TBaseGrid::FixedRows(), last = RowCount() - FFixedFooters - 1;
    if (FColumnSize->Rows == arFixed) last = TBaseGrid::FixedRows() - 1;
    const bool filterGlyphs = FFilterDropDownAuto && GetColumnFilter(real);
    Integer widest = 0;
    for (Integer row = first; row <= last; ++row) {
        if (InHorizontalMerge(real, row)) continue;
        const TCellGraphic* graphic = GetCellGraphicAt(real, row);
        const Integer graphicWidth = GetCellGraphicSize(real, row).x;
        Integer w = graphicWidth + CellTextSize(real, row, false, false).x;
        if (FControlLook->DropDownAlwaysVisible() && HasComboBox(real, row)) w += 16;
        if (filterGlyphs && row == FFilterDropDownRow) w += 12;
        if (FSortSettings->Show() && row == FSortSettings->Row() && real == FSortSettings->Column) w += 10;
        if (graphic && graphic->CellHAlign == haFull) w = graphicWidth - 2 * GridLineWidth() - 2 - kTextOffset;
        widest = std::max(widest, w);
    }
    Integer width = CellHorzMargin() + widest + 2 * GridLineWidth() + 2;
    if (growOnly && ColWidths(col) >= width) return;
    UpdateAutoColumnSize(real, width);
    SetColWidths(col, LimitColWidth(width));
}

void TLxStringGrid::UpdateAutoColumnSize(Integer col, Integer& width) {
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, col, width);
}

void TLxStringGrid::AutoSizeColumnWithPadding(Integer col, Integer extra) {
    AutoSizeColumn(col, FAutoSizeGrowOnly);
    if (extra != 0 && col >= 0 && col < ColCount()) SetColWidths(col, LimitColWidth(ColWidths(col) + extra));
}

void TLxStringGrid::AutoSizeAllColumns(bool includeFixed, Integer extra) {
    const Integer first = includeFixed ? 0 : TBaseGrid::FixedCols();
    const Integer last = includeFixed ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    for (Integer col = first; col <= last; ++col) AutoSizeColumnWithPadding(col, extra);
}

// The cell's font as its painting takes it, the zoom included.
void TLxStringGrid::ApplyMeasureFont(Integer col, Integer row) {
    TBrush brush;
    ApplyCellFont(RealColIndex(col), col, row, &brush, Canvas()->Font(), 0);
    Canvas()->Font()->SetSize(Canvas()->Font()->Size() + FZoomStep);
}

void TLxStringGrid::AutoSizeRow(Integer row, bool growOnly) {
    if (row < 0 || row >= RowCount()) return;
    const bool allVisible = VisibleRowCount() + TBaseGrid::FixedRows() >= RowCount();
    Integer tallest = 0;
    for (Integer col = 0; col < ColCount(); ++col) {
        const Integer real = RealColIndex(col);
        if (InVerticalMerge(real, row) || FIgnoredColumns->HasValue(real)) continue;
        Integer h = 0;
        const TCellType type = GetCellType(real, row);
        if (IsCoveredCell(real, row)) {
            h = 0;
        } else if (type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRadioButton) {
            h = DefaultRowHeight();
        } else {
            ApplyMeasureFont(col, row);
            Integer textHeight = CellTextSize(real, row, false, FWordWrapSetting).y;
            Integer graphicHeight = GetCellGraphicSize(real, row).y;
            const TCellGraphic* graphic = GetCellGraphicAt(real, row);
            if (graphic && graphic->CellVAlign == vaFull) graphicHeight = GetCells(real, row).empty() ? DefaultRowHeight() : 0;
            h = textHeight + graphicHeight;
        }
        tallest = std::max(tallest, h);
    }
    const Integer height = CellVertMargin() + tallest + 2 * GridLineWidth();
    if (growOnly && RowHeights(row) >= height) return;
    SetRowHeights(row, LimitRowHeight(height));
    const bool typing = FSizeWhileTyping->Height && InplaceEditor() && InplaceEditor()->Visible();
    if (typing && allVisible && VisibleRowCount() + TBaseGrid::FixedRows() < RowCount()) {
        ShowEditor();
        if (auto* editor = InplaceEditor()) editor->Deselect();
    }
}

void TLxStringGrid::AutoSizeRowWithPadding(Integer row, Integer extra) {
    AutoSizeRow(row, FAutoSizeGrowOnly);
    if (extra != 0 && row >= 0 && row < RowCount()) SetRowHeights(row, LimitRowHeight(RowHeights(row) + extra));
}

void TLxStringGrid::SizeRowToLines(Integer row, Integer lines, Integer extra) {
    ApplyMeasureFont(TBaseGrid::FixedCols(), row);
    const Integer h = Canvas()->TextHeight("gh");
    SetRowHeights(row, LimitRowHeight(extra + lines * (h + h / 8)));
}

void TLxStringGrid::AutoSizeCells(bool allCells, Integer extraWidth, Integer extraHeight) {
    BeginUpdate();
    struct TEnd {
        TLxStringGrid* Grid;
        ~TEnd() { Grid->EndUpdate(); }
    } end{this};
    const Integer firstCol = allCells ? 0 : TBaseGrid::FixedCols(), firstRow = allCells ? 0 : TBaseGrid::FixedRows();
    for (Integer col = firstCol; col < ColCount(); ++col) {
        const Integer real = RealColIndex(col);
        Integer running = FAutoSizeGrowOnly ? ColWidths(col) : 0;
        for (Integer row = firstRow; row < RowCount(); ++row) {
            ApplyMeasureFont(col, row);
            const TPoint text = CellTextSize(real, row, false, false);
            const TPoint graphic = GetCellGraphicSize(real, row);
            const Integer w = LimitColWidth(text.x + graphic.x + extraWidth + kTextOffset);
            const Integer h = LimitRowHeight(text.y + graphic.y + extraHeight + kTextOffset);
            if (!InHorizontalMerge(real, row) && w > running) {
                running = w;
                SetColWidths(col, w);
            }
            if (!InVerticalMerge(real, row) && h > RowHeights(row)) SetRowHeights(row, h);
        }
    }
}

void TLxStringGrid::SetAutoSize(bool value) {
    FAutoSize = value;
    if (value && !Loading()) AutoSizeAllColumns(false, 10);
}
