// The main window through the real serial path to the simulated instruments of sims.sh: connecting, the
// instrument commands, a whole test run with its display, colouring and saving, a silent instrument, a
// stop during a test; and, without the instrument, the settings file, the limits and the colouring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/tests/AppWindowsTest.h"
#include "app/uDM.h"
#include "app/uInstrumentFrames.h"
#include "app/uWaitForm.h"
#include "editors/controls/kvCheckBox.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "editors/controls/kvTextEdit.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "skin/forms/WndSkinCaption.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"

String TRecordingServices::BoxLog() const {
    String log;
    for (const TMessageBoxRequest& box : Boxes)
        log += box.Text + "|" + std::to_string(box.Icon()) + ";";
    return log;
}

Integer SimulatorPort(TSimulator simulator) { return std::atoi(std::getenv("HX_SIM_FIRST_PORT")) + simulator; }

void ClickButton(TWinControl* button) {
    const LPARAM centre = MAKELPARAM(button->ClientWidth() / 2, button->ClientHeight() / 2);
    SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(button->Handle(), WM_LBUTTONUP, 0, centre);
}

void ClickToolButton(TToolButton* button) {
    const HWND bar = button->Parent()->Handle();
    const LPARAM centre = MAKELPARAM(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(bar, WM_LBUTTONUP, 0, centre);
}

POINT ScreenCentre(TControl* control) {
    return control->ClientToScreen(POINT{control->Width() / 2, control->Height() / 2});
}

std::vector<COLORREF> DrawnPixels(TControl* control, const RECT& rect) {
    TWinControl* windowed = dynamic_cast<TWinControl*>(control);
    const HWND top = GetAncestor(windowed ? windowed->Handle() : control->Parent()->Handle(), GA_ROOT);
    RECT frame{};
    GetWindowRect(top, &frame);
    const POINT origin = control->ClientToScreen(POINT{rect.left, rect.top});
    const LONG left = origin.x - frame.left, topEdge = origin.y - frame.top;
    return WindowPixels(top, RECT{left, topEdge, left + rect.right - rect.left, topEdge + rect.bottom - rect.top});
}

Integer ImageShown(TControl* image, TCustomImageList* list) {
    const Integer width = list->Width(), height = list->Height();
    const std::vector<COLORREF> shown = DrawnPixels(image, RECT{-1, 0, width, height});
    for (Integer index = 0; index < list->Count(); ++index) {
        TBitmap drawn;
        drawn.SetSize(width, height);
        drawn.Canvas()->Brush()->SetColor(clFuchsia);
        drawn.Canvas()->FillRect(TRect{0, 0, width, height});
        list->Draw(drawn.Canvas(), 0, 0, index);
        bool same = true;
        for (Integer y = 0; y < height && same; ++y)
            for (Integer x = 0; x < width && same; ++x) {
                const TColor pixel = drawn.Canvas()->Pixels(x, y);
                const COLORREF beside = shown[size_t(y * (width + 1))];
                same = shown[size_t(y * (width + 1) + x + 1)] == (pixel == clFuchsia ? beside : COLORREF(pixel));
            }
        if (same) return index;
    }
    return -1;
}

namespace {

// The screen rectangle of the first caption button of a skinned window that is, as the skin has placed them.
RECT CaptionButtonRect(HWND window, const std::function<bool(const TWinSysButton&)>& is) {
    TWndSkinForm* skin = SkinManager() ? SkinManager()->FindFormSkin(window) : nullptr;
    if (!skin) return RECT{};
    SendMessageW(window, WM_SKIN_PAINTFRAME, 0, 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    for (Integer i = 0; i < skin->SysButtonCount(); ++i) {
        const TWinSysButton* button = skin->SysButtons(i);
        if (!button->Visible || !is(*button)) continue;
        const TRect& r = button->Rect;
        return RECT{frame.left + r.left, frame.top + r.top, frame.left + r.right, frame.top + r.bottom};
    }
    return RECT{};
}

}  // namespace

RECT CloseBoxRect(HWND window) {
    return CaptionButtonRect(window, [](const TWinSysButton& button) { return button.Element->Action == sbaClose; });
}

RECT CloseBoxRect(TCustomForm* window) { return CloseBoxRect(window->Handle()); }

RECT CaptionIconRect(TCustomForm* window) {
    return CaptionButtonRect(window->Handle(), [](const TWinSysButton& button) { return button.IsIconButton(); });
}

namespace {

std::ifstream OpenSimulatorLog(TSimulator simulator) {
    return std::ifstream(String(std::getenv("HX_SIM_STATE")) + "/sim" + std::to_string(simulator) + ".log");
}

TBuffer ReadSimulatorLog(TSimulator simulator, const char* direction) {
    std::ifstream log = OpenSimulatorLog(simulator);
    TBuffer bytes;
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        std::string stamp, kind, hex;
        fields >> stamp >> kind;
        if (kind != direction) continue;
        while (fields >> hex)
            bytes.push_back(Byte(std::stoi(hex, nullptr, 16)));
    }
    return bytes;
}

}  // namespace

TBuffer SimulatorLogged(TSimulator simulator, const char* direction, size_t atLeast) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    TBuffer bytes = ReadSimulatorLog(simulator, direction);
    while (bytes.size() < atLeast && GetTickCount64() < deadline) {
        Sleep(5);
        bytes = ReadSimulatorLog(simulator, direction);
    }
    return bytes;
}

