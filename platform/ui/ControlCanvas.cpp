// ControlCanvas.cpp - device contexts of controls taken on demand.
#include "platform/ui/ControlCanvas.h"

#include "platform/ui/WinControl.h"

HX_CLASS_IMPL(TControlCanvas)

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle() {
    if (!FControl) return;
    if (auto* windowed = dynamic_cast<TWinControl*>(FControl)) {
        FWindow = windowed->Handle();
        FDeviceContext = GetDCEx(FWindow, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    } else {
        TWinControl* parent = FControl->Parent();
        if (!parent) return;  // no context: the canvas raises its "no drawing context" error
        FWindow = parent->Handle();
        FDeviceContext = GetDCEx(FWindow, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
        if (!FDeviceContext) return;
        SetViewportOrgEx(FDeviceContext, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(FDeviceContext, 0, 0, FControl->Width(), FControl->Height());
    }
    if (FDeviceContext) SetHandle(FDeviceContext);
}

void TControlCanvas::FreeHandle() {
    if (!FDeviceContext) return;
    SetHandle(nullptr);
    ReleaseDC(FWindow, FDeviceContext);
    FDeviceContext = nullptr;
    FWindow = nullptr;
}

TCanvasPaintScope::TCanvasPaintScope(TControlCanvas* canvas, HDC dc) : FCanvas(canvas) {
    FCanvas->FreeHandle();
    FCanvas->Lock();
    FCanvas->SetHandle(dc);
}

TCanvasPaintScope::~TCanvasPaintScope() {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}
