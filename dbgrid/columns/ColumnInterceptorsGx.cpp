// ColumnInterceptorsGx.cpp - the column and column-collection interceptors and their registration.
#include "dbgrid/columns/ColumnInterceptorsGx.h"

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/FormStorageInterceptor.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL_DESCRIBED(TColumnGxPropertyInterceptor)
HX_CLASS_IMPL_DESCRIBED(TColumnsGxPropertyInterceptor)

void TColumnGxPropertyInterceptor::Describe(TClassInfoBuilder& b) {
    b.Property("Width", &TColumnGxPropertyInterceptor::WrittenOnly, &TColumnGxPropertyInterceptor::SetWidth)
        .Stored(false);
}

void TColumnGxPropertyInterceptor::SetWidth(Integer value) {
    auto* column = dynamic_cast<TColumnGx*>(Target());
    if (!column) return;
    TCustomDBGridGx* grid = column->OwnerGrid();
    if (grid && grid->AutoFitColWidths())
        column->SetInitialWidth(value);
    else
        column->SetWidth(value);
}

void TColumnsGxPropertyInterceptor::Describe(TClassInfoBuilder& b) {
    b.Property("ColumnsIndex", &TColumnsGxPropertyInterceptor::ColumnsIndex,
               &TColumnsGxPropertyInterceptor::SetColumnsIndex);
}

String TColumnsGxPropertyInterceptor::ColumnsIndex() const {
    auto* columns = dynamic_cast<TDBGridColumnsGx*>(Target());
    if (!columns) return FColumnsIndex;
    String text;
    for (Integer i = 0; i < columns->Count(); ++i)
        text += (i > 0 ? "," : "") + String("\"") + columns->ColumnAt(i)->FieldName() + "\"";
    return text;
}

void TColumnsGxPropertyInterceptor::SetColumnsIndex(const String& value) {
    FColumnsIndex = value;
    auto* columns = dynamic_cast<TDBGridColumnsGx*>(Target());
    if (!columns) return;
    TStringList names;
    names.SetCommaText(value);
    columns->BeginUpdate();
    try {
        for (Integer position = 0; position < names.Count() && position < columns->Count(); ++position) {
            for (Integer i = 0; i < columns->Count(); ++i) {
                if (!AnsiSameText(columns->ColumnAt(i)->FieldName(), names.Strings(position))) continue;
                columns->ColumnAt(i)->SetIndex(position);
                break;
            }
        }
    } catch (...) {
        columns->EndUpdate();
        throw;
    }
    columns->EndUpdate();
}

void StartGridInterceptors() {
    AddInterceptorClass(TCustomForm::StaticClass(), TFormStoragePropertyInterceptor::StaticClass());
    AddInterceptorClass(TColumnGx::StaticClass(), TColumnGxPropertyInterceptor::StaticClass());
    AddInterceptorClass(TDBGridColumnsGx::StaticClass(), TColumnsGxPropertyInterceptor::StaticClass());
}

void FinishGridInterceptors() { ClearInterceptorClasses(); }
