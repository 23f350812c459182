// DBLookupGridsGx.cpp - the lookup data grid and its drop-down form: list and key fields, the key value and
// its record, the special row, choosing records by keys, mouse, wheel and scroll bar, and sizing to whole
// rows.
#include "dbgrid/editors/DBLookupGridsGx.h"

#include <algorithm>

#include "dbgrid/grid/GridDrawingGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/data/DbConsts.h"
#include "platform/data/Fields.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TLookupGridDataLinkGx)
HX_CLASS_IMPL_DESCRIBED(TGridColumnSpecCellGx)
HX_CLASS_IMPL_DESCRIBED(TDBLookupGridColumnGx)
HX_CLASS_IMPL_DESCRIBED(TDBLookupGridColumnDefValuesGx)
HX_COMPONENT_IMPL(TDBLookupGridGx)
HX_COMPONENT_IMPL(TPopupDataGridGx)

namespace {

// One time stamp for the incremental search of every lookup grid of the process.
Cardinal gLastSearchKeyTime = 0;

bool IsLookupTextField(const TField* field) {
    return field && (field->DataType() == ftString || field->DataType() == ftWideString || field->DataType() == ftFixedChar);
}

}  // namespace

// ---- TLookupGridDataLinkGx

void TLookupGridDataLinkGx::ActiveChanged() {
    if (FGrid) FGrid->MasterLinkChanged();
}

void TLookupGridDataLinkGx::LayoutChanged() {
    if (FGrid) FGrid->MasterLinkChanged();
}

void TLookupGridDataLinkGx::RecordChanged(TField* field) {
    if (FGrid) FGrid->MasterRecordChanged(field);
}

void TLookupGridDataLinkGx::FocusControl(TField** field) {
    if (!FGrid || !*field || FGrid->DataFields().empty() || *field != FGrid->DataFields().front()) return;
    if (!FGrid->CanFocus()) return;
    *field = nullptr;
    FGrid->SetFocus();
}

// ---- TGridColumnSpecCellGx

void TGridColumnSpecCellGx::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TGridColumnSpecCellGx::Color, &TGridColumnSpecCellGx::SetColor)
        .Stored(&TGridColumnSpecCellGx::IsColorStored);
    b.Property("Font", &TGridColumnSpecCellGx::Font, &TGridColumnSpecCellGx::SetFont)
        .Stored(&TGridColumnSpecCellGx::IsFontStored);
    b.Property("Text", &TGridColumnSpecCellGx::Text, &TGridColumnSpecCellGx::SetText)
        .Stored(&TGridColumnSpecCellGx::IsTextStored);
}

TGridColumnSpecCellGx::TGridColumnSpecCellGx(TColumnGx* column) : FColumn(column), FFont(std::make_unique<TFont>()) {
    FFont->Assign(Font());
    FFont->OnChange = TNotifyEvent::Of<&TGridColumnSpecCellGx::FontChanged>(this);
}

TGridColumnSpecCellGx::~TGridColumnSpecCellGx() { FFont->OnChange = {}; }

TPersistent* TGridColumnSpecCellGx::GetOwner() const { return FColumn; }

TSpecRowGx* TGridColumnSpecCellGx::GridSpecRow() const {
    auto* grid = FColumn ? dynamic_cast<TDBLookupGridGx*>(FColumn->OwnerGrid()) : nullptr;
    return grid ? grid->SpecRow() : nullptr;
}

String TGridColumnSpecCellGx::Text() const {
    if (FTextAssigned) return FText;
    TSpecRowGx* row = GridSpecRow();
    return row && FColumn ? row->CellTextOf(FColumn->Index()) : String();
}

void TGridColumnSpecCellGx::SetText(const String& value) {
    if (FTextAssigned && value == FText) return;
    FText = value;
    FTextAssigned = true;
}

TColor TGridColumnSpecCellGx::Color() const {
    if (FColorAssigned) return FColor;
    TSpecRowGx* row = GridSpecRow();
    return row ? row->Color() : clWindow;
}

void TGridColumnSpecCellGx::SetColor(TColor value) {
    if (FColorAssigned && value == FColor) return;
    FColor = value;
    FColorAssigned = true;
}

TFont* TGridColumnSpecCellGx::Font() const {
    if (FFontAssigned) return FFont.get();
    TSpecRowGx* row = GridSpecRow();
    if (!row || !FFont) return FFont.get();
    if (row->Font()->Handle() != FFont->Handle()) {
        auto* self = const_cast<TGridColumnSpecCellGx*>(this);
        self->FRefreshingFont = true;
        FFont->Assign(row->Font());
        self->FRefreshingFont = false;
    }
    return FFont.get();
}

void TGridColumnSpecCellGx::FontChanged(TObject*) {
    if (!FRefreshingFont) FFontAssigned = true;
}

void TGridColumnSpecCellGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TGridColumnSpecCellGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TGridColumnSpecCellGx*>(source);
    SetText(other->Text());
    SetColor(other->Color());
    if (other->FFontAssigned) SetFont(other->FFont.get());
}

// ---- the lookup grid's column classes

void TDBLookupGridColumnGx::Describe(TClassInfoBuilder& b) {
    b.Property("SpecCell", &TDBLookupGridColumnGx::SpecCell, &TDBLookupGridColumnGx::SetSpecCell);
}

TDBLookupGridColumnGx::TDBLookupGridColumnGx(TCollection* collection)
    : TColumnGx(collection), FSpecCell(std::make_unique<TGridColumnSpecCellGx>(this)) {}

TDBLookupGridColumnGx::~TDBLookupGridColumnGx() = default;

void TDBLookupGridColumnGx::Assign(TPersistent* source) {
    TColumnGx::Assign(source);
    if (source && source->Is<TDBLookupGridColumnGx>())
        FSpecCell->Assign(static_cast<TDBLookupGridColumnGx*>(source)->FSpecCell.get());
}

