// ColumnGx.h - the grid's column model: TColumnGx binds one data-set field by name and carries what
// decides how it is shown and edited; its title (TColumnTitleGx), footers (TColumnFooterGx), drop-down
// settings and filter cell are owned parts.
//
// Assigned-value fallback: most properties have no value of their own until set; a read then answers
// the bound field's, the grid's or the grid-wide defaults' (ColumnDefValues), and a set of assigned flags
// records which hold their own value (only those are stored). A generated column (made by the grid for
// each visible field when nobody defined columns) is not stored and passes some writes on to its field.
#pragma once

#include <memory>

#include "dbgrid/columns/ColumnDefValuesGx.h"
#include "dbgrid/tools/DBSumLst.h"
#include "dbgrid/tools/EditButtonsGx.h"
#include "dbgrid/tools/FieldValueListGx.h"
#include "dbgrid/tools/MRUListGx.h"
#include "dbgrid/tools/SpecRowGx.h"
#include "platform/rtl/Collections.h"

class TColumnGx;
class TDBGridColumnsGx;
class TSTColumnFilterGx;
class TPopupDataGridGx;
class TDBGridGxSumList;

// The column's assigned-value flags, by bit.
enum TColumnGxValue {
    cvColor,
    cvWidth,
    cvFont,
    cvAlignment,
    cvReadOnly,
    cvTitleColor,
    cvTitleCaption,
    cvTitleAlignment,
    cvTitleFont,
    cvTitleButton,
    cvTitleEndEllipsis,
    cvTitleToolTips,
    cvTitleOrientation,
    cvImeMode,
    cvImeName,
    cvWordWrap,
    cvLookupDisplayFields,
    cvCheckboxes,
    cvAlwaysShowEditButton,
    cvEndEllipsis,
    cvAutoDropDown,
    cvDblClickNextVal,
    cvToolTips,
    cvDropDownSizing,
    cvDropDownShowTitles,
    cvLayout,
    cvHighlightRequired,
    cvBiDiMode
};
using TColumnGxValues = Cardinal;

class TColumnTitleGx : public TPersistent {
    HX_CLASS(TColumnTitleGx, TPersistent)
public:
    explicit TColumnTitleGx(TColumnGx* column);
    ~TColumnTitleGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;
    TColumnGx* Column() const { return FColumn; }

    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    String Caption() const;
    virtual void SetCaption(const String& value);
    TColor Color() const;
    void SetColor(TColor value);
    bool EndEllipsis() const;
    void SetEndEllipsis(bool value);
    TFont* Font() const;
    void SetFont(TFont* value) { FFont->Assign(value); }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    TTextOrientationGx Orientation() const;
    void SetOrientation(TTextOrientationGx value);
    Integer SortIndex() const { return FSortIndex; }
    void SetSortIndex(Integer value);
    TSortMarkerGx SortMarker() const { return FSortMarker; }
    void SetSortMarker(TSortMarkerGx value);
    bool TitleButton() const;
    void SetTitleButton(bool value);
    bool ToolTips() const;
    void SetToolTips(bool value);

    // none -> down -> up -> none (keep others) or down; without keepOthers the others are cleared first.
    void ToggleSortMarker(bool keepOthers);
    // Room for the marker (and the sort index with several marked columns) in a column this wide.
    Integer SortMarkerWidth() const;
    virtual void ResetToDefaults();
    // Copies the fallback font in again when it differs.
    void RefreshDefaultFont() const;

private:
    friend class TColumnGx;
    bool Assigned(TColumnGxValue value) const;
    void SetAssigned(TColumnGxValue value);
    TColumnTitleDefValuesGx* Defaults() const;
    TFont* DefaultFont() const;
    void FontChanged(TObject* sender);
    void SetSortIndexQuiet(Integer value) { FSortIndex = value; }
    bool IsAlignmentStored() const;
    bool IsCaptionStored() const;
    bool IsColorStored() const;
    bool IsFontStored() const;
    bool IsEndEllipsisStored() const;
    bool IsOrientationStored() const;
    bool IsTitleButtonStored() const;
    bool IsToolTipsStored() const;

    TColumnGx* FColumn;
    String FCaption;
    TColor FColor = clBtnFace;
    TAlignment FAlignment = taLeftJustify;
    std::unique_ptr<TFont> FFont;
    TTextOrientationGx FOrientation = tohHorizontal;
    bool FTitleButton = false;
    bool FEndEllipsis = false;
    bool FToolTips = false;
    String FHint;
    Integer FImageIndex = -1;
    Integer FSortIndex = 0;
    TSortMarkerGx FSortMarker = smNoneGx;
    bool FCopyingFont = false;
};

