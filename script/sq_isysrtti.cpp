// sq_isysrtti.cpp - the built-in module: its declarations and one callback per function group. Each
// callback looks the upper-case name up in its group's table; a name of no entry returns nothing.
#include "script/sq_isysrtti.h"

#include <cmath>
#include <map>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/MaskText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"
#include "script/sq_imodule.h"

HX_CLASS_IMPL(TsqSysFunctions)

TsqSysServices& SysServices() {
    static TsqSysServices services;
    return services;
}

namespace {

using TFunction = Variant (*)(TsqMethodHelper* call);
using TGroup = std::map<String, TFunction>;

using sq_imodule::IntArg;
using sq_imodule::TextArg;
double FloatArg(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index).AsDouble(); }
Word WordOf(TsqMethodHelper* call, Integer index) { return Word(IntArg(call, index)); }

// The callback of one declared function: its entry is found once, not on every call.
TsqModuleCallback SysFunctionCallback(const TGroup& group, const String& name) {
    auto entry = group.find(name);
    const TFunction function = entry == group.end() ? nullptr : entry->second;
    return [function, name](TObject*, TClass, const String& called, TsqMethodHelper* call) {
        return function && called == name ? function(call) : Variant();
    };
}

const TGroup kConversion{
    {"INTTOSTR", [](TsqMethodHelper* c) -> Variant { return IntToStr(c->GetParamValue(0).AsInt64()); }},
    {"FLOATTOSTR", [](TsqMethodHelper* c) -> Variant { return FloatToStr(FloatArg(c, 0)); }},
    {"DATETOSTR", [](TsqMethodHelper* c) -> Variant { return DateToStr(FloatArg(c, 0)); }},
    {"TIMETOSTR", [](TsqMethodHelper* c) -> Variant { return TimeToStr(FloatArg(c, 0)); }},
    {"DATETIMETOSTR", [](TsqMethodHelper* c) -> Variant { return DateTimeToStr(FloatArg(c, 0)); }},
    {"VARTOSTR",
     [](TsqMethodHelper* c) -> Variant {
         Variant value = c->GetParamValue(0);
         return VarIsNull(value) ? String() : value.AsString();
     }},
    {"STRTOINT", [](TsqMethodHelper* c) -> Variant { return StrToInt(TextArg(c, 0)); }},
    {"STRTOINT64", [](TsqMethodHelper* c) -> Variant { return StrToInt64(TextArg(c, 0)); }},
    {"STRTOFLOAT", [](TsqMethodHelper* c) -> Variant { return StrToFloat(TextArg(c, 0)); }},
    {"STRTODATE", [](TsqMethodHelper* c) { return Variant::FromDate(StrToDate(TextArg(c, 0))); }},
    {"STRTOTIME", [](TsqMethodHelper* c) { return Variant::FromDate(StrToTime(TextArg(c, 0))); }},
    {"STRTODATETIME", [](TsqMethodHelper* c) { return Variant::FromDate(StrToDateTime(TextArg(c, 0))); }},
};

// Widths and precisions let a short pattern ask for a long text: it is measured before it is kept.
Variant FormatOf(TsqMethodHelper* c) {
    String text;
    const size_t length =
        FormatWithin(TextArg(c, 0), VariantArrayToArgs(c->GetParamValue(1)), size_t(ScriptLimits().TextLength), text);
    CheckScriptTextLength(Int64(length));
    return text;
}

// A text made from a pattern grows with it by a bounded factor: it is checked when made.
Variant WithinTextLimit(String text) {
    CheckScriptTextLength(Int64(text.size()));
    return text;
}

const TGroup kFormat{
    {"FORMAT", FormatOf},
    {"FORMATFLOAT", [](TsqMethodHelper* c) { return WithinTextLimit(FormatFloat(TextArg(c, 0), FloatArg(c, 1))); }},
    {"FORMATDATETIME",
     [](TsqMethodHelper* c) { return WithinTextLimit(FormatDateTime(TextArg(c, 0), FloatArg(c, 1))); }},
    {"FORMATMASKTEXT",
     [](TsqMethodHelper* c) { return WithinTextLimit(FormatMaskText(TextArg(c, 0), TextArg(c, 1))); }},
};

Variant DecodeDateOf(TsqMethodHelper* c) {
    Word year, month, day;
    DecodeDate(FloatArg(c, 0), year, month, day);
    c->SetParamValue(1, year);
    c->SetParamValue(2, month);
    c->SetParamValue(3, day);
    return Variant();
}

