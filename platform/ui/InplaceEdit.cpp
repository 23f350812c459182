// InplaceEdit.cpp - the grid's cell editor: a masked edit without a border, loaded and placed by its grid,
// handing navigation keys to the grid and asking it before any change to the text.
#include "platform/ui/InplaceEdit.h"

#include "platform/ui/Grids.h"

HX_CLASS_IMPL(TInplaceEdit)

const TMessageMap& TInplaceEdit::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomMaskEdit::StaticMessageMap(),
        {HX_ON(WM_GETDLGCODE, TInplaceEdit, WMGetDlgCode), HX_ON(CM_WANTSPECIALKEY, TInplaceEdit, CMWantSpecialKey),
         HX_ON(WM_CUT, TInplaceEdit, WMModify), HX_ON(WM_PASTE, TInplaceEdit, WMModify),
         HX_ON(WM_CLEAR, TInplaceEdit, WMModify), HX_ON(WM_UNDO, TInplaceEdit, WMModify)}};
    return map;
}

TInplaceEdit::TInplaceEdit(TComponent* owner) : TCustomMaskEdit(owner) {
    FBorderStyle = bsNone;
    FAutoSize = false;
    FTabStop = false;
    FVisible = false;
    FControlStyle |= Bit(csNoDesignVisible);
}

TInplaceEdit::~TInplaceEdit() = default;

void TInplaceEdit::CreateParams(TCreateParams& params) {
    TCustomMaskEdit::CreateParams(params);
    // Multi-line so that Enter and Escape reach the key handlers instead of the dialog manager.
    params.Style |= ES_MULTILINE;
}

void TInplaceEdit::Deselect() {
    if (HandleAllocated()) Perform(EM_SETSEL, 0x7FFFFFFF, -1);
}

void TInplaceEdit::UpdateContents() {
    const Integer col = FGrid->Col();
    const Integer row = FGrid->Row();
    SetText("");
    SetEditMask(FGrid->GetEditMask(col, row));
    FLoadedText = FGrid->GetEditText(col, row);
    FitWrapTo(FLoadedText);
    SetText(FLoadedText);
    // A mask limits the text by its own length; the grid's limit is for plain text.
    if (!IsMasked()) SetMaxLength(FGrid->GetEditLimit());
}

String TInplaceEdit::CellValue() { return Text(); }

namespace {

// About 15 ms of layout under Wine for a cell-wide editor: one paragraph of 256 characters, or four of 128.
constexpr size_t kWrapBudget = 256 * 256;

bool WrapsQuickly(const String& text) {
    size_t squares = 0, run = 0;
    for (char ch : text) {
        if (ch == '\r' || ch == '\n') {
            squares += run * run;
            run = 0;
        } else {
            ++run;
        }
        if (squares + run * run > kWrapBudget) return false;
    }
    return true;
}

}  // namespace

void TInplaceEdit::FitWrapTo(const String& text) {
    const bool allowed = WrapsQuickly(text);
    if (allowed == FWrapAllowed) return;
    FWrapAllowed = allowed;
    if (HandleAllocated()) RecreateWnd();
}

bool TInplaceEdit::EditCanModify() { return FGrid->CanEditModify(); }

void TInplaceEdit::Move(const RECT& rect) {
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    BoundsChanged();
    SetVisible(true);
    // Only a window the user can see takes the focus; a grid on a hidden form keeps its own.
    if (HandleAllocated() && IsWindowVisible(FHandle) && GetFocus() != FHandle) ::SetFocus(FHandle);
}

void TInplaceEdit::Hide(bool refocus) {
    if (!Visible()) return;
    const bool hadFocus = Focused();
    SetVisible(false);
    if (hadFocus && refocus && FGrid->HandleAllocated()) ::SetFocus(FGrid->Handle());
}

