// SerialPort.cpp - opening and closing the device, applying settings, overlapped transfers, the handle
// operations the event thread calls, stored settings in ini files, and the port's messages. The event
// thread's loop is SerialThread.cpp's.
#include "serial/SerialPort.h"

#include <cstring>
#include <iterator>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Registry.h"
#include "platform/ui/UtilWindow.h"
#include "serial/SerialThread.h"

HX_CLASS_IMPL(ESerialPort)
HX_CLASS_IMPL(TCustomSerialPort)
HX_COMPONENT_IMPL(TSerialPort)

// Reads and writes one stored setting; the ini-file and registry stores differ in defaults.
class TSettingStore {
public:
    virtual ~TSettingStore() = default;
    virtual String ReadString(const String& key, const String& current) = 0;
    virtual Integer ReadInteger(const String& key, Integer current) = 0;
    virtual void WriteString(const String& key, const String& value) = 0;
    virtual void WriteInteger(const String& key, Integer value) = 0;
};

namespace {

const char* const kMessageTexts[] = {"Unable to open com port",
                                     "WriteFile function failed",
                                     "ReadFile function failed",
                                     "Invalid Async parameter",
                                     "PurgeComm function failed",
                                     "Unable to get async status",
                                     "SetCommState function failed",
                                     "SetCommTimeouts failed",
                                     "SetupComm function failed",
                                     "ClearCommError function failed",
                                     "GetCommModemStatus function failed",
                                     "EscapeCommFunction function failed",
                                     "TransmitCommChar function failed",
                                     "Cannot set property while connected",
                                     "EnumPorts function failed",
                                     "Failed to store settings",
                                     "Failed to load settings",
                                     "Link (un)registration failed",
                                     "Cannot change led state if SerialPort is selected",
                                     "Cannot wait for event if event thread is created",
                                     "WaitForEvent method failed",
                                     "A component is linked to OnRxBuf event",
                                     "Registry error"};
constexpr Integer kMessageCount = Integer(std::size(kMessageTexts));
const char* const kWinCodeSuffix = " (win error code: %d)";

enum TMessageCode {
    kOpenFailed = 1,
    kWriteFailed = 2,
    kReadFailed = 3,
    kNoRecord = 4,
    kPurgeFailed = 5,
    kSetStateFailed = 7,
    kSetTimeoutsFailed = 8,
    kSetupFailed = 9,
    kClearErrorFailed = 10,
    kModemStatusFailed = 11,
    kConnectedProperty = 14
};

std::vector<String> gMessages;  // translated texts by code - 1; empty until the unit starts
TSerialApi gApi;

TSerialApi DefaultApi() {
    return TSerialApi{&::CreateFileW, &::CloseHandle, &::SetCommState,   &::SetCommTimeouts,
                      &::SetupComm,   &::SetCommMask, &::WaitCommEvent,  &::GetOverlappedResult,
                      &::WriteFile,   &::ReadFile,    &::ClearCommError, &::GetCommModemStatus,
                      &::PurgeComm,   &::CancelIo};
}

[[noreturn]] void RaiseLastError(Integer code) { throw ESerialPort::CreateWithWinCode(code, Integer(GetLastError())); }

// Event bits in TSerialEvent order.
constexpr DWORD kEventMaskBits[] = {EV_RXCHAR, EV_TXEMPTY, EV_RXFLAG, EV_RING, EV_BREAK,
                                    EV_CTS,    EV_DSR,     EV_ERR,    EV_RLSD, EV_RX80FULL};

class TIniSettingStore : public TSettingStore {
public:
    TIniSettingStore(TCustomIniFile* ini, const String& section) : FIni(ini), FSection(section) {}
    String ReadString(const String& key, const String& current) override {
        return FIni->ReadString(FSection, key, current);
    }
    Integer ReadInteger(const String& key, Integer current) override {
        return FIni->ReadInteger(FSection, key, current);
    }
    void WriteString(const String& key, const String& value) override { FIni->WriteString(FSection, key, value); }
    void WriteInteger(const String& key, Integer value) override { FIni->WriteInteger(FSection, key, value); }

private:
    TCustomIniFile* FIni;
    String FSection;
};

// The caller's open key: no defaults, so a missing text reads as "" and a missing integer raises.
class TRegistrySettingStore : public TSettingStore {
public:
    explicit TRegistrySettingStore(TRegistry* registry) : FRegistry(registry) {}
    String ReadString(const String& key, const String&) override { return FRegistry->ReadString(key); }
    Integer ReadInteger(const String& key, Integer) override { return FRegistry->ReadInteger(key); }
    void WriteString(const String& key, const String& value) override { FRegistry->WriteString(key, value); }
    void WriteInteger(const String& key, Integer value) override { FRegistry->WriteInteger(key, value); }

private:
    TRegistry* FRegistry;
};

// Frees a synchronous read's record on every way out.
class TOwnedRecord {
public:
    TOwnedRecord() { NewOverlappedRecord(FRecord); }
    ~TOwnedRecord() { FreeOverlappedRecord(FRecord); }
    TSerialTransferRecord* Get() const { return FRecord; }

private:
    TSerialTransferRecord* FRecord = nullptr;
};

}  // namespace

