// Grids.cpp - TCustomGrid: counts, current cell and selection, scrolling, the paint walk, keys, the mouse
// (selecting, sizing, moving) and the editor's life cycle; TCustomDrawGrid's events and TDrawGrid's
// published properties. Axis arithmetic is GridDrawInfo.cpp's, the editor InplaceEdit.cpp's.
//
// Grid states (GridState), entered by a left press, left by the release or WM_CANCELMODE:
//   gsNormal --press on a scrolling cell, editing off--> gsSelecting                 [PressCell]
//   gsNormal --press on a line in the fixed band-------> gsColSizing | gsRowSizing    [MouseDown]
//   gsNormal --press on a header, past the drag distance--> gsColMoving | gsRowMoving [StartPendingMove]
//   any      --release | WM_CANCELMODE------------------> gsNormal                    [MouseUp, EndState]
//
// Editor life cycle (docs/base-grid.md):
//   hidden --ShowEditor/UpdateEdit (CanEditShow)--> loaded over the cell, EditorMode     [LoadEditor, Move]
//   shown  --HideEditor | cell move | Enter | F2--> text written back --> hidden         [HideEdit]
//   shown  --Escape--> text restored --> written back --> hidden                          [KeyDown]
#include "platform/ui/Grids.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/Reader.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/Application.h"
#include "platform/ui/InplaceEdit.h"

HX_RESOURCESTRING(SGridIndexOutOfRange, "Grid index out of range")
HX_RESOURCESTRING(SFixedColTooBig, "Fixed column count must be less than column count")
HX_RESOURCESTRING(SFixedRowTooBig, "Fixed row count must be less than row count")

HX_CLASS_IMPL(TCustomGrid)
HX_CLASS_IMPL(TCustomDrawGrid)
HX_COMPONENT_IMPL(TDrawGrid)

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollTimerMs = 60;
constexpr Integer kThumbScale = 127;  // scroll bar positions run 0..127 whatever the count
constexpr Integer kSizingSlack = 2;   // pixels either side of a line that start sizing

[[noreturn]] void InvalidGridOp(const TResourceString& text) { throw EInvalidGridOperation(LoadResString(text)); }

TGridRect NormalRect(const TGridCoord& a, const TGridCoord& b) {
    return TGridRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Clamps to [low, high]; low wins when the range is empty.
Integer Clamp(Integer value, Integer low, Integer high) { return std::max(low, std::min(value, high)); }

void Restrict(TGridCoord& coord, Integer minX, Integer minY, Integer maxX, Integer maxY) {
    coord.X = Clamp(coord.X, minX, maxX);
    coord.Y = Clamp(coord.Y, minY, maxY);
}

// Index fix-up of a current cell, anchor or editor cell when a column (row) moves.
void MoveAdjust(Integer& pos, Integer from, Integer to) {
    if (pos == from)
        pos = to;
    else if (from < to && pos > from && pos <= to)
        --pos;
    else if (from > to && pos >= to && pos < from)
        ++pos;
}

void InvertLine(HWND wnd, const RECT& r) {
    HDC dc = GetDC(wnd);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
    ReleaseDC(wnd, dc);
}

}  // namespace

// --- construction

const TMessageMap& TCustomGrid::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(WM_GETDLGCODE, TCustomGrid, WMGetDlgCode), HX_ON(WM_CHAR, TCustomGrid, WMChar),
         HX_ON(WM_HSCROLL, TCustomGrid, WMHScroll), HX_ON(WM_VSCROLL, TCustomGrid, WMVScroll),
         HX_ON(WM_TIMER, TCustomGrid, WMTimer), HX_ON(WM_SETCURSOR, TCustomGrid, WMSetCursor),
         HX_ON(WM_SIZE, TCustomGrid, WMSize), HX_ON(WM_CANCELMODE, TCustomGrid, WMCancelMode),
         HX_ON(CM_CANCELMODE, TCustomGrid, WMCancelMode), HX_ON(WM_SETFOCUS, TCustomGrid, WMSetFocus),
         HX_ON(WM_KILLFOCUS, TCustomGrid, WMKillFocus)}};
    return map;
}

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    FControlStyle = Bit(csCaptureMouse) | Bit(csOpaque) | Bit(csDoubleClicks);
    FColWidths.SetDefault(64);
    FColWidths.SetCount(FColCount);
    FRowHeights.SetDefault(24);
    FRowHeights.SetCount(FRowCount);
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
    FWidth = 320;
    FHeight = 120;
    Initialize();
}

TCustomGrid::~TCustomGrid() {
    // The editor calls back into the grid while it goes; free it while the grid is still whole.
    delete FInplaceEdit;
    FInplaceEdit = nullptr;
}

void TCustomGrid::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGrid::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdateScrollRange();
}

void TCustomGrid::Loaded() {
    TCustomControl::Loaded();
    UpdateScrollRange();
}

