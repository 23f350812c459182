// DBGridEditing.cpp - the bridge between the grid and its in-place editor: whether the editor may show and
// change the cell, which characters it accepts, its mask and length limit, the text it starts with, and
// how its text goes back into the field (pick lists, key lists, lookup fields, the not-in-list event).
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/PopupTie.h"

// A new editor starts with the grid's input method, which ApplyColumnIme keeps it in step with.
TInplaceEdit* TCustomDBGridGx::CreateEditor() {
    auto* editor = new TDBGridInplaceEdit(this);
    editor->SetImeMode(ImeMode());
    editor->SetImeName(ImeName());
    return editor;
}

void TCustomDBGridGx::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    // No window hears of it: an open list of the editor is judged again at the next message.
    CheckPopupTiesSoon();
}

bool TCustomDBGridGx::IsEditorShown() const {
    return InplaceEditor() && InplaceEditor()->HandleAllocated() && IsWindowVisible(InplaceEditor()->Handle());
}

bool TCustomDBGridGx::KeepsEditorShown() const { return HasOption(gxAlwaysShowEditor) && !FFilterEditorActive; }

void TCustomDBGridGx::ShowEditorGx() {
    if (FFilterEditorActive) CloseFilterEditor();
    ShowEditor();
}

void TCustomDBGridGx::RefreshEditor() {
    if (!InplaceEditor()) return;
    TDBGridInplaceEdit* editor = GridEditor();
    const TEditorViewGx view = CaptureEditorView();
    const bool keepList = editor->ListVisible();
    editor->SetCloseListLock(keepList);
    InvalidateEditor();
    editor->SetCloseListLock(false);
    RestoreEditorView(view);
    if (FFilterEditorActive) PlaceFilterEditor(false);
}

bool TCustomDBGridGx::HoldsTypedText() const {
    const TColumnGx* typed = FDataLink->TypedColumn();
    return typed && typed == CurrentColumn();
}

String TCustomDBGridGx::EditorText() const { return InplaceEditor() ? InplaceEditor()->CellValue() : String(); }

void TCustomDBGridGx::WriteTypedTextOf(TColumnGx* column) {
    if (FDataLink->Modified() && (!column || FDataLink->EditedColumn() == column)) FDataLink->UpdateRecord();
}

TCustomDBGridGx::TEditorViewGx TCustomDBGridGx::CaptureEditorView() {
    TEditorViewGx view;
    view.Shown = IsEditorShown();
    view.Typed = view.Shown && HoldsTypedText();
    if (!view.Typed) return view;
    view.SelStart = InplaceEditor()->SelStart();
    view.SelLength = InplaceEditor()->SelLength();
    return view;
}

void TCustomDBGridGx::RemakeWindow(const std::function<void()>& remake) {
    const TEditorViewGx view = CaptureEditorView();
    const bool focused = HandleAllocated() && (Focused() || (InplaceEditor() && InplaceEditor()->Focused()));
    remake();
    if (focused && CanFocus()) SetFocus();
    RestoreEditorView(view);
}

void TCustomDBGridGx::RestoreEditorView(const TEditorViewGx& view) {
    if (InState(csDestroying) || !HandleAllocated()) return;
    if (view.Shown && !IsEditorShown()) ShowEditor();
    if (!view.Typed || !IsEditorShown() || !HoldsTypedText()) return;
    InplaceEditor()->SetSelStart(view.SelStart);
    InplaceEditor()->SetSelLength(view.SelLength);
}

bool TCustomDBGridGx::CanEditShow() {
    if (FLayoutLock > 0 || !TCustomGrid::CanEditShow()) {
        if (InplaceEditor()) HideEditor();
        return false;
    }
    TColumnGx* column = CurrentColumn();
    if (!column || column->CellKind() == cckImage || column->CellKind() == cckCheckBox || FIncSearch) return false;
    if (FSelection->Kind() != gxsNone && HasOptionEx(gxxClearSelectionOnMove) && SelectionAllowed(gxsRectangle))
        return false;
    // The editor holds the only copy of a typed text: before it is loaded over another column's cell (the
    // current cell moved by a path that did not write first), the text goes into its own field.
    if (FDataLink->TypedColumn() && !HoldsTypedText()) FDataLink->UpdateRecord();
    return true;
}

bool TCustomDBGridGx::CanEditModify() {
    TColumnGx* column = CurrentColumn();
    if (!column || column->CellKind() == cckCheckBox || FIncSearch) return false;
    return BeginFieldEdit();
}