size_t SimulatorNoted(TSimulator simulator, const char* note) {
    std::ifstream log = OpenSimulatorLog(simulator);
    size_t count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find(note) != std::string::npos;
    return count;
}

// The last byte a simulator received once it received atLeast bytes, or -1 when it received none (a failed
// connection sends nothing).
int LastReceived(TSimulator simulator, size_t atLeast) {
    const TBuffer received = SimulatorLogged(simulator, "RX", atLeast);
    return received.empty() ? -1 : received.back();
}

void MainFormTest::SetUp() {
    giCommPort = 3;
    giBaudRate = 6;
    Form = New<TfrmMain>(Application);
    Form->Show();
    Application->ProcessMessages();
}

void MainFormTest::TearDown() {
    delete Form;
    CloseWaitMessage();
}

void MainFormTest::Connect() {
    Form->actConnectExecute(Form->actConnect);
    ASSERT_EQ(Form->StatusBar1->Panels()->Items(0)->Text(), "已连接") << Services.BoxLog();
}

namespace {

const UINT kWarning = MB_ICONWARNING;

// The bytes of the last command in received that starts with head, count bytes long; empty when none.
TBuffer LastCommand(const TBuffer& received, Byte head, size_t count) {
    for (size_t i = received.size(); i-- > 0;)
        if (received[i] == head && i + count <= received.size())
            return TBuffer(received.begin() + i, received.begin() + i + count);
    return {};
}

// The number and unit a value text shows, as the display splits it.
std::pair<String, String> Split(const String& text) {
    for (const char* unit : {"mΩ", "μΩ", "Ω"}) {
        const size_t at = text.find(unit);
        if (at != String::npos) return {text.substr(0, at), unit};
    }
    return {text, ""};
}

// The simulated reading of channel n: (1.5 + 0.1 n) mΩ per metre times the length.
Single SimulatedResistance(Integer channel, Single length) { return Single((1.5 + 0.1 * channel) / 1000 * length); }

// Types into an editor as the operator does: the editor focused, its whole text selected, then the
// characters.
void Type(TkvCustomTextEdit* editor, const String& text) {
    editor->SetFocus();
    const HWND inner = editor->GetInnerEdit()->GetControl()->Handle();
    SendMessageW(inner, EM_SETSEL, 0, -1);
    for (wchar_t c : AnsiToWide(text))
        SendMessageW(inner, WM_CHAR, WPARAM(c), 0);
}

TEST_F(MainFormTest, StartsDisconnectedWithTheInstrumentCommandsDisabled) {
    EXPECT_EQ(Form->Caption(), "接地成组测试仪1.0");
    EXPECT_EQ(Form->StatusBar1->Panels()->Items(0)->Text(), "设备已断开！");
    for (TControl* control :
         std::initializer_list<TControl*>{Form->btnUpLoad, Form->btnDeleteMachine, Form->btnTest, Form->btnSave})
        EXPECT_FALSE(control->Enabled()) << control->Name();
    EXPECT_EQ(Form->cbbTestTime->Properties()->Items()->Count(), 53);
    EXPECT_EQ(Form->cbbTestTime->Properties()->Items()->Strings(52), "不限时间");
    EXPECT_EQ(Form->cbbTestTime->Text(), "10");
    EXPECT_EQ(Form->edtLce->Text(), "8.00");
    EXPECT_TRUE(Form->chkRde->Checked());
    EXPECT_EQ(Form->cbbArea->GetLookupItemIndex(), 0);
    EXPECT_EQ(Form->lblStandard->Caption(), "标准：1.98mΩ/m") << "the labels match the selection at once";
    EXPECT_EQ(Form->lblArea->RichText(), AreaRtf("S: 10mm"));
    EXPECT_EQ(Form->actlst->ActionCount(), 5);
    EXPECT_EQ(Form->btnUpLoad->Caption(), "上传仪器数据");
    EXPECT_EQ(Form->btnConnect->Caption(), "连接设备");
}

TEST_F(MainFormTest, ConnectFillsTheInputsFromTheInstrumentsSettings) {
    UsePort(simNormal);
    // The simulator reports the parameters of the last test it was sent.
    TTestParameters last;
    last.Step = 1;
    last.Lengths = {0, 100, 99.99f, 5};
    last.ChannelMask = 0b0101;
    last.AreaIndex = 9;
    String error;
    const size_t sent = SimulatorLogged(simNormal, "TX").size();
    ASSERT_TRUE(Form->OpenPort(error));
    Form->SendBytes(StartTestCommand(last), kStartTestSize);
    Form->SendBytes(StopCommand(), 1);
    EXPECT_EQ(SimulatorLogged(simNormal, "TX", sent + 1).back(), kCmdStop) << "the stop is answered";
    Form->ClosePort();
    Form->SelectArea(5);

    Connect();
    EXPECT_EQ(Form->cbbCurrentStep->Properties()->Items()->Count(), 2);
    EXPECT_EQ(Form->cbbCurrentStep->Text(), "50A");
    EXPECT_EQ(Form->edtLae->Text(), "0.00");
    EXPECT_EQ(Form->edtLbe->Text(), "0.00");
    EXPECT_EQ(Form->edtLce->Text(), "99.99");
    EXPECT_EQ(Form->edtLde->Text(), "5.00");
    EXPECT_TRUE(Form->chkRae->Checked());
    EXPECT_FALSE(Form->chkRbe->Checked());
    EXPECT_TRUE(Form->chkRce->Checked());
    EXPECT_FALSE(Form->chkRde->Checked());
    EXPECT_EQ(Form->cbbArea->GetLookupItemIndex(), 0) << "an index beyond 7 selects the first entry";
    EXPECT_EQ(Form->lblStandard->Caption(), "标准：1.98mΩ/m") << "the labels follow the selection";
    EXPECT_TRUE(Form->btnTest->Enabled());
    EXPECT_TRUE(Form->btnUpLoad->Enabled());
    EXPECT_FALSE(Form->SerialPort->Connected());
    EXPECT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
}

// A wait reads the port itself: a reply counts even when its received-characters event never comes.
TEST_F(MainFormTest, AWaitTakesTheReplyWithoutTheReceiveEvent) {
    UsePort(simNormal);
    Form->SerialPort->OnRxChar = nullptr;
    Connect();
    EXPECT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
}

TEST_F(MainFormTest, WrongHandshakeReportsTheDeviceDisconnected) {
    UsePort(simWrongHandshake);
    Form->actConnectExecute(Form->actConnect);
    EXPECT_EQ(Services.BoxLog(), "设备已断开！|" + std::to_string(kWarning) + ";");
    EXPECT_EQ(Form->StatusBar1->Panels()->Items(0)->Text(), "设备已断开！");
    EXPECT_FALSE(Form->btnTest->Enabled()) << "a failed handshake leaves the commands as they were";
    EXPECT_FALSE(Form->SerialPort->Connected());
}

TEST_F(MainFormTest, MissingPortIsReported) {
    giCommPort = 99;
    Form->actConnectExecute(Form->actConnect);
    EXPECT_EQ(Services.BoxLog(), "端口不存在，或端口已被打开。|" + std::to_string(kWarning) + ";");
}

TEST_F(MainFormTest, ClearAsksFirstAndThenSendsOnlyTheClearCommand) {
    UsePort(simNormal);
    const size_t before = SimulatorLogged(simNormal).size();
    Services.Answer = IDNO;
    Form->actClearExecute(Form->actClear);

    Services.Answer = IDYES;
    Form->actClearExecute(Form->actClear);
    EXPECT_FALSE(Form->SerialPort->Connected());
    // The upload's answered request follows on the line, so the log then holds all the clear sent.
    Services.Answer = IDOK;
    Form->actUploadExecute(Form->actUpload);
    const TBuffer received = SimulatorLogged(simNormal, "RX", before + 2);
    ASSERT_EQ(received.size(), before + 2);
    EXPECT_EQ(received[before], kCmdClear) << "nothing but the clear command";
    EXPECT_EQ(received[before + 1], kCmdRecordCount);
    EXPECT_EQ(Services.BoxLog(), "您确定要清空仪器数据吗？|" + std::to_string(MB_ICONQUESTION) +
                                     ";您确定要清空仪器数据吗？|" + std::to_string(MB_ICONQUESTION) +
                                     ";清空命令已发送！|0;测试仪无历史数据！|" + std::to_string(kWarning) + ";");
}

// Three running frames and a finishing one: the last values with their units and colours, the elapsed
// time in the wait window, the exact start command, the window editable again; then saving once.
TEST_F(MainFormTest, TestRunShowsTheLastFrameAndSavesOnce) {
    UsePort(simNormal);
    Connect();
    Form->cbbTestTime->SetLookupItemIndex(Form->cbbTestTime->Properties()->Items()->Count() - 1);
    Form->cbbCurrentStep->SetLookupItemIndex(0);
    Form->SelectArea(0);
    Form->edtDZLD->SetText("1.0");
    const std::array<Single, 4> lengths{8, 12.5f, 3, 8};
    const auto channels = Form->Channels();
    for (size_t i = 0; i < 4; ++i) {
        TfrmMain::SetLengthValue(channels[i].Length, lengths[i]);
        channels[i].Check->SetChecked(i != 3);
    }
    String lastWait;
    TTick watch(50, [&] {
        if (WaitWindow) lastWait = WaitWindow->lblMessage->Caption();
    });
    Form->btnTestClick(Form->btnTest);

    EXPECT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
    EXPECT_EQ(lastWait.find("  当前载流时间为0分"), 0u) << lastWait;
    TTestParameters sent;
    sent.TestTime = kUnlimitedTime;
    sent.Step = 0;
    sent.Lengths = lengths;
    sent.ChannelMask = 0b0111;
    sent.AreaIndex = 0;
    EXPECT_EQ(LastCommand(SimulatorLogged(simNormal), kCmdStartTest, kStartTestSize), StartTestCommand(sent));
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Single r = SimulatedResistance(Integer(i), lengths[i]);
        EXPECT_EQ(channels[i].Resistance->Text(), Split(FormatValue(3, r)).first);
        EXPECT_EQ(channels[i].ResistanceUnit->Caption(), Split(FormatValue(3, r)).second);
        EXPECT_EQ(channels[i].Resistivity->Text(), Split(FormatValue(3, Single(r / lengths[i]))).first);
        EXPECT_EQ(channels[i].ResistivityUnit->Caption(), "mΩ/m");
        EXPECT_EQ(channels[i].Resistivity->Style()->TextColor(), clBlack) << "below 1.98 mΩ/m";
    }
    EXPECT_EQ(Form->edtDZLD->Text(), "");
    EXPECT_EQ(Form->lblDZLD->Caption(), "");
    EXPECT_EQ(Form->edtDZLD->Style()->TextColor(), clRed) << "an emptied box is red";
    EXPECT_FALSE(Form->Busy());
    EXPECT_FALSE(Form->SerialPort->Connected());
    EXPECT_EQ(WaitWindow, nullptr);
    EXPECT_EQ(Form->btnTest->Caption(), "测试");
    EXPECT_EQ(Form->btnTest->ImageIndex(), 16);
    EXPECT_FALSE(Form->cbbArea->Properties()->ReadReadOnly());
    EXPECT_FALSE(Form->edtLae->Properties()->ReadReadOnly());

