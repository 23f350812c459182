// Recursion: var parameters handed through recursive and mutually recursive calls in each language, and
// recursion deep enough to meet the call limit or the end of the stack, which raises the engine's error
// and leaves the script and its host able to run again.
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "script/tests/ScriptFixture.h"

namespace {

class RecursionTest : public ScriptFixture {
protected:
    struct Case {
        const char* name;
        String text, output;
    };
    void RunCases(const char* language, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(String(language) + ": " + c.name);
            EXPECT_EQ(Run(c.text, language), c.output);
        }
    }
};

// A var parameter receives what the call left in it at every level: the caller's locals come back after
// a recursive call before its var arguments are written, so neither loses to the other.
TEST_F(RecursionTest, VarParametersThroughRecursionInPascal) {
    RunCases("PascalScript",
             {
                 {"a var parameter passed on",
                  "procedure AddUp(var x: Integer; n: Integer);\r\n"
                  "begin if n > 0 then begin x := x + 1; AddUp(x, n - 1) end end;\r\n"
                  "var v: Integer; begin v := 0; AddUp(v, 5); Print(v) end.",
                  "5\n"},
                 {"a local passed by var",
                  "procedure Fill(var r: Integer; n: Integer); var t: Integer;\r\n"
                  "begin if n = 0 then r := 100 else begin t := 0; Fill(t, n - 1); r := t + 1 end end;\r\n"
                  "var v: Integer; begin v := 0; Fill(v, 3); Print(v) end.",
                  "103\n"},
                 {"a value parameter passed by var",
                  "procedure Climb(var r: Integer; n: Integer);\r\n"
                  "begin if n = 0 then r := 100 else begin Climb(n, n - 1); r := n + 1 end end;\r\n"
                  "var v: Integer; begin v := 0; Climb(v, 3); Print(v) end.",
                  "103\n"},
                 {"mutual recursion",
                  "procedure A(var c: Integer; n: Integer);\r\n"
                  "begin if n > 0 then begin c := c + 1; B(c, n - 1) end end;\r\n"
                  "procedure B(var c: Integer; n: Integer);\r\n"
                  "begin if n > 0 then begin c := c + 10; A(c, n - 1) end end;\r\n"
                  "var v: Integer; begin v := 0; A(v, 4); Print(v) end.",
                  "22\n"},
                 {"an element of a local array, indexed by a local",
                  "procedure Count(var x: Integer; n: Integer); var a: array[0..1] of Integer; i: Integer;\r\n"
                  "begin if n = 0 then x := 7 else begin i := n mod 2; a[i] := 0; Count(a[i], n - 1); "
                  "x := a[i] + 1 end end;\r\n"
                  "var v: Integer; begin v := 0; Count(v, 3); Print(v) end.",
                  "10\n"},
                 {"the built-in Inc on a parameter inside the recursion",
                  "function Sum(n: Integer): Integer; var s: Integer;\r\n"
                  "begin if n = 0 then Result := 0 else begin s := Sum(n - 1); Inc(s, n); Result := s end end;\r\n"
                  "begin Print(Sum(4)) end.",
                  "10\n"},
             });
}

TEST_F(RecursionTest, VarParametersThroughRecursionInCpp) {
    RunCases(
        "C++Script",
        {
            {"a var parameter passed on",
             Lines({"int v;", "void AddUp(int &x, int n) { if (n > 0) { x = x + 1; AddUp(x, n - 1); } }",
                    "{ v = 0; AddUp(v, 5); Print(v); }"}),
             "5\n"},
            {"a local passed by var",
             Lines({"int v;", "void Fill(int &r, int n) {", "  int t;",
                    "  if (n == 0) r = 100; else { t = 0; Fill(t, n - 1); r = t + 1; }", "}",
                    "{ v = 0; Fill(v, 3); Print(v); }"}),
             "103\n"},
            {"a value parameter passed by var",
             Lines({"int v;", "void Climb(int &r, int n) { if (n == 0) r = 100; else { Climb(n, n - 1); r = n + 1; } }",
                    "{ v = 0; Climb(v, 3); Print(v); }"}),
             "103\n"},
            {"mutual recursion",
             Lines({"int v;", "void A(int &c, int n) { if (n > 0) { c = c + 1; B(c, n - 1); } }",
                    "void B(int &c, int n) { if (n > 0) { c = c + 10; A(c, n - 1); } }",
                    "{ v = 0; A(v, 4); Print(v); }"}),
             "22\n"},
            {"an element of a local array, indexed by a local",
             Lines({"int v;", "void Count(int &x, int n) {", "  int a[2], i;",
                    "  if (n == 0) x = 7; else { i = n % 2; a[i] = 0; Count(a[i], n - 1); x = a[i] + 1; }", "}",
                    "{ v = 0; Count(v, 3); Print(v); }"}),
             "10\n"},
        });
}

