// ButtonControls.cpp - TButtonControl, TButton, TCustomCheckBox and TRadioButton over the system BUTTON
// class. Check marks are kept by the objects (the window styles are the non-automatic ones), so a program
// write and a click go the same way.
#include "platform/ui/ButtonControls.h"

HX_COMPONENT_IMPL(TButtonControl)
HX_COMPONENT_IMPL(TButton)
HX_COMPONENT_IMPL(TCustomCheckBox)
HX_COMPONENT_IMPL(TCheckBox)
HX_COMPONENT_IMPL(TRadioButton)

namespace {

bool NoModifiers(const TMessage& message) {
    return (KeyDataToShiftState(MsgKeyData(message)) & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt))) == 0;
}

}  // namespace

// --- TButtonControl

const TMessageMap& TButtonControl::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(CN_CTLCOLORBTN, TButtonControl, CNCtlColor), HX_ON(CN_CTLCOLORSTATIC, TButtonControl, CNCtlColor)}};
    return map;
}

void TButtonControl::Describe(TClassInfoBuilder& b) {
    b.Property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).Default(0);
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    FControlStyle = Bit(csSetCaption) | Bit(csDoubleClicks);
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"BUTTON");
    if (FWordWrap) params.Style |= BS_MULTILINE;
}

void TButtonControl::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TButtonControl::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    RecreateWnd();
}

void TButtonControl::CNCtlColor(TMessage& message) { FColorBrush.Answer(this, message); }

// --- TButton

const TMessageMap& TButton::StaticMessageMap() {
    static const TMessageMap map{
        &TButtonControl::StaticMessageMap(),
        {HX_ON(CN_COMMAND, TButton, CNCommand), HX_ON(CM_DIALOGKEY, TButton, CMDialogKey),
         HX_ON(CM_DIALOGCHAR, TButton, CMDialogChar), HX_ON(CM_FOCUSCHANGED, TButton, CMFocusChanged)}};
    return map;
}

void TButton::Describe(TClassInfoBuilder& b) {
    b.Property("Default", &TButton::Default, &TButton::SetDefault).Default(0);
    b.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(0);
    b.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    FWidth = 75;
    FHeight = 25;
    FTabStop = true;
    FParentColor = false;
    FColor = clBtnFace;
}

TButton::~TButton() = default;

void TButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd() {
    TButtonControl::CreateWnd();
    FActive = FDefault;
}

void TButton::SetButtonStyle(bool isDefault) {
    if (!FHandle) return;
    // An owner-drawn button shows the default look itself.
    const DWORD current = GetWindowLongW(FHandle, GWL_STYLE) & BS_TYPEMASK;
    const DWORD style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (current != style && current != BS_OWNERDRAW) SendMessageW(FHandle, BM_SETSTYLE, style, 1);
}

void TButton::SetDefault(bool value) {
    FDefault = value;
    if (!FHandle) return;
    // The form works out again which button shows the default look.
    if (TCustomForm* form = GetParentForm())
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(form->ActiveControl()));
}

void TButton::Click() {
    TCustomForm* form = GetParentForm();
    if (form && FModalResult != mrNone) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::CNCommand(TMessage& message) {
    if (HIWORD(message.WParam) == BN_CLICKED) Click();
}

void TButton::CMDialogKey(TMessage& message) {
    const Word key = MsgCharCode(message);
    const bool mine = (key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel);
    if (mine && NoModifiers(message) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TButtonControl::CMDialogKey(message);
}

void TButton::CMDialogChar(TMessage& message) {
    if (IsAccel(MsgCharCode(message), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(message);
}

// A focused button shows the default look; while another control has the focus, the default button does.
void TButton::CMFocusChanged(TMessage& message) {
    auto* focused = dynamic_cast<TButton*>(MsgObject<TWinControl>(message));
    FActive = focused ? focused == this : FDefault;
    SetButtonStyle(FActive);
}

// --- TCustomCheckBox

const TMessageMap& TCustomCheckBox::StaticMessageMap() {
    static const TMessageMap map{
        &TButtonControl::StaticMessageMap(),
        {HX_ON(CN_COMMAND, TCustomCheckBox, CNCommand), HX_ON(CM_DIALOGCHAR, TCustomCheckBox, CMDialogChar)}};
    return map;
}

void TCustomCheckBox::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).Default(taRightJustify);
    b.Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(0);
    b.Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Default(0);
    b.Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Stored(&TCustomCheckBox::IsStateStored);
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
    FWidth = 97;
    FHeight = 17;
    FTabStop = true;
}

TCustomCheckBox::~TCustomCheckBox() = default;

void TCustomCheckBox::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= BS_3STATE;
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd() {
    TButtonControl::CreateWnd();
    SendMessageW(FHandle, BM_SETCHECK, FState, 0);
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
    if (FState == value) return;
    FState = value;
    if (FHandle) SendMessageW(FHandle, BM_SETCHECK, value, 0);
    // Reading a form is no click.
    if (!ClicksDisabled() && !InState(csLoading)) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    RecreateWnd();
}

void TCustomCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked:
            SetState(FAllowGrayed ? cbGrayed : cbChecked);
            break;
        case cbChecked:
            SetState(cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbChecked);
            break;
    }
}

void TCustomCheckBox::CNCommand(TMessage& message) {
    if (HIWORD(message.WParam) == BN_CLICKED) Toggle();
}

void TCustomCheckBox::CMDialogChar(TMessage& message) {
    if (IsAccel(MsgCharCode(message), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused()) Toggle();
        message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(message);
}

// --- TRadioButton

const TMessageMap& TRadioButton::StaticMessageMap() {
    static const TMessageMap map{
        &TButtonControl::StaticMessageMap(),
        {HX_ON(CN_COMMAND, TRadioButton, CNCommand), HX_ON(CM_DIALOGCHAR, TRadioButton, CMDialogChar)}};
    return map;
}

void TRadioButton::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(taRightJustify);
    b.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(0);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    FWidth = 113;
    FHeight = 17;
}

TRadioButton::~TRadioButton() = default;

void TRadioButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    params.Style |= BS_RADIOBUTTON;
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TRadioButton::CreateWnd() {
    TButtonControl::CreateWnd();
    SendMessageW(FHandle, BM_SETCHECK, FChecked, 0);
}

void TRadioButton::SetChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    SetTabStop(value);
    if (FHandle) SendMessageW(FHandle, BM_SETCHECK, value, 0);
    if (!value) return;
    if (FParent) {
        for (Integer i = 0; i < FParent->ControlCount(); ++i)
            if (auto* sibling = dynamic_cast<TRadioButton*>(FParent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    }
    if (!ClicksDisabled() && !InState(csLoading)) Click();
}

void TRadioButton::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    RecreateWnd();
}

void TRadioButton::CNCommand(TMessage& message) {
    const auto code = HIWORD(message.WParam);
    if (code == BN_CLICKED) SetChecked(true);
    if (code == BN_DOUBLECLICKED) DblClick();
}

void TRadioButton::CMDialogChar(TMessage& message) {
    if (IsAccel(MsgCharCode(message), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused()) SetChecked(true);
        message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(message);
}
