// LxGrid.h - TLxStringGrid, the string grid component: settings objects, counts and headers, hidden columns
// and rows, selections, the per-cell queries handed to events, typed values, row and column operations,
// sorting, painting, scrolling, the keyboard and mouse, editing, files and the clipboard, drag and drop, hints
// and balloons. The class is one; its implementation is split by concern over the files named at each section
// below (grid/model, grid/data, grid/paint, grid/input, grid/io, grid/edit). The cell model beneath is
// BaseGrid.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "celltext/LsgHTMLE.h"
#include "celltext/TransferText.h"
#include "grid/data/Filter.h"
#include "grid/data/SearchFooter.h"
#include "grid/data/FloatingFooter.h"
#include "grid/data/SortSettings.h"
#include "grid/io/PrintSettings.h"
#include "grid/paint/PopupButton.h"
#include "grid/io/ScrollSettings.h"
#include "grid/model/BaseGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlList.h"
#include "grid/model/GridSettings.h"
#include "grid/model/HiddenColumns.h"
#include "grid/model/IntList.h"
#include "grid/edit/GridEditSession.h"
#include "grid/paint/GradientLookCache.h"
#include "grid/paint/PaintSettings.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/RichEdit.h"

class THintWindow;
class THTMLHintWindow;
class TLxHintInfo;
class TBalloonSettings;
class TDragDropSettings;
class TGridDropTarget;
class TArrowWindow;
class TPopupMenu;
class TCustomIniFile;
class TStream;
class TTimer;
class TGridCellEditor;
class TGrouping;
class TDropList;
class TFilterDropDown;
class TLxStringGridCheck;
class TEditLink;
class TControlEdit;
class TControlCombo;
class TGridTransEdit;
class TPictureContainer;
class TScrollBar;

class TLxStringGrid;
class TGridFocusWindow;

// --- event types
using TClickCellEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol)>;
using TCanEditCellEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, bool& CanEdit)>;
using TIsFixedCellEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, bool& IsFixed)>;
using TGridColorEvent =
    TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, TGridDrawState AState, TBrush* ABrush, TFont* AFont)>;
using TGridGradientEvent = TDelegate<void(TObject* Sender,
                                          Integer ARow,
                                          Integer ACol,
                                          TColor& Color,
                                          TColor& ColorTo,
                                          TColor& ColorMirror,
                                          TColor& ColorMirrorTo,
                                          TCellGradientDirection& GD)>;
using TGridBorderEvent =
    TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, TPen* APen, TCellBorders& Borders)>;
using TGridBorderPropEvent = TDelegate<void(TObject* Sender,
                                            Integer ARow,
                                            Integer ACol,
                                            TPen* LeftPen,
                                            TPen* TopPen,
                                            TPen* RightPen,
                                            TPen* BottomPen)>;
using TGridAlignEvent =
    TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TCustomCellDrawEvent = TDelegate<void(TObject* Sender,
                                            TCanvas* Canvas,
                                            Integer ACol,
                                            Integer ARow,
                                            TGridDrawState AState,
                                            TRect ARect,
                                            bool Printing)>;
using TGetEditorTypeEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor)>;
using THasComboBoxEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, bool& HasComboBox)>;
using THasSpinEditEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, bool& HasSpinEdit)>;
using TIsPasswordCellEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, bool& IsPassword)>;
using TWordWrapEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, bool& WordWrap)>;
using TGetCheckEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TGridHintEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, String& HintStr)>;
using TGridWideHintEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, WideString& HintStr)>;
using TGetColumnFilterEvent = TDelegate<void(TObject* Sender, Integer Column, TStrings* Filter)>;
using TGetFormatEvent =
    TDelegate<void(TObject* Sender, Integer ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix)>;
using TCustomCompareEvent = TDelegate<void(TObject* Sender, const String& str1, const String& str2, Integer& Res)>;
using TRawCompareEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer Row1, Integer Row2, Integer& Res)>;
using TCanSortEvent = TDelegate<void(TObject* Sender, Integer ACol, bool& DoSort)>;
using TClickSortEvent = TDelegate<void(TObject* Sender, Integer ACol)>;
using TRowUpdateEvent = TDelegate<void(TObject* Sender, Integer OldRow, Integer NewRow)>;
using TCellsChangedEvent = TDelegate<void(TObject* Sender, TRect R)>;
using TCanAddRowEvent = TDelegate<void(TObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = TDelegate<void(TObject* Sender, Integer ARow)>;
using TAutoInsertColEvent = TDelegate<void(TObject* Sender, Integer ACol)>;
using TCanDeleteRowEvent = TDelegate<void(TObject* Sender, Integer ARow, bool& CanDelete)>;
using TCanInsertRowEvent = TDelegate<void(TObject* Sender, Integer ARow, bool& CanInsert)>;
using TAutoAdvanceEvent =
    TDelegate<void(TObject* Sender, Integer OldRow, Integer OldCol, Integer& NewRow, Integer& NewCol, bool& Allow)>;
using TCellChangingEvent =
    TDelegate<void(TObject* Sender, Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow)>;
using TRowDisjunctSelectEvent = TDelegate<void(TObject* Sender, Integer ARow, bool AState, bool& Allow)>;
using TRowDisjunctSelectedEvent = TDelegate<void(TObject* Sender, Integer ARow)>;
using TSelectionChangedEvent =
    TDelegate<void(TObject* Sender, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)>;
using TRowChangingEvent = TDelegate<void(TObject* Sender, Integer OldRow, Integer NewRow, bool& Allow)>;
using TColChangingEvent = TDelegate<void(TObject* Sender, Integer OldCol, Integer NewCol, bool& Allow)>;
using TColumnSizeEvent = TDelegate<void(TObject* Sender, Integer ACol, bool& Allow)>;
using TRowSizeEvent = TDelegate<void(TObject* Sender, Integer ARow, bool& Allow)>;
using TEditChangeEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String Value)>;
using TDateTimeChangeEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TDateTime ADateTime)>;
using TFloatFormatEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, bool& IsFloat, String& FloatFormat)>;
using TCellSaveLoadEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TCustomFilterEvent = TDelegate<void(TObject* Sender, Integer ARow, bool& AcceptRow)>;
using TFilterProgressEvent = TDelegate<void(TObject* Sender, Integer Progress)>;
using TFilterSelectEvent = TDelegate<void(
    TObject* Sender, Integer Column, Integer ItemIndex, const String& FriendlyName, String& FilterCondition)>;
using TGroupCalcEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer FromRow, Integer ToRow, double& Res)>;
using TGetEditorPropEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TObject* AEditLink)>;
using TGetEditWideTextEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, WideString& Value)>;
using TSetEditWideTextEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, const WideString& Value)>;
using TCellValidateEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value, bool& Valid)>;
using TCellValidateWideEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, WideString& Value, bool& Valid)>;
using TEditCellDoneEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow)>;
using TEllipsClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& S)>;
using TClipboardBeforePasteEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value, bool& Allow)>;
using TClipboardBeforePasteWideEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, WideString& Value, bool& Allow)>;
using TClipboardAfterPasteEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TClipboardAfterPasteWideEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, const WideString& Value)>;
enum TDragScrollDirections { dsdUp, dsdDown, dsdLeft, dsdRight };
HX_ENUM_INFO(TDragScrollDirections, dsdUp, dsdDown, dsdLeft, dsdRight)
using TDragScrollDirection = Cardinal;  // bit per TDragScrollDirections
using TScrollHintEvent = TDelegate<void(TObject* Sender, Integer ARow, String& hintstr)>;
using TScrollCellEvent = TDelegate<void(TObject* Sender,
                                        Integer ACol,
                                        Integer ARow,
                                        Integer ScrollPosition,
                                        Integer ScrollMin,
                                        Integer ScrollMax)>;
using TDragScrollEvent = TDelegate<void(TObject* Sender,
                                        Integer TopRow,
                                        Integer LeftCol,
                                        TDragScrollDirection& DragScrollDir,
                                        bool& CanScroll)>;
using TCheckBoxClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, bool State)>;
using TRadioClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, Integer AIdx)>;
// Named apart from the drop-down library's keypad event.
using TCellButtonClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow)>;
using TClipboardEvent = TDelegate<void(TObject* Sender, bool& Allow)>;
// Events of the editor controls of the editor types (grid/editors).
using TComboChangeEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, Integer AItemIndex, String ASelection)>;
using TComboObjectChangeEvent = TDelegate<void(
    TObject* Sender, Integer ACol, Integer ARow, Integer AItemIndex, String ASelection, TObject* AObject)>;
using TSpinClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, Integer AValue, bool UpDown)>;
using TFloatSpinClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TDateTime AValue, bool UpDown)>;
using TColorSelectedEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TColor& Color, String& Value)>;
using TImageSelectedEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, Integer& Index)>;
// A colour or an image picked in the drop-down while it is still open.
using TColorSelectEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TColor Color, String Value)>;
using TImageSelectEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, Integer Index)>;
using TUnitChangedEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String NewUnit)>;
using TCustomStrToDateEvent = TDelegate<void(TObject* Sender, String Value, TDateTime& ADate)>;
using TDropDownButtonClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, Integer ButtonIndex)>;
using TWideEllipsClickEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, WideString& S)>;
using TComboCloseUpEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol)>;
using TAutoInsertRowEvent = TDelegate<void(TObject* Sender, Integer ARow)>;
using TCanClickCellEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, bool& Allow)>;
using TAnchorClickEvent =
    TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor, bool& AutoHandle)>;
using TAnchorEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor)>;
using TControlClickEvent = TDelegate<void(TObject* Sender,
                                          Integer ARow,
                                          Integer ACol,
                                          const String& CtrlID,
                                          const String& CtrlType,
                                          const String& CtrlVal)>;
using TControlEditDoneEvent = TControlClickEvent;
using TControlComboListEvent = TDelegate<void(TObject* Sender,
                                              Integer ARow,
                                              Integer ACol,
                                              const String& CtrlID,
                                              const String& CtrlType,
                                              const String& CtrlVal,
                                              TStrings* Values,
                                              bool& Edit,
                                              Integer& DropCount)>;
using TControlComboSelectEvent = TDelegate<void(TObject* Sender,
                                                Integer ARow,
                                                Integer ACol,
                                                Integer ItemIndex,
                                                const String& CtrlID,
                                                const String& CtrlVal)>;
using TRatingChangeEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, double& NewRate, bool& Allow)>;
using TColumnMovingEvent = TDelegate<void(TObject* Sender, Integer ACol, bool& Allow)>;
using TRowMovingEvent = TDelegate<void(TObject* Sender, Integer ARow, bool& Allow)>;
using TColumnSizingEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ColumnSize)>;
using TRowSizingEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer RowSize)>;
using TEndColumnSizeEvent = TDelegate<void(TObject* Sender, Integer ACol)>;
using TEndRowSizeEvent = TDelegate<void(TObject* Sender, Integer ARow)>;
using TUpdateColumnSizeEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer& AWidth)>;
using TSelectionResizeEvent = TDelegate<void(TObject* Sender, TGridRect OldSelection, TGridRect NewSelection)>;
using TFileProgressEvent = TDelegate<void(TObject* Sender, SmallInt Progress)>;
using TAnchorHintEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, String& Anchor)>;
using TOfficeHintEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TLxHintInfo* OfficeHint)>;
using TCellBalloonEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& ATitle, String& AText, Integer& AIcon)>;
using TOleDropEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, const String& data, bool& Allow)>;
using TOleDragStopEvent = TDelegate<void(TObject* Sender, Integer OLEEffect)>;
using TOleDroppedEvent = TDelegate<void(TObject* Sender, TGridRect ARect)>;
using TOleDropColEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ACol, Integer DropCol)>;
using TNodeClickEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ARowReal)>;
using TBeforeNodeClickEvent = TDelegate<void(TObject* Sender, Integer ARow, Integer ARowReal, bool& Allow)>;
using TCanShowFixedDropDownEvent = TDelegate<void(TObject* Sender, Integer ACol, bool& CanShow)>;
using TFixedDropDownClickEvent = TDelegate<void(
    TObject* Sender, Integer ACol, Integer ARow, TPopupMenu*& AMenu, bool& KeepFixedCellHighlighted)>;
using TCustomCellSizeEvent =
    TDelegate<void(TObject* Sender, TCanvas* Canvas, Integer ACol, Integer ARow, TPoint& ASize, bool Printing)>;
using TGridPrintPageEvent =
    TDelegate<void(TObject* Sender, TCanvas* Canvas, Integer PageNr, Integer PageXSize, Integer PageYSize)>;
using TGridPrintStartEvent = TDelegate<void(TObject* Sender, Integer NrOfPages, Integer& FromPage, Integer& ToPage)>;
using TGridPrintCancelEvent = TDelegate<void(TObject* Sender, Integer PageNr, bool& Cancel)>;
using TGridFitToPageEvent = TDelegate<void(TObject* Sender, double& ScaleFactor, bool& Allow)>;
using TGridPrintNewPageEvent = TDelegate<void(TObject* Sender, Integer ARow, bool& NewPage)>;
using TGridPrintSizeEvent = TDelegate<void(TObject* Sender, Integer Index, Integer& Size)>;
using TSearchFooterActionEvent =
    TDelegate<void(TObject* Sender, const String& Value, Integer ACol, Integer ARow, Integer SearchAction)>;

enum TScrollType { ssNormal, ssFlat, ssEncarta };
HX_ENUM_INFO(TScrollType, ssNormal, ssFlat, ssEncarta)
enum TScrollBarAlways { saNone, saVert, saHorz, saBoth };
HX_ENUM_INFO(TScrollBarAlways, saNone, saVert, saHorz, saBoth)
enum TScrollHintType { shNone, shVertical, shHorizontal, shBoth };
HX_ENUM_INFO(TScrollHintType, shNone, shVertical, shHorizontal, shBoth)
enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
HX_ENUM_INFO(TIntelliPan, ipVertical, ipHorizontal, ipBoth, ipNone)
enum TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };
HX_ENUM_INFO(TInvalidEntryIcon, ieNone, ieInfo, ieWarning, ieError)

// The window the focus glow paints around the current cell: a topmost tool window that takes no input.
class TGridFocusWindow : public TCustomControl {
    HX_CLASS(TGridFocusWindow, TCustomControl)
public:
    explicit TGridFocusWindow(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
};

class TLxStringGrid : public TBaseGrid {
    friend class TEditLink;  // its key routing hands keys to the grid and selects the cell as the grid does
    HX_CLASS(TLxStringGrid, TBaseGrid)
    HX_MESSAGE_MAP()
public:
    // ---------------------------------------------------------------- life cycle (model/LxGrid.cpp)
    explicit TLxStringGrid(TComponent* owner);
    ~TLxStringGrid() override;
    // The control's repaint, not hidden by the setters' repaint-on-change helper below.
    using TBaseGrid::Repaint;
    static void Describe(TClassInfoBuilder& b);
    // Only from another TLxStringGrid; the cells go through the grid's own text format.
    void Assign(TPersistent* source) override;
    void Invalidate() override;
    // A one-time skip of the next Invalidate.
    void SkipNextInvalidate() { FSkipInvalidate = true; }
    String Version() const { return "5.8.0.2"; }
    void SetVersion(const String&) {}
    // The cells of another grid, through a memory stream in the grid's own text format (io/LxGridFiles.cpp).
    void CopyViaStream(TLxStringGrid* source);

    // System facts taken at construction.
    bool IsWinXP() const { return FIsWinXP; }
    bool IsWin7() const { return FIsWin7; }
    bool IsComCtl6() const { return FIsComCtl6; }