Variant DecodeTimeOf(TsqMethodHelper* c) {
    Word hour, min, sec, msec;
    DecodeTime(FloatArg(c, 0), hour, min, sec, msec);
    c->SetParamValue(1, hour);
    c->SetParamValue(2, min);
    c->SetParamValue(3, sec);
    c->SetParamValue(4, msec);
    return Variant();
}

// A month outside 1 to 12 has no length: 0, rather than a read past the table.
Variant DaysInMonthOf(TsqMethodHelper* c) {
    Integer month = IntArg(c, 1);
    if (month < 1 || month > 12) return Integer(0);
    return Integer(MonthDays[IsLeapYear(Word(IntArg(c, 0)))][month]);
}

const TGroup kDate{
    {"ENCODEDATE",
     [](TsqMethodHelper* c) { return Variant::FromDate(EncodeDate(WordOf(c, 0), WordOf(c, 1), WordOf(c, 2))); }},
    {"DECODEDATE", DecodeDateOf},
    {"ENCODETIME",
     [](TsqMethodHelper* c) {
         return Variant::FromDate(EncodeTime(WordOf(c, 0), WordOf(c, 1), WordOf(c, 2), WordOf(c, 3)));
     }},
    {"DECODETIME", DecodeTimeOf},
    {"DATE", [](TsqMethodHelper*) { return Variant::FromDate(Date()); }},
    {"TIME", [](TsqMethodHelper*) { return Variant::FromDate(Time()); }},
    {"NOW", [](TsqMethodHelper*) { return Variant::FromDate(Now()); }},
    {"DAYOFWEEK", [](TsqMethodHelper* c) -> Variant { return DayOfWeek(FloatArg(c, 0)); }},
    {"ISLEAPYEAR", [](TsqMethodHelper* c) -> Variant { return IsLeapYear(WordOf(c, 0)); }},
    {"DAYSINMONTH", DaysInMonthOf},
};

Variant LengthOf(TsqMethodHelper* c) {
    const Variant& value = c->GetParamValue(0);  // measured without a copy
    if (VarIsArray(value)) return VarArrayHighBound(value, 1) - VarArrayLowBound(value, 1) + 1;
    if (VarType(value) == varString) return Integer(value.RawString().size());
    return Integer(value.AsString().size());
}

Variant DeleteOf(TsqMethodHelper* c) {
    String s = TextArg(c, 0);
    Delete(s, IntArg(c, 1), IntArg(c, 2));
    c->SetParamValue(0, s);
    return Variant();
}

Variant InsertOf(TsqMethodHelper* c) {
    String s = TextArg(c, 1);
    const String inserted = TextArg(c, 0);
    CheckScriptTextLength(Int64(s.size()) + Int64(inserted.size()));
    Insert(inserted, s, IntArg(c, 2));
    c->SetParamValue(1, s);
    return Variant();
}

// Lower case, with the first character and each one after a blank raised.
Variant NameCaseOf(TsqMethodHelper* c) {
    String s = TextArg(c, 0);
    String result = AnsiLowerCase(s);
    if (s.empty()) return result;
    result[0] = AnsiUpperCase(s.substr(0, 1))[0];
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == ' ') result[i + 1] = AnsiUpperCase(s.substr(i + 1, 1))[0];
    return result;
}

// The elements an array has once its last dimension holds count of them.
Int64 ElementsRedimmed(const Variant& array, Integer count) {
    Int64 elements = count;
    for (Integer dim = 1; dim < VarArrayDimCount(array); ++dim)
        elements *= VarArrayHighBound(array, dim) - VarArrayLowBound(array, dim) + 1;
    return elements;
}

// A text is cut or padded with blanks; anything else is taken as an array whose last dimension is
// redimensioned, within the limits for the whole array with the arrays nested in it. A negative length
// counts as 0.
Variant SetLengthOf(TsqMethodHelper* c) {
    Variant value = c->GetParamValue(0);
    Integer length = Max(IntArg(c, 1), 0);
    TVarType type = VarType(value);
    if (type == varString || type == varOleStr) {
        CheckScriptTextLength(length);
        String s = value.AsString();
        s.resize(size_t(length), ' ');
        c->SetParamValue(0, s);
    } else {
        const TsqArraySize size = ScriptArraySize(value);
        const Int64 own = VarIsArray(value) && !VarIsByRef(value) ? Int64(value.RawArray()->Elements().size()) : 0;
        CheckScriptArray(size.Elements - own + ElementsRedimmed(value, length), size.Depth);
        VarArrayRedim(value, length - 1);
        c->SetParamValue(0, value);
    }
    return Variant();
}

