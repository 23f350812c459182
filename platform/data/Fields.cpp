// Fields.cpp - field properties and the conversions between stored values and their As... forms.
// Values are kept as 64-bit integers (Booleans 0 and 1), doubles (dates as day numbers), texts or bytes.
#include "platform/data/Fields.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/data/DataSet.h"
#include "platform/data/DbConsts.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_COMPONENT_IMPL(TField)
HX_COMPONENT_IMPL(TStringField)
HX_COMPONENT_IMPL(TWideStringField)
HX_CLASS_IMPL_DESCRIBED(TNumericField)
HX_COMPONENT_IMPL(TIntegerField)
HX_COMPONENT_IMPL(TSmallintField)
HX_COMPONENT_IMPL(TWordField)
HX_COMPONENT_IMPL(TAutoIncField)
HX_COMPONENT_IMPL(TLargeintField)
HX_COMPONENT_IMPL(TFloatField)
HX_COMPONENT_IMPL(TCurrencyField)
HX_COMPONENT_IMPL(TBCDField)
HX_COMPONENT_IMPL(TFMTBCDField)
HX_COMPONENT_IMPL(TBooleanField)
HX_COMPONENT_IMPL(TDateTimeField)
HX_COMPONENT_IMPL(TDateField)
HX_COMPONENT_IMPL(TTimeField)
HX_COMPONENT_IMPL(TBlobField)
HX_COMPONENT_IMPL(TMemoField)
HX_COMPONENT_IMPL(TGraphicField)
HX_COMPONENT_IMPL(TAggregateField)

namespace {

const String* TextOf(const TDbValue& value) {
    if (const auto* text = std::get_if<String>(&value)) return text;
    if (const auto* bytes = std::get_if<TDbBlob>(&value)) return &bytes->Bytes;
    return nullptr;
}

}  // namespace

// ---- TField

TField::TField(TComponent* owner) : TComponent(owner) {}

TField::TField(TComponent* owner, TFieldType type, Integer size) : TComponent(owner), FDataType(type), FSize(size) {}

TField::~TField() {
    if (FDataSet) FDataSet->RemoveField(this);
}

void TField::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TField::Alignment, &TField::SetAlignment).Default(taLeftJustify);
    b.Property("DisplayLabel", &TField::FDisplayLabel, &TField::SetDisplayLabel);
    b.Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth);
    b.Property("EditMask", &TField::FEditMask, &TField::SetEditMask);
    b.Property("FieldKind", &TField::FFieldKind, &TField::SetFieldKind).Default(fkData);
    b.Property("FieldName", &TField::FFieldName, &TField::SetFieldName);
    b.Property("Index", &TField::Index, &TField::SetIndex).Stored(false);
    b.Property("KeyFields", &TField::FKeyFields, &TField::SetKeyFields);
    b.Property("LookupDataSet", &TField::FLookupDataSet, &TField::SetLookupDataSet);
    b.Property("LookupKeyFields", &TField::FLookupKeyFields, &TField::SetLookupKeyFields);
    b.Property("LookupResultField", &TField::FLookupResultField, &TField::SetLookupResultField);
    b.Property("ReadOnly", &TField::FReadOnly, &TField::SetReadOnly).Default(false);
    b.Property("Required", &TField::FRequired, &TField::SetRequired).Default(false);
    b.Property("Size", &TField::FSize, &TField::SetSize).Default(0);
    b.Property("Visible", &TField::FVisible, &TField::SetVisible).Default(true);
    b.Property("OnChange", &TField::OnChange, &TField::OnChange);
    b.Property("OnGetText", &TField::OnGetText, &TField::OnGetText);
    b.Property("OnSetText", &TField::OnSetText, &TField::OnSetText);
    b.Property("OnValidate", &TField::OnValidate, &TField::OnValidate);
}

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet) return;
    if (FDataSet) FDataSet->CheckInactive();
    if (dataSet) dataSet->CheckInactive();
    if (FDataSet) FDataSet->RemoveField(this);
    if (dataSet) dataSet->AddField(this);
}

