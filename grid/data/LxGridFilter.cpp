// LxGridFilter.cpp - filtering rows: the rows that fail the conditions of Filter are hidden as one new
// level of the hidden-row store, so filters stack and come off newest first. The incremental filter adds
// a level per typed character; the column filter drop-down opens from a header glyph and sets the
// condition of its column.
//
//   no level --ApplyFilterLevel--> level 1 --ApplyFilterLevel--> level 2 ... --RemoveLastFilterLevel--> level n-1
#include <algorithm>
#include <cmath>

#include "celltext/LsgHTMLText.h"
#include "grid/data/FilterDropDown.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/GridDecor.h"
#include "platform/rtl/SysUtils.h"

namespace {

String EntryName(const String& entry) {
    const size_t equals = entry.find('=');
    return equals == String::npos ? entry : entry.substr(0, equals);
}

String EntryCondition(const String& entry) {
    const size_t equals = entry.find('=');
    return equals == String::npos ? entry : entry.substr(equals + 1);
}

}  // namespace

// --- the conditions

String TLxStringGrid::FilterCellText(const TFilterData& item, Integer row) {
    const Integer col = item.Column;
    switch (item.Data) {
        case fcNormal:
            return FilterText(GetRawCell(col, row));
        case fcStripHTML:
            return FilterText(HTMLToPlainText(GetRawCell(col, row)));
        case fcCalculated:
            return FilterText(GetCellEvalText(col, row, GetCells(col, row)));
        case fcRow: {
            String text;
            for (Integer c = 0; c < TotalColCount(); ++c) text += (c > 0 ? "\r\n" : "") + FilterText(GetCells(c, row));
            return text;
        }
        default:
            return FilterText(GetCells(col, row));
    }
}

bool TLxStringGrid::MatchFilter(Integer row) {
    bool accept = FFilter->MatchRow([&](const TFilterData& item) { return FilterCellText(item, row); });
    if (OnCustomFilter) OnCustomFilter(this, row, accept);
    return accept;
}

void TLxStringGrid::FilterProgress(Integer done, Integer total) {
    if (!OnFilterProgress || total <= 0) return;
    OnFilterProgress(this, Integer(std::lround(double(done) / total * 100)));
}

void TLxStringGrid::ApplyFilterLevel() {
    PassEditGate(TCellShift::Loses());
    FFilterSavedFixedRows = FixedRows();
    const Integer first = TBaseGrid::FixedRows(), last = RowCount() - FFixedFooters - 1;
    const Integer total = last - first + 1;
    TIntList failing(0, 0);
    for (Integer row = first; row <= last; ++row) {
        if (!MatchFilter(row)) failing.Add(row);
        FilterProgress(row - first + 1, total);
    }
    HideRowList(&failing);
    FilterProgress(total, total);
}

void TLxStringGrid::RemoveLastFilterLevel() {
    PassEditGate(TCellShift::Loses());
    if (FFilterLevel <= 0) return;
    UnHideRowsLevel();
    SetFixedRows(FFilterSavedFixedRows);
    if (FSelectionHidden) UnHideSelection();
    RecalcFooter(-1);
    --FFilterLevel;
}

void TLxStringGrid::ClearFilterLevels() {
    PassEditGate(TCellShift::Loses());
    if (FFilterLevel == 0) return FFilter->Clear();
    while (FFilterLevel > 0) RemoveLastFilterLevel();
}

void TLxStringGrid::SetFilterActive(bool value) {
    PassEditGate(TCellShift::Loses());
    if (value != FFilterActive && !Loading()) {
        if (value) {
            if (Row() >= RowCount() || Col() >= ColCount()) SelectSingleCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
            BeginUpdate();
            ApplyFilterLevel();
            EndUpdate();
            FSelectionHidden = false;
        } else {
            RemoveLastFilterLevel();
        }
        SetTopRowChecked(TBaseGrid::FixedRows());
    }
    FFilterActive = value;
    RecalcFooter(-1);
}

