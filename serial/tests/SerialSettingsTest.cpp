// The settings objects, their text forms and the ini-stored settings of a closed port.
#include "serial/SerialSettings.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Registry.h"
#include "serial/SerialPort.h"

namespace {

TEST(SerialTextFormsTest, TextsMatchWithoutCaseAndUnknownTextsGiveTheDefault) {
    struct Row {
        String Text;
        TBaudRate Baud;
    };
    const Row rows[] = {{"custom", brCustom}, {"110", br110}, {"256000", br256000}, {"9601", br9600}, {"", br9600}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(TextToBaudRate(row.Text), row.Baud);
    }
    EXPECT_EQ(TextToStopBits("1.5"), sbOne5StopBits);
    EXPECT_EQ(TextToStopBits("3"), sbOneStopBit);
    EXPECT_EQ(TextToDataBits("5"), dbFive);
    EXPECT_EQ(TextToDataBits("9"), dbEight);
    EXPECT_EQ(TextToParity("sPaCe"), prSpace);
    EXPECT_EQ(TextToParity("?"), prNone);
    EXPECT_EQ(TextToFlowControl("hardware"), fcHardware);
    EXPECT_EQ(TextToFlowControl("xon"), fcCustom);
    EXPECT_EQ(TextToDTRControl("HANDSHAKE"), dtrHandshake);
    EXPECT_EQ(TextToDTRControl("toggle"), dtrDisable);
    EXPECT_EQ(TextToRTSControl("toggle"), rtsToggle);
    EXPECT_TRUE(YesNoToBool("yes"));
    EXPECT_FALSE(YesNoToBool("true"));
}

TEST(SerialTextFormsTest, EveryValueSurvivesItsTextForm) {
    for (int v = brCustom; v <= br256000; ++v)
        EXPECT_EQ(TextToBaudRate(BaudRateToText(TBaudRate(v))), v);
    for (int v = sbOneStopBit; v <= sbTwoStopBits; ++v)
        EXPECT_EQ(TextToStopBits(StopBitsToText(TStopBits(v))), v);
    for (int v = dbFive; v <= dbEight; ++v)
        EXPECT_EQ(TextToDataBits(DataBitsToText(TDataBits(v))), v);
    for (int v = prNone; v <= prSpace; ++v)
        EXPECT_EQ(TextToParity(ParityToText(TParityBits(v))), v);
    for (int v = fcHardware; v <= fcCustom; ++v)
        EXPECT_EQ(TextToFlowControl(FlowControlToText(TFlowControl(v))), v);
    for (int v = rtsDisable; v <= rtsToggle; ++v)
        EXPECT_EQ(TextToRTSControl(RTSControlToText(TRTSFlowControl(v))), v);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(Byte(SettingTextToChar(CharToSettingText(char(code)))), code);
    EXPECT_EQ(BaudRateValue(br115200), 115200);
}

TEST(SerialTextFormsTest, CharacterTexts) {
    struct Row {
        int Code;
        String Text;
    };
    const Row written[] = {{32, "#32"}, {33, "!"}, {127, "\x7f"}, {200, "#200"}, {0, "#0"}};
    for (const Row& row : written) {
        SCOPED_TRACE(row.Code);
        EXPECT_EQ(CharToSettingText(char(row.Code)), row.Text);
    }
    const Row read[] = {{0, ""}, {'#', "#"}, {0, "#z1"}, {65, "#65"}, {'A', "AB"}};
    for (const Row& row : read) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(Byte(SettingTextToChar(row.Text)), row.Code);
    }
}

TEST(SerialFlowControlTest, SchemeIsReadFromFourFieldsOnly) {
    TSerialFlowControl flow;
    EXPECT_EQ(flow.FlowControl(), fcNone);
    flow.SetControlDTR(dtrHandshake);
    flow.SetOutDSRFlow(true);
    EXPECT_EQ(flow.FlowControl(), fcNone);
    flow.SetControlRTS(rtsEnable);  // the application's port
    EXPECT_EQ(flow.FlowControl(), fcCustom);

    flow.SetFlowControl(fcHardware);
    EXPECT_EQ(flow.ControlRTS(), rtsHandshake);
    EXPECT_TRUE(flow.OutCTSFlow());
    EXPECT_EQ(flow.FlowControl(), fcHardware);
    flow.SetFlowControl(fcSoftware);
    EXPECT_EQ(flow.ControlRTS(), rtsDisable);
    EXPECT_FALSE(flow.OutCTSFlow());
    EXPECT_TRUE(flow.XonXoffIn() && flow.XonXoffOut());
    EXPECT_EQ(flow.FlowControl(), fcSoftware);
    flow.SetFlowControl(fcCustom);
    EXPECT_EQ(flow.FlowControl(), fcSoftware);
    flow.SetFlowControl(fcNone);
    EXPECT_EQ(flow.FlowControl(), fcNone);
    EXPECT_EQ(flow.ControlDTR(), dtrHandshake);
    EXPECT_TRUE(flow.OutDSRFlow());
}

