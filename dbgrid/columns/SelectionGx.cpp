// SelectionGx.cpp - the selection kinds, the bookmark list, selected columns, the cell rectangle and the
// scroll-bar settings.
#include "dbgrid/columns/SelectionGx.h"

#include <algorithm>

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"
#include "dbgrid/tools/GridletNRV.h"
#include "platform/rtl/FormatText.h"

HX_CLASS_IMPL_DESCRIBED(TDBGridGxScrollBar)
HX_CLASS_IMPL_DESCRIBED(TVertDBGridGxScrollBar)

// ---- the selection

TDBGridGxSelection::TDBGridGxSelection(TCustomDBGridGx* grid)
    : FGrid(grid),
      FColumns(std::make_unique<TDBGridGxSelectionCols>(grid)),
      FRect(std::make_unique<TDBGridGxSelectionRect>(grid)) {}

TDBGridGxSelection::~TDBGridGxSelection() = default;

TBookmarkListGx* TDBGridGxSelection::RowsList() const { return FGrid->SelectedRows(); }

void TDBGridGxSelection::SelectionChanged() { FGrid->SelectionChanged(); }

bool TDBGridGxSelection::IsDataCellSelected(Integer dataCol, TBookmark bookmark) const {
    switch (FKind) {
        case gxsRecords:
            return RowsList()->IndexOfMark(bookmark) >= 0;
        case gxsRectangle:
            return dataCol >= 0 && FRect->CellSelected(dataCol, bookmark);
        case gxsColumns:
            return dataCol >= 0 && dataCol < FGrid->Columns()->Count() &&
                   FColumns->Contains(FGrid->Columns()->ColumnAt(dataCol));
        case gxsAll:
            return true;
        default:
            return false;
    }
}

void TDBGridGxSelection::Reset() {
    TScopeExit finish{[this] {
        FKind = gxsNone;
        if (FGrid->HasOption(gxAlwaysShowEditor) && FGrid->KeepsEditorShown()) FGrid->ShowEditorGx();
    }};
    switch (FKind) {
        case gxsRecords:
            RowsList()->RemoveAll();
            break;
        case gxsRectangle:
            FRect->RemoveAll();
            break;
        case gxsColumns:
            FColumns->RemoveAll();
            break;
        case gxsAll:
            FGrid->Invalidate();
            break;
        default:
            break;
    }
}

void TDBGridGxSelection::SelectEverything() {
    if (FKind == gxsAll) return;
    if (FKind != gxsNone) Reset();
    FKind = gxsAll;
    FGrid->Invalidate();
    SelectionChanged();
}

void TDBGridGxSelection::ChangeKind(TDBGridGxSelectionKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    FGrid->RefreshEditor();
}

void TDBGridGxSelection::DropIfEmpty() {
    if ((FKind == gxsRecords && RowsList()->SelectedCount() == 0) || (FKind == gxsColumns && FColumns->Count() == 0)) {
        FKind = gxsNone;
        FGrid->Invalidate();
    }
}

void TDBGridGxSelection::DataLinkActivated(bool active) {
    RowsList()->DataLinkActivated(active);
    Reset();
}

TGridRect TDBGridGxSelection::SelectionGridRect() {
    switch (FKind) {
        case gxsRecords:
            return RowsList()->MarkedGridRect();
        case gxsRectangle:
            return FRect->RectGridRect();
        case gxsColumns:
            return FColumns->ColumnsGridRect();
        case gxsAll:
            return MakeGridRect(0, 0, FGrid->ColCount(), FGrid->RowCount());
        default:
            return EmptyGridRect();
    }
}

// ---- bookmark list

TBookmarkListGx::~TBookmarkListGx() {
    FMarks.clear();
    if (FGrid->Selection()) FGrid->Selection()->DropIfEmpty();
}

Integer TBookmarkListGx::CompareMarks(TBookmark a, TBookmark b) const {
    return CompareDataSetBookmarks(FGrid->DataLink()->DataSet(), a, b);
}

TBookmark TBookmarkListGx::CurrentMark() const {
    if (!FLinkActive) ThrowGridError(LoadResString(SDataSetClosedGx));
    return FGrid->DataLink()->DataSet()->Bookmark();
}

