// ColumnFilterGx.cpp - a column's filter-row condition and the filter-row settings.
#include "dbgrid/columns/ColumnFilterGx.h"

#include "dbgrid/columns/ColumnGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/GridValues.h"
#include "dbgrid/tools/RecordWalkGx.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/VarArrays.h"

HX_CLASS_IMPL_DESCRIBED(TSTColumnFilterGx)
HX_CLASS_IMPL_DESCRIBED(TSTDBGridGxFilter)

TSTColumnFilterGx::TSTColumnFilterGx(TColumnGx* column)
    : FColumn(column),
      FListLink(std::make_unique<TDataLinkGx>()),
      FListTexts(std::make_unique<TStringList>()),
      FListKeys(std::make_unique<TStringList>()) {
    FListLink->OnDataEvent = TDataLinkEventGx::Of<&TSTColumnFilterGx::ListDataEvent>(this);
}

TSTColumnFilterGx::~TSTColumnFilterGx() { FListLink->OnDataEvent = {}; }

void TSTColumnFilterGx::Describe(TClassInfoBuilder& b) {
    b.Property("DataField", &TSTColumnFilterGx::DataField, &TSTColumnFilterGx::SetDataField);
    b.Property("KeyField", &TSTColumnFilterGx::KeyField, &TSTColumnFilterGx::SetKeyField);
    b.Property("ListField", &TSTColumnFilterGx::ListField, &TSTColumnFilterGx::SetListField);
    b.Property("ListSource", &TSTColumnFilterGx::ListSource, &TSTColumnFilterGx::SetListSource);
    b.Property("Visible", &TSTColumnFilterGx::Visible, &TSTColumnFilterGx::SetVisible).Default(true);
}

TPersistent* TSTColumnFilterGx::GetOwner() const { return FColumn; }

TCustomDBGridGx* TSTColumnFilterGx::OwnerGrid() const { return FColumn ? FColumn->OwnerGrid() : nullptr; }

void TSTColumnFilterGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TSTColumnFilterGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TSTColumnFilterGx*>(source);
    SetDataField(other->FDataField);
    SetVisible(other->FVisible);
    SetKeyField(other->FKeyField);
    SetListField(other->FListField);
    SetListSource(other->ListSource());
}

void TSTColumnFilterGx::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    if (FColumn) FColumn->NotifyChanged(false);
}

void TSTColumnFilterGx::SetListSource(TDataSource* value) { FListLink->SetDataSource(value); }

void TSTColumnFilterGx::ListDataEvent(TDataEvent event, NativeInt) {
    if (event == deUpdateState && FListLink->Active()) ReadListSource();
}

// The list's texts and keys, read once when the list source opens.
void TSTColumnFilterGx::ReadListSource() {
    FListTexts->Clear();
    FListKeys->Clear();
    TDataSet* list = FListLink->DataSet();
    if (FListField.empty() || FKeyField.empty() || !list) return;
    ForEachRecordGx(list, [&] {
        FListTexts->Add(list->FieldByName(FListField)->Text());
        FListKeys->Add(list->FieldByName(FKeyField)->Text());
    });
}

TField* TSTColumnFilterGx::LookupField() const {
    TCustomDBGridGx* grid = OwnerGrid();
    TDataSet* dataSet = grid ? grid->DataLink()->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active() || !FColumn) return nullptr;
    TField* field = dataSet->FindField(FColumn->FieldName());
    return field && field->Lookup() ? field : nullptr;
}

String TSTColumnFilterGx::EffectiveKeyField() const {
    if (!FKeyField.empty()) return FKeyField;
    TField* lookup = LookupField();
    return lookup ? lookup->LookupKeyFields() : String();
}

String TSTColumnFilterGx::EffectiveDataField() const {
    if (!FDataField.empty()) return FDataField;
    TField* lookup = LookupField();
    if (lookup) return lookup->KeyFields();
    return FColumn ? FColumn->FieldName() : String();
}

TDataSet* TSTColumnFilterGx::EffectiveListDataSet() const {
    if (ListSource() && ListSource()->DataSet()) return ListSource()->DataSet();
    TField* lookup = LookupField();
    return lookup ? lookup->LookupDataSet() : nullptr;
}

String TSTColumnFilterGx::EffectiveListField() const {
    if (!FListField.empty()) return FListField;
    TField* lookup = LookupField();
    return lookup ? lookup->LookupResultField() : String();
}

String TSTColumnFilterGx::ParseText(const String& text) {
    if (TField* field = FColumn ? FColumn->BoundField() : nullptr)
        FExpression.ExpressionType = ExpressionTypeOfField(field->DataType());
    ParseFilterExpression(text, FExpression);
    return ExpressionText();
}

