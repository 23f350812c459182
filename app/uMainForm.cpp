// uMainForm.cpp - the main window: start and end (settings file, protocol object, table object), the port
// operations and instrument commands, the test run, the display of the channels, colouring and saving.
// Every wait for the instrument pumps messages, so the port's received bytes reach the parser in between.
#include "app/uMainForm.h"

#include <limits>
#include <tuple>

#include "app/UDlgProcess.h"
#include "app/UDlgSetComm.h"
#include "app/uAppImages.h"
#include "app/uAppMessages.h"
#include "app/uDM.h"
#include "app/uInstrumentFrames.h"
#include "app/uStartSkin.h"
#include "app/uWaitForm.h"
#include "editors/controls/kvCheckBox.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "editors/controls/kvTextEdit.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "serial/SerialThread.h"
#include "skin/forms/WndSkinManage.h"

const std::array<TAreaLimit, 8> kAreaLimits{{
    {0.00198f, "标准：1.98mΩ/m", "S: 10mm"},
    {0.00124f, "标准：1.24mΩ/m", "S: 16mm"},
    {0.00079f, "标准：0.79mΩ/m", "S: 25mm"},
    {0.00056f, "标准：0.56mΩ/m", "S: 35mm"},
    {0.0004f, "标准：0.40mΩ/m", "S: 50mm"},
    {0.00026f, "标准：0.26mΩ/m", "S: 70mm"},
    {0.00021f, "标准：0.21mΩ/m", "S: 95mm"},
    {0.00016f, "标准：0.16mΩ/m", "S: 120mm"},
}};

namespace {

constexpr Cardinal kReplyLimit = 500;
constexpr Cardinal kFirstFrameLimit = 15000;
constexpr Cardinal kFrameGapLimit = 3500;
constexpr Cardinal kStopLimit = 3000;
constexpr DWORD kDrainTime = 100;  // a byte takes about 1 ms at 9600 baud
constexpr Integer kImageRunning = 14;
constexpr Integer kImageIdle = 16;
constexpr Integer kSkinIndex = 1;    // of the skin store's items
constexpr double kMinLength = 0.01;  // metres, as the instrument takes them
constexpr double kMaxLength = 99.99;
const char* const kTestCaption = "测试";
const char* const kStopCaption = "中断";
const char* const kUnlimited = "不限时间";
const char* const kDisconnected = "设备已断开！";
const char* const kCommFailed = "通讯失败！";
const char* const kTestFailed = "通讯失败,测试中断！";

// The settings file: the operator's texts in the order of TOperatorTexts (device, tester, place), then
// the shared port settings.
const char* const kTextSection = "RestParam";
const char* const kTextKeys[] = {"strDevice", "strTestUser", "strTestAdd"};
const char* const kCommSection = "Communication";
const char* const kPortKey = "giCommPort";
const char* const kRateKey = "giBaudRate";
constexpr Integer kDefaultPort = 3;
constexpr Integer kDefaultRate = 6;

HANDLE gInstanceMutex = nullptr;  // closed when the unit finishes
bool gOnlyInstance = true;        // the answer of the claim at the unit's start

TLandingResistance& Protocol() { return *TLandingResistance::Instance(); }

// One round of the waiting loops: the pending messages, then a short wait for the next one, so a loop that
// waits for the instrument does not keep a processor busy.
void PumpMessages() {
    Application->ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}

// A length the instrument takes: 0.01 m to 99.99 m, as the boxes show them (two decimals).
bool IsLengthInRange(double metres) {
    constexpr double kSlack = 1e-6;  // a single's 0.01 or 99.99 is a hair off
    return metres >= kMinLength - kSlack && metres <= kMaxLength + kSlack;
}

// The number and the unit of a value text, split at the first unit it contains.
bool SplitUnit(const String& text, String& number, String& unit) {
    for (const char* candidate : {"mΩ", "μΩ", "Ω"}) {
        const size_t at = text.find(candidate);
        if (at == String::npos) continue;
        number = text.substr(0, at);
        unit = candidate;
        return true;
    }
    return false;
}

// Closes the port when a command ends, whatever the way it ends.
class TPortCloser {
public:
    explicit TPortCloser(TfrmMain* form) : FForm(form) {}
    ~TPortCloser() { FForm->ClosePort(); }
    TPortCloser(const TPortCloser&) = delete;
    TPortCloser& operator=(const TPortCloser&) = delete;

private:
    TfrmMain* FForm;
};

void StartMainFormUnit() {
    RegisterRTFLabel();
    RegisterWaitFormClasses();
    RegisterProcessFormClasses();
    RegisterClasses({TToolBar::StaticClass(), TToolButton::StaticClass(), TActionList::StaticClass(),
                     TAction::StaticClass(), TStatusBar::StaticClass(), TImageList::StaticClass(),
                     TSerialPort::StaticClass(), TOpenDialog::StaticClass(), TSaveDialog::StaticClass()});
    gOnlyInstance = ClaimSingleInstance();
}

void FinishMainFormUnit() {
    if (gInstanceMutex) CloseHandle(gInstanceMutex);
    gInstanceMutex = nullptr;
}

}  // namespace

