// SerialPort.h - TCustomSerialPort / TSerialPort: one serial port opened for overlapped I/O, its line
// settings, timeouts and driver queue sizes, overlapped transfers awaited through transfer records, the
// port events handed out by an event thread, stored settings, and ESerialPort with its 23 messages.
// The event thread itself is SerialThread's; the settings objects and text forms are SerialSettings'.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Win32.h"
#include "serial/SerialSettings.h"

class TSerialThread;
class TSettingStore;
class TRegistry;

enum TSyncMethod { smThreadSync, smWindowSync, smNone };
HX_ENUM_INFO(TSyncMethod, smThreadSync, smWindowSync, smNone)
enum TSerialEvent { evRxChar, evTxEmpty, evRxFlag, evRing, evBreak, evCTS, evDSR, evError, evRLSD, evRx80Full };
HX_ENUM_INFO(TSerialEvent, evRxChar, evTxEmpty, evRxFlag, evRing, evBreak, evCTS, evDSR, evError, evRLSD, evRx80Full)
using TSerialEvents = Word;  // bit (1 << TSerialEvent)
constexpr TSerialEvents kAllSerialEvents = 0x3FF;
enum TSerialError { ceFrame, ceRxParity, ceOverrun, ceBreak, ceIO, ceMode, ceRxOver, ceTxFull };
using TSerialErrors = Byte;  // bit (1 << TSerialError)
enum TModemSignal { msCTS, msDSR, msRing, msRLSD };
using TModemSignals = Byte;  // bit (1 << TModemSignal)
// What the save and load operations touch; a port starts with ssgBasic alone.
enum TSerialStoredGroup { ssgBasic, ssgFlowControl, ssgBuffer, ssgTimeouts, ssgParity, ssgOthers };
using TSerialStoredGroups = Byte;  // bit (1 << TSerialStoredGroup)

// The hidden window's message in smWindowSync mode: the first user message plus one, with the event's
// mask bit as its first parameter.
constexpr UINT kSerialEventMessage = WM_USER + 1;

constexpr TSerialEvents SerialEventBit(TSerialEvent event) { return TSerialEvents(1u << event); }
// Between the event set and the device's event mask (EV_RXCHAR and its kin).
DWORD SerialEventsToMask(TSerialEvents events);
TSerialEvents MaskToSerialEvents(DWORD mask);

using TRxCharEvent = TDelegate<void(TObject* Sender, Integer Count)>;
using TRxBufEvent = TDelegate<void(TObject* Sender, const void* Buffer, Integer Count)>;
using TSerialErrorEvent = TDelegate<void(TObject* Sender, TSerialErrors Errors)>;
using TSerialSignalEvent = TDelegate<void(TObject* Sender, bool OnOff)>;

class ESerialPort : public Exception {
    HX_CLASS(ESerialPort, Exception)
public:
    // The message of code (1 to 23) followed by the Windows error's text.
    static ESerialPort CreateWithWinCode(Integer code, Integer winCode);
    // The message of code alone; WindowsError -1.
    static ESerialPort CreateWithCode(Integer code);

    Integer MessageCode() const { return FMessageCode; }
    Integer WindowsError() const { return FWindowsError; }

private:
    ESerialPort(const String& message, Integer code, Integer winCode)
        : Exception(message), FMessageCode(code), FWindowsError(winCode) {}
    Integer FMessageCode;
    Integer FWindowsError;
};

// Unit start: adds the "serialport" text domain and translates the 23 messages once; unit end releases
// them. SerialPortMessage starts the unit itself when nobody did.
void StartSerialPortUnit();
void FinishSerialPortUnit();
String SerialPortMessage(Integer code);

// The serial calls the port makes. The defaults are the system's own; tests swap entries to inject
// failures and put the defaults back with ResetSerialApi.
struct TSerialApi {
    decltype(&::CreateFileW) CreateFile;
    decltype(&::CloseHandle) CloseHandle;
    decltype(&::SetCommState) SetCommState;
    decltype(&::SetCommTimeouts) SetCommTimeouts;
    decltype(&::SetupComm) SetupComm;
    decltype(&::SetCommMask) SetCommMask;
    decltype(&::WaitCommEvent) WaitCommEvent;
    decltype(&::GetOverlappedResult) GetOverlappedResult;
    decltype(&::WriteFile) WriteFile;
    decltype(&::ReadFile) ReadFile;
    decltype(&::ClearCommError) ClearCommError;
    decltype(&::GetCommModemStatus) GetCommModemStatus;
    decltype(&::PurgeComm) PurgeComm;
    decltype(&::CancelIo) CancelIo;
};
TSerialApi& SerialApi();
void ResetSerialApi();

