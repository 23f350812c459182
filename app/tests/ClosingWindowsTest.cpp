// Every window the program keeps using while it works, closed by the operator in every way: Alt+F4, the close
// box, the window menu's Close and Escape (a window that shows no close box or window menu gets what they send,
// WM_CLOSE and SC_CLOSE). The windows: the history window while it uploads and while it exports, the export's
// progress window, the query window while it exports (at a step and while the rows go out), the test's wait
// window, the preview while it prepares the report, and the message boxes shown inside a running command (a
// test's, the upload's, the export's). Each close is refused while the work runs or stops it cleanly; the
// program runs on, its records whole and the port closed. And every modal window of the program, closed in
// each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/UDlgProcess.h"
#include "app/tests/AppWindowsTest.h"
#include "app/tests/PreviewWindowDriver.h"
#include "app/tests/RecordWindowsFixtures.h"
#include "app/uPublic.h"
#include "app/uWaitForm.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "report/pgdReport.h"
#include "tools/testing/TestPrinter.h"

namespace {

enum TCloseWay { cwAltF4, cwCloseBox, cwWindowMenu, cwEscape };
constexpr TCloseWay kCloseWays[] = {cwAltF4, cwCloseBox, cwWindowMenu, cwEscape};

const char* WayName(TCloseWay way) {
    switch (way) {
        case cwAltF4:
            return "Alt+F4";
        case cwCloseBox:
            return "the close box";
        case cwWindowMenu:
            return "the window menu's Close";
        case cwEscape:
            return "Escape";
    }
    return "";
}

// Handles messages until the input sent and the messages it posted are handled (a deadline guards against a
// hang only).
void HandleInput() {
    const ULONGLONG patience = GetTickCount64() + 5000;
    do {
        Application->ProcessMessages();
    } while (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0 && GetTickCount64() < patience);
}

// Sends the input that closes the window as the operator does. A window that shows no close box gets what the
// box sends, one without a window menu what its Close sends.
void SendClosingInput(HWND window, TCloseWay way) {
    SetForegroundWindow(window);
    const RECT box = CloseBoxRect(window);
    switch (way) {
        case cwAltF4:
            PressKeys({VK_MENU, VK_F4});
            break;
        case cwCloseBox:
            if (IsRectEmpty(&box)) {
                PostMessageW(window, WM_CLOSE, 0, 0);
                break;
            }
            ClickScreen(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
            break;
        case cwWindowMenu:
            if (!(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU)) {
                PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            }
            // Queued together: the menu's own loop reads the C once the menu is open.
            PressKeys({VK_MENU, VK_SPACE});
            PressKeys({'C'});
            break;
        case cwEscape:
            PressKeys({VK_ESCAPE});
            break;
    }
}

// Closes one of the program's windows as the operator does, and lets the program handle it.
void CloseAsOperator(HWND window, TCloseWay way) {
    SetForegroundWindow(window);
    HandleInput();
    SendClosingInput(window, way);
    HandleInput();
}

// The message box the program shows, or null. A message box handles its input in its own loop.
HWND ShownMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t title[64] = {}, kind[16] = {};
            GetWindowTextW(window, title, 64);
            GetClassNameW(window, kind, 16);
            if (!IsWindowVisible(window) || std::wstring(kind) != L"#32770" || std::wstring(title) != L"接地成组测试仪1.0")
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        LPARAM(&found));
    return found;
}

// Closes the first message box the program shows while the command runs, with the command's window (given) on
// screen beneath it; answers whether it did.
bool CloseTheBoxDuring(const std::function<void()>& command, const std::function<bool()>& beneath, TCloseWay way) {
    bool fired = false, shownBeneath = false;
    TTick watch(50, [&] {
        const HWND box = fired ? nullptr : ShownMessageBox();
        if (!box) return;
        fired = true;
        shownBeneath = beneath();
        SendClosingInput(box, way);
    });
    command();
    watch.Stop();
    EXPECT_TRUE(shownBeneath) << "the box came while the command's window was on screen";
    EXPECT_EQ(ShownMessageBox(), nullptr);
    return fired;
}

