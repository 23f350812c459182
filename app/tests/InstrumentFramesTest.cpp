#include "app/uInstrumentFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(InstrumentFramesTest, CommandBytes) {
    EXPECT_EQ(HandshakeCommand(), TBuffer{0xF8});
    EXPECT_EQ(SettingsCommand(), TBuffer{0xF3});
    EXPECT_EQ(RecordCountCommand(), TBuffer{0xF0});
    EXPECT_EQ(StoredRecordCommand(12), (TBuffer{0xF1, 12}));
    EXPECT_EQ(ClearCommand(), TBuffer{0xF2});
    EXPECT_EQ(StopCommand(), TBuffer{0xFC});
}

TEST(InstrumentFramesTest, StartTestLayoutAndRoundTrip) {
    TTestParameters p;
    p.TestTime = 30;
    p.Step = 1;
    p.Lengths = {1.0f, -2.0f, 0.5f, 100.0f};
    p.ChannelMask = 0x05;
    p.AreaIndex = 3;
    const TBuffer command = StartTestCommand(p);
    const TBuffer expected = {0xF4, 30,   1, 0x3F, 0x80, 0,    0, 0xC0, 0x00, 0, 0,
                              0x3F, 0x00, 0, 0,    0x42, 0xC8, 0, 0,    0x05, 3};
    EXPECT_EQ(command, expected);
    const TTestParameters back = DecodeStartTest(command);
    EXPECT_EQ(back.TestTime, 30);
    EXPECT_EQ(back.Lengths, p.Lengths);
    EXPECT_EQ(back.ChannelMask, 0x05);
    EXPECT_EQ(back.AreaIndex, 3);
}

TEST(InstrumentFramesTest, StoredRecordBcdAndSymbols) {
    TStoredRecordData r;
    r.Year = 8, r.Month = 12, r.Day = 31, r.Hour = 23, r.Minute = 59;
    r.DeviceNo = "Az09 toolongtext";
    const TBuffer frame = StoredRecordFrame(r);
    ASSERT_EQ(frame.size(), 67u);
    EXPECT_EQ(TBuffer(frame.begin() + 1, frame.begin() + 7), (TBuffer{0x59, 0x23, 0x00, 0x31, 0x12, 0x08}));
    // Unshowable characters are left out, the text is cut at 8 symbols and padded with no-symbol codes.
    EXPECT_EQ(TBuffer(frame.begin() + 7, frame.begin() + 15), (TBuffer{10, 61, 0, 9, 55, 50, 50, 47}));
    EXPECT_EQ(TBuffer(frame.begin() + 15, frame.begin() + 23), TBuffer(8, 0xFF));
}

TEST(InstrumentFramesTest, ElapsedTimeSplitsIntoMinutesAndSeconds) {
    const struct {
        Integer seconds;
        Byte secondsByte, minutesByte;
    } cases[] = {{0, 0, 0}, {59, 59, 0}, {61, 1, 1}, {3600, 0, 60}, {1000000, 59, 255}, {-5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        TTestFrameData f;
        f.ElapsedSeconds = c.seconds;
        const TBuffer frame = TestFrameBytes(f);
        EXPECT_EQ(frame[17], c.secondsByte);
        EXPECT_EQ(frame[18], c.minutesByte);
        EXPECT_EQ(frame[19], tsRunning);
    }
}

}  // namespace
