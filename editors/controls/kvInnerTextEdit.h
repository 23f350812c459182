// kvInnerTextEdit.h - the windowed single-line edit that a text-based editor places inside its client area.
// It holds the caret, the selection and the typed characters; the editor paints border, buttons and
// background. Every key, mouse action, focus change and clipboard command goes to the owning editor first;
// what the editor leaves over reaches the system edit control. The editor reads and sets it only through
// IkvInnerTextEdit, so a descendant inner edit can change behaviour without the editor knowing its class.
#pragma once

#include "editors/kvEdit.h"
#include "platform/ui/Edit.h"

class TkvCustomTextEdit;

enum TkvEditEchoMode : Byte { eemNormal, eemPassword };
HX_ENUM_INFO(TkvEditEchoMode, eemNormal, eemPassword)

// What a text editor asks of its inner edit, beyond IkvCustomInnerEdit. Selections count bytes.
class IkvInnerTextEdit : public IkvCustomInnerEdit {
public:
    virtual void CopyToClipboard() = 0;
    virtual TAlignment ReadAlignment() = 0;
    virtual bool GetAutoSelect() = 0;
    virtual TEditCharCase GetCharCase() = 0;
    virtual TkvEditEchoMode GetEchoMode() = 0;
    virtual bool GetHideSelection() = 0;
    // The second byte of a double-byte character whose WM_CHAR messages are still on their way, else 0.
    virtual Char GetImeTrailByte() = 0;
    virtual TImeMode GetImeMode() = 0;
    virtual String GetImeName() = 0;
    virtual bool GetKeyProcessed() = 0;
    virtual Integer ReadMaxLength() = 0;
    virtual bool IsMultiLine() = 0;
    virtual bool GetOEMConvert() = 0;
    virtual Char GetPasswordChar() = 0;
    virtual Integer GetSelLength() = 0;
    virtual Integer GetSelStart() = 0;
    virtual String GetSelText() = 0;
    virtual void SelectAll() = 0;
    virtual void WriteAlignment(TAlignment value) = 0;
    virtual void WriteAutoSelect(bool value) = 0;
    virtual void WriteCharCase(TEditCharCase value) = 0;
    virtual void WriteEchoMode(TkvEditEchoMode value) = 0;
    virtual void WriteHideSelection(bool value) = 0;
    virtual void SetKeyProcessed(bool value) = 0;
    virtual void WriteImeMode(TImeMode value) = 0;
    virtual void WriteImeName(const String& value) = 0;
    virtual void WriteMaxLength(Integer value) = 0;
    virtual void WriteOEMConvert(bool value) = 0;
    virtual void WritePasswordChar(Char value) = 0;
    virtual void SetSelLength(Integer value) = 0;
    virtual void SetSelStart(Integer value) = 0;
    virtual void SetSelText(const String& value) = 0;

protected:
    ~IkvInnerTextEdit() = default;
};

class TkvCustomInnerTextEdit : public TCustomEdit, public IkvInnerTextEdit {
    HX_CLASS(TkvCustomInnerTextEdit, TCustomEdit)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomInnerTextEdit(TComponent* owner);
    ~TkvCustomInnerTextEdit() override;
    static void Describe(TClassInfoBuilder&) {}

    // The editor that owns this edit: set by the editor once it is whole, cleared when it starts to go.
    TkvCustomTextEdit* Editor() const { return FEditor; }
    void AttachEditor(TkvCustomTextEdit* editor) { FEditor = editor; }
    // The index (in bytes) of the character at the caret.
    Integer GetCaretCharIndex();
    Integer ImePendingChars() const { return FImePendingChars; }

    virtual String GetInnerText() { return Text(); }
    virtual void SetInnerText(const String& value) { SetText(value); }
    // No margins: the editor's view info decides where text goes.
    virtual void SetMargins();

