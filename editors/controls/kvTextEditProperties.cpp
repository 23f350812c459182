// kvTextEditProperties.cpp - the text properties: assigned-value flags, bounds, formats, display text and
// the check of a display value against the lookup items.
#include "editors/controls/kvTextEditProperties.h"

#include <algorithm>

#include "editors/controls/kvTextEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"

namespace {

KV_RESOURCESTRING(scxValueOutOfBounds, "Value out of bounds")
KV_RESOURCESTRING(scxConvertNumericValue, "Could not convert to numeric value")

// The button-area flags of text properties, and the flag edit buttons add.
constexpr Cardinal kTextButtonAreaFlags = 174;

TkvCustomTextEditLookupData* NewLookupData(TkvCustomTextEdit* edit) { return new TkvCustomTextEditLookupData(edit); }

bool IsStringVariant(const Variant& value) { return VarType(value) == varString || VarType(value) == varOleStr; }

}  // namespace

// --- Text helpers ---

String ChangeTextCase(const String& text, bool upper) {
    String result = text;
    for (size_t i = 0; i < result.size(); ++i) {
        const Byte b = Byte(result[i]);
        if (IsLeadByte(b) && i + 1 < result.size()) {
            ++i;  // the trail byte belongs to the character
            continue;
        }
        if (upper && b >= 'a' && b <= 'z') result[i] = Char(b - 32);
        if (!upper && b >= 'A' && b <= 'Z') result[i] = Char(b + 32);
    }
    return result;
}

bool SameTextIgnoringCase(const String& a, const String& b) {
    return a.size() == b.size() && ChangeTextCase(a, true) == ChangeTextCase(b, true);
}

Integer CharacterCount(const String& text) {
    Integer count = 0;
    for (size_t i = 0; i < text.size(); ++i, ++count)
        if (IsLeadByte(Byte(text[i])) && i + 1 < text.size()) ++i;
    return count;
}

Integer BytesOfCharacters(const String& text, Integer count) {
    size_t i = 0;
    for (Integer n = 0; n < count && i < text.size(); ++n)
        i += IsLeadByte(Byte(text[i])) && i + 1 < text.size() ? 2 : 1;
    return Integer(i);
}

void InsertThousandSeparators(String& text) {
    const String trimmedLeft = TrimLeft(text);
    const String leading = text.substr(0, text.size() - trimmedLeft.size());
    String body = TrimRight(trimmedLeft);
    const String trailing = trimmedLeft.substr(body.size());
    String exponent;
    const size_t e = body.find_first_of("Ee");
    if (e != String::npos) {
        exponent = body.substr(e);
        body.erase(e);
    }
    const Char separator = FormatSettings().ThousandSeparator;
    body.erase(std::remove(body.begin(), body.end(), separator), body.end());
    const size_t decimal = body.find(FormatSettings().DecimalSeparator);
    size_t i = decimal == String::npos ? body.size() : decimal;
    Integer digits = 0;
    auto isDigit = [](Char c) { return c >= '0' && c <= '9'; };
    while (i > 0) {
        --i;
        if (!isDigit(body[i])) continue;
        if (++digits == 3 && i > 0 && isDigit(body[i - 1])) {
            body.insert(i, 1, separator);
            digits = 0;
        }
    }
    text = leading + body + exponent + trailing;
}

// --- TkvTextEditPropertiesValues ---

HX_CLASS_IMPL_DESCRIBED(TkvTextEditPropertiesValues)

void TkvTextEditPropertiesValues::Describe(TClassInfoBuilder& b) {
    using V = TkvTextEditPropertiesValues;
    b.Property("DisplayFormat", &V::DisplayFormat, &V::WriteDisplayFormat).Stored(&V::StoresDisplayFormat);
    b.Property("EditFormat", &V::EditFormat, &V::WriteEditFormat).Stored(&V::StoresEditFormat);
    b.Property("MaxLength", &V::MaxLength, &V::WriteMaxLength).Stored(false);
    b.Property("MaxValue", &V::MaxValue, &V::WriteMaxValue).Stored(&V::StoresMaxValue);
    b.Property("MinValue", &V::MinValue, &V::WriteMinValue).Stored(&V::StoresMinValue);
}

TkvCustomTextEditProperties* TkvTextEditPropertiesValues::TextOwner() const {
    return static_cast<TkvCustomTextEditProperties*>(GetOwner());
}

void TkvTextEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvTextEditPropertiesValues*>(source);
    if (!other) return TkvCustomEditPropertiesValues::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    TkvCustomEditPropertiesValues::Assign(source);
    WriteDisplayFormat(other->FDisplayFormat);
    WriteEditFormat(other->FEditFormat);
    WriteMaxLength(other->FMaxLength);
    WriteMaxValue(other->FMaxValue);
    WriteMinValue(other->FMinValue);
}

void TkvTextEditPropertiesValues::Reset() {
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    TkvCustomEditPropertiesValues::Reset();
    WriteDisplayFormat(false);
    WriteEditFormat(false);
    WriteMaxLength(false);
    WriteMaxValue(false);
    WriteMinValue(false);
}

void TkvTextEditPropertiesValues::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    Changed();
}

void TkvTextEditPropertiesValues::WriteMaxLength(bool value) {
    if (FMaxLength == value) return;
    FMaxLength = value;
    TextOwner()->MaxLengthChanged();
}

bool TkvTextEditPropertiesValues::StoresDisplayFormat() const {
    return FDisplayFormat && TextOwner()->DisplayFormat().empty();
}

bool TkvTextEditPropertiesValues::StoresEditFormat() const { return FEditFormat && TextOwner()->EditFormat().empty(); }
bool TkvTextEditPropertiesValues::StoresMaxValue() const { return FMaxValue && TextOwner()->MaxValue() == 0; }
bool TkvTextEditPropertiesValues::StoresMinValue() const { return FMinValue && TextOwner()->MinValue() == 0; }

// --- TkvCustomTextEditProperties ---

HX_CLASS_IMPL(TkvCustomTextEditProperties)

const TkvEditPropertiesClass& TkvCustomTextEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomTextEditProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvCustomTextEditProperties::TkvCustomTextEditProperties(TPersistent* owner)
    : TkvCustomTextEditProperties(owner, &NewPropertiesValues<TkvTextEditPropertiesValues>) {}

TkvCustomTextEditProperties::TkvCustomTextEditProperties(TPersistent* owner,
                                                         TkvEditPropertiesValuesFactory assignedValuesClass)
    : TkvCustomEditProperties(owner, assignedValuesClass), FLookupItems(std::make_unique<TStringList>()) {
    FLookupItems->OnChange = TNotifyEvent::Of<&TkvCustomTextEditProperties::LookupItemsChanged>(this);
    GetFormatController().AddListener(this);
}

TkvCustomTextEditProperties::~TkvCustomTextEditProperties() {
    GetFormatController().RemoveListener(this);
    FLookupItems->OnChange = nullptr;
}

TClass TkvCustomTextEditProperties::GetEditClass() const { return TkvTextEdit::StaticClass(); }

TkvCustomTextEditProperties::TLookupDataFactory TkvCustomTextEditProperties::GetLookupDataClass() const {
    return &NewLookupData;
}

// --- Accessors ---

void TkvCustomTextEditProperties::WriteCharCase(TEditCharCase value) { SetAndChange(FCharCase, value); }

String TkvCustomTextEditProperties::DisplayFormat() const {
    if (TextAssignedValues()->FDisplayFormat) return FDisplayFormatValue;
    String text;
    if (IkvEditDefaultValuesProvider* provider = DefaultValuesProvider()) {
        provider->GetDefaultDisplayFormat(text);
        if (!text.empty()) return text;
    }
    GetDefaultDisplayFormat(text);
    return text;
}

void TkvCustomTextEditProperties::WriteDisplayFormat(const String& value) {
    if (TextAssignedValues()->FDisplayFormat && value == FDisplayFormatValue) return;
    TextAssignedValues()->FDisplayFormat = true;
    FDisplayFormatValue = value;
    Changed();
}

String TkvCustomTextEditProperties::EditFormat() const {
    bool handlerFormat = false, handlerText = false;
    String format;
    GetEditFormatInfo(handlerFormat, handlerText, format, nullptr);
    return format;
}

void TkvCustomTextEditProperties::WriteEditFormat(const String& value) {
    if (TextAssignedValues()->FEditFormat && value == FEditFormatValue) return;
    TextAssignedValues()->FEditFormat = true;
    FEditFormatValue = value;
    Changed();
}