class TColumnFooterGx : public TCollectionItem {
    HX_CLASS(TColumnFooterGx, TCollectionItem)
public:
    // An item of a column's Footers (column from the collection), or, with a column and no collection,
    // the column's own Footer.
    explicit TColumnFooterGx(TCollection* collection);
    TColumnFooterGx(TColumnGx* column, std::nullptr_t);
    ~TColumnFooterGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TColumnGx* Column() const { return FColumn; }

    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    TColor Color() const;
    void SetColor(TColor value);
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& value);
    bool EndEllipsis() const { return FEndEllipsis; }
    void SetEndEllipsis(bool value);
    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    TFont* Font() const;
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool ToolTips() const;
    void SetToolTips(bool value);
    const String& Value() const { return FValue; }
    void SetValue(const String& value);
    TFooterValueType ValueType() const { return FValueType; }
    void SetValueType(TFooterValueType value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // The footer's field name, or the column's when empty.
    String EffectiveFieldName() const;
    TDBSum* Sum() const { return FSum; }
    // Registers, moves or frees the footer's aggregate in the grid's sum list.
    void SyncSum();
    virtual void ResetToDefaults();

private:
    enum TFooterValue { fvAlignment, fvFont, fvColor, fvToolTips };
    bool Assigned(TFooterValue value) const { return FAssigned & (1u << value); }
    // The aggregate's operation and field follow the value type.
    void ConfigureSum(TDBSum* sum);
    void Report(bool allColumns);
    TFont* DefaultFont() const;
    void FontChanged(TObject* sender);
    bool IsAlignmentStored() const;
    bool IsColorStored() const;
    bool IsFontStored() const { return Assigned(fvFont); }
    bool IsToolTipsStored() const { return Assigned(fvToolTips) && FToolTips; }

    TColumnGx* FColumn;
    Cardinal FAssigned = 0;
    TAlignment FAlignment = taLeftJustify;
    TColor FColor = clWindow;
    std::unique_ptr<TFont> FFont;
    bool FToolTips = false;
    String FDisplayFormat;
    bool FEndEllipsis = false;
    String FFieldName;
    String FValue;
    TFooterValueType FValueType = fvtNon;
    bool FWordWrap = false;
    TDBSum* FSum = nullptr;  // an item of the grid's sum list, freed with the footer
    bool FCopyingFont = false;
};

class TColumnFootersGx : public TOwnedCollection {
    HX_CLASS(TColumnFootersGx, TOwnedCollection)
public:
    explicit TColumnFootersGx(TColumnGx* column);
    TColumnGx* Column() const { return FColumn; }
    TColumnFooterGx* Footer(Integer index) const { return static_cast<TColumnFooterGx*>(Items(index)); }
    TColumnFooterGx* Add() { return static_cast<TColumnFooterGx*>(TCollection::Add()); }

private:
    TColumnGx* FColumn;
};

// The column's operations that its drop-down settings reach it through.
class ILookupGridHolderGx {
public:
    virtual void WatchComponent(TComponent* component) = 0;
    virtual TPopupDataGridGx* DropDownGrid() = 0;
    virtual Byte DropDownGridOptions() = 0;
    virtual void SetDropDownGridOptions(Byte options) = 0;

protected:
    ~ILookupGridHolderGx() = default;
};

class TColumnDropDownBoxGx : public TPersistent {
    HX_CLASS(TColumnDropDownBoxGx, TPersistent)
public:
    explicit TColumnDropDownBoxGx(TPersistent* owner);
    ~TColumnDropDownBoxGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override { return FOwner; }

    Integer Align = 0;  // 0 left, 1 right, 2 centre
    bool AutoDrop = false;
    Integer Rows = 7;
    Integer Width = 0;
    bool Sizable = false;
    bool ShowTitles = false;
    TSpecRowGx* SpecRow() const { return FSpecRow.get(); }
    bool AutoFitColWidths() const { return FAutoFitColWidths; }
    void SetAutoFitColWidths(bool value) { FAutoFitColWidths = value; }
    TDataSource* ListSource() const { return FListSource; }
    void SetListSource(TDataSource* value);
    bool UseMultiTitle() const { return FUseMultiTitle; }
    void SetUseMultiTitle(bool value) { FUseMultiTitle = value; }
    Byte Options() const;
    void SetOptions(Byte value);

private:
    ILookupGridHolderGx* Holder() const;
    TPersistent* FOwner;
    std::unique_ptr<TSpecRowGx> FSpecRow;
    bool FAutoFitColWidths = true;
    TDataSource* FListSource = nullptr;  // watched by the column's grid
    bool FUseMultiTitle = false;
};

