// uMainForm.h - the main window TfrmMain: the single-instance guard, the settings file, the port operations
// and the instrument commands (connect, upload count, clear), the test run with its waiting loops, the
// limits and colouring of the resistivities, and saving a test. The record windows (history, query, clear
// records) are their own units, reached through TRecordWindows.
//
// Test run (StartTest; the busy flag is FBusy):
//
//   idle --btnTestClick "测试": StartTest, inputs read-only, 0xF4 sent--> waiting (<= 15000 ms for a frame)
//   waiting --first frame: "中断", image 14--> running (frames <= 3500 ms apart)
//   running --0x83, 0x81, 0x82, silence, other status: final block--> idle
//   running --btnTestClick "中断": StopTest clears FBusy--> stopping (0xFC, <= 3000 ms) --> idle
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/uLandingResistance.h"
#include "app/uLandingTestInfo.h"
#include "buttons/BkBitBtn.h"
#include "celltext/rtflabel.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/UnitList.h"
#include "serial/SerialPort.h"
#include "skin/archive/WndSkinStore.h"
#include "skin/forms/WndSkinData.h"

class TfrmMain;
// The editor controls are declared only: their headers and the string grid's cannot meet in one file (both
// name ssNormal at namespace scope), and the record windows that use this header show grids.
class TkvCheckBox;
class TkvComboBox;
class TkvCurrencyEdit;
class TkvTextEdit;

// The record windows of their own units, shown by the tool-bar commands; a null entry shows nothing.
struct TRecordWindows {
    void (*ShowHistory)(TfrmMain* owner, Integer recordCount) = nullptr;
    void (*ShowQuery)(TfrmMain* owner) = nullptr;
    void (*ShowClearRecords)(TfrmMain* owner) = nullptr;
};
TRecordWindows& RecordWindows();

// The controls of one channel, A to D.
struct TChannelControls {
    TkvCheckBox* Check;
    TkvCurrencyEdit* Length;
    TkvTextEdit* Resistance;
    TLabel* ResistanceUnit;
    TkvTextEdit* Resistivity;
    TLabel* ResistivityUnit;
};

// The limit of a cross-section (ohms per metre) and its two label texts; index 0-7.
struct TAreaLimit {
    Single Limit;
    const char* Standard;
    const char* AreaText;
};
extern const std::array<TAreaLimit, 8> kAreaLimits;

// The rich text of a cross-section label: the text followed by a raised 2.
String AreaRtf(const String& text);
// The folder the program keeps the operator's files in: its records, settings and exports (WorkFolder in
// uDM). Ends with a delimiter.
String ProgramWorkFolder();
// The settings file: config\SystemFile.ini in the work folder, beside the records.
String SettingsFileName();

class TfrmMain : public TForm {
    HX_CLASS(TfrmMain, TForm)
public:
    explicit TfrmMain(TComponent* owner);
    ~TfrmMain() override;
    static void Describe(TClassInfoBuilder& builder);