void TField::PropertyChanged(bool layout) {
    if (FDataSet && layout) FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetFieldName(const String& name) {
    FFieldName = name;
    if (FDataSet) FDataSet->FFields.Changed();
}

void TField::SetDisplayLabel(const String& label) {
    FDisplayLabel = label == FFieldName ? String() : label;
    PropertyChanged(true);
}

Integer TField::DisplayWidth() const {
    if (FDisplayWidth > 0) return FDisplayWidth;
    return StorageOf(FDataType) == fsText && FSize > 0 ? FSize : 10;
}

void TField::SetDisplayWidth(Integer width) {
    FDisplayWidth = width;
    PropertyChanged(true);
}

void TField::SetVisible(bool visible) {
    if (FVisible == visible) return;
    FVisible = visible;
    PropertyChanged(true);
}

Integer TField::Index() const { return FDataSet ? FDataSet->Fields().IndexOf(this) : -1; }

void TField::SetIndex(Integer index) {
    if (FDataSet) FDataSet->MoveField(this, index);
}

bool TField::CanModify() const {
    return !FReadOnly && (FFieldKind == fkData || FFieldKind == fkInternalCalc) && FDataSet && FDataSet->CanModify();
}

TDbValue TField::Data() const { return StoredData(); }

const TDbValue& TField::StoredData() const {
    static const TDbValue kNull;
    return FDataSet ? FDataSet->GetFieldData(this) : kNull;
}

void TField::SetData(const TDbValue& value) {
    if (!FDataSet) DatabaseError(SNotEditing, {}, this);
    FDataSet->SetFieldData(this, value);
}

Variant TField::Value() const { return VariantOfValue(FDataType, StoredData()); }

void TField::SetValue(const Variant& value) { SetData(ValueOfVariant(value)); }

bool TField::IsNull() const { return std::holds_alternative<TDbNull>(StoredData()); }

bool TField::IsDateType() const {
    return FDataType == Db::ftDate || FDataType == Db::ftTime || FDataType == Db::ftDateTime ||
           FDataType == ftTimeStamp;
}

void TField::AccessError(const char* typeName) const { DatabaseError(SFieldAccessError, {DisplayName(), typeName}); }

String TField::AsString() const {
    const TDbValue& value = StoredData();
    if (const String* text = TextOf(value)) return *text;
    if (const auto* number = std::get_if<Int64>(&value)) return IntToStr(*number);
    const auto* real = std::get_if<Double>(&value);
    if (!real) return String();
    switch (FDataType) {
        case Db::ftDate:
            return DateToStr(*real);
        case Db::ftTime:
            return TimeToStr(*real);
        case Db::ftDateTime:
        case ftTimeStamp:
            return DateTimeToStr(*real);
        default:
            return FloatToStr(*real);
    }
}

void TField::SetAsString(const String& value) {
    const TFieldStorage storage = StorageOf(FDataType);
    if (storage == fsText) return SetData(value);
    if (storage == fsBytes) return SetData(TDbBlob{value});
    if (value.empty()) return Clear();
    if (storage == fsInteger) return SetAsInt64(StrToInt64(value));
    switch (FDataType) {
        case Db::ftDate:
            return SetAsDateTime(StrToDate(value));
        case Db::ftTime:
            return SetAsDateTime(StrToTime(value));
        case Db::ftDateTime:
        case ftTimeStamp:
            return SetAsDateTime(StrToDateTime(value));
        default:
            return SetAsFloat(StrToFloat(value));
    }
}

Integer TField::AsInteger() const {
    const Int64 value = GetAsInt64();
    if (value < INT32_MIN || value > INT32_MAX)
        DatabaseError(SFieldRangeError, {IntToStr(value), DisplayName(), IntToStr(INT32_MIN), IntToStr(INT32_MAX)});
    return Integer(value);
}

Int64 TField::GetAsInt64() const {
    const TDbValue& value = StoredData();
    if (std::holds_alternative<TDbNull>(value)) return 0;
    if (FDataType != ftBoolean)
        if (const auto* number = std::get_if<Int64>(&value)) return *number;
    if (const auto* real = std::get_if<Double>(&value); real && !IsDateType()) return Round(*real);
    if (const auto* text = std::get_if<String>(&value)) return StrToInt64(*text);
    AccessError("Integer");
}

void TField::SetAsInt64(Int64 value) {
    const TFieldStorage storage = StorageOf(FDataType);
    if (storage == fsInteger && FDataType != ftBoolean) return SetData(value);
    if (storage == fsFloat && !IsDateType()) return SetData(double(value));
    if (storage == fsText) return SetData(IntToStr(value));
    AccessError("Integer");
}

double TField::AsFloat() const {
    const TDbValue& value = StoredData();
    if (std::holds_alternative<TDbNull>(value)) return 0;
    if (const auto* real = std::get_if<Double>(&value); real && !IsDateType()) return *real;
    if (const auto* number = std::get_if<Int64>(&value); number && FDataType != ftBoolean) return double(*number);
    if (const auto* text = std::get_if<String>(&value)) return StrToFloat(*text);
    AccessError("Float");
}

void TField::SetAsFloat(double value) {
    const TFieldStorage storage = StorageOf(FDataType);
    if (storage == fsFloat && !IsDateType()) return SetData(value);
    if (storage == fsText) return SetData(FloatToStr(value));
    AccessError("Float");
}

bool TField::AsBoolean() const {
    const TDbValue& value = StoredData();
    if (std::holds_alternative<TDbNull>(value)) return false;
    if (FDataType == ftBoolean) return std::get<Int64>(value) != 0;
    if (const auto* text = std::get_if<String>(&value))
        return !text->empty() && std::strchr("TtYy", (*text)[0]) != nullptr;
    AccessError("Boolean");
}

void TField::SetAsBoolean(bool value) {
    if (FDataType == ftBoolean) return SetData(Int64(value));
    if (StorageOf(FDataType) == fsText) return SetData(String(value ? "True" : "False"));
    AccessError("Boolean");
}

TDateTime TField::AsDateTime() const {
    const TDbValue& value = StoredData();
    if (std::holds_alternative<TDbNull>(value)) return 0;
    if (IsDateType()) return std::get<Double>(value);
    if (const auto* text = std::get_if<String>(&value)) return StrToDateTime(*text);
    AccessError("DateTime");
}

void TField::SetAsDateTime(TDateTime value) {
    if (IsDateType()) return SetData(value);
    if (StorageOf(FDataType) == fsText) return SetData(DateTimeToStr(value));
    AccessError("DateTime");
}

String TField::TextFor(bool display) const {
    if (!OnGetText) return IsNull() ? String() : FormatText(display);
    String text;
    OnGetText(const_cast<TField*>(this), text, display);
    return text;
}

void TField::SetText(const String& text) {
    if (OnSetText) return OnSetText(this, text);
    SetAsString(text);
}

bool TField::IsValidChar(Char ch) const { return true; }

void TField::FocusControl() {
    // Links receive a reference they clear once a control has taken the focus.
    TField* field = this;
    if (FDataSet) FDataSet->DataEvent(deFocusControl, reinterpret_cast<NativeInt>(&field));
}

// ---- TStringField

void TStringField::Describe(TClassInfoBuilder& b) {
    b.Property("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar).Default(false);
    b.Property("Size", &TStringField::Size, &TStringField::SetSize).Default(20);
}

// ---- numbers

TNumericField::TNumericField(TComponent* owner, TFieldType type) : TField(owner, type) { SetAlignment(taRightJustify); }

void TNumericField::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TNumericField::Alignment, &TNumericField::SetAlignment).Default(taRightJustify);
    b.Property("DisplayFormat", &TNumericField::FDisplayFormat, &TNumericField::SetDisplayFormat);
    b.Property("EditFormat", &TNumericField::FEditFormat, &TNumericField::SetEditFormat);
}