    Form->EdtDeviceNum->SetText(" A01 ");
    Form->btnSaveClick(Form->btnSave);
    Form->btnSaveClick(Form->btnSave);
    EXPECT_EQ(Services.BoxLog(), "保存成功！|0;已经保存过一次！|" + std::to_string(kWarning) + ";");
    TLandingTestInfo table(0);
    table.OpenAll();
    ASSERT_EQ(table.RecordCount(), 1);
    const auto record = table.GetRecord();
    EXPECT_EQ(record->LT_Time, FormatDateTime("yyyy-mm-dd hh\":\"nn", Form->TestStartTime()) + ":00");
    EXPECT_EQ(record->LT_Time.size(), 19u);
    EXPECT_EQ(record->DeviceNO, "A01");
    EXPECT_EQ(record->LoadTime, 170);
    EXPECT_EQ(record->TestLine, 7);
    EXPECT_FLOAT_EQ(record->LenB, 12.5f);
    EXPECT_NEAR(record->ResistivityB, 0.0016, 1e-6);
    EXPECT_TRUE(std::isnan(record->ResistivityD)) << "a channel outside the mask stores no value";
}

TEST_F(MainFormTest, SilenceAfterTheFirstFrameStopsTheInstrumentAndFails) {
    UsePort(simFallsSilent);
    Connect();
    const size_t before = SimulatorLogged(simFallsSilent).size();
    const Cardinal start = GetTickCount();
    Form->btnTestClick(Form->btnTest);
    const Cardinal elapsed = GetTickCount() - start;

    EXPECT_GT(elapsed, 3500u);
    EXPECT_EQ(Services.BoxLog(), "通讯失败,测试中断！|" + std::to_string(kWarning) + ";");
    const TBuffer received = SimulatorLogged(simFallsSilent, "RX", before + kStartTestSize + 1);
    ASSERT_EQ(received.size(), before + kStartTestSize + 1);
    EXPECT_EQ(received.back(), kCmdStop) << "the instrument is told to stop its current";
    EXPECT_FALSE(Form->edtRae->Text().empty()) << "the first frame's values stay";
    EXPECT_EQ(Form->btnTest->Caption(), "测试");
    EXPECT_FALSE(Form->SerialPort->Connected());
}

