// A Windows program on the simulated instrument's COM port, the way the serial component drives it:
// overlapped handle, 9600 8N1, the full event mask, WaitCommEvent then ReadFile.
#include "platform/ui/Win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/uInstrumentFrames.h"
#include "app/uLandingResistance.h"

namespace {

constexpr DWORD kEventMask = EV_RXCHAR | EV_CTS | EV_DSR | EV_RLSD | EV_RING;

class Overlapped {
public:
    Overlapped() { io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Overlapped() { CloseHandle(io.hEvent); }
    // Finishes an operation that may have gone pending; false on failure or timeout.
    bool Finish(HANDLE port, BOOL started, DWORD& transferred, DWORD timeoutMs) {
        if (!started && GetLastError() != ERROR_IO_PENDING) return false;
        if (WaitForSingleObject(io.hEvent, timeoutMs) != WAIT_OBJECT_0) {
            CancelIo(port);
            return false;
        }
        return GetOverlappedResult(port, &io, &transferred, FALSE);
    }
    OVERLAPPED io{};
};

class CommProbeTest : public testing::Test {
protected:
    void SetUp() override {
        const char* number = std::getenv("HX_SIM_PORT");
        ASSERT_NE(number, nullptr) << "HX_SIM_PORT names the simulator's COM port";
        const std::wstring name = L"\\\\.\\COM" + std::wstring(number, number + std::strlen(number));
        port = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                           nullptr);
        ASSERT_NE(port, INVALID_HANDLE_VALUE) << "error " << GetLastError();
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        ASSERT_TRUE(GetCommState(port, &dcb));
        dcb.BaudRate = CBR_9600;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        ASSERT_TRUE(SetCommState(port, &dcb)) << "error " << GetLastError();
        COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 1000};  // reads return what is there
        ASSERT_TRUE(SetCommTimeouts(port, &timeouts));
        ASSERT_TRUE(SetCommMask(port, kEventMask)) << "error " << GetLastError();
        PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
    }
    void TearDown() override {
        if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
    }

    bool Write(const TBuffer& bytes) {
        Overlapped op;
        DWORD written = 0;
        BOOL started = WriteFile(port, bytes.data(), DWORD(bytes.size()), &written, &op.io);
        return op.Finish(port, started, written, 1000) && written == bytes.size();
    }

    // One round of the event loop: wait for an event, then read what the driver holds.
    DWORD WaitAndRead(TBuffer& received) {
        Overlapped op;
        DWORD events = 0, unused = 0;
        BOOL started = WaitCommEvent(port, &events, &op.io);
        if (!op.Finish(port, started, unused, 2000)) return 0;
        DWORD errors = 0;
        COMSTAT status{};
        ClearCommError(port, &errors, &status);
        if (status.cbInQue == 0) return events;
        Overlapped read;
        TBuffer bytes(status.cbInQue);
        DWORD got = 0;
        BOOL readStarted = ReadFile(port, bytes.data(), DWORD(bytes.size()), &got, &read.io);
        if (read.Finish(port, readStarted, got, 1000))
            received.insert(received.end(), bytes.begin(), bytes.begin() + got);
        return events;
    }

    HANDLE port = INVALID_HANDLE_VALUE;
};

TEST_F(CommProbeTest, HandshakeThroughTheFullEventMask) {
    DWORD modem = 0;
    ASSERT_TRUE(GetCommModemStatus(port, &modem)) << "error " << GetLastError();
    EXPECT_EQ(modem & (MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON), DWORD(MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON));

    TLandingResistance protocol;
    protocol.Expect(rkHandshake);
    ASSERT_TRUE(Write(HandshakeCommand())) << "error " << GetLastError();
    for (int round = 0; round < 5 && protocol.Status == rsWaiting; ++round) {
        TBuffer received;
        DWORD events = WaitAndRead(received);
        ASSERT_NE(events, 0u) << "WaitCommEvent failed, error " << GetLastError();
        EXPECT_NE(events & EV_RXCHAR, 0u);
        protocol.AddReceived(received);
    }
    EXPECT_EQ(protocol.Status, rsComplete);
    EXPECT_EQ(protocol.VariantCode.size(), 4u);
}

// Events keep coming after the first one: a whole test stream arrives frame by frame.
TEST_F(CommProbeTest, TestStreamArrivesThroughRepeatedEvents) {
    TLandingResistance protocol;
    protocol.Expect(rkTestFrames);
    TTestParameters parameters;
    parameters.Lengths = {10, 10, 10, 10};
    parameters.ChannelMask = 0x0F;
    ASSERT_TRUE(Write(StartTestCommand(parameters)));
    std::vector<Integer> statuses;
    for (int round = 0; round < 50 && statuses.size() < 3; ++round) {
        TBuffer received;
        ASSERT_NE(WaitAndRead(received), 0u) << "error " << GetLastError();
        protocol.AddReceived(received);
        if (protocol.Status != rsComplete) continue;
        statuses.push_back(protocol.TestFrame->TestStatus);
        protocol.Expect(rkTestFrames);
    }
    EXPECT_EQ(statuses, (std::vector<Integer>{tsRunning, tsRunning, tsFinished}));
}

}  // namespace