void TNumericField::SetDisplayFormat(const String& format) {
    FDisplayFormat = format;
    if (DataSet()) DataSet()->DataEvent(deLayoutChange, 0);
}

String TNumericField::FormatText(bool display) const {
    // An empty edit format falls back to the display format, as an editor shows what the grid shows.
    const String& format = display || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
    return format.empty() ? AsString() : FormatFloat(format, AsFloat());
}

bool TNumericField::IsValidChar(Char ch) const {
    if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-') return true;
    const bool real = StorageOf(DataType()) == fsFloat;
    return real && (ch == FormatSettings().DecimalSeparator || ch == 'E' || ch == 'e');
}

void TIntegerField::Describe(TClassInfoBuilder& b) {
    b.Property("MaxValue", &TIntegerField::FMaxValue, &TIntegerField::SetMaxValue).Default(0);
    b.Property("MinValue", &TIntegerField::FMinValue, &TIntegerField::SetMinValue).Default(0);
}

void TIntegerField::SetAsInt64(Int64 value) {
    Int64 low = INT32_MIN, high = INT32_MAX;
    if (DataType() == ftSmallint) low = INT16_MIN, high = INT16_MAX;
    if (DataType() == ftWord) low = 0, high = UINT16_MAX;
    if (DataType() == ftLargeint) low = INT64_MIN, high = INT64_MAX;
    if (FMinValue != 0 || FMaxValue != 0) low = FMinValue, high = FMaxValue;
    if (value < low || value > high)
        DatabaseError(SFieldRangeError, {IntToStr(value), DisplayName(), IntToStr(low), IntToStr(high)});
    TField::SetAsInt64(value);
}