    // IkvContainerInnerControl
    TWinControl* GetControl() override { return this; }
    TkvContainer* GetControlContainer() override;
    // IkvCustomInnerEdit
    Variant ReadEditValue() override { return Variant(GetInnerText()); }
    TNotifyEvent GetOnChange() override { return OnChange; }
    bool ReadReadOnly() override { return ReadOnly(); }
    void LockBounds(bool lock) override;
    void SafelySetFocus() override;
    void WriteEditValue(const Variant& value) override;
    void SetParent(TWinControl* parent) override { TCustomEdit::SetParent(parent); }
    void SetOnChange(const TNotifyEvent& handler) override { OnChange = handler; }
    void WriteReadOnly(bool value) override { SetReadOnly(value); }
    // IkvInnerTextEdit
    void CopyToClipboard() override { TCustomEdit::CopyToClipboard(); }
    TAlignment ReadAlignment() override { return FAlignment; }
    bool GetAutoSelect() override { return AutoSelect(); }
    TEditCharCase GetCharCase() override { return CharCase(); }
    TkvEditEchoMode GetEchoMode() override { return FEchoMode; }
    bool GetHideSelection() override { return HideSelection(); }
    Char GetImeTrailByte() override { return FImePendingChars == 2 ? FImeTrailByte : Char(0); }
    TImeMode GetImeMode() override { return ImeMode(); }
    String GetImeName() override { return ImeName(); }
    bool GetKeyProcessed() override { return FKeyProcessed; }
    Integer ReadMaxLength() override { return MaxLength(); }
    bool IsMultiLine() override { return false; }
    bool GetOEMConvert() override { return OEMConvert(); }
    Char GetPasswordChar() override { return FPasswordCharValue; }
    Integer GetSelLength() override;
    Integer GetSelStart() override;
    String GetSelText() override { return SelText(); }
    void SelectAll() override;
    void WriteAlignment(TAlignment value) override;
    void WriteAutoSelect(bool value) override { SetAutoSelect(value); }
    void WriteCharCase(TEditCharCase value) override { SetCharCase(value); }
    void WriteEchoMode(TkvEditEchoMode value) override;
    void WriteHideSelection(bool value) override { SetHideSelection(value); }
    void SetKeyProcessed(bool value) override { FKeyProcessed = value; }
    void WriteImeMode(TImeMode value) override { SetImeMode(value); }
    void WriteImeName(const String& value) override { SetImeName(value); }
    void WriteMaxLength(Integer value) override { SetMaxLength(value); }
    void WriteOEMConvert(bool value) override { SetOEMConvert(value); }
    void WritePasswordChar(Char value) override;
    void SetSelLength(Integer value) override;
    void SetSelStart(Integer value) override;
    void SetSelText(const String& value) override { TCustomEdit::SetSelText(value); }

    bool CanFocus() const override;
    void Click() override;
    void DblClick() override;
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    void WndProc(TMessage& message) override;
    void DefaultHandler(void* message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    bool DoMouseWheel(TShiftState, Integer, POINT) override { return false; }
    void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, Integer x, Integer y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void UpdatePasswordChar();
    // The key routing shared by key-down, key-press and key-up: the editor first, then the class library.
    template <class Key, class F>
    void RouteKey(Key& key, F&& toEditor);

    void WMChar(TMessage& message);
    void WMKeyDown(TMessage& message);
    void WMImeChar(TMessage& message);
    void WMCut(TMessage& message);
    void WMPaste(TMessage& message);
    void WMClear(TMessage& message);
    void WMEraseBkgnd(TMessage& message) { message.Result = 1; }
    void WMNCPaint(TMessage& message) { message.Result = 0; }
    void WMGetDlgCode(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMSize(TMessage& message);
    void WMContextMenu(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    // What a key saw before it reached the edit control.
    struct TSnapshot {
        bool HasText = false;
        String Text;
        Integer SelStart = 0, SelLength = 0;
    };
    TSnapshot TakeSnapshot(bool withText);
    bool StateChanged(const TSnapshot& snapshot);
    bool EditorAvailable() const;

    TkvCustomTextEdit* FEditor = nullptr;  // the owner
    bool FKeyProcessed = false;
    bool FCreating = false;
    Integer FBoundsLockCount = 0;
    TkvEditEchoMode FEchoMode = eemNormal;
    TAlignment FAlignment = taLeftJustify;
    Integer FImePendingChars = 0;
    Char FImeTrailByte = 0;
    Char FPasswordCharValue = 0;
    Integer FSavedSelStart = 0, FSavedSelLength = 0;  // the selection before an IME character
};

IkvCustomInnerEdit* NewInnerTextEdit(TkvCustomEdit* edit);
