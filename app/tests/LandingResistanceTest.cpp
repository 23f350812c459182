#include "app/uLandingResistance.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/uInstrumentFrames.h"

namespace {

TBuffer Join(std::initializer_list<TBuffer> parts) {
    TBuffer all;
    for (const TBuffer& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TBuffer Slice(const TBuffer& bytes, size_t from, size_t to) {
    return TBuffer(bytes.begin() + from, bytes.begin() + to);
}

TTestFrameData Frame(Single a, Integer seconds, Byte status) {
    TTestFrameData frame;
    frame.Resistance = {a, a + 1, -1, a + 3};
    frame.ElapsedSeconds = seconds;
    frame.Status = status;
    return frame;
}

TInstrumentSettings Settings() {
    TInstrumentSettings s;
    s.StepChoice = 1;
    s.CurrentStep = 1;
    s.Lengths = {1.5f, 2.5f, 3.5f, 4.5f};
    s.ChannelMask = 0x0B;
    s.AreaIndex = 7;
    return s;
}

TBuffer WithStatus(TBuffer frame, Byte status) {
    frame[19] = status;
    return frame;
}

struct ParserCase {
    const char* name;
    Byte kind;
    std::vector<TBuffer> deliveries;
    std::vector<Byte> statusAfter;  // after each delivery
    Integer buffered;               // at the end
};

class ParserTest : public testing::Test {
protected:
    TLandingResistance protocol;

    void Deliver(const ParserCase& c) {
        protocol.ClearBuffer();
        protocol.Expect(c.kind);
        for (size_t i = 0; i < c.deliveries.size(); ++i) {
            protocol.AddReceived(c.deliveries[i]);
            EXPECT_EQ(protocol.Status, c.statusAfter[i]) << "after delivery " << i;
            EXPECT_EQ(protocol.BufferedCount, Integer(protocol.Buffer.size()));
        }
        EXPECT_EQ(protocol.BufferedCount, c.buffered);
    }
};

TEST_F(ParserTest, DeliveriesUnderEveryKind) {
    const TBuffer settings = SettingsReply(Settings());
    const TBuffer running = TestFrameBytes(Frame(1, 5, tsRunning));
    const TBuffer finished = TestFrameBytes(Frame(7, 65, tsFinished));
    const TBuffer record = StoredRecordFrame({});
    const TBuffer holdsStopByte = TestFrameBytes(Frame(1, 0xFC * 60, tsRunning));  // minutes byte 0xFC
    const ParserCase cases[] = {
        {"handshake split in two", rkHandshake, {{0xF8}, {0x01}}, {rsWaiting, rsComplete}, 0},
        {"third byte dropped with the reply", rkHandshake, {{0xF8, 0x02, 0x55}}, {rsComplete}, 0},
        {"wrong first byte", rkHandshake, {{0xF0, 0x01}}, {rsWrongReply}, 0},
        {"short count stays buffered", rkRecordCount, {{0xF0}}, {rsWaiting}, 1},
        {"count after a byte of the old reply", rkRecordCount, {{0x00, 0xF0}}, {rsWrongReply}, 0},
        {"settings in three pieces",
         rkSettings,
         {Slice(settings, 0, 1), Slice(settings, 1, 20), Slice(settings, 20, 21)},
         {rsWaiting, rsWaiting, rsComplete},
         0},
        {"stored record one byte short", rkStoredRecord, {Slice(record, 0, 66)}, {rsWaiting}, 66},
        {"stored record completed", rkStoredRecord, {Slice(record, 0, 66), {0x00, 0x11}}, {rsWaiting, rsComplete}, 0},
        {"two frames in one delivery", rkTestFrames, {Join({running, finished})}, {rsComplete}, 0},
        {"frame and a half", rkTestFrames, {Join({running, Slice(finished, 0, 9)})}, {rsComplete}, 9},
        {"garbage before a frame", rkTestFrames, {Join({{0x01, 0xFA, 0x83}, running})}, {rsComplete}, 0},
        {"status 0x80 loses its first byte only", rkTestFrames, {WithStatus(running, 0x80)}, {rsWaiting}, 19},
        {"frame split at its status byte",
         rkTestFrames,
         {Slice(running, 0, 19), {tsRunning}},
         {rsWaiting, rsComplete},
         0},
        {"stop skips a frame", rkStop, {Join({running, StopReply()})}, {rsComplete}, 0},
        {"frame holding 0xFC skipped whole", rkStop, {holdsStopByte}, {rsWaiting}, 0},
        {"lone stop acknowledgement", rkStop, {{0xFC, 0xFA}}, {rsComplete}, 0},
        {"stop waits on a partial frame", rkStop, {Slice(running, 0, 10)}, {rsWaiting}, 10},
        {"stop skips garbage and a bad frame",
         rkStop,
         {Join({{0x33}, WithStatus(running, 0x80), {0xFC}})},
         {rsComplete},
         0},
        {"nothing expected", rkNone, {{0xF8, 0x01}}, {rsWaiting}, 0},
        {"clear has no reply", rkClear, {{0xF2}}, {rsWaiting}, 0},
        {"unknown kind", 9, {{0xF8, 0x01}}, {rsWaiting}, 0},
    };
    for (const ParserCase& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(c);
    }
}

TEST_F(ParserTest, EmptyDeliveryDoesNotParse) {
    protocol.Expect(rkHandshake);
    protocol.AddReceived({0xF8});
    protocol.Expect(rkNone);  // would drop the byte if the parser ran
    protocol.AddReceived({});
    EXPECT_EQ(protocol.BufferedCount, 1);
    EXPECT_EQ(protocol.Buffer, TBuffer{0xF8});
}

TEST_F(ParserTest, ConsumeKeepsTheTail) {
    const struct {
        Integer n;
        TBuffer left;
    } cases[] = {{-3, {1, 2, 3, 4, 5}}, {0, {1, 2, 3, 4, 5}}, {2, {3, 4, 5}}, {5, {}}, {9, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        protocol.Buffer = {1, 2, 3, 4, 5};
        protocol.BufferedCount = 5;
        protocol.Consume(c.n);
        EXPECT_EQ(protocol.Buffer, c.left);
        EXPECT_EQ(protocol.BufferedCount, Integer(c.left.size()));
    }
}

TEST_F(ParserTest, HandshakeAndCountFields) {
    protocol.Expect(rkHandshake);
    protocol.AddReceived(HandshakeReply(1));
    const String first = protocol.VariantCode;
    EXPECT_EQ(first.size(), 4u);
    protocol.Expect(rkHandshake);
    protocol.AddReceived(HandshakeReply(2));
    EXPECT_EQ(protocol.VariantCode.size(), 4u);
    EXPECT_NE(protocol.VariantCode, first);
    protocol.Expect(rkHandshake);
    protocol.AddReceived(HandshakeReply(3));
    EXPECT_EQ(protocol.VariantCode, "");

    protocol.Expect(rkRecordCount);
    protocol.AddReceived(RecordCountReply(255));
    EXPECT_EQ(protocol.StoredCount, 255);
}

TEST_F(ParserTest, SettingsFields) {
    protocol.Expect(rkSettings);
    protocol.AddReceived(SettingsReply(Settings()));
    ASSERT_EQ(protocol.Status, rsComplete);
    EXPECT_EQ(protocol.StepChoice, 1);
    EXPECT_EQ(protocol.CurrentStep, 1);
    EXPECT_EQ(protocol.Lengths, (std::array<Single, 4>{1.5f, 2.5f, 3.5f, 4.5f}));
    EXPECT_EQ(protocol.ChannelMask, 0x0B);
    EXPECT_EQ(protocol.AreaIndex, 7);
}

TEST_F(ParserTest, LaterFrameOverwritesEarlierOne) {
    protocol.Expect(rkTestFrames);
    protocol.AddReceived(Join({TestFrameBytes(Frame(1, 5, tsRunning)), TestFrameBytes(Frame(7, 65, tsFinished))}));
    const TRecvFA& frame = *protocol.TestFrame;
    EXPECT_EQ(frame.Resistance, (std::array<Single, 4>{7, 8, -1, 10}));
    EXPECT_EQ(frame.ElapsedSeconds, 65);
    EXPECT_EQ(frame.TestStatus, tsFinished);
}

TEST_F(ParserTest, StopLeavesTheLastFrameAlone) {
    protocol.Expect(rkTestFrames);
    protocol.AddReceived(TestFrameBytes(Frame(2, 30, tsRunning)));
    protocol.Expect(rkStop);
    protocol.AddReceived(Join({TestFrameBytes(Frame(9, 40, tsRunning)), StopReply()}));
    EXPECT_EQ(protocol.Status, rsComplete);
    EXPECT_EQ(protocol.TestFrame->Resistance[0], 2);
    EXPECT_EQ(protocol.TestFrame->ElapsedSeconds, 30);
}

TEST_F(ParserTest, FramesKeepParsingUnderTheSameKind) {
    protocol.Expect(rkTestFrames);
    protocol.AddReceived(Join({TestFrameBytes(Frame(1, 1, tsRunning)), {0xFA, 0x00}}));
    protocol.Expect(rkTestFrames);  // the loop re-arms and keeps the bytes of the next frame
    EXPECT_EQ(protocol.BufferedCount, 2);
    protocol.AddReceived(Slice(TestFrameBytes(Frame(3, 2, tsRunning)), 2, 20));
    EXPECT_EQ(protocol.Status, rsComplete);
    EXPECT_EQ(protocol.TestFrame->ElapsedSeconds, 2);
}

TEST(RecvF1Test, DecodesEveryField) {
    TStoredRecordData data;
    data.Year = 8, data.Month = 5, data.Day = 13, data.Hour = 14, data.Minute = 25;
    data.DeviceNo = "HX3720a1";
    data.Tester = "Li";
    data.TestPlace = "Room 12";  // the space has no symbol
    data.LoadTime = kUnlimitedTime, data.Step = 1, data.AreaIndex = 6, data.ChannelMask = 0x0F;
    data.Resistivity = {0.25f, 0.5f, 1e-6f, 3.0f};
    data.Length = {1, 2, 3, 12.75f};
    TRecvF1 record;
    record.Parse(StoredRecordFrame(data));
    EXPECT_EQ(record.TimeText, "08-05-13 14:25");
    EXPECT_EQ(record.DeviceNo, "HX3720a1");
    EXPECT_EQ(record.Tester, "Li");
    EXPECT_EQ(record.TestPlace, "Room12");
    EXPECT_EQ(record.LoadTime, 170);
    EXPECT_EQ(record.Step, 1);
    EXPECT_EQ(record.AreaIndex, 6);
    EXPECT_EQ(record.ChannelMask, 0x0F);
    EXPECT_EQ(record.Resistivity, (std::array<Double, 4>{0.25, 0.5, Double(1e-6f), 3.0}));
    EXPECT_EQ(record.Length, (std::array<Double, 4>{1, 2, 3, 12.75}));
}

TEST(RecvF1Test, SymbolCodesAndGaps) {
    TBuffer frame = StoredRecordFrame({});
    const Byte codes[8] = {1, 10, 36, 62, 35, 61, 255, 9};
    std::copy(codes, codes + 8, frame.begin() + 7);
    TRecvF1 record;
    record.Parse(frame);
    EXPECT_EQ(record.DeviceNo, "1AaZz9");
    EXPECT_EQ(record.Tester, "");
}

TEST(RecvF1Test, ShortFrameChangesNothing) {
    TRecvF1 record;
    record.Parse(TBuffer(66, 0x12));
    EXPECT_EQ(record.TimeText, "");
    EXPECT_EQ(record.Length[3], 0);
}

TEST(RecvFATest, ClearAndParse) {
    TRecvFA frame;
    EXPECT_EQ(frame.Resistance, (std::array<Single, 4>{-1, -1, -1, -1}));
    frame.Parse(TestFrameBytes(Frame(0.125f, 3 * 60 + 7, tsOverRange)));
    EXPECT_EQ(frame.Resistance, (std::array<Single, 4>{0.125f, 1.125f, -1, 3.125f}));
    EXPECT_EQ(frame.ElapsedSeconds, 187);
    EXPECT_EQ(frame.TestStatus, tsOverRange);
    frame.Parse(TBuffer(5, 0xFA));
    EXPECT_EQ(frame.Resistance[0], -1);
    EXPECT_EQ(frame.TestStatus, 0);
}

TEST(ReadFloatBETest, MostSignificantByteFirst) {
    const TBuffer bytes = {0x00, 0x3F, 0x80, 0x00, 0x00, 0xC1, 0x20, 0x00, 0x00};
    EXPECT_EQ(ReadFloatBE(bytes, 1), 1.0f);
    EXPECT_EQ(ReadFloatBE(bytes, 5), -10.0f);
}

TEST(AccessInstanceTest, Requests) {
    EXPECT_EQ(TLandingResistance::AccessInstance(0), nullptr);
    TLandingResistance* instance = TLandingResistance::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(TLandingResistance::AccessInstance(1), instance);
    EXPECT_EQ(TLandingResistance::AccessInstance(0), instance);
    try {
        TLandingResistance::AccessInstance(5);
        ADD_FAILURE() << "request 5 was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Illegal request 5 in AccessInstance");
    }
    EXPECT_EQ(TLandingResistance::AccessInstance(0), instance);

    { TLandingResistance unregistered; }  // destroying another object keeps the slot
    EXPECT_EQ(TLandingResistance::AccessInstance(0), instance);
    delete instance;
    EXPECT_EQ(TLandingResistance::AccessInstance(0), nullptr);
}

}  // namespace