template <typename Step>
void TDBLookupGridColumnGx::AsStored(Step step) {
    const bool stored = Stored();
    SetStored(true);
    TScopeExit restore{[&] { SetStored(stored); }};
    step();
}

void TDBLookupGridColumnGx::SetIndex(Integer value) {
    auto* grid = OwnerGrid() && OwnerGrid()->Is<TDBLookupGridGx>() ? static_cast<TDBLookupGridGx*>(OwnerGrid()) : nullptr;
    const Integer from = Index();
    if (!grid || !grid->DataLink()->Active() || grid->LayoutRunning() || from < 0) return TColumnGx::SetIndex(value);
    value = std::clamp(value, 0, Collection()->Count() - 1);
    if (value == from) return;
    grid->EnterLayoutCounter();
    TScopeExit leave{[grid] { grid->LeaveLayoutCounter(); }};
    if (IsGenerated()) {
        Integer listIndex = grid->ListFieldIndex();
        if (listIndex == from) {
            listIndex = value;
        } else {
            if (from < listIndex) --listIndex;
            if (listIndex >= value) ++listIndex;
        }
        grid->SetListFieldIndex(listIndex);
    }
    std::vector<String> cells = ParseSpecRowCells(grid->SpecRow()->CellsText());
    if (from < Integer(cells.size())) {
        const String cell = cells[size_t(from)];
        cells.erase(cells.begin() + from);
        cells.insert(cells.begin() + std::min<Integer>(value, Integer(cells.size())), cell);
        grid->SpecRow()->SetCellsText(JoinSpecRowCells(cells));
    }
    if (!IsGenerated()) return TColumnGx::SetIndex(value);
    AsStored([&] { TColumnGx::SetIndex(value); });
    String names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
        names += (i > 0 ? ";" : "") + grid->Columns()->ColumnAt(i)->FieldName();
    grid->SetListFieldNames(names);
}

void TDBLookupGridColumnGx::SetWidth(Integer value) {
    if (!IsGenerated()) return TColumnGx::SetWidth(value);
    AsStored([&] { TColumnGx::SetWidth(value); });
}

void TDBLookupGridColumnDefValuesGx::Describe(TClassInfoBuilder&) {}

// ---- TDBLookupGridGx: creation

const TMessageMap& TDBLookupGridGx::StaticMessageMap() {
    static const TMessageMap map(&TCustomDBGridGx::StaticMessageMap(),
                                 {HX_ON(WM_VSCROLL, TDBLookupGridGx, WMVScrollLookup),
                                  HX_ON(WM_TIMER, TDBLookupGridGx, WMVScrollLookup),
                                  HX_ON(WM_GETDLGCODE, TDBLookupGridGx, WMGetDlgCodeLookup),
                                  HX_ON(WM_SETFOCUS, TDBLookupGridGx, WMSetFocusLookup),
                                  HX_ON(WM_KILLFOCUS, TDBLookupGridGx, WMKillFocusLookup)});
    return map;
}

void TDBLookupGridGx::Describe(TClassInfoBuilder& b) {
    b.Property("AutoFitColumns", &TDBLookupGridGx::AutoFitColumns, &TDBLookupGridGx::SetAutoFitColumns).Default(false);
    b.Property("KeyDataField", &TDBLookupGridGx::KeyDataField, &TDBLookupGridGx::SetKeyDataField);
    b.Property("KeyDataSource", &TDBLookupGridGx::KeyDataSource, &TDBLookupGridGx::SetKeyDataSource);
    b.Property("KeyFieldNames", &TDBLookupGridGx::KeyFieldNames, &TDBLookupGridGx::SetKeyFieldNames);
    b.Property("ListFieldNames", &TDBLookupGridGx::ListFieldNames, &TDBLookupGridGx::SetListFieldNames);
    b.Property("ListSource", &TDBLookupGridGx::ListSource, &TDBLookupGridGx::SetListSource);
    b.Property("RowCount", &TDBLookupGridGx::RowCount, &TDBLookupGridGx::SetRowCount).Default(7);
    b.Property("ShowTitles", &TDBLookupGridGx::ShowTitles, &TDBLookupGridGx::SetShowTitles);
    b.Property("SpecRow", &TDBLookupGridGx::SpecRow, &TDBLookupGridGx::SetSpecRow);
}

TDBLookupGridGx::TDBLookupGridGx(TComponent* owner)
    : TCustomDBGridGx(owner),
      FLookupSource(std::make_unique<TDataSource>(nullptr)),
      FMasterLink(std::make_unique<TLookupGridDataLinkGx>(this)),
      FSpecRow(std::make_unique<TSpecRowGx>(this)) {
    RebuildColumnModel();
    FSpecRow->OnChanged = TNotifyEvent::Of<&TDBLookupGridGx::SpecRowChanged>(this);
    SetControlStyle(ControlStyle() | Bit(csReplicatable));
    SetParentColor(false);
    SetOptions(Bit(gxColLines) | Bit(gxRowSelect));
    SetOptionsEx(OptionsEx() | Bit(gxxLiveColSizing));
    HorzScrollBar()->SetTracking(true);
    VertScrollBar()->SetTracking(true);
    SetFlat(true);
    SetAllowMemoEditing(true);
    SetTabStop(false);
    FAutoFitColumns = false;
    SetTitleTextMargin(5);
}

TDBLookupGridGx::~TDBLookupGridGx() {
    FMasterLink->Detach();
    FMasterLink->SetDataSource(nullptr);
    FSpecRow->OnChanged = {};
}

TColumnDefValuesGx* TDBLookupGridGx::CreateColumnDefValues() { return new TDBLookupGridColumnDefValuesGx(this); }

TDBGridColumnsGx* TDBLookupGridGx::CreateColumns() {
    return new TDBGridColumnsGx(this, TDBLookupGridColumnGx::StaticClass(), &NewCollectionItem<TDBLookupGridColumnGx>);
}

void TDBLookupGridGx::Notification(TComponent* component, TOperation operation) {
    TCustomDBGridGx::Notification(component, operation);
    if (operation == opRemove && FMasterLink && component == FMasterLink->DataSource()) SetKeyDataSource(nullptr);
}

