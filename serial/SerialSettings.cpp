// SerialSettings.cpp - text forms and the settings objects. Applying a group to the device is the
// port's (SerialPort.cpp).
#include "serial/SerialSettings.h"

#include <iterator>

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "serial/SerialPort.h"

HX_CLASS_IMPL(TSerialSettings)
HX_CLASS_IMPL_DESCRIBED(TSerialTimeouts)
HX_CLASS_IMPL_DESCRIBED(TSerialFlowControl)
HX_CLASS_IMPL_DESCRIBED(TSerialParity)
HX_CLASS_IMPL_DESCRIBED(TSerialBuffer)

namespace {

const char* const kBaudTexts[] = {"Custom", "110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",
                                  "14400",  "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
const char* const kStopBitsTexts[] = {"1", "1.5", "2"};
const char* const kDataBitsTexts[] = {"5", "6", "7", "8"};
const char* const kParityTexts[] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const kFlowTexts[] = {"Hardware", "Software", "None", "Custom"};
const char* const kDTRTexts[] = {"Disable", "Enable", "Handshake"};
const char* const kRTSTexts[] = {"Disable", "Enable", "Handshake", "Toggle"};

// The first entry equal to text without regard to case, else fallback.
template <class E, size_t N>
E TextToValue(const char* const (&texts)[N], const String& text, E fallback) {
    const String wanted = UpperCase(text);
    for (size_t i = 0; i < N; ++i)
        if (UpperCase(texts[i]) == wanted) return static_cast<E>(i);
    return fallback;
}

}  // namespace

Integer BaudRateValue(TBaudRate rate) { return rate == brCustom ? 0 : StrToInt(kBaudTexts[rate]); }

String BaudRateToText(TBaudRate value) { return kBaudTexts[value]; }
String StopBitsToText(TStopBits value) { return kStopBitsTexts[value]; }
String DataBitsToText(TDataBits value) { return kDataBitsTexts[value]; }
String ParityToText(TParityBits value) { return kParityTexts[value]; }
String FlowControlToText(TFlowControl value) { return kFlowTexts[value]; }
String DTRControlToText(TDTRFlowControl value) { return kDTRTexts[value]; }
String RTSControlToText(TRTSFlowControl value) { return kRTSTexts[value]; }
String BoolToYesNo(bool value) { return value ? "Yes" : "No"; }

String CharToSettingText(char value) {
    const Byte code = Byte(value);
    if (code >= 33 && code <= 127) return String(1, value);
    return "#" + IntToStr(Integer(code));
}

TBaudRate TextToBaudRate(const String& text) { return TextToValue(kBaudTexts, text, br9600); }
TStopBits TextToStopBits(const String& text) { return TextToValue(kStopBitsTexts, text, sbOneStopBit); }
TDataBits TextToDataBits(const String& text) { return TextToValue(kDataBitsTexts, text, dbEight); }
TParityBits TextToParity(const String& text) { return TextToValue(kParityTexts, text, prNone); }
TFlowControl TextToFlowControl(const String& text) { return TextToValue(kFlowTexts, text, fcCustom); }
TDTRFlowControl TextToDTRControl(const String& text) { return TextToValue(kDTRTexts, text, dtrDisable); }
TRTSFlowControl TextToRTSControl(const String& text) { return TextToValue(kRTSTexts, text, rtsDisable); }
bool YesNoToBool(const String& text) { return UpperCase(text) == "YES"; }

char SettingTextToChar(const String& text) {
    if (text.empty()) return 0;
    if (text[0] != '#' || text.size() == 1) return text[0];
    return char(StrToIntDef(text.substr(1), 0));
}

void TSerialTimeouts::Describe(TClassInfoBuilder& b) {
    b.Property("ReadInterval", &TSerialTimeouts::ReadInterval, &TSerialTimeouts::SetReadInterval).Default(-1);
    b.Property("ReadTotalMultiplier", &TSerialTimeouts::ReadTotalMultiplier, &TSerialTimeouts::SetReadTotalMultiplier)
        .Default(0);
    b.Property("ReadTotalConstant", &TSerialTimeouts::ReadTotalConstant, &TSerialTimeouts::SetReadTotalConstant)
        .Default(0);
    b.Property("WriteTotalMultiplier", &TSerialTimeouts::WriteTotalMultiplier,
               &TSerialTimeouts::SetWriteTotalMultiplier)
        .Default(100);
    b.Property("WriteTotalConstant", &TSerialTimeouts::WriteTotalConstant, &TSerialTimeouts::SetWriteTotalConstant)
        .Default(1000);
}

void TSerialTimeouts::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSerialTimeouts*>(source);
    if (!from) return inherited::Assign(source);
    FReadInterval = from->FReadInterval;
    FReadTotalMultiplier = from->FReadTotalMultiplier;
    FReadTotalConstant = from->FReadTotalConstant;
    FWriteTotalMultiplier = from->FWriteTotalMultiplier;
    FWriteTotalConstant = from->FWriteTotalConstant;
}

