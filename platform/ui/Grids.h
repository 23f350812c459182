// Grids.h - the base grid: TCustomGrid (counts, fixed cells, extents, the current cell and selection,
// scrolling, painting walk, keys, mouse selecting, sizing and moving, the cell editor's life cycle),
// TCustomDrawGrid (its events) and TDrawGrid (published). Cell texts live in TStringGrid (StringGrid.h),
// the editor in InplaceEdit.h, axis arithmetic in GridDrawInfo.h. docs/base-grid.md describes the behaviour.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/ui/GridDrawInfo.h"
#include "platform/ui/StdCtrlSupport.h"

class TInplaceEdit;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };
HX_ENUM_INFO(TGridState, gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving)

// Bit order is fixed: stored options and descendants write the mask as a number.
enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};
HX_ENUM_INFO(TGridOption,
             goFixedVertLine,
             goFixedHorzLine,
             goVertLine,
             goHorzLine,
             goRangeSelect,
             goDrawFocusSelected,
             goRowSizing,
             goColSizing,
             goRowMoving,
             goColMoving,
             goEditing,
             goTabs,
             goRowSelect,
             goAlwaysShowEditor,
             goThumbTracking)
using TGridOptions = Cardinal;  // bit per TGridOption

enum TGridDrawStateFlag { gdSelected, gdFocused, gdFixed };
using TGridDrawState = Cardinal;  // bit per TGridDrawStateFlag: selected 1, focused 2, fixed 4

// Scoped, since the button library names the sides of its frames sdLeft, sdTop, sdRight and sdBottom; the grids
// reach the short names as members of TCustomGrid.
enum class TGridScrollDirectionFlag { sdLeft, sdRight, sdUp, sdDown };
using TGridScrollDirection = Cardinal;  // bit per TGridScrollDirectionFlag
constexpr TGridScrollDirection Bit(TGridScrollDirectionFlag flag) { return TGridScrollDirection{1} << int(flag); }

struct TGridCoord {
    Integer X = 0;
    Integer Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

// Inclusive on all sides.
struct TGridRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

inline bool PointInGridRect(Integer col, Integer row, const TGridRect& rect) {
    return col >= rect.Left && col <= rect.Right && row >= rect.Top && row <= rect.Bottom;
}

constexpr TGridOptions kDefaultGridOptions =
    Bit(goFixedVertLine) | Bit(goFixedHorzLine) | Bit(goVertLine) | Bit(goHorzLine) | Bit(goRangeSelect);

using TDrawCellEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, const RECT& Rect, TGridDrawState State)>;
using TSelectCellEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect)>;
using TGetEditEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TSetEditEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TMovedEvent = TDelegate<void(TObject* Sender, Integer FromIndex, Integer ToIndex)>;

class TCustomGrid : public TCustomControl {
    HX_CLASS(TCustomGrid, TCustomControl)
    HX_MESSAGE_MAP()
public:
    static constexpr TGridScrollDirectionFlag sdLeft = TGridScrollDirectionFlag::sdLeft,
                                              sdRight = TGridScrollDirectionFlag::sdRight,
                                              sdUp = TGridScrollDirectionFlag::sdUp,
                                              sdDown = TGridScrollDirectionFlag::sdDown;

    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;

    // --- counts and fixed cells
    Integer ColCount() const { return FColCount; }
    void SetColCount(Integer value);
    Integer RowCount() const { return FRowCount; }
    void SetRowCount(Integer value);
    Integer FixedCols() const { return FFixedCols; }
    // Raises EInvalidGridOperation when value is negative or not below ColCount.
    void SetFixedCols(Integer value);
    Integer FixedRows() const { return FFixedRows; }
    void SetFixedRows(Integer value);

    // --- current cell, view and selection
    Integer Col() const { return FCurrent.X; }
    void SetCol(Integer value) { FocusCell(value, FCurrent.Y, true); }
    Integer Row() const { return FCurrent.Y; }
    void SetRow(Integer value) { FocusCell(FCurrent.X, value, true); }
    // The first scrolling column (row) shown; setting it is clamped to the scrolling cells.
    Integer LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(Integer value) { MoveTopLeft(value, FTopLeft.Y); }
    Integer TopRow() const { return FTopLeft.Y; }
    void SetTopRow(Integer value) { MoveTopLeft(FTopLeft.X, value); }
    // Scrolling columns (rows) that show whole.
    Integer VisibleColCount();
    Integer VisibleRowCount();
    TGridRect Selection() const;
    // The anchor goes to the block's top left, the current cell to its bottom right.
    void SetSelection(const TGridRect& value);

    // --- extents and looks
    Integer ColWidths(Integer index) const { return FColWidths.Get(index); }
    void SetColWidths(Integer index, Integer value);
    Integer RowHeights(Integer index) const { return FRowHeights.Get(index); }
    void SetRowHeights(Integer index, Integer value);
    Integer DefaultColWidth() const { return FColWidths.Default(); }
    void SetDefaultColWidth(Integer value);
    Integer DefaultRowHeight() const { return FRowHeights.Default(); }
    void SetDefaultRowHeight(Integer value);
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    bool HasOption(TGridOption option) const { return FOptions & Bit(option); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // Scales bounds and font as every control does, then every column width and row height.
    void ChangeScale(Integer m, Integer d) override;

    // --- the editor
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool value);
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    void ShowEditor();
    void HideEditor();
    // Shows the editor and hands it the typed character.
    void ShowEditorChar(char ch);
    // Reloads the editor from the cell and places it again.
    void InvalidateEditor();

