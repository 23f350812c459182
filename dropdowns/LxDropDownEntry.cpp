// LxDropDownEntry.cpp - typed entry of the drop-down edit: the edit kinds and their character filter, paste
// and cut, the numeric value read from and written to the text, the Text setter's rules and the numeric
// clean-up when the focus leaves. The separators are the format settings in force at each use.
#include "dropdowns/LxDropDown.h"

#include "dropdowns/LxDropDownText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"

namespace {

bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool Contains(const String& text, char c) { return text.find(c) != String::npos; }

String FixedFormat(SmallInt precision, char conversion) {
    return "%." + IntToStr(Integer(precision)) + String(1, conversion);
}

}  // namespace

// --- value and text

void TLxCustomDropDown::SetEditKind(TDropDownEditKind value) {
    if (FEditKind == value) return;
    FEditKind = value;
    SetPasswordChar('\0');
    const Integer kind = ClassifyNumber(GetText());
    if (value == ekInteger && kind != ncInteger) SetIntValue(0);
    if ((value == ekFloat || value == ekGroupedFloat) && kind > ncDecimal) SetFloatValue(0);
    if (InState(csDesigning) && value == ekFloat && FPrecision == 0) FPrecision = 2;
}

void TLxCustomDropDown::SetPrecision(SmallInt value) {
    if (FPrecision == value || FEditKind == ekInteger) return;
    FPrecision = value;
    SetFloatValue(ClassifyNumber(GetText()) > ncDecimal ? 0 : GetFloatValue());
}

void TLxCustomDropDown::SetText(const String& value) {
    String text = value;
    if (text.empty() && FEditKind != ekText) text = "0";
    // A text that is no number stays as it is given: formatting it would put a 0 nobody chose in its place.
    double number = 0;
    if (FPrecision > 0 && TryTextToFloat(text, number)) {
        if (FEditKind == ekGroupedFloat) text = Format(FixedFormat(FPrecision, 'n'), {number});
        if (FEditKind == ekFloat) text = Format(FixedFormat(FPrecision, 'f'), {number});
    }
    TCustomMaskEdit::SetText(text);
    FCancelText = text;
    SetModifiedFlag(false);
}

double TLxCustomDropDown::GetFloatValue() const {
    const String text = GetText();
    if (FEditKind == ekGroupedFloat) return GroupedTextValue(text);
    if (text.empty() || text == "Error" || text == "-") return 0;
    return TextToFloatOrZero(text);
}

void TLxCustomDropDown::SetFloatValue(double value) {
    if (FEditKind == ekFloat || FEditKind == ekGroupedFloat) {
        SetText(FPrecision < 0 ? Format("%g", {value}) : Format(FixedFormat(FPrecision, 'f'), {value}));
        if (FEditKind == ekGroupedFloat) GroupThousands();
    }
    SetModifiedFlag(true);
}

void TLxCustomDropDown::SetIntValue(Integer value) {
    if (FEditKind != ekText) {
        SetText(IntToStr(value));
        if (FEditKind == ekGroupedFloat) GroupThousands();
    }
    SetModifiedFlag(true);
}

void TLxCustomDropDown::SetModifiedFlag(bool value) {
    if (InState(csLoading) || !FEditorEnabled || ReadOnly()) return;
    SetModified(value);
    FModifiedMirror = value;
}

// The text is rewritten as it stands (not through the Text setter): the value the program last stored stays
// the one a cancelled drop-down goes back to.
void TLxCustomDropDown::GroupThousands() {
    const String old = GetText();
    if (old.empty()) return;
    const Integer caret = SelStart();
    const String grouped = RegroupThousands(old, GetFloatValue());
    FSuppressChange = grouped != old;
    TCustomMaskEdit::SetText(grouped);
    FSuppressChange = false;
    SetSelStart(caret + Integer(grouped.size()) - Integer(old.size()));
    SetSelLength(0);
}

void TLxCustomDropDown::SelectAllText() {
    SetSelStart(0);
    SetSelLength(Integer(GetText().size()));
}

void TLxCustomDropDown::CaretAfterDecimal() {
    SetSelStart(Pos(String(1, FormatSettings().DecimalSeparator), GetText()));
    SetSelLength(0);
}

