// DBGridGx.h - TCustomDBGridGx, the data-aware grid: a scrolling cell grid whose columns (TColumnGx) are
// bound to the fields of a data set through TGridDataLinkGx, with title rows (plain or a multi-level title
// tree), an optional filter row, an indicator column, frozen columns, footer rows with aggregates,
// several selection kinds, an in-place editor and incremental search. The grid shows the records the
// data link buffers (one screenful): scrolling moves the data set. A data set that offers a record cursor
// (IMemTableGx) is shown in the record-cursor view instead while there are no footer rows: one grid row
// per view row, ordinary row scrolling, rows read through the cursor, optionally a tree in the first
// visible column.
//
// Grid coordinates: a grid column counts from the left edge including the indicator column; a data
// column is a grid column minus the indicator count. Data rows start at FirstDataRow (title rows plus
// filter row); footer rows are the last FooterRowCount rows, preceded by one filler row.
//
// The class is implemented by concern: DBGridGx.cpp (settings, layout lock, options), DBGridLifecycle.cpp
// (construction, streaming, data-link reactions), DBGridPaint.cpp (painting), DBGridLayout.cpp (layout),
// DBGridKeys.cpp (keys, incremental search), DBGridMessages.cpp (focus, hints, edit actions, footers),
// DBGridEditing.cpp (the cell editing bridge), DBGridScroll.cpp (scroll bars, wheel), DBGridMouse.cpp
// (mouse), DBGridFilterRow.cpp (the filter row), DBGridCursorView.cpp (the record-cursor view and its
// tree), DBGridRecordMove.cpp (moving records by dragging the indicator).
//
// Layout lock:  BeginLayout (+1) ... FinishLayoutChange (at 1: InternalLayout) ... ; LayoutChanged runs
// it when no lock is held; DeferLayout posts WM_MOVEGRIPGX (1124) to lay out later.
#pragma once

#include <functional>
#include <memory>

#include "dbgrid/columns/ColumnDefValuesGx.h"
#include "dbgrid/columns/ColumnFilterGx.h"
#include "dbgrid/columns/ColumnGx.h"
#include "dbgrid/columns/ColumnsGx.h"
#include "dbgrid/columns/GridStyleGx.h"
#include "dbgrid/columns/HeadTree.h"
#include "dbgrid/columns/SelectionGx.h"
#include "dbgrid/editors/DBEditGx.h"
#include "dbgrid/grid/MemTableGx.h"
#include "dbgrid/tools/ToolTipsWindowGx.h"
#include "platform/ui/ImgList.h"

class TDBGridInplaceEdit;
class TInplaceFilterEditGx;
class TColumnFooterGx;

// Cell kinds of GetCellType (high byte) and the local coordinates that go with them.
enum TCellRowKindGx { crTitleGx, crFilterGx, crDataGx, crFillerGx, crFooterGx };
struct TCellTypeGx {
    bool DataColumn;
    TCellRowKindGx RowKind;
    Integer LocalCol;
    Integer LocalRow;
};

// The tree's indent per level, in pixels.
constexpr Integer kTreeStepGx = 18;

// How a tree node changes: the numeric-pad keys *, + and -.
enum TNodeChangeGx { ncToggleGx, ncExpandGx, ncCollapseGx };

// Where a record drop goes: the tree level (-1 without a tree) and the marker's left end.
struct TDropPlaceGx {
    Integer Level;
    Integer MarkerX;
};

// The find dialog's entry; the find-dialog unit installs it (grid, initial text, modal).
using TShowFindDialogProcGx = void (*)(TCustomDBGridGx* grid, const String& text, bool modal);
extern TShowFindDialogProcGx ShowFindDialogHookGx;

class TCustomDBGridGx : public TCustomGrid, public IInplaceEditHolderGx {
    HX_CLASS(TCustomDBGridGx, TCustomGrid)
    HX_MESSAGE_MAP()
public:
    explicit TCustomDBGridGx(TComponent* owner);
    ~TCustomDBGridGx() override;

