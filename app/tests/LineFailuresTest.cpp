// The line to the instrument failing under every command the program sends: a write that fails, a read that
// fails, the port gone (every data call failing), also while the port's event thread waits and as it delivers
// received characters, as a pulled cable or a removed adapter gives them. The real serial calls run against the
// simulated instruments of sims.sh; the failures are put in front of them through the serial port's
// replaceable calls. A line really pulled out closes the simulator's pseudo-terminal under the program.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "app/tests/AppWindowsTest.h"
#include "app/uHistoryForm.h"
#include "app/uInstrumentFrames.h"
#include "platform/ui/Application.h"
#include "serial/SerialPort.h"

namespace {

enum TLineFailure { lfNone, lfWrite, lfRead, lfGone, lfGoneUnderTheWait, lfGoneOnReceive };
constexpr TLineFailure kFailures[] = {lfWrite, lfRead, lfGone, lfGoneUnderTheWait, lfGoneOnReceive};

const char* FailureName(TLineFailure failure) {
    switch (failure) {
        case lfNone:
            return "none";
        case lfWrite:
            return "a write fails";
        case lfRead:
            return "a read fails";
        case lfGone:
            return "the port is gone";
        case lfGoneUnderTheWait:
            return "the port goes while the event thread waits";
        case lfGoneOnReceive:
            return "the port goes as received characters are delivered";
    }
    return "";
}

// The serial calls with a failure in front of them while one is armed; the system's error codes are those a
// pulled line gives (the device not ready, a general failure, a command the device no longer knows). A port
// gone fails every data call made after it was opened; gone under the event thread's wait, it also ends that
// wait and every later one at once in failure, as the system does for a device that went away. Armed to go on
// receiving, the port goes the moment the event thread's wait reports received characters, before they are
// delivered (the waits' own reading of the queue finds nothing until then).
class TFailingLine {
public:
    TFailingLine() {
        TSerialApi& api = SerialApi();
        api.WriteFile = &WriteFile;
        api.ReadFile = &ReadFile;
        api.ClearCommError = &ClearCommError;
        api.PurgeComm = &PurgeComm;
        api.WaitCommEvent = &WaitCommEvent;
        api.GetOverlappedResult = &GetOverlappedResult;
    }
    ~TFailingLine() {
        Armed = lfNone;
        ResetSerialApi();
    }
    TFailingLine(const TFailingLine&) = delete;
    TFailingLine& operator=(const TFailingLine&) = delete;

    static inline std::atomic<TLineFailure> Armed{lfNone};

private:
    static bool Gone() { return Armed == lfGone || Armed == lfGoneUnderTheWait; }
    static bool Fails(TLineFailure failure, DWORD error) {
        if (Armed != failure && !Gone()) return false;
        SetLastError(Gone() ? ERROR_BAD_COMMAND : error);
        return true;
    }
    static BOOL WINAPI WriteFile(HANDLE file, LPCVOID data, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
        return !Fails(lfWrite, ERROR_NOT_READY) && ::WriteFile(file, data, count, written, overlapped);
    }
    static BOOL WINAPI ReadFile(HANDLE file, LPVOID data, DWORD count, LPDWORD read, LPOVERLAPPED overlapped) {
        return !Fails(lfRead, ERROR_GEN_FAILURE) && ::ReadFile(file, data, count, read, overlapped);
    }
    static BOOL WINAPI ClearCommError(HANDLE file, LPDWORD errors, LPCOMSTAT status) {
        if (Fails(lfGone, ERROR_BAD_COMMAND) || !::ClearCommError(file, errors, status)) return FALSE;
        // Until the event thread reports received characters, the waits' own reading of the queue finds none:
        // the bytes take the event's way.
        if (Armed == lfGoneOnReceive && status) status->cbInQue = 0;
        return TRUE;
    }
    static BOOL WINAPI PurgeComm(HANDLE file, DWORD flags) {
        return !Fails(lfGone, ERROR_BAD_COMMAND) && ::PurgeComm(file, flags);
    }
    static BOOL WINAPI WaitCommEvent(HANDLE file, LPDWORD mask, LPOVERLAPPED overlapped) {
        if (Armed == lfGoneUnderTheWait) {
            SetEvent(overlapped->hEvent);
            SetLastError(ERROR_BAD_COMMAND);
            return FALSE;
        }
        WaitMask = mask;
        return ::WaitCommEvent(file, mask, overlapped);
    }
    static BOOL WINAPI GetOverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD moved, BOOL wait) {
        if (Armed == lfGoneUnderTheWait) {
            SetLastError(ERROR_BAD_COMMAND);
            return FALSE;
        }
        const BOOL done = ::GetOverlappedResult(file, overlapped, moved, wait);
        // Only the event thread asks for a wait's result; the transfers are the UI thread's.
        TLineFailure receiving = lfGoneOnReceive;
        const DWORD* mask = WaitMask;
        if (done && !IsMainThread() && mask && (*mask & EV_RXCHAR)) Armed.compare_exchange_strong(receiving, lfGone);
        return done;
    }

