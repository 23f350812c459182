// LxGridMessages.cpp - the grid's own answers to window and component messages around the class library's
// handling: painting (nothing while the redraw lock holds), the 500 ms window timer (lookup time-out, hover
// navigation, blinking text), focus gain and loss, the zone and sizing cursors, resizing, the window border,
// and the redraw lock itself. The message map lists every message the grid's units answer.
//
// Redraw lock:  BeginUpdate (+1, WM_SETREDRAW off) ... EndUpdate (-1; at 0: redraw on, repaint)
//               TPaintPause skips painting without the redraw messages.
#include <algorithm>

#include "celltext/LxStyleIF.h"
#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"

const TMessageMap& TLxStringGrid::StaticMessageMap() {
    static const TMessageMap map{
        &TBaseGrid::StaticMessageMap(),
        {HX_ON(WM_PAINT, TLxStringGrid, WMPaint), HX_ON(WM_ERASEBKGND, TLxStringGrid, WMEraseBkgnd),
         HX_ON(WM_TIMER, TLxStringGrid, WMTimer), HX_ON(WM_SETFOCUS, TLxStringGrid, WMSetFocus),
         HX_ON(WM_KILLFOCUS, TLxStringGrid, WMKillFocus), HX_ON(WM_SETCURSOR, TLxStringGrid, WMSetCursor),
         HX_ON(WM_SIZE, TLxStringGrid, WMSize), HX_ON(WM_NCPAINT, TLxStringGrid, WMNCPaint),
         HX_ON(WM_DESTROY, TLxStringGrid, WMDestroy), HX_ON(CM_CURSORCHANGED, TLxStringGrid, CMCursorChanged),
         HX_ON(CM_COLORCHANGED, TLxStringGrid, CMColorChanged), HX_ON(WM_KEYDOWN, TLxStringGrid, WMKeyDown),
         HX_ON(WM_CHAR, TLxStringGrid, WMChar), HX_ON(WM_LBUTTONDOWN, TLxStringGrid, WMLButtonDown),
         HX_ON(WM_LBUTTONUP, TLxStringGrid, WMLButtonUp), HX_ON(WM_LBUTTONDBLCLK, TLxStringGrid, WMLButtonDblClk),
         HX_ON(WM_RBUTTONDOWN, TLxStringGrid, WMRButtonDown), HX_ON(WM_RBUTTONUP, TLxStringGrid, WMRButtonUp),
         HX_ON(WM_MOUSEMOVE, TLxStringGrid, WMMouseMove), HX_ON(WM_MOUSEWHEEL, TLxStringGrid, WMMouseWheel),
         HX_ON(WM_MBUTTONDOWN, TLxStringGrid, WMMButtonDown), HX_ON(WM_VSCROLL, TLxStringGrid, WMVScroll),
         HX_ON(WM_HSCROLL, TLxStringGrid, WMHScroll), HX_ON(CM_MOUSELEAVE, TLxStringGrid, CMMouseLeave),
         HX_ON(WM_NOTIFY, TLxStringGrid, WMNotify), HX_ON(WM_COMMAND, TLxStringGrid, WMCommand),
         HX_ON(WM_THEMECHANGED, TLxStringGrid, WMThemeChanged), HX_ON(WM_OFFICETHEMECHANGE, TLxStringGrid, WMThemeChanged),
         HX_ON(WM_CANCELMODE, TLxStringGrid, WMCancelMode), HX_ON(WM_GETDLGCODE, TLxStringGrid, WMGetDlgCode),
         HX_ON(CM_DIALOGCHAR, TLxStringGrid, CMDialogChar), HX_ON(CM_HINTSHOW, TLxStringGrid, CMHintShow)}};
    return map;
}

// The class library's handling of a message the grid also answers.
void TLxStringGrid::Inherited(TMessage& message) {
    if (TMessageHandler handler = TBaseGrid::StaticMessageMap().Find(message.Msg))
        handler(this, message);
    else
        DefaultHandler(&message);
}

// --- redraw lock

// Counted whether shown or not: a grid hidden between the two calls must paint again once shown.
void TLxStringGrid::BeginUpdate() {
    ++FUpdateCount;
    if (HandleAllocated()) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TLxStringGrid::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount != 0 || Destroying() || !HandleAllocated()) return;
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(Handle(), nullptr, FALSE);
    PaintNonClientBorder();
}

// --- painting

void TLxStringGrid::WMPaint(TMessage& message) {
    if (FUpdateCount >= 1) {
        // Validate, or the window would be asked to paint again at once.
        if (!MsgDC(message)) ValidateRect(Handle(), nullptr);
        message.Result = 0;
        return;
    }
    TBaseGrid::WMPaint(message);
    if (!TabStop() && FFirstPaintDone == 0) {
        FFirstPaintDone = 1;
        UpdateProportionalScroll(true);
    }
}