TEST_F(MainFormTest, StopDuringATestSendsTheStopCommandAndRestoresTheButton) {
    UsePort(simLongTest);
    Connect();
    const size_t before = SimulatorLogged(simLongTest).size();
    TTick stopper(100, [&] {
        if (Form->btnTest->Caption() != "中断") return;
        EXPECT_EQ(Form->btnTest->ImageIndex(), 14);
        EXPECT_TRUE(Form->Busy());
        stopper.Stop();
        Form->btnTestClick(Form->btnTest);
    });
    Form->btnTestClick(Form->btnTest);

    EXPECT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
    EXPECT_EQ(LastReceived(simLongTest, before + kStartTestSize + 1), kCmdStop);
    EXPECT_EQ(Form->btnTest->Caption(), "测试");
    EXPECT_EQ(Form->btnTest->ImageIndex(), 16);
    EXPECT_EQ(Form->lblDZLA->Caption(), "mΩ/m") << "units after a stop as after a finished test";
    EXPECT_FALSE(Form->Busy());
    EXPECT_FALSE(Form->SerialPort->Connected());
}

// Only 0.01 m to 99.99 m reaches the instrument; each refusal says what is wrong, also for an unchecked
// channel, and nothing is sent.
TEST_F(MainFormTest, ALengthOutsideItsRangeRefusesToStart) {
    UsePort(simNormal);
    struct TCase {
        Variant Value;
        const char* Box;
    };
    const String zero = "导线长度不能为0！|" + std::to_string(kWarning) + ";";
    const String range = "导线长度必须在0.01到99.99米之间！|" + std::to_string(kWarning) + ";";
    const String noNumber = "导线长度不是有效的数字！|" + std::to_string(kWarning) + ";";
    const TCase cases[] = {
        {Variant(Integer(0)), zero.c_str()},          {Null, zero.c_str()},
        {Variant(999999.0), range.c_str()},           {Variant(1e30), range.c_str()},
        {Variant(150.0), range.c_str()},              {Variant(0.001), range.c_str()},
        {Variant(-5.0), range.c_str()},               {Variant(String("abc")), noNumber.c_str()},
    };
    Form->chkRbe->SetChecked(false);
    const size_t before = SimulatorLogged(simNormal).size();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Box);
        Services.Boxes.clear();
        Form->edtLbe->WriteEditValue(c.Value);
        Form->btnTestClick(Form->btnTest);
        EXPECT_EQ(Services.BoxLog(), c.Box);
        EXPECT_FALSE(Form->Busy());
    }
    EXPECT_EQ(SimulatorLogged(simNormal).size(), before);
}

