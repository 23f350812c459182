// GridTextEditors.cpp - the spin, edit-with-button, unit, wide-text, check box and push button editors.
#include "grid/editors/GridTextEditors.h"

#include "celltext/LxUtil.h"
#include "grid/model/DodAdu.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"

namespace {

// The caret after the text, nothing selected.
template <class Edit>
void CaretToEnd(Edit* edit) {
    edit->SetSelStart(Integer(edit->Text().size()));
    edit->SetSelLength(0);
}

// Enter with AdvanceOnEnter leaves the cell and moves on as the grid's own Enter does.
bool LeaveOnEnter(TGridEditorCoupling& coupling, Word& key) {
    if (key != VK_RETURN || !coupling.AdvancesOnEnter()) return false;
    TLxStringGrid* grid = coupling.Grid();
    grid->CommitEdit();
    coupling.FocusGrid();
    key = 0;
    grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, true, false, true);
    return true;
}

void AnswerEditChange(TLxStringGrid* grid, const String& text) {
    if (grid->OnEditChange) grid->OnEditChange(grid, grid->CurrentCol(), grid->CurrentRow(), text);
}

}  // namespace

// ---------------------------------------------------------------- TGridSpin

HX_CLASS_IMPL(TGridSpin)

TGridSpin::TGridSpin(TComponent* owner) : TLsgSpinEdit(owner), FCoupling(owner) {
    SetMaxValue(100);
    SetMinValue(0);
    SetIncrement(1);
}

void TGridSpin::ReadValue(const String& text) {
    switch (SpinType()) {
        case sptNormal: {
            Integer value = 0;
            TryStrToInt(Trim(text), value);
            SetValue(value);
            break;
        }
        case sptFloat: {
            double value = 0;
            TryStrToFloat(NormalizeNumberText(Trim(text)), value);
            SetFloatValue(value);
            break;
        }
        case sptTime:
            SetText(text);
            break;
        case sptDate:
            SetDateValue(FCellDate.Read(text, [](const String& cell) {
                TDateTime date = 0;
                return !cell.empty() && TryStrToDate(cell, date) ? date : Now();
            }));
            break;
    }
}

TControl* TGridSpin::Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                          TColor color, TFont* font) {
    switch (type) {
        case edFloatSpinEdit: SetSpinType(sptFloat); break;
        case edTimeSpinEdit: SetSpinType(sptTime); break;
        case edDateSpinEdit: SetSpinType(sptDate); break;
        default: SetSpinType(sptNormal); break;
    }
    grid->GetEditorProp(realCol, row, this);
    SetExcelStyleDecimalSeparator(grid->ExcelStyleDecimalSeparator());
    FCellDate.Forget();
    ReadValue(grid->CellEditText(realCol, row));
    TGridEditorCoupling::Place(this, cell, color);
    TGridEditorCoupling::FocusControl(this);
    FCoupling.NoteShown(Text(), Text());
    return this;
}

void TGridSpin::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    ReadValue(value);
    CaretToEnd(this);
    Invalidate();
}

// The grid copies no change of the editor into the cell meanwhile.
void TGridSpin::ReloadQuietly(const String& text) {
    const TLxStringGrid::TQuietEditorChange quiet(Grid());
    ReadValue(text);
}

void TGridSpin::Hide(TLxStringGrid* grid, TEditorType, Integer, Integer) {
    if (FCoupling.Changed(Text())) grid->HandEditedValue(CellValue());
    SetEnabled(false);
    TControl::Hide();
}

// The value in the form the grid writes numbers and dates.
String TGridSpin::CellValue() {
    TLxStringGrid* grid = Grid();
    if (AllowEmptyValue() && Trim(Text()).empty()) return String();
    if (SpinType() == sptNormal) return IntToStr(Value());
    if (SpinType() == sptFloat) return grid->FloatCellText(FloatValue());
    if (SpinType() == sptDate) return grid->DateCellText(DateValue());
    return Text();
}