    // ---- settings
    TGridGxOptions Options() const { return FOptions; }
    void SetOptions(TGridGxOptions value);
    bool HasOption(TGridGxOption option) const { return FOptions & Bit(option); }
    TGridGxOptionsEx OptionsEx() const { return FOptionsEx; }
    void SetOptionsEx(TGridGxOptionsEx value);
    bool HasOptionEx(TGridGxOptionEx option) const { return FOptionsEx & Bit(option); }
    TGridGxAllowedOperations AllowedOperations() const { return FAllowedOperations; }
    void SetAllowedOperations(TGridGxAllowedOperations value) { FAllowedOperations = value; }
    bool Allows(TGridGxAllowedOperation operation) const { return FAllowedOperations & Bit(operation); }
    TDBGridGxSelectionKinds AllowedSelections() const { return FAllowedSelections; }
    void SetAllowedSelections(TDBGridGxSelectionKinds value) { FAllowedSelections = value; }
    TGridGxEditActions EditActions() const { return FEditActions; }
    void SetEditActions(TGridGxEditActions value) { FEditActions = value; }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool AllowMemoEditing() const { return FAllowMemoEditing; }
    void SetAllowMemoEditing(bool value);
    TColor FooterColor() const { return FFooterColor; }
    void SetFooterColor(TColor value);
    TFont* FooterFont() const { return FFooterFont.get(); }
    void SetFooterFont(TFont* value) { FFooterFont->Assign(value); }
    Integer FooterRowCount() const { return FFooterRowCount; }
    void SetFooterRowCount(Integer value);
    Integer FrozenCols() const { return FFrozenCols; }
    void SetFrozenCols(Integer value);
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(TFont* value) { FTitleFont->Assign(value); }
    TCustomImageList* TitleImages() const { return FTitleImages; }
    void SetTitleImages(TCustomImageList* value);
    Integer TitleHeight() const { return FTitleHeight; }
    void SetTitleHeight(Integer value);
    Integer TitleLines() const { return FTitleLines; }
    void SetTitleLines(Integer value);
    Integer TitleTextMargin() const { return FTitleTextMargin; }
    void SetTitleTextMargin(Integer value);
    bool UseMultiTitle() const { return FUseMultiTitle; }
    void SetUseMultiTitle(bool value);
    Integer RowHeight() const { return FRowHeight; }
    void SetRowHeight(Integer value);
    Integer RowLines() const { return FRowLines; }
    void SetRowLines(Integer value);
    bool AutoFitColWidths() const { return FAutoFitColWidths; }
    void SetAutoFitColWidths(bool value);
    Integer MinAutoFitWidth() const { return FMinAutoFitWidth; }
    void SetMinAutoFitWidth(Integer value);
    Integer InterlineGap() const { return FInterlineGap; }
    TColor EvenRowColor() const { return FEvenRowColorAssigned ? FEvenRowColor : Color(); }
    void SetEvenRowColor(TColor value);
    TColor OddRowColor() const { return FOddRowColorAssigned ? FOddRowColor : Color(); }
    void SetOddRowColor(TColor value);
    TDBGridGxStyle* Style() const { return FStyle; }
    void SetStyle(TDBGridGxStyle* value);
    bool UseRecordCursor() const { return FUseRecordCursor; }
    void SetUseRecordCursor(bool value);

    // ---- parts
    TDataSource* DataSource() const;
    // The record of the source left first gets the text typed into the grid.
    void SetDataSource(TDataSource* value);
    // Another parent gives the grid a new window; the focus and the editor come back as they were.
    void SetParent(TWinControl* parent) override;
    TDBGridColumnsGx* Columns() const { return FColumns.get(); }
    void SetColumns(TDBGridColumnsGx* value);
    TColumnDefValuesGx* ColumnDefValues() const { return FColumnDefValues.get(); }
    TGridDataLinkGx* DataLink() const { return FDataLink.get(); }
    TDBGridGxSelection* Selection() const { return FSelection.get(); }
    TBookmarkListGx* SelectedRows() const { return FSelectedRows.get(); }
    TColumnsGxList* VisibleColumns() const { return FVisibleColumns.get(); }
    TColumnsGxList* SortMarkedColumns() const { return FSortMarkedColumns.get(); }
    TDBGridGxSumList* SumList() const { return FSumList.get(); }
    TSTDBGridGxFilter* STFilter() const { return FSTFilter.get(); }
    TDBGridGxScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    TVertDBGridGxScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    THeadTreeNode* TitleTreeRoot() const { return FTitleTree.get(); }
    TColCellParamsGx* CellParams() const { return FCellParams.get(); }
    TDBGridInplaceEdit* GridEditor() const;
    TInplaceFilterEditGx* FilterEditor() const { return FFilterEditor; }

