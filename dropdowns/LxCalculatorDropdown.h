// LxCalculatorDropdown.h - TLxCalculatorDropdown, a numeric edit whose popup holds a calculator keypad
// (LxButtonPanel.h). The keypad and the keyboard drive a four-function calculator with percent, square root,
// reciprocal, sign change and one memory register; its result is always the edit's text, formatted by the
// decimal edit kinds of the drop-down base.
#pragma once

#include <memory>

#include "dropdowns/LxButtonPanel.h"
#include "dropdowns/LxDropDown.h"

class TLxCalculatorDropdown : public TLxCustomDropDown {
    HX_CLASS(TLxCalculatorDropdown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TLxCalculatorDropdown(TComponent* owner);
    ~TLxCalculatorDropdown() override;
    static void Describe(TClassInfoBuilder& builder);

    TButtonAppearance* CalcButtonAppearance() const { return FCalcButtonAppearance.get(); }
    void SetCalcButtonAppearance(TButtonAppearance* value) { FCalcButtonAppearance->Assign(value); }
    bool ShowThousandSeparator() const { return FShowThousandSeparator; }
    void SetShowThousandSeparator(bool value);
    TCustomButtonPanel* Keypad() const { return FKeypad; }
    long double Accumulator() const { return FAccumulator; }
    long double Memory() const { return FMemory; }
    Integer PendingOperation() const { return FPendingOperation; }

    void DoAdd();
    void DoSubtract();
    void DoMultiply();
    void DoDivide();
    void DoEquals();
    void DoCalc() { DoEquals(); }
    void DoPercent();
    // A keypad button pressed and released on the same button.
    void CalcButtonClick(TObject* sender, Integer index);
    virtual void BeforeCalcKey() {}
    // Characters typed into the edit: operators while the keypad is not showing, digits starting a new number.
    void KeyPress(char& key) override;

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    // The popup grows where the keypad's keys need more room for their captions (a larger font, a higher DPI).
    void SizeDropDownForm() override;
    void SendChar(TObject* sender, char& key) override;
    void SendKeyDown(TObject* sender, Word& key, TShiftState shift) override;
    void SetAppearanceStyle(Integer style) override;

protected:
    void WMChar(TMessage& message);
    void WMKeyDown(TMessage& message);
    void CMEnter(TMessage& message);

private:
    void ApplyPendingOperation();
    void SetOperation(Integer operation);
    // The display's number; a text that is no number counts as 0.
    long double DisplayNumber() const;
    void TypeDigit(Integer digit);
    void Clear(bool keepAccumulator);
    void HandlePopupChar(char key);
    void CalculatorKeyPress(char& key);
    void CaretAfterFirst();
    bool KeypadShowing() const;
    bool AtMaxLength() const { return MaxLength() > 0 && Integer(GetText().size()) == MaxLength(); }

    std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
    TCustomButtonPanel* FKeypad = nullptr;  // owned as a component, parented to the popup
    bool FShowThousandSeparator = false;
    long double FAccumulator = 0;
    Integer FPendingOperation = -1;  // -1 none, 0 add, 1 multiply, 2 subtract, 3 divide
    Integer FDecimalDivisor = 0;
    bool FNewNumber = false;
    bool FNeverDroppedDown = true;
    long double FMemory = 0;
    bool FPassThrough = false;  // the base's character filter is running: KeyPress only hands on
};