// One overlapped transfer, owned by its caller from NewOverlappedRecord to FreeOverlappedRecord.
struct TSerialTransferRecord {
    OVERLAPPED Overlapped;  // its event: manual-reset, created signalled
    Byte Kind;              // 0 write, 1 read; set when a transfer starts
    Byte* Data;             // copy of the last write's bytes
    Integer DataSize;
};
void NewOverlappedRecord(TSerialTransferRecord*& record);
void FreeOverlappedRecord(TSerialTransferRecord*& record);

class TCustomSerialPort : public TComponent {
    HX_CLASS(TCustomSerialPort, TComponent)
    friend class TSerialThread;

public:
    explicit TCustomSerialPort(TComponent* owner);
    ~TCustomSerialPort() override;

    void OpenConnection();
    void CloseConnection();

    // Transfers: each returns the bytes moved at once (0 while pending); WaitForTransfer the bytes moved
    // by the whole transfer. The caller's buffer must stay untouched until the wait returns.
    Integer BeginWriteText(const String& text, TSerialTransferRecord* record);
    Integer BeginWriteBuffer(const void* buffer, Integer count, TSerialTransferRecord* record);
    Integer BeginReadBuffer(void* buffer, Integer count, TSerialTransferRecord* record);
    Integer BeginReadText(String& text, Integer count, TSerialTransferRecord* record);
    Integer WaitForTransfer(TSerialTransferRecord* record);
    Integer ReadBytes(void* buffer, Integer count);
    // Reads up to count bytes and cuts text to what was read.
    Integer ReadText(String& text, Integer count);

    void AbortTransfers();
    Integer QueuedInputCount();
    TModemSignals ModemSignals();
    TSerialErrors TakeLineErrors();

    // Into the caller's open registry key, or the ini file's section named after the component.
    virtual void SaveSettingsToRegistry(TRegistry* registry);
    virtual void SaveSettingsToIni(TCustomIniFile* iniFile);
    // Through the property writes, so an open port re-applies what changed. From an ini file a missing key
    // keeps its setting; from the registry a missing text reads as empty and a missing integer raises.
    virtual void LoadSettingsFromRegistry(TRegistry* registry);
    virtual void LoadSettingsFromIni(TCustomIniFile* iniFile);
    virtual void ApplyAllSettings();
    // Each does nothing unless the port is open and neither designed nor loading.
    virtual void ApplyLineSettings();
    virtual void ApplyTimeoutSettings();
    virtual void ApplyBufferSizes();

    // The hidden window's procedure in smWindowSync mode.
    void EventWindowProc(TMessage& message);

