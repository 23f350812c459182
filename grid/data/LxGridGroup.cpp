// LxGridGroup.cpp - grouping rows: runs of equal values in a column become groups, each under an inserted
// header row that shows the value and carries a node spanning the header and its rows, optionally followed
// by a summary row. GroupSorted groups a plain grid (sorting it first) and removes the grouped column;
// UnGroup gives the grid back. Group and RemoveGroupLevel add and take away a level inside a grouping.
//
//   not grouped --GroupSorted--> grouped on a column --UnGroup--> not grouped
#include "grid/data/Grouping.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"

namespace {

// A value no cell holds: the first row always opens a group.
const String kNoGroup("\xFF\xFE");

}  // namespace

void TLxStringGrid::SetGrouping(TGrouping* value) { FGrouping->Assign(value); }

// Header or summary colours, each only when set: on the merged text cell, or on the whole row.
void TLxStringGrid::ColourGroupRow(Integer row, Integer mergedCol, TColor color, TColor colorTo, TColor textColor) {
    if (mergedCol >= 0) {
        if (color != clNone) SetCellColor(mergedCol, row, color);
        if (colorTo != clNone) SetCellColorTo(mergedCol, row, colorTo);
        if (textColor != clNone) SetCellFontColor(mergedCol, row, textColor);
        return;
    }
    if (color != clNone) SetRowColor(row, color);
    if (colorTo != clNone) SetRowColorTo(row, colorTo);
    if (textColor != clNone) SetRowFontColor(row, textColor);
}

void TLxStringGrid::ColourHeaderRow(Integer row) {
    if (!FGrouping->MergeHeader)
        ColourGroupRow(row, -1, FGrouping->HeaderColor, FGrouping->HeaderColorTo, FGrouping->HeaderTextColor);
}

// A summary row inserted at row, for the group that ends above it.
void TLxStringGrid::InsertSummaryRow(Integer row) {
    InsertRows(row, 1, true);
    SetSummaryRow(RealRowIndex(row));
    if (!FGrouping->MergeSummary)
        ColourGroupRow(row, -1, FGrouping->SummaryColor, FGrouping->SummaryColorTo, FGrouping->SummaryTextColor);
}

void TLxStringGrid::SaveGroupColumn(Integer col) {
    FGroupColumn = col;
    FGroupSavedWidth = ColWidths(DisplColIndex(col));
    FGroupSavedHeader = TBaseGrid::FixedRows() > 0 ? GetRawCell(col, 0) : String();
    FGroupSavedFooter = FFixedFooters > 0 ? GetRawCell(col, RowCount() - 1) : String();
}

void TLxStringGrid::GroupSorted(Integer col) {
    PassEditGate(TCellShift::Loses());
    if (col < TBaseGrid::FixedCols()) return;
    if (FGroupColumn >= 0) UnGroup();
    if (RowCount() - FFixedFooters <= TBaseGrid::FixedRows()) return;
    BeginUpdate();
    struct TEnd {
        TLxStringGrid* Grid;
        ~TEnd() { Grid->EndUpdate(); }
    } end{this};
    SaveGroupColumn(col);
    const Integer textCol = col == 1 ? 2 : 1;
    if (FSortSettings->AutoSortForGrouping) {
        FSortSettings->Column = col;
        QSort();
    }
    Integer header = -1, groups = 0;
    // Closes the group opened last at row end; the summary of the group before it goes above its header.
    auto close = [&](Integer& end) {
        if (header < 0) return;
        if (groups > 1 && FGrouping->Summary) {
            InsertSummaryRow(header);
            ++header;
            ++end;
        }
        AddNode(RealRowIndex(header), end - header);
    };
    String current = kNoGroup;
    Integer row = TBaseGrid::FixedRows();
    while (row < RowCount() - FFixedFooters) {
        const String value = GetRawCell(col, row);
        if (value == current) {
            ++row;
            continue;
        }
        close(row);
        InsertRows(row, 1, true);
        SetCells(textCol, row, value);
        ColourHeaderRow(row);
        header = row;
        ++groups;
        current = value;
        row += 2;
    }
    row = RowCount() - FFixedFooters;
    close(row);
    if (header < 0) AddNode(RealRowIndex(TBaseGrid::FixedRows()), 1);
    if (FGrouping->Summary) InsertSummaryRow(RowCount() - FFixedFooters);
    RemoveCols(col, 1);
    MergeGroupRows();
    if (FCellNode->ExpandOne)
        for (Integer r = TBaseGrid::FixedRows(); r < RowCount(); ++r)
            if (IsNodeRow(r)) {
                ExpandNode(RealRowIndex(r));
                break;
            }
    if (Row() >= RowCount() || Col() >= ColCount()) FocusCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
    SelectSingleCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
}

// Header rows (and summary rows) become one cell from the text column to the last column.
void TLxStringGrid::MergeGroupRows() {
    const bool summaries = FGrouping->MergeSummary && FGrouping->Summary;
    if (!FGrouping->MergeHeader && !summaries) return;
    for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row) {
        if (FGrouping->MergeHeader && IsNodeRow(row)) {
            MergeCells(1, row, ColCount() - 1, 1);
            ColourGroupRow(row, 1, FGrouping->HeaderColor, FGrouping->HeaderColorTo, FGrouping->HeaderTextColor);
        } else if (summaries && IsSummaryRow(row)) {
            MergeCells(1, row, ColCount() - 1, 1);
            ColourGroupRow(row, 1, FGrouping->SummaryColor, FGrouping->SummaryColorTo, FGrouping->SummaryTextColor);
        }
    }
}

