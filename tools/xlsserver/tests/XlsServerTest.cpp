// XlsServerTest.cpp - the registered server driven through the class library's late binding, in the order
// and with the arguments of the tester's export. The export test leaves its workbook and what it expects in
// the folder HX_XLS_EXPORT names, for the independent reader that ctest runs next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/ComObj.h"
#include "platform/ui/OleVariant.h"
#include "tools/testing/TempFolder.h"
#include "tools/xlsserver/tests/XlsExpectation.h"

namespace {

constexpr int kColumns = 16;
constexpr int kAreaColumn = 8;
constexpr int kCentered = 2;    // as the file stores it
constexpr int kWidth12 = 3254;  // 12 characters in 1/256 of a character, with the cell padding
constexpr int kWidth17_5 = 4662;

// The sheet as the export fills it: a header row and records; null cells are not written (the query window's
// cleared channels), empty ones are written as empty text (the history window's).
const char* const kRows[][kColumns] = {
    {"序号", "测试时间", "设备编号", "测试员", "测试地点", "测试电流", "加载时间", "截面积", "A相电阻率", "B相电阻率",
     "C相电阻率", "D相电阻率", "A相长度", "B相长度", "C相长度", "D相长度"},
    {"1", "2008-05-13 14:25", "HX-001", "张三", "一号车间", "30A", "不限时间", "16 mm2", "1.234/m", "1.250/m",
     "1.301/m", "1.199/m", "1.50", "1.50", "1.50", "1.50"},
    {"2", "2008-05-13 14:31", "HX-002", "李四", "二号车间", "50A", "30S", "25 mm2", "0.789/m", "", "0.801/m", "",
     "2.00", "2.00", "2.00", "2.00"},
    {"3", "2008-05-14 09:02", "HX-003", "王五", "三号车间", "30A", "60S", "4 mm2", nullptr, "4.500/m", nullptr, nullptr,
     "3.00", "3.00", "3.00", "3.00"},
};

class XlsServerTest : public testing::Test {
protected:
    void SetUp() override { StartOle(); }
    void TearDown() override { FinishOle(); }

    static Variant NewApplication() { return VarFromDispatch(CreateOleObject("Excel.Application").Get()); }
};

void FillSheet(const Variant& app) {
    const Variant sheet = OleGet(app, "ActiveSheet");
    OleSet(OleGet(sheet, "cells"), "ColumnWidth", Integer(12));
    OleSet(OleGet(sheet, "Cells"), "HorizontalAlignment", Integer(3));
    OleSet(OleGet(sheet, "Columns", {Integer(2)}), "ColumnWidth", Currency::FromDouble(17.5));
    OleSet(OleGet(sheet, "Cells"), "NumberFormat", "@");
    for (int row = 0; row < int(std::size(kRows)); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const char* text = kRows[row][column];
            if (!text) continue;
            const Variant cell = OleGet(OleGet(app, "ActiveSheet"), "Cells", {Integer(row + 1), Integer(column + 1)});
            OleSet(cell, "Value", String(text));
            if (row == 0 || column + 1 != kAreaColumn) continue;
            const Variant characters = OleFunction(cell, "Characters", {Integer(String(text).size()), Integer(1)});
            OleSet(OleGet(characters, "Font"), "Superscript", true);
        }
    }
}

void WriteBlock(const Variant& app, const char* address, const Variant& values) {
    OleFunction(OleFunction(app, "Workbooks"), "Add");
    OleSet(OleGet(OleGet(app, "ActiveSheet"), "Range", {String(address)}), "Value", values);
}

TXlsExpectation ExpectedSheet() {
    TXlsExpectation expected;
    for (int row = 0; row < int(std::size(kRows)); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const char* text = kRows[row][column];
            if (!text || !*text) continue;
            const WideString wide = AnsiToWide(text);
            expected.Cells.push_back({row, column, wide});
            expected.Styles.push_back({row, column, kCentered, u"@"});
            if (row > 0 && column + 1 == kAreaColumn)
                expected.Superscripts.push_back({row, column, {{int(wide.size()) - 1, int(wide.size())}}});
        }
    }
    expected.Widths = {{0, kWidth12}, {1, kWidth17_5}, {2, kWidth12}, {15, kWidth12}, {255, kWidth12}};
    return expected;
}