    // ---- coordinates and counts
    Integer IndicatorOffset() const { return FIndicatorOffset; }
    Integer GridColToDataCol(Integer col) const { return col - FIndicatorOffset; }
    Integer DataColToGridCol(Integer col) const { return col + FIndicatorOffset; }
    Integer CurrentDataColumn() const { return GridColToDataCol(Col()); }
    TColumnGx* CurrentColumn() const;
    TField* CurrentColumnField() const;
    Integer FirstDataRow() const { return FFirstDataRow; }
    virtual Integer TitleRowCount() const;
    virtual Integer SubTitleRowCount() const;
    Integer DataRowCount() const;
    Integer VisibleDataRowCount();
    TGridRect DataCellRange() const;
    RECT DataAreaRect();
    bool IsFilterRow(Integer row) const { return row == FFirstDataRow - 1; }
    TCellTypeGx GetCellType(Integer col, Integer row) const;
    Integer TitleRowHeight() const { return RowHeights(0); }
    Integer DefaultDataRowPitch() const;
    bool WordWrapRows() const { return FWordWrap; }
    Integer EditButtonWidth() const { return FEditButtonWidth; }
    Integer EditButtonHeight() const { return FEditButtonHeight; }

    // ---- layout
    void BeginLayout();
    void FinishLayoutChange();
    void CancelLayout();
    bool TryBeginLayout();
    virtual void LayoutChanged();
    void DeferLayout();
    void EnterLayoutCounter() { ++FUpdateCounter; }
    void LeaveLayoutCounter();
    Integer UpdateCounter() const { return FUpdateCounter; }
    Integer LayoutLock() const { return FLayoutLock; }
    bool MappingGuard() const { return FMappingGuard; }
    void SetMappingGuard(bool value) { FMappingGuard = value; }
    bool LayoutRunning() const { return FLayoutRunning; }
    bool DisplayWidthFlag() const { return FDisplayWidthFlag; }
    void SetDisplayWidthFlag(bool value) { FDisplayWidthFlag = value; }
    void OptimizeColumnWidths(const TColumnsGxList& columns);
    void FitWidthOfColumns(TColumnGx* column);
    void RebuildSortMarkedColumns();

    // ---- record position and data
    void RememberRecordPosition();
    void RecallRecordPosition();
    // The record of a data row (a view row, or a buffer row outside the view) read without moving the data
    // set; every caller pairs the two, also when an exception passes.
    void BeginRecordPeek(Integer dataRow);
    void EndRecordPeek();
    // Whether a data row holds a record: a row of the view, or a buffered record.
    bool RowHasRecord(Integer dataRow) const;
    // The data row of the current record; -1 when the view has none.
    Integer CurrentRecordRow() const;
    bool IsCurrentRecordRow(Integer dataRow) const { return dataRow == CurrentRecordRow(); }
    // Data rows on screen that hold a record: first and last (last < first when none).
    void VisibleRecordRows(Integer& first, Integer& last);
    // The record number of a data row: in the view the row + 1, else the buffered record's.
    Integer RecNoOfBufferRow(Integer dataRow);

    // ---- the record-cursor view (DBGridCursorView.cpp)
    bool HasRecordCursor() const { return FRecordCursor != nullptr; }
    bool InCursorViewMode() const { return FRecordCursor && FFooterRowCount == 0; }
    // The view shows a tree in its first visible column.
    bool ShowsTree() const;
    // Takes the data set's cursor (with UseRecordCursor) or drops it; a change relayouts.
    void CheckRecordCursor();
    void FetchVisibleRows();
    void UpdateCursorRowCount();
    void SyncCursorRow();
    // Clamped to the data rows and to the last top row that still fills the view.
    void SafeSetTopRow(Integer row);
    void ClampTopRow();
    // The top-left cell that still shows cell at the bottom right.
    TGridCoord LastTopLeft(TGridCoord cell);
    void UpdateCursorScrollBar();
    // The tree: the indent of the record being read (18 pixels per level), the column that holds it.
    Integer TreeIndentWidth();
    bool IsTreeColumn(const TColumnGx* column) const;
    void ChangeCurrentNode(TNodeChangeGx change);
    virtual void ListDataSetFields(std::vector<TField*>& fields);
    void AttachDataSource(TDataSource* value);
    virtual void DefineFieldMap();
    virtual void LinkActiveChanged(bool active);
    virtual void RefreshView();
    virtual void DataScrolled(Integer distance);
    virtual void SyncCurrentRow();
    void FieldChanged(TField* field);
    void UpdateData();
    virtual bool CanEditRecords();
    bool BeginFieldEdit();
    bool FieldCanModify(TField* field) const;
    bool FieldIsReadOnly(TField* field) const;
    bool ColumnCanModify(Integer dataCol);
    bool LookupKeyInList(TColumnGx* column);
    void CopyValueFromAbove();
    // What UpdateData writes into the field: the editor's text, read from the editor each time (it holds the
    // only copy of what the user typed), and the key value chosen with it in list cells.
    String EditorText() const;
    const Variant& EditorKeyValue() const { return FEditorKeyValue; }
    void SetEditorKeyValue(const Variant& value) { FEditorKeyValue = value; }

