// PopupButton.cpp - the floating header button, the drag image's form and the focus frame settings.
#include "grid/paint/PopupButton.h"

#include "celltext/LsgHTMLE.h"
#include "grid/paint/GridDecor.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TPopupButton)
HX_CLASS_IMPL(TNoActiveForm)
HX_CLASS_IMPL_DESCRIBED(TFocusHelper)

// --- TPopupButton

TPopupButton::TPopupButton(TComponent* owner) : TCustomControl(owner) {
    SetColor(clBtnFace);
    SetDoubleBuffered(true);
}

void TPopupButton::SetCaption(const String& value) {
    FCaption = value;
    Invalidate();
}

void TPopupButton::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_DISABLED | WS_BORDER;
    params.WindowClass.style |= CS_SAVEBITS;
}

void TPopupButton::CreateWnd() {
    TCustomControl::CreateWnd();
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TPopupButton::Paint() {
    TCanvas* canvas = Canvas();
    RECT r = ClientRect();
    if (!Flat) {
        canvas->Pen()->SetColor(clWhite);
        canvas->MoveTo(r.left, r.bottom - 1);
        canvas->LineTo(r.left, r.top);
        canvas->LineTo(r.right - 1, r.top);
        canvas->Pen()->SetColor(0x808080);
        canvas->LineTo(r.right - 1, r.bottom - 1);
        canvas->LineTo(r.left, r.bottom - 1);
    }
    if (GradFrom != clNone)
        gGridDecor.DrawMirrorGradient(canvas, TRect(r), GradFrom, GradTo, GradMirrorFrom, GradMirrorTo, clNone, true,
                                      false, false);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    if (FCaption.find("</") == String::npos) {
        std::wstring wide = ToWin(FCaption);
        DrawTextExW(canvas->Handle(), wide.data(), int(wide.size()), &r,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, nullptr);
        return;
    }
    String anchor, stripped, focusAnchor, title, controlID, controlValue, controlType;
    Integer width = 0, height = 0, anchors = 0, hitIndex = -1;
    TRect hoverRect, controlRect;
    PaintHTML(canvas, FCaption, TRect(r), Images, 0, 0, -1, -1, 1, false, false, false, false, true, false, false,
              false, 1.0, clBlue, clNone, clNone, clGray, anchor, stripped, focusAnchor, title, width, height,
              anchors, hitIndex, hoverRect, controlRect, controlID, controlValue, controlType, nullptr, nullptr,
              Handle(), 0);
}

// --- TNoActiveForm

TNoActiveForm::TNoActiveForm(TComponent* owner) : TForm(owner) {}

void TNoActiveForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    params.Style = WS_POPUP | WS_DISABLED | WS_BORDER;
    params.WindowClass.style |= CS_SAVEBITS;
}

void TNoActiveForm::WndProc(TMessage& message) {
    if (message.Msg == WM_MOUSEACTIVATE) {
        message.Result = MA_NOACTIVATE;
        return;
    }
    TForm::WndProc(message);
    if (message.Msg == WM_ACTIVATE) message.Result = 1;
}

// --- TFocusHelper

void TFocusHelper::Describe(TClassInfoBuilder& b) {
    b.Property("Enabled", &TFocusHelper::Enabled, &TFocusHelper::Enabled).Default(0);
}

void TFocusHelper::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TFocusHelper*>(source)) Enabled = other->Enabled;
}