    static inline std::atomic<DWORD*> WaitMask{nullptr};  // where the event thread's wait reports its events
};

// The history window shown modally: the one on screen that the modal loop left enabled.
TfrmHistory* ShownHistory() {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        if (auto* window = dynamic_cast<TfrmHistory*>(Screen->Forms(i));
            window && IsWindowVisible(window->Handle()) && IsWindowEnabled(window->Handle()))
            return window;
    return nullptr;
}

const String kWarningBox = "|" + std::to_string(MB_ICONWARNING) + ";";

class LineFailuresTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        UsePort(simNormal);
        Connect();
    }

    // Waits until the simulator of the last command has seen its port closed: the rest of a reply the failure
    // cut short is not sent into the next command then. The deadline only guards against a hang.
    void AwaitTheCloseSeen() {
        const auto simulator = TSimulator(giCommPort - SimulatorPort(simNormal));
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (SimulatorNoted(simulator, "client closed the port") <
                   SimulatorNoted(simulator, "client opened the port") &&
               GetTickCount64() < deadline)
            Sleep(5);
    }

    // Arms a failure; a port that goes under the event thread's wait ends the wait it is in.
    void Arm(TLineFailure failure) {
        TFailingLine::Armed = failure;
        if (failure == lfGoneUnderTheWait && Form->SerialPort->Connected())
            CancelIoEx(Form->SerialPort->Handle(), nullptr);
    }

    // The history window over the 24 records of simManyRecords; the line fails once two are in. Answers how
    // many the window kept.
    size_t UploadFailingAfterTwo(TLineFailure failure) {
        UsePort(simManyRecords);
        Services.ShowModalWindows = true;
        size_t kept = 0;
        bool armed = false;
        TTick watch(20, [&] {
            TfrmHistory* history = ShownHistory();
            if (!history) return;
            if (history->Records.size() >= 2 && !armed) {
                Arm(failure);
                armed = true;
            }
            if (!history->UploadEnded()) return;
            kept = history->Records.size();
            history->SetModalResult(mrOk);
        });
        ClickToolButton(Form->btnUpLoad);
        watch.Stop();
        return kept;
    }

    // A test on simLongTest; the line fails while it runs, as the operator stops it. The stop is not confirmed,
    // so the button still offers one.
    void StopFailingDuringATest(TLineFailure failure) {
        UsePort(simLongTest);
        TTick stopper(50, [&] {
            if (!Form->Busy() || Form->btnTest->Caption() != "中断") return;
            stopper.Stop();
            Arm(failure);
            Form->btnTestClick(Form->btnTest);
        });
        Form->btnTestClick(Form->btnTest);
        stopper.Stop();
    }
};