// Runs the action once, the first time the application handles messages inside Delay while the condition
// holds: the export's steps wait there.
struct TDelayHook {
    static inline std::function<bool()> Condition;
    static inline std::function<void()> Action;
    static inline bool Waiting = false;  // the messages are handled inside Delay
    static void Pump() {
        if (Action && Condition()) {
            auto action = std::move(Action);
            Action = nullptr;
            action();
        }
        Waiting = true;
        Application->ProcessMessages();
        Waiting = false;
    }
};

// Runs the action once, when the report starts preparing its pages.
struct TPreparingHook {
    std::function<void()> Action;
    void Started(TpgdReport*, TpgdProgressType, Integer) {
        if (!Action) return;
        auto action = std::move(Action);
        Action = nullptr;
        action();
    }
};

// The positions a progress bar shows each time it is painted, while an instance lives.
class TPaintedPositions {
public:
    explicit TPaintedPositions(TProgressBar* bar) {
        gBar = bar;
        gPainted.clear();
        FHook = SetWindowsHookExW(WH_CALLWNDPROC, &Called, nullptr, GetCurrentThreadId());
    }
    ~TPaintedPositions() {
        UnhookWindowsHookEx(FHook);
        gBar = nullptr;
    }
    const std::vector<Integer>& Positions() const { return gPainted; }

private:
    static LRESULT CALLBACK Called(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && gBar && message->message == WM_PAINT && message->hwnd == gBar->Handle())
            gPainted.push_back(gBar->Position());
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline TProgressBar* gBar = nullptr;
    static inline std::vector<Integer> gPainted;
    HHOOK FHook = nullptr;
};

const String kCancelledBox = "导出已取消！|0;";

template <class TWindow>
TWindow* Shown() {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        if (auto* window = dynamic_cast<TWindow*>(Screen->Forms(i)); window && IsWindowVisible(window->Handle()))
            return window;
    return nullptr;
}

bool AnyPreviewLeft() {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->ClassName() == "TpgdPreviewForm") return true;
    return false;
}

class ClosingWindowsTest : public QueryFormTest {
protected:
    void SetUp() override {
        QueryFormTest::SetUp();
        SetDelayServices({[] { return UInt64(GetTickCount64()); }, &TDelayHook::Pump});
    }
    void TearDown() override {
        SetDelayServices(DefaultDelayServices());
        TDelayHook::Action = nullptr;
        QueryFormTest::TearDown();
    }

    // The history window reads the 24 records of simManyRecords; the window is closed once three are in.
    void CloseDuringUpload(TCloseWay way) {
        const bool refused = way == cwEscape;  // the window has no Cancel button
        UsePort(simManyRecords);
        Connect();
        Services.ShowModalWindows = true;
        size_t readAtClose = 0, readAtEnd = 0;
        bool fired = false;
        const ULONGLONG patience = GetTickCount64() + 60000;  // guards against a hang only
        TTick watch(20, [&] {
            TfrmHistory* history = Shown<TfrmHistory>();
            if (!history) return;
            if (!fired && history->Records.size() >= 3 && !history->UploadEnded()) {
                fired = true;
                readAtClose = history->Records.size();
                CloseAsOperator(history->Handle(), way);
            } else if (history->UploadEnded() || GetTickCount64() > patience) {
                readAtEnd = history->Records.size();
                ClickScreen(ScreenCentre(history->btnExit));
            }
        });
        ClickToolButton(Form->btnUpLoad);
        watch.Stop();
        ASSERT_TRUE(fired);
        EXPECT_EQ(Services.BoxLog(), "");
        EXPECT_EQ(Shown<TfrmHistory>(), nullptr);
        if (refused) {
            EXPECT_EQ(readAtEnd, 24u) << "the upload went on to its end";
        } else {
            EXPECT_EQ(readAtEnd, 0u) << "the window closed at once";
            EXPECT_LT(readAtClose, 24u);
        }
    }

    // An export of the window's records whose second step (the sheet saved) meets the operator's close of
    // target(); answers whether the export was carried to its end (the file opened).
    bool ExportClosedAtTheSecondStep(const std::function<bool()>& exportRecords, const std::function<bool()>& atStep2,
                                     const std::function<HWND()>& target, TCloseWay way) {
        bool fired = false;
        TDelayHook::Condition = atStep2;
        TDelayHook::Action = [&] {
            fired = true;
            CloseAsOperator(target(), way);
        };
        Services.Opened.clear();
        const bool done = exportRecords();
        EXPECT_TRUE(fired) << "the close came while the export ran";
        EXPECT_EQ(Services.BoxLog(), done ? "" : kCancelledBox);
        EXPECT_EQ(done, !Services.Opened.empty());
        HandleInput();
        EXPECT_EQ(Shown<TFrmProcess>(), nullptr) << "the progress window is gone";
        return done;
    }