// PgUp and PgDn step within the range, Home and End jump to its ends (End to the minimum).
bool TGridSpin::StepByKey(Word key) {
    if (!KeyIn(key, {VK_PRIOR, VK_NEXT, VK_HOME, VK_END})) return false;
    if (SpinType() == sptNormal) {
        const Integer value = Value();
        if (key == VK_PRIOR && value + Increment() <= MaxValue()) SetValue(value + Increment());
        if (key == VK_NEXT && value - Increment() >= MinValue()) SetValue(value - Increment());
        if (key == VK_END) SetValue(MinValue());
        if (key == VK_HOME) SetValue(MaxValue());
    } else if (SpinType() == sptFloat) {
        const double value = FloatValue();
        if (key == VK_PRIOR && value + IncrementFloat() <= MaxFloatValue()) SetFloatValue(value + IncrementFloat());
        if (key == VK_NEXT && value - IncrementFloat() >= MinFloatValue()) SetFloatValue(value - IncrementFloat());
        if (key == VK_END) SetFloatValue(MinFloatValue());
        if (key == VK_HOME) SetFloatValue(MaxFloatValue());
    } else {
        return false;
    }
    TLxStringGrid* grid = Grid();
    if (grid->OnSpinClick)
        grid->OnSpinClick(grid, grid->CurrentCol(), grid->CurrentRow(), Value(), key == VK_PRIOR || key == VK_HOME);
    return true;
}

void TGridSpin::KeyDown(Word& key, TShiftState shift) {
    if (StepByKey(key)) {
        key = 0;  // stepped here; the base would step again
        return;
    }
    if (!KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN})) {
        TLsgSpinEdit::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = Grid();
    const Integer col = grid->RealCurrentCol(), row = grid->CurrentRow();
    if (key == VK_ESCAPE) {
        ReloadQuietly(FCoupling.Shown());
    } else {
        if (!FCoupling.WriteAndValidate(Text(), CellValue())) {
            key = 0;  // the refused value stays for the user to mend
            return;
        }
        // The cell as validation left it, read as the editor read it when it showed.
        ReloadQuietly(grid->CellEditText(col, row));
    }
    if (key == VK_TAB && FCoupling.GoTabs()) {
        FCoupling.TabLeave(shift);
        key = 0;
        return;
    }
    if (LeaveOnEnter(FCoupling, key)) return;
    grid->EditorNavigationKey(key, shift);
    key = 0;
    TLsgSpinEdit::KeyDown(key, shift);
}

void TGridSpin::KeyPress(char& key) {
    if (key == '\x1b' || key == '\r') key = 0;
    TLsgSpinEdit::KeyPress(key);
}

void TGridSpin::DoUpClick() {
    TLsgSpinEdit::DoUpClick();
    SpinClick(true);
}

void TGridSpin::DoDownClick() {
    TLsgSpinEdit::DoDownClick();
    SpinClick(false);
}

void TGridSpin::SpinClick(bool up) {
    TLxStringGrid* grid = Grid();
    const Integer col = grid->CurrentCol(), row = grid->CurrentRow();
    switch (SpinType()) {
        case sptNormal:
            if (grid->OnSpinClick) grid->OnSpinClick(grid, col, row, Value(), up);
            break;
        case sptFloat:
            if (grid->OnFloatSpinClick) grid->OnFloatSpinClick(grid, col, row, FloatValue(), up);
            break;
        case sptDate:
            if (grid->OnDateSpinClick) grid->OnDateSpinClick(grid, col, row, DateValue(), up);
            break;
        case sptTime:
            if (grid->OnTimeSpinClick) grid->OnTimeSpinClick(grid, col, row, TimeValue(), up);
            break;
    }
}

void TGridSpin::DoExit() {
    Grid()->CommitEdit();
    TLsgSpinEdit::DoExit();
}

void TGridSpin::Change() {
    TLsgSpinEdit::Change();
    AnswerEditChange(Grid(), Text());
}

void TGridSpin::WndProc(TMessage& message) {
    // The spin edit steps on these keys before its key event: the grid's routing comes first.
    if (message.Msg == WM_KEYDOWN && KeyIn(MsgCharCode(message), {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN}) &&
        DoKeyDown(message))
        return;
    if (message.Msg == WM_CHAR && (message.WParam == VK_TAB || message.WParam == VK_RETURN)) return;
    TLsgSpinEdit::WndProc(message);
    // A step sets the text whole, which the multi-line edit reports no change of.
    if (message.Msg == WM_SETTEXT && HandleAllocated()) Grid()->CopyTypedText(Handle());
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGoTabs);
}

