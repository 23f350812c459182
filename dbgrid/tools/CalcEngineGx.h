// CalcEngineGx.h - the pocket calculator behind TCalculatorGx: the display text, the number being
// entered, the pending operator and its operand, and the error state that locks every key but "C".
// Portable; the control and its buttons are CalculatorGx.h.
//
//   new number (0) --digit, separator, Backspace--> entering (1) --operator, CR, "="--> new number (0)
//   any --division by 0, 1/0, square root of a negative--> error (2) --"C"--> new number (0)
#pragma once

#include "platform/rtl/System.h"

class TCalcEngineGx {
public:
    enum TState { csNewNumber, csEntering, csError };

    // One key: digits, the decimal separator, Backspace, CR, "=", "+", "-", "*", "/", "%", "I" (negate),
    // "R" (1/x), "S" (square root), "C" and Escape (clear), Ctrl+C and Ctrl+V (character 3 and 22).
    void HandleKey(char key);
    // Clears, then shows value.
    void SetValue(double value);
    // The display's number; 0 in the error state.
    double DisplayValue() const;
    // "=" while a pending operation waits for its second operand, else "Ok".
    String EqualCaption() const;
    const String& Display() const { return FDisplay; }
    TState State() const { return FState; }
    void Clear();
    // Mouse wheel: the display's number plus or minus one.
    void Step(double delta);

    // The clipboard, which the window layer provides (Ctrl+C, Ctrl+V).
    void (*CopyText)(const String& text) = nullptr;
    String (*PasteText)() = nullptr;

private:
    void ShowValue(double value);
    void StartNumber();
    void Error();
    void ApplyOperator(char key);

    String FDisplay = "0";
    TState FState = csNewNumber;
    char FPending = '=';
    double FOperand = 0;
};
