// DBLookupGridsGx.h - the lookup data grid: TDBLookupGridGx shows the records of a list data set, holds a
// key value and highlights the record whose key fields equal it; moving through the list with keys,
// mouse, wheel or scroll bar makes the current record's key the new key value. An optional special row
// above the records stands for one extra value. TPopupDataGridGx is the same grid as a drop-down window
// with a size grip; each grid column owns one for its lookup cells.
//
// Lookup mode: bound (through the master link's KeyDataField) to one lookup field, the grid takes its list
// data set, key fields and result field from that field.
#pragma once

#include <memory>
#include <vector>

#include "dbgrid/grid/DBGridGx.h"

class TDBLookupGridGx;

class TLookupGridDataLinkGx : public TDataLink {
    HX_CLASS(TLookupGridDataLinkGx, TDataLink)
public:
    explicit TLookupGridDataLinkGx(TDBLookupGridGx* grid) : FGrid(grid) {}
    void Detach() { FGrid = nullptr; }

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void FocusControl(TField** field) override;

private:
    TDBLookupGridGx* FGrid;
};

// A special-row cell of one column: its own text, colour and font once assigned, else the grid's special
// row's.
class TGridColumnSpecCellGx : public TPersistent {
    HX_CLASS(TGridColumnSpecCellGx, TPersistent)
public:
    explicit TGridColumnSpecCellGx(TColumnGx* column);
    ~TGridColumnSpecCellGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;

    String Text() const;
    void SetText(const String& value);
    TColor Color() const;
    void SetColor(TColor value);
    TFont* Font() const;
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool FontAssigned() const { return FFontAssigned; }

private:
    TSpecRowGx* GridSpecRow() const;
    void FontChanged(TObject*);
    bool IsTextStored() const { return FTextAssigned; }
    bool IsColorStored() const { return FColorAssigned; }
    bool IsFontStored() const { return FFontAssigned; }

    TColumnGx* FColumn;
    String FText;
    TColor FColor = clWindow;
    std::unique_ptr<TFont> FFont;
    bool FTextAssigned = false;
    bool FColorAssigned = false;
    bool FFontAssigned = false;
    bool FRefreshingFont = false;
};

class TDBLookupGridColumnGx : public TColumnGx {
    HX_CLASS(TDBLookupGridColumnGx, TColumnGx)
public:
    explicit TDBLookupGridColumnGx(TCollection* collection);
    ~TDBLookupGridColumnGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TGridColumnSpecCellGx* SpecCell() const { return FSpecCell.get(); }
    void SetSpecCell(TGridColumnSpecCellGx* value) { FSpecCell->Assign(value); }
    // Moving a column takes the special row's cells along; a generated column also carries the list field
    // index and rewrites ListFieldNames in the new column order (the list's fields keep their order).
    void SetIndex(Integer value) override;
    // A generated column's width never reaches its field's display width.
    void SetWidth(Integer value) override;

private:
    // Runs the base step with the column counted as stored.
    template <typename Step>
    void AsStored(Step step);

    std::unique_ptr<TGridColumnSpecCellGx> FSpecCell;
};

class TDBLookupGridColumnDefValuesGx : public TColumnDefValuesGx {
    HX_CLASS(TDBLookupGridColumnDefValuesGx, TColumnDefValuesGx)
public:
    using TColumnDefValuesGx::TColumnDefValuesGx;
    static void Describe(TClassInfoBuilder& builder);
};

// The grid options LookupOptions maps, in this order.
enum TDBLookupGridGxOption {
    dlgColumnResizeGx,
    dlgColLinesGx,
    dlgRowLinesGx,
    dlgAutoSortMarkingGx,
    dlgMultiSortMarkingGx
};
using TDBLookupGridGxOptions = Byte;