// ---------------------------------------------------------------- TGridEditBtn

HX_CLASS_IMPL(TGridEditBtn)

TGridEditBtn::TGridEditBtn(TComponent* owner) : TLsgEditBtn(owner), FCoupling(owner) {
    OnClickBtn = TNotifyEvent::Of<&TGridEditBtn::ButtonClick>(this);
}

TControl* TGridEditBtn::Show(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row, const RECT& cell,
                             TColor color, TFont* font) {
    SetMaxLength(grid->MaxEditLength());
    SetText(grid->CellEditText(realCol, row));
    TGridEditorCoupling::Place(this, cell, color);
    TGridEditorCoupling::FocusControl(this);
    SetBounds(cell.left, cell.top, cell.right - cell.left - 1, cell.bottom - cell.top - 1);
    FCoupling.NoteShown(Text(), Text());
    return this;
}

void TGridEditBtn::Hide(TLxStringGrid* grid, TEditorType, Integer, Integer) {
    if (!grid->EditState().EditActive) return;
    if (FCoupling.Changed(Text())) grid->HandEditedValue(Text());
    SetEnabled(false);
    TControl::Hide();
}

void TGridEditBtn::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    SetText(value);
    CaretToEnd(this);
    Invalidate();
}

// The grid showed the refused value; a key other than Tab selects it for retyping.
void TGridEditBtn::Reject(bool caretAtEnd) {
    if (caretAtEnd)
        CaretToEnd(this);
    else
        SelectAll();
    Invalidate();
}