void TLxCustomDropDown::CaretBeforeDecimal() {
    const Integer p = Pos(String(1, FormatSettings().DecimalSeparator), GetText());
    SetSelStart(p > 0 ? p - 1 : 0);
    SetSelLength(0);
}

bool TLxCustomDropDown::HoldsNoNumber() const {
    const String text = GetText();
    double number = 0;
    return !(text.empty() || text == "Error" || text == "-" || TryTextToFloat(text, number));
}

void TLxCustomDropDown::FinishNumericEntry() {
    const bool decimal = FEditKind == ekFloat || FEditKind == ekGroupedFloat;
    if (decimal && FPrecision > 0 && !HoldsNoNumber()) {
        const bool modified = WasModified();
        SetFloatValue(GetFloatValue());
        SetModifiedFlag(modified);
    }
    if (FEditKind == ekInteger && GetText().empty()) SetText("0");
    if (decimal && GetText().empty()) SetFloatValue(0);
}

// --- the character filter

namespace {

// Writes text and puts the caret, without the Text setter's rules.
void PutText(TLxCustomDropDown* edit, const String& text, Integer caret) {
    edit->TCustomMaskEdit::SetText(text);
    edit->SetSelStart(caret);
    edit->SetSelLength(0);
}

}  // namespace

void TLxCustomDropDown::WMChar(TMessage& message) {
    if (!FilterChar(message)) InheritedMessage<TCustomMaskEdit>(this, message);
}

// A leading minus added or taken away, the caret staying on the same digit.
void TLxCustomDropDown::ToggleSign() {
    const String text = GetText();
    const Integer caret = SelStart();
    if (!Contains(text, '-')) {
        PutText(this, "-" + text, caret + 1);
    } else {
        PutText(this, text.substr(1), caret > 0 ? caret - 1 : 0);
    }
    SetModifiedFlag(true);
}

bool TLxCustomDropDown::FilterChar(TMessage& message) {
    const char c = char(MsgCharCode(message));
    if (!FEditorEnabled) return true;
    if (c == '\r' && CtrlDown()) {
        message.Result = 1;
        return true;
    }
    if (c == '\r') {
        char key = c;
        if (OnKeyPress) OnKeyPress(this, key);
        return true;
    }
    if (CtrlDown() && (c == 3 || c == 22 || c == 24)) return false;
    if (c == '\b') return false;
    if (CtrlDown() && c == '\n') return true;
    if (c == '-' && FEditKind != ekText && !FSigned) return true;
    bool done = false;
    switch (FEditKind) {
        case ekText:
            SetModifiedFlag(true);
            done = false;
            break;
        case ekInteger:
            done = FilterIntegerChar(message, c);
            break;
        case ekFloat:
            done = FilterFloatChar(message, c);
            break;
        case ekGroupedFloat:
            done = FilterGroupedChar(message, c);
            break;
    }
    if (done) return true;
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (Modified()) SetModifiedFlag(true);
    if (FEditKind == ekGroupedFloat) {
        const String text = GetText();
        if (!text.empty() && text != "-" && c != FormatSettings().DecimalSeparator) GroupThousands();
    }
    return true;
}

bool TLxCustomDropDown::FilterIntegerChar(TMessage&, char c) {
    if (c == '-') {
        const String text = GetText();
        if (SelLength() == Integer(text.size())) {
            PutText(this, "-", 1);
            return true;
        }
        const Integer caret = SelStart();
        if (!Contains(text, '-')) {
            PutText(this, "-" + text, caret + 1);
            SetModifiedFlag(true);
        } else {
            PutText(this, text.substr(1), caret > 0 ? caret - 1 : 0);
        }
        return true;
    }
    if (c == '\t' || IsDecimalDigit(c)) return false;
    return !(GetKeyState(VK_LCONTROL) < 0 || GetKeyState(VK_RCONTROL) < 0);
}