const TGroup kString{
    {"LENGTH", LengthOf},
    {"COPY", [](TsqMethodHelper* c) -> Variant { return Copy(TextArg(c, 0), IntArg(c, 1), IntArg(c, 2)); }},
    {"POS", [](TsqMethodHelper* c) -> Variant { return Pos(TextArg(c, 0), TextArg(c, 1)); }},
    {"DELETE", DeleteOf},
    {"DELETESTR", DeleteOf},
    {"INSERT", InsertOf},
    {"UPPERCASE", [](TsqMethodHelper* c) -> Variant { return AnsiUpperCase(TextArg(c, 0)); }},
    {"LOWERCASE", [](TsqMethodHelper* c) -> Variant { return AnsiLowerCase(TextArg(c, 0)); }},
    {"TRIM", [](TsqMethodHelper* c) -> Variant { return Trim(TextArg(c, 0)); }},
    {"NAMECASE", NameCaseOf},
    {"COMPARETEXT", [](TsqMethodHelper* c) -> Variant { return AnsiCompareText(TextArg(c, 0), TextArg(c, 1)); }},
    {"CHR", [](TsqMethodHelper* c) -> Variant { return String(1, char(IntArg(c, 0) & 0xFF)); }},
    {"ORD",
     [](TsqMethodHelper* c) -> Variant {
         String s = TextArg(c, 0);
         return Integer(s.empty() ? 0 : Byte(s[0]));
     }},
    {"SETLENGTH", SetLengthOf},
};

// Round and Trunc answer an Integer: a value beyond its range is an error, not its low 32 bits.
Variant RangeChecked(Int64 value) {
    if (value < INT32_MIN || value > INT32_MAX)
        throw EIntError("Range check error: " + std::to_string(value) + " is no Integer");
    return Integer(value);
}

const TGroup kMath{
    {"ROUND", [](TsqMethodHelper* c) -> Variant { return RangeChecked(Round(FloatArg(c, 0))); }},
    {"TRUNC", [](TsqMethodHelper* c) -> Variant { return RangeChecked(Trunc(FloatArg(c, 0))); }},
    {"INT", [](TsqMethodHelper* c) -> Variant { return Int(FloatArg(c, 0)); }},
    {"FRAC", [](TsqMethodHelper* c) -> Variant { return Frac(FloatArg(c, 0)); }},
    {"SQRT", [](TsqMethodHelper* c) -> Variant { return std::sqrt(FloatArg(c, 0)); }},
    {"ABS", [](TsqMethodHelper* c) -> Variant { return std::fabs(FloatArg(c, 0)); }},
    {"SIN", [](TsqMethodHelper* c) -> Variant { return std::sin(FloatArg(c, 0)); }},
    {"COS", [](TsqMethodHelper* c) -> Variant { return std::cos(FloatArg(c, 0)); }},
    {"ARCTAN", [](TsqMethodHelper* c) -> Variant { return std::atan(FloatArg(c, 0)); }},
    {"TAN", [](TsqMethodHelper* c) -> Variant { return std::sin(FloatArg(c, 0)) / std::cos(FloatArg(c, 0)); }},
    {"EXP", [](TsqMethodHelper* c) -> Variant { return std::exp(FloatArg(c, 0)); }},
    {"LN", [](TsqMethodHelper* c) -> Variant { return std::log(FloatArg(c, 0)); }},
    {"PI", [](TsqMethodHelper*) -> Variant { return 3.1415926535897932385; }},
};

Cardinal gRandomSeed = 0;

Variant RandomOf(TsqMethodHelper*) {
    gRandomSeed = gRandomSeed * 134775813u + 1u;
    return double(gRandomSeed) / 4294967296.0;
}

Variant VarArrayCreateOf(TsqMethodHelper* c) {
    Variant boundsArray = c->GetParamValue(0);
    std::vector<Integer> bounds;
    for (Integer i = 0; i <= VarArrayHighBound(boundsArray, 1); ++i)
        bounds.push_back(VarArrayGet(boundsArray, {i}).AsInteger());
    return CreateScriptArray(bounds, TVarType(IntArg(c, 1)));
}