void TGridEditBtn::KeyDown(Word& key, TShiftState shift) {
    TLxStringGrid* grid = Grid();
    const bool routed = KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN});
    if (!routed && grid->OnKeyDown) grid->OnKeyDown(grid, key, shift);
    LookupActive = key != VK_BACK && key != VK_DELETE;
    FCaretAtKeyDown = SelStart();
    if ((shift & ShiftBit(ssCtrl)) || !routed) {
        TLsgEditBtn::KeyDown(key, shift);
        return;
    }
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (KeyIn(key, {VK_TAB, VK_RETURN, VK_UP, VK_DOWN})) {
        if (!FCoupling.WriteAndValidate(Text())) {
            Reject(false);
            key = 0;
            return;
        }
        SetText(grid->EditState().ValidatedText);
    }
    if (LeaveOnEnter(FCoupling, key)) return;
    if (key == VK_TAB && grid->TabValidates()) {
        if (!FCoupling.WriteAndValidate(Text())) {
            Reject(true);
            key = 0;
            return;
        }
        if (FCoupling.GoTabs()) {
            FCoupling.TabLeave(shift);
            return;
        }
        PostMessageW(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (key == VK_ESCAPE) SetText(FCoupling.Shown());
    grid->EditorNavigationKey(key, shift);
}

void TGridEditBtn::KeyUp(Word& key, TShiftState shift) {
    TLxStringGrid* grid = Grid();
    if (grid->OnKeyUp) grid->OnKeyUp(grid, key, shift);
    if (grid->Navigation()->CursorWalkEditor && shift == 0) CursorWalk(key);
    if (key != VK_RETURN) TLsgEditBtn::KeyUp(key, shift);
    LookupComplete();
}

// Right at the end of the text (Left at its start) walks the edit to the neighbouring cell; a check box,
// radio or button cell there is made current without an editor.
void TGridEditBtn::CursorWalk(Word& key) {
    if ((key != VK_RIGHT && key != VK_LEFT) || SelLength() != 0) return;
    const bool forward = key == VK_RIGHT;
    if (forward ? SelStart() != Integer(Text().size()) : FCaretAtKeyDown != 0) return;
    key = 0;
    TLxStringGrid* grid = Grid();
    const Integer col = grid->Col();
    const Integer next = forward ? col + 1 : col - 1;
    const bool inside = forward ? col < grid->ColCount() - 1 - grid->FixedRightCols() : col > grid->FixedCols();
    if (inside && IsControlCellType(grid->GetCellType(grid->RealColIndex(next), grid->Row()))) {
        if (grid->ValidateCell(Text())) {
            grid->CommitEdit();
            grid->GotoCol(next);
        }
        return;
    }
    FCoupling.FocusGrid();
    const TAdvanceDirection direction = grid->Navigation()->AdvanceDirection();
    grid->Navigation()->SetAdvanceDirection(adLeftRight);
    grid->AdvanceEdit(grid->Col(), grid->Row(), true, true, forward, false, true);
    grid->Navigation()->SetAdvanceDirection(direction);
    if (grid->Navigation()->CursorWalkAlwaysEdit) grid->ShowCellEditor();
}

void TGridEditBtn::LookupComplete() {
    TLxStringGrid* grid = Grid();
    TStrings* items = grid->LookupItems();
    if (!LookupActive || SelLength() != 0 || !grid->Lookup() || items->Count() == 0) return;
    const String text = Text();
    const String typed = text.substr(0, std::min<size_t>(SelStart(), text.size()));
    if (typed.empty()) return;
    const bool exact = grid->LookupCaseSensitive();
    const String wanted = exact ? typed : AnsiUpperCase(typed);
    for (Integer i = 0; i < items->Count(); ++i) {
        const String item = items->Strings(i);
        if ((exact ? item : AnsiUpperCase(item)).compare(0, wanted.size(), wanted) != 0) continue;
        const String rest = item.substr(typed.size(), 255);
        SetText(typed + rest);
        SendMessageW(Handle(), EM_SETSEL, typed.size(), typed.size() + rest.size());
        return;
    }
}

void TGridEditBtn::KeyPress(char& key) {
    TLxStringGrid* grid = Grid();
    if (grid->OnKeyPress) grid->OnKeyPress(grid, key);
    if (key != '\t') TLsgEditBtn::KeyPress(key);
}

bool TGridEditBtn::AcceptsChar(char ch) {
    const TEditorType type = Grid()->CurrentEditorType();
    if (type != edNumericEditBtn && type != edFloatEditBtn) return true;
    const String text = Text();
    const String selected = text.substr(std::min<size_t>(SelStart(), text.size()), SelLength());
    if (ch == '\b' || ch == '\t' || ch == '\r' || ch == '\x1b' || (ch >= '0' && ch <= '9')) return true;
    if (ch == '-') {
        const bool allowed = (SelStart() == 0 && text.find('-') == String::npos) || selected.find('-') != String::npos;
        if (!allowed) MessageBeep(0);
        return allowed;
    }
    if (type == edNumericEditBtn) {
        MessageBeep(0);
        return false;
    }
    const TFormatSettings& format = FormatSettings();
    if (ch == format.ThousandSeparator) return false;
    if (ch == format.DecimalSeparator)
        return text.find(ch) == String::npos || selected.find(ch) != String::npos;
    if (ch == ',' || ch == '.') return true;
    return GetKeyState(VK_CONTROL) < 0;  // Ctrl shortcuts still work
}

void TGridEditBtn::Paste() {
    TClipboard* clipboard = Clipboard();
    if (!clipboard->HasFormat(CF_TEXT)) return;
    String value = clipboard->AsText();
    TLxStringGrid* grid = Grid();
    bool allow = true;
    if (grid->OnClipboardPaste) grid->OnClipboardPaste(this, allow);
    if (grid->OnClipboardBeforePasteCell)
        grid->OnClipboardBeforePasteCell(this, grid->CurrentCol(), grid->CurrentRow(), value, allow);
    if (!allow) return;
    const size_t firstBreak = value.find("\r\n");
    if (firstBreak != String::npos && firstBreak == value.size() - 2) value.resize(value.size() - 2);
    const String text = Text();
    const Integer start = std::min<Integer>(SelStart(), Integer(text.size()));
    const bool hadSelection = SelLength() > 0;
    SetText(text.substr(0, start) + value + text.substr(std::min<size_t>(start + SelLength(), text.size())));
    SetSelStart(hadSelection ? start : start + Integer(value.size()));
    SetSelLength(hadSelection ? Integer(value.size()) : 0);
}

void TGridEditBtn::WndProc(TMessage& message) {
    if (message.Msg == WM_CHAR) {
        const char ch = char(message.WParam);
        if (ch == '\r' || ch == '\t') {
            message.Result = 1;
            return;
        }
        if (!AcceptsChar(ch)) return;
    }
    if (message.Msg == WM_PASTE) {
        Paste();
        return;
    }
    TLsgEditBtn::WndProc(message);
    // A paste, a completion or the ellipsis' text sets the text whole, which the multi-line edit reports no
    // change of.
    if (message.Msg == WM_SETTEXT && HandleAllocated()) Grid()->CopyTypedText(Handle());
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGrid);
}