bool TBookmarkListGx::LocateMark(TBookmark bookmark, Integer& index) {
    if (FCacheValid && bookmark == FCacheMark && FCacheIndex >= 0) {
        index = FCacheIndex;
        return FCacheFound;
    }
    Integer low = 0, high = Integer(FMarks.size()) - 1;
    bool found = false;
    while (low <= high) {
        const Integer middle = (low + high) / 2;
        const Integer c = CompareMarks(FMarks[size_t(middle)], bookmark);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                found = true;
                low = middle;
            }
        }
    }
    index = low;
    FCacheMark = bookmark;
    FCacheIndex = low;
    FCacheFound = found;
    FCacheValid = true;
    return found;
}

Integer TBookmarkListGx::IndexOfMark(TBookmark bookmark) {
    Integer index = -1;
    return LocateMark(bookmark, index) ? index : -1;
}

bool TBookmarkListGx::IsCurrentRowMarked() { return FLinkActive && IndexOfMark(CurrentMark()) >= 0; }

void TBookmarkListGx::MarkCurrentRow(bool select) {
    const TBookmark mark = CurrentMark();
    Integer index = 0;
    if (LocateMark(mark, index) == select) return;
    if (select)
        FMarks.insert(FMarks.begin() + index, mark);
    else
        FMarks.erase(FMarks.begin() + index);
    Changed();
    FGrid->InvalidateGridRow(FGrid->Row());
    TDBGridGxSelection* selection = FGrid->Selection();
    if (selection->Kind() != gxsRecords && !FMarks.empty()) {
        const std::vector<TBookmark> kept = FMarks;
        selection->Reset();
        FMarks = kept;
        Changed();
        selection->SetKind(gxsRecords);
    }
    selection->DropIfEmpty();
    selection->SelectionChanged();
}

void TBookmarkListGx::RemoveAll() {
    if (FMarks.empty()) return;
    FMarks.clear();
    Changed();
    FGrid->Selection()->DropIfEmpty();
    FGrid->Invalidate();
    FGrid->Selection()->SelectionChanged();
}

void TBookmarkListGx::DeleteMarkedRecords() {
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    SettleRecordGx(dataSet);
    TControlsDisabledGx disabled(dataSet);
    while (!FMarks.empty()) {
        dataSet->GotoBookmark(FMarks.back());
        dataSet->Delete();
        FMarks.pop_back();
        Changed();
    }
    FGrid->Selection()->DropIfEmpty();
}

void TBookmarkListGx::DataLinkActivated(bool active) {
    FMarks.clear();
    Changed();
    FLinkActive = active;
}

TGridRect TBookmarkListGx::MarkedGridRect() {
    if (!FGrid->DataLink()->Active() || FMarks.empty()) return EmptyGridRect();
    Integer first = -1, last = -1, top = 0, bottom = 0;
    FGrid->VisibleRecordRows(top, bottom);
    for (Integer row = top; row <= bottom; ++row) {
        TRecordPeekGx peek(FGrid, row);
        if (IndexOfMark(FGrid->DataLink()->DataSet()->Bookmark()) < 0) continue;
        if (first < 0) first = row;
        last = row;
    }
    if (first < 0) return EmptyGridRect();
    return MakeGridRect(0, FGrid->FirstDataRow() + first, FGrid->ColCount() - 1, FGrid->FirstDataRow() + last);
}

// ---- selected columns

void TDBGridGxSelectionCols::Repaint(TColumnGx* column) {
    FGrid->InvalidateColumnArea(FGrid->DataColToGridCol(column->Index()));
}

void TDBGridGxSelectionCols::AddInOrder(TColumnGx* column) {
    for (Integer i = 0; i < Count(); ++i)
        if (ColumnAt(i)->Index() > column->Index()) return Insert(i, column);
    Add(column);
}

void TDBGridGxSelectionCols::RemoveAll() {
    for (TColumnGx* column : Items())
        Repaint(column);
    Clear();
    FAnchor = nullptr;
    FGrid->Selection()->SelectionChanged();
}

