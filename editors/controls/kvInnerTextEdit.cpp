// kvInnerTextEdit.cpp - the inner edit of the text-based editors: its window style, key routing, change
// detection after WM_CHAR and WM_KEYDOWN, the IME character count, and the forwarding of mouse, focus and
// clipboard messages to the owning editor.
#include "editors/controls/kvInnerTextEdit.h"

#include "editors/controls/kvTextEdit.h"
#include "editors/kvMessageUtils.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TkvCustomInnerTextEdit)

IkvCustomInnerEdit* NewInnerTextEdit(TkvCustomEdit* edit) { return new TkvCustomInnerTextEdit(edit); }

const TMessageMap& TkvCustomInnerTextEdit::StaticMessageMap() {
    using E = TkvCustomInnerTextEdit;
    static const TMessageMap map{
        &TCustomEdit::StaticMessageMap(),
        {HX_ON(WM_CHAR, E, WMChar), HX_ON(WM_KEYDOWN, E, WMKeyDown), HX_ON(WM_IME_CHAR, E, WMImeChar),
         HX_ON(WM_CUT, E, WMCut), HX_ON(WM_PASTE, E, WMPaste), HX_ON(WM_CLEAR, E, WMClear),
         HX_ON(WM_ERASEBKGND, E, WMEraseBkgnd), HX_ON(WM_NCPAINT, E, WMNCPaint), HX_ON(WM_GETDLGCODE, E, WMGetDlgCode),
         HX_ON(WM_SETFOCUS, E, WMSetFocus), HX_ON(WM_KILLFOCUS, E, WMKillFocus), HX_ON(WM_SIZE, E, WMSize),
         HX_ON(WM_CONTEXTMENU, E, WMContextMenu), HX_ON(CM_MOUSELEAVE, E, CMMouseLeave)}};
    return map;
}

TkvCustomInnerTextEdit::TkvCustomInnerTextEdit(TComponent* owner) : TCustomEdit(owner) {
    FCreating = true;
    // The editor paints the frame and sets the height: no border and no automatic height here.
    FBorderStyle = bsNone;
    FAutoSize = false;
    FTabStop = false;
    FControlStyle |= Bit(csDoubleClicks);
    SetParentColor(true);
    SetParentFont(false);
    UpdatePasswordChar();
    FCreating = false;
}

TkvCustomInnerTextEdit::~TkvCustomInnerTextEdit() { ClearObjectLinks(this); }

bool TkvCustomInnerTextEdit::EditorAvailable() const { return FEditor && !FEditor->IsDestroyingOrClosing(); }

TkvContainer* TkvCustomInnerTextEdit::GetControlContainer() { return FEditor; }

// --- Window ---

void TkvCustomInnerTextEdit::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    static constexpr DWORD kAlignment[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    params.Style &= ~DWORD(ES_LEFT | ES_RIGHT | ES_CENTER | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME);
    params.Style |= kAlignment[FAlignment] | ES_AUTOHSCROLL;
    params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
}

// The editor forgets the rectangle it last gave the inner control, so that the next layout places the
// new window.
void TkvCustomInnerTextEdit::CreateHandle() {
    if (EditorAvailable()) FEditor->ForgetInnerControlRect();
    TCustomEdit::CreateHandle();
}

void TkvCustomInnerTextEdit::SetMargins() {
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0x10000);
}

void TkvCustomInnerTextEdit::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (FCreating || FBoundsLockCount > 0) return;
    if (!EditorAvailable()) return TCustomEdit::SetBounds(left, top, width, height);
    FEditor->LockAlignControls(true);
    TkvFinally unlock([&] { FEditor->LockAlignControls(false); });
    TCustomEdit::SetBounds(left, top, width, height);
}

void TkvCustomInnerTextEdit::LockBounds(bool lock) {
    if (lock)
        ++FBoundsLockCount;
    else if (FBoundsLockCount > 0)
        --FBoundsLockCount;
}

void TkvCustomInnerTextEdit::WndProc(TMessage& message) {
    if (EditorAvailable() && FEditor->HandleInnerControlMessage(message)) return;
    const bool leftPress = message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK;
    if (leftPress && EditorAvailable() && FEditor->DragMode() == dmAutomatic && !FEditor->InDesigner()) {
        FEditor->BeginDrag(false);
        return;
    }
    TCustomEdit::WndProc(message);
}