void TLxStringGrid::SetSingleFilter(const String& text, Integer col) {
    FFilter->Clear();
    TFilterData* item = FFilter->Add();
    if (col == -1) {
        item->Data = fcRow;
        item->Condition = text;
    } else {
        item->Data = fcNormal;
        item->SetContainsText(text);
    }
    item->CaseSensitive = false;
    item->Column = col;
}

void TLxStringGrid::IncrementalFilter(const String& text, Integer col) {
    SetFixedRowAlways(true);
    const String& last = FIncrementalText;
    const bool added = !last.empty() && text.size() == last.size() + 1 && text.compare(0, last.size(), last) == 0;
    const bool removed = !text.empty() && last.size() == text.size() + 1 && last.compare(0, text.size(), text) == 0;
    if (added) {
        SetSingleFilter(text, col);
        ApplyFilterLevel();
    } else if (removed) {
        RemoveLastFilterLevel();
    } else {
        ClearFilterLevels();
        if (!text.empty()) {
            SetSingleFilter(text, col);
            ApplyFilterLevel();
        }
    }
    FIncrementalText = text;
}

void TLxStringGrid::FilterDone() {
    if (OnFilterDone) OnFilterDone(this);
}

// --- the column filter drop-down

// The distinct texts of the column (by real row, stored rows included), the clear entry first; a text
// with a blank is offered as an entry whose condition quotes it.
bool TLxStringGrid::GetColumnFilter(Integer col) {
    FFilterValues->Clear();
    if (FFilterDropDownAuto && col >= TBaseGrid::FixedCols()) {
        FFilterValues->SetDuplicates(dupIgnore);
        FFilterValues->SetSorted(true);
        for (Integer real = TBaseGrid::FixedRows(); real < TotalRowCount() - FFixedFooters; ++real) {
            const String value = Trim(GetRealRowCell(col, real));
            FFilterValues->Add(value.find(' ') != String::npos ? value + "=\"" + value + "\"" : value);
        }
        FFilterValues->SetSorted(false);
        if (!FFilterDropDownClear.empty()) FFilterValues->Insert(0, FFilterDropDownClear);
    }
    if (OnGetColumnFilter) OnGetColumnFilter(this, col, FFilterValues);
    return FFilterValues->Count() > 0;
}

TDropList* TLxStringGrid::FilterList() {
    if (!FFilterList) {
        FFilterList = new TDropList(this);
        FFilterList->SetParent(this);
        FFilterList->OnSelect = TDropSelectEvent::Of<&TLxStringGrid::FilterDropDownSelect>(this);
        FFilterList->OnCancel = TNotifyEvent::Of<&TLxStringGrid::FilterListCancelled>(this);
    }
    return FFilterList;
}

void TLxStringGrid::FilterListCancelled(TObject*) { FFilterOpenColumn = -1; }

void TLxStringGrid::HideFilterList() {
    if (FFilterList) FFilterList->SetVisible(false);
    FFilterOpenColumn = -1;
}

// Opens the list of a column's filter entries under the glyph of its header cell (rectangle cell).
void TLxStringGrid::ShowFilterList(Integer col, const RECT& cell) {
    FFilterOpenColumn = col;
    TDropList* list = FilterList();
    list->SetColor(FFilterDropDown->Color);
    list->Font()->Assign(FFilterDropDown->Font());
    list->Items()->Clear();
    for (Integer i = 0; i < FFilterValues->Count(); ++i) list->Items()->Add(EntryName(FFilterValues->Get(i)));
    Integer width = FFilterDropDown->Width, height = FFilterDropDown->Height;
    if (FFilterDropDown->AutoSize) {
        Canvas()->Font()->Assign(FFilterDropDown->Font());
        Integer widest = 0;
        for (Integer i = 0; i < list->Items()->Count(); ++i) widest = std::max(widest, Canvas()->TextWidth(list->Items()->Get(i)));
        height = list->Items()->Count() * list->ItemHeight() + 2 * GetSystemMetrics(SM_CYEDGE);
        width = 2 * GetSystemMetrics(SM_CXEDGE) + widest + 8;
    }
    Integer left = cell.right - 16;
    if (FFilterDropDown->ColumnWidth) {
        left = cell.left;
        width = cell.right - cell.left;
    }
    if (left + width > ClientWidth()) left = std::max<Integer>(cell.right - width, 0);
    list->SetBounds(left, cell.top + 16, width, height);
    list->SetVisible(true);
    list->BringToFront();
    list->SetItemIndex(0);
    if (list->CanFocus()) list->SetFocus();
}

