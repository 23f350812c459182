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
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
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
    // The main window's rich-text labels need the rich-edit library at their first paint: loaded meanwhile on a
    // thread of its own, it is ready by then instead of holding that paint up, and the thread also learns how the
    // library draws, which the first label would otherwise find out with a window of its own. The thread is
    // waited for before the program ends, so no exit meets it halfway through.
    std::thread richEditLoader([] {
        if (LoadLibraryW(L"riched20.dll")) LearnRichEditDrawing();
    });
    TScopeExit joinLoader([&] { richEditLoader.join(); });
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
