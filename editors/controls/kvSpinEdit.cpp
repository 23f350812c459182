// kvSpinEdit.cpp - the spin editor: value type and bounds, text parsing and validation, spin steps, keys,
// the mouse wheel and the auto-repeat of a held spin button.
#include "editors/controls/kvSpinEdit.h"

#include <algorithm>
#include <cmath>

#include "editors/kvEditButtonPainting.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"

namespace {

KV_RESOURCESTRING(scxSpinEditDescription, "SpinEdit|Represents a spin editor")
KV_RESOURCESTRING(scxSpinEditOutOfBounds, "Value out of bounds")
KV_RESOURCESTRING(scxSpinEditInvalidNumber, "Invalid numeric value")

Integer gSpinEditStartCount = 0;

constexpr Cardinal kFirstRepeatDelay = 400;
constexpr Cardinal kRepeatInterval = 100;

bool IsUpButton(Integer index) { return index == kvSpinUp || index == kvSpinFastUp; }

bool IsTextVariant(const Variant& v) { return VarType(v) == varString || VarType(v) == varOleStr; }

}  // namespace

// --- TkvSpinEditButtons ---

HX_CLASS_IMPL_DESCRIBED(TkvSpinEditButtons)

void TkvSpinEditButtons::Describe(TClassInfoBuilder& b) {
    using S = TkvSpinEditButtons;
    b.Property("Position", &S::Position, &S::WritePosition).Default(sbpVert);
    b.Property("ShowFastButtons", &S::ShowFastButtons, &S::WriteShowFastButtons).Default(0);
}

void TkvSpinEditButtons::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvSpinEditButtons*>(source);
    if (!other) return TPersistent::Assign(source);
    FPosition = other->FPosition;
    WriteShowFastButtons(other->FShowFastButtons);
    FOwner->Changed();
}

void TkvSpinEditButtons::WritePosition(TkvSpinEditButtonsPosition value) {
    if (FPosition == value) return;
    FPosition = value;
    FOwner->Changed();
}

void TkvSpinEditButtons::WriteShowFastButtons(bool value) {
    if (FShowFastButtons == value) return;
    FShowFastButtons = value;
    FOwner->Changed();
}

// --- TkvSpinEditPropertiesValues ---

HX_CLASS_IMPL(TkvSpinEditPropertiesValues)

void TkvSpinEditPropertiesValues::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TkvSpinEditPropertiesValues*>(source)) FValueType = other->FValueType;
    TkvTextEditPropertiesValues::Assign(source);
}

void TkvSpinEditPropertiesValues::Reset() {
    FValueType = false;
    TkvTextEditPropertiesValues::Reset();
}

// --- TkvCustomSpinEditProperties ---

HX_CLASS_IMPL(TkvCustomSpinEditProperties)

const TkvEditPropertiesClass& TkvCustomSpinEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomSpinEditProperties, TkvSpinEditViewData, TkvSpinEditViewInfo>();
    return kClass;
}

TkvCustomSpinEditProperties::TkvCustomSpinEditProperties(TPersistent* owner)
    : TkvCustomSpinEditProperties(owner, &NewPropertiesValues<TkvSpinEditPropertiesValues>) {}

TkvCustomSpinEditProperties::TkvCustomSpinEditProperties(TPersistent* owner,
                                                         TkvEditPropertiesValuesFactory assignedValuesClass)
    : TkvCustomMaskEditProperties(owner, assignedValuesClass),
      FSpinButtons(std::make_unique<TkvSpinEditButtons>(this)) {
    BeginUpdate();
    Buttons()->AddButton();
    Buttons()->AddButton();
    EndUpdate(false);
}

TkvCustomSpinEditProperties::~TkvCustomSpinEditProperties() = default;

TClass TkvCustomSpinEditProperties::GetEditClass() const { return TkvSpinEdit::StaticClass(); }

void TkvCustomSpinEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomSpinEditProperties*>(source);
    if (!other) return TkvCustomMaskEditProperties::Assign(source);
    CopyInUpdate([&] {
        TkvCustomMaskEditProperties::Assign(source);
        FIncrement = other->FIncrement;
        FLargeIncrement = other->FLargeIncrement;
        FCanEdit = other->FCanEdit;
        FCircular = other->FCircular;
        FExceptionOnInvalidInput = other->FExceptionOnInvalidInput;
        FUseCtrlIncrement = other->FUseCtrlIncrement;
        FValueType = other->FValueType;
        FSpinButtons->Assign(other->FSpinButtons.get());
        OnGetValue = other->OnGetValue;
    });
}