TEST_F(RecursionTest, VarParametersThroughRecursionInBasic) {
    RunCases(
        "BasicScript",
        {
            {"a var parameter passed on",
             Lines({"Sub AddUp(ByRef x, n)", "  If n > 0 Then", "    x = x + 1", "    AddUp(x, n - 1)", "  End If",
                    "End Sub", "v = 0", "AddUp(v, 5)", "Print(v)"}),
             "5\n"},
            {"a local passed by var",
             Lines({"Sub Fill(ByRef r, n)", "  Dim t", "  If n = 0 Then", "    r = 100", "  Else", "    t = 0",
                    "    Fill(t, n - 1)", "    r = t + 1", "  End If", "End Sub", "v = 0", "Fill(v, 3)", "Print(v)"}),
             "103\n"},
            {"a value parameter passed by var",
             Lines({"Sub Climb(ByRef r, n)", "  If n = 0 Then", "    r = 100", "  Else", "    Climb(n, n - 1)",
                    "    r = n + 1", "  End If", "End Sub", "v = 0", "Climb(v, 3)", "Print(v)"}),
             "103\n"},
            {"mutual recursion",
             Lines({"Sub A(ByRef c, n)", "  If n > 0 Then", "    c = c + 1", "    B(c, n - 1)", "  End If", "End Sub",
                    "Sub B(ByRef c, n)", "  If n > 0 Then", "    c = c + 10", "    A(c, n - 1)", "  End If", "End Sub",
                    "v = 0", "A(v, 4)", "Print(v)"}),
             "22\n"},
            {"an element of a local array, indexed by a local",
             Lines({"Sub Count(ByRef x, n)", "  Dim a[2], i", "  If n = 0 Then", "    x = 7", "  Else",
                    "    i = n Mod 2", "    a[i] = 0", "    Count(a[i], n - 1)", "    x = a[i] + 1", "  End If",
                    "End Sub", "v = 0", "Count(v, 3)", "Print(v)"}),
             "10\n"},
        });
}

TEST_F(RecursionTest, VarParametersThroughRecursionInJScript) {
    RunCases(
        "JScript",
        {
            {"a var parameter passed on",
             Lines({"function AddUp(&x, n) { if (n > 0) { x = x + 1; AddUp(x, n - 1); } }",
                    "var v = 0; AddUp(v, 5); Print(v);"}),
             "5\n"},
            {"a local passed by var",
             Lines({"function Fill(&r, n) {", "  var t;",
                    "  if (n == 0) r = 100; else { t = 0; Fill(t, n - 1); r = t + 1; }", "}",
                    "var v = 0; Fill(v, 3); Print(v);"}),
             "103\n"},
            {"a value parameter passed by var",
             Lines({"function Climb(&r, n) { if (n == 0) r = 100; else { Climb(n, n - 1); r = n + 1; } }",
                    "var v = 0; Climb(v, 3); Print(v);"}),
             "103\n"},
            {"mutual recursion",
             Lines({"function A(&c, n) { if (n > 0) { c = c + 1; B(c, n - 1); } }",
                    "function B(&c, n) { if (n > 0) { c = c + 10; A(c, n - 1); } }", "var v = 0; A(v, 4); Print(v);"}),
             "22\n"},
            {"an element of a local array, indexed by a local",
             Lines({"function Count(&x, n) {", "  var a[2], i;",
                    "  if (n == 0) x = 7; else { i = n % 2; a[i] = 0; Count(a[i], n - 1); x = a[i] + 1; }", "}",
                    "var v = 0; Count(v, 3); Print(v);"}),
             "10\n"},
        });
}