class TDBLookupGridGx : public TCustomDBGridGx {
    HX_CLASS(TDBLookupGridGx, TCustomDBGridGx)
    HX_MESSAGE_MAP()
public:
    explicit TDBLookupGridGx(TComponent* owner);
    ~TDBLookupGridGx() override;
    static void Describe(TClassInfoBuilder& builder);

    // ---- the list
    TDataSource* ListSource() const { return DataSource(); }
    void SetListSource(TDataSource* value);
    const String& KeyFieldNames() const { return FKeyFieldNames; }
    void SetKeyFieldNames(const String& value);
    const String& ListFieldNames() const { return FListFieldNames; }
    void SetListFieldNames(const String& value);
    Integer ListFieldIndex() const { return FListFieldIndex; }
    void SetListFieldIndex(Integer value) { FListFieldIndex = value; }
    TField* ListField() const { return FListField; }
    bool ListActive() const { return FListActive; }
    bool LookupMode() const { return FLookupMode; }

    // ---- the key
    const Variant& KeyValue() const { return FKeyValue; }
    void SetKeyValue(const Variant& value) { AssignKeyValue(value); }
    // Stores a different value and shows its record.
    void AssignKeyValue(const Variant& value);
    const String& SelectedItem() const { return FSelectedItem; }
    bool SpecRowSelected() const { return FSpecRowSelected; }

    // ---- the master binding
    TDataSource* KeyDataSource() const { return FMasterLink->DataSource(); }
    void SetKeyDataSource(TDataSource* value);
    const String& KeyDataField() const { return FKeyDataField; }
    void SetKeyDataField(const String& value);

    // ---- look and size
    TSpecRowGx* SpecRow() const { return FSpecRow.get(); }
    void SetSpecRow(TSpecRowGx* value) { FSpecRow->Assign(value); }
    Integer RowCount() const { return FRowCount; }
    // 1 .. 100; the height follows.
    void SetRowCount(Integer value);
    bool ShowTitles() const { return HasOption(gxTitles); }
    void SetShowTitles(bool value);
    bool AutoFitColumns() const { return FAutoFitColumns; }
    void SetAutoFitColumns(bool value);
    void MultiTitleAndRefit(bool on);
    TDBLookupGridGxOptions LookupOptions() const { return FLookupOptions; }
    void SetLookupOptions(TDBLookupGridGxOptions value);
    // The visible columns' widths (initial widths under AutoFitColumns) with their lines.
    Integer ColumnsWidthSum();
    // The data cells from the special row (or the first data row) down to the last data row.
    RECT DataRowsRect();
    Integer SpecRowHeight() const { return FSpecRowHeight; }
    const String& SearchText() const { return FSearchText; }
    // The incremental search of a typed character in the list field.
    virtual void ProcessSearchKey(char key);

    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    Integer SubTitleRowCount() const override;
    void DefineFieldMap() override;
    void ListDataSetFields(std::vector<TField*>& fields) override;
    void LinkActiveChanged(bool active) override;
    void RefreshView() override;
    void DataScrolled(Integer distance) override;
    void SyncCurrentRow() override;

    // ---- for the master link
    void MasterLinkChanged();
    void MasterRecordChanged(TField* field);
    const std::vector<TField*>& DataFields() const { return FDataFields; }

protected:
    TColumnDefValuesGx* CreateColumnDefValues() override;
    TDBGridColumnsGx* CreateColumns() override;

    virtual bool CanSelectKey();
    virtual bool KeyValueFits(const std::vector<TField*>& fields, const Variant& value);
    virtual Integer BorderHeight();
    virtual Integer SpecRowHeightValue();
    virtual Integer DataRowHeight();
    virtual void KeyValueChanged();
    virtual void ListPositionChanged();
    virtual void SelectKeyValue(const Variant& value);
    virtual void SpecRowChanged(TObject* sender);
    virtual void RefitToColumns();
    virtual void ListFieldsChanged();
    virtual bool LocateKey();

