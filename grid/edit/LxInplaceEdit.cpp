// LxInplaceEdit.cpp - the default cell editor's character rules, keys, clipboard, focus and placement.
#include "grid/edit/LxInplaceEdit.h"

#include <algorithm>
#include <exception>

#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"

HX_COMPONENT_IMPL(TLxInplaceEdit)

namespace {

bool KeyHeld(int vk) { return GetKeyState(vk) & 0x8000; }

TShiftState HeldShift() {
    TShiftState shift = 0;
    if (KeyHeld(VK_SHIFT)) shift |= ShiftBit(ssShift);
    if (KeyHeld(VK_CONTROL)) shift |= ShiftBit(ssCtrl);
    if (KeyHeld(VK_MENU)) shift |= ShiftBit(ssAlt);
    return shift;
}

bool IsCaseType(TEditorType type) {
    return type == edNormal || type == edCapital || type == edMixedCase || type == edLowerCase || type == edUpperCase ||
           type == edValidChars;
}

}  // namespace

const TMessageMap& TLxInplaceEdit::StaticMessageMap() {
    static const TMessageMap map{
        &TInplaceEdit::StaticMessageMap(),
        {HX_ON(WM_KEYDOWN, TLxInplaceEdit, WMKeyDown), HX_ON(WM_CHAR, TLxInplaceEdit, WMChar),
         HX_ON(WM_PASTE, TLxInplaceEdit, WMPaste), HX_ON(WM_COPY, TLxInplaceEdit, WMCopy),
         HX_ON(WM_CUT, TLxInplaceEdit, WMCut), HX_ON(WM_SETFOCUS, TLxInplaceEdit, WMSetFocus),
         HX_ON(WM_KILLFOCUS, TLxInplaceEdit, WMKillFocus), HX_ON(WM_LBUTTONDBLCLK, TLxInplaceEdit, WMLButtonDblClk),
         HX_ON(CM_WANTSPECIALKEY, TLxInplaceEdit, CMWantSpecialKey)}};
    return map;
}

void TLxInplaceEdit::Inherited(TMessage& message) {
    if (TMessageHandler handler = TInplaceEdit::StaticMessageMap().Find(message.Msg))
        handler(this, message);
    else
        DefaultHandler(&message);
}

TLxInplaceEdit::TLxInplaceEdit(TComponent* owner) : TInplaceEdit(owner), FLxGrid(dynamic_cast<TLxStringGrid*>(owner)) {}

void TLxInplaceEdit::Describe(TClassInfoBuilder& b) {
    using E = TLxInplaceEdit;
    b.Property("VAlign", &E::VAlign, &E::SetVAlign).Default(false);
    b.Property("WordWrap", &E::WordWrap, &E::SetWordWrap).Default(false);
    b.Property("LengthLimit", &E::LengthLimit, &E::SetLengthLimit).Default(0);
}

void TLxInplaceEdit::SetVAlign(bool value) {
    if (value == FVAlign) return;
    FVAlign = value;
    if (HandleAllocated()) RecreateWnd();
}

void TLxInplaceEdit::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    if (HandleAllocated()) RecreateWnd();
}

// --- window

void TLxInplaceEdit::CreateParams(TCreateParams& params) {
    TInplaceEdit::CreateParams(params);
    if (FVAlign) params.Style |= ES_RIGHT;
    if (FLxGrid->CurrentEditorType() == edPassword) {
        params.Style |= ES_PASSWORD;
        params.Style &= ~DWORD(ES_MULTILINE);
    }
    FWordWrap = FLxGrid->WordWrap();
    if (FWordWrap && WrapAllowed()) params.Style &= ~DWORD(ES_AUTOHSCROLL);
    params.Style |= ES_WANTRETURN;
    FGotKey = false;
    FLookupAllowed = true;
}

void TLxInplaceEdit::CreateWnd() {
    TInplaceEdit::CreateWnd();
    if (FLxGrid->CurrentEditorType() == edPassword)
        SendMessageW(Handle(), EM_SETPASSWORDCHAR, static_cast<Byte>(FLxGrid->PasswordChar()), 0);
    FLengthLimit = FLxGrid->MaxEditLength();
}

