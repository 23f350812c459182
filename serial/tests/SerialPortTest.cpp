// The port over scripted serial calls: opening and the settings it applies, failures on the way (the open
// is undone, the close still finishes), property writes while open, transfers without a record, line
// errors, the order of a batch of events, and what a failing delivery does to the event thread.
#include "serial/SerialPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/ExceptionHook.h"
#include "serial/SerialThread.h"
#include "serial/tests/FakeSerialApi.h"

namespace {

// Records every event of a port, in order, as short names.
class TEventLog {
public:
    explicit TEventLog(TCustomSerialPort& port) : FPort(port) {
        port.OnBeforeOpen = TNotifyEvent::Of<&TEventLog::BeforeOpen>(this);
        port.OnAfterOpen = TNotifyEvent::Of<&TEventLog::AfterOpen>(this);
        port.OnBeforeClose = TNotifyEvent::Of<&TEventLog::BeforeClose>(this);
        port.OnAfterClose = TNotifyEvent::Of<&TEventLog::AfterClose>(this);
        port.OnRxChar = TRxCharEvent::Of<&TEventLog::RxChar>(this);
        port.OnTxEmpty = TNotifyEvent::Of<&TEventLog::TxEmpty>(this);
        port.OnBreak = TNotifyEvent::Of<&TEventLog::Break>(this);
        port.OnRing = TNotifyEvent::Of<&TEventLog::Ring>(this);
        port.OnRxFlag = TNotifyEvent::Of<&TEventLog::RxFlag>(this);
        port.OnRx80Full = TNotifyEvent::Of<&TEventLog::Rx80Full>(this);
        port.OnCTSChange = TSerialSignalEvent::Of<&TEventLog::CTS>(this);
        port.OnDSRChange = TSerialSignalEvent::Of<&TEventLog::DSR>(this);
        port.OnRLSDChange = TSerialSignalEvent::Of<&TEventLog::RLSD>(this);
        port.OnError = TSerialErrorEvent::Of<&TEventLog::Error>(this);
    }
    // The port may outlive the log.
    ~TEventLog() {
        FPort.OnBeforeOpen = FPort.OnAfterOpen = FPort.OnBeforeClose = FPort.OnAfterClose = nullptr;
        FPort.OnTxEmpty = FPort.OnBreak = FPort.OnRing = FPort.OnRxFlag = FPort.OnRx80Full = nullptr;
        FPort.OnCTSChange = FPort.OnDSRChange = FPort.OnRLSDChange = nullptr;
        FPort.OnRxChar = nullptr;
        FPort.OnError = nullptr;
    }
    std::string Text() const {
        std::string joined;
        for (const std::string& entry : Entries)
            joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }
    std::vector<std::string> Entries;
    // The handler whose entry starts with this text raises after noting it.
    std::string Failing;

private:
    TCustomSerialPort& FPort;
    void Note(const std::string& entry) {
        Entries.push_back(entry);
        if (!Failing.empty() && entry.starts_with(Failing)) throw Exception("handler failed");
    }
    void BeforeOpen(TObject*) { Note("BeforeOpen"); }
    void AfterOpen(TObject*) { Note("AfterOpen"); }
    void BeforeClose(TObject*) { Note("BeforeClose"); }
    void AfterClose(TObject*) { Note("AfterClose"); }
    void RxChar(TObject*, Integer count) { Note("RxChar" + std::to_string(count)); }
    void TxEmpty(TObject*) { Note("TxEmpty"); }
    void Break(TObject*) { Note("Break"); }
    void Ring(TObject*) { Note("Ring"); }
    void RxFlag(TObject*) { Note("RxFlag"); }
    void Rx80Full(TObject*) { Note("Rx80Full"); }
    void CTS(TObject*, bool on) { Note(on ? "CTS+" : "CTS-"); }
    void DSR(TObject*, bool on) { Note(on ? "DSR+" : "DSR-"); }
    void RLSD(TObject*, bool on) { Note(on ? "RLSD+" : "RLSD-"); }
    void Error(TObject*, TSerialErrors errors) { Note("Error" + std::to_string(errors)); }
};

class SerialPortTest : public testing::Test {
protected:
    TFakeSerialApi api;
    TFakeSerialDevice& device = api.Device();
    TSerialPort port{nullptr};
};

TEST_F(SerialPortTest, OpenAppliesTheSettingsAndStartsTheEventThread) {
    port.FlowControl()->SetControlDTR(dtrEnable);
    port.FlowControl()->SetControlRTS(rtsEnable);
    port.SetDataBits(dbSeven);
    port.Parity()->SetBits(prOdd);
    port.SetStopBits(sbTwoStopBits);
    port.SetEventChar('\r');
    EXPECT_TRUE(device.Calls.empty()) << "settings of a closed port are only stored";
    TEventLog log(port);
    port.OpenConnection();

    ASSERT_TRUE(port.Connected());
    ASSERT_NE(port.EventThread(), nullptr);
    const std::vector<std::string> opening(device.Calls.begin(), device.Calls.begin() + 5);
    EXPECT_EQ(opening,
              (std::vector<std::string>{"CreateFile", "SetupComm", "SetCommState", "SetCommTimeouts", "SetCommMask"}));
    EXPECT_EQ(device.CommMask, DWORD(0x5FF));
    const DCB& dcb = device.LastDcb;
    EXPECT_EQ(dcb.DCBlength, 28u);
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.ByteSize, 7);
    EXPECT_EQ(dcb.Parity, ODDPARITY);
    EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
    EXPECT_TRUE(dcb.fBinary);
    EXPECT_EQ(dcb.fDtrControl, DWORD(DTR_CONTROL_ENABLE));
    EXPECT_EQ(dcb.fRtsControl, DWORD(RTS_CONTROL_ENABLE));
    EXPECT_FALSE(dcb.fOutxCtsFlow || dcb.fOutX || dcb.fInX || dcb.fAbortOnError || dcb.fErrorChar);
    EXPECT_EQ(dcb.XonLim, 256);
    EXPECT_EQ(dcb.XoffLim, 256);
    EXPECT_EQ(dcb.XonChar, 17);
    EXPECT_EQ(dcb.XoffChar, 19);
    EXPECT_EQ(dcb.EvtChar, '\r');
    EXPECT_EQ(device.LastTimeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(device.LastTimeouts.WriteTotalTimeoutMultiplier, 100u);
    EXPECT_EQ(device.LastTimeouts.WriteTotalTimeoutConstant, 1000u);
    EXPECT_EQ(log.Text(), "BeforeOpen AfterOpen CTS+ DSR+ RLSD+");

    log.Entries.clear();
    port.CloseConnection();
    EXPECT_EQ(log.Text(), "CTS- DSR- RLSD- BeforeClose AfterClose");
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.EventThread(), nullptr);
    EXPECT_FALSE(device.HandleOpen);
}