void TInplaceEdit::BoundsChanged() {
    if (!HandleAllocated()) return;
    RECT r{2, 2, std::max<Integer>(FWidth - 2, 2), FHeight};
    Perform(EM_SETRECTNP, 0, reinterpret_cast<intptr_t>(&r));
    Perform(EM_SCROLLCARET, 0, 0);
}

// --- keys

// Selection offsets and the length are both in bytes of the text.
bool TInplaceEdit::CaretAtLeft() {
    Integer start = 0, end = 0;
    GetSel(start, end);
    return start == 0 && (end == 0 || end == GetTextLen());
}

bool TInplaceEdit::CaretAtRight() {
    Integer start = 0, end = 0;
    GetSel(start, end);
    return (start == 0 || start == end) && end == GetTextLen();
}

void TInplaceEdit::SendToGrid(Word& key, TShiftState shift) {
    FGrid->KeyDown(key, shift);
    key = 0;
}

// Delete (Shift+Delete cuts) and Shift+Insert, which pastes.
bool TInplaceEdit::EditsTextOnKeyDown(Word key, TShiftState shift) {
    return key == VK_DELETE || (key == VK_INSERT && (shift & ShiftBit(ssShift)));
}

void TInplaceEdit::KeyDown(Word& key, TShiftState shift) {
    const bool ctrl = shift & ShiftBit(ssCtrl);
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_F2:
            SendToGrid(key, shift);
            return;
        case VK_LEFT:
        case VK_HOME:
            if (ctrl || CaretAtLeft()) SendToGrid(key, shift);
            return;
        case VK_RIGHT:
        case VK_END:
            if (ctrl || CaretAtRight()) SendToGrid(key, shift);
            return;
        case VK_TAB:
            if (!(shift & ShiftBit(ssAlt))) SendToGrid(key, shift);
            return;
        case 'A':
            if ((shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt))) == ShiftBit(ssCtrl)) {
                SelectAll();
                key = 0;
                return;
            }
            break;
        default:
            // Keys the edit window acts on itself, without a character or a message the grid would hear.
            if (EditsTextOnKeyDown(key, shift) && !FGrid->CanEditModify()) key = 0;
            break;
    }
    if (key == 0) return;
    // The grid's own key event sees the editor's keys, as if the grid had the focus.
    if (FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, key, shift);
    if (key != 0) TCustomMaskEdit::KeyDown(key, shift);
}

// The grid's own KeyPress runs first, so descendants of the grid see what is typed into their editor.
void TInplaceEdit::KeyPress(char& key) {
    FGrid->KeyPress(key);
    if (key == 0) return;
    const auto ch = static_cast<Byte>(key);
    if (ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE) {
        key = 0;
        return;
    }
    // Only printable characters are the cell's to refuse; Backspace, Ctrl+V, Ctrl+X and Ctrl+Z edit any cell
    // that may change.
    const bool printable = ch >= 0x20;
    const bool changesText = printable || ch == VK_BACK || ch == 0x16 || ch == 0x18 || ch == 0x1A;
    if (changesText && ((printable && !FGrid->CanEditAcceptKey(key)) || !FGrid->CanEditModify())) {
        key = 0;
        return;
    }
    TCustomMaskEdit::KeyPress(key);
}

void TInplaceEdit::KeyUp(Word& key, TShiftState shift) {
    FGrid->KeyUp(key, shift);
    if (key != 0) TCustomMaskEdit::KeyUp(key, shift);
}

void TInplaceEdit::WMGetDlgCode(TMessage& message) {
    message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    if (FGrid && FGrid->HasOption(goTabs)) message.Result |= DLGC_WANTTAB;
}

void TInplaceEdit::CMWantSpecialKey(TMessage& message) {
    const Word key = MsgCharCode(message);
    message.Result = key == VK_RETURN || key == VK_ESCAPE;
}

void TInplaceEdit::WMModify(TMessage& message) {
    if (FGrid && !FGrid->CanEditModify()) return;
    DefaultHandler(&message);
}