TEST(SerialSettingsTest, BufferSizesAreKeptEven) {
    TSerialBuffer buffer;
    buffer.SetInputSize(1025);
    EXPECT_EQ(buffer.InputSize(), 1024);
    buffer.SetOutputSize(7);
    EXPECT_EQ(buffer.OutputSize(), 6);
    buffer.SetOutputSize(-3);
    EXPECT_EQ(buffer.OutputSize(), -3);
}

TEST(SerialSettingsTest, AssignCopiesSameClassOnlyAndKeepsThePort) {
    TSerialPort port(nullptr);
    TSerialParity parity;
    parity.SetBits(prMark);
    parity.SetCheck(true);
    parity.SetReplaceChar('?');
    port.SetParity(&parity);
    EXPECT_EQ(port.Parity()->Bits(), prMark);
    EXPECT_TRUE(port.Parity()->Check());
    EXPECT_EQ(port.Parity()->ReplaceChar(), '?');
    EXPECT_EQ(port.Parity()->Port(), &port);

    TSerialTimeouts timeouts;
    EXPECT_THROW(port.Parity()->Assign(&timeouts), EConvertError);
}

TEST(SerialStoredSettingsTest, EveryGroupRoundTripsThroughAnIniFile) {
    TMemIniFile ini("");
    TSerialPort saved(nullptr);
    saved.SetName("Line");
    saved.SetStoredGroups(0x3F);
    saved.SetPort("COM7");
    saved.SetBaudRate(brCustom);
    saved.SetCustomBaudRate(250000);
    saved.SetStopBits(sbTwoStopBits);
    saved.SetDataBits(dbSeven);
    saved.SetEventChar('\n');
    saved.SetDiscardNull(true);
    saved.Parity()->SetBits(prEven);
    saved.Parity()->SetCheck(true);
    saved.Parity()->SetReplace(true);
    saved.Parity()->SetReplaceChar(' ');
    saved.Buffer()->SetInputSize(4096);
    saved.Buffer()->SetOutputSize(512);
    saved.Timeouts()->SetReadInterval(20);
    saved.Timeouts()->SetReadTotalConstant(300);
    saved.Timeouts()->SetWriteTotalMultiplier(5);
    saved.FlowControl()->SetControlRTS(rtsToggle);
    saved.FlowControl()->SetControlDTR(dtrEnable);
    saved.FlowControl()->SetDSRSensitivity(true);
    saved.FlowControl()->SetXonXoffIn(true);
    saved.FlowControl()->SetXonChar('\x01');
    saved.SaveSettingsToIni(&ini);
    EXPECT_EQ(ini.ReadString("Line", "BaudRate", ""), "Custom");
    EXPECT_EQ(ini.ReadString("Line", "Parity.ReplaceChar", ""), "#32");
    EXPECT_EQ(ini.ReadString("Line", "FlowControl", ""), "Custom");

    TSerialPort loaded(nullptr);
    loaded.SetName("Line");
    loaded.SetStoredGroups(0x3F);
    loaded.LoadSettingsFromIni(&ini);
    EXPECT_EQ(loaded.Port(), "COM7");
    EXPECT_EQ(loaded.BaudRate(), brCustom);
    EXPECT_EQ(loaded.CustomBaudRate(), 250000);
    EXPECT_EQ(loaded.StopBits(), sbTwoStopBits);
    EXPECT_EQ(loaded.DataBits(), dbSeven);
    EXPECT_EQ(loaded.EventChar(), '\n');
    EXPECT_TRUE(loaded.DiscardNull());
    EXPECT_EQ(loaded.Parity()->Bits(), prEven);
    EXPECT_TRUE(loaded.Parity()->Check() && loaded.Parity()->Replace());
    EXPECT_EQ(loaded.Parity()->ReplaceChar(), ' ');
    EXPECT_EQ(loaded.Buffer()->InputSize(), 4096);
    EXPECT_EQ(loaded.Buffer()->OutputSize(), 512);
    EXPECT_EQ(loaded.Timeouts()->ReadInterval(), 20);
    EXPECT_EQ(loaded.Timeouts()->ReadTotalConstant(), 300);
    EXPECT_EQ(loaded.Timeouts()->WriteTotalMultiplier(), 5);
    EXPECT_EQ(loaded.Timeouts()->WriteTotalConstant(), 1000);
    EXPECT_EQ(loaded.FlowControl()->ControlRTS(), rtsToggle);
    EXPECT_EQ(loaded.FlowControl()->ControlDTR(), dtrEnable);
    EXPECT_TRUE(loaded.FlowControl()->DSRSensitivity());
    EXPECT_TRUE(loaded.FlowControl()->XonXoffIn());
    EXPECT_FALSE(loaded.FlowControl()->XonXoffOut());
    EXPECT_EQ(loaded.FlowControl()->XonChar(), '\x01');
}