// ---- list settings

void TDBLookupGridGx::CheckListChangeAllowed() {
    if (FLookupMode) throw EDatabaseError(LoadResString(SLookupFieldDefinedGx));
    if (FMasterLink->DataSourceFixed()) throw EDatabaseError(LoadResString(SNotAllowedInCtrlGridGx));
}

void TDBLookupGridGx::CheckNotCircular() {
    TDataSet* list = DataLink()->DataSet();
    if (list && FMasterLink->DataSource() && FMasterLink->DataSource()->IsLinkedTo(list))
        DatabaseError(SCircularDataLink, {}, this);
}

void TDBLookupGridGx::SetListSource(TDataSource* value) {
    CheckListChangeAllowed();
    AttachDataSource(value);
}

void TDBLookupGridGx::SetKeyFieldNames(const String& value) {
    CheckListChangeAllowed();
    if (value == FKeyFieldNames) return;
    FKeyFieldNames = value;
    ListFieldsChanged();
    RefitToColumns();
}

void TDBLookupGridGx::SetListFieldNames(const String& value) {
    if (value == FListFieldNames) return;
    FListFieldNames = value;
    ListFieldsChanged();
    RefitToColumns();
}

std::vector<TField*> TDBLookupGridGx::FieldsByNames(TDataSet* dataSet, const String& names, const String& reported) {
    std::vector<TField*> fields;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == String::npos) end = names.size();
        const String name = Trim(names.substr(start, end - start));
        if (!name.empty()) {
            TField* field = dataSet->FindField(name);
            if (!field) DatabaseError(SFieldNotFound, {reported.empty() ? name : reported}, this);
            fields.push_back(field);
        }
        start = end + 1;
    }
    return fields;
}

void TDBLookupGridGx::ResolveListFields() {
    TDataSet* list = DataLink()->DataSet();
    FKeyFields = FieldsByNames(list, FKeyFieldNames, "");
    FListFields = FieldsByNames(list, FListFieldNames, FListFieldNames);
    if (FLookupMode && !FDataFields.empty()) {
        FListField = list->FindField(FDataFields.front()->LookupResultField());
        if (!FListField) DatabaseError(SFieldNotFound, {FDataFields.front()->LookupResultField()}, this);
        if (std::find(FListFields.begin(), FListFields.end(), FListField) == FListFields.end())
            FListFields.insert(FListFields.begin(), FListField);
    } else {
        if (FListFields.empty()) FListFields = FKeyFields;
        const Integer index = std::clamp<Integer>(FListFieldIndex, 0, std::max<Integer>(0, Integer(FListFields.size()) - 1));
        FListField = FListFields.empty() ? nullptr : FListFields[index];
    }
}

void TDBLookupGridGx::ListFieldsChanged() {
    FListActive = false;
    FListField = nullptr;
    FListFields.clear();
    FKeyFields.clear();
    try {
        if (DataLink()->Active() && !FKeyFieldNames.empty()) {
            CheckNotCircular();
            ResolveListFields();
            FListActive = true;
        }
        if (FLookupMode && !FDataFields.empty()) FKeyFieldNames = FDataFields.front()->LookupKeyFields();
        if (DataLink()->Active() && !FKeyFieldNames.empty()) ResolveListFields();
    } catch (...) {
        FListActive ? KeyValueChanged() : ListPositionChanged();
        throw;
    }
    FListActive ? KeyValueChanged() : ListPositionChanged();
}

void TDBLookupGridGx::DefineFieldMap() {
    if (Columns()->ColumnsKind()) return TCustomDBGridGx::DefineFieldMap();
    for (TField* field : FListFields) DataLink()->MapField(field->FieldName());
}

void TDBLookupGridGx::ListDataSetFields(std::vector<TField*>& fields) {
    fields.insert(fields.end(), FListFields.begin(), FListFields.end());
}

void TDBLookupGridGx::LinkActiveChanged(bool active) {
    ListFieldsChanged();
    TCustomDBGridGx::LinkActiveChanged(active);
    RefitToColumns();
}

// ---- the master binding

void TDBLookupGridGx::SetKeyDataSource(TDataSource* value) {
    if (FMasterLink->DataSourceFixed() && InState(csLoading)) return;
    FMasterLink->SetDataSource(value);
    if (value) value->FreeNotification(this);
}

void TDBLookupGridGx::SetKeyDataField(const String& value) {
    if (value == FKeyDataField) return;
    FKeyDataField = value;
    MasterLinkChanged();
}

void TDBLookupGridGx::SetLookupModeOn(bool on) {
    if (on == FLookupMode) return;
    if (on) {
        TField* lookup = FDataFields.front();
        FMasterFields = FieldsByNames(FMasterLink->DataSet(), lookup->KeyFields(), "");
        FLookupSource->SetDataSet(lookup->LookupDataSet());
        FKeyFieldNames = lookup->LookupKeyFields();
        FLookupMode = true;
        AttachDataSource(FLookupSource.get());
    } else {
        FLookupMode = false;
        AttachDataSource(nullptr);
        FKeyFieldNames.clear();
        FLookupSource->SetDataSet(nullptr);
        FMasterFields = FDataFields;
    }
}

void TDBLookupGridGx::MasterLinkChanged() {
    FMasterFieldNames.clear();
    FDataFields.clear();
    FMasterFields.clear();
    if (FMasterLink->Active() && !FKeyDataField.empty()) {
        CheckNotCircular();
        FDataFields = FieldsByNames(FMasterLink->DataSet(), FKeyDataField, "");
        const bool lookup = FDataFields.size() == 1 && FDataFields.front()->Lookup();
        FMasterFields = lookup ? FieldsByNames(FMasterLink->DataSet(), FDataFields.front()->KeyFields(), "") : FDataFields;
        for (TField* field : FMasterFields)
            FMasterFieldNames += (FMasterFieldNames.empty() ? "" : ";") + field->FieldName();
    }
    SetLookupModeOn(FDataFields.size() == 1 && FDataFields.front()->Lookup());
    MasterRecordChanged(nullptr);
}