// ---- messages

void StartSerialPortUnit() {
    AddDomainForResourceString("serialport");
    gMessages.clear();
    for (const char* text : kMessageTexts)
        gMessages.push_back(Translate(text));
}

void FinishSerialPortUnit() { gMessages.clear(); }

String SerialPortMessage(Integer code) {
    if (gMessages.empty()) StartSerialPortUnit();
    return code >= 1 && code <= kMessageCount ? gMessages[code - 1] : String();
}

ESerialPort ESerialPort::CreateWithWinCode(Integer code, Integer winCode) {
    const String pattern = SerialPortMessage(code) + Translate(kWinCodeSuffix);
    return ESerialPort(Format(pattern, {winCode}), code, winCode);
}

ESerialPort ESerialPort::CreateWithCode(Integer code) { return ESerialPort(SerialPortMessage(code), code, -1); }

// ---- the serial calls, events and records

TSerialApi& SerialApi() {
    static const bool initialised = (gApi = DefaultApi(), true);
    (void)initialised;
    return gApi;
}

void ResetSerialApi() { SerialApi() = DefaultApi(); }

DWORD SerialEventsToMask(TSerialEvents events) {
    DWORD mask = 0;
    for (Integer event = evRxChar; event <= evRx80Full; ++event)
        if (events & SerialEventBit(TSerialEvent(event))) mask |= kEventMaskBits[event];
    return mask;
}

TSerialEvents MaskToSerialEvents(DWORD mask) {
    TSerialEvents events = 0;
    for (Integer event = evRxChar; event <= evRx80Full; ++event)
        if (mask & kEventMaskBits[event]) events |= SerialEventBit(TSerialEvent(event));
    return events;
}

void NewOverlappedRecord(TSerialTransferRecord*& record) {
    record = new TSerialTransferRecord{};
    record->Overlapped.hEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
}

void FreeOverlappedRecord(TSerialTransferRecord*& record) {
    if (!record) return;
    CloseHandle(record->Overlapped.hEvent);
    delete[] record->Data;
    delete record;
    record = nullptr;
}

// ---- construction

TCustomSerialPort::TCustomSerialPort(TComponent* owner)
    : TComponent(owner),
      FBuffer(new TSerialBuffer(this)),
      FParity(new TSerialParity(this)),
      FTimeouts(new TSerialTimeouts(this)),
      FFlowControl(new TSerialFlowControl(this)) {}

TCustomSerialPort::~TCustomSerialPort() {
    try {
        CloseConnection();
    } catch (...) {
        // The close has finished whatever failed on its way; a destructor has nobody to tell.
    }
    delete FBuffer;
    delete FFlowControl;
    delete FTimeouts;
    delete FParity;
}

// ---- open and close

void TCustomSerialPort::OpenConnection() {
    if (FConnected || InState(csDesigning)) return;
    FireBeforeOpen();
    OpenDevice();
    FConnected = true;
    try {
        ApplyAllSettings();
        StartEventThread();
        FireAfterOpen();
        ReportModemSignals();
    } catch (...) {
        // A half-open port would keep the device (and its event thread) while reporting failure.
        StopEventThread();
        CloseDevice();
        FConnected = false;
        throw;
    }
}

void TCustomSerialPort::CloseConnection() {
    if (!FConnected || InState(csDesigning)) return;
    FireCTSChange(false);
    FireDSRChange(false);
    FireRLSDChange(false);
    FireBeforeClose();
    std::exception_ptr purgeError;
    try {
        AbortTransfers();
    } catch (...) {
        purgeError = std::current_exception();  // reported once the port is really closed
    }
    StopEventThread();
    CloseDevice();
    FConnected = false;
    FireAfterClose();
    if (purgeError) std::rethrow_exception(purgeError);
}