    // ---------------------------------------------------------------- counts (model/LxGridCounts.cpp)
    // Redeclared with the grid's own setters (published under the same names).
    Integer RowCount() const { return TBaseGrid::RowCount(); }
    Integer ColCount() const { return TBaseGrid::ColCount(); }
    Integer DefaultRowHeight() const { return TBaseGrid::DefaultRowHeight(); }
    void SetRowCount(Integer value);
    void SetColCount(Integer value);
    Integer FixedRows() const;
    void SetFixedRows(Integer value);
    Integer FixedCols() const;
    void SetFixedCols(Integer value);
    void SetDefaultRowHeight(Integer value);
    Integer FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(Integer value);
    Integer FixedColWidth() const { return ColWidths(0); }
    void SetFixedColWidth(Integer value);
    Integer FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(Integer value);
    Integer FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(Integer value);
    bool FixedRowAlways() const { return FFixedRowAlways; }
    void SetFixedRowAlways(bool value) { FFixedRowAlways = value; }
    bool FixedColAlways() const { return FFixedColAlways; }
    void SetFixedColAlways(bool value) { FFixedColAlways = value; }
    Integer FixedRowsSaved() const { return FFixedRowsSaved; }
    Integer FixedColsSaved() const { return FFixedColsSaved; }
    Integer MaxRowCount() const { return FMaxRowCount; }
    Integer MaxColCount() const { return FMaxColCount; }
    bool WordWrap() const { return FWordWrapSetting; }
    void SetWordWrap(bool value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    TAlignment DefaultAlignment() const { return FDefaultAlignment; }
    void SetDefaultAlignment(TAlignment value);
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment value);
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    void GotoCol(Integer col);
    Integer CurrentCol() const { return Col(); }
    void MoveColumn(Integer fromIndex, Integer toIndex);
    void MoveRow(Integer fromIndex, Integer toIndex);
    void ZoomBy(Integer step);
    Integer ZoomLevel() const { return FZoomLevel; }
    TStringList* ColumnHeaders() const { return FColumnHeaders; }
    void SetColumnHeaders(TStrings* value);
    void WriteColumnHeaders();
    TStringList* RowHeaders() const { return FRowHeaders; }
    void SetRowHeaders(TStrings* value);
    void WriteRowHeaders();
    TStringList* LookupItems() const { return FLookupItems; }
    void SetLookupItems(TStrings* value);
    TIntList* MergedColumns() const { return FMergedColumns; }
    void SetMergedColumns(TIntList* value);
    TCursor Cursor() const { return TBaseGrid::Cursor(); }
    void SetCursor(TCursor value);
    void UpdateScrollBarsAlways(bool hideUnneeded);

    // ---------------------------------------------------------------- hidden columns and rows (model/LxGridHidden.cpp)
    void HideColumns(Integer fromCol, Integer toCol);
    void HideColumn(Integer col) { HideColumns(col, col); }
    void UnHideColumns(Integer fromCol, Integer toCol);
    void UnHideColumn(Integer col) { UnHideColumns(col, col); }
    void UnHideColumnsAll();
    bool IsHiddenColumn(Integer col) const { return FHiddenCols.IsHidden(col); }
    Integer HiddenColCount() const { return FHiddenCols.Count(); }
    Integer TotalColCount() const { return ColCount() + FHiddenCols.Count(); }
    Integer ColCountWithHidden() const { return TotalColCount(); }
    Integer DisplColIndex(Integer col) const { return FHiddenCols.DisplColIndex(col); }
    Integer RealColIndex(Integer displCol) const { return FHiddenCols.RealColIndex(displCol); }
    Integer RealToDisplCol(Integer col) override { return DisplColIndex(col); }
    void HideRows(Integer fromRow, Integer toRow);
    void HideRow(Integer row) { HideRows(row, row); }
    void HideRowList(TIntList* rows);
    void UnHideRowsLevel();
    void UnHideRows(Integer fromRow, Integer toRow);
    void UnHideRow(Integer row) { UnHideRows(row, row); }
    bool IsHiddenRow(Integer row) const;
    // Builds the cache of stored indexes on the first call; the caller frees it.
    bool IsHiddenRowCached(Integer row, TIntList*& cache) const;
    Integer HiddenRowCount() const { return FHiddenRows->Count(); }
    Integer TotalRowCount() const { return RowCount() + HiddenRowCount(); }
    Integer RealRowIndex(Integer displRow) const;
    Integer DisplRowIndex(Integer realRow) const;
    TStrings* HiddenRowItems(Integer idx) const;
    String GetRealRowCell(Integer col, Integer realRow);
    TObject* GetRealRowObject(Integer col, Integer realRow);
    Integer FilterLevel() const { return FFilterLevel; }
    void SetFilterLevel(Integer value) { FFilterLevel = value; }
    TGridItems* HiddenRowStore() const { return FHiddenRows; }

    // ---------------------------------------------------------------- selection (model/LxGridSelection.cpp)
    bool CheckRowSelected(Integer row);
    bool CheckColSelected(Integer col);
    void SetRowSelected(Integer row, bool selected);
    void SetColSelected(Integer col, bool selected);
    bool RowSelected(Integer row) { return CheckRowSelected(row); }
    bool ColSelected(Integer col) { return CheckColSelected(col); }
    void ClearRowSelection();
    void ClearColSelection();
    void SyncRowSelection(bool allRows);
    void SyncColSelection(bool allCols);
    Integer SelectedRowCount();
    TIntList* SelectedRows() const { return FSelectedRows; }
    // The disjunct cell selection: base cells by real column and row.
    std::vector<TGridCoord>& SelectedCells() { return FSelectedCells; }
    bool InDisjunctCellList(Integer realCol, Integer row) const;
    // Whether a cell (display column) is selected: by the disjunct cell, row or column selection in use,
    // else by the selection rectangle. Fixed cells never are.
    bool IsCellSelected(Integer col, Integer row);
    bool IsRowModified(Integer row) const;
    void SetRowModified(Integer row, bool modified);
    TIntList* ModifiedRows() const { return FModifiedRows; }
    bool IsRowEnabled(Integer row) const;
    TIntList* DisabledRows() const { return FDisabledRows; }
    bool HasDisabledRows() const;
    void HideSelection();
    void UnHideSelection();
    bool SelectionHidden() const { return FSelectionHidden; }
    void FocusCell(Integer col, Integer row) { MoveColRow(col, row, true, true); }
    void SelectSingleCell(Integer col, Integer row) { SetSelectionRect({col, row, col, row}); }
    TGridRect GetSelectionRect() const { return Selection(); }
    void SetSelectionRect(const TGridRect& rect);
    TInplaceEdit* GetInplaceEditor() const { return InplaceEditor(); }
    void ScrollInView(Integer col, Integer row);
    void ScrollAboveSearchPanel();
    bool IsLastRowAboveSearchPanel();
    void RepaintCell(Integer col, Integer row) { RepaintMergedCell(col, row); }
    void RepaintRow(Integer row);
    void RepaintCol(Integer col);
    void RepaintRect(const TGridRect& rect);
    // Marks every occurrence of text in the cells' stored texts (all cells, or the normal ones); UnHighlightAll
    // gives each marked cell back the text it had, unless it was written since.
    void HighlightText(bool wholeGrid, bool caseSensitive, const String& text);
    void UnHighlightAll(bool wholeGrid);
    template <class Visit>
    void ForEachHighlightCell(bool wholeGrid, Visit visit);
    void AdvanceEdit(Integer col, Integer row, bool force, bool autoEdit, bool forward, bool repeat, bool edit);
    TSyncGrid* SyncGrid() const { return FSyncGrid; }
    void SetSyncGrid(TSyncGrid* value) { FSyncGrid->Assign(value); }
    Integer FirstNavigableCol();
    Integer VisibleFixedRightCols() const;
    bool Advancing() const { return FAdvancing; }

    // ---------------------------------------------------------------- queries and Look (model/LxGridQueries.cpp)
    virtual void CanEditCell(Integer col, Integer row, bool& canEdit);
    virtual void GetCellStyle(Integer col, Integer row, TFont* font, TBrush* brush, TGridDrawState state);
    virtual void GetCellBorder(Integer col, Integer row, TCellBorders& borders, TPen* pen);
    virtual void GetCellAlignment(Integer col, Integer row, TAlignment& hAlign, TVAlignment& vAlign);
    virtual bool HasComboBox(Integer col, Integer row);
    virtual bool HasSpinEdit(Integer col, Integer row);
    virtual TEditorType GetEditorType(Integer col, Integer row, TEditorType start);
    virtual TEditorType GetEditorTypeOnHide(Integer col, Integer row, TEditorType start);
    virtual bool IsNoEditorCell(Integer col, Integer row);
    virtual bool GetIsFixedCell(Integer col, Integer row, bool isFixed = false);
    virtual bool GetCellEditable(Integer col, Integer row);
    virtual bool GetIsPasswordCell(Integer col, Integer row);
    virtual bool GetCellWordWrap(Integer col, Integer row, bool wordWrap);
    virtual String GetCheckTrue(Integer col, Integer row);
    virtual String GetCheckFalse(Integer col, Integer row);
    virtual bool GetColumnFilter(Integer col);
    virtual String GetCellHint(Integer col, Integer row, const String& hint);
    virtual bool IsRotatedCell(Integer col, Integer row, Integer& angle);
    // Whether a header cell shows its drop-down part: OnCanShowFixedDropDown, true without it.
    virtual bool CanShowFixedDropDown(Integer col);
    virtual void SearchFooterAction(const String& value, Integer col, Integer row, Integer action);
    TStringList* FilterValues() const { return FFilterValues; }
    static TCustomForm* FindParentForm(TControl* control);
    TGridLook Look() const { return FLook; }
    void SetLook(TGridLook value);
    // Applies one numbered colour preset (model/LxGridLooks.cpp).
    virtual void ApplyLook(Integer preset);
    void SetComponentLook(Integer preset);
    void ThemeAdapt();
    Integer LastPreset() const { return FLastPreset; }
    // A fixed-gradient colour from the control look; the normal colours are resolved to RGB and repaint.
    void WriteFixedGradient(TColor TFixedGradient::*field, TColor value, bool repaint);
    const TFixedGradient& EffectiveFixedGradient() const { return FFixedGradient; }
    // Where the desktop's colour scheme comes from (registry and theme); replaceable for tests.
    std::function<Integer()> DetectColorScheme;
    bool IsEditable(Integer col, Integer row) { return GetCellEditable(col, row); }

    // ---------------------------------------------------------------- typed values (model/LxGridValues.cpp)
    Integer GetInteger(Integer col, Integer row);
    void SetInteger(Integer col, Integer row, Integer value);
    double GetFloat(Integer col, Integer row);
    double GetRealFloat(Integer col, Integer realRow);
    void SetFloat(Integer col, Integer row, double value);
    void SetDateCell(Integer col, Integer row, TDateTime date);
    // The texts SetFloat and SetDateCell write.
    String FloatCellText(double value) const;
    String DateCellText(TDateTime date) const;
    TAlignment CellHAlignment(Integer col, Integer row);
    void CellAlignment(Integer col, Integer row, TAlignment& hAlign, TVAlignment& vAlign);
    String GetCurrentCellRaw();
    String GetCurrentCellText();
    void SetCurrentCellText(const String& value);
    String GetCellTextNoTags(Integer col, Integer row);
    TControl* GetCellControl(Integer col, Integer row) const;
    TColor GetCellColor(Integer col, Integer row) const;
    void SetCellColor(Integer col, Integer row, TColor color);
    void SetCellColorTo(Integer col, Integer row, TColor color);
    void SetCellFontColor(Integer col, Integer row, TColor color);
    void SetRowColor(Integer row, TColor color);
    void SetRowColorTo(Integer row, TColor color);
    void SetRowFontColor(Integer row, TColor color);
    bool IsCellReadOnly(Integer col, Integer row);
    // The cell text evaluated (formula cells); the formula unit fills this in, the text stands until then.
    virtual String GetCellEvalText(Integer col, Integer row, const String& text) { return text; }

    // ---------------------------------------------------------------- cell graphics (edit/LxGridCellGraphics.cpp)
    virtual TCellGraphic* GetCellGraphicAt(Integer col, Integer row);
    virtual TCellType GetCellType(Integer col, Integer row);
    TCellGraphic* CreateCellGraphic(Integer col, Integer row);
    bool RemoveCellGraphic(Integer col, Integer row);
    bool RemoveCellGraphicOfType(Integer col, Integer row, TCellType type);
    bool IsCheckBoxCell(Integer col, Integer row);
    bool IsRadioCell(Integer col, Integer row);
    bool IsRadioButtonCell(Integer col, Integer row);
    bool IsButtonCell(Integer col, Integer row);
    bool IsRatingCell(Integer col, Integer row);
    bool HasRadio(Integer col, Integer row);
    bool IsScrollBarCell(Integer col, Integer row);
    bool HasAutoCellScrollBar(Integer col, Integer row);
    bool IsNodeRow(Integer row);
    bool IsSummaryRow(Integer row);
    // True for check box kinds, with their checked state. While rows are hidden the row is a real row:
    // graphic and text come from the hidden-row store when that row is stored.
    bool GetCheckBoxState(Integer col, Integer row, bool& state);
    bool HasNodes() override { return FNodeCount > 0; }
    Integer NodeCount() const { return FNodeCount; }
    Integer GetCellIndent(Integer col, Integer row) override;
    TCellGraphic* DefaultCellGraphic() const { return FDefaultGraphic; }
    // Sort key of a cell's picture: the bitmap or icon reference, the image index; -1 otherwise.
    Integer GetCellGraphicKey(Integer col, Integer row);
    // Stores index in CellIndex of any graphic; -1 also empties the text. True for a radio group.
    bool SetRadioIndex(Integer col, Integer row, Integer index);
    TStrings* GetRadioStrings(Integer col, Integer row);
    bool SetRadioButtonState(Integer col, Integer row, bool state);
    // Selects the radio button of row and deselects those of the other normal rows of the column.
    void SetRadioButtonColumn(Integer col, Integer row);
    void SetCellBoolean(Integer col, Integer row, bool value);
    bool GetCellImageIndex(Integer col, Integer row, Integer& index);
    void SetCellImageIndex(Integer col, Integer row, Integer index);
    TIntList* GetCellImageIndexes(Integer col, Integer row);
    void SetShapeColor(Integer col, Integer row, TColor color);
    TColor GetShapeColor(Integer col, Integer row);
    void SetCellScrollBarPos(Integer col, Integer row, Integer position);
    Integer GetCellScrollBarPos(Integer col, Integer row);
    void SetCellScrollBarRange(Integer col, Integer row, Integer pageSize, Integer maximum);
    // (page size, maximum); (-1, -1) for a cell without scroll bar.
    TPoint GetCellScrollBarRange(Integer col, Integer row);
    bool GetComment(Integer col, Integer row, String& text);
    void GetCellErrorRange(Integer col, Integer row, Integer& from, Integer& length);
    // The room a cell's graphic needs beside its text (edit/LxGridGraphicSize.cpp).
    virtual TPoint GetCellGraphicSize(Integer col, Integer row);
    virtual TPoint GetCellGraphicSizeScaled(Integer col, Integer row, double scale, Integer cellWidth, Integer cellHeight);