TEST_F(XlsServerTest, ExportSequenceWritesTheWorkbook) {
    const char* folderText = std::getenv("HX_XLS_EXPORT");
    ASSERT_NE(folderText, nullptr) << "HX_XLS_EXPORT names the folder for the reader";
    const WideString folderWide = AnsiToWide(folderText);
    const std::wstring folder(folderWide.begin(), folderWide.end());
    CreateDirectoryW(folder.c_str(), nullptr);
    const String fileName = String(folderText) + "\\export.xls";
    DeleteFileW((folder + L"\\export.xls").c_str());

    Variant app = NewApplication();
    OleSet(app, "DisplayAlerts", false);
    OleSet(app, "Visible", false);
    OleFunction(OleFunction(app, "WorkBooks"), "Add", {Integer(1)});
    OleFunction(OleFunction(app, "ActiveWorkBook"), "SaveAs", {fileName});
    FillSheet(app);
    OleFunction(OleFunction(app, "ActiveWorkbook"), "Save");

    const Integer count = OleGet(OleGet(app, "Workbooks"), "Count").AsInteger();
    EXPECT_EQ(count, 1);
    for (Integer i = count; i >= 1; --i)
        OleFunction(OleGet(OleGet(app, "Workbooks"), "Item", {i}), "Close", {false});
    EXPECT_EQ(OleGet(OleGet(app, "Workbooks"), "Count").AsInteger(), 0);
    OleFunction(app, "quit");
    app = Variant();

    EXPECT_NE(GetFileAttributesW((folder + L"\\export.xls").c_str()), INVALID_FILE_ATTRIBUTES);
    ExpectedSheet().Save(std::filesystem::path(folder) / "export.json");
}

TEST_F(XlsServerTest, ValuesAndFormatsReadBackThroughTheServer) {
    const Variant app = NewApplication();
    OleFunction(OleFunction(app, "Workbooks"), "Add", {Integer(1)});
    const Variant sheet = OleGet(app, "ActiveSheet");
    const Variant cell = OleGet(sheet, "Cells", {Integer(2), Integer(8)});
    OleSet(cell, "Value", String("16 mm2"));
    OleSet(OleGet(OleFunction(cell, "Characters", {Integer(6), Integer(1)}), "Font"), "Superscript", true);
    OleSet(OleGet(sheet, "Columns", {Integer(8)}), "ColumnWidth", Currency::FromDouble(17.5));
    OleSet(OleGet(sheet, "Cells"), "HorizontalAlignment", Integer(3));
    OleSet(OleGet(sheet, "Cells", {Integer(3), Integer(1)}), "Value", 2.5);

    EXPECT_EQ(OleGet(cell, "Value").AsString(), "16 mm2");
    EXPECT_TRUE(
        OleGet(OleGet(OleFunction(cell, "Characters", {Integer(6), Integer(1)}), "Font"), "Superscript").AsBoolean());
    EXPECT_FALSE(
        OleGet(OleGet(OleFunction(cell, "Characters", {Integer(1), Integer(6)}), "Font"), "Superscript").AsBoolean());
    EXPECT_EQ(OleGet(cell, "ColumnWidth").AsDouble(), 17.5);
    EXPECT_EQ(OleGet(cell, "HorizontalAlignment").AsInteger(), -4108);  // centred, as the named constant
    EXPECT_EQ(OleGet(OleGet(sheet, "Cells", {Integer(3), Integer(1)}), "Value").AsDouble(), 2.5);
    EXPECT_EQ(OleGet(cell, "NumberFormat").AsString(), "General");
    OleFunction(app, "Quit");
}