    String ExportFile() const { return String(Folder.Path().string()) + "\\closing.xls"; }

    // Escape in the history window cancels its export and leaves the window open.
    void CloseHistoryExport(TCloseWay way, bool closeProgress) {
        Upload(simStoredRecords, 2);
        const bool done = ExportClosedAtTheSecondStep(
            [&] { return History->ExportToExcel(ExportFile()); },
            [] {
                TFrmProcess* progress = Shown<TFrmProcess>();
                return progress && progress->PBCount->Position() == 2;
            },
            [&] { return closeProgress ? Shown<TFrmProcess>()->Handle() : History->Handle(); }, way);
        EXPECT_FALSE(done);
        EXPECT_TRUE(std::filesystem::exists(Folder.Path() / "closing.xls")) << "saved whole before the close";
        EXPECT_EQ(History->Records.size(), 2u) << "the records held stay";
        EXPECT_EQ(IsWindowVisible(History->Handle()) != 0, closeProgress || way == cwEscape);
        EXPECT_TRUE(History->btnExport->Enabled() && History->btnSave->Enabled() && History->btnPrint->Enabled());
    }

    // Escape in the query window cancels its export and leaves the window open.
    void CloseQueryExport(TCloseWay way) {
        Query->Show();
        Query->btnQueryClick(nullptr);
        const bool done = ExportClosedAtTheSecondStep(
            [&] { return Query->ExportToExcel(ExportFile()); },
            [&] { return Query->pb->Visible() && Query->pb->Position() == Query->pb->Max(); },
            [&] { return Query->Handle(); }, way);
        EXPECT_FALSE(done);
        EXPECT_TRUE(std::filesystem::exists(Folder.Path() / "closing.xls")) << "saved whole before the close";
        EXPECT_EQ(Query->ResultTable->RecordCount(), 31);
        EXPECT_EQ(IsWindowVisible(Query->Handle()) != 0, way == cwEscape);
        EXPECT_FALSE(Query->pb->Visible());
        EXPECT_TRUE(Query->btnExport->Enabled() && Query->btnQuery->Enabled());
    }

    // A test on the well-behaved simulator (three running frames and a finishing one); the wait window is closed
    // as soon as it shows. The wait is the program's: every close is refused, and the test runs to its end.
    void CloseTheWaitWindow(TCloseWay way) {
        UsePort(simNormal);
        Connect();
        bool fired = false, stayed = false;
        TTick watch(20, [&] {
            if (fired || !WaitWindow || !IsWindowVisible(WaitWindow->Handle())) return;
            fired = true;
            CloseAsOperator(WaitWindow->Handle(), way);
            stayed = WaitWindow && IsWindowVisible(WaitWindow->Handle());
        });
        ClickButton(Form->btnTest);
        watch.Stop();
        ASSERT_TRUE(fired);
        EXPECT_TRUE(stayed) << "the close is refused";
        EXPECT_EQ(Services.BoxLog(), "") << "the test ran to its end";
        EXPECT_EQ(WaitWindow, nullptr);
        EXPECT_EQ(Form->btnTest->Caption(), "测试");
    }

    // The message box a test that ends with a wiring error shows over its wait window, with the port open; the
    // test ends once the box is closed.
    void CloseTheTestsBox(TCloseWay way) {
        UsePort(simWiringError);
        Connect();
        Services.ShowBoxes = true;
        EXPECT_TRUE(CloseTheBoxDuring([&] { ClickButton(Form->btnTest); },
                                      [] { return WaitWindow && IsWindowVisible(WaitWindow->Handle()); }, way));
        EXPECT_EQ(Services.BoxLog(), "接线错误！|48;");
        EXPECT_EQ(WaitWindow, nullptr);
        EXPECT_EQ(Form->btnTest->Caption(), "测试");
    }