TRecordWindows& RecordWindows() {
    static TRecordWindows windows;
    return windows;
}

String AreaRtf(const String& text) {
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 "
           "Arial;}}\\viewkind4\\uc1\\pard\\lang2052\\fs23 " +
           text + "\\'" + "b2\\f1\\fs16\\par }";
}

String ProgramWorkFolder() { return WorkFolder(Services().ProgramFolder(), TDM::UserDataFolder()); }

String SettingsFileName() { return ProgramWorkFolder() + "config\\SystemFile.ini"; }

void AddMainFormUnit(TUnitList& units) { units.Add("uMainForm", &StartMainFormUnit, &FinishMainFormUnit); }

bool IsOnlyInstance() { return gOnlyInstance; }

bool ClaimSingleInstance() {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"RunOnlyOn_HX3720Resistance");
    const bool another = GetLastError() == ERROR_ALREADY_EXISTS;
    // One handle is kept until the unit finishes; a second claim in the same process keeps none.
    if (gInstanceMutex)
        CloseHandle(mutex);
    else
        gInstanceMutex = mutex;
    if (!another) return true;
    WarnBeforeMainWindow("您已运行了本软件。");
    Application->Terminate();
    return false;
}

HX_COMPONENT_IMPL(TfrmMain)

void TfrmMain::Describe(TClassInfoBuilder& b) {
    using F = TfrmMain;
    b.Field("tlbMain", &F::tlbMain);
    b.Field("btnSetting", &F::btnSetting);
    b.Field("ToolButton1", &F::ToolButton1);
    b.Field("btnConnect", &F::btnConnect);
    b.Field("btnUpLoad", &F::btnUpLoad);
    b.Field("btnDeleteMachine", &F::btnDeleteMachine);
    b.Field("ToolButton2", &F::ToolButton2);
    b.Field("btnQuery", &F::btnQuery);
    b.Field("btnDeleteHistory", &F::btnDeleteHistory);
    b.Field("btnExit", &F::btnExit);
    b.Field("actlst", &F::actlst);
    b.Field("actSetting", &F::actSetting);
    b.Field("actUpload", &F::actUpload);
    b.Field("actClear", &F::actClear);
    b.Field("actConnect", &F::actConnect);
    b.Field("actClose", &F::actClose);
    b.Field("grpParam", &F::grpParam);
    b.Field("cbbCurrentStep", &F::cbbCurrentStep);
    b.Field("cbbTestTime", &F::cbbTestTime);
    b.Field("cbbArea", &F::cbbArea);
    b.Field("edtLae", &F::edtLae);
    b.Field("edtLbe", &F::edtLbe);
    b.Field("edtLce", &F::edtLce);
    b.Field("edtLde", &F::edtLde);
    b.Field("chkRae", &F::chkRae);
    b.Field("chkRbe", &F::chkRbe);
    b.Field("chkRce", &F::chkRce);
    b.Field("chkRde", &F::chkRde);
    b.Field("pnlDisplay", &F::pnlDisplay);
    b.Field("edtRae", &F::edtRae);
    b.Field("edtRbe", &F::edtRbe);
    b.Field("edtRce", &F::edtRce);
    b.Field("edtRde", &F::edtRde);
    b.Field("lblDZA", &F::lblDZA);
    b.Field("lblDZB", &F::lblDZB);
    b.Field("lblDZC", &F::lblDZC);
    b.Field("lblDZD", &F::lblDZD);
    b.Field("edtDZLA", &F::edtDZLA);
    b.Field("edtDZLB", &F::edtDZLB);
    b.Field("edtDZLC", &F::edtDZLC);
    b.Field("edtDZLD", &F::edtDZLD);
    b.Field("lblDZLA", &F::lblDZLA);
    b.Field("lblDZLB", &F::lblDZLB);
    b.Field("lblDZLC", &F::lblDZLC);
    b.Field("lblDZLD", &F::lblDZLD);
    b.Field("lblStandard", &F::lblStandard);
    b.Field("lblArea", &F::lblArea);
    b.Field("btnTest", &F::btnTest);
    b.Field("btnSave", &F::btnSave);
    b.Field("pnlBottom", &F::pnlBottom);
    b.Field("EdtDeviceNum", &F::EdtDeviceNum);
    b.Field("EdtTestUser", &F::EdtTestUser);
    b.Field("EdtTestAdd", &F::EdtTestAdd);
    b.Field("StatusBar1", &F::StatusBar1);
    b.Field("SerialPort", &F::SerialPort);
    b.Field("dlgOpen", &F::dlgOpen);
    b.Field("dlgSave", &F::dlgSave);
    b.Field("ilMain", &F::ilMain);
    b.Field("ilButton", &F::ilButton);
    b.Field("SkinStore1", &F::SkinStore1);
    b.Field("sd1", &F::sd1);
    b.Method<&F::FormCreate>("FormCreate");
    b.Method<&F::FormDestroy>("FormDestroy");
    b.Method<&F::FormShow>("FormShow");
    b.Method<&F::FormCloseQuery>("FormCloseQuery");
    b.Method<&F::FormClose>("FormClose");
    b.Method<&F::actSettingExecute>("actSettingExecute");
    b.Method<&F::actUploadExecute>("actUploadExecute");
    b.Method<&F::actClearExecute>("actClearExecute");
    b.Method<&F::actConnectExecute>("actConnectExecute");
    b.Method<&F::actCloseExecute>("actCloseExecute");
    b.Method<&F::btnQueryClick>("btnQueryClick");
    b.Method<&F::btnDeleteHistoryClick>("btnDeleteHistoryClick");
    b.Method<&F::cbbAreaChange>("cbbAreaChange");
    b.Method<&F::edtLaeMouseDown>("edtLaeMouseDown");
    b.Method<&F::edtLbeMouseDown>("edtLbeMouseDown");
    b.Method<&F::edtLceMouseDown>("edtLceMouseDown");
    b.Method<&F::edtLdeMouseDown>("edtLdeMouseDown");
    b.Method<&F::edtDZLAPropertiesChange>("edtDZLAPropertiesChange");
    b.Method<&F::edtDZLBPropertiesChange>("edtDZLBPropertiesChange");
    b.Method<&F::edtDZLCPropertiesChange>("edtDZLCPropertiesChange");
    b.Method<&F::edtDZLDPropertiesChange>("edtDZLDPropertiesChange");
    b.Method<&F::btnTestClick>("btnTestClick");
    b.Method<&F::btnSaveClick>("btnSaveClick");
    b.Method<&F::SerialPortRxChar>("SerialPortRxChar");
}

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) {}

