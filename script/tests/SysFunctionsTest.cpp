// The built-in module: its functions' results and failures, reached from PascalScript.
#include "script/sq_isysrtti.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "script/tests/ScriptFixture.h"

namespace {

class SysFunctionsTest : public ScriptFixture {
protected:
    // The printed value of one expression.
    String Value(const String& expression) { return Run("begin Print(" + expression + ") end."); }
};

TEST_F(SysFunctionsTest, Results) {
    struct Case {
        const char* expression;
        const char* printed;
    } cases[] = {
        {"Length('abc')", "3"},
        {"Length(VarArrayCreate([0, 4], varVariant))", "5"},
        {"Copy('abcdef', 0, 2)", "ab"},
        {"Copy('abc', 5, 1)", ""},
        {"Pos('cd', 'abcdcd')", "3"},
        {"Pos('x', 'abc')", "0"},
        {"NameCase('hELLO wORLD')", "Hello World"},
        {"NameCase(' ab')", " ab"},
        {"NameCase('a ')", "A "},
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Trunc(-1.7)", "-1"},
        {"Round(2147483647.4)", "2147483647"},
        {"Trunc(-2147483648.9)", "-2147483648"},
        {"VarType(Int(7.9)) = varDouble", "True"},
        {"Int(7.9)", "7"},
        {"Frac(-1.25)", "-0.25"},
        {"Tan(0.5) = Sin(0.5) / Cos(0.5)", "True"},
        {"DaysInMonth(2000, 2)", "29"},
        {"DaysInMonth(1900, 2)", "28"},
        {"DaysInMonth(2023, 4)", "30"},
        {"DaysInMonth(2023, 13)", "0"},
        {"DayOfWeek(EncodeDate(2024, 1, 7))", "1"},
        {"IsLeapYear(2024)", "True"},
        {"ValidInt('12a')", "False"},
        {"ValidInt('12')", "True"},
        {"ValidFloat('1.5')", "True"},
        {"ValidDate('no date')", "False"},
        {"Chr(321)", "A"},
        {"Ord('a')", "97"},
        {"Ord('')", "0"},
        {"inttostr(5) + INTTOSTR(6) + IntToStr(7)", "567"},
        {"IntToStr(StrToInt64('9000000000'))", "9000000000"},
        {"StrToInt(' 42')", "42"},
        {"Uppercase('abC') + Lowercase('DeF')", "ABCdef"},
        {"'[' + Trim(#9' x '#13) + ']'", "[x]"},
        {"CompareText('abc', 'ABC')", "0"},
        {"CompareText('a', 'b') < 0", "True"},
        {"Format('%d-%s-%.2f', [7, 'x', 1.5])", "7-x-1.50"},
        {"FormatFloat('0.00', 3.14159)", "3.14"},
        {"FormatDateTime('yyyy-mm-dd', EncodeDate(2024, 2, 29))", "2024-02-29"},
        {"FormatMaskText('(000) 000-0000;0;_', '5551234567')", "(555) 123-4567"},
        {"VarToStr(Null) + VarToStr(5)", "5"},
        {"VarType('s')", "256"},
        {"VarType(VarArrayCreate([0, 1], varInteger)) = varArray or varInteger", "True"},
        {"Pi > 3.14159", "True"},
        {"Sqrt(16) + Abs(-2) + Exp(0) + Ln(1) + ArcTan(0)", "7"},
        {"Trunc(EncodeTime(12, 0, 0, 0) * 24)", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Value(c.expression), String(c.printed) + "\n");
    }
}

// The text of Format in C++, or "error: " and the message it raised.
String FormatOrError(const String& pattern, const std::vector<TVarRec>& args) {
    try {
        return Format(pattern, args);
    } catch (const EConvertError& e) {
        return "error: " + e.Message();
    }
}

// Format called from a script formats as C++ formats the same values in their own types: a value of each
// kind a script or its host holds, as the width or precision "*" takes and as the argument of every
// directive; so do literals in the array, as in a pattern that mixes them.
TEST_F(SysFunctionsTest, FormatTakesEveryKindOfValueAsCppDoes) {
    const struct {
        const char* kind;
        Variant value;
        TVarRec cpp;
    } values[] = {
        {"ShortInt", ShortInt(-5), int(-5)},
        {"Byte", Byte(200), int(200)},
        {"SmallInt", SmallInt(-300), int(-300)},
        {"Word", Word(65535), int(65535)},
        {"Integer", Integer(-1), int(-1)},
        {"Cardinal", Cardinal(4000000000u), 4000000000u},
        {"Int64", Int64(-9000000000), -9000000000LL},
        {"UInt64", UInt64(18446744073709551615ull), 18446744073709551615ull},
        {"Single", Single(2.5f), 2.5},
        {"Double", 3.14159, 3.14159},
        {"Currency", Currency::FromRaw(26750), Currency::FromRaw(26750)},  // 2.675, which a double misses
        {"Date", Variant::FromDate(45000.25), 45000.25},
        {"Boolean", true, true},
        {"String", String("abc"), String("abc")},
        {"WideString", WideString(u"abc"), WideString(u"abc")},
    };
    const char* const patterns[] = {"%d",   "%u",   "%x",   "%X",   "%.4d", "%s",   "%.2s",     "%-6s|",
                                    "%f",   "%.3f", "%e",   "%g",   "%n",   "%m",   "%.1m",     "%*d|",
                                    "%-*d|", "%.*f", "%*s|", "%1:d", "%0:s", "%p",  "%d%d%d"};
    script.CurrentRegistrant = 1;
    script.DeclareVariable("V", "Variant", Null);
    script.CurrentRegistrant = 0;
    for (const auto& value : values) {
        SCOPED_TRACE(value.kind);
        String program = "begin\r\n", expected;
        for (const char* pattern : patterns) {
            program += String("try Print(Format('") + pattern + "', [V, V])) except Print('error: ' + ExceptionMessage) end;\r\n";
            expected += FormatOrError(pattern, {value.cpp, value.cpp}) + "\n";
        }
        ASSERT_TRUE(Compile(program + "end."));
        script.AssignVariable("V", value.value);
        output.clear();
        script.Execute();
        EXPECT_EQ(output, expected);
    }
    const String mixed = "%*d|%-5s|%.3f|%x|%2:s|%0:d";
    EXPECT_EQ(Value("Format('" + mixed + "', [8, 42, 'ab', 3.14159, 255])"),
              FormatOrError(mixed, {8, 42, "ab", 3.14159, 255}) + "\n");
    EXPECT_EQ(Value("Format('%d %x %s %.2f', [9000000000, -1, #65, 1e3])"),
              FormatOrError("%d %x %s %.2f", {9000000000LL, -1, "A", 1e3}) + "\n");
}

TEST_F(SysFunctionsTest, VarParameters) {
    struct Case {
        const char* body;
        const char* printed;
    } cases[] = {
        {"i := 5; Inc(i); Print(i); Inc(i, -3); Print(i); Dec(i); Dec(i, 10); Print(i)", "6\n3\n-8\n"},
        {"s := 'abcdef'; Delete(s, 2, 3); Print(s); DeleteStr(s, 9, 1); Print(s)", "aef\naef\n"},
        {"s := 'abc'; Insert('XY', s, 2); Print(s); Insert('!', s, 99); Print(s)", "aXYbc\naXYbc!\n"},
        {"s := 'abcdef'; SetLength(s, 2); Print(s); SetLength(s, -1); Print('[' + s + ']')", "ab\n[]\n"},
        {"v := VarArrayCreate([0, 9], varVariant); v[2] := 'x'; SetLength(v, 3); Print(Length(v)); Print(v[2])",
         "3\nx\n"},
        {"DecodeDate(EncodeDate(2023, 11, 5), y, m, d); Print(y * 10000 + m * 100 + d)", "20231105\n"},
        {"DecodeTime(EncodeTime(13, 4, 5, 6), y, m, d, i); Print(y + m + d + i)", "28\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Run(String("var i: Integer; s: String; v: Variant; y, m, d: Word; begin ") + c.body + " end."),
                  c.printed);
    }
}

TEST_F(SysFunctionsTest, FailuresBecomeScriptErrors) {
    struct Case {
        const char* expression;
        const char* message;
    } cases[] = {
        {"StrToInt('12a')", "'12a' is not a valid integer value"},
        {"StrToFloat('x')", "'x' is not a valid floating point value"},
        {"StrToDate('x')", "'x' is not a valid date"},
        {"EncodeDate(2023, 2, 30)", "Invalid argument to date encode"},
        {"EncodeTime(25, 0, 0, 0)", "Invalid argument to time encode"},
        {"VarArrayCreate([0], varVariant)", "Error creating variant or safe array"},
        {"VarArrayCreate([0, 2047, 0, 1023], varVariant)", "Array too large: 2097152 elements (at most 1048576)"},
        {"Round(3e9)", "Range check error: 3000000000 is no Integer"},
        {"Trunc(-2147483649.5)", "Range check error: -2147483649 is no Integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        ASSERT_TRUE(Compile(String("begin Print(") + c.expression + ") end."));
        try {
            script.Execute();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// What a program text may allocate is bounded, so a script cannot take the host's memory.
TEST_F(SysFunctionsTest, AllocationsAreBounded) {
    struct Case {
        const char* language;
        const char* text;
        const char* message;
    } cases[] = {
        {"JScript", "var a[67108864];", "Array too large: 67108864 elements (at most 1048576)"},
        {"C++Script", "int a[4096][4096];\r\n{}", "Array too large: 16777216 elements (at most 1048576)"},
        {"PascalScript", "var a: array[0..67108863] of Integer; begin end.",
         "Array too large: 67108864 elements (at most 1048576)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Compile(c.text, c.language));
        EXPECT_EQ(script.LastErrorText, c.message);
        EXPECT_FALSE(script.LastErrorPos.empty());
    }
    for (const char* statement : {"SetLength(v, 100000000)", "SetLength(s, 100000000)"}) {
        SCOPED_TRACE(statement);
        ASSERT_TRUE(
            Compile(String("var v: Variant; s: String; begin v := VarArrayCreate([0, 1], varVariant); s := ''; ") +
                    statement + " end."));
        EXPECT_THROW(script.Execute(), Exception);
    }
    EXPECT_EQ(Run("var a: array[0..1048575] of Integer; begin a[1048575] := 7; Print(a[1048575]) end."), "7\n");
}

// So are the texts a script makes: joining in each language (by an operator, or by a compound assignment),
// inserting and formatting refuse a result beyond 2^26 characters before they build it; a text of that
// length itself is made. Big is a text of 2^25 + 1 characters from the host.
TEST_F(SysFunctionsTest, TextsAreBounded) {
    script.CurrentRegistrant = 1;
    script.DeclareVariable("Big", "String", String(33554433, 'x'));
    script.CurrentRegistrant = 0;
    const String twice = "Text too long: 67108866 characters (at most 67108864)";
    struct Case {
        const char* language;
        String text, message;
    } cases[] = {
        {"PascalScript", "var s: String; begin s := Big + Big end.", twice},
        {"PascalScript", "var s: String; begin s := Big; s := s + Big end.", twice},
        {"PascalScript", "var s: String; begin s := Big; Insert(Big, s, 2) end.", twice},
        {"PascalScript", "var s: String; begin s := Format('%s%s%1048576d', [Big, Big, 1]) end.",
         "Text too long: 68157442 characters (at most 67108864)"},
        {"C++Script", "string s;\r\n{ s = Big; s += s; }", twice},
        {"BasicScript", "s = Big & Big\r\n", twice},
        {"JScript", "var s; s = Big + Big;", twice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Compile(c.text, c.language)) << script.LastErrorText;
        try {
            script.Execute();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(Value("Length(Big + Copy(Big, 2, 33554431))"), "67108864\n");
    // A join refused leaves the text as it was.
    EXPECT_EQ(Run("var s: String; begin s := Big; try s := s + Big except end; Print(Length(s)) end."), "33554433\n");
}

// Inc adds by the Variant rules, which join two texts: within the text limit (lowered here to 100).
TEST_F(SysFunctionsTest, IncJoinsTextsWithinTheLimit) {
    TLoweredLimits limits({.TextLength = 100});
    ASSERT_TRUE(
        Compile("var v: Variant; i: Integer;\r\n"
                "begin v := 'xxxxx'; for i := 1 to 4 do Inc(v, v); Print(Length(v)); Inc(v, v) end."));
    try {
        script.Execute();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Text too long: 160 characters (at most 100)");
    }
    EXPECT_EQ(output, "80\n");
}

// An array counts the elements of the arrays nested in it as its own, whether they join it by an element's
// assignment, in an array constructor or by SetLength (of any dimension), and arrays nest only so deep: beyond
// either limit (lowered here to 100 elements and 8 deep) the step that would pass it raises and leaves the
// arrays as they were.
TEST_F(SysFunctionsTest, NestedArraysAreBoundedAsAWhole) {
    TLoweredLimits limits({.ArrayElements = 100, .ArrayDepth = 8});
    struct Case {
        const char* name;
        const char* statements;
        const char* message;
    } cases[] = {
        {"an element's assignment",
         "a := VarArrayCreate([0, 0], varVariant); a[0] := VarArrayCreate([0, 99], varVariant)",
         "Array too large: 101 elements (at most 100)"},
        {"a constructor", "b := VarArrayCreate([0, 49], varVariant); a := [b, b]",
         "Array too large: 102 elements (at most 100)"},
        {"SetLength of the last dimension", "a := VarArrayCreate([0, 9, 0, 0], varVariant); SetLength(a, 11)",
         "Array too large: 110 elements (at most 100)"},
        {"nested by constructors", "b := 1; for i := 1 to 100 do b := [b]",
         "Array too large: arrays nested 9 deep (at most 8)"},
        {"an array stored into itself", "a := VarArrayCreate([0, 1], varVariant); for i := 1 to 100 do a[0] := a",
         "Array too large: arrays nested 9 deep (at most 8)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Compile(String("var a, b: Variant; i: Integer; begin ") + c.statements + " end."));
        try {
            script.Execute();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // Up to the limits arrays nest, and SetLength of an array counts those within it; a refused step changes
    // nothing.
    EXPECT_EQ(Run("var a, b: Variant; i: Integer;\r\n"
                  "begin a := VarArrayCreate([0, 0], varVariant); a[0] := VarArrayCreate([0, 98], varVariant);\r\n"
                  "try SetLength(a, 2) except Print(ExceptionMessage) end; Print(Length(a));\r\n"
                  "b := 1; for i := 1 to 8 do b := [b]; try b := [b] except end;\r\n"
                  "for i := 1 to 8 do b := b[0]; Print(b) end."),
              "Array too large: 101 elements (at most 100)\n1\n1\n");
}

TEST_F(SysFunctionsTest, RaiseExceptionIsCaughtByTry) {
    EXPECT_EQ(Run("begin try RaiseException('bad ' + IntToStr(1)); Print('no') except Print(ExceptionMessage) end "
                  "end."),
              "bad 1\n");
}

TEST_F(SysFunctionsTest, RandomFollowsItsSequence) {
    String printed =
        Run("var i: Integer; begin for i := 1 to 200 do if (Random < 0) or (Random >= 1) then "
            "Print('out') end.");
    EXPECT_EQ(printed, "");
}

TEST_F(SysFunctionsTest, HostServices) {
    String shown;
    SysServices().ShowMessage = [&shown](const String& text) { shown = text; };
    EXPECT_EQ(Run("begin ShowMessage(12) end."), "");
    SysServices().ShowMessage = nullptr;
    EXPECT_EQ(shown, "12");
    ASSERT_TRUE(Compile("begin ShowMessage('x') end."));
    EXPECT_THROW(script.Execute(), Exception);
}

}  // namespace