    // ---- navigation and selection
    void SelectDataColumn(Integer gridCol, Integer direction, bool extend);
    void GoToDataColumn(Integer dataCol) { SelectDataColumn(DataColToGridCol(dataCol), 0, false); }
    void SelectField(TField* field);
    void MoveToColumn(Integer gridCol);
    void MoveByRows(bool extend, Integer distance, bool rowMode, bool toEnd);
    bool SelectionAllowed(TDBGridGxSelectionKind kind) const;
    void DropSelection();
    void InvalidateGridRect(const TGridRect& rect);
    RECT CellBlockRect(Integer left, Integer top, Integer right, Integer bottom) { return BoxRect(left, top, right, bottom); }
    bool SelectionHasFocus() const;
    virtual void RepaintSelection();
    void IncrementalSearch(const String& text, Integer timeout, Integer direction);
    void StopIncSearch();
    bool IncSearchActive() const { return FIncSearch; }
    const String& SearchText() const { return FSearchText; }

    // ---- painting helpers
    void InvalidateCellAndLine(Integer col, Integer row);
    void InvalidateColumnArea(Integer gridCol);
    void InvalidateFooter();
    void InvalidateIndicator();
    void InvalidateGridRow(Integer row);
    TColor LineColorFixed() const;
    bool UsesThemedLook() const;

    // ---- editing
    // The editor is loaded again (looks, place, list); text the user typed and its caret stay.
    void RefreshEditor();
    // The current cell holds text the user typed that the link has not written yet (or that its field refused).
    bool HoldsTypedText() const;
    // Writes the text typed into column (into whichever column holds it, for null) as a move writes it, before the
    // column stops taking it; a refusal raises with everything as it was.
    void WriteTypedTextOf(TColumnGx* column);
    bool IsEditorShown() const;
    virtual void ShowEditorGx();
    virtual bool KeepsEditorShown() const;
    void EditButtonClick();
    // The grid's input method, as at window creation unless the current column stores its own, goes to the
    // grid and the editor; ActivateColumnIme also puts it in force for the window (double-byte systems only).
    void ApplyColumnIme();
    void ActivateColumnIme();

    // ---- footers and edit actions
    String FooterCellText(Integer footerRow, TColumnGx* column);
    bool CanCopySelection();
    bool CanPasteClipboard();
    bool CanCutSelection();
    bool CanDeleteSelection();
    bool CanSelectAll();
    void SelectAllRecords();
    virtual bool FindDialogOption() { return true; }

    // ---- filter row
    bool ColumnHasFilterCell(Integer dataCol) const;
    String FilterTextOfColumn(Integer dataCol) const;
    void OpenFilterEditor(Integer dataCol);
    void PlaceFilterEditor(bool reload);
    void HideFilterEditor();
    void CloseFilterEditor();
    void ShowFilterEditor(bool show);
    void LeaveFilterRow();
    virtual bool FilterEditorAllowed() const;
    virtual void StoreFilterText(Integer dataCol);
    virtual void LoadFilterEditor(Integer dataCol);
    void CommitFilterText();
    void ApplyRowFilter();
    virtual void DefaultApplyFilter();
    void ClearRowFilter();
    bool FilterEditorActive() const { return FFilterEditorActive; }
    Integer FilterRowColumn() const { return FFilterRowColumn; }
    // The filter editor's holder operations.
    bool FilterEditorKeyDown(Word& key, TShiftState shift);
    void MoveFilterEditor(bool forward, bool toEnd);
    POINT TakeClickPoint(Cardinal& time);
    bool HolderCanModify(TWinControl* editor) override { return true; }
    POINT HolderMouseDownInfo(Cardinal& time) override { return TakeClickPoint(time); }
    bool HolderFilterMessage(TWinControl* editor, TMessage& message) override { return false; }
    void HolderKeyDown(TWinControl* editor, Word& key, TShiftState shift) override { FilterEditorKeyDown(key, shift); }
    void HolderKeyPress(TWinControl* editor, char& key) override {}
    void HolderKeyUp(TWinControl* editor, Word& key, TShiftState shift) override {}
    // The filter editor's list and key handlers.
    std::shared_ptr<TDatasetFieldValueListGx> FilterValueList(TColumnGx* column) const;
    void FilterListRequested(TObject* sender);
    void FilterListClosingUp(TObject* sender, bool& accept);
    void FilterListClosedUp(TObject* sender, bool accept);
    void FilterEditorKeyPressed(TObject* sender, char& key);

    // ---- sort markers
    void SortMarkingChanged();
    virtual void ApplySortMarkers();

