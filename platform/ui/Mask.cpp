// Mask.cpp - the masked edit's keys, caret, clipboard messages, validation and reset. The window is the
// standard edit's; while a mask is set, characters never reach it: the control writes the whole text.
#include "platform/ui/Mask.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/Clipbrd.h"

HX_COMPONENT_IMPL(TCustomMaskEdit)
HX_COMPONENT_IMPL(TMaskEdit)
HX_CLASS_IMPL(EDBEditError)

namespace {

HX_RESOURCESTRING(SMaskEditErr, "Invalid input value.  Use escape key to abandon changes")

constexpr char kBackspace = 8;

// The handling the edit classes below this one give a message.
void Inherited(TCustomMaskEdit* self, TMessage& message) {
    if (TMessageHandler handler = TCustomEdit::StaticMessageMap().Find(message.Msg))
        handler(self, message);
    else
        self->DefaultHandler(&message);
}

}  // namespace

const TMessageMap& TCustomMaskEdit::StaticMessageMap() {
    static const TMessageMap map{&TCustomEdit::StaticMessageMap(),
                                 {HX_ON(CM_ENTER, TCustomMaskEdit, CMEnter), HX_ON(CM_EXIT, TCustomMaskEdit, CMExit),
                                  HX_ON(CM_WANTSPECIALKEY, TCustomMaskEdit, CMWantSpecialKey)}};
    return map;
}

