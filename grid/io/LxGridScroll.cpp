// LxGridScroll.cpp - scrolling on top of the class library grid: flat scroll bars bound by name from the
// common controls, proportional thumbs, scroll hints and live thumb scrolling, the wheel (moving the
// current row or scrolling, Ctrl zooming), middle-button panning, drag scrolling near the edges, the work
// after every change of the top-left cell, and the small row-position operations.
//
//   idle --WM_MBUTTONDOWN (wheel support, IntelliPan, normal rows)--> panning (timer 999, capture)
//   panning --any button down or key down--> idle
#include <algorithm>
#include <cmath>

#include "grid/edit/HTMLHintWindow.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/GridGlyphs.h"
#include "platform/ui/Timer.h"

namespace {

constexpr UINT kPanTimerMs = 10;

template <class F>
F FlatScrollFunction(const char* name) {
    HMODULE module = GetModuleHandleW(L"comctl32.dll");
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

using TInitializeFlatSB = BOOL(WINAPI*)(HWND);
using TUninitializeFlatSB = HRESULT(WINAPI*)(HWND);
using TFlatSBSetScrollProp = BOOL(WINAPI*)(HWND, UINT, INT_PTR, BOOL);
using TFlatSBSetScrollInfo = int(WINAPI*)(HWND, int, LPSCROLLINFO, BOOL);
using TFlatSBShowScrollBar = BOOL(WINAPI*)(HWND, int, BOOL);

constexpr Integer kFlatModes[] = {FSB_REGULAR_MODE, FSB_FLAT_MODE, FSB_ENCARTA_MODE};

Integer RoundHalfEven(double value) { return Integer(std::nearbyint(value)); }

}  // namespace

// --- flat scroll bars

void TLxStringGrid::InitFlatScrollBars() {
    auto init = FlatScrollFunction<TInitializeFlatSB>("InitializeFlatSB");
    FFlatScrollActive = init && HandleAllocated();
    if (FFlatScrollActive) init(Handle());
}

void TLxStringGrid::DoneFlatScrollBars() {
    FFlatScrollActive = false;
    if (auto done = FlatScrollFunction<TUninitializeFlatSB>("UninitializeFlatSB"); done && HandleAllocated())
        done(Handle());
}

void TLxStringGrid::FlatSetScrollProp(UINT index, INT_PTR value) {
    if (!FFlatScrollActive) return;
    if (auto set = FlatScrollFunction<TFlatSBSetScrollProp>("FlatSB_SetScrollProp")) set(Handle(), index, value, TRUE);
}

bool TLxStringGrid::FlatBarAllowed(int bar) const {
    const TScrollStyle bars = ScrollBars();
    return bar == SB_HORZ ? bars == ssHorizontal || bars == ssBoth : bars == ssVertical || bars == ssBoth;
}

void TLxStringGrid::FlatShowScrollBar(int bar, bool show) {
    if (!FFlatScrollActive || !FlatBarAllowed(bar)) return;
    if (auto showBar = FlatScrollFunction<TFlatSBShowScrollBar>("FlatSB_ShowScrollBar")) showBar(Handle(), bar, show);
}

void TLxStringGrid::SyncFlatScroll(int bar) {
    if (!FFlatScrollActive || !FlatBarAllowed(bar)) return;
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &info);
    if (auto set = FlatScrollFunction<TFlatSBSetScrollInfo>("FlatSB_SetScrollInfo")) set(Handle(), bar, &info, TRUE);
}

void TLxStringGrid::ApplyFlatScrollStyle() {
    FlatSetScrollProp(WSB_PROP_VSTYLE, kFlatModes[FScrollType]);
    FlatSetScrollProp(WSB_PROP_HSTYLE, kFlatModes[FScrollType]);
}

void TLxStringGrid::ApplyFlatScrollColor() {
    if (FScrollColor == clNone) return;
    FlatSetScrollProp(WSB_PROP_VBKGCOLOR, ColorToRGB(FScrollColor));
    FlatSetScrollProp(WSB_PROP_HBKGCOLOR, ColorToRGB(FScrollColor));
}

