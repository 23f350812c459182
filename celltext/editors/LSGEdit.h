// LSGEdit.h - the grid's editors that pair a single-line edit with a push button at its right edge:
// TLsgEditBtn (the button or F4 raises OnClickBtn) and TLsgUnitEditBtn (a unit text between the text and the
// button; the button opens a menu of units). TLsgEditButton is the button's windowed holder, TLxSpeedButton
// the button, drawn with visual styles when told to. TEditButtonCore and the template TEditWithButton hold
// what the 8-bit and the wide edit-with-button (LsgUniControls) share: the holder, the text area, the keys and
// the layout.
#pragma once

#include <memory>

#include "platform/rtl/StringList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edit.h"

class TLxSpeedButton : public TSpeedButton {
    HX_CLASS(TLxSpeedButton, TSpeedButton)
    HX_MESSAGE_MAP()
public:
    explicit TLxSpeedButton(TComponent* owner) : TSpeedButton(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool value) { FIsWinXP = value; }
    bool MouseOver() const { return MouseInControl(); }

protected:
    void Paint() override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    bool FIsWinXP = false;
};

class TLsgEditButton : public TWinControl {
    HX_CLASS(TLsgEditButton, TWinControl)
public:
    explicit TLsgEditButton(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TLxSpeedButton* Button() const { return FButton; }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);
    bool Flat() const { return FButton->Flat(); }
    void SetFlat(bool value) { FButton->SetFlat(value); }
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap* value) { FButton->SetGlyph(value); }
    String ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const String& value) { FButton->SetCaption(value); }
    Integer NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(Integer value) { FButton->SetNumGlyphs(value); }

    // Fired when the left button is released over the button; the focus then goes to FocusControl.
    TNotifyEvent OnClick;

    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ButtonMouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);

    TLxSpeedButton* FButton;
    TWinControl* FFocusControl = nullptr;
};

// The shared part of the edit-with-button editors: the edit forwards CreateParams, its window procedure and
// its key-down to it.
class TEditButtonCore {
public:
    // wide: the wide editor's text area and F4 rule.
    TEditButtonCore(TCustomEdit* edit, bool wide, TNotifyEvent buttonClick);

    TLsgEditButton* Holder() const { return FHolder; }
    Integer ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Integer value);
    Integer UnitWidth() const { return FUnitWidth; }
    void SetUnitWidth(Integer value);
    bool RightAlign() const { return FRightAlign; }
    void SetRightAlign(bool value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value) { FEditorEnabled = value; }
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool value);

    void CreateParams(TCreateParams& params) const;
    // True when the message is done with (a refused character, paste or cut).
    bool Before(TMessage& message);
    // Lays the button and the text area out again after a size or font change.
    void After(const TMessage& message);
    // Whether a key-down (after the edit's own handling) asks for the button.
    bool IsButtonKey(Word key) const;
    void SelectOnEnter();
    // The text area beside the unit and the button, in client coordinates.
    RECT TextArea() const;
    void SetEditRect();

private:
    void Resize();
    Integer MinHeight() const;

    TCustomEdit* FEdit;
    bool FWide;
    TLsgEditButton* FHolder;  // owned by the edit
    Integer FButtonWidth = 18;
    Integer FUnitWidth = 0;
    bool FRightAlign = false;
    bool FEditorEnabled = true;
    bool FIsWinXP = false;
};

// An edit class with the button at its right edge; the 8-bit and the wide editor are made from it.
template <class Base, bool Wide>
class TEditWithButton : public Base {
public:
    explicit TEditWithButton(TComponent* owner)
        : Base(owner), FCore(this, Wide, TNotifyEvent::template Of<&TEditWithButton::HolderClick>(this)) {}

    // Fires OnClickBtn with the edit as sender.
    virtual void FireButton() {
        if (OnClickBtn) OnClickBtn(this);
    }