void TkvCustomInnerTextEdit::DefaultHandler(void* message) {
    if (EditorAvailable() && FEditor->InnerControlDefaultHandler(*static_cast<TMessage*>(message))) return;
    TCustomEdit::DefaultHandler(message);
}

bool TkvCustomInnerTextEdit::CanFocus() const {
    return EditorAvailable() ? FEditor->CanFocus() : TCustomEdit::CanFocus();
}

// --- Value, selection and presentation ---

void TkvCustomInnerTextEdit::SafelySetFocus() {
    const bool autoSelect = AutoSelect();
    SetAutoSelect(false);
    TkvFinally restore([&] { SetAutoSelect(autoSelect); });
    SetFocus();
}

void TkvCustomInnerTextEdit::WriteEditValue(const Variant& value) {
    const String text = VarToStr(value);
    if (!InState(csDesigning)) return SetInnerText(text);
    const bool differs = GetInnerText() != text;
    SetInnerText(text);
    if (differs) Change();
}

Integer TkvCustomInnerTextEdit::GetSelStart() {
    if (FImePendingChars > 0) return FSavedSelStart;
    return HandleAllocated() ? SelStart() : 0;
}

Integer TkvCustomInnerTextEdit::GetSelLength() {
    if (FImePendingChars > 0) return FSavedSelLength;
    return HandleAllocated() ? SelLength() : 0;
}

void TkvCustomInnerTextEdit::SetSelStart(Integer value) {
    if (!HandleAllocated()) return;
    if (FImePendingChars > 0)
        FSavedSelStart = value;
    else
        TCustomEdit::SetSelStart(value);
}

void TkvCustomInnerTextEdit::SetSelLength(Integer value) {
    if (!HandleAllocated()) return;
    if (FImePendingChars > 0)
        FSavedSelLength = value;
    else
        TCustomEdit::SetSelLength(value);
}

void TkvCustomInnerTextEdit::SelectAll() {
    if (HandleAllocated()) TCustomEdit::SelectAll();
}

// The edit control takes its alignment only from its creation style.
void TkvCustomInnerTextEdit::WriteAlignment(TAlignment value) {
    if (EditorAvailable() && FEditor->ActiveProperties()->UseLeftAlignmentOnEditing()) value = taLeftJustify;
    if (value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

void TkvCustomInnerTextEdit::WriteEchoMode(TkvEditEchoMode value) {
    if (value == FEchoMode) return;
    FEchoMode = value;
    UpdatePasswordChar();
}

void TkvCustomInnerTextEdit::WritePasswordChar(Char value) {
    if (value == FPasswordCharValue) return;
    FPasswordCharValue = value;
    if (FEchoMode == eemPassword) UpdatePasswordChar();
}

void TkvCustomInnerTextEdit::UpdatePasswordChar() {
    if (FEchoMode == eemNormal) return SetPasswordChar(0);
    SetPasswordChar(FPasswordCharValue ? FPasswordCharValue : '*');
}

// A binary search over the characters' x positions for the caret's.
Integer TkvCustomInnerTextEdit::GetCaretCharIndex() {
    if (!HandleAllocated()) return 0;
    const String text = Text();
    const Integer count = Integer(ToWin(text).size());
    if (count == 0) return 0;
    POINT caret{};
    GetCaretPos(&caret);
    auto xOf = [&](Integer index) {
        return SmallInt(LOWORD(SendMessageW(Handle(), EM_POSFROMCHAR, WPARAM(index), 0)));
    };
    Integer low = 0, high = count - 1;
    while (high - low >= 2) {
        const Integer middle = (low + high) / 2;
        if (xOf(middle) < caret.x)
            low = middle;
        else
            high = middle;
    }
    Integer index = high;
    if (xOf(low) == caret.x)
        index = low;
    else if (xOf(high) != caret.x)
        index = high + 1;
    return WideToByteOffset(text, index);
}

// --- Forwarding to the editor ---

void TkvCustomInnerTextEdit::Click() {
    TCustomEdit::Click();
    if (EditorAvailable()) FEditor->InnerClick();
}

void TkvCustomInnerTextEdit::DblClick() {
    TCustomEdit::DblClick();
    if (EditorAvailable()) FEditor->InnerDblClick();
}

void TkvCustomInnerTextEdit::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
    if (EditorAvailable()) FEditor->InnerDragOver(source, x + Left(), y + Top(), state, accept);
}

void TkvCustomInnerTextEdit::DragDrop(TObject* source, Integer x, Integer y) {
    if (EditorAvailable()) FEditor->InnerDragDrop(source, x + Left(), y + Top());
}

void TkvCustomInnerTextEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvObjectLinkGuard link(this);
    TCustomEdit::MouseDown(button, shift, x, y);
    if (link.Alive() && EditorAvailable()) FEditor->InnerMouseDownAt(button, shift, x + Left(), y + Top());
}

