// uLandingResistance.cpp - the reply parser and the frame decoders. A reply is recognised by its first byte
// and has a fixed length for its kind: there is no checksum, marker or length field on the line.
#include "app/uLandingResistance.h"

#include <bit>
#include <cstdio>
#include <string>

#include "app/uInstrumentFrames.h"
#include "platform/rtl/Exceptions.h"

HX_CLASS_IMPL(TRecvF1)
HX_CLASS_IMPL(TRecvFA)
HX_CLASS_IMPL(TLandingResistance)

namespace {

// A symbol of the instrument's text fields: digits, upper and lower case letters; other codes are skipped.
String DecodeSymbols(std::span<const Byte> symbols) {
    String text;
    for (Byte code : symbols) {
        if (code <= 9)
            text += char('0' + code);
        else if (code <= 35)
            text += char(code + 55);
        else if (code <= 61)
            text += char(code + 61);
    }
    return text;
}

// BCD bytes read as two hexadecimal digits each: year-month-day hour:minute.
String DecodeTime(std::span<const Byte> frame) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X %02X:%02X", frame[6], frame[5], frame[4], frame[2], frame[1]);
    return text;
}

bool IsTestStatus(Byte status) {
    return status == tsWiringError || status == tsOverRange || status == tsFinished || status == tsRunning;
}

String VariantText(Byte variant) {
    if (variant == 1) return "H30A";
    if (variant == 2) return "H50A";
    return "";
}

TLandingResistance* gInstance = nullptr;

}  // namespace

Single ReadFloatBE(std::span<const Byte> bytes, Integer offset) {
    const Byte* p = bytes.data() + offset;
    uint32_t bits = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    return std::bit_cast<Single>(bits);
}

void TRecvF1::Clear() {
    TimeText.clear();
    DeviceNo.clear();
    Tester.clear();
    TestPlace.clear();
    LoadTime = 0;
    Step = 0;
    AreaIndex = 0;
    ChannelMask = 0;
    Resistivity.fill(0);
    Length.fill(0);
}

void TRecvF1::Parse(std::span<const Byte> frame) {
    if (frame.size() < size_t(FrameSize)) return;
    TimeText = DecodeTime(frame);
    DeviceNo = DecodeSymbols(frame.subspan(7, 8));
    Tester = DecodeSymbols(frame.subspan(15, 8));
    TestPlace = DecodeSymbols(frame.subspan(23, 8));
    LoadTime = frame[31];
    Step = frame[32];
    AreaIndex = frame[33];
    ChannelMask = frame[34];
    for (int i = 0; i < 4; ++i) {
        Resistivity[i] = ReadFloatBE(frame, 35 + 4 * i);
        Length[i] = ReadFloatBE(frame, 51 + 4 * i);
    }
}

void TRecvFA::Clear() {
    Resistance.fill(-1);
    ElapsedSeconds = 0;
    TestStatus = 0;
}

void TRecvFA::Parse(std::span<const Byte> frame) {
    Clear();
    if (frame.size() < size_t(FrameSize)) return;
    for (int i = 0; i < 4; ++i)
        Resistance[i] = ReadFloatBE(frame, 1 + 4 * i);
    ElapsedSeconds = frame[18] * 60 + frame[17];
    TestStatus = frame[19];
}

TLandingResistance::TLandingResistance()
    : StoredRecord(std::make_unique<TRecvF1>()), TestFrame(std::make_unique<TRecvFA>()) {}

// The frame objects are owned by every instance, registered or not, so none of them leaks.
TLandingResistance::~TLandingResistance() {
    if (gInstance == this) AccessInstance(2);
}

TLandingResistance* TLandingResistance::AccessInstance(Integer request) {
    switch (request) {
        case 0:
            return gInstance;
        case 1:
            if (!gInstance) gInstance = new TLandingResistance;
            return gInstance;
        case 2:
            gInstance = nullptr;
            return nullptr;
        default:
            throw Exception("Illegal request " + std::to_string(request) + " in AccessInstance");
    }
}