void TLxInplaceEdit::UpdateContents() {
    TLxStringGrid::TEditState& edit = FLxGrid->EditState();
    edit.ChangeEventsOff = true;
    SetReadOnly(edit.ShowsPart);
    TInplaceEdit::UpdateContents();
    FShownText = Text();
    FShownRaw = FLxGrid->GetCurrentCellRaw();
    edit.ChangeEventsOff = false;
    // The editor now stands for this cell: its edit session opens here (or goes on, on a refused value).
    const TGridCoord base = FLxGrid->BaseCell(FLxGrid->RealColIndex(FLxGrid->Col()), FLxGrid->Row());
    FLxGrid->EditSession().Open(base.X, base.Y, FLxGrid->CurrentEditorType());
    TCellDrawColors colors;
    TGridDrawState state = 0;
    TCanvas* canvas = FLxGrid->Canvas();
    FLxGrid->GetCellDrawColor(FLxGrid->Col(), FLxGrid->Row(), canvas->Font(), canvas->Brush(), colors, true, false, false, state);
    SetColor(canvas->Brush()->Color());
    Font()->Assign(canvas->Font());
    FEditCol = FLxGrid->Col();
    FEditRow = FLxGrid->Row();
    FLxGrid->GetEditorProp(FEditCol, FEditRow, nullptr);
}

void TLxInplaceEdit::Change() {
    TInplaceEdit::Change();
    if (FLxGrid->EditState().ChangeEventsOff || !FLxGrid->OnEditChange) return;
    FLxGrid->OnEditChange(FLxGrid, FLxGrid->Col(), FLxGrid->Row(), Text());
}

// The class library placed the editor over the cell; the editor covers the whole merged cell instead.
void TLxInplaceEdit::BoundsChanged() {
    TInplaceEdit::BoundsChanged();
    if (!HandleAllocated()) return;
    RECT r = FLxGrid->MergedCellRect(FLxGrid->Col(), FLxGrid->Row());
    if (FLxGrid->UseRightToLeftAlignment()) {
        const Integer oldLeft = r.left + 1;
        r.left += 1;
        if (FLxGrid->IsMergedCell(FLxGrid->RealColIndex(FLxGrid->Col()), FLxGrid->Row())) {
            const RECT first = FLxGrid->MergedCellRect(FLxGrid->LeftCol(), FLxGrid->TopRow());
            r.left = first.left + first.right - r.right + 1;
            r.right += r.left - oldLeft;
        }
    }
    SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1,
                 SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOZORDER);
    RECT format{3, 3, Width() - 2, Height()};
    Perform(EM_SETRECTNP, 0, reinterpret_cast<intptr_t>(&format));
}

String TLxInplaceEdit::CellValue() {
    const String text = Text();
    return text == FShownText ? FShownRaw : text;
}

Integer TLxInplaceEdit::CaretPos() {
    Integer start = 0, end = 0;
    GetSel(start, end);
    return end;
}

// --- typed characters

// A second decimal separator and the thousand separator vanish; a misplaced minus beeps.
bool TLxInplaceEdit::FloatCharAllowed(char ch, bool positive) {
    const TFormatSettings& format = FormatSettings();
    const String text = Text(), selected = SelText();
    if (ch == format.DecimalSeparator) return text.find(ch) == String::npos || selected.find(ch) != String::npos;
    if (ch == format.ThousandSeparator) return false;
    if (ch == '-' && !positive) {
        if ((CaretPos() == 0 && text.find('-') == String::npos) || selected.find('-') != String::npos) return true;
        MessageBeep(0);
        return false;
    }
    const auto code = static_cast<Byte>(ch);
    if (code == VK_BACK || code == VK_TAB || code == VK_RETURN || code == VK_ESCAPE || (ch >= '0' && ch <= '9')) return true;
    return KeyHeld(VK_CONTROL);  // other keys only as the clipboard shortcuts
}

