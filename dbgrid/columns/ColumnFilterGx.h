// ColumnFilterGx.h - the filter row's per-column condition (TSTColumnFilterGx: the typed text, its parsed
// expression, and for lookup-style columns the keys a display text resolved to) and the grid-wide
// filter-row settings (TSTDBGridGxFilter). Applying the conditions is the data service's (or the grid's
// apply-filter event's); the data set's feature object reads them through the five virtual operations.
#pragma once

#include <memory>

#include "dbgrid/tools/DbUtilsGx.h"
#include "dbgrid/tools/FieldValueListGx.h"
#include "platform/rtl/StringList.h"

class TColumnGx;
class TCustomDBGridGx;

// Special items of the filter row's list, carried as the items' integer objects.
enum TFilterListItemGx {
    fliEmptyGx = 1,
    fliNotEmptyGx,
    fliAllGx,
    fliClearFilterGx,
    fliSeparatorGx,
    fliSortAscendingGx,
    fliSortDescendingGx
};

class TSTColumnFilterGx : public TPersistent {
    HX_CLASS(TSTColumnFilterGx, TPersistent)
public:
    explicit TSTColumnFilterGx(TColumnGx* column);
    ~TSTColumnFilterGx() override;
    static void Describe(TClassInfoBuilder& builder);
    // DataField, Visible, KeyField, ListField, ListSource.
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;

    const String& DataField() const { return FDataField; }
    void SetDataField(const String& value) { FDataField = value; }
    const String& KeyField() const { return FKeyField; }
    void SetKeyField(const String& value) { FKeyField = value; }
    const String& ListField() const { return FListField; }
    void SetListField(const String& value) { FListField = value; }
    TDataSource* ListSource() const { return FListLink->DataSource(); }
    void SetListSource(TDataSource* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // Parses text into the condition (the column's field type decides the kind of values); raises as
    // the parser does, leaving what was parsed. Answers the normalised text.
    String ParseText(const String& text);
    // Stores a condition (lookup-style columns resolve the text to keys) and the text as typed.
    void AcceptText(const String& text);
    // AcceptText, then the grid repaints and a shown filter editor reloads.
    void SetFilterText(const String& text);
    void ClearFilter();
    const String& FilterText() const { return FFilterText; }
    const TSTFilterExpressionGx& ParsedExpression() const { return FExpression; }
    const Variant& KeyValues() const { return FKeyValues; }
    Integer DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(Integer value) { FDropDownWidth = value; }
    Integer DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(Integer value) { FDropDownRows = value; }
    TStrings* ListTexts() const { return FListTexts.get(); }
    TStrings* ListKeys() const { return FListKeys.get(); }

    String EffectiveKeyField() const;
    String EffectiveDataField() const;
    TDataSet* EffectiveListDataSet() const;
    String EffectiveListField() const;
    std::shared_ptr<TDatasetFieldValueListGx> ListSourceValueList() const;
    TCustomDBGridGx* OwnerGrid() const;

    // For the data set's feature object.
    virtual String ExpressionText() const;
    virtual bool HasDropDownList() const;
    virtual String FilterFieldName() const { return EffectiveDataField(); }
    virtual Variant FirstOperand() const;
    virtual Variant SecondOperand() const { return FExpression.Operand2; }

private:
    TField* LookupField() const;
    void ListDataEvent(TDataEvent event, NativeInt info);
    void ReadListSource();

    TColumnGx* FColumn;
    String FDataField, FKeyField, FListField;
    std::unique_ptr<TDataLinkGx> FListLink;
    bool FVisible = true;
    TSTFilterExpressionGx FExpression;
    String FFilterText;
    Variant FKeyValues = Null;
    std::unique_ptr<TStringList> FListTexts, FListKeys;
    Integer FDropDownWidth = 0;
    Integer FDropDownRows = 0;
};

class TSTDBGridGxFilter : public TPersistent {
    HX_CLASS(TSTDBGridGxFilter, TPersistent)
public:
    explicit TSTDBGridGxFilter(TCustomDBGridGx* grid) : FGrid(grid) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    bool Local() const { return FLocal; }
    void SetLocal(bool value) { FLocal = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Suspend() { ++FUpdateCount; }
    void Resume() {
        if (FUpdateCount > 0) --FUpdateCount;
    }
    Integer UpdateCount() const { return FUpdateCount; }

private:
    TCustomDBGridGx* FGrid;
    bool FLocal = false;
    bool FVisible = false;
    Integer FUpdateCount = 0;
};

// The condition as filter-row text: "=Null", "<>Null", "In ('a','b')", "> 5", "~ 'ab'" joined by AND or
// OR; doubles by the locale, dates by the short date format, anything else quoted.
String OneConditionText(TSTFilterOperatorGx op, const Variant& operand);
String ValueAsFilterText(const Variant& value);
String VarArrayToQuotedList(const Variant& value);