TEST_F(SerialPortTest, CustomBaudRateOnlyForBrCustom) {
    port.SetCustomBaudRate(31250);
    port.OpenConnection();
    EXPECT_EQ(device.LastDcb.BaudRate, 9600u);
    port.SetBaudRate(brCustom);
    EXPECT_EQ(device.LastDcb.BaudRate, 31250u);
}

TEST_F(SerialPortTest, AMissingPortRaisesCodeOneWithTheWindowsError) {
    device.CreateFileError = ERROR_FILE_NOT_FOUND;
    TEventLog log(port);
    port.SetPort("COM99");
    try {
        port.OpenConnection();
        FAIL() << "no exception";
    } catch (const ESerialPort& e) {
        EXPECT_EQ(e.MessageCode(), 1);
        EXPECT_EQ(e.WindowsError(), 2);
        EXPECT_EQ(e.Message(), "Unable to open com port (win error code: 2)");
    }
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(log.Text(), "BeforeOpen");
}

// Whatever fails after the device was opened, the port ends closed: no handle, no thread.
TEST_F(SerialPortTest, AFailureAfterTheDeviceOpenedUndoesTheOpen) {
    struct Row {
        DWORD TFakeSerialDevice::*Failure;
        Integer Code;
        const char* Events;
    };
    const Row rows[] = {{&TFakeSerialDevice::SetupCommError, 9, "BeforeOpen"},
                        {&TFakeSerialDevice::SetCommStateError, 7, "BeforeOpen"},
                        {&TFakeSerialDevice::SetCommTimeoutsError, 8, "BeforeOpen"},
                        {&TFakeSerialDevice::ModemStatusError, 11, "BeforeOpen AfterOpen"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Code);
        TFakeSerialApi fresh;
        fresh.Device().*row.Failure = ERROR_GEN_FAILURE;
        TSerialPort failing(nullptr);
        TEventLog log(failing);
        try {
            failing.OpenConnection();
            ADD_FAILURE() << "no exception";
        } catch (const ESerialPort& e) {
            EXPECT_EQ(e.MessageCode(), row.Code);
            EXPECT_EQ(e.WindowsError(), Integer(ERROR_GEN_FAILURE));
        }
        EXPECT_FALSE(failing.Connected());
        EXPECT_EQ(failing.EventThread(), nullptr);
        EXPECT_FALSE(fresh.Device().HandleOpen);
        EXPECT_EQ(log.Text(), row.Events);
    }
}