// Control characters typed with Ctrl held are the clipboard shortcuts and pass for every type.
bool TLxInplaceEdit::TypedCharAllowed(char& ch, TShiftState shift) {
    const auto code = static_cast<Byte>(ch);
    if (code < 0x20 && (shift & ShiftBit(ssCtrl))) return true;
    const bool control = code == VK_BACK || code == VK_TAB || code == VK_RETURN || code == VK_ESCAPE;
    const bool digit = ch >= '0' && ch <= '9';
    switch (FLxGrid->CurrentEditorType()) {
        case edNumeric:
            if (control || digit || (ch == '-' && Text().find('-') == String::npos && CaretPos() == 0)) return true;
            MessageBeep(0);
            return false;
        case edPositiveNumeric:
            if (control || digit) return true;
            MessageBeep(0);
            return false;
        case edCapital:
        case edUpperCase:
            ch = AnsiUpperCase(String(1, ch))[0];
            return true;
        case edLowerCase:
            ch = AnsiLowerCase(String(1, ch))[0];
            return true;
        case edValidChars:
            if (code == VK_BACK || code == VK_RETURN || FLxGrid->ValidChars().find(ch) != String::npos) return true;
            MessageBeep(0);
            return false;
        default:
            return true;
    }
}

// Characters arrive as code-page-936 bytes: the second byte of a double-byte character follows its first,
// unchecked and unconverted, or is dropped with it.
void TLxInplaceEdit::WMChar(TMessage& message) {
    const char refusedKey = FRefusedKeyChar;
    FRefusedKeyChar = 0;
    if (refusedKey && MsgCharCode(message) == Byte(refusedKey)) return;  // the character of a key already refused
    if (ReadOnly()) return Inherited(message);  // keys only: the edit control takes no character
    if (FDropTrail) {
        FDropTrail = false;
        return;
    }
    if (FTrailByte) {
        FTrailByte = false;
        Inherited(message);
        return AfterChar(message, -1);
    }
    char ch = static_cast<char>(MsgCharCode(message));
    const bool lead = IsDBCSLeadByteEx(936, static_cast<Byte>(ch));
    const TShiftState shift = HeldShift();
    const TEditorType type = FLxGrid->CurrentEditorType();
    const TNavigation* navigation = FLxGrid->Navigation();
    if (FLxGrid->ExcelStyleDecimalSeparator() && ch == '.' && (message.LParam & (1 << 22)))
        ch = FormatSettings().DecimalSeparator;
    if (ch == '\n' && (shift & ShiftBit(ssCtrl)) &&
        !(navigation->AllowCtrlEnter && (FLxGrid->WordWrap() || FLxGrid->Multilinecells()))) {
        message.Result = 1;
        return;
    }
    const Byte code = static_cast<Byte>(ch);
    const bool full = FLengthLimit > 0 && GetTextLen() >= FLengthLimit && SelLength() == 0;
    if (full && code != VK_BACK && code != VK_ESCAPE && code != VK_RETURN) {
        FDropTrail = lead;
        return;
    }
    if (IsCaseType(type) && code == VK_RETURN && navigation->LineFeedOnEnter) return DefaultHandler(&message);
    if (type == edFloat || type == edPositiveFloat) {
        if (!FloatCharAllowed(ch, type == edPositiveFloat)) {
            FDropTrail = lead;
            return;
        }
    } else if (!TypedCharAllowed(ch, shift)) {
        FDropTrail = lead;
        return;
    }
    const Integer caret = CaretPos();
    FTrailByte = lead;
    SetMsgCharCode(message, static_cast<Byte>(ch));
    Inherited(message);
    if (!lead) AfterChar(message, caret);
}

// After a whole character: mixed case recased, and a full field moving on by itself.
void TLxInplaceEdit::AfterChar(TMessage& message, Integer caretBefore) {
    const Byte code = static_cast<Byte>(MsgCharCode(message));
    const TNavigation* navigation = FLxGrid->Navigation();
    if (FLxGrid->CurrentEditorType() == edMixedCase && code >= 0x20 && caretBefore >= 0) {
        SetText(ProperCaseText(Text()));
        SetSel(caretBefore + 1, caretBefore + 1);
    }
    const Integer limit = FLxGrid->MaxEditLength();
    if (navigation->AdvanceAuto() && navigation->AdvanceOnEnter && limit > 0 && GetTextLen() == limit && SelLength() == 0 &&
        CaretPos() == GetTextLen()) {
        char enter = VK_RETURN;
        FLxGrid->KeyPress(enter);
    }
}

// --- keys: the editor's own handling before the class library's