TfrmMain::~TfrmMain() = default;

// --- start and end

void TfrmMain::Loaded() {
    TForm::Loaded();
    AddToolBarImages(ilMain);
    AddTestButtonImages(ilButton);
}

void TfrmMain::FormCreate(TObject*) {
    LoadSkin();
    // Skinned at its first activation, the window was shown plain and then re-framed, re-fitted and given its
    // region on the screen; skinned while hidden, it is shown once, centred by its skinned size.
    if (TSkinManage* manager = SkinManager()) manager->SkinWindowBeforeShow(Handle());
    StatusBar1->Panels()->Items(0)->SetText(kDisconnected);
    SetCaption(kAppCaption);
    ReadSettings();
    FBusy = false;
    FTestStartTime = 0;
    FLastSavedTime = -1;
    FTestInfo = std::make_unique<TLandingTestInfo>(NativeInt(Handle()));
    EnableInstrumentCommands(false);
}

// A damaged skin must not keep the operator from working: the windows keep their plain look, and he is
// told why.
void TfrmMain::LoadSkin() {
    try {
        sd1->LoadFromSkinStore(SkinStore1, kSkinIndex);
    } catch (const std::exception&) {
    }
    if (sd1->Empty()) {
        Warn("界面皮肤资源已损坏，程序将以普通外观运行。");
        return;
    }
    if (!sd1->Active()) sd1->SetActive(true);
}

void TfrmMain::FormDestroy(TObject*) {
    ClosePort();
    WriteSettings();
    delete TLandingResistance::AccessInstance(0);
    FTestInfo.reset();
}

void TfrmMain::FormShow(TObject*) {
    // One change for the whole list: the box recomputes its look on every change it is told of.
    TStrings* times = cbbTestTime->Properties()->Items();
    {
        times->BeginUpdate();
        TScopeExit update([times] { times->EndUpdate(); });
        for (Integer seconds = 10; seconds <= 60; ++seconds)
            times->Add(IntToStr(seconds));
        times->Add(kUnlimited);
    }
    cbbTestTime->SetLookupItemIndex(0);
    for (const TChannelControls& channel : Channels()) {
        channel.Check->SetChecked(true);
        channel.Length->WriteEditValue(Variant(Integer(8)));
    }
    SelectArea(0);
}

// The limit and cross-section labels follow every selection, also one the program makes: the combo box
// does not promise its change event for those, and labels that disagree with the selection mislead.
void TfrmMain::SelectArea(Integer index) {
    cbbArea->SetLookupItemIndex(index);
    cbbAreaChange(cbbArea);
}

// Closing the window while a test runs would leave the instrument driving its test current.
void TfrmMain::FormCloseQuery(TObject*, bool& canClose) { canClose = !FBusy; }

// The settings are written when the window is destroyed, at the program's end, when its inputs can no
// longer be read: what they hold is taken now.
void TfrmMain::FormClose(TObject*, TCloseAction&) { FTextsAtClose = ReadOperatorTexts(); }