void TGridEditBtn::ButtonClick(TObject*) {
    String text;
    Grid()->EllipsClick(Text(), text);
    SetText(text);
    SelectAll();
    Invalidate();
    if (StopEditAfterClick) {
        Grid()->CommitEdit();
        FCoupling.FocusGrid();
    }
}

void TGridEditBtn::DoExit() {
    Grid()->CommitEdit();
    TLsgEditBtn::DoExit();
}

void TGridEditBtn::Change() {
    TLsgEditBtn::Change();
    AnswerEditChange(Grid(), Text());
}

void TGridEditBtn::DblClick() {
    TLsgEditBtn::DblClick();
    TLxStringGrid* grid = Grid();
    if (grid->OnDblClickCell) grid->OnDblClickCell(grid, grid->CurrentRow(), grid->CurrentCol());
}

// ---------------------------------------------------------------- TGridUnitEditBtn

HX_CLASS_IMPL(TGridUnitEditBtn)

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* owner) : TLsgUnitEditBtn(owner), FCoupling(owner) {
    OnClickBtn = TNotifyEvent::Of<&TGridUnitEditBtn::ButtonClick>(this);
    OnUnitChanged = TUnitChangeEvent::Of<&TGridUnitEditBtn::UnitChanged>(this);
}

// A text without a listed unit stays the value whole (splitting leaves the fields untouched then).
TControl* TGridUnitEditBtn::Show(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row, const RECT& cell,
                                 TColor color, TFont* font) {
    SetMaxLength(grid->MaxEditLength());
    SetUnitID("");
    const String text = grid->CellEditText(realCol, row);
    SetText(text);
    SplitValueUnit(text);
    grid->GetEditorProp(realCol, row, this);
    TGridEditorCoupling::Place(this, cell, color);
    TGridEditorCoupling::FocusControl(this);
    FCoupling.NoteShown(Text() + UnitID(), Text() + UnitID());
    return this;
}

void TGridUnitEditBtn::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    SetUnitID("");
    SetText(value);
    SplitValueUnit(value);
    Invalidate();
}

void TGridUnitEditBtn::Hide(TLxStringGrid* grid, TEditorType, Integer, Integer) {
    if (FCoupling.Changed(Text() + UnitID())) grid->HandEditedValue(Text() + UnitID());
    SetEnabled(false);
    TControl::Hide();
}

void TGridUnitEditBtn::KeyDown(Word& key, TShiftState shift) {
    if (!KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN})) {
        TLsgUnitEditBtn::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = Grid();
    if (key == VK_ESCAPE) {
        SetUnitID("");
        SetText(grid->GetCurrentCellRaw());
    } else if (KeyIn(key, {VK_TAB, VK_RETURN, VK_UP, VK_DOWN})) {
        if (!FCoupling.WriteAndValidate(Text() + UnitID())) {
            key = 0;  // the refused value stays for the user to mend
            return;
        }
        SplitValueUnit(grid->GetCurrentCellRaw());
    }
    if (key == VK_TAB && FCoupling.GoTabs()) {
        FCoupling.TabLeave(shift);
        return;
    }
    if (LeaveOnEnter(FCoupling, key)) return;
    grid->EditorNavigationKey(key, shift);
}

void TGridUnitEditBtn::WndProc(TMessage& message) {
    if (message.Msg == WM_CHAR && (message.WParam == VK_RETURN || message.WParam == VK_TAB)) return;
    TLsgUnitEditBtn::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGoTabs);
}

void TGridUnitEditBtn::ButtonClick(TObject*) {
    String text;
    Grid()->EllipsClick(Text(), text);
    SetText(text);
    SelectAll();
    Invalidate();
}

void TGridUnitEditBtn::UnitChanged(TObject*, const String& newUnit) {
    TLxStringGrid* grid = Grid();
    if (grid->OnUnitChanged) grid->OnUnitChanged(grid, grid->CurrentCol(), grid->CurrentRow(), newUnit);
}

