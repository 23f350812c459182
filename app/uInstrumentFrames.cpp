// uInstrumentFrames.cpp - the encoders of the command and reply layouts. Positions follow the frames
// that uLandingResistance decodes; the start-test command and the settings reply share one block layout.
#include "app/uInstrumentFrames.h"

#include <algorithm>
#include <bit>

#include "app/uLandingResistance.h"

namespace {

constexpr Byte kNoSymbol = 0xFF;
constexpr Integer kSymbolCount = 8;

Byte ToBcd(Byte value) { return Byte((value / 10 % 10) << 4 | value % 10); }

Byte ToSymbol(char c) {
    if (c >= '0' && c <= '9') return Byte(c - '0');
    if (c >= 'A' && c <= 'Z') return Byte(c - 55);
    if (c >= 'a' && c <= 'z') return Byte(c - 61);
    return kNoSymbol;
}

// Characters the instrument cannot show are left out; the rest of the field is padded with no-symbol codes.
void PutSymbols(TBuffer& bytes, Integer position, const String& text) {
    Integer written = 0;
    for (char c : text) {
        Byte code = ToSymbol(c);
        if (code == kNoSymbol || written == kSymbolCount) continue;
        bytes[position + written++] = code;
    }
    std::fill(bytes.begin() + position + written, bytes.begin() + position + kSymbolCount, kNoSymbol);
}

void PutFloats(TBuffer& bytes, Integer position, const std::array<Single, 4>& values) {
    for (int i = 0; i < 4; ++i)
        PutFloatBE(bytes, position + 4 * i, values[i]);
}

// head, byte 1, step, four lengths, channel mask, cross-section index: 21 bytes.
TBuffer ParameterBlock(Byte head, Byte first, Byte step, const std::array<Single, 4>& lengths, Byte mask, Byte area) {
    TBuffer bytes(kStartTestSize);
    bytes[0] = head;
    bytes[1] = first;
    bytes[2] = step;
    PutFloats(bytes, 3, lengths);
    bytes[19] = mask;
    bytes[20] = area;
    return bytes;
}

}  // namespace

void PutFloatBE(TBuffer& bytes, Integer position, Single value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[position + i] = Byte(bits >> (24 - 8 * i));
}

TBuffer HandshakeCommand() { return {kCmdHandshake}; }
TBuffer SettingsCommand() { return {kCmdSettings}; }
TBuffer RecordCountCommand() { return {kCmdRecordCount}; }
TBuffer StoredRecordCommand(Byte index) { return {kCmdStoredRecord, index}; }
TBuffer ClearCommand() { return {kCmdClear}; }
TBuffer StopCommand() { return {kCmdStop}; }

TBuffer StartTestCommand(const TTestParameters& p) {
    return ParameterBlock(kCmdStartTest, p.TestTime, p.Step, p.Lengths, p.ChannelMask, p.AreaIndex);
}

TTestParameters DecodeStartTest(std::span<const Byte> command) {
    TTestParameters p;
    p.TestTime = command[1];
    p.Step = command[2];
    for (int i = 0; i < 4; ++i)
        p.Lengths[i] = ReadFloatBE(command, 3 + 4 * i);
    p.ChannelMask = command[19];
    p.AreaIndex = command[20];
    return p;
}

TBuffer HandshakeReply(Byte variant) { return {kCmdHandshake, variant}; }
TBuffer RecordCountReply(Byte count) { return {kCmdRecordCount, count}; }
TBuffer StopReply() { return {kCmdStop}; }

TBuffer SettingsReply(const TInstrumentSettings& s) {
    return ParameterBlock(kCmdSettings, s.StepChoice, s.CurrentStep, s.Lengths, s.ChannelMask, s.AreaIndex);
}

TBuffer StoredRecordFrame(const TStoredRecordData& r) {
    TBuffer bytes(TRecvF1::FrameSize);
    bytes[0] = kCmdStoredRecord;
    bytes[1] = ToBcd(r.Minute);
    bytes[2] = ToBcd(r.Hour);
    bytes[4] = ToBcd(r.Day);
    bytes[5] = ToBcd(r.Month);
    bytes[6] = ToBcd(r.Year);
    PutSymbols(bytes, 7, r.DeviceNo);
    PutSymbols(bytes, 15, r.Tester);
    PutSymbols(bytes, 23, r.TestPlace);
    bytes[31] = r.LoadTime;
    bytes[32] = r.Step;
    bytes[33] = r.AreaIndex;
    bytes[34] = r.ChannelMask;
    PutFloats(bytes, 35, r.Resistivity);
    PutFloats(bytes, 51, r.Length);
    return bytes;
}

TBuffer TestFrameBytes(const TTestFrameData& f) {
    TBuffer bytes(TRecvFA::FrameSize);
    bytes[0] = kTestFrameHead;
    PutFloats(bytes, 1, f.Resistance);
    Integer seconds = std::clamp(f.ElapsedSeconds, 0, 255 * 60 + 59);
    bytes[17] = Byte(seconds % 60);
    bytes[18] = Byte(seconds / 60);
    bytes[19] = f.Status;
    return bytes;
}