void TDBGridGxSelectionCols::ToggleColumn(TColumnGx* column) {
    TDBGridGxSelection* selection = FGrid->Selection();
    if (selection->Kind() != gxsColumns && selection->Kind() != gxsNone) selection->Reset();
    if (Contains(column))
        Remove(column);
    else
        AddInOrder(column);
    Repaint(column);
    FAnchor = FShiftColumn = column;
    selection->ChangeKind(Count() > 0 ? gxsColumns : gxsNone);
    FShiftSelected.Clear();
    selection->SelectionChanged();
}

void TDBGridGxSelectionCols::SelectColumn(TColumnGx* column, bool keepOthers) {
    TDBGridGxSelection* selection = FGrid->Selection();
    if (selection->Kind() != gxsColumns && selection->Kind() != gxsNone) selection->Reset();
    if (!keepOthers) {
        for (TColumnGx* other : Items())
            Repaint(other);
        Clear();
    }
    if (!Contains(column)) AddInOrder(column);
    Repaint(column);
    FAnchor = FShiftColumn = column;
    selection->ChangeKind(gxsColumns);
    FShiftSelected.Clear();
    selection->SelectionChanged();
}

void TDBGridGxSelectionCols::ExtendByShift(TColumnGx* target) {
    if (!FAnchor) {
        SelectColumn(target, true);
        FAnchor = target;
        return;
    }
    TDBGridColumnsGx* columns = FGrid->Columns();
    const Integer a = FAnchor->Index();
    const Integer s = FShiftColumn ? FShiftColumn->Index() : a;
    const Integer t = target->Index();
    const bool anchorSelected = Contains(FAnchor);
    // The walk: from start towards end, switching from shrink to extend at switchAt (-1: never).
    Integer start = s, end = t, switchAt = -1;
    bool extend = true;
    if (a == s) {
        start = a;
    } else if (t == s) {
        start = end = t;
    } else if (a < s && t < s) {
        extend = false;
        if (t < a)
            switchAt = a;
        else
            end = t + 1;
    } else if (a > s && t > s) {
        extend = false;
        if (a < t)
            switchAt = a;
        else
            end = t - 1;
    }
    const Integer step = end >= start ? 1 : -1;
    for (Integer i = start;; i += step) {
        if (i == switchAt) extend = true;
        TColumnGx* c = columns->ColumnAt(i);
        bool changed = false, passed = false;
        if (extend) {
            if (anchorSelected && !Contains(c) && c->Visible()) {
                AddInOrder(c);
                FShiftSelected.Add(c);
                changed = true;
            } else if (!anchorSelected && Contains(c) && c != FAnchor) {
                Remove(c);
                FShiftSelected.Add(c);
                changed = true;
            }
            passed = changed;
        } else if (!anchorSelected) {
            passed = !Contains(c) && c->Visible();
            if (passed && FShiftSelected.Contains(c)) {
                AddInOrder(c);
                FShiftSelected.Remove(c);
            }
        } else {
            passed = Contains(c) && c != FAnchor;
            if (passed && FShiftSelected.Contains(c)) {
                Remove(c);
                FShiftSelected.Remove(c);
            }
        }
        if (passed) {
            Repaint(c);
            FGrid->Selection()->SelectionChanged();
        }
        if (i == end) break;
    }
    FShiftColumn = target;
    FGrid->Selection()->ChangeKind(Count() > 0 ? gxsColumns : gxsNone);
}

void TDBGridGxSelectionCols::Revalidate() {
    TDBGridColumnsGx* columns = FGrid->Columns();
    auto& items = Items();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](TColumnGx* c) {
                                   for (Integer i = 0; i < columns->Count(); ++i)
                                       if (columns->ColumnAt(i) == c) return false;
                                   return true;
                               }),
                items.end());
    std::sort(items.begin(), items.end(), [](TColumnGx* x, TColumnGx* y) { return x->Index() < y->Index(); });
}

TGridRect TDBGridGxSelectionCols::ColumnsGridRect() const {
    if (Count() == 0) return EmptyGridRect();
    Integer low = ColumnAt(0)->Index(), high = low;
    for (TColumnGx* c : Items()) {
        low = std::min(low, c->Index());
        high = std::max(high, c->Index());
    }
    return MakeGridRect(FGrid->DataColToGridCol(low), 0, FGrid->DataColToGridCol(high), FGrid->RowCount());
}

// ---- the rectangle