    // ---- events
    TColumnGxEvent OnCellClick;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;
    TMovedEvent OnColumnMoved;
    TNotifyEvent OnColWidthsChanged;
    TDrawColumnGxCellEvent OnDrawColumnCell;
    TDrawDataCellGxEvent OnDrawDataCell;
    TNotifyEvent OnEditButtonClick;
    TGetCellGxParamsEvent OnGetCellParams;
    TGetFooterParamsEventGx OnGetFooterParams;
    TNotifyEvent OnSelectionChanged;
    TNotifyEvent OnSortMarkingChanged;
    TNotifyEvent OnSumListAfterRecalcAll;
    TNotifyEvent OnSumListRecalcAll;
    TColumnGxEvent OnTitleClick;
    TCheckTitleGxBtnEvent OnCheckButton;
    TDrawFooterCellEventGx OnDrawFooterCell;
    TGetBtnParamsEventGx OnGetBtnParams;
    TMoveRecordsEventGx OnMoveRecords;
    TTitleGxClickEvent OnTitleBtnClick;
    // Replaces the data service's filtering when assigned.
    TNotifyEvent OnApplyFilter;

    // The relays, each calling its event when assigned.
    void ColEnter();
    void ColExit();
    void TitleClick(TColumnGx* column);
    void TitleBtnClick(Integer dataCol, TColumnGx* column);
    bool CheckTitleButton(Integer dataCol);
    void CellClick(TColumnGx* column);
    void GetCellParams(TColumnGx* column, TFont* font, TColor& background, TGridDrawState state);
    void GetFooterParams(Integer dataCol, Integer row, TColumnGx* column, TFont* font, TColor& background,
                         TAlignment& alignment, TGridDrawState state, String& text);
    void SelectionChanged();

    // ---- actions
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

protected:
    friend class TDBGridInplaceEdit;
    friend class TGridDataLinkGx;
    friend class TDBGridColumnsGx;
    friend class TDBGridGxScrollBar;

    virtual TColumnDefValuesGx* CreateColumnDefValues();
    virtual TDBGridColumnsGx* CreateColumns();
    // A descendant's constructor makes its own column defaults and collection (the factories above
    // answer the base classes while the base is being constructed).
    void RebuildColumnModel();

    // ---- class-library slots
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override;
    TInplaceEdit* CreateEditor() override;
    // Writes text typed into another column first, then notes the column of the cell the current cell moves to.
    bool SelectCell(Integer col, Integer row) override;
    bool CanEditShow() override;
    bool CanEditModify() override;
    bool CanEditAcceptKey(char key) override;
    String GetEditText(Integer col, Integer row) override;
    void SetEditText(Integer col, Integer row, const String& value) override;
    String GetEditMask(Integer col, Integer row) override;
    Integer GetEditLimit() override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void ColumnMoved(Integer fromIndex, Integer toIndex) override;
    void TopLeftChanged() override;
    void TimedScroll(TGridScrollDirection direction) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void DoExit() override;
    void ChangeScale(Integer m, Integer d) override;
    void DefineProperties(TFiler* filer) override;
    void CalcSizingState(Integer x, Integer y, TGridState& state, Integer& index, Integer& sizingPos,
                         Integer& sizingOfs, const TGridDrawInfo& info) override;

    // ---- the grid's own virtual operations
    virtual bool AcquireFocus();
    virtual bool ShowsRowFocusFrame();
    virtual bool CellHas3DFrame(Integer col, Integer row, TGridDrawState state);
    virtual bool IsCellInSelection(Integer col, Integer row);
    virtual bool PickFixedCellColors(Integer col, Integer row, TFont* font, TColor& background, bool highlight);
    virtual bool PickDataCellColors(Integer col, Integer row, TFont* font, TColor& background, TGridDrawState state);
    virtual void DrawSubTitleCell(Integer col, Integer row, RECT rect, TGridDrawState state);
    virtual void ApplyColumnWidths();
    virtual void FitRowCount();
    virtual void RefreshVertScrollBar();
    virtual void RefreshHorzScrollBar();
    virtual void AutoScrollTick();
    virtual TInplaceFilterEditGx* MakeFilterEditor();
    // The tree column's area of a cell: its background, then the lines and node buttons.
    virtual void DrawTreeArea(TCanvas* canvas, const RECT& area, TColor background);
    // A press on a tree node button toggles it; true for any press inside the indent.
    virtual bool TreeButtonClick(Integer x, Integer y, bool testOnly);
    // Record moving by the indicator (DBGridRecordMove.cpp): true when the press is on a move handle.
    virtual bool BeginRecordMove(Integer x, Integer y, bool testOnly);
    virtual bool CanBeginRecordMove() { return true; }
    virtual TDropPlaceGx DropLevelAt(Integer row, Integer x);
    virtual void TrackRecordMove(Integer x, Integer y);
    virtual void EndRecordMove(Integer x, Integer y, bool move);
    virtual bool MoveDraggedRecords(Integer dataRow, Integer level, bool checkOnly);
    virtual bool MoveRecords(const std::vector<TBookmark>& bookmarks, Integer dataRow, Integer level, bool checkOnly);
    virtual bool MoveRecordsDefault(const std::vector<TBookmark>& bookmarks, Integer toRecNo, Integer level,
                                    bool checkOnly);
    void InternalLayout();
    void ApplyPendingSize();

