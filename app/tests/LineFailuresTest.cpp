// The line to the instrument failing under every command the program sends: a write that fails, a read that
// fails, the port gone (every data call failing), as a pulled cable or a removed adapter gives them. The real
// serial calls run against the simulated instruments of sims.sh; the failures are put in front of them through
// the serial port's replaceable calls.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "app/tests/AppWindowsTest.h"
#include "app/uHistoryForm.h"
#include "app/uInstrumentFrames.h"
#include "platform/ui/Application.h"
#include "serial/SerialPort.h"

namespace {

enum TLineFailure { lfNone, lfWrite, lfRead, lfGone };
constexpr TLineFailure kFailures[] = {lfWrite, lfRead, lfGone};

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
    }
    return "";
}

// The serial calls with a failure in front of them while one is armed; the system's error codes are those a
// pulled line gives (the device not ready, a general failure, a command the device no longer knows). A port
// gone fails every data call made after it was opened.
class TFailingLine {
public:
    TFailingLine() {
        TSerialApi& api = SerialApi();
        api.WriteFile = &WriteFile;
        api.ReadFile = &ReadFile;
        api.ClearCommError = &ClearCommError;
        api.PurgeComm = &PurgeComm;
    }
    ~TFailingLine() {
        Armed = lfNone;
        ResetSerialApi();
    }
    TFailingLine(const TFailingLine&) = delete;
    TFailingLine& operator=(const TFailingLine&) = delete;

    static inline std::atomic<TLineFailure> Armed{lfNone};

private:
    static bool Fails(TLineFailure failure, DWORD error) {
        if (Armed != failure && Armed != lfGone) return false;
        SetLastError(Armed == lfGone ? ERROR_BAD_COMMAND : error);
        return true;
    }
    static BOOL WINAPI WriteFile(HANDLE file, LPCVOID data, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
        return !Fails(lfWrite, ERROR_NOT_READY) && ::WriteFile(file, data, count, written, overlapped);
    }
    static BOOL WINAPI ReadFile(HANDLE file, LPVOID data, DWORD count, LPDWORD read, LPOVERLAPPED overlapped) {
        return !Fails(lfRead, ERROR_GEN_FAILURE) && ::ReadFile(file, data, count, read, overlapped);
    }
    static BOOL WINAPI ClearCommError(HANDLE file, LPDWORD errors, LPCOMSTAT status) {
        return !Fails(lfGone, ERROR_BAD_COMMAND) && ::ClearCommError(file, errors, status);
    }
    static BOOL WINAPI PurgeComm(HANDLE file, DWORD flags) {
        return !Fails(lfGone, ERROR_BAD_COMMAND) && ::PurgeComm(file, flags);
    }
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

    // The history window over the 24 records of simManyRecords; the line fails once two are in. Answers how
    // many the window kept.
    size_t UploadFailingAfterTwo(TLineFailure failure) {
        UsePort(simManyRecords);
        Services.ShowModalWindows = true;
        size_t kept = 0;
        TTick watch(20, [&] {
            TfrmHistory* history = ShownHistory();
            if (!history) return;
            if (history->Records.size() >= 2) TFailingLine::Armed = failure;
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
            TFailingLine::Armed = failure;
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
             TFailingLine::Armed = failure;
             Form->actConnectExecute(Form->actConnect);
         },
         always("设备已断开！"), [&] { Connect(); }},
        {"upload: the record count",
         [&](TLineFailure failure) {
             UsePort(simManyRecords);
             TFailingLine::Armed = failure;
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
             TFailingLine::Armed = failure;
             Form->actClearExecute(Form->actClear);
         },
         [](TLineFailure failure) {
             const String asked = "您确定要清空仪器数据吗？|" + std::to_string(MB_ICONQUESTION) + ";";
             return asked + (failure == lfRead ? String("清空命令已发送！|0;") : "通讯失败！" + kWarningBox);
         },
         [&] {
             Services.Answer = IDYES;
             Form->actClearExecute(Form->actClear);
             EXPECT_EQ(Services.Boxes.back().Text, "清空命令已发送！");
         }},
        {"test: the start and its frames",
         [&](TLineFailure failure) {
             TFailingLine::Armed = failure;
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
             TFailingLine::Armed = failure;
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
            TFailingLine::Armed = lfNone;
            EXPECT_EQ(Services.BoxLog(), command.Message(failure));
            EXPECT_FALSE(Form->SerialPort->Connected());
            EXPECT_FALSE(Form->Busy());
            EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
            Services.Boxes.clear();
            Services.Modal.clear();
            command.Again();
            EXPECT_FALSE(Form->SerialPort->Connected());
        }
}

}  // namespace