TEST_F(SerialPortTest, AFailedPurgeStillClosesThePortBeforeReporting) {
    TEventLog log(port);
    port.OpenConnection();
    device.PurgeError = ERROR_GEN_FAILURE;
    log.Entries.clear();
    try {
        port.CloseConnection();
        FAIL() << "no exception";
    } catch (const ESerialPort& e) {
        EXPECT_EQ(e.MessageCode(), 5);
    }
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.EventThread(), nullptr);
    EXPECT_FALSE(device.HandleOpen);
    EXPECT_EQ(log.Text(), "CTS- DSR- RLSD- BeforeClose AfterClose");
}

TEST_F(SerialPortTest, PropertyWritesWhileOpen) {
    port.OpenConnection();
    device.Calls.clear();
    port.SetBaudRate(br9600);
    port.Buffer()->SetInputSize(1024);
    EXPECT_TRUE(device.Calls.empty()) << "unchanged values apply nothing";
    port.SetBaudRate(br19200);
    port.Timeouts()->SetReadInterval(50);
    port.Buffer()->SetOutputSize(2048);
    port.FlowControl()->SetFlowControl(fcCustom);
    EXPECT_EQ(device.Calls, (std::vector<std::string>{"SetCommState", "SetCommTimeouts", "SetupComm", "SetCommState"}));
    EXPECT_EQ(device.LastDcb.BaudRate, 19200u);

    try {
        port.SetSyncMethod(smWindowSync);
        FAIL() << "no exception";
    } catch (const ESerialPort& e) {
        EXPECT_EQ(e.MessageCode(), 14);
        EXPECT_EQ(e.WindowsError(), -1);
        EXPECT_EQ(e.Message(), "Cannot set property while connected");
    }
    EXPECT_NO_THROW(port.SetSyncMethod(smThreadSync));

    port.SetEvents(1 << evRxChar);
    EXPECT_EQ(device.CommMask, DWORD(0x5FF)) << "Events takes effect at the next open";

    TEventLog log(port);
    port.SetPort("COM1");
    EXPECT_TRUE(log.Entries.empty());
    port.SetPort("COM2");
    EXPECT_EQ(log.Text(), "CTS- DSR- RLSD- BeforeClose AfterClose BeforeOpen AfterOpen CTS+ DSR+ RLSD+");
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(device.CommMask, DWORD(EV_RXCHAR));
}

std::exception_ptr gHandled;
void KeepHandled(std::exception_ptr error) { gHandled = error; }

TEST_F(SerialPortTest, ConnectedReadWhileLoadingOpensOnceLoaded) {
    port.IncludeState(csLoading);
    port.SetConnected(true);
    EXPECT_TRUE(device.Calls.empty());
    port.Loaded();
    EXPECT_TRUE(port.Connected());
    EXPECT_TRUE(device.HandleOpen);

    TSerialPort missing(nullptr);
    missing.IncludeState(csLoading);
    missing.SetConnected(true);
    device.CreateFileError = ERROR_FILE_NOT_FOUND;
    const TExceptionHandler previous = SetExceptionHandler(&KeepHandled);
    gHandled = nullptr;
    EXPECT_NO_THROW(missing.Loaded());
    SetExceptionHandler(previous);
    EXPECT_FALSE(missing.Connected());
    EXPECT_NE(gHandled, nullptr);
}

TEST_F(SerialPortTest, WithoutEventsNoThreadRuns) {
    port.SetEvents(0);
    port.OpenConnection();
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(port.EventThread(), nullptr);
}

