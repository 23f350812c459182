// ColumnCellsGx.cpp - what a column makes of its field's value: the cell kind, display text, image index
// and check state, whether it may be edited, stepping to the next or previous value, writing an edited
// value back, and the grid's copy-from-above action.
#include "dbgrid/columns/ColumnGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DbUtilsGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/data/DbConsts.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

namespace {

String FirstName(const String& entry) { return entry.substr(0, entry.find(';')); }

TField* KeyFieldOf(TField* lookup) {
    if (!lookup || !lookup->DataSet() || lookup->KeyFields().empty()) return nullptr;
    const auto keys = lookup->DataSet()->GetFieldList(lookup->KeyFields());
    return keys.empty() ? nullptr : keys.front();
}

}  // namespace

String FormatFieldValue(const TField* field, const String& format) {
    if (format.empty()) return field->DisplayText();
    if (field->IsNull()) return "";
    const TFieldType type = field->DataType();
    if (IsNumericFieldTypeGx(type) || type == ftAutoInc || type == ftLargeint) return FormatFloat(format, field->AsFloat());
    if (IsDateFieldTypeGx(type)) return FormatDateTime(format, field->AsDateTime());
    if (field->FieldKind() == fkAggregate) {
        const TFieldType result = static_cast<const TAggregateField*>(field)->ResultType();
        if (result == ftFloat || result == Db::ftCurrency) return FormatFloat(format, field->AsFloat());
        if (IsDateFieldTypeGx(result)) return FormatDateTime(format, field->AsDateTime());
    }
    return "";
}

TColumnCellKindGx TColumnGx::CellKind() const {
    if (Checkboxes()) return cckCheckBox;
    TField* field = BoundField();
    if (field && field->Lookup()) return cckLookup;
    if (HasPickList() && !HasKeyList()) return cckPickList;
    if (FImageList && !FShowImageAndText) return cckImage;
    if (HasKeyList() && HasPickList()) return cckKeyPickList;
    return cckText;
}

String TColumnGx::CellDisplayText() const {
    TField* field = BoundField();
    if (!field || CellKind() == cckImage) return "";
    if (HasKeyList()) {
        const Integer index = FKeyList->IndexOf(field->EditText());
        const Integer picks = FPickList ? FPickList->Count() : 0;
        if (index >= 0 && index < picks) return FPickList->Get(index);
        if (FNotInKeyListIndex >= 0 && FNotInKeyListIndex < picks) return FPickList->Get(FNotInKeyListIndex);
        return "";
    }
    TCustomDBGridGx* grid = OwnerGrid();
    if (grid && grid->AllowMemoEditing() && field->DataType() == ftMemo) return field->AsString();
    if (CellKind() == cckLookup && FDropDownSpecRow->Visible()) {
        const Variant keys = field->DataSet()->FieldValues(field->KeyFields());
        const bool keyExists = field->LookupDataSet() && field->LookupDataSet()->Active() && !field->IsNull();
        if (VarEqualsGx(keys, FDropDownSpecRow->Value()) || (FDropDownSpecRow->ShowIfNotInKeyList() && !keyExists))
            return FDropDownSpecRow->CellTextOf(0);
    }
    return FormatFieldValue(field, FDisplayFormat);
}

Integer TColumnGx::CellImageIndex() const {
    TField* field = BoundField();
    Integer index = -1;
    if (field) {
        if (HasKeyList())
            index = FKeyList->IndexOf(field->EditText());
        else if (HasPickList())
            index = FPickList->IndexOf(field->EditText());
        else if (IsNumericFieldTypeGx(field->DataType()) && !field->IsNull())
            index = field->AsInteger();
    }
    return index == -1 ? FNotInKeyListIndex : index;
}