    // ---------------------------------------------------------------- node rows (edit/LxGridNodes.cpp)
    // Node operations take real rows (counting stored hidden rows) unless they say otherwise.
    void AddNode(Integer realRow, Integer span);
    void SetSummaryRow(Integer realRow);
    bool RemoveNode(Integer realRow);
    virtual void RemoveAllNodes();
    // The queries below take display rows.
    bool IsNodeContracted(Integer row);
    Integer GetNodeLevel(Integer row);
    Integer NodeSpan(Integer row);
    Integer GetNodeExcluded(Integer row);
    void AddNodeExcluded(Integer row, Integer delta);
    void AddNodeSpan(Integer row, Integer delta);
    void ExpandNode(Integer realRow);
    void ExpandNodeRows(Integer realRow);
    void ContractNode(Integer realRow);
    void ExpandAll();
    void ContractAll();
    Integer ParentNodeRow(Integer row);
    void InsertChildRow(Integer realRow, bool after);
    void RemoveChildRow(Integer realRow);
    void InsertRowReal(Integer realRow);
    void RemoveRowCounted(Integer row);
    // 0 node row, 1 last branch, 2 branch that continues below (display row).
    Integer TreeLineKind(Integer row);

    // ---------------------------------------------------------------- rows and columns (data/LxGridRows.cpp)
    void ClearAll();
    void Clear();
    virtual void ClearRect(Integer col1, Integer row1, Integer col2, Integer row2);
    void ClearRows(Integer row, Integer count);
    void ClearCols(Integer col, Integer count);
    void ClearSelection();
    virtual void InsertRows(Integer row, Integer count, bool updateControls = true);
    void AppendRow();
    virtual void RemoveRows(Integer row, Integer count);
    virtual void ShiftRowsUp(Integer row, Integer count);
    virtual void RemoveRowsAndProps(Integer row, Integer count);
    void DeleteRowRange(Integer row, Integer count, bool withStore);
    void RemoveSelectedRows();
    virtual void InsertCols(Integer col, Integer count);
    virtual void RemoveCols(Integer col, Integer count);
    virtual void SwapRows(Integer row1, Integer row2);
    void MergeColumnCells(Integer col, bool ignoreProps);
    void SplitColumnCells(Integer col);
    void SplitAllColumnMerges();
    void ApplyMergedColumns();
    // Fires OnCellsChanged, tells the linked objects and recalculates the floating footer.
    virtual void CellsChanged(const TRect& rect);
    bool CanAddRow();

    // ---------------------------------------------------------------- sorting (data/LxGridSort.cpp)
    virtual void QSort();
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    virtual void UnSort();
    Integer CompareCells(Integer col, Integer row1, Integer row2, Integer direction);
    void ResetRowIndexList();
    TIntList* RowIndexList() const { return FRowIndexList; }
    TSortIndexList* SortIndexes() const { return FSortIndexes; }
    TIntList* IgnoredColumns() const { return FIgnoredColumns; }
    TSortSettings* SortSettings() const { return FSortSettings; }
    void SetSortSettings(TSortSettings* value) { FSortSettings->Assign(value); }
    virtual TSortStyle GetCellFormat(Integer col, TSortStyle style, String& prefix, String& suffix);
    // A header click on a sort cell: the whole click sort with its events.
    void SortByHeaderClick(Integer col, TShiftState shift);

    // ---------------------------------------------------------------- painting (paint/LxGridPaint.cpp, paint/LxGridText.cpp,
    // paint/LxGridGraphics.cpp)
    void GetCellDrawColor(Integer col,
                          Integer row,
                          TFont* font,
                          TBrush* brush,
                          TCellDrawColors& colors,
                          bool mapColumn,
                          bool applySelection,
                          bool print,
                          TGridDrawState& state) override;
    void DrawCellContent(TCanvas* canvas, Integer col, Integer row, RECT rect, TGridDrawState state) override;
    void DrawCellBorders(Integer col, Integer row, RECT rect);
    void PaintBackground();
    void PaintNonClientBorder();
    void DrawColSizingLine(Integer x);
    void DrawRowSizingLine(Integer y);
    void InvalidateCellRange(const TGridRect& range);
    virtual void SelectionChanged(Integer left, Integer top, Integer right, Integer bottom);
    // The displayed text, reformatted by OnGetFloatFormat.
    virtual String GetFormattedCell(Integer col, Integer row);
    virtual String GetSaveCellText(Integer col, Integer row);
    virtual void SetLoadedCellText(Integer col, Integer row, const String& value);
    // The size of a cell's text as painted (real column).
    TPoint CellTextSize(Integer col, Integer row, bool reserveButton, bool limitWidth);
    TPoint CellTextSizeAt(Integer col, Integer displCol, Integer row, bool reserveButton, bool limitWidth);
    Integer CellHorzMargin() const { return 2 * kTextMargin; }
    Integer CellVertMargin() const { return 2 * kTextMargin; }
    Integer MaxLinesInRow(Integer row);
    void ApplyCellFont(Integer col, Integer displCol, Integer row, TBrush* brush, TFont* font, TGridDrawState state);
    Integer ZoomStep() const { return FZoomStep; }
    void SetZoomStep(Integer value) { FZoomStep = std::clamp<Integer>(value, -10, 10); }
    Integer LastTextVerticalFlag() const { return FLastVerticalFlag; }
    // The rich text of a cell drawn into rect (not while designing); a selected cell may take the
    // selection's text colour. background names the colour rect was just filled with, if any: the drawing
    // may then be kept and copied.
    void DrawRichTextCell(Integer col,
                          Integer row,
                          const RECT& rect,
                          TCanvas* canvas,
                          bool selected = false,
                          TColor background = clNone);
    // The text of a rich-text document without its formatting, trailing line breaks dropped.
    String RichTextToPlainText(const String& rtf);
    bool SelectionRTFKeep() const { return FSelectionRTFKeep; }
    void SetSelectionRTFKeep(bool value) { Repaint(FSelectionRTFKeep, value); }
    void DrawSortIndicator(TCanvas* canvas, Integer col, Integer y, Integer x);
    // Check boxes and radio buttons as the control look draws them.
    void DrawCheck(TCanvas* canvas, RECT rect, bool checked, bool thirdState, bool enabled);
    // A radio group or button: count options from items (unlabelled past its end), the checked one by
    // index (-1: the option equal to the cell text), side by side when horizontal.
    struct TRadioLook {
        TStrings* Items = nullptr;
        Integer Count = 0;
        Integer CheckedIndex = -1;
        bool Horizontal = false;
        bool Selected = false;
        bool Disabled = false;
        bool Reversed = false;
    };
    void DrawRadio(TCanvas* canvas, const RECT& rect, Integer col, Integer row, const TRadioLook& look);
    void DrawRadioButton(TCanvas* canvas, TCellControlStyle style, Integer x, Integer y, Integer size, bool checked, bool disabled);
    TCustomImageList* GetCellImages(Integer col, Integer row) { return FGridImages; }
    // The focus glow around a cell (paint/FocusGlow.cpp).
    void ShowCellFrameWindow(const RECT& cellRect);
    void MoveCellFrameWindow();
    void HideCellFrameWindow();
    TGridFocusWindow* FocusWindow() const { return FFocusWindow; }

    // ---------------------------------------------------------------- scrolling (io/LxGridScroll.cpp)
    void SetTopRowChecked(Integer row);
    void GotoRow(Integer row);
    Integer CurrentRow() const { return Row(); }
    Integer RealCurrentCol() const { return RealColIndex(Col()); }
    void UpdateProportionalScroll(bool vertical);
    void UpdateHScrollProportional() { UpdateProportionalScroll(false); }
    void UpdateVScrollProportional() { UpdateProportionalScroll(true); }
    void UpdateFlatScrollBars();
    void SyncFlatScroll(int bar);
    void SyncFlatHScroll() { SyncFlatScroll(SB_HORZ); }
    void SyncFlatVScroll() { SyncFlatScroll(SB_VERT); }
    void FlatShowScrollBar(int bar, bool show);
    void InitFlatScrollBars();
    void DoneFlatScrollBars();
    bool FlatScrollActive() const { return FFlatScrollActive; }
    bool PanActive() const { return FPanActive; }
    Integer WheelScrollLines() const { return FWheelScrollLines; }
    void SetWheelScrollLines(Integer value) { FWheelScrollLines = value; }
    bool WheelBusy() const { return FWheelBusy > 0; }

    // ---------------------------------------------------------------- keyboard (input/LxGridKeys.cpp, input/LxGridTyping.cpp)
    void TabAdvance(bool backward);
    bool IsLastDataRow();
    virtual void GotoFirstRow();
    virtual void AutoInsertRow(Integer row);
    virtual void AutoDeleteRow(Integer row);
    virtual void FilterDone();
    // Hooks of the default editor, empty here: after each key release and at focus loss (position and
    // caret -1) the text with the client position of the character before the caret; whether the text
    // is a formula; the WM_KEYDOWN message before the editor looks at it; the key before the class
    // library's key handling.
    virtual void EditTextHook(const String& text, POINT position, Integer caret) {}
    virtual void EditorStateHook(bool formula) {}
    virtual void SearchProgress(Integer stage, Integer position) {}
    virtual void PasteProgress(Integer stage, Integer row) {}
    virtual void EditorKeyDownHook(Word& key, TShiftState shift) {}
    virtual void EditorWMKeyDownHook(TMessage& message) {}
    // First row whose plain text in the lookup column starts with text (upper case); -1 when none.
    Integer FindLookupRow(const String& text);
    const String& LookupText() const { return FLookupText; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool value) { FExcelStyleDecimalSeparator = value; }
    bool SilentMove() const { return FSilentMove; }
    char PendingKey() const { return FPendingKey; }
    void ClearPendingKey() { FPendingKey = 0; }

    // ---------------------------------------------------------------- editing (edit/LxGridEditing.cpp, edit/LxGridValidation.cpp,
    // edit/LxGridEditorHandoff.cpp; the default editor is edit/LxInplaceEdit.h)
    // How the editors stand beside the edit session (GridEditSession.h), which knows the cell, its texts, the
    // editor type and the edit's state; none of it is published.
    struct TEditState {
        bool EditActive = false;   // an editor was opened for the current cell and not yet committed
        bool EditorShown = false;  // a special editor is shown (ShowInplaceEdit .. HideInplaceEdit)
        bool DonePending = false;  // HideInplaceEdit owes the editing-done notification
        bool EditorOpened = false;
        bool EntryValid = true;       // false after a rejected entry until an editor shows again
        bool ChangeEventsOff = false;  // the grid itself loads text into the default editor
        bool ShowsPart = false;        // the default editor cannot show the cell whole and is read-only
        String ValidatedText;  // the text as the last validation left it
        TControl* ActiveEditorControl = nullptr;  // the special editor shown; nullptr for the default editor
    };
    TEditState& EditState() { return FEdit; }
    // Change events off for its life, on after it: the grid itself puts text into an editor, which is no edit
    // of the cell.
    class TQuietEditorChange {
    public:
        explicit TQuietEditorChange(TLxStringGrid* grid) : FOff(grid->FEdit.ChangeEventsOff) { FOff = true; }
        ~TQuietEditorChange() { FOff = false; }
        TQuietEditorChange(const TQuietEditorChange&) = delete;
        TQuietEditorChange& operator=(const TQuietEditorChange&) = delete;

    private:
        bool& FOff;
    };
    bool Editing() const { return FSession.Validatable(); }
    TEditorType CurrentEditorType() const { return FSession.Type(); }
    TGridEditSession& EditSession() { return FSession; }
    // Plain-text edits and wide-text edits; false keeps the editor open on its cell.
    virtual bool ValidateCell(const String& value);
    // Applies what an editor's value carries beside its text to the edited cell: at once when the value was
    // validated already, else when validation accepts it; a refused value carries nothing into the cell.
    void ApplyWhenAccepted(TGridEditSession::TCarry apply);
    // An editor hands the value it closes with to the edit session (a wide editor in the wide form); the
    // session validates it and writes it into its own cell.
    void HandEditedValue(const String& value) { FSession.Hand(value); }
    void HandEditedWideValue(const WideString& value) { FSession.HandWide(value); }
    // Escape: the edit ends writing nothing and its editor closes.
    void CancelEdit();
    // The live copy: a change of the text of the editor window sender (its change notification, or its text set
    // whole) puts the text into the edit session's cell, for the plain, spin and edit-button editor types.
    void CopyTypedText(HWND sender);
    virtual bool ValidateCellWide(const WideString& value);
    virtual void CellChanging(Integer col, Integer row, bool& allow);
    bool IsCellEditable(Integer col, Integer row);
    // The editors validate Tab themselves: goTabs, or a validation event is assigned.
    bool TabValidates() const;
    void ShowInplaceEdit(Integer col, Integer row);
    void HideInplaceEdit(Integer col, Integer row);
    void ShapeChanging() override { PassEditGate(); }
    virtual void GetEditorProp(Integer col, Integer row, TObject* editLink);
    // The special editor of an editor type, or nullptr: types without one fall back to the default editor.
    TGridCellEditor* CellEditorOf(TEditorType type) const;
    void SetCellEditor(TEditorType type, TGridCellEditor* editor);
    void CellToRichEdit(Integer col, Integer row, TRichEdit* richEdit);
    void TextToRichEdit(const String& text, TRichEdit* richEdit);
    String RichEditToText(TRichEdit* richEdit);
    virtual void CellChanged(Integer col);
    virtual void CellsLoaded();
    // Editor hand-off.
    virtual void ShowCellEditor();
    void CommitEdit();
    // The gate every change of the current cell or of the grid's shape passes before it is made: an open edit
    // ends first (its value validated and written into its own cell; refused, the cell keeps its text and the
    // editor closes), or goes along with its cell where the change keeps it (shift says how cells move). A
    // change made while a value is validated (a handler's) carries the edit along, so the value lands in its
    // own cell or nowhere.
    void PassEditGate(const TCellShift& shift = TCellShift::Keeps());
    void PostEditDone(Integer wParam, Integer lParam);
    void EditorNavigationKey(Word key, TShiftState shift);
    virtual void EllipsClick(const String& oldText, String& newText);
    void SimulateCellClick(Integer col, Integer row);
    WideString GetCellWideText(Integer col, Integer row);
    void SetCellWideText(Integer col, Integer row, const WideString& text);
    bool IsWideCellText(Integer col, Integer row) { return GetRawCell(col, row).rfind("|\\", 0) == 0; }
    // The caret follows a click into the editor (MouseActions.CaretPositioning); the editor clears it.
    bool CaretPositionRequest() const { return FCaretAtClick; }
    void ClearCaretPositionRequest() { FCaretAtClick = false; }
    String ValidChars() const { return FValidChars; }
    void SetValidChars(const String& value) { FValidChars = value; }
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value) { FPasswordChar = value; }
    bool EditWithTags() const { return FEditWithTags; }
    void SetEditWithTags(bool value) { FEditWithTags = value; }
    bool Lookup() const { return FLookup; }
    void SetLookup(bool value) { FLookup = value; }
    bool LookupCaseSensitive() const { return FLookupCaseSensitive; }
    void SetLookupCaseSensitive(bool value) { FLookupCaseSensitive = value; }
    bool LookupHistory() const { return FLookupHistory; }
    void SetLookupHistory(bool value) { FLookupHistory = value; }
    Integer MaxComboLength() const { return FMaxComboLength; }
    void SetMaxComboLength(Integer value) { FMaxComboLength = value; }
    TLxStringGridCheck* CellChecker() const { return FCellChecker; }
    void SetCellChecker(TLxStringGridCheck* value);
    // ---------------------------------------------------------------- form controls in cells (edit/HTMLControlEditors.cpp)
    // Opens the first editable control of the cell (real column) after the one with the ID (the first one
    // for an empty ID); the grid takes the focus when there is none.
    void EditHTMLControl(Integer col, Integer row, const String& controlID);
    // Writes the open control editor's value into the control's VALUE and hides the editor.
    void HTMLControlEditDone(TObject* sender);
    void HTMLControlComboSelect(TObject* sender);
    struct THTMLControlEdit {
        Integer Col = -1, Row = -1;  // real column
        String ID, Type;
        bool Active = false;
    };
    const THTMLControlEdit& HTMLControlState() const { return FHTMLControl; }
    TControlEdit* ControlEdit() const { return FControlEdit; }
    TControlCombo* ControlCombo() const { return FControlCombo; }