// Text keeps the edit's place, before EditMask: the mask, once read, lays out the value read before it.
void TCustomMaskEdit::Describe(TClassInfoBuilder& b) {
    b.Property("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
    b.Property("Text", &TCustomMaskEdit::Text, &TCustomMaskEdit::SetText);
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const String& value) {
    if (value == FMask.EditMask()) return;
    const String old = Text();
    FMask = TMaskText(value);
    SetMaxLength(FMask.Count());
    SetText(old);
}

String TCustomMaskEdit::EditText() const { return TCustomEdit::Text(); }

void TCustomMaskEdit::SetEditText(const String& value) {
    TCustomEdit::SetText(IsMasked() ? FMask.Fit(value, true) : value);
    FOldValue = EditText();
    FMaskModified = false;
}

String TCustomMaskEdit::Text() const { return IsMasked() ? FMask.Value(EditText()) : EditText(); }

void TCustomMaskEdit::SetText(const String& value) {
    TCustomEdit::SetText(IsMasked() ? FMask.Fit(value, FMask.SaveLiterals()) : value);
    FOldValue = EditText();
    FMaskModified = false;
}

void TCustomMaskEdit::ValidateEdit() {
    if (!FMaskModified || !IsMasked() || FMask.FirstInvalid(EditText()) < 0) return;
    if (!Focused() && CanFocus()) SetFocus();
    ValidateTypedText();
}

void TCustomMaskEdit::ValidateTypedText() {
    const Integer bad = IsMasked() ? FMask.FirstInvalid(EditText()) : -1;
    if (bad < 0) return;
    SetCaret(bad);
    ValidateError();
}

void TCustomMaskEdit::ValidateError() {
    MessageBeep(0);
    throw EDBEditError(LoadResString(SMaskEditErr));
}

void TCustomMaskEdit::Reset() {
    if (!FMaskModified) return;
    TCustomEdit::SetText(FOldValue);
    FMaskModified = false;
    SetModified(false);
    SetCaret(FMask.NextEditable(0));
}

// --- caret and text

void TCustomMaskEdit::SetCaret(Integer pos) {
    SetSelStart(pos);
    SetSelLength(0);
}

void TCustomMaskEdit::Blank(String& text, Integer from, Integer to) const {
    for (Integer i = std::max(from, 0); i < to && i < static_cast<Integer>(text.size()); ++i)
        if (!FMask.IsLiteral(i)) text[static_cast<size_t>(i)] = FMask.Blank();
}

// A typed change: the whole edit text at once, the caret where typing goes on, the change marked.
void TCustomMaskEdit::StoreEditText(const String& text, Integer caret) {
    TCustomEdit::SetText(text);
    FMaskModified = true;
    SetModified(true);
    SetCaret(caret);
}

void TCustomMaskEdit::TypeChar(char ch) {
    String text = EditText();
    const Integer start = SelStart(), length = SelLength();
    const Integer at = FMask.NextEditable(start);
    if (at >= FMask.Count() || !FMask.Accepts(at, ch) || !EditCanModify()) {
        MessageBeep(0);
        return;
    }
    if (length > 1) Blank(text, start, start + length);
    text[static_cast<size_t>(at)] = ch;
    StoreEditText(text, FMask.NextEditable(at + 1));
}

void TCustomMaskEdit::Backspace() {
    const Integer start = SelStart(), length = SelLength();
    if (length > 0) {
        ClearSelection(false);
        return;
    }
    const Integer at = FMask.PrevEditable(start);
    if (at < 0 || !EditCanModify()) return;
    String text = EditText();
    Blank(text, at, at + 1);
    StoreEditText(text, at);
}

// Delete, cut and clear: the selected input positions, or the one under the caret, become blank.
void TCustomMaskEdit::ClearSelection(bool copyFirst) {
    const Integer start = SelStart();
    if (copyFirst && SelLength() > 0) Clipboard()->SetAsText(EditText().substr(start, SelLength()));
    const Integer length = std::max(SelLength(), 1);
    if (!EditCanModify()) return;
    String text = EditText();
    Blank(text, start, start + length);
    StoreEditText(text, start);
}

// Pasting types the clipboard's characters one by one from the caret; refused ones are dropped.
void TCustomMaskEdit::Paste() {
    const String pasted = Clipboard()->AsText();
    if (pasted.empty() || !EditCanModify()) return;
    String text = EditText();
    Integer at = FMask.NextEditable(SelStart());
    if (SelLength() > 1) Blank(text, SelStart(), SelStart() + SelLength());
    for (char ch : pasted) {
        if (at >= FMask.Count()) break;
        if (!FMask.Accepts(at, ch)) continue;
        text[static_cast<size_t>(at)] = ch;
        at = FMask.NextEditable(at + 1);
    }
    StoreEditText(text, at);
}

// --- keys and messages

void TCustomMaskEdit::KeyDown(Word& key, TShiftState shift) {
    TCustomEdit::KeyDown(key, shift);
    if (key == 0 || !IsMasked()) return;
    if (key == VK_ESCAPE && shift == 0 && FMaskModified) {
        Reset();
        key = 0;
        return;
    }
    if (shift & ShiftBit(ssShift)) return;  // the system extends the selection itself
    const Integer caret = SelStart();
    Integer to = -1;
    switch (key) {
        case VK_LEFT:
            to = std::max(FMask.PrevEditable(caret), 0);
            break;
        case VK_RIGHT:
            to = FMask.NextEditable(caret + 1);
            break;
        case VK_HOME:
            to = FMask.NextEditable(0);
            break;
        case VK_END:
            to = FMask.Count();
            break;
        case VK_DELETE:
            if (!ReadOnly()) ClearSelection(false);
            key = 0;
            return;
        default:
            return;
    }
    SetCaret(to);
    key = 0;
}

void TCustomMaskEdit::KeyPress(char& key) {
    TCustomEdit::KeyPress(key);
    if (key == 0 || !Modifying()) return;
    const auto code = static_cast<Byte>(key);
    if (FSkipTrailByte) {
        FSkipTrailByte = false;
    } else if (IsLeadByte(code)) {
        // Positions hold single bytes: a double-byte character is refused whole, its second byte included.
        FSkipTrailByte = true;
        MessageBeep(0);
    } else if (key == kBackspace) {
        Backspace();
    } else if (code >= 0x20) {
        TypeChar(key);
    } else {
        return;  // other control characters go their usual way: Enter, Tab, Ctrl+C copying
    }
    key = 0;
}

// Cut, paste, clear and undo from the edit's own menu and shortcuts would break the layout.
void TCustomMaskEdit::WndProc(TMessage& message) {
    if (!Modifying()) {
        TCustomEdit::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case WM_CUT:
            ClearSelection(true);
            return;
        case WM_CLEAR:
            ClearSelection(false);
            return;
        case WM_PASTE:
            Paste();
            return;
        case WM_UNDO:
        case EM_UNDO:
            Reset();
            return;
        default:
            TCustomEdit::WndProc(message);
    }
}

void TCustomMaskEdit::CMEnter(TMessage& message) {
    FOldValue = EditText();
    Inherited(this, message);
}

// Leaving with a broken text raises, which keeps the focus here.
void TCustomMaskEdit::CMExit(TMessage& message) {
    if (ValidatesOnExit()) ValidateEdit();
    Inherited(this, message);
}

void TCustomMaskEdit::CMWantSpecialKey(TMessage& message) {
    if (MsgCharCode(message) == VK_ESCAPE && IsMasked() && FMaskModified) {
        message.Result = 1;
        return;
    }
    Inherited(this, message);
}
