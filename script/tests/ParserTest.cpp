#include "script/sq_iilparser.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/rtl/Exceptions.h"
#include "script/sq_iinterpreter.h"

namespace {

// One element per line, indented by depth: name, then its raw attribute text.
String Dump(const TsqXMLItem* item, int depth = 0) {
    String text = String(size_t(depth) * 2, ' ') + item->Name + (item->Text.empty() ? "" : " " + item->Text) + "\n";
    for (Integer i = 0; i < item->Count(); ++i)
        text += Dump(item->Items(i), depth + 1);
    return text;
}

class ParserTest : public ::testing::Test {
protected:
    bool Parse(const String& text) {
        parser = std::make_unique<TsqILParser>(&script);
        parser->ApplyLanguage(script.SyntaxType);
        return parser->BuildProgramTree(text);
    }
    String Tree() const { return Dump(parser->ProgramTree()->Root()); }
    // The first element of that name, depth first.
    static const TsqXMLItem* Find(const TsqXMLItem* item, const String& name) {
        if (item->Name == name) return item;
        for (Integer i = 0; i < item->Count(); ++i)
            if (const TsqXMLItem* found = Find(item->Items(i), name)) return found;
        return nullptr;
    }
    const TsqXMLItem* Find(const String& name) const { return Find(parser->ProgramTree()->Root(), name); }

    TsqScript script;
    std::unique_ptr<TsqILParser> parser;
};

TEST_F(ParserTest, BuildsTheProgramTree) {
    ASSERT_TRUE(Parse("begin\r\n  x := 1;\r\nend."));
    EXPECT_EQ(Tree(),
              "program\n"
              "  compoundstmt pos=\"1:1\"\n"
              "    assignstmt pos=\"2:3\"\n"
              "      dsgn pos=\"2:3\"\n"
              "        node text=\"x\" pos=\"2:4\"\n"
              "      expr pos=\"2:8\" pos1=\"2:9\"\n"
              "        number text=\"1\" pos=\"2:9\"\n"
              "  types\n");
    EXPECT_EQ(script.LastErrorText, "");
    EXPECT_EQ(script.LastErrorPos, "");
}

TEST_F(ParserTest, ExpressionsKeepOperatorsInTextOrder) {
    ASSERT_TRUE(Parse("begin x := -(a + 2) * b[1, 2].c(3) <= 'it''s' end."));
    String tree = Tree();
    for (String expected : {"op text=\"unminus\"", "op text=\"(\"", "op text=\"+\"", "op text=\")\"", "op text=\"*\"",
                            "node text=\"[\"", "node text=\"c\"", "op text=\"&#60;=\"", "string text=\"'it's'\""}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(tree.find(expected), String::npos) << tree;
    }
    EXPECT_LT(tree.find("unminus"), tree.find("&#60;="));
}

TEST_F(ParserTest, StatementKindsAndDeclarations) {
    ASSERT_TRUE(
        Parse("program demo;\r\n"
              "const Max = 10;\r\n"
              "var a: array[1..5] of integer; i, j: integer = 2;\r\n"
              "function F(var x: integer; const y: string; z: integer): integer;\r\n"
              "begin Result := x end;\r\n"
              "procedure P; begin exit end;\r\n"
              "begin\r\n"
              "  for i := 1 to Max do if i mod 2 = 0 then continue else break;\r\n"
              "  for i := Max downto 1 do ;\r\n"
              "  while i > 0 do i := i - 1;\r\n"
              "  repeat i := i + 1 until i >= 3;\r\n"
              "  case i of 1, 2..3: P; 4: ; else P; end;\r\n"
              "  try P finally P end;\r\n"
              "  try P except P end;\r\n"
              "  with a do P;\r\n"
              "  P.end; s := [1, 2..4]; f := @P;\r\n"
              "end.\r\n"));
    for (String name :
         {"const",       "var",        "array",      "dim",      "init",         "function", "parameters", "varparams",
          "procedure",   "forstmt",    "downto",     "ifstmt",   "thenstmt",     "elsestmt", "continue",   "break",
          "exit",        "whilestmt",  "repeatstmt", "casestmt", "caseselector", "set",      "range",      "trystmt",
          "finallystmt", "exceptstmt", "with",       "callstmt", "addr"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Find(name), nullptr);
    }
    EXPECT_EQ(Find("dim")->Count(), 2);  // 1..5 is two bounds
    EXPECT_EQ(Find("type")->Prop("text"), "integer");
}

TEST_F(ParserTest, ErrorsCarryTheirTextAndPosition) {
    struct Case {
        String text, message, pos;
    } cases[] = {
        {"program ;", "Identifier expected", "1:9"},
        {"begin\r\n  x := ;\r\nend.", "Expression expected", "2:8"},
        {"var x integer; begin end.", "':' expected", "1:7"},
        {"begin x := 1 y := 2 end.", "';' expected", "1:14"},
        {"begin end", "'.' expected", "1:10"},
        {"begin x := (1; end.", "')' expected", "1:14"},
        {"var a: array[1..2 of integer; begin end.", "']' expected", "1:19"},
        {"const c 1; begin end.", "'=' expected", "1:9"},
        {"begin x : = 1 end.", "'=' expected", "1:11"},
        {"program p; x := 1.", "'BEGIN' expected", "1:12"},
        {"begin try x finally y x end.", "'END' expected", "1:23"},
        {"begin case x 1: ; end.", "'OF' expected", "1:14"},
        {"begin if x y; end.", "'THEN' expected", "1:12"},
        {"begin repeat x;\r\nend.", "'UNTIL' expected", "2:1"},
        {"begin for i := 1 upto 2 do; end.", "'TO' or 'DOWNTO' expected", "1:18"},
        {"begin while x y; end.", "'DO' expected", "1:15"},
        {"begin try x; end.", "'FINALLY' or 'EXCEPT' expected", "1:14"},
        {"begin x := <abc; end.", "'>' expected", "1:22"},
        {"begin x := a.; end.", "Identifier expected", "1:14"},
        {"begin end.\r\n  text after the end", "Statement expected", "2:3"},
        {"begin x := 2 * ) end.", "';' expected", "1:14"},  // an operator without its operand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Parse(c.text));
        EXPECT_EQ(script.LastErrorText, c.message);
        EXPECT_EQ(script.LastErrorPos, c.pos);
    }
}

TEST_F(ParserTest, AcceptedVariants) {
    for (String text : {"begin case x of 1: a; 2: b; end end.", "begin case x of 1: a; else b; end end.",
                        "begin x.end := 1 end.", "BEGIN X := $FF; Y := 'a'#13 END.", "{c}(*c*)//c\r\nbegin end.",
                        "var a: array of integer; begin end.", "begin x := <a.b[1]> end."}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Parse(text)) << script.LastErrorText << " at " << script.LastErrorPos;
    }
}