TfrmMain::TOperatorTexts TfrmMain::ReadOperatorTexts() const {
    TOperatorTexts texts;
    const std::array<TkvTextEdit*, 3> inputs{EdtDeviceNum, EdtTestUser, EdtTestAdd};
    for (size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i]->GetInnerEdit()) texts[i] = Trim(inputs[i]->Text());
    return texts;
}

// A settings file that cannot be read (held by another program, not a file) leaves the defaults; the
// operator is told, and the program goes on.
void TfrmMain::ReadSettings() {
    std::array<String, 3> texts;
    Integer port = kDefaultPort, rate = kDefaultRate;
    try {
        TMemIniFile ini(SettingsFileName());
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = ini.ReadString(kTextSection, kTextKeys[i], "");
        port = ini.ReadInteger(kCommSection, kPortKey, kDefaultPort);
        rate = ini.ReadInteger(kCommSection, kRateKey, kDefaultRate);
    } catch (const Exception&) {
        Warn("设置文件无法读取，将使用默认设置：" + SettingsFileName());
    }
    EdtDeviceNum->SetText(texts[0]);
    EdtTestUser->SetText(texts[1]);
    EdtTestAdd->SetText(texts[2]);
    giCommPort = port;
    giBaudRate = rate;
}

// Without the config folder nothing is written: the program keeps no folders of its own. A file that
// cannot be written loses only these settings, with a message, never the program's orderly end. A new
// file gets every value; an existing one only what differs, and is rewritten only then, so a file the
// operator laid out by hand keeps its layout while nothing changes.
void TfrmMain::WriteSettings() {
    const String fileName = SettingsFileName();
    if (!DirectoryExists(ExtractFilePath(fileName))) return;
    TOperatorTexts texts = ReadOperatorTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i]) texts[i] = FTextsAtClose[i];
    try {
        TMemIniFile ini(fileName);
        const bool fresh = !FileExists(fileName);
        bool changed = false;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i] || (!fresh && ini.ReadString(kTextSection, kTextKeys[i], "") == *texts[i])) continue;
            ini.WriteString(kTextSection, kTextKeys[i], *texts[i]);
            changed = true;
        }
        for (const auto& [key, value, fallback] :
             {std::tuple{kPortKey, giCommPort, kDefaultPort}, std::tuple{kRateKey, giBaudRate, kDefaultRate}}) {
            if (!fresh && ini.ReadInteger(kCommSection, key, fallback) == value) continue;
            ini.WriteInteger(kCommSection, key, value);
            changed = true;
        }
        if (changed) ini.UpdateFile();
    } catch (const Exception&) {
        Warn("设置文件无法保存：" + fileName);
    }
}

// --- the port

bool TfrmMain::OpenPort(String& errorText) {
    ClosePort();
    FLineFailed = false;
    try {
        SerialPort->SetPort("COM" + IntToStr(giCommPort));
        SerialPort->SetBaudRate(br9600);
        SerialPort->SetDataBits(dbEight);
        SerialPort->Parity()->SetBits(prNone);
        SerialPort->SetStopBits(sbOneStopBit);
        SerialPort->OpenConnection();
        // A command starts on an empty input queue: a pseudo-terminal keeps what the one before left unread past
        // the close (the rest of a reply on a line that failed, which no event thread read or dropped).
        PurgeComm(SerialPort->Handle(), PURGE_RXCLEAR);
        return true;
    } catch (const std::exception&) {
        errorText = "端口不存在，或端口已被打开。";
        return false;
    }
}

// The close finishes whatever failed on its way (the purge of a device that is gone).
void TfrmMain::ClosePort() {
    if (!SerialPort->Connected()) return;
    try {
        SerialPort->CloseConnection();
    } catch (const std::exception&) {
    }
}

// Runs one call on the line; a failure marks the line failed instead of reaching the operator as the system's
// error text. Calls on a line already failed are not made.
template <class TCall>
void TfrmMain::OnTheLine(TCall call) {
    if (FLineFailed || !SerialPort->Connected()) {
        FLineFailed = true;
        return;
    }
    try {
        call();
    } catch (const std::exception&) {
        FLineFailed = true;
    }
}

void TfrmMain::SendBytes(const TBuffer& bytes, Integer count) {
    OnTheLine([&] {
        const String text(reinterpret_cast<const char*>(bytes.data()), size_t(count));
        TSerialTransferRecord* record = nullptr;
        NewOverlappedRecord(record);
        TScopeExit release([&] { FreeOverlappedRecord(record); });
        SerialPort->BeginWriteText(text, record);
        SerialPort->WaitForTransfer(record);
    });
}

void TfrmMain::SerialPortRxChar(TObject*, Integer count) {
    OnTheLine([&] {
        String text;
        SerialPort->ReadText(text, count);
        Protocol().AddReceived(TBuffer(text.begin(), text.end()));
    });
}

