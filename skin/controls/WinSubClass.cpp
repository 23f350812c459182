// WinSubClass.cpp - the control-skin base's subclassing, message flow, repainting and colours, and the
// published-property access by name.
#include "skin/controls/WinSubClass.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/WinControl.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"

HX_CLASS_IMPL(TSkinControl)

TSkinControl::TSkinControl(TComponent* owner) : TComponent(owner) {}

TSkinControl::~TSkinControl() {
    // A control that is being destroyed keeps our handler for its last messages: it never calls it again.
    if (FHookedControl && !FHookedControl->InState(csDestroying)) FHookedControl->WindowProc = FSavedHandler;
    FHook.reset();
    if (FFormSkin) FFormSkin->RemoveControl(this);
}

HWND TSkinControl::Handle() const {
    if (FControl && FControl->HandleAllocated()) return FControl->Handle();
    return FHandle;
}

void TSkinControl::HookControl(TControl* control) {
    FHookedControl = control;
    FSavedHandler = control->WindowProc;
    control->WindowProc = TWndMethod::Of<&TSkinControl::Dispatcher>(this);
}

void TSkinControl::AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) {
    if (FAttached) return;
    FControl = dynamic_cast<TWinControl*>(Owner());
    if (!FControl) return;
    FSetColor = setColor;
    FSkinData = skinData;
    FFormSkin = formSkin;
    FCanvas = canvas;
    FHandle = FControl->Handle();
    HookControl(FControl);
    FControl->SetDoubleBuffered(true);
    formSkin->AddControl(this);
    FEnabled = !(GetWindowLongW(FHandle, GWL_STYLE) & WS_DISABLED);
    FCaption = GetWindowWideText(FHandle);
    if (FSetColor) {
        FSavedColor = FControl->Color();
        FControl->SetColor(skinData->ColorButtonFace);
    }
    FControl->Invalidate();
    FAttached = true;
    FState = scAttached;
}

void TSkinControl::Adopt(TWinControl* control, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) {
    FSkinData = skinData;
    FFormSkin = formSkin;
    FCanvas = canvas;
    FControl = control;
    FHandle = control->Handle();
    formSkin->AddControl(this);
    HookControl(control);
    FAttached = true;
    FState = scAttached;
}

void TSkinControl::AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) {
    FSkinData = skinData;
    FCanvas = canvas;
    FFormSkin = formSkin;
    FHandle = wnd;
    FEnabled = true;
    formSkin->AddControl(this);
    FCaption = GetWindowWideText(wnd);
    FHook = std::make_unique<TWndHook>(wnd, TWndMethod::Of<&TSkinControl::Dispatcher>(this));
    InvalidateRect(wnd, nullptr, TRUE);
    FAttached = true;
    FState = scAttached;
}

void TSkinControl::Restore() {
    if (FSetColor && FControl) FControl->SetColor(FSavedColor);
}

void TSkinControl::Refresh() {
    if (FSetColor && FControl) FControl->SetColor(FSkinData->ColorButtonFace);
    Repaint();
}

void TSkinControl::Repaint() {
    if (FControl) return FControl->Invalidate();
    if (FGraphicControl) return FGraphicControl->Invalidate();
    InvalidateRect(FHandle, nullptr, TRUE);
    UpdateWindow(FHandle);
}

void TSkinControl::FaceFill(HDC dc, const TRect& rect) const {
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(FSkinData->ColorButtonFace)));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void TSkinControl::ParentFill(HDC dc, const TRect& rect) const {
    TControl* control = FControl ? static_cast<TControl*>(FControl) : FGraphicControl;
    const TColor color = control && control->Parent() ? control->Parent()->Color() : FSkinData->ColorButtonFace;
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(color)));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void TSkinControl::CallControl(TMessage& message) {
    if (FSavedHandler) return FSavedHandler(message);
    if (FHook) FHook->CallPrevious(message);
}

void TSkinControl::Dispatcher(TMessage& message) {
    if (!FSkinOn) {
        if (message.Msg == WM_SKIN_CONTROL && intptr_t(message.WParam) > 0) {
            FSkinOn = true;
            Repaint();
            return;
        }
        return CallControl(message);
    }
    if (!BeforeMessage(message)) return;
    CallControl(message);
    AfterMessage(message);
}

