// CalculatorGx.cpp - the calculator control, its form and its drop-down form.
#include "dbgrid/tools/CalculatorGx.h"

#include "platform/rtl/FormResources.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"

HX_COMPONENT_IMPL(TCalculatorGx)
HX_COMPONENT_IMPL(TPopupCalculatorGx)

namespace {

void CopyToClipboard(const String& text) { Clipboard()->SetAsText(text); }
String PasteFromClipboard() { return Clipboard()->AsText(); }

}  // namespace

const TMessageMap& TCalculatorGx::StaticMessageMap() {
    static const TMessageMap map(&TCustomControl::StaticMessageMap(),
                                 {HX_ON(WM_GETDLGCODE, TCalculatorGx, WMGetDlgCode)});
    return map;
}

TCalculatorGx::TCalculatorGx(TComponent* owner) : TCustomControl(owner) {
    FColor = clBtnFace;
    FParentColor = false;
    FEngine.CopyText = &CopyToClipboard;
    FEngine.PasteText = &PasteFromClipboard;
    FPixelsPerInch = Screen->PixelsPerInch();
    InitInheritedComponent(this, TCustomControl::StaticClass());
    ForEachButton([](TSpeedButtonGx* button, bool) {
        button->SetStyle(ebsGlyphGx);
        button->SetActive(true);
    }, false);
    SetAutoSize(true);
    ShowEngine();
}

void TCalculatorGx::Describe(TClassInfoBuilder& b) {
    b.Property("BorderStyle", &TCalculatorGx::BorderStyle, &TCalculatorGx::SetBorderStyle).Default(bsNone);
    b.Property("ClientHeight", &TCalculatorGx::DesignClientHeight, &TCalculatorGx::SetDesignClientHeight).Stored(false);
    b.Property("ClientWidth", &TCalculatorGx::DesignClientWidth, &TCalculatorGx::SetDesignClientWidth).Stored(false);
    b.Property("OldCreateOrder", &TCalculatorGx::OldCreateOrder, &TCalculatorGx::SetOldCreateOrder);
    b.Property("PixelsPerInch", &TCalculatorGx::PixelsPerInch, &TCalculatorGx::SetPixelsPerInch).Stored(false);
    b.Property("TextHeight", &TCalculatorGx::TextHeight, &TCalculatorGx::SetTextHeight);
    b.Field("TextBox", &TCalculatorGx::FTextBox);
    b.Field("spEqual", &TCalculatorGx::FEqualButton);
    b.Method<&TCalculatorGx::SpeedButtonClick>("SpeedButtonClick");
}

void TCalculatorGx::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCalculatorGx::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (FBorderStyle == bsSingle) AddSingleBorder(params);
}

// The stored form is scaled to the font as it measures here: first by resolution, then by the height
// of "0" against the stored text height.
void TCalculatorGx::Loaded() {
    TCustomControl::Loaded();
    const Integer screenPpi = Screen->PixelsPerInch();
    if (FPixelsPerInch > 0 && FPixelsPerInch != screenPpi)
        Font()->SetHeight(MulDiv(Font()->Height(), screenPpi, FPixelsPerInch));
    Integer width = FDesignClientWidth;
    Integer height = FDesignClientHeight;
    if (FTextHeight > 0) {
        TScreenCanvas canvas;
        canvas.Font()->Assign(Font());
        const Integer now = canvas.TextHeight("0");
        if (now > 0 && now != FTextHeight) {
            for (Integer i = 0; i < ControlCount(); ++i)
                Controls(i)->ChangeScale(now, FTextHeight);
            width = MulDiv(width, now, FTextHeight);
            height = MulDiv(height, now, FTextHeight);
        }
    }
    SetBounds(Left(), Top(), width, height);
}

void TCalculatorGx::ForEachButton(void (*action)(TSpeedButtonGx*, bool), bool flag) {
    for (Integer i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Is<TSpeedButtonGx>()) action(static_cast<TSpeedButtonGx*>(Controls(i)), flag);
}

char TCalculatorGx::KeyOfTag(NativeInt tag) {
    static const char kKeys[] = "789/SC456*%A123-R\b0I.+=";
    return tag >= 1 && tag <= 23 ? kKeys[tag - 1] : 0;
}