void TkvCustomSpinEditProperties::Changed() {
    SyncFastButtons();
    TkvCustomMaskEditProperties::Changed();
}

// Buttons 2 and 3 exist exactly while the fast buttons are shown.
void TkvCustomSpinEditProperties::SyncFastButtons() {
    TkvEditButtons* buttons = Buttons();
    if (FSpinButtons->ShowFastButtons() && buttons->Count() == 2) {
        buttons->AddButton();
        buttons->AddButton();
    } else if (!FSpinButtons->ShowFastButtons() && buttons->Count() == 4) {
        buttons->Delete(3);
        buttons->Delete(2);
    }
}

TkvSpinEditValueType TkvCustomSpinEditProperties::ValueType() const {
    if (SpinAssignedValues()->ValueType()) return FValueType;
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider && provider->HasBoundData() && !provider->IsDefaultFloatValue() ? vtInt : vtFloat;
}

void TkvCustomSpinEditProperties::WriteValueType(TkvSpinEditValueType value) {
    SpinAssignedValues()->WriteValueType(true);
    FValueType = value;
    Changed();
}

Extended TkvCustomSpinEditProperties::InValueType(Extended x) const { return ValueType() == vtInt ? std::round(x) : x; }

Variant TkvCustomSpinEditProperties::ConvertToValueType(const Variant& value) const {
    return ToSpinType(ValueType(), value);
}

TkvSpinMode TkvCustomSpinEditProperties::SpinMode() const {
    if (FCircular) return smWrap;
    return ClampsValue() ? smClamp : smStop;
}

bool TkvCustomSpinEditProperties::CanFormatValueFocused(const Variant& value, bool) const {
    if (VarIsNull(value) || (IsTextVariant(value) && VarToStr(value).empty())) return true;
    if (IsNumericVariant(value)) return IsInSpinTypeRange(ValueType(), value);
    Variant number;
    return IsTextVariant(value) && ReadSpinText(ValueType(), VarToStr(value), number) == strNumber;
}

// Fifteen significant digits hold no Int64 beyond 10^15 ("9.22337203685478E18" reads back as another
// number): a whole value of an integer editor is edited with every digit.
void TkvCustomSpinEditProperties::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    TkvCustomMaskEditProperties::PrepareDisplayValue(editValue, displayValue, focused);
    if (!focused || ValueType() != vtInt || IsMasked()) return;
    bool handlerFormat = false, handlerText = false;
    String format;
    GetEditFormatInfo(handlerFormat, handlerText, format, nullptr);
    Int64 whole = 0;
    const bool isWhole =
        IsTextVariant(editValue) ? ReadWholeNumber(VarToStr(editValue), whole) : IsWholeNumber(editValue, whole);
    if (handlerFormat || !format.empty() || !isWhole) return;
    String text = IntToStr(whole);
    if (UsesThousandSeparator(false)) InsertThousandSeparators(text);
    displayValue = Variant(text);
}

void TkvCustomSpinEditProperties::GetEmptyDisplayValue(Variant& value) {
    Variant zero;
    ClampToBounds(ConvertToValueType(Variant(Integer(0))), zero);
    FormatValueForDisplay(zero, false, value);
}

void TkvCustomSpinEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                       String& errorText,
                                                       bool& error,
                                                       TkvCustomEdit* edit) {
    auto* spinEdit = dynamic_cast<TkvCustomSpinEdit*>(edit);
    Variant value;
    if (spinEdit && spinEdit->TextTyped())
        spinEdit->ParseSpinText(VarToStr(displayValue), false, errorText, value);
    else if (spinEdit)
        value = spinEdit->Value();
    else
        value = displayValue;
    if (VarIsNull(value) || !IsNumericVariant(value)) ClampToBounds(ConvertToValueType(Variant(Integer(0))), value);
    displayValue = Variant(VarToStr(value));
    if (HasActiveBounds() && (value.AsDouble() < ReadMinValue() || value.AsDouble() > ReadMaxValue())) {
        error = true;
        errorText = LoadResString(scxSpinEditOutOfBounds);
    }
    bool valueChanged = false;
    RunValidateEvents(displayValue, errorText, error, edit, valueChanged);
}

