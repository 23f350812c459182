// StringGrid.cpp - TStringGrid's cells, their painting and editing, the moves and deletes that carry them,
// and the row and column views. The storage itself is GridStringCells.cpp's.
#include "platform/ui/StringGrid.h"

#include <algorithm>

#include "platform/rtl/ResourceString.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/InplaceEdit.h"

HX_RESOURCESTRING(SStringGridLinesFixed, "Cannot insert or delete rows from grid")

HX_CLASS_IMPL(TStringGridStrings)
HX_COMPONENT_IMPL(TStringGrid)

// --- TStringGridStrings

Integer TStringGridStrings::Count() const { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }

String TStringGridStrings::Get(Integer index) const { return FGrid->Cells(ColOf(index), RowOf(index)); }

void TStringGridStrings::Put(Integer index, const String& text) { FGrid->SetCells(ColOf(index), RowOf(index), text); }

TObject* TStringGridStrings::GetObject(Integer index) const { return FGrid->Objects(ColOf(index), RowOf(index)); }

void TStringGridStrings::PutObject(Integer index, TObject* object) {
    FGrid->SetObjects(ColOf(index), RowOf(index), object);
}

Integer TStringGridStrings::Add(const String& text) { return AddObject(text, nullptr); }

Integer TStringGridStrings::AddObject(const String& text, TObject* object) {
    for (Integer i = 0; i < Count(); ++i) {
        if (!Get(i).empty()) continue;
        Put(i, text);
        PutObject(i, object);
        return i;
    }
    return -1;
}

void TStringGridStrings::Insert(Integer, const String&) {
    throw EInvalidGridOperation(LoadResString(SStringGridLinesFixed));
}

void TStringGridStrings::Delete(Integer) { throw EInvalidGridOperation(LoadResString(SStringGridLinesFixed)); }

void TStringGridStrings::Clear() {
    BeginUpdate();
    for (Integer i = 0; i < Count(); ++i) {
        Put(i, "");
        PutObject(i, nullptr);
    }
    EndUpdate();
}

void TStringGridStrings::Assign(TPersistent* source) {
    auto* strings = dynamic_cast<TStrings*>(source);
    if (!strings) {
        TStrings::Assign(source);
        return;
    }
    BeginUpdate();
    const Integer count = std::min(strings->Count(), Count());
    for (Integer i = 0; i < count; ++i) {
        Put(i, strings->Get(i));
        PutObject(i, strings->GetObject(i));
    }
    EndUpdate();
}

void TStringGridStrings::SetUpdateState(bool updating) { FGrid->SetUpdating(updating); }

// --- TStringGrid

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SetCells(Integer col, Integer row, const String& text) {
    if (FCells.Text(col, row) == text) return;
    FCells.SetText(col, row, text);
    CellChanged(col, row);
}

void TStringGrid::SetObjects(Integer col, Integer row, TObject* object) {
    FCells.SetObject(col, row, object);
    if (FUpdateCount > 0) NoteChangeDuringUpdate(col, row);
}

TStrings* TStringGrid::Rows(Integer row) {
    auto& view = FRowViews[row];
    if (!view) view = std::make_unique<TStringGridStrings>(this, true, row);
    return view.get();
}

TStrings* TStringGrid::Cols(Integer col) {
    auto& view = FColViews[col];
    if (!view) view = std::make_unique<TStringGridStrings>(this, false, col);
    return view.get();
}

void TStringGrid::CellChanged(Integer col, Integer row) {
    if (FUpdateCount > 0) return NoteChangeDuringUpdate(col, row);
    InvalidateCell(col, row);
    if (FEditUpdate == 0 && col == FInplaceCol && row == FInplaceRow) InvalidateEditor();
}

void TStringGrid::NoteChangeDuringUpdate(Integer col, Integer row) {
    const TGridRect area = FChangedArea.value_or(TGridRect{col, row, col, row});
    FChangedArea = TGridRect{std::min(area.Left, col), std::min(area.Top, row), std::max(area.Right, col),
                             std::max(area.Bottom, row)};
}

// Only the cells written meanwhile are repainted (a page of records leaves the headers as they were); an
// update that wrote nothing repaints the whole grid, as it always did.
void TStringGrid::SetUpdating(bool updating) {
    FUpdateCount += updating ? 1 : -1;
    if (FUpdateCount > 0) return;
    const std::optional<TGridRect> area = FChangedArea;
    FChangedArea.reset();
    if (area)
        InvalidateRect(*area);
    else
        InvalidateGrid();
    const bool editorCell = FInplaceCol >= 0 && (!area || PointInGridRect(FInplaceCol, FInplaceRow, *area));
    if (FEditUpdate == 0 && editorCell) InvalidateEditor();
}

void TStringGrid::DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) {
    if (DefaultDrawing()) Canvas()->TextRect(rect, rect.left + 2, rect.top + 2, Cells(col, row));
    TDrawGrid::DrawCell(col, row, rect, state);
}

String TStringGrid::GetEditText(Integer col, Integer row) {
    String value = Cells(col, row);
    if (OnGetEditText) OnGetEditText(this, col, row, value);
    return value;
}

void TStringGrid::SetEditText(Integer col, Integer row, const String& value) {
    ++FEditUpdate;
    {
        TScopeExit restore([&] { --FEditUpdate; });
        SetCells(col, row, value);
    }
    TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::ColumnMoved(Integer fromIndex, Integer toIndex) {
    FCells.MoveCol(fromIndex, toIndex);
    TDrawGrid::ColumnMoved(fromIndex, toIndex);
}

void TStringGrid::RowMoved(Integer fromIndex, Integer toIndex) {
    FCells.MoveRow(fromIndex, toIndex);
    TDrawGrid::RowMoved(fromIndex, toIndex);
}

// The deleted column's cells travel to the end and would come back with a larger count; they are dropped.
// A grid of one column (row) keeps its count: the cells are emptied in place.
void TStringGrid::DeleteColumn(Integer col) {
    const Integer oldCount = ColCount();
    TDrawGrid::DeleteColumn(col);
    FCells.ClearCol(ColCount() < oldCount ? ColCount() : col);
}

void TStringGrid::DeleteRow(Integer row) {
    const Integer oldCount = RowCount();
    TDrawGrid::DeleteRow(row);
    FCells.ClearRow(RowCount() < oldCount ? RowCount() : row);
}
