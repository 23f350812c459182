// FormStorageInterceptor.cpp - reading a form's placement and applying a stored one.
#include "dbgrid/tools/FormStorageInterceptor.h"

#include "platform/ui/Application.h"

HX_CLASS_IMPL_DESCRIBED(TFormStoragePropertyInterceptor)

RECT NormalFormPlacement(TCustomForm* form) {
    if (form->WindowState() != wsNormal && form->HandleAllocated()) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(form->Handle(), &placement)) return placement.rcNormalPosition;
    }
    return form->BoundsRect();
}

TFormStoragePropertyInterceptor::TFormStoragePropertyInterceptor(TPersistent* target)
    : TStoragePropertyInterceptor(target) {
    TCustomForm* form = Form();
    if (!form) return;
    const RECT placement = NormalFormPlacement(form);
    FLeft = placement.left;
    FTop = placement.top;
    FWidth = placement.right - placement.left;
    FHeight = placement.bottom - placement.top;
    FPixelsPerInch = form->PixelsPerInch() > 0 ? form->PixelsPerInch() : Screen->PixelsPerInch();
    FWindowState = form->WindowState();
    FActiveControl = form->ActiveControl();
}

void TFormStoragePropertyInterceptor::Describe(TClassInfoBuilder& b) {
    b.Property("ActiveControl", &TFormStoragePropertyInterceptor::ActiveControl,
               &TFormStoragePropertyInterceptor::SetActiveControl);
    b.Property("Height", &TFormStoragePropertyInterceptor::Height, &TFormStoragePropertyInterceptor::SetHeight);
    b.Property("Left", &TFormStoragePropertyInterceptor::Left, &TFormStoragePropertyInterceptor::SetLeft);
    b.Property("PixelsPerInch", &TFormStoragePropertyInterceptor::PixelsPerInch,
               &TFormStoragePropertyInterceptor::SetPixelsPerInch);
    b.Property("Top", &TFormStoragePropertyInterceptor::Top, &TFormStoragePropertyInterceptor::SetTop);
    b.Property("Width", &TFormStoragePropertyInterceptor::Width, &TFormStoragePropertyInterceptor::SetWidth);
    b.Property("WindowState", &TFormStoragePropertyInterceptor::WindowState,
               &TFormStoragePropertyInterceptor::SetWindowState);
}

TCustomForm* TFormStoragePropertyInterceptor::Form() const {
    return Target() && Target()->Is<TCustomForm>() ? static_cast<TCustomForm*>(Target()) : nullptr;
}

RECT TFormStoragePropertyInterceptor::Placement() const {
    TCustomForm* form = Form();
    return form ? NormalFormPlacement(form) : RECT{};
}

Integer TFormStoragePropertyInterceptor::Width() const {
    const RECT r = Placement();
    return r.right - r.left;
}

Integer TFormStoragePropertyInterceptor::Height() const {
    const RECT r = Placement();
    return r.bottom - r.top;
}

void TFormStoragePropertyInterceptor::SetLeft(Integer value) {
    FLeft = value;
    FPositionStored = true;
}

void TFormStoragePropertyInterceptor::SetTop(Integer value) {
    FTop = value;
    FPositionStored = true;
}

void TFormStoragePropertyInterceptor::ApplyReadValues() {
    const Integer screenPpi = Screen->PixelsPerInch();
    const Integer storedPpi = FPixelsPerInch > 0 ? FPixelsPerInch : screenPpi;
    const Integer left = MulDiv(FLeft, screenPpi, storedPpi);
    const Integer top = MulDiv(FTop, screenPpi, storedPpi);
    const Integer width = MulDiv(FWidth, screenPpi, storedPpi);
    const Integer height = MulDiv(FHeight, screenPpi, storedPpi);
    TCustomForm* form = Form();
    if (!form) return;
    form->SetWindowState(FWindowState);
    form->SetActiveControl(FActiveControl);
    if (form->WindowState() != wsNormal) {
        // The window keeps its minimised or maximised state; the rectangle is where it returns to.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(form->Handle(), &placement);
        placement.rcNormalPosition = RECT{left, top, left + width, top + height};
        SetWindowPlacement(form->Handle(), &placement);
    } else {
        form->SetBounds(left, top, width, height);
    }
    if (FPositionStored && !form->InState(csDesigning) &&
        (form->Position() == poScreenCenter || form->Position() == poDesktopCenter))
        form->SetPosition(poDesigned);
}
