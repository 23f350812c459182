// ColumnsGx.cpp - the column collection's change handling and the grid's data link.
#include "dbgrid/columns/ColumnsGx.h"

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/ScopeExit.h"

HX_CLASS_IMPL(TDBGridColumnsGx)
HX_CLASS_IMPL(TGridDataLinkGx)

// ---- the collection

TDBGridColumnsGx::TDBGridColumnsGx(TCustomDBGridGx* grid, TClass itemClass, TCollectionItemFactory factory)
    : TCollection(itemClass, factory), FGrid(grid) {}

TPersistent* TDBGridColumnsGx::GetOwner() const { return FGrid; }

TColumnGx* TDBGridColumnsGx::AddGenerated() {
    TColumnGx* column = Add();
    column->SetStored(false);
    return column;
}

// A column that leaves first gets the text the user typed into it written, as a move writes it.
void TDBGridColumnsGx::Notify(TCollectionItem* item, TCollectionNotification action) {
    if (FGrid && !FGrid->InState(csDestroying) && (action == cnDeleting || action == cnExtracting))
        FGrid->WriteTypedTextOf(static_cast<TColumnGx*>(item));
}

bool TDBGridColumnsGx::ColumnsKind() const { return Count() > 0 && ColumnAt(0)->Stored(); }

void TDBGridColumnsGx::DropValueLists() {
    for (Integer i = 0; i < Count(); ++i)
        ColumnAt(i)->ValueList().reset();
}

// A change of one column adjusts its grid column; a change of all relayouts.
void TDBGridColumnsGx::Update(TCollectionItem* item) {
    if (!FGrid || FGrid->InState(csLoading)) return;
    const bool designing = FGrid->InState(csDesigning);
    if (auto* column = static_cast<TColumnGx*>(item)) {
        const Integer gridCol = FGrid->DataColToGridCol(column->Index());
        if (gridCol < FGrid->ColCount()) FGrid->InvalidateColumnArea(gridCol);
        if (!FGrid->AutoFitColWidths() || designing) {
            if (gridCol >= FGrid->ColCount()) {
                FGrid->LayoutChanged();
            } else if (FGrid->ColWidths(gridCol) == column->Width()) {
                if (FGrid->UseMultiTitle()) FGrid->LayoutChanged();
            } else {
                FGrid->SetColWidths(gridCol, column->Visible()                ? column->Width()
                                             : FGrid->HasOption(gxColLines) ? -1
                                                                            : 0);
            }
        } else {
            const Integer oldWidth = gridCol < FGrid->ColCount() ? FGrid->ColWidths(gridCol) : 0;
            if (oldWidth > 0) {
                const Integer oldInitial = column->InitialWidth();
                column->SetInitialWidth(MulDiv(oldInitial, column->Width(), oldWidth));
                if (column->Index() + 1 < Count()) {
                    TColumnGx* next = ColumnAt(column->Index() + 1);
                    next->SetInitialWidth(std::max(0, next->InitialWidth() + oldInitial - column->InitialWidth()));
                }
            }
            FGrid->LayoutChanged();
        }
    } else {
        FGrid->RebuildSortMarkedColumns();
        FGrid->LayoutChanged();
    }
    TColumnGx* current = FGrid->CurrentColumn();
    if (current && !current->Visible())
        for (Integer i = 0; i < Count(); ++i)
            if (ColumnAt(i)->Visible()) {
                FGrid->GoToDataColumn(i);
                break;
            }
    if (FGrid->LayoutLock() == 0) FGrid->RefreshEditor();
}

// ---- the data link

TGridDataLinkGx::~TGridDataLinkGx() { ClearFieldMap(); }

bool TGridDataLinkGx::UsesDefaultFields() const {
    TDataSet* dataSet = DataSet();
    if (!dataSet) return true;
    if (FSparseMap)
        for (const Integer index : FFieldMap)
            if (index < 0) return false;
    return dataSet->DefaultFields();
}

TField* TGridDataLinkGx::MappedField(Integer index) const {
    if (index < 0 || index >= Integer(FFieldMap.size()) || FFieldMap[size_t(index)] < 0 || !DataSet()) return nullptr;
    const Integer field = FFieldMap[size_t(index)];
    return field < DataSet()->FieldCount() ? DataSet()->Fields()[field] : nullptr;
}

