// uProgram.cpp - the program block's start-up order: units (the single-instance claim among them),
// application, data module with its own connection, a second connection, the main window, the loop, and
// the data module freed after the loop.
#include "app/uProgram.h"

#include "app/uAppMessages.h"
#include "app/uDM.h"
#include "app/uMainForm.h"
#include "app/uRecordWindows.h"
#include "buttons/BkBitBtn.h"
#include "celltext/CellTextUnits.h"
#include "celltext/rtflabel.h"
#include "dbgrid/columns/GridStyleGx.h"
#include "editors/controls/kvEditorControlUnits.h"
#include "editors/controls/kvPickerUnits.h"
#include "editors/kvEditorUnits.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DisplayDCs.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/Services.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/WinText.h"
#include "report/engine/pgdReportEngine.h"
#include "script/sq_iwinhost.h"
#include "serial/SerialPort.h"
#include "skin/forms/SkinUnits.h"
#include "skinpanels/controls/vnSkinUnits.h"

#include <shlobj.h>

#include <thread>

// From report/pgdClass.h, whose alignment names clash with the string grid's at namespace scope.
void AddReportUnits(TUnitList& units);

namespace {

void ShowDataModuleMessage(const String& text, const String& caption) { Application->MessageBox(text, caption, MB_OK); }

UInt64 TickCount64() { return GetTickCount64(); }

// The editor controls the windows stand on: text, currency and combo editors, then the check box and the
// other pickers.
void AddEditorControlsAndPickers(TUnitList& units) {
    AddEditorControlUnits(units);
    AddEditorPickerUnits(units);
}

void PumpApplication() { Application->ProcessMessages(); }

// A helper thread of the start does, while the main thread starts the units and reads the main window, what the
// main window would otherwise wait for when it is shown: it makes the screen's device contexts its controls
// borrow at their first paint, then loads the rich-edit library its rich-text labels need and learns how the
// library draws, which the first label would otherwise find out with a window of its own. It starts before
// every other unit and is waited for after all of them have finished, so no exit meets it halfway through.
// (An exit that skips the units' finish still waits for it, when the thread object goes.)
struct TStartHelper {
    std::thread Thread;
    void Join() {
        if (Thread.joinable()) Thread.join();
    }
    ~TStartHelper() { Join(); }
} gStartHelper;

void StartHelper() {
    gStartHelper.Thread = std::thread([] {
        FillDisplayDCCache();
        if (LoadLibraryW(L"riched20.dll")) LearnRichEditDrawing();
    });
}

void JoinStartHelper() { gStartHelper.Join(); }

// The user's local application data folder, where the installed program keeps its records (not the roaming
// one: a database has no business being copied at every logon); empty when the system names none.
String LocalAppDataFolder() {
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return String();
    return IncludeTrailingBackslash(FromWin(folder));
}

}  // namespace

void AddProgramUnits(TUnitList& units) {
    units.Add("StartHelper", &StartHelper, &JoinStartHelper);
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddComCtrlUnits(units);
    AddExtraControlsUnits(units);
    units.Add("SerialPort", &StartSerialPortUnit, &FinishSerialPortUnit);
    AddCellTextUnits(units);
    units.Add("LxGrid", &LxGridInit, &LxGridDone);
    AddEditorUnits(units, &AddEditorControlsAndPickers);
    AddSkinUnits(units);
    AddSkinPanelUnits(units);
    AddButtonUnits(units);
    AddDbGridUnits(units);
    AddScriptUnits(units);
    AddReportUnits(units);
    AddReportEngineUnits(units);
    AddMainFormUnit(units);
    AddRecordWindowsUnit(units);
}

int RunProgram(bool onlyInstance) {
    // A second instance has said so at its start; it makes nothing and writes nothing.
    if (!onlyInstance) return 0;
    Application->Initialize();
    // The application's own error messages (a locked database, for one) carry the program's caption.
    Application->SetTitle(kAppCaption);
    TDM::SetProgramFolder(Services().ProgramFolder());
    TDM::SetUserDataFolder(LocalAppDataFolder());
    TDM::SetMessageHook(&ShowDataModuleMessage);
    SetDelayServices({&TickCount64, &PumpApplication});
    DM = new TDM(Application);
    String error;
    if (!ConnectDataBase(DM->conDM, error) || !DataBaseComplete(error)) {
        Warn(error);
        FreeAndNil(DM);
        return 1;
    }
    TfrmMain* frmMain = nullptr;
    Application->CreateForm(frmMain);
    Application->Run();
    FreeAndNil(DM);
    return 0;
}