void TLxStringGrid::WMEraseBkgnd(TMessage& message) { message.Result = 0; }

void TLxStringGrid::WMNCPaint(TMessage& message) {
    DefaultHandler(&message);
    if (FUpdateCount == 0) PaintNonClientBorder();
}

// --- the window timer

void TLxStringGrid::WMTimer(TMessage& message) {
    if (message.WParam == kPanTimerId && FPanActive) return PanTick();
    if (message.WParam != kGridTimerId) return TBaseGrid::WMTimer(message);
    ++FTickCount;
    if (FNavigation->AutoGotoIncremental && ++FLookupIdleTicks >= 4) {
        FLookupText.clear();
        FLookupIdleTicks = 0;
    }
    if (FHovering && !Designing()) HoverTick();
    if (FEnableBlink) BlinkTick();
}

// The current cell follows the mouse resting on a normal cell.
void TLxStringGrid::HoverTick() {
    POINT screen{};
    GetCursorPos(&screen);
    if (WindowFromPoint(screen) != Handle()) return;
    POINT client = screen;
    ::ScreenToClient(Handle(), &client);
    const RECT area = ClientRect();
    if (!PtInRect(&area, client)) return;
    Integer col = 0, row = 0;
    MouseToCell(client.x, client.y, col, row);
    if (col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows() || col >= ColCount() || row >= RowCount()) return;
    SetFocus();
    SetRow(row);
    GotoCol(col);
}

void TLxStringGrid::BlinkTick() {
    FBlinkOn = !FBlinkOn;
    auto blinking = [this](Integer col, Integer row) { return PosUpper("<BLI", GetRawCell(col, row)) > 0; };
    const Integer lastRow = std::min(TopRow() + VisibleRowCount() - 1, RowCount() - 1);
    const Integer lastCol = std::min(LeftCol() + VisibleColCount() + HiddenColCount() - 1, TotalColCount() - 1);
    for (Integer row = TopRow(); row <= lastRow; ++row)
        for (Integer col = LeftCol(); col <= lastCol; ++col) {
            const Integer real = RealColIndex(col);
            if (blinking(real, row)) RepaintCell(DisplColIndex(real), row);
        }
    for (Integer row = 0; row < TBaseGrid::FixedRows(); ++row)
        for (Integer col = LeftCol(); col <= std::min(LeftCol() + VisibleColCount(), ColCount() - 1); ++col)
            if (blinking(RealColIndex(col), row)) RepaintCell(col, row);
    for (Integer col = 0; col < TBaseGrid::FixedCols(); ++col)
        for (Integer row = TopRow(); row <= lastRow; ++row)
            if (blinking(col, row)) RepaintCell(col, row);
}

void TLxStringGrid::WMDestroy(TMessage& message) {
    KillTimer(Handle(), kGridTimerId);
    HideBalloon();
    RevokeOleDropTarget();
    Inherited(message);
}

// --- focus

void TLxStringGrid::WMKillFocus(TMessage& message) {
    if (FHidingEditor) {
        message.Result = 1;
        return;
    }
    TBaseGrid::WMKillFocus(message);
    if (IsMergedCell(RealColIndex(Col()), Row())) RepaintCell(Col(), Row());
    if (FHTMLButtonPressed) {
        FHTMLButtonPressed = false;
        RepaintCell(FHTMLButtonCell.X, FHTMLButtonCell.Y);
    }
}

void TLxStringGrid::WMSetFocus(TMessage& message) {
    if (FIgnoreSetFocus) return;
    TBaseGrid::WMSetFocus(message);
    if (IsCheckBoxCell(RealColIndex(Col()), Row())) return;
    const bool cellInView = Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() + 1 && Row() >= TopRow() &&
                            Row() < TopRow() + VisibleRowCount() + 1;
    if (FNavigation->AlwaysEdit && cellInView && GridState() != gsRowMoving && GridState() != gsColMoving &&
        IsDefaultEditorType(GetEditorType(RealColIndex(Col()), Row(), FDefaultEditor)) &&
        GetCellEditable(RealColIndex(Col()), Row())) {
        ShowEditor();
        message.Result = 0;
        return;
    }
    if ((RowCount() == 1 && FFixedRowAlways) || (ColCount() == 1 && FFixedColAlways)) HideSelection();
    if (IsMergedCell(RealColIndex(Col()), Row())) RepaintRect({Col(), Row(), Col(), Row()});
}

void TLxStringGrid::DoEnter() {
    if (FEditorNavigationKey) return;
    TBaseGrid::DoEnter();
    if (HasOption(goEditing) || FMouseActions->RangeSelectAndEdit) SelectCell(Col(), Row());
}