void TSerialTimeouts::Apply() {
    if (Port()) Port()->ApplyTimeoutSettings();
}

void TSerialFlowControl::Describe(TClassInfoBuilder& b) {
    using F = TSerialFlowControl;
    b.Property("FlowControl", &F::FlowControl, &F::SetFlowControl).Stored(false);
    b.Property("OutCTSFlow", &F::OutCTSFlow, &F::SetOutCTSFlow).Default(false);
    b.Property("OutDSRFlow", &F::OutDSRFlow, &F::SetOutDSRFlow).Default(false);
    b.Property("ControlDTR", &F::ControlDTR, &F::SetControlDTR).Default(dtrDisable);
    b.Property("ControlRTS", &F::ControlRTS, &F::SetControlRTS).Default(rtsDisable);
    b.Property("XonXoffOut", &F::XonXoffOut, &F::SetXonXoffOut).Default(false);
    b.Property("XonXoffIn", &F::XonXoffIn, &F::SetXonXoffIn).Default(false);
    b.Property("DSRSensitivity", &F::DSRSensitivity, &F::SetDSRSensitivity).Default(false);
    b.Property("TxContinueOnXoff", &F::TxContinueOnXoff, &F::SetTxContinueOnXoff).Default(false);
    b.Property("XonChar", &F::XonChar, &F::SetXonChar).Default(17);
    b.Property("XoffChar", &F::XoffChar, &F::SetXoffChar).Default(19);
}

void TSerialFlowControl::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSerialFlowControl*>(source);
    if (!from) return inherited::Assign(source);
    FOutCTSFlow = from->FOutCTSFlow;
    FOutDSRFlow = from->FOutDSRFlow;
    FControlDTR = from->FControlDTR;
    FControlRTS = from->FControlRTS;
    FXonXoffOut = from->FXonXoffOut;
    FXonXoffIn = from->FXonXoffIn;
    FDSRSensitivity = from->FDSRSensitivity;
    FTxContinueOnXoff = from->FTxContinueOnXoff;
    FXonChar = from->FXonChar;
    FXoffChar = from->FXoffChar;
}

TFlowControl TSerialFlowControl::FlowControl() const {
    if (FControlRTS == rtsHandshake && FOutCTSFlow && !FXonXoffIn && !FXonXoffOut) return fcHardware;
    if (FControlRTS == rtsDisable && !FOutCTSFlow && FXonXoffIn && FXonXoffOut) return fcSoftware;
    if (FControlRTS == rtsDisable && !FOutCTSFlow && !FXonXoffIn && !FXonXoffOut) return fcNone;
    return fcCustom;
}

void TSerialFlowControl::SetFlowControl(TFlowControl value) {
    if (value != fcCustom) {
        FControlRTS = value == fcHardware ? rtsHandshake : rtsDisable;
        FOutCTSFlow = value == fcHardware;
        FXonXoffIn = FXonXoffOut = value == fcSoftware;
    }
    Apply();
}

void TSerialFlowControl::Apply() {
    if (Port()) Port()->ApplyLineSettings();
}

void TSerialParity::Describe(TClassInfoBuilder& b) {
    b.Property("Bits", &TSerialParity::Bits, &TSerialParity::SetBits).Default(prNone);
    b.Property("Check", &TSerialParity::Check, &TSerialParity::SetCheck).Default(false);
    b.Property("Replace", &TSerialParity::Replace, &TSerialParity::SetReplace).Default(false);
    b.Property("ReplaceChar", &TSerialParity::ReplaceChar, &TSerialParity::SetReplaceChar).Default(0);
}

void TSerialParity::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSerialParity*>(source);
    if (!from) return inherited::Assign(source);
    FBits = from->FBits;
    FCheck = from->FCheck;
    FReplace = from->FReplace;
    FReplaceChar = from->FReplaceChar;
}

void TSerialParity::Apply() {
    if (Port()) Port()->ApplyLineSettings();
}

void TSerialBuffer::Describe(TClassInfoBuilder& b) {
    b.Property("InputSize", &TSerialBuffer::InputSize, &TSerialBuffer::SetInputSize).Default(1024);
    b.Property("OutputSize", &TSerialBuffer::OutputSize, &TSerialBuffer::SetOutputSize).Default(1024);
}

void TSerialBuffer::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSerialBuffer*>(source);
    if (!from) return inherited::Assign(source);
    FInputSize = from->FInputSize;
    FOutputSize = from->FOutputSize;
}

void TSerialBuffer::Apply() {
    if (Port()) Port()->ApplyBufferSizes();
}