void TLandingResistance::Expect(Byte kind) {
    Status = rsWaiting;
    ExpectedKind = kind;
}

void TLandingResistance::AddReceived(const TBuffer& data) {
    if (data.empty()) return;
    Buffer.insert(Buffer.end(), data.begin(), data.end());
    BufferedCount = Integer(Buffer.size());
    ParseBuffer();
}

void TLandingResistance::Consume(Integer n) {
    if (n < BufferedCount)
        Buffer.erase(Buffer.begin(), Buffer.begin() + (n > 0 ? n : 0));
    else
        Buffer.clear();
    BufferedCount = Integer(Buffer.size());
}

void TLandingResistance::ParseBuffer() {
    while (ParsePass() == TPass::Next) {
    }
}

// One look at the front of the buffer under the expected kind.
TLandingResistance::TPass TLandingResistance::ParsePass() {
    switch (ExpectedKind) {
        case rkHandshake:
            return ParseSingleReply(kHandshakeReplySize, kCmdHandshake);
        case rkRecordCount:
            return ParseSingleReply(kRecordCountReplySize, kCmdRecordCount);
        case rkStoredRecord:
            return ParseSingleReply(TRecvF1::FrameSize, kCmdStoredRecord);
        case rkSettings:
            return ParseSingleReply(kSettingsReplySize, kCmdSettings);
        case rkTestFrames:
            return ParseTestFrames();
        case rkStop:
            return ParseStop();
        default:  // nothing expected, the clear command, or an unknown kind
            DropAll();
            return TPass::Return;
    }
}

// The single-reply kinds take the first complete reply and drop whatever came with it.
TLandingResistance::TPass TLandingResistance::ParseSingleReply(Integer size, Byte first) {
    if (BufferedCount < size) return TPass::Return;
    if (Buffer[0] == first) {
        TakeReply(ExpectedKind);
        Status = rsComplete;
    } else {
        Status = rsWrongReply;
    }
    DropAll();
    return TPass::Return;
}

void TLandingResistance::TakeReply(Byte kind) {
    switch (kind) {
        case rkHandshake:
            VariantCode = VariantText(Buffer[1]);
            break;
        case rkRecordCount:
            StoredCount = Buffer[1];
            break;
        case rkStoredRecord:
            StoredRecord->Parse(Buffer);
            break;
        case rkSettings:
            TakeSettings();
            break;
    }
}

void TLandingResistance::TakeSettings() {
    StepChoice = Buffer[1];
    CurrentStep = Buffer[2];
    for (int i = 0; i < 4; ++i)
        Lengths[i] = ReadFloatBE(Buffer, 3 + 4 * i);
    ChannelMask = Buffer[19];
    AreaIndex = Buffer[20];
}

bool TLandingResistance::FrontIsTestFrame() const {
    return Buffer[0] == kTestFrameHead && IsTestStatus(Buffer[TRecvFA::FrameSize - 1]);
}

// Resynchronises byte by byte; a later complete frame overwrites the one before it.
TLandingResistance::TPass TLandingResistance::ParseTestFrames() {
    if (BufferedCount < TRecvFA::FrameSize) return TPass::Return;
    if (!FrontIsTestFrame()) {
        Consume(1);
        return TPass::Next;
    }
    TestFrame->Parse(Buffer);
    Consume(TRecvFA::FrameSize);
    Status = rsComplete;
    return TPass::Next;
}

// Waits for the acknowledgement; test frames still arriving are skipped whole without being decoded.
TLandingResistance::TPass TLandingResistance::ParseStop() {
    if (BufferedCount == 0) return TPass::Return;
    if (Buffer[0] == kCmdStop) {
        Status = rsComplete;
        DropAll();
        return TPass::Return;
    }
    if (Buffer[0] != kTestFrameHead) {
        Consume(1);
        return TPass::Next;
    }
    if (BufferedCount < TRecvFA::FrameSize) return TPass::Return;
    Consume(FrontIsTestFrame() ? TRecvFA::FrameSize : 1);
    return TPass::Next;
}