    // ---------------------------------------------------------------- controls in cells (io/LxGridCellControls.cpp)
    // Puts every control of the cell properties on its cell, hidden where the cell is out of view;
    // rebuild: the list of them is made again from the cell properties first.
    void UpdateCellControls(bool rebuild);
    void PlaceCellControls();
    const TControlList& CellControls() const { return *FControlList; }
    // The scroll bar shown over the scroll-bar cell under the mouse, and the cell it serves (real column).
    TScrollBar* CellScrollBar() const { return FCellScrollBar; }
    TGridCoord CellScrollCell() const { return FCellScrollCell; }

    // The application's editor of edCustom cells; while there is none they open no editor.
    TEditLink* EditLink() const { return FEditLink; }
    void SetEditLink(TEditLink* value);

    // ---------------------------------------------------------------- the editor of fixed cells (edit/GridTransEdit.cpp)
    void CreateTransEdit();
    TGridTransEdit* TransEdit() const { return FTransEdit; }
    // The editor of fixed cells takes the focus back once the focus change that left it is over.
    void PostTransEditRefocus();
    // True for the posted refocus, which it carries out.
    bool TransEditRefocusMessage(const TMessage& message);

    // ---------------------------------------------------------------- editor controls of the editor types
    // (grid/editors): the wrappers made at run time, what they ask of the grid and the events they fire.
    void CreateCellEditors();
    void CreateHTMLControlEditors();
    // The glowing frame around the edited cell (paint/PopupButton.h).
    TFocusHelper* FocusHelper() const { return FFocusHelper.get(); }
    void SetFocusHelper(TFocusHelper* value) { FFocusHelper->Assign(value); }
    // The header button that follows a moved column; made at run time, hidden.
    TPopupButton* ColumnButton() const { return FColumnButton; }
    // The text an editor loads for a cell (real column): the default editor's text rules.
    String CellEditText(Integer realCol, Integer row) { return GetEditText(DisplColIndex(realCol), row); }
    // A key an editor hands on to the grid's own key handling.
    void EditorKeyDown(Word& key, TShiftState shift) { KeyDown(key, shift); }
    bool EditorCanModify() { return CanEditModify(); }
    // A drop-down editor's header or footer button, reported for the current cell.
    void DropDownHeaderButtonClick(TObject* sender, Integer buttonIndex);
    void DropDownFooterButtonClick(TObject* sender, Integer buttonIndex);
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TColorSelectedEvent OnColorSelected;
    TImageSelectedEvent OnImageSelected;
    TUnitChangedEvent OnUnitChanged;
    TCustomStrToDateEvent OnCustomStrToDate;
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    TWideEllipsClickEvent OnWideEllipsClick;
    TComboCloseUpEvent OnComboCloseUp;
    TColorSelectEvent OnColorSelect;
    TImageSelectEvent OnImageSelect;
    // The colour and image drop-downs' picks, told for the current cell.
    virtual void ColorSelect(TObject* sender);
    virtual void ImageSelect(TObject* sender);
    // The wide edit-with-button editor's button: the event may change the editor's text.
    virtual void WideEllipsClick(TObject* sender);
    // The combo editors' notifications reaching the grid as WM_COMMAND.
    void EditorComboCommand(TMessage& message);

    // ---------------------------------------------------------------- filtering (data/LxGridFilter.cpp)
    // Whether a row passes the conditions (OnCustomFilter has the last word).
    virtual bool MatchFilter(Integer row);
    // Hides the normal rows that fail as one new level of the hidden-row store.
    void ApplyFilterLevel();
    void RemoveLastFilterLevel();
    // Every level off; with no level, the conditions are cleared instead.
    void ClearFilterLevels();
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool value);
    // One level per added character, one off per removed one; col -1 searches the whole row.
    void IncrementalFilter(const String& text, Integer col);
    virtual void FilterDropDownSelect(TObject* sender, Integer itemIndex);
    TFilter* Filter() const { return FFilter; }
    void SetFilter(TFilter* value);
    TFilterDropDown* FilterDropDown() const { return FFilterDropDown; }
    void SetFilterDropDown(TFilterDropDown* value);
    Integer FilterDropDownRow() const { return FFilterDropDownRow; }
    // Only header rows (below FixedRows) are taken.
    void SetFilterDropDownRow(Integer value);
    // The real column whose filter list is open, -1 when none.
    Integer FilterOpenColumn() const { return FFilterOpenColumn; }
    void ShowFilterList(Integer col, const RECT& cell);
    void HideFilterList();
    TDropList* FilterList();

    // ---------------------------------------------------------------- grouping (data/LxGridGroup.cpp)
    // Groups a plain grid on a column (sorted first with AutoSortForGrouping); the column goes.
    virtual void GroupSorted(Integer col);
    virtual void UnGroup();
    // A further level inside a grouping; its column stays, emptied.
    virtual void Group(Integer col);
    virtual void RemoveGroupLevel(Integer col);
    // The grouped column, -1 when the grid is not grouped.
    Integer GroupColumn() const { return FGroupColumn; }
    TGrouping* Grouping() const { return FGrouping; }
    void SetGrouping(TGrouping* value);

    // ---------------------------------------------------------------- column totals and the footer (data/LxGridFooter.cpp)
    // Totals over rows fromRow..toRow; past the last normal row the rows are real rows, stored ones included.
    // Cells that are no number are left out; the first cell of a minimum or maximum must be a number.
    Extended ColumnSum(Integer col, Integer fromRow, Integer toRow);
    Extended ColumnAvg(Integer col, Integer fromRow, Integer toRow);
    Extended ColumnMin(Integer col, Integer fromRow, Integer toRow);
    Extended ColumnMax(Integer col, Integer fromRow, Integer toRow);
    // The calculation kinds a footer cell's properties carry (CalcKind).
    static constexpr Integer kFooterSum = 1, kFooterAverage = 2, kFooterCount = 3, kFooterMinimum = 4, kFooterMaximum = 5,
                             kFooterCustom = 7;
    // Recalculates the footer row's totals (-1: every column) while the footer shows the last row.
    virtual void CalcFooter(Integer col);
    virtual void RecalcFooter(Integer col);
    virtual void RepaintFooter();
    TFooterPanel* FooterPanel() const { return FFooterPanel; }
    // The smallest rectangle of cells holding every non-empty text; all 0 when every cell is empty.
    virtual TGridRect UsedCellRect();
    bool IsColumnIgnored(Integer col) const;
    bool IsPasswordCell(Integer col, Integer row);
    virtual void AddRow();

    // ---------------------------------------------------------------- automatic sizing (data/LxGridAutoSize.cpp)
    // Display columns and rows. Grow-only keeps a column or row that is already large enough.
    void AutoSizeColumn(Integer col, bool growOnly);
    void AutoSizeColumnWithPadding(Integer col, Integer extra);
    void AutoSizeAllColumns(bool includeFixed, Integer extra);
    void AutoSizeRow(Integer row, bool growOnly);
    void AutoSizeRowWithPadding(Integer row, Integer extra);
    void SizeRowToLines(Integer row, Integer lines, Integer extra);
    // Columns take their widest cell, rows only grow.
    void AutoSizeCells(bool allCells, Integer extraWidth, Integer extraHeight);
    virtual void UpdateAutoColumnSize(Integer col, Integer& width);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    // ---------------------------------------------------------------- check boxes and radios (edit/LxGridCellGraphics.cpp)
    virtual bool ToggleCheck(Integer col, Integer row, bool fromUser);
    virtual void CheckBoxChange(Integer col, Integer row, bool state);
    bool GetRadioIndex(Integer col, Integer row, Integer& index);
    void NextRadioOption(Integer col, Integer row, bool fromUser);
    virtual bool ToggleRadio(Integer col, Integer row, bool fromUser);
    // Row numbering as GetCheckBoxState. No event fires.
    bool SetCheckBoxState(Integer col, Integer row, bool state);
    // A display row; fires CheckBoxChange when the state changes.
    bool SetCheckStateReal(Integer col, Integer row, bool state);
    virtual bool RatingChange(Integer col, Integer row, double& newRate);
    // The rectangle a cell's graphic is drawn in (display column); false without one.
    bool GetCellGraphicRect(Integer col, Integer row, RECT& rect);
    bool IsCheckBoxHit(Integer col, Integer row, Integer x, Integer y);
    bool IsNodeGlyphHit(Integer row, Integer x);

    // ---------------------------------------------------------------- mouse (input/LxGridMouse.cpp)
    bool IsHoverFixedCell(Integer col, Integer row) const;
    bool IsOnSizingBorder(Integer x, Integer y);
    void ClickRadioGroup(Integer col, Integer row, Integer offsetX, Integer offsetY);
    TGridCoord PressedCell() const { return FPressedCell; }
    bool MousePressed() const { return FMousePressed; }
    Integer HotZone() const { return FHotZone; }
    Integer HeaderClickIndex() const { return FHeaderClickIndex; }

    // ---------------------------------------------------------------- redraw lock (input/LxGridMessages.cpp)
    void BeginUpdate();
    void EndUpdate();
    // Skips painting while it lives, without the redraw messages; the count it found comes back after.
    class TPaintPause {
    public:
        explicit TPaintPause(TLxStringGrid* grid) : FGrid(grid), FSaved(grid->FUpdateCount) { ++grid->FUpdateCount; }
        ~TPaintPause() { FGrid->FUpdateCount = FSaved; }
        TPaintPause(const TPaintPause&) = delete;
        TPaintPause& operator=(const TPaintPause&) = delete;

    private:
        TLxStringGrid* FGrid;
        Integer FSaved;
    };
    Integer TickCount() const { return FTickCount; }
    bool BlinkOn() const { return FBlinkOn; }
    bool IgnoreSetFocus() const { return FIgnoreSetFocus; }
    void SetIgnoreSetFocus(bool value) { FIgnoreSetFocus = value; }
    Integer UpdateCount() const { return FUpdateCount; }

    // ---------------------------------------------------------------- settings objects
    TNavigation* Navigation() const { return FNavigation; }
    void SetNavigation(TNavigation* value) { FNavigation->Assign(value); }
    TMouseActions* MouseActions() const { return FMouseActions; }
    void SetMouseActions(TMouseActions* value) { FMouseActions->Assign(value); }
    TControlLook* ControlLook() const { return FControlLook; }
    void SetControlLook(TControlLook* value) { FControlLook->Assign(value); }
    TBands* Bands() const { return FBands; }
    void SetBands(TBands* value) { FBands->Assign(value); }
    TBackGround* BackGround() const { return FBackGround; }
    void SetBackGround(TBackGround* value) {
        FBackGround->Assign(value);
        Invalidate();
    }
    TGridProgressAppearance* ProgressAppearance() const { return FProgressAppearance; }
    void SetProgressAppearance(TGridProgressAppearance* value) { FProgressAppearance->Assign(value); }
    TCellNode* CellNode() const { return FCellNode; }
    void SetCellNode(TCellNode* value) { FCellNode->Assign(value); }
    TShowModified* ShowModified() const { return FShowModified; }
    void SetShowModified(TShowModified* value) { FShowModified->Assign(value); }
    TSizeWhileTyping* SizeWhileTyping() const { return FSizeWhileTyping; }
    void SetSizeWhileTyping(TSizeWhileTyping* value) { FSizeWhileTyping->Assign(value); }
    TColumnSize* ColumnSize() const { return FColumnSize; }
    void SetColumnSize(TColumnSize* value) { FColumnSize->Assign(value); }
    TFloatingFooter* FloatingFooter() const { return FFloatingFooter; }
    void SetFloatingFooter(TFloatingFooter* value) { FFloatingFooter->Assign(value); }
    TSearchFooter* SearchFooter() const { return FSearchFooter; }
    void SetSearchFooter(TSearchFooter* value) { FSearchFooter->Assign(value); }
    TDragScrollOptions* DragScrollOptions() const { return FDragScrollOptions; }
    void SetDragScrollOptions(TDragScrollOptions* value) { FDragScrollOptions->Assign(value); }
    TFont* FixedFont() const { return FFixedFont; }
    void SetFixedFont(TFont* value);
    TFont* ActiveCellFont() const { return FActiveCellFont; }
    void SetActiveCellFont(TFont* value) {
        FActiveCellFont->Assign(value);
        Invalidate();
    }
    TBitmap* RowIndicator() const { return FRowIndicator; }
    void SetRowIndicator(TBitmap* value);
    TIntList* ColumnOrder() const { return FColumnOrder; }

    // ---------------------------------------------------------------- plain published values
    bool ShowSelection() const { return FShowSelectionSetting; }
    void SetShowSelection(bool value);
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor value) { Repaint(FSelectionColor, value); }
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor value) { Repaint(FSelectionColorTo, value); }
    TColor SelectionMirrorColor() const { return FSelectionMirrorColor; }
    void SetSelectionMirrorColor(TColor value) { Repaint(FSelectionMirrorColor, value); }
    TColor SelectionMirrorColorTo() const { return FSelectionMirrorColorTo; }
    void SetSelectionMirrorColorTo(TColor value) { Repaint(FSelectionMirrorColorTo, value); }
    TColor SelectionTextColor() const { return FSelectionTextColor; }
    void SetSelectionTextColor(TColor value) { Repaint(FSelectionTextColor, value); }
    bool SelectionColorMixer() const { return FSelectionColorMixer; }
    void SetSelectionColorMixer(bool value) { Repaint(FSelectionColorMixer, value); }
    bool SelectionRectangle() const { return FSelectionRectangle; }
    void SetSelectionRectangle(bool value) { Repaint(FSelectionRectangle, value); }
    bool SelectionResizer() const { return FSelectionResizer; }
    void SetSelectionResizer(bool value) { Repaint(FSelectionResizer, value); }
    bool ActiveCellShow() const { return FActiveCellShow; }
    void SetActiveCellShow(bool value) { Repaint(FActiveCellShow, value); }
    TColor ActiveCellColor() const { return FActiveCellColor; }
    void SetActiveCellColor(TColor value) { Repaint(FActiveCellColor, value); }
    TColor ActiveCellColorTo() const { return FActiveCellColorTo; }
    void SetActiveCellColorTo(TColor value) { Repaint(FActiveCellColorTo, value); }
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor value);
    TColor HighlightTextColor() const { return FHighlightTextColor; }
    void SetHighlightTextColor(TColor value);
    TColor DisabledFontColor() const { return FDisabledFontColor; }
    void SetDisabledFontColor(TColor value) { Repaint(FDisabledFontColor, value); }
    bool AutoNumAlign() const { return FAutoNumAlign; }
    void SetAutoNumAlign(bool value) { Repaint(FAutoNumAlign, value); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool HideFocusRect() const { return FHideFocusRect; }
    void SetHideFocusRect(bool value) { Repaint(FHideFocusRect, value); }
    bool Hovering() const { return FHovering; }
    void SetHovering(bool value) { FHovering = value; }
    THoverFixedCells HoverFixedCells() const { return FHoverFixedCells; }
    void SetHoverFixedCells(THoverFixedCells value) { FHoverFixedCells = value; }
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value);
    bool EnableHTML() const { return FEnableHTML; }
    void SetEnableHTML(bool value) { Repaint(FEnableHTML, value); }
    bool EnableBlink() const { return FEnableBlink; }
    void SetEnableBlink(bool value) { FEnableBlink = value; }
    TColor URLColor() const { return FURLColor; }
    void SetURLColor(TColor value);
    bool URLShow() const { return FURLShow; }
    void SetURLShow(bool value) { Repaint(FURLShow, value); }
    bool URLShowInText() const { return FURLShowInText; }
    void SetURLShowInText(bool value) { Repaint(FURLShowInText, value); }
    bool URLFull() const { return FURLFull; }
    void SetURLFull(bool value);
    bool URLEdit() const { return FURLEdit; }
    void SetURLEdit(bool value) { FURLEdit = value; }
    String FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const String& value) { Repaint(FFloatFormat, value); }
    bool Multilinecells() const { return FMultilinecells; }
    void SetMultilinecells(bool value) { Repaint(FMultilinecells, value); }
    bool EnhTextSize() const { return FEnhTextSize; }
    void SetEnhTextSize(bool value) { FEnhTextSize = value; }
    TEditorType DefaultEditor() const { return FDefaultEditor; }
    void SetDefaultEditor(TEditorType value) { FDefaultEditor = value; }
    Integer MaxEditLength() const { return FMaxEditLength; }
    void SetMaxEditLength(Integer value);
    String CheckTrue() const { return FCheckTrue; }
    void SetCheckTrue(const String& value) { FCheckTrue = value; }
    String CheckFalse() const { return FCheckFalse; }
    void SetCheckFalse(const String& value) { FCheckFalse = value; }
    bool FilterDropDownAuto() const { return FFilterDropDownAuto; }
    void SetFilterDropDownAuto(bool value);
    String FilterDropDownClear() const { return FFilterDropDownClear; }
    void SetFilterDropDownClear(const String& value) { FFilterDropDownClear = value; }
    bool ShowDesignHelper() const { return FShowDesignHelper; }
    void SetShowDesignHelper(bool value) { Repaint(FShowDesignHelper, value); }
    bool EnhRowColMove() const { return FEnhRowColMove; }
    void SetEnhRowColMove(bool value) { FEnhRowColMove = value; }
    bool AutoFilterUpdate() const { return FAutoFilterUpdate; }
    void SetAutoFilterUpdate(bool value) { FAutoFilterUpdate = value; }
    bool UseInternalHintClass() const { return FUseInternalHintClass; }
    void SetUseInternalHintClass(bool value) { FUseInternalHintClass = value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }
    TInvalidEntryIcon InvalidEntryIcon() const { return FInvalidEntryIcon; }
    void SetInvalidEntryIcon(TInvalidEntryIcon value) { FInvalidEntryIcon = value; }
    String InvalidEntryTitle() const { return FInvalidEntryTitle; }
    void SetInvalidEntryTitle(const String& value) { FInvalidEntryTitle = value; }
    String InvalidEntryText() const { return FInvalidEntryText; }
    void SetInvalidEntryText(const String& value) { FInvalidEntryText = value; }
    bool ShowZeroDates() const { return FShowZeroDates; }
    void SetShowZeroDates(bool value) { FShowZeroDates = value; }
    TScrollType ScrollType() const { return FScrollType; }
    void SetScrollType(TScrollType value);
    TScrollBarAlways ScrollBarAlways() const { return FScrollBarAlways; }
    void SetScrollBarAlways(TScrollBarAlways value);
    TColor ScrollColor() const { return FScrollColor; }
    void SetScrollColor(TColor value);
    Integer ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(Integer value);
    bool ScrollProportional() const { return FScrollProportional; }
    void SetScrollProportional(bool value);
    bool ScrollSynch() const { return FScrollSynch; }
    void SetScrollSynch(bool value) { FScrollSynch = value; }
    TScrollHintType ScrollHints() const { return FScrollHints; }
    void SetScrollHints(TScrollHintType value) { FScrollHints = value; }
    bool EnableWheel() const { return FEnableWheel; }
    void SetEnableWheel(bool value) { FEnableWheel = value; }
    bool IntelliZoom() const { return FIntelliZoom; }
    void SetIntelliZoom(bool value) { FIntelliZoom = value; }
    TIntelliPan IntelliPan() const { return FIntelliPan; }
    void SetIntelliPan(TIntelliPan value) { FIntelliPan = value; }
    TCustomImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TCustomImageList* value);
    // The named pictures of the cells' IMG tags.
    TPictureContainer* PictureContainer() const { return FPictureContainer; }
    void SetPictureContainer(TPictureContainer* value);
    Integer TextMarginX() const { return kTextMargin; }
    Integer TextMarginY() const { return kTextMargin; }

    // ---------------------------------------------------------------- events
    TCanEditCellEvent OnCanEditCell;
    TSearchFooterActionEvent OnSearchFooterAction;
    TGridHintEvent OnGridHint;
    TGridWideHintEvent OnGridWideHint;
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    TGridGradientEvent OnGetCellGradient;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridBorderPropEvent OnGetCellBorderProp;
    TGridAlignEvent OnGetAlignment;
    TCustomCellDrawEvent OnCustomCellDraw;
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    TGetEditorTypeEvent OnGetEditorType;
    THasComboBoxEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    TIsFixedCellEvent OnIsFixedCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TWordWrapEvent OnGetWordWrap;
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;
    TGetColumnFilterEvent OnGetColumnFilter;
    TGetFormatEvent OnGetFormat;
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    TCanSortEvent OnCanSort;
    TClickSortEvent OnClickSort;
    TRowUpdateEvent OnRowUpdate;
    TCellsChangedEvent OnCellsChanged;
    TCanAddRowEvent OnCanAddRow;
    TAutoAddRowEvent OnAutoAddRow;
    TAutoInsertColEvent OnAutoInsertCol;
    TAutoAdvanceEvent OnAutoAdvance;
    TCellChangingEvent OnCellChanging;
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    TSelectionChangedEvent OnSelectionChanged;
    TColumnSizeEvent OnColumnSize;
    TRowSizeEvent OnRowSize;
    TEditChangeEvent OnEditChange;
    TDateTimeChangeEvent OnDateTimeChange;
    TNotifyEvent OnDatePickerCloseUp;
    TNotifyEvent OnDatePickerDropDown;
    TCheckBoxClickEvent OnCheckBoxClick;
    TCheckBoxClickEvent OnCheckBoxChange;
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TRadioClickEvent OnRadioClick;
    TRadioClickEvent OnRadioMouseUp;
    TCellButtonClickEvent OnRadioButtonClick;
    TCellButtonClickEvent OnButtonClick;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardPaste;
    TCanInsertRowEvent OnCanInsertRow;
    TAutoInsertRowEvent OnAutoInsertRow;
    TCanDeleteRowEvent OnCanDeleteRow;
    TAutoInsertRowEvent OnAutoDeleteRow;
    TNotifyEvent OnFilterDone;
    TRowChangingEvent OnRowChanging;
    TColChangingEvent OnColChanging;
    TCanClickCellEvent OnCanClickCell;
    TClickCellEvent OnClickCell;
    TClickCellEvent OnRightClickCell;
    TClickCellEvent OnDblClickCell;
    TAnchorClickEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TControlClickEvent OnControlClick;
    TControlEditDoneEvent OnControlEditDone;
    TControlComboListEvent OnControlComboList;
    TControlComboSelectEvent OnControlComboSelect;
    TNotifyEvent OnRichEditSelectionChange;  // the selection moved in the rich-text editor
    TRatingChangeEvent OnRatingChange;
    TColumnMovingEvent OnColumnMove;
    TColumnMovingEvent OnColumnMoving;
    TRowMovingEvent OnRowMove;
    TRowMovingEvent OnRowMoving;
    TColumnSizingEvent OnColumnSizing;
    TRowSizingEvent OnRowSizing;
    TEndColumnSizeEvent OnEndColumnSize;
    TEndRowSizeEvent OnEndRowSize;
    TUpdateColumnSizeEvent OnUpdateColumnSize;
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;
    TScrollHintEvent OnScrollHint;
    TScrollCellEvent OnScrollCell;
    TDragScrollEvent OnDragScroll;
    TFloatFormatEvent OnGetFloatFormat;
    TCellSaveLoadEvent OnSaveCell;
    TCellSaveLoadEvent OnLoadCell;
    TGetEditorPropEvent OnGetEditorProp;
    TGetEditWideTextEvent OnGetEditWideText;
    TSetEditWideTextEvent OnSetEditWideText;
    TCellValidateEvent OnCellValidate;
    TCellValidateWideEvent OnCellValidateWide;
    TNotifyEvent OnEditingDone;
    TEditCellDoneEvent OnEditCellDone;
    TEllipsClickEvent OnEllipsClick;
    TClipboardBeforePasteEvent OnClipboardBeforePasteCell;
    TClipboardBeforePasteWideEvent OnClipboardBeforePasteWideCell;
    TClipboardAfterPasteEvent OnClipboardAfterPasteCell;
    TClipboardAfterPasteWideEvent OnClipboardAfterPasteWideCell;
    TCustomFilterEvent OnCustomFilter;
    TFilterProgressEvent OnFilterProgress;
    TFilterSelectEvent OnFilterSelect;
    TGroupCalcEvent OnGroupCalc;  // published and stored; nothing fires it
    TCalcFooterEvent OnFooterCalc;
    TFooterPaintEvent OnFooterPaint;
    TNotifyEvent OnCreatedFloatingFooter;