// A block of values, rows by columns, fills its cells in one call, whichever corner the address names first.
TEST_F(XlsServerTest, ABlockOfValuesFillsItsCells) {
    const Variant app = NewApplication();
    OleFunction(OleFunction(app, "Workbooks"), "Add", {Integer(1)});
    const Variant sheet = OleGet(app, "ActiveSheet");
    OleSet(OleGet(sheet, "Cells", {Integer(3), Integer(2)}), "Value", String("old"));
    Variant values = VarArrayCreate({1, 2, 1, 3}, varVariant);
    VarArrayPut(values, String("一号车间"), {1, 1});
    VarArrayPut(values, 2.5, {1, 2});
    VarArrayPut(values, String("16 mm2"), {1, 3});
    VarArrayPut(values, String("x"), {2, 2});  // {2, 1} stays empty and clears the cell
    OleSet(OleGet(sheet, "Range", {String("d3:b2")}), "Value", values);

    auto value = [&](Integer row, Integer column) { return OleGet(OleGet(sheet, "Cells", {row, column}), "Value"); };
    EXPECT_EQ(value(2, 2).AsString(), "一号车间");
    EXPECT_EQ(value(2, 3).AsDouble(), 2.5);
    EXPECT_EQ(value(2, 4).AsString(), "16 mm2");
    EXPECT_EQ(value(3, 2).VType(), varEmpty);
    EXPECT_EQ(value(3, 3).AsString(), "x");
    EXPECT_EQ(value(3, 4).VType(), varEmpty);
    EXPECT_EQ(value(1, 1).VType(), varEmpty);
    OleSet(OleGet(sheet, "Range", {String("A1")}), "Value", String("one cell"));
    EXPECT_EQ(value(1, 1).AsString(), "one cell");
    OleFunction(app, "Quit");
}

TEST_F(XlsServerTest, MemberNamesIgnoreCaseAndUnknownOnesAreRefused) {
    const TComPtr<IDispatch> app = CreateOleObject("Excel.Application");
    struct TCase {
        const wchar_t* Name;
        HRESULT Result;
    };
    const TCase cases[] = {
        {L"DisplayAlerts", S_OK},       {L"DISPLAYALERTS", S_OK},  {L"WorkBooks", S_OK},
        {L"activeworkbook", S_OK},      {L"quit", S_OK},           {L"Quitt", DISP_E_UNKNOWNNAME},
        {L"Value", DISP_E_UNKNOWNNAME}, {L"", DISP_E_UNKNOWNNAME},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << AnsiToUtf8(WideToAnsi(WideString(c.Name, c.Name + wcslen(c.Name))))
                                        << "\"");
        LPOLESTR name = const_cast<LPOLESTR>(c.Name);
        DISPID id = 0;
        EXPECT_EQ(app->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), c.Result);
    }
}

TEST_F(XlsServerTest, FailuresReachTheClientAsOleErrors) {
    TTempFolder folder("xls");
    const String missingFolder = String(folder.Path().string().c_str()) + "\\missing\\book.xls";
    const std::function<void(const Variant&)> failures[] = {
        [](const Variant& app) { OleGet(app, "ActiveSheet"); },  // no workbook yet
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleFunction(OleGet(app, "ActiveWorkbook"), "Save");
        },
        [&](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleFunction(OleGet(app, "ActiveWorkbook"), "SaveAs", {missingFolder});
        },
        [](const Variant& app) { OleFunction(OleFunction(app, "Workbooks"), "Item", {Integer(1)}); },
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleGet(OleGet(app, "ActiveSheet"), "Cells", {Integer(0), Integer(1)});
        },
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleGet(OleGet(app, "ActiveSheet"), "Cells", {Integer(1), Integer(257)});
        },
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleSet(OleGet(OleGet(app, "ActiveSheet"), "Cells"), "HorizontalAlignment", Integer(99));
        },
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleSet(OleGet(OleGet(app, "ActiveSheet"), "Cells"), "Value", "x");  // a whole sheet takes no value
        },
        [](const Variant& app) { OleSet(app, "Workbooks", Integer(1)); },
        // Blocks: an address that is none, values of another size or shape, members other than a value write.
        [](const Variant& app) {
            WriteBlock(app, "A0", VarArrayCreate({1, 1, 1, 1}, varVariant));
        },
        [](const Variant& app) {
            WriteBlock(app, "1A", VarArrayCreate({1, 1, 1, 1}, varVariant));
        },
        [](const Variant& app) {
            WriteBlock(app, "IW1", VarArrayCreate({1, 1, 1, 1}, varVariant));
        },
        [](const Variant& app) {
            WriteBlock(app, "A1:", VarArrayCreate({1, 1, 1, 1}, varVariant));
        },
        [](const Variant& app) {
            WriteBlock(app, "A1:B2", VarArrayCreate({1, 2, 1, 3}, varVariant));
        },
        [](const Variant& app) {
            WriteBlock(app, "A1:B2", VarArrayCreate({1, 4}, varVariant));
        },
        [](const Variant& app) { WriteBlock(app, "A1:B2", String("x")); },
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleGet(OleGet(OleGet(app, "ActiveSheet"), "Range", {String("A1:B2")}), "Value");
        },
        [](const Variant& app) {
            OleFunction(OleFunction(app, "Workbooks"), "Add");
            OleSet(OleGet(OleGet(app, "ActiveSheet"), "Range", {String("A1:B2")}), "ColumnWidth", Integer(5));
        },
    };
    for (size_t i = 0; i < std::size(failures); ++i) {
        SCOPED_TRACE(i);
        const Variant app = NewApplication();
        EXPECT_THROW(failures[i](app), EOleSysError);
        OleFunction(app, "Quit");
    }
}