    // ---- painting (DBGridPaint.cpp)
    void DrawIndicatorCell(Integer col, Integer row, RECT rect, TGridDrawState state);
    void DrawTitleCell(TColumnGx* column, Integer dataCol, RECT rect, TGridDrawState state, bool raised);
    void DrawDataCell(TColumnGx* column, Integer gridCol, Integer row, RECT rect, TGridDrawState state);
    void DrawFooterCellAt(TColumnGx* column, Integer dataCol, Integer row, RECT rect, TGridDrawState state);
    void DrawTitleTreeNode(THeadTreeNode* node, const RECT& leafRect);
    void DrawSearchText(TColumnGx* column, const RECT& rect, Integer margin, Integer verticalMargin);
    void DrawCellFrame3D(TCanvas* canvas, RECT rect, bool farEdges, bool nearEdges, bool highlighted, bool pressed);
    void DrawEditButtonsOfColumn(TColumnGx* column, RECT& textRect, const RECT& cell, bool raised);
    void DrawTreeLines(TCanvas* canvas, const RECT& area);
    void CoverTreeRowLine(TCanvas* canvas);

    // ---- messages
    void WMMoveGrip(TMessage& message);
    void WMSize(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMIMEStartComposition(TMessage& message);
    void WMGetDlgCode(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMChar(TMessage& message);
    void WMVScroll(TMessage& message);
    void CursorVScroll(Integer code);
    void MoveToThumbPosition(Integer position);
    void WMHScroll(TMessage& message);
    void WMTimer(TMessage& message);
    void WMSetCursor(TMessage& message);
    void WMCancelMode(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMRButtonDown(TMessage& message);
    void WMCommand(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMParentFontChanged(TMessage& message);
    void CMSysColorChange(TMessage& message);
    void CMHintShow(TMessage& message);
    void CMHintShowPause(TMessage& message);

    // ---- keys (DBGridKeys.cpp)
    void MoveUpKey(bool extend);
    void MoveDownKey(bool extend);
    void NextTabColumn(bool forward);
    bool ConfirmRecordDeletion();
    bool ClearsInsertedEmptyRecord() const;
    void StartIncSearchTimer();

    // ---- mouse (DBGridMouse.cpp)
    void TrackTitlePress(Integer x, Integer y);
    void EndMouseTracking();
    void StartAutoScroll(Integer interval);
    void StopAutoScroll();
    bool HitFrozenColumnsBorder(Integer x, Integer y, Integer& index, Integer& position, Integer& offset);
    bool IsOverSizingBorder(Integer x, Integer y);
    void DrawSizingMarkLine();
    bool IsColumnSelectPoint(Integer x, Integer y);
    void DrawRecordMoveMarker(POINT start);
    void ShowRecordMoveMarker(bool show);
    Integer TreeColumnLeft();
    // A press on a filter cell opens its editor; true when it did.
    bool OpenFilterCellAt(POINT point);

private:
    void ApplyOptions(TGridGxOptions value);
    void TitleFontChanged(TObject* sender);
    void FooterFontChanged(TObject* sender);
    void TitleImagesChanged(TObject* sender);
    void StyleChanged(TObject* sender);
    void SumListChangedEvent(TObject* sender);
    void SumListRecalcAllEvent(TObject* sender);
    void SumListAfterRecalcAllEvent(TObject* sender);
    // Whether the editor shows and, over typed text, its caret; taken before the grid is laid out or the editor
    // reloaded, and given back afterwards.
    struct TEditorViewGx {
        bool Shown = false;
        bool Typed = false;
        Integer SelStart = 0, SelLength = 0;
    };
    TEditorViewGx CaptureEditorView();
    void RestoreEditorView(const TEditorViewGx& view);
    // The window made again (its scroll bars, the flat look) keeps the focus, and the editor as it was.
    void RemakeWindow(const std::function<void()>& remake);
    // The hidden columns the fixed ones take in with a frozen count: those among the first ones and right after.
    Integer HiddenBesideFrozen(Integer frozen) const;
    // A visible column that a frozen count leaves among the scrolling ones.
    bool CanBeCurrent(const TColumnGx* column, Integer frozen) const;
    // After a layout the current column is the column that was current, where it can be.
    void FollowCurrentColumn(Integer columnID);
    void NoteCurrentColumn();
    void ReconcileColumns();
    void MeasureRows();
    Integer MeasureTitleNode(THeadTreeNode* node);
    void ComputeTitleRowHeight();
    void AutoFitColumns();
    void ResizeFollowingColumns(Integer dataCol, Integer oldWidth, Integer newWidth);
    void RecordRowSelect(TMouseButton button, TShiftState shift, bool onIndicator);
    void ApplyLiveSizing(Integer x);
    // Ends a live sizing of the class library's column sizing state; false when none runs.
    bool EndLiveSizing();
    void ApplyScrollInfo(const SCROLLINFO& info);
    SCROLLINFO BufferScrollInfo();
    bool WheelStep(TShiftState shift, POINT mousePos, Integer direction);
    Integer CursorRowCount() const;
    void MoveToCursorRecord();
    void RefreshStaleEditor();
    void FetchPageBelow();
    void ApplyRowExpansion(Integer dataRow, bool expanded);
    void DropRecordCursor();
    // Whether the form stream the filer writes gets "Columns".
    bool ColumnsToStore(TFiler* filer) const;

    TGridGxOptions FOptions = kDefaultGridGxOptions;
    TGridGxOptionsEx FOptionsEx = kDefaultGridGxOptionsEx;
    TGridGxAllowedOperations FAllowedOperations = 0x0F;
    TDBGridGxSelectionKinds FAllowedSelections =
        Bit(gxsRecords) | Bit(gxsRectangle) | Bit(gxsColumns) | Bit(gxsAll);
    TGridGxEditActions FEditActions = 0;
    bool FDefaultDrawing = true;
    bool FFlat = false;
    bool FReadOnly = false;
    bool FAllowMemoEditing = false;
    TColor FFooterColor = clWindow;
    std::unique_ptr<TFont> FFooterFont;
    std::unique_ptr<TFont> FTitleFont;
    std::unique_ptr<TFont> FToolTipFont;
    Integer FFooterRowCount = 0;
    Integer FFrozenCols = 0;
    TCustomImageList* FTitleImages = nullptr;  // watched through FreeNotification
    std::unique_ptr<TChangeLink> FTitleImagesLink;
    Integer FTitleHeight = 0;
    Integer FTitleLines = 0;
    Integer FTitleTextMargin = 10;
    bool FUseMultiTitle = false;
    Integer FRowHeight = 0;
    Integer FRowLines = 0;
    bool FAutoFitColWidths = false;
    Integer FMinAutoFitWidth = 0;
    Integer FInterlineGap = 4;
    bool FEvenRowColorAssigned = false, FOddRowColorAssigned = false;
    TColor FEvenRowColor = clWindow, FOddRowColor = clWindow;
    TDBGridGxStyle* FStyle = nullptr;  // shared; the style unregisters the grid when it goes
    bool FUseRecordCursor = true;

    std::unique_ptr<TColumnDefValuesGx> FColumnDefValues;
    std::unique_ptr<TDBGridColumnsGx> FColumns;
    std::unique_ptr<TGridDataLinkGx> FDataLink;
    std::unique_ptr<TBookmarkListGx> FSelectedRows;
    std::unique_ptr<TDBGridGxSelection> FSelection;
    std::unique_ptr<TColumnsGxList> FVisibleColumns;
    std::unique_ptr<TColumnsGxList> FSortMarkedColumns;
    std::unique_ptr<TDBGridGxSumList> FSumList;
    std::unique_ptr<TSTDBGridGxFilter> FSTFilter;
    std::unique_ptr<TDBGridGxScrollBar> FHorzScrollBar;
    std::unique_ptr<TVertDBGridGxScrollBar> FVertScrollBar;
    std::unique_ptr<THeadTreeNode> FTitleTree;
    std::unique_ptr<TColCellParamsGx> FCellParams;
    TInplaceFilterEditGx* FFilterEditor = nullptr;  // a child component, freed with the grid

    Integer FIndicatorOffset = 1;
    Integer FFirstDataRow = 1;
    bool FWordWrap = false;
    Integer FEditButtonWidth = 16;
    Integer FEditButtonHeight = 16;
    Integer FLayoutLock = 0;
    TEditorViewGx FLayoutEditorView;  // taken when the layout lock is entered
    TEditorViewGx FInactiveEditorView;  // taken when the data link goes inactive
    // The column of the current cell as the current cell last moved, kept while code reorders the columns.
    Integer FCurrentColumnID = -1;
    Integer FUpdateCounter = 0;
    bool FMappingGuard = false;
    bool FLayoutRunning = false;
    bool FSizePending = false;
    bool FDisplayWidthFlag = true;
    bool FScreenDC = false;
    bool FRefreshGuard = false;

    Variant FEditorKeyValue = Null;
    String FKeyText;

    // record position, peeking
    TBookmark FRememberedBookmark = 0;
    Integer FRememberedOffset = 0;
    Integer FPeekSavedRecord = -1;

    // the record-cursor view
    IMemTableGx* FRecordCursor = nullptr;     // a reference held on the data set's cursor
    TDataSet* FRecordCursorDataSet = nullptr;  // its data set, watched by a free notification
    bool FMouseMove = false;                   // the mouse is moving the current record
    bool FFetchGuard = false;
    bool FSkipTrack = false;                   // the thumb position after a track is ignored once
    Integer FAppliedBarMode = -1;              // the vertical bar's visible mode applied last
    // where the row line under the tree steps of the cell drawn last is covered: x ranges
    std::vector<std::pair<Integer, Integer>> FTreeLineCover;
    RECT FTreeLineCell{};

    // record moving
    struct TRecordMoveGx {
        Integer StartRow = -1;
        Integer TargetRow = -1;
        Integer StartLevel = -1;
        Integer TargetLevel = -1;
        Integer MarkerX = 0;
        TBookmark Dragged = 0;
        bool MarkerShown = false;
        POINT ShownAt{};
    } FRecordMove;

    // selection and keys
    bool FToggleSelection = false;
    bool FRangeExtension = false;
    TBookmark FAnchorBookmark = 0;
    bool FExtendState = false;
    bool FColumnExitGuard = false;
    Integer FIndicatorRow = -1;
    bool FMultiSortClick = false;

    // incremental search
    bool FIncSearch = false;
    bool FSearchMoveGuard = false;
    String FSearchText;
    Integer FSearchTimeout = -1;
    bool FSearchTimer = false;

    // mouse
    Integer FMouseMode = 0;
    bool FTracking = false;
    bool FRectSelecting = false;
    bool FRowSelecting = false;
    Integer FPressedTitleColumn = -1;
    bool FTitlePressed = false;
    bool FRightPress = false;
    POINT FPressPoint{};
    POINT FLastMousePos{};
    TShiftState FLastShift = 0;
    TGridCoord FPressedCheckCell{-1, -1};
    bool FDragPending = false;
    bool FAutoScrollTimer = false;
    Integer FAutoScrollInterval = 0;
    Integer FSizingIndex = -1, FSizingPosition = 0, FSizingOffset = 0;
    bool FUserRowSize = false;
    bool FFocusOnPress = true;
    Cardinal FFilterPressTime = 0;
    bool FLastFocusState = false;
    String FDefaultImeName;
    TImeMode FDefaultImeMode = imDontCare;

    // filter row
    Integer FFilterRowColumn = -1;
    bool FFilterEditorActive = false;
};

// The library's exception for grid misuse (the class library's grid error).
[[noreturn]] void ThrowGridError(const String& message);
TGridRect MakeGridRect(Integer left, Integer top, Integer right, Integer bottom);
inline TGridRect EmptyGridRect() { return TGridRect{-1, -1, -1, -1}; }
bool CellInsideGridRect(Integer col, Integer row, const TGridRect& rect);
// Reads the record of a grid's data row for the life of the object (BeginRecordPeek / EndRecordPeek).
class TRecordPeekGx {
public:
    TRecordPeekGx(TCustomDBGridGx* grid, Integer dataRow) : FGrid(grid) { grid->BeginRecordPeek(dataRow); }
    ~TRecordPeekGx() { FGrid->EndRecordPeek(); }
    TRecordPeekGx(const TRecordPeekGx&) = delete;
    TRecordPeekGx& operator=(const TRecordPeekGx&) = delete;

private:
    TCustomDBGridGx* FGrid;
};

// On double-byte systems a control that loses the focus takes the screen's input method in mode
// don't-care, and the keyboard layout returns to the screen's unless the focus stays with a partner.
void ReturnScreenIme(TWinControl* control, bool toPartner);
// Removes one pending message of that number from the window's queue (a WM_QUIT found is posted again).
void DropPendingMessage(HWND window, UINT message);
// Measures text within the cell (less rightIndent and 2) and answers whether it does not fit.
bool MeasureHintText(Cardinal bidiFlags, TCanvas* canvas, Integer rightIndent, Integer& height, Integer& width,
                     bool wordWrap, const RECT& cell, const String& text, Integer lineGap);
Integer TextWidthOf(TCanvas* canvas, const String& text);
// Every field of the list allows modification.
bool AllFieldsEditable(const std::vector<TField*>& fields);
