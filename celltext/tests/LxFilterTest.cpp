// Tests of the filter-condition matcher: terms, comparisons by number, date and text, wildcards,
// negation, left-to-right chains with groups and quotes, and the locale it reads.
#include "celltext/LxFilter.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

struct MatchCase {
    const char* Condition;
    const char* Value;
    bool Matches;
};

void ExpectMatches(const MatchCase* begin, const MatchCase* end, bool caseSensitive) {
    for (const MatchCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << "'" << c->Condition << "' against '" << c->Value << "'");
        EXPECT_EQ(MatchFilterCondition(c->Condition, c->Value, caseSensitive), c->Matches);
    }
}

TFormatSettings GermanLocale() {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.DateSeparator = '.';
    s.TimeSeparator = ':';
    s.ShortDateFormat = "dd.MM.yyyy";
    return s;
}

TEST(LxFilter, TermsAndComparisons) {
    const MatchCase cases[] = {
        {"=5", "5", true},         {"5", "5", true},    {">5", "7", true},  {">5", "3", false},
        {">=5", "5", true},        {">5", "5", false},  {"<5", "3", true},  {"<=5", "5", true},
        {"<5", "7", false},        {">10", "9", false}, {">b", "a", false}, {">b", "c", true},
        {">9", "10", true},  // numbers compare as numbers, not as text
        {"> 5", "7", true},  // blanks are dropped before the term is read
        {">\"a b\"", "a c", true}, {"", "", true},      {"", "x", false},   {"  ", "", true},
        {">1,000", "999", false},  // the thousand separator is ignored
    };
    ExpectMatches(std::begin(cases), std::end(cases), true);
}

TEST(LxFilter, WildcardsAndNegation) {
    const MatchCase cases[] = {
        {"a*", "abc", true},   {"?b?", "abc", true}, {"*c", "abc", true},
        {"a", "ab", false},    {"a*c", "ac", true},  {"a**", "a", true},
        {"?", "", false},      {"*", "", true},      {"!a*", "bcd", true},
        {"!a*", "abc", false}, {"!b", "b", false},   {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaa", false},
    };
    ExpectMatches(std::begin(cases), std::end(cases), true);
}

TEST(LxFilter, ChainsGroupsAndQuotes) {
    const MatchCase cases[] = {
        {"a|b&c", "a", false},  // strictly left to right: (a or b) and c
        {"a|b", "b", true},      {"a;b", "b", true},     {"a^b", "a", true},       {"a&b", "a", false},
        {">1&<5", "3", true},    {">1&<5", "7", false},  {"(a|b)&c", "a", false},  {"(a|b)&*", "a", true},
        {"c&(a|b)", "c", false}, {"*&(a|b)", "b", true}, {"(a|(b|c))", "c", true}, {"\"a&b\"", "a&b", true},
        {"\"a|b\"", "a", false}, {"(a|b", "b", true},    {"((((", "", true},
    };
    ExpectMatches(std::begin(cases), std::end(cases), true);
}

TEST(LxFilter, DoubleByteCharactersStayWhole) {
    const MatchCase cases[] = {
        {"接?", "接地", true},           {"?", "接", true},         {"??", "接", false},
        {"*地", "接地", true},           {"*A", "\x81\x41", false},  // "A" is only the trail byte of the character
        {"\x81\x7C", "\x81\x7C", true},                              // a trail byte "|" is no operator
        {"\x81\x5E", "\x81\x5E", true},                              // nor is a trail byte "^"
        {">\x81\x7C", "\x81\x7D", true},
    };
    ExpectMatches(std::begin(cases), std::end(cases), true);
}

TEST(LxFilter, CaseFolding) {
    EXPECT_TRUE(MatchFilterCondition("abc", "ABC", false));
    EXPECT_FALSE(MatchFilterCondition("abc", "ABC", true));
    EXPECT_TRUE(MatchFilterCondition("a*", "ABC", false));
    EXPECT_TRUE(MatchTermCased(">B", "c", false));
}

TEST(LxFilter, GermanLocaleNumbersAndDates) {
    TFormatSettingsScope german(GermanLocale());
    const MatchCase cases[] = {
        {">1.000,5", "1000,6", true},      {">1.000,5", "1000,4", false},    {">1.2.2003", "5.2.2003", true},
        {">1.2.2003", "31.1.2003", false}, {"<=1.2.2003", "1.2.2003", true}, {">1.2.2003", "text", true},
    };
    ExpectMatches(std::begin(cases), std::end(cases), true);
}

TEST(LxFilter, ParseDateTimeText) {
    TFormatSettingsScope german(GermanLocale());
    struct Case {
        const char* Text;
        bool Ok;
        TDateTime Expected;
    } cases[] = {
        {"5.2.2003", true, EncodeDate(2003, 2, 5)},
        {"5.2.2003 13:30", true, EncodeDate(2003, 2, 5) + EncodeTime(13, 30, 0, 0)},
        {"5.2.2003  13:30:15 ", true, EncodeDate(2003, 2, 5) + EncodeTime(13, 30, 15, 0)},
        {"5.2.03", true, EncodeDate(3, 2, 5)},  // the year stands as written
        {"32.1.2003", false, 0},
        {"1.13.2003", false, 0},
        {"31.2.2003", false, 0},
        {"5.2.2003 24:00", false, 0},
        {"5.2.2003 13:60", false, 0},
        {"5.2.2003 13", false, 0},
        {"5.2.2003 13:30:61", false, 0},
        {"5.2", false, 0},
        {"a.2.2003", false, 0},
        {"5.2.99999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TDateTime value = -1;
        EXPECT_EQ(ParseDateTimeText(c.Text, value), c.Ok);
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(value, c.Expected);
        }
    }
}

TEST(LxFilter, DateOrderComesFromTheShortFormat) {
    TFormatSettings us = DefaultFormatSettings();
    us.DateSeparator = '/';
    us.ShortDateFormat = "M/d/yyyy";
    TFormatSettingsScope scope(us);
    TDateTime value = 0;
    ASSERT_TRUE(ParseDateTimeText("2/5/2003", value));
    EXPECT_EQ(value, EncodeDate(2003, 2, 5));
    EXPECT_FALSE(ParseDateTimeText("13/5/2003", value));
}

TEST(LxFilter, Helpers) {
    EXPECT_EQ(RemoveBlanksOutsideQuotes("a b \"c d\" e"), "ab\"c d\"e");
    Integer pos = 0;
    EXPECT_EQ(FindFirstOfUnquoted("&|", "\"a&b\"|c", pos), '|');
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(FindFirstOfUnquoted("&|", "abc", pos), 0);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(MatchingParenPos("(a(b)c)d"), 7);
    EXPECT_EQ(MatchingParenPos("(a\")\"b)"), 7);
    EXPECT_EQ(MatchingParenPos("(a(b)"), 0);
    TFormatSettingsScope german(GermanLocale());
    EXPECT_EQ(NormalizeNumberForMatch("1.234.567,89"), "1234567.89");
}

}  // namespace