bool TCustomDBGridGx::BeginFieldEdit() {
    bool answer = false;
    TDBGridInplaceEdit* editor = InplaceEditor() ? GridEditor() : nullptr;
    if (editor && editor->OwnReadOnly()) {
        if (editor->ReadOnly()) return false;
        FDataLink->Edit();
        FDataLink->MarkModified();
        answer = true;
    }
    TColumnGx* column = CurrentColumn();
    if (FReadOnly || !FDataLink->Active() || FDataLink->ReadOnly() || !column || column->ReadOnly()) return answer;
    TField* field = column->BoundField();
    if (!field || !FieldCanModify(field)) return answer;
    if (field->IsBlob() && !field->OnSetText && !(field->DataType() == ftMemo && FAllowMemoEditing)) return answer;
    if (!ColumnCanModify(column->Index())) return answer;
    FDataLink->Edit();
    answer = FDataLink->Editing();
    if (answer) FDataLink->MarkModified();
    return answer;
}

bool TCustomDBGridGx::FieldCanModify(TField* field) const {
    if (!field->Lookup()) return field->CanModify();
    if (field->KeyFields().empty() || !field->DataSet()) return false;
    for (TField* key : field->DataSet()->GetFieldList(field->KeyFields()))
        if (!key->CanModify()) return false;
    return true;
}

bool TCustomDBGridGx::FieldIsReadOnly(TField* field) const {
    if (field->ReadOnly()) return true;
    if (!field->Lookup() || field->KeyFields().empty()) return false;
    if (!field->DataSet()) return true;
    for (TField* key : field->DataSet()->GetFieldList(field->KeyFields()))
        if (key->ReadOnly()) return true;
    return false;
}

bool TCustomDBGridGx::ColumnCanModify(Integer dataCol) {
    if (dataCol < 0 || dataCol >= FColumns->Count()) return false;
    return FColumns->ColumnAt(dataCol)->IsEditable(false) && HasOption(gxEditing);
}

bool TCustomDBGridGx::CanEditRecords() {
    TDataSet* dataSet = FDataLink->DataSet();
    if (!FDataLink->Active()) return false;
    if (!Allows(gxaUpdate) && dataSet->State() != dsInsert) return false;
    return !dataSet->IsEmpty() || Allows(gxaInsert) || Allows(gxaAppend);
}

bool TCustomDBGridGx::CanEditAcceptKey(char key) {
    TDBGridInplaceEdit* editor = InplaceEditor() ? GridEditor() : nullptr;
    const bool ownDecision = editor && editor->OwnReadOnly();
    TColumnGx* column = CurrentColumn();
    TField* field = column ? column->BoundField() : nullptr;
    if (!FDataLink->Active() || !field) return ownDecision && !editor->ReadOnly();
    const bool start = ownDecision ? !editor->ReadOnly() : true;
    if (column->HasKeyList()) return start;
    return start && field->IsValidChar(key);
}

String TCustomDBGridGx::GetEditMask(Integer, Integer) {
    if (!FDataLink->Active()) return "";
    TColumnGx* column = CurrentColumn();
    if (!column) return "";
    if (!column->EditMask().empty()) return column->EditMask();
    TField* field = column->BoundField();
    return field && !column->HasKeyList() ? field->EditMask() : String();
}

Integer TCustomDBGridGx::GetEditLimit() {
    TColumnGx* column = CurrentColumn();
    TField* field = column ? column->BoundField() : nullptr;
    if (!field || column->HasKeyList() || StorageOf(field->DataType()) != fsText || field->IsBlob()) return 0;
    return field->Size();
}

// Text the user typed and the link has not written is what the cell shows again whenever the editor loads.
String TCustomDBGridGx::GetEditText(Integer, Integer) {
    if (!FDataLink->Active()) return "";
    TColumnGx* column = CurrentColumn();
    if (!column) return "";
    if (HoldsTypedText()) return EditorText();
    TField* field = column->BoundField();
    String text;
    if (field) {
        if (column->HasKeyList()) {
            const Integer index = column->KeyList()->IndexOf(field->EditText());
            text = index >= 0 && column->HasPickList() && index < column->PickList()->Count()
                       ? column->PickList()->Get(index)
                       : String();
        } else if (field->DataType() == ftMemo && FAllowMemoEditing) {
            text = AdjustLineBreaks(field->AsString());
        } else {
            text = field->EditText();
        }
        if (field->Lookup() && !field->KeyFields().empty()) {
            TSpecRowGx* spec = column->DropDownSpecRow();
            const Variant keys = field->DataSet()->FieldValues(field->KeyFields());
            if (spec->Visible() &&
                (VarEqualsGx(keys, spec->Value()) || (spec->ShowIfNotInKeyList() && !LookupKeyInList(column)))) {
                FEditorKeyValue = spec->Value();
                text = spec->CellTextOf(0);
            } else {
                FEditorKeyValue = keys;
            }
        } else {
            FEditorKeyValue = Null;
        }
    }
    TColCellParamsGx params;
    params.Text = text;
    params.Font()->Assign(Canvas()->Font());
    column->FireGetCellParams(true, &params);
    return params.Text;
}