    HANDLE Handle() const { return FHandle; }
    bool Connected() const { return FConnected; }
    void SetConnected(bool value);
    TBaudRate BaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudRate value) { ChangeLine(FBaudRate, value); }
    Integer CustomBaudRate() const { return FCustomBaudRate; }
    void SetCustomBaudRate(Integer value) { ChangeLine(FCustomBaudRate, value); }
    const String& Port() const { return FPort; }
    void SetPort(const String& value);
    TStopBits StopBits() const { return FStopBits; }
    void SetStopBits(TStopBits value) { ChangeLine(FStopBits, value); }
    TDataBits DataBits() const { return FDataBits; }
    void SetDataBits(TDataBits value) { ChangeLine(FDataBits, value); }
    bool DiscardNull() const { return FDiscardNull; }
    void SetDiscardNull(bool value) { ChangeLine(FDiscardNull, value); }
    char EventChar() const { return FEventChar; }
    void SetEventChar(char value) { ChangeLine(FEventChar, value); }
    TSerialEvents Events() const { return FEvents; }
    void SetEvents(TSerialEvents value) { FEvents = value; }
    TSyncMethod SyncMethod() const { return FSyncMethod; }
    void SetSyncMethod(TSyncMethod value);
    TSerialStoredGroups StoredGroups() const { return FStoredGroups; }
    void SetStoredGroups(TSerialStoredGroups value) { FStoredGroups = value; }
    TSerialParity* Parity() const { return FParity; }
    void SetParity(TSerialParity* value);
    TSerialBuffer* Buffer() const { return FBuffer; }
    void SetBuffer(TSerialBuffer* value);
    TSerialFlowControl* FlowControl() const { return FFlowControl; }
    void SetFlowControl(TSerialFlowControl* value);
    TSerialTimeouts* Timeouts() const { return FTimeouts; }
    void SetTimeouts(TSerialTimeouts* value);
    // The open period's event thread; null when Events was empty at open or the port is closed.
    TSerialThread* EventThread() const { return FThread; }

    TRxCharEvent OnRxChar;
    TRxBufEvent OnRxBuf;
    TNotifyEvent OnTxEmpty;
    TNotifyEvent OnBreak;
    TNotifyEvent OnRing;
    TSerialSignalEvent OnCTSChange;
    TSerialSignalEvent OnDSRChange;
    TSerialSignalEvent OnRLSDChange;
    TSerialErrorEvent OnError;
    TNotifyEvent OnRxFlag;
    TNotifyEvent OnAfterOpen;
    TNotifyEvent OnAfterClose;
    TNotifyEvent OnBeforeOpen;
    TNotifyEvent OnBeforeClose;
    TNotifyEvent OnRx80Full;

    // After loading from a form resource: opens when Connected was read as true; a failure goes to the
    // application's exception handler.
    void Loaded() override;

protected:
    virtual void OpenDevice();
    virtual void CloseDevice();
    virtual void FireAfterClose();
    virtual void FireAfterOpen();
    virtual void FireBeforeClose();
    virtual void FireBeforeOpen();
    virtual void FireRxChar(Integer count);
    virtual void FireRxBuf(const void* buffer, Integer count);
    virtual void FireTxEmpty();
    virtual void FireBreak();
    virtual void FireRing();
    virtual void FireRxFlag();
    virtual void FireCTSChange(bool onOff);
    virtual void FireDSRChange(bool onOff);
    virtual void FireError(TSerialErrors errors);
    virtual void FireRLSDChange(bool onOff);
    virtual void FireRx80Full();

    // The event thread's entry points, in the order a batch of events runs them.
    void HandleError();
    void HandleRxChar();
    void HandleTxEmpty();
    void HandleBreak();
    void HandleRing();
    void HandleCTSChange();
    void HandleDSRChange();
    void HandleRxFlag();
    void HandleRLSDChange();
    void HandleRx80Full();

private:
    bool Applicable() const;
    bool DesigningOrLoading() const { return InState(csDesigning) || InState(csLoading); }
    template <class T>
    void ChangeLine(T& field, T value) {
        if (field == value) return;
        field = value;
        ApplyLineSettings();
    }
    void StartEventThread();
    void StopEventThread();
    void ReportModemSignals();
    void SaveSettings(TSettingStore& store);
    void LoadSettings(TSettingStore& store);

    TSerialThread* FThread = nullptr;
    bool FThreadCreated = false;
    HANDLE FHandle = INVALID_HANDLE_VALUE;
    HWND FWindow = nullptr;
    bool FRxCharEnabled = true;  // no linked component ever takes received buffers here
    TThreadPriority FThreadPriority = tpNormal;
    bool FConnected = false;
    TBaudRate FBaudRate = br9600;
    Integer FCustomBaudRate = 9600;
    String FPort = "COM1";
    TStopBits FStopBits = sbOneStopBit;
    TDataBits FDataBits = dbEight;
    bool FDiscardNull = false;
    char FEventChar = 0;
    TSerialEvents FEvents = kAllSerialEvents;
    TSerialBuffer* FBuffer;
    TSerialParity* FParity;
    TSerialTimeouts* FTimeouts;
    TSerialFlowControl* FFlowControl;
    TSyncMethod FSyncMethod = smThreadSync;
    TSerialStoredGroups FStoredGroups = 1 << ssgBasic;
};

class TSerialPort : public TCustomSerialPort {
    HX_CLASS(TSerialPort, TCustomSerialPort)
public:
    using TCustomSerialPort::TCustomSerialPort;
    static void Describe(TClassInfoBuilder& b);
};