// Runs the built server (HX_XLS_SERVER) with the switches: its exit code once it ended, or STILL_ACTIVE when
// it had not ended by the deadline (it is ended then, so no test leaves it behind).
DWORD RunServer(const std::wstring& switches) {
    constexpr DWORD kDeadlineMs = 120000;
    const char* unixPath = std::getenv("HX_XLS_SERVER");
    if (!unixPath) {
        ADD_FAILURE() << "HX_XLS_SERVER names the built server";
        return ~DWORD(0);
    }
    std::wstring path = L"Z:" + std::wstring(unixPath, unixPath + strlen(unixPath));
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::wstring commandLine = L"\"" + path + L"\" " + switches;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return ~DWORD(0);
    const TScopeExit close([&] {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    });
    if (WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        return STILL_ACTIVE;
    }
    DWORD exitCode = ~DWORD(0);
    GetExitCodeProcess(process.hProcess, &exitCode);
    return exitCode;
}

// The server's registration: running it again is harmless, and a program id that belongs to another class
// (an installed spreadsheet application) is not taken over.
TEST_F(XlsServerTest, RegistrationRepeatsAndLeavesAnotherClassAlone) {
    const String ours = GUIDToString(ProgIDToClassID("Excel.Application"));
    EXPECT_EQ(RunServer(L"/RegServer"), 0u);
    EXPECT_EQ(RunServer(L"/RegServer"), 0u);
    EXPECT_EQ(GUIDToString(ProgIDToClassID("Excel.Application")), ours);

    auto setClass = [](const String& text) {
        const WideString wide = AnsiToWide(text);
        const std::wstring value(wide.begin(), wide.end());
        RegSetValueW(HKEY_CLASSES_ROOT, L"Excel.Application\\CLSID", REG_SZ, value.c_str(), 0);
    };
    const String other = "{00000000-0000-0000-0000-0000000000AB}";
    setClass(other);
    EXPECT_EQ(RunServer(L"/RegServer"), 1u);
    EXPECT_EQ(GUIDToString(ProgIDToClassID("Excel.Application")), other);
    setClass(ours);
}

// A server started for an activation that gave up is never given an instance. Under Wine it holds the
// output of the program that started it, so it must end on its own (soon: the wait is shortened here), and
// by leaving its loop rather than by its watchdog's force.
TEST_F(XlsServerTest, ServerNeverGivenAnInstanceEndsOnItsOwn) {
    SetEnvironmentVariableW(L"HX_XLS_SERVER_FIRST_CLIENT_MS", L"500");
    const TScopeExit unset([] { SetEnvironmentVariableW(L"HX_XLS_SERVER_FIRST_CLIENT_MS", nullptr); });
    EXPECT_EQ(RunServer(L"-Embedding"), 0u);
}

}  // namespace
