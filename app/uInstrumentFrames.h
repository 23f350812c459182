// uInstrumentFrames.h - byte layouts of every command the program sends and every reply the instrument
// gives, built from plain values. The program, the simulated instrument and the tests share them, so both
// ends of the line agree on one layout. Decoding the replies is uLandingResistance's work.
#pragma once

#include <array>
#include <span>

#include "app/uPublic.h"
#include "platform/rtl/System.h"

constexpr Byte kCmdHandshake = 0xF8;
constexpr Byte kCmdRecordCount = 0xF0;
constexpr Byte kCmdStoredRecord = 0xF1;
constexpr Byte kCmdClear = 0xF2;
constexpr Byte kCmdSettings = 0xF3;
constexpr Byte kCmdStartTest = 0xF4;
constexpr Byte kCmdStop = 0xFC;
constexpr Byte kTestFrameHead = 0xFA;
constexpr Byte kUnlimitedTime = 170;
constexpr Integer kStartTestSize = 21;
constexpr Integer kHandshakeReplySize = 2;
constexpr Integer kRecordCountReplySize = 2;
constexpr Integer kSettingsReplySize = 21;

enum TTestStatus : Byte {
    tsWiringError = 0x81,
    tsOverRange = 0x82,
    tsFinished = 0x83,
    tsRunning = 0x88,
};

// The parameters of the start-test command.
struct TTestParameters {
    Byte TestTime = kUnlimitedTime;   // seconds, or kUnlimitedTime
    Byte Step = 0;                    // 0 = 30 A, 1 = 50 A
    std::array<Single, 4> Lengths{};  // metres, channels A to D
    Byte ChannelMask = 0;             // bit 0 channel A ... bit 3 channel D
    Byte AreaIndex = 0;               // cross-section 0-7
};

// What the settings reply reports.
struct TInstrumentSettings {
    Byte StepChoice = 1;  // 0 = only 30 A offered, 1 = 30 A and 50 A
    Byte CurrentStep = 0;
    std::array<Single, 4> Lengths{};
    Byte ChannelMask = 0;
    Byte AreaIndex = 0;
};

// One stored record as the instrument keeps it; texts hold digits and letters only, up to 8 of them.
struct TStoredRecordData {
    Byte Year = 0, Month = 1, Day = 1, Hour = 0, Minute = 0;  // plain numbers, sent as BCD
    String DeviceNo, Tester, TestPlace;
    Byte LoadTime = 0;
    Byte Step = 0;
    Byte AreaIndex = 0;
    Byte ChannelMask = 0;
    std::array<Single, 4> Resistivity{};  // ohms per metre
    std::array<Single, 4> Length{};       // metres
};

struct TTestFrameData {
    std::array<Single, 4> Resistance{-1, -1, -1, -1};  // ohms; -1 means no value
    Integer ElapsedSeconds = 0;
    Byte Status = tsRunning;
};

// Writes the value's four bytes at position .. position + 3, most significant byte first.
void PutFloatBE(TBuffer& bytes, Integer position, Single value);

TBuffer HandshakeCommand();
TBuffer SettingsCommand();
TBuffer RecordCountCommand();
TBuffer StoredRecordCommand(Byte index);
TBuffer ClearCommand();
TBuffer StartTestCommand(const TTestParameters& parameters);
TBuffer StopCommand();
// The instrument's reading of a start-test command of full length.
TTestParameters DecodeStartTest(std::span<const Byte> command);

TBuffer HandshakeReply(Byte variant);
TBuffer RecordCountReply(Byte count);
TBuffer SettingsReply(const TInstrumentSettings& settings);
TBuffer StoredRecordFrame(const TStoredRecordData& record);
TBuffer TestFrameBytes(const TTestFrameData& frame);
TBuffer StopReply();