void TLxStringGrid::FilterDropDownSelect(TObject*, Integer itemIndex) {
    if (CanFocus()) SetFocus();
    const Integer col = FFilterOpenColumn;
    const Integer count = FFilterList ? FFilterList->Items()->Count() : 0;
    if (col >= 0 && col < TotalColCount() && itemIndex >= 0 && itemIndex < count) {
        GetColumnFilter(col);
        const String entry = itemIndex < FFilterValues->Count() ? FFilterValues->Get(itemIndex) : String();
        const String friendlyName = EntryName(entry);
        if (FAutoFilterUpdate) SetFilterActive(false);
        String condition = EntryCondition(entry);
        if (condition == FFilterDropDownClear) condition.clear();
        if (OnFilterSelect) OnFilterSelect(this, col, itemIndex, friendlyName, condition);
        if (!condition.empty())
            FFilter->ColumnFilter(col)->Condition = condition;
        else
            FFilter->RemoveColumnFilter(col);
        if (FAutoFilterUpdate) {
            SetFixedRowAlways(true);
            SetFilterActive(true);
            if (RowCount() > TBaseGrid::FixedRows() + FFixedFooters) SelectSingleCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
            FilterDone();
        }
    }
    FFilterOpenColumn = -1;
}

// A release on the filter glyph of a header in the filter row opens its list; any other release closes it.
void TLxStringGrid::FilterGlyphRelease(Integer col, Integer row, Integer x, Integer y) {
    const Integer real = col >= 0 ? RealColIndex(col) : -1;
    const RECT r = row >= 0 && col >= 0 ? CellRect(col, row) : RECT{};
    const bool onGlyph = row == FFilterDropDownRow && col >= 0 && real != FFilterOpenColumn && x > r.right - 16 &&
                         x < r.right - 3 && y < r.top + 19;
    if (onGlyph && GetColumnFilter(real)) return ShowFilterList(real, r);
    HideFilterList();
}

void TLxStringGrid::FilterColumnRemoved(TObject*, Integer col) { RepaintCell(DisplColIndex(col), 0); }

void TLxStringGrid::FilterGlyphChanged(TObject*) { Invalidate(); }

void TLxStringGrid::SetFilterDropDownAuto(bool value) { Repaint(FFilterDropDownAuto, value); }

void TLxStringGrid::SetFilterDropDownRow(Integer value) {
    if (value >= TBaseGrid::FixedRows()) return;
    Repaint(FFilterDropDownRow, value);
}

void TLxStringGrid::SetFilter(TFilter* value) { FFilter->Assign(value); }

void TLxStringGrid::SetFilterDropDown(TFilterDropDown* value) { FFilterDropDown->Assign(value); }

// The header glyph of a column that has filter entries: the active glyph while the column has a
// condition, the built-in funnel when the chosen glyph is empty.
void TLxStringGrid::PaintFilterGlyph(TCellPaint& cell) {
    if (!GetColumnFilter(cell.Col)) return;
    TBitmap* glyph = FFilter->HasColumnFilter(cell.Col) ? FFilterDropDown->GlyphActive() : FFilterDropDown->Glyph();
    const RECT& r = cell.Content;
    if (glyph->Empty()) {
        gGridDecor.DrawResourceBitmap(cell.Canvas, FixedColor(), RECT{r.right - 16, r.top, r.right, r.bottom}, "LSGFILT");
        return;
    }
    gGridDecor.DrawBitmapTransparent(cell.Canvas, glyph, cell.Canvas->Brush()->Color(),
                                     RECT{r.right - 16, r.top, r.right - 16 + glyph->Width(), r.top + glyph->Height()});
}
