// SelectionGx.h - the grid's selection: exactly one of nothing, a set of records (a bookmark list in the
// data set's record order, searched by halving), a rectangle of cells (two corner cells given by data
// column and bookmark), whole columns (in collection order), or everything. Records are named by their
// bookmarks, never by rows, so a selection survives scrolling. Also the grid's scroll-bar settings.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dbgrid/columns/GridGxTypes.h"
#include "platform/ui/ScrollBar.h"

class TBookmarkListGx {
public:
    explicit TBookmarkListGx(TCustomDBGridGx* grid) : FGrid(grid) {}
    ~TBookmarkListGx();

    Integer SelectedCount() const { return Integer(FMarks.size()); }
    TBookmark BookmarkAt(Integer index) const { return FMarks.at(size_t(index)); }
    const std::vector<TBookmark>& Bookmarks() const { return FMarks; }
    Integer CompareMarks(TBookmark a, TBookmark b) const;
    // The current record's bookmark; the grid error for a closed data set.
    TBookmark CurrentMark() const;
    bool IsCurrentRowMarked();
    // Found, with index the place of the bookmark or where it belongs.
    bool LocateMark(TBookmark bookmark, Integer& index);
    Integer IndexOfMark(TBookmark bookmark);
    void MarkCurrentRow(bool select);
    void RemoveAll();
    void DeleteMarkedRecords();
    void DataLinkActivated(bool active);
    TGridRect MarkedGridRect();

private:
    void Changed() { FCacheValid = false; }

    TCustomDBGridGx* FGrid;
    std::vector<TBookmark> FMarks;
    TBookmark FCacheMark = 0;
    Integer FCacheIndex = -1;
    bool FCacheFound = false;
    bool FCacheValid = false;
    bool FLinkActive = false;
};

class TDBGridGxSelectionCols : public TColumnsGxList {
public:
    explicit TDBGridGxSelectionCols(TCustomDBGridGx* grid) : FGrid(grid) {}
    void AddInOrder(TColumnGx* column);
    void RemoveAll();
    void ToggleColumn(TColumnGx* column);
    void SelectColumn(TColumnGx* column, bool keepOthers);
    void ExtendByShift(TColumnGx* target);
    // Drops columns no longer in the grid and sorts the rest by collection index.
    void Revalidate();
    TGridRect ColumnsGridRect() const;
    TColumnGx* Anchor() const { return FAnchor; }

private:
    void Repaint(TColumnGx* column);
    TCustomDBGridGx* FGrid;
    TColumnGx* FAnchor = nullptr;
    TColumnGx* FShiftColumn = nullptr;
    TColumnsGxList FShiftSelected;
};

struct TSelectionCellGx {
    Integer Col = -1;
    TBookmark Bookmark = 0;
    bool operator==(const TSelectionCellGx&) const = default;
};

class TDBGridGxSelectionRect {
public:
    explicit TDBGridGxSelectionRect(TCustomDBGridGx* grid) : FGrid(grid) {}
    bool CanQuery() const;
    bool CellSelected(Integer col, TBookmark bookmark) const;
    TBookmark TopRowMark() const;
    TBookmark GetBottomRow() const;
    Integer LeftColumnIndex() const;
    Integer RightColumnIndex() const;
    void SpanTo(Integer col, TBookmark bookmark, bool extend);
    void RemoveAll();
    RECT ScreenBoxOf(Integer col1, TBookmark mark1, Integer col2, TBookmark mark2);
    TGridRect RectGridRect();
    const TSelectionCellGx& AnchorCell() const { return FAnchor; }
    const TSelectionCellGx& ShiftCell() const { return FShift; }

private:
    void CheckQuery(const char* accessor) const;
    Integer BufferRowOfMark(TBookmark mark) const;

    TCustomDBGridGx* FGrid;
    TSelectionCellGx FAnchor;
    TSelectionCellGx FShift;
};

class TDBGridGxSelection {
public:
    explicit TDBGridGxSelection(TCustomDBGridGx* grid);
    ~TDBGridGxSelection();
    TDBGridGxSelectionKind Kind() const { return FKind; }
    void SetKind(TDBGridGxSelectionKind kind) { FKind = kind; }
    TDBGridGxSelectionCols* Columns() const { return FColumns.get(); }
    TDBGridGxSelectionRect* Rect() const { return FRect.get(); }
    TBookmarkListGx* RowsList() const;

    bool IsDataCellSelected(Integer dataCol, TBookmark bookmark) const;
    void Reset();
    void SelectEverything();
    void ChangeKind(TDBGridGxSelectionKind kind);
    void DropIfEmpty();
    void DataLinkActivated(bool active);
    TGridRect SelectionGridRect();
    virtual void SelectionChanged();

private:
    TCustomDBGridGx* FGrid;
    TDBGridGxSelectionKind FKind = gxsNone;
    std::unique_ptr<TDBGridGxSelectionCols> FColumns;
    std::unique_ptr<TDBGridGxSelectionRect> FRect;
};

// The parts of the union of a and b that lie in only one of them (up to four rectangles, empty ones
// all zero).
std::array<RECT, 4> SplitRectDifference(const RECT& a, const RECT& b);

class TDBGridGxScrollBar : public TPersistent {
    HX_CLASS(TDBGridGxScrollBar, TPersistent)
public:
    TDBGridGxScrollBar(TCustomDBGridGx* grid, Integer kind);
    ~TDBGridGxScrollBar() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    Integer Kind() const { return FKind; }
    TScrollBar* ExtScrollBar() const { return FExtScrollBar; }
    void SetExtScrollBar(TScrollBar* value);
    bool Tracking() const { return FTracking; }
    void SetTracking(bool value) { FTracking = value; }
    bool Visible() const { return FVisibleMode != sbNeverShowGx; }
    void SetVisible(bool value);
    TScrollBarVisibleModeGx VisibleMode() const { return FVisibleMode; }
    void SetVisibleMode(TScrollBarVisibleModeGx value);
    bool ShouldBeShown() const;
    bool ReadScrollInfo(SCROLLINFO& info) const;

private:
    void BarWndProc(TMessage& message);

    TCustomDBGridGx* FGrid;
    Integer FKind;
    TScrollBar* FExtScrollBar = nullptr;  // watched by the grid
    TWndMethod FSavedWndProc;
    bool FTracking = false;
    TScrollBarVisibleModeGx FVisibleMode = sbAutoShowGx;
};

class TVertDBGridGxScrollBar : public TDBGridGxScrollBar {
    HX_CLASS(TVertDBGridGxScrollBar, TDBGridGxScrollBar)
public:
    explicit TVertDBGridGxScrollBar(TCustomDBGridGx* grid) : TDBGridGxScrollBar(grid, 1) {}
    static void Describe(TClassInfoBuilder& builder);
};
