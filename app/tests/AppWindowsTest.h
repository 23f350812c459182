// What the tests of the program's windows share: services that record message boxes and modal windows and
// keep the settings file in a test folder, the simulated instruments' ports and byte logs, and a fixture
// with a main window read from its resource.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/uMainForm.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Services.h"
#include "platform/ui/Timer.h"
#include "tools/testing/SystemInput.h"
#include "tools/testing/WindowPixels.h"
#include "tools/testing/TempFolder.h"

class TRecordingServices : public TServices {
public:
    explicit TRecordingServices(const String& folder) : FFolder(folder) {}
    Integer MessageBox(const TMessageBoxRequest& request) override {
        Boxes.push_back(request);
        return ShowBoxes ? TServices::MessageBox(request) : Answer;
    }
    Integer ExecuteModal(TObject* window, const std::function<Integer()>& show) override {
        Modal.push_back(window->ClassName());
        return ShowModalWindows ? show() : IDCANCEL;
    }
    String ProgramFolder() override { return FFolder; }
    TComPtr<IDispatch> CreateOleObject(const String& progId) override {
        if (NoAutomationServer) throw EOleSysError("Invalid class string", -2147221005);
        return TServices::CreateOleObject(progId);
    }
    bool ShellOpen(const String& file, const String&, const String&, Integer) override {
        Opened.push_back(file);
        return true;
    }

    // "text|icon;" for each box shown, in order.
    String BoxLog() const;

    std::vector<TMessageBoxRequest> Boxes;
    std::vector<String> Modal;
    Integer Answer = IDOK;
    // Message boxes are shown for the test to close, rather than answered at once.
    bool ShowBoxes = false;
    // Modal windows are shown for the test to answer, rather than cancelled at once.
    bool ShowModalWindows = false;
    bool NoAutomationServer = false;
    std::vector<String> Opened;

private:
    String FFolder;
};

// The simulated instruments of app/tests/sims.sh: their COM port numbers and the bytes each received
// ("RX") or sent ("TX") as its log has them. A simulator logs bytes as it reads them, a moment after the
// program wrote them: the log is read again until it holds at least atLeast bytes (or a deadline that only
// guards against a hang has passed).
enum TSimulator {
    simNormal,
    simWrongHandshake,
    simFallsSilent,
    simLongTest,
    simSilentAtThirdRecord,
    simStoredRecords,
    simWiringError,
    simManyRecords,
    simPulledOut
};
Integer SimulatorPort(TSimulator simulator);
TBuffer SimulatorLogged(TSimulator simulator, const char* direction = "RX", size_t atLeast = 0);
// How many of a simulator's log lines hold note ("client closed the port" and the like).
size_t SimulatorNoted(TSimulator simulator, const char* note);

// Runs body every interval ms while the application processes messages (inside the waiting loops and
// modal windows).
class TTick {
public:
    TTick(Cardinal interval, std::function<void()> body) : FBody(std::move(body)) {
        FTimer.SetInterval(interval);
        FTimer.SetOnTimer(TNotifyEvent::Of<&TTick::Run>(this));
    }
    void Stop() { FTimer.SetEnabled(false); }

private:
    void Run(TObject*) { FBody(); }
    std::function<void()> FBody;
    TTimer FTimer{nullptr};
};

// Clicks a button's window as the mouse does: pressed and released at its centre. A command it starts runs
// to its end before this returns.
void ClickButton(TWinControl* button);
// Clicks a tool button as the mouse does: its tool bar pressed and released at the button's centre. A command
// it starts runs to its end before this returns.
void ClickToolButton(TToolButton* button);
// The centre of a control on the screen.
POINT ScreenCentre(TControl* control);
// The pixels a control shows, row by row, of a rectangle in its client coordinates, as its window has drawn
// them (WindowPixels).
std::vector<COLORREF> DrawnPixels(TControl* control, const RECT& rect);
// Which of the list's images an image control shows, where the image is transparent the panel beside it (the
// pixel left of each row); -1 when it shows none of them.
Integer ImageShown(TControl* image, TCustomImageList* list);
// Where the skin draws a window's close box and the window's icon, in screen coordinates; an empty rectangle
// when its caption has none.
RECT CloseBoxRect(TCustomForm* window);
RECT CloseBoxRect(HWND window);
RECT CaptionIconRect(TCustomForm* window);

class MainFormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The main window talking to a simulator.
    void UsePort(TSimulator simulator) { giCommPort = SimulatorPort(simulator); }
    void Connect();

    TTempFolder Folder{"hx-mainform"};
    TRecordingServices Services{String(Folder.Path().string()) + "\\"};
    TServicesScope Scope{Services};
    TfrmMain* Form = nullptr;
};