// Typed into the box, a length outside the range is refused when Enter validates it.
TEST_F(MainFormTest, ALengthBoxChecksItsRangeOnEnter) {
    Form->edtLae->SetFocus();
    Form->edtLae->SelectAll();
    for (char c : String("150"))
        SendMessageW(Form->edtLae->GetInnerEdit()->GetControl()->Handle(), WM_CHAR, WPARAM(c), 0);
    SendMessageW(Form->edtLae->GetInnerEdit()->GetControl()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Application->ProcessMessages();
    EXPECT_EQ(Form->edtLae->Value(), 8) << "the value out of range is not taken";
}

TEST_F(MainFormTest, SaveBeforeAnyTestAsksForOne) {
    Form->btnSaveClick(Form->btnSave);
    EXPECT_EQ(Services.BoxLog(), "请先测试！！|" + std::to_string(kWarning) + ";");
}

TEST_F(MainFormTest, ClosingIsRefusedWhileATestRuns) {
    bool canClose = true;
    Form->FormCloseQuery(Form, canClose);
    EXPECT_TRUE(canClose);
    UsePort(simLongTest);
    TTick closer(100, [&] {
        if (Form->btnTest->Caption() != "中断") return;
        closer.Stop();
        SendMessageW(Form->Handle(), WM_CLOSE, 0, 0);
        Form->actCloseExecute(Form->actClose);
        EXPECT_TRUE(IsWindowVisible(Form->Handle()));
        Form->btnTestClick(Form->btnTest);
    });
    Form->btnTestClick(Form->btnTest);
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));
}