void TLxInplaceEdit::RestoreValidated(bool caretAtEnd, const String& typed) {
    FRefusedKeyChar = FKeyChar;
    {
        // The refused value shown again is not typed: the cell keeps its text.
        const TLxStringGrid::TQuietEditorChange quiet(FLxGrid);
        SetText(FLxGrid->EditState().ValidatedText);
    }
    if (FLxGrid->Navigation()->EditSelectAll)
        SelectAll();
    else
        SetSel(caretAtEnd ? Integer(typed.size()) : GetTextLen(), caretAtEnd ? Integer(typed.size()) : GetTextLen());
}

void TLxInplaceEdit::WMKeyDown(TMessage& message) {
    FLxGrid->EditorWMKeyDownHook(message);
    const Word key = MsgCharCode(message);
    const TShiftState shift = HeldShift();
    const bool ctrl = shift & ShiftBit(ssCtrl), shiftDown = shift & ShiftBit(ssShift);
    TLxStringGrid::TEditState& edit = FLxGrid->EditState();
    const TNavigation* navigation = FLxGrid->Navigation();
    FOldSelStart = CaretPos();
    FLeftByArrow = false;
    FRefusedKeyChar = 0;
    FKeyChar = key == VK_RETURN ? '\r' : key == VK_TAB ? '\t' : 0;
    // A value a validation handler raised on is refused: the key's character does not validate it again.
    struct TRaised {
        TLxInplaceEdit* Edit;
        int Count = std::uncaught_exceptions();
        ~TRaised() {
            if (std::uncaught_exceptions() > Count) Edit->FRefusedKeyChar = Edit->FKeyChar;
        }
    } raised{this};
    const String text = CellValue();
    const bool multiLineAllowed = navigation->AllowCtrlEnter && (FLxGrid->WordWrap() || FLxGrid->Multilinecells());
    switch (key) {
        case VK_ESCAPE:
            SetText(FLxGrid->EditSession().OpenText());
            FLxGrid->CancelEdit();
            break;
        case VK_RETURN:
            if (ctrl && !multiLineAllowed) {
                message.Result = 1;
                return;
            }
            if (ctrl && navigation->LineFeedOnEnter) {
                SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
                return;
            }
            if (!ctrl && !navigation->LineFeedOnEnter) {
                if (!FLxGrid->ValidateCell(text)) return RestoreValidated(false, text);
                SetText(edit.ValidatedText);
            }
            break;
        case VK_TAB:
            if (!FLxGrid->TabValidates()) break;
            if (!FLxGrid->ValidateCell(text)) return RestoreValidated(false, text);
            SetText(edit.ValidatedText);
            FLxGrid->CommitEdit();
            if (FLxGrid->HasOption(goTabs))
                FLxGrid->TabAdvance(shiftDown);
            else
                PostMessageW(FLxGrid->Handle(), WM_KEYDOWN, VK_TAB, 0);
            return;
        case VK_LEFT:
        case VK_RIGHT: {
            const bool atEdge = key == VK_LEFT ? FOldSelStart == 0 : FOldSelStart == GetTextLen();
            if (!shiftDown || !navigation->CursorWalkEditor || !atEdge) break;
            if (!FLxGrid->ValidateCell(text)) {
                RestoreValidated(true, text);
                Invalidate();
                return;
            }
            SetText(edit.ValidatedText);
            FLxGrid->CommitEdit();
            if (FLxGrid->CanFocus()) FLxGrid->SetFocus();
            return;
        }
        case VK_UP:
        case VK_DOWN: {
            const Integer line = Integer(Perform(EM_LINEFROMCHAR, WPARAM(-1), 0));
            const bool atEdge = key == VK_UP ? line == 0 : line == Integer(Perform(EM_GETLINECOUNT, 0, 0)) - 1;
            if (!atEdge) break;
            if (!FLxGrid->ValidateCell(text)) {
                RestoreValidated(true, text);
                Invalidate();
                return;
            }
            SetText(edit.ValidatedText);
            FLeftByArrow = true;
            break;
        }
        case VK_HOME:
        case VK_END:
            if (ctrl || shiftDown) break;
            SetSel(key == VK_HOME ? 0 : GetTextLen(), key == VK_HOME ? 0 : GetTextLen());
            return;
        default:
            break;
    }
    Inherited(message);
    if (FLeftByArrow && FLxGrid->MouseActions()->DisjunctRowSelect()) {
        FLxGrid->ClearRowSelection();
        FLxGrid->SetRowSelected(FLxGrid->Row(), true);
    }
}

