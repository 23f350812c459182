// The port on the simulated instrument's line, through the real serial calls, opened the way the main
// window opens it: event delivery in each mode, closing while the event thread waits for the UI thread,
// and a long write checked against the simulator's byte log.
#include "serial/SerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/rtl/SysUtils.h"
#include "serial/SerialThread.h"

namespace {

const char kHandshake[] = "\xF8";
// How long anything expected may take before the test fails; nothing waits this long unless it fails.
constexpr int kPatienceMs = 30000;

// Everything that arrived through OnRxChar, and on which threads.
class TReceiver {
public:
    explicit TReceiver(TCustomSerialPort& port) : FPort(port) {
        port.OnRxChar = TRxCharEvent::Of<&TReceiver::RxChar>(this);
        port.OnTxEmpty = port.OnBreak = port.OnRing = port.OnRxFlag = port.OnRx80Full =
            TNotifyEvent::Of<&TReceiver::Other>(this);
        port.OnCTSChange = port.OnDSRChange = port.OnRLSDChange = TSerialSignalEvent::Of<&TReceiver::Signal>(this);
        port.OnError = TSerialErrorEvent::Of<&TReceiver::Error>(this);
    }
    ~TReceiver() {
        FPort.OnRxChar = nullptr;
        FPort.OnTxEmpty = FPort.OnBreak = FPort.OnRing = FPort.OnRxFlag = FPort.OnRx80Full = nullptr;
        FPort.OnCTSChange = FPort.OnDSRChange = FPort.OnRLSDChange = nullptr;
        FPort.OnError = nullptr;
    }
    String Received() {
        std::lock_guard<std::mutex> guard(FLock);
        return FReceived;
    }
    int CallsOnUiThread = 0;
    int CallsElsewhere = 0;

private:
    void RxChar(TObject*, Integer count) {
        String text;
        FPort.ReadText(text, count);
        std::lock_guard<std::mutex> guard(FLock);
        FReceived += text;
        ++(IsMainThread() ? CallsOnUiThread : CallsElsewhere);
    }
    void Other(TObject*) {}
    void Signal(TObject*, bool) {}
    void Error(TObject*, TSerialErrors) {}

    TCustomSerialPort& FPort;
    std::mutex FLock;
    String FReceived;
};

// Pumps messages and serves synchronised calls, as the application's waiting loops do.
template <class Done>
bool PumpUntil(Done done) {
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(kPatienceMs);
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        CheckSynchronize(2);
    }
    return true;
}

void WriteAndWait(TCustomSerialPort& port, const String& bytes, Integer* moved = nullptr) {
    TSerialTransferRecord* record = nullptr;
    NewOverlappedRecord(record);
    try {
        port.BeginWriteText(bytes, record);
        const Integer count = port.WaitForTransfer(record);
        if (moved) *moved = count;
    } catch (...) {
        FreeOverlappedRecord(record);
        throw;
    }
    FreeOverlappedRecord(record);
}

// The bytes of the simulator log's RX lines from line `from` on; count answers the lines read.
String LoggedReceived(size_t from, size_t* count = nullptr) {
    std::ifstream log(std::getenv("HX_SIM_LOG"));
    String received;
    std::string line;
    size_t number = 0;
    for (; std::getline(log, line); ++number) {
        if (number < from) continue;
        std::istringstream fields(line);
        std::string stamp, kind, hex;
        fields >> stamp >> kind;
        if (kind != "RX") continue;
        while (fields >> hex)
            received += char(std::stoi(hex, nullptr, 16));
    }
    if (count) *count = number;
    return received;
}

class SerialLineTest : public testing::TestWithParam<TSyncMethod> {
protected:
    void SetUp() override {
        const char* number = std::getenv("HX_SIM_PORT");
        ASSERT_NE(number, nullptr) << "HX_SIM_PORT names the simulator's COM port";
        port.FlowControl()->SetControlDTR(dtrEnable);
        port.FlowControl()->SetControlRTS(rtsEnable);
        port.SetPort(String("COM") + number);
        port.SetBaudRate(br9600);
        port.SetDataBits(dbEight);
        port.Parity()->SetBits(prNone);
        port.SetStopBits(sbOneStopBit);
        port.SetSyncMethod(GetParam());
    }

    TSerialPort port{nullptr};
    TReceiver receiver{port};
};

TEST_P(SerialLineTest, ReceivedBytesArriveThroughOnRxChar) {
    port.OpenConnection();
    ASSERT_EQ(port.Events(), kAllSerialEvents);
    WriteAndWait(port, kHandshake);
    EXPECT_TRUE(PumpUntil([&] { return receiver.Received().size() >= 2; }));
    EXPECT_EQ(receiver.Received(), String("\xF8\x01"));
    if (GetParam() == smNone) {
        EXPECT_EQ(receiver.CallsOnUiThread, 0);
    } else {
        EXPECT_GT(receiver.CallsOnUiThread, 0);
        EXPECT_EQ(receiver.CallsElsewhere, 0);
    }
    port.CloseConnection();
}

INSTANTIATE_TEST_SUITE_P(EveryDelivery,
                         SerialLineTest,
                         testing::Values(smThreadSync, smWindowSync, smNone),
                         [](const testing::TestParamInfo<TSyncMethod>& info) {
                             return std::string(GetEnumName(EnumTypeInfo<TSyncMethod>(), info.param));
                         });

// Notes that a worker has handed the UI thread a call, then wakes it as before.
class TCallWatch {
public:
    TCallWatch() { FPrevious = SetWakeMainThreadHook(&Woken); }
    ~TCallWatch() { SetWakeMainThreadHook(FPrevious); }
    static bool CallWaits() { return FWaiting; }

private:
    static void Woken() {
        FWaiting = true;
        if (FPrevious) FPrevious();
    }
    static inline std::atomic<bool> FWaiting{false};
    static inline TWakeMainThreadHook FPrevious = nullptr;
};

class SerialLineThreadSyncTest : public SerialLineTest {};

// The reply's event leaves the event thread waiting for the UI thread, which is busy closing.
TEST_P(SerialLineThreadSyncTest, CloseWhileTheEventThreadWaitsForTheUiThread) {
    port.OpenConnection();
    TCallWatch watch;
    WriteAndWait(port, kHandshake);
    // The reply arrives and the event thread waits; nobody serves its call.
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(kPatienceMs);
    while (!TCallWatch::CallWaits() && GetTickCount64() < deadline)
        Sleep(1);
    EXPECT_TRUE(TCallWatch::CallWaits());
    port.CloseConnection();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.EventThread(), nullptr);
}

TEST_P(SerialLineThreadSyncTest, ALongWriteArrivesWholeAndInOrder) {
    port.OpenConnection();
    size_t logLines = 0;
    LoggedReceived(0, &logLines);
    String bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += char(i % 0xE0);  // no command byte (0xF0 and up) among them
    Integer moved = 0;
    WriteAndWait(port, bytes, &moved);
    EXPECT_EQ(moved, 2000);
    // An earlier case's last bytes may be logged after the count was taken; these hold no command byte.
    EXPECT_TRUE(PumpUntil([&] { return LoggedReceived(logLines).find(bytes) != String::npos; }))
        << "the bytes arrived whole and in order";
    port.CloseConnection();
}

INSTANTIATE_TEST_SUITE_P(Default, SerialLineThreadSyncTest, testing::Values(smThreadSync));

}  // namespace