    // The upload's failure box over the history window (the instrument falls silent at the third record): once
    // it is closed the upload has ended, the two records read kept.
    void CloseTheUploadsBox(TCloseWay way) {
        Services.ShowBoxes = true;
        EXPECT_TRUE(CloseTheBoxDuring([&] { Upload(simSilentAtThirdRecord, 5); },
                                      [&] { return History && IsWindowVisible(History->Handle()); }, way));
        EXPECT_EQ(Services.BoxLog(), "通讯失败！|48;");
        EXPECT_EQ(History->Records.size(), 2u);
        EXPECT_TRUE(IsWindowVisible(History->Handle()));
    }

    // The export's failure box over its progress window (no automation server): once it is closed the export has
    // ended and its progress window is gone.
    void CloseTheExportsBox(TCloseWay way) {
        Upload(simStoredRecords, 2);
        Services.ShowBoxes = true;
        Services.NoAutomationServer = true;
        TScopeExit server([&] { Services.NoAutomationServer = false; });
        bool done = true;
        EXPECT_TRUE(CloseTheBoxDuring([&] { done = History->ExportToExcel(ExportFile()); },
                                      [] { return Shown<TFrmProcess>() != nullptr; }, way));
        EXPECT_FALSE(done);
        EXPECT_EQ(Services.BoxLog(), "启动Excel失败！|48;");
        HandleInput();
        EXPECT_EQ(Shown<TFrmProcess>(), nullptr);
        EXPECT_TRUE(IsWindowVisible(History->Handle()));
        EXPECT_TRUE(History->btnExport->Enabled());
    }

    // The query window's print: the preview is closed as the report starts preparing its pages. The preparation
    // stops at once, and the preview closes; Escape is its Cancel button, which during a preparation stops it and
    // leaves the pages prepared so far on show.
    void CloseThePreparingPreview(TCloseWay way) {
        PutReportTemplate(Folder.Path());
        Services.ShowModalWindows = true;
        Query->Show();
        Query->btnQueryClick(nullptr);
        TpgdReport* report = Query->pgdReport;
        bool busy = false, leftOpen = false;
        TPreparingHook hook;
        hook.Action = [&] {
            TCustomForm* preview = Screen->ActiveForm();
            ASSERT_TRUE(preview && preview->ClassName() == "TpgdPreviewForm");
            busy = report->Busy();
            CloseAsOperator(preview->Handle(), way);
        };
        report->OnProgressStart = TpgdProgressEvent::Of<&TPreparingHook::Started>(&hook);
        TScopeExit unhook([&] { report->OnProgressStart = nullptr; });
        TTick afterwards(50, [&] {
            TCustomForm* preview = Screen->ActiveForm();
            if (!preview || preview->ClassName() != "TpgdPreviewForm" || report->Busy() || report->Timer()->Enabled())
                return;
            leftOpen = true;
            preview->SetModalResult(mrCancel);
        });
        ClickButton(Query->btnPrint);
        afterwards.Stop();
        EXPECT_TRUE(busy) << "closed while the report was being prepared";
        EXPECT_TRUE(report->Terminated()) << "the preparation stopped";
        EXPECT_EQ(leftOpen, way == cwEscape) << "the preview closed once the preparation had stopped";
        HandleInput();
        EXPECT_FALSE(AnyPreviewLeft());
        EXPECT_TRUE(IsWindowVisible(Query->Handle()) && IsWindowEnabled(Query->Handle()));
    }
};