    TGridState GridState() const { return FGridState; }
    // The column or row a sizing by mouse changes.
    Integer SizingIndex() const { return FSizingIndex; }

    // --- geometry (client coordinates)
    // The cell's rectangle without its lines; empty when the cell is not in view.
    RECT CellRect(Integer col, Integer row);
    // The visible part of a block of cells; empty when none of them shows.
    RECT BoxRect(Integer left, Integer top, Integer right, Integer bottom);
    // The cell under a client point; -1 for an axis outside the cells.
    TGridCoord MouseCoord(Integer x, Integer y);
    void MouseToCell(Integer x, Integer y, Integer& col, Integer& row);
    void CalcDrawInfo(TGridDrawInfo& info);

    // --- repainting
    void InvalidateCell(Integer col, Integer row);
    void InvalidateRow(Integer row);
    void InvalidateCol(Integer col);
    void InvalidateRect(const TGridRect& rect);
    void InvalidateGrid() { Invalidate(); }

    // --- moving and deleting
    // Moves the column with its width and the current cell, then calls ColumnMoved.
    void MoveColumn(Integer fromIndex, Integer toIndex);
    void MoveRow(Integer fromIndex, Integer toIndex);
    // Later columns (rows) move up by one; the count drops.
    virtual void DeleteColumn(Integer col);
    virtual void DeleteRow(Integer row);
    void MoveColRow(Integer col, Integer row, bool moveAnchor, bool show);

protected:
    friend class TInplaceEdit;

    // --- hooks for descendants
    virtual void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) {}
    virtual bool SelectCell(Integer col, Integer row) { return true; }
    virtual bool CanEditShow();
    virtual bool CanEditModify() { return true; }
    virtual bool CanEditAcceptKey(char key) { return true; }
    virtual bool CanGridAcceptKey(Word key, TShiftState shift) { return true; }
    virtual String GetEditText(Integer col, Integer row) { return ""; }
    virtual void SetEditText(Integer col, Integer row, const String& value) {}
    virtual String GetEditMask(Integer col, Integer row) { return ""; }
    // Maximum text length of the editor; 0 for no limit.
    virtual Integer GetEditLimit() { return 0; }
    virtual TInplaceEdit* CreateEditor();
    virtual void TopLeftChanged() {}
    virtual void SizeChanged(Integer oldColCount, Integer oldRowCount) {}
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void ColumnMoved(Integer fromIndex, Integer toIndex) {}
    virtual void RowMoved(Integer fromIndex, Integer toIndex) {}
    // Before the grid changes its counts, its fixed cells, the options that show or hide the editor, or moves
    // the current cell other than through SelectCell (a new selection, the fixed cells' reset): a descendant
    // ends or keeps an edit that depends on them.
    virtual void ShapeChanging() {}
    virtual bool BeginColumnDrag(Integer& origin, Integer& destination, POINT mousePt) { return true; }
    virtual bool EndColumnDrag(Integer& origin, Integer& destination, POINT mousePt) { return true; }
    virtual bool BeginRowDrag(Integer& origin, Integer& destination, POINT mousePt) { return true; }
    virtual bool EndRowDrag(Integer& origin, Integer& destination, POINT mousePt) { return true; }
    virtual void CalcSizingState(Integer x,
                                 Integer y,
                                 TGridState& state,
                                 Integer& index,
                                 Integer& sizingPos,
                                 Integer& sizingOfs,
                                 const TGridDrawInfo& info);
    virtual void TimedScroll(TGridScrollDirection direction);
    void Paint() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    // Forgets an editor that is freed from outside.
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler* filer) override;

    // --- state and switches for descendants
    void SetGridState(TGridState value) { FGridState = value; }
    TGridOptions DesignOptionsBoost() const { return FDesignOptionsBoost; }
    void SetDesignOptionsBoost(TGridOptions value) { FDesignOptionsBoost = value; }
    // On: the vertical scroll range and position are not derived from RowCount; the descendant keeps them.
    bool VirtualView() const { return FVirtualView; }
    void SetVirtualView(bool value) { FVirtualView = value; }
    // Off: ColWidths and RowHeights are not streamed by the base.
    bool SaveCellExtents() const { return FSaveCellExtents; }
    void SetSaveCellExtents(bool value) { FSaveCellExtents = value; }
    bool IsActiveControl();
    void FocusCell(Integer col, Integer row, bool moveAnchor);
    void MoveTopLeft(Integer left, Integer top);
    // Scroll ranges after a change of counts, extents or client size; keeps TopRow/LeftCol within reach.
    void UpdateScrollRange();
    void UpdateEdit();
    // Sets the editor's text into the cell it was loaded for.
    void UpdateText();

    // message handlers
    void WMGetDlgCode(TMessage& message);
    void WMChar(TMessage& message);
    void WMHScroll(TMessage& message);
    void WMVScroll(TMessage& message);
    void WMTimer(TMessage& message);
    void WMSetCursor(TMessage& message);
    void WMSize(TMessage& message);
    void WMCancelMode(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);

    TInplaceEdit* FInplaceEdit = nullptr;  // a child component of the grid, freed with it
    Integer FInplaceCol = -1;              // the cell the editor was loaded for
    Integer FInplaceRow = -1;

