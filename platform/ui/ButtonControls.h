// ButtonControls.h - the controls on the system BUTTON class: TButtonControl (their common base),
// TButton (default and cancel buttons, ModalResult handed to the form), TCustomCheckBox/TCheckBox
// (three states; a program write fires OnClick) and TRadioButton (checking one unchecks its siblings).
// Speed and bitmap buttons are drawn by their own units.
#pragma once

#include "platform/ui/StdCtrlSupport.h"

// Where a button with a glyph puts it beside its caption: the speed and bit buttons and the grid's own buttons.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
HX_ENUM_INFO(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

class TButtonControl : public TWinControl {
    HX_CLASS(TButtonControl, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TButtonControl(TComponent* owner);
    ~TButtonControl() override;
    static void Describe(TClassInfoBuilder& builder);

    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool value) {}
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    // While set, a program change of the check mark fires no OnClick.
    bool ClicksDisabled() const { return FClicksDisabled; }
    void SetClicksDisabled(bool value) { FClicksDisabled = value; }
    void CNCtlColor(TMessage& message);

    TCtlColorBrush FColorBrush;

private:
    bool FClicksDisabled = false;
    bool FWordWrap = false;
};

class TButton : public TButtonControl {
    HX_CLASS(TButton, TButtonControl)
    HX_MESSAGE_MAP()
public:
    explicit TButton(TComponent* owner);
    ~TButton() override;
    static void Describe(TClassInfoBuilder& builder);

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Hands ModalResult to the parent form first, then fires OnClick.
    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // Shows or drops the default look (the heavy frame).
    virtual void SetButtonStyle(bool isDefault);

    void CNCommand(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMFocusChanged(TMessage& message);

    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;  // shows the default look: focused, or the default button while no button is
    TModalResult FModalResult = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
HX_ENUM_INFO(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TCustomCheckBox : public TButtonControl {
    HX_CLASS(TCustomCheckBox, TButtonControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomCheckBox(TComponent* owner);
    ~TCustomCheckBox() override;
    static void Describe(TClassInfoBuilder& builder);

    TCheckBoxState State() const { return FState; }
    // A change fires OnClick, also when the program makes it.
    void SetState(TCheckBoxState value);
    bool Checked() const override { return FState == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // taRightJustify puts the text right of the box (the usual look), taLeftJustify left of it.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // The next state of a click: unchecked -> (grayed ->) checked -> unchecked.
    virtual void Toggle();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool IsStateStored() const { return FState == cbGrayed; }

    void CNCommand(TMessage& message);
    void CMDialogChar(TMessage& message);

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    HX_CLASS(TCheckBox, TCustomCheckBox)
public:
    explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};

class TRadioButton : public TButtonControl {
    HX_CLASS(TRadioButton, TButtonControl)
    HX_MESSAGE_MAP()
public:
    explicit TRadioButton(TComponent* owner);
    ~TRadioButton() override;
    static void Describe(TClassInfoBuilder& builder);

    bool Checked() const override { return FChecked; }
    // Checking unchecks the other radio buttons of the parent and fires OnClick.
    void SetChecked(bool value) override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

    void CNCommand(TMessage& message);
    void CMDialogChar(TMessage& message);

private:
    bool FChecked = false;
    TAlignment FAlignment = taRightJustify;
};