protected:
    void Loaded() override;
    void CreateWnd() override;
    void Paint() override;
    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override;
    void Resize() override;
    void Notification(TComponent* component, TOperation operation) override;
    void GetDisplText(Integer col, Integer row, String& value) override;
    void HiddenLastRowChanged() override;
    void ChangeScale(Integer m, Integer d) override;
    void GetCellAppearance(Integer col, Integer row, TFont* font, TBrush* brush, TCellAppearance& appearance) override;
    bool IsFixedCell(Integer col, Integer row) override { return GetIsFixedCell(col, row); }
    bool HasCellBorders() override;
    bool CoversFixedCellContent(Integer col, Integer row, TGridDrawState state) override;
    void CalcSizingState(Integer x,
                         Integer y,
                         TGridState& state,
                         Integer& index,
                         Integer& sizingPos,
                         Integer& sizingOfs,
                         const TGridDrawInfo& info) override;
    void ColumnMoved(Integer fromIndex, Integer toIndex) override;
    void RowMoved(Integer fromIndex, Integer toIndex) override;
    // The class library's own row drag ends here: a move from or onto the footer row is refused.
    bool EndRowDrag(Integer& origin, Integer& destination, POINT mousePt) override;
    // The floating footer's last row (fsFixedLastRow) holds the totals: no row move takes it away or lands
    // on it.
    bool MovesFooterRow(Integer fromIndex, Integer toIndex) const;
    Integer GetEditLimit() override { return FMaxEditLength; }
    void TopLeftChanged() override;

    void DoEnter() override;
    void DoExit() override;

    // --- the class library's editing hooks (edit/LxGridEditing.cpp, edit/LxGridValidation.cpp)
    bool CanEditShow() override;
    String GetEditText(Integer col, Integer row) override;
    void SetEditText(Integer col, Integer row, const String& value) override;
    TInplaceEdit* CreateEditor() override;
    bool SelectCell(Integer col, Integer row) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void WndProc(TMessage& message) override;
    void WMCommand(TMessage& message);
    void WMThemeChanged(TMessage& message);
    void WMCancelMode(TMessage& message);
    void WMGetDlgCode(TMessage& message);

    // --- message handlers (input/LxGridMessages.cpp, input/LxGridKeys.cpp, input/LxGridMouse*.cpp,
    // io/LxGridScroll.cpp)
    void WMPaint(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMNCPaint(TMessage& message);
    void WMTimer(TMessage& message);
    void WMDestroy(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMSetCursor(TMessage& message);
    void WMSize(TMessage& message);
    void CMCursorChanged(TMessage& message);
    void CMColorChanged(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void WMKeyDown(TMessage& message);
    void WMChar(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMLButtonUp(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void WMRButtonDown(TMessage& message);
    void WMRButtonUp(TMessage& message);
    void WMMouseMove(TMessage& message);
    void WMMouseWheel(TMessage& message);
    void WMMButtonDown(TMessage& message);
    void WMVScroll(TMessage& message);
    void WMHScroll(TMessage& message);
    void HoverTick();
    void BlinkTick();
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) override;
    static Integer ZoneCursorResource(Integer zone);

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    bool PressEditsFixedCell(TMouseButton button, Integer col, Integer row, Integer x, Integer y);
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void WMNotify(TMessage& message);
    void Inherited(TMessage& message);

    // Overridable hooks; the selection rectangle's does nothing here.
    virtual void SelectionRectHook(const TGridRect& rect) {}
    // Opens the editor of fixed cells on the cell (display column) unless the open one keeps a refused value.
    virtual void EditFixedCell(Integer col, Integer row);
    struct THTMLHit {
        String Anchor, Title, ControlID, ControlType, ControlValue;
        Integer AnchorIndex = -1;
        TRect ControlRect{};  // of the control hit, in the grid's client coordinates
    };
    // Opens the editor of a form control over it (display column).
    void ShowHTMLControlEditor(Integer col, Integer row, const THTMLHit& hit);
    virtual void HeadersChangedHook() {}

    // Repaints only when the value changes.
    template <class T>
    void Repaint(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }
    bool Loading() const { return InState(csLoading); }
    bool Designing() const { return InState(csDesigning); }
    bool Destroying() const { return InState(csDestroying) || GridDestroying(); }
    // Raises ColCount by the hidden columns for the duration; the last visible column keeps its width.
    class THiddenColsWiden {
    public:
        explicit THiddenColsWiden(TLxStringGrid* grid);
        ~THiddenColsWiden();
        THiddenColsWiden(const THiddenColsWiden&) = delete;
        THiddenColsWiden& operator=(const THiddenColsWiden&) = delete;

    private:
        TLxStringGrid* FGrid;
        Integer FHidden;
        Integer FLastCol;
        Integer FLastWidth;
    };
    // Copies a whole row (texts and object references, hidden columns included when widened) and height.
    void CopyRow(Integer from, Integer to, bool withHeight);
    void DetachRow(Integer row);
    // Frees the cell properties (and their own graphics) the hidden rows keep.
    void FreeHiddenRowProperties();
    void GrowFlags(TList* list, Integer index);
    TIntList* SortScratch() const { return FSortScratch; }

    // One cell's content as the layers of its painting share it.
    struct TCellPaint {
        TCanvas* Canvas = nullptr;
        Integer DisplCol = 0, Col = 0, Row = 0;
        TGridDrawState State = 0;
        RECT Content{};  // the rectangle the layers narrow
        RECT Cell{};     // the content rectangle as it came
        TCellDrawColors Colors;
        TColor SavedBrush = clNone, SavedFont = clNone;
        bool Fixed = false;
        TCellGraphic* Graphic = nullptr;
        TCellHAlign GraphicHAlign = haLeft;
        TCellVAlign GraphicVAlign = vaTop;
        bool ShowText = true;
        Integer GraphicWidth = 0, GraphicHeight = 0;
        Integer TextWidth = 0;  // painted text width + 2, for placing the graphic
        Integer ScrollPos = 0;
        TColor Fill = clNone;  // the one colour all of Content has when the text layer starts, if known
    };
    void PaintCell(TCellPaint& cell);
    // What a fixed cell of the gradient looks shows over its background.
    enum class TFixedLook { Hover, ActiveHeader, SortedHeader, None, Gradient };
    bool UsesFixedLooks() const { return FLook >= glLarch && FLook != glListView && FLook != glCustom; }
    TFixedLook FixedLookOf(Integer displCol, Integer col, Integer row);
    void PaintFixedLook(TCellPaint& cell);
    void PaintRowIndicator(TCellPaint& cell);
    void PaintListViewHeader(TCellPaint& cell);
    void PaintAlwaysVisibleButtons(TCellPaint& cell);
    void PaintFixedEdges(TCellPaint& cell);
    void PaintFocusRect(TCellPaint& cell);
    void PaintTreeLines(TCellPaint& cell);
    void LayoutCellGraphic(TCellPaint& cell);
    void DrawCellGraphic(TCellPaint& cell);
    void DrawSizingLine(bool vertical, Integer position);
    void DrawGraphicKind(TCellPaint& cell, const RECT& r, const RECT& d);
    void DrawProgressGraphic(TCellPaint& cell, const RECT& r);
    void DrawXPProgressGraphic(TCellPaint& cell, const RECT& r);
    void DrawButtonGraphic(TCellPaint& cell, const RECT& d, bool enabled);
    void DrawRatingGraphic(TCellPaint& cell, const RECT& d);
    void DrawNodeGlyph(TCellPaint& cell);
    RECT TextRect(const TCellPaint& cell);
    void PaintPlainText(TCellPaint& cell, String text, RECT rect);
    void PaintHTMLText(TCellPaint& cell, const String& text, RECT rect);
    void PaintWideText(TCellPaint& cell, const String& text, RECT rect);
    void PaintRotatedText(TCellPaint& cell, const String& text, RECT box, Integer angle);
    void PaintCellBackgroundPicture(TCellPaint& cell, const RECT& rect);
    void PaintFilterGlyph(TCellPaint& cell);
    void PaintSelectionRectangle(TCellPaint& cell);
    bool ShowsSortIndicator(Integer col, Integer row);
    void FlatSetScrollProp(UINT index, INT_PTR value);
    bool FlatBarAllowed(int bar) const;
    void ApplyFlatScrollStyle();
    void ApplyFlatScrollColor();
    void ApplyFlatScrollWidth();
    void ShowScrollHint(bool vertical, Integer index);
    void HideScrollHint();
    TGridRect BackgroundPictureCells();
    bool FixedBackgroundPicture() const;
    void RepaintBackgroundPictureCells(const TGridRect& before, Integer code);
    void SetupWheel();
    void WheelStep(bool down);
    bool WheelNotch(bool down, TShiftState shift, POINT mousePos);
    void StopPanning();
    void PanTick();
    void PaintPanAnchor();
    static HCURSOR PanCursor(Integer resource);
    void InvalidatePanAnchor();
    void DragScrollTimer(TObject* sender);
    void FireKeyDown(Word key, TShiftState shift);
    bool CellHoldsHTMLControl(Integer col, Integer row);
    void AfterPlatformKey(Word key, TShiftState shift);
    void ControlCellKey(Word key, Integer col, Integer row);
    bool HomeEndKey(Word key, bool shiftDown, TMessage& message);
    bool SkipFixedCells(Word key);
    void AddRowOnArrowDown();
    void InsertRowByKey();
    void DeleteRowByKey();
    void SelectAllByKey();
    bool ClipboardKey(Word key, TShiftState shift);
    bool CanTab(Integer col, Integer row);
    Integer FirstTab(Integer row);
    Integer LastTab(Integer row);
    void HandFocusOn();
    void SilentGoto(Integer col, Integer row);
    void TabForward(Integer c, Integer r, Integer lim);
    void LookupByKey(char key);
    bool IsFixedLike(Integer col, Integer row);
    bool OnResizerHandle(Integer x, Integer y);
    RECT HTMLTextRect(Integer col, Integer row, const RECT& cell);
    bool HitTestHTML(Integer col, Integer row, Integer x, Integer y, THTMLHit& hit);
    bool PressGraphics(TMessage& message, Integer col, Integer row, Integer realCol, const RECT& r, Integer x, Integer y);
    void PressCell(TMessage& message,
                   Integer col,
                   Integer row,
                   Integer realCol,
                   const RECT& r,
                   Integer x,
                   Integer y,
                   bool fixed,
                   bool fixedLike,
                   const TGridRect& sel);
    void DirectEditCell(Integer col, Integer row, bool dropHere);
    void SelectByHeader(const TGridRect& rect);
    void ClickCheckBox(Integer col, Integer row, Integer realCol, bool radioButton, Integer x, Integer y);
    void ClickLink(Integer col, Integer row, Integer realCol, const String& link, const THTMLHit& hit);
    void ClickFormControl(Integer col, Integer row, Integer realCol, const THTMLHit& hit);
    void CreateCellScrollBar();
    void RebuildControlList();
    bool IsCellInView(Integer col, Integer row);
    void PlaceCellControl(const TControlItem& item);
    void TrackCellScrollBar(Integer col, Integer row);
    bool IsCellScrollBarMessage(const TMessage& message) const;
    void CellScrollBarScroll(TMessage& message);
    void StartFixedSizing(bool column, Integer position);
    bool HotZoneIsResizer(Integer x, Integer y);
    void StartSelectionResize(TMessage& message, Integer x, Integer y);
    void FireMouseDown(TMouseButton button, Integer x, Integer y);
    void TrackFixedBorders(Integer col, Integer row, Integer x, Integer y);
    bool TrackZones(Integer col, Integer row, Integer x, Integer y, bool scrolledUp);
    bool TrackLinks(Integer col, Integer row, Integer x, Integer y);
    void ShowLinkCursor();
    void EndFixedSizing(bool column, Integer position);
    void ReleaseCellButton(Integer col, Integer row, Integer x, Integer y);
    void HeaderRelease(Integer col, Integer row, Integer x, Integer y, bool moved);
    bool DisjunctCellRelease(Integer col, Integer row, TShiftState shift);
    void PickDisjunctCell(TGridCoord cell, bool toggle);
    void SelectGroup(Integer row);
    void AddSelectionToDisjunctCells(TGridCoord picked);
    void RightClickSelect(Integer col, Integer row);
    bool RowSelectFlag(Integer row) const { return row >= 0 && row < FRowSelectFlags->Count() && FRowSelectFlags->Items(row); }

private:
    friend class TControlLook;
    void InitOwnedObjects();
    void InitRunTimeObjects();
    void FreeOwnedObjects();
    void MergedColumnsChanged(TObject* sender, Integer col, Integer row);
    void ColumnHeadersChanged(TObject* sender);
    void RowHeadersChanged(TObject* sender);
    void FontChanged(TObject* sender);
    void BandsChanged(TObject* sender);
    void ShowModifiedChanged(TObject* sender);
    void HotmailChanged(TObject* sender);
    bool DesigningQuery() { return Designing(); }
    void ApplyLookColors(TGridLook look);
    void CopyHiddenRowItem(TGridItem* item, Integer row);
    void StoreRowItem(TGridItem* item, Integer row);
    // Sorting internals (data/LxGridSort.cpp).
    struct TSortRun;
    Integer CompareRows(Integer col, Integer row1, Integer row2);
    Integer CompareRowsIndexed(Integer entry, Integer row1, Integer row2);
    void QuickSortRows(Integer col, Integer left, Integer right);
    void QuickSortRowsIndexed(Integer left, Integer right);
    void QuickSortByRowIndex(std::vector<Integer>& order, Integer left, Integer right);
    void CopyPivotRow(Integer row, Integer pivot);
    void RunSort(bool indexed);
    void SortNodeGroups(bool indexed);
    String SortText(Integer col, Integer row);
    bool AdvanceStep(Integer& col, Integer& row, bool forward, TGridCoord span);
    void AdvanceOntoRadio(Integer fromCol, Integer fromRow, Integer col, Integer row);
    // Editing internals (edit/LxGridEditing.cpp, edit/LxGridValidation.cpp, edit/LxGridEditorHandoff.cpp).
    friend class TLxInplaceEdit;
    friend class TGridEditSession;
    bool UsesDefaultEditor(TEditorType type) const;
    void EditWideOrReadOnly(const String& text);
    template <class Body>
    bool ValidationFrame(const String& shown, Body body);
    void RejectEntry();
    // Validates the value the closed special editor handed to the session (none: the cell's text as it stands).
    bool ValidateHandedValue();
    // The end of the gate: the open edit validated and written, its editor closed.
    void EndEditForChange();
    // StoreEditorText is the class library's way of storing what an editor stands for (no reload of the
    // editor, OnSetEditText), at a real column: the live copy's.
    void StoreEditorText(Integer realCol, Integer row, const String& text) { TStringGrid::SetEditText(realCol, row, text); }
    void ShowRefusedText(const String& text);
    void ShowWaitingRefusedValue();
    void ReopenSpecialEditor();
    // Validates the value of the open default editor before the current cell moves or the edit ends; false
    // when refused.
    bool LeaveEditor();
    bool LeaveDefaultEditor();
    void ShowInvalidEntryBalloon();
    bool KeepAboveFooters(Integer row);
    void SwitchEditingFor(Integer col, Integer row);
    void RepaintActiveHeaders(Integer col, Integer row);
    void SelectCellBySpace(TShiftState shift);
    // Filtering internals (data/LxGridFilter.cpp).
    String FilterCellText(const TFilterData& item, Integer row);
    void FilterProgress(Integer done, Integer total);
    void SetSingleFilter(const String& text, Integer col);
    void FilterListCancelled(TObject* sender);
    void FilterGlyphRelease(Integer col, Integer row, Integer x, Integer y);
    void FilterColumnRemoved(TObject* sender, Integer col);
    void FilterGlyphChanged(TObject* sender);
    // Grouping internals (data/LxGridGroup.cpp).
    void ColourGroupRow(Integer row, Integer mergedCol, TColor color, TColor colorTo, TColor textColor);
    void ColourHeaderRow(Integer row);
    void InsertSummaryRow(Integer row);
    void SaveGroupColumn(Integer col);
    void MergeGroupRows();
    void DropGroupRow(Integer row, bool merged, Integer mergedCol);
    void AppendGroupCount(Integer col, Integer row, String& value);
    // Footer internals (data/LxGridFooter.cpp).
    bool RealRowMode(Integer toRow) const;
    bool CountsInTotal(Integer col, Integer row, bool realRows);
    template <class Combine>
    Integer WalkColumn(Integer col, Integer fromRow, Integer toRow, Combine combine);
    template <class Prefers>
    Extended ColumnExtreme(Integer col, Integer fromRow, Integer toRow, Prefers prefers);
    // Automatic sizing internals (data/LxGridAutoSize.cpp).
    Integer LimitColWidth(Integer width) const;
    Integer LimitRowHeight(Integer height) const;
    bool InHorizontalMerge(Integer col, Integer row) const;
    bool InVerticalMerge(Integer col, Integer row) const;
    void ApplyMeasureFont(Integer col, Integer row);
    // Cell graphic and node internals (edit/LxGridCellGraphics.cpp, edit/LxGridNodes.cpp).
    TCellGraphic* GraphicAtRealRow(Integer col, Integer realRow);
    bool ApplyCheckState(Integer col, Integer realRow, TCellGraphic* graphic, bool state, bool notify);
    struct TGraphicScale {
        double Scale;
        Integer CellWidth, CellHeight;
    };
    TPoint GraphicSize(Integer col, Integer row, const TGraphicScale* scaled);
    TCellGraphic* NodeGraphic(Integer row);
    Integer NodeEndRow(Integer row, Integer span);
    void ShiftNodeLevels(Integer row, Integer span, Integer delta);
    void RaiseStoredRows(Integer fromReal);
    template <class F>
    void WithExpandState(F body);

    // --- owned objects
    TNavigation* FNavigation = nullptr;
    TMouseActions* FMouseActions = nullptr;
    TControlLook* FControlLook = nullptr;
    TBands* FBands = nullptr;
    TBackGround* FBackGround = nullptr;
    TGridProgressAppearance* FProgressAppearance = nullptr;
    TCellNode* FCellNode = nullptr;
    TShowModified* FShowModified = nullptr;
    TSizeWhileTyping* FSizeWhileTyping = nullptr;
    TColumnSize* FColumnSize = nullptr;
    TFloatingFooter* FFloatingFooter = nullptr;
    TSearchFooter* FSearchFooter = nullptr;
    TSortSettings* FSortSettings = nullptr;
    TDragScrollOptions* FDragScrollOptions = nullptr;
    TSyncGrid* FSyncGrid = nullptr;
    TFont* FFixedFont = nullptr;
    TFont* FActiveCellFont = nullptr;
    TFont* FSpareFont = nullptr;
    TStringList* FColumnHeaders = nullptr;
    TStringList* FRowHeaders = nullptr;
    TStringList* FSpareStrings = nullptr;
    TStringList* FLookupItems = nullptr;
    TStringList* FFilterValues = nullptr;
    TList* FRowSelectFlags = nullptr;  // disjunct row selection, one flag slot per row
    TList* FColSelectFlags = nullptr;
    TSortIndexList* FSortIndexes = nullptr;
    TIntList* FRowIndexList = nullptr;
    TIntList* FSortScratch = nullptr;
    TIntList* FMergedColumns = nullptr;
    std::vector<TGridCoord> FSelectedCells;
    struct THighlighted {
        String Original, Marked;
    };
    std::map<std::pair<Integer, Integer>, THighlighted> FHighlighted;  // by real column and row
    TIntList* FSelectedRows = nullptr;
    TIntList* FModifiedRows = nullptr;
    TIntList* FDisabledRows = nullptr;
    TIntList* FColumnOrder = nullptr;
    TIntList* FIgnoredColumns = nullptr;
    TIntList* FRememberedWidths = nullptr;  // column widths at load, then the grid width they belong to
    TBitmap* FRowIndicator = nullptr;
    TGridItems* FHiddenRows = nullptr;
    TCellGraphic* FDefaultGraphic = nullptr;
    TCellGraphic* FRowCheckGraphic = nullptr;  // shared by column 0 under hotmail row selection
    TStringList* FSwapScratch = nullptr;
    TGridFocusWindow* FFocusWindow = nullptr;  // owned by the grid as a component

    // --- state
    static constexpr Integer kTextMargin = 2;
    static constexpr Integer kSearchPanelHeight = 32;
    // The grid's own timers: its half-second tick and the pan's.
    static constexpr UINT_PTR kGridTimerId = 111, kPanTimerId = 999;
    THiddenColumns FHiddenCols;
    Integer FFixedRowsSaved = 1;
    Integer FFixedColsSaved = 1;
    Integer FMaxRowCount = 0;
    Integer FMaxColCount = 0;
    Integer FFixedRowHeight = 22;
    Integer FFixedFooters = 0;
    Integer FFixedRightCols = 0;
    bool FFixedRowAlways = false;
    bool FFixedColAlways = false;
    bool FWordWrapSetting = true;
    bool FIntegralHeight = false;
    TAlignment FDefaultAlignment = taLeftJustify;
    TVAlignment FVAlignment = vtaTop;
    Integer FZoomLevel = 0;
    Integer FFilterLevel = 0;
    Integer FNodeCount = 0;
    bool FSelectionHidden = false;
    TGridRect FSavedSelection;
    TGridCoord FAdvanceStartCell{-1, -1};
    bool FAdvancing = false;
    bool FEditPermit = false;  // editing allowed for the moment without goEditing
    bool FSkipInvalidate = false;
    bool FLoadedOnce = false;
    TNotifyEvent FFormOnResize;
    TCustomForm* FResizeForm = nullptr;  // the owner form whose OnResize the grid took over
    Integer FFormWidth = 0;
    Integer FFormHeight = 0;
    TCursor FSavedCursor = crDefault;
    bool FIsWinXP = false;
    bool FIsWin7 = false;
    bool FIsComCtl6 = false;
    bool FHasLocaleInfoEx = false;
    Integer FUpdateCount = 0;
    bool FDetachOnly = false;       // ClearRect only detaches cell properties (sorting's scratch rows)
    bool FSuppressChanged = false;  // ClearRect fires no OnCellsChanged
    bool FReentrantSync = false;    // a linked grid is repeating this grid's move
    Integer FSortFollowRow = -1;
    Integer FLastRowUpdate = -1;
    TGridLook FLook = glXP;
    Integer FLastPreset = 6;
    Integer FLastScheme = 10;
    TFixedGradient FFixedGradient;
    String FLookupText;

    // --- painting state
    Integer FZoomStep = 0;
    Integer FLastVerticalFlag = 0;
    bool FClearOnUp = false;       // a press cleared the disjunct selection; the button is still down
    bool FMousePressed = false;
    bool FDropDownButtonDown = false;
    TGridCoord FHoverFixedCell{-1, -1};
    TColor FLinkColor = clBlue;                 // link colour of the cell being painted
    TGridCoord FHoverAnchorCell{-1, -1};        // the cell whose anchor is under the mouse
    Integer FHoverAnchorIndex = -1;
    Integer FMovingColumn = -1;  // the column being moved (enhanced moving)
    std::unique_ptr<TRichEdit> FRichMeasure;  // recolours rich-text cells and reads their text; made on first use
    TRichEdit* RichMeasure();
    bool FSelectionRTFKeep = false;

    // --- scrolling state
    bool FFlatScrollActive = false;
    bool FZooming = false;  // ZoomBy resizes: proportional updates wait
    THTMLHintWindow* FScrollHintWindow = nullptr;  // owned by the grid as a component; made on first use
    bool FScrollHintShown = false;
    UINT FWheelMessage = 0;
    Integer FWheelScrollLines = 3;
    Integer FWheelBusy = 0;
    bool FPanActive = false;
    POINT FPanAnchor{};
    HCURSOR FPanCursorHandle = nullptr;  // a resource cursor; the system keeps it
    HCURSOR FPanSavedCursor = nullptr;
    TTimer* FDragScrollTimer = nullptr;  // owned by the parent; freed by the grid when the drag leaves
    TDragScrollDirection FDragScrollDirection = 0;
    Integer FPreviousLeftCol = 1;
    Integer FPreviousTopRow = 1;

    // --- window, timer and input state
    Integer FTickCount = 0;
    bool FBlinkOn = false;
    Integer FFirstPaintDone = 0;
    bool FIgnoreSetFocus = false;
    bool FHidingEditor = false;         // the grid is hiding an editor: focus loss and exit are not handled
    bool FEditorNavigationKey = false;  // an editor hands a navigation key back
    bool FRemovingRows = false;         // rows go whose edit gate was passed; their moves carry no edit
    Integer FLookupIdleTicks = 0;
    Integer FHotZone = 0;  // 1 column header, 2 row header, 3 corner, 5 resizer handle
    bool FCursorChanged = false;
    bool FFixedColSizeHot = false;
    bool FFixedColSizing = false;
    bool FFixedRowSizeHot = false;
    bool FFixedRowSizing = false;
    bool FHTMLButtonPressed = false;
    TGridCoord FHTMLButtonCell{-1, -1};
    bool FInSize = false;

    // --- keyboard and mouse state
    TGridRect FPrevSelection;
    bool FSilentMove = false;
    char FPendingKey = 0;
    Integer FTabGuardCol = -1;
    Integer FTabGuardRow = -1;
    bool FExcelStyleDecimalSeparator = false;
    bool FClickStarted = false;
    bool FButtonDown = false;
    bool FOleDragPending = false;
    bool FToggleOffOnUp = false;
    bool FResizingSelection = false;
    bool FResizePasting = false;
    TGridRect FDragOrigin;
    TGridCoord FPressedCell{-1, -1};
    bool FSpinUpPending = false;
    bool FSpinDownPending = false;
    Integer FHeaderClickIndex = -1;
    Integer FSelectAnchor = -1;
    POINT FClickPoint{};
    POINT FClickOffset{};
    Integer FPressLeftCol = 0;
    Integer FPressTopRow = 0;
    bool FCaretAtClick = false;
    bool FSkipSortClick = false;
    bool FMovedOnRelease = false;
    bool FSizedOnRelease = false;
    bool FFixedHoverFrozen = false;
    bool FFixedDropDownPressed = false;
    Integer FFixedSizeCol = 0;
    Integer FFixedSizeRow = 0;
    Integer FFixedSizeLineX = 0;
    Integer FFixedSizeLineY = 0;
    Integer FSizingColumn = -1;
    Integer FSizingRow = -1;
    String FAnchorUnderMouse;
    String FAnchorHintText;

    // --- editing state
    TEditState FEdit;
    TGridEditSession FSession{this};
    std::unique_ptr<TFocusHelper> FFocusHelper = std::make_unique<TFocusHelper>();
    TPopupButton* FColumnButton = nullptr;  // owned as a component
    std::map<TEditorType, TGridCellEditor*> FCellEditors;  // not owned: the editors are the grid's components
    TLxStringGridCheck* FCellChecker = nullptr;           // linked; cleared when it goes
    TEditLink* FEditLink = nullptr;                       // linked; cleared when it goes
    TGridTransEdit* FTransEdit = nullptr;                 // the editor of fixed cells; owned, made at run time
    TControlEdit* FControlEdit = nullptr;                 // owned by the grid, made at run time
    TControlCombo* FControlCombo = nullptr;
    THTMLControlEdit FHTMLControl;                        // the form control being edited
    std::unique_ptr<TControlList> FControlList = std::make_unique<TControlList>();
    TScrollBar* FCellScrollBar = nullptr;                 // owned by the grid, made at run time
    TGridCoord FCellScrollCell{-1, -1};
    String FValidChars;
    char FPasswordChar = '*';
    bool FEditWithTags = false;
    bool FLookup = false;
    bool FLookupCaseSensitive = false;
    bool FLookupHistory = false;
    Integer FMaxComboLength = 0;
    bool FAutoSize = false;
    TFilter* FFilter = nullptr;
    TGrouping* FGrouping = nullptr;
    TFooterPanel* FFooterPanel = nullptr;  // owned by the grid as a component; made at run time
    Integer FGroupColumn = -1;
    Integer FGroupSavedWidth = 0;
    String FGroupSavedHeader, FGroupSavedFooter;
    TFilterDropDown* FFilterDropDown = nullptr;
    TDropList* FFilterList = nullptr;  // owned by the grid as a component; made on first use
    bool FFilterActive = false;
    Integer FFilterSavedFixedRows = 1;
    String FIncrementalText;
    Integer FFilterOpenColumn = -1;
    bool FAutoSizeGrowOnly = false;
    Integer FMinAutoRowHeight = 0;  // the default row height the grid was loaded with

    // --- published values
    bool FShowSelectionSetting = true;
    TColor FSelectionColor = 0xEACAB6;
    TColor FSelectionColorTo = clNone;
    TColor FSelectionMirrorColor = clNone;
    TColor FSelectionMirrorColorTo = clNone;
    TColor FSelectionTextColor = clBlack;
    bool FSelectionColorMixer = false;
    bool FSelectionRectangle = false;
    bool FSelectionResizer = false;
    bool FActiveCellShow = false;
    TColor FActiveCellColor = 0x808080;
    TColor FActiveCellColorTo = clNone;
    TColor FHighlightColor = clHighlight;
    TColor FHighlightTextColor = clHighlightText;
    TColor FDisabledFontColor = 0xC0C0C0;
    bool FAutoNumAlign = false;
    bool FFlat = false;
    bool FHideFocusRect = false;
    bool FHovering = false;
    THoverFixedCells FHoverFixedCells = hfNone;
    bool FAutoThemeAdapt = false;
    bool FEnableHTML = true;
    bool FEnableBlink = false;
    TColor FURLColor = clBlue;
    bool FURLShow = false;
    bool FURLShowInText = false;
    bool FURLFull = false;
    bool FURLEdit = false;
    String FFloatFormat = "%.2f";
    bool FMultilinecells = false;
    bool FEnhTextSize = false;
    TEditorType FDefaultEditor = edNormal;
    Integer FMaxEditLength = 0;
    String FCheckTrue = "Y";
    String FCheckFalse = "N";
    bool FFilterDropDownAuto = false;
    String FFilterDropDownClear = "(All)";
    Integer FFilterDropDownRow = 0;
    bool FShowDesignHelper = true;
    bool FEnhRowColMove = true;
    bool FAutoFilterUpdate = true;
    bool FUseInternalHintClass = true;
    TColor FHintColor = clInfoBk;
    TInvalidEntryIcon FInvalidEntryIcon = ieWarning;
    TScrollType FScrollType = ssNormal;
    TScrollBarAlways FScrollBarAlways = saNone;
    TColor FScrollColor = clNone;
    Integer FScrollWidth = 17;
    bool FScrollProportional = false;
    bool FScrollSynch = false;
    TScrollHintType FScrollHints = shNone;
    bool FEnableWheel = true;
    bool FIntelliZoom = true;
    TIntelliPan FIntelliPan = ipVertical;
    String FInvalidEntryTitle;
    String FInvalidEntryText;
    bool FShowZeroDates = true;
    TCustomImageList* FGridImages = nullptr;  // not owned; cleared when it goes
    TPictureContainer* FPictureContainer = nullptr;  // not owned; cleared when it goes
    THTMLPaintCache FHTMLPaints;  // the mini-HTML cells' paints, repeated while nothing about them changes
    TGradientLookCache FGradientLooks;  // the fixed cells' gradient look, drawn once per size and colours

    // ---------------------------------------------------------------- search and the search footer
    // (data/LxGridSearch.cpp)
public:
    // Bit numbers of TCellFindOptions; the footer builds the set as a 16-bit mask.
    enum TCellFindOption {
        cfCaseSensitive, cfWholeCell, cfConditionSyntax, cfRowByRow, cfAtStart, cfCurrentRow, cfCurrentColumn,
        cfFixedCells, cfGoToMatch, cfPlainText, cfBackward, cfHiddenColumns, cfGivenColumn, cfGivenRow,
        cfInSelection, cfHiddenRows
    };
    using TCellFindOptions = Word;
    // The found cell, or (-1,-1); Start (-1,-1) begins at the first cell (the last one backward).
    TPoint FindCell(TPoint start, const String& text, TCellFindOptions options);
    // FindCell between the start and end reports of SearchProgress.
    TPoint FindCellNotify(TPoint start, const String& text, TCellFindOptions options);
    bool MatchCellForFind(Integer col, Integer row);
    TSearchPanel* SearchPanel() const { return FSearchPanel; }
    TPoint SearchPosition() const { return FSearchPos; }
    void SearchFooterEditChange(TObject* sender);
    void SearchFooterForward(TObject* sender);
    void SearchFooterBackward(TObject* sender);
    void SearchFooterHighlight(TObject* sender);
    void SearchFooterClose(TObject* sender);
    void UpdateSearchFooter(TObject* sender);

    TSearchEditChangeEvent OnSearchEditChange;
    TNotifyEvent OnSearchFooterClose;
    TNotifyEvent OnCreatedSearchFooter;

protected:
    // Ctrl+F while the footer shows.
    void FocusSearchEdit();
    void ApplySearchFooterSettings() { UpdateSearchFooter(nullptr); }
    void CMDialogChar(TMessage& message);

private:
    void CreateSearchPanel();
    void SearchPanelCreated(TObject* sender);
    // A visible panel goes back to the bottom after a resize.
    void AlignSearchPanel();
    void GoToFoundCell(Integer col, Integer row);
    void ScrollFoundCellInView();
    TCellFindOptions FooterFindOptions(bool typing, bool backward);
    void ButtonSearch(bool backward);
    void KeepCurrentRowAboveSearchPanel(Integer floatingRows, Integer step);
    void ApplySearchButtonLook();
    void ShowSearchEditColor(TColor color);

    TSearchPanel* FSearchPanel = nullptr;  // owned by the grid as a component
    TCellFindOptions FFindOptions = 0;
    String FFindText;  // upper-cased unless cfCaseSensitive
    Integer FSearchCol = 0;
    Integer FSearchRow = 0;
    TPoint FSearchPos{-1, -1};

    // ---------------------------------------------------------------- column sizing and persistence
    // (io/LxGridColumnSize.cpp)
public:
    // Stretches a column over the room left in the client area; -1 for the last column.
    void StretchColumn(Integer col);
    // Widths and the column order under ColumnSize's Key and Section (ini file or registry).
    void SaveColSizes();
    void LoadColSizes();
    virtual void SaveColPositions();
    virtual void LoadColPositions();
    // Moves the columns into ColumnOrder's order; an empty order is reset and nothing moves.
    void ApplyColumnOrder();
    void ResetColumnOrder();
    Integer RealColIndexAlias(Integer col) const { return RealColIndex(col); }
    Integer RealRowIndexAlias(Integer row) const { return RealRowIndex(row); }
    Integer DisplRowIndexAlias(Integer row) const { return DisplRowIndex(row); }
    TPrintSettings* PrintSettings() const { return FPrintSettings; }
    void SetPrintSettings(TPrintSettings* value) { FPrintSettings->Assign(value); }
    THTMLSettings* HTMLSettings() const { return FHTMLSettings; }
    void SetHTMLSettings(THTMLSettings* value) { FHTMLSettings->Assign(value); }

protected:
    // After a sizing by mouse; fires OnUpdateColumnSize.
    virtual void UpdateColumnSize(Integer col, Integer& width);
    void SizeChanged(Integer oldColCount, Integer oldRowCount) override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;

private:
    // The ini file or registry key of ColumnSize; null when Key or Section is empty or while designing.
    std::unique_ptr<TCustomIniFile> OpenColumnStore();
    // Called before the class library ends a sizing by mouse: the index and its size before the change.
    void NoteSizingEnd();
    void ScaleOtherSizes(bool columns, Integer sized, Integer startSize);
    // Stretches ColumnSize's column unless the grid has no such column (any more).
    void StretchConfiguredColumn();

    TPrintSettings* FPrintSettings = nullptr;
    THTMLSettings* FHTMLSettings = nullptr;
    bool FStretchBusy = false;
    bool FStretchActive = false;
    bool FColSizeEnding = false;
    bool FRowSizeEnding = false;
    Integer FSizingStartWidth = 0;
    Integer FSizingStartHeight = 0;

    // ---------------------------------------------------------------- the cell stream (io/LxGridCellStream.cpp)
public:
    // What a load or paste wrote: the cells it wrote, the smallest rectangle holding them, and the cells it
    // could not write (outside the grid, not editable, refused by the paste events).
    struct TCellsPlaced {
        Integer Written = 0;
        Integer Missed = 0;
        TGridRect Area{0, 0, -1, -1};
        void Add(Integer col, Integer row);
    };
    // The cells of a rectangle with their properties and graphics, at the stream's position.
    void SaveRectToStream(const TGridRect& rect, TStream* stream);
    // Places the stream's cells with its first cell on the given cell (column, row).
    TCellsPlaced LoadRectFromStream(TPoint at, TStream* stream);
    // Saving, loading and the clipboard also cover the fixed rows and columns.
    bool IncludeFixedCells() const { return FIncludeFixedCells; }
    void SetIncludeFixedCells(bool value) { FIncludeFixedCells = value; }

    TFileProgressEvent OnFileProgress;

private:
    struct TCellStreamCarriers;
    void WriteCellGroup(TCellStreamCarriers& io, Integer col, Integer row, TStream* stream);
    void ReadCellGraphic(TCellStreamCarriers& io, Integer col, Integer row, TStream* stream, bool keep);

    bool FIncludeFixedCells = true;

    // ---------------------------------------------------------------- the clipboard (io/LxGridClipboard.cpp)
public:
    virtual void CopySelectionToClipboard();
    virtual void CutSelectionToClipboard();
    virtual void PasteFromClipboard();
    // Tab separated text of the rectangle, in its plain and exact forms (celltext/TransferText.h); Disjunct
    // copies only the selected rows or columns.
    void CopyTextFormats(const TGridRect& rect, bool disjunct);
    void CopyGridFormat(const TGridRect& rect);
    // The rich text of a cell (real column) that holds some.
    void CopyRichTextCell(Integer col, Integer row);
    // The number of cells pasted (fields counted as in PasteText); Lines and Fields give the block's size.
    Integer PasteGridFormat(Integer col, Integer row, Integer& lines, Integer& fields);
    // Pastes a text of the given form; placed, when given, tells which fields found their cell.
    Integer PasteText(Integer col,
                      Integer row,
                      Integer& lines,
                      Integer& fields,
                      const String& text,
                      TCellsPlaced* placed = nullptr,
                      TTransferForm form = tfPlain);
    // Whether pasted text is written at all: with goEditing, AllowClipboardAlways or RangeSelectAndEdit.
    bool PastesText() const;
    static void TextBlockSize(const String& text, Integer& fields, Integer& breaks, TTransferForm form = tfPlain);
    void ExpandSelectionToMergedCells();
    // Writes a cell (a check box cell takes its state) with an undo record.
    virtual void SetCellUndoable(Integer col, Integer row, const String& value);
    virtual void MarkRowsModified(TPoint origin, const TGridRect& rect, bool wasCopy);
    virtual bool GetAllowFmtClipboard() { return FNavigation->AllowFmtClipboard; }
    TPoint CopyOrigin() const { return FCopyOrigin; }
    bool LastClipboardWasCopy() const { return FLastClipboardWasCopy; }
    bool QuoteMultiLineCells() const { return FQuoteMultiLineCells; }
    void SetQuoteMultiLineCells(bool value) { FQuoteMultiLineCells = value; }

protected:
    virtual void PasteStartHook() {}
    virtual void PasteDoneHook() {}

private:
    // All cells, the fixed ones with IncludeFixedCells.
    TGridRect SaveRange() const;
    // Whether a copy takes the selected rows or columns rather than the selection's rectangle.
    bool CopiesDisjunctCells() const;
    // The cells (display column, row) a copy of the rectangle takes, row by row; rowDone after each row taken.
    void ForEachCopiedCell(const TGridRect& rect,
                           bool disjunct,
                           const std::function<void(Integer col, Integer row)>& visit,
                           const std::function<void(Integer row)>& rowDone = {});
    // A cell's copied text: a rich text's plain text, an HTML text's with CopyHTMLTagsToClipboard off.
    void AddClipboardCell(TTransferTextWriter& writer, Integer col, Integer row);
    // Adds a cell's text, a wide-text cell as it is to the exact form and in code page 936 to the plain one.
    static void AddTransferCell(TTransferTextWriter& writer, const String& text);
    String RichTextToPlain(const String& text);
    bool MayPasteInto(Integer col, Integer row);
    bool OfferPastedCell(Integer col, Integer row, String& value);
    void ReportPastedCell(Integer col, Integer row, const String& value);
    void PasteFillCell(Integer col, Integer row, String value, bool ask);
    void SmartPaste(const TGridRect& sel, Integer pasted, Integer lines, Integer fields);
    void FillSelectionWithValue(const TGridRect& sel);
    bool FillSelectionWithSeries(const TGridRect& sel, const String& a, const String& b);
    void FillSelectionWithBlock(const TGridRect& sel, Integer pasted);

    TPoint FCopyOrigin{0, 0};
    bool FLastClipboardWasCopy = false;
    bool FQuoteMultiLineCells = false;

    // ---------------------------------------------------------------- text, CSV and spreadsheet files
    // (io/LxGridFiles.cpp)
public:
    // The cells that saving covers: the fixed ones too with IncludeFixedCells.
    Integer SaveColStart() const;
    Integer SaveRowStart() const;
    Integer SaveColEnd() const;
    Integer SaveRowEnd() const;
    Integer SaveColCount() const;
    Integer SaveRowCount() const;
    // The grid's own line-oriented text format, from and to the stream's position.
    void SaveToTextStream(TStream* stream);
    void LoadFromTextStream(TStream* stream);
    // MaxRows <= 0 reads every line.
    void LoadFromCSVFile(const String& fileName, Integer maxRows);
    void LoadFromCSV(const String& fileName, bool append, Integer maxRows);
    // Imports the active sheet, or the named one, through the spreadsheet's automation server.
    void LoadFromXLS(const String& fileName);
    void LoadFromXLSByOLE(const String& fileName, const String& sheetName);
    // Lines read by CSV loading come in the OEM code page.
    bool OemConvert() const { return FOemConvert; }
    void SetOemConvert(bool value) { FOemConvert = value; }

private:
    static void WriteTextLine(TStream* stream, const String& text);
    static String ReadTextLine(TStream* stream);
    void ReadSheetValues(const Variant& sheet, const String& address, bool oneCell, Integer offsetCol,
                         Integer offsetRow, Integer col1, Integer row1);

    bool FOemConvert = false;

    // ---------------------------------------------------------------- hints and balloons (edit/LxGridHints.cpp)
public:
    bool HintShowCells() const { return FHintShowCells; }
    void SetHintShowCells(bool value) { FHintShowCells = value; }
    bool HintShowLargeText() const { return FHintShowLargeText; }
    void SetHintShowLargeText(bool value) { FHintShowLargeText = value; }
    bool HintShowSizing() const { return FHintShowSizing; }
    void SetHintShowSizing(bool value) { FHintShowSizing = value; }
    bool HTMLHint() const { return FHTMLHint; }
    void SetHTMLHint(bool value) { FHTMLHint = value; }
    bool AnchorHint() const { return FAnchorHint; }
    void SetAnchorHint(bool value) { FAnchorHint = value; }
    TBalloonSettings* Balloon() const { return FBalloon; }
    void SetBalloon(TBalloonSettings* value);
    TLxHintInfo* OfficeHint() const { return FOfficeHint; }
    void SetOfficeHint(TLxHintInfo* value);
    // The balloon a cell's graphic carries (a ctBalloon graphic, or a check box or radio button with one): its
    // string list holds the title, the text and the icon (0 none, 1 information, 2 warning, 3 error).
    bool GetCellBalloon(Integer col, Integer row, String& title, String& text, Integer& icon);
    // The balloon tool tip, null while balloons are off or the grid has no window.
    HWND BalloonWindow() const { return FBalloonWindow; }
    // The scroll and sizing hints' window, made on first use.
    THTMLHintWindow* ScrollHintWindow();
    // A borderless translucent form showing the cells of range as painted now; the caller frees it.
    TNoActiveForm* CreateDragImageForm(const TGridRect& range);
    // Major, minor, release and build, one byte each from the highest.
    Integer GetVersionNr() const;
    String VersionString() const;

    TAnchorHintEvent OnAnchorHint;
    TOfficeHintEvent OnOfficeHint;
    TCellBalloonEvent OnCellBalloon;

protected:
    void CMHintShow(TMessage& message);
    // Fills the hint record of CM_HINTSHOW for the cell under the mouse.
    void ShowCellHint(THintInfo& info);
    void ShowSizingHint(Integer x, Integer y);
    void ShowBalloon();
    void HideBalloon();
    // Pops the balloon when the mouse is over another cell than the one it was built for.
    void PopBalloonOutside(Integer col, Integer row);
    void AnswerBalloonText(NMTTDISPINFOW& request);

private:
    void BalloonChanged(TObject* sender);
    void CreateBalloonWindow();
    void AddBalloonTool();
    void DestroyBalloonWindow();
    void SetLayeredAlpha();
    std::wstring BalloonCellText(Integer realCol, Integer row);
    bool IsCellTextCut(Integer realCol, Integer col, Integer row, const RECT& cell);

    TBalloonSettings* FBalloon = nullptr;
    TLxHintInfo* FOfficeHint = nullptr;
    HWND FBalloonWindow = nullptr;  // owned by the grid's window; destroyed by HideBalloon or with that window
    std::wstring FBalloonText;      // what the tool tip reads after the notification
    TGridCoord FLastBalloonCell{-1, -1};
    TGridCoord FLastHintCell{-1, -1};
    bool FHintShowCells = false;
    bool FHintShowLargeText = false;
    bool FHintShowSizing = false;
    bool FHTMLHint = false;
    bool FAnchorHint = false;

    // ---------------------------------------------------------------- OLE drag and drop (io/LxGridDragDrop.cpp,
    // io/GridDragDrop.cpp)
public:
    TDragDropSettings* DragDropSettings() const { return FDragDropSettings; }
    void SetDragDropSettings(TDragDropSettings* value);
    // The text a drag offers: the selected cells (whole rows with OleEntireRows and row selection, only the
    // selected rows with DisjunctRowSelect), tab separated, rows separated by CR LF, in its plain form.
    String SelectionToText();
    // The same in both forms.
    TTransferTextWriter SelectionTransferText();
    // The cell under a screen point; negative outside the cells.
    TGridCoord CellAtScreenPoint(POINT point);
    // Registers the grid's window as a drop target or revokes it, as OleDropTarget says.
    void UpdateOleDropTarget();
    bool OleDropTargetRegistered() const { return FDropTargetRegistered; }

    TOleDropEvent OnOleDrag;
    TClickCellEvent OnOleDragStart;
    TOleDragStopEvent OnOleDragStop;
    TCanClickCellEvent OnOleDragOver;
    TOleDropEvent OnOleDrop;
    TOleDroppedEvent OnOleDropped;
    TOleDropColEvent OnOleDropCol;
    TOleDropEvent OnOleDropFile;
    TOleDropEvent OnOleDropURL;

protected:
    // The drag of a press on a cell (display column); false when OnOleDrag refused it.
    bool StartOleDrag(Integer col, Integer row);
    // Whether a left press prepares a drag instead of selecting.
    bool PressStartsOleDrag(Integer col, Integer row, Integer realCol, const RECT& cell, Integer x);

private:
    friend class TGridDropTarget;
    friend class TGridDropSource;
    void RevokeOleDropTarget();
    void ShowDragImage(const TGridRect& range);
    void MoveDragFeedback(POINT cursor);
    void FreeDragImage();
    void ShowColumnButton(Integer col, Integer width, Integer height, POINT at);
    void HideColumnButton();
    void HideArrows();
    RECT ScreenCellRect(Integer col, Integer row);
    // Rows inserted for a drop move a rectangle being dragged out of this grid with them.
    void InsertDroppedRows(Integer row, Integer count);
    // After a move out of the grid: the dragged rows go, or the dragged cells are emptied.
    void RemoveMovedCells();
    // Whether a drop on this grid wrote over cells that its own drag under way would empty or remove
    // afterwards.
    bool DropCoversDragSource(const TGridRect& written);
    TGridRect VisiblePart(const TGridRect& range);

    TDragDropSettings* FDragDropSettings = nullptr;
    TGridDropTarget* FDropTarget = nullptr;  // one reference held by the grid
    bool FDropTargetRegistered = false;
    TArrowWindow* FArrows[4] = {};      // owned by the grid as components; made at run time
    TNoActiveForm* FDragImage = nullptr;  // owned by the grid as a component while a drag or move runs
    TGridRect FOleSourceRect{};
    bool FOleDragging = false;

    // ---------------------------------------------------------------- enhanced column and row moving
    // (input/LxGridMoving.cpp)
protected:
    // While the class library moves a column or row: the moved image or button, the target arrows and
    // the cursor, OnColumnMoving and OnRowMoving, scrolling at the edges.
    void TrackEnhancedMove(Integer col, Integer row, Integer x, Integer y);
    // The release of an enhanced move: performs it on a valid target; true when a move was under way.
    bool EndEnhancedMove(Integer col, Integer row);

private:
    void ShowMoveArrows(bool columns, Integer target);
    void ScrollWhileMoving(bool columns, Integer x, Integer y);
    void ShowMoveButton(bool columns, Integer col, Integer row, POINT at);

    Integer FMoveTargetCol = -1;
    Integer FMoveTargetRow = -1;

    // ---------------------------------------------------------------- header buttons, node clicks, sizing with
    // the form, cell sizes and the printing events (input/LxGridMouse.cpp, model/LxGrid.cpp)
public:
    // Fixed cells are drawn pressed while the mouse holds them and report OnButtonClick.
    bool FixedAsButtons() const { return FFixedAsButtons; }
    void SetFixedAsButtons(bool value) { FFixedAsButtons = value; }
    // The grid follows the size changes of the form that owns it.
    bool SizeWithForm() const { return FSizeWithForm; }
    void SetSizeWithForm(bool value) { FSizeWithForm = value; }
    // The menu of the drop-down button part of header cells; its Tag is the column when it pops up.
    TPopupMenu* FixedDropDownMenu() const { return FFixedDropDownMenu; }
    void SetFixedDropDownMenu(TPopupMenu* value);
    // The owner form's resize: the grid grows and shrinks with it, then the form's own handler runs.
    void SizeWithFormChanged(TObject* form);

    TNodeClickEvent OnExpandNode;
    TNodeClickEvent OnContractNode;
    TBeforeNodeClickEvent OnBeforeExpandNode;
    TBeforeNodeClickEvent OnBeforeContractNode;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    TFixedDropDownClickEvent OnFixedDropDownClick;
    TCustomCellSizeEvent OnCustomCellSize;
    // Stored with the form and copied; the grid itself prints nothing.
    TGridPrintPageEvent OnPrintPage;
    TGridPrintPageEvent OnPrintPageDone;
    TGridPrintStartEvent OnPrintStart;
    TGridPrintCancelEvent OnPrintCancel;
    TGridFitToPageEvent OnFitToPage;
    TGridPrintNewPageEvent OnPrintNewPage;
    TGridPrintSizeEvent OnPrintSetColumnWidth;
    TGridPrintSizeEvent OnPrintSetRowHeight;

protected:
    // Expands or contracts the node of a data row after asking OnBeforeExpandNode / OnBeforeContractNode.
    void ClickNode(Integer row);
    // The press on a header cell's drop-down part: its menu or OnFixedDropDownClick; true when handled.
    bool PressFixedDropDown(Integer col, Integer row, Integer x);
    void PressFixedButton(Integer col, Integer row, const RECT& cell);
    void ReleaseFixedButton();

private:
    bool FFixedAsButtons = false;
    bool FSizeWithForm = false;
    TPopupMenu* FFixedDropDownMenu = nullptr;  // not owned; cleared when it goes
    bool FPressedFixedCell = false;
    RECT FPressedFixedRect{};
};

// The selection colour multiplied into a cell's colour channel by channel when mixing is on.
TColor MixSelectionColor(TColor selection, TColor cell, bool mixer);

// Unit start and end of the grid library: OLE, class registration, the comctl32 flag, the clipboard
// format and the registered messages. Counted, so nested starts work once.
void LxGridInit();
void LxGridDone();
// comctl32 4.70 or later: the date picker editors exist.
bool LxGridHasDatePickers();
UINT LxGridEditDoneMessage();
UINT LxGridShiftFocusMessage();
UINT LxGridCellsClipboardFormat();
// "TLxStringGrid Texts": the exact form of copied cells' text, a counted block (celltext/TransferText.h).
UINT LxGridTextsClipboardFormat();