void TGridUnitEditBtn::DoExit() {
    Grid()->CommitEdit();
    TLsgUnitEditBtn::DoExit();
}

// ---------------------------------------------------------------- the wide-text editors

template <class Base>
TControl* TGridWideEditor<Base>::Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row,
                                      const RECT& cell, TColor color, TFont* font) {
    WideString text = grid->GetCellWideText(realCol, row);
    if (grid->OnGetEditWideText) grid->OnGetEditWideText(grid, realCol, row, text);
    this->SetText(text);
    if (font) this->SetFont(font);
    TGridEditorCoupling::Place(this, cell, color);
    if (type != edUniEditBtn) {
        const Integer w = cell.right - cell.left - 1, h = cell.bottom - cell.top - 1;
        this->SetBounds(cell.left + grid->TextMarginX() + 1, cell.top + grid->TextMarginX() + 1,
                        w - grid->CellHorzMargin() - 2, h - grid->CellHorzMargin() - 2);
    }
    TGridEditorCoupling::FocusControl(this);
    if (IsMemo() && !text.empty()) this->SelectAll();
    FCoupling.NoteShown(EncodeWideCellText(this->Text()), String());
    return this;
}

template <class Base>
void TGridWideEditor<Base>::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    this->SetText(DecodeWideCellText(value));
    this->SetSelStart(Integer(this->Text().size()));
    this->Invalidate();
}

template <class Base>
void TGridWideEditor<Base>::Hide(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row) {
    const WideString text = this->Text();
    if (FCoupling.Changed(EncodeWideCellText(text))) {
        if (grid->OnSetEditWideText) grid->OnSetEditWideText(grid, realCol, row, text);
        grid->HandEditedWideValue(text);
    }
    this->SetEnabled(false);
    this->TControl::Hide();
}

template <class Base>
void TGridWideEditor<Base>::KeyDown(Word& key, TShiftState shift) {
    const bool routed = IsMemo() ? KeyIn(key, {VK_TAB, VK_ESCAPE})
                                 : KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN});
    if (!routed) {
        Base::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = FCoupling.Grid();
    const Integer col = grid->RealCurrentCol(), row = grid->CurrentRow();
    if (key != VK_ESCAPE) {
        // Unchanged, the editor hands back the cell's own text, which it may not have shown whole.
        const bool changed = FCoupling.Changed(EncodeWideCellText(this->Text()));
        const WideString value = changed ? this->Text() : grid->EditSession().CellWideText();
        if (!grid->ValidateCellWide(value)) {
            key = 0;  // the refused value stays for the user to mend
            return;
        }
        if (ReloadsAccepted()) this->SetText(grid->GetCellWideText(col, row));
    }
    if (key == VK_TAB && FCoupling.GoTabs()) {
        if (IsMemo()) grid->EditState().EditActive = true;
        FCoupling.TabLeave(shift);
        return;
    }
    if (key == VK_ESCAPE) this->SetText(grid->GetCellWideText(col, row));
    grid->EditorNavigationKey(key, shift);
}

template <class Base>
void TGridWideEditor<Base>::KeyPress(char& key) {
    if (key == '\r' && !IsMemo()) key = 0;
    Base::KeyPress(key);
}

template <class Base>
void TGridWideEditor<Base>::DoEnter() {
    Base::DoEnter();
    if (!FCoupling.Grid()->Navigation()->EditSelectAll) this->SetSelStart(Integer(this->Text().size()));
}

template <class Base>
void TGridWideEditor<Base>::DoExit() {
    TLxStringGrid* grid = FCoupling.Grid();
    grid->CommitEdit();
    if (!grid->EditState().EditorShown) this->SetText(u" ");  // a refused value stays
    Base::DoExit();
}

template <class Base>
void TGridWideEditor<Base>::WndProc(TMessage& message) {
    if (message.Msg == WM_CHAR && (message.WParam == VK_TAB || (message.WParam == VK_RETURN && !IsMemo()))) return;
    Base::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGoTabs);
}

template class TGridWideEditor<TLsgUniEdit>;
template class TGridWideEditor<TLsgUniMemo>;
template class TGridWideEditor<TLsgUniEditBtn>;