void TLxInplaceEdit::KeyDown(Word& key, TShiftState shift) {
    FSelKeyDown = CaretPos();
    if (key == VK_BACK || key == VK_DELETE)
        FLookupAllowed = false;
    else if (key != VK_RETURN && key != VK_UP && key != VK_DOWN)
        FLookupAllowed = true;
    if (key == VK_RETURN) {
        if ((shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl))) && FLxGrid->SizeWhileTyping()->Height && FLxGrid->Multilinecells())
            GrowRowWhileTyping();
    }
    if (key == VK_UP && Perform(EM_LINEFROMCHAR, WPARAM(-1), 0) > 0) return;
    if (key == VK_DOWN && Perform(EM_LINEFROMCHAR, WPARAM(-1), 0) < Perform(EM_GETLINECOUNT, 0, 0) - 1) return;
    FLxGrid->EditorKeyDownHook(key, shift);
    if (key != 0) TInplaceEdit::KeyDown(key, shift);
}

// Shift or Ctrl with Enter starts a new line: the row grows to show it.
void TLxInplaceEdit::GrowRowWhileTyping() {
    const Integer row = FLxGrid->Row();
    const Integer lines = LineCountOf(Text() + "\r\n ", true);
    if (lines < FLxGrid->MaxLinesInRow(row))
        FLxGrid->AutoSizeRowWithPadding(row, 0);
    else
        FLxGrid->SizeRowToLines(row, lines, FLxGrid->CellVertMargin());
    if (FLxGrid->OnEndRowSize) FLxGrid->OnEndRowSize(FLxGrid, row);
}

void TLxInplaceEdit::KeyPress(char& key) {
    // A refused value stays in the editor, as validation left it.
    if (key == VK_RETURN && !FLxGrid->Navigation()->LineFeedOnEnter && !FLxGrid->ValidateCell(CellValue())) {
        key = 0;
        return;
    }
    TInplaceEdit::KeyPress(key);
    if (!FLxGrid->Navigation()->AdvanceAuto() || !IsMasked() || key == 0) return;
    if (Text().find(' ') == String::npos && CaretPos() == GetTextLen()) {
        char enter = VK_RETURN;
        FLxGrid->KeyPress(enter);
    }
}

// The cursor walk: Left at the start or Right at the end leaves the cell for the one beside it, where
// editing goes on with CursorWalkAlwaysEdit.
void TLxInplaceEdit::CursorWalk(bool forward) {
    TLxStringGrid* grid = FLxGrid;
    const Integer col = grid->Col(), row = grid->Row();
    const Integer target = forward ? col + grid->CellSpan(grid->RealColIndex(col), row).X + 1 : col - 1;
    const bool inRange = forward ? col < grid->ColCount() - grid->FixedRightCols() - 1 : col > grid->FixedCols();
    if (inRange && grid->IsRadioCell(grid->RealColIndex(target), row)) {
        if (!grid->ValidateCell(CellValue())) return;
        grid->CommitEdit();
        grid->GotoCol(target);
        return;
    }
    if (grid->ValidateCell(CellValue())) grid->CommitEdit();
    TNavigation* navigation = grid->Navigation();
    const TAdvanceDirection direction = navigation->AdvanceDirection();
    const bool keepEditing = navigation->CursorWalkAlwaysEdit;
    navigation->SetAdvanceDirection(adLeftRight);
    grid->AdvanceEdit(col, row, true, keepEditing, forward, false, keepEditing);
    navigation->SetAdvanceDirection(direction);
    if (!keepEditing) grid->CommitEdit();
}

void TLxInplaceEdit::KeyUp(Word& key, TShiftState shift) {
    const bool noShift = !(shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt)));
    const bool walk = FLxGrid->Navigation()->CursorWalkEditor && noShift && SelLength() == 0;
    if (key == VK_LEFT && walk && FSelKeyDown == 0 && CaretPos() == 0) CursorWalk(false);
    if (key == VK_RIGHT && walk && GetTextLen() == FOldSelStart) CursorWalk(true);
    if (key == VK_LEFT || key == VK_RIGHT || key == 0) return;
    TInplaceEdit::KeyUp(key, shift);
    AutoComplete();
    if (FLxGrid->SizeWhileTyping()->Width) FLxGrid->AutoSizeColumn(FLxGrid->Col(), true);
    if (FLxGrid->SizeWhileTyping()->Height && FLxGrid->WordWrap()) {
        FLxGrid->AutoSizeRowWithPadding(FLxGrid->Row(), 0);
        if (FLxGrid->OnEndRowSize) FLxGrid->OnEndRowSize(FLxGrid, FLxGrid->Row());
    }
}