bool TSkinControl::BeforeMessage(TMessage& message) {
    if (message.Msg != WM_NCDESTROY) return true;
    CallControl(message);
    FState = scDestroyed;
    Restore();
    return false;
}

void TSkinControl::SetCaptionFromMessage(const TMessage& message) {
    if (!message.LParam) return;
    // Class-library controls see their text as code page 936, bare windows as UTF-16.
    if (FSavedHandler)
        FCaption = AnsiToWide(reinterpret_cast<const char*>(message.LParam));
    else
        FCaption = WideString(reinterpret_cast<const char16_t*>(message.LParam));
}

void TSkinControl::AfterMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case CM_ENABLEDCHANGED:
            return Repaint();
        case WM_SETTEXT:
            SetCaptionFromMessage(message);
            return Repaint();
        case WM_PAINT:
            return PaintFrame(reinterpret_cast<HDC>(message.WParam));
        case WM_SKIN_CONTROL:
            FSkinOn = intptr_t(message.WParam) > 0;
            return;
        default:
            return;
    }
}

void TSkinControl::PaintFrame(HDC dc) {
    HWND wnd = Handle();
    if (!GetWindowRect(wnd, &FWindowRect)) return;
    const TRect rect{0, 0, FWindowRect.right - FWindowRect.left, FWindowRect.bottom - FWindowRect.top};
    HDC own = dc ? nullptr : GetWindowDC(wnd);
    try {
        Paint(dc ? dc : own, rect);
    } catch (...) {  // a control that cannot be painted keeps its own look
    }
    if (own) ReleaseDC(wnd, own);
}

void TSkinControl::PaintNow(TMessage& message) {
    HWND wnd = Handle();
    PAINTSTRUCT paint{};
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    if (!dc) dc = BeginPaint(wnd, &paint);
    if (GetWindowRect(wnd, &FWindowRect)) {
        const TRect rect{0, 0, FWindowRect.right - FWindowRect.left, FWindowRect.bottom - FWindowRect.top};
        try {
            Paint(dc, rect);
        } catch (...) {  // as PaintFrame
        }
    }
    if (!message.WParam) EndPaint(wnd, &paint);
    message.Result = 0;
}

// --- properties by name

namespace {

const TPropInfo* PropOf(TObject* object, const String& name) {
    return object ? GetPropInfo(object->ClassType(), name) : nullptr;
}

}  // namespace

Integer GetOrdPropValue(TObject* object, const String& name) {
    const TPropInfo* prop = PropOf(object, name);
    if (!prop || prop->Kind != tkInteger || !prop->GetOrd) return 0;
    return Integer(prop->GetOrd(object));
}

String GetEnumPropName(TObject* object, const String& name) {
    const TPropInfo* prop = PropOf(object, name);
    if (!prop || prop->Kind != tkEnumeration || !prop->GetOrd || !prop->EnumType) return "";
    return LowerCase(GetEnumName(*prop->EnumType, Integer(prop->GetOrd(object))));
}

WideString GetStrPropValue(TObject* object, const String& name) {
    const TPropInfo* prop = PropOf(object, name);
    if (!prop) return WideString();
    if (prop->GetWStr) return prop->GetWStr(object);
    if (prop->GetStr) return AnsiToWide(prop->GetStr(object));
    return WideString();
}

TObject* GetObjPropValue(TObject* object, const String& name) {
    const TPropInfo* prop = PropOf(object, name);
    if (!prop || prop->Kind != tkClass || !prop->GetObj) return nullptr;
    return prop->GetObj(object);
}

void SetPropValue(TObject* object, const String& name, const String& value) {
    const TPropInfo* prop = PropOf(object, name);
    if (!prop || !prop->SetOrd) return;
    if (prop->Kind == tkEnumeration && prop->EnumType) {
        const Integer ordinal = GetEnumValue(*prop->EnumType, value);
        if (ordinal >= 0) prop->SetOrd(object, ordinal);
    } else if (prop->Kind == tkInteger) {
        prop->SetOrd(object, StrToInt(value));
    }
}
