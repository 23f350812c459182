// kvCurrencyEdit.cpp - the currency editor: number conversion, display values, typed characters and the
// unit's start.
#include "editors/controls/kvCurrencyEdit.h"

#include <algorithm>
#include <cmath>

#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"

namespace {

KV_RESOURCESTRING(scxCurrencyEditDescription, "CurrencyEdit|Represents an editor enabling editing currency data")

Integer gCurrencyEditStartCount = 0;

// A text whose mantissa has a digit other than 0 must not come out as 0 (an underflow).
bool HasNonZeroMantissa(const String& text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') return false;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// The edit format (or a set-text handler) decides what may be typed instead of the number rules.
bool HasEditFormat(const TkvCustomTextEditProperties* properties, TkvCustomEdit* edit) {
    bool handlerFormat = false, handlerText = false;
    String format;
    properties->GetEditFormatInfo(handlerFormat, handlerText, format, edit);
    return !format.empty() || handlerText;
}

}  // namespace

bool TextToNumber(const String& text, Double& value) {
    String plain;
    const Char separator = FormatSettings().ThousandSeparator;
    for (char c : text)
        if (c != separator) plain += c;
    Double number = 0;
    const bool fits = TextToFloat(plain, number) && std::isfinite(number) &&
                      (number == 0 ? !HasNonZeroMantissa(plain) : std::fabs(number) <= 1.7E+308);
    value = fits ? number : 0;
    return fits;
}

// --- TkvCustomCurrencyEditProperties ---

HX_CLASS_IMPL(TkvCustomCurrencyEditProperties)

const TkvEditPropertiesClass& TkvCustomCurrencyEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomCurrencyEditProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvCustomCurrencyEditProperties::TkvCustomCurrencyEditProperties(TPersistent* owner)
    : TkvCustomTextEditProperties(owner) {
    SetValidateOnEnter(true);
}

TClass TkvCustomCurrencyEditProperties::GetEditClass() const { return TkvCurrencyEdit::StaticClass(); }

Integer TkvCustomCurrencyEditProperties::GetValueSourceKind(bool focused) const {
    if (focused) return 0;
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider && provider->HasSetTextHandler() ? 1 : 0;
}

void TkvCustomCurrencyEditProperties::GetDefaultDisplayFormat(String& text) const {
    text = GetFormatController().CurrencyDisplayFormat();
}

bool TkvCustomCurrencyEditProperties::IsDisplayValueValid(Variant& displayValue, bool editFocused) {
    if (!editFocused || HasEditFormat(this, nullptr)) return true;
    try {
        Double number = 0;
        return TextToNumber(VarToStr(displayValue), number);
    } catch (const Exception&) {
        return false;
    }
}

void TkvCustomCurrencyEditProperties::PrepareDisplayValue(const Variant& editValue,
                                                          Variant& displayValue,
                                                          bool focused) {
    if (IsNullOrEmptyStringVariant(editValue)) {
        if (focused)
            displayValue = Variant(String());
        else if (FNullable)
            displayValue = Variant(FNullString);
        else
            TkvCustomTextEditProperties::PrepareDisplayValue(Variant(Double(0)), displayValue, false);
        return;
    }
    try {
        TkvCustomTextEditProperties::PrepareDisplayValue(editValue, displayValue, focused);
    } catch (const EConvertError&) {
        displayValue = focused ? Variant(String()) : editValue;
    } catch (const EVariantError&) {
        displayValue = focused ? Variant(String()) : editValue;
    }
}

void TkvCustomCurrencyEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                           String& errorText,
                                                           bool& error,
                                                           TkvCustomEdit* edit) {
    error = false;
    TkvCustomTextEditProperties::ValidateDisplayValue(displayValue, errorText, error, edit);
}

void TkvCustomCurrencyEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomCurrencyEditProperties*>(source);
    if (!other) return TkvCustomTextEditProperties::Assign(source);
    CopyInUpdate([&] {
        TkvCustomTextEditProperties::Assign(source);
        FDecimalPlaces = other->FDecimalPlaces;
        WriteNullable(other->Nullable());
        WriteNullString(other->NullString());
        WriteUseThousandSeparator(other->UseThousandSeparator());
    });
}

// --- TkvCurrencyEditProperties ---

HX_CLASS_IMPL_DESCRIBED(TkvCurrencyEditProperties)

const TkvEditPropertiesClass& TkvCurrencyEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCurrencyEditProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

