// The CSV import's reading of lines: which delimiter two lines agree on, and how quoted fields, doubled
// quotes and in-cell line breaks come apart.
#include <gtest/gtest.h>

#include "grid/io/CSVText.h"

namespace {

TEST(CSVTextTest, TheDelimiterIsTheOneBothLinesShare) {
    struct Case {
        String line1, line2;
        Char expected;
    };
    const Case cases[] = {
        {"a;b;c", "1;2;3", ';'},
        {"a,b;c", "1,2;3", ','},          // one of each in both lines: the earlier candidate
        {"x|y|z", "", '|'},               // one line: the most frequent candidate
        {"\"a;b\",c", "1,2", ','},        // a delimiter inside quotes does not count
        {"a,b,c", "1,2", ','},            // no agreement: plain counts, then the most frequent
        {"abc", "def", '\0'},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectCSVDelimiter(c.line1, c.line2), c.expected) << c.line1;
}

TEST(CSVTextTest, LinesComeApartIntoFields) {
    struct Case {
        String line;
        Char delimiter;
        std::vector<String> fields;
    };
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"\"a,b\",c", ',', {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        {"a,,", ',', {"a", ""}},                                  // an empty rest adds no field
        {"\"q\"", ',', {"q"}},                                    // the last field loses its quotes
        {"one\x0Btwo,3", ',', {"one\r\ntwo", "3"}},               // in-cell line break
        {"\"open,x", ',', {"open,x"}},                            // no closing quote: the rest of the line is the field
        {"screen,5\",tablet", ',', {"screen", "5\"", "tablet"}},  // a quote inside a field is text
        {"cable,10\"", ',', {"cable", "10\""}},                   // also at the end of the last field
        {"a,\"open \"\"q\"\",x", ',', {"a", "open \"q\",x"}},
        {"whole line", '\0', {"whole line"}},
        {"", ',', {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCSVLine(c.line, c.delimiter), c.fields) << c.line;
}

// A record goes on in the next line only while a quoted field is open: a quote opens one only as a
// field's first character.
TEST(CSVTextTest, OnlyAnOpenQuotedFieldContinuesTheRecord) {
    struct Case {
        String line;
        bool openBefore, openAfter;
    };
    const Case cases[] = {
        {"a,\"first", false, true},
        {"\"first", false, true},
        {"screen,5\",tablet", false, false},  // inside an unquoted field
        {"a,b\"\"c\"", false, false},
        {"a,\"x\"\"\",\"y", false, true},  // a doubled quote inside, then the next field opens
        {"a,\"done\",b", false, false},
        {"second\",b", true, false},     // the open field closes here
        {"say \"\"hi\"\"", true, true},  // doubled quotes keep it open
        {"5\" long \"x", true, false},   // closed, and a later quote is inside a field
        {"", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSVFieldOpenAfter(c.line, ',', c.openBefore), c.openAfter) << c.line;
}

}  // namespace