bool TCustomDBGridGx::LookupKeyInList(TColumnGx* column) {
    TField* field = column->BoundField();
    TDataSet* list = column->LookupDataSet();
    if (!field || !list || !list->Active()) return false;
    try {
        return list->Locate(field->LookupKeyFields(), field->DataSet()->FieldValues(field->KeyFields()),
                            1u << loCaseInsensitive);
    } catch (const Exception&) {
        return false;
    }
}

// The editor keeps what was typed, hidden or shown, until it is loaded over another cell; UpdateData reads it.
void TCustomDBGridGx::SetEditText(Integer, Integer, const String&) {}

// Writes the editor text into the field of the column it was typed into, never another: through the pick and
// key lists, the lookup list, or as text. The text and key are read before any handler runs, since a handler
// may move the current cell and so load the editor anew.
void TCustomDBGridGx::UpdateData() {
    TColumnGx* column = FDataLink->TypedColumn();
    if (!column || !InplaceEditor()) return;
    // A text its mask does not take is refused before the field sees it, while the editor still shows it.
    GridEditor()->ValidateTypedText();
    const String text = EditorText();
    Variant chosenKey = FEditorKeyValue;
    TField* field = column->BoundField();
    if (!field) return column->WriteCellValue(text, text, true);
    if (column->CellKind() == cckPickList) {
        bool accept = false;
        if (column->OnNotInList && column->PickList()->IndexOf(text) < 0) column->OnNotInList(column, text, accept);
        return column->WriteCellValue(text, text, true);
    }
    if (column->HasKeyList()) {
        Variant key = Null;
        auto keyOf = [&](Integer index) {
            return index >= 0 && index < column->KeyList()->Count() ? Variant(column->KeyList()->Get(index)) : Null;
        };
        Integer index = -1;
        for (Integer i = 0; column->HasPickList() && i < column->PickList()->Count(); ++i)
            if (column->PickList()->Get(i) == text) {
                index = i;
                break;
            }
        if (index >= 0) {
            key = keyOf(index);
        } else if (column->OnNotInList && !text.empty()) {
            bool accept = false;
            column->OnNotInList(column, text, accept);
            if (accept) key = keyOf(column->PickList()->IndexOf(text));
        }
        return column->WriteCellValue(text, key, false);
    }
    if (field->Lookup() && !field->KeyFields().empty()) {
        TDataSet* list = column->LookupDataSet();
        if (VarIsNull(chosenKey) && !text.empty() && column->OnNotInList && list) {
            const auto locate = [&] {
                return list->Locate(field->LookupResultField(), text, 1u << loCaseInsensitive);
            };
            if (!locate()) {
                bool accept = false;
                column->OnNotInList(column, text, accept);
                if (accept && locate()) chosenKey = list->FieldValues(field->LookupKeyFields());
                if (HoldsTypedText() && FDataLink->TypedColumn() == column) FEditorKeyValue = chosenKey;
            }
        }
        if (AllFieldsEditable(field->DataSet()->GetFieldList(field->KeyFields()))) {
            FDataLink->Edit();
            column->WriteCellValue(text, chosenKey, false);
        }
        return;
    }
    column->WriteCellValue(text, text, true);
}

void TCustomDBGridGx::DoExit() {
    if (FDataLink->Active()) {
        try {
            if (HasOption(gxCancelOnExit) && ClearsInsertedEmptyRecord())
                FDataLink->DataSet()->Cancel();
            else
                FDataLink->UpdateRecord();
        } catch (...) {
            SetFocus();
            throw;
        }
    }
    TCustomGrid::DoExit();
}

void TCustomDBGridGx::WMCommand(TMessage& message) {
    DefaultHandler(&message);
    if (HIWORD(message.WParam) != EN_CHANGE) return;
    const HWND from = reinterpret_cast<HWND>(message.LParam);
    if (InplaceEditor() && InplaceEditor()->HandleAllocated() && from == InplaceEditor()->Handle()) {
        GridEditor()->UserTextChanged();
        return;
    }
    // The filter-row editor hears its changes too: its link must know the text was typed, or leaving the
    // cell would reload the old text over it.
    if (TWinControl* control = FindControl(from)) control->Perform(CN_COMMAND, message.WParam, message.LParam);
}