void TLxInplaceEdit::WndProc(TMessage& message) {
    if (message.WParam == VK_BACK && (message.Msg == WM_SYSKEYDOWN || message.Msg == WM_SYSKEYUP))
        FAltBackspace = message.Msg == WM_SYSKEYDOWN;
    TInplaceEdit::WndProc(message);
    // A multi-line edit reports no change of a text set whole (a paste, a completion, the case rules).
    if (message.Msg == WM_SETTEXT && HandleAllocated()) FLxGrid->CopyTypedText(Handle());
    if (message.Msg != WM_KEYUP || !HandleAllocated()) return;
    const String text = Text();
    const Integer caret = CaretPos();
    if (caret > 0) {
        const LRESULT at = Perform(EM_POSFROMCHAR, caret - 1, 0);
        FLxGrid->EditTextHook(text, POINT{short(LOWORD(at)), short(HIWORD(at))}, caret);
    }
    FLxGrid->EditorStateHook(text.rfind('=', 0) == 0);
}

void TLxInplaceEdit::CMWantSpecialKey(TMessage& message) {
    Inherited(message);
    if (MsgCharCode(message) == VK_TAB && FLxGrid->TabValidates()) message.Result = 1;
}

// --- completion from the lookup list

void TLxInplaceEdit::AutoComplete() {
    if (!FLookupAllowed || SelLength() != 0 || !FLxGrid->Lookup()) return;
    TStrings* items = FLxGrid->LookupItems();
    if (items->Count() == 0) return;
    const bool cased = FLxGrid->LookupCaseSensitive();
    const String typed = Text().substr(0, size_t(CaretPos()));
    if (typed.empty()) return;
    const String prefix = cased ? typed : AnsiUpperCase(typed);
    for (Integer i = 0; i < items->Count(); ++i) {
        const String item = items->Get(i);
        if ((cased ? item : AnsiUpperCase(item)).rfind(prefix, 0) != 0) continue;
        SetText(typed + item.substr(typed.size(), 255));
        SetSel(Integer(typed.size()), GetTextLen());
        FGotKey = false;
        return;
    }
}

// --- clipboard

void TLxInplaceEdit::WMCopy(TMessage& message) {
    bool allow = true;
    if (FLxGrid->OnClipboardCopy) FLxGrid->OnClipboardCopy(this, allow);
    if (allow) Inherited(message);
}

void TLxInplaceEdit::WMCut(TMessage& message) {
    bool allow = true;
    if (FLxGrid->OnClipboardCut) FLxGrid->OnClipboardCut(this, allow);
    if (allow) Inherited(message);
}

bool TLxInplaceEdit::PasteAccepted(const String& merged) const {
    const bool noMinus = merged.find('-') == String::npos;
    switch (FLxGrid->CurrentEditorType()) {
        case edNumeric:
            return NumberTextKind(merged) == 0;
        case edPositiveNumeric:
            return NumberTextKind(merged) == 0 && noMinus;
        case edFloat:
            return NumberTextKind(merged) == 0 || NumberTextKind(merged) == 1;
        case edPositiveFloat:
            return (NumberTextKind(merged) == 0 || NumberTextKind(merged) == 1) && noMinus;
        case edValidChars:
            return std::all_of(merged.begin(), merged.end(), [this](char c) { return FLxGrid->ValidChars().find(c) != String::npos; });
        default:
            return true;
    }
}

