// kvVariants.h - stateless routines over variants: three-way comparison of values and of one-dimensional
// arrays, the loose equality the editors use to decide whether a value changed, type tests, and the plain
// and self-describing (tagged) byte forms in which values are written to and read from streams.
//
// The class library has no binary-coded-decimal or SQL time-stamp variant kinds, so the tests name only
// the built-in codes: Date is the one date-time code, and the numeric test lists the built-in numbers.
#pragma once

#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

// Negative, 0 or positive. Arrays go to CompareVariantArrays; Null orders first; a pair the variant type
// cannot compare orders v1 first (-1).
Integer CompareVariants(const Variant& v1, const Variant& v2);
// An array orders after a non-array; two arrays by their high bounds (the plain difference), then element
// by element from index 0.
Integer CompareVariantArrays(const Variant& v1, const Variant& v2);
// Equal by CompareVariants; with a Boolean on either side (and no Null) the two texts are compared.
bool VariantsEqual(const Variant& a, const Variant& b);

bool IsDateTimeVarType(TVarType type);
bool IsDateTimeVariant(const Variant& v);
bool IsNumericVariant(const Variant& v);
// Null, or an 8-bit or OLE text that is empty; Empty is not.
bool IsNullOrEmptyStringVariant(const Variant& v);

// Plain forms, little-endian, no padding. Short transfers raise EReadError / EWriteError.
String ReadStringFromStream(TStream* stream);  // 32-bit length, then the bytes
void WriteStringToStream(TStream* stream, const String& value);
WideString ReadWideStringFromStream(TStream* stream);  // 32-bit length in characters, then UTF-16
void WriteWideStringToStream(TStream* stream, const WideString& value);
Byte ReadByteFromStream(TStream* stream);
void WriteByteToStream(TStream* stream, Byte value);
SmallInt ReadSmallIntFromStream(TStream* stream);
void WriteSmallIntToStream(TStream* stream, SmallInt value);
Word ReadWordFromStream(TStream* stream);
void WriteWordToStream(TStream* stream, Word value);
Integer ReadIntegerFromStream(TStream* stream);
void WriteIntegerToStream(TStream* stream, Integer value);
Int64 ReadLargeIntFromStream(TStream* stream);
void WriteLargeIntToStream(TStream* stream, Int64 value);
Extended ReadExtendedFromStream(TStream* stream);  // the 10-byte x87 format
void WriteExtendedToStream(TStream* stream, Extended value);
Currency ReadCurrencyFromStream(TStream* stream);
void WriteCurrencyToStream(TStream* stream, Currency value);
TDateTime ReadDateTimeFromStream(TStream* stream);
void WriteDateTimeToStream(TStream* stream, TDateTime value);

// The tagged form: a tag byte, then its payload. Integers come back in the narrowest signed type that
// holds them, arrays zero-based with Variant elements, and Word, LongWord, Int64 and other kinds as text.
// Writing an array of other than one dimension, or a value whose text cannot be made, raises EWriteError;
// an unknown tag raises EReadError.
void WriteVariantToStream(TStream* stream, const Variant& value);
Variant ReadVariantFromStream(TStream* stream);
// The same filling value, which keeps what was read when a failure strikes inside an array.
void ReadVariantFromStream(TStream* stream, Variant& value);