Integer TkvCustomTextEditProperties::MaxLength() const {
    return TextAssignedValues()->FMaxLength ? FMaxLengthValue : GetDefaultMaxLength();
}

void TkvCustomTextEditProperties::WriteMaxLength(Integer value) {
    value = std::max(value, 0);
    if (TextAssignedValues()->FMaxLength && value == FMaxLengthValue) return;
    TextAssignedValues()->FMaxLength = true;
    FMaxLengthValue = value;
    MaxLengthChanged();
}

Integer TkvCustomTextEditProperties::GetDefaultMaxLength() const {
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider ? provider->GetDefaultMaxLength() : 0;
}

Double TkvCustomTextEditProperties::MaxValue() const {
    if (TextAssignedValues()->FMaxValue) return FMaxValueValue;
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider ? Double(provider->GetDefaultMaxValue()) : 0.0;
}

void TkvCustomTextEditProperties::WriteMaxValue(Double value) {
    if (TextAssignedValues()->FMinValue && value < FMinValueValue) value = FMinValueValue;
    if (TextAssignedValues()->FMaxValue && value == FMaxValueValue) return;
    TextAssignedValues()->FMaxValue = true;
    FMaxValueValue = value;
    Changed();
}

Double TkvCustomTextEditProperties::MinValue() const {
    if (TextAssignedValues()->FMinValue) return FMinValueValue;
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider ? Double(provider->GetDefaultMinValue()) : 0.0;
}

void TkvCustomTextEditProperties::WriteMinValue(Double value) {
    if (TextAssignedValues()->FMaxValue && value > FMaxValueValue) value = FMaxValueValue;
    if (TextAssignedValues()->FMinValue && value == FMinValueValue) return;
    TextAssignedValues()->FMinValue = true;
    FMinValueValue = value;
    Changed();
}

void TkvCustomTextEditProperties::WriteMarkFoundText(bool value) {
    if (value == FMarkFoundText) return;
    FMarkFoundText = value;
    if (GetEditingStyle() == tesFixedList) Changed();
}

void TkvCustomTextEditProperties::ClampToBounds(const Variant& value, Variant& result) {
    result = value;
    const Double maxValue = MaxValue(), minValue = MinValue();
    if (!IsNumericVariant(value) || !(maxValue > minValue)) return;
    if (CompareVariants(value, Variant(minValue)) < 0) result = Variant(minValue);
    if (CompareVariants(value, Variant(maxValue)) > 0) result = Variant(maxValue);
}

void TkvCustomTextEditProperties::FormatChanged() {
    TkvFlagScope changing(FFormatChanging, true);
    Changed();
}

// --- Display values ---

void TkvCustomTextEditProperties::ApplyCharCase(String& text, TEditCharCase charCase) {
    if (charCase != ecNormal) text = ChangeTextCase(text, charCase == ecUpperCase);
}

void TkvCustomTextEditProperties::ApplyDisplayTextMode(String& text) const {
    if (FEchoMode == eemPassword) {
        text = String(size_t(CharacterCount(text)), FPasswordChar ? FPasswordChar : '*');
        return;
    }
    ApplyCharCase(text, FCharCase);
}

bool TkvCustomTextEditProperties::IsLookupItem(const String& text) const {
    for (Integer i = 0; i < FLookupItems->Count(); ++i)
        if (SameTextIgnoringCase(FLookupItems->Get(i), text)) return true;
    return false;
}

bool TkvCustomTextEditProperties::IsDisplayValueValid(Variant& displayValue, bool) {
    String text = VarToStr(displayValue);
    const TkvTextEditingStyle style = GetEditingStyle();
    const bool fromList = style == tesEditFixedList || style == tesFixedList;
    if (!text.empty() && fromList && UseLookupData() && !IsLookupItem(text)) return false;
    ApplyCharCase(text, FCharCase);
    displayValue = Variant(text);
    return true;
}

bool TkvCustomTextEditProperties::CanFormatValue(const Variant& value) const {
    return CanFormatValueFocused(value, false);
}

bool TkvCustomTextEditProperties::CanFormatValueFocused(const Variant& value, bool focused) const {
    if (VarIsNull(value) || !IsStringVariant(value)) return true;
    Variant copy = value;
    return const_cast<TkvCustomTextEditProperties*>(this)->IsDisplayValueValid(copy, focused);
}