void TIntegerField::SetAsFloat(double value) { SetAsInt64(Round(value)); }

void TFloatField::Describe(TClassInfoBuilder& b) {
    b.Property("Currency", &TFloatField::FCurrency, &TFloatField::SetCurrency).Default(false);
    b.Property("Precision", &TFloatField::FPrecision, &TFloatField::SetPrecision).Default(15);
}

String TFloatField::FormatText(bool display) const {
    const String& format = display || EditFormat().empty() ? DisplayFormat() : EditFormat();
    if (!format.empty()) return FormatFloat(format, AsFloat());
    if (FCurrency && display) return FloatToStrF(AsFloat(), ffCurrency, FPrecision, FormatSettings().CurrencyDecimals);
    return FloatToStrF(AsFloat(), ffGeneral, FPrecision, 0);
}

// ---- Booleans, dates, aggregates

void TBooleanField::Describe(TClassInfoBuilder& b) {
    b.Property("DisplayValues", &TBooleanField::FDisplayValues, &TBooleanField::SetDisplayValues);
}

String TBooleanField::AsString() const {
    if (IsNull()) return String();
    const size_t split = FDisplayValues.find(';');
    const String yes = FDisplayValues.substr(0, split);
    const String no = split == String::npos ? String() : FDisplayValues.substr(split + 1);
    return AsBoolean() ? yes : no;
}

void TBooleanField::SetAsString(const String& value) {
    const size_t split = FDisplayValues.find(';');
    const String yes = FDisplayValues.substr(0, split);
    const String no = split == String::npos ? String() : FDisplayValues.substr(split + 1);
    if (value.empty()) return Clear();
    // A leading part of either text will do ("T", "Fa"), as an operator types it.
    const auto starts = [&](const String& word) { return AnsiSameText(word.substr(0, value.size()), value); };
    if (starts(yes)) return SetAsBoolean(true);
    if (starts(no)) return SetAsBoolean(false);
    DatabaseError(SInvalidBoolValue, {value, DisplayName()});
}

void TDateTimeField::Describe(TClassInfoBuilder& b) {
    b.Property("DisplayFormat", &TDateTimeField::FDisplayFormat, &TDateTimeField::SetDisplayFormat);
}

String TDateTimeField::FormatText(bool display) const {
    return display && !FDisplayFormat.empty() ? FormatDateTime(FDisplayFormat, AsDateTime()) : AsString();
}

TAggregateField::TAggregateField(TComponent* owner) : TField(owner) {
    SetFieldKind(fkAggregate);
    SetVisible(false);
}

void TAggregateField::Describe(TClassInfoBuilder& b) {
    b.Property("DisplayFormat", &TAggregateField::FDisplayFormat, &TAggregateField::SetDisplayFormat);
}

// ---- variants