TEST_F(SerialPortTest, TransfersNeedARecordAndEmptyOnesStartNothing) {
    port.OpenConnection();
    char byte = 0;
    const std::function<void()> unrecorded[] = {[&] { port.BeginWriteBuffer(&byte, 1, nullptr); },
                                                [&] { port.BeginReadBuffer(&byte, 1, nullptr); },
                                                [&] { port.WaitForTransfer(nullptr); }};
    for (const auto& transfer : unrecorded) {
        try {
            transfer();
            ADD_FAILURE() << "no exception";
        } catch (const ESerialPort& e) {
            EXPECT_EQ(e.MessageCode(), 4);
            EXPECT_EQ(e.WindowsError(), -1);
            EXPECT_EQ(e.Message(), "Invalid Async parameter");
        }
    }
    TSerialTransferRecord* record = nullptr;
    NewOverlappedRecord(record);
    device.Calls.clear();
    EXPECT_EQ(port.BeginWriteText("", record), 0);
    String text = "old";
    EXPECT_EQ(port.ReadText(text, 0), 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(device.Calls.empty());
    EXPECT_EQ(port.BeginWriteText("abc", record), 3);
    ASSERT_NE(record->Data, nullptr);
    EXPECT_EQ(String(reinterpret_cast<char*>(record->Data), record->DataSize), "abc");
    EXPECT_THROW(port.BeginWriteBuffer("x", -1, record), ESerialPort);
    FreeOverlappedRecord(record);
    EXPECT_EQ(record, nullptr);
}

TEST_F(SerialPortTest, ParityErrorsCountOnlyWhenChecked) {
    port.OpenConnection();
    device.LineErrors = CE_RXPARITY | CE_FRAME | CE_TXFULL;
    EXPECT_EQ(port.TakeLineErrors(), (1 << ceFrame) | (1 << ceTxFull));
    port.Parity()->SetCheck(true);
    EXPECT_EQ(port.TakeLineErrors(), (1 << ceFrame) | (1 << ceRxParity) | (1 << ceTxFull));
    device.LineErrors = CE_BREAK | CE_IOE | CE_MODE | CE_OVERRUN | CE_RXOVER;
    EXPECT_EQ(port.TakeLineErrors(), (1 << ceBreak) | (1 << ceIO) | (1 << ceMode) | (1 << ceOverrun) | (1 << ceRxOver));
}

// Serves the event thread's synchronised calls and the messages it sends to the hidden window until done; the
// deadline only guards against a hang.
template <class Done>
void ServeUntil(Done done) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!done() && GetTickCount64() < deadline) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        CheckSynchronize(5);
    }
}

void ServeUntil(const TEventLog& log, size_t count) {
    ServeUntil([&] { return log.Entries.size() >= count; });
}

TEST_F(SerialPortTest, OneWaitsEventsRunInTheFixedOrder) {
    device.InputQueue = 3;
    device.LineErrors = CE_FRAME;
    TEventLog log(port);
    port.OpenConnection();
    log.Entries.clear();
    device.Raise(EV_RX80FULL | EV_RLSD | EV_RXFLAG | EV_DSR | EV_CTS | EV_RING | EV_BREAK | EV_TXEMPTY | EV_RXCHAR |
                 EV_ERR);
    ServeUntil(log, 10);
    EXPECT_EQ(log.Text(), "Error1 RxChar3 TxEmpty Break Ring CTS+ DSR+ RxFlag RLSD+ Rx80Full");
}

TEST_F(SerialPortTest, NothingToReportRaisesNoHandler) {
    TEventLog log(port);
    port.OpenConnection();
    log.Entries.clear();
    device.Raise(EV_RXCHAR | EV_ERR | EV_TXEMPTY);
    ServeUntil(log, 1);
    EXPECT_EQ(log.Text(), "TxEmpty") << "an empty queue and an empty error set raise nothing";
}