    TEditButtonCore& Core() { return FCore; }
    const TEditButtonCore& Core() const { return FCore; }
    Integer ButtonWidth() const { return FCore.ButtonWidth(); }
    void SetButtonWidth(Integer value) { FCore.SetButtonWidth(value); }
    bool EditorEnabled() const { return FCore.EditorEnabled(); }
    void SetEditorEnabled(bool value) { FCore.SetEditorEnabled(value); }
    bool RightAlign() const { return FCore.RightAlign(); }
    void SetRightAlign(bool value) { FCore.SetRightAlign(value); }
    bool IsWinXP() const { return FCore.IsWinXP(); }
    void SetIsWinXP(bool value) { FCore.SetIsWinXP(value); }
    TBitmap* Glyph() const { return FCore.Holder()->Glyph(); }
    void SetGlyph(TBitmap* value) { FCore.Holder()->SetGlyph(value); }
    String ButtonCaption() const { return FCore.Holder()->ButtonCaption(); }
    void SetButtonCaption(const String& value) { FCore.Holder()->SetButtonCaption(value); }

    TNotifyEvent OnClickBtn;

    // The published settings of the button, for the Describe of a class made from this template.
    template <class C>
    static void DescribeButton(TClassInfoBuilder& b) {
        b.Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth).Default(18);
        b.Property("EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled).Default(1);
        b.Property("Glyph", &C::Glyph, &C::SetGlyph);
        b.Property("IsWinXP", &C::IsWinXP, &C::SetIsWinXP).Default(0);
        b.Property("ButtonCaption", &C::ButtonCaption, &C::SetButtonCaption);
        b.Property("RightAlign", &C::RightAlign, &C::SetRightAlign).Default(0);
        b.Property("OnClickBtn", &C::OnClickBtn, &C::OnClickBtn);
    }

protected:
    void CreateParams(TCreateParams& params) override {
        Base::CreateParams(params);
        FCore.CreateParams(params);
    }
    void CreateWnd() override {
        Base::CreateWnd();
        FCore.SetEditRect();
    }
    void WndProc(TMessage& message) override {
        if (FCore.Before(message)) return;
        Base::WndProc(message);
        FCore.After(message);
    }
    void KeyDown(Word& key, TShiftState shift) override {
        Base::KeyDown(key, shift);
        if (FCore.IsButtonKey(key)) FireButton();
    }
    void DoEnter() override {
        FCore.SelectOnEnter();
        Base::DoEnter();
    }

private:
    void HolderClick(TObject*) { FireButton(); }

    TEditButtonCore FCore;
};

using TEditWithButtonBase = TEditWithButton<TCustomEdit, false>;

class TLsgEditBtn : public TEditWithButtonBase {
    HX_CLASS(TLsgEditBtn, TEditWithButtonBase)
public:
    explicit TLsgEditBtn(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
};

using TUnitChangeEvent = TDelegate<void(TObject* Sender, const String& NewUnit)>;

class TLsgUnitEditBtn : public TLsgEditBtn {
    HX_CLASS(TLsgUnitEditBtn, TLsgEditBtn)
public:
    explicit TLsgUnitEditBtn(TComponent* owner);
    ~TLsgUnitEditBtn() override;
    static void Describe(TClassInfoBuilder& builder);

    const String& UnitID() const { return FUnitID; }
    void SetUnitID(const String& value);
    TStringList* Units() const { return FUnits.get(); }
    void SetUnits(TStrings* value);
    Integer UnitSpace() const { return Core().UnitWidth(); }
    void SetUnitSpace(Integer value);

    // When text ends with a listed unit (tried in list order) that occurs nowhere earlier in it, Text becomes
    // the part before it and UnitID the unit; otherwise nothing changes.
    void SplitValueUnit(const String& text);
    String GetValueWithUnit() const;
    // Fires OnClickBtn, then shows the menu of units under the button.
    void FireButton() override;

    TUnitChangeEvent OnUnitChanged;

protected:
    void WndProc(TMessage& message) override;

private:
    void UnitCommand(Integer command);
    void PaintUnit();

    String FUnitID;
    std::unique_ptr<TStringList> FUnits;
};