    bool ShowsRowFocusFrame() override;
    bool CellHas3DFrame(Integer col, Integer row, TGridDrawState state) override;
    bool PickDataCellColors(Integer col, Integer row, TFont* font, TColor& background, TGridDrawState state) override;
    void DrawSubTitleCell(Integer col, Integer row, RECT rect, TGridDrawState state) override;
    void AutoScrollTick() override;
    void FitRowCount() override;
    void RefreshVertScrollBar() override;

    void CreateWnd() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void ColWidthsChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

    void WMVScrollLookup(TMessage& message);
    void WMGetDlgCodeLookup(TMessage& message);
    void WMSetFocusLookup(TMessage& message);
    void WMKillFocusLookup(TMessage& message);

    void SelectCurrentRecord();
    void SelectSpecRow();
    void SelectAtPoint(Integer x, Integer y);
    // The buffer row whose key fields equal KeyValue (-1 for a Null key or no match).
    Integer KeyBufferIndex();
    Variant CurrentKey() const;
    void RefitHeight();
    void StepBy(Integer step, bool toFirst, bool toLast);

    bool FPopup = false;
    bool FTrackingKey = false;
    Integer FRecordIndex = 0;
    Integer FRecordCount = 0;

private:
    void CheckListChangeAllowed();
    void CheckNotCircular();
    void SetLookupModeOn(bool on);
    void ResolveListFields();
    std::vector<TField*> FieldsByNames(TDataSet* dataSet, const String& names, const String& reported);
    Integer TitleHeight() const { return HasOption(gxTitles) ? RowHeights(0) : 0; }
    Integer LineWidth() const { return HasOption(gxRowLines) ? GridLineWidth() : 0; }

    std::unique_ptr<TDataSource> FLookupSource;
    std::unique_ptr<TLookupGridDataLinkGx> FMasterLink;
    String FKeyDataField;
    String FKeyFieldNames;
    String FListFieldNames;
    String FMasterFieldNames;
    std::vector<TField*> FDataFields, FKeyFields, FMasterFields, FListFields;
    TField* FListField = nullptr;
    Integer FListFieldIndex = 0;
    bool FCentreKeyRow = false;  // a located key's row is to be centred in the record-cursor view
    Variant FKeyValue = Null;
    String FSelectedItem;
    std::unique_ptr<TSpecRowGx> FSpecRow;
    Integer FSpecRowHeight = 0;
    Integer FRowCount = 7;
    String FSearchText;
    bool FLookupMode = false;
    bool FListActive = false;
    bool FLockPosition = false;
    bool FSpecRowSelected = false;
    bool FKeyRowVisible = false;
    bool FHasFocus = false;
    bool FAutoFitColumns = true;
    bool FInternalHeight = false;
    bool FInternalWidth = false;
    bool FFitting = false;
    TDBLookupGridGxOptions FLookupOptions = Bit(dlgColLinesGx);
    Integer FAutoScrollY = 0;
};

class TPopupDataGridGx : public TDBLookupGridGx {
    HX_CLASS(TPopupDataGridGx, TDBLookupGridGx)
    HX_MESSAGE_MAP()
public:
    explicit TPopupDataGridGx(TComponent* owner);
    ~TPopupDataGridGx() override;
    TSizeGripGx* SizeGrip() const { return FSizeGrip; }
    bool SizeGripResized() const { return FSizeGripResized; }
    void SetSizeGripResized(bool value) { FSizeGripResized = value; }
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;

    TCloseUpEventGx CloseUpHook;

protected:
    void CreateParams(TCreateParams& params) override;
    bool ShouldBeShowing() const override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void WMMouseActivate(TMessage& message);
    void WMMoveGrip(TMessage& message);

private:
    void GripResized(TObject*) { FSizeGripResized = true; }

    TSizeGripGx* FSizeGrip;  // a child, freed with the grid
    bool FSizeGripResized = false;
    bool FKeySelection = false;
};