void TLxStringGrid::ApplyFlatScrollWidth() {
    FlatSetScrollProp(WSB_PROP_CXVSCROLL, FScrollWidth);
    FlatSetScrollProp(WSB_PROP_CYHSCROLL, FScrollWidth);
}

void TLxStringGrid::UpdateFlatScrollBars() {
    if (!HandleAllocated()) return;
    ApplyFlatScrollStyle();
    ApplyFlatScrollColor();
    ApplyFlatScrollWidth();
    const bool rows = VisibleRowCount() + TBaseGrid::FixedRows() < RowCount();
    FlatShowScrollBar(SB_VERT, rows);
    if (rows) SyncFlatScroll(SB_VERT);
    const bool cols = VisibleColCount() + TBaseGrid::FixedCols() < ColCount();
    FlatShowScrollBar(SB_HORZ, cols);
    if (cols) SyncFlatScroll(SB_HORZ);
}

void TLxStringGrid::SetScrollType(TScrollType value) {
    if (value != FScrollType) {
        FScrollType = value;
        if (value == ssNormal) {
            DoneFlatScrollBars();
        } else {
            InitFlatScrollBars();
            UpdateFlatScrollBars();
        }
    }
    ApplyFlatScrollStyle();
}

void TLxStringGrid::SetScrollColor(TColor value) {
    FScrollColor = value;
    ApplyFlatScrollColor();
}

void TLxStringGrid::SetScrollWidth(Integer value) {
    FScrollWidth = value;
    ApplyFlatScrollWidth();
}

void TLxStringGrid::SetScrollBarAlways(TScrollBarAlways value) {
    FScrollBarAlways = value;
    UpdateScrollBarsAlways(true);
}

void TLxStringGrid::SetScrollProportional(bool value) {
    FScrollProportional = value;
    if (!value) return;
    UpdateProportionalScroll(true);
    UpdateProportionalScroll(false);
}

// --- proportional thumbs

void TLxStringGrid::UpdateProportionalScroll(bool vertical) {
    if (Loading() || Designing() || !FScrollProportional || FZooming || !HandleAllocated()) return;
    const bool v = vertical;
    if (v && VisibleRowCount() + TBaseGrid::FixedRows() >= RowCount()) return;
    const Integer line = GridLineWidth();
    const Integer count = v ? RowCount() : ColCount(), fixed = v ? TBaseGrid::FixedRows() : TBaseGrid::FixedCols();
    const Integer first = v ? TopRow() : LeftCol();
    auto extent = [&](Integer i) { return v ? RowHeights(i) : ColWidths(i); };
    float f = float(line), t = float(line), s = float(line), all = 0;
    for (Integer i = 0; i < count; ++i) {
        all += float(extent(i));
        if (i < fixed)
            f += float(extent(i) + line);
        else
            t += float(extent(i) + line);
        if (i >= fixed && i < first) s += float(extent(i) + line);
    }
    if (t == 0) return;
    const Integer size = v ? Height() : Width();
    const float ratio = (float(size) - f) / t;
    if (ratio >= 0.9999f) return;
    const int bar = v ? SB_VERT : SB_HORZ;
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = Integer(std::trunc((ratio + 127) / (1 - ratio)));
    info.nPage = UINT(std::max(info.nMax - 126, 0));
    if (float(size) < t) info.nPos = Integer(std::trunc(s / (t - float(size)) * 128));
    else if (v) info.nPos = 127;
    SetScrollInfo(Handle(), bar, &info, TRUE);
    SyncFlatScroll(bar);
    if (v || FScrollBarAlways == saHorz || FScrollBarAlways == saBoth) return;
    if (all < float(Width()) || (ScrollBars() != ssHorizontal && ScrollBars() != ssBoth)) ShowScrollBar(Handle(), SB_HORZ, FALSE);
}

// --- scroll bar messages

void TLxStringGrid::ShowScrollHint(bool vertical, Integer index) {
    String text = (vertical ? "Row : " : "Col : ") + std::to_string(index);
    if (OnScrollHint) OnScrollHint(this, index, text);
    THTMLHintWindow* window = ScrollHintWindow();
    window->SetColor(FHintColor);
    RECT rect = window->CalcHintRect(100, text, nullptr);
    POINT cursor{};
    GetCursorPos(&cursor);
    OffsetRect(&rect, cursor.x + 10, cursor.y);
    window->ActivateHint(rect, text);
    FScrollHintShown = true;
}

