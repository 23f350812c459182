// FormatText.h - Format(pattern, arguments): "%" [index ":"] ["-"] [width] ["." precision] type with the
// types d u x X s f g e n m p and "*" for width or precision. Arguments form a run-time list of tagged
// values, so scripts can build one; C++ callers write Format("%d %s", {1, "a"}). Number texts come
// from FloatText.h and the format settings in force.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/System.h"

// One argument of Format: a value with its kind.
struct TVarRec {
    enum TKind { vtInteger, vtInt64, vtExtended, vtCurrency, vtString, vtWideString, vtChar, vtPointer, vtBoolean };

    TKind Kind;
    Int64 IntValue = 0;  // vtInteger, vtInt64, vtChar (byte), vtBoolean
    double FloatValue = 0;
    Currency CurrValue;
    String Text;
    WideString Wide;
    const void* Pointer = nullptr;

    TVarRec(int value) : Kind(vtInteger), IntValue(value) {}
    TVarRec(unsigned value) : Kind(vtInt64), IntValue(value) {}
    TVarRec(long value) : Kind(vtInt64), IntValue(value) {}
    TVarRec(long long value) : Kind(vtInt64), IntValue(value) {}
    TVarRec(unsigned long value) : Kind(vtInt64), IntValue(Int64(value)) {}
    TVarRec(unsigned long long value) : Kind(vtInt64), IntValue(Int64(value)) {}
    TVarRec(double value) : Kind(vtExtended), FloatValue(value) {}
    TVarRec(Currency value) : Kind(vtCurrency), CurrValue(value) {}
    TVarRec(const char* value) : Kind(vtString), Text(value ? value : "") {}
    TVarRec(String value) : Kind(vtString), Text(std::move(value)) {}
    TVarRec(WideString value) : Kind(vtWideString), Wide(std::move(value)) {}
    TVarRec(char value) : Kind(vtChar), IntValue(Byte(value)) {}
    TVarRec(bool value) : Kind(vtBoolean), IntValue(value) {}
    TVarRec(const void* value) : Kind(vtPointer), Pointer(value) {}
};

// EConvertError for a bad pattern, a missing argument or an argument of the wrong kind.
String Format(const String& format, const std::vector<TVarRec>& args);
String Format(const String& format, std::initializer_list<TVarRec> args);
// Format for callers that bound the size of a text: the text goes to result only when it is at most
// maxLength characters long (otherwise result is empty and no more than that was ever held); answers
// its full length either way.
size_t FormatWithin(const String& format, const std::vector<TVarRec>& args, size_t maxLength, String& result);
// Format with a resource string's (translated) text as the pattern.
String LoadResFmt(const TResourceString& resource, std::initializer_list<TVarRec> args);
