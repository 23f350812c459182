// CalcEngineGx.cpp - the calculator's key handling.
#include "dbgrid/tools/CalcEngineGx.h"

#include <cctype>
#include <cmath>

#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {
bool Contains(const String& text, char c) { return text.find(c) != String::npos; }
}  // namespace

double TCalcEngineGx::DisplayValue() const { return FState == csError ? 0 : StrToFloat(Trim(FDisplay)); }

void TCalcEngineGx::ShowValue(double value) { FDisplay = FloatToStrF(value, ffGeneral, 15, 0); }

void TCalcEngineGx::Error() {
    FState = csError;
    FDisplay = "Error";
}

void TCalcEngineGx::Clear() {
    FState = csNewNumber;
    FDisplay = "0";
    FPending = '=';
    FOperand = 0;
}

void TCalcEngineGx::SetValue(double value) {
    Clear();
    ShowValue(value);
}

void TCalcEngineGx::Step(double delta) {
    if (FState != csError) ShowValue(DisplayValue() + delta);
}

String TCalcEngineGx::EqualCaption() const {
    const bool waiting = FOperand != 0 && FState == csEntering && Contains("*+-/", FPending);
    return waiting ? "=" : "Ok";
}

void TCalcEngineGx::StartNumber() {
    if (FState != csNewNumber) return;
    FState = csEntering;
    FDisplay = "0";
}

// The pending operation on the display's number; a second operator key in a row only replaces the
// pending one.
void TCalcEngineGx::ApplyOperator(char key) {
    if (FState == csEntering) {
        FState = csNewNumber;
        double value = DisplayValue();
        if (key == '%') {
            if (FPending == '*' || FPending == '/') value /= 100;
            if (FPending == '+' || FPending == '-') value = FOperand * value / 100;
        }
        switch (FPending) {
            case '*':
                value = FOperand * value;
                break;
            case '+':
                value = FOperand + value;
                break;
            case '-':
                value = FOperand - value;
                break;
            case '/':
                if (value == 0) return Error();
                value = FOperand / value;
                break;
            default:
                break;
        }
        ShowValue(value);
    }
    FPending = key;
    FOperand = DisplayValue();
}

void TCalcEngineGx::HandleKey(char key) {
    key = char(std::toupper(static_cast<unsigned char>(key)));
    if (FState == csError && key != 'C') return;
    const char separator = FormatSettings().DecimalSeparator;
    if (key == separator || key == '.' || key == ',') {
        StartNumber();
        if (!Contains(FDisplay, separator)) FDisplay += separator;
        return;
    }
    if (key >= '0' && key <= '9') {
        StartNumber();
        if (FDisplay == "0") FDisplay.clear();
        const size_t limit = Contains(FDisplay, '-') ? 16 : 15;
        if (!Contains(FDisplay, 'E') && FDisplay.size() < limit) FDisplay += key;
        return;
    }
    switch (key) {
        case '\b':
            StartNumber();
            if (FDisplay.size() == 1 || (FDisplay.size() == 2 && FDisplay[0] == '-'))
                FDisplay = "0";
            else
                FDisplay.pop_back();
            return;
        case '\r': case '=': case '+': case '-': case '*': case '/': case '%':
            return ApplyOperator(key);
        case 'I':
            return ShowValue(-DisplayValue());
        case 'R':
            FState = csNewNumber;
            if (DisplayValue() == 0) return Error();
            return ShowValue(1 / DisplayValue());
        case 'S':
            FState = csNewNumber;
            if (DisplayValue() < 0) return Error();
            return ShowValue(std::sqrt(DisplayValue()));
        case 'C':
        case '\x1B':
            return Clear();
        case '\x03':
            if (CopyText) CopyText(FDisplay);
            return;
        case '\x16':
            if (PasteText) {
                const String text = Trim(PasteText());
                if (!text.empty()) ShowValue(StrToFloat(text));
            }
            return;
        default:
            return;
    }
}