class TColumnGx : public TCollectionItem, public ILookupGridHolderGx {
    HX_CLASS(TColumnGx, TCollectionItem)
public:
    explicit TColumnGx(TCollection* collection);
    ~TColumnGx() override;
    void Assign(TPersistent* source) override;

    TCustomDBGridGx* OwnerGrid() const;
    TField* BoundField() const;
    TField* Field() const { return BoundField(); }
    virtual void BindField(TField* field);
    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    // Moves the column in its collection; with an active link a generated column's field takes the place
    // of the field mapped at the target, so that the columns keep following the fields.
    virtual void SetIndex(Integer value);
    bool IsGenerated() const { return !FStored; }
    bool Stored() const { return FStored; }
    void SetStored(bool value) { FStored = value; }
    TColumnGxValues AssignedValues() const { return FAssigned; }
    bool Assigned(TColumnGxValue value) const { return FAssigned & (1u << value); }

    // ---- assignable looks
    TAlignment Alignment() const;
    virtual void SetAlignment(TAlignment value);
    bool AlwaysShowEditButton() const;
    void SetAlwaysShowEditButton(bool value);
    bool AutoDropDown() const;
    void SetAutoDropDown(bool value);
    TBiDiMode BiDiMode() const;
    void SetBiDiMode(TBiDiMode value);
    bool Checkboxes() const;
    void SetCheckboxes(bool value);
    TColor Color() const;
    void SetColor(TColor value);
    bool DblClickNextVal() const;
    void SetDblClickNextVal(bool value);
    bool DropDownShowTitles() const;
    void SetDropDownShowTitles(bool value);
    bool DropDownSizing() const;
    void SetDropDownSizing(bool value);
    bool EndEllipsis() const;
    void SetEndEllipsis(bool value);
    TFont* Font() const;
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool HighlightRequired() const;
    void SetHighlightRequired(bool value);
    TImeMode ImeMode() const;
    void SetImeMode(TImeMode value);
    String ImeName() const;
    void SetImeName(const String& value);
    TTextLayout Layout() const;
    void SetLayout(TTextLayout value);
    String LookupDisplayFields() const;
    void SetLookupDisplayFields(const String& value);
    bool ReadOnly() const;
    virtual void SetReadOnly(bool value);
    bool ToolTips() const;
    void SetToolTips(bool value);
    Integer Width() const;
    virtual void SetWidth(Integer value);
    bool WordWrap() const;
    void SetWordWrap(bool value);