// Every way an event's delivery can fail: a handler raising, for each event, and the port's own reading of the
// device (the queue count, the line errors, the modem lines), in each way of delivering. Where the synchronise
// call or the thread itself runs the handlers, the exception ends the thread silently and stays its fatal
// exception; the hidden window hands it to the application's handler and the thread goes on. A wait that fails
// (the device gone under it) delivers nothing and the thread waits again. Either way the port closes without
// a word, and the next open starts a thread that delivers.
TEST_F(SerialPortTest, EveryFailingDeliveryEndsTheThreadSilentlyUnlessTheWindowDelivers) {
    const TExceptionHandler previous = SetExceptionHandler(&KeepHandled);
    TScopeExit restore([previous] { SetExceptionHandler(previous); });
    struct TFailure {
        const char* Name;
        DWORD Event;
        const char* FailingHandler;  // the log entry whose handler raises
        DWORD ClearErrorError;
        DWORD ModemStatusError;
        DWORD WaitError;
        Integer MessageCode;  // the ESerialPort the delivery raised; 0: the handler's own exception
    };
    const TFailure failures[] = {
        {"OnRxChar raises", EV_RXCHAR, "RxChar", 0, 0, 0, 0},
        {"OnError raises", EV_ERR, "Error", 0, 0, 0, 0},
        {"OnTxEmpty raises", EV_TXEMPTY, "TxEmpty", 0, 0, 0, 0},
        {"OnBreak raises", EV_BREAK, "Break", 0, 0, 0, 0},
        {"OnRing raises", EV_RING, "Ring", 0, 0, 0, 0},
        {"OnCTSChange raises", EV_CTS, "CTS", 0, 0, 0, 0},
        {"OnDSRChange raises", EV_DSR, "DSR", 0, 0, 0, 0},
        {"OnRxFlag raises", EV_RXFLAG, "RxFlag", 0, 0, 0, 0},
        {"OnRLSDChange raises", EV_RLSD, "RLSD", 0, 0, 0, 0},
        {"OnRx80Full raises", EV_RX80FULL, "Rx80Full", 0, 0, 0, 0},
        {"the queue count fails", EV_RXCHAR, "", ERROR_NOT_READY, 0, 0, 10},
        {"the line errors fail", EV_ERR, "", ERROR_NOT_READY, 0, 0, 10},
        {"the CTS line fails", EV_CTS, "", 0, ERROR_BAD_COMMAND, 0, 11},
        {"the DSR line fails", EV_DSR, "", 0, ERROR_BAD_COMMAND, 0, 11},
        {"the RLSD line fails", EV_RLSD, "", 0, ERROR_BAD_COMMAND, 0, 11},
        {"the wait fails", EV_RXCHAR, "", 0, 0, ERROR_NOT_READY, 0},
    };
    for (TSyncMethod sync : {smThreadSync, smNone, smWindowSync})
        for (const TFailure& failure : failures) {
            SCOPED_TRACE(testing::Message() << "sync " << int(sync) << ", " << failure.Name);
            const bool waitFails = failure.WaitError != 0;
            const bool shown = sync == smWindowSync && !waitFails;
            port.SetSyncMethod(sync);
            TEventLog log(port);
            port.OpenConnection();
            TSerialThread* const thread = port.EventThread();
            ASSERT_NE(thread, nullptr);
            gHandled = nullptr;
            device.InputQueue = 3;
            device.LineErrors = CE_FRAME;
            device.ClearErrorError = failure.ClearErrorError;
            device.ModemStatusError = failure.ModemStatusError;
            device.WaitError = failure.WaitError;
            log.Failing = failure.FailingHandler;
            log.Entries.clear();
            device.Raise(failure.Event);
            if (waitFails) {
                // The failed waits come round again and again; none delivers.
                const size_t waits = device.WaitCalls;
                ServeUntil([&] { return device.WaitCalls > waits + 3; });
                EXPECT_TRUE(log.Entries.empty());
            } else if (shown) {
                ServeUntil([] { return gHandled != nullptr; });
            } else {
                ServeUntil([&] { return thread->Finished(); });
            }
            EXPECT_EQ(gHandled != nullptr, shown) << "the application's handler shows what it gets";
            EXPECT_EQ(thread->Finished(), !shown && !waitFails) << "the thread ended";
            if (thread->Finished()) {
                const std::exception_ptr fatal = thread->FatalException();
                ASSERT_NE(fatal, nullptr);
                try {
                    std::rethrow_exception(fatal);
                } catch (const ESerialPort& e) {
                    EXPECT_EQ(e.MessageCode(), failure.MessageCode);
                } catch (const Exception& e) {
                    EXPECT_EQ(failure.MessageCode, 0) << e.Message();
                    EXPECT_EQ(e.Message(), "handler failed");
                }
            }

            log.Failing.clear();
            device.ClearErrorError = device.ModemStatusError = device.WaitError = 0;
            if (!thread->Finished()) {
                log.Entries.clear();
                device.Raise(EV_RXCHAR);
                ServeUntil(log, 1);
                EXPECT_EQ(log.Text(), "RxChar3") << "the thread went on";
            }
            EXPECT_NO_THROW(port.CloseConnection());
            EXPECT_FALSE(port.Connected());
            port.OpenConnection();
            log.Entries.clear();
            device.InputQueue = 2;
            device.Raise(EV_RXCHAR);
            ServeUntil(log, 1);
            EXPECT_EQ(log.Text(), "RxChar2") << "the next open's thread delivers";
            port.CloseConnection();
        }
}

}  // namespace