TCheckBoxState TColumnGx::CheckBoxValueState() const {
    TField* field = BoundField();
    if (!field) return cbUnchecked;
    if (field->IsNull()) return cbGrayed;
    if (field->DataType() == ftBoolean) return field->AsBoolean() ? cbChecked : cbUnchecked;
    const String text = field->EditText();
    const Integer keys = FKeyList ? FKeyList->Count() : 0;
    if (keys > 0 && ValueInList(FKeyList->Get(0), text)) return cbChecked;
    if (keys < 2) return cbGrayed;
    return ValueInList(FKeyList->Get(1), text) ? cbUnchecked : cbGrayed;
}

void TColumnGx::SetCheckBoxValueState(TCheckBoxState state) {
    TField* field = BoundField();
    if (!field) return;
    if (state == cbGrayed) return WriteCellValue("", Null, false);
    if (field->DataType() == ftBoolean) return WriteCellValue("", state == cbChecked, false);
    const Integer index = state == cbChecked ? 0 : 1;
    const String text = FKeyList && index < FKeyList->Count() ? FirstName(FKeyList->Get(index)) : String();
    WriteCellValue(text, text, true);
}

TField* TColumnGx::EditTargetField() const {
    TField* field = BoundField();
    return field && field->Lookup() ? KeyFieldOf(field) : field;
}

bool TColumnGx::IsEditable(bool enterEdit) {
    TCustomDBGridGx* grid = OwnerGrid();
    if (!grid || grid->ReadOnly() || !grid->DataLink()->Active() || grid->DataLink()->ReadOnly()) return false;
    TField* field = BoundField();
    if (ReadOnly() || !field) return false;
    TField* target = field;
    if (field->Lookup()) {
        if (field->KeyFields().empty()) return false;
        for (TField* key : field->DataSet()->GetFieldList(field->KeyFields()))
            if (!key->CanModify()) return false;
        target = KeyFieldOf(field);
    }
    const bool textual = !target->IsBlob() || target->OnSetText ||
                         (target->DataType() == ftMemo && grid->AllowMemoEditing());
    if (!target->CanModify() || !textual || !grid->CanEditRecords()) return false;
    if (!enterEdit) return true;
    const bool editing = grid->DataLink()->Edit();
    if (editing) grid->DataLink()->MarkModified();
    return editing;
}

void TColumnGx::WriteCellValue(const String& text, const Variant& value, bool useText) {
    TCustomDBGridGx* grid = OwnerGrid();
    if (!grid) return;
    String writtenText = text;
    Variant writtenValue = value;
    bool written = useText;
    if (OnUpdateData) {
        bool handled = false;
        OnUpdateData(this, writtenText, writtenValue, written, handled);
        if (handled) return;
    }
    TField* field = BoundField();
    if (!field) return;
    if (written) {
        if (grid->AllowMemoEditing() && field->DataType() == ftMemo)
            field->SetAsString(writtenText);
        else
            field->SetEditText(writtenText);
    } else if (field->Lookup() && !field->KeyFields().empty()) {
        field->DataSet()->SetFieldValues(field->KeyFields(), writtenValue);
    } else {
        field->SetAsVariant(writtenValue);
    }
    if (FMRUList->AutoAdd() && FMRUList->Active() && grid->IsEditorShown()) FMRUList->Remember(writtenText);
}