void TDBLookupGridGx::MasterRecordChanged(TField* field) {
    if (field && std::find(FMasterFields.begin(), FMasterFields.end(), field) == FMasterFields.end()) return;
    if (FMasterFields.empty() || !FMasterLink->Active())
        AssignKeyValue(Null);
    else
        AssignKeyValue(FMasterLink->DataSet()->FieldValues(FMasterFieldNames));
}

// ---- the key

bool TDBLookupGridGx::KeyValueFits(const std::vector<TField*>& fields, const Variant& value) {
    if (fields.size() == 1) return !VarIsArray(value);
    return fields.size() > 1 && VarIsArray(value) && Integer(VariantElements(value).size()) == Integer(fields.size());
}

void TDBLookupGridGx::AssignKeyValue(const Variant& value) {
    if (VarEqualsGx(value, FKeyValue) && VarType(value) == VarType(FKeyValue)) return;
    FKeyValue = value;
    KeyValueChanged();
}

bool TDBLookupGridGx::LocateKey() {
    TDataSet* list = DataLink()->DataSet();
    if (VarIsNull(FKeyValue) || !list || !list->Active() || !KeyValueFits(FKeyFields, FKeyValue)) return false;
    const Variant kept = FKeyValue;
    try {
        const bool found = list->Locate(FKeyFieldNames, FKeyValue, 0);
        FKeyValue = kept;
        FCentreKeyRow = found && InCursorViewMode();
        return found;
    } catch (const Exception&) {
        FKeyValue = kept;
        return false;
    }
}

void TDBLookupGridGx::KeyValueChanged() {
    if (FSpecRow->Visible()) {
        FSpecRowSelected = VarEqualsGx(FKeyValue, FSpecRow->Value());
        if (!FLockPosition && !FSpecRowSelected && FSpecRow->ShowIfNotInKeyList()) {
            if (LocateKey())
                ListPositionChanged();
            else
                FSpecRowSelected = true;
        }
    } else {
        FSpecRowSelected = false;
    }
    if (FListActive && !FLockPosition) {
        if (LocateKey() || FSpecRowSelected)
            ListPositionChanged();
        else
            DataLink()->DataSet()->First();
    }
    if (!FListField)
        FSelectedItem.clear();
    else if (FSpecRow->Visible() && FSpecRowSelected)
        FSelectedItem = FSpecRow->CellTextOf(FListFieldIndex);
    else
        FSelectedItem = FListField->DisplayText();
    // The view scrolls rows on its own: a located record goes to the middle of the visible rows once the
    // list has settled.
    if (FCentreKeyRow && InCursorViewMode() && HandleAllocated()) SafeSetTopRow(Row() - VisibleRowCount() / 2);
    FCentreKeyRow = false;
    if (HandleAllocated()) Invalidate();
}

void TDBLookupGridGx::ListPositionChanged() {
    if (FListActive && InCursorViewMode()) {
        FRecordIndex = DataLink()->DataSet()->RecNo() - 1;
        FRecordCount = DataLink()->DataSet()->RecordCount();
    } else if (FListActive) {
        FRecordIndex = DataLink()->ActiveRecord();
        FRecordCount = DataLink()->RecordCount();
    } else {
        FRecordIndex = 0;
        FRecordCount = 0;
    }
    if (!HandleAllocated()) return;
    RefreshVertScrollBar();
    LayoutChanged();
}

Variant TDBLookupGridGx::CurrentKey() const {
    TDataSet* list = DataLink()->DataSet();
    return list ? list->FieldValues(FKeyFieldNames) : Null;
}

Integer TDBLookupGridGx::KeyBufferIndex() {
    if (VarIsNull(FKeyValue) || !FListActive) return -1;
    if (InCursorViewMode()) return CurrentRecordRow();
    const Integer saved = DataLink()->ActiveRecord();
    Integer found = -1;
    for (Integer i = 0; i < DataLink()->RecordCount() && found < 0; ++i) {
        DataLink()->SetActiveRecord(i);
        if (VarEqualsGx(CurrentKey(), FKeyValue)) found = i;
    }
    DataLink()->SetActiveRecord(saved);
    return found;
}

void TDBLookupGridGx::SelectKeyValue(const Variant& value) {
    if (FMasterFields.empty()) {
        AssignKeyValue(value);
    } else if (FMasterLink->Edit()) {
        FMasterLink->DataSet()->SetFieldValues(FMasterFieldNames, value);
    }
    SyncCurrentRow();
    if (HandleAllocated()) UpdateWindow(Handle());
    Click();
}

bool TDBLookupGridGx::CanSelectKey() {
    if (!FListActive || FMasterLink->ReadOnly()) return false;
    if (!FMasterLink->DataSource()) return true;
    if (FMasterFields.empty()) return false;
    return AllFieldsEditable(FMasterFields);
}

void TDBLookupGridGx::SelectCurrentRecord() {
    FLockPosition = true;
    TScopeExit unlock{[this] { FLockPosition = false; }};
    const Variant key = CurrentKey();
    if (!VarEqualsGx(key, FKeyValue) || FSpecRowSelected) {
        FSpecRowSelected = false;
        SelectKeyValue(key);
    }
}

void TDBLookupGridGx::SelectSpecRow() {
    FLockPosition = true;
    TScopeExit unlock{[this] { FLockPosition = false; }};
    if (!VarEqualsGx(FSpecRow->Value(), FKeyValue)) SelectKeyValue(FSpecRow->Value());
    FSpecRowSelected = true;
    Invalidate();
}

void TDBLookupGridGx::SelectAtPoint(Integer x, Integer y) {
    const Integer title = TitleHeight();
    if (FSpecRow->Visible() && y > title && y <= title + FSpecRowHeight) return SelectSpecRow();
    if (y <= title + FSpecRowHeight) return;
    y = std::min(y, ClientHeight() - 1);
    const TGridCoord cell = MouseCoord(x, y);
    const TGridRect range = DataCellRange();
    if (cell.Y < range.Top || cell.Y > range.Bottom || cell.X < range.Left) return;
    DataLink()->DataSet()->MoveBy(cell.Y - FirstDataRow() - FRecordIndex);
    SelectCurrentRecord();
}