    TToolBar* tlbMain = nullptr;
    TToolButton* btnSetting = nullptr;
    TToolButton* ToolButton1 = nullptr;
    TToolButton* btnConnect = nullptr;
    TToolButton* btnUpLoad = nullptr;
    TToolButton* btnDeleteMachine = nullptr;
    TToolButton* ToolButton2 = nullptr;
    TToolButton* btnQuery = nullptr;
    TToolButton* btnDeleteHistory = nullptr;
    TToolButton* btnExit = nullptr;
    TActionList* actlst = nullptr;
    TAction* actSetting = nullptr;
    TAction* actUpload = nullptr;
    TAction* actClear = nullptr;
    TAction* actConnect = nullptr;
    TAction* actClose = nullptr;
    TGroupBox* grpParam = nullptr;
    TkvComboBox* cbbCurrentStep = nullptr;
    TkvComboBox* cbbTestTime = nullptr;
    TkvComboBox* cbbArea = nullptr;
    TkvCurrencyEdit* edtLae = nullptr;
    TkvCurrencyEdit* edtLbe = nullptr;
    TkvCurrencyEdit* edtLce = nullptr;
    TkvCurrencyEdit* edtLde = nullptr;
    TkvCheckBox* chkRae = nullptr;
    TkvCheckBox* chkRbe = nullptr;
    TkvCheckBox* chkRce = nullptr;
    TkvCheckBox* chkRde = nullptr;
    TPanel* pnlDisplay = nullptr;
    TkvTextEdit* edtRae = nullptr;
    TkvTextEdit* edtRbe = nullptr;
    TkvTextEdit* edtRce = nullptr;
    TkvTextEdit* edtRde = nullptr;
    TLabel* lblDZA = nullptr;
    TLabel* lblDZB = nullptr;
    TLabel* lblDZC = nullptr;
    TLabel* lblDZD = nullptr;
    TkvTextEdit* edtDZLA = nullptr;
    TkvTextEdit* edtDZLB = nullptr;
    TkvTextEdit* edtDZLC = nullptr;
    TkvTextEdit* edtDZLD = nullptr;
    TLabel* lblDZLA = nullptr;
    TLabel* lblDZLB = nullptr;
    TLabel* lblDZLC = nullptr;
    TLabel* lblDZLD = nullptr;
    TLabel* lblStandard = nullptr;
    TRTFLabel* lblArea = nullptr;
    // ilButton's image 16 while idle, 14 while a test runs.
    TBkBitBtn* btnTest = nullptr;
    TBkBitBtn* btnSave = nullptr;
    TPanel* pnlBottom = nullptr;
    TkvTextEdit* EdtDeviceNum = nullptr;
    TkvTextEdit* EdtTestUser = nullptr;
    TkvTextEdit* EdtTestAdd = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TSerialPort* SerialPort = nullptr;
    TOpenDialog* dlgOpen = nullptr;
    TSaveDialog* dlgSave = nullptr;
    TImageList* ilMain = nullptr;
    TImageList* ilButton = nullptr;
    TSkinStore* SkinStore1 = nullptr;
    TSkinData* sd1 = nullptr;

    // --- handlers bound by the form resource
    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void actSettingExecute(TObject* sender);
    void actUploadExecute(TObject* sender);
    void actClearExecute(TObject* sender);
    void actConnectExecute(TObject* sender);
    void actCloseExecute(TObject* sender);
    void btnQueryClick(TObject* sender);
    void btnDeleteHistoryClick(TObject* sender);
    void cbbAreaChange(TObject* sender);
    void edtLaeMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void edtLbeMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void edtLceMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void edtLdeMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void edtDZLAPropertiesChange(TObject* sender) { ColourResistivity(0); }
    void edtDZLBPropertiesChange(TObject* sender) { ColourResistivity(1); }
    void edtDZLCPropertiesChange(TObject* sender) { ColourResistivity(2); }
    void edtDZLDPropertiesChange(TObject* sender) { ColourResistivity(3); }
    void btnTestClick(TObject* sender);
    void btnSaveClick(TObject* sender);
    void SerialPortRxChar(TObject* sender, Integer count);

    // --- port operations, also used by the history window. Every write to the line and every read from it
    // goes through SendBytes, SerialPortRxChar (the port's received-characters event) and TakeQueuedInput,
    // which raise nothing: a failure of the line (a pulled cable, the adapter gone) marks it failed until the
    // port is opened again, as does the end of the port's event thread on a failure of its own reading; later
    // writes do nothing, a wait for a reply ends at once, and the command gives its own message and closes the
    // port.
    bool OpenPort(String& errorText);
    // Closes the port; a port whose device failed is closed all the same, without a word.
    void ClosePort();
    void SendBytes(const TBuffer& bytes, Integer count);
    // Whether the line failed since the port was opened.
    bool LineFailed();
    // Pumps messages until the protocol object's reply is no longer awaited, limit ms have passed, the line
    // failed or the waiter gives up (abandoned answers true); answers whether the reply is complete.
    bool WaitForReply(Cardinal limit, const std::function<bool()>& abandoned = nullptr);
    // Hands what the port's input queue holds to the protocol object while a reply is awaited.
    void TakeQueuedInput();