bool TkvCustomSpinEditProperties::IsDisplayValueValid(Variant& displayValue, bool editFocused) {
    if (!TkvCustomMaskEditProperties::IsDisplayValueValid(displayValue, editFocused)) return false;
    if (!IsDisplayTextNumeric()) return true;
    const String text = VarToStr(displayValue);
    if (text.empty()) return true;
    Variant number;
    if (ReadSpinText(ValueType(), text, number) != strNumber) return false;
    const Extended typed = SpinNumber(number);
    // Out of the bounds the text takes the number in the value type; validation reports the bounds.
    if (HasActiveBounds() && (typed < ReadMinValue() || typed > ReadMaxValue())) displayValue = Variant(VarToStr(number));
    return true;
}

bool TkvCustomSpinEditProperties::IsValidSpinChar(Char ch) const {
    if (FCanEdit && HasGetValueHandler()) return true;
    const Byte b = Byte(ch);
    if (!FCanEdit && (b == 8 || b >= 32 || ch == '.')) return false;
    if (b < 32) return true;
    if (ch == '+' || ch == '-' || ch == 'E' || ch == 'e' || (ch >= '0' && ch <= '9')) return true;
    if (ValueType() == vtFloat && ch == FormatSettings().DecimalSeparator) return true;
    return const_cast<TkvCustomSpinEditProperties*>(this)->AlwaysValidChars().test(b);
}

// --- TkvSpinEditProperties ---

HX_CLASS_IMPL_DESCRIBED(TkvSpinEditProperties)

const TkvEditPropertiesClass& TkvSpinEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvSpinEditProperties, TkvSpinEditViewData, TkvSpinEditViewInfo>();
    return kClass;
}