// ---- keys

void TDBLookupGridGx::StepBy(Integer step, bool toFirst, bool toLast) {
    TDataSet* list = DataLink()->DataSet();
    FSearchText.clear();
    const bool atStart = list->Bof() || (FRecordIndex == 0 && DataLink()->ActiveRecord() == 0 && list->RecNo() <= 1);
    if (step < 0 && !toLast && FSpecRow->Visible() && (atStart || FSpecRowSelected)) {
        list->First();
        return SelectSpecRow();
    }
    if (step > 0 && FSpecRowSelected) {
        list->First();
        if (!toLast) return SelectCurrentRecord();
    }
    if (toFirst) {
        list->First();
    } else if (toLast) {
        list->Last();
    } else {
        if (!InCursorViewMode()) {
            const Integer keyRow = KeyBufferIndex();
            if (keyRow < 0 && !FSpecRowSelected) {
                KeyValueChanged();
                return;
            }
            if (keyRow >= 0) list->MoveBy(keyRow - DataLink()->ActiveRecord());
        }
        list->MoveBy(step);
    }
    SelectCurrentRecord();
}

void TDBLookupGridGx::KeyDown(Word& key, TShiftState shift) {
    if (!CanSelectKey()) return TCustomDBGridGx::KeyDown(key, shift);
    const bool horizontalFree = !HorzScrollBar()->Visible();
    Integer step = 0;
    bool toFirst = false, toLast = false;
    switch (key) {
        case VK_PRIOR:
            step = 1 - DataRowCount();
            break;
        case VK_NEXT:
            step = DataRowCount() - 1;
            break;
        case VK_END:
            step = 1;
            toLast = true;
            break;
        case VK_HOME:
            step = -1;
            toFirst = true;
            break;
        case VK_UP:
            step = -1;
            break;
        case VK_DOWN:
            step = 1;
            break;
        case VK_LEFT:
            if (horizontalFree) step = -1;
            break;
        case VK_RIGHT:
            if (horizontalFree) step = 1;
            break;
        default:
            break;
    }
    if (step == 0) return TCustomDBGridGx::KeyDown(key, shift);
    StepBy(step, toFirst, toLast);
    key = 0;
}

void TDBLookupGridGx::KeyPress(char& key) { TCustomDBGridGx::KeyPress(key); }

void TDBLookupGridGx::ProcessSearchKey(char key) {
    if (!FListField || !IsLookupTextField(FListField) ||
        !(FListField->FieldKind() == fkData || FListField->FieldKind() == fkInternalCalc))
        return;
    const auto code = static_cast<Byte>(key);
    if (key == '\b' || key == 27) {
        FSearchText.clear();
        return;
    }
    if (code < 32 || !CanSelectKey()) return;
    const Cardinal now = GetTickCount();
    if (now - gLastSearchKeyTime > 2000) FSearchText.clear();
    gLastSearchKeyTime = now;
    String typed(1, key);
    if (IsLeadByte(code) && HandleAllocated()) {
        MSG next;
        if (PeekMessageW(&next, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE)) typed += char(next.wParam);
    }
    if (FSearchText.size() >= 32) return;
    const String search = FSearchText + typed;
    try {
        TDataSet* list = DataLink()->DataSet();
        if (list->Locate(FListField->FieldName(), Variant(search), Bit(loCaseInsensitive) | Bit(loPartialKey)))
            SelectKeyValue(CurrentKey());
    } catch (const Exception&) {
    }
    FSearchText = search;
}

// ---- mouse

void TDBLookupGridGx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const TGridCoord cell = MouseCoord(x, y);
    const TGridRect range = DataCellRange();
    const Integer title = TitleHeight();
    const bool onSpecRow = FSpecRow->Visible() && y > title && y <= title + FSpecRowHeight;
    const bool onData = cell.Y >= range.Top && cell.Y <= range.Bottom && cell.X >= range.Left;
    if ((!onData && !onSpecRow) || TreeButtonClick(x, y, true)) return TCustomDBGridGx::MouseDown(button, shift, x, y);
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    if (button != mbLeft) return;
    FSearchText.clear();
    if (!FPopup) {
        if (CanFocus()) SetFocus();
        if (!Focused()) return;
    }
    if (!CanSelectKey()) return;
    if (shift & ShiftBit(ssDouble)) {
        if ((y - title) / std::max(1, DataRowHeight()) == FRecordIndex) DblClick();
        return;
    }
    if (!MouseCapture()) return;
    FTrackingKey = true;
    if (y > title) SelectAtPoint(x, y);
}

void TDBLookupGridGx::MouseMove(TShiftState shift, Integer x, Integer y) {
    if (FTrackingKey) {
        SelectAtPoint(x, y);
        FAutoScrollY = y;
        AutoScrollTick();
    }
    TCustomDBGridGx::MouseMove(shift, x, y);
}

void TDBLookupGridGx::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (!FTrackingKey) return TCustomDBGridGx::MouseUp(button, shift, x, y);
    FTrackingKey = false;
    StopAutoScroll();
    if (y > TitleHeight()) SelectAtPoint(x, y);
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TDBLookupGridGx::AutoScrollTick() {
    if (!FTrackingKey) return TCustomDBGridGx::AutoScrollTick();
    const Integer y = FAutoScrollY;
    Integer direction = 0, distance = 0;
    if (y < 0) {
        direction = -1;
        distance = -y;
    } else if (y >= ClientHeight()) {
        direction = 1;
        distance = y - ClientHeight() + 1;
    }
    if (direction == 0) return StopAutoScroll();
    TDataSet* list = DataLink()->DataSet();
    if (direction < 0 && FSpecRow->Visible() && list->Bof()) {
        SelectSpecRow();
    } else if (list->MoveBy(direction) != 0) {
        SelectCurrentRecord();
    }
    StartAutoScroll(std::max(0, 200 - 15 * distance));
}

