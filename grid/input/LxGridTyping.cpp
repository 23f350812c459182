// LxGridTyping.cpp - the second half of the keyboard: the tab walk between editable cells (adding rows at
// the end, handing the focus on), typed characters that open editors or type over a range, the keypad's
// decimal key, and the key press with Escape, Enter and the incremental row lookup.
#include <algorithm>

#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

// --- the tab walk

bool TLxStringGrid::CanTab(Integer col, Integer row) {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return false;
    if (!HasOption(goEditing)) return !GetIsFixedCell(RealColIndex(col), row);
    return GetCellEditable(RealColIndex(col), row);
}

Integer TLxStringGrid::FirstTab(Integer row) {
    for (Integer col = 0; col < ColCount(); ++col)
        if (CanTab(col, row)) return col;
    return -1;
}

Integer TLxStringGrid::LastTab(Integer row) {
    for (Integer col = ColCount() - 1; col >= 0; --col)
        if (CanTab(col, row)) return col;
    return -1;
}

void TLxStringGrid::HandFocusOn() {
    if (Parent() && Parent()->HandleAllocated() && FNavigation->TabToNextAtEnd)
        PostMessageW(Parent()->Handle(), WM_KEYDOWN, VK_TAB, 0);
}

void TLxStringGrid::GotoFirstRow() { SetRow(TBaseGrid::FixedRows()); }

void TLxStringGrid::SilentGoto(Integer col, Integer row) {
    FSilentMove = true;
    if (col >= 0) SetCol(col);
    if (row >= 0) SetRow(row);
    FSilentMove = false;
}

void TLxStringGrid::TabAdvance(bool backward) {
    if (OnKeyDown) {
        Word key = VK_TAB;
        OnKeyDown(this, key, backward ? ShiftBit(ssShift) : 0);
        if (key != VK_TAB) return;
    }
    const Integer c = Col(), r = Row();
    if (c == FTabGuardCol && r == FTabGuardRow) return;
    FTabGuardCol = c;
    FTabGuardRow = r;
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    const Integer lim = ColCount() - VisibleFixedRightCols();
    const Integer lastData = RowCount() - FFixedFooters - 1;
    const Integer first = FirstNavigableCol();
    const bool topBottom = FNavigation->TabAdvanceDirection == adTopBottom;
    if (backward && topBottom) {
        if (r > fixedRows) {
            SetRow(r - 1);
        } else {
            SetRow(lastData);
            SetCol(c > first ? c - 1 : lim - 1);
        }
    } else if (backward && c > first) {
        Integer found = -1;
        for (Integer at = c - 1; at >= first && found < 0; --at)
            if (CanTab(at, r) && IsBaseCell(RealColIndex(at), r)) found = at;
        if (found >= 0) {
            SetCol(found);
        } else {
            const Integer row = r > fixedRows ? r - 1 : lastData;
            const Integer last = LastTab(row);
            if (last >= 0) SelectSingleCell(last, row);
        }
        GotoBaseCell();
    } else if (backward) {
        Integer f = 1;
        while (!CanTab(lim - f, r) && lim - f >= fixedCols) ++f;
        SetCol(std::max(lim - f, 0));
        SetRow(r > fixedRows ? r - 1 : lastData);
    } else if (topBottom) {
        const Integer below = CellSpan(RealColIndex(c), r).Y;
        if (r + below + 1 < RowCount() - FFixedFooters) {
            SetRow(r + below + 1);
        } else {
            GotoFirstRow();
            if (c < lim - 1) {
                SetCol(c + 1);
            } else {
                SetCol(first);
                HandFocusOn();
            }
        }
    } else {
        TabForward(c, r, lim);
    }
    if (HasOption(goEditing) && !GetCellEditable(RealColIndex(Col()), Row())) TabAdvance(backward);
    if (FNavigation->AdvanceAutoEdit && !IsRadioCell(RealColIndex(Col()), Row()) && HasOption(goEditing)) ShowCellEditor();
    FTabGuardCol = FTabGuardRow = -1;
    if (FNavigation->AlwaysEdit && CanFocus()) SetFocus();
}

void TLxStringGrid::TabForward(Integer c, Integer r, Integer lim) {
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    const Integer lastData = RowCount() - FFixedFooters - 1;
    const Integer span = CellSpan(RealColIndex(c), r).X;
    if (c + span + 1 < lim) {
        Integer found = -1;
        for (Integer at = c + span + 1; at < lim && found < 0; ++at)
            if (CanTab(at, r)) found = at;
        if (found >= 0) {
            SetCol(found);
        } else if (r < lastData) {
            const Integer next = FirstTab(r + 1);
            bool allow = true;
            if (OnRowChanging) OnRowChanging(this, r, r + 1, allow);
            if (OnCellChanging) OnCellChanging(this, r, c, r + 1, next, allow);
            if (OnColChanging) OnColChanging(this, c, next, allow);
            if (allow) SilentGoto(next >= 0 ? next : fixedCols, r + 1);
        } else {
            const Integer next = FirstTab(fixedRows);
            if (next >= 0) SelectSingleCell(next, fixedRows);
            HandFocusOn();
        }
        if (IsCoveredCell(RealColIndex(Col()), Row())) TabAdvance(false);
        return;
    }
    if (r < lastData) {
        for (Integer at = FirstNavigableCol(); at < ColCount(); ++at)
            if (IsBaseCell(RealColIndex(at), r + 1) && CanTab(at, r + 1)) {
                SilentGoto(at, -1);
                SetRow(r + 1);
                return;
            }
        for (Integer row = r + 2; row < RowCount(); ++row)
            if (FirstTab(row) >= 0) {
                SetRow(row);
                SetCol(FirstTab(row));
                return;
            }
        SelectSingleCell(ColCount() - 1, RowCount() - 1);
        TabAdvance(true);
        return;
    }
    if (FNavigation->TabToNextAtEnd || !FNavigation->AdvanceInsert()) {
        GotoFirstRow();
    } else if (CanAddRow()) {
        if (FFloatingFooter->Visible()) {
            InsertRows(RowCount() - 1, 1, true);
            SetRow(RowCount() - 2);
        } else {
            SetRowCount(RowCount() + 1);
            SetRow(RowCount() - 1);
        }
        if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
    } else {
        GotoFirstRow();
    }
    SetCol(fixedCols);
    HandFocusOn();
}