HX_CLASS_IMPL(TGridUniEdit)
HX_CLASS_IMPL(TGridUniMemo)
HX_CLASS_IMPL(TGridUniEditBtn)

// ---------------------------------------------------------------- TGridCheckBox

HX_CLASS_IMPL(TGridCheckBox)

TGridCheckBox::TGridCheckBox(TComponent* owner) : TCheckBox(owner), FCoupling(owner) {}

// Not the active editor control: the box acts by itself and the cell keeps its text.
TControl* TGridCheckBox::Show(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row, const RECT& cell,
                              TColor color, TFont* font) {
    SetCaption(grid->CellEditText(realCol, row));
    SetState(cbUnchecked);
    TGridEditorCoupling::Place(this, cell, color);
    TGridEditorCoupling::FocusControl(this);
    return nullptr;
}

void TGridCheckBox::Hide(TLxStringGrid*, TEditorType, Integer, Integer) {
    SetEnabled(false);
    TControl::Hide();
}

void TGridCheckBox::KeyDown(Word& key, TShiftState shift) {
    if (!KeyIn(key, {VK_RETURN, VK_PRIOR, VK_NEXT, VK_END, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) {
        TCheckBox::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = Grid();
    grid->CommitEdit();
    FCoupling.FocusGrid();
    if (key == VK_RETURN) grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, true, false, true);
    if (key == VK_UP || key == VK_DOWN) grid->EditorKeyDown(key, shift);
    key = 0;
}

void TGridCheckBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (button == mbLeft) Toggle();
    TCheckBox::MouseDown(button, shift, x, y);
}

void TGridCheckBox::DoExit() {
    Grid()->CommitEdit();
    TCheckBox::DoExit();
}

// ---------------------------------------------------------------- TGridButton

HX_CLASS_IMPL(TGridButton)

TGridButton::TGridButton(TComponent* owner) : TButton(owner), FCoupling(owner) {}

TControl* TGridButton::Show(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row, const RECT& cell,
                            TColor color, TFont* font) {
    SetCaption(grid->CellEditText(realCol, row));
    TGridEditorCoupling::Place(this, cell, color);
    SetBounds(cell.left - 1, cell.top - 1, cell.right - cell.left + 1, cell.bottom - cell.top + 1);
    TGridEditorCoupling::FocusControl(this);
    return this;
}

void TGridButton::Hide(TLxStringGrid*, TEditorType, Integer, Integer) {
    SetEnabled(false);
    TControl::Hide();
}

// The event's text is the button's value: validated and written into its cell at once.
void TGridButton::RunEllipsis() {
    String text;
    Grid()->EllipsClick(Caption(), text);
    SetCaption(text);
    Grid()->ValidateCell(text);
}

// The grid leaves its editor mode too, so that taking the focus back does not open the button again.
void TGridButton::StepAside() {
    TControl::Hide();
    SetEnabled(false);
    Grid()->EditState().EditActive = false;
    Grid()->HideEditor();
    FCoupling.FocusGrid();
}

void TGridButton::KeyDown(Word& key, TShiftState shift) {
    TLxStringGrid* grid = Grid();
    if (KeyIn(key, {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) {
        const Word arrow = key;
        SendMessageW(grid->Handle(), WM_KEYDOWN, arrow, 0);
        StepAside();
        SendMessageW(grid->Handle(), WM_KEYUP, arrow, 0);
        key = 0;
        return;
    }
    if (key == VK_ESCAPE) {
        StepAside();
        grid->CancelEdit();
        SendMessageW(grid->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        key = 0;
        return;
    }
    TButton::KeyDown(key, shift);
}

void TGridButton::KeyUp(Word& key, TShiftState shift) {
    TButton::KeyUp(key, shift);
    if (key != VK_SPACE) return;
    RunEllipsis();
    FCoupling.FocusControl(this);
    Invalidate();
}

void TGridButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TButton::MouseUp(button, shift, x, y);
    if (button == mbLeft) RunEllipsis();
}

void TGridButton::DoExit() {
    Grid()->CommitEdit();
    TButton::DoExit();
}

void TGridButton::WndProc(TMessage& message) {
    TButton::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY && message.Result == 0 &&
        KeyIn(MsgCharCode(message), {VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}))
        message.Result = 1;
}