// The record just past either end of the visible rows becomes current; the record-cursor view scrolls its
// rows like the grid unless a shift key asks for a record move.
bool TDBLookupGridGx::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    if (InCursorViewMode() && !(shift & ShiftBit(ssShift)))
        return TCustomDBGridGx::DoMouseWheelDown(shift, mousePos);
    if (DataLink()->Active()) DataLink()->DataSet()->MoveBy(FRecordCount - FRecordIndex);
    return true;
}

bool TDBLookupGridGx::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    if (InCursorViewMode() && !(shift & ShiftBit(ssShift)))
        return TCustomDBGridGx::DoMouseWheelUp(shift, mousePos);
    if (DataLink()->Active()) DataLink()->DataSet()->MoveBy(-FRecordIndex - 1);
    return true;
}

void TDBLookupGridGx::WMVScrollLookup(TMessage& message) {
    if (message.Msg == WM_TIMER) {
        if (FTrackingKey && message.WParam == 1) return AutoScrollTick();
        return TCustomDBGridGx::WMTimer(message);
    }
    FSearchText.clear();
    if (!DataLink()->Active()) return;
    if (InCursorViewMode()) return TCustomDBGridGx::WMVScroll(message);
    TDataSet* list = DataLink()->DataSet();
    switch (LOWORD(message.WParam)) {
        case SB_LINEUP:
            list->MoveBy(-FRecordIndex - 1);
            break;
        case SB_LINEDOWN:
            list->MoveBy(FRecordCount - FRecordIndex);
            break;
        case SB_PAGEUP:
            list->MoveBy(1 - FRecordIndex - FRecordCount);
            break;
        case SB_PAGEDOWN:
            list->MoveBy(2 * FRecordCount - FRecordIndex - 2);
            break;
        case SB_TOP:
            list->First();
            break;
        case SB_BOTTOM:
            list->Last();
            break;
        case SB_THUMBTRACK:
            if (list->IsSequenced()) {
                SCROLLINFO info{};
                info.cbSize = sizeof(info);
                info.fMask = SIF_TRACKPOS;
                GetScrollInfo(Handle(), SB_VERT, &info);
                const Integer first = list->RecNo() - FRecordIndex - 1;
                const Integer difference = info.nTrackPos - first;
                if (difference > 0)
                    list->MoveBy(difference + DataLink()->BufferCount() - 1 - FRecordIndex);
                else if (difference < 0)
                    list->MoveBy(difference - FRecordIndex);
            }
            break;
        case SB_THUMBPOSITION:
            if (!list->IsSequenced()) {
                switch (HIWORD(message.WParam)) {
                    case 0:
                        list->First();
                        break;
                    case 1:
                        list->MoveBy(1 - FRecordIndex - FRecordCount);
                        break;
                    case 3:
                        list->MoveBy(2 * FRecordCount - FRecordIndex - 2);
                        break;
                    case 4:
                        list->Last();
                        break;
                    default:
                        break;
                }
            }
            break;
        default:
            break;
    }
}

void TDBLookupGridGx::RefreshVertScrollBar() {
    if (InCursorViewMode()) return TCustomDBGridGx::RefreshVertScrollBar();
    if (!HandleAllocated()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!DataLink()->Active()) {
        info.nMin = 0;
        info.nMax = 2;
    } else {
        TDataSet* list = DataLink()->DataSet();
        if (list->IsSequenced()) {
            info.nPage = UINT(DataRowCount());
            info.nMax = std::max(0, list->RecordCount() - 1);
            const TDataSetState state = list->State();
            info.nPos = state == dsBrowse || state == dsEdit ? std::max(0, list->RecNo() - FRecordIndex - 1) : 0;
        } else {
            info.nMax = DataLink()->RecordCount() < DataRowCount() ? 0 : 4;
            info.nPos = list->Bof() ? 0 : list->Eof() ? 4 : 2;
        }
    }
    SCROLLINFO old{};
    old.cbSize = sizeof(old);
    old.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &old);
    if (old.nMin != info.nMin || old.nMax != info.nMax || old.nPage != info.nPage || old.nPos != info.nPos)
        SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// ---- painting

Integer TDBLookupGridGx::SubTitleRowCount() const {
    return TCustomDBGridGx::SubTitleRowCount() + (FSpecRow && FSpecRow->Visible() ? 1 : 0);
}

bool TDBLookupGridGx::ShowsRowFocusFrame() { return FKeyRowVisible && TCustomDBGridGx::ShowsRowFocusFrame(); }

bool TDBLookupGridGx::CellHas3DFrame(Integer col, Integer row, TGridDrawState state) {
    if (FSpecRow->Visible() && row == FirstDataRow() - 1) return false;
    return TCustomDBGridGx::CellHas3DFrame(col, row, state);
}

bool TDBLookupGridGx::PickDataCellColors(Integer col, Integer row, TFont* font, TColor& background,
                                         TGridDrawState state) {
    if (VarIsNull(FKeyValue) || !DataLink()->Active() || UpdateCounter() != 0 || FSpecRowSelected)
        return TCustomDBGridGx::PickDataCellColors(col, row, font, background, state);
    const Integer bufferRow = row - FirstDataRow();
    if (bufferRow < 0 || bufferRow >= DataLink()->RecordCount()) return false;
    BeginRecordPeek(bufferRow);
    const bool match = VarEqualsGx(CurrentKey(), FKeyValue);
    EndRecordPeek();
    if (!match) return false;
    background = clHighlight;
    font->SetColor(clHighlightText);
    return true;
}

