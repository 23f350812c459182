// LxCalculatorDropdown.cpp - the calculator drop-down: the keypad in the popup, the operations on the display
// and the accumulator, the keypad's keys, and the characters typed into the edit or the popup.
#include "dropdowns/LxCalculatorDropdown.h"

#include <algorithm>
#include <cmath>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxDropDownText.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"

HX_COMPONENT_IMPL(TLxCalculatorDropdown)

namespace {

constexpr Integer kKeypadHeight = 150;  // the keypad's height where its font asks for no more

enum TCalcCode : Integer {
    ccAdd = 10,
    ccSubtract = 11,
    ccMultiply = 12,
    ccDivide = 13,
    ccSign = 14,
    ccDecimal = 15,
    ccClear = 16,
    ccEquals = 17,
    ccPercent = 18,
    ccOn = 30,
    ccBack = 31,
    ccClearEntry = 32,
    ccMemoryClear = 33,
    ccMemoryRecall = 34,
    ccMemoryStore = 35,
    ccMemoryAdd = 36,
    ccSquareRoot = 37,
    ccReciprocal = 38,
};

bool IsErrorOrEmpty(const String& text) { return text.empty() || text == "Error"; }

}  // namespace

const TMessageMap& TLxCalculatorDropdown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_CHAR, TLxCalculatorDropdown, WMChar),
                                  HX_ON(WM_KEYDOWN, TLxCalculatorDropdown, WMKeyDown),
                                  HX_ON(CM_ENTER, TLxCalculatorDropdown, CMEnter)}};
    return map;
}

void TLxCalculatorDropdown::Describe(TClassInfoBuilder& b) {
    using C = TLxCalculatorDropdown;
    b.Property("CalcButtonAppearance", &C::CalcButtonAppearance, &C::SetCalcButtonAppearance);
    b.Property("ShowThousandSeparator", &C::ShowThousandSeparator, &C::SetShowThousandSeparator).Default(0);
    b.Property("Precision", &C::Precision, &C::SetPrecision);
    b.Property("Signed", &C::Signed, &C::SetSigned).Default(0);
}

TLxCalculatorDropdown::TLxCalculatorDropdown(TComponent* owner)
    : TLxCustomDropDown(owner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>()) {
    // The base applied style 4 before this class's part could copy it into the keypad's colours.
    SetAppearanceStyle(GetAppearanceStyle());
    if (!InState(csDesigning)) CreateDropDownForm();
    SetPrecision(2);
    SetDropDownColor(clWhite);
    SetDropDownWidth(230);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    SetEditKind(ekFloat);
}

TLxCalculatorDropdown::~TLxCalculatorDropdown() = default;

void TLxCalculatorDropdown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FKeypad) {
        FKeypad = new TCustomButtonPanel(this);
        FKeypad->SetParent(PopupForm());
        FKeypad->SetCalculator(this);
        FKeypad->SetHeight(kKeypadHeight);
        FKeypad->CreateButtons();
    }
    SetControl(FKeypad);
    FKeypad->OnButtonClick = TButtonClickEvent::Of<&TLxCalculatorDropdown::CalcButtonClick>(this);
}

void TLxCalculatorDropdown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    PopupForm()->SetCancelOnDeactivate(false);
    if (FKeypad) {
        FKeypad->SetAppearance(FCalcButtonAppearance.get());
        FKeypad->SetColor(DropDownColor());
        FKeypad->LayoutButtons();
    }
    FNewNumber = true;
    FDecimalDivisor = 0;
    FNeverDroppedDown = false;
}

void TLxCalculatorDropdown::SizeDropDownForm() {
    TSize need{0, 0};
    if (FKeypad) {
        need = FKeypad->CalculatorMinimumSize();
        FKeypad->SetHeight(std::max<Integer>(kKeypadHeight, need.cy));
    }
    TLxCustomDropDown::SizeDropDownForm();
    TDropDownForm* form = PopupForm();
    if (!FKeypad || !form) return;
    // The keypad fills the client area inside the border; a size kept from an earlier drop-down still
    // holds the keys.
    const Integer border = 2 * DropDownBorderWidth();
    const Integer width = need.cx + border + form->Width() - form->ClientWidth();
    const Integer height = need.cy + border + form->Height() - form->ClientHeight();
    form->SetBounds(form->Left(), form->Top(), std::max(form->Width(), width), std::max(form->Height(), height));
    if (FSavedDropWidth != -1) FSavedDropWidth = std::max(FSavedDropWidth, width);
    if (FSavedDropHeight != -1) FSavedDropHeight = std::max(FSavedDropHeight, height);
}

