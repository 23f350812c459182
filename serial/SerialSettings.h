// SerialSettings.h - the serial port's setting types, their text forms, and the four settings objects a
// port owns (timeouts, flow control, parity, driver buffer sizes). Each object re-applies its group to its
// port when a value changes; applying, and the port itself, are SerialPort's.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/TypInfo.h"

class TCustomSerialPort;

enum TBaudRate {
    brCustom,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000
};
HX_ENUM_INFO(TBaudRate,
             brCustom,
             br110,
             br300,
             br600,
             br1200,
             br2400,
             br4800,
             br9600,
             br14400,
             br19200,
             br38400,
             br56000,
             br57600,
             br115200,
             br128000,
             br256000)
enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
HX_ENUM_INFO(TStopBits, sbOneStopBit, sbOne5StopBits, sbTwoStopBits)
enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
HX_ENUM_INFO(TDataBits, dbFive, dbSix, dbSeven, dbEight)
enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };
HX_ENUM_INFO(TParityBits, prNone, prOdd, prEven, prMark, prSpace)
enum TFlowControl { fcHardware, fcSoftware, fcNone, fcCustom };
HX_ENUM_INFO(TFlowControl, fcHardware, fcSoftware, fcNone, fcCustom)
enum TDTRFlowControl { dtrDisable, dtrEnable, dtrHandshake };
HX_ENUM_INFO(TDTRFlowControl, dtrDisable, dtrEnable, dtrHandshake)
enum TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };
HX_ENUM_INFO(TRTSFlowControl, rtsDisable, rtsEnable, rtsHandshake, rtsToggle)

// The line rate of a TBaudRate other than brCustom.
Integer BaudRateValue(TBaudRate rate);

// Text forms as stored settings keep them. Text to value ignores case; an unknown text gives the type's
// default (br9600, sbOneStopBit, dbEight, prNone, fcCustom, dtrDisable, rtsDisable).
String BaudRateToText(TBaudRate value);
String StopBitsToText(TStopBits value);
String DataBitsToText(TDataBits value);
String ParityToText(TParityBits value);
String FlowControlToText(TFlowControl value);
String DTRControlToText(TDTRFlowControl value);
String RTSControlToText(TRTSFlowControl value);
String BoolToYesNo(bool value);
// Printable codes 33 to 127 as themselves, every other code as "#" and its decimal number.
String CharToSettingText(char value);
TBaudRate TextToBaudRate(const String& text);
TStopBits TextToStopBits(const String& text);
TDataBits TextToDataBits(const String& text);
TParityBits TextToParity(const String& text);
TFlowControl TextToFlowControl(const String& text);
TDTRFlowControl TextToDTRControl(const String& text);
TRTSFlowControl TextToRTSControl(const String& text);
bool YesNoToBool(const String& text);
char SettingTextToChar(const String& text);

// The common base: the owning port (null for an object of its own) and same-class assignment.
class TSerialSettings : public TPersistent {
    HX_CLASS(TSerialSettings, TPersistent)
public:
    explicit TSerialSettings(TCustomSerialPort* port) : FPort(port) {}
    TCustomSerialPort* Port() const { return FPort; }

protected:
    // Stores value and, when it changed, applies the group through the port.
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Apply();
    }
    virtual void Apply() = 0;

private:
    TCustomSerialPort* FPort;
};

class TSerialTimeouts : public TSerialSettings {
    HX_CLASS(TSerialTimeouts, TSerialSettings)
public:
    explicit TSerialTimeouts(TCustomSerialPort* port = nullptr) : TSerialSettings(port) {}
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    Integer ReadInterval() const { return FReadInterval; }
    Integer ReadTotalMultiplier() const { return FReadTotalMultiplier; }
    Integer ReadTotalConstant() const { return FReadTotalConstant; }
    Integer WriteTotalMultiplier() const { return FWriteTotalMultiplier; }
    Integer WriteTotalConstant() const { return FWriteTotalConstant; }
    void SetReadInterval(Integer value) { Change(FReadInterval, value); }
    void SetReadTotalMultiplier(Integer value) { Change(FReadTotalMultiplier, value); }
    void SetReadTotalConstant(Integer value) { Change(FReadTotalConstant, value); }
    void SetWriteTotalMultiplier(Integer value) { Change(FWriteTotalMultiplier, value); }
    void SetWriteTotalConstant(Integer value) { Change(FWriteTotalConstant, value); }

protected:
    void Apply() override;

private:
    Integer FReadInterval = -1;  // with both read totals 0: a read returns at once with what is there
    Integer FReadTotalMultiplier = 0;
    Integer FReadTotalConstant = 0;
    Integer FWriteTotalMultiplier = 100;
    Integer FWriteTotalConstant = 1000;
};