bool TGridDataLinkGx::MapField(const String& name) {
    if (FFieldMap.size() >= MaxMappedFields)
        ThrowGridError(Format(LoadResString(STooManyColumnsGx), {Integer(MaxMappedFields)}));
    TDataSet* dataSet = DataSet();
    TField* field = FSparseMap ? dataSet->FindField(name) : dataSet->FieldByName(name);
    if (FFieldMap.size() == FFieldMap.capacity())
        FFieldMap.reserve(std::min(MaxMappedFields, std::max<size_t>(8, FFieldMap.size() * 2)));
    if (field) field->FreeNotification(FGrid);
    FFieldMap.push_back(field ? dataSet->Fields().IndexOf(field) : -1);
    return true;
}

void TGridDataLinkGx::ClearFieldMap() {
    FFieldMap.clear();
    FSparseMap = false;
}

void TGridDataLinkGx::MarkModified() {
    const TColumnGx* column = FGrid->CurrentColumn();
    const Integer id = column ? column->ID() : -1;
    // Text typed into the editor stays the user's while the same cell is marked again without it.
    FTyped = (FModified && FTyped && id == FEditedColumnID) || FGrid->IsEditorShown();
    FModified = true;
    FEditedColumnID = id;
}

TColumnGx* TGridDataLinkGx::EditedColumn() const {
    return FModified ? static_cast<TColumnGx*>(FGrid->Columns()->FindItemID(FEditedColumnID)) : nullptr;
}

void TGridDataLinkGx::ResetEdit() {
    if (FModified) {
        RecordChanged(nullptr);
        return;
    }
    if (DataSet()) DataSet()->Cancel();
}

Integer TGridDataLinkGx::MoveBy(Integer distance) {
    TDataSet* dataSet = DataSet();
    if (Active() && FGrid->HasRecordCursor() && std::abs(distance) > 1 && dataSet->State() == dsBrowse &&
        dataSet->RecNo() + distance >= 1 && dataSet->RecNo() + distance <= dataSet->RecordCount()) {
        dataSet->SetRecNo(dataSet->RecNo() + distance);
        return distance;
    }
    return TDataLink::MoveBy(distance);
}

// Text typed for a data set that goes away (closed, taken from its source unwritten) is given up before the
// grid lays itself out again, so that no move on the way writes it into a data set no longer editing.
void TGridDataLinkGx::ActiveChanged() {
    FModified = false;
    FGrid->LinkActiveChanged(Active());
}

// The record the user still edits keeps the typed text (its controls enabled again after a walk, its view
// refreshed); a post, a cancel or another record ends it.
void TGridDataLinkGx::DataSetChanged() {
    const TDataSetState state = DataSet() ? DataSet()->State() : dsInactive;
    if (state != dsEdit && state != dsInsert) FModified = false;
    FGrid->RefreshView();
}

void TGridDataLinkGx::DataSetScrolled(Integer distance) { FGrid->DataScrolled(distance); }

void TGridDataLinkGx::LayoutChanged() {
    const bool guard = FGrid->MappingGuard();
    FGrid->SetMappingGuard(true);
    try {
        FGrid->LayoutChanged();
    } catch (...) {
        FGrid->SetMappingGuard(guard);
        throw;
    }
    FGrid->SetMappingGuard(guard);
    TDataLink::LayoutChanged();
}

void TGridDataLinkGx::FocusControl(TField** field) {
    if (!field || !*field) return;
    FGrid->SelectField(*field);
    if (FGrid->CurrentColumnField() == *field && FGrid->AcquireFocus()) {
        *field = nullptr;
        FGrid->ShowEditorGx();
    }
}

void TGridDataLinkGx::EditingChanged() { FGrid->InvalidateIndicator(); }

// Code that writes another field of the record leaves the typed text waiting; a new value of the edited field
// itself, or of the whole record, takes its place.
void TGridDataLinkGx::RecordChanged(TField* field) {
    const TColumnGx* edited = EditedColumn();
    if (!field || !edited || edited->BoundField() == field) FModified = false;
    FGrid->FieldChanged(field);
}

// A value the grid refuses leaves the link modified: every later post, move or Tab writes it again and is
// refused again until it is mended or Escape gives the field's value back, so nothing half-typed is posted.
void TGridDataLinkGx::UpdateData() {
    if (FInUpdateData) return;
    FInUpdateData = true;
    TScopeExit restore([&] { FInUpdateData = false; });
    if (FModified) FGrid->UpdateData();
    FModified = false;
}
