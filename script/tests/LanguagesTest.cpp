// The four languages: one program written in each gives the same output, and the points where the
// grammars differ from one another.
#include <gtest/gtest.h>

#include <functional>

#include "script/sq_iilparser.h"
#include "script/sq_itools.h"
#include "script/tests/ScriptFixture.h"

namespace {

class LanguagesTest : public ScriptFixture {};

TEST_F(LanguagesTest, RegisteredInOrder) {
    std::vector<String> expected{"PascalScript", "C++Script", "BasicScript", "JScript"};
    std::vector<String> names = GetLanguageNames();
    ASSERT_GE(names.size(), expected.size());
    names.resize(expected.size());  // other tests register languages of their own after these
    EXPECT_EQ(names, expected);
}

TEST_F(LanguagesTest, SameProgramSameOutput) {
    const String expected = "1060\n0,1,4,9,16,\n0,1,4,9|7| 2.50\n";
    struct Case {
        const char* language;
        String text;
    } cases[] = {
        {"PascalScript", Lines({"var a: array[0..4] of Integer;",
                                "  i, s: Integer;",
                                "  t: String;",
                                "function IsPrime(n: Integer): Boolean;",
                                "var d: Integer;",
                                "begin",
                                "  Result := True;",
                                "  for d := 2 to n - 1 do",
                                "    if n mod d = 0 then Result := False;",
                                "end;",
                                "begin",
                                "  s := 0;",
                                "  for i := 2 to 99 do if IsPrime(i) then s := s + i;",
                                "  Print(s);",
                                "  for i := 0 to 4 do a[i] := i * i;",
                                "  t := '';",
                                "  for i := 0 to 4 do t := t + IntToStr(a[i]) + ',';",
                                "  Print(t);",
                                "  t := Copy(t, 1, Pos('9', t));",
                                "  Print(Format('%s|%d|%5.2f', [t, Length(t), 2.5]));",
                                "end."})},
        {"C++Script", Lines({"int a[5], i, s;",
                             "string t;",
                             "bool IsPrime(int n)",
                             "{",
                             "  bool r = true;",
                             "  int d;",
                             "  for (d = 2; d < n; d++) { if (n % d == 0) r = false; }",
                             "  return r;",
                             "}",
                             "{",
                             "  s = 0;",
                             "  for (i = 2; i < 100; i++) if (IsPrime(i)) s += i;",
                             "  Print(s);",
                             "  for (i = 0; i < 5; i++) a[i] = i * i;",
                             "  t = \"\";",
                             "  for (i = 0; i < 5; i++) t = t + IntToStr(a[i]) + \",\";",
                             "  Print(t);",
                             "  t = Copy(t, 1, Pos(\"9\", t));",
                             "  Print(Format(\"%s|%d|%5.2f\", [t, Length(t), 2.5]));",
                             "}"})},
        {"BasicScript", Lines({"Function IsPrime(n)",
                               "  Dim d, r",
                               "  r = True",
                               "  For d = 2 To n - 1",
                               "    If n Mod d = 0 Then r = False",
                               "  Next",
                               "  Return r",
                               "End Function",
                               "",
                               "Dim a[5]",
                               "s = 0",
                               "For i = 2 To 99",
                               "  If IsPrime(i) Then s = s + i",
                               "Next",
                               "Print(s)",
                               "For i = 0 To 4",
                               "  a[i] = i * i",
                               "Next",
                               "t = \"\"",
                               "For i = 0 To 4",
                               "  t = t & IntToStr(a[i]) & \",\"",
                               "Next",
                               "Print(t)",
                               "t = Copy(t, 1, Pos(\"9\", t))",
                               "Print(Format(\"%s|%d|%5.2f\", [t, Length(t), 2.5]))"})},
        {"JScript", Lines({"var a[5], i, s = 0, t = \"\";", "function IsPrime(n) {", "  var r = true, d;",
                           "  for (d = 2; d < n; d++) if (n % d == 0) r = false;", "  return r;", "}",
                           "for (i = 2; i < 100; i++) if (IsPrime(i)) s += i;", "Print(s);",
                           "for (i = 0; i < 5; i++) a[i] = i * i;",
                           "for (i = 0; i < 5; i++) t = t + IntToStr(a[i]) + \",\";", "Print(t);",
                           "t = Copy(t, 1, Pos(\"9\", t));", "Print(Format(\"%s|%d|%5.2f\", [t, Length(t), 2.5]));"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Run(c.text, c.language), expected);
    }
}

TEST_F(LanguagesTest, GrammarDifferences) {
    struct Case {
        const char* name;
        const char* language;
        String text, output;
    } cases[] = {
        {"C++ is case-sensitive", "C++Script", "int While;\r\n{ While = 3; Print(While); }", "3\n"},
        {"C++ == compares, != differs", "C++Script",
         "int a;\r\n{ a = 2; Print(a == 2); Print(a != 2); Print(!(a == 1) && (a < 3)); }", "True\nFalse\nTrue\n"},
        {"C++ do-while and switch", "C++Script",
         "int i;\r\n{ i = 0; do i++; while (i < 3); switch (i) { case 1: Print(\"one\"); case 3: Print(\"three\"); "
         "default: Print(\"other\"); } }",
         "three\n"},
        {"C++ void function is a procedure", "C++Script", "void Show(int x) { Print(x * 2); }\r\n{ Show(21); }",
         "42\n"},
        {"Basic statements joined by colons", "BasicScript", "a = 1: b = 2: Print(a + b)\r\n", "3\n"},
        {"Basic block if, select and loops", "BasicScript",
         Lines({"n = 0", "Do", "  n = n + 1", "Loop Until n >= 4", "If n = 4 Then", "  Print(\"four\")",
                "ElseIf n = 5 Then", "  Print(\"five\")", "Else", "  Print(\"other\")", "End If", "Select Case n",
                "Case 1, 2: Print(\"small\")", "Case Else: Print(\"big\")", "End Select", "While n > 2", "  n = n - 1",
                "Wend", "Print(\"\" & n \\ 2 & \"|\" & IntToStr(7 Mod 4))"}),
         "four\nbig\n1|3\n"},
        {"Basic line continuation and comments", "BasicScript",
         "x = 1 + _\r\n  2 ' a comment\r\nrem another\r\nPrint(x)\r\n", "3\n"},
        {"JScript function returns a variant", "JScript",
         "function F(x) { return x; }\r\nPrint(F(\"a\") + \"!\"); Print(F(2) + 1);", "a!\n3\n"},
        {"Basic & joins texts, also into the variable joined", "BasicScript",
         "s = \"1\"\r\ns = s & 2\r\nPrint(s)\r\ns = s & s\r\nPrint(s)\r\n", "12\n1212\n"},
        {"JScript try and with", "JScript", "try { RaiseException(\"boom\"); } except { Print(ExceptionMessage); }",
         "boom\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.text, c.language), c.output);
    }
}

// A sign after another operator belongs to the operand that follows it.
TEST_F(LanguagesTest, SignedOperandAfterAnOperator) {
    struct Case {
        const char* language;
        String text;
    } cases[] = {
        {"PascalScript", "var a, b, c: Integer; begin a := 3; b := 2; c := 4; "
                         "Print(a/b*-c); Print(6/2/-3); Print(4 div 2 * -1); Print(2 - -3) end."},
        {"C++Script", "int a, b, c;\r\n{ a = 3; b = 2; c = 4; "
                      "Print(a/b*-c); Print(6/2/-3); Print(4 div 2 * -1); Print(2 - -3); }"},
        {"BasicScript", "a = 3: b = 2: c = 4\r\nPrint(a/b*-c)\r\nPrint(6/2/-3)\r\nPrint(4 \\ 2 * -1)\r\n"
                        "Print(2 - -3)\r\n"},
        {"JScript", "var a = 3, b = 2, c = 4; Print(a/b*-c); Print(6/2/-3); Print(4 div 2 * -1); Print(2 - -3);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Run(c.text, c.language), "-6\n-1\n-2\n5\n");
    }
}

TEST_F(LanguagesTest, SyntaxErrors) {
    struct Case {
        const char* language;
        String text, message, pos;
    } cases[] = {
        {"BasicScript", "a = 1 b = 2\r\n", "End of line expected", "1:7"},
        {"BasicScript", "If a Then\r\n  b = 1\r\n", "'END' expected", "3:1"},
        {"C++Script", "{ int a; a = 1 }", "';' expected", "1:16"},
        {"C++Script", "{ While (1) {} }", "';' expected", "1:13"},
        {"JScript", "function (x) { }", "Expression expected", "1:10"},
        // Text after the end of the program is not dropped.
        {"PascalScript", "begin Print(1) end.\r\nPrint(2);", "Statement expected", "2:1"},
        {"C++Script", "{ Print(1); }\r\n) Print(2);", "Statement expected", "2:1"},
        {"BasicScript", "Print(1)\r\n) Print(2)\r\n", "Statement expected", "2:1"},
        {"JScript", "Print(1); ) Print(2);", "Statement expected", "1:11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Compile(c.text, c.language));
        EXPECT_EQ(script.LastErrorText, c.message);
        EXPECT_EQ(script.LastErrorPos, c.pos);
    }
}

// The text from a position "line:column" (both from 1; lines end in CR LF) on.
String TextFrom(const String& text, const String& position) {
    const TsqPoint point = SourcePosToPoint(position);
    size_t start = 0;
    for (Integer line = 1; line < point.Y && start != String::npos; ++line) {
        start = text.find("\r\n", start);
        if (start != String::npos) start += 2;
    }
    if (start == String::npos || point.X < 1) return "";
    start += size_t(point.X - 1);
    return start < text.size() ? text.substr(start) : String();
}

String Repeated(const String& piece, size_t times) {
    String text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Every construct that nests, in each language, nested 1,000 deep: beyond the parser's limit the program is
// refused as an expression or a statement nested too deep, at the point where the limit was met (inside the
// run of openers), and nothing else is said of it; nested 20 deep it compiles.
TEST_F(LanguagesTest, NestingBeyondTheLimitIsNamed) {
    script.CurrentRegistrant = 1;
    script.DeclareVariable("A", "Variant", VarArrayOf({Integer(0)}));
    script.CurrentRegistrant = 0;
    struct Construct {
        const char* name;
        std::function<String(size_t)> nested;  // nested n deep
        const char* opener;
        const char* message;
    };
    const String expression = "Expression nested too deep", statement = "Statement nested too deep";
    // Each language's constructs, and its program around an expression and around a statement.
    struct Language {
        const char* name;
        std::function<String(const String&)> printing, holding;
        const char *notOp, *blockOpen, *blockClose, *ifOpen, *loopOpen, *loopClose, *print;
    } languages[] = {
        {"PascalScript", [](const String& e) { return "begin\r\n  Print(" + e + ")\r\nend."; },
         [](const String& s) { return "begin\r\n  " + s + "\r\nend."; }, "not ", "begin ", " end",
         "if 1 = 1 then ", "while 1 = 0 do ", "", "Print(1)"},
        {"C++Script", [](const String& e) { return "{\r\n  Print(" + e + ");\r\n}"; },
         [](const String& s) { return "{\r\n  " + s + "\r\n}"; }, "!", "{ ", " }", "if (1) ", "while (0) ", "",
         "Print(1);"},
        {"BasicScript", [](const String& e) { return "Print(" + e + ")\r\n"; },
         [](const String& s) { return s + "\r\n"; }, "not ", "If 1 Then\r\n", "\r\nEnd If", "If 1 Then ",
         "While 0\r\n", "\r\nWend", "Print(1)"},
        {"JScript", [](const String& e) { return "Print(" + e + ");\r\n"; },
         [](const String& s) { return s + "\r\n"; }, "!", "{ ", " }", "if (1) ", "while (0) ", "", "Print(1);"},
    };
    for (const Language& language : languages) {
        auto around = [](const String& open, const String& inner, const String& close) {
            return [=](size_t n) { return Repeated(open, n) + inner + Repeated(close, n); };
        };
        const Construct constructs[] = {
            {"parentheses", around("(", "1", ")"), "(", expression.c_str()},
            {"minus signs", around("- ", "1", ""), "-", expression.c_str()},
            {"negations", around(language.notOp, "1", ""), language.notOp, expression.c_str()},
            {"calls", around("Abs(", "1", ")"), "Abs(", expression.c_str()},
            {"indexes", around("A[", "0", "]"), "A[", expression.c_str()},
            {"array constructors", around("[", "1", "]"), "[", expression.c_str()},
            {"blocks", around(language.blockOpen, language.print, language.blockClose), language.blockOpen,
             statement.c_str()},
            {"conditions", around(language.ifOpen, language.print, ""), language.ifOpen, statement.c_str()},
            {"loops", around(language.loopOpen, language.print, language.loopClose), language.loopOpen,
             statement.c_str()},
        };
        for (const Construct& construct : constructs) {
            SCOPED_TRACE(String(language.name) + ", " + construct.name);
            const bool isExpression = construct.message == expression;
            auto program = [&](size_t n) {
                return isExpression ? language.printing(construct.nested(n)) : language.holding(construct.nested(n));
            };
            const String deep = program(1000);
            EXPECT_FALSE(Compile(deep, language.name));
            EXPECT_EQ(script.LastErrorText, construct.message);
            // Among the openers, well before the last: a rotation of the opener stands there.
            const String at = TextFrom(deep, script.LastErrorPos), opener = construct.opener;
            EXPECT_NE((opener + opener).find(at.substr(0, opener.size())), String::npos) << script.LastErrorPos;
            EXPECT_GT(at.size(), deep.size() / 4) << script.LastErrorPos;
            EXPECT_TRUE(Compile(program(20), language.name)) << script.LastErrorText << " at " << script.LastErrorPos;
        }
    }
}

}  // namespace
