// uLandingResistance.cpp - the reply parser and the frame decoders, then the value texts. A reply is
// recognised by its first byte and has a fixed length for its kind: there is no checksum, marker or length
// field on the line. The value texts cut a fixed 13-decimal text by character positions.
#include "app/uLandingResistance.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "app/uInstrumentFrames.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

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

namespace {

// The shortest decimal that reads back as the same single, without its sign, in fixed notation: a length
// typed as 99.99 is "99.99", not the 99.9899978... its single holds, whose digits cut to 99.98.
String ShortestFixedText(Single value) {
    char text[32];  // "d.ddddddddde-45" at most
    const auto written = std::to_chars(text, std::end(text), std::fabs(value), std::chars_format::scientific);
    const std::string_view shortest(text, size_t(written.ptr - text));
    const size_t e = shortest.find('e');
    if (e == std::string_view::npos) return String(shortest);  // not a number, infinite: no digits
    String digits(shortest.substr(0, e));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const char* exponent = shortest.data() + e + 1;
    if (*exponent == '+') ++exponent;
    int power = 0;
    std::from_chars(exponent, shortest.data() + shortest.size(), power);
    const int integerDigits = power + 1;
    if (integerDigits <= 0) return "0." + String(size_t(-integerDigits), '0') + digits;
    if (size_t(integerDigits) >= digits.size())
        return digits + String(size_t(integerDigits) - digits.size(), '0') + ".";
    return digits.insert(size_t(integerDigits), ".");
}

// That text with exactly 13 decimals: padded with zeros, or cut like every other digit. The point is "."
// whatever the locale: every cut counts on it.
String UnsignedFixedText(Single value) {
    constexpr size_t kDecimals = 13;
    String text = ShortestFixedText(value);
    const size_t point = text.find('.');
    if (point == String::npos) return text;
    text.resize(point + 1 + kDecimals, '0');
    return text;
}

String FirstUnit(const String& micro, const String& milli, const String& base) {
    if (!micro.empty()) return micro;
    if (!milli.empty()) return milli;
    return base;
}

// Below 0.001: "0.000" leads the text; positions 6 to 9 are the fourth to seventh decimals.
String BelowMilliText(const String& s, const String& base, const String& milli, const String& micro) {
    if (Copy(s, 6, 6) == "000000") return "0.0" + FirstUnit(micro, milli, base);
    if (!micro.empty()) return IntToStr(StrToInt(Copy(s, 6, 3))) + "." + Copy(s, 9, 1) + micro;
    if (milli.empty()) return "0.0" + base;
    const String fourth = Copy(s, 6, 4);
    return (fourth == "0000" ? String("0.0") : "0." + fourth) + milli;
}

// From 0.001 up to 1: thousandths before the point, then as many digits as fill the width.
String BelowOneText(const String& s, const String& base, const String& milli) {
    if (milli.empty()) return Copy(s, 1, 5) + base;
    String number = IntToStr(StrToInt(Copy(s, 3, 3))) + ".";
    const Integer width = milli == "mV" ? 6 : 5;
    number += Copy(s, 6, width - Integer(number.size()));
    return number + milli;
}

String MagnitudeText(const String& s, const String& base, const String& milli, const String& micro) {
    const Integer point = Pos(".", s);
    if (point <= 1) return String();  // no digits before the point: not a number
    if (point == 2 && s[0] == '0') {
        if (Copy(s, 1, 5) == "0.000") return BelowMilliText(s, base, milli, micro);
        return BelowOneText(s, base, milli);
    }
    if (base.empty()) return String();
    const Integer integerDigits = base == "V" ? 5 : 4;
    const String number = point > integerDigits ? Copy(s, 1, point - 1) : Copy(s, 1, integerDigits + 1);
    return number + base;
}

// Lengths keep two decimals with a blank before the unit. Only a text with a point is cut: a length of
// 1000 m or more has none and keeps its digits.
String LengthText(Single value) {
    const String text = FormatWithUnits("m", "", "", value);
    const Integer point = Pos(".", text);
    if (point == 0 || point + 3 >= Integer(text.size())) return text;
    return Copy(text, 1, point + 2) + " m";
}

constexpr const char* kRtfPlain =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}{\f2\fnil\fcharset134 Arial;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
constexpr const char* kRtfSquare =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
constexpr const char* kRtfGreek =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset161 Microsoft Sans Serif;}{\f2\fnil\fcharset134 Microsoft Sans Serif;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";

struct TUnitDocument {
    const char* Word;
    const char* Header;
    const char* Tail;  // after the value
};

// 秒 is written as its code-page-936 bytes C3 EB; Ω and μ as the Greek character set's D9 and EC.
const TUnitDocument kUnitDocuments[] = {
    {"秒", kRtfPlain, R"(\lang2052\f1\'c3\'eb\f2\fs18\par })"},
    {"平方", kRtfSquare, R"(\lang2052\kerning0\'b2 \lang1033\kerning2\f1\fs20\par })"},
    {"欧/米", kRtfGreek, R"(\f1\'d9\f0 /m\f2\par })"},
    {"微欧/米", kRtfGreek, R"(\lang2052  \f1\'ec\'d9\f0 /m\f2\par })"},
};

}  // namespace

String FormatValue(Integer kind, Single value) {
    switch (kind) {
        case 1:
            return FormatWithUnits("A", "", "", value);
        case 2:
            return FormatWithUnits("V", "mV", "", value);
        case 3:
            return FormatWithUnits("Ω", "mΩ", "μΩ", value);
        case 4:
            return LengthText(value);
        default:
            return String();
    }
}

String FormatWithUnits(const String& base, const String& milli, const String& micro, Single value) {
    String text = MagnitudeText(UnsignedFixedText(value), base, milli, micro);
    if (value < 0 && Copy(text, 1, 2) != "0 ") text.insert(0, "-");
    return text;
}

String UnitRtf(const String& value, const String& unitWord) {
    for (const TUnitDocument& document : kUnitDocuments)
        if (unitWord == document.Word) return document.Header + value + document.Tail;
    return kRtfPlain + value + R"(\par })";
}

String AreaText(Integer index, const String& previous) {
    static const char* const kAreas[] = {"10 mm", "16 mm", "25 mm", "35 mm", "50 mm", "70 mm", "95 mm", "120 mm"};
    if (index < 0 || index > 7) return previous;
    return kAreas[index];
}