void TLxCalculatorDropdown::SetShowThousandSeparator(bool value) {
    if (value == FShowThousandSeparator) return;
    FShowThousandSeparator = value;
    SetEditKind(value ? ekGroupedFloat : ekFloat);
    SetFloatValue(GetFloatValue());
}

void TLxCalculatorDropdown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    const TLxButtonAppearance& from = *ButtonAppearance();
    TButtonAppearance& to = *FCalcButtonAppearance;
    to.SetBorderColor(from.BorderColor());
    to.SetBorderColorHot(from.BorderColorHot());
    to.SetBorderColorDown(from.BorderColorDown());
    to.SetColor(from.Color());
    to.SetColorTo(from.ColorTo());
    to.SetColorDown(from.ColorDown());
    to.SetColorDownTo(from.ColorDownTo());
    to.SetColorHot(from.ColorHot());
    to.SetColorHotTo(from.ColorHotTo());
    to.AltBorderColor = from.BorderColorDisabled();
    to.AltColor = from.ColorDisabledTo();
    to.AltColorTo = from.ColorHotTo();
    to.DisabledColor = from.ColorDisabled();
    to.DisabledColorTo = from.ColorDisabledTo();
    if (style >= 13 && style <= 15) {
        to.GlowColorHot = to.GlowColorDown = from.ColorHot();
    } else {
        to.GlowColorDown = RGBColor(68, 194, 213);
        to.GlowColorHot = from.ColorDownTo();
    }
}

// --- the operations

long double TLxCalculatorDropdown::DisplayNumber() const { return TextToFloatOrZero(GetText()); }

// The pending operation applied to the display. A result the display cannot hold (no finite double) fails
// as a division by 0 does: the accumulator 0 and "Error" shown, never a 0 as if computed.
void TLxCalculatorDropdown::ApplyPendingOperation() {
    if (IsErrorOrEmpty(GetText())) SetText("0");
    const long double operand = DisplayNumber();
    switch (FPendingOperation) {
        case 0: FAccumulator += operand; break;
        case 1: FAccumulator *= operand; break;
        case 2: FAccumulator -= operand; break;
        case 3:
            if (operand == 0) {
                FAccumulator = 0;
                SetText("Error");
                return;
            }
            FAccumulator /= operand;
            break;
        default: FAccumulator = operand; break;
    }
    if (!std::isfinite(double(FAccumulator))) {
        FAccumulator = 0;
        SetText("Error");
        return;
    }
    SetFloatValue(double(FAccumulator));
    FNewNumber = true;
}

void TLxCalculatorDropdown::SetOperation(Integer operation) {
    if (HoldsNoNumber()) return;
    ApplyPendingOperation();
    FPendingOperation = operation;
}

void TLxCalculatorDropdown::DoAdd() { SetOperation(0); }
void TLxCalculatorDropdown::DoSubtract() { SetOperation(2); }
void TLxCalculatorDropdown::DoMultiply() { SetOperation(1); }
void TLxCalculatorDropdown::DoDivide() { SetOperation(3); }

void TLxCalculatorDropdown::DoEquals() {
    if (HoldsNoNumber()) return;
    ApplyPendingOperation();
    if (GetText().empty()) SetText("0");
    FPendingOperation = -1;
    if (GetText() != "Error") FAccumulator = DisplayNumber();
}

void TLxCalculatorDropdown::DoPercent() {
    if (HoldsNoNumber()) return;
    if (IsErrorOrEmpty(GetText())) SetText("0");
    const long double x = DisplayNumber();
    SetText(Format("%g", {double(FAccumulator * x / 100)}));
}