TEST(SerialStoredSettingsTest, BasicGroupAloneByDefaultAndMissingKeysKeepTheSettings) {
    TMemIniFile ini("");
    TSerialPort port(nullptr);
    port.SetName("Line");
    port.SaveSettingsToIni(&ini);
    TStringList keys;
    ini.ReadSection("Line", &keys);
    EXPECT_EQ(keys.CommaText(), "Port,BaudRate,StopBits,DataBits,Parity,FlowControl");

    port.SetStoredGroups(0x3F);
    port.SetPort("COM9");
    port.SetBaudRate(br57600);
    port.Timeouts()->SetReadInterval(7);
    port.FlowControl()->SetControlRTS(rtsEnable);
    port.LoadSettingsFromIni(&ini);  // holds only the basic keys, written before the changes
    EXPECT_EQ(port.Port(), "COM1");
    EXPECT_EQ(port.BaudRate(), br9600);
    EXPECT_EQ(port.Timeouts()->ReadInterval(), 7);
    EXPECT_EQ(port.FlowControl()->ControlRTS(), rtsDisable);  // "FlowControl" = "None" was stored

    TSerialPort untouched(nullptr);
    untouched.SetName("Elsewhere");
    untouched.SetStoredGroups(0x3F);
    untouched.SetPort("COM5");
    untouched.FlowControl()->SetControlRTS(rtsEnable);
    untouched.LoadSettingsFromIni(&ini);
    EXPECT_EQ(untouched.Port(), "COM5");
    EXPECT_EQ(untouched.FlowControl()->ControlRTS(), rtsEnable);
}

// A key of its own below the current user's software key, removed again afterwards.
class SerialRegistryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(registry.OpenKey(kKey, true)); }
    void TearDown() override {
        registry.CloseKey();
        registry.DeleteKey(kKey);
    }
    static constexpr const char* kKey = "\\Software\\HxSerialPortTest";
    TRegistry registry;
};

TEST_F(SerialRegistryTest, SettingsRoundTripThroughAKey) {
    TSerialPort saved(nullptr);
    saved.SetStoredGroups(0x3F);
    saved.SetPort("COM12");
    saved.SetBaudRate(br115200);
    saved.Buffer()->SetInputSize(2048);
    saved.Timeouts()->SetReadInterval(-1);
    saved.FlowControl()->SetFlowControl(fcHardware);
    saved.Parity()->SetReplaceChar('\xA1');
    saved.SaveSettingsToRegistry(&registry);
    EXPECT_EQ(registry.ReadInteger("Buffer.InputSize"), 2048);
    EXPECT_EQ(registry.ReadString("FlowControl"), "Hardware");

    TSerialPort loaded(nullptr);
    loaded.SetStoredGroups(0x3F);
    loaded.LoadSettingsFromRegistry(&registry);
    EXPECT_EQ(loaded.Port(), "COM12");
    EXPECT_EQ(loaded.BaudRate(), br115200);
    EXPECT_EQ(loaded.Buffer()->InputSize(), 2048);
    EXPECT_EQ(loaded.Timeouts()->ReadInterval(), -1);
    EXPECT_EQ(loaded.FlowControl()->FlowControl(), fcHardware);
    EXPECT_EQ(loaded.Parity()->ReplaceChar(), '\xA1');
}

TEST_F(SerialRegistryTest, MissingValuesReadAsEmptyTextsAndFailForIntegers) {
    TSerialPort port(nullptr);
    port.SetPort("COM3");
    port.SetBaudRate(br57600);
    port.FlowControl()->SetControlRTS(rtsHandshake);
    port.FlowControl()->SetOutCTSFlow(true);
    port.LoadSettingsFromRegistry(&registry);
    EXPECT_EQ(port.Port(), "");
    EXPECT_EQ(port.BaudRate(), br9600);
    EXPECT_EQ(port.FlowControl()->FlowControl(), fcHardware) << "an unknown text keeps the flow fields";

    port.SetStoredGroups(1 << ssgBuffer);
    try {
        port.LoadSettingsFromRegistry(&registry);
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to get data for 'Buffer.OutputSize'");
    }
}

}  // namespace
