// CalculatorGx.h - the pocket calculator the numeric editors drop down: TCalculatorGx, a control built
// from its form resource "TCALCULATORGX" (a display and 23 buttons whose tags name the keys they send),
// and TPopupCalculatorGx, its drop-down form that never takes the focus, hands its value to the editor
// and closes through the editor's IComboEditGx. The arithmetic is CalcEngineGx.h's.
#pragma once

#include "dbgrid/tools/CalcEngineGx.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/EditButtonsGx.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollingWinControl.h"

class TCalculatorGx : public TCustomControl {
    HX_CLASS(TCalculatorGx, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TCalculatorGx(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    // The design values of the form resource, read back for scaling.
    Integer DesignClientWidth() const { return FDesignClientWidth; }
    void SetDesignClientWidth(Integer value) { FDesignClientWidth = value; }
    Integer DesignClientHeight() const { return FDesignClientHeight; }
    void SetDesignClientHeight(Integer value) { FDesignClientHeight = value; }
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer value) { FPixelsPerInch = value; }
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer value) { FTextHeight = value; }
    bool OldCreateOrder() const { return false; }
    void SetOldCreateOrder(bool) {}

    void HandleCalcKey(char key);
    const TCalcEngineGx& Engine() const { return FEngine; }
    String DisplayText() const { return FTextBox ? FTextBox->Caption() : String(); }
    // The key a button's tag sends (0 for none).
    static char KeyOfTag(NativeInt tag);
    TLabel* TextBox() const { return FTextBox; }
    TSpeedButtonGx* EqualButton() const { return FEqualButton; }

    void SpeedButtonClick(TObject* sender);

protected:
    void CreateParams(TCreateParams& params) override;
    void Loaded() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void WMGetDlgCode(TMessage& message);
    void ShowEngine();
    void ForEachButton(void (*action)(TSpeedButtonGx* button, bool flag), bool flag);

    TCalcEngineGx FEngine;
    TLabel* FTextBox = nullptr;              // children read from the form resource
    TSpeedButtonGx* FEqualButton = nullptr;
    bool FFlat = false;

private:
    TFormBorderStyle FBorderStyle = bsNone;
    Integer FDesignClientWidth = 0;
    Integer FDesignClientHeight = 0;
    Integer FPixelsPerInch = 96;
    Integer FTextHeight = 0;
};

// What an editor asks of a drop-down that holds a value.
class IDropDownValueGx {
public:
    virtual Variant DropDownValue() const = 0;
    virtual void SetDropDownValue(const Variant& value) = 0;
    virtual bool DropDownFlat() const = 0;
    virtual void SetDropDownFlat(bool value) = 0;
    virtual bool EnterCanClose() const = 0;

protected:
    ~IDropDownValueGx() = default;
};

class TPopupCalculatorGx : public TCalculatorGx, public IDropDownValueGx {
    HX_CLASS(TPopupCalculatorGx, TCalculatorGx)
    HX_MESSAGE_MAP()
public:
    explicit TPopupCalculatorGx(TComponent* owner);

    // An error-type variant in the error state, else the display's number.
    Variant DropDownValue() const override;
    void SetDropDownValue(const Variant& value) override;
    bool DropDownFlat() const override { return FFlat; }
    void SetDropDownFlat(bool value) override;
    // The equal button reads "Ok": Enter accepts rather than computes.
    bool EnterCanClose() const override;

protected:
    void CreateParams(TCreateParams& params) override;
    bool ShouldBeShowing() const override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void CMWantSpecialKey(TMessage& message);
    void WMCloseUp(TMessage& message);
    void WMMouseActivate(TMessage& message);

private:
    void CloseUp(bool accept);
};