private:
    void ChangeSize(Integer newColCount, Integer newRowCount);
    void Initialize();
    void MoveCurrent(Integer col, Integer row, bool moveAnchor, bool show);
    void MoveAnchor(const TGridCoord& anchor);
    void ClampInView(const TGridCoord& coord);
    void SelectionMoved(const TGridRect& oldSelection);
    void TopLeftMoved(const TGridCoord& oldTopLeft);
    void ScrollData(const TGridCoord& oldTopLeft);
    TGridCoord MaxTopLeft();
    // oldTopLeft: the view before the change, so a view moved by it is announced once.
    void UpdateScrollRange(const TGridCoord& oldTopLeft);
    void UpdateScrollPos();
    void ScrollBarMessage(Integer bar, Integer code, Integer pos);
    // Writes the editor's text back and hides it; refocus hands the focus from the editor to the grid.
    void HideEdit(bool refocus = true);
    void LoadEditor();
    TGridOptions EffectiveOptions() const;
    TGridCoord CalcCoordFromPoint(Integer x, Integer y, const TGridDrawInfo& info) const;
    void PressCell(const TGridCoord& hit, TShiftState shift);
    void PressFixed(const TGridCoord& hit, Integer x, Integer y);
    void SelectTo(Integer x, Integer y);
    void StartPendingMove(Integer x, Integer y);
    void DrawLines(const TGridDrawInfo& info, bool horz, bool vert, TGridCoord first, RECT area, TColor color);
    void DrawCells(const TGridDrawInfo& info,
                   TGridCoord first,
                   POINT start,
                   RECT stop,
                   TColor color,
                   TGridDrawState base);
    void DrawSizingLine(const TGridDrawInfo& info);
    void DrawMove();
    void EndState();
    bool EditorKey(Word key);
    void CtrlNavigation(Word key, const TGridDrawInfo& info, TGridCoord& current, TGridCoord& topLeft);
    void Navigation(Word key, const TGridDrawInfo& info, TGridCoord& current, TGridCoord& topLeft);
    // The next (previous) cell in reading order, wrapping at the grid's ends.
    TGridCoord TabStep(TGridCoord cell, bool backwards) const;
    void MoveAndScroll(Integer x, Integer y);
    Integer NewSizeAfterSizing(const TGridDrawInfo& info);
    bool IsDesigning() const { return InState(csDesigning); }

    Integer FColCount = 5;
    Integer FRowCount = 5;
    Integer FFixedCols = 1;
    Integer FFixedRows = 1;
    TGridExtents FColWidths;
    TGridExtents FRowHeights;
    Integer FGridLineWidth = 1;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    TGridOptions FOptions = kDefaultGridOptions;
    TGridOptions FDesignOptionsBoost = Bit(goColSizing) | Bit(goRowSizing);
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    bool FVirtualView = false;
    bool FSaveCellExtents = true;
    TGridCoord FCurrent{1, 1};
    TGridCoord FAnchor{1, 1};
    TGridCoord FTopLeft{1, 1};
    bool FEditorMode = false;
    TGridState FGridState = gsNormal;
    // Sizing: the cell whose far line moves, the line's position and the press's distance from it.
    Integer FSizingIndex = 0;
    Integer FSizingPos = 0;
    Integer FSizingOfs = 0;
    // Moving: the header pressed, where it would go, and whether the drag threshold was passed.
    Integer FMoveIndex = 0;
    Integer FMovePos = 0;
    POINT FMoveStart{};
    bool FMovePending = false;
    bool FMoveDrawn = false;
    TGridState FPendingState = gsNormal;
};

// The grid with its events; cells are painted by OnDrawCell.
class TCustomDrawGrid : public TCustomGrid {
    HX_CLASS(TCustomDrawGrid, TCustomGrid)
public:
    explicit TCustomDrawGrid(TComponent* owner) : TCustomGrid(owner) {}

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TGetEditEvent OnGetEditMask;
    TNotifyEvent OnTopLeftChanged;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;

protected:
    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override;
    bool SelectCell(Integer col, Integer row) override;
    String GetEditText(Integer col, Integer row) override;
    void SetEditText(Integer col, Integer row, const String& value) override;
    String GetEditMask(Integer col, Integer row) override;
    void TopLeftChanged() override;
    void ColumnMoved(Integer fromIndex, Integer toIndex) override;
    void RowMoved(Integer fromIndex, Integer toIndex) override;
};

class TDrawGrid : public TCustomDrawGrid {
    HX_CLASS(TDrawGrid, TCustomDrawGrid)
public:
    explicit TDrawGrid(TComponent* owner) : TCustomDrawGrid(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};