void TSTColumnFilterGx::AcceptText(const String& text) {
    const String keyField = EffectiveKeyField();
    ParseText(text);
    if (!keyField.empty() && FExpression.Operator1 != fopNull && FExpression.Operator1 != fopNotNull) {
        if (text.empty()) {
            FKeyValues = Null;
        } else if (TDataSet* list = EffectiveListDataSet()) {
            FKeyValues = list->Lookup(EffectiveListField(), text, keyField);
        }
        ParseFilterExpression("", FExpression);
        FExpression.ExpressionType = fetTextGx;
        // A text the list has no key for names no record: an empty key list, never the records whose
        // key is null.
        if (VarIsNull(FKeyValues) && !text.empty()) FKeyValues = VarArrayOf({});
        if (!VarIsNull(FKeyValues)) {
            FExpression.Operator1 = fopIn;
            FExpression.Operand1 = text;
        }
    }
    FFilterText = text;
}

void TSTColumnFilterGx::SetFilterText(const String& text) {
    AcceptText(text);
    TCustomDBGridGx* grid = OwnerGrid();
    if (!grid) return;
    grid->Invalidate();
    if (grid->FilterEditorActive()) grid->PlaceFilterEditor(true);
}

void TSTColumnFilterGx::ClearFilter() {
    FKeyValues = Null;
    SetFilterText("");
}

String TSTColumnFilterGx::ExpressionText() const {
    if (FExpression.ExpressionType == fetOtherGx || FExpression.Operator1 == fopNone) return "";
    if (ListSource()) return VarArrayToQuotedList(FExpression.Operand1);
    String text = OneConditionText(FExpression.Operator1, FExpression.Operand1);
    if (FExpression.Relation != fopNone)
        text += " " + STFilterOperatorText(FExpression.Relation) + " " +
                OneConditionText(FExpression.Operator2, FExpression.Operand2);
    return text;
}

bool TSTColumnFilterGx::HasDropDownList() const {
    return ListSource() || (OwnerGrid() && OwnerGrid()->HasRecordCursor());
}

Variant TSTColumnFilterGx::FirstOperand() const {
    return EffectiveKeyField().empty() ? FExpression.Operand1 : FKeyValues;
}

std::shared_ptr<TDatasetFieldValueListGx> TSTColumnFilterGx::ListSourceValueList() const {
    TCustomDBGridGx* grid = OwnerGrid();
    TDataSet* list = ListSource() ? ListSource()->DataSet() : nullptr;
    if (!grid || !grid->DataLink()->Active() || !list || !list->Active()) return nullptr;
    const String name = FListField.empty() ? (FColumn ? FColumn->FieldName() : String()) : FListField;
    if (!list->FindField(name)) return nullptr;
    auto values = std::make_shared<TDatasetFieldValueListGx>();
    values->SetDataSet(list);
    values->SetFieldName(name);
    return values;
}

// ---- texts

String ValueAsFilterText(const Variant& value) {
    if (VarType(value) == varDouble) return FloatToStr(value.AsDouble());
    if (VarType(value) == varDate) return FormatDateTime(FormatSettings().ShortDateFormat, value.AsDate());
    return "'" + VarToStr(value) + "'";
}

String OneConditionText(TSTFilterOperatorGx op, const Variant& operand) {
    switch (op) {
        case fopNull:
            return "=" + STFilterOperatorText(op);
        case fopNotNull:
            return "<>" + STFilterOperatorText(op);
        case fopIn:
        case fopNotIn: {
            String values;
            if (VarIsArray(operand)) {
                for (const Variant& element : VariantElements(operand))
                    values += ValueAsFilterText(element) + ",";
            } else {
                values = ValueAsFilterText(operand) + ",";
            }
            values.pop_back();
            return STFilterOperatorText(op) + " (" + values + ")";
        }
        default:
            return STFilterOperatorText(op) + " " + ValueAsFilterText(operand);
    }
}

String VarArrayToQuotedList(const Variant& value) {
    if (!VarIsArray(value)) return VarToStr(value);
    String text;
    for (const Variant& element : VariantElements(value))
        text += (text.empty() ? "'" : ",'") + VarToStr(element) + "'";
    return text;
}

// ---- grid settings

void TSTDBGridGxFilter::Describe(TClassInfoBuilder& b) {
    b.Property("Local", &TSTDBGridGxFilter::Local, &TSTDBGridGxFilter::SetLocal).Default(false);
    b.Property("Visible", &TSTDBGridGxFilter::Visible, &TSTDBGridGxFilter::SetVisible).Default(false);
}

void TSTDBGridGxFilter::Assign(TPersistent* source) {
    if (!source || !source->Is<TSTDBGridGxFilter>()) return TPersistent::Assign(source);
    auto* other = static_cast<TSTDBGridGxFilter*>(source);
    SetVisible(other->FVisible);
    SetLocal(other->FLocal);
}

void TSTDBGridGxFilter::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    if (!FGrid) return;
    if (!value) FGrid->CloseFilterEditor();
    FGrid->LayoutChanged();
    if (FGrid->IsEditorShown()) FGrid->RefreshEditor();
}