// --- typed characters

void TLxStringGrid::WMChar(TMessage& message) {
    char ch = static_cast<char>(MsgCharCode(message));
    const Integer realCol = RealColIndex(Col());
    if (CellHoldsHTMLControl(realCol, Row())) {
        message.Result = 1;
        return;
    }
    if (FMouseActions->EditOnDblClickOnly() && GetCellEditable(realCol, Row())) SetOptions(Options() | Bit(goEditing));
    const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    if (FNavigation->AllowClipboardShortCuts && ctrl && (ch == 3 || ch == 22 || ch == 24)) {
        SetMsgCharCode(message, 0);
        return;
    }
    const bool controlCell = IsRadioCell(realCol, Row());
    if (FMouseActions->RangeSelectAndEdit && !controlCell && GetCellEditable(realCol, Row()) && ch != VK_TAB &&
        ch != VK_ESCAPE && !ctrl) {
        char typed = ch;
        if (OnKeyPress) OnKeyPress(this, typed);
        FPendingKey = typed;
        SetOptions(Options() | Bit(goEditing));
        if (Col() > LeftCol() + VisibleColCount() || Col() < LeftCol() || Row() > TopRow() + VisibleRowCount() || Row() < TopRow())
            ScrollInView(Col(), Row());
        const RECT cell = CellRect(Col(), Row());
        MouseDown(mbLeft, 0, cell.left + 2, cell.top + 2);
        SetMsgCharCode(message, static_cast<Byte>(typed));
        TBaseGrid::WMChar(message);
        return;
    }
    if (FExcelStyleDecimalSeparator && ch == '.' && (message.LParam & (1 << 22))) {
        ch = FormatSettings().DecimalSeparator;
        SetMsgCharCode(message, static_cast<Byte>(ch));
    }
    bool platformRan = false;
    if (ch == VK_RETURN && controlCell && FNavigation->AdvanceOnEnter) {
        TBaseGrid::WMChar(message);
        platformRan = true;
    }
    if (HasOption(goEditing) && ch != VK_TAB && (ch == VK_BACK || static_cast<Byte>(ch) >= 32)) {
        if (OnKeyPress) OnKeyPress(this, ch);
        SetMsgCharCode(message, static_cast<Byte>(ch));
        FPendingKey = ch;
        if (!controlCell && ch != 0) ShowEditorChar(ch);
        return;
    }
    if (!platformRan) TBaseGrid::WMChar(message);
}

void TLxStringGrid::KeyPress(char& key) {
    const Integer realCol = RealColIndex(Col());
    if (key == VK_ESCAPE) {
        if (OnKeyPress) OnKeyPress(this, key);
        return;
    }
    if (key == VK_RETURN) {
        if (!FNavigation->AdvanceOnEnter && !GetCellEditable(realCol, Row())) {
            if (OnKeyPress) OnKeyPress(this, key);
            key = 0;
            return;
        }
        const bool controlCell = IsRadioCell(realCol, Row());
        if (GetFocus() != Handle() || controlCell) {
            AdvanceEdit(Col(), Row(), false, true, true, false, EditorMode());
            if (!FNavigation->AdvanceAutoEdit) {
                if (OnKeyPress) OnKeyPress(this, key);
                key = 0;
                return;
            }
            if (controlCell) {
                if (OnKeyPress) OnKeyPress(this, key);
                if (FNavigation->AdvanceOnEnter) ShowCellEditor();
                return;
            }
        }
    }
    if (!HasOption(goEditing) && FNavigation->AutoGotoWhenSorted) LookupByKey(key);
    TBaseGrid::KeyPress(key);
}

void TLxStringGrid::LookupByKey(char key) {
    if (FNavigation->AutoGotoIncremental) {
        if (key == VK_BACK) {
            if (!FLookupText.empty()) FLookupText.pop_back();
        } else {
            FLookupText += key;
        }
        FLookupIdleTicks = 0;
    } else {
        FLookupText = String(1, key);
    }
    const Integer row = FindLookupRow(AnsiUpperCase(FLookupText));
    if (row < 0)
        FLookupText.clear();
    else
        GotoRow(row);
}