void TkvSpinEditProperties::Describe(TClassInfoBuilder& b) {
    using S = TkvCustomSpinEditProperties;
    using P = TkvCustomTextEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("BeepOnError", &B::BeepOnError, &B::SetBeepOnError).Default(0);
    b.Property("CanEdit", &S::CanEdit, &S::WriteCanEdit).Default(1);
    b.Property("DisplayFormat", &P::DisplayFormat, &P::WriteDisplayFormat).Stored(&P::StoresDisplayFormat);
    b.Property("EchoMode", &P::EchoMode, &P::WriteEchoMode).Default(eemNormal);
    b.Property("EditFormat", &P::EditFormat, &P::WriteEditFormat).Stored(&P::StoresEditFormat);
    b.Property("ExceptionOnInvalidInput", &S::ExceptionOnInvalidInput, &S::WriteExceptionOnInvalidInput).Default(0);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("ImmediatePost", &B::ImmediatePost, &B::SetImmediatePost).Default(0);
    b.Property("Increment", &S::Increment, &S::WriteIncrement).Stored(&S::StoresIncrement);
    b.Property("LargeIncrement", &S::LargeIncrement, &S::WriteLargeIncrement).Stored(&S::StoresLargeIncrement);
    b.Property("MaxValue", &P::MaxValue, &P::WriteMaxValue).Stored(&P::StoresMaxValue);
    b.Property("MinValue", &P::MinValue, &P::WriteMinValue).Stored(&P::StoresMinValue);
    b.Property("PasswordChar", &P::PasswordChar, &P::WritePasswordChar).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("SpinButtons", &S::SpinButtons, &S::WriteSpinButtons);
    b.Property("UseCtrlIncrement", &S::UseCtrlIncrement, &S::WriteUseCtrlIncrement).Default(0);
    b.Property("UseDisplayFormatWhenEditing", &P::UseDisplayFormatWhenEditing, &P::WriteUseDisplayFormatWhenEditing)
        .Default(0);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    // The stream default differs from the constructor's True, so True is always written.
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("ValueType", &S::ValueType, &S::WriteValueType).Stored(&S::StoresValueType);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnGetValue", &S::OnGetValue, &S::OnGetValue);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- TkvCustomSpinEdit ---

HX_COMPONENT_IMPL(TkvCustomSpinEdit)
HX_COMPONENT_IMPL(TkvSpinEdit)

const TkvEditClasses& TkvCustomSpinEdit::SpinEditClasses() {
    static const TkvEditClasses kClasses{&TkvSpinEditProperties::Class(), &NewInnerTextEdit};
    return kClasses;
}

// The component's name never becomes a number's text.
TkvCustomSpinEdit::TkvCustomSpinEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomMaskEdit(owner, classes) {
    SetControlStyle(ControlStyle() & ~Bit(csSetCaption));
    WriteEditValue(Variant(Integer(0)));
}

TkvCustomSpinEdit::~TkvCustomSpinEdit() = default;

bool TkvCustomSpinEdit::ParseSpinText(const String& text, bool raiseOnError, String& errorText, Variant& value) {
    TkvCustomSpinEditProperties* properties = ActiveSpinProperties();
    if (text.empty()) {
        IkvEditDefaultValuesProvider* provider = properties->DefaultValuesProvider();
        if (provider && provider->GetDefaultRequired())
            properties->ClampToBounds(properties->ConvertToValueType(Variant(Integer(0))), value);
        else
            value = Variant(Null);
        return true;
    }
    bool error = false;
    switch (ReadSpinText(properties->ValueType(), text, value)) {
        case strNumber:
            break;
        case strOutOfRange:
            error = true;
            errorText = LoadResString(scxSpinEditOutOfBounds);
            break;
        case strNoNumber:
            error = true;
            errorText.clear();
            if (properties->OnGetValue) properties->OnGetValue(this, text, value, errorText, error);
            break;
    }
    if (error) {
        if (errorText.empty()) errorText = LoadResString(scxSpinEditInvalidNumber);
        if (!properties->ExceptionOnInvalidInput())
            errorText.clear();
        else if (raiseOnError)
            throw Exception(errorText);
        value = FInternalValue;
    }
    value = properties->ConvertToValueType(value);
    return true;
}

Variant TkvCustomSpinEdit::Value() {
    Variant value;
    if (IsEditFocused()) {
        if (FTextTyped) {
            String text, errorText;
            GetInnerText(text);
            ParseSpinText(text, false, errorText, value);
        } else {
            value = FInternalValue;
        }
        if (!IsNumericVariant(value)) value = Variant(Integer(0));
    } else {
        value = NumberOfEditValue(EditValue());
    }
    return ActiveSpinProperties()->ConvertToValueType(value);
}

Variant TkvCustomSpinEdit::NumberOfEditValue(const Variant& edit) const {
    if (IsNumericVariant(edit)) return edit;
    if (IsNullOrEmptyStringVariant(edit)) return Variant(Integer(0));
    Variant number;
    const TkvSpinEditValueType type = const_cast<TkvCustomSpinEdit*>(this)->ActiveSpinProperties()->ValueType();
    if (IsTextVariant(edit) && ReadSpinText(type, VarToStr(edit), number) == strNumber)
        return number;
    return FInternalValue;
}

void TkvCustomSpinEdit::SetValue(const Variant& value) {
    if (!IsNumericVariant(value) || !ActiveSpinProperties()->CanFormatValueFocused(value, IsEditFocused())) return;
    WriteEditValue(ActiveSpinProperties()->ConvertToValueType(value));
}

void TkvCustomSpinEdit::InternalSetEditValue(const Variant& value, bool validate) {
    TkvCustomMaskEdit::InternalSetEditValue(value, validate);
    if (UserChanging()) return;
    // A value set by the program or accepted from the user (posted as its text) is the last accepted one.
    FInternalValue = ActiveSpinProperties()->ConvertToValueType(NumberOfEditValue(EditValue()));
    FTextTyped = false;
}

Extended TkvCustomSpinEdit::GetIncrement(Integer buttonIndex) {
    TkvCustomSpinEditProperties* properties = ActiveSpinProperties();
    const Double step = buttonIndex < kvSpinFastDown ? properties->Increment() : properties->LargeIncrement();
    const Extended increment = properties->InValueType(step);
    return IsUpButton(buttonIndex) ? increment : -increment;
}

// Without bounds a step stops at the value type's end.
bool TkvCustomSpinEdit::FindSpinValue(Integer buttonIndex, Variant& result) {
    TkvCustomSpinEditProperties* properties = ActiveSpinProperties();
    const Variant value = Value();
    if (!properties->HasActiveBounds()) {
        result = SpinStep(properties->ValueType(), value, GetIncrement(buttonIndex));
        return true;
    }
    const Extended current = SpinNumber(value);
    const bool up = IsUpButton(buttonIndex);
    const Extended low = properties->ReadMinValue(), high = properties->ReadMaxValue();
    const TkvSpinMode mode = properties->SpinMode();
    Extended next = 0;
    if (current < low) {
        if (!up && mode != smWrap) return false;
        next = up ? low : high;
    } else if (current > high) {
        if (up && mode != smWrap) return false;
        next = up ? low : high;
    } else {
        next = current + GetIncrement(buttonIndex);
        if (next > high || next < low) {
            if (mode == smStop) return false;
            next = mode == smClamp ? std::clamp(next, low, high) : WrapIntoBounds(next, low, high);
        }
    }
    result = ToSpinType(properties->ValueType(), next);
    return true;
}

// Past one bound the value comes round at the other: one plain increment past the maximum is the minimum,
// also for the fast buttons. A step longer than the range goes round as often as needed, and a value
// that lands between the bounds' increments is held at the nearer bound.
Extended TkvCustomSpinEdit::WrapIntoBounds(Extended value, Extended low, Extended high) {
    const Extended period = high - low + ActiveSpinProperties()->InValueType(ActiveSpinProperties()->Increment());
    if (period <= 0) return std::clamp(value, low, high);
    if (value > high) return std::max(value - std::ceil((value - high) / period) * period, low);
    if (value < low) return std::min(value + std::ceil((low - value) / period) * period, high);
    return value;
}

bool TkvCustomSpinEdit::DoSpin(Integer buttonIndex) {
    bool changed = false;
    auto changeLock = LockedChangeEvents();
    Variant next;
    if (CheckEditing() && FindSpinValue(buttonIndex, next)) ApplySpinValue(next, changed);
    return changed;
}

void TkvCustomSpinEdit::ApplySpinValue(const Variant& value, bool& changed) {
    TkvCustomSpinEditProperties* properties = ActiveSpinProperties();
    const String oldText = InnerText();
    const Integer selStart = InnerSelStart(), selLength = InnerSelLength();
    FInternalValue = value;
    FTextTyped = false;
    {
        TkvUserChangingScope changing(this);
        InternalSetEditValue(SpinValueToEditValue(value), false);
    }
    const String newText = InnerText();
    changed = newText != oldText;
    if (!changed) return;
    SetModifiedAfterEnter(true);
    if (properties->KeepsSelectionOnSpin()) {
        SetInnerSelStart(selStart);
        SetInnerSelLength(selLength);
    } else {
        SetInnerSelStart(Integer(newText.size()));
        SetInnerSelLength(0);
    }
    if (properties->ImmediatePost() && IsBoundToData() && CanPostEditValue()) PostValue(true);
}

void TkvCustomSpinEdit::StopSpinning() {
    if (FSpinKeyState != 0) {
        FSpinKeyState = 0;
        RefreshMouseState();
    }
    FHeldButton = -1;
    FTimer.reset();
    if (GetCapture() == Handle()) ReleaseCapture();
}

Integer TkvCustomSpinEdit::SpinKeyButton(Word key) {
    switch (key) {
        case VK_DOWN:
            return kvSpinDown;
        case VK_UP:
            return kvSpinUp;
        case VK_NEXT:
            return kvSpinFastDown;
        case VK_PRIOR:
            return kvSpinFastUp;
        default:
            return -1;
    }
}

void TkvCustomSpinEdit::KeyDownHandler(Word& key, TShiftState shift) {
    TkvCustomSpinEditProperties* properties = ActiveSpinProperties();
    const Integer button = SpinKeyButton(key);
    const bool spinKey = button >= 0 && (!properties->UseCtrlIncrement() || (shift & Bit(ssCtrl)));
    if (spinKey) {
        FKeyTyping = false;
        if (DataBinding()->IsModified() || CheckEditing()) {
            FSpinKeyState = button + 1;
            RefreshMouseState();
            if (GetCapture() == Handle()) ReleaseCapture();
            DoSpin(button);
            key = 0;
        }
        return;
    }
    StopSpinning();
    FKeyTyping = key != VK_ESCAPE;
    if (!properties->CanEdit() && IsEditingKey(key, shift)) {
        DoUnhandledKeyDown(key, shift);
        key = 0;
        return;
    }
    TkvCustomMaskEdit::KeyDownHandler(key, shift);
}

void TkvCustomSpinEdit::KeyUpHandler(Word& key, TShiftState shift) {
    FKeyTyping = false;
    if (SpinKeyButton(key) >= 0) StopSpinning();
    TkvCustomMaskEdit::KeyUpHandler(key, shift);
}

void TkvCustomSpinEdit::KeyPress(char& key) {
    if (key == ',' || key == '.') key = FormatSettings().DecimalSeparator;
    const Byte b = Byte(key);
    if ((b >= 32 || b == 8) && !IsValidSpinChar(key)) {
        key = 0;
        MessageBeep(MB_OK);
        return;
    }
    if (b >= 32 || b == 8) FKeyTyping = true;
    TkvCustomMaskEdit::KeyPress(key);
}

void TkvCustomSpinEdit::EditModified(TObject* sender) {
    FTextTyped = FKeyTyping;
    TkvCustomMaskEdit::EditModified(sender);
    FKeyTyping = false;
}

void TkvCustomSpinEdit::CutToClipboard() {
    if (!ActiveSpinProperties()->CanEdit() && UserChanging()) return;
    TkvCustomMaskEdit::CutToClipboard();
}

void TkvCustomSpinEdit::PasteFromClipboard() {
    if (!ActiveSpinProperties()->CanEdit() && UserChanging()) return;
    TkvFlagScope typing(FKeyTyping, true);
    TkvCustomMaskEdit::PasteFromClipboard();
}

void TkvCustomSpinEdit::ButtonDown(Integer index) {
    TkvCustomMaskEdit::ButtonDown(index);
    if (FSpinKeyState == 0) DoSpin(index);
    if (ActiveSpinProperties()->ReadReadOnly() || !CanEditValue()) return;
    FHeldButton = index;
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetInterval(kFirstRepeatDelay);
    FTimer->SetOnTimer(TNotifyEvent::Of<&TkvCustomSpinEdit::TimerFired>(this));
}

void TkvCustomSpinEdit::ButtonUp(Integer index) {
    TkvCustomMaskEdit::ButtonUp(index);
    StopSpinning();
}

void TkvCustomSpinEdit::TimerFired(TObject*) {
    FTimer->SetInterval(kRepeatInterval);
    if (FHeldButton >= 0) DoSpin(FHeldButton);
}

// The repeat lasts while the mouse holds the button it started on.
void TkvCustomSpinEdit::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    StopSpinning();
    TkvCustomMaskEdit::MouseUp(button, shift, x, y);
}