void TLxCalculatorDropdown::Clear(bool keepAccumulator) {
    SetText("0");
    if (!keepAccumulator) FAccumulator = 0;
    FPendingOperation = -1;
}

void TLxCalculatorDropdown::TypeDigit(Integer digit) {
    const double value = GetFloatValue();
    if ((value == 0 && FDecimalDivisor == 0) || FNewNumber) {
        SetText(IntToStr(digit));
        FNewNumber = false;
        return;
    }
    if (FDecimalDivisor > 0) {
        SetFloatValue(value + double(digit) / FDecimalDivisor);
        FDecimalDivisor *= 10;
    } else {
        SetFloatValue(value * 10 + digit);
    }
}

void TLxCalculatorDropdown::CalcButtonClick(TObject*, Integer index) {
    if (!FKeypad || index < 0 || index >= FKeypad->Buttons()->Count()) return;
    BeforeCalcKey();
    const Integer code = FKeypad->Buttons()->GetItem(index)->Tag;
    if ((code >= ccAdd && code <= ccSign) || (code >= ccClear && code <= ccPercent)) FDecimalDivisor = 0;
    const bool extendsText = (code >= 0 && code <= 9) || code == ccSign || code == ccDecimal;
    if (extendsText && AtMaxLength()) return;
    // A text the program gave that is no number is no operand: the keys that compute with the display leave it,
    // the accumulator and the memory as they are.
    const bool readsDisplay = (code >= ccAdd && code <= ccSign) || code == ccEquals || code == ccPercent ||
                              code == ccBack || (code >= ccMemoryStore && code <= ccReciprocal);
    if (readsDisplay && HoldsNoNumber()) return;
    const char decimal = FormatSettings().DecimalSeparator;
    switch (code) {
        case ccAdd: DoAdd(); break;
        case ccSubtract: DoSubtract(); break;
        case ccMultiply: DoMultiply(); break;
        case ccDivide: DoDivide(); break;
        case ccSign: {
            const String text = GetText();
            SetText(text.find('-') != String::npos ? text.substr(1) : "-" + text);
            break;
        }
        case ccDecimal:
            if (GetText().find(decimal) == String::npos) SetText(GetText() + String(1, decimal));
            FDecimalDivisor = 10;
            if (FNewNumber) SetText("0");
            FNewNumber = false;
            break;
        case ccClear:
        case ccOn:
        case ccClearEntry: Clear(false); break;
        case ccEquals: DoEquals(); break;
        case ccPercent: DoPercent(); break;
        case ccBack:
            if (FPendingOperation == -1) {
                const String text = FloatToStr(double(DisplayNumber()));
                SetText(text.substr(0, text.size() - 1));
            }
            break;
        case ccMemoryClear: FMemory = 0; break;
        case ccMemoryRecall: SetFloatValue(double(FMemory)); break;
        case ccMemoryStore: FMemory = DisplayNumber(); break;
        case ccMemoryAdd: FMemory += DisplayNumber(); break;
        case ccSquareRoot: {
            const long double v = DisplayNumber();
            if (v < 0)
                SetText("Error");
            else
                SetFloatValue(double(std::sqrt(v)));
            break;
        }
        case ccReciprocal: {
            const long double v = DisplayNumber();
            if (v == 0)
                SetText("Error");
            else
                SetFloatValue(double(1 / v));
            break;
        }
        default:
            if (code >= 0 && code <= 9) TypeDigit(code);
            break;
    }
    SetModifiedFlag(true);
}

// --- characters and keys

bool TLxCalculatorDropdown::KeypadShowing() const { return !FNeverDroppedDown && PopupForm() && PopupForm()->Visible(); }

void TLxCalculatorDropdown::CaretAfterFirst() {
    SetSelStart(1);
    SetSelLength(0);
}

// Characters reach the calculator before the base's filter, so operators typed into the edit work too.
void TLxCalculatorDropdown::WMChar(TMessage& message) {
    char key = char(MsgCharCode(message));
    CalculatorKeyPress(key);
    if (key == 0) return;
    SetMsgCharCode(message, Byte(key));
    FPassThrough = true;
    InheritedMessage<TLxCustomDropDown>(this, message);
    FPassThrough = false;
}