// The port's event thread ends when its own reading of an event fails (the device gone between the event and
// its delivery): no byte comes through it any more, so the line counts as failed.
bool TfrmMain::LineFailed() {
    const TSerialThread* events = SerialPort->EventThread();
    if (events && events->Finished() && events->FatalException()) FLineFailed = true;
    return FLineFailed;
}

bool TfrmMain::WaitForReply(Cardinal limit, const std::function<bool()>& abandoned) {
    const Cardinal start = Services().TickCount();
    while (Services().TickCount() - start < limit && Protocol().Status == rsWaiting && !LineFailed() &&
           !(abandoned && abandoned())) {
        PumpMessages();
        TakeQueuedInput();
    }
    return Protocol().Status == rsComplete;
}

// The received-characters event can come tens of milliseconds after the bytes (seen under Wine), so the waits
// also read what the port holds; the event then finds the queue empty and stays silent. A line pulled out
// shows here at once, where the event thread's waits only fail.
void TfrmMain::TakeQueuedInput() {
    if (!SerialPort->Connected() || Protocol().Status != rsWaiting) return;
    OnTheLine([&] {
        if (const Integer count = SerialPort->QueuedInputCount(); count > 0) SerialPortRxChar(SerialPort, count);
    });
}

// --- tool-bar commands

void TfrmMain::EnableInstrumentCommands(bool enabled) {
    btnDeleteMachine->SetEnabled(enabled);
    btnUpLoad->SetEnabled(enabled);
    btnTest->SetEnabled(enabled);
    btnSave->SetEnabled(enabled);
}

void TfrmMain::actConnectExecute(TObject*) {
    if (!FBusy) ConnectDevice();
}

void TfrmMain::ConnectDevice() {
    String error;
    if (!OpenPort(error)) {
        Warn(error);
        return;
    }
    TPortCloser closer(this);
    TLandingResistance& protocol = Protocol();
    protocol.ClearBuffer();
    protocol.Expect(rkHandshake);
    SendBytes(HandshakeCommand(), 1);
    if (!WaitForReply(kReplyLimit)) {
        protocol.Expect(rkNone);
        StatusBar1->Panels()->Items(0)->SetText(kDisconnected);
        Warn(kDisconnected);
        return;
    }
    protocol.ClearBuffer();
    protocol.Expect(rkSettings);
    SendBytes(SettingsCommand(), 1);
    if (!WaitForReply(kReplyLimit)) {
        EnableInstrumentCommands(false);
        protocol.Expect(rkNone);
        StatusBar1->Panels()->Items(0)->SetText(kDisconnected);
        Warn(kDisconnected);
        return;
    }
    EnableInstrumentCommands(true);
    StatusBar1->Panels()->Items(0)->SetText("已连接");
    TStrings* steps = cbbCurrentStep->Properties()->Items();
    if (protocol.StepChoice == 0) {
        steps->Clear();
        steps->Add("30A");
        cbbCurrentStep->SetLookupItemIndex(0);
    } else if (protocol.StepChoice == 1) {
        steps->Clear();
        steps->Add("30A");
        steps->Add("50A");
        cbbCurrentStep->SetLookupItemIndex(protocol.CurrentStep != 0 ? 1 : 0);
    }
    const auto channels = Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        const double length = protocol.Lengths[i];
        SetLengthValue(channels[i].Length, length > 0 && length <= 99.99 ? length : 0);
        channels[i].Check->SetChecked((protocol.ChannelMask >> i) & 1);
    }
    SelectArea(protocol.AreaIndex >= 0 && protocol.AreaIndex <= 7 ? protocol.AreaIndex : 0);
}

void TfrmMain::actUploadExecute(TObject*) {
    if (FBusy) return;
    String error;
    if (!OpenPort(error)) {
        Warn(error);
        return;
    }
    bool complete;
    {
        TPortCloser closer(this);
        Protocol().ClearBuffer();
        Protocol().Expect(rkRecordCount);
        SendBytes(RecordCountCommand(), 1);
        complete = WaitForReply(kReplyLimit);
    }
    if (!complete) {
        Warn(kCommFailed);
        return;
    }
    if (Protocol().StoredCount == 0) {
        Warn("测试仪无历史数据！");
        return;
    }
    if (RecordWindows().ShowHistory) RecordWindows().ShowHistory(this, Protocol().StoredCount);
}