void TLxStringGrid::HideScrollHint() {
    if (FScrollHintWindow) FScrollHintWindow->ReleaseHandle();
    FScrollHintShown = false;
}

TGridRect TLxStringGrid::BackgroundPictureCells() {
    TBitmap* picture = FBackGround->Bitmap();
    Integer col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    MouseToCell(FBackGround->Left(), FBackGround->Top(), col1, row1);
    MouseToCell(FBackGround->Left() + picture->Width(), FBackGround->Top() + picture->Height(), col2, row2);
    return {col1, row1, col2, row2};
}

bool TLxStringGrid::FixedBackgroundPicture() const {
    return FBackGround->Display() == bdFixed && !FBackGround->Bitmap()->Empty();
}

void TLxStringGrid::WMHScroll(TMessage& message) {
    const Integer code = LOWORD(message.WParam);
    Integer pos = static_cast<short>(HIWORD(message.WParam));
    if (FScrollHints == shHorizontal || FScrollHints == shBoth) {
        if (code == SB_ENDSCROLL) HideScrollHint();
        if (code == SB_THUMBTRACK)
            ShowScrollHint(false, MulDiv(pos, ColCount() - VisibleColCount() - TBaseGrid::FixedCols(), 127) + TBaseGrid::FixedCols());
    }
    if (FFlatScrollActive && code == SB_THUMBPOSITION && ColCount() > 0) {
        const Integer share = RoundHalfEven(VisibleColCount() * 128.0 / ColCount());
        if (share != 128) pos = RoundHalfEven(pos * 127.0 / (128 - share));
    }
    const Integer column = MulDiv(pos, ColCount() - VisibleColCount() - TBaseGrid::FixedCols(), 127) + TBaseGrid::FixedCols();
    if (FScrollSynch && code == SB_THUMBTRACK) SetLeftCol(column);
    const TGridRect before = FixedBackgroundPicture() ? BackgroundPictureCells() : TGridRect{};
    if (TBaseGrid::FixedCols() == 0 && column >= Col()) CommitEdit();
    TBaseGrid::WMHScroll(message);
    RepaintBackgroundPictureCells(before, code);
    if (code == SB_ENDSCROLL && ((UseRightToLeftReading() && MergeCount() > 0) || ColCount() == 1)) Invalidate();
    SyncFlatScroll(SB_HORZ);
    SyncFlatScroll(SB_VERT);
    if (IsCheckBoxCell(RealColIndex(Col()), Row())) HideEditor();
    RepaintFooter();
}

void TLxStringGrid::RepaintBackgroundPictureCells(const TGridRect& before, Integer code) {
    if (!FixedBackgroundPicture() || code == SB_THUMBTRACK) return;
    const TGridRect after = BackgroundPictureCells();
    if (after == before) return;
    RepaintRect(before);
    RepaintRect(after);
}

void TLxStringGrid::WMVScroll(TMessage& message) {
    if (Designing()) return TBaseGrid::WMVScroll(message);
    if (IsCellScrollBarMessage(message)) return CellScrollBarScroll(message);
    const Integer code = LOWORD(message.WParam);
    const Integer pos = static_cast<short>(HIWORD(message.WParam));
    if (FScrollHints == shVertical || FScrollHints == shBoth) {
        if (code == SB_ENDSCROLL) HideScrollHint();
        if (code == SB_THUMBTRACK)
            ShowScrollHint(true, MulDiv(pos, RowCount() - VisibleRowCount() - TBaseGrid::FixedRows(), 127) + TBaseGrid::FixedRows());
    }
    if (FScrollSynch && code == SB_THUMBTRACK)
        SetTopRowChecked(MulDiv(pos, RowCount() - VisibleRowCount() - TBaseGrid::FixedRows(), 127) + TBaseGrid::FixedRows());
    const TGridRect before = FixedBackgroundPicture() ? BackgroundPictureCells() : TGridRect{};
    if ((code == SB_ENDSCROLL || code == SB_LINEDOWN) && FSearchFooter->Visible() &&
        TopRow() + VisibleRowCount() >= RowCount() - 1 && IsLastRowAboveSearchPanel()) {
        message.Result = 1;
        return;
    }
    TBaseGrid::WMVScroll(message);
    if (FSearchFooter->Visible() && RowCount() - VisibleRowCount() == TopRow()) {
        if (code == SB_LINEUP) SetTopRowChecked(TopRow() - 1);
        if (code == SB_ENDSCROLL || code == SB_LINEDOWN) ScrollAboveSearchPanel();
    }
    RepaintBackgroundPictureCells(before, code);
    SyncFlatScroll(SB_VERT);
    SyncFlatScroll(SB_HORZ);
    if (IsCheckBoxCell(RealColIndex(Col()), Row())) HideEditor();
}