void TLxStringGrid::DoExit() {
    if (FHidingEditor) return;
    TBaseGrid::DoExit();
}

// --- cursors

void TLxStringGrid::WMSetCursor(TMessage& message) {
    POINT point{};
    GetCursorPos(&point);
    ::ScreenToClient(Handle(), &point);
    if (FHotZone == 2 && VisibleColCount() + TBaseGrid::FixedCols() < ColCount() &&
        point.y > ClientHeight() - GetSystemMetrics(SM_CYHSCROLL))
        FHotZone = 0;
    if (FHotZone == 1 && VisibleRowCount() + TBaseGrid::FixedRows() < RowCount() &&
        point.x > ClientWidth() - GetSystemMetrics(SM_CXVSCROLL))
        FHotZone = 0;
    if (FHotZone != 0 && GridState() != gsRowSizing && GridState() != gsColSizing) {
        static const LPCWSTR kZoneCursors[] = {nullptr, IDC_UPARROW, IDC_ARROW, IDC_SIZEALL, nullptr, IDC_SIZENWSE};
        const Integer zone = std::clamp<Integer>(FHotZone, 0, 5);
        HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ZoneCursorResource(zone)));
        if (!cursor && kZoneCursors[zone]) cursor = LoadCursorW(nullptr, kZoneCursors[zone]);
        ::SetCursor(cursor);
        message.Result = 1;
    } else {
        TBaseGrid::WMSetCursor(message);
    }
    if (FFixedColSizeHot || FFixedColSizing) ::SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    if (FFixedRowSizeHot || FFixedRowSizing) ::SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
}

Integer TLxStringGrid::ZoneCursorResource(Integer zone) {
    switch (zone) {
        case 1:
            return 8011;
        case 2:
            return 8010;
        default:
            return 8012;
    }
}

void TLxStringGrid::CMCursorChanged(TMessage& message) {
    Inherited(message);
    if (!FCursorChanged) FHotZone = 0;
    FCursorChanged = false;
}

void TLxStringGrid::CMColorChanged(TMessage& message) {
    Inherited(message);
    if (FFloatingFooter->Visible()) RepaintFooter();
}

// --- resizing

void TLxStringGrid::WMSize(TMessage& message) {
    AlignSearchPanel();
    if (!FColumnSize) return TBaseGrid::WMSize(message);
    const Integer width = LOWORD(message.LParam);
    const Integer references = FRememberedWidths->Count() - 1;
    const Integer referenceWidth = references >= 0 ? FRememberedWidths->Items(references) : 0;
    if (FColumnSize->SynchWithGrid && referenceWidth > 0) {
        CommitEdit();
        const double factor =
            BorderStyle() == bsSingle ? double(width + 2) / referenceWidth : double(width) / referenceWidth;
        const bool normalOnly = FColumnSize->SynchNormalCellsOnly;
        const Integer first = normalOnly ? TBaseGrid::FixedCols() : 0;
        const Integer last = normalOnly ? ColCount() - FFixedRightCols - 1 : ColCount() - 1;
        for (Integer col = first; col <= last && col < references; ++col)
            SetColWidths(col, Integer(FRememberedWidths->Items(col) * factor));
    }
    bool stretched = false;
    if (FColumnSize->Stretch && FColumnSize->StretchColumn < ColCount() &&
        (FScrollBarAlways == saNone || FScrollBarAlways == saVert)) {
        const Integer stretch = FColumnSize->StretchColumn < 0 ? ColCount() - 1 : FColumnSize->StretchColumn;
        Integer others = 0;
        for (Integer col = 0; col < ColCount(); ++col)
            if (col != stretch) others += ColWidths(col);
        if (others < Width()) {
            StretchColumn(FColumnSize->StretchColumn);
            stretched = true;
        }
        if ((ScrollBars() == ssHorizontal || ScrollBars() == ssBoth) && FScrollBarAlways == saNone && HandleAllocated())
            ShowScrollBar(Handle(), SB_HORZ, ClientWidth() < others + ColWidths(stretch));
        if (stretched && FScrollBarAlways == saNone) {
            if (OnResize) OnResize(this);
            return;
        }
    }
    TBaseGrid::WMSize(message);
    if (stretched || FInSize) return;
    FInSize = true;
    UpdateFlatScrollBars();
    if (HandleAllocated()) {
        if (ScrollBars() != ssHorizontal && ScrollBars() != ssBoth) ShowScrollBar(Handle(), SB_HORZ, FALSE);
        if (ScrollBars() != ssVertical && ScrollBars() != ssBoth) ShowScrollBar(Handle(), SB_VERT, FALSE);
    }
    FInSize = false;
}