void TDBLookupGridGx::DrawSubTitleCell(Integer col, Integer row, RECT rect, TGridDrawState state) {
    if (!FSpecRow->Visible() || row != FirstDataRow() - 1) return TCustomDBGridGx::DrawSubTitleCell(col, row, rect, state);
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(FSpecRow->Font());
    const Integer dataCol = GridColToDataCol(col);
    auto* column = dataCol >= 0 && dataCol < Columns()->Count()
                       ? dynamic_cast<TDBLookupGridColumnGx*>(Columns()->ColumnAt(dataCol))
                       : nullptr;
    TColor background = column ? column->SpecCell()->Color() : FSpecRow->Color();
    if (FSpecRowSelected) {
        background = clHighlight;
        canvas->Font()->SetColor(clHighlightText);
    }
    canvas->Brush()->SetColor(background);
    canvas->FillRect(rect);
    const String text = column ? column->SpecCell()->Text() : String();
    TAlignment alignment = column ? column->Alignment() : taLeftJustify;
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    DrawCellText(canvas, rect, false, false, 0, 0, false, false, 0, AlignCode(alignment), text, 0, 2);
    if (FSpecRowSelected) {
        canvas->Font()->SetColor(clWindowText);
        canvas->Brush()->SetColor(clWindow);
        const RECT whole = BoxRect(IndicatorOffset(), row, ColCount() - 1, row);
        canvas->DrawFocusRect(whole);
    }
}

// ---- sizing

Integer TDBLookupGridGx::BorderHeight() { return HandleAllocated() ? Height() - ClientHeight() : 0; }

Integer TDBLookupGridGx::SpecRowHeightValue() { return DefaultRowHeight() + LineWidth(); }

Integer TDBLookupGridGx::DataRowHeight() { return DefaultRowHeight() + LineWidth(); }

void TDBLookupGridGx::SetRowCount(Integer value) {
    value = std::clamp(value, 1, 100);
    FRowCount = value;
    FSpecRowHeight = FSpecRow->Visible() ? SpecRowHeightValue() : 0;
    const Integer line = LineWidth();
    const Integer height = TitleHeight() + line + value * DefaultRowHeight() + value * line + BorderHeight() + FSpecRowHeight;
    FInternalHeight = true;
    TScopeExit done{[this] { FInternalHeight = false; }};
    TCustomDBGridGx::SetBounds(Left(), Top(), Width(), height);
}

void TDBLookupGridGx::RefitHeight() { SetRowCount(FRowCount); }

void TDBLookupGridGx::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (!FInternalHeight && !InState(csLoading) && FSpecRow) {
        FSpecRowHeight = FSpecRow->Visible() ? SpecRowHeightValue() : 0;
        const Integer pitch = std::max(1, DataRowHeight());
        FRowCount = std::max(1, (height - BorderHeight() - TitleHeight() - FSpecRowHeight) / pitch);
        height = TitleHeight() + BorderHeight() + pitch * FRowCount + FSpecRowHeight + LineWidth();
    }
    TCustomDBGridGx::SetBounds(left, top, width, height);
}

void TDBLookupGridGx::SetShowTitles(bool value) {
    SetOptions(value ? Options() | Bit(gxTitles) : Options() & ~Bit(gxTitles));
    RefitHeight();
}

void TDBLookupGridGx::SetAutoFitColumns(bool value) {
    if (value == FAutoFitColumns) return;
    FAutoFitColumns = value;
    HorzScrollBar()->SetVisible(!value);
    RefitHeight();
    RefreshVertScrollBar();
    RefitToColumns();
}

void TDBLookupGridGx::MultiTitleAndRefit(bool on) {
    SetUseMultiTitle(on);
    RefitHeight();
}

void TDBLookupGridGx::SetLookupOptions(TDBLookupGridGxOptions value) {
    if (value == FLookupOptions) return;
    FLookupOptions = value;
    auto apply = [](Cardinal set, Integer bit, bool on) { return on ? set | (1u << bit) : set & ~(1u << bit); };
    TGridGxOptions options = Options();
    options = apply(options, gxColumnResize, value & Bit(dlgColumnResizeGx));
    options = apply(options, gxColLines, value & Bit(dlgColLinesGx));
    options = apply(options, gxRowLines, value & Bit(dlgRowLinesGx));
    SetOptions(options);
    TGridGxOptionsEx optionsEx = OptionsEx();
    optionsEx = apply(optionsEx, gxxAutoSortMarking, value & Bit(dlgAutoSortMarkingGx));
    optionsEx = apply(optionsEx, gxxMultiSortMarking, value & Bit(dlgMultiSortMarkingGx));
    SetOptionsEx(optionsEx);
}

Integer TDBLookupGridGx::ColumnsWidthSum() {
    const Integer line = HasOption(gxColLines) ? GridLineWidth() : 0;
    Integer sum = 0;
    for (Integer i = 0; i < VisibleColumns()->Count(); ++i) {
        TColumnGx* column = VisibleColumns()->ColumnAt(i);
        sum += (FAutoFitColumns ? column->InitialWidth() : column->Width()) + line;
    }
    return sum;
}

RECT TDBLookupGridGx::DataRowsRect() {
    const TGridRect range = DataCellRange();
    const Integer top = FSpecRow->Visible() ? FirstDataRow() - 1 : range.Top;
    return BoxRect(range.Left, top, ColCount() - 1, range.Bottom);
}

void TDBLookupGridGx::RefitToColumns() {
    if (FFitting) return;
    FFitting = true;
    TScopeExit done{[this] { FFitting = false; }};
    if (FAutoFitColumns) SetAutoFitColWidths(true);
    for (Integer i = 0; i < Columns()->Count(); ++i) Columns()->ColumnAt(i)->SetInitialWidth(Columns()->ColumnAt(i)->Width());
    SetAutoFitColWidths(false);
    RefitHeight();
}

void TDBLookupGridGx::ColWidthsChanged() {
    TCustomDBGridGx::ColWidthsChanged();
    if (!FAutoFitColumns || FInternalWidth || !HandleAllocated()) return;
    FInternalWidth = true;
    TScopeExit done{[this] { FInternalWidth = false; }};
    SetClientWidth(ColumnsWidthSum());
    for (Integer i = 0; i < Columns()->Count(); ++i) Columns()->ColumnAt(i)->SetInitialWidth(Columns()->ColumnAt(i)->Width());
}

