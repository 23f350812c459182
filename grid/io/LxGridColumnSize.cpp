// LxGridColumnSize.cpp - column sizing: the stretch column, proportional sizing of all columns or rows after
// a sizing by mouse and its events, and the column widths and order kept in an ini file or the registry.
#include <algorithm>
#include <cmath>
#include <vector>

#include "grid/model/LxGrid.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/RegIniFile.h"

// --- stretching

void TLxStringGrid::StretchColumn(Integer col) {
    if (Loading() || Destroying() || (Application && Application->Terminated())) return;
    if (col < 0) col = ColCount() - 1;
    if (col >= ColCount()) throw Exception("Stretch column index out of range");
    if (ColCount() == 0 || !FColumnSize->Stretch || FStretchBusy) return;
    FStretchBusy = true;
    FStretchActive = false;
    const RECT client = ClientRect();
    if (ColCount() == 1) {
        SetColWidths(col, client.right);
    } else {
        Integer others = 0;
        for (Integer c = 0; c < ColCount(); ++c)
            if (c != col) others += ColWidths(c);
        if (others < client.right)
            SetColWidths(col, ClientWidth() - others - 1);
        else if (LeftCol() == TBaseGrid::FixedCols())
            SetColWidths(col, DefaultColWidth());
    }
    FStretchActive = true;
    FStretchBusy = false;
    if (FFloatingFooter->Visible() && FFooterPanel) Realign();
}

// Size, width and resize changes stretch on their own; a configured column the grid no longer has (the
// count was lowered below it) is skipped there rather than raising out of the count setter.
void TLxStringGrid::StretchConfiguredColumn() {
    if (FColumnSize->StretchColumn < ColCount()) StretchColumn(FColumnSize->StretchColumn);
}

void TLxStringGrid::SizeChanged(Integer oldColCount, Integer oldRowCount) {
    if (!Parent() || Loading() || InState(csReading) || (Application && Application->Terminated())) return;
    if (FColumnSize->Stretch) StretchConfiguredColumn();
    TBaseGrid::SizeChanged(oldColCount, oldRowCount);
    FlatShowScrollBar(SB_VERT, RowCount() > VisibleRowCount() + TBaseGrid::FixedRows());
    SyncFlatVScroll();
    FlatShowScrollBar(SB_HORZ, ColCount() > VisibleColCount() + TBaseGrid::FixedCols());
    SyncFlatHScroll();
}

// --- sizing by mouse

void TLxStringGrid::NoteSizingEnd() {
    if (GridState() == gsColSizing) {
        FColSizeEnding = true;
        FSizingColumn = SizingIndex();
        FSizingStartWidth = ColWidths(FSizingColumn);
    } else if (GridState() == gsRowSizing) {
        FRowSizeEnding = true;
        FSizingRow = SizingIndex();
        FSizingStartHeight = RowHeights(FSizingRow);
    }
}

// Every other non-fixed column (row) takes the factor by which the sized one changed.
void TLxStringGrid::ScaleOtherSizes(bool columns, Integer sized, Integer startSize) {
    const double factor = double(columns ? ColWidths(sized) : RowHeights(sized)) / startSize;
    const Integer first = columns ? TBaseGrid::FixedCols() : TBaseGrid::FixedRows();
    const Integer count = columns ? ColCount() : RowCount();
    for (Integer i = first; i < count; ++i) {
        if (i == sized) continue;
        if (columns)
            SetColWidths(i, Integer(std::nearbyint(ColWidths(i) * factor)));
        else
            SetRowHeights(i, Integer(std::nearbyint(RowHeights(i) * factor)));
    }
}

void TLxStringGrid::UpdateColumnSize(Integer col, Integer& width) {
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, col, width);
}

void TLxStringGrid::ColWidthsChanged() {
    if (FStretchActive) StretchConfiguredColumn();
    if (Designing()) HideScrollHint();
    TBaseGrid::ColWidthsChanged();
    if (FColSizeEnding && FMouseActions->AllColumnSize && FSizingStartWidth > 0 && FSizingColumn >= 0) {
        FColSizeEnding = false;
        ScaleOtherSizes(true, FSizingColumn, FSizingStartWidth);
        FColSizeEnding = true;
    }
    if (FColSizeEnding && FSizingColumn >= 0) {
        if (OnEndColumnSize) OnEndColumnSize(this, FSizingColumn);
        const Integer width = ColWidths(FSizingColumn);
        Integer updated = width;
        UpdateColumnSize(FSizingColumn, updated);
        if (updated != width) {
            FColSizeEnding = false;
            SetColWidths(FSizingColumn, updated);
        }
    }
    if (FColSizeEnding) FSizingColumn = FSizingRow = -1;
    FColSizeEnding = false;
    if (EditorMode() && IsCheckBoxCell(Col(), Row())) HideEditor();
    if (FFloatingFooter->Visible()) RepaintFooter();
    UpdateCellControls(false);
    if (FColumnSize->Stretch && FScrollProportional) UpdateVScrollProportional();
}