TEST_F(ParserTest, BracketTextBecomesACallOfGet) {
    ASSERT_TRUE(Parse("begin x := <Field> end."));
    const TsqXMLItem* expr = Find("expr");
    const TsqXMLItem* call = expr->Items(0);
    EXPECT_EQ(call->Name, "dsgn");
    EXPECT_EQ(call->Items(0)->Prop("text"), "Get");
    EXPECT_EQ(call->Items(1)->Items(0)->Prop("text"), "'Field'");
}

TEST_F(ParserTest, UnitsComeFromTheHostOnceEach) {
    std::map<String, String> units{
        {"a.pas", "uses 'c.pas'; begin end."}, {"b.pas", "uses 'c.pas'; begin end."}, {"c.pas", "begin end."}};
    std::vector<String> asked;
    script.OnGetUnit = [&](TsqScript* sender, const String& name, String& text) {
        EXPECT_EQ(sender, &script);
        asked.push_back(name);
        text = units[name];
    };
    ASSERT_TRUE(Parse("uses 'a.pas', 'b.pas';\r\nbegin end."));
    EXPECT_EQ(asked, (std::vector<String>{"b.pas", "c.pas", "a.pas"}));
    const TsqXMLItem* root = parser->ProgramTree()->Root();
    EXPECT_EQ(root->Items(0)->Prop("unit"), "b.pas");  // the clause's last unit comes first
    EXPECT_EQ(root->Items(1)->Prop("unit"), "a.pas");
    EXPECT_EQ(root->Items(0)->Items(0)->Name, "program");
    String tree = Tree();
    EXPECT_EQ(tree.find("unit=\"c.pas\""), tree.rfind("unit=\"c.pas\""));  // included once
}

TEST_F(ParserTest, ErrorInAUnitNamesTheUnit) {
    script.OnGetUnit = [](TsqScript*, const String&, String& text) { text = "begin\r\n x := end."; };
    EXPECT_FALSE(Parse("uses 'bad.pas'; begin end."));
    EXPECT_EQ(script.LastErrorText, "Expression expected");
    EXPECT_EQ(script.LastErrorPos, "2:7");
    EXPECT_EQ(script.LastErrorUnit, "bad.pas");
}

TEST_F(ParserTest, MissingUnitFileRaises) { EXPECT_THROW(Parse("uses 'no such unit.pas'; begin end."), EFOpenError); }

TEST_F(ParserTest, LanguageLineSwitchesGrammar) {
    AddLanguage("Mini",
                "<?xml version=\"1.0\"?><language><parser/><types><int type=\"integer\"/></types>"
                "<program><loop><ident add=\"ident\"/></loop></program></language>");
    ASSERT_TRUE(Parse("#language Mini\r\nbegin end"));
    EXPECT_NE(Tree().find("ident text=\"begin\" pos=\"2:6\""), String::npos) << Tree();
    EXPECT_NE(Tree().find("int type=\"integer\""), String::npos);  // the grammar's types are copied
    EXPECT_FALSE(Parse("begin end #language Mini"));
    EXPECT_THROW(Parse("# language Nowhere\r\n"), Exception);
}

TEST_F(ParserTest, MissingRuleIsAnInvalidLanguage) {
    AddLanguage("Broken",
                "<?xml version=\"1.0\"?><language><parser/><types/><program><nothere/></program>"
                "</language>");
    script.SyntaxType = "Broken";
    try {
        Parse("x");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid language definition");
    }
}

TEST_F(ParserTest, WideIdentifierCharacters) {
    const String text = "begin \xB1\xE4\xC1\xBF := 1 end.";  // a Chinese name in code page 936
    EXPECT_FALSE(Parse(text));
    script.WideIdentChars = true;
    ASSERT_TRUE(Parse(text));
    EXPECT_EQ(Find("node")->Prop("text"), "\xB1\xE4\xC1\xBF");
}

TEST_F(ParserTest, DeepNestingFailsCleanly) {
    String deep = "begin x := " + String(5000, '(') + "1" + String(5000, ')') + " end.";
    EXPECT_FALSE(Parse(deep));
    EXPECT_FALSE(script.LastErrorText.empty());
    EXPECT_FALSE(script.LastErrorPos.empty());
    EXPECT_TRUE(Parse("begin x := " + String(50, '(') + "1" + String(50, ')') + " end."));
}

}  // namespace