bool TDBGridGxSelectionRect::CanQuery() const {
    TDataSource* source = FGrid->DataSource();
    return source && source->DataSet() && FGrid->DataLink()->Active();
}

void TDBGridGxSelectionRect::CheckQuery(const char* accessor) const {
    if (!CanQuery()) ThrowGridError(Format(LoadResString(SRectAccessorErrorGx), {String(accessor)}));
}

TBookmark TDBGridGxSelectionRect::TopRowMark() const {
    CheckQuery("TopRowMark");
    return FGrid->SelectedRows()->CompareMarks(FAnchor.Bookmark, FShift.Bookmark) <= 0 ? FAnchor.Bookmark
                                                                                       : FShift.Bookmark;
}

TBookmark TDBGridGxSelectionRect::GetBottomRow() const {
    if (!CanQuery()) ThrowGridError("Error in TDBGridGxSelectionRect.GetBottomRow");
    return FGrid->SelectedRows()->CompareMarks(FAnchor.Bookmark, FShift.Bookmark) < 0 ? FShift.Bookmark
                                                                                      : FAnchor.Bookmark;
}

Integer TDBGridGxSelectionRect::LeftColumnIndex() const {
    CheckQuery("LeftColumnIndex");
    return std::min(FAnchor.Col, FShift.Col);
}

Integer TDBGridGxSelectionRect::RightColumnIndex() const {
    CheckQuery("RightColumnIndex");
    return std::max(FAnchor.Col, FShift.Col);
}

bool TDBGridGxSelectionRect::CellSelected(Integer col, TBookmark bookmark) const {
    if (!CanQuery()) ThrowGridError(LoadResString(SCellSelectedErrorGx));
    const TBookmarkListGx* marks = FGrid->SelectedRows();
    return marks->CompareMarks(TopRowMark(), bookmark) <= 0 && marks->CompareMarks(bookmark, GetBottomRow()) <= 0 &&
           LeftColumnIndex() <= col && col <= RightColumnIndex();
}

void TDBGridGxSelectionRect::RemoveAll() {
    FAnchor = FShift = TSelectionCellGx{};
    FGrid->Invalidate();
    FGrid->Selection()->SelectionChanged();
}

void TDBGridGxSelectionRect::SpanTo(Integer col, TBookmark bookmark, bool extend) {
    TDBGridGxSelection* selection = FGrid->Selection();
    if (selection->Kind() != gxsRectangle && selection->Kind() != gxsNone) selection->Reset();
    const TSelectionCellGx oldAnchor = FAnchor, oldShift = FShift;
    if (FAnchor.Col < 0 || !extend) FAnchor = TSelectionCellGx{col, bookmark};
    FShift = TSelectionCellGx{col, bookmark};
    if (!(FAnchor == FShift))
        selection->SetKind(gxsRectangle);
    else if (selection->Kind() == gxsRectangle)
        selection->SetKind(gxsNone);
    if (!FGrid->HandleAllocated()) return;
    const RECT oldBox = oldAnchor.Col >= 0 ? ScreenBoxOf(oldAnchor.Col, oldAnchor.Bookmark, oldShift.Col,
                                                         oldShift.Bookmark)
                                           : RECT{};
    const RECT newBox = ScreenBoxOf(FAnchor.Col, FAnchor.Bookmark, FShift.Col, FShift.Bookmark);
    for (const RECT& part : SplitRectDifference(oldBox, newBox))
        if (!IsRectEmpty(&part)) InvalidateRect(FGrid->Handle(), &part, FALSE);
    selection->SelectionChanged();
}

Integer TDBGridGxSelectionRect::BufferRowOfMark(TBookmark mark) const {
    TGridDataLinkGx* link = FGrid->DataLink();
    for (Integer i = 0; i < link->RecordCount(); ++i) {
        link->SetActiveRecord(i);
        if (link->DataSet()->Bookmark() == mark) return i;
    }
    return link->RecordCount();
}