void TLxCalculatorDropdown::KeyPress(char& key) {
    if (FPassThrough) {
        TLxCustomDropDown::KeyPress(key);
        return;
    }
    CalculatorKeyPress(key);
    if (key != 0) TLxCustomDropDown::KeyPress(key);
}

// A read-only calculator computes nothing from typed characters: they would change its text.
void TLxCalculatorDropdown::CalculatorKeyPress(char& key) {
    if (ReadOnly()) {
        key = 0;
        return;
    }
    const TFormatSettings& fs = FormatSettings();
    if (FNeverDroppedDown || (PopupForm() && !PopupForm()->Visible())) {
        switch (key) {
            case '\r':
            case '=': DoEquals(); break;
            case '%': DoPercent(); break;
            case '*': DoMultiply(); break;
            case '+': DoAdd(); break;
            case '-': DoSubtract(); break;
            case '/': DoDivide(); break;
            case 'C':
            case 'c':
                SetText("0");
                FNewNumber = true;
                FPendingOperation = -1;
                break;
            default: break;
        }
    }
    const bool digit = key >= '0' && key <= '9';
    if (!(key == '\b' || key == '-' || digit || key == fs.DecimalSeparator)) {
        key = 0;
        return;
    }
    if ((GetText() == "0" || FNewNumber) && digit) {
        SetText(String(1, key));
        key = 0;
        CaretAfterFirst();
        FNewNumber = false;
        return;
    }
    if (GetText().size() == 1 && key == '\b') {
        SetText("0");
        key = 0;
        CaretAfterFirst();
        return;
    }
    if (key == fs.ThousandSeparator || (key == fs.DecimalSeparator && GetText().find(key) != String::npos)) key = 0;
}

void TLxCalculatorDropdown::SendChar(TObject* sender, char& key) {
    const char typed = key;
    TLxCustomDropDown::SendChar(sender, key);
    HandlePopupChar(typed);
}

void TLxCalculatorDropdown::HandlePopupChar(char key) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    BeforeCalcKey();
    const char decimal = FormatSettings().DecimalSeparator;
    if (key == decimal && GetText().find(decimal) == String::npos) SetText(GetText() + String(1, decimal));
    const bool digit = key >= '0' && key <= '9';
    if (digit && AtMaxLength()) return;
    switch (key) {
        case '\r':
            DoEquals();
            HideDropDown(false);
            break;
        case 27: HideDropDown(true); break;
        case '&':
            if (alt) HideDropDown(true);
            break;
        case '%': DoPercent(); break;
        case '*': DoMultiply(); break;
        case '+': DoAdd(); break;
        case '-': DoSubtract(); break;
        case '/': DoDivide(); break;
        case '=': DoEquals(); break;
        case 'C':
        case 'c':
            SetText("0");
            FAccumulator = 0;
            FNewNumber = true;
            FPendingOperation = -1;
            break;
        default:
            if (digit && (GetText() == "0" || FNewNumber)) FNewNumber = false;
            break;
    }
}

void TLxCalculatorDropdown::SendKeyDown(TObject* sender, Word& key, TShiftState shift) {
    TLxCustomDropDown::SendKeyDown(sender, key, shift);
    if (key == VK_TAB || key == VK_F4) {
        HideDropDown(false);
    } else if (key == VK_BACK) {
        String text = GetText();
        if (!text.empty()) text.pop_back();
        SetText(IsErrorOrEmpty(text) ? String("0") : text);
    }
}

void TLxCalculatorDropdown::WMKeyDown(TMessage& message) {
    InheritedMessage<TLxCustomDropDown>(this, message);
    if (MsgCharCode(message) == VK_DELETE && IsErrorOrEmpty(GetText())) SetText("0");
}

void TLxCalculatorDropdown::CMEnter(TMessage& message) {
    if (AutoSelect() && GetKeyState(VK_LBUTTON) >= 0) SelectAllText();
    InheritedMessage<TLxCustomDropDown>(this, message);
}
