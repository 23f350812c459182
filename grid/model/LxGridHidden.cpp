// LxGridHidden.cpp - hidden columns (cells stay where they are, the display skips them) and hidden rows
// (texts, cell properties and height move into the store of TGridItems, in filter levels or by real row),
// with the translations between real and display indexes.
#include <algorithm>
#include <memory>

#include "grid/model/LxGrid.h"

// --- widening over the hidden columns

TLxStringGrid::THiddenColsWiden::THiddenColsWiden(TLxStringGrid* grid)
    : FGrid(grid), FHidden(grid->HiddenColCount()), FLastCol(grid->ColCount() - 1) {
    FLastWidth = grid->ColWidths(FLastCol);
    if (FHidden > 0) grid->TCustomGrid::SetColCount(grid->ColCount() + FHidden);
}

TLxStringGrid::THiddenColsWiden::~THiddenColsWiden() {
    if (FHidden > 0) FGrid->TCustomGrid::SetColCount(FGrid->ColCount() - FHidden);
    if (FLastCol < FGrid->ColCount()) FGrid->SetColWidths(FLastCol, FLastWidth);
}

void TLxStringGrid::CopyRow(Integer from, Integer to, bool withHeight) {
    for (Integer col = 0; col < ColCount(); ++col) {
        SetRawCell(col, to, GetRawCell(col, from));
        SetRawObject(col, to, GetRawObject(col, from));
    }
    if (withHeight) SetRowHeights(to, RowHeights(from));
}

void TLxStringGrid::DetachRow(Integer row) {
    for (Integer col = 0; col < ColCount(); ++col) ResetCell(col, row);
}

void TLxStringGrid::FreeHiddenRowProperties() {
    for (Integer i = 0; i < FHiddenRows->Count(); ++i) {
        TStrings* items = FHiddenRows->Items(i)->Items();
        for (Integer c = 0; c < items->Count(); ++c) {
            auto* props = dynamic_cast<TCellProperties*>(items->Objects(c));
            if (props && props->Graphic && props->Graphic->ClassType() == TCellGraphic::StaticClass())
                delete props->Graphic;
            delete items->Objects(c);
            items->SetObjects(c, nullptr);
        }
    }
}

// --- columns

void TLxStringGrid::HideColumns(Integer fromCol, Integer toCol) {
    PassEditGate(TCellShift::Keeps());
    CommitEdit();
    for (Integer col = fromCol; col <= toCol; ++col) {
        if (IsHiddenColumn(col) || col >= THiddenColumns::kWorkingSize || col >= TotalColCount() || ColCount() <= 1)
            continue;
        const Integer displ = DisplColIndex(col);
        const Integer width = ColWidths(displ);
        for (Integer d = displ; d < ColCount() - 1; ++d) SetColWidths(d, ColWidths(d + 1));
        FHiddenCols.Hide(col, width);
        if (Col() == ColCount() - 1 && Col() > 0) SetCol(Col() - 1);
        TCustomGrid::SetColCount(ColCount() - 1);
    }
    Invalidate();
    UpdateCellControls(false);
}

void TLxStringGrid::UnHideColumns(Integer fromCol, Integer toCol) {
    PassEditGate(TCellShift::Keeps());
    CommitEdit();
    for (Integer col = fromCol; col <= toCol; ++col) {
        if (!IsHiddenColumn(col)) continue;
        FHiddenCols.Show(col);
        TCustomGrid::SetColCount(ColCount() + 1);
        const Integer displ = DisplColIndex(col);
        for (Integer d = ColCount() - 1; d > displ; --d) SetColWidths(d, ColWidths(d - 1));
        SetColWidths(displ, FHiddenCols.SavedWidth(col));
    }
    Invalidate();
    UpdateCellControls(false);
}

void TLxStringGrid::UnHideColumnsAll() { UnHideColumns(0, ColCount() + HiddenColCount()); }