// A wiring error ends the test abnormally: the instrument is told to stop, and the test cannot be saved.
TEST_F(MainFormTest, AnAbnormalEndStopsTheInstrumentAndCannotBeSaved) {
    UsePort(simWiringError);
    Connect();
    const size_t before = SimulatorLogged(simWiringError).size();
    Form->btnTestClick(Form->btnTest);
    EXPECT_EQ(Services.BoxLog(), "接线错误！|" + std::to_string(kWarning) + ";");
    EXPECT_EQ(LastReceived(simWiringError, before + kStartTestSize + 1), kCmdStop);
    Services.Boxes.clear();
    Form->btnSaveClick(Form->btnSave);
    EXPECT_EQ(Services.BoxLog(), "测试未正常结束，不能保存！|" + std::to_string(kWarning) + ";");
}

// A start whose port cannot be opened sends nothing: the finished test on screen stays, and stays saveable.
TEST_F(MainFormTest, AFailedStartKeepsAFinishedTestSaveable) {
    UsePort(simNormal);
    Connect();
    ClickButton(Form->btnTest);
    ASSERT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
    const String shown = Form->edtRae->Text();
    const TDateTime started = Form->TestStartTime();

    giCommPort = 99;  // the adapter pulled out
    ClickButton(Form->btnTest);
    EXPECT_EQ(Services.BoxLog(), "端口不存在，或端口已被打开。|" + std::to_string(kWarning) + ";");
    EXPECT_EQ(Form->edtRae->Text(), shown);
    Services.Boxes.clear();
    TLandingTestInfo table(0);
    table.OpenAll();
    const Integer before = table.RecordCount();
    ClickButton(Form->btnSave);
    EXPECT_EQ(Services.BoxLog(), "保存成功！|0;");
    table.OpenAll();
    ASSERT_EQ(table.RecordCount(), before + 1);
    for (Integer i = 0; i < before; ++i)
        table.Next();
    const auto record = table.GetRecord();
    EXPECT_EQ(record->LT_Time, FormatDateTime("yyyy-mm-dd hh\":\"nn", started) + ":00");
    EXPECT_NEAR(record->ResistivityA, 0.0015, 1e-6);
    Integer rows = 0;
    DM->ExecSQL(AnsiToWide("delete from LandingTestInfo where LT_ID = " + IntToStr(record->LT_ID)), rows);
}