void TCustomGrid::Initialize() {
    FTopLeft = TGridCoord{FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (HasOption(goRowSelect)) FAnchor.X = FColCount - 1;
}

// --- counts

void TCustomGrid::SetColCount(Integer value) {
    value = std::max(value, 1);
    if (value != FColCount) ShapeChanging();
    if (value <= FFixedCols) FFixedCols = value - 1;
    ChangeSize(value, FRowCount);
}

void TCustomGrid::SetRowCount(Integer value) {
    value = std::max(value, 1);
    if (value != FRowCount) ShapeChanging();
    if (value <= FFixedRows) FFixedRows = value - 1;
    ChangeSize(FColCount, value);
}

void TCustomGrid::SetFixedCols(Integer value) {
    if (value < 0) InvalidGridOp(SGridIndexOutOfRange);
    if (value >= FColCount) InvalidGridOp(SFixedColTooBig);
    ShapeChanging();
    FFixedCols = value;
    Initialize();
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::SetFixedRows(Integer value) {
    if (value < 0) InvalidGridOp(SGridIndexOutOfRange);
    if (value >= FRowCount) InvalidGridOp(SFixedRowTooBig);
    ShapeChanging();
    FFixedRows = value;
    Initialize();
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::ChangeSize(Integer newColCount, Integer newRowCount) {
    const Integer oldColCount = FColCount;
    const Integer oldRowCount = FRowCount;
    if (newColCount == oldColCount && newRowCount == oldRowCount) return;
    FColCount = newColCount;
    FRowCount = newRowCount;
    FColWidths.SetCount(newColCount);
    FRowHeights.SetCount(newRowCount);
    const TGridCoord oldTopLeft = FTopLeft;
    Restrict(FCurrent, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    Restrict(FAnchor, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    Restrict(FTopLeft, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    if (HasOption(goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor.X = FColCount - 1;
    }
    SizeChanged(oldColCount, oldRowCount);
    UpdateScrollRange(oldTopLeft);
    InvalidateGrid();
    UpdateEdit();
}

// --- current cell and selection

Integer TCustomGrid::VisibleColCount() {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return std::max(info.Horz.LastFullVisibleCell - FTopLeft.X + 1, 0);
}

Integer TCustomGrid::VisibleRowCount() {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return std::max(info.Vert.LastFullVisibleCell - FTopLeft.Y + 1, 0);
}

TGridRect TCustomGrid::Selection() const { return NormalRect(FCurrent, FAnchor); }

void TCustomGrid::SetSelection(const TGridRect& value) {
    if (value.Right != FCurrent.X || value.Bottom != FCurrent.Y) ShapeChanging();
    const TGridRect old = Selection();
    FAnchor = TGridCoord{value.Left, value.Top};
    FCurrent = TGridCoord{value.Right, value.Bottom};
    Restrict(FAnchor, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    Restrict(FCurrent, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    SelectionMoved(old);
    UpdateEdit();
}

void TCustomGrid::MoveColRow(Integer col, Integer row, bool moveAnchor, bool show) {
    MoveCurrent(col, row, moveAnchor, show);
}

void TCustomGrid::FocusCell(Integer col, Integer row, bool moveAnchor) {
    MoveCurrent(col, row, moveAnchor, true);
    UpdateEdit();
    Click();
}

void TCustomGrid::MoveCurrent(Integer col, Integer row, bool moveAnchor, bool show) {
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) InvalidGridOp(SGridIndexOutOfRange);
    if (!SelectCell(col, row)) return;
    const TGridRect oldSelection = Selection();
    const TGridCoord oldCurrent = FCurrent;
    // The editor writes back to the cell being left before the current cell changes.
    if (!HasOption(goAlwaysShowEditor)) HideEditor();
    FCurrent = TGridCoord{col, row};
    if (moveAnchor || !HasOption(goRangeSelect)) {
        FAnchor = FCurrent;
        if (HasOption(goRowSelect)) FAnchor.X = FColCount - 1;
    }
    if (HasOption(goRowSelect)) FCurrent.X = FFixedCols;
    if (show) ClampInView(FCurrent);
    SelectionMoved(oldSelection);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TCustomGrid::MoveAnchor(const TGridCoord& anchor) {
    if (!HasOption(goRangeSelect)) {
        MoveCurrent(anchor.X, anchor.Y, true, true);
        return;
    }
    const TGridRect oldSelection = Selection();
    FAnchor = anchor;
    if (HasOption(goRowSelect)) FAnchor.X = FColCount - 1;
    ClampInView(anchor);
    SelectionMoved(oldSelection);
}

void TCustomGrid::ClampInView(const TGridCoord& coord) {
    if (!HandleAllocated()) return;
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord topLeft = FTopLeft;
    // A selected row keeps its horizontal scroll: the current cell's column is only nominal there.
    if (coord.X >= FFixedCols && !HasOption(goRowSelect)) {
        if (coord.X < topLeft.X)
            topLeft.X = coord.X;
        else if (coord.X > info.Horz.LastFullVisibleCell)
            topLeft.X = FirstCellShowing(info.Horz, coord.X);
    }
    if (coord.Y >= FFixedRows) {
        if (coord.Y < topLeft.Y)
            topLeft.Y = coord.Y;
        else if (coord.Y > info.Vert.LastFullVisibleCell)
            topLeft.Y = FirstCellShowing(info.Vert, coord.Y);
    }
    MoveTopLeft(topLeft.X, topLeft.Y);
}

void TCustomGrid::SelectionMoved(const TGridRect& oldSelection) {
    const TGridRect now = Selection();
    if (now == oldSelection) return;
    InvalidateRect(oldSelection);
    InvalidateRect(now);
}

// --- view

void TCustomGrid::MoveTopLeft(Integer left, Integer top) {
    const TGridCoord old = FTopLeft;
    left = Clamp(left, FFixedCols, FColCount - 1);
    top = Clamp(top, FFixedRows, FRowCount - 1);
    if (left == old.X && top == old.Y) return;
    // Pending paints first: the window's pixels are about to move.
    if (HandleAllocated()) Update();
    FTopLeft = TGridCoord{left, top};
    TopLeftMoved(old);
}

void TCustomGrid::TopLeftMoved(const TGridCoord& oldTopLeft) {
    UpdateScrollPos();
    ScrollData(oldTopLeft);
    if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
    TopLeftChanged();
}

// Scrolls the pixels that stay and repaints the strip that comes into view; a jump repaints all.
void TCustomGrid::ScrollData(const TGridCoord& oldTopLeft) {
    if (!HandleAllocated()) return;
    TGridDrawInfo info;
    CalcDrawInfo(info);
    auto distance = [](const TGridAxisDrawInfo& axis, Integer from, Integer to) {
        Integer pixels = 0;
        const Integer room = axis.GridExtent - axis.FixedBoundary;
        for (Integer i = std::min(from, to); i < std::max(from, to) && pixels <= room; ++i)
            pixels += axis.Advance(i);
        return to >= from ? pixels : -pixels;
    };
    const Integer dx = distance(info.Horz, oldTopLeft.X, FTopLeft.X);
    const Integer dy = distance(info.Vert, oldTopLeft.Y, FTopLeft.Y);
    const bool bothAxes = dx != 0 && dy != 0;
    if (bothAxes || std::abs(dx) >= info.Horz.GridExtent - info.Horz.FixedBoundary ||
        std::abs(dy) >= info.Vert.GridExtent - info.Vert.FixedBoundary) {
        Invalidate();
        return;
    }
    RECT area{dx ? info.Horz.FixedBoundary : 0, dy ? info.Vert.FixedBoundary : 0, info.Horz.GridExtent,
              info.Vert.GridExtent};
    ScrollWindowEx(FHandle, -dx, -dy, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    // The last, partly shown cell and the filler after it change with the view's end.
    RECT tail = dx ? RECT{info.Horz.FullVisBoundary, 0, info.Horz.GridExtent, info.Vert.GridExtent}
                   : RECT{0, info.Vert.FullVisBoundary, info.Horz.GridExtent, info.Vert.GridExtent};
    ::InvalidateRect(FHandle, &tail, FALSE);
}

TGridCoord TCustomGrid::MaxTopLeft() {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return TGridCoord{MaxFirstCell(info.Horz), MaxFirstCell(info.Vert)};
}

void TCustomGrid::UpdateScrollRange() { UpdateScrollRange(FTopLeft); }

void TCustomGrid::UpdateScrollRange(const TGridCoord& oldTopLeft) {
    if (!HandleAllocated()) {
        if (!(oldTopLeft == FTopLeft)) TopLeftChanged();
        return;
    }
    // Showing or hiding a bar changes the client size, and with it the range; two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        const TGridCoord max = MaxTopLeft();
        auto setRange = [this](Integer bar, bool wanted, bool scrollable) {
            const int maxThumb = wanted && scrollable ? kThumbScale : 0;
            // As with the thumb below, a bar is redrawn only when its range really changes.
            SCROLLINFO current{sizeof(current), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
            if (GetScrollInfo(FHandle, bar, &current) && current.nMin == 0 && current.nMax == maxThumb &&
                current.nPage == 0)
                return;
            SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, maxThumb, 0, 0, 0};
            SetScrollInfo(FHandle, bar, &si, TRUE);
        };
        setRange(SB_HORZ, FScrollBars == ssHorizontal || FScrollBars == ssBoth, max.X > FFixedCols);
        if (!FVirtualView) setRange(SB_VERT, FScrollBars == ssVertical || FScrollBars == ssBoth, max.Y > FFixedRows);
    }
    const TGridCoord max = MaxTopLeft();
    FTopLeft.X = std::min(FTopLeft.X, max.X);
    FTopLeft.Y = std::min(FTopLeft.Y, max.Y);
    if (!(oldTopLeft == FTopLeft)) {
        TopLeftMoved(oldTopLeft);
        return;
    }
    UpdateScrollPos();
}

void TCustomGrid::UpdateScrollPos() {
    if (!HandleAllocated()) return;
    const TGridCoord max = MaxTopLeft();
    auto setPos = [this](Integer bar, Integer pos, Integer fixed, Integer maxPos) {
        if (maxPos <= fixed) return;
        const Integer thumb = MulDiv(std::min(pos, maxPos) - fixed, kThumbScale, maxPos - fixed);
        // Redrawing the bar costs more than painting the cells (about 20 ms a call seen under Wine): only
        // a thumb that really moves is set, which on long grids is a small share of the steps.
        if (GetScrollPos(FHandle, bar) != thumb) SetScrollPos(FHandle, bar, thumb, TRUE);
    };
    setPos(SB_HORZ, FTopLeft.X, FFixedCols, max.X);
    if (!FVirtualView) setPos(SB_VERT, FTopLeft.Y, FFixedRows, max.Y);
}

void TCustomGrid::ScrollBarMessage(Integer bar, Integer code, Integer pos) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const bool horz = bar == SB_HORZ;
    const TGridAxisDrawInfo& axis = horz ? info.Horz : info.Vert;
    const Integer fixed = axis.FixedCellCount;
    const Integer max = MaxFirstCell(axis);
    const Integer current = axis.FirstGridCell;
    const Integer page = std::max(axis.LastFullVisibleCell - current + 1, 1);
    Integer target = current;
    switch (code) {
        case SB_LINEUP:
            target = current - 1;
            break;
        case SB_LINEDOWN:
            target = current + 1;
            break;
        case SB_PAGEUP:
            target = current - page;
            break;
        case SB_PAGEDOWN:
            target = current + page;
            break;
        case SB_TOP:
            target = fixed;
            break;
        case SB_BOTTOM:
            target = max;
            break;
        case SB_THUMBTRACK:
            if (!HasOption(goThumbTracking)) return;
            target = fixed + MulDiv(pos, max - fixed, kThumbScale);
            break;
        case SB_THUMBPOSITION:
            target = fixed + MulDiv(pos, max - fixed, kThumbScale);
            break;
        default:
            return;
    }
    target = Clamp(target, fixed, max);
    if (horz)
        MoveTopLeft(target, FTopLeft.Y);
    else
        MoveTopLeft(FTopLeft.X, target);
}

void TCustomGrid::WMHScroll(TMessage& message) {
    if (message.LParam != 0) {
        WMReflect(message);  // a child's scroll bar
        return;
    }
    ScrollBarMessage(SB_HORZ, LOWORD(message.WParam), static_cast<short>(HIWORD(message.WParam)));
}

void TCustomGrid::WMVScroll(TMessage& message) {
    if (message.LParam != 0) {
        WMReflect(message);
        return;
    }
    ScrollBarMessage(SB_VERT, LOWORD(message.WParam), static_cast<short>(HIWORD(message.WParam)));
}

void TCustomGrid::WMSize(TMessage& message) {
    DefaultHandler(&message);
    UpdateScrollRange();
    if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

// --- extents and looks

void TCustomGrid::SetColWidths(Integer index, Integer value) {
    if (index < 0 || index >= FColCount) InvalidGridOp(SGridIndexOutOfRange);
    if (FColWidths.Get(index) == value) return;
    FColWidths.Set(index, value);
    ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(Integer index, Integer value) {
    if (index < 0 || index >= FRowCount) InvalidGridOp(SGridIndexOutOfRange);
    if (FRowHeights.Get(index) == value) return;
    FRowHeights.Set(index, value);
    RowHeightsChanged();
}

void TCustomGrid::SetDefaultColWidth(Integer value) {
    FColWidths.SetDefault(value);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(Integer value) {
    FRowHeights.SetDefault(value);
    RowHeightsChanged();
}

void TCustomGrid::ColWidthsChanged() {
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::SetGridLineWidth(Integer value) {
    if (value == FGridLineWidth) return;
    FGridLineWidth = std::max(value, 0);
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::SetFixedColor(TColor value) {
    if (value == FFixedColor) return;
    FFixedColor = value;
    InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
    if (value == FDefaultDrawing) return;
    FDefaultDrawing = value;
    InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions value) {
    if (value == FOptions) return;
    const TGridOptions editing = Bit(goEditing) | Bit(goRowSelect) | Bit(goAlwaysShowEditor);
    if ((value ^ FOptions) & editing) ShapeChanging();
    const bool rowSelectOn = (value & Bit(goRowSelect)) && !(FOptions & Bit(goRowSelect));
    FOptions = value;
    if (HasOption(goRowSelect) || !HasOption(goEditing)) HideEditor();
    if (HasOption(goAlwaysShowEditor) && HasOption(goEditing) && !HasOption(goRowSelect)) FEditorMode = true;
    if (rowSelectOn) {
        FCurrent.X = FFixedCols;
        FAnchor = TGridCoord{FColCount - 1, FCurrent.Y};
    }
    UpdateScrollRange();
    InvalidateGrid();
    UpdateEdit();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

TGridOptions TCustomGrid::EffectiveOptions() const { return IsDesigning() ? FOptions | FDesignOptionsBoost : FOptions; }

void TCustomGrid::ChangeScale(Integer m, Integer d) {
    TCustomControl::ChangeScale(m, d);
    if (m == d || d == 0) return;
    std::vector<Integer> widths, heights;
    for (Integer i = 0; i < FColCount; ++i)
        widths.push_back(MulDiv(FColWidths.Get(i), m, d));
    for (Integer i = 0; i < FRowCount; ++i)
        heights.push_back(MulDiv(FRowHeights.Get(i), m, d));
    FColWidths.SetDefault(MulDiv(FColWidths.Default(), m, d));
    FRowHeights.SetDefault(MulDiv(FRowHeights.Default(), m, d));
    for (Integer i = 0; i < FColCount; ++i)
        FColWidths.Set(i, widths[static_cast<size_t>(i)]);
    for (Integer i = 0; i < FRowCount; ++i)
        FRowHeights.Set(i, heights[static_cast<size_t>(i)]);
    ColWidthsChanged();
    RowHeightsChanged();
}

// --- streaming of the extents

void TCustomGrid::DefineProperties(TFiler* filer) {
    TCustomControl::DefineProperties(filer);
    if (!FSaveCellExtents) return;
    auto define = [this, filer](const char* name, TGridExtents& extents, bool columns) {
        auto read = [this, &extents, columns](TReader* reader) {
            reader->ReadListBegin();
            for (Integer i = 0; !reader->EndOfList(); ++i) {
                const Integer value = reader->ReadInteger();
                if (i < extents.Count()) columns ? SetColWidths(i, value) : SetRowHeights(i, value);
            }
            reader->ReadListEnd();
        };
        auto write = [&extents](TWriter* writer) {
            writer->WriteListBegin();
            for (Integer i = 0; i < extents.Count(); ++i)
                writer->WriteInteger(extents.Get(i));
            writer->WriteListEnd();
        };
        filer->DefineProperty(name, read, write, !extents.AllDefault());
    };
    define("ColWidths", FColWidths, true);
    define("RowHeights", FRowHeights, false);
}

// --- geometry

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& info) {
    const RECT client = ClientRect();
    auto fill = [](TGridAxisDrawInfo& axis, Integer lineWidth, const TGridExtents& extents, Integer fixed,
                   Integer first, Integer count, Integer extent) {
        axis.EffectiveLineWidth = lineWidth;
        axis.Extents = &extents;
        axis.FixedCellCount = fixed;
        axis.FirstGridCell = first;
        axis.GridCellCount = count;
        axis.GridExtent = extent;
        CalcAxisBoundaries(axis);
    };
    const bool vertLines = FOptions & (Bit(goFixedVertLine) | Bit(goVertLine));
    const bool horzLines = FOptions & (Bit(goFixedHorzLine) | Bit(goHorzLine));
    fill(info.Horz, vertLines ? FGridLineWidth : 0, FColWidths, FFixedCols, FTopLeft.X, FColCount, client.right);
    fill(info.Vert, horzLines ? FGridLineWidth : 0, FRowHeights, FFixedRows, FTopLeft.Y, FRowCount, client.bottom);
}

TGridCoord TCustomGrid::CalcCoordFromPoint(Integer x, Integer y, const TGridDrawInfo& info) const {
    return TGridCoord{CellAtPos(info.Horz, x), CellAtPos(info.Vert, y)};
}

TGridCoord TCustomGrid::MouseCoord(Integer x, Integer y) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord coord = CalcCoordFromPoint(x, y, info);
    if (coord.X < 0 || coord.Y < 0) coord = TGridCoord{-1, -1};
    return coord;
}

void TCustomGrid::MouseToCell(Integer x, Integer y, Integer& col, Integer& row) {
    const TGridCoord coord = MouseCoord(x, y);
    col = coord.X;
    row = coord.Y;
}

RECT TCustomGrid::BoxRect(Integer left, Integer top, Integer right, Integer bottom) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    Integer x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!CellSpan(info.Horz, std::min(left, right), std::max(left, right), x0, x1) ||
        !CellSpan(info.Vert, std::min(top, bottom), std::max(top, bottom), y0, y1))
        return RECT{};
    return RECT{x0, y0, x1, y1};
}

RECT TCustomGrid::CellRect(Integer col, Integer row) { return BoxRect(col, row, col, row); }

// --- repainting

void TCustomGrid::InvalidateRect(const TGridRect& rect) {
    if (!HandleAllocated()) return;
    RECT r = BoxRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (IsRectEmpty(&r)) return;
    r.right += FGridLineWidth;
    r.bottom += FGridLineWidth;
    ::InvalidateRect(FHandle, &r, FALSE);
}

void TCustomGrid::InvalidateCell(Integer col, Integer row) { InvalidateRect(TGridRect{col, row, col, row}); }
void TCustomGrid::InvalidateRow(Integer row) { InvalidateRect(TGridRect{0, row, FColCount - 1, row}); }
void TCustomGrid::InvalidateCol(Integer col) { InvalidateRect(TGridRect{col, 0, col, FRowCount - 1}); }

// --- painting

void TCustomGrid::Paint() {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const Integer hFixed = info.Horz.FixedBoundary;
    const Integer vFixed = info.Vert.FixedBoundary;
    const Integer hEnd = info.Horz.GridBoundary;
    const Integer vEnd = info.Vert.GridBoundary;
    const bool fixedH = HasOption(goFixedHorzLine), fixedV = HasOption(goFixedVertLine);
    const bool dataH = HasOption(goHorzLine), dataV = HasOption(goVertLine);
    DrawLines(info, fixedH, fixedV, {0, 0}, {0, 0, hFixed, vFixed}, clBlack);
    DrawLines(info, fixedH, fixedV, {FTopLeft.X, 0}, {hFixed, 0, hEnd, vFixed}, clBlack);
    DrawLines(info, fixedH, fixedV, {0, FTopLeft.Y}, {0, vFixed, hFixed, vEnd}, clBlack);
    DrawLines(info, dataH, dataV, FTopLeft, {hFixed, vFixed, hEnd, vEnd}, clSilver);

    Canvas()->Font()->Assign(Font());
    DrawCells(info, {0, 0}, {0, 0}, {0, 0, hFixed, vFixed}, FFixedColor, Bit(gdFixed));
    DrawCells(info, {FTopLeft.X, 0}, {hFixed, 0}, {0, 0, hEnd, vFixed}, FFixedColor, Bit(gdFixed));
    DrawCells(info, {0, FTopLeft.Y}, {0, vFixed}, {0, 0, hFixed, vEnd}, FFixedColor, Bit(gdFixed));
    DrawCells(info, FTopLeft, {hFixed, vFixed}, {0, 0, hEnd, vEnd}, FColor, 0);

    if (FDefaultDrawing && HasOption(goRowSelect) && IsActiveControl() && !IsDesigning()) {
        const RECT row = BoxRect(FFixedCols, FCurrent.Y, FColCount - 1, FCurrent.Y);
        if (!IsRectEmpty(&row)) Canvas()->DrawFocusRect(row);
    }
    Canvas()->Brush()->SetColor(FColor);
    if (hEnd < info.Horz.GridExtent) Canvas()->FillRect(RECT{hEnd, 0, info.Horz.GridExtent, info.Vert.GridExtent});
    if (vEnd < info.Vert.GridExtent) Canvas()->FillRect(RECT{0, vEnd, hEnd, info.Vert.GridExtent});
}

// The line after every cell of an area; a line switched off is painted in the area's own colour so the
// strip never shows stale pixels.
void TCustomGrid::DrawLines(const TGridDrawInfo& info,
                            bool horz,
                            bool vert,
                            TGridCoord first,
                            RECT area,
                            TColor color) {
    const bool fixedArea = area.left < info.Horz.FixedBoundary || area.top < info.Vert.FixedBoundary;
    const TColor background = fixedArea ? FFixedColor : FColor;
    TCanvas* canvas = Canvas();
    const Integer hLine = info.Horz.EffectiveLineWidth;
    if (hLine > 0) {
        canvas->Brush()->SetColor(vert ? color : background);
        Integer x = area.left;
        for (Integer col = first.X; x < area.right && col < FColCount; ++col) {
            const Integer w = FColWidths.Get(col);
            if (w < 0) continue;
            x += w;
            canvas->FillRect(RECT{x, area.top, x + hLine, area.bottom});
            x += hLine;
        }
    }
    const Integer vLine = info.Vert.EffectiveLineWidth;
    if (vLine > 0) {
        canvas->Brush()->SetColor(horz ? color : background);
        Integer y = area.top;
        for (Integer row = first.Y; y < area.bottom && row < FRowCount; ++row) {
            const Integer h = FRowHeights.Get(row);
            if (h < 0) continue;
            y += h;
            canvas->FillRect(RECT{area.left, y, area.right, y + vLine});
            y += vLine;
        }
    }
}

void TCustomGrid::DrawCells(const TGridDrawInfo& info,
                            TGridCoord first,
                            POINT start,
                            RECT stop,
                            TColor color,
                            TGridDrawState base) {
    TCanvas* canvas = Canvas();
    const RECT clip = canvas->ClipRect();
    const bool focused = IsActiveControl();
    const TGridRect selection = Selection();
    const bool editorShown = FInplaceEdit && FInplaceEdit->Visible() && FEditorMode;
    const bool highlightFocused = FOptions & (Bit(goDrawFocusSelected) | Bit(goRowSelect));
    const bool focusRect =
        !IsDesigning() && !HasOption(goRowSelect) && !(HasOption(goEditing) && HasOption(goAlwaysShowEditor));
    const TColor fontColor = Font()->Color();
    Integer y = start.y;
    for (Integer row = first.Y; y < stop.bottom && row < FRowCount; ++row) {
        const Integer height = FRowHeights.Get(row);
        if (height < 0) continue;
        const Integer bottom = y + height;
        Integer x = start.x;
        for (Integer col = first.X; x < stop.right && col < FColCount && bottom > clip.top && y < clip.bottom; ++col) {
            const Integer width = FColWidths.Get(col);
            if (width < 0) continue;
            const RECT where{x, y, x + width, bottom};
            x = where.right + info.Horz.EffectiveLineWidth;
            if (width == 0 || height == 0 || where.right <= clip.left || where.left >= clip.right) continue;
            TGridDrawState state = base;
            if (focused && row == FCurrent.Y && col == FCurrent.X) state |= Bit(gdFocused);
            if (PointInGridRect(col, row, selection)) state |= Bit(gdSelected);
            if ((state & Bit(gdFocused)) && editorShown) continue;
            if (FDefaultDrawing) {
                const bool highlight = (state & Bit(gdSelected)) && (!(state & Bit(gdFocused)) || highlightFocused);
                canvas->Brush()->SetColor(highlight ? clHighlight : color);
                canvas->Font()->SetColor(highlight ? clHighlightText : fontColor);
                canvas->FillRect(where);
            }
            DrawCell(col, row, where, state);
            if (FDefaultDrawing && (state & Bit(gdFixed)) && info.Horz.EffectiveLineWidth > 0) {
                RECT edge = where;
                DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
            }
            if (FDefaultDrawing && focusRect && (state & Bit(gdFocused))) canvas->DrawFocusRect(where);
        }
        y = bottom + info.Vert.EffectiveLineWidth;
    }
}

// --- keys

void TCustomGrid::WMGetDlgCode(TMessage& message) {
    message.Result = DLGC_WANTARROWS;
    if (HasOption(goRowSelect)) return;
    if (HasOption(goTabs)) message.Result |= DLGC_WANTTAB;
    if (HasOption(goEditing)) message.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (key == 0) return;
    if (!CanGridAcceptKey(key, shift)) {
        key = 0;
        return;
    }
    if (EditorKey(key)) {
        key = 0;
        return;
    }
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord current = FCurrent;
    TGridCoord topLeft = FTopLeft;
    if (shift & ShiftBit(ssCtrl))
        CtrlNavigation(key, info, current, topLeft);
    else
        Navigation(key, info, current, topLeft);
    // Tab walks the cells in reading order and wraps; the range follows it.
    bool moveAnchor = !(shift & ShiftBit(ssShift));
    if (key == VK_TAB && HasOption(goTabs) && !(shift & (ShiftBit(ssAlt) | ShiftBit(ssCtrl)))) {
        current = TabStep(current, shift & ShiftBit(ssShift));
        moveAnchor = true;
    }
    const TGridCoord max = MaxTopLeft();
    Restrict(topLeft, FFixedCols, FFixedRows, max.X, max.Y);
    if (!(topLeft == FTopLeft)) MoveTopLeft(topLeft.X, topLeft.Y);
    Restrict(current, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    if (!(current == FCurrent)) FocusCell(current.X, current.Y, moveAnchor);
}

// Enter and F2 toggle the editor: Enter opens it with the text selected, to be typed over, F2 with the caret
// after the text, to be added to. Escape puts its text back and closes it.
bool TCustomGrid::EditorKey(Word key) {
    const bool toggles = HasOption(goEditing) && !HasOption(goAlwaysShowEditor);
    if (key == VK_RETURN && toggles) {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        return true;
    }
    if (key == VK_F2 && toggles) {
        SetEditorMode(!FEditorMode);
        return true;
    }
    if (key != VK_ESCAPE || !FEditorMode || !FInplaceEdit) return false;
    FInplaceEdit->Restore();
    if (!HasOption(goAlwaysShowEditor)) HideEditor();
    return true;
}

void TCustomGrid::CtrlNavigation(Word key, const TGridDrawInfo& info, TGridCoord& current, TGridCoord& topLeft) {
    const Integer pageWidth = HasOption(goRowSelect) ? 0 : std::max(info.Horz.LastFullVisibleCell - FTopLeft.X + 1, 1);
    switch (key) {
        case VK_UP:
            --topLeft.Y;
            break;
        case VK_DOWN:
            ++topLeft.Y;
            break;
        case VK_LEFT:
            current.X -= pageWidth;
            topLeft.X -= pageWidth;
            break;
        case VK_RIGHT:
            current.X += pageWidth;
            topLeft.X += pageWidth;
            break;
        case VK_PRIOR:
            current.Y = FTopLeft.Y;
            break;
        case VK_NEXT:
            current.Y = info.Vert.LastFullVisibleCell;
            break;
        case VK_HOME:
            current = TGridCoord{FFixedCols, FFixedRows};
            break;
        case VK_END:
            current = TGridCoord{FColCount - 1, FRowCount - 1};
            break;
        default:
            break;
    }
}

// With a selected row, Left and Right scroll and Home and End go by rows.
void TCustomGrid::Navigation(Word key, const TGridDrawInfo& info, TGridCoord& current, TGridCoord& topLeft) {
    const bool rowSelect = HasOption(goRowSelect);
    const Integer pageHeight = std::max(info.Vert.LastFullVisibleCell - FTopLeft.Y + 1, 1);
    Integer& across = rowSelect ? topLeft.X : current.X;
    switch (key) {
        case VK_UP:
            --current.Y;
            break;
        case VK_DOWN:
            ++current.Y;
            break;
        case VK_LEFT:
            --across;
            break;
        case VK_RIGHT:
            ++across;
            break;
        case VK_NEXT:
            current.Y += pageHeight;
            topLeft.Y += pageHeight;
            break;
        case VK_PRIOR:
            current.Y -= pageHeight;
            topLeft.Y -= pageHeight;
            break;
        case VK_HOME:
            if (rowSelect)
                current.Y = FFixedRows;
            else
                current.X = FFixedCols;
            break;
        case VK_END:
            if (rowSelect)
                current.Y = FRowCount - 1;
            else
                current.X = FColCount - 1;
            break;
        default:
            break;
    }
}

TGridCoord TCustomGrid::TabStep(TGridCoord cell, bool backwards) const {
    if (backwards) {
        if (--cell.X >= FFixedCols) return cell;
        cell.X = FColCount - 1;
        if (--cell.Y < FFixedRows) cell.Y = FRowCount - 1;
        return cell;
    }
    if (++cell.X < FColCount) return cell;
    cell.X = FFixedCols;
    if (++cell.Y >= FRowCount) cell.Y = FFixedRows;
    return cell;
}

void TCustomGrid::KeyPress(char& key) {
    TCustomControl::KeyPress(key);
    // Enter toggled the editor on its key-down; its character has nothing left to do.
    if (key == '\r' && HasOption(goEditing)) key = 0;
}

void TCustomGrid::WMChar(TMessage& message) {
    if (DoKeyPress(message)) return;
    const auto ch = static_cast<Byte>(MsgCharCode(message));
    const bool typed = ch == VK_BACK || ch >= 0x20;
    if (typed && HasOption(goEditing) && !HasOption(goRowSelect)) {
        ShowEditorChar(static_cast<char>(ch));
        return;
    }
    DefaultHandler(&message);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    if (TCustomControl::DoMouseWheelDown(shift, mousePos)) return true;
    if (FCurrent.Y < FRowCount - 1) SetRow(FCurrent.Y + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    if (TCustomControl::DoMouseWheelUp(shift, mousePos)) return true;
    if (FCurrent.Y > FFixedRows) SetRow(FCurrent.Y - 1);
    return true;
}

// --- focus

bool TCustomGrid::IsActiveControl() {
    if (TCustomForm* form = GetParentForm()) {
        TWinControl* active = form->ActiveControl();
        return active && (active == this || active == FInplaceEdit);
    }
    for (HWND wnd = GetFocus(); wnd; wnd = GetParent(wnd))
        if (wnd == FHandle) return true;
    return false;
}

void TCustomGrid::DoEnter() {
    TCustomControl::DoEnter();
    UpdateEdit();
}

void TCustomGrid::DoExit() {
    TCustomControl::DoExit();
    if (HasOption(goAlwaysShowEditor)) return;
    FEditorMode = false;
    // The focus is on its way elsewhere: hide without taking it back.
    HideEdit(false);
}

void TCustomGrid::WMSetFocus(TMessage& message) {
    TCustomControl::WMSetFocus(message);
    if (FInplaceEdit && FInplaceEdit->HandleAllocated() && MsgOtherWindow(message) == FInplaceEdit->Handle()) return;
    InvalidateRect(Selection());
    UpdateEdit();
}

void TCustomGrid::WMKillFocus(TMessage& message) {
    TCustomControl::WMKillFocus(message);
    InvalidateRect(Selection());
}

// --- the editor

bool TCustomGrid::CanEditShow() {
    return HasOption(goEditing) && !HasOption(goRowSelect) && FEditorMode && !IsDesigning() && HandleAllocated() &&
           (HasOption(goAlwaysShowEditor) || IsActiveControl());
}

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == FInplaceEdit) {
        FInplaceEdit = nullptr;
        FInplaceCol = -1;
        FInplaceRow = -1;
    }
}

void TCustomGrid::SetEditorMode(bool value) {
    if (!value) {
        HideEditor();
        return;
    }
    ShowEditor();
    if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->Deselect();
}

void TCustomGrid::ShowEditor() {
    FEditorMode = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor() {
    FEditorMode = false;
    HideEdit();
}

void TCustomGrid::ShowEditorChar(char ch) {
    ShowEditor();
    if (!FInplaceEdit || !FInplaceEdit->Visible()) return;
    // Handed on as a byte, so a double-byte character's two halves meet again in the editor.
    FInplaceEdit->Perform(WM_CHAR, static_cast<Byte>(ch), 0);
}

void TCustomGrid::InvalidateEditor() {
    // A hidden editor is loaded afresh when it shows; forgetting its cell now would lose its write-back.
    if (!FInplaceEdit || !FInplaceEdit->Visible()) return;
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}

void TCustomGrid::UpdateText() {
    if (FInplaceEdit && FInplaceCol >= 0 && FInplaceRow >= 0)
        SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->CellValue());
}

void TCustomGrid::HideEdit(bool refocus) {
    if (!FInplaceEdit) return;
    struct TResetAfter {
        TCustomGrid* Grid;
        bool Refocus;
        ~TResetAfter() {
            Grid->FInplaceCol = -1;
            Grid->FInplaceRow = -1;
            Grid->FInplaceEdit->Hide(Refocus);
        }
    } resetAfter{this, refocus};
    UpdateText();
}

void TCustomGrid::LoadEditor() {
    FInplaceCol = FCurrent.X;
    FInplaceRow = FCurrent.Y;
    FInplaceEdit->UpdateContents();
    FInplaceEdit->SelectAll();
}

void TCustomGrid::UpdateEdit() {
    if (!CanEditShow()) return;
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetGrid(this);
        FInplaceEdit->SetParent(this);
        FInplaceEdit->HandleNeeded();
        LoadEditor();
    } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
        HideEdit();
        LoadEditor();
    }
    if (CanEditShow()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

// --- moving and deleting

void TCustomGrid::MoveColumn(Integer fromIndex, Integer toIndex) {
    if (fromIndex == toIndex) return;
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= FColCount || toIndex >= FColCount)
        InvalidGridOp(SGridIndexOutOfRange);
    FColWidths.Move(fromIndex, toIndex);
    MoveAdjust(FCurrent.X, fromIndex, toIndex);
    MoveAdjust(FAnchor.X, fromIndex, toIndex);
    MoveAdjust(FInplaceCol, fromIndex, toIndex);
    InvalidateGrid();
    ColumnMoved(fromIndex, toIndex);
    ColWidthsChanged();
}

void TCustomGrid::MoveRow(Integer fromIndex, Integer toIndex) {
    if (fromIndex == toIndex) return;
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= FRowCount || toIndex >= FRowCount)
        InvalidGridOp(SGridIndexOutOfRange);
    FRowHeights.Move(fromIndex, toIndex);
    MoveAdjust(FCurrent.Y, fromIndex, toIndex);
    MoveAdjust(FAnchor.Y, fromIndex, toIndex);
    MoveAdjust(FInplaceRow, fromIndex, toIndex);
    InvalidateGrid();
    RowMoved(fromIndex, toIndex);
    RowHeightsChanged();
}

void TCustomGrid::DeleteColumn(Integer col) {
    if (col < 0 || col >= FColCount) InvalidGridOp(SGridIndexOutOfRange);
    MoveColumn(col, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TCustomGrid::DeleteRow(Integer row) {
    if (row < 0 || row >= FRowCount) InvalidGridOp(SGridIndexOutOfRange);
    MoveRow(row, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// --- mouse

void TCustomGrid::CalcSizingState(Integer x,
                                  Integer y,
                                  TGridState& state,
                                  Integer& index,
                                  Integer& sizingPos,
                                  Integer& sizingOfs,
                                  const TGridDrawInfo& info) {
    state = gsNormal;
    index = -1;
    const TGridOptions options = EffectiveOptions();
    auto findLine = [&](const TGridAxisDrawInfo& axis, Integer pos) {
        Integer line = 0;
        for (Integer i = 0; i < axis.GridCellCount && line < axis.GridBoundary; ++i) {
            if (i == axis.FixedCellCount) i = std::max(i, axis.FirstGridCell);
            const Integer extent = axis.GetExtent(i);
            if (extent < 0) continue;
            line += extent;
            if (pos >= line - kSizingSlack && pos <= line + axis.EffectiveLineWidth + kSizingSlack) {
                index = i;
                sizingPos = line;
                sizingOfs = line - pos;
                return true;
            }
            line += axis.EffectiveLineWidth;
        }
        return false;
    };
    if ((options & Bit(goColSizing)) && y < info.Vert.FixedBoundary && findLine(info.Horz, x))
        state = gsColSizing;
    else if ((options & Bit(goRowSizing)) && x < info.Horz.FixedBoundary && findLine(info.Vert, y))
        state = gsRowSizing;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (!IsDesigning() && CanFocus()) {
        if (!Focused() && !(FInplaceEdit && FInplaceEdit->Focused())) SetFocus();
        if (!IsActiveControl()) {
            SetMouseCapture(false);
            return;
        }
    }
    if (button == mbLeft && !(shift & ShiftBit(ssDouble))) {
        TGridDrawInfo info;
        CalcDrawInfo(info);
        TGridState state = gsNormal;
        CalcSizingState(x, y, state, FSizingIndex, FSizingPos, FSizingOfs, info);
        if (state != gsNormal) {
            FGridState = state;
            DrawSizingLine(info);
        } else {
            const TGridCoord hit = CalcCoordFromPoint(x, y, info);
            if (hit.X >= FFixedCols && hit.Y >= FFixedRows)
                PressCell(hit, shift);
            else
                PressFixed(hit, x, y);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::PressCell(const TGridCoord& hit, TShiftState shift) {
    if (HasOption(goEditing)) {
        if (hit == FCurrent) {
            ShowEditor();
        } else {
            MoveCurrent(hit.X, hit.Y, true, true);
            UpdateEdit();
        }
        Click();
        return;
    }
    if (shift & ShiftBit(ssShift))
        MoveAnchor(hit);
    else
        MoveCurrent(hit.X, hit.Y, true, true);
    FGridState = gsSelecting;
    if (HandleAllocated()) SetTimer(FHandle, kScrollTimer, kScrollTimerMs, nullptr);
}

void TCustomGrid::PressFixed(const TGridCoord& hit, Integer x, Integer y) {
    const TGridOptions options = EffectiveOptions();
    if ((options & Bit(goRowMoving)) && hit.X >= 0 && hit.X < FFixedCols && hit.Y >= FFixedRows) {
        FPendingState = gsRowMoving;
        FMoveIndex = hit.Y;
    } else if ((options & Bit(goColMoving)) && hit.Y >= 0 && hit.Y < FFixedRows && hit.X >= FFixedCols) {
        FPendingState = gsColMoving;
        FMoveIndex = hit.X;
    } else {
        return;
    }
    FMovePos = FMoveIndex;
    FMoveStart = POINT{x, y};
    FMovePending = true;
}

// Moving starts only once the mouse has travelled the system's drag distance, so a plain click on a header
// stays a click.
void TCustomGrid::StartPendingMove(Integer x, Integer y) {
    if (std::abs(x - FMoveStart.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(y - FMoveStart.y) < GetSystemMetrics(SM_CYDRAG))
        return;
    FMovePending = false;
    const POINT at{x, y};
    const bool allowed = FPendingState == gsColMoving ? BeginColumnDrag(FMoveIndex, FMovePos, at)
                                                      : BeginRowDrag(FMoveIndex, FMovePos, at);
    if (!allowed) return;
    FGridState = FPendingState;
    if (HandleAllocated()) Update();
    DrawMove();
    FMoveDrawn = true;
}

void TCustomGrid::SelectTo(Integer x, Integer y) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const TGridCoord hit = CalcCoordFromPoint(x, y, info);
    if (hit.X < FFixedCols || hit.Y < FFixedRows) return;
    if (HasOption(goRangeSelect))
        MoveAnchor(hit);
    else
        MoveCurrent(hit.X, hit.Y, true, true);
}

void TCustomGrid::MouseMove(TShiftState shift, Integer x, Integer y) {
    switch (FGridState) {
        case gsSelecting:
            SelectTo(x, y);
            break;
        case gsColSizing:
        case gsRowSizing: {
            TGridDrawInfo info;
            CalcDrawInfo(info);
            DrawSizingLine(info);
            FSizingPos = (FGridState == gsColSizing ? x : y) + FSizingOfs;
            DrawSizingLine(info);
            break;
        }
        case gsColMoving:
        case gsRowMoving:
            MoveAndScroll(x, y);
            break;
        case gsNormal:
            if (FMovePending) StartPendingMove(x, y);
            if (FGridState != gsNormal) MoveAndScroll(x, y);
            break;
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCustomGrid::MoveAndScroll(Integer x, Integer y) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const TGridCoord hit = CalcCoordFromPoint(x, y, info);
    const bool columns = FGridState == gsColMoving;
    const Integer target = columns ? hit.X : hit.Y;
    const Integer fixed = columns ? FFixedCols : FFixedRows;
    if (target < fixed || target == FMovePos) return;
    DrawMove();
    FMovePos = target;
    DrawMove();
}

Integer TCustomGrid::NewSizeAfterSizing(const TGridDrawInfo& info) {
    const TGridAxisDrawInfo& axis = FGridState == gsColSizing ? info.Horz : info.Vert;
    const Integer start = CellStart(axis, FSizingIndex);
    return std::max(FSizingPos - std::max(start, 0), 1);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const TGridState state = FGridState;
    switch (state) {
        case gsSelecting:
            SelectTo(x, y);
            EndState();
            UpdateEdit();
            Click();
            break;
        case gsColSizing:
        case gsRowSizing: {
            TGridDrawInfo info;
            CalcDrawInfo(info);
            DrawSizingLine(info);
            const Integer size = NewSizeAfterSizing(info);
            EndState();
            if (state == gsColSizing)
                SetColWidths(FSizingIndex, size);
            else
                SetRowHeights(FSizingIndex, size);
            break;
        }
        case gsColMoving:
        case gsRowMoving: {
            DrawMove();
            EndState();
            const POINT at{x, y};
            if (state == gsColMoving && EndColumnDrag(FMoveIndex, FMovePos, at) && FMoveIndex != FMovePos)
                MoveColumn(FMoveIndex, FMovePos);
            if (state == gsRowMoving && EndRowDrag(FMoveIndex, FMovePos, at) && FMoveIndex != FMovePos)
                MoveRow(FMoveIndex, FMovePos);
            UpdateEdit();
            break;
        }
        case gsNormal:
            FMovePending = false;
            UpdateEdit();
            break;
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomGrid::EndState() {
    if (FGridState == gsSelecting && HandleAllocated()) KillTimer(FHandle, kScrollTimer);
    FGridState = gsNormal;
    FMovePending = false;
    FMoveDrawn = false;
}

void TCustomGrid::WMCancelMode(TMessage& message) {
    if (FGridState == gsColSizing || FGridState == gsRowSizing) {
        TGridDrawInfo info;
        CalcDrawInfo(info);
        DrawSizingLine(info);
    }
    if (FMoveDrawn) DrawMove();
    EndState();
    TCustomControl::WMCancelMode(message);
}

void TCustomGrid::DrawSizingLine(const TGridDrawInfo& info) {
    if (!HandleAllocated()) return;
    const Integer width = std::max(FGridLineWidth, 1);
    const RECT r = FGridState == gsColSizing ? RECT{FSizingPos, 0, FSizingPos + width, info.Vert.GridBoundary}
                                             : RECT{0, FSizingPos, info.Horz.GridBoundary, FSizingPos + width};
    InvertLine(FHandle, r);
}

// The insertion mark: the edge of the target cell on the side the dragged one would land.
void TCustomGrid::DrawMove() {
    if (!HandleAllocated()) return;
    const bool columns = FGridState == gsColMoving;
    const RECT cell = columns ? CellRect(FMovePos, 0) : CellRect(0, FMovePos);
    if (IsRectEmpty(&cell)) return;
    const bool after = FMovePos > FMoveIndex;
    const RECT client = ClientRect();
    constexpr Integer kMark = 2;
    const Integer at = columns ? (after ? cell.right : cell.left) : (after ? cell.bottom : cell.top);
    const RECT r = columns ? RECT{at - kMark / 2, 0, at + kMark / 2, client.bottom}
                           : RECT{0, at - kMark / 2, client.right, at + kMark / 2};
    InvertLine(FHandle, r);
}

void TCustomGrid::WMTimer(TMessage& message) {
    if (message.WParam != kScrollTimer || FGridState != gsSelecting) {
        DefaultHandler(&message);
        return;
    }
    TGridDrawInfo info;
    CalcDrawInfo(info);
    POINT p;
    GetCursorPos(&p);
    p = ScreenToClient(p);
    TGridScrollDirection direction = 0;
    if (p.x < info.Horz.FixedBoundary) direction |= Bit(sdLeft);
    if (p.x >= info.Horz.FullVisBoundary) direction |= Bit(sdRight);
    if (p.y < info.Vert.FixedBoundary) direction |= Bit(sdUp);
    if (p.y >= info.Vert.FullVisBoundary) direction |= Bit(sdDown);
    if (direction) TimedScroll(direction);
}

void TCustomGrid::TimedScroll(TGridScrollDirection direction) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord topLeft = FTopLeft;
    TGridCoord anchor = HasOption(goRangeSelect) ? FAnchor : FCurrent;
    if ((direction & Bit(sdLeft)) && topLeft.X > FFixedCols) anchor.X = --topLeft.X;
    if ((direction & Bit(sdRight)) && info.Horz.LastFullVisibleCell < FColCount - 1) {
        ++topLeft.X;
        anchor.X = info.Horz.LastFullVisibleCell + 1;
    }
    if ((direction & Bit(sdUp)) && topLeft.Y > FFixedRows) anchor.Y = --topLeft.Y;
    if ((direction & Bit(sdDown)) && info.Vert.LastFullVisibleCell < FRowCount - 1) {
        ++topLeft.Y;
        anchor.Y = info.Vert.LastFullVisibleCell + 1;
    }
    Restrict(anchor, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    MoveTopLeft(topLeft.X, topLeft.Y);
    MoveAnchor(anchor);
}

void TCustomGrid::WMSetCursor(TMessage& message) {
    if (LOWORD(message.LParam) == HTCLIENT && FGridState == gsNormal && !IsDesigning()) {
        TGridDrawInfo info;
        CalcDrawInfo(info);
        POINT p;
        GetCursorPos(&p);
        p = ScreenToClient(p);
        TGridState state = gsNormal;
        Integer index = 0, pos = 0, ofs = 0;
        CalcSizingState(p.x, p.y, state, index, pos, ofs, info);
        if (state != gsNormal) {
            ::SetCursor(Screen->Cursors(state == gsColSizing ? crSizeWE : crSizeNS));
            message.Result = 1;
            return;
        }
    }
    TCustomControl::WMSetCursor(message);
}

// --- TCustomDrawGrid

void TCustomDrawGrid::DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) {
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

bool TCustomDrawGrid::SelectCell(Integer col, Integer row) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

String TCustomDrawGrid::GetEditText(Integer col, Integer row) {
    String value;
    if (OnGetEditText) OnGetEditText(this, col, row, value);
    return value;
}

void TCustomDrawGrid::SetEditText(Integer col, Integer row, const String& value) {
    if (OnSetEditText) OnSetEditText(this, col, row, value);
}

String TCustomDrawGrid::GetEditMask(Integer col, Integer row) {
    String value;
    if (OnGetEditMask) OnGetEditMask(this, col, row, value);
    return value;
}

void TCustomDrawGrid::TopLeftChanged() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomDrawGrid::ColumnMoved(Integer fromIndex, Integer toIndex) {
    if (OnColumnMoved) OnColumnMoved(this, fromIndex, toIndex);
}

void TCustomDrawGrid::RowMoved(Integer fromIndex, Integer toIndex) {
    if (OnRowMoved) OnRowMoved(this, fromIndex, toIndex);
}

// --- TDrawGrid

void TDrawGrid::Describe(TClassInfoBuilder& b) {
    b.Property("ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount).Default(5);
    b.Property("DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth).Default(64);
    b.Property("DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight).Default(24);
    b.Property("DefaultDrawing", &TDrawGrid::DefaultDrawing, &TDrawGrid::SetDefaultDrawing).Default(1);
    b.Property("FixedColor", &TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor).Default(clBtnFace);
    b.Property("FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols).Default(1);
    b.Property("RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount).Default(5);
    b.Property("FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows).Default(1);
    b.Property("GridLineWidth", &TDrawGrid::GridLineWidth, &TDrawGrid::SetGridLineWidth).Default(1);
    b.Property("Options", &TDrawGrid::Options, &TDrawGrid::SetOptions)
        .SetOf<TGridOption>()
        .Default(kDefaultGridOptions);
    b.Property("ScrollBars", &TDrawGrid::ScrollBars, &TDrawGrid::SetScrollBars).Default(ssBoth);
    b.Property("BorderStyle", &TDrawGrid::BorderStyle, &TDrawGrid::SetBorderStyle).Default(bsSingle);
    b.Property("OnDrawCell", &TDrawGrid::OnDrawCell, &TDrawGrid::OnDrawCell);
    b.Property("OnSelectCell", &TDrawGrid::OnSelectCell, &TDrawGrid::OnSelectCell);
    b.Property("OnGetEditText", &TDrawGrid::OnGetEditText, &TDrawGrid::OnGetEditText);
    b.Property("OnSetEditText", &TDrawGrid::OnSetEditText, &TDrawGrid::OnSetEditText);
    b.Property("OnGetEditMask", &TDrawGrid::OnGetEditMask, &TDrawGrid::OnGetEditMask);
    b.Property("OnTopLeftChanged", &TDrawGrid::OnTopLeftChanged, &TDrawGrid::OnTopLeftChanged);
    b.Property("OnColumnMoved", &TDrawGrid::OnColumnMoved, &TDrawGrid::OnColumnMoved);
    b.Property("OnRowMoved", &TDrawGrid::OnRowMoved, &TDrawGrid::OnRowMoved);
}
