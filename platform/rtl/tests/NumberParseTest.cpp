#include "platform/rtl/NumberParse.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

namespace {

TEST(NumberParse, Integers) {
    struct Case {
        const char* text;
        bool ok;
        Int64 value;
    } cases[] = {
        {"0", true, 0},
        {"  42", true, 42},
        {"-17", true, -17},
        {"+5", true, 5},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"x10", true, 16},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
        {"0x", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Integer value = 123;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99);
    }
}

TEST(NumberParse, Int64AndIntToStr) {
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(StrToInt64Def("9223372036854775808", 7), 7);
    EXPECT_EQ(IntToStr(Integer(INT32_MIN)), "-2147483648");
    EXPECT_EQ(IntToStr(Int64(INT64_MIN)), "-9223372036854775808");
}

TEST(NumberParse, ValReportsTheFailingPosition) {
    struct Case {
        const char* text;
        Integer code;
    } cases[] = {{"123", 0}, {"12a", 3}, {"", 1}, {"-", 2}, {" 7", 0}, {"7 ", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Integer value = 0, code = -1;
        Val(c.text, value, code);
        EXPECT_EQ(code, c.code);
    }
    double d = 0;
    Integer code = -1;
    Val("1.5e3", d, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(d, 1500.0);
    Val("1,5", d, code);  // Val always takes "."
    EXPECT_EQ(code, 2);
}

TEST(NumberParse, FloatsUseTheDecimalSeparatorInForce) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},  {" -2.25 ", true, -2.25}, {"1e3", true, 1000}, {".5", true, 0.5},
        {"5.", true, 5},     {"1.5E-2", true, 0.015},  {"0.1", true, 0.1},  {"1e-400", true, 0},
        {"1e400", false, 0}, {"", false, 0},           {"1,5", false, 0},   {"1.5.2", false, 0},
        {"e5", false, 0},    {"1e", false, 0},         {"1 000", false, 0}, {"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = ',';
    TFormatSettingsScope scope(comma);
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_EQ(StrToFloatDef("1.5", -1), -1);
}

TEST(NumberParse, CurrencyIsExact) {
    struct Case {
        const char* text;
        bool ok;
        Int64 raw;
    } cases[] = {
        {"1.2345", true, 12345},
        {"0.00005", true, 0},  // tie: to even
        {"0.00015", true, 2},  // tie: to even
        {"0.000051", true, 1},
        {"-1.5", true, -15000},
        {"922337203685477.5807", true, INT64_MAX},
        {"-922337203685477.5808", true, INT64_MIN},
        {"922337203685477.5808", false, 0},
        {"1e3", true, 10000000},
        {"x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Currency value;
        EXPECT_EQ(TryStrToCurr(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value.Raw, c.raw);
        }
    }
    EXPECT_EQ(StrToCurrDef("bad", Currency::FromRaw(5)).Raw, 5);
}

TEST(NumberParse, ErrorTexts) {
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { StrToInt("12x"); }, "'12x' is not a valid integer value"},
        {[] { StrToInt64(""); }, "'' is not a valid integer value"},
        {[] { StrToFloat("1..2"); }, "'1..2' is not a valid floating point value"},
        {[] { StrToCurr("abc"); }, "'abc' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