void TkvCustomTextEditProperties::FormatValueForDisplay(const Variant& value, bool focused, Variant& result) {
    const Variant copy = value;
    if (CanFormatValueFocused(copy, focused))
        PrepareDisplayValue(copy, result, focused);
    else if (IsDateTimeVariant(copy))
        result = Variant(DateTimeToStr(copy.AsDate()));
    else
        result = Variant(VarToStr(copy));
}

void TkvCustomTextEditProperties::GetDisplayText(const Variant& value, bool, WideString& text) {
    String display;
    if (UseUnformattedDisplayText()) {
        display = VarToStr(value);
    } else {
        Variant formatted;
        FormatValueForDisplay(value, false, formatted);
        display = VarToStr(formatted);
    }
    ApplyDisplayTextMode(display);
    text = AnsiToWide(display);
}

bool TkvCustomTextEditProperties::CompareDisplayValues(const Variant& value1, const Variant& value2) {
    WideString text1, text2;
    GetDisplayText(value1, false, text1);
    GetDisplayText(value2, false, text2);
    return text1 == text2;
}

Cardinal TkvCustomTextEditProperties::GetButtonAreaFlags() const {
    return kTextButtonAreaFlags | (Buttons()->Count() > 0 ? efButtons : 0);
}

void TkvCustomTextEditProperties::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    if (!IsNumericKind()) {
        displayValue = Variant(VarToStr(editValue));
        return;
    }
    if (IsNullOrEmptyStringVariant(editValue)) {
        displayValue = Variant(String());
        return;
    }
    if (!IsNumericVariant(editValue) && !IsStringVariant(editValue))
        throw EConvertError(LoadLocalizedResString(scxConvertNumericValue));
    if (!focused) {
        const String format = DisplayFormat();
        displayValue =
            format.empty() ? Variant(VarToStr(editValue)) : Variant(FormatFloat(format, editValue.AsDouble()));
        return;
    }
    bool handlerFormat = false, handlerText = false;
    String format;
    GetEditFormatInfo(handlerFormat, handlerText, format, nullptr);
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    const Integer precision = provider ? provider->GetDefaultPrecision() : 15;
    double number = 0;
    String text = VarToStr(editValue);
    if (handlerFormat) {
        if (TextToFloat(text, number))
            text = FloatToStrF(number, ffFixed, precision, FormatSettings().CurrencyDecimals);
    } else if (!format.empty()) {
        text = FormatFloat(format, editValue.AsDouble());
    } else {
        if (TextToFloat(text, number)) text = FloatToStrF(number, ffGeneral, precision, 0);
        if (UsesThousandSeparator(false)) InsertThousandSeparators(text);
    }
    displayValue = Variant(text);
}

void TkvCustomTextEditProperties::GetEditFormatInfo(bool& handlerFormat,
                                                    bool& handlerText,
                                                    String& format,
                                                    TkvCustomEdit* edit) const {
    handlerFormat = handlerText = false;
    format.clear();
    if (TextAssignedValues()->FEditFormat) {
        format = FEditFormatValue;
        return;
    }
    IkvEditDefaultValuesProvider* provider = DefaultValuesProvider();
    if ((!edit || !edit->IsInplace()) && provider && provider->HasSetTextHandler()) {
        handlerText = true;
        return;
    }
    if (provider) {
        provider->GetDefaultEditFormat(format);
        if (!format.empty()) return;
    }
    if (TextAssignedValues()->FDisplayFormat) {
        format = FDisplayFormatValue;
    } else if (provider) {
        provider->GetDefaultDisplayFormat(format);
        if (format.empty())
            handlerFormat = !(GetSupportedOperations() & esoCurrency) && provider->HasDisplayFormatHandler();
    }
    if (!FUseDisplayFormatWhenEditing) format.clear();
}

// --- Validation ---

void TkvCustomTextEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                       String& errorText,
                                                       bool& error,
                                                       TkvCustomEdit* edit) {
    if (IsNumericKind() && MaxValue() > MinValue()) CheckValueBounds(displayValue, errorText, edit, error);
    TkvCustomEditProperties::ValidateDisplayValue(displayValue, errorText, error, edit);
}