// --- the wheel

void TLxStringGrid::SetupWheel() {
    FWheelMessage = WM_MOUSEWHEEL;
    UINT lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
    FWheelScrollLines = lines == WHEEL_PAGESCROLL ? VisibleRowCount() : Integer(lines);
}

void TLxStringGrid::WMMouseWheel(TMessage& message) {
    if (FWheelMessage == 0 || FPanActive) return Inherited(message);
    if (Parent() && Parent()->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam) != 0)
        return Inherited(message);
    const bool down = MsgWheelDelta(message) < 0;
    const TGridRect selectionBefore = Selection();
    if ((GetKeyState(VK_CONTROL) & 0x8000) && FIntelliZoom) {
        ZoomBy(down ? FWheelScrollLines : -FWheelScrollLines);
        AutoSizeCells(true, 4, 4);
    } else if (FEnableWheel) {
        if (FFixedRowAlways && RowCount() == 1) return;
        WheelStep(down);
        if (FMouseActions->WheelIncrement != 0 || FMouseActions->DisjunctRowSelect()) {
            message.Result = 1;
            if (FMouseActions->DisjunctRowSelect()) {
                const TShiftState shift = KeyDataToShiftState(0);
                const POINT at{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
                bool eventHandled = false;
                if (down && OnMouseWheelDown) OnMouseWheelDown(this, shift, at, eventHandled);
                if (!down && OnMouseWheelUp) OnMouseWheelUp(this, shift, at, eventHandled);
            }
        }
        const TGridRect after = Selection();
        if (!(after == selectionBefore)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
    }
    if (FMouseActions->WheelIncrement != 0) return;
    Inherited(message);
}

void TLxStringGrid::WheelStep(bool down) {
    Integer increment = FMouseActions->WheelIncrement > 0 ? FMouseActions->WheelIncrement : FWheelScrollLines;
    const Integer fixedRows = TBaseGrid::FixedRows();
    Integer target = Row();
    if (FMouseActions->WheelAction() == waMoveSelection) {
        target = down ? Row() + increment : Row() - increment;
    } else if (down) {
        if (TopRow() < RowCount() - VisibleRowCount() && TopRow() + increment >= fixedRows) SetTopRowChecked(TopRow() + increment);
    } else {
        if (TopRow() - increment < fixedRows) increment = TopRow() - fixedRows;
        if (TopRow() > fixedRows && TopRow() - increment >= fixedRows) SetTopRowChecked(TopRow() - increment);
    }
    target = std::clamp(target, fixedRows, std::max(fixedRows, RowCount() - FFixedFooters - 1));
    if (Col() >= ColCount() && Row() >= RowCount()) SelectSingleCell(ColCount() - 1, RowCount() - 1);
    if (Col() >= ColCount()) SetCol(ColCount() - 1);
    if (Col() < TBaseGrid::FixedCols() && TBaseGrid::FixedCols() < ColCount()) SetCol(TBaseGrid::FixedCols());
    if (target >= 0 && target < RowCount()) {
        const Integer leftCol = LeftCol();
        ++FWheelBusy;
        if (FMouseActions->DisjunctRowSelect() && FMouseActions->WheelAction() == waMoveSelection) ClearRowSelection();
        if (FMouseActions->WheelAction() == waMoveSelection) {
            GotoRow(target);
            if (Row() != target) {
                GotoRow(Row() + Integer(std::lround((target - Row()) / 2.0)));
                if (!down && TopRow() > fixedRows) SetTopRowChecked(TopRow() - 1);
            }
        }
        if (HasOption(goRowSelect) && FNavigation->KeepHorizScroll) SetLeftCol(leftCol);
        FWheelBusy = 0;
    }
}

bool TLxStringGrid::DoMouseWheelDown(TShiftState shift, POINT mousePos) { return WheelNotch(true, shift, mousePos); }

bool TLxStringGrid::DoMouseWheelUp(TShiftState shift, POINT mousePos) { return WheelNotch(false, shift, mousePos); }

bool TLxStringGrid::WheelNotch(bool down, TShiftState shift, POINT mousePos) {
    if (FMouseActions->WheelAction() == waScroll || !FEnableWheel) {
        bool handled = false;
        if (down && OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
        if (!down && OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
        return handled;
    }
    if (!down && (Row() >= RowCount() || Col() >= ColCount())) return true;
    const bool directEdit = FMouseActions->DirectEdit;
    FMouseActions->DirectEdit = false;
    const bool editorWasActive = EditorMode();
    const TGridCoord before{Col(), Row()};
    const Integer leftCol = LeftCol();
    const bool keepScroll = HasOption(goRowSelect) && FNavigation->KeepHorizScroll;
    if (keepScroll) ++FWheelBusy;
    const bool result = down ? TBaseGrid::DoMouseWheelDown(shift, mousePos) : TBaseGrid::DoMouseWheelUp(shift, mousePos);
    if (keepScroll) {
        FWheelBusy = 0;
        SetLeftCol(leftCol);
    } else if (editorWasActive && !(TGridCoord{Col(), Row()} == before) && CanFocus()) {
        // The edit ended on the cell left; a refused value keeps the editor, and its focus, on its cell.
        SetFocus();
    }
    FMouseActions->DirectEdit = directEdit;
    return result;
}

// --- panning

void TLxStringGrid::WMMButtonDown(TMessage& message) {
    if (FPanActive) {
        StopPanning();
    } else if (FWheelMessage != 0 && FIntelliPan != ipNone && RowCount() > FixedRows()) {
        FPanCursorHandle = PanCursor(8000);
        FPanSavedCursor = ::SetCursor(FPanCursorHandle);
        FPanActive = true;
        SetTimer(Handle(), kPanTimerId, kPanTimerMs, nullptr);
        FPanAnchor = MsgPoint(message);
        SetCapture(Handle());
        SetShowHint(false);
        PaintPanAnchor();
    }
    Inherited(message);
}

void TLxStringGrid::StopPanning() {
    if (!FPanActive) return;
    ReleaseCapture();
    KillTimer(Handle(), kPanTimerId);
    ::SetCursor(FPanSavedCursor);
    SetShowHint(true);
    FPanActive = false;
    InvalidatePanAnchor();
}

void TLxStringGrid::PanTick() {
    POINT cursor{};
    GetCursorPos(&cursor);
    ::ScreenToClient(Handle(), &cursor);
    const Integer dy = FIntelliPan == ipHorizontal ? 0 : cursor.y < FPanAnchor.y - 5 ? -1 : cursor.y > FPanAnchor.y + 5 ? 1 : 0;
    const Integer dx = FIntelliPan == ipVertical ? 0 : cursor.x < FPanAnchor.x - 5 ? -1 : cursor.x > FPanAnchor.x + 5 ? 1 : 0;
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    if (Row() > RowCount() - FFixedFooters - 1) SetRow(RowCount() - FFixedFooters - 1);
    if (Row() < fixedRows && fixedRows < RowCount()) SetRow(fixedRows);
    if (Col() > ColCount() - FFixedRightCols - 1) SetCol(ColCount() - FFixedRightCols - 1);
    if (Col() < fixedCols && fixedCols < ColCount()) SetCol(fixedCols);
    const TGridRect before = Selection();
    if (FMouseActions->WheelAction() == waScroll) {
        if (dx < 0 && LeftCol() > fixedCols) InvalidatePanAnchor(), SetLeftCol(LeftCol() - 1);
        if (dx > 0 && LeftCol() < ColCount() - VisibleColCount()) InvalidatePanAnchor(), SetLeftCol(LeftCol() + 1);
        if (dy < 0 && TopRow() > fixedRows) InvalidatePanAnchor(), SetTopRowChecked(TopRow() - 1);
        if (dy > 0 && TopRow() < RowCount() - VisibleRowCount()) InvalidatePanAnchor(), SetTopRowChecked(TopRow() + 1);
    } else {
        auto leavesView = [this](Integer col, Integer row) {
            return col < LeftCol() || col >= LeftCol() + VisibleColCount() || row < TopRow() || row >= TopRow() + VisibleRowCount();
        };
        if (dx < 0 && Col() > fixedCols) {
            if (leavesView(Col() - 1, Row())) InvalidatePanAnchor();
            SetCol(Col() - 1);
        }
        if (dx > 0 && Col() < ColCount() - FFixedRightCols - 1) {
            if (leavesView(Col() + 1, Row())) InvalidatePanAnchor();
            SetCol(Col() + 1);
        }
        if (dy < 0 && Row() > fixedRows) {
            if (leavesView(Col(), Row() - 1)) InvalidatePanAnchor();
            GotoRow(Row() - 1);
        }
        if (dy > 0 && Row() < RowCount() - FFixedFooters - 1) {
            if (leavesView(Col(), Row() + 1)) InvalidatePanAnchor();
            GotoRow(Row() + 1);
        }
    }
    static const Integer kDirectionCursor[3][3] = {{8006, 8004, 8005}, {8002, 8000, 8003}, {8008, 8001, 8007}};
    const Integer resource = kDirectionCursor[dy + 1][dx + 1];
    HCURSOR cursorHandle = resource == 8000 ? FPanCursorHandle : PanCursor(resource);
    if (cursorHandle) ::SetCursor(cursorHandle);
    PaintPanAnchor();
    const TGridRect after = Selection();
    if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TLxStringGrid::PaintPanAnchor() {
    TBitmap* glyph = GridGlyph(FIntelliPan == ipVertical ? "INTLI3" : FIntelliPan == ipHorizontal ? "INTLI2" : "INTLI1");
    if (!glyph) return;
    TBitmap picture;
    picture.SetSize(glyph->Width(), glyph->Height());
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->BrushCopy(TRect{0, 0, glyph->Width(), glyph->Height()}, glyph,
                                TRect{0, 0, glyph->Width(), glyph->Height()}, glyph->Canvas()->Pixels(0, 0));
    Canvas()->Draw(FPanAnchor.x, FPanAnchor.y, &picture);
}

// The program's pan cursor by its resource number, else the system's sizing cursor of that direction.
HCURSOR TLxStringGrid::PanCursor(Integer resource) {
    if (HCURSOR own = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource))) return own;
    switch (resource) {
        case 8001:
        case 8004:
            return LoadCursorW(nullptr, IDC_SIZENS);
        case 8002:
        case 8003:
            return LoadCursorW(nullptr, IDC_SIZEWE);
        case 8005:
        case 8008:
            return LoadCursorW(nullptr, IDC_SIZENESW);
        case 8006:
        case 8007:
            return LoadCursorW(nullptr, IDC_SIZENWSE);
        default:
            return LoadCursorW(nullptr, IDC_SIZEALL);
    }
}

void TLxStringGrid::InvalidatePanAnchor() {
    if (!HandleAllocated()) return;
    const RECT square{FPanAnchor.x, FPanAnchor.y, FPanAnchor.x + 32, FPanAnchor.y + 32};
    ::InvalidateRect(Handle(), &square, FALSE);
}

// --- drag scrolling

void TLxStringGrid::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
    auto stop = [this] {
        delete FDragScrollTimer;
        FDragScrollTimer = nullptr;
    };
    if (!FDragScrollOptions->Active || state == dsDragLeave) {
        stop();
    } else {
        const TDragScrollMargins* m = FDragScrollOptions->Margins();
        FDragScrollDirection = 0;
        if (y < m->TopMargin) FDragScrollDirection |= Bit(dsdUp);
        else if (y > Height() - m->BottomMargin) FDragScrollDirection |= Bit(dsdDown);
        if (x < m->LeftMargin) FDragScrollDirection |= Bit(dsdLeft);
        else if (x > Width() - m->RightMargin) FDragScrollDirection |= Bit(dsdRight);
        if (FDragScrollDirection == 0) {
            stop();
        } else {
            if (!FDragScrollTimer) {
                FDragScrollTimer = new TTimer(Parent());
                FDragScrollTimer->SetOnTimer(TNotifyEvent::Of<&TLxStringGrid::DragScrollTimer>(this));
            }
            FDragScrollTimer->SetInterval(Cardinal(FDragScrollOptions->Delays()->InitialDelay));
            FDragScrollTimer->SetEnabled(true);
        }
    }
    TBaseGrid::DragOver(source, x, y, state, accept);
}

void TLxStringGrid::DragScrollTimer(TObject*) {
    if (!FDragScrollOptions->Active) {
        // The timer belongs to the parent; freeing it from its own tick is deferred to the next drag event.
        if (FDragScrollTimer) FDragScrollTimer->SetEnabled(false);
        return;
    }
    FDragScrollTimer->SetInterval(Cardinal(FDragScrollOptions->Delays()->RepeatDelay));
    TDragScrollDirection direction = FDragScrollDirection;
    if (OnDragScroll) {
        bool canScroll = true;
        OnDragScroll(this, TopRow(), LeftCol(), direction, canScroll);
        if (!canScroll) return;
    }
    if ((direction & Bit(dsdUp)) && TopRow() > TBaseGrid::FixedRows()) SetTopRow(TopRow() - 1);
    if ((direction & Bit(dsdDown)) && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
    if ((direction & Bit(dsdLeft)) && LeftCol() > TBaseGrid::FixedCols()) SetLeftCol(LeftCol() - 1);
    if ((direction & Bit(dsdRight)) && VisibleColCount() + LeftCol() < ColCount()) SetLeftCol(LeftCol() + 1);
}

// --- after the view moved

void TLxStringGrid::TopLeftChanged() {
    TGridRect before{};
    if (FixedBackgroundPicture()) {
        before = BackgroundPictureCells();
        const Integer dx = LeftCol() - FPreviousLeftCol, dy = TopRow() - FPreviousTopRow;
        before = {before.Left + dx, before.Top + dy, before.Right + dx, before.Bottom + dy};
    }
    TBaseGrid::TopLeftChanged();
    const TGridRect sel = Selection();
    if (FSelectionRectangle && sel.Top != sel.Bottom) Invalidate();
    if (FixedBackgroundPicture()) {
        RepaintRect(before);
        RepaintRect(BackgroundPictureCells());
    } else if ((!FBackGround->Bitmap()->Empty() && FBackGround->Display() == bdTile) ||
               (FBackGround->IsGradient() && FBackGround->ColorTo() != clNone)) {
        Invalidate();
    }
    SyncFlatScroll(SB_VERT);
    SyncFlatScroll(SB_HORZ);
    RepaintFooter();
    UpdateCellControls(false);
    FPreviousLeftCol = LeftCol();
    FPreviousTopRow = TopRow();
    if (Designing()) Invalidate();
    if (TStringGrid* linked = FSyncGrid->Grid()) {
        if (FSyncGrid->ScrollVertical && TopRow() < linked->RowCount()) linked->SetTopRow(TopRow());
        if (FSyncGrid->ScrollHorizontal && LeftCol() < linked->ColCount()) linked->SetLeftCol(LeftCol());
    }
}

// --- row positions

void TLxStringGrid::SetTopRowChecked(Integer row) {
    if (row >= TBaseGrid::FixedRows() && row <= RowCount() - 1) SetTopRow(row);
}

void TLxStringGrid::GotoRow(Integer row) {
    if (Col() < 0 || Col() >= ColCount()) SelectSingleCell(TBaseGrid::FixedCols(), row);
    SetRow(row);
    if (OnRowUpdate && Row() != FLastRowUpdate) {
        OnRowUpdate(this, FLastRowUpdate, Row());
        FLastRowUpdate = Row();
    }
    if (FMouseActions->DisjunctRowSelect()) SyncRowSelection(true);
    TStringGrid* linked = FSyncGrid->Grid();
    if (linked && FSyncGrid->SelectionRow && Row() < linked->RowCount()) linked->SetRow(Row());
    if (row == RowCount() - 1 && FSearchFooter->Visible()) ScrollAboveSearchPanel();
}