// A header or summary row goes: its merge split (or its row colours taken back), its texts cleared, removed.
void TLxStringGrid::DropGroupRow(Integer row, bool merged, Integer mergedCol) {
    if (merged) {
        SplitCells(mergedCol, row);
    } else {
        SetRowColor(row, clNone);
        SetRowColorTo(row, clNone);
        SetRowFontColor(row, clNone);
    }
    ClearRect(0, row, TotalColCount() - 1, row);
    DeleteRowRange(row, 1, false);
}

void TLxStringGrid::UnGroup() {
    PassEditGate(TCellShift::Loses());
    if (FGroupColumn <= 0) return;
    ExpandAll();
    const Integer col = FGroupColumn;
    const Integer textCol = col == 1 ? 2 : 1;
    InsertCols(col, 1);
    SetColWidths(DisplColIndex(col), FGroupSavedWidth);
    if (TBaseGrid::FixedRows() > 0) SetCells(col, 0, FGroupSavedHeader);
    if (FFixedFooters > 0) SetCells(col, RowCount() - 1, FGroupSavedFooter);
    String value;
    Integer row = TBaseGrid::FixedRows();
    while (row <= RowCount() - FFixedFooters - 1) {
        if (!IsNodeRow(row)) {
            SetCells(col, row, value);
            ++row;
            continue;
        }
        const Integer summary = row + NodeSpan(row);
        if (FGrouping->Summary && summary < RowCount() && IsSummaryRow(summary)) {
            DropGroupRow(summary, FGrouping->MergeSummary, textCol);
        }
        value = GetRawCell(textCol, row);
        RemoveNode(RealRowIndex(row));
        FreeCellProperties(0, row);
        DropGroupRow(row, FGrouping->MergeHeader, textCol);
    }
    FGroupColumn = -1;
    Invalidate();
}

void TLxStringGrid::Group(Integer col) {
    PassEditGate(TCellShift::Loses());
    if (col < TBaseGrid::FixedCols()) return;
    BeginUpdate();
    struct TEnd {
        TLxStringGrid* Grid;
        ~TEnd() { Grid->EndUpdate(); }
    } end{this};
    SaveGroupColumn(col);
    const Integer textCol = col + 1;
    Integer opened = -1;
    auto close = [&](Integer end) {
        if (opened < 0 || IsNodeRow(opened) || IsSummaryRow(opened)) return;
        AddNode(RealRowIndex(opened), end - opened);
        NodeGraphic(opened)->CellValue = col;
    };
    String current = kNoGroup;
    Integer row = TBaseGrid::FixedRows() + 1;
    while (row < RowCount() - FFixedFooters) {
        if (IsNodeRow(row) || IsSummaryRow(row)) {
            close(row);
            opened = row;
            current = kNoGroup;  // a group never runs across an outer header
            ++row;
            continue;
        }
        const String value = GetCells(col, row);
        if (value == current) {
            SetCells(col, row, "");
            ++row;
            continue;
        }
        close(row);
        InsertChildRow(RealRowIndex(row), false);
        SetCells(textCol, row, value);
        if (FGrouping->MergeHeader) {
            MergeCells(textCol, row, ColCount() - col - 1, 1);
            ColourGroupRow(row, textCol, FGrouping->HeaderColor, FGrouping->HeaderColorTo, FGrouping->HeaderTextColor);
        } else {
            ColourHeaderRow(row);
        }
        opened = row;
        current = value;
        SetCells(col, row + 1, "");
        row += 2;
    }
    close(row);
    if (FGrouping->Summary) {
        InsertSummaryRow(row);
        if (FGrouping->MergeSummary) {
            MergeCells(textCol, row, ColCount() - col - 1, 1);
            ColourGroupRow(row, textCol, FGrouping->SummaryColor, FGrouping->SummaryColorTo, FGrouping->SummaryTextColor);
        }
    }
    SelectSingleCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
}

void TLxStringGrid::RemoveGroupLevel(Integer col) {
    ExpandAll();
    String value;
    Integer row = TBaseGrid::FixedRows();
    while (row <= RowCount() - FFixedFooters - 1) {
        TCellGraphic* node = NodeGraphic(row);
        if (!node) {
            SetCells(col, row, value);
            ++row;
            continue;
        }
        if (node->CellValue != col) {
            ++row;
            continue;
        }
        value = GetCells(col + 1, row);
        RemoveNode(RealRowIndex(row));
        if (FGrouping->MergeHeader) {
            SplitCells(col + 1, row);
        } else {
            SetRowColor(row, clNone);
            SetRowColorTo(row, clNone);
            SetRowFontColor(row, clNone);
        }
        RemoveChildRow(RealRowIndex(row));
    }
}

// The header's row count in column 1 of a node row: the span less the header less the rows added later.
void TLxStringGrid::AppendGroupCount(Integer col, Integer row, String& value) {
    if (!FGrouping->ShowGroupCount || col != 1 || !IsNodeRow(row)) return;
    const Integer count = NodeSpan(row) - GetNodeExcluded(row) - 1;
    if (FGrouping->GroupCountFormat.empty())
        value += " (" + IntToStr(count) + ")";
    else
        value += Format(FGrouping->GroupCountFormat, {count});
}