void TCustomSerialPort::OpenDevice() {
    const WideString name = AnsiToWide("\\\\.\\" + FPort);
    FHandle = SerialApi().CreateFile(reinterpret_cast<const wchar_t*>(name.c_str()), GENERIC_READ | GENERIC_WRITE, 0,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (FHandle == INVALID_HANDLE_VALUE) RaiseLastError(kOpenFailed);
}

void TCustomSerialPort::CloseDevice() {
    if (FHandle == INVALID_HANDLE_VALUE) return;
    SerialApi().CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
}

void TCustomSerialPort::StartEventThread() {
    FThreadCreated = false;
    if (FEvents == 0) return;
    if (FSyncMethod == smWindowSync) FWindow = AllocateHWnd(TWndMethod::Of<&TCustomSerialPort::EventWindowProc>(this));
    FThread = new TSerialThread(this);
    FThreadCreated = true;
}

void TCustomSerialPort::StopEventThread() {
    if (FThread) {
        FThread->SignalStop();
        // A thread inside SendMessage or Synchronize needs the UI thread to serve it before it can end.
        while (!FThread->Finished()) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            if (IsMainThread())
                CheckSynchronize(1);
            else
                Sleep(1);
        }
        delete FThread;
        FThread = nullptr;
    }
    FThreadCreated = false;
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
}

void TCustomSerialPort::ReportModemSignals() {
    const TModemSignals signals = ModemSignals();
    FireCTSChange(signals & (1 << msCTS));
    FireDSRChange(signals & (1 << msDSR));
    FireRLSDChange(signals & (1 << msRLSD));
}