void TLxInplaceEdit::WMPaste(TMessage& message) {
    if (ReadOnly()) return;
    TClipboard* clipboard = Clipboard();
    if (!clipboard->HasFormat(CF_TEXT)) return;
    String pasted = clipboard->AsText();
    if (pasted.empty()) return;
    bool allow = true;
    if (FLxGrid->OnClipboardPaste) FLxGrid->OnClipboardPaste(this, allow);
    if (FLxGrid->OnClipboardBeforePasteCell) FLxGrid->OnClipboardBeforePasteCell(this, FLxGrid->Col(), FLxGrid->Row(), pasted, allow);
    if (!allow || (FLengthLimit >= 1 && Integer(pasted.size()) > FLengthLimit)) return;
    const size_t lineBreak = pasted.find("\r\n");
    if (lineBreak != String::npos && lineBreak + 2 == pasted.size()) pasted.resize(lineBreak);
    Integer start = 0, end = 0;
    GetSel(start, end);
    const String text = Text();
    String merged = text.substr(0, size_t(start)) + pasted + text.substr(size_t(end));
    if (FLengthLimit >= 1 && Integer(merged.size()) > FLengthLimit) return;
    if (!PasteAccepted(merged)) return;
    const TEditorType type = FLxGrid->CurrentEditorType();
    if (type == edMixedCase) merged = ProperCaseText(merged);
    if (type == edLowerCase) merged = AnsiLowerCase(merged);
    if (type == edUpperCase) merged = AnsiUpperCase(merged);
    SetText(merged);
    const Integer after = start + Integer(pasted.size());
    if (end > start)
        SetSel(start, after);
    else
        SetSel(after, after);
    if (FLxGrid->OnClipboardAfterPasteCell) FLxGrid->OnClipboardAfterPasteCell(this, FLxGrid->Col(), FLxGrid->Row(), Text());
}

// --- focus and the mouse

void TLxInplaceEdit::WMSetFocus(TMessage& message) {
    Inherited(message);
    FFocusSeen = true;
    FLxGrid->EditState().ChangeEventsOff = false;
    FLengthLimit = FLxGrid->MaxEditLength();
    SetMaxLength(FLengthLimit);
    if (IsMasked() && !FLxGrid->CaretPositionRequest() && FLxGrid->Navigation()->ImproveMaskSel) {
        SetSel(0, 1);
        return;
    }
    if (!FLxGrid->Navigation()->EditSelectAll) SetSel(GetTextLen(), GetTextLen());
    if (!FLxGrid->CaretPositionRequest()) return;
    POINT mouse{};
    GetCursorPos(&mouse);
    ::ScreenToClient(Handle(), &mouse);
    RECT client{};
    GetClientRect(Handle(), &client);
    if (PtInRect(&client, mouse)) {
        const LRESULT hit = Perform(EM_CHARFROMPOS, 0, MAKELPARAM(mouse.x, mouse.y));
        if (hit != -1) SetSel(LOWORD(hit), LOWORD(hit));
    }
    FLxGrid->ClearCaretPositionRequest();
}

void TLxInplaceEdit::WMKillFocus(TMessage& message) {
    FLxGrid->ClearPendingKey();
    if (FLxGrid->LookupHistory() && FLxGrid->LookupItems()->IndexOf(Text()) < 0) FLxGrid->LookupItems()->Add(Text());
    FLxGrid->EditorStateHook(false);
    Inherited(message);
    if (FAltBackspace) return;
    TLxStringGrid::TEditState& edit = FLxGrid->EditState();
    if (reinterpret_cast<HWND>(message.WParam) != FLxGrid->Handle()) {
        // A refused value reopened the editor over its cell with the typed text: the edit goes on there.
        if (!FLxGrid->ValidateCell(CellValue())) return;
        SetText(FLxGrid->GetCurrentCellRaw());
    }
    FLxGrid->CommitEdit();
    edit.EditActive = false;
    FLxGrid->SelectCell(FEditCol, FEditRow);
    edit.ChangeEventsOff = true;
    SetText(FLxGrid->GetCurrentCellRaw());
    edit.ChangeEventsOff = false;
    FLxGrid->EditTextHook(Text(), POINT{-1, -1}, -1);
    if (!FFocusSeen) return;
    FFocusSeen = false;
    FLxGrid->PostEditDone(FEditCol, FEditRow);
}

void TLxInplaceEdit::WMLButtonDblClk(TMessage& message) {
    Inherited(message);
    if (FLxGrid->OnDblClickCell) FLxGrid->OnDblClickCell(FLxGrid, FLxGrid->Row(), FLxGrid->Col());
}