class TSerialFlowControl : public TSerialSettings {
    HX_CLASS(TSerialFlowControl, TSerialSettings)
public:
    explicit TSerialFlowControl(TCustomSerialPort* port = nullptr) : TSerialSettings(port) {}
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    // Computed from RTS control, CTS output flow and the two XON/XOFF directions.
    TFlowControl FlowControl() const;
    // Sets those four fields for the named scheme (fcCustom keeps them) and re-applies in every case.
    void SetFlowControl(TFlowControl value);

    bool OutCTSFlow() const { return FOutCTSFlow; }
    bool OutDSRFlow() const { return FOutDSRFlow; }
    TDTRFlowControl ControlDTR() const { return FControlDTR; }
    TRTSFlowControl ControlRTS() const { return FControlRTS; }
    bool XonXoffOut() const { return FXonXoffOut; }
    bool XonXoffIn() const { return FXonXoffIn; }
    bool DSRSensitivity() const { return FDSRSensitivity; }
    bool TxContinueOnXoff() const { return FTxContinueOnXoff; }
    char XonChar() const { return FXonChar; }
    char XoffChar() const { return FXoffChar; }
    void SetOutCTSFlow(bool value) { Change(FOutCTSFlow, value); }
    void SetOutDSRFlow(bool value) { Change(FOutDSRFlow, value); }
    void SetControlDTR(TDTRFlowControl value) { Change(FControlDTR, value); }
    void SetControlRTS(TRTSFlowControl value) { Change(FControlRTS, value); }
    void SetXonXoffOut(bool value) { Change(FXonXoffOut, value); }
    void SetXonXoffIn(bool value) { Change(FXonXoffIn, value); }
    void SetDSRSensitivity(bool value) { Change(FDSRSensitivity, value); }
    void SetTxContinueOnXoff(bool value) { Change(FTxContinueOnXoff, value); }
    void SetXonChar(char value) { Change(FXonChar, value); }
    void SetXoffChar(char value) { Change(FXoffChar, value); }

protected:
    void Apply() override;

private:
    bool FOutCTSFlow = false;
    bool FOutDSRFlow = false;
    TDTRFlowControl FControlDTR = dtrDisable;
    TRTSFlowControl FControlRTS = rtsDisable;
    bool FXonXoffOut = false;
    bool FXonXoffIn = false;
    bool FDSRSensitivity = false;
    bool FTxContinueOnXoff = false;
    char FXonChar = 17;
    char FXoffChar = 19;
};

class TSerialParity : public TSerialSettings {
    HX_CLASS(TSerialParity, TSerialSettings)
public:
    explicit TSerialParity(TCustomSerialPort* port = nullptr) : TSerialSettings(port) {}
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    TParityBits Bits() const { return FBits; }
    bool Check() const { return FCheck; }
    bool Replace() const { return FReplace; }
    char ReplaceChar() const { return FReplaceChar; }
    void SetBits(TParityBits value) { Change(FBits, value); }
    void SetCheck(bool value) { Change(FCheck, value); }
    void SetReplace(bool value) { Change(FReplace, value); }
    void SetReplaceChar(char value) { Change(FReplaceChar, value); }

protected:
    void Apply() override;

private:
    TParityBits FBits = prNone;
    bool FCheck = false;
    bool FReplace = false;
    char FReplaceChar = 0;
};

class TSerialBuffer : public TSerialSettings {
    HX_CLASS(TSerialBuffer, TSerialSettings)
public:
    explicit TSerialBuffer(TCustomSerialPort* port = nullptr) : TSerialSettings(port) {}
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    Integer InputSize() const { return FInputSize; }
    Integer OutputSize() const { return FOutputSize; }
    // A positive odd size is kept as the even size below it.
    void SetInputSize(Integer value) { Change(FInputSize, EvenSize(value)); }
    void SetOutputSize(Integer value) { Change(FOutputSize, EvenSize(value)); }

protected:
    void Apply() override;

private:
    static Integer EvenSize(Integer value) { return value > 0 && value % 2 ? value - 1 : value; }

    Integer FInputSize = 1024;
    Integer FOutputSize = 1024;
};