// The clear command has no reply, so all the program knows is that it went out; that is all it says. The
// port is closed before the message, as after every command.
void TfrmMain::actClearExecute(TObject*) {
    if (FBusy) return;
    if (AppMessageBox("您确定要清空仪器数据吗？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    String error;
    if (!OpenPort(error)) {
        Warn(error);
        return;
    }
    TPortCloser closer(this);
    TLandingResistance& protocol = Protocol();
    protocol.ClearBuffer();
    protocol.Expect(rkClear);
    SendBytes(ClearCommand(), 1);
    DrainOutput();
    if (FLineFailed) {
        Warn(kCommFailed);
        return;
    }
    ClosePort();
    Inform("清空命令已发送！");
}

void TfrmMain::actSettingExecute(TObject*) {
    if (FBusy) return;
    std::unique_ptr<TFrmSetComm> dialog(New<TFrmSetComm>(Application));
    dialog->ShowModal();
}

void TfrmMain::btnQueryClick(TObject*) {
    if (!FBusy && RecordWindows().ShowQuery) RecordWindows().ShowQuery(this);
}

void TfrmMain::btnDeleteHistoryClick(TObject*) {
    if (!FBusy && RecordWindows().ShowClearRecords) RecordWindows().ShowClearRecords(this);
}

void TfrmMain::actCloseExecute(TObject*) {
    if (!FBusy) Close();
}

// --- test inputs and display

std::array<TChannelControls, 4> TfrmMain::Channels() const {
    return {{{chkRae, edtLae, edtRae, lblDZA, edtDZLA, lblDZLA},
             {chkRbe, edtLbe, edtRbe, lblDZB, edtDZLB, lblDZLB},
             {chkRce, edtLce, edtRce, lblDZC, edtDZLC, lblDZLC},
             {chkRde, edtLde, edtRde, lblDZD, edtDZLD, lblDZLD}}};
}

double TfrmMain::LengthValue(TkvCurrencyEdit* edit) { return edit->Value(); }

// The edit value itself, not the shown text: "0.00" may stand for 0.001, which is out of range, not 0. A
// text value is a number only when it reads as one; Null and an empty text are 0.
bool TfrmMain::ReadLengthValue(TkvCurrencyEdit* edit, double& metres) {
    const Variant value = edit->EditValue();
    const TVarType type = VarType(value) & varTypeMask;
    metres = 0;
    if (type != varString && type != varOleStr) {
        metres = edit->Value();
        return true;
    }
    const String text = Trim(VarToStr(value));
    return text.empty() || TextToNumber(text, metres);
}

void TfrmMain::SetLengthValue(TkvCurrencyEdit* edit, double value) { edit->WriteEditValue(Variant(Single(value))); }

void TfrmMain::SelectLengthText(TObject* sender) {
    if (auto* edit = dynamic_cast<TkvCurrencyEdit*>(sender)) edit->SelectAll();
}

void TfrmMain::edtLaeMouseDown(TObject* sender, TMouseButton, TShiftState, Integer, Integer) {
    SelectLengthText(sender);
}
void TfrmMain::edtLbeMouseDown(TObject* sender, TMouseButton, TShiftState, Integer, Integer) {
    SelectLengthText(sender);
}
void TfrmMain::edtLceMouseDown(TObject* sender, TMouseButton, TShiftState, Integer, Integer) {
    SelectLengthText(sender);
}
void TfrmMain::edtLdeMouseDown(TObject* sender, TMouseButton, TShiftState, Integer, Integer) {
    SelectLengthText(sender);
}

// Read-only, not greyed: the operator still reads what the running test was started with.
void TfrmMain::SetInputsReadOnly(bool readOnly) {
    for (TkvComboBox* combo : {cbbCurrentStep, cbbTestTime, cbbArea})
        combo->Properties()->WriteReadOnly(readOnly);
    for (const TChannelControls& channel : Channels()) {
        channel.Check->Properties()->WriteReadOnly(readOnly);
        channel.Length->Properties()->WriteReadOnly(readOnly);
    }
}

void TfrmMain::ClearDisplay() {
    for (const TChannelControls& channel : Channels()) {
        channel.Resistance->SetText("");
        channel.Resistivity->SetText("");
        channel.ResistanceUnit->SetCaption("");
        channel.ResistivityUnit->SetCaption("");
    }
}

void TfrmMain::ShowTestButton(bool running) {
    btnTest->SetCaption(running ? kStopCaption : kTestCaption);
    btnTest->SetImageIndex(running ? kImageRunning : kImageIdle);
    if (running) btnTest->SetEnabled(true);
}

void TfrmMain::ShowChannels(bool afterStop) {
    const TRecvFA& frame = *Protocol().TestFrame;
    const auto channels = Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        const TChannelControls& channel = channels[i];
        const Single r = frame.Resistance[i];
        const bool shown = channel.Check->Checked() && (afterStop ? r > 0 : r >= 0);
        if (!shown) {
            channel.Resistance->SetText("");
            channel.Resistivity->SetText("");
            if (afterStop) continue;
            channel.ResistanceUnit->SetCaption("");
            channel.ResistivityUnit->SetCaption("");
            continue;
        }
        String number, unit;
        if (SplitUnit(FormatValue(3, r), number, unit)) {
            channel.Resistance->SetText(number);
            channel.ResistanceUnit->SetCaption(unit);
        }
        const Single resistivity = Single(r / LengthValue(channel.Length));
        if (SplitUnit(FormatValue(3, resistivity), number, unit)) {
            channel.Resistivity->SetText(number);
            channel.ResistivityUnit->SetCaption(unit + "/m");
        }
    }
}

void TfrmMain::cbbAreaChange(TObject*) {
    const Integer index = cbbArea->GetLookupItemIndex();
    if (index >= 0 && index < Integer(kAreaLimits.size())) {
        lblStandard->SetCaption(kAreaLimits[size_t(index)].Standard);
        lblArea->SetRichText(AreaRtf(kAreaLimits[size_t(index)].AreaText));
    }
    lblArea->Repaint();
}

void TfrmMain::ColourResistivity(Integer channel) {
    const Integer index = cbbArea->GetLookupItemIndex();
    if (index < 0 || index >= Integer(kAreaLimits.size())) return;
    const TChannelControls controls = Channels()[size_t(channel)];  // a copy: Channels() is a temporary
    const double length = LengthValue(controls.Length);
    if (length == 0) return;
    const double resistivity = Protocol().TestFrame->Resistance[size_t(channel)] / length;
    const bool withinLimit =
        resistivity < kAreaLimits[size_t(index)].Limit && !Trim(controls.Resistivity->Text()).empty();
    controls.Resistivity->Style()->SetTextColor(withinLimit ? clBlack : clRed);
}

// --- the test run

void TfrmMain::btnTestClick(TObject*) {
    if (btnTest->Caption() == kTestCaption)
        StartTest();
    else
        StopTest();
}

Integer TfrmMain::GetTestStatus(String& text) {
    const Integer status = Protocol().TestFrame->TestStatus;
    if (status == tsWiringError) text = "接线错误！";
    if (status == tsOverRange) text = "超量程！";
    return status;
}

void TfrmMain::ShowTestWait(const String& text) {
    ShowWaitMessage(text, poDesigned, Top() + Integer(Round(Height() / 4.0 * 3.1)),
                    Left() + Integer(Round(Width() / 2.0)));
}

// Reads the four lead lengths as the boxes show them, typed or formatted; a box that holds no number, 0 or
// a length out of range refuses the test with a message saying which, so nothing else reaches the instrument.
bool TfrmMain::ReadLengths(std::array<Single, 4>& lengths) {
    const auto channels = Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        double metres = 0;
        if (!ReadLengthValue(channels[i].Length, metres)) {
            Warn("导线长度不是有效的数字！");
            return false;
        }
        if (metres == 0) {
            Warn("导线长度不能为0！");
            return false;
        }
        if (!IsLengthInRange(metres)) {
            Warn("导线长度必须在0.01到99.99米之间！");
            return false;
        }
        lengths[i] = Single(metres);
    }
    return true;
}