void TLxStringGrid::RowHeightsChanged() {
    if (Designing()) HideScrollHint();
    TBaseGrid::RowHeightsChanged();
    if (FRowSizeEnding && FMouseActions->AllRowSize && FSizingStartHeight > 0 && FSizingRow >= 0) {
        FRowSizeEnding = false;
        ScaleOtherSizes(false, FSizingRow, FSizingStartHeight);
        FRowSizeEnding = true;
    }
    if (FRowSizeEnding) {
        if (OnEndRowSize && FSizingRow >= 0) OnEndRowSize(this, FSizingRow);
        FSizingColumn = FSizingRow = -1;
    }
    FRowSizeEnding = false;
    if (EditorMode() && IsCheckBoxCell(Col(), Row())) HideEditor();
    UpdateCellControls(false);
}

// --- storage

std::unique_ptr<TCustomIniFile> TLxStringGrid::OpenColumnStore() {
    if (FColumnSize->Key.empty() || FColumnSize->Section.empty() || Designing()) return nullptr;
    if (FColumnSize->Location == clIniFile) return std::make_unique<TMemIniFile>(FColumnSize->Key);
    return std::make_unique<TRegistryIniFile>(FColumnSize->Key);
}

void TLxStringGrid::SaveColSizes() {
    std::unique_ptr<TCustomIniFile> store = OpenColumnStore();
    if (!store) return;
    for (Integer c = 0; c < ColCount(); ++c)
        store->WriteInteger(FColumnSize->Section, "Col" + IntToStr(c), ColWidths(c));
    store->UpdateFile();
}

void TLxStringGrid::LoadColSizes() {
    std::unique_ptr<TCustomIniFile> store = OpenColumnStore();
    if (!store) return;
    for (Integer c = 0; c < ColCount(); ++c) {
        const Integer width = store->ReadInteger(FColumnSize->Section, "Col" + IntToStr(c), ColWidths(c));
        if (width != ColWidths(c)) SetColWidths(c, width);
    }
    store->UpdateFile();
}

void TLxStringGrid::SaveColPositions() {
    std::unique_ptr<TCustomIniFile> store = OpenColumnStore();
    if (!store) return;
    for (Integer i = 0; i < FColumnOrder->Count(); ++i)
        store->WriteInteger(FColumnSize->Section, "Pos" + IntToStr(i), FColumnOrder->Items(i));
    store->UpdateFile();
}

void TLxStringGrid::LoadColPositions() {
    std::unique_ptr<TCustomIniFile> store = OpenColumnStore();
    if (!store) return;
    const String& section = FColumnSize->Section;
    if (store->ReadInteger(section, "Pos0", -1) == -1) return;
    const Integer total = TotalColCount();
    std::vector<Integer> stored;
    for (Integer i = 0; i < total; ++i) {
        const Integer pos = store->ReadInteger(section, "Pos" + IntToStr(i), -1);
        if (pos != -1) stored.push_back(pos);
    }
    // Stored positions that are no permutation of the columns (edited, or written for another column
    // count) are ignored rather than half applied.
    std::vector<Integer> inverse(total, -1);
    for (size_t i = 0; i < stored.size(); ++i)
        if (stored[i] >= 0 && stored[i] < total && inverse[stored[i]] == -1) inverse[stored[i]] = Integer(i);
    if (Integer(stored.size()) != total || std::count(inverse.begin(), inverse.end(), -1) > 0) {
        store->UpdateFile();
        return;
    }
    std::vector<Integer> hidden;
    FColumnOrder->Clear();
    for (Integer i = 0; i < total; ++i) {
        if (IsHiddenColumn(i)) hidden.push_back(i);
        FColumnOrder->Add(inverse[i]);
    }
    UnHideColumnsAll();
    ApplyColumnOrder();
    for (Integer col : hidden) HideColumn(col);
    FColumnOrder->Clear();
    for (Integer pos : stored) FColumnOrder->Add(pos);
    store->UpdateFile();
}

void TLxStringGrid::ApplyColumnOrder() {
    UnHideColumnsAll();
    if (FColumnOrder->Count() == 0) {
        ResetColumnOrder();
        return;
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (Integer i = 0; i < ColCount() && i < FColumnOrder->Count(); ++i)
            if (FColumnOrder->Items(i) < i) {
                MoveColumn(i, FColumnOrder->Items(i));
                moved = true;
            }
    }
}

void TLxStringGrid::ResetColumnOrder() {
    FColumnOrder->Clear();
    for (Integer col = 0; col < ColCount(); ++col) FColumnOrder->Add(col);
}