// --- rows: index mapping

bool TLxStringGrid::IsHiddenRow(Integer row) const {
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx == row) return true;
    return false;
}

bool TLxStringGrid::IsHiddenRowCached(Integer row, TIntList*& cache) const {
    if (!cache) {
        cache = new TIntList(0, 0);
        for (Integer i = 0; i < FHiddenRows->Count(); ++i) cache->Add(FHiddenRows->Items(i)->Idx);
    }
    return cache->HasValue(row);
}

Integer TLxStringGrid::RealRowIndex(Integer displRow) const {
    if (FHiddenRows->Count() == 0) return displRow;
    std::vector<Integer> stored;
    for (Integer i = 0; i < FHiddenRows->Count(); ++i) stored.push_back(FHiddenRows->Items(i)->Idx);
    std::sort(stored.begin(), stored.end());
    Integer real = displRow;
    for (Integer idx : stored)
        if (idx <= real) ++real;
    return real;
}

Integer TLxStringGrid::DisplRowIndex(Integer realRow) const {
    Integer below = 0;
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx < realRow) ++below;
    return realRow - below;
}

TStrings* TLxStringGrid::HiddenRowItems(Integer idx) const {
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx == idx) return FHiddenRows->Items(i)->Items();
    return nullptr;
}

String TLxStringGrid::GetRealRowCell(Integer col, Integer realRow) {
    if (realRow < 0 || col < 0) return "";
    if (TStrings* items = HiddenRowItems(realRow)) {
        String text = col < items->Count() ? items->Get(col) : String();
        GetDisplText(col, realRow, text);
        return text;
    }
    return GetCells(col, DisplRowIndex(realRow));
}

TObject* TLxStringGrid::GetRealRowObject(Integer col, Integer realRow) {
    if (TStrings* items = HiddenRowItems(realRow)) return col < items->Count() ? items->Objects(col) : nullptr;
    return GetRawObject(col, DisplRowIndex(realRow));
}

// --- rows: hiding and restoring

void TLxStringGrid::StoreRowItem(TGridItem* item, Integer row) {
    item->Items()->Assign(Rows(row));
    item->Height = RowHeights(row);
}

void TLxStringGrid::CopyHiddenRowItem(TGridItem* item, Integer row) {
    TStrings* items = item->Items();
    for (Integer col = 0; col < ColCount(); ++col) {
        SetRawCell(col, row, col < items->Count() ? items->Get(col) : String());
        SetRawObject(col, row, col < items->Count() ? items->Objects(col) : nullptr);
    }
    SetRowHeights(row, item->Height);
}

void TLxStringGrid::HideRows(Integer fromRow, Integer toRow) {
    PassEditGate(TCellShift::Loses());
    std::vector<std::pair<Integer, Integer>> toStore;  // real row, display row now
    for (Integer row = fromRow; row <= toRow; ++row)
        if (!IsHiddenRow(row)) toStore.emplace_back(row, DisplRowIndex(row));
    if (toStore.empty()) return;
    {
        THiddenColsWiden widen(this);
        for (const auto& [real, displ] : toStore) {
            Integer at = 0;
            while (at < FHiddenRows->Count() && FHiddenRows->Items(at)->Idx < real) ++at;
            auto* item = static_cast<TGridItem*>(FHiddenRows->Insert(at));
            StoreRowItem(item, displ);
            item->Idx = real;
        }
        // The display rows of the newly stored rows are consecutive; their properties live in the store now.
        const Integer first = toStore.front().second;
        for (Integer i = 0; i < Integer(toStore.size()); ++i) DetachRow(first + i);
        DeleteRowRange(first, Integer(toStore.size()), false);
    }
    PlaceCellControls();
}

