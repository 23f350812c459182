#include "script/sq_iinterpreter.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "script/sq_iexpression.h"
#include "script/sq_iilparser.h"
#include "script/tests/ScriptFixture.h"

namespace {

class ScriptTest : public ScriptFixture {
protected:
    // Builds a program tree written by hand (the form the other languages' grammars produce) and runs it.
    String RunTree(const String& tree) {
        output.clear();
        script.Clear();
        TsqILParser parser(&script);
        parser.ProgramTree()->LoadFromString("<?xml version=\"1.0\"?><program>" + tree + "</program>");
        parser.BuildScript();
        EXPECT_EQ(script.LastErrorText, "") << script.LastErrorPos;
        script.Execute();
        return output;
    }

    // A program and what it must print, named for the failure message.
    struct TProgramCase {
        const char* name;
        String text, output;
    };
    void ExpectOutputs(std::initializer_list<TProgramCase> cases) {
        for (const TProgramCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Run(c.text), c.output);
        }
    }
};

// Shorthands for program-tree elements.
String Num(int n) { return "<expr><number text=\"" + std::to_string(n) + "\"/></expr>"; }
String Name(const String& name) { return "<dsgn><node text=\"" + name + "\"/></dsgn>"; }
String Ref(const String& name) { return "<expr>" + Name(name) + "</expr>"; }
String PrintOf(const String& expr) { return "<callstmt><dsgn><node text=\"Print\"/>" + expr + "</dsgn></callstmt>"; }

TEST_F(ScriptTest, RecursiveFactorial) {
    EXPECT_EQ(Run("function Fact(n: Integer): Integer;\r\n"
                  "begin\r\n"
                  "  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);\r\n"
                  "end;\r\n"
                  "begin Print(Fact(10)); Print(Fact(1)) end."),
              "3628800\n1\n");
}

TEST_F(ScriptTest, StatementKinds) {
    ExpectOutputs({
        {"if", "var i: Integer; begin for i := 1 to 3 do if i = 2 then Print('two') else Print(i) end.", "1\ntwo\n3\n"},
        {"case",
         "var i: Integer; begin for i := 0 to 6 do case i of 1, 3..4: Print('a'); 2: Print('b'); 4: Print('x') "
         "else Print('-') end end.",
         "-\na\nb\na\na\n-\n-\n"},
        {"for up and down",
         "var i: Integer; begin for i := 1 to 3 do Print(i); for i := 3 downto 1 do Print(i); "
         "Print(i); for i := 5 to 1 do Print('never'); Print(i) end.",
         "1\n2\n3\n3\n2\n1\n1\n1\n"},
        {"while", "var i: Integer; begin i := 0; while i < 3 do i := i + 1; Print(i) end.", "3\n"},
        {"repeat", "var i: Integer; begin i := 10; repeat i := i - 3 until i < 0; Print(i) end.", "-2\n"},
        {"break and continue",
         "var i, n: Integer; begin n := 0; for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then "
         "break; n := n + i end; Print(n); Print(i) end.",
         "16\n9\n"},
        {"exit", "procedure P; begin Print(1); exit; Print(2) end; begin P; Print(3); exit; Print(4) end.", "1\n3\n"},
        {"try-except", "var x: Integer; begin try x := 1 div 0; Print('no') except Print(ExceptionClassName) end end.",
         "EIntError\n"},
        {"try-finally",
         "procedure P; begin try exit; Print('no') finally Print('cleanup') end; Print('no') end; "
         "begin P; Print('after') end.",
         "cleanup\nafter\n"},
        {"with", "var v: Variant; begin v := 5; with v do Print('in with') end.", "in with\n"},
        {"strings",
         "var s: String; begin s := 'abc'; s[2] := 'X'; Print(s); Print(s[3]); s := s + 'd' + #33; Print(s) "
         "end.",
         "aXc\nc\naXcd!\n"},
        {"arrays",
         "var a: array[1..3] of Integer; b: array[0..1, 0..1] of Integer; i: Integer; begin for i := 1 to 3 "
         "do a[i] := i * i; b[1, 0] := 7; Print(a[1] + a[2] + a[3]); Print(b[1, 0]) end.",
         "14\n7\n"},
        {"constants",
         "const Max = 3; Greeting = 'hi' + '!'; var i: Integer = Max * 2; begin Print(i); "
         "Print(Greeting) end.",
         "6\nhi!\n"},
        {"var parameters",
         "procedure Inc2(var x: Integer; by: Integer); begin x := x + by end; var n: Integer; "
         "begin n := 1; Inc2(n, 5); Inc2(n, 1); Print(n) end.",
         "7\n"},
        {"variant arrays", "var v: Variant; begin v := [10, 20, 30]; v[2] := v[1] + 1; Print(v[2]) end.", "21\n"},
        {"sets and in", "var i: Integer; begin for i := 0 to 6 do if i in [1, 3..5] then Print(i) end.",
         "1\n3\n4\n5\n"},
        {"boolean logic",
         "var a, b: Boolean; begin a := True; b := not a or (1 < 2) and not False; Print(b); "
         "Print(7 div 2); Print(7 mod 2); Print(7 / 2); Print(-2 * (3 + 4)) end.",
         "True\n3\n1\n3.5\n-14\n"},
        {"call before declaration", "procedure A; begin B end; procedure B; begin Print('b') end; begin A end.", "b\n"},
        {"locals persist between calls",
         "function Count: Integer; var n: Integer; begin n := n + 1; Result := n end; "
         "begin Count; Count; Print(Count) end.",
         "3\n"},
    });
}