void TkvCustomSpinEdit::MouseMove(TShiftState shift, Integer x, Integer y) {
    if (FHeldButton >= 0 && GetButtonAt({x, y}) != FHeldButton) StopSpinning();
    TkvCustomMaskEdit::MouseMove(shift, x, y);
}

void TkvCustomSpinEdit::DblClick() {
    StopSpinning();
    TkvCustomMaskEdit::DblClick();
}

void TkvCustomSpinEdit::FocusChanged() {
    StopSpinning();
    TkvCustomMaskEdit::FocusChanged();
}

bool TkvCustomSpinEdit::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (!CanHandleMouseWheel(shift)) return TkvCustomMaskEdit::DoMouseWheel(shift, wheelDelta, mousePos);
    DoSpin(wheelDelta < 0 ? kvSpinDown : kvSpinUp);
    return true;
}

void TkvCustomSpinEdit::ValueBoundsChanged() {
    TkvCustomSpinEditProperties* properties = ActiveSpinProperties();
    if (!properties->HasActiveBounds()) return;
    const Double current = Value().AsDouble();
    if (current < properties->ReadMinValue())
        SetValue(Variant(Double(properties->ReadMinValue())));
    else if (current > properties->ReadMaxValue())
        SetValue(Variant(Double(properties->ReadMaxValue())));
}

// --- TkvSpinEdit ---

void TkvSpinEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvSpinEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("Value", &E::PublishedValue, &E::WritePublishedValue).Stored(&E::StoresValue);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
}

bool TkvSpinEdit::StoresValue() const { return PublishedValue().AsDouble() != 0; }

// --- Unit start ---

void StartKvSpinEdit() {
    if (gSpinEditStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvSpinEditProperties::StaticClass(), LoadResString(scxSpinEditDescription));
    RegisterClasses({TkvSpinEdit::StaticClass(), TkvSpinEditProperties::StaticClass()});
}

void FinishKvSpinEdit() { --gSpinEditStartCount; }