TEST_F(ClosingWindowsTest, AWindowInUseClosedByTheOperatorNeverEndsTheProgram) {
    struct TWindowInUse {
        const char* Name;
        std::function<void(TCloseWay)> Close;
    };
    const TWindowInUse windows[] = {
        {"the history window while it uploads", [this](TCloseWay way) { CloseDuringUpload(way); }},
        {"the export's progress window", [this](TCloseWay way) { CloseHistoryExport(way, true); }},
        {"the history window while it exports", [this](TCloseWay way) { CloseHistoryExport(way, false); }},
        {"the query window while it exports", [this](TCloseWay way) { CloseQueryExport(way); }},
        {"the test's wait window", [this](TCloseWay way) { CloseTheWaitWindow(way); }},
        {"the preview while it prepares", [this](TCloseWay way) { CloseThePreparingPreview(way); }},
        {"a running test's message box", [this](TCloseWay way) { CloseTheTestsBox(way); }},
        {"the upload's message box", [this](TCloseWay way) { CloseTheUploadsBox(way); }},
        {"the export's message box", [this](TCloseWay way) { CloseTheExportsBox(way); }},
    };
    const Integer stored = StoredRows();
    for (const TWindowInUse& window : windows)
        for (TCloseWay way : kCloseWays) {
            SCOPED_TRACE(testing::Message() << window.Name << ", " << WayName(way));
            Services.Boxes.clear();
            Services.ShowModalWindows = false;
            Services.ShowBoxes = false;
            window.Close(way);
            // The program runs on: not ending, its main window usable, the port closed, the records whole.
            HandleInput();
            EXPECT_FALSE(Application->Terminated());
            EXPECT_TRUE(IsWindowVisible(Form->Handle()) && IsWindowEnabled(Form->Handle()));
            EXPECT_FALSE(Form->SerialPort->Connected());
            EXPECT_EQ(StoredRows(), stored);
            if (History) {
                History->Hide();
                delete History;
                History = nullptr;
            }
            Query->Hide();
        }
}

// Every modal window of the program closes by Alt+F4, its close box and its window menu's Close, whatever
// control has the focus (a drop-down list took Alt+F4 for its own F4), and Escape closes those with a Cancel
// button and leaves the others. None acts on its way out: the port setting stays, no record goes, nothing is
// printed; the main window answers again.
TEST_F(ClosingWindowsTest, EveryModalWindowClosesByAltF4TheCloseBoxAndTheWindowMenu) {
    PutReportTemplate(Folder.Path());
    struct TModal {
        const char* Name;
        const char* Class;
        bool EscapeCloses;
        std::function<void()> Open;         // runs the modal loops to their end
        std::function<bool(TForm*)> Ready;  // the window shown is there to be closed; may act to bring it
    };
    auto at = [](TForm*) { return true; };
    auto printing = [&] {
        Query->Show();
        Query->btnQueryClick(nullptr);
        ClickButton(Query->btnPrint);
        Query->Hide();
    };
    bool printClicked = false;
    const TModal windows[] = {
        {"the communication settings", "TFrmSetComm", true, [&] { Form->actSettingExecute(Form->actSetting); }, at},
        {"the clear-records window", "TfrmClearData", true, [&] { Form->btnDeleteHistoryClick(nullptr); }, at},
        {"the query window", "TfrmLandingData", false, [&] { Form->btnQueryClick(nullptr); }, at},
        {"the history window", "TfrmHistory", false,
         [&] {
             UsePort(simStoredRecords);
             Connect();
             ClickToolButton(Form->btnUpLoad);
         },
         [](TForm* window) { return static_cast<TfrmHistory*>(window)->UploadEnded(); }},
        {"the preview", "TpgdPreviewForm", true, printing, [](TForm* window) { return PreviewIdle(window); }},
        {"the print dialog", "TpgdPrintDialog", true,
         [&] {
             printClicked = false;
             printing();
         },
         at},
    };
    // The enabled one of the shown windows of a class: a modal window disables the others.
    auto shownModal = [](const char* name) -> TForm* {
        for (Integer i = 0; i < Screen->FormCount(); ++i) {
            auto* window = dynamic_cast<TForm*>(Screen->Forms(i));
            if (window && window->ClassName() == name && IsWindowVisible(window->Handle()) &&
                IsWindowEnabled(window->Handle()))
                return window;
        }
        return nullptr;
    };
    const Integer stored = StoredRows();
    const size_t jobs = PrintedJobs().size();
    for (const TModal& modal : windows)
        for (TCloseWay way : kCloseWays) {
            SCOPED_TRACE(testing::Message() << modal.Name << ", " << WayName(way));
            Services.ShowModalWindows = true;
            bool fired = false, stayed = false, closing = false;
            Integer port = 0;
            TTick closer(20, [&] {
                if (closing) return;  // the close's own input is being handled
                if (fired) {
                    // What stayed open, and the windows it was shown over, go by their own cancel.
                    if (TCustomForm* left = Screen->ActiveForm(); left && left != Form) left->SetModalResult(mrCancel);
                    return;
                }
                TForm* preview = shownModal("TpgdPreviewForm");
                if (std::string(modal.Class) == "TpgdPrintDialog" && preview && !printClicked && PreviewIdle(preview)) {
                    printClicked = true;
                    PostPreviewPrintClick(preview);
                    return;
                }
                TForm* window = shownModal(modal.Class);
                if (!window || !modal.Ready(window)) return;
                port = giCommPort;
                const HWND handle = window->Handle();
                closing = true;
                CloseAsOperator(handle, way);
                closing = false;
                fired = true;
                stayed = IsWindow(handle) && IsWindowVisible(handle) && window->ModalResult() == mrNone;
            });
            modal.Open();
            closer.Stop();
            ASSERT_TRUE(fired) << "the window showed";
            EXPECT_EQ(stayed, way == cwEscape && !modal.EscapeCloses);
            HandleInput();
            EXPECT_TRUE(IsWindowVisible(Form->Handle()) && IsWindowEnabled(Form->Handle()));
            EXPECT_EQ(giCommPort, port);
            EXPECT_EQ(StoredRows(), stored);
        }
    EXPECT_EQ(PrintedJobs().size(), jobs);
}