// Bounds are inclusive; an empty text (no number) passes.
void TkvCustomTextEditProperties::CheckValueBounds(Variant& displayValue,
                                                   String& errorText,
                                                   TkvCustomEdit* edit,
                                                   bool& error) {
    auto* textEdit = dynamic_cast<TkvCustomTextEdit*>(edit);
    if (!textEdit) return;
    Variant value;
    textEdit->DisplayToEditValue(displayValue, value, textEdit->IsEditFocused());
    if (!IsNumericVariant(value) && !IsDateTimeVariant(value)) return;
    if (CompareVariants(value, Variant(MinValue())) >= 0 && CompareVariants(value, Variant(MaxValue())) <= 0) return;
    error = true;
    errorText = LoadLocalizedResString(scxValueOutOfBounds);
}

// --- Copying and streaming ---

void TkvCustomTextEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomTextEditProperties*>(source);
    if (!other) return TkvCustomEditProperties::Assign(source);
    CopyInUpdate([&] {
        TkvCustomEditProperties::Assign(source);
        WriteCharCase(other->CharCase());
        WriteEchoMode(other->EchoMode());
        WriteMarkFoundText(other->MarkFoundText());
        WriteEditingDisabled(other->EditingDisabled());
        WriteHideSelection(other->HideSelection());
        FImmediateUpdateText = other->FImmediateUpdateText;
        WriteExactLookupMatch(other->ExactLookupMatch());
        FAlwaysValidChars = other->FAlwaysValidChars;
        WriteLookupItemsSorted(false);
        FLookupItems->Assign(other->LookupItems());
        WriteLookupItemsSorted(other->LookupItemsSorted());
        TkvTextEditPropertiesValues* mine = TextAssignedValues();
        TkvTextEditPropertiesValues* theirs = other->TextAssignedValues();
        mine->FDisplayFormat = false;
        if (theirs->FDisplayFormat) WriteDisplayFormat(other->FDisplayFormatValue);
        mine->FEditFormat = false;
        if (theirs->FEditFormat) WriteEditFormat(other->FEditFormatValue);
        mine->FMaxLength = false;
        if (theirs->FMaxLength) WriteMaxLength(other->FMaxLengthValue);
        mine->FMaxValue = false;
        if (theirs->FMaxValue) WriteMaxValue(other->FMaxValueValue);
        mine->FMinValue = false;
        if (theirs->FMinValue) WriteMinValue(other->FMinValueValue);
        WriteOEMConvert(other->OEMConvert());
        WriteImeMode(other->ImeMode());
        WriteImeName(other->ImeName());
        WritePasswordChar(other->PasswordChar());
        WriteUseDisplayFormatWhenEditing(other->UseDisplayFormatWhenEditing());
        OnNewLookupDisplayText = other->OnNewLookupDisplayText;
    });
}

// Forms of an older layout stored the display-format flag under its own name.
void TkvCustomTextEditProperties::DefineProperties(TFiler* filer) {
    TkvCustomEditProperties::DefineProperties(filer);
    filer->DefineProperty(
        "IsDisplayFormatAssigned", [this](TReader* reader) { ReadIsDisplayFormatAssigned(reader); }, nullptr, false);
}

void TkvCustomTextEditProperties::ReadIsDisplayFormatAssigned(TReader* reader) {
    TextAssignedValues()->WriteDisplayFormat(reader->ReadBoolean());
}

// --- TkvTextEditProperties ---

HX_CLASS_IMPL_DESCRIBED(TkvTextEditProperties)

const TkvEditPropertiesClass& TkvTextEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvTextEditProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

void TkvTextEditProperties::Describe(TClassInfoBuilder& b) {
    using P = TkvCustomTextEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("BeepOnError", &B::BeepOnError, &B::SetBeepOnError).Default(0);
    b.Property("CharCase", &P::CharCase, &P::WriteCharCase).Default(ecNormal);
    b.Property("EchoMode", &P::EchoMode, &P::WriteEchoMode).Default(eemNormal);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("LookupItems", &P::PublishedLookupItems, &P::WriteLookupItems);
    b.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::WriteLookupItemsSorted).Default(0);
    b.Property("MaxLength", &P::MaxLength, &P::WriteMaxLength).Stored(&P::StoresMaxLength);
    b.Property("OEMConvert", &P::OEMConvert, &P::WriteOEMConvert).Default(0);
    b.Property("PasswordChar", &P::PasswordChar, &P::WritePasswordChar).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText, &P::OnNewLookupDisplayText);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}