TBuffer TfrmMain::BuildStartCommand(const std::array<Single, 4>& lengths) {
    const String time = cbbTestTime->Text();
    FTestTime = time == kUnlimited ? kUnlimitedTime : (StrToIntDef(time, 0) & 0xFF);
    FStep = cbbCurrentStep->Text() == "50A" ? 1 : 0;
    FChannelMask = 0;
    FLengths = lengths;
    const auto channels = Channels();
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].Check->Checked()) FChannelMask |= 1 << i;
    FAreaIndex = cbbArea->GetLookupItemIndex();
    TTestParameters parameters;
    parameters.TestTime = Byte(FTestTime);
    parameters.Step = Byte(FStep);
    parameters.Lengths = FLengths;
    parameters.ChannelMask = Byte(FChannelMask);
    parameters.AreaIndex = Byte(FAreaIndex);
    return StartTestCommand(parameters);
}

void TfrmMain::StartTest() {
    std::array<Single, 4> lengths{};
    if (!ReadLengths(lengths)) return;
    if (FBusy) return;
    FBusy = true;
    try {
        String error;
        if (!OpenPort(error)) {
            // Nothing was sent: the test on screen stays as it was, and stays saveable.
            Warn(error);
        } else {
            SetInputsReadOnly(true);
            ClearDisplay();
            const TBuffer command = BuildStartCommand(lengths);
            Protocol().TestFrame->Clear();
            Protocol().ClearBuffer();
            Protocol().Expect(rkTestFrames);
            ShowTestWait("  请稍候，等待加载......");
            SendBytes(command, kStartTestSize);
            FTestEndedNormally = false;
            FTestStartTime = Services().Now();
            if (!FollowTestFrames()) StopRunningTest();
        }
    } catch (...) {
        // A start that failed on its way may have cleared the display and the last frame: what was on
        // screen is no measurement any more.
        FTestEndedNormally = false;
        if (SerialPort->Connected()) SendStopAndForget();
        FinishTest();
        throw;
    }
    FinishTest();
}