void TkvCurrencyEditProperties::Describe(TClassInfoBuilder& b) {
    using C = TkvCustomCurrencyEditProperties;
    using P = TkvCustomTextEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("DecimalPlaces", &C::DecimalPlaces, &C::WriteDecimalPlaces).Default(2);
    b.Property("DisplayFormat", &P::DisplayFormat, &P::WriteDisplayFormat).Stored(&P::StoresDisplayFormat);
    b.Property("EchoMode", &P::EchoMode, &P::WriteEchoMode).Default(eemNormal);
    b.Property("EditFormat", &P::EditFormat, &P::WriteEditFormat).Stored(&P::StoresEditFormat);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("MaxValue", &P::MaxValue, &P::WriteMaxValue).Stored(&P::StoresMaxValue);
    b.Property("MinValue", &P::MinValue, &P::WriteMinValue).Stored(&P::StoresMinValue);
    b.Property("Nullable", &C::Nullable, &C::WriteNullable).Default(1);
    b.Property("NullString", &C::NullString, &C::WriteNullString);
    b.Property("PasswordChar", &P::PasswordChar, &P::WritePasswordChar).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("UseDisplayFormatWhenEditing", &P::UseDisplayFormatWhenEditing, &P::WriteUseDisplayFormatWhenEditing)
        .Default(0);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    b.Property("UseThousandSeparator", &C::UseThousandSeparator, &C::WriteUseThousandSeparator).Default(0);
    // The stream default differs from the constructor's True, so True is always written.
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- TkvCustomCurrencyEdit ---

HX_COMPONENT_IMPL(TkvCustomCurrencyEdit)
HX_COMPONENT_IMPL(TkvCurrencyEdit)

const TkvEditClasses& TkvCustomCurrencyEdit::CurrencyEditClasses() {
    static const TkvEditClasses kClasses{&TkvCurrencyEditProperties::Class(), &NewInnerTextEdit};
    return kClasses;
}

// The component's name never becomes a number's text.
TkvCustomCurrencyEdit::TkvCustomCurrencyEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomTextEdit(owner, classes) {
    SetControlStyle(ControlStyle() & ~Bit(csSetCaption));
}

Double TkvCustomCurrencyEdit::Value() {
    const Variant value = EditValue();
    if (VarIsNull(value)) return 0;
    const bool isText = VarType(value) == varString || VarType(value) == varOleStr;
    if (isText && StrToCurrDef(VarToStr(value), Currency()) == Currency()) return 0;
    return value.AsDouble();
}

void TkvCustomCurrencyEdit::SetValue(Double value) {
    TkvCustomCurrencyEditProperties* properties = ActiveCurrencyProperties();
    if (properties->MaxValue() > properties->MinValue())
        value = std::min(std::max(value, properties->MinValue()), properties->MaxValue());
    SetEditValueIfAllowed(Variant(value));
}

void TkvCustomCurrencyEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool) {
    TkvCustomCurrencyEditProperties* properties = ActiveCurrencyProperties();
    const String text = VarToStr(displayValue);
    Double number = 0;
    if (!text.empty() && text != properties->NullString() && TextToNumber(text, number))
        editValue = Variant(number);
    else
        editValue = properties->Nullable() ? Variant(Null) : Variant(Currency());
}

// Each keystroke must leave a complete number with no more decimals than allowed; a lone leading minus
// may start one.
bool TkvCustomCurrencyEdit::IsValidChar(char ch) {
    TkvCustomCurrencyEditProperties* properties = ActiveCurrencyProperties();
    if (HasEditFormat(properties, this)) return true;
    const TFormatSettings& format = FormatSettings();
    const bool allowed = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'E' || ch == 'e' ||
                         ch == format.DecimalSeparator ||
                         (properties->UseThousandSeparator() && ch == format.ThousandSeparator);
    if (!allowed) return false;
    String text;
    GetDisplayText(text);
    const size_t start = std::min(size_t(std::max(InnerSelStart(), 0)), text.size());
    const size_t length = std::min(size_t(std::max(InnerSelLength(), 0)), text.size() - start);
    text.erase(start, length);
    if (ch == '-' && text.empty()) return true;
    text.insert(start, 1, ch);
    const size_t point = text.find(format.DecimalSeparator);
    if (point != String::npos) {
        const size_t exponent = text.find_first_of("eE", point + 1);
        const size_t decimals = (exponent == String::npos ? text.size() : exponent) - point - 1;
        if (Integer(decimals) > properties->DecimalPlaces()) return false;
    }
    Double number = 0;
    return TextToNumber(text, number);
}

void TkvCustomCurrencyEdit::KeyPress(char& key) {
    TkvCustomCurrencyEditProperties* properties = ActiveCurrencyProperties();
    const TFormatSettings& format = FormatSettings();
    const bool thousandSeparator = properties->UseThousandSeparator() && key == format.ThousandSeparator;
    if (!thousandSeparator && (key == ',' || key == '.')) key = format.DecimalSeparator;
    if (Byte(key) > 31 && !IsValidChar(key)) {
        key = 0;
        MessageBeep(MB_OK);
    }
    if (key != 0) TkvCustomTextEdit::KeyPress(key);
}

void TkvCustomCurrencyEdit::PasteFromClipboard() {
    if (CanEditValue()) TkvCustomTextEdit::PasteFromClipboard();
}

void TkvCustomCurrencyEdit::PropertiesChanged(TObject* sender) {
    if (!IsEditFocused()) SynchronizeDisplayValue();
    TkvCustomTextEdit::PropertiesChanged(sender);
}

// --- TkvCurrencyEdit ---

void TkvCurrencyEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvCurrencyEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("Value", &E::PublishedValue, &E::SetValue).Stored(false);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
}

// --- Unit start ---

void StartKvCurrencyEdit() {
    if (gCurrencyEditStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvCurrencyEditProperties::StaticClass(),
                                         LoadResString(scxCurrencyEditDescription));
    RegisterClasses({TkvCurrencyEdit::StaticClass(), TkvCurrencyEditProperties::StaticClass()});
}

void FinishKvCurrencyEdit() { --gCurrencyEditStartCount; }