    // --- commands
    void ConnectDevice();
    void StartTest();
    void StopTest();
    // The test status of the last frame; 0x81 and 0x82 set their message text.
    Integer GetTestStatus(String& text);

    // Loads skin 1 of the skin store and activates it; a damaged one leaves the plain look, with a message.
    void LoadSkin();

    // Selects a cross-section entry and shows its limit and cross-section labels.
    void SelectArea(Integer index);

    // --- the settings file
    void ReadSettings();
    // Writes the texts the operator left in the three inputs (as they stood when the window closed, when
    // they can no longer be read) and the shared port settings; a text read from neither keeps the stored
    // one, and a file that already holds every value is left untouched.
    void WriteSettings();

    // --- state, for the windows that look at it
    bool Busy() const { return FBusy; }
    TDateTime TestStartTime() const { return FTestStartTime; }
    std::array<TChannelControls, 4> Channels() const;
    // The value of a length input (metres), 0 when it holds no number.
    static double LengthValue(TkvCurrencyEdit* edit);
    // Writes a length as the program does: a single float, shown with the display format.
    static void SetLengthValue(TkvCurrencyEdit* edit, double value);
    // The length an input holds (metres, 0 when empty); false when it holds text that is no number.
    static bool ReadLengthValue(TkvCurrencyEdit* edit, double& metres);

protected:
    // The image lists get their drawn pictures (see uAppImages).
    void Loaded() override;

private:
    // Runs one write or read on the line and marks the line failed when it fails.
    template <class TCall>
    void OnTheLine(TCall call);
    void ShowTestWait(const String& text);
    void EnableInstrumentCommands(bool enabled);
    void SetInputsReadOnly(bool readOnly);
    void ClearDisplay();
    // The test button's caption and image: "测试" with image 16, or "中断" with image 14.
    void ShowTestButton(bool running);
    // Resistance and resistivity texts of the last frame; afterStop shows only values above 0 and
    // keeps the unit labels of a channel it does not show.
    void ShowChannels(bool afterStop);
    void ColourResistivity(Integer channel);
    // Runs the frame loop until the test ends; answers false when it ended by a stop request.
    bool FollowTestFrames();
    void StopRunningTest();
    void FinishTest();
    // Writes 0xFC without waiting for a reply, so the instrument stops driving its test current.
    void SendStopAndForget();
    void DrainOutput();
    bool ReadLengths(std::array<Single, 4>& lengths);
    TBuffer BuildStartCommand(const std::array<Single, 4>& lengths);
    void SelectLengthText(TObject* sender);

    // The device, tester and place texts, trimmed, in the order of the settings' keys.
    using TOperatorTexts = std::array<std::optional<String>, 3>;
    // What the inputs hold now; an input that no longer stands (the window is being destroyed) gives none.
    TOperatorTexts ReadOperatorTexts() const;

    bool FBusy = false;
    bool FLineFailed = false;         // a write or read failed since the port was opened
    bool FTestEndedNormally = false;  // the last test finished (0x83) or its stop was confirmed
    TDateTime FTestStartTime = 0;
    TDateTime FLastSavedTime = -1;
    Integer FStep = 0;
    Integer FTestTime = 0;
    Integer FChannelMask = 0;
    Integer FAreaIndex = 0;
    std::array<Single, 4> FLengths{};
    std::unique_ptr<TLandingTestInfo> FTestInfo;
    TOperatorTexts FTextsAtClose;  // read when the window closed: at its destruction the inputs are gone
};

// The main window's unit: the single-instance mutex (created at start, closed at finish) and the classes
// the program's form resources name.
void AddMainFormUnit(TUnitList& units);
// Creates the named mutex "RunOnlyOn_HX3720Resistance" initially owned; when it already existed, shows
// "您已运行了本软件。" as a warning in the program's skin and asks the application to terminate. Answers whether
// this is the only instance.
bool ClaimSingleInstance();
// What the claim made when the unit started answered.
bool IsOnlyInstance();