RECT TDBGridGxSelectionRect::ScreenBoxOf(Integer col1, TBookmark mark1, Integer col2, TBookmark mark2) {
    if (col1 > col2) std::swap(col1, col2);
    if (FGrid->SelectedRows()->CompareMarks(mark1, mark2) > 0) std::swap(mark1, mark2);
    TGridDataLinkGx* link = FGrid->DataLink();
    const Integer saved = link->ActiveRecord();
    TScopeExit restore{[link, saved] { link->SetActiveRecord(saved); }};
    Integer top = 0, bottom = 0;
    if (link->RecordCount() > 0) {
        link->SetActiveRecord(0);
        const TBookmark first = link->DataSet()->Bookmark();
        link->SetActiveRecord(link->RecordCount() - 1);
        const TBookmark last = link->DataSet()->Bookmark();
        const TBookmarkListGx* marks = FGrid->SelectedRows();
        top = marks->CompareMarks(mark1, first) < 0 ? 0 : BufferRowOfMark(mark1);
        bottom = marks->CompareMarks(mark2, last) <= 0 ? BufferRowOfMark(mark2) : FGrid->VisibleDataRowCount();
    }
    return FGrid->CellBlockRect(FGrid->DataColToGridCol(col1), FGrid->FirstDataRow() + top,
                                FGrid->DataColToGridCol(col2), FGrid->FirstDataRow() + bottom);
}

TGridRect TDBGridGxSelectionRect::RectGridRect() {
    TGridDataLinkGx* link = FGrid->DataLink();
    if (!link->Active()) return EmptyGridRect();
    const TBookmark topMark = TopRowMark(), bottomMark = GetBottomRow();
    const TBookmarkListGx* marks = FGrid->SelectedRows();
    Integer top = -1, bottom = -1;
    const Integer saved = link->ActiveRecord();
    for (Integer i = 0; i < link->RecordCount(); ++i) {
        link->SetActiveRecord(i);
        const TBookmark mark = link->DataSet()->Bookmark();
        if (top < 0 && marks->CompareMarks(mark, topMark) >= 0) top = i;
        if (marks->CompareMarks(mark, bottomMark) <= 0) bottom = i;
    }
    link->SetActiveRecord(saved);
    if (top < 0 || bottom < 0) return EmptyGridRect();
    return MakeGridRect(FGrid->DataColToGridCol(LeftColumnIndex()), FGrid->FirstDataRow() + top,
                        FGrid->DataColToGridCol(RightColumnIndex()), FGrid->FirstDataRow() + bottom);
}

// ---- the difference of two boxes