// The rules ekFloat and ekGroupedFloat share: misplaced separators, a full fraction, the first separator
// in an empty edit and the sign. True when the character is done with.
bool TLxCustomDropDown::FilterDecimalTail(char c) {
    const TFormatSettings& fs = FormatSettings();
    const String text = GetText();
    const Integer caret = SelStart();
    if ((c == fs.ThousandSeparator || c == fs.DecimalSeparator) && GroupingMisplaced(text, caret)) return true;
    if (FractionFull(text, caret, FPrecision) && (IsDecimalDigit(c) || c == fs.DecimalSeparator) && SelLength() == 0) {
        const Integer separator = Pos(String(1, fs.DecimalSeparator), text);
        if (!(caret >= separator && IsDecimalDigit(c) && caret < Integer(text.size()))) return true;
        SetSelLength(1);  // the digit overwrites the next one
    }
    if (c == fs.DecimalSeparator && caret == 0 && text.empty()) {
        PutText(this, "0" + String(1, c), 2);
        SetModifiedFlag(true);
        return true;
    }
    if (c == '-' && SelLength() == 0) {
        ToggleSign();
        return true;
    }
    return false;
}

bool TLxCustomDropDown::FilterFloatChar(TMessage&, char c) {
    const TFormatSettings& fs = FormatSettings();
    if (c == ',' && fs.DecimalSeparator != ',' && fs.ThousandSeparator != ',') return true;
    if (c == '.' && fs.DecimalSeparator != '.' && fs.ThousandSeparator != '.') return true;
    if (!(c == '\t' || c == ',' || c == '-' || c == '.' || IsDecimalDigit(c))) return true;
    const String text = GetText();
    if (c == fs.DecimalSeparator && !Contains(SelText(), c) && (Contains(text, c) || FPrecision == 0)) {
        if (FPrecision > 0) CaretAfterDecimal();
        return true;
    }
    if (c == ',' && Contains(text, ',') && !Contains(SelText(), ',') && fs.ThousandSeparator != ',') return true;
    return FilterDecimalTail(c);
}

bool TLxCustomDropDown::FilterGroupedChar(TMessage&, char c) {
    const TFormatSettings& fs = FormatSettings();
    const String text = GetText();
    if (c == fs.DecimalSeparator && (Contains(text, c) || FPrecision == 0)) {
        if (FPrecision > 0) {
            if (!text.empty() && SelLength() == Integer(text.size())) SetText("0");
            CaretAfterDecimal();
        }
        return true;
    }
    if (!(c == '\t' || c == '-' || IsDecimalDigit(c) || c == fs.DecimalSeparator)) return true;
    return FilterDecimalTail(c);
}

// --- clipboard and change notifications

void TLxCustomDropDown::PasteText() {
    if (ReadOnly()) return;
    const String text = GetText();
    const Integer start = SelStart(), length = SelLength();
    String pasted;
    if (Clipboard()->HasFormat(CF_TEXT)) pasted = Clipboard()->AsText();
    const String candidate = text.substr(0, size_t(start)) + pasted + text.substr(size_t(start + length));
    if (MaxLength() > 0 && Integer(pasted.size() + text.size()) - length > MaxLength()) return;
    const char decimal = FormatSettings().DecimalSeparator;
    switch (FEditKind) {
        case ekText:
            SetText(candidate);
            break;
        case ekInteger:
            if (ClassifyNumber(candidate) == ncInteger && (FSigned || !Contains(candidate, '-'))) {
                SetText(candidate);
                SetModifiedFlag(true);
            }
            break;
        case ekFloat:
        case ekGroupedFloat: {
            const bool refused = ClassifyNumber(candidate) > ncDecimal || (FPrecision == 0 && Contains(pasted, decimal)) ||
                                 (!FSigned && Contains(candidate, '-'));
            if (!refused) {
                SetText(candidate);
                SetFloatValue(GetFloatValue());
                SetModifiedFlag(true);
            }
            break;
        }
    }
    if (FEditKind == ekGroupedFloat && GetText().size() > 3) {
        SelectAllText();
    } else if (length > 0) {
        SetSelStart(start);
        SetSelLength(Integer(pasted.size()));
    } else {
        SetSelStart(start + Integer(pasted.size()));
        SetSelLength(0);
    }
    if (FEditKind == ekText) SetModifiedFlag(true);
}

void TLxCustomDropDown::Change() {
    if (FSuppressChange) {
        FSuppressChange = false;
        return;
    }
    TCustomMaskEdit::Change();
}