// An empty list is a level too: removing it later must not take off the level before it.
void TLxStringGrid::HideRowList(TIntList* rows) {
    PassEditGate(TCellShift::Loses());
    if (!rows) return;
    if (rows->Count() == 0) {
        ++FFilterLevel;
        return;
    }
    {
        THiddenColsWiden widen(this);
        std::vector<Integer> heights;
        for (Integer row = 0; row < RowCount(); ++row) heights.push_back(RowHeights(row));
        for (Integer i = 0; i < rows->Count(); ++i) {
            auto* item = static_cast<TGridItem*>(FHiddenRows->Add());
            StoreRowItem(item, rows->Items(i));
            item->Idx = rows->Items(i);
            item->Level = FFilterLevel;
        }
        ++FFilterLevel;
        Integer target = rows->Items(0), next = 0;
        for (Integer row = rows->Items(0); row < RowCount(); ++row) {
            if (next < rows->Count() && rows->Items(next) == row) {
                ++next;
                continue;
            }
            CopyRow(row, target, false);
            SetRowHeights(target, heights[size_t(row)]);
            ++target;
        }
        for (Integer row = target; row < RowCount(); ++row) DetachRow(row);
        TCustomGrid::SetRowCount(RowCount() - rows->Count());
        SetNormalRowCount(RowCount());
    }
    PlaceCellControls();
}

void TLxStringGrid::UnHideRowsLevel() {
    PassEditGate(TCellShift::Loses());
    const Integer level = FFilterLevel - 1;
    {
        THiddenColsWiden widen(this);
        const bool footer = FFloatingFooter->Visible();
        Integer count = 0;
        for (Integer i = 0; i < FHiddenRows->Count(); ++i)
            if (FHiddenRows->Items(i)->Level == level) ++count;
        if (Row() >= RowCount()) SelectSingleCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
        const Integer oldCount = RowCount();
        TCustomGrid::SetRowCount(oldCount + count);
        SetNormalRowCount(RowCount());
        Integer source = oldCount - 1 - (footer ? 1 : 0);
        Integer item = FHiddenRows->Count() - 1;
        auto nextItem = [&] {
            while (item >= 0 && FHiddenRows->Items(item)->Level != level) --item;
        };
        nextItem();
        for (Integer target = RowCount() - 1 - (footer ? 1 : 0); target >= 0; --target) {
            if (item >= 0 && FHiddenRows->Items(item)->Idx == target) {
                CopyHiddenRowItem(FHiddenRows->Items(item), target);
                --item;
                nextItem();
            } else if (source >= 0) {
                if (source < target) CopyRow(source, target, true);
                --source;
            }
        }
        if (footer && oldCount > 0) CopyRow(oldCount - 1, RowCount() - 1, true);
    }
    if (FFilterLevel < 2) {
        FHiddenRows->Clear();
    } else {
        for (Integer i = FHiddenRows->Count() - 1; i >= 0; --i)
            if (FHiddenRows->Items(i)->Level == level) FHiddenRows->Delete(i);
    }
    PlaceCellControls();
}

void TLxStringGrid::UnHideRows(Integer fromRow, Integer toRow) {
    PassEditGate(TCellShift::Loses());
    if (!IsHiddenRow(fromRow)) return;
    const bool showModified = FShowModified->Enabled();
    FShowModified->SetEnabled(false);
    {
        THiddenColsWiden widen(this);
        for (Integer real = fromRow; real <= toRow; ++real) {
            Integer index = -1;
            for (Integer i = 0; i < FHiddenRows->Count(); ++i)
                if (FHiddenRows->Items(i)->Idx == real) index = i;
            if (index < 0) continue;
            TGridItem* item = FHiddenRows->Items(index);
            Integer displ = real;
            for (Integer i = 0; i < FHiddenRows->Count(); ++i)
                if (FHiddenRows->Items(i)->Idx < real) --displ;
            InsertRows(displ, 1, true);
            CopyHiddenRowItem(item, displ);
            FHiddenRows->Delete(index);
        }
    }
    FShowModified->SetEnabled(showModified);
    PlaceCellControls();
}