// Both exports closed or cancelled while their rows go out, in every way the operator has: the export stops at
// the row it was writing, says so once, leaves no workbook under the chosen name, opens nothing and gives the
// window its commands back. Escape and 取消 cancel and leave the record window open; the other ways close it.
TEST_F(ClosingWindowsTest, AnExportClosedWhileItsRowsGoOutStopsAtTheNextRow) {
    Hold(std::vector<THistoryInfoRecord>(40, Sample("P")));
    History->Show();  // its one upload finds no instrument, and says so
    HandleInput();
    Query->Show();
    Query->btnQueryClick(nullptr);
    struct TTarget {
        const char* Name;
        TCustomForm* Window;  // the record window
        std::function<HWND()> Closed;
        TWinControl* Button;  // its 关闭, or the progress window's 取消
        std::function<Integer()> Rows;
        std::function<bool()> Export;
    };
    const TTarget targets[] = {
        {"the history window", History, [&] { return History->Handle(); }, History->btnExit,
         [&] { return History->ExportedRows(); }, [&] { return History->ExportToExcel(ExportFile()); }},
        {"the export's progress window", History, [] { return Shown<TFrmProcess>()->Handle(); }, nullptr,
         [&] { return History->ExportedRows(); }, [&] { return History->ExportToExcel(ExportFile()); }},
        {"the query window", Query, [&] { return Query->Handle(); }, Query->btnClose,
         [&] { return Query->pb->Position(); }, [&] { return Query->ExportToExcel(ExportFile()); }},
    };
    enum TWay { wyAltF4, wyCloseBox, wyWindowMenu, wyEscape, wyButton };
    const TWay ways[] = {wyAltF4, wyCloseBox, wyWindowMenu, wyEscape, wyButton};
    for (const TTarget& target : targets)
        for (TWay way : ways) {
            const bool progress = !target.Button;
            SCOPED_TRACE(testing::Message() << target.Name << ", "
                                            << (way == wyButton ? (progress ? "取消" : "关闭") : WayName(TCloseWay(way))));
            History->SetVisible(target.Window == History);
            Query->SetVisible(target.Window == Query);
            Services.Boxes.clear();
            Services.Opened.clear();
            Integer atClose = -1;
            TTick closer(10, [&] {
                if (atClose >= 0 || TDelayHook::Waiting || target.Rows() < 3) return;
                atClose = target.Rows();
                const HWND closed = target.Closed();
                if (way != wyButton) {
                    CloseAsOperator(closed, TCloseWay(way));
                    return;
                }
                SetForegroundWindow(closed);
                ClickScreen(ScreenCentre(progress ? Shown<TFrmProcess>()->BtnCancel : target.Button));
                HandleInput();
            });
            EXPECT_FALSE(target.Export());
            closer.Stop();
            ASSERT_GE(atClose, 3) << "closed while the rows went out";
            EXPECT_EQ(target.Rows(), atClose) << "the row written before the close was the last";
            EXPECT_EQ(Services.BoxLog(), kCancelledBox);
            EXPECT_TRUE(Services.Opened.empty());
            EXPECT_FALSE(std::filesystem::exists(Folder.Path() / "closing.xls")) << "no workbook left";
            HandleInput();
            EXPECT_EQ(Shown<TFrmProcess>(), nullptr);
            const bool closes = !progress && way != wyEscape;
            EXPECT_EQ(!IsWindowVisible(target.Window->Handle()) || target.Window->ModalResult() != mrNone, closes);
            EXPECT_TRUE(History->btnExport->Enabled() && Query->btnExport->Enabled() && Query->btnQuery->Enabled());
            EXPECT_FALSE(Query->pb->Visible());
            target.Window->SetModalResult(mrNone);
        }
    History->Hide();
    Query->Hide();
}