void TkvCustomInnerTextEdit::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomEdit::MouseMove(shift, x, y);
    if (EditorAvailable()) FEditor->InnerMouseMove(shift, x + Left(), y + Top());
}

void TkvCustomInnerTextEdit::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvObjectLinkGuard link(this);
    TCustomEdit::MouseUp(button, shift, x, y);
    if (link.Alive() && EditorAvailable()) FEditor->InnerMouseUp(button, shift, x + Left(), y + Top());
}

// --- Key routing ---

// The editor sees the key first; a key it cleared counts as processed (also when it raised), and only a
// key it left reaches the class library's handling.
template <class Key, class F>
void TkvCustomInnerTextEdit::RouteKey(Key& key, F&& toEditor) {
    FKeyProcessed = false;
    TkvFinally processed([&] {
        if (key == 0) FKeyProcessed = true;
    });
    if (key != 0 && EditorAvailable()) toEditor();
}

void TkvCustomInnerTextEdit::KeyDown(Word& key, TShiftState shift) {
    RouteKey(key, [&] { FEditor->InnerKeyDown(key, shift); });
    if (key != 0) TCustomEdit::KeyDown(key, shift);
}

// Tab is the editor's key-down business; Enter and Escape never reach the edit control of an in-place
// editor or after a key closed the editor's popup, and Enter reaches it (to beep) only with BeepOnEnter.
void TkvCustomInnerTextEdit::KeyPress(char& key) {
    if (key == '\t') key = 0;
    RouteKey(key, [&] {
        FEditor->InnerKeyPress(key);
        const bool enterOrEscape = key == '\r' || key == char(VK_ESCAPE);
        if (enterOrEscape &&
            (FEditor->IsInplace() || FEditor->PopupClosedByKey() || (!FEditor->BeepOnEnter() && key == '\r'))) {
            key = 0;
            FEditor->SetPopupClosedByKey(false);
        }
    });
    if (key != 0) TCustomEdit::KeyPress(key);
}

void TkvCustomInnerTextEdit::KeyUp(Word& key, TShiftState shift) {
    if (key == VK_TAB) key = 0;
    RouteKey(key, [&] { FEditor->InnerKeyUp(key, shift); });
    if (key != 0) TCustomEdit::KeyUp(key, shift);
}

// --- Change detection ---

TkvCustomInnerTextEdit::TSnapshot TkvCustomInnerTextEdit::TakeSnapshot(bool withText) {
    TSnapshot snapshot;
    snapshot.HasText = withText;
    if (withText) snapshot.Text = VarToStr(ReadEditValue());
    snapshot.SelStart = GetSelStart();
    snapshot.SelLength = GetSelLength();
    return snapshot;
}

bool TkvCustomInnerTextEdit::StateChanged(const TSnapshot& snapshot) {
    if (!HandleAllocated()) return true;
    if (GetSelStart() != snapshot.SelStart || GetSelLength() != snapshot.SelLength) return true;
    return snapshot.HasText && !SameText(VarToStr(ReadEditValue()), snapshot.Text);
}

// A character that changed text or caret by hand ends an automatic completion.
void TkvCustomInnerTextEdit::WMChar(TMessage& message) {
    const TSnapshot snapshot = TakeSnapshot(true);
    FKeyProcessed = false;
    TkvObjectLinkGuard link(this);
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
    if (!link.Alive()) return;
    if (FImePendingChars > 0 && --FImePendingChars == 0 && EditorAvailable() && FEditor->FindSelection()) {
        TCustomEdit::SetSelStart(FSavedSelStart);
        TCustomEdit::SetSelLength(FSavedSelLength);
    }
    if (!EditorAvailable()) return;
    FEditor->SetLookupTextLocked(false);
    if (!FKeyProcessed && StateChanged(snapshot)) FEditor->SetFindSelection(false);
}

