// What the tests of the program's windows share: services that record message boxes and modal windows and
// keep the settings file in a test folder, the simulated instruments' ports and byte logs, and a fixture
// with a main window read from its resource.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/uMainForm.h"
#include "platform/ui/Services.h"
#include "tools/testing/TempFolder.h"

class TRecordingServices : public TServices {
public:
    explicit TRecordingServices(const String& folder) : FFolder(folder) {}
    Integer MessageBox(const TMessageBoxRequest& request) override {
        Boxes.push_back(request);
        return Answer;
    }
    Integer ExecuteModal(TObject* window, const std::function<Integer()>&) override {
        Modal.push_back(window->ClassName());
        return IDCANCEL;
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
    simWiringError
};
Integer SimulatorPort(TSimulator simulator);
TBuffer SimulatorLogged(TSimulator simulator, const char* direction = "RX", size_t atLeast = 0);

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