void TColumnGx::StepValue(Extended step) {
    if (!IsEditable(true)) return;
    TCustomDBGridGx* grid = OwnerGrid();
    TField* field = BoundField();
    const String current = grid->IsEditorShown() ? grid->InplaceEditor()->Text() : field->EditText();
    // The sign says the direction: the up-down halves pass plus or minus the column's Increment.
    const bool forward = step > 0;
    switch (CellKind()) {
        case cckCheckBox:
            return SetCheckBoxValueState(CheckBoxValueState() == cbChecked ? cbUnchecked : cbChecked);
        case cckKeyPickList:
        case cckImage: {
            if (!HasKeyList()) break;
            const Integer count = FKeyList->Count();
            const Integer i = FKeyList->IndexOf(field->EditText());
            Integer next = forward ? (i < 0 || i == count - 1 ? 0 : i + 1) : (i <= 0 ? count - 1 : i - 1);
            return WriteCellValue(current, FKeyList->Get(next), false);
        }
        case cckPickList: {
            const Integer count = FPickList->Count();
            const Integer i = FPickList->IndexOf(field->EditText());
            if (forward && (i < 0 || i == count - 1)) return field->SetEditText(FPickList->Get(0));
            if (!forward && i <= 0) return field->SetEditText(FPickList->Get(count - 1));
            const String entry = FPickList->Get(forward ? i + 1 : i - 1);
            return WriteCellValue(entry, entry, true);
        }
        case cckLookup: {
            TDataSet* list = LookupDataSet();
            if (!list) break;
            const Variant keys = field->DataSet()->FieldValues(field->KeyFields());
            const bool firstNull = VarIsArray(keys) ? VarIsNull(VarArrayGet(keys, {0})) : VarIsNull(keys);
            bool found = !firstNull && list->Locate(field->LookupKeyFields(), keys);
            if (!found) list->First();
            if (found && forward) {
                list->Next();
                if (list->Eof()) list->First();
            } else if (found) {
                list->Prior();
                if (list->Bof() && list->RecNo() <= 1) list->Last();
            }
            WriteCellValue(current, list->FieldValues(field->LookupKeyFields()), false);
            field->SetEditText(list->FieldByName(field->LookupResultField())->EditText());
            return;
        }
        default:
            break;
    }
    if (!IsNumericFieldTypeGx(field->DataType())) return;
    const double start = field->IsNull() ? -double(step) : field->AsFloat();
    try {
        WriteCellValue(current, start + double(step), false);
    } catch (const EDatabaseError&) {
    }
}

void TColumnGx::PrepareCellParams(TColCellParamsGx* params) {
    params->Row = params->Col = -1;
    params->State = 0;
    params->Font()->Assign(Font());
    params->Background = Color();
    params->Alignment = Alignment();
    params->ImageIndex = CellImageIndex();
    params->Text = CellDisplayText();
    params->CheckState = CheckBoxValueState();
    params->ReadOnly = ReadOnly();
}

void TColumnGx::FireGetCellParams(bool editMode, TColCellParamsGx* params) {
    if (OnGetCellParams) OnGetCellParams(this, editMode, params);
}

Integer TColumnGx::EditButtonsWidth() const {
    TCustomDBGridGx* grid = OwnerGrid();
    const bool flat = grid && grid->Flat();
    const Integer standard = flat ? FlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL);
    Integer width = 0;
    if (grid && TDBGridInplaceEdit::EditStyleForColumn(grid, this) != esSimpleGx) width += flat ? standard + 1 : standard;
    for (Integer i = 0; i < FEditButtons->Count(); ++i) {
        TEditButtonGx* button = FEditButtons->ButtonAt(i);
        if (!button->Visible()) continue;
        width += (button->Width() > 0 ? button->Width() : standard) + (flat ? 1 : 0);
    }
    return width;
}

TDataSet* TColumnGx::LookupDataSet() const {
    if (FDropDownBox->ListSource() && FDropDownBox->ListSource()->DataSet()) return FDropDownBox->ListSource()->DataSet();
    return FieldLookupDataSet();
}

TDataSet* TColumnGx::FieldLookupDataSet() const {
    TField* field = BoundField();
    return field ? field->LookupDataSet() : nullptr;
}

void TCustomDBGridGx::CopyValueFromAbove() {
    TColumnGx* column = CurrentColumn();
    const Integer current = CurrentRecordRow();
    if (!DataLink()->Active() || current <= 0 || !column || !column->IsEditable(true)) return;
    TField* field = column->BoundField();
    const bool lookup = field->Lookup() && !field->KeyFields().empty();
    Variant value;
    {
        TRecordPeekGx above(this, current - 1);
        value = lookup ? field->DataSet()->FieldValues(field->KeyFields()) : field->Value();
    }
    Selection()->Reset();
    if (lookup)
        field->DataSet()->SetFieldValues(field->KeyFields(), value);
    else
        field->SetAsVariant(value);
    ShowEditorGx();
    if (IsEditorShown()) InplaceEditor()->SelectAll();
}