// A popup key goes to the open lookup list; a key that changed neither text nor caret is reported to the
// editor's unhandled-key event.
void TkvCustomInnerTextEdit::WMKeyDown(TMessage& message) {
    const TShiftState shift = KeyDataToShiftState(MsgKeyData(message));
    if (EditorAvailable() && FEditor->IsPopupOpen() &&
        FEditor->ActiveTextProperties()->IsPopupKey(MsgCharCode(message), shift)) {
        IkvTextEditLookupData* lookup = FEditor->GetLookupData();
        TWinControl* list = lookup ? lookup->GetList() : nullptr;
        if (list && list->HandleAllocated() &&
            SendMessageW(list->Handle(), WM_KEYDOWN, message.WParam, message.LParam) == 0)
            return;
    }
    const TSnapshot snapshot = TakeSnapshot(true);
    FKeyProcessed = false;
    TkvObjectLinkGuard link(this);
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
    if (!link.Alive() || FKeyProcessed || !EditorAvailable() || StateChanged(snapshot)) return;
    Word key = MsgCharCode(message);
    if (key != 0) FEditor->DoUnhandledKeyDown(key, shift);
}

// The default handling turns the character into one WM_CHAR per byte; until they have arrived the
// selection operations work on the selection from before the character.
void TkvCustomInnerTextEdit::WMImeChar(TMessage& message) {
    const wchar_t wide = wchar_t(message.WParam);
    const String bytes = FromWin(&wide, 1);
    FImeTrailByte = bytes.size() > 1 ? bytes[1] : Char(0);
    FImePendingChars = bytes.size() > 1 && ByteType(bytes, 2) == mbTrailByte ? 2 : 1;
    FSavedSelStart = HandleAllocated() ? SelStart() : 0;
    FSavedSelLength = HandleAllocated() ? SelLength() : 0;
    DefaultHandler(&message);
}

// --- Clipboard ---

void TkvCustomInnerTextEdit::WMCut(TMessage&) {
    if (!EditorAvailable()) return;
    TkvUserChangingScope changing(FEditor);
    if (ReadOnly())
        FEditor->CopyToClipboard();
    else
        FEditor->CutToClipboard();
}

void TkvCustomInnerTextEdit::WMPaste(TMessage&) {
    if (ReadOnly() || !EditorAvailable()) return;
    TkvUserChangingScope changing(FEditor);
    FEditor->PasteFromClipboard();
}

void TkvCustomInnerTextEdit::WMClear(TMessage&) {
    if (ReadOnly() || !EditorAvailable()) return;
    TkvUserChangingScope changing(FEditor);
    FEditor->ClearSelection();
}

// --- Focus, dialog codes and the rest ---

// Ctrl+Tab is left to the dialog manager, which moves between tab pages.
void TkvCustomInnerTextEdit::WMGetDlgCode(TMessage& message) {
    DefaultHandler(&message);
    message.Result |= DLGC_WANTCHARS;
    if (GetKeyState(VK_CONTROL) >= 0) message.Result |= DLGC_WANTTAB;
    if (EditorAvailable() && (FEditor->IsInplace() || FEditor->IsPopupOpen())) message.Result |= DLGC_WANTALLKEYS;
}

void TkvCustomInnerTextEdit::WMSetFocus(TMessage& message) {
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
    if (InState(csDestroying) || !EditorAvailable()) return;
    if (FEditor->HandleAllocated() && MsgOtherWindow(message) == FEditor->Handle()) return;
    FEditor->FocusChanged();
}

void TkvCustomInnerTextEdit::WMKillFocus(TMessage& message) {
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
    if (!InState(csDestroying) && EditorAvailable()) FEditor->FocusChanged();
}

void TkvCustomInnerTextEdit::WMSize(TMessage& message) {
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
    SetMargins();
}

// The editor's popup menu serves the inner edit; without one the edit control shows its own.
void TkvCustomInnerTextEdit::WMContextMenu(TMessage& message) {
    if (EditorAvailable() && FEditor->PopupMenuComponent()) {
        message.Result = FEditor->Perform(WM_CONTEXTMENU, WPARAM(FEditor->Handle()), message.LParam);
        return;
    }
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
}

void TkvCustomInnerTextEdit::CMMouseLeave(TMessage& message) {
    InheritedMessage(TCustomEdit::StaticMessageMap(), this, message);
    if (EditorAvailable()) FEditor->UpdateHotStateAtCursor(false);
}
