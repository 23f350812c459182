// The start-up's failures: a database that cannot be made gives exactly the two messages, naming the file,
// and no window; a second instance is told so, asked to end, and makes and writes nothing (which the other tests'
// direct calls and answered modal windows do not mind).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/AppWindowsTest.h"
#include "app/uDM.h"
#include "app/uProgram.h"
#include "platform/ui/Application.h"

namespace {

TEST(StartUp, DataBaseThatCannotBeMadeGivesTwoMessagesAndNoWindow) {
    TTempFolder folder("hx-nodb");
    std::filesystem::create_directories(folder / "data" / "HX3720.db");  // a folder where the file should go
    const String programFolder = String(folder.Path().string()) + "\\";
    TRecordingServices services(programFolder);
    TServicesScope scope(services);
    const String savedFolder = TDM::ProgramFolder();
    FreeAndNil(DM);
    const int result = RunProgram(true);
    EXPECT_EQ(DM, nullptr);
    TDM::SetProgramFolder(savedFolder);
    TDM::SetUserDataFolder(String());  // the other tests keep everything in their own folders
    DM = new TDM(Application);

    EXPECT_EQ(result, 1);
    const String failure =
        "连接数据库失败！请检查数据库设置。\r无法创建数据库文件：" + programFolder + "data\\HX3720.db";
    EXPECT_EQ(services.BoxLog(), failure + "\r数据库连接不正确，请联系系统开发方！|0;" + failure + "|" +
                                     std::to_string(MB_ICONWARNING) + ";");
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->Title(), "接地成组测试仪1.0") << "the application's own messages carry the caption";
}

TEST(StartUp, SecondInstanceIsToldAndMakesNothing) {
    TTempFolder folder("hx-second");
    std::filesystem::create_directories(folder / "config");
    TRecordingServices services(String(folder.Path().string()) + "\\");
    TServicesScope scope(services);
    EXPECT_FALSE(ClaimSingleInstance()) << "this process holds the mutex already";
    ASSERT_EQ(services.Boxes.size(), 1u);
    EXPECT_EQ(services.Boxes[0].Text, "您已运行了本软件。");
    EXPECT_EQ(services.Boxes[0].Caption, "接地成组测试仪1.0");
    EXPECT_EQ(services.Boxes[0].Buttons(), UINT(MB_OK));
    EXPECT_EQ(services.Boxes[0].Icon(), UINT(MB_ICONWARNING));
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());

    TDM* const before = DM;
    EXPECT_EQ(RunProgram(false), 0);
    EXPECT_EQ(DM, before) << "no data module of its own";
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "config" / "SystemFile.ini"));
    EXPECT_EQ(services.Boxes.size(), 1u);
}

}  // namespace