void TCalculatorGx::SpeedButtonClick(TObject* sender) {
    const char key = KeyOfTag(static_cast<TComponent*>(sender)->Tag());
    if (key) HandleCalcKey(key);
}

void TCalculatorGx::HandleCalcKey(char key) {
    FEngine.HandleKey(key);
    ShowEngine();
}

void TCalculatorGx::ShowEngine() {
    if (FTextBox) FTextBox->SetCaption(FEngine.Display());
    if (FEqualButton) FEqualButton->SetCaption(FEngine.EqualCaption());
}

void TCalculatorGx::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (key == VK_DELETE) HandleCalcKey('C');
}

void TCalculatorGx::KeyPress(char& key) {
    TCustomControl::KeyPress(key);
    if (key) HandleCalcKey(key);
}

bool TCalculatorGx::DoMouseWheelDown(TShiftState, POINT) {
    FEngine.Step(-1);
    ShowEngine();
    return true;
}

bool TCalculatorGx::DoMouseWheelUp(TShiftState, POINT) {
    FEngine.Step(1);
    ShowEngine();
    return true;
}

void TCalculatorGx::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

// ---- TPopupCalculatorGx

const TMessageMap& TPopupCalculatorGx::StaticMessageMap() {
    static const TMessageMap map(&TCalculatorGx::StaticMessageMap(),
                                 {HX_ON(CM_WANTSPECIALKEY, TPopupCalculatorGx, CMWantSpecialKey),
                                  HX_ON(WM_CLOSEUPGX, TPopupCalculatorGx, WMCloseUp),
                                  HX_ON(WM_MOUSEACTIVATE, TPopupCalculatorGx, WMMouseActivate)});
    return map;
}

TPopupCalculatorGx::TPopupCalculatorGx(TComponent* owner) : TCalculatorGx(owner) {
    FVisible = false;
    SetTabStop(false);
    SetParentCtl3D(false);
    SetCtl3D(true);
    SetDropDownFlat(true);
}

void TPopupCalculatorGx::CreateParams(TCreateParams& params) {
    TCalculatorGx::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | (Ctl3D() ? WS_DLGFRAME : WS_BORDER);
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
}

bool TPopupCalculatorGx::ShouldBeShowing() const { return FVisible && !InState(csDestroying); }

Variant TPopupCalculatorGx::DropDownValue() const {
    if (FEngine.State() == TCalcEngineGx::csError) return Variant::FromError(0);
    return FEngine.DisplayValue();
}

void TPopupCalculatorGx::SetDropDownValue(const Variant& value) {
    FEngine.SetValue(VarIsNull(value) || VarIsEmpty(value) ? 0 : value.AsDouble());
    ShowEngine();
}

void TPopupCalculatorGx::SetDropDownFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    ForEachButton([](TSpeedButtonGx* button, bool flat) { button->SetFlat(flat); }, value);
}

bool TPopupCalculatorGx::EnterCanClose() const { return FEngine.EqualCaption() == "Ok"; }

void TPopupCalculatorGx::CloseUp(bool accept) {
    if (auto* owner = dynamic_cast<IComboEditGx*>(Owner())) owner->CloseDropDown(accept);
}

void TPopupCalculatorGx::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_ESCAPE) {
        key = 0;
        return CloseUp(false);
    }
    TCalculatorGx::KeyDown(key, shift);
}

void TPopupCalculatorGx::KeyPress(char& key) {
    if ((key == '\r' || key == '=') && EnterCanClose()) {
        key = 0;
        return CloseUp(true);
    }
    TCalculatorGx::KeyPress(key);
}

void TPopupCalculatorGx::CMWantSpecialKey(TMessage& message) {
    const Word key = MsgCharCode(message);
    if (key != VK_RETURN && key != VK_ESCAPE) return;
    CloseUp(key == VK_RETURN);
    message.Result = 1;
}

void TPopupCalculatorGx::WMCloseUp(TMessage&) { CloseUp(false); }

void TPopupCalculatorGx::WMMouseActivate(TMessage& message) { message.Result = MA_NOACTIVATE; }