template <typename T, bool (*Try)(const String&, T&)>
Variant Valid(TsqMethodHelper* c) {
    T value;
    return Try(TextArg(c, 0), value);
}

Variant ShowMessageOf(TsqMethodHelper* c) {
    if (!SysServices().ShowMessage) throw Exception("No message box in this program");
    SysServices().ShowMessage(TextArg(c, 0));
    return Variant();
}

Variant CreateOleObjectOf(TsqMethodHelper* c) {
    if (!SysServices().CreateOleObject) throw EOleError("No automation objects in this program");
    return SysServices().CreateOleObject(TextArg(c, 0));
}

const TGroup kOther{
    {"INC",
     [](TsqMethodHelper* c) {
         c->SetParamValue(0, AddScriptValues(c->GetParamValue(0), c->GetParamValue(1)));
         return Variant();
     }},
    {"DEC",
     [](TsqMethodHelper* c) {
         c->SetParamValue(0, c->GetParamValue(0) - c->GetParamValue(1));
         return Variant();
     }},
    {"RAISEEXCEPTION", [](TsqMethodHelper* c) -> Variant { throw Exception(TextArg(c, 0)); }},
    {"SHOWMESSAGE", ShowMessageOf},
    {"RANDOMIZE",
     [](TsqMethodHelper*) {
         gRandomSeed = Cardinal(Int64(Now() * 86400000.0));
         return Variant();
     }},
    {"RANDOM", RandomOf},
    {"VALIDINT", Valid<Integer, TryStrToInt>},
    {"VALIDFLOAT", Valid<double, TryStrToFloat>},
    {"VALIDDATE", Valid<TDateTime, TryStrToDate>},
    {"CREATEOLEOBJECT", CreateOleObjectOf},
    {"VARARRAYCREATE", VarArrayCreateOf},
    {"VARTYPE", [](TsqMethodHelper* c) -> Variant { return Integer(VarType(c->GetParamValue(0))); }},
};

const char* const kConversionDecls[] = {
    "function IntToStr(i: Integer): String",       "function FloatToStr(e: Extended): String",
    "function DateToStr(e: Extended): String",     "function TimeToStr(e: Extended): String",
    "function DateTimeToStr(e: Extended): String", "function VarToStr(v: Variant): String",
    "function StrToInt(s: String): Integer",       "function StrToInt64(s: String): Integer",
    "function StrToFloat(s: String): Extended",    "function StrToDate(s: String): Extended",
    "function StrToTime(s: String): Extended",     "function StrToDateTime(s: String): Extended",
};
const char* const kFormatDecls[] = {
    "function Format(Fmt: String; Args: array): String",
    "function FormatFloat(Fmt: String; Value: Extended): String",
    "function FormatDateTime(Fmt: String; DateTime: TDateTime): String",
    "function FormatMaskText(EditMask: string; Value: string): string",
};
const char* const kDateDecls[] = {
    "function EncodeDate(Year, Month, Day: Word): TDateTime",
    "procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)",
    "function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime",
    "procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)",
    "function Date: TDateTime",
    "function Time: TDateTime",
    "function Now: TDateTime",
    "function DayOfWeek(aDate: TDateTime): Integer",
    "function IsLeapYear(Year: Word): Boolean",
    "function DaysInMonth(nYear, nMonth: Integer): Integer",
};
const char* const kStringDecls[] = {
    "function Length(s: Variant): Integer",
    "function Copy(s: String; from, count: Integer): String",
    "function Pos(substr, s: String): Integer",
    "procedure Delete(var s: String; from, count: Integer)",
    "procedure DeleteStr(var s: String; from, count: Integer)",
    "procedure Insert(s: String; var s2: String; pos: Integer)",
    "function Uppercase(s: String): String",
    "function Lowercase(s: String): String",
    "function Trim(s: String): String",
    "function NameCase(s: String): String",
    "function CompareText(s, s1: String): Integer",
    "function Chr(i: Integer): Char",
    "function Ord(ch: Char): Integer",
    "procedure SetLength(var S: Variant; L: Integer)",
};
const char* const kMathDecls[] = {
    "function Round(e: Extended): Integer",
    "function Trunc(e: Extended): Integer",
    "function Int(e: Extended): Integer",
    "function Frac(X: Extended): Extended",
    "function Sqrt(e: Extended): Extended",
    "function Abs(e: Extended): Extended",
    "function Sin(e: Extended): Extended",
    "function Cos(e: Extended): Extended",
    "function ArcTan(X: Extended): Extended",
    "function Tan(X: Extended): Extended",
    "function Exp(X: Extended): Extended",
    "function Ln(X: Extended): Extended",
    "function Pi: Extended",
};
const char* const kOtherDecls[] = {
    "procedure Inc(var i: Integer; incr: Integer = 1)",
    "procedure Dec(var i: Integer; decr: Integer = 1)",
    "procedure RaiseException(Param: String)",
    "procedure ShowMessage(Msg: Variant)",
    "procedure Randomize",
    "function Random: Extended",
    "function ValidInt(cInt: String): Boolean",
    "function ValidFloat(cFlt: String): Boolean",
    "function ValidDate(cDate: String): Boolean",
    "function CreateOleObject(ClassName: String): Variant",
    "function VarArrayCreate(Bounds: Array; Typ: Integer): Variant",
    "function VarType(V: Variant): Integer",
};