void TDBLookupGridGx::FitRowCount() {
    if (FFitting) return TCustomDBGridGx::FitRowCount();
    TCustomDBGridGx::FitRowCount();
    if (FListActive) {
        FRecordIndex = DataLink()->ActiveRecord();
        FRecordCount = DataLink()->RecordCount();
    }
}

void TDBLookupGridGx::SpecRowChanged(TObject*) {
    if (InState(csLoading)) return;
    LayoutChanged();
    RefitHeight();
    KeyValueChanged();
}

void TDBLookupGridGx::CreateWnd() {
    TCustomDBGridGx::CreateWnd();
    RefitHeight();
}

// ---- data-link reactions

void TDBLookupGridGx::RefreshView() {
    TCustomDBGridGx::RefreshView();
    ListPositionChanged();
}

void TDBLookupGridGx::DataScrolled(Integer distance) {
    EnterLayoutCounter();
    try {
        TCustomDBGridGx::DataScrolled(distance);
    } catch (...) {
        LeaveLayoutCounter();
        throw;
    }
    LeaveLayoutCounter();
    if (FListActive) {
        FRecordIndex = DataLink()->ActiveRecord();
        FRecordCount = DataLink()->RecordCount();
    }
    RefreshVertScrollBar();
}

void TDBLookupGridGx::SyncCurrentRow() {
    if (IncSearchActive()) StopIncSearch();
    FKeyRowVisible = false;
    if (!DataLink()->Active() || !HandleAllocated() || InState(csLoading)) return;
    const Integer keyRow = KeyBufferIndex();
    if (keyRow < 0) return;
    const Integer row = keyRow + FirstDataRow();
    if (row != Row() && row < TCustomGrid::RowCount()) {
        if (!HasOption(gxAlwaysShowEditor) && InplaceEditor()) HideEditor();
        FocusCell(Col(), row, false);
        RefreshEditor();
    }
    FKeyRowVisible = true;
}

// ---- focus and dialog codes

void TDBLookupGridGx::WMGetDlgCodeLookup(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TDBLookupGridGx::WMSetFocusLookup(TMessage& message) {
    FSearchText.clear();
    FHasFocus = true;
    TCustomDBGridGx::WMSetFocus(message);
    Invalidate();
}

void TDBLookupGridGx::WMKillFocusLookup(TMessage& message) {
    FHasFocus = false;
    TCustomDBGridGx::WMKillFocus(message);
    Invalidate();
}

// ---- TPopupDataGridGx

const TMessageMap& TPopupDataGridGx::StaticMessageMap() {
    static const TMessageMap map(&TDBLookupGridGx::StaticMessageMap(),
                                 {HX_ON(WM_MOUSEACTIVATE, TPopupDataGridGx, WMMouseActivate),
                                  HX_ON(WM_MOVEGRIPGX, TPopupDataGridGx, WMMoveGrip)});
    return map;
}

TPopupDataGridGx::TPopupDataGridGx(TComponent* owner) : TDBLookupGridGx(owner) {
    FPopup = true;
    FVisible = false;
    SetShowHint(true);
    SetControlStyle(ControlStyle() | Bit(csNoDesignVisible));
    FSizeGrip = new TSizeGripGx(this);
    FSizeGrip->SetParent(this);
    FSizeGrip->SetVisible(false);
    FSizeGrip->OnHostResized = TNotifyEvent::Of<&TPopupDataGridGx::GripResized>(this);
}

TPopupDataGridGx::~TPopupDataGridGx() { FSizeGrip->OnHostResized = {}; }

void TPopupDataGridGx::CreateParams(TCreateParams& params) {
    TDBLookupGridGx::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_CLIPSIBLINGS;
    if (!Ctl3D()) params.Style |= WS_BORDER;
    params.ExStyle = (params.ExStyle & ~WS_EX_CLIENTEDGE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS | CS_HREDRAW;
}

bool TPopupDataGridGx::ShouldBeShowing() const { return FVisible && !InState(csDestroying); }

void TPopupDataGridGx::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (!InState(csReading) && !InState(csDestroying)) {
        width = std::max<Integer>(width, GetSystemMetrics(SM_CXVSCROLL));
        height = std::max<Integer>(height, GetSystemMetrics(SM_CYHSCROLL));
    }
    TDBLookupGridGx::SetBounds(left, top, width, height);
    if (FSizeGrip) FSizeGrip->UpdateGripPlace();
}

void TPopupDataGridGx::WMMouseActivate(TMessage& message) { message.Result = MA_NOACTIVATE; }

void TPopupDataGridGx::WMMoveGrip(TMessage& message) {
    FSizeGrip->SetPosition(static_cast<TGripPositionGx>(message.WParam));
    FSizeGrip->UpdateGripPlace();
}

void TPopupDataGridGx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    FKeySelection = !TreeButtonClick(x, y, true);
    TDBLookupGridGx::MouseDown(button, shift, x, y);
}

void TPopupDataGridGx::MouseMove(TShiftState shift, Integer x, Integer y) {
    const bool noButton = !(shift & (ShiftBit(ssLeft) | ShiftBit(ssRight) | ShiftBit(ssMiddle)));
    if (noButton && !KeyDataSource() && ListActive()) SelectAtPoint(x, y);
    TDBLookupGridGx::MouseMove(shift, x, y);
}

void TPopupDataGridGx::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const bool normal = GridState() == gsNormal;
    TDBLookupGridGx::MouseUp(button, shift, x, y);
    if (!normal || !FKeySelection) return;
    FKeySelection = false;
    const RECT client = ClientRect();
    if (!PtInRect(&client, POINT{x, y})) {
        if (CloseUpHook) CloseUpHook(this, false);
        return;
    }
    const RECT rows = DataRowsRect();
    if (PtInRect(&rows, POINT{x, y}) && CloseUpHook) CloseUpHook(this, true);
}
