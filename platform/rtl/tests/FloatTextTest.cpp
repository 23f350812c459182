#include "platform/rtl/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/FormatSettings.h"
#include "tools/testing/Mutations.h"

namespace {

// A locale with a comma decimal point and a dot for thousands, as German Windows reports it.
TFormatSettings CommaLocale() {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.CurrencyString = "EUR";
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    return s;
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {double(1.24f), "1.24000000953674"},
        {double(0.00124f), "0.00124000001233071"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {0.999999999999999999, "1"},
        {NAN, "NAN"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
}

TEST(FloatToStrF, EveryFormatRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char* text;
    } cases[] = {
        {0.125, ffFixed, 15, 2, "0.13"},
        {-0.125, ffFixed, 15, 2, "-0.13"},
        {2.5, ffFixed, 15, 0, "3"},
        {-0.001, ffFixed, 15, 2, "0.00"},  // rounds to zero: no sign
        {-0.0, ffFixed, 15, 2, "0.00"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-1234.5, ffNumber, 15, 0, "-1,235"},
        {123, ffNumber, 15, 2, "123.00"},
        {123.456, ffFixed, 4, 2, "123.50"},
        {1e20, ffFixed, 15, 2, "1E20"},
        {1.5, ffExponent, 4, 2, "1.500E+00"},
        {-12345, ffExponent, 3, 3, "-1.23E+004"},
        {0.00015, ffExponent, 2, 0, "1.5E-4"},
        {12.5, ffCurrency, 15, 2, "￥12.50"},
        {-12.5, ffCurrency, 15, 2, "￥-12.50"},
        {1234.5, ffGeneral, 3, 0, "1.23E3"},
        {1234.5, ffGeneral, 5, 0, "1234.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text);
    }
}

TEST(FloatText, SeparatorsComeFromTheSettingsInForce) {
    TFormatSettingsScope scope(CommaLocale());
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2), "1.234.567,89");
    EXPECT_EQ(FloatToStrF(-5, ffCurrency, 15, 2), "-5,00 EUR");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

TEST(FormatFloat, Pictures) {
    struct Case {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"0.00", 12.5, "12.50"},
        {"0.00", 0.005, "0.01"},
        {"0.00", -0.004, "0.00"},  // rounds to zero: no sign
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 0, "0.00"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#.##", 1.5, "1.5"},
        {"#.##", 2, "2"},
        {"#", 0, ""},
        {"000", 7, "007"},
        {"0.0#", 1.25, "1.25"},
        {"0.0#", 1.2, "1.2"},
        {"0", 123456, "123456"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E-00", 0.00012345, "1.23E-04"},
        {"0.00E-00", 12345, "1.23E04"},
        {"00.0E+0", 12345, "12.3E+3"},
        {"0E+0#", 12345, "1E+4#"},  // the number ends at its exponent; what follows is text
        {"0.0E+00 0.0", 1234, "1.2E+03 0.0"},
        {"0.00 'kg'", 1.5, "1.50 kg"},
        {"0.00\"元\"", 3, "3.00元"},
        {"0.00;(0.00);'zero'", 5, "5.00"},
        {"0.00;(0.00);'zero'", -5, "(5.00)"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;(0.00);'zero'", -0.001, "zero"},
        {"0.00;;'zero'", -5, "-5.00"},
        {"", 1.5, "1.5"},
        {".00", 0.5, ".50"},
        {"0\x81\x45+", 1.5, "2\x81\x45+"},  // the trail byte "E" starts no exponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text);
    }
}

// A picture of many "E+" whose "E" is the trail byte of a double-byte character, before a plain or a scientific
// number: the bytes' kinds are read once, so this takes no longer than the picture's length.
TEST(FormatFloat, LongPicturesFormatPieceByPiece) {
    constexpr size_t kTimes = 1 << 16;
    const String text = Repeated("\x81\x45+", kTimes);
    for (const char* number : {"0", "0.00E+00"}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(FormatFloat(text + number, 1234) == text + FormatFloat(number, 1234));
    }
}

TEST(CurrencyText, ExactForEveryDigit) {
    const Currency largest = Currency::FromRaw(INT64_MAX);
    EXPECT_EQ(CurrToStr(largest), "922337203685477.5807");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(INT64_MIN)), "-922337203685477.5808");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(12500)), "1.25");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(0)), "0");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(12345678), ffNumber, 2), "1,234.57");
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(-12345), ffCurrency, 2), "￥-1.23");
    EXPECT_EQ(FormatCurr("#,##0.0000", largest), "922,337,203,685,477.5807");
    EXPECT_EQ(Currency::FromDouble(1.03125).Raw, 10312);  // exact ties go to even
    EXPECT_EQ(Currency::FromDouble(1.09375).Raw, 10938);
}

}  // namespace
