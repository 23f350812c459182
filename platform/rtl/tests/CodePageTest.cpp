#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "tools/testing/Mutations.h"

namespace {

struct GbkCase {
    const char* name;
    String bytes;
    WideString wide;
};

TEST(CodePage, GbkRoundTrips) {
    const GbkCase cases[] = {
        {"ascii", "Resist 1.24", u"Resist 1.24"},
        {"chinese", "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
        {"trail byte 0x5C", "\x81\x5C", u"\u4E57"},
        {"euro", "\x80", u"\u20AC"},
        {"mixed", "A\xB1\xED" "B", u"A\u8868B"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnsiToWide(c.bytes), c.wide);
        EXPECT_EQ(WideToAnsi(c.wide), c.bytes);
    }
}

TEST(CodePage, LiteralsAreCompiledAsCodePage936) {
    EXPECT_EQ(String("中文"), String("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(String("乗"), String("\x81\x5C"));
}

TEST(CodePage, BadInputIsReplacedNotDropped) {
    EXPECT_EQ(AnsiToWide("A\xD6"), u"A\uFFFD");         // lead byte at the end
    EXPECT_EQ(AnsiToWide("\xD6 "), u"\uFFFD ");          // lead byte before a byte that cannot trail
    EXPECT_EQ(WideToAnsi(u"\u00C5x"), "?x");             // no form in code page 936
    EXPECT_EQ(Utf8ToWide("\xC3"), u"\uFFFD");            // truncated sequence
    EXPECT_EQ(Utf8ToWide("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong form
}

TEST(CodePage, Utf8CoversSurrogatePairs) {
    WideString text = u"\u00E9\u4E2D\U0001F600";
    std::string utf8 = WideToUtf8(text);
    EXPECT_EQ(utf8, "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(utf8), text);
    EXPECT_EQ(AnsiToUtf8("\xD6\xD0"), "\xE4\xB8\xAD");
    EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "\xD6\xD0");
}

TEST(CodePage, SingleBytePages) {
    EXPECT_EQ(AnsiToWide("\xE9", kCodePageWestern), u"\u00E9");
    EXPECT_EQ(AnsiToWide("\xC0", kCodePageCyrillic), u"\u0410");
    EXPECT_EQ(WideToAnsi(u"\u0410", kCodePageCyrillic), "\xC0");
    EXPECT_THROW(AnsiToWide("x", 437), EConvertError);
}

TEST(CodePage, ByteTypeTellsTrailBytesInTheLeadRange) {
    // "\xD6\xD0\xCE\xC4": each second byte lies in the lead range too, so only a scan from the start
    // knows it is a trail byte.
    const String text = "a\xD6\xD0\xCE\xC4";
    const TMbcsByteType expected[] = {mbSingleByte, mbLeadByte, mbTrailByte, mbLeadByte, mbTrailByte};
    for (size_t i = 1; i <= text.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ByteType(text, i), expected[i - 1]);
    }
    EXPECT_EQ(ByteType(text, 0), mbSingleByte);
    EXPECT_EQ(ByteType(text, 99), mbSingleByte);
}

// The kinds of all bytes at once are the kinds asked byte by byte, on seeded texts of single bytes, lead bytes,
// bytes of both ranges and a lead byte at the end.
TEST(CodePage, ByteTypesAreTheByteTypeOfEachByte) {
    const std::vector<std::string> pieces = {"a", "E", "\x80", "\x81", "\xB2", "\xD6\xD0", "\xFE", "\xFF", "\x40"};
    uint64_t state = 74;
    for (int n = 0; n < 500; ++n) {
        const String text = RandomText(state, pieces, 24);
        SCOPED_TRACE(n);
        const std::vector<TMbcsByteType> kinds = ByteTypes(text);
        ASSERT_EQ(kinds.size(), text.size());
        for (size_t i = 0; i < text.size(); ++i)
            ASSERT_EQ(kinds[i], ByteType(text, i + 1)) << i;
    }
}

}  // namespace