// Each command meets each failure of the line: the operator sees the program's own message for that command,
// once, and never the system's error text; the port is closed, no command is left running and the window
// answers: the same command goes through once the line is whole again.
TEST_F(LineFailuresTest, EveryFailureOfTheLineGivesTheCommandsOwnMessageOnce) {
    struct TCommand {
        const char* Name;
        std::function<void(TLineFailure)> Run;
        std::function<String(TLineFailure)> Message;  // the one box the failure brings
        std::function<void()> Again;                  // the command again on a whole line, which must succeed
        bool AwaitsReplies = true;
    };
    auto always = [](const char* text) { return [text](TLineFailure) { return String(text) + kWarningBox; }; };
    // The upload command again: the record count read, the history window shown (and cancelled at once).
    auto uploadAgain = [&] {
        UsePort(simManyRecords);
        Services.ShowModalWindows = false;
        Form->actUploadExecute(Form->actUpload);
        EXPECT_EQ(Services.Modal, std::vector<String>{"TfrmHistory"});
    };
    const TCommand commands[] = {
        {"connect: the handshake and the settings",
         [&](TLineFailure failure) {
             Arm(failure);
             Form->actConnectExecute(Form->actConnect);
         },
         always("设备已断开！"), [&] { Connect(); }},
        {"upload: the record count",
         [&](TLineFailure failure) {
             UsePort(simManyRecords);
             Arm(failure);
             Form->actUploadExecute(Form->actUpload);
         },
         always("通讯失败！"), uploadAgain},
        {"upload: the stored records' requests",
         [&](TLineFailure failure) {
             const size_t kept = UploadFailingAfterTwo(failure);
             EXPECT_GE(kept, 2u);
             EXPECT_LT(kept, 24u) << "the upload stopped at the failure";
         },
         always("通讯失败！"), uploadAgain},
        {"clear: no reply awaited",
         [&](TLineFailure failure) {
             Services.Answer = IDYES;
             Arm(failure);
             Form->actClearExecute(Form->actClear);
         },
         [](TLineFailure failure) {
             const String asked = "您确定要清空仪器数据吗？|" + std::to_string(MB_ICONQUESTION) + ";";
             // Nothing is read: the command went out unless the write failed.
             const bool sent = failure == lfRead || failure == lfGoneOnReceive;
             return asked + (sent ? String("清空命令已发送！|0;") : "通讯失败！" + kWarningBox);
         },
         [&] {
             Services.Answer = IDYES;
             Form->actClearExecute(Form->actClear);
             EXPECT_EQ(Services.Boxes.back().Text, "清空命令已发送！");
         },
         false},
        {"test: the start and its frames",
         [&](TLineFailure failure) {
             Arm(failure);
             Form->btnTestClick(Form->btnTest);
         },
         always("通讯失败,测试中断！"),
         [&] {
             Form->btnTestClick(Form->btnTest);
             EXPECT_TRUE(Services.Boxes.empty()) << "the test ran to its end";
         }},
        {"test: the stop while it runs", [&](TLineFailure failure) { StopFailingDuringATest(failure); },
         always("通讯失败！"),
         [&] {
             EXPECT_EQ(Form->btnTest->Caption(), "中断") << "the stop was not confirmed";
             Form->btnTestClick(Form->btnTest);
             EXPECT_TRUE(Services.Boxes.empty());
         }},
        {"test: the stop offered after an unconfirmed one",
         [&](TLineFailure failure) {
             StopFailingDuringATest(lfWrite);
             TFailingLine::Armed = lfNone;
             ASSERT_EQ(Form->btnTest->Caption(), "中断");
             Services.Boxes.clear();
             Arm(failure);
             Form->btnTestClick(Form->btnTest);
         },
         always("通讯失败！"),
         [&] {
             Form->btnTestClick(Form->btnTest);
             EXPECT_EQ(Form->btnTest->Caption(), "测试");
         }},
    };
    TFailingLine line;
    for (const TCommand& command : commands)
        for (TLineFailure failure : kFailures) {
            SCOPED_TRACE(testing::Message() << command.Name << ", " << FailureName(failure));
            UsePort(simNormal);
            Services.Boxes.clear();
            Services.Modal.clear();
            Services.ShowModalWindows = false;
            command.Run(failure);
            if (failure == lfGoneOnReceive && command.AwaitsReplies)
                EXPECT_EQ(TFailingLine::Armed, lfGone) << "the received characters came by the port's event";
            TFailingLine::Armed = lfNone;
            EXPECT_EQ(Services.BoxLog(), command.Message(failure));
            EXPECT_FALSE(Form->SerialPort->Connected());
            EXPECT_FALSE(Form->Busy());
            EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
            Services.Boxes.clear();
            Services.Modal.clear();
            AwaitTheCloseSeen();
            command.Again();
            EXPECT_FALSE(Form->SerialPort->Connected());
        }
}

// A line pulled out while a test runs: the simulator's pseudo-terminal closes under the program after the
// first frame, so the event thread's waits and every call on the port fail. The operator sees the test's own
// message once, the port is closed, and the line plugged in again serves the next commands.
TEST_F(LineFailuresTest, ALinePulledOutDuringATestGivesTheTestsMessageOnce) {
    UsePort(simPulledOut);
    bool running = false;
    TTick watch(20, [&] { running = running || Form->btnTest->Caption() == "中断"; });
    Form->btnTestClick(Form->btnTest);
    watch.Stop();
    EXPECT_TRUE(running) << "the first frame came";
    EXPECT_EQ(Services.BoxLog(), "通讯失败,测试中断！" + kWarningBox);
    EXPECT_FALSE(Form->SerialPort->Connected());
    EXPECT_FALSE(Form->Busy());
    EXPECT_EQ(Form->btnTest->Caption(), "测试");
    EXPECT_TRUE(IsWindowEnabled(Form->Handle()));

    Services.Boxes.clear();
    Connect();
    UsePort(simNormal);
    Form->btnTestClick(Form->btnTest);
    EXPECT_TRUE(Services.Boxes.empty()) << "the next test ran to its end";
    EXPECT_FALSE(Form->SerialPort->Connected());
}

}  // namespace
