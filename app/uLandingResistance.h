// uLandingResistance.h - the instrument's serial protocol as the program sees it: the receive buffer, the
// reply parser and the decoded replies (settings, record count, stored records, test frames); and the
// texts measured values are shown in (value with unit, rich-text unit cells, cross-section names).
// It never touches the port: the windows write the commands and hand every received block to AddReceived.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "app/uPublic.h"
#include "platform/rtl/System.h"

// The reply kind the protocol object waits for; the value is kept in a byte.
enum TReplyKind : Byte {
    rkNone = 0,
    rkHandshake = 1,
    rkRecordCount = 2,
    rkStoredRecord = 3,
    rkClear = 4,
    rkTestFrames = 5,
    rkSettings = 6,
    rkStop = 7,
};

enum TReplyStatus : Byte {
    rsComplete = 0,
    rsWaiting = 1,
    rsWrongReply = 2,
};

// The single float whose most significant byte is at offset. The caller guarantees offset + 3 is inside.
Single ReadFloatBE(std::span<const Byte> bytes, Integer offset);

// A decoded stored-record frame (67 bytes, first byte 0xF1).
class TRecvF1 : public TObject {
    HX_CLASS(TRecvF1, TObject)
public:
    static constexpr Integer FrameSize = 67;

    String TimeText;
    String DeviceNo;
    String Tester;
    String TestPlace;
    Integer LoadTime = 0;
    Integer Step = 0;
    Integer AreaIndex = 0;
    Integer ChannelMask = 0;
    std::array<Double, 4> Resistivity{};
    std::array<Double, 4> Length{};

    TRecvF1() { Clear(); }
    void Clear();
    // Decodes a frame of full length; a shorter one leaves the fields as they are.
    void Parse(std::span<const Byte> frame);
};

// A decoded test frame (20 bytes, first byte 0xFA).
class TRecvFA : public TObject {
    HX_CLASS(TRecvFA, TObject)
public:
    static constexpr Integer FrameSize = 20;

    std::array<Single, 4> Resistance{};  // ohms per channel; -1 means no value
    Integer ElapsedSeconds = 0;
    Integer TestStatus = 0;

    TRecvFA() { Clear(); }
    void Clear();
    // Clears, then decodes a frame of full length; a shorter one leaves the object cleared.
    void Parse(std::span<const Byte> frame);
};

// The process-wide protocol object. Everything runs on the UI thread; nothing is locked.
class TLandingResistance : public TObject {
    HX_CLASS(TLandingResistance, TObject)
public:
    Byte ExpectedKind = rkNone;
    Byte Status = rsComplete;
    Integer BufferedCount = 0;
    TBuffer Buffer;
    String VariantCode;
    Integer StoredCount = 0;
    Integer StepChoice = 0;
    Integer CurrentStep = 0;
    std::array<Single, 4> Lengths{};
    Integer ChannelMask = 0;
    Integer AreaIndex = 0;
    std::unique_ptr<TRecvF1> StoredRecord;
    std::unique_ptr<TRecvFA> TestFrame;

    TLandingResistance();
    ~TLandingResistance() override;

    static TLandingResistance* Instance() { return AccessInstance(1); }
    // 0 returns the instance or null, 1 creates it when needed, 2 forgets it; anything else raises.
    static TLandingResistance* AccessInstance(Integer request);

    void ClearBuffer() { Consume(BufferedCount); }
    void Expect(Byte kind);
    void AddReceived(const TBuffer& data);
    void Consume(Integer n);
    void ParseBuffer();

private:
    enum class TPass { Return, Next };

    TPass ParsePass();
    TPass ParseSingleReply(Integer size, Byte first);
    TPass ParseTestFrames();
    TPass ParseStop();
    void TakeReply(Byte kind);
    void TakeSettings();
    bool FrontIsTestFrame() const;
    void DropAll() { Consume(BufferedCount); }
};

// Value texts. Digits are cut, never rounded, from the shortest decimal that reads back as the same single:
// 99.99 shows as typed, 12.3456 as 12.34.

// kind 1 current (A), 2 voltage (V, mV), 3 resistance (Ω, mΩ, μΩ), 4 length (m, two decimals and " m"
// below 10 m); any other kind gives an empty text.
String FormatValue(Integer kind, Single value);
// The value in the largest of the units that keeps it at 1 or more, four significant digits (five for
// volts and millivolts, one decimal for micro units). milli and micro may be empty.
String FormatWithUnits(const String& base, const String& milli, const String& micro, Single value);
// A centred one-paragraph rich-text cell: the value followed by the unit word's symbols ("秒", "平方",
// "欧/米", "微欧/米"); any other word, or none, gives the value alone.
String UnitRtf(const String& value, const String& unitWord);
// "10 mm" ... "120 mm" for the cross-section index 0-7; any other index answers previous unchanged.
String AreaText(Integer index, const String& previous = String());