// Values a single holds only approximately show as the instrument sent them: 12.5 m at 1.6 mΩ/m is 20 mΩ
// (the single 0.0199999995...), not the 19.99 its digits would cut to.
TEST_F(MainFormTest, TheDisplayShowsValuesASingleHoldsOnlyApproximately) {
    UsePort(simNormal);
    Connect();
    struct TCase {
        const char* Length;
        const char* Resistance;
        const char* Resistivity;
    };
    const TCase cases[] = {
        {"10", "15.00", "1.500"}, {"12.5", "20.00", "1.600"}, {"30", "51.00", "1.700"}, {"1", "1.800", "1.800"}};
    const auto channels = Form->Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        channels[i].Check->SetChecked(true);  // the instrument reports the channels of its last test
        Type(channels[i].Length, cases[i].Length);
        SendMessageW(channels[i].Length->GetInnerEdit()->GetControl()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    }
    ClickButton(Form->btnTest);
    ASSERT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
    for (size_t i = 0; i < channels.size(); ++i) {
        SCOPED_TRACE(cases[i].Length);
        EXPECT_EQ(channels[i].Resistance->Text(), cases[i].Resistance);
        EXPECT_EQ(channels[i].ResistanceUnit->Caption(), "mΩ");
        EXPECT_EQ(channels[i].Resistivity->Text(), cases[i].Resistivity);
        EXPECT_EQ(channels[i].ResistivityUnit->Caption(), "mΩ/m");
    }
}

// The application destroys the main window at the program's end, after the window closed, when its inputs
// no longer stand: the texts written are those the inputs held at the close. A window destroyed without a
// close has none to give, and the file keeps its own; the port, which it still knows, is written.
TEST_F(MainFormTest, TheSettingsWrittenAtTheEndAreThoseOfTheClose) {
    struct TCase {
        const char* Name;
        bool Closed;
        const char* Device;
        const char* Tester;
    };
    const TCase cases[] = {{"closed", true, "B02", "张三"}, {"never closed", false, "A01", "LS"}};
    std::filesystem::create_directories(Folder / "config");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(Folder / "config" / "SystemFile.ini", std::ios::binary)
            << "[RestParam]\r\nstrDevice=A01\r\nstrTestUser=LS\r\nstrTestAdd=XC\r\n";
        {
            TComponent application(nullptr);  // stands for the application object, the window's owner
            TfrmMain* form = New<TfrmMain>(&application);
            form->Show();
            Type(form->EdtDeviceNum, "B02");
            Type(form->EdtTestUser, "张三");
            giCommPort = 5;
            if (c.Closed) SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
        }
        TMemIniFile ini(SettingsFileName());
        EXPECT_EQ(ini.ReadString("RestParam", "strDevice", ""), c.Device);
        EXPECT_EQ(ini.ReadString("RestParam", "strTestUser", ""), c.Tester);
        EXPECT_EQ(ini.ReadString("RestParam", "strTestAdd", ""), "XC");
        EXPECT_EQ(ini.ReadInteger("Communication", "giCommPort", 0), 5);
    }
}

// --- without the instrument

TEST_F(MainFormTest, LimitsAndCrossSectionLabelsFollowTheSelection) {
    Form->cbbArea->SetLookupItemIndex(7);
    Form->cbbAreaChange(Form->cbbArea);
    EXPECT_EQ(Form->lblStandard->Caption(), "标准：0.16mΩ/m");
    EXPECT_EQ(Form->lblArea->RichText(), AreaRtf("S: 120mm"));
    EXPECT_NE(AreaRtf("S: 120mm").find("S: 120mm\\'b2\\f1\\fs16\\par }"), String::npos);
}

TEST_F(MainFormTest, ResistivityColourAgainstTheLimitOfTheSelectedCrossSection) {
    struct TCase {
        Integer Area;
        const char* Text;
        TColor Expected;
    };
    const TCase cases[] = {
        {1, "1.230", clBlack},  // 0.00123 below 16 mm²'s 0.00124
        {2, "1.230", clRed},    // above 25 mm²'s 0.00079
        {1, "", clRed},         // an emptied box
    };
    TfrmMain::SetLengthValue(Form->edtLae, 10);
    TLandingResistance::Instance()->TestFrame->Resistance[0] = 0.0123f;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Area);
        Form->cbbArea->SetLookupItemIndex(c.Area);
        Form->edtDZLA->SetText("x");
        Form->edtDZLA->SetText(c.Text);
        EXPECT_EQ(Form->edtDZLA->Style()->TextColor(), c.Expected);
    }
    Form->edtDZLA->SetText("1.230");
    Form->SelectArea(2);
    EXPECT_EQ(Form->edtDZLA->Style()->TextColor(), clBlack) << "another cross-section does not recolour";
}

