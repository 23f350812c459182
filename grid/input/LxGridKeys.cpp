// LxGridKeys.cpp - the grid's key-down handling around the class library's navigation: scroll-only keys,
// editing by Enter and F2, control cells toggled by Space and Enter, Home and End targets, sideways
// scrolling in row select, jumping over fixed cells, rows appended, inserted and deleted by keys, the
// clipboard shortcuts, select all, and the disjunct selections following the cursor keys.
#include <algorithm>

#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/Forms.h"

namespace {

bool IsCursorKey(Word key) { return key >= VK_PRIOR && key <= VK_DOWN; }

TShiftState CurrentShift() {
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) shift |= ShiftBit(ssShift);
    if (GetKeyState(VK_CONTROL) & 0x8000) shift |= ShiftBit(ssCtrl);
    if (GetKeyState(VK_MENU) & 0x8000) shift |= ShiftBit(ssAlt);
    return shift;
}

}  // namespace

void TLxStringGrid::FireKeyDown(Word key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

bool TLxStringGrid::CellHoldsHTMLControl(Integer col, Integer row) {
    const String text = GetCells(col, row);
    return CellTextKind(text, FEnableHTML) == ctkHTML && PosUpper("<CONTROL", text) > 0;
}

void TLxStringGrid::WMKeyDown(TMessage& message) {
    if (FPanActive) StopPanning();
    Word key = MsgCharCode(message);
    const TShiftState shift = CurrentShift();
    const bool ctrl = shift & ShiftBit(ssCtrl), shiftDown = shift & ShiftBit(ssShift);
    FPrevSelection = Selection();
    const Integer col = Col(), row = Row(), realCol = RealColIndex(col), leftCol = LeftCol();
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    const bool keepLeft = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) && HasOption(goRowSelect) &&
                          leftCol != fixedCols && FNavigation->KeepHorizScroll;
    auto consume = [&](bool fire = true) {
        if (fire) FireKeyDown(key, shift);
        message.Result = 1;
    };

    if (FNavigation->MoveScrollOnly && IsCursorKey(key) && key != VK_LEFT && key != VK_RIGHT) {
        const Integer visible = VisibleRowCount();
        switch (key) {
            case VK_PRIOR:
                SetTopRowChecked(visible + fixedRows < TopRow() ? TopRow() - visible : fixedRows);
                break;
            case VK_NEXT:
                if (TopRow() + visible < RowCount()) SetTopRowChecked(TopRow() + visible);
                break;
            case VK_END:
                SetTopRowChecked(RowCount() - visible);
                break;
            case VK_HOME:
                SetTopRowChecked(fixedRows);
                break;
            case VK_UP:
                if (TopRow() > fixedRows) SetTopRowChecked(TopRow() - 1);
                break;
            case VK_DOWN:
                if (TopRow() + visible < RowCount()) SetTopRowChecked(TopRow() + 1);
                break;
        }
        message.Result = 1;
        return;
    }
    const bool editKey = key == VK_RETURN || key == VK_F2;
    if (FMouseActions->EditOnDblClickOnly() && editKey) {
        const bool saved = FMouseActions->RangeSelectAndEdit;
        FMouseActions->RangeSelectAndEdit = true;
        if (GetCellEditable(realCol, row)) {
            SetOptions(Options() | Bit(goEditing));
            ShowCellEditor();
        }
        FMouseActions->RangeSelectAndEdit = saved;
    }
    if (FMouseActions->RangeSelectAndEdit && !HasOption(goEditing) && editKey) {
        if (!GetCellEditable(realCol, row)) return consume();
        SetOptions(Options() | Bit(goEditing));
        ShowCellEditor();
    }
    if (ctrl && key == 'F' && FSearchFooter->Visible()) FocusSearchEdit();
    if (editKey) {
        if (HasOption(goEditing) && !GetCellEditable(realCol, row)) return consume();
        if (CellHoldsHTMLControl(realCol, row)) return consume(false);
    }
    if (key == VK_RETURN && !GetCellEditable(realCol, row) && !IsRadioCell(realCol, row)) {
        TCustomForm* form = GetParentForm();
        if (form && form->KeyPreview()) return TBaseGrid::WMKeyDown(message);
        return consume();
    }
    if ((key == VK_RETURN || key == VK_SPACE) && IsRadioCell(realCol, row)) ControlCellKey(key, realCol, row);
    if ((key == VK_HOME || key == VK_END) && !ctrl && HomeEndKey(key, shiftDown, message)) return;
    if (key == VK_RIGHT && IsNodeRow(row) && IsMergedCell(realCol, row)) ExpandNode(RealRowIndex(row));
    if (key == VK_LEFT && IsNodeRow(row) && IsMergedCell(realCol, row)) ContractNode(RealRowIndex(row));
    if ((key == VK_LEFT || key == VK_RIGHT) && HasOption(goRowSelect) && !IsNodeRow(row) && ColCount() > VisibleColCount()) {
        const bool toLeft = key == VK_LEFT;
        auto scrollSideways = [&] {
            if (toLeft && LeftCol() > fixedCols) SetLeftCol(LeftCol() - 1);
            if (!toLeft && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
        };
        if (!FNavigation->LeftRightRowSelect) {
            scrollSideways();
            FireKeyDown(key, shift);
            message.Result = 0;
            return;
        }
        if (ctrl) scrollSideways();
    }
    if (key == VK_TAB && HasOption(goTabs)) {
        TabAdvance(shiftDown);
        const TGridRect sel = Selection();
        if (!(sel == FPrevSelection)) SelectionChanged(sel.Left, sel.Top, sel.Right, sel.Bottom);
        return;
    }
    if (FNavigation->SkipFixedCells && SkipFixedCells(key)) {
        FireKeyDown(key, shift);
        key = 0;
    }
    if (key == VK_DOWN && IsLastDataRow() && FNavigation->AppendOnArrowDown) AddRowOnArrowDown();
    if (FSelectionRectangle && !(Selection() == FPrevSelection)) {
        InvalidateCellRange(FPrevSelection);
        FPrevSelection = Selection();
    }
    const Integer topBefore = TopRow();
    const bool searchGuard = FSearchFooter->Visible() && TopRow() >= RowCount() - VisibleRowCount();
    bool guardLock = false;
    if (searchGuard && row >= RowCount() - 1) {
        if (key == VK_DOWN) {
            ScrollAboveSearchPanel();
            return consume();
        }
        if ((key == VK_RIGHT && col + 1 == ColCount()) || (key == VK_LEFT && col == fixedCols)) return consume();
    }
    const bool navigationKey = key == VK_SHIFT || key == VK_MENU || IsCursorKey(key);
    if (searchGuard && ((row >= RowCount() - 1 && (key == VK_NEXT || key == VK_END || key == VK_LEFT || key == VK_RIGHT ||
                                                    key == VK_DOWN)) ||
                        !navigationKey)) {
        BeginUpdate();
        guardLock = true;
    }
    if (keepLeft) BeginUpdate();
    if (key != 0) {
        SetMsgCharCode(message, key);
        TBaseGrid::WMKeyDown(message);
        key = MsgCharCode(message);
    }
    if (guardLock) {
        if (TopRow() >= RowCount() - VisibleRowCount() && !navigationKey) SetTopRow(topBefore);
        EndUpdate();
    }
    if ((key == VK_NEXT || key == VK_END || key == VK_LEFT || key == VK_RIGHT || key == VK_DOWN) && FSearchFooter->Visible() &&
        Row() + 1 == RowCount())
        ScrollAboveSearchPanel();
    if (keepLeft) {
        SetLeftCol(leftCol);
        EndUpdate();
    }
    AfterPlatformKey(key, shift);
}

// The keys the grid handles after the class library moved the cursor.
void TLxStringGrid::AfterPlatformKey(Word key, TShiftState shift) {
    const bool ctrl = shift & ShiftBit(ssCtrl), shiftDown = shift & ShiftBit(ssShift), alt = shift & ShiftBit(ssAlt);
    const bool persistent = FMouseActions->DisjunctRowSelect() && FMouseActions->RowSelectPersistent;
    const Integer selRow = persistent ? RealRowIndex(Row()) : Row();
    if (FNavigation->AllowClipboardShortCuts && ClipboardKey(key, shift)) return;
    if (key == VK_INSERT && FNavigation->AllowInsertRow && !ctrl && !shiftDown && !alt) return InsertRowByKey();
    if (key == 'A' && ctrl) return SelectAllByKey();
    if (IsCursorKey(key)) {
        if (FMouseActions->DisjunctRowSelect()) {
            if (!shiftDown && !ctrl) ClearRowSelection();
            if (shiftDown)
                SyncRowSelection(true);
            else if (selRow < TotalRowCount())
                SetRowSelected(selRow, true);
        }
        if (FMouseActions->DisjunctColSelect()) {
            if (!shiftDown && !ctrl) ClearColSelection();
            if (shiftDown)
                SyncColSelection(true);
            else
                SetColSelected(Col(), true);
        }
    }
    if (key == VK_SPACE) {
        if (FMouseActions->DisjunctRowSelect() && selRow < TotalRowCount()) SetRowSelected(selRow, !CheckRowSelected(selRow));
        if (FMouseActions->DisjunctColSelect()) SetColSelected(Col(), !CheckColSelected(Col()));
    }
    if (key == VK_DELETE && FNavigation->AllowDeleteRow && !alt) DeleteRowByKey();
    if (key == VK_RETURN || key == VK_F2) {
        if (PosUpper("<CONTROL", GetCells(RealColIndex(Col()), Row())) > 0) EditHTMLControl(RealColIndex(Col()), Row(), "");
    }
    const TGridRect sel = Selection();
    if (!(sel == FPrevSelection)) SelectionChanged(sel.Left, sel.Top, sel.Right, sel.Bottom);
}

void TLxStringGrid::KeyDown(Word& key, TShiftState shift) {
    TBaseGrid::KeyDown(key, shift);
    TStringGrid* linked = FSyncGrid->Grid();
    if (!linked) return;
    if (FSyncGrid->SelectionColumn && Col() < linked->ColCount()) linked->SetCol(Col());
    if (FSyncGrid->SelectionRow && Row() < linked->RowCount()) linked->SetRow(Row());
}

// --- control cells

void TLxStringGrid::ControlCellKey(Word key, Integer col, Integer row) {
    const TGridCoord base = BaseCell(col, row);
    const TCellType type = GetCellType(base.X, base.Y);
    bool canUse = HasOption(goEditing) || FMouseActions->RangeSelectAndEdit;
    if (canUse) canUse = GetCellEditable(col, row);
    const bool space = key == VK_SPACE;
    if (space && IsCheckBoxType(type) && (canUse || FControlLook->CheckAlwaysActive())) {
        ToggleCheck(col, row, true);
        if (FShowModified->Enabled()) SetRowModified(row, true);
        bool state = false;
        GetCheckBoxState(col, RealRowIndex(row), state);
        if (OnCheckBoxClick) OnCheckBoxClick(this, col, row, state);
    } else if (space && type == ctRadio && (canUse || FControlLook->RadioAlwaysActive())) {
        NextRadioOption(col, row, true);
        Integer index = 0;
        GetRadioIndex(col, row, index);
        if (OnRadioClick) OnRadioClick(this, col, row, index);
    } else if (space && type == ctRadioButton && (canUse || FControlLook->RadioAlwaysActive())) {
        ToggleRadio(col, row, true);
        if (OnRadioButtonClick) OnRadioButtonClick(this, col, row);
    } else if ((type == ctButton || type == ctBitButton) && canUse) {
        if (OnButtonClick) OnButtonClick(this, col, row);
    }
    RepaintCell(Col(), Row());
}

// --- Home and End

bool TLxStringGrid::HomeEndKey(Word key, bool shiftDown, TMessage& message) {
    const bool home = key == VK_HOME;
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    const Integer row = Row(), col = Col(), leftCol = LeftCol();
    switch (FNavigation->HomeEndKey) {
        case heFirstLastCell:
            if (home)
                FocusCell(fixedCols, fixedRows);
            else
                FocusCell(ColCount() - 1, RowCount() - 1);
            GotoBaseCell();
            FireKeyDown(key, CurrentShift());
            message.Result = 0;
            return true;
        case heFirstLastRow: {
            if (FFixedRowAlways && RowCount() == 1) {
                TBaseGrid::WMKeyDown(message);
                return true;
            }
            Integer target = fixedRows;
            if (!home) {
                target = FFloatingFooter->Visible() && RowCount() > 2 ? RowCount() - 2 : RowCount() - FFixedFooters - 1;
                if (FFixedFooters > 0 && !FFloatingFooter->Visible()) SetTopRow(std::max(RowCount() - VisibleRowCount(), fixedRows));
            }
            SetRow(target);
            GotoBaseCell();
            if (!shiftDown && FMouseActions->DisjunctRowSelect()) {
                ClearRowSelection();
                SyncRowSelection(false);
            }
            if (shiftDown) {
                SetSelectionRect({0, std::min(row, Row()), ColCount() - 1, std::max(row, Row())});
                if (FMouseActions->DisjunctRowSelect()) SyncRowSelection(false);
            }
            if (!home && FFloatingFooter->Visible()) SetTopRow(std::max(RowCount() - VisibleRowCount(), fixedRows));
            FireKeyDown(key, CurrentShift());
            message.Result = 0;
            if (HasOption(goRowSelect) && FNavigation->KeepHorizScroll) {
                const TPaintPause pause(this);
                SetLeftCol(leftCol);
            }
            return true;
        }
        case heFirstLastColumn:
            if (HasOption(goRowSelect)) return false;
            if (FFixedRowAlways && RowCount() == 1) {
                TBaseGrid::WMKeyDown(message);
                return true;
            }
            if (shiftDown) {
                const Integer target = home ? fixedCols : ColCount() - FFixedRightCols - 1;
                SetSelectionRect({std::min(col, target), row, std::max(col, target), row});
                RepaintRow(row);
            } else if (home) {
                SetCol(FirstNavigableCol());
                SetLeftCol(FirstNavigableCol());
                GotoBaseCell();
            } else {
                SetCol(ColCount() - 1);
                SetLeftCol(std::max(ColCount() - VisibleColCount(), fixedCols));
                GotoBaseCell();
            }
            message.Result = 0;
            FireKeyDown(key, CurrentShift());
            return true;
    }
    return false;
}

// --- jumping over fixed cells inside the grid

bool TLxStringGrid::SkipFixedCells(Word key) {
    if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return false;
    if (UseRightToLeftAlignment() && (key == VK_LEFT || key == VK_RIGHT)) key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    const Integer col = Col(), row = Row();
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    const Integer lastCol = ColCount() - FFixedRightCols - 1, lastRow = RowCount() - FFixedFooters - 1;
    Integer dx = 0, dy = 0;
    bool applies = false;
    switch (key) {
        case VK_UP:
            dy = -1, applies = row > fixedRows;
            break;
        case VK_DOWN:
            dy = 1, applies = row < RowCount() - FFixedFooters && row + 1 < RowCount();
            break;
        case VK_LEFT:
            dx = -1, applies = col > fixedCols;
            break;
        default:
            dx = 1, applies = col < ColCount() - FFixedRightCols;
            break;
    }
    if (!applies || !GetIsFixedCell(RealColIndex(col + dx), row + dy)) return false;
    auto inside = [&](Integer c, Integer r) { return c >= fixedCols && c <= lastCol && r >= fixedRows && r <= lastRow; };
    Integer c = col + dx, r = row + dy;
    while (inside(c, r) && GetIsFixedCell(RealColIndex(c), r)) c += dx, r += dy;
    if (inside(c, r) && !GetIsFixedCell(RealColIndex(c), r)) {
        if (dx != 0)
            SetCol(c);
        else
            SetRow(r);
    }
    return true;
}

// --- rows by keys

bool TLxStringGrid::IsLastDataRow() {
    return Row() + 1 == RowCount() - FFixedFooters || (FFloatingFooter->Visible() && Row() + 2 == RowCount());
}

void TLxStringGrid::AddRowOnArrowDown() {
    if (!CanAddRow()) return;
    std::vector<String> footer;
    if (FFloatingFooter->Visible())
        for (Integer c = 0; c < TotalColCount(); ++c) footer.push_back(GetRawCell(c, RowCount() - 1));
    SetRowCount(RowCount() + 1);
    const Integer added = RowCount() - 1;
    for (Integer c = 0; c < TotalColCount(); ++c) {
        SetRawCell(c, added, "");
        SetRawObject(c, added, nullptr);
    }
    if (FFloatingFooter->Visible()) {
        for (Integer c = 0; c < Integer(footer.size()); ++c) {
            SetRawCell(c, added, footer[size_t(c)]);
            SetRawCell(c, added - 1, "");
        }
    }
    if (FFloatingFooter->Visible() || FFixedFooters > 0) SetRow(Row() + 1);
    if (FFloatingFooter->Visible()) RecalcFooter(-1);
    if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
}

void TLxStringGrid::InsertRowByKey() {
    bool allow = true;
    if (OnCanInsertRow) OnCanInsertRow(this, Row(), allow);
    if (!allow) return;
    const Integer current = Row();
    Integer insertedAt = RealRowIndex(current);
    if (FNavigation->InsertPosition == pInsertAfter) {
        if (FFixedRowAlways && TBaseGrid::FixedRows() == RowCount()) {
            AutoInsertRow(insertedAt);
            SetRow(1);
        } else {
            insertedAt = RealRowIndex(current + 1);
            AutoInsertRow(insertedAt);
            SetRow(current + 1);
        }
    } else {
        AutoInsertRow(insertedAt);
    }
    if (OnAutoInsertRow) OnAutoInsertRow(this, insertedAt);
    RecalcFooter(-1);
}

void TLxStringGrid::DeleteRowByKey() {
    if (RowCount() - FFixedFooters - TBaseGrid::FixedRows() < 1) return;
    bool allow = true;
    const Integer current = Row();
    if (OnCanDeleteRow) OnCanDeleteRow(this, current, allow);
    if (!allow) return;
    AutoDeleteRow(current);
    if (FFloatingFooter->Visible() && Row() == RowCount() - 1 && RowCount() >= 2) SetRow(RowCount() - 2);
    RecalcFooter(-1);
}

void TLxStringGrid::SelectAllByKey() {
    if (!HasOption(goRowSelect) && !HasOption(goRangeSelect)) return;
    const TGridRect rect{FirstNavigableCol(), TBaseGrid::FixedRows(), ColCount() - FFixedRightCols - 1,
                         RowCount() - FFixedFooters - 1};
    if (rect.Right < rect.Left || rect.Bottom < rect.Top) return;
    if (FMouseActions->DisjunctRowSelect())
        for (Integer row = rect.Top; row <= rect.Bottom; ++row) SetRowSelected(row, true);
    SelectionRectHook(rect);
    SetSelectionRect(rect);
    SelectSingleCell(rect.Right, rect.Bottom);
    const RECT cell = CellRect(rect.Right, rect.Bottom);
    MouseDown(mbLeft, 0, cell.left + 2, cell.top + 2);
    MouseUp(mbLeft, 0, cell.left + 2, cell.top + 2);
    SelectSingleCell(rect.Right, rect.Bottom);
    SetSelectionRect(rect);
    FPrevSelection = Selection();
}

bool TLxStringGrid::ClipboardKey(Word key, TShiftState shift) {
    const bool ctrl = shift & ShiftBit(ssCtrl), shiftDown = shift & ShiftBit(ssShift);
    enum { kNone, kCut, kCopy, kPaste } action = kNone;
    if (ctrl && key == 'X') action = kCut;
    else if (ctrl && key == 'V') action = kPaste;
    else if (ctrl && (key == VK_INSERT || key == 'C')) action = kCopy;
    else if (shiftDown && key == VK_INSERT) action = kPaste;
    else if (shiftDown && key == VK_DELETE) action = kCut;
    if (action == kNone) return false;
    bool allow = true;
    if (action == kCut && OnClipboardCut) OnClipboardCut(this, allow);
    if (action == kCopy && OnClipboardCopy) OnClipboardCopy(this, allow);
    if (action == kPaste && OnClipboardPaste) OnClipboardPaste(this, allow);
    if (!allow) return true;
    if (action == kCut) CutSelectionToClipboard();
    if (action == kCopy) CopySelectionToClipboard();
    if (action == kPaste) PasteFromClipboard();
    return true;
}
