// kvValueTypes.cpp - the value-type descriptors, the small decimal and time-stamp records, and the
// descriptor list.
#include "editors/kvValueTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editors/kvVariants.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"

namespace {

template <class T>
Integer Sign(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

template <class Holder>
Holder* HolderOf(const void* item) {
    Holder* holder;
    std::memcpy(&holder, item, sizeof(holder));
    return holder;
}

template <class Holder>
void SetHolder(void* item, Holder* holder) {
    std::memcpy(item, &holder, sizeof(holder));
}

// Stores value in the slot's holder, creating it on first use; Null frees it.
template <class Holder>
void StoreInHolder(void* item, const Variant& value, Holder (*convert)(const Variant&)) {
    Holder* holder = HolderOf<Holder>(item);
    if (VarIsNull(value)) {
        delete holder;
        SetHolder<Holder>(item, nullptr);
        return;
    }
    Holder converted = convert(value);
    if (!holder) SetHolder(item, holder = new Holder);
    *holder = std::move(converted);
}

template <class Holder>
void ReleaseHolder(void* item) {
    delete HolderOf<Holder>(item);
    SetHolder<Holder>(item, nullptr);
}

template <class Holder>
Integer CompareHolders(const void* item1, const void* item2) {
    const Holder* a = HolderOf<const Holder>(item1);
    const Holder* b = HolderOf<const Holder>(item2);
    if (!a || !b) return Sign(a != nullptr, b != nullptr);
    Integer order = a->compare(*b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

String VariantString(const Variant& v) { return VarToStr(v); }
WideString VariantWideString(const Variant& v) { return VarToWideStr(v); }
Variant SameVariant(const Variant& v) { return v; }

}  // namespace

// --- TkvValueType ---

HX_CLASS_IMPL(TkvValueType)

const TkvValueType& TkvValueType::Instance() {
    static const TkvValueType instance;
    return instance;
}

Integer TkvValueType::CompareItems(const void* item1, const void* item2) const {
    return CompareVariants(LoadValue(item1), LoadValue(item2));
}

String TkvValueType::ItemText(const void* item) const {
    try {
        return VarToStr(LoadValue(item));
    } catch (const EVariantError&) {
        return String();
    }
}

void TkvValueType::LoadItemFromStream(void* item, TStream* stream) const {
    StoreValue(item, ReadVariantFromStream(stream));
}

void TkvValueType::SaveItemToStream(const void* item, TStream* stream) const {
    WriteVariantToStream(stream, LoadValue(item));
}

String TkvValueType::TypeCaption() const {
    String name = ClassName();
    if (name.rfind("Tkv", 0) == 0) name.erase(0, 3);
    size_t at = name.find("ValueType");
    if (at != String::npos) name.erase(at, 9);
    return name;
}

bool TkvValueType::CheckAndConvert(Variant& value) const {
    if (VarIsNull(value) || VariantTypeCode() == varVariant) return true;
    try {
        value = VarAsType(value, VariantTypeCode());
        return true;
    } catch (const EVariantError&) {
        return false;
    }
}

void TkvValueType::StoreText(String*& holder, const String& text) {
    if (!holder) holder = new String;
    *holder = text;
}

void TkvValueType::ReleaseText(String*& holder) {
    delete holder;
    holder = nullptr;
}

void TkvValueType::LoadTextFromStream(String*& holder, TStream* stream) {
    StoreText(holder, ReadStringFromStream(stream));
}

void TkvValueType::SaveTextToStream(const String* holder, TStream* stream) {
    WriteStringToStream(stream, HeldText(holder));
}

// --- Strings ---

HX_CLASS_IMPL(TkvStringValueType)

const TkvStringValueType& TkvStringValueType::Instance() {
    static const TkvStringValueType instance;
    return instance;
}

Integer TkvStringValueType::CompareItems(const void* item1, const void* item2) const {
    return CompareHolders<String>(item1, item2);
}

void TkvStringValueType::ReleaseItem(void* item) const { ReleaseHolder<String>(item); }

Variant TkvStringValueType::LoadValue(const void* item) const {
    const String* holder = HolderOf<const String>(item);
    return holder ? Variant(*holder) : Null;
}

void TkvStringValueType::StoreValue(void* item, const Variant& value) const {
    StoreInHolder<String>(item, value, &VariantString);
}

void TkvStringValueType::LoadItemFromStream(void* item, TStream* stream) const {
    StoreValue(item, Variant(ReadStringFromStream(stream)));
}

void TkvStringValueType::SaveItemToStream(const void* item, TStream* stream) const {
    WriteStringToStream(stream, VarToStr(LoadValue(item)));
}

HX_CLASS_IMPL(TkvWideStringValueType)

const TkvWideStringValueType& TkvWideStringValueType::Instance() {
    static const TkvWideStringValueType instance;
    return instance;
}

Integer TkvWideStringValueType::CompareItems(const void* item1, const void* item2) const {
    return CompareHolders<WideString>(item1, item2);
}

void TkvWideStringValueType::ReleaseItem(void* item) const { ReleaseHolder<WideString>(item); }

Variant TkvWideStringValueType::LoadValue(const void* item) const {
    const WideString* holder = HolderOf<const WideString>(item);
    return holder ? Variant(*holder) : Null;
}

void TkvWideStringValueType::StoreValue(void* item, const Variant& value) const {
    StoreInHolder<WideString>(item, value, &VariantWideString);
}

void TkvWideStringValueType::LoadItemFromStream(void* item, TStream* stream) const {
    StoreValue(item, Variant(ReadWideStringFromStream(stream)));
}

void TkvWideStringValueType::SaveItemToStream(const void* item, TStream* stream) const {
    WriteWideStringToStream(stream, VarToWideStr(LoadValue(item)));
}

// --- Fixed-size numbers ---

template <class T>
T TkvFixedValueType<T>::Get(const void* item) {
    T value;
    std::memcpy(&value, item, sizeof(T));
    return value;
}

template <class T>
void TkvFixedValueType<T>::Set(void* item, T value) {
    std::memcpy(item, &value, sizeof(T));
}

template <class T>
void TkvFixedValueType<T>::StoreValue(void* item, const Variant& value) const {
    Variant converted = VarIsNull(value) ? Variant(0) : VarAsType(value, VariantTypeCode());
    switch (VariantTypeCode()) {
        case varDouble:
        case varDate: Set(item, static_cast<T>(converted.RawDouble())); break;
        default: Set(item, static_cast<T>(converted.RawInt())); break;
    }
}

#define KV_FIXED_VALUE_TYPE_IMPL(Name, T, VarCode, Compare, Load, Read, Write) \
    HX_CLASS_IMPL(Name)                                                         \
    const Name& Name::Instance() {                                              \
        static const Name instance;                                             \
        return instance;                                                        \
    }                                                                           \
    Integer Name::CompareItems(const void* item1, const void* item2) const {    \
        T a = Get(item1), b = Get(item2);                                       \
        return Compare;                                                         \
    }                                                                           \
    Variant Name::LoadValue(const void* item) const {                           \
        T value = Get(item);                                                    \
        return Load;                                                            \
    }                                                                           \
    void Name::LoadItemFromStream(void* item, TStream* stream) const {          \
        Set(item, static_cast<T>(Read(stream)));                                \
    }                                                                           \
    void Name::SaveItemToStream(const void* item, TStream* stream) const {      \
        Write(stream, Get(item));                                               \
    }                                                                           \
    TVarType Name::VariantTypeCode() const { return VarCode; }

KV_FIXED_VALUE_TYPE_IMPL(TkvSmallintValueType, SmallInt, varSmallint, a - b, Variant(value),
                         ReadSmallIntFromStream, WriteSmallIntToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvIntegerValueType, Integer, varInteger, Sign(a, b), Variant(value),
                         ReadIntegerFromStream, WriteIntegerToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvWordValueType, Word, varWord, Integer(a) - Integer(b), Variant(value),
                         ReadWordFromStream, WriteWordToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvBooleanValueType, Byte, varBoolean, Integer(a) - Integer(b), Variant(value != 0),
                         ReadByteFromStream, WriteByteToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvFloatValueType, double, varDouble, Sign(a, b), Variant(value),
                         ReadExtendedFromStream, WriteExtendedToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvCurrencyValueType, Int64, varCurrency, Sign(a, b), Variant(Currency::FromRaw(value)),
                         ReadLargeIntFromStream, WriteLargeIntToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvDateTimeValueType, double, varDate, Sign(a, b), Variant::FromDate(value),
                         ReadDateTimeFromStream, WriteDateTimeToStream)
KV_FIXED_VALUE_TYPE_IMPL(TkvLargeIntValueType, Int64, varInt64, Sign(a, b), Variant(value),
                         ReadLargeIntFromStream, WriteLargeIntToStream)
#undef KV_FIXED_VALUE_TYPE_IMPL

// --- Decimals ---

namespace {

// The digits of a decimal and the number of them after the point.
struct TDigits {
    bool Negative = false;
    String Digits;
    Integer Places = 0;
};

TDigits DigitsOf(const TkvBcd& value) {
    TDigits d;
    d.Negative = (value.SignSpecialPlaces & 0x80) != 0;
    d.Places = value.SignSpecialPlaces & 0x3F;
    for (Integer i = 0; i < value.Precision && i < 64; ++i) {
        Byte pair = value.Fraction[i / 2];
        d.Digits += static_cast<char>('0' + (i % 2 == 0 ? pair >> 4 : pair & 0x0F));
    }
    return d;
}

// Integer part without leading zeros, fraction without trailing zeros.
void SplitDigits(const TDigits& d, String& whole, String& fraction) {
    Integer split = std::max<Integer>(0, Integer(d.Digits.size()) - d.Places);
    whole = d.Digits.substr(0, split);
    fraction = String(std::max<Integer>(0, d.Places - Integer(d.Digits.size())), '0') + d.Digits.substr(split);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(fraction.find_last_not_of('0') + 1);
}

}  // namespace

TkvBcd DoubleToBcd(double value) {
    TkvBcd bcd{};
    if (!std::isfinite(value)) throw EConvertError("Invalid BCD value");
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    String mantissa = String(1, text[0]) + String(text + 2, 14);
    Integer exponent = std::atoi(std::strchr(text, 'e') + 1);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.empty() || value == 0) mantissa = "0", exponent = 0;
    Integer wholeDigits = exponent + 1, count = Integer(mantissa.size());
    String digits = mantissa;
    Integer places = 0;
    if (wholeDigits >= count)
        digits += String(wholeDigits - count, '0');
    else
        places = count - wholeDigits;
    if (digits.size() > 64 || places > 63) throw EConvertError("BCD overflow");
    bcd.Precision = static_cast<Byte>(digits.size());
    bcd.SignSpecialPlaces = static_cast<Byte>(places | (value < 0 ? 0x80 : 0));
    for (size_t i = 0; i < digits.size(); ++i)
        bcd.Fraction[i / 2] |= static_cast<Byte>((digits[i] - '0') << (i % 2 == 0 ? 4 : 0));
    return bcd;
}

String BcdToStr(const TkvBcd& value) {
    TDigits d = DigitsOf(value);
    String whole, fraction;
    SplitDigits(d, whole, fraction);
    if (whole.empty()) whole = "0";
    String text = whole;
    if (!fraction.empty()) text += FormatSettings().DecimalSeparator + fraction;
    return d.Negative && text != "0" ? "-" + text : text;
}

double BcdToDouble(const TkvBcd& value) {
    TDigits d = DigitsOf(value);
    long double result = 0;
    for (char c : d.Digits) result = result * 10 + (c - '0');
    result /= std::pow(10.0L, d.Places);
    return static_cast<double>(d.Negative ? -result : result);
}

Integer BcdCompare(const TkvBcd& a, const TkvBcd& b) {
    TDigits da = DigitsOf(a), db = DigitsOf(b);
    String wa, fa, wb, fb;
    SplitDigits(da, wa, fa);
    SplitDigits(db, wb, fb);
    bool zeroA = wa.empty() && fa.empty(), zeroB = wb.empty() && fb.empty();
    Integer signA = zeroA ? 0 : da.Negative ? -1 : 1, signB = zeroB ? 0 : db.Negative ? -1 : 1;
    if (signA != signB) return Sign(signA, signB);
    Integer magnitude = wa.size() != wb.size() ? Sign(wa.size(), wb.size()) : Sign(wa.compare(wb), 0);
    if (magnitude == 0) magnitude = Sign(fa.compare(fb), 0);
    return signA < 0 ? -magnitude : magnitude;
}

HX_CLASS_IMPL(TkvFMTBcdValueType)

const TkvFMTBcdValueType& TkvFMTBcdValueType::Instance() {
    static const TkvFMTBcdValueType instance;
    return instance;
}

Integer TkvFMTBcdValueType::CompareItems(const void* item1, const void* item2) const {
    return BcdCompare(*static_cast<const TkvBcd*>(item1), *static_cast<const TkvBcd*>(item2));
}

Variant TkvFMTBcdValueType::LoadValue(const void* item) const {
    return Variant(BcdToDouble(*static_cast<const TkvBcd*>(item)));
}

void TkvFMTBcdValueType::StoreValue(void* item, const Variant& value) const {
    *static_cast<TkvBcd*>(item) = DoubleToBcd(VarIsNull(value) ? 0.0 : value.AsDouble());
}

String TkvFMTBcdValueType::ItemText(const void* item) const { return BcdToStr(*static_cast<const TkvBcd*>(item)); }

// --- Time stamps ---

HX_CLASS_IMPL(TkvSQLTimeStampValueType)

const TkvSQLTimeStampValueType& TkvSQLTimeStampValueType::Instance() {
    static const TkvSQLTimeStampValueType instance;
    return instance;
}

Integer TkvSQLTimeStampValueType::CompareItems(const void* item1, const void* item2) const {
    const auto& a = *static_cast<const TkvSQLTimeStamp*>(item1);
    const auto& b = *static_cast<const TkvSQLTimeStamp*>(item2);
    if (a.Year != b.Year) return Sign(a.Year, b.Year);
    const Word fieldsA[] = {a.Month, a.Day, a.Hour, a.Minute, a.Second};
    const Word fieldsB[] = {b.Month, b.Day, b.Hour, b.Minute, b.Second};
    for (Integer i = 0; i < 5; ++i)
        if (fieldsA[i] != fieldsB[i]) return Sign(fieldsA[i], fieldsB[i]);
    return Sign(a.Fractions, b.Fractions);
}

Variant TkvSQLTimeStampValueType::LoadValue(const void* item) const {
    const auto& t = *static_cast<const TkvSQLTimeStamp*>(item);
    TDateTime date = EncodeDate(static_cast<Word>(t.Year), t.Month, t.Day);
    TDateTime time = EncodeTime(t.Hour, t.Minute, t.Second, static_cast<Word>(t.Fractions));
    return Variant::FromDate(date < 0 ? date - time : date + time);
}

void TkvSQLTimeStampValueType::StoreValue(void* item, const Variant& value) const {
    TkvSQLTimeStamp t{};
    if (!VarIsNull(value)) {
        TDateTime date = value.AsDate();
        Word year, msec;
        DecodeDate(date, year, t.Month, t.Day);
        DecodeTime(date, t.Hour, t.Minute, t.Second, msec);
        t.Year = static_cast<SmallInt>(year);
        t.Fractions = msec;
    }
    *static_cast<TkvSQLTimeStamp*>(item) = t;
}

// --- Variants and objects ---

HX_CLASS_IMPL(TkvVariantValueType)

const TkvVariantValueType& TkvVariantValueType::Instance() {
    static const TkvVariantValueType instance;
    return instance;
}

Integer TkvVariantValueType::CompareItems(const void* item1, const void* item2) const {
    const Variant* a = HolderOf<const Variant>(item1);
    const Variant* b = HolderOf<const Variant>(item2);
    if (!a || !b) return Sign(a != nullptr, b != nullptr);
    return CompareVariants(*a, *b);
}

void TkvVariantValueType::ReleaseItem(void* item) const { ReleaseHolder<Variant>(item); }

Variant TkvVariantValueType::LoadValue(const void* item) const {
    const Variant* holder = HolderOf<const Variant>(item);
    return holder ? *holder : Null;
}

void TkvVariantValueType::StoreValue(void* item, const Variant& value) const {
    StoreInHolder<Variant>(item, value, &SameVariant);
}

HX_CLASS_IMPL(TkvObjectValueType)

const TkvObjectValueType& TkvObjectValueType::Instance() {
    static const TkvObjectValueType instance;
    return instance;
}

Integer TkvObjectValueType::CompareItems(const void* item1, const void* item2) const {
    return Sign(HolderOf<const TObject>(item1), HolderOf<const TObject>(item2));
}

void TkvObjectValueType::ReleaseItem(void* item) const {
    TObject* object = HolderOf<TObject>(item);
    FreeAndNil(object);
    SetHolder<TObject>(item, nullptr);
}

// --- The list ---

HX_CLASS_IMPL(TkvValueTypeClassList)

void TkvValueTypeClassList::AddTypeClass(const TkvValueType* type) {
    if (std::find(FItems.begin(), FItems.end(), type) == FItems.end()) FItems.push_back(type);
}

void TkvValueTypeClassList::RemoveTypeClass(const TkvValueType* type) { std::erase(FItems, type); }

namespace {

TkvValueTypeClassList* gValueTypes = nullptr;
Integer gValueTypesStartCount = 0;

std::vector<const TkvValueType*> RegisteredTypes() {
    return {&TkvStringValueType::Instance(),   &TkvWideStringValueType::Instance(),
            &TkvSmallintValueType::Instance(), &TkvIntegerValueType::Instance(),
            &TkvWordValueType::Instance(),     &TkvBooleanValueType::Instance(),
            &TkvFloatValueType::Instance(),    &TkvCurrencyValueType::Instance(),
            &TkvDateTimeValueType::Instance(), &TkvLargeIntValueType::Instance(),
            &TkvFMTBcdValueType::Instance(),   &TkvSQLTimeStampValueType::Instance(),
            &TkvVariantValueType::Instance(),  &TkvObjectValueType::Instance()};
}

}  // namespace

TkvValueTypeClassList& GetValueTypeClassList() {
    if (!gValueTypes) gValueTypes = new TkvValueTypeClassList;
    return *gValueTypes;
}

void StartKvValueTypes() {
    if (gValueTypesStartCount++ > 0) return;
    for (const TkvValueType* type : RegisteredTypes()) GetValueTypeClassList().AddTypeClass(type);
}

void FinishKvValueTypes() {
    if (--gValueTypesStartCount > 0) return;
    auto types = RegisteredTypes();
    for (auto type = types.rbegin(); type != types.rend(); ++type) GetValueTypeClassList().RemoveTypeClass(*type);
    FreeAndNil(gValueTypes);
}
