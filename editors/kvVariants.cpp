// kvVariants.cpp - variant comparison, type tests and the stream forms of values.
#include "editors/kvVariants.h"

#include <cstring>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"

static_assert(std::numeric_limits<Extended>::digits == 64, "the extended form is the 80-bit x87 format");

namespace {

enum TValueTag : Byte {
    vtNull = 0,
    vtArray = 1,
    vtInt8 = 2,
    vtInt16 = 3,
    vtInt32 = 4,
    vtDouble = 5,
    vtShortString = 6,
    vtFalse = 8,
    vtTrue = 9,
    vtLongString = 12,
    vtEmpty = 13,
    vtSingle = 15,
    vtCurrency = 16,
    vtDate = 17,
    vtOleStr = 18
};

// Nested arrays deeper than this are refused when read: each level costs only three bytes of input, so
// a hostile stream could otherwise exhaust the stack.
constexpr Integer kMaxArrayNesting = 256;

template <class T>
T ReadPlain(TStream* stream) {
    T value{};
    stream->ReadBuffer(&value, sizeof(T));
    return value;
}

template <class T>
void WritePlain(TStream* stream, T value) {
    stream->WriteBuffer(&value, sizeof(T));
}

[[noreturn]] void RaiseReadError() { throw EReadError(LoadResString(SReadError)); }
[[noreturn]] void RaiseWriteError() { throw EWriteError(LoadResString(SWriteError)); }

void WriteTag(TStream* stream, TValueTag tag) { WriteByteToStream(stream, tag); }

void WriteCompactInteger(TStream* stream, Integer value) {
    if (value >= -128 && value <= 127) {
        WriteTag(stream, vtInt8);
        WritePlain<int8_t>(stream, static_cast<int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteTag(stream, vtInt16);
        WritePlain<SmallInt>(stream, static_cast<SmallInt>(value));
    } else {
        WriteTag(stream, vtInt32);
        WriteIntegerToStream(stream, value);
    }
}

void WriteStringRule(TStream* stream, const String& text) {
    if (text.size() <= 255) {
        WriteTag(stream, vtShortString);
        WriteByteToStream(stream, static_cast<Byte>(text.size()));
    } else {
        WriteTag(stream, vtLongString);
        WriteIntegerToStream(stream, static_cast<Integer>(text.size()));
    }
    if (!text.empty()) stream->WriteBuffer(text.data(), static_cast<Integer>(text.size()));
}

void WriteArray(TStream* stream, const Variant& value) {
    if (VarArrayDimCount(value) != 1) RaiseWriteError();
    Integer low = VarArrayLowBound(value, 1), high = VarArrayHighBound(value, 1);
    WriteTag(stream, vtArray);
    WriteCompactInteger(stream, high - low + 1);
    for (Integer i = low; i <= high; ++i)
        WriteVariantToStream(stream, VarArrayGet(value, {i}));
}

// A declared length beyond the bytes left cannot be right, and must not make us allocate that much.
void CheckLengthFits(TStream* stream, Integer length, Integer unitSize) {
    if (length < 0 || length > (stream->Size() - stream->Position()) / unitSize) RaiseReadError();
}

String ReadCountedBytes(TStream* stream, Integer length) {
    CheckLengthFits(stream, length, 1);
    String text(static_cast<size_t>(length), '\0');
    if (length > 0) stream->ReadBuffer(text.data(), length);
    return text;
}

void ReadTagged(TStream* stream, Variant& value, Integer depth);

void ReadArray(TStream* stream, Variant& value, Integer depth) {
    if (depth >= kMaxArrayNesting) RaiseReadError();
    Integer count;
    switch (ReadByteFromStream(stream)) {
        case vtInt8:
            count = ReadPlain<int8_t>(stream);
            break;
        case vtInt16:
            count = ReadSmallIntFromStream(stream);
            break;
        default:
            count = ReadIntegerFromStream(stream);
            break;
    }
    // Every element takes at least its tag byte.
    CheckLengthFits(stream, count, 1);
    value = VarArrayCreate({0, count - 1}, varVariant);
    for (Integer i = 0; i < count; ++i) {
        Variant element;
        ReadTagged(stream, element, depth + 1);
        VarArrayPut(value, element, {i});
    }
}

void ReadTagged(TStream* stream, Variant& value, Integer depth) {
    switch (ReadByteFromStream(stream)) {
        case vtNull:
            value = Null;
            break;
        case vtArray:
            ReadArray(stream, value, depth);
            break;
        case vtInt8:
            value = Variant(static_cast<ShortInt>(ReadPlain<int8_t>(stream)));
            break;
        case vtInt16:
            value = Variant(ReadSmallIntFromStream(stream));
            break;
        case vtInt32:
            value = Variant(ReadIntegerFromStream(stream));
            break;
        case vtDouble:
            value = Variant(static_cast<Double>(ReadExtendedFromStream(stream)));
            break;
        case vtShortString:
            value = Variant(ReadCountedBytes(stream, ReadByteFromStream(stream)));
            break;
        case vtFalse:
            value = Variant(false);
            break;
        case vtTrue:
            value = Variant(true);
            break;
        case vtLongString:
            value = Variant(ReadCountedBytes(stream, ReadIntegerFromStream(stream)));
            break;
        case vtEmpty:
            value = Unassigned;
            break;
        case vtSingle:
            value = Variant(ReadPlain<Single>(stream));
            break;
        case vtCurrency:
            value = Variant(ReadCurrencyFromStream(stream));
            break;
        case vtDate:
            value = Variant::FromDate(ReadDateTimeFromStream(stream));
            break;
        case vtOleStr:
            value = Variant(ReadWideStringFromStream(stream));
            break;
        default:
            RaiseReadError();
    }
}

}  // namespace

// --- Comparison and tests ---

Integer CompareVariants(const Variant& v1, const Variant& v2) {
    if (VarIsArray(v1) || VarIsArray(v2)) return CompareVariantArrays(v1, v2);
    try {
        if (v1 == v2) return 0;
        if (VarIsNull(v1)) return -1;
        if (VarIsNull(v2)) return 1;
        return v1 < v2 ? -1 : 1;
    } catch (const EVariantError&) {
        return -1;
    }
}

Integer CompareVariantArrays(const Variant& v1, const Variant& v2) {
    bool array1 = VarIsArray(v1), array2 = VarIsArray(v2);
    if (array1 && !array2) return 1;
    if (array2 && !array1) return -1;
    if (!array1) return CompareVariants(v1, v2);
    Integer high1 = VarArrayHighBound(v1, 1), high2 = VarArrayHighBound(v2, 1);
    if (high1 != high2) return high1 - high2;
    for (Integer i = 0; i <= high1; ++i) {
        Integer result = CompareVariants(VarArrayGet(v1, {i}), VarArrayGet(v2, {i}));
        if (result != 0) return result;
    }
    return 0;
}

bool VariantsEqual(const Variant& a, const Variant& b) {
    TVarType typeA = VarType(a), typeB = VarType(b);
    if (typeA == varNull || typeB == varNull || (typeA != varBoolean && typeB != varBoolean))
        return CompareVariants(a, b) == 0;
    try {
        return VarToStr(a) == VarToStr(b);
    } catch (const EVariantError&) {
        return false;
    }
}

bool IsDateTimeVarType(TVarType type) { return type == varDate; }

bool IsDateTimeVariant(const Variant& v) { return IsDateTimeVarType(VarType(VarDeref(v))); }

bool IsNumericVariant(const Variant& v) {
    switch (VarType(VarDeref(v))) {
        case varSmallint:
        case varInteger:
        case varSingle:
        case varDouble:
        case varCurrency:
        case varBoolean:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varUInt64:
            return true;
        default:
            return false;
    }
}

bool IsNullOrEmptyStringVariant(const Variant& v) {
    Variant value = VarDeref(v);
    if (VarIsNull(value)) return true;
    if (VarType(value) == varString) return value.RawString().empty();
    return VarType(value) == varOleStr && value.RawWideString().empty();
}

// --- Plain forms ---

String ReadStringFromStream(TStream* stream) { return ReadCountedBytes(stream, ReadIntegerFromStream(stream)); }

void WriteStringToStream(TStream* stream, const String& value) {
    WriteIntegerToStream(stream, static_cast<Integer>(value.size()));
    if (!value.empty()) stream->WriteBuffer(value.data(), static_cast<Integer>(value.size()));
}

WideString ReadWideStringFromStream(TStream* stream) {
    const Integer length = ReadIntegerFromStream(stream);
    CheckLengthFits(stream, length, 2);
    WideString text(static_cast<size_t>(length), u'\0');
    if (length > 0) stream->ReadBuffer(text.data(), length * 2);
    return text;
}

void WriteWideStringToStream(TStream* stream, const WideString& value) {
    WriteIntegerToStream(stream, static_cast<Integer>(value.size()));
    if (!value.empty()) stream->WriteBuffer(value.data(), static_cast<Integer>(value.size() * 2));
}

Byte ReadByteFromStream(TStream* stream) { return ReadPlain<Byte>(stream); }
void WriteByteToStream(TStream* stream, Byte value) { WritePlain(stream, value); }
SmallInt ReadSmallIntFromStream(TStream* stream) { return ReadPlain<SmallInt>(stream); }
void WriteSmallIntToStream(TStream* stream, SmallInt value) { WritePlain(stream, value); }
Word ReadWordFromStream(TStream* stream) { return static_cast<Word>(ReadSmallIntFromStream(stream)); }
void WriteWordToStream(TStream* stream, Word value) { WriteSmallIntToStream(stream, static_cast<SmallInt>(value)); }
Integer ReadIntegerFromStream(TStream* stream) { return ReadPlain<Integer>(stream); }
void WriteIntegerToStream(TStream* stream, Integer value) { WritePlain(stream, value); }
Int64 ReadLargeIntFromStream(TStream* stream) { return ReadPlain<Int64>(stream); }
void WriteLargeIntToStream(TStream* stream, Int64 value) { WritePlain(stream, value); }

Extended ReadExtendedFromStream(TStream* stream) {
    Extended value = 0;
    stream->ReadBuffer(&value, 10);
    return value;
}

void WriteExtendedToStream(TStream* stream, Extended value) { stream->WriteBuffer(&value, 10); }

Currency ReadCurrencyFromStream(TStream* stream) { return Currency::FromRaw(ReadLargeIntFromStream(stream)); }
void WriteCurrencyToStream(TStream* stream, Currency value) { WriteLargeIntToStream(stream, value.Raw); }
TDateTime ReadDateTimeFromStream(TStream* stream) { return ReadPlain<double>(stream); }
void WriteDateTimeToStream(TStream* stream, TDateTime value) { WritePlain<double>(stream, value); }

// --- Tagged form ---

void WriteVariantToStream(TStream* stream, const Variant& source) {
    Variant value = VarDeref(source);
    if (VarIsArray(value)) return WriteArray(stream, value);
    switch (VarType(value) & varTypeMask) {
        case varEmpty:
            return WriteTag(stream, vtEmpty);
        case varNull:
            return WriteTag(stream, vtNull);
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
            return WriteCompactInteger(stream, static_cast<Integer>(value.RawInt()));
        case varSingle:
            WriteTag(stream, vtSingle);
            return WritePlain<Single>(stream, value.RawSingle());
        case varDouble:
            WriteTag(stream, vtDouble);
            return WriteExtendedToStream(stream, value.RawDouble());
        case varCurrency:
            WriteTag(stream, vtCurrency);
            return WriteLargeIntToStream(stream, value.RawInt());
        case varDate:
            WriteTag(stream, vtDate);
            return WriteDateTimeToStream(stream, value.RawDouble());
        case varOleStr:
            WriteTag(stream, vtOleStr);
            return WriteWideStringToStream(stream, value.RawWideString());
        case varBoolean:
            return WriteTag(stream, value.RawInt() ? vtTrue : vtFalse);
        case varString:
            return WriteStringRule(stream, value.RawString());
        default:
            break;
    }
    String text;
    try {
        text = VarToStr(value);
    } catch (...) {
        RaiseWriteError();
    }
    WriteStringRule(stream, text);
}

void ReadVariantFromStream(TStream* stream, Variant& value) { ReadTagged(stream, value, 0); }

Variant ReadVariantFromStream(TStream* stream) {
    Variant value;
    ReadVariantFromStream(stream, value);
    return value;
}