TEST_F(ScriptTest, LoopFormsOfTheOtherLanguages) {
    const String declare = "<var><ident text=\"i\"/><type text=\"Variant\"/></var>";
    struct Case {
        const char* name;
        String tree, output;
    } cases[] = {
        {"basic for with step",
         "<vbforstmt><ident text=\"i\"/>" + Num(1) + Num(7) + Num(3) + PrintOf(Ref("i")) + "</vbforstmt>", "1\n4\n7\n"},
        {"basic for downward",
         "<vbforstmt><ident text=\"i\"/>" + Num(2) + Num(1) +
             "<expr><op text=\"unminus\"/><number text=\"1\"/></expr>" + PrintOf(Ref("i")) + "</vbforstmt>",
         "2\n1\n"},
        {"three-part for",
         "<cppforstmt><assignstmt>" + Name("i") + Num(0) + "</assignstmt><expr>" + Name("i") +
             "<op text=\"&#60;\"/><number text=\"2\"/></expr><callstmt>" + Name("i") +
             "<modificator text=\"+\"/></callstmt>" + PrintOf(Ref("i")) + "</cppforstmt>",
         "0\n1\n"},
        {"do-while",
         "<assignstmt>" + Name("i") + Num(5) + "</assignstmt><repeatstmt>" + PrintOf(Ref("i")) + "<assignstmt>" +
             Name("i") + "<modificator text=\"-\"/>" + Num(2) + "</assignstmt><expr>" + Name("i") +
             "<op text=\"&#62;\"/><number text=\"0\"/></expr><inverse/></repeatstmt>",
         "5\n3\n1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTree(declare + c.tree), c.output);
    }
}

TEST_F(ScriptTest, TreeWithAnOperatorLackingItsOperandIsNoProgram) {
    struct Case {
        String expr, pos;
    } cases[] = {
        {"<number text=\"6\" pos=\"1:1\"/><op text=\"/\" pos=\"1:2\"/><op text=\"-\" pos=\"1:3\"/>"
         "<number text=\"3\" pos=\"1:4\"/>",
         "1:2"},
        {"<op text=\"(\" pos=\"1:1\"/><op text=\"-\" pos=\"1:3\"/><number text=\"3\" pos=\"1:4\"/>", "1:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        script.Clear();
        TsqILParser parser(&script);
        parser.ProgramTree()->LoadFromString("<?xml version=\"1.0\"?><program>" +
                                             PrintOf("<expr>" + c.expr + "</expr>") + "</program>");
        parser.BuildScript();
        EXPECT_EQ(script.LastErrorText, "Expression expected");
        EXPECT_EQ(script.LastErrorPos, c.pos);
    }
}

TEST_F(ScriptTest, ReturnSetsResultAndLeaves) {
    String function = "<function><type text=\"Integer\"/><name text=\"F\"/><compoundstmt><return>" + Num(42) +
                      "</return>" + PrintOf(Num(0)) + "</compoundstmt></function>";
    String procedure =
        "<procedure><name text=\"P\"/><compoundstmt><return/>" + PrintOf(Num(0)) + "</compoundstmt></procedure>";
    EXPECT_EQ(RunTree(function + procedure + "<callstmt>" + Name("P") + "</callstmt>" + PrintOf(Ref("F"))), "42\n");
}

TEST_F(ScriptTest, ControlFlowFlags) {
    ExpectOutputs({
        {"break through finally runs the whole finally part",
         "var i: Integer; begin for i := 1 to 3 do try break finally Print('a'); Print('b') end; "
         "Print(i) end.",
         "a\nb\n1\n"},
        {"continue through finally",
         "var i: Integer; begin for i := 1 to 2 do begin try continue finally Print('a'); Print('b') end; "
         "Print('no') end end.",
         "a\nb\na\nb\n"},
        {"exit through finally",
         "procedure P; begin try exit finally Print('a'); Print('b') end; Print('no') end; begin P; Print('c') "
         "end.",
         "a\nb\nc\n"},
        {"a break inside the finally part still leaves the loop",
         "var i: Integer; begin for i := 1 to 3 do try Print(i) finally break end; Print('after') end.", "1\nafter\n"},
        {"boolean AND does not evaluate its right side when the left decides",
         "var i: Integer; begin i := 0; if (i <> 0) and (10 div i > 1) then Print('no'); Print(10 - 3 - 2) end.",
         "5\n"},
        {"a stray break in a procedure ends only the procedure",
         "var n: Integer; procedure P; begin n := n + 1; if n = 1 then break; Print(n) end; "
         "begin P; P; Print('end') end.",
         "2\nend\n"},
    });
    // A break outside any loop ends the run; the next run starts afresh.
    ASSERT_TRUE(Compile("begin Print(1); break; Print(2) end."));
    for (int run = 0; run < 2; ++run) {
        output.clear();
        script.Execute();
        EXPECT_EQ(output, "1\n");
    }
    ASSERT_TRUE(Compile("begin Print(1); Print(2) end."));
    script.BreakFlag = script.ContinueFlag = true;
    output.clear();
    script.Execute();
    EXPECT_EQ(output, "1\n2\n");
}

TEST_F(ScriptTest, CompoundAssignments) {
    struct Case {
        String statement;
        TClass kind;
    } cases[] = {
        {"i := i + 1", TsqAssignPlusStmt::StaticClass()},  {"i := 2 * i", TsqAssignMulStmt::StaticClass()},
        {"i := i - 1", TsqAssignMinusStmt::StaticClass()}, {"f := f / 2", TsqAssignDivStmt::StaticClass()},
        {"i := 1 - i", TsqAssignmentStmt::StaticClass()},  {"s := s + 'a'", TsqAssignmentStmt::StaticClass()},
        {"v := 1 + v", TsqAssignmentStmt::StaticClass()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        ASSERT_TRUE(Compile("var i: Integer; f: Double; s: String; v: Variant; begin " + c.statement + " end."));
        EXPECT_EQ(script.ProgramStmt->GetStatement(0)->ClassType(), c.kind);
    }
    EXPECT_EQ(Run("var i: Integer; begin i := 5; i := 1 + i; i := i * 3; Print(i) end."), "18\n");
    // The target's value is taken before the source runs, even when the source changes it.
    EXPECT_EQ(Run("var i: Integer; function Bump: Integer; begin i := 100; Result := 1 end; "
                  "begin i := 5; i := i + Bump; Print(i) end."),
              "6\n");
}

// Integer division and remainder truncate toward zero; the quotient of the least 32-bit integer by -1
// widens to 64 bits rather than overflowing.
TEST_F(ScriptTest, IntegerDivisionAtTheEdges) {
    EXPECT_EQ(Run("var a, m: Integer; begin a := -2147483647 - 1; m := -1; Print(a div m); Print(a mod m); "
                  "Print(-7 div 2); Print(-7 mod 2); Print(7 div -2); Print(7 mod -2); Print(a div 2) end."),
              "2147483648\n0\n-3\n-1\n-3\n1\n-1073741824\n");
}

// s := s + x joins x to s where s is stored, yet s's value is still the one it had before x ran, whatever
// running x does to s: assigns it, joins to it (also inside a join nested in x), writes one of its
// characters, or runs the same function again with s a local of it.
TEST_F(ScriptTest, TextJoinsTakeTheTextBeforeTheAddedPartRuns) {
    ExpectOutputs({
        {"plain joins",
         "var s: String; i: Integer; begin s := 'a'; for i := 1 to 3 do s := s + Chr(65 + i); Print(s) end.", "aBCD\n"},
        {"x assigns s",
         "var s: String; function X: String; begin s := 'zz'; Result := '!' end; "
         "begin s := 'ab'; s := s + X; Print(s) end.",
         "ab!\n"},
        {"x joins to s",
         "var s: String; function X: String; begin s := s + 'x'; Result := '!' end; "
         "begin s := 'ab'; s := s + X; Print(s) end.",
         "ab!\n"},
        {"joins nested in x",
         "var s: String; function Inner: String; begin s := s + 'i'; Result := 'j' end; "
         "function Outer: String; begin s := s + Inner; Print(s); Result := 'o' end; "
         "begin s := 'a'; s := s + Outer; Print(s) end.",
         "aj\nao\n"},
        {"x writes a character of s",
         "var s: String; function X: String; begin s[1] := 'z'; Result := '!' end; "
         "begin s := 'ab'; s := s + X; Print(s) end.",
         "ab!\n"},
        {"x runs the function of the local s",
         "function Build(n: Integer): String; var s: String; begin s := IntToStr(n); "
         "if n > 0 then s := s + Build(n - 1); Result := s end; begin Print(Build(3)) end.",
         "3210\n"},
    });
}

// Parameters are read and written in place like variables: a var parameter's value goes back to the
// caller's variable, and a recursive call leaves the caller's parameters as they were.
TEST_F(ScriptTest, ParametersInPlace) {
    ExpectOutputs({
        {"compound on a parameter",
         "function Twice(n: Integer): Integer; begin n := n + n; Result := n end; "
         "begin Print(Twice(4)) end.",
         "8\n"},
        {"var parameter",
         "var a: Integer; procedure AddTwo(var x: Integer); begin x := x + 2 end; "
         "begin a := 1; AddTwo(a); AddTwo(a); Print(a) end.",
         "5\n"},
        {"read after a recursive call",
         "function Sum(n: Integer): Integer; begin if n = 0 then Result := 0 "
         "else begin Result := Sum(n - 1); Result := Result + n end end; "
         "begin Print(Sum(4)) end.",
         "10\n"},
        {"string parameter",
         "function Twice(s: String): String; begin s := s + s; Result := s end; "
         "begin Print(Twice('ab')) end.",
         "abab\n"},
    });
}

TEST_F(ScriptTest, MacroFunctionsGetTheirArgumentText) {
    script.CurrentRegistrant = 1;
    script.DeclareMethod(
        "macrofunction Quote(Expr: Boolean; N: Integer = 0): String", "test",
        [](TObject*, TClass, const String&, Variant& params) {
            return Variant("[" + VarArrayGet(params, {0}).AsString() + "]" + VarToStr(VarArrayGet(params, {1})));
        });
    script.CurrentRegistrant = 0;
    EXPECT_EQ(Run("var x: Integer; begin Print(Quote(x + 1)) end."), "[x + 1]\n");
    // The text is the macro's to interpret: names no one declared, and texts that are no value of the
    // parameter's type, do not stop the compilation.
    EXPECT_EQ(Run("begin Print(Quote(Amount * Rate.Total, Flags)) end."), "[Amount * Rate.Total]Flags\n");
    EXPECT_FALSE(Compile("begin Print(Amount) end."));
}

TEST_F(ScriptTest, HostCallsProcedures) {
    ASSERT_TRUE(
        Compile("var n: Integer; function Add(a: Integer; var b: Integer): Integer; "
                "begin b := b + 1; Result := a + b end; begin end."));
    Variant params = VarArrayCreate({0, 1}, varVariant);
    VarArrayPut(params, Integer(10), {0});
    VarArrayPut(params, Integer(1), {1});
    EXPECT_EQ(script.CallProcedureByRef("add", params).AsInteger(), 12);
    EXPECT_EQ(VarArrayGet(params, {1}).AsInteger(), 2);
    EXPECT_TRUE(VarIsNull(script.CallProcedure("n", params)));
    Variant tooMany = VarArrayCreate({0, 2}, varVariant);
    EXPECT_THROW(script.CallProcedure("Add", tooMany), EListError);
}

TEST_F(ScriptTest, TerminateStopsProcedureAndProgram) {
    script.CurrentRegistrant = 1;
    script.DeclareMethod("procedure Stop", "test", [this](TObject*, TClass, const String&, Variant&) {
        script.Terminate();
        return Null;
    });
    script.CurrentRegistrant = 0;
    EXPECT_EQ(Run("procedure P; begin Print(1); Stop; Print(2) end; begin P; Print(3) end."), "1\n");
    EXPECT_FALSE(script.StopRequested);
}

TEST_F(ScriptTest, RunawayRecursionRaisesInsteadOfCrashing) {
    const String deepCalls =
        "function Depth(n: Integer): Integer; begin if n = 0 then Result := 0 else "
        "Result := Depth(n - 1) + 1 end; begin Print(Depth(400)) end.";
    EXPECT_EQ(Run(deepCalls), "400\n");
    ASSERT_TRUE(Compile("procedure P; begin P end; begin P end."));
    try {
        script.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Stack overflow");
    }
    // The depth counted before the error is given back: the script runs deep calls again.
    EXPECT_EQ(Run(deepCalls), "400\n");
}

TEST_F(ScriptTest, RunLinesAreReportedAndRecorded) {
    std::vector<String> lines;
    script.OnRunLine = [&](TsqScript*, const String& unit, const String& pos) { lines.push_back(unit + pos); };
    Run("var i: Integer;\r\nbegin\r\n  i := 1;\r\n  if i = 1 then\r\n    Print(i)\r\nend.");
    EXPECT_EQ(lines, (std::vector<String>{"3:3", "4:3", "5:5"}));
    EXPECT_EQ(script.StatementLines, (std::vector<String>{"=3,4,5,"}));
}

TEST_F(ScriptTest, RunTimeErrorsPassToTheHost) {
    ASSERT_TRUE(Compile("var s: String; begin s := 'ab'; Print(s[3]) end."));
    EXPECT_THROW(script.Execute(), EVariantError);
    EXPECT_FALSE(script.Running);
    ASSERT_TRUE(Compile("var a: array[1..2] of Integer; begin a[3] := 1 end."));
    EXPECT_THROW(script.Execute(), EVariantError);
    EXPECT_FALSE(Compile("var a: array[0..2000000000, 0..2000000000] of Integer; begin end."));
    EXPECT_EQ(script.LastErrorText, "Array too large: 2000000001 elements (at most 1048576)");
}

TEST_F(ScriptTest, UnitFromTheHost) {
    script.OnGetUnit = [](TsqScript*, const String& name, String& text) {
        EXPECT_EQ(name, "lib.pas");
        text = "function Twice(x: Integer): Integer; begin Result := x * 2 end; begin Print('unit') end.";
    };
    EXPECT_EQ(Run("uses 'lib.pas'; begin Print(Twice(21)) end."), "unit\n42\n");
}

TEST_F(ScriptTest, PrebuiltUnitTreeFromTheHost) {
    script.OnGetUnit = [](TsqScript*, const String&, String& text) { text = "begin Print('from text') end."; };
    script.OnGetILUnit = [](TsqScript*, const String& name, String& tree) {
        tree =
            "<?xml version=\"1.0\"?><program>" + PrintOf("<expr><string text=\"'prebuilt'\"/></expr>") + "</program>";
    };
    EXPECT_EQ(Run("uses 'lib.pas'; begin end."), "prebuilt\n");
}

TEST_F(ScriptTest, BuildErrorsCarryTextAndPosition) {
    struct Case {
        String text, message, pos;
    } cases[] = {
        {"begin x := 1 end.", "Undeclared identifier: 'x'", "1:8"},
        {"var i: Integer; i: String; begin end.", "Identifier redeclared: 'i'", "1:18"},
        {"var t: TThing; begin end.", "Unknown type: 'TThing'", "1:14"},
        {"var i: Integer; begin i := 'a' end.", "Incompatible types: 'Integer', 'String'", "1:31"},
        {"var i: Integer; begin i := 1.5 end.", "Incompatible types: 'Integer', 'Extended'", "1:31"},
        {"var s: String; begin s := 'a' - 1 end.", "Incompatible types", "1:32"},
        {"const C = 1; begin C := 2 end.", "Left side cannot be assigned to", "1:26"},
        {"var s: String; begin for s := 1 to 2 do end.", "For loop variable must be numeric variable", "1:27"},
        {"const C = 1; begin for C := 1 to 2 do end.", "For loop variable must be numeric variable", "1:25"},
        {"var i: Integer; begin i[1] := 2 end.", "Array type required", "1:25"},
        {"var s: String; begin s.x := 2 end.", "Strings doesn't have properties or methods", "1:25"},
        {"procedure P(a: Integer); begin end; begin P end.", "Not enough actual parameters", "1:44"},
        {"procedure P; begin end; begin P(1) end.", "Too many actual parameters", "1:32"},
        {"begin Print(@Print.x) end.", "Variable required", "1:14"},
    };
    // Positions are those of the program tree: just after the name or operator that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Compile(c.text));
        EXPECT_EQ(script.LastErrorText, c.message);
        EXPECT_EQ(script.LastErrorPos, c.pos);
    }
}

}  // namespace