bool TfrmMain::FollowTestFrames() {
    TLandingResistance& protocol = Protocol();
    Cardinal limit = kFirstFrameLimit;
    Cardinal start = Services().TickCount();
    auto elapsedText = [&] {
        const Integer seconds = protocol.TestFrame->ElapsedSeconds;
        return "  当前载流时间为" + IntToStr(seconds / 60) + "分" + IntToStr(seconds % 60) + "秒......";
    };
    while (FBusy) {
        if (LineFailed()) {
            Warn(kTestFailed);
            return true;
        }
        if (Services().TickCount() - start > limit) {
            SendStopAndForget();
            Warn(kTestFailed);
            return true;
        }
        PumpMessages();
        TakeQueuedInput();
        if (protocol.Status != rsComplete) continue;
        if (limit == kFirstFrameLimit) {
            ShowTestButton(true);
            limit = kFrameGapLimit;
        }
        start = Services().TickCount();
        protocol.Expect(rkTestFrames);
        String text;
        const Integer status = GetTestStatus(text);
        if (status == tsWiringError || status == tsOverRange) {
            SendStopAndForget();
            Warn(text);
            return true;
        }
        if (status != tsRunning && status != tsFinished) {
            SendStopAndForget();
            Warn(kTestFailed);
            return true;
        }
        ShowChannels(false);
        ShowTestWait(elapsedText());
        if (status == tsFinished) {
            FTestEndedNormally = true;
            // The final values stay in view for a second; nothing else may happen meanwhile.
            Sleep(1000);
            return true;
        }
    }
    return false;
}

// A line that failed takes no stop: the failure is reported anyway.
void TfrmMain::SendStopAndForget() {
    Protocol().Expect(rkNone);
    if (FLineFailed) return;
    SendBytes(StopCommand(), 1);
    DrainOutput();
}

// A command that expects no reply must have left the line before the port closes: closing aborts the
// port's transfers, and on some drivers (Wine's on a pseudo-terminal among them) that drops bytes the
// write had already handed over, so the command would be reported as sent but never arrive.
void TfrmMain::DrainOutput() {
    if (FLineFailed) return;
    FlushFileBuffers(SerialPort->Handle());
    Sleep(kDrainTime);
}

void TfrmMain::StopRunningTest() {
    Protocol().Expect(rkStop);
    SendBytes(StopCommand(), 1);
    if (!WaitForReply(kStopLimit)) {
        Warn(kCommFailed);
        return;
    }
    FTestEndedNormally = true;
    ShowTestButton(false);
    ShowChannels(true);
}

void TfrmMain::FinishTest() {
    if (FBusy) ShowTestButton(false);
    FBusy = false;
    CloseWaitMessage();
    SetInputsReadOnly(false);
    ClosePort();
}

void TfrmMain::StopTest() {
    if (FBusy) {
        FBusy = false;
        return;
    }
    String error;
    if (!OpenPort(error)) {
        Warn(error);
        return;
    }
    TPortCloser closer(this);
    Protocol().ClearBuffer();
    Protocol().Expect(rkStop);
    SendBytes(StopCommand(), 1);
    if (!WaitForReply(kReplyLimit)) {
        Warn(kCommFailed);
        return;
    }
    FTestEndedNormally = true;
    ShowTestButton(false);
}

// --- saving

void TfrmMain::btnSaveClick(TObject*) {
    if (FBusy) return;
    if (FTestStartTime == 0) {
        Warn("请先测试！！");
        return;
    }
    if (FTestStartTime == FLastSavedTime) {
        Warn("已经保存过一次！");
        return;
    }
    // Values of a test that failed or was never confirmed stopped are no measurement.
    if (!FTestEndedNormally) {
        Warn("测试未正常结束，不能保存！");
        return;
    }
    const TRecvFA& frame = *Protocol().TestFrame;
    for (size_t i = 0; i < 4; ++i) {
        if (!((FChannelMask >> i) & 1) || frame.Resistance[i] >= 0) continue;
        Warn("需要测试的导线尚未获取到数据！");
        return;
    }
    // A channel outside the mask was not measured: it stores no value. The lengths sent are never 0.
    auto resistivity = [&](size_t i) {
        return (FChannelMask >> i) & 1 ? frame.Resistance[i] / FLengths[i] : std::numeric_limits<Single>::quiet_NaN();
    };
    TLandingTestInfoRecord record;
    record.LT_ID = FTestInfo->GetNewID();
    record.LT_Time = FormatDateTime("yyyy-mm-dd hh\":\"nn", FTestStartTime) + ":00";
    record.DeviceNO = Trim(EdtDeviceNum->Text());
    record.TestAdd = Trim(EdtTestAdd->Text());
    record.TestPerson = Trim(EdtTestUser->Text());
    record.Shift = FStep;
    record.LoadTime = FTestTime;
    record.LineArea = FAreaIndex;
    record.TestLine = FChannelMask;
    record.ResistivityA = resistivity(0);
    record.ResistivityB = resistivity(1);
    record.ResistivityC = resistivity(2);
    record.ResistivityD = resistivity(3);
    record.LenA = FLengths[0];
    record.LenB = FLengths[1];
    record.LenC = FLengths[2];
    record.LenD = FLengths[3];
    String error;
    if (FTestInfo->Insert(record, error)) {
        ShowError(error);
        return;
    }
    Inform("保存成功！");
    FLastSavedTime = FTestStartTime;
}