void TCustomSerialPort::Loaded() {
    inherited::Loaded();
    if (!FConnected || InState(csDesigning)) return;
    FConnected = false;
    try {
        OpenConnection();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// ---- properties

void TCustomSerialPort::SetConnected(bool value) {
    if (DesigningOrLoading()) {
        FConnected = value;
        return;
    }
    if (value == FConnected) return;
    if (value)
        OpenConnection();
    else
        CloseConnection();
}

void TCustomSerialPort::SetPort(const String& value) {
    if (value == FPort) return;
    FPort = value;
    if (!FConnected || DesigningOrLoading()) return;
    CloseConnection();
    OpenConnection();
}

void TCustomSerialPort::SetSyncMethod(TSyncMethod value) {
    if (value == FSyncMethod) return;
    if (FConnected && !DesigningOrLoading()) throw ESerialPort::CreateWithCode(kConnectedProperty);
    FSyncMethod = value;
}

void TCustomSerialPort::SetParity(TSerialParity* value) {
    FParity->Assign(value);
    ApplyLineSettings();
}

void TCustomSerialPort::SetBuffer(TSerialBuffer* value) {
    FBuffer->Assign(value);
    ApplyBufferSizes();
}

void TCustomSerialPort::SetFlowControl(TSerialFlowControl* value) {
    FFlowControl->Assign(value);
    ApplyLineSettings();
}

void TCustomSerialPort::SetTimeouts(TSerialTimeouts* value) {
    FTimeouts->Assign(value);
    ApplyTimeoutSettings();
}

// ---- applying settings

bool TCustomSerialPort::Applicable() const { return FConnected && !DesigningOrLoading(); }

void TCustomSerialPort::ApplyAllSettings() {
    ApplyBufferSizes();
    ApplyLineSettings();
    ApplyTimeoutSettings();
}

void TCustomSerialPort::ApplyLineSettings() {
    if (!Applicable()) return;
    const TSerialFlowControl& flow = *FFlowControl;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = FBaudRate == brCustom ? DWORD(FCustomBaudRate) : DWORD(BaudRateValue(FBaudRate));
    dcb.fBinary = TRUE;
    dcb.fParity = FParity->Check();
    dcb.fOutxCtsFlow = flow.OutCTSFlow();
    dcb.fOutxDsrFlow = flow.OutDSRFlow();
    dcb.fDtrControl = DWORD(flow.ControlDTR());  // disable, enable, handshake: 0, 1, 2
    dcb.fDsrSensitivity = flow.DSRSensitivity();
    dcb.fTXContinueOnXoff = flow.TxContinueOnXoff();
    dcb.fOutX = flow.XonXoffOut();
    dcb.fInX = flow.XonXoffIn();
    dcb.fErrorChar = FParity->Check() && FParity->Replace();
    dcb.fNull = FDiscardNull;
    dcb.fRtsControl = DWORD(flow.ControlRTS());  // disable, enable, handshake, toggle: 0 to 3
    dcb.XonLim = WORD(FBuffer->InputSize() / 4);
    dcb.XoffLim = WORD(FBuffer->InputSize() / 4);
    dcb.ByteSize = BYTE(5 + FDataBits);
    dcb.Parity = BYTE(FParity->Bits());
    dcb.StopBits = BYTE(FStopBits);
    dcb.XonChar = flow.XonChar();
    dcb.XoffChar = flow.XoffChar();
    dcb.ErrorChar = dcb.fErrorChar ? FParity->ReplaceChar() : 0;
    dcb.EvtChar = FEventChar;
    if (!SerialApi().SetCommState(FHandle, &dcb)) RaiseLastError(kSetStateFailed);
}

void TCustomSerialPort::ApplyTimeoutSettings() {
    if (!Applicable()) return;
    COMMTIMEOUTS timeouts{DWORD(FTimeouts->ReadInterval()), DWORD(FTimeouts->ReadTotalMultiplier()),
                          DWORD(FTimeouts->ReadTotalConstant()), DWORD(FTimeouts->WriteTotalMultiplier()),
                          DWORD(FTimeouts->WriteTotalConstant())};
    if (!SerialApi().SetCommTimeouts(FHandle, &timeouts)) RaiseLastError(kSetTimeoutsFailed);
}

void TCustomSerialPort::ApplyBufferSizes() {
    if (!Applicable()) return;
    if (!SerialApi().SetupComm(FHandle, DWORD(FBuffer->InputSize()), DWORD(FBuffer->OutputSize())))
        RaiseLastError(kSetupFailed);
}

// ---- transfers

Integer TCustomSerialPort::BeginWriteText(const String& text, TSerialTransferRecord* record) {
    if (text.empty()) return 0;
    return BeginWriteBuffer(text.data(), Integer(text.size()), record);
}

Integer TCustomSerialPort::BeginWriteBuffer(const void* buffer, Integer count, TSerialTransferRecord* record) {
    // A negative count would reach the device as a length of about 4 GB.
    if (!record || count < 0) throw ESerialPort::CreateWithCode(kNoRecord);
    record->Kind = 0;
    delete[] record->Data;
    record->Data = new Byte[count > 0 ? count : 1];
    std::memcpy(record->Data, buffer, size_t(count));
    record->DataSize = count;
    DWORD written = 0;
    if (!SerialApi().WriteFile(FHandle, buffer, DWORD(count), &written, &record->Overlapped) &&
        GetLastError() != ERROR_IO_PENDING)
        RaiseLastError(kWriteFailed);
    return Integer(written);
}

Integer TCustomSerialPort::BeginReadBuffer(void* buffer, Integer count, TSerialTransferRecord* record) {
    if (!record || count < 0) throw ESerialPort::CreateWithCode(kNoRecord);
    record->Kind = 1;
    DWORD read = 0;
    if (!SerialApi().ReadFile(FHandle, buffer, DWORD(count), &read, &record->Overlapped) &&
        GetLastError() != ERROR_IO_PENDING)
        RaiseLastError(kReadFailed);
    return Integer(read);
}

Integer TCustomSerialPort::BeginReadText(String& text, Integer count, TSerialTransferRecord* record) {
    text.assign(size_t(count > 0 ? count : 0), '\0');
    if (count <= 0) return 0;
    return BeginReadBuffer(text.data(), count, record);
}

Integer TCustomSerialPort::WaitForTransfer(TSerialTransferRecord* record) {
    if (!record) throw ESerialPort::CreateWithCode(kNoRecord);
    const Integer failure = record->Kind == 1 ? kReadFailed : kWriteFailed;
    DWORD moved = 0;
    if (WaitForSingleObject(record->Overlapped.hEvent, INFINITE) != WAIT_OBJECT_0 ||
        !SerialApi().GetOverlappedResult(FHandle, &record->Overlapped, &moved, FALSE))
        RaiseLastError(failure);
    return Integer(moved);
}

Integer TCustomSerialPort::ReadBytes(void* buffer, Integer count) {
    TOwnedRecord record;
    BeginReadBuffer(buffer, count, record.Get());
    return WaitForTransfer(record.Get());
}

Integer TCustomSerialPort::ReadText(String& text, Integer count) {
    TOwnedRecord record;
    BeginReadText(text, count, record.Get());
    if (count <= 0) return 0;
    const Integer read = WaitForTransfer(record.Get());
    text.resize(size_t(read));
    return read;
}

void TCustomSerialPort::AbortTransfers() {
    if (!SerialApi().PurgeComm(FHandle, PURGE_TXABORT | PURGE_RXABORT)) RaiseLastError(kPurgeFailed);
}

Integer TCustomSerialPort::QueuedInputCount() {
    DWORD errors = 0;
    COMSTAT status{};
    if (!SerialApi().ClearCommError(FHandle, &errors, &status)) RaiseLastError(kClearErrorFailed);
    return Integer(status.cbInQue);
}

TModemSignals TCustomSerialPort::ModemSignals() {
    DWORD status = 0;
    if (!SerialApi().GetCommModemStatus(FHandle, &status)) RaiseLastError(kModemStatusFailed);
    TModemSignals signals = 0;
    if (status & MS_CTS_ON) signals |= 1 << msCTS;
    if (status & MS_DSR_ON) signals |= 1 << msDSR;
    if (status & MS_RING_ON) signals |= 1 << msRing;
    if (status & MS_RLSD_ON) signals |= 1 << msRLSD;
    return signals;
}

TSerialErrors TCustomSerialPort::TakeLineErrors() {
    DWORD errors = 0;
    COMSTAT status{};
    if (!SerialApi().ClearCommError(FHandle, &errors, &status)) RaiseLastError(kClearErrorFailed);
    struct TMapping {
        DWORD Flag;
        TSerialError Error;
    };
    static constexpr TMapping kMappings[] = {{CE_FRAME, ceFrame},   {CE_RXPARITY, ceRxParity}, {CE_OVERRUN, ceOverrun},
                                             {CE_RXOVER, ceRxOver}, {CE_TXFULL, ceTxFull},     {CE_BREAK, ceBreak},
                                             {CE_IOE, ceIO},        {CE_MODE, ceMode}};
    TSerialErrors result = 0;
    for (const TMapping& mapping : kMappings) {
        if (mapping.Error == ceRxParity && !FParity->Check()) continue;
        if (errors & mapping.Flag) result |= TSerialErrors(1 << mapping.Error);
    }
    return result;
}

// ---- event delivery

void TCustomSerialPort::EventWindowProc(TMessage& message) {
    if (message.Msg != kSerialEventMessage) {
        message.Result = DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    message.Result = 0;
    if (InSendMessage()) ReplyMessage(0);  // the event thread may wait for the next event at once
    if (!FConnected) return;
    // A handler's exception leaves through the window's method to the application's handler.
    switch (message.WParam) {
        case EV_RXCHAR:
            HandleRxChar();
            break;
        case EV_RXFLAG:
            HandleRxFlag();
            break;
        case EV_TXEMPTY:
            HandleTxEmpty();
            break;
        case EV_CTS:
            HandleCTSChange();
            break;
        case EV_DSR:
            HandleDSRChange();
            break;
        case EV_RLSD:
            HandleRLSDChange();
            break;
        case EV_BREAK:
            HandleBreak();
            break;
        case EV_ERR:
            HandleError();
            break;
        case EV_RING:
            HandleRing();
            break;
        case EV_RX80FULL:
            HandleRx80Full();
            break;
        default:
            break;
    }
}

void TCustomSerialPort::HandleError() {
    const TSerialErrors errors = TakeLineErrors();
    if (errors) FireError(errors);
}

void TCustomSerialPort::HandleRxChar() {
    const Integer count = QueuedInputCount();
    if (count > 0) FireRxChar(count);
}

void TCustomSerialPort::HandleTxEmpty() { FireTxEmpty(); }
void TCustomSerialPort::HandleBreak() { FireBreak(); }
void TCustomSerialPort::HandleRing() { FireRing(); }
void TCustomSerialPort::HandleRxFlag() { FireRxFlag(); }
void TCustomSerialPort::HandleRx80Full() { FireRx80Full(); }
void TCustomSerialPort::HandleCTSChange() { FireCTSChange(ModemSignals() & (1 << msCTS)); }
void TCustomSerialPort::HandleDSRChange() { FireDSRChange(ModemSignals() & (1 << msDSR)); }
void TCustomSerialPort::HandleRLSDChange() { FireRLSDChange(ModemSignals() & (1 << msRLSD)); }

void TCustomSerialPort::FireAfterClose() {
    if (OnAfterClose) OnAfterClose(this);
}
void TCustomSerialPort::FireAfterOpen() {
    if (OnAfterOpen) OnAfterOpen(this);
}
void TCustomSerialPort::FireBeforeClose() {
    if (OnBeforeClose) OnBeforeClose(this);
}
void TCustomSerialPort::FireBeforeOpen() {
    if (OnBeforeOpen) OnBeforeOpen(this);
}
void TCustomSerialPort::FireRxChar(Integer count) {
    if (OnRxChar) OnRxChar(this, count);
}
void TCustomSerialPort::FireRxBuf(const void* buffer, Integer count) {
    if (OnRxBuf) OnRxBuf(this, buffer, count);
}
void TCustomSerialPort::FireTxEmpty() {
    if (OnTxEmpty) OnTxEmpty(this);
}
void TCustomSerialPort::FireBreak() {
    if (OnBreak) OnBreak(this);
}
void TCustomSerialPort::FireRing() {
    if (OnRing) OnRing(this);
}
void TCustomSerialPort::FireRxFlag() {
    if (OnRxFlag) OnRxFlag(this);
}
void TCustomSerialPort::FireCTSChange(bool onOff) {
    if (OnCTSChange) OnCTSChange(this, onOff);
}
void TCustomSerialPort::FireDSRChange(bool onOff) {
    if (OnDSRChange) OnDSRChange(this, onOff);
}
void TCustomSerialPort::FireError(TSerialErrors errors) {
    if (OnError) OnError(this, errors);
}
void TCustomSerialPort::FireRLSDChange(bool onOff) {
    if (OnRLSDChange) OnRLSDChange(this, onOff);
}
void TCustomSerialPort::FireRx80Full() {
    if (OnRx80Full) OnRx80Full(this);
}

// ---- stored settings

namespace {

bool Has(TSerialStoredGroups groups, TSerialStoredGroup group) { return groups & (1 << group); }

}  // namespace

void TCustomSerialPort::SaveSettingsToRegistry(TRegistry* registry) {
    TRegistrySettingStore store(registry);
    SaveSettings(store);
}

void TCustomSerialPort::LoadSettingsFromRegistry(TRegistry* registry) {
    TRegistrySettingStore store(registry);
    LoadSettings(store);
}

void TCustomSerialPort::SaveSettingsToIni(TCustomIniFile* iniFile) {
    TIniSettingStore store(iniFile, Name());
    SaveSettings(store);
}

void TCustomSerialPort::LoadSettingsFromIni(TCustomIniFile* iniFile) {
    TIniSettingStore store(iniFile, Name());
    LoadSettings(store);
}

void TCustomSerialPort::SaveSettings(TSettingStore& store) {
    const TSerialFlowControl& flow = *FFlowControl;
    if (Has(FStoredGroups, ssgBasic)) {
        store.WriteString("Port", FPort);
        store.WriteString("BaudRate", BaudRateToText(FBaudRate));
        if (FBaudRate == brCustom) store.WriteInteger("CustomBaudRate", FCustomBaudRate);
        store.WriteString("StopBits", StopBitsToText(FStopBits));
        store.WriteString("DataBits", DataBitsToText(FDataBits));
        store.WriteString("Parity", ParityToText(FParity->Bits()));
        store.WriteString("FlowControl", FlowControlToText(flow.FlowControl()));
    }
    if (Has(FStoredGroups, ssgOthers)) {
        store.WriteString("EventChar", CharToSettingText(FEventChar));
        store.WriteString("DiscardNull", BoolToYesNo(FDiscardNull));
    }
    if (Has(FStoredGroups, ssgParity)) {
        store.WriteString("Parity.Check", BoolToYesNo(FParity->Check()));
        store.WriteString("Parity.Replace", BoolToYesNo(FParity->Replace()));
        store.WriteString("Parity.ReplaceChar", CharToSettingText(FParity->ReplaceChar()));
    }
    if (Has(FStoredGroups, ssgBuffer)) {
        store.WriteInteger("Buffer.OutputSize", FBuffer->OutputSize());
        store.WriteInteger("Buffer.InputSize", FBuffer->InputSize());
    }
    if (Has(FStoredGroups, ssgTimeouts)) {
        store.WriteInteger("Timeouts.ReadInterval", FTimeouts->ReadInterval());
        store.WriteInteger("Timeouts.ReadTotalConstant", FTimeouts->ReadTotalConstant());
        store.WriteInteger("Timeouts.ReadTotalMultiplier", FTimeouts->ReadTotalMultiplier());
        store.WriteInteger("Timeouts.WriteTotalConstant", FTimeouts->WriteTotalConstant());
        store.WriteInteger("Timeouts.WriteTotalMultiplier", FTimeouts->WriteTotalMultiplier());
    }
    if (Has(FStoredGroups, ssgFlowControl)) {
        store.WriteString("FlowControl.ControlRTS", RTSControlToText(flow.ControlRTS()));
        store.WriteString("FlowControl.ControlDTR", DTRControlToText(flow.ControlDTR()));
        store.WriteString("FlowControl.DSRSensitivity", BoolToYesNo(flow.DSRSensitivity()));
        store.WriteString("FlowControl.OutCTSFlow", BoolToYesNo(flow.OutCTSFlow()));
        store.WriteString("FlowControl.OutDSRFlow", BoolToYesNo(flow.OutDSRFlow()));
        store.WriteString("FlowControl.TxContinueOnXoff", BoolToYesNo(flow.TxContinueOnXoff()));
        store.WriteString("FlowControl.XonXoffIn", BoolToYesNo(flow.XonXoffIn()));
        store.WriteString("FlowControl.XonXoffOut", BoolToYesNo(flow.XonXoffOut()));
        store.WriteString("FlowControl.XoffChar", CharToSettingText(flow.XoffChar()));
        store.WriteString("FlowControl.XonChar", CharToSettingText(flow.XonChar()));
    }
}

void TCustomSerialPort::LoadSettings(TSettingStore& store) {
    TSerialFlowControl& flow = *FFlowControl;
    auto yesNo = [&store](const char* key, bool current) {
        return YesNoToBool(store.ReadString(key, BoolToYesNo(current)));
    };
    auto character = [&store](const char* key, char current) {
        return SettingTextToChar(store.ReadString(key, CharToSettingText(current)));
    };
    if (Has(FStoredGroups, ssgBasic)) {
        SetPort(store.ReadString("Port", FPort));
        SetBaudRate(TextToBaudRate(store.ReadString("BaudRate", BaudRateToText(FBaudRate))));
        if (FBaudRate == brCustom) SetCustomBaudRate(store.ReadInteger("CustomBaudRate", 9600));
        SetStopBits(TextToStopBits(store.ReadString("StopBits", StopBitsToText(FStopBits))));
        SetDataBits(TextToDataBits(store.ReadString("DataBits", DataBitsToText(FDataBits))));
        FParity->SetBits(TextToParity(store.ReadString("Parity", ParityToText(FParity->Bits()))));
        flow.SetFlowControl(TextToFlowControl(store.ReadString("FlowControl", FlowControlToText(flow.FlowControl()))));
    }
    if (Has(FStoredGroups, ssgOthers)) {
        SetEventChar(character("EventChar", FEventChar));
        SetDiscardNull(yesNo("DiscardNull", FDiscardNull));
    }
    if (Has(FStoredGroups, ssgParity)) {
        FParity->SetCheck(yesNo("Parity.Check", FParity->Check()));
        FParity->SetReplace(yesNo("Parity.Replace", FParity->Replace()));
        FParity->SetReplaceChar(character("Parity.ReplaceChar", FParity->ReplaceChar()));
    }
    if (Has(FStoredGroups, ssgBuffer)) {
        FBuffer->SetOutputSize(store.ReadInteger("Buffer.OutputSize", FBuffer->OutputSize()));
        FBuffer->SetInputSize(store.ReadInteger("Buffer.InputSize", FBuffer->InputSize()));
    }
    if (Has(FStoredGroups, ssgTimeouts)) {
        FTimeouts->SetReadInterval(store.ReadInteger("Timeouts.ReadInterval", FTimeouts->ReadInterval()));
        FTimeouts->SetReadTotalConstant(
            store.ReadInteger("Timeouts.ReadTotalConstant", FTimeouts->ReadTotalConstant()));
        FTimeouts->SetReadTotalMultiplier(
            store.ReadInteger("Timeouts.ReadTotalMultiplier", FTimeouts->ReadTotalMultiplier()));
        FTimeouts->SetWriteTotalConstant(
            store.ReadInteger("Timeouts.WriteTotalConstant", FTimeouts->WriteTotalConstant()));
        FTimeouts->SetWriteTotalMultiplier(
            store.ReadInteger("Timeouts.WriteTotalMultiplier", FTimeouts->WriteTotalMultiplier()));
    }
    if (Has(FStoredGroups, ssgFlowControl)) {
        flow.SetControlRTS(
            TextToRTSControl(store.ReadString("FlowControl.ControlRTS", RTSControlToText(flow.ControlRTS()))));
        flow.SetControlDTR(
            TextToDTRControl(store.ReadString("FlowControl.ControlDTR", DTRControlToText(flow.ControlDTR()))));
        flow.SetDSRSensitivity(yesNo("FlowControl.DSRSensitivity", flow.DSRSensitivity()));
        flow.SetOutCTSFlow(yesNo("FlowControl.OutCTSFlow", flow.OutCTSFlow()));
        flow.SetOutDSRFlow(yesNo("FlowControl.OutDSRFlow", flow.OutDSRFlow()));
        flow.SetTxContinueOnXoff(yesNo("FlowControl.TxContinueOnXoff", flow.TxContinueOnXoff()));
        flow.SetXonXoffIn(yesNo("FlowControl.XonXoffIn", flow.XonXoffIn()));
        flow.SetXonXoffOut(yesNo("FlowControl.XonXoffOut", flow.XonXoffOut()));
        flow.SetXoffChar(character("FlowControl.XoffChar", flow.XoffChar()));
        flow.SetXonChar(character("FlowControl.XonChar", flow.XonChar()));
    }
}

// ---- published properties

void TSerialPort::Describe(TClassInfoBuilder& b) {
    using P = TSerialPort;
    b.Property("Connected", &P::Connected, &P::SetConnected).Default(false);
    b.Property("BaudRate", &P::BaudRate, &P::SetBaudRate).Default(br9600);
    b.Property("Port", &P::Port, &P::SetPort);
    b.Property("Parity", &P::Parity, &P::SetParity);
    b.Property("StopBits", &P::StopBits, &P::SetStopBits).Default(sbOneStopBit);
    b.Property("DataBits", &P::DataBits, &P::SetDataBits).Default(dbEight);
    b.Property("DiscardNull", &P::DiscardNull, &P::SetDiscardNull).Default(false);
    b.Property("EventChar", &P::EventChar, &P::SetEventChar).Default(0);
    b.Property("Events", &P::Events, &P::SetEvents).SetOf<TSerialEvent>().Default(kAllSerialEvents);
    b.Property("Buffer", &P::Buffer, &P::SetBuffer);
    b.Property("FlowControl", &P::FlowControl, &P::SetFlowControl);
    b.Property("Timeouts", &P::Timeouts, &P::SetTimeouts);
    b.Property("SyncMethod", &P::SyncMethod, &P::SetSyncMethod).Default(smThreadSync);
    b.Property("OnAfterOpen", &P::OnAfterOpen, &P::OnAfterOpen);
    b.Property("OnAfterClose", &P::OnAfterClose, &P::OnAfterClose);
    b.Property("OnBeforeOpen", &P::OnBeforeOpen, &P::OnBeforeOpen);
    b.Property("OnBeforeClose", &P::OnBeforeClose, &P::OnBeforeClose);
    b.Property("OnRxChar", &P::OnRxChar, &P::OnRxChar);
    b.Property("OnRxBuf", &P::OnRxBuf, &P::OnRxBuf);
    b.Property("OnTxEmpty", &P::OnTxEmpty, &P::OnTxEmpty);
    b.Property("OnBreak", &P::OnBreak, &P::OnBreak);
    b.Property("OnRing", &P::OnRing, &P::OnRing);
    b.Property("OnCTSChange", &P::OnCTSChange, &P::OnCTSChange);
    b.Property("OnDSRChange", &P::OnDSRChange, &P::OnDSRChange);
    b.Property("OnRLSDChange", &P::OnRLSDChange, &P::OnRLSDChange);
    b.Property("OnRxFlag", &P::OnRxFlag, &P::OnRxFlag);
    b.Property("OnError", &P::OnError, &P::OnError);
    b.Property("OnRx80Full", &P::OnRx80Full, &P::OnRx80Full);
}
