#include "script/sq_iparser.h"

#include <gtest/gtest.h>

namespace {

struct Lexer : TsqParser {
    explicit Lexer(const String& text) {
        SetText(text);
        for (auto word : {"begin", "end", "var"})
            AddKeyword(word);
    }
    String Rest() const { return Text().substr(size_t(Position() - 1), size_t(Size() - Position() + 1)); }
};

TEST(LexerTest, Numbers) {
    struct Case {
        String text, hex, number, rest;
    } cases[] = {
        {"$FF", "$", "$FF", ""},       {"0xFF", "0x", "$FF", ""}, {"0XFF", "0x", "0", "XFF"},
        {"1.5e3;", "$", "1.5e3", ";"}, {"1.e3", "$", "1", ".e3"}, {"2e", "$", "2", "e"},
        {"1..5", "$", "1", "..5"},     {"  42 ", "$", "42", " "}, {"3E-2x", "$", "3E-2", "x"},
        {"x", "$", "", "x"},           {"$", "$", "", "$"},       {"7.25", "$", "7.25", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lexer lexer(c.text);
        lexer.HexSequence = c.hex;
        EXPECT_EQ(lexer.ReadNumber(), c.number);
        EXPECT_EQ(lexer.Rest(), c.rest);
    }
}

TEST(LexerTest, Strings) {
    struct Case {
        String quotes, text, value, rest;
    } cases[] = {
        {"'", "'It''s'#13#10'ok' x", "'It's\r\nok'", " x"},
        {"'", "#$41#66", "'AB'", ""},
        {"'", "'unterminated", "", "'unterminated"},
        {"'", "'a'#", "'a'", "#"},
        {"'", "'line\nend'", "", "'line\nend'"},
        {"'", "'tab\tok'", "'tab\tok'", ""},
        {"\"", "\"\\x41\"", "'A'", ""},
        {"\"", "\"a\\n\\\"\\\\\"", "'a\n\"\\'", ""},
        {"\"", "\"a\"\"b\"", "'ab'", ""},
        {"\"", "\"\\x\"", "''", ""},
        {"'", "x", "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lexer lexer(c.text);
        lexer.StringQuotes = c.quotes;
        EXPECT_EQ(lexer.ReadStringLiteral(), c.value);
        EXPECT_EQ(lexer.Rest(), c.rest);
    }
}

TEST(LexerTest, WordsIdentifiersAndCharacters) {
    Lexer lexer("  Begin 9x _a1.");
    EXPECT_EQ(lexer.ReadIdent(), "");  // a keyword is no identifier, whatever its case
    lexer.SetPosition(1);
    EXPECT_EQ(lexer.ReadWord(), "Begin");
    EXPECT_EQ(lexer.ReadWord(), "");  // starts with a digit
    lexer.SetPosition(lexer.Position() + 2);
    EXPECT_EQ(lexer.ReadIdent(), "_a1");
    EXPECT_EQ(lexer.ReadChar(), ".");
    EXPECT_EQ(lexer.ReadChar(), "");
    lexer.CaseSensitive = true;
    EXPECT_FALSE(lexer.IsKeyword("Begin"));
    EXPECT_TRUE(lexer.IsKeyword("begin"));
}

TEST(LexerTest, BlanksAndComments) {
    struct Case {
        String text, rest;
    } cases[] = {
        {"// line\n  x", "x"}, {"{ block } x", "x"}, {"(* a *) (*)*) x", "x"}, {"{ open", ""}, {"x {", "x {"},
        {"{}{}x", "x"},        {"(*)", ""},          {"\r\n\t x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lexer lexer(c.text);
        lexer.SkipBlanks();
        EXPECT_EQ(lexer.Rest(), c.rest);
    }
    Lexer last("{");  // an opener in the last character starts no comment
    last.SkipBlanks();
    EXPECT_EQ(last.ReadChar(), "{");
}

TEST(LexerTest, LineEndsAndContinuation) {
    Lexer lexer("a \r\n\r\n b _\r\n c");
    lexer.SkipEOL = false;
    lexer.SkipChar = "_";
    EXPECT_EQ(lexer.ReadWord(), "a");
    EXPECT_TRUE(lexer.ReadLineEnd());
    EXPECT_EQ(lexer.ReadWord(), "b");
    EXPECT_FALSE(lexer.ReadLineEnd());  // the continuation joins the lines
    EXPECT_EQ(lexer.ReadWord(), "c");
    Lexer underscore(" _x");
    underscore.SkipChar = "_";
    EXPECT_EQ(underscore.ReadIdent(), "x");
}

TEST(LexerTest, BracketText) {
    for (auto [text, inner, rest] : {std::tuple<String, String, String>{"a<b>[c]>d", "a<b>[c]", ">d"},
                                     {"'>'\">\"]", "'>'\">\"", "]"},
                                     {"open", "open", ""}}) {
        SCOPED_TRACE(text);
        Lexer lexer(text);
        EXPECT_EQ(lexer.ReadBracketText(), inner);
        EXPECT_EQ(lexer.Rest(), rest);
    }
}

TEST(LexerTest, Positions) {
    Lexer lexer("ab\ncd\n\nx");
    for (auto [pos, text] : {std::pair<Integer, String>{1, "1:1"}, {3, "1:3"}, {4, "2:1"}, {7, "3:1"}, {8, "4:1"}}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(lexer.PositionToLineColumn(pos), text);
    }
    EXPECT_EQ(lexer.LineColumnToPosition(2, 2), 5);
    EXPECT_EQ(lexer.LineColumnToPosition(1, 0), -1);
    EXPECT_EQ(lexer.LineColumnToPosition(1, 5), -1);
}

TEST(LexerTest, ResetSettingsKeepsCaseAndSecondLineComment) {
    Lexer lexer("x");
    lexer.CaseSensitive = true;
    lexer.CommentLine2 = "'";
    lexer.HexSequence = "0x";
    lexer.SetCommentBlock1("/*,*/");
    lexer.ResetSettings();
    EXPECT_TRUE(lexer.CaseSensitive);
    EXPECT_EQ(lexer.CommentLine2, "'");
    EXPECT_EQ(lexer.HexSequence, "$");
    EXPECT_FALSE(lexer.IsKeyword("begin"));
}

}  // namespace