template <size_t N>
void DeclareGroup(TsqScript* script, const char* const (&decls)[N], const String& category, const TGroup& group) {
    for (const char* decl : decls) {
        TsqMethodHelper* method = script->DeclareModuleMethod(decl, category, nullptr);
        method->ModuleCallback = SysFunctionCallback(group, method->UpperName);
    }
}

void DeclareTypes(TsqScript* script) {
    static const std::pair<const char*, Byte> types[] = {
        {"Byte", sqInteger},    {"Word", sqInteger},     {"Integer", sqInteger},
        {"Longint", sqInteger}, {"Cardinal", sqInteger}, {"TColor", sqInteger},
        {"Boolean", sqBoolean}, {"Real", sqFloat},       {"Single", sqFloat},
        {"Double", sqFloat},    {"Extended", sqFloat},   {"Currency", sqFloat},
        {"TDate", sqFloat},     {"TTime", sqFloat},      {"TDateTime", sqFloat},
        {"Char", sqChar},       {"String", sqString},    {"Variant", sqVariant},
        {"Pointer", sqVariant}, {"Array", sqArray},      {"Constructor", sqConstructor}};
    for (auto [name, code] : types)
        script->DeclareType(name, code);
}

void DeclareVarTypeConstants(TsqScript* script) {
    static const std::pair<const char*, Integer> constants[] = {
        {"varEmpty", 0},    {"varNull", 1},     {"varSmallint", 2},    {"varInteger", 3},  {"varSingle", 4},
        {"varDouble", 5},   {"varCurrency", 6}, {"varDate", 7},        {"varOleStr", 8},   {"varDispatch", 9},
        {"varError", 10},   {"varBoolean", 11}, {"varVariant", 12},    {"varUnknown", 13}, {"varShortInt", 16},
        {"varByte", 17},    {"varWord", 18},    {"varLongWord", 19},   {"varInt64", 20},   {"varStrArg", 72},
        {"varString", 256}, {"varAny", 257},    {"varTypeMask", 4095}, {"varArray", 8192}, {"varByRef", 16384}};
    for (auto [name, value] : constants)
        script->DeclareConstant(name, "Integer", value);
}

}  // namespace

TsqSysFunctions::TsqSysFunctions(TsqScript* script) : TsqRTTIModule(script) {
    DeclareTypes(script);
    script->DeclareConstant("True", "Boolean", true);
    script->DeclareConstant("False", "Boolean", false);
    script->DeclareConstant("nil", "Variant", Integer(0));
    script->DeclareConstant("Null", "Variant", Null);
    script->AddNamedItem("__StringHelper", new TsqStringHelper);
    script->AddNamedItem("__ArrayHelper", new TsqArrayHelper("__ArrayHelper", "", sqVariant, -1));
    script->DeclareVariable("ExceptionClassName", "String", "");
    script->DeclareVariable("ExceptionMessage", "String", "");
    DeclareGroup(script, kConversionDecls, CatConv, kConversion);
    DeclareGroup(script, kFormatDecls, CatFormat, kFormat);
    DeclareGroup(script, kDateDecls, CatDate, kDate);
    DeclareGroup(script, kStringDecls, CatString, kString);
    DeclareGroup(script, kMathDecls, CatMath, kMath);
    DeclareGroup(script, kOtherDecls, CatOther, kOther);
    DeclareVarTypeConstants(script);
}