std::array<RECT, 4> SplitRectDifference(const RECT& a, const RECT& b) {
    std::array<RECT, 4> parts{};
    RECT cut;
    if (!IntersectRect(&cut, &a, &b)) {
        parts[0] = a;
        parts[1] = b;
        return parts;
    }
    RECT all;
    UnionRect(&all, &a, &b);
    auto inside = [&](POINT p) {
        return (p.x >= a.left && p.x <= a.right && p.y >= a.top && p.y <= a.bottom) ||
               (p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom);
    };
    // A band along an edge of the union from its three points; false when it stays empty.
    auto band = [&](POINT p1, POINT p2, POINT p3, RECT& r) {
        POINT from{}, to{};
        if (inside(p1)) {
            from = p1;
            to = inside(p3) ? p3 : p2;
        } else if (inside(p2)) {
            from = p2;
            to = p3;
        } else {
            return false;
        }
        r = RECT{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
        return true;
    };
    if (band({all.left, all.top}, {all.left, cut.top}, {all.left, cut.bottom}, parts[0])) parts[0].right = cut.left;
    if (band({cut.left, all.top}, {cut.right, all.top}, {all.right, all.top}, parts[1])) parts[1].bottom = cut.top;
    if (band({all.right, cut.top}, {all.right, cut.bottom}, {all.right, all.bottom}, parts[2])) parts[2].left = cut.right;
    if (band({all.left, all.bottom}, {cut.left, all.bottom}, {cut.right, all.bottom}, parts[3])) parts[3].top = cut.bottom;
    for (RECT& part : parts)
        if (part.right <= part.left || part.bottom <= part.top) part = RECT{};
    return parts;
}

// ---- scroll-bar settings

TDBGridGxScrollBar::TDBGridGxScrollBar(TCustomDBGridGx* grid, Integer kind) : FGrid(grid), FKind(kind) {}

TDBGridGxScrollBar::~TDBGridGxScrollBar() {
    if (FExtScrollBar && FSavedWndProc) FExtScrollBar->WindowProc = FSavedWndProc;
}

void TDBGridGxScrollBar::Describe(TClassInfoBuilder& b) {
    b.Property("ExtScrollBar", &TDBGridGxScrollBar::ExtScrollBar, &TDBGridGxScrollBar::SetExtScrollBar);
    b.Property("Tracking", &TDBGridGxScrollBar::Tracking, &TDBGridGxScrollBar::SetTracking).Default(false);
    b.Property("Visible", &TDBGridGxScrollBar::Visible, &TDBGridGxScrollBar::SetVisible).Default(true);
}

void TVertDBGridGxScrollBar::Describe(TClassInfoBuilder& b) {
    b.Property("Visible", &TDBGridGxScrollBar::Visible, &TDBGridGxScrollBar::SetVisible).Stored(false);
    b.Property("VisibleMode", &TDBGridGxScrollBar::VisibleMode, &TDBGridGxScrollBar::SetVisibleMode)
        .Default(sbAutoShowGx);
}

void TDBGridGxScrollBar::Assign(TPersistent* source) {
    if (!source || !source->Is<TDBGridGxScrollBar>()) return TPersistent::Assign(source);
    auto* other = static_cast<TDBGridGxScrollBar*>(source);
    SetVisible(other->Visible());
    SetTracking(other->FTracking);
    SetExtScrollBar(other->FExtScrollBar);
}

void TDBGridGxScrollBar::SetVisible(bool value) {
    SetVisibleMode(value ? sbAutoShowGx : sbNeverShowGx);
    if (FExtScrollBar) FExtScrollBar->SetVisible(value);
}

void TDBGridGxScrollBar::SetVisibleMode(TScrollBarVisibleModeGx value) {
    if (value == FVisibleMode) return;
    FVisibleMode = value;
    if (FKind == 1) FGrid->RefreshVertScrollBar();
    FGrid->LayoutChanged();
}

void TDBGridGxScrollBar::SetExtScrollBar(TScrollBar* value) {
    if (value == FExtScrollBar) return;
    const bool designing = FGrid->InState(csDesigning);
    // A bar that another grid took has another window procedure than its own (the TControl one).
    if (value && !designing &&
        !(value->WindowProc == TWndMethod::Of<&TControl::WndProc>(static_cast<TControl*>(value))))
        throw Exception(Format(LoadResString(SScrollBarAttachedGx), {value->Name()}));
    if (FExtScrollBar && !designing && FSavedWndProc) FExtScrollBar->WindowProc = FSavedWndProc;
    FExtScrollBar = value;
    FSavedWndProc = {};
    if (value) {
        value->FreeNotification(FGrid);
        if (!designing) {
            FSavedWndProc = value->WindowProc;
            value->WindowProc = TWndMethod::Of<&TDBGridGxScrollBar::BarWndProc>(this);
        }
        value->SetVisible(Visible());
    }
    if (FGrid->InState(csDestroying)) return;
    if (FKind == 1 && FGrid->HandleAllocated()) FGrid->RefreshVertScrollBar();
    if (FGrid->HandleAllocated()) FGrid->LayoutChanged();
}

void TDBGridGxScrollBar::BarWndProc(TMessage& message) {
    if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL)
        FGrid->Perform(FKind == 0 ? WM_HSCROLL : WM_VSCROLL, message.WParam, message.LParam);
    if (FSavedWndProc) FSavedWndProc(message);
}

bool TDBGridGxScrollBar::ShouldBeShown() const {
    if (FExtScrollBar) return FExtScrollBar->Visible();
    if (!Visible() || !FGrid->HandleAllocated()) return false;
    const LONG style = GetWindowLongW(const_cast<TCustomDBGridGx*>(FGrid)->Handle(), GWL_STYLE);
    return style & (FKind == 1 ? WS_VSCROLL : WS_HSCROLL);
}

bool TDBGridGxScrollBar::ReadScrollInfo(SCROLLINFO& info) const {
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (FExtScrollBar) return GetScrollInfo(FExtScrollBar->Handle(), SB_CTL, &info);
    return GetScrollInfo(const_cast<TCustomDBGridGx*>(FGrid)->Handle(), FKind == 1 ? SB_VERT : SB_HORZ, &info);
}