Variant VariantOfValue(TFieldType type, const TDbValue& value) {
    if (const auto* number = std::get_if<Int64>(&value)) {
        switch (type) {
            case ftBoolean:
                return Variant(*number != 0);
            case ftSmallint:
                return Variant(SmallInt(*number));
            case ftWord:
                return Variant(Word(*number));
            case ftLargeint:
                return Variant(*number);
            default:
                return *number >= INT32_MIN && *number <= INT32_MAX ? Variant(Integer(*number)) : Variant(*number);
        }
    }
    if (const auto* real = std::get_if<Double>(&value)) {
        if (type == Db::ftDate || type == Db::ftTime || type == Db::ftDateTime || type == ftTimeStamp)
            return Variant::FromDate(*real);
        if (type == Db::ftCurrency) return Variant(Currency::FromDouble(*real));
        return Variant(*real);
    }
    if (const auto* text = std::get_if<String>(&value)) return Variant(*text);
    if (const auto* bytes = std::get_if<TDbBlob>(&value)) return Variant(bytes->Bytes);
    return Null;
}

TDbValue ValueOfVariant(const Variant& value) {
    const Variant v = VarDeref(value);
    switch (v.VType()) {
        case varEmpty:
        case varNull:
            return TDbNull{};
        case varBoolean:
        case varShortInt:
        case varByte:
        case varSmallint:
        case varWord:
        case varInteger:
        case varLongWord:
        case varInt64:
            return v.AsInt64();
        case varSingle:
        case varDouble:
        case varCurrency:
        case varDate:
            return v.AsDouble();
        case varOleStr:
            return WideToAnsi(v.RawWideString());
        default:
            return v.AsString();
    }
}

// ---- creation and the list

TField* CreateFieldOfType(TFieldType type, TComponent* owner) {
    switch (type) {
        case ftFixedChar: {
            auto* field = new TStringField(owner);
            field->SetFixedChar(true);
            return field;
        }
        case ftString:
        case ftGuid:
            return new TStringField(owner);
        case ftWideString:
            return new TWideStringField(owner);
        case ftSmallint:
            return new TSmallintField(owner);
        case ftInteger:
            return new TIntegerField(owner);
        case ftWord:
            return new TWordField(owner);
        case ftAutoInc:
            return new TAutoIncField(owner);
        case ftLargeint:
            return new TLargeintField(owner);
        case ftFloat:
            return new TFloatField(owner);
        case Db::ftCurrency:
            return new TCurrencyField(owner);
        case ftBCD:
            return new TBCDField(owner);
        case ftFMTBcd:
            return new TFMTBCDField(owner);
        case ftBoolean:
            return new TBooleanField(owner);
        case Db::ftDate:
            return new TDateField(owner);
        case Db::ftTime:
            return new TTimeField(owner);
        case Db::ftDateTime:
        case ftTimeStamp:
            return new TDateTimeField(owner);
        case ftMemo:
        case ftFmtMemo:
        case ftOraClob:
            return new TMemoField(owner);
        case ftGraphic:
            return new TGraphicField(owner);
        default:
            if (StorageOf(type) == fsBytes) return new TBlobField(owner);
            DatabaseError(SFieldAccessError, {"", FieldTypeName(type)});
    }
}

// Enough for every name of a record; a caller asking for ever new names does not grow the list without end.
constexpr size_t kFoundNamesKept = 256;

TField* TFields::FindField(const String& name) const {
    const auto known = FFound.find(name);
    if (known != FFound.end()) return known->second;
    TField* found = nullptr;
    for (TField* field : FItems)
        if (AnsiSameText(field->FieldName(), name)) {
            found = field;
            break;
        }
    if (FFound.size() >= kFoundNamesKept) FFound.clear();
    FFound.emplace(name, found);
    return found;
}

UInt64 TFields::NewVersion() {
    static std::atomic<UInt64> last{0};
    return ++last;
}

void TFields::Changed() {
    FFound.clear();
    FVersion = NewVersion();
}

Integer TFields::IndexOf(const TField* field) const {
    const auto found = std::find(FItems.begin(), FItems.end(), field);
    return found == FItems.end() ? -1 : Integer(found - FItems.begin());
}

TField* TFields::FieldByName(const String& name) const {
    TField* field = FindField(name);
    if (!field) DatabaseError(SFieldNotFound, {name}, FDataSet);
    return field;
}