// Whatever the settings file holds, the main window comes up with usable settings and the settings dialog
// opens; a file it cannot read leaves the defaults, with a message.
TEST_F(MainFormTest, AHostileSettingsFileLeavesUsableSettings) {
    struct TCase {
        const char* Name;
        std::string Content;
        Integer Port;
    };
    const TCase cases[] = {
        {"garbage", std::string("\0\xFF\xFE[\x81\r\n=\0giCommPort=\xFF\xFF\r\n", 24) + std::string(3000, '\x81'), 3},
        {"extreme numbers", "[Communication]\r\ngiCommPort=-2147483648\r\ngiBaudRate=2147483647\r\n", -2147483647 - 1},
        {"long texts", "[RestParam]\r\nstrDevice=" + std::string(200000, 'x') + "\r\n[Communication]\r\ngiCommPort=7\r\n", 7},
        {"unclosed section", "[Communication\r\ngiCommPort=9\r\n", 9},
    };
    std::filesystem::create_directories(Folder / "config");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(Folder / "config" / "SystemFile.ini", std::ios::binary) << c.Content;
        std::unique_ptr<TfrmMain> form(New<TfrmMain>(Application));
        form->Show();
        EXPECT_EQ(giCommPort, c.Port);
        form->actSettingExecute(form->actSetting);
        EXPECT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
    }

    HANDLE held = CreateFileW((Folder / "config" / "SystemFile.ini").wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                              0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        std::unique_ptr<TfrmMain> form(New<TfrmMain>(Application));
        EXPECT_EQ(giCommPort, 3);
        EXPECT_EQ(giBaudRate, 6);
    }
    CloseHandle(held);
    ASSERT_FALSE(Services.Boxes.empty());
    EXPECT_EQ(Services.Boxes[0].Text, "设置文件无法读取，将使用默认设置：" + SettingsFileName());
}

// A damaged skin in the window's store leaves the plain look, says so, and the program goes on.
TEST_F(MainFormTest, ADamagedSkinLeavesThePlainLookWithAMessage) {
    TMemoryStream* stored = Form->SkinStore1->Store()->Items(1)->DataStream();
    const std::string skin(static_cast<const char*>(stored->Memory()), size_t(stored->Size()));
    const std::string cases[] = {"", "not a skin archive", skin.substr(0, skin.size() / 2),
                                 skin.substr(0, 64) + std::string(skin.size() - 64, '\x5A')};
    auto store = [&](const std::string& bytes) {
        stored->Clear();
        stored->Write(bytes.data(), Integer(bytes.size()));
        Services.Boxes.clear();
        Form->LoadSkin();
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.size());
        store(damaged);
        EXPECT_EQ(Services.BoxLog(), "界面皮肤资源已损坏，程序将以普通外观运行。|" + std::to_string(kWarning) + ";");
    }
    store(skin);
    EXPECT_TRUE(Services.Boxes.empty()) << Services.BoxLog();
    EXPECT_TRUE(Form->sd1->Active());
}

TEST_F(MainFormTest, SettingsFileRoundTripsTrimmedTextsAndThePort) {
    Form->EdtDeviceNum->SetText(" A01 ");
    Form->EdtTestUser->SetText("张三 ");
    Form->EdtTestAdd->SetText(" 一号站");
    giCommPort = 5;
    Form->WriteSettings();
    EXPECT_FALSE(std::filesystem::exists(Folder / "config")) << "no folder, no file";
    std::filesystem::create_directories(Folder / "config");
    Form->WriteSettings();
    Form->EdtDeviceNum->SetText("");
    giCommPort = 3;
    Form->ReadSettings();
    EXPECT_EQ(Form->EdtDeviceNum->Text(), "A01");
    EXPECT_EQ(Form->EdtTestUser->Text(), "张三");
    EXPECT_EQ(Form->EdtTestAdd->Text(), "一号站");
    EXPECT_EQ(giCommPort, 5);

    TIniFile(SettingsFileName()).EraseSection("Communication");
    Form->ReadSettings();
    EXPECT_EQ(giCommPort, 3);
    EXPECT_EQ(giBaudRate, 6);
}

}  // namespace
