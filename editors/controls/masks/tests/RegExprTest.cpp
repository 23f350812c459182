// Tests of the expression compiler and the incremental matcher: what patterns accept, every compiler
// message at its position, completion and removal of fixed characters, and the automaton's state sets.
#include "editors/controls/masks/kvRegExpr.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"

namespace {

// Whether the pattern takes every character of text and ends in an accepting state.
bool Accepts(const String& pattern, const String& text, bool caseInsensitive = false) {
    TkvRegExpr expr;
    expr.SetCaseInsensitive(caseInsensitive);
    expr.Compile(pattern);
    for (Char c : text)
        if (!expr.StepForward(c)) return false;
    return expr.IsFinalState();
}

// The formatted errors of a failed compilation, one per line; empty when it compiles.
String CompileErrors(const String& pattern) {
    TkvRegExpr expr;
    try {
        expr.Compile(pattern);
    } catch (const EkvRegExprError& e) {
        String text;
        for (Integer i = 0; i < e.Errors().Count(); ++i)
            text += (i ? "\n" : "") + FormatRegExprError(e.Errors().Items(i));
        return text;
    }
    return "";
}

String Repeat(const String& piece, int times) {
    String text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(RegExpr, Matching) {
    struct Case {
        String Pattern;
        String Text;
        bool Accepted;
    } cases[] = {
        {"a b", "ab", true},
        {"a b", "a b", false},  // white space outside quotes is not part of the expression
        {"'a b'", "a b", true},
        {"'it''s'", "it's", true},
        {"a*?", "", true},  // (a*)?
        {"a*?", "aaa", true},
        {"a+*", "aa", true},
        {"[a-]", "-", true},
        {"[a-]", "a", true},
        {"[-a]", "-", true},
        {"[a-c x]", "x", true},
        {"[a-c x]", "d", false},
        {"[^0-9]", "a", true},
        {"[^0-9]", "5", false},
        {"[\\d.]", ".", true},
        {"[\\1]", "1", true},  // a reference inside brackets is the digit
        {"(ab)\\1", "abab", true},
        {"(a|b)\\1", "ab", true},  // the reference repeats the pattern, not the text
        {"(x)\\12", "xx2", true},
        {"x(a?|b)y", "xy", true},
        {"a(b*)", "a", true},  // a group that can match empty is optional at the end
        {"a(b*)", "ab", true},
        {"(b*)", "", true},
        {"x((b*)(c*))y", "xy", true},
        {"a{2,4}", "a", false},
        {"a{2,4}", "aa", true},
        {"a{2,4}", "aaaa", true},
        {"a{2,4}", "aaaaa", false},
        {"a{2,}", "a", false},
        {"a{2,}", "aaaaaa", true},
        {"a{0,}", "", true},
        {"x{0}", "", true},
        {"x{0}", "x", false},
        {"(a?){2}", "", true},
        {"(a?){2}", "aa", true},
        {"(a?){2}", "aaa", false},
        {"(ab){1,3}", "abab", true},
        {"a{0,1000}", Repeat("a", 1000), true},  // a thousand nested optional groups
        {"a{0,1000}", Repeat("a", 1001), false},
        {"\\d\\D\\w\\W\\s\\S", "1a_- x", true},
        {"\\x41\\t\\.\\\\", "A\t.\\", true},
        {".", "\xB0", true},
        {"(a|a)*", "aaaa", true},
        {"A|P", "P", true},
        {"(0?[1-9]|1[012])", "07", true},
        {"(0?[1-9]|1[012])", "12", true},
        {"(0?[1-9]|1[012])", "13", false},
        {"([01]?\\d|2[0-3])", "23", true},
        {"([01]?\\d|2[0-3])", "24", false},
        {"(" + Repeat("(a)?", 40) + ")b", "aaab", true},  // shared paths must not be walked once per route
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pattern + " : " + c.Text);
        EXPECT_EQ(Accepts(c.Pattern, c.Text), c.Accepted);
    }
}

TEST(RegExpr, CaseAndLocale) {
    TkvRegExpr expr;
    expr.SetCaseInsensitive(true);
    expr.Compile("A[a-z]");
    Char c = 'a';
    EXPECT_TRUE(expr.StepForward(c));
    EXPECT_EQ(c, 'A');  // handed back in the expression's case
    c = 'Q';
    EXPECT_FALSE(expr.StepForward(c));  // ranges compare bytes
    // A symbol that matches without regard to case must not change the character the range then sees.
    EXPECT_TRUE(Accepts("(Ab|[a-z]c)", "ac", true));

    TFormatSettings locale = FormatSettings();
    locale.DecimalSeparator = ',';
    {
        TFormatSettingsScope comma(locale);
        expr.Compile("\\d\\p/:");
    }
    locale.DecimalSeparator = '.';  // "\p" is taken at compile time
    locale.DateSeparator = '-';     // separators are read at every keystroke
    locale.TimeSeparator = '.';
    TFormatSettingsScope separators(locale);
    EXPECT_EQ(expr.FeedText("1,/-:."), "1,-.");
    EXPECT_TRUE(expr.IsFinalState());
}

TEST(RegExpr, CompilerMessages) {
    struct Case {
        String Pattern;
        String Errors;
    } cases[] = {
        {"  ", "The source stream is empty"},
        {"a|", "The alternative should not be empty"},
        {"|a", "Line1, Char1: The alternative should not be empty"},
        {"(a|)", "Line1, Char4: The block should not be empty"},
        {"()", "Line1, Char2: The block should not be empty"},
        {"*a", "Line1, Char1: Illegal quantifier '*'"},
        {"(+)", "Line1, Char2: Illegal quantifier '+'"},
        {"a|?", "Line1, Char3: Illegal quantifier '?'"},
        {"a**", "Line1, Char3: The '*' quantifier cannot be applied here"},
        {"a?+", "Line1, Char3: The '+' quantifier cannot be applied here"},
        {"(b*)+", "Line1, Char5: The '+' quantifier cannot be applied here"},
        {"a?{2}", "Line1, Char3: The parameter quantifier cannot be applied here"},
        {"(a?){2,}", "Line1, Char5: The parameter quantifier cannot be applied here"},
        {"[z-a]", "Line1, Char4: The starting character of the subrange must be less than the finishing one"},
        {"[a-a]", "Line1, Char4: The starting character of the subrange must be less than the finishing one"},
        {"[a-b-c]", "Line1, Char5: Illegal '-'"},
        {"[]", "Line1, Char2: Can't create empty enumeration"},
        {"[^]", "Line1, Char3: Can't create empty enumeration"},
        {"(a)\\2", "Line1, Char4: Too big reference number"},
        {"\\1(a)", "Line1, Char1: Too big reference number"},
        {"\\x4", "Line1, Char4: Hexadecimal number expected"},
        {"\\x4g", "Line1, Char4: Hexadecimal number expected but 'g' found"},
        {"\\ a", "Line1, Char2: The space character is not allowed after '\\'"},
        {"a{2,1}", "Line1, Char5: Incorrect parameter quantifier"},
        {"a{,2}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a{2 3}", "Line1, Char5: Incorrect parameter quantifier"},
        {"{2}",
         "Line1, Char1: Incorrect parameter quantifier\nLine1, Char2: Illegal integer value\n"
         "Line1, Char3: Illegal '}'"},
        {"a{2x}", "Line1, Char4: Illegal 'x'"},
        {"a{'}", "Line1, Char3: Illegal ' ' '"},
        {")(", "Line1, Char1: Illegal ')'\nThe alternative should not be empty"},
        {"(a", "Missing ')'"},
        {"a)", "Unnecessary ')'"},
        {"[ab", "Line1, Char4: Missing ']'"},
        {"[a-", "Line1, Char4: Missing ']'"},
        {"a{2", "Line1, Char4: Missing '}'"},
        {"'ab", "Line1, Char4: Missing ' ' '"},
        {"*|+", "Line1, Char1: Illegal quantifier '*'\nLine1, Char3: Illegal quantifier '+'"},
        // Positions: one line per LF, CR LF counted once, a lone CR an ordinary column.
        {"(\r\n\r\n)", "Line3, Char1: The block should not be empty"},
        {"a\n\n  **", "Line3, Char4: The '*' quantifier cannot be applied here"},
        {"\r|a", "Line1, Char2: The alternative should not be empty"},
        // Counts are bounded: each copy costs memory and time at every keystroke.
        {"a{1001}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a{99999999999}", "Line1, Char3: Illegal integer value"},
        {"(a{1000}){1000}", "Line1, Char10: Incorrect parameter quantifier"},
        {"(b{1000})" + Repeat("\\1", 19), "Line1, Char46: Too big reference number"},
        {Repeat("(", 257) + "a" + Repeat(")", 257), "Line1, Char257: Illegal '('"},
        {"a{1000}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pattern);
        EXPECT_EQ(CompileErrors(c.Pattern), c.Errors);
    }
}

TEST(RegExpr, CompileLifecycle) {
    TkvRegExpr expr;
    Char c = 'a';
    try {
        expr.StepForward(c);
        FAIL() << "matched before compiling";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Regular expression is not compiled");
    }
    try {
        expr.Compile(nullptr);
        FAIL() << "a missing source compiled";
    } catch (const EkvRegExprError& e) {
        ASSERT_EQ(e.Errors().Count(), 1);
        EXPECT_EQ(e.Errors().Items(0).Message(), "The source stream is not assigned");
    }
    expr.Compile("ab");
    EXPECT_TRUE(expr.Compiled());
    ASSERT_NE(expr.SourceStream(), nullptr);
    EXPECT_EQ(*expr.SourceStream(), "ab");
    EXPECT_THROW(expr.Compile("a**"), EkvRegExprError);
    EXPECT_FALSE(expr.Compiled());
    EXPECT_EQ(expr.SourceStream(), nullptr);
    EXPECT_EQ(expr.Errors().Count(), 1);
    EXPECT_THROW(expr.IsFinalState(), Exception);
    expr.Compile("b");
    EXPECT_EQ(expr.Errors().Count(), 0);
    EXPECT_EQ(expr.FeedText("xb"), "b");
    EXPECT_TRUE(expr.IsFinalState());
    expr.Restart();
    EXPECT_TRUE(expr.AtStart());
}

// Records the completion notifications of a matcher as text: "+c" per added, "-" per removed character.
struct CompletionLog {
    String Text;
    explicit CompletionLog(TkvRegExpr& expr) {
        expr.OnCharAdded = [this](TObject*, Char c) { Text += String("+") + c; };
        expr.OnCharRemoved = [this](TObject*) { Text += "-"; };
    }
};

TEST(RegExpr, CompletionAndRemoval) {
    TkvRegExpr expr;
    CompletionLog log(expr);
    expr.SetUpdateOn(true);
    expr.Compile("ab\\d");
    EXPECT_EQ(log.Text, "+a+b");
    EXPECT_FALSE(expr.AtStart());
    Char c = '5';
    ASSERT_TRUE(expr.StepForward(c));
    EXPECT_TRUE(expr.IsFinalState());
    EXPECT_TRUE(expr.StepBack());  // the digit only
    EXPECT_EQ(log.Text, "+a+b");
    EXPECT_FALSE(expr.StepBack());  // b and a go back, then no history is left
    EXPECT_EQ(log.Text, "+a+b--");
    EXPECT_TRUE(expr.AtStart());
}

TEST(RegExpr, CompletionInsideText) {
    TkvRegExpr expr;
    CompletionLog log(expr);
    expr.Compile("\\d-\\d(x|y)");
    expr.SetUpdateOn(true);
    EXPECT_EQ(log.Text, "");  // a choice at the start: nothing to complete
    Char c = '1';
    ASSERT_TRUE(expr.StepForward(c));
    EXPECT_EQ(log.Text, "+-");
    c = '2';
    ASSERT_TRUE(expr.StepForward(c));
    EXPECT_EQ(log.Text, "+-");  // x or y: no fixed character
    EXPECT_TRUE(expr.StepBack());
    EXPECT_EQ(log.Text, "+-");
    EXPECT_TRUE(expr.StepBack());  // the "-" goes with the "1"
    EXPECT_EQ(log.Text, "+--");
    EXPECT_TRUE(expr.AtStart());
    // Without completion a step back removes exactly one character.
    expr.SetUpdateOn(false);
    EXPECT_EQ(expr.FeedText("1-"), "1-");
    EXPECT_TRUE(expr.StepBack());
    EXPECT_FALSE(expr.AtStart());
    // Separators complete as the locale writes them now.
    TFormatSettings locale = FormatSettings();
    locale.TimeSeparator = '.';
    TFormatSettingsScope dots(locale);
    expr.Compile("\\d:\\d");
    expr.SetUpdateOn(true);
    c = '1';
    ASSERT_TRUE(expr.StepForward(c));
    EXPECT_EQ(log.Text, "+--+.");
}

// «(a|a)*» built by hand: the set after each step must hold each state once, not double.
TEST(RegExprAutomat, StateSetsHoldEachStateOnce) {
    auto* alts = new TkvRegExprParserAlts;
    auto* group = new TkvRegExprParserBlockItem(new TkvRegExprStarQuantifier);
    group->Alts().AddNew()->Add(new TkvRegExprParserSimpleItem(new TkvRegExprSymbol('a')));
    group->Alts().AddNew()->Add(new TkvRegExprParserSimpleItem(new TkvRegExprSymbol('a')));
    alts->AddNew()->Add(group);
    alts->BuildTransitions();
    alts->MarkFinal();
    TkvRegExprAutomat automat(alts, nullptr);
    EXPECT_TRUE(automat.InFinalState());
    for (int i = 0; i < 40; ++i) {
        Char c = 'a';
        ASSERT_TRUE(automat.Advance(c, false));
    }
    std::unique_ptr<TkvRegExprStates> following(automat.FollowingStates());
    EXPECT_EQ(following->Count(), 2);
    EXPECT_TRUE(automat.InFinalState());
    EXPECT_EQ(automat.HistoryDepth(), 40);
    EXPECT_EQ(group->DumpText(),
              "<Start_Block>\r\n<Start_Alt>\r\nitem --> \r\n<Finish_Alt>\r\n<Start_Alt>\r\nitem --> \r\n"
              "<Finish_Alt>\r\n<Finish_Block> --> *\r\n");
}

}  // namespace
