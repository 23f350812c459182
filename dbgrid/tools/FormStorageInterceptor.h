// FormStorageInterceptor.h - TFormStoragePropertyInterceptor, which holds a form's stored placement
// while it is read and then applies it, scaled from the resolution it was stored at to the screen's:
// a maximised or minimised form keeps its state and gets the rectangle as its normal placement, and a
// centred form whose position was stored is no longer centred.
#pragma once

#include "dbgrid/tools/PropFilerGx.h"
#include "platform/ui/Forms.h"

class TFormStoragePropertyInterceptor : public TStoragePropertyInterceptor {
    HX_CLASS(TFormStoragePropertyInterceptor, TStoragePropertyInterceptor)
public:
    // Takes the target form's placement, resolution, window state and active control.
    explicit TFormStoragePropertyInterceptor(TPersistent* target);
    static void Describe(TClassInfoBuilder& builder);

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* value) { FActiveControl = value; }
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer value) { FPixelsPerInch = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value) { FWindowState = value; }
    // The target form's current normal placement; 0 when the target is no form.
    Integer Left() const { return Placement().left; }
    Integer Top() const { return Placement().top; }
    Integer Width() const;
    Integer Height() const;
    // Writing Left or Top records that a position was stored.
    void SetLeft(Integer value);
    void SetTop(Integer value);
    void SetWidth(Integer value) { FWidth = value; }
    void SetHeight(Integer value) { FHeight = value; }
    bool PositionStored() const { return FPositionStored; }

    void ApplyReadValues() override;

private:
    TCustomForm* Form() const;
    RECT Placement() const;

    TWinControl* FActiveControl = nullptr;
    Integer FHeight = 0;
    Integer FLeft = 0;
    Integer FPixelsPerInch = 96;
    bool FPositionStored = false;
    Integer FTop = 0;
    Integer FWidth = 0;
    TWindowState FWindowState = wsNormal;
};

// The form's normal rectangle: the window system's normal placement while the form is minimised or
// maximised and has a window, else its bounds.
RECT NormalFormPlacement(TCustomForm* form);
