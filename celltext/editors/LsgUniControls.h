// LsgUniControls.h - windowed controls that hold UTF-16 text: the wide edit, memo, edit-with-button and
// combo box the grid edits wide cells with. The class library's windows are already Unicode windows; a small
// interceptor (TWinControlTrap) in front of the control's window procedure hands text messages straight to
// the system class, lets 8-bit key-press handlers see a character above U+00FF as 255 while the system still
// receives the real one, and turns an input method's result string into wide characters. While the control
// has no window its wide caption waits in a TWideCaptionHolder, so recreating the window keeps the text.
#pragma once

#include <memory>

#include "celltext/editors/LSGEdit.h"
#include "celltext/editors/LsgUni.h"
#include "celltext/editors/lsgcombo.h"

class TWideCaptionHolder : public TComponent {
    HX_CLASS(TWideCaptionHolder, TComponent)
public:
    explicit TWideCaptionHolder(TComponent* owner) : TComponent(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    WideString Caption;
};

// The wide text of a control: from its window when there is one, else from its caption holder.
WideString GetWideText(TWinControl* control);
// Writes the window's text (then CM_TEXTCHANGED) when it differs, or the 8-bit text and the holder's.
void SetWideText(TWinControl* control, const WideString& text);
// The control's holder, made with text when it has none.
TWideCaptionHolder* FindCaptionHolder(TWinControl* control, const WideString& text);
// Puts the interceptor in front of a control's new window and gives it the held wide caption. className
// is the system class whose procedure receives the text messages.
void CreateWideWindow(TWinControl* control, const wchar_t* className);
void InstallTrap(TWinControl* control, const wchar_t* className);
void RemoveTrap(TWinControl* control);
// The wide character a trapped window stashed for its WM_CHAR: the real character when the message still
// carries 255, else the message's own code. Clears the stash.
WideChar RestoreWideChar(TWinControl* control, const TMessage& message);
// An input method's result string sent to wnd as wide WM_CHAR messages; true when the message was taken.
bool HandleImeResult(HWND wnd, const TMessage& message);

// The unit's steps: the window-property atom is added and deleted.
void StartLsgUniUnit();
void FinishLsgUniUnit();

class TCustomUNIEdit : public TCustomEdit {
    HX_CLASS(TCustomUNIEdit, TCustomEdit)
public:
    explicit TCustomUNIEdit(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}

    WideString Text() const { return GetWideText(const_cast<TCustomUNIEdit*>(this)); }
    void SetText(const WideString& value) { SetWideText(this, value); }

    void DefaultHandler(void* message) override;

protected:
    void CreateWnd() override;
};

class TLsgUniEdit : public TCustomUNIEdit {
    HX_CLASS(TLsgUniEdit, TCustomUNIEdit)
public:
    explicit TLsgUniEdit(TComponent* owner) : TCustomUNIEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TLsgUniCustomMemo : public TCustomUNIEdit {
    HX_CLASS(TLsgUniCustomMemo, TCustomUNIEdit)
    HX_MESSAGE_MAP()
public:
    explicit TLsgUniCustomMemo(TComponent* owner) : TCustomUNIEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    // The platform's answer without Tab and all keys: the owner keeps Tab and Enter.
    void WMGetDlgCode(TMessage& message);

private:
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = false;
};

class TLsgUniMemo : public TLsgUniCustomMemo {
    HX_CLASS(TLsgUniMemo, TLsgUniCustomMemo)
public:
    explicit TLsgUniMemo(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}
};

using TUniEditWithButtonBase = TEditWithButton<TCustomUNIEdit, true>;

// The wide edit-with-button: as TLsgEditBtn but for its empty first text, its text area and F4 with any
// modifier keys.
class TLsgUniEditBtn : public TUniEditWithButtonBase {
    HX_CLASS(TLsgUniEditBtn, TUniEditWithButtonBase)
public:
    explicit TLsgUniEditBtn(TComponent* owner) : TUniEditWithButtonBase(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TCustomUNIComboBox;

// The items of a wide combo box, read and written as wide text through its window.
class TComboBoxStrings : public TWideStrings {
    HX_CLASS(TComboBoxStrings, TWideStrings)
public:
    explicit TComboBoxStrings(TCustomUNIComboBox* comboBox);

    WideString Get(Integer index) const override;
    Integer GetCount() const override;
    TObject* GetObject(Integer index) const override;
    void PutObject(Integer index, TObject* object) override;
    Integer Add(const WideString& text) override;
    void Insert(Integer index, const WideString& text) override;
    void Delete(Integer index) override;
    // Keeps the combo's edit text.
    void Clear() override;
    void SetUpdateState(bool updating) override;
    Integer IndexOf(const WideString& text) const override;

    TCustomUNIComboBox* ComboBox() const { return FComboBox; }

private:
    bool InWindow() const;
    TStrings* AnsiItems() const;
    // Answers the index the window gave; "Unable to insert a line" when it had no room.
    Integer Checked(LRESULT index) const;

    TCustomUNIComboBox* FComboBox;
};

class TCustomUNIComboBox : public TCustomComboBox {
    HX_CLASS(TCustomUNIComboBox, TCustomComboBox)
    HX_MESSAGE_MAP()
public:
    explicit TCustomUNIComboBox(TComponent* owner);
    ~TCustomUNIComboBox() override;
    static void Describe(TClassInfoBuilder&) {}

    TComboBoxStrings* Items() const { return FItems.get(); }
    void SetItems(TWideStrings* value) { FItems->Assign(value); }
    WideString Text() const { return GetWideText(const_cast<TCustomUNIComboBox*>(this)); }
    void SetText(const WideString& value) { SetWideText(this, value); }
    // The 8-bit items of the class library's combo box.
    TStrings* AnsiItems() const { return TCustomComboBox::Items(); }

    void DefaultHandler(void* message) override;

protected:
    void CreateWnd() override;
    void EditWndProc(TMessage& message) override;
    // Called before each character of the inner edit is handled; nothing here.
    virtual void CharHook(TMessage&) {}
    void CNCommand(TMessage& message);

private:
    std::unique_ptr<TComboBoxStrings> FItems;
};

using TUniFlatComboBase = TFlatCombo<TCustomUNIComboBox, true>;

class TLSGUniCustomCombo : public TUniFlatComboBase {
    HX_CLASS(TLSGUniCustomCombo, TUniFlatComboBase)
public:
    explicit TLSGUniCustomCombo(TComponent* owner) : TUniFlatComboBase(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};

class TLSGUniComboBox : public TLSGUniCustomCombo {
    HX_CLASS(TLSGUniComboBox, TLSGUniCustomCombo)
public:
    explicit TLSGUniComboBox(TComponent* owner) : TLSGUniCustomCombo(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};