    // ---- plain values
    bool AutoFitColWidth() const { return FAutoFitColWidth; }
    void SetAutoFitColWidth(bool value);
    TColumnButtonStyleGx ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TColumnButtonStyleGx value);
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& value);
    Cardinal DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(Cardinal value) { FDropDownRows = value; }
    Integer DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(Integer value);
    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& value);
    bool HideDuplicates() const { return FHideDuplicates; }
    void SetHideDuplicates(bool value);
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* value);
    Extended Increment() const { return FIncrement; }
    void SetIncrement(Extended value) { FIncrement = value; }
    // Created on first read.
    TStrings* KeyList() const;
    void SetKeyList(TStrings* value);
    bool HasKeyList() const { return FKeyList && FKeyList->Count() > 0; }
    TStrings* PickList() const;
    void SetPickList(TStrings* value);
    bool HasPickList() const { return FPickList && FPickList->Count() > 0; }
    Integer MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(Integer value);
    Integer MinWidth() const { return FMinWidth; }
    void SetMinWidth(Integer value);
    Integer NotInKeyListIndex() const { return FNotInKeyListIndex; }
    void SetNotInKeyListIndex(Integer value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    bool ShowImageAndText() const { return FShowImageAndText; }
    void SetShowImageAndText(bool value);
    Integer Tag() const { return FTag; }
    void SetTag(Integer value) { FTag = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer InitialWidth() const { return FInitialWidth; }
    void SetInitialWidth(Integer value) { FInitialWidth = value; }
    bool OutOfWidthRange() const { return FOutOfWidthRange; }
    void SetOutOfWidthRange(bool value) { FOutOfWidthRange = value; }

    // ---- owned parts
    TColumnTitleGx* Title() const { return FTitle.get(); }
    void SetTitle(TColumnTitleGx* value) { FTitle->Assign(value); }
    TColumnFooterGx* Footer() const { return FFooter.get(); }
    void SetFooter(TColumnFooterGx* value) { FFooter->Assign(value); }
    TColumnFootersGx* Footers() const { return FFooters.get(); }
    void SetFooters(TColumnFootersGx* value) { FFooters->Assign(value); }
    TEditButtonsGx* EditButtons() const { return FEditButtons.get(); }
    void SetEditButtons(TEditButtonsGx* value) { FEditButtons->Assign(value); }
    TSpecRowGx* DropDownSpecRow() const { return FDropDownSpecRow.get(); }
    void SetDropDownSpecRow(TSpecRowGx* value) { FDropDownSpecRow->Assign(value); }
    TColumnDropDownBoxGx* DropDownBox() const { return FDropDownBox.get(); }
    void SetDropDownBox(TColumnDropDownBoxGx* value) { FDropDownBox->Assign(value); }
    TMRUListGx* MRUList() const { return FMRUList.get(); }
    void SetMRUList(TMRUListGx* value) { FMRUList->Assign(value); }
    TSTColumnFilterGx* STFilter() const { return FSTFilter.get(); }
    void SetSTFilter(TSTColumnFilterGx* value);

    // ---- geometry
    Integer NaturalWidth() const;
    Integer ClampWidth(Integer width) const;
    bool ReadsRightToLeft() const;
    virtual bool AlignsRightToLeft() const;
    virtual void FitWidthToData();
    virtual void ResetToDefaults();
    // Reports a display-relevant change to the collection (all columns for a visibility change).
    void NotifyChanged(bool allItems) { Changed(allItems); }
    // The default font again from the fallback (after the grid's font changed).
    void RefreshDefaultFont() const;

    // ---- footers
    TColumnFooterGx* FooterForRow(Integer row) const;
    void SyncFooterSums();

    // ---- cell values (ColumnCellsGx.cpp)
    TColumnCellKindGx CellKind() const;
    String CellDisplayText() const;
    Integer CellImageIndex() const;
    TCheckBoxState CheckBoxValueState() const;
    void SetCheckBoxValueState(TCheckBoxState state);
    bool IsEditable(bool enterEdit);
    // The field an edit of the cell writes: the bound field, or a lookup field's first key field.
    TField* EditTargetField() const;
    void StepValue(Extended step);
    void WriteCellValue(const String& text, const Variant& value, bool useText);
    void PrepareCellParams(TColCellParamsGx* params);
    virtual void FireGetCellParams(bool editMode, TColCellParamsGx* params);
    Integer EditButtonsWidth() const;
    TDataSet* LookupDataSet() const;
    TDataSet* FieldLookupDataSet() const;
    // The cached distinct values of the field (the filter row's list); dropped when the link changes.
    std::shared_ptr<TDatasetFieldValueListGx>& ValueList() { return FValueList; }

    // ---- ILookupGridHolderGx
    void WatchComponent(TComponent* component) override;
    TPopupDataGridGx* DropDownGrid() override;
    Byte DropDownGridOptions() override;
    void SetDropDownGridOptions(Byte options) override;
    TPopupDataGridGx* DropDownGridIfMade() const { return FDropDownGrid.get(); }
    virtual void SpecRowChanged(TObject* sender);

    // ---- events
    TGetColCellParamsEventGx OnGetCellParams;
    TNotInListEventGx OnNotInList;
    TColCellUpdateDataEventGx OnUpdateData;
    TButtonClickEventGx OnEditButtonClick;
    TButtonDownEventGx OnEditButtonDown;
    TOnColumnCheckDrawRequiredStateEventGx OnCheckDrawRequiredState;

protected:
    String GetDisplayName() const override;
    void SetAssigned(TColumnGxValue value) { FAssigned |= 1u << value; }
    void ClearAssigned(TColumnGxValue value) { FAssigned &= ~(1u << value); }
    TColumnDefValuesGx* Defaults() const;
    TFont* DefaultFont() const;
    bool LinkActive() const;
    // Stored tests of the published properties.
    bool IsAlignmentStored() const;
    bool IsColorStored() const;
    bool IsFontStored() const { return Assigned(cvFont); }
    bool IsReadOnlyStored() const;
    bool IsWidthStored() const { return Assigned(cvWidth) && FWidth != NaturalWidth(); }
    bool IsCheckboxesStored() const { return Assigned(cvCheckboxes); }
    bool IsBiDiModeStored() const { return Assigned(cvBiDiMode); }
    bool IsImeNameStored() const;
    bool IsLookupDisplayFieldsStored() const;
    bool IsIncrementStored() const { return FIncrement != 1; }
    template <class T>
    bool IsStoredFlag(TColumnGxValue value, const T& own, const T& fallback) const {
        return Assigned(value) && !(own == fallback);
    }

    friend class TColumnTitleGx;
    friend class TColumnFooterGx;
    friend class TDBGridColumnGx;
    friend class TDBGridColumnsGx;
    friend class TCustomDBGridGx;

private:
    void FontChanged(TObject* sender);
    void EditButtonsChanged(TObject* sender, TCollectionItem* item);
    void ImageListChanged(TObject* sender);
    // Writes of the first form: stored and flagged unless flagged and equal, then reported.
    template <class T>
    void WriteAssigned(TColumnGxValue flag, T& field, const T& value) {
        if (Assigned(flag) && field == value) return;
        field = value;
        SetAssigned(flag);
        Changed(false);
    }
    // Writes of the third form: stored and flagged when unflagged or different; no report.
    template <class T>
    void WriteQuiet(TColumnGxValue flag, T& field, const T& value) {
        if (Assigned(flag) && field == value) return;
        field = value;
        SetAssigned(flag);
    }

    mutable TField* FField = nullptr;  // the cached bound field; not owned
    String FFieldName;
    TColumnGxValues FAssigned = 0;
    TColor FColor = clWindow;
    Integer FWidth = 64;
    std::unique_ptr<TFont> FFont;
    TAlignment FAlignment = taLeftJustify;
    bool FReadOnly = false;
    TImeMode FImeMode = imDontCare;
    String FImeName;
    bool FWordWrap = false;
    String FLookupDisplayFields;
    bool FCheckboxes = false;
    bool FAlwaysShowEditButton = false;
    bool FEndEllipsis = false;
    bool FAutoDropDown = false;
    bool FDblClickNextVal = false;
    bool FToolTips = false;
    bool FDropDownSizing = false;
    bool FDropDownShowTitles = false;
    TTextLayout FLayout = tlTop;
    bool FHighlightRequired = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FCopyingFont = false;

    std::unique_ptr<TColumnTitleGx> FTitle;
    std::unique_ptr<TColumnFooterGx> FFooter;
    std::unique_ptr<TColumnFootersGx> FFooters;
    std::unique_ptr<TEditButtonsGx> FEditButtons;
    std::unique_ptr<TSpecRowGx> FDropDownSpecRow;
    std::unique_ptr<TColumnDropDownBoxGx> FDropDownBox;
    std::unique_ptr<TMRUListGx> FMRUList;
    std::unique_ptr<TSTColumnFilterGx> FSTFilter;
    mutable std::unique_ptr<TStringList> FPickList;
    mutable std::unique_ptr<TStringList> FKeyList;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    std::unique_ptr<TPopupDataGridGx> FDropDownGrid;

    TColumnButtonStyleGx FButtonStyle = cbsAuto;
    Cardinal FDropDownRows = 7;
    Integer FDropDownWidth = 0;
    Integer FMaxWidth = 0;
    Integer FMinWidth = 0;
    Integer FNotInKeyListIndex = -1;
    Integer FTag = 0;
    Extended FIncrement = 1;
    bool FVisible = true;
    bool FHideDuplicates = false;
    bool FShowImageAndText = false;
    bool FAutoFitColWidth = true;
    TPopupMenu* FPopupMenu = nullptr;       // watched by the grid
    TCustomImageList* FImageList = nullptr;  // watched by the grid
    String FDisplayFormat;
    String FEditMask;
    Integer FInitialWidth = 64;
    bool FOutOfWidthRange = false;
    bool FStored = true;
    std::shared_ptr<TDatasetFieldValueListGx> FValueList;
};

// The published column class of the grid's collection.
class TDBGridColumnGx : public TColumnGx {
    HX_CLASS(TDBGridColumnGx, TColumnGx)
public:
    using TColumnGx::TColumnGx;
    static void Describe(TClassInfoBuilder& builder);
};

// The text of a field under a display format: its display text without a format, "" for null, numbers
// by FormatFloat, dates and times by FormatDateTime.
String FormatFieldValue(const TField* field, const String& format);

// The grid's aggregates of its footers: a sum-list producer that, while the grid is designed, only
// marks its events hooked (a data set's handlers are never replaced at design time).
class TDBGridGxSumList : public TDBSumListProducer {
    HX_CLASS(TDBGridGxSumList, TDBSumListProducer)
public:
    explicit TDBGridGxSumList(TCustomDBGridGx* grid);
    static void Describe(TClassInfoBuilder& builder);

protected:
    void HookDataSetEvents() override;
    void RestoreDataSetEvents() override;
};