// Both record windows' exports alike: from before the automation starts, every command of the window is greyed
// and the progress shows (the history window's progress window, the query window's bar, empty); a command
// clicked then does nothing; once the export has ended the commands are enabled and the progress gone. The
// query window's bar is painted as the rows go out, each time further, up to full.
TEST_F(ClosingWindowsTest, BothExportsGreyTheirCommandsAndShowTheirProgressAtOnce) {
    Upload(simStoredRecords, 2);
    Query->Show();
    Query->btnQueryClick(nullptr);
    Query->btnNextClick(nullptr);
    struct TCase {
        const char* Name;
        TCustomForm* Window;
        std::vector<TControl*> Commands;
        std::function<bool()> ProgressShownEmpty;
        std::function<bool()> Export;
        TProgressBar* RowBar;  // moves row by row
    };
    const TCase cases[] = {
        {"history", History, {History->btnSave, History->btnExport, History->btnPrint},
         [] {
             TFrmProcess* progress = Shown<TFrmProcess>();
             return progress && progress->PBCount->Position() == 1;
         },
         [&] { return History->ExportToExcel(ExportFile()); }, nullptr},
        {"query", Query,
         {Query->btnQuery, Query->btnExport, Query->btnPrint, Query->btnFirst, Query->btnPrevious, Query->btnNext,
          Query->btnEnd},
         [&] { return IsWindowVisible(Query->pb->Handle()) && Query->pb->Position() == 0; },
         [&] { return Query->ExportToExcel(ExportFile()); }, Query->pb},
    };
    PutReportTemplate(Folder.Path());
    const Integer stored = StoredRows(), page = Query->CurrentPage;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The other window, shown, could take a click meant for this one.
        History->SetVisible(c.Window == History);
        Query->SetVisible(c.Window == Query);
        Services.Boxes.clear();
        Services.Modal.clear();
        bool checked = false;
        TDelayHook::Condition = c.ProgressShownEmpty;
        TDelayHook::Action = [&] {
            checked = true;
            SetForegroundWindow(c.Window->Handle());
            for (TControl* command : c.Commands) {
                EXPECT_FALSE(command->Enabled()) << command->Name();
                ClickScreen(ScreenCentre(command));
            }
            HandleInput();
        };
        std::vector<Integer> painted;
        {
            TPaintedPositions positions(c.RowBar ? c.RowBar : Query->pb);
            EXPECT_TRUE(c.Export());
            painted = positions.Positions();
        }
        if (c.RowBar) {
            ASSERT_FALSE(painted.empty());
            EXPECT_EQ(painted.front(), 0);
            EXPECT_EQ(painted.back(), c.RowBar->Max());
            EXPECT_TRUE(std::is_sorted(painted.begin(), painted.end()));
            painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
            EXPECT_EQ(painted.size(), size_t(Query->ResultTable->RecordCount() + 1)) << "painted at every row";
        }
        EXPECT_TRUE(checked) << "the progress showed before the automation started";
        EXPECT_EQ(Services.BoxLog(), "") << "no save, no query";
        EXPECT_EQ(Services.Modal, std::vector<String>{}) << "no save dialog, no preview";
        EXPECT_EQ(StoredRows(), stored);
        EXPECT_EQ(Query->CurrentPage, page) << "no page change";
        for (TControl* command : c.Commands)
            EXPECT_TRUE(command->Enabled()) << command->Name();
        EXPECT_EQ(Shown<TFrmProcess>(), nullptr);
        EXPECT_FALSE(Query->pb->Visible());
    }
}

}  // namespace