// The expression inside 2 * depth operators that leave its value as it is.
String Nested(const String& expression, Integer depth) {
    String text = expression;
    for (Integer i = 0; i < depth; ++i)
        text = "0 + (1 * (" + text + "))";
    return text;
}

// Recursion of several shapes: each level's result is right as far as the engine lets it go, and past
// that the run raises "Stack overflow" (the call limit or the stack left, whichever comes first) instead of
// ending the process; the script then runs again from the start.
TEST_F(RecursionTest, DeepRecursionRaisesAndTheProgramGoesOn) {
    struct Shape {
        const char* name;
        String function;  // D(n) answers n
    } shapes[] = {
        {"plain", "function D(n: Integer): Integer; begin if n = 0 then Result := 0 else Result := D(n - 1) + 1 end;"},
        {"inside nested loops, try and case",
         "function D(n: Integer): Integer; var i, j: Integer;\r\n"
         "begin\r\n"
         "  Result := 0;\r\n"
         "  for i := 1 to 1 do\r\n"
         "    for j := 1 to 1 do\r\n"
         "      while Result = 0 do begin\r\n"
         "        try\r\n"
         "          repeat\r\n"
         "            case n of\r\n"
         "              0: Result := -1;\r\n"
         "            else\r\n"
         "              try Result := D(n - 1) + 1 finally j := j end;\r\n"
         "            end;\r\n"
         "          until True;\r\n"
         "        except\r\n"
         "          RaiseException(ExceptionMessage);\r\n"
         "        end;\r\n"
         "      end;\r\n"
         "  if Result = -1 then Result := 0;\r\n"
         "end;"},
        {"inside a long expression",
         "function D(n: Integer): Integer;\r\n"
         "begin if n = 0 then Result := 0 else Result := " +
             Nested("D(n - 1) + 1", 16) + " end;"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const String program = shape.function + "\r\nvar depth: Integer; begin Print(D(depth)) end.";
        ASSERT_TRUE(Compile(program)) << script.LastErrorText << " at " << script.LastErrorPos;
        // Up to the limit: every depth answers itself until the engine refuses one.
        Integer reached = 0;
        for (Integer depth = 25; depth <= 1000; depth += 25) {
            script.AssignVariable("depth", depth);
            output.clear();
            try {
                script.Execute();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), "Stack overflow");
                break;
            }
            ASSERT_EQ(output, IntToStr(depth) + "\n");
            reached = depth;
        }
        EXPECT_GE(reached, 50);
        EXPECT_LT(reached, 500);  // the call limit stands below 500 levels
        // Far past it, and again: the same error, and afterwards the script runs as before.
        for (Integer depth : {100000, 2000000}) {
            script.AssignVariable("depth", depth);
            EXPECT_THROW(script.Execute(), Exception);
        }
        script.AssignVariable("depth", 50);
        output.clear();
        script.Execute();
        EXPECT_EQ(output, "50\n");
    }
}

// Endless recursion in each language, also caught by the script's own handler, which then goes on.
TEST_F(RecursionTest, EndlessRecursionInEachLanguage) {
    struct Case {
        const char* language;
        String text;
    } cases[] = {
        {"PascalScript",
         "procedure P; begin P end;\r\nbegin try P except Print(ExceptionMessage) end; Print('on') end."},
        {"C++Script", "void P() { P(); }\r\n{ try { P(); } except { Print(ExceptionMessage); } Print(\"on\"); }"},
        {"BasicScript", Lines({"Sub P", "  P", "End Sub", "Try", "  P", "Catch", "  Print(ExceptionMessage)", "End Try",
                               "Print(\"on\")"})},
        {"JScript", "function P() { P(); }\r\ntry { P(); } except { Print(ExceptionMessage); } Print(\"on\");"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Run(c.text, c.language), "Stack overflow\non\n");
    }
}

}  // namespace
