// The start-up's failures: no database gives exactly the two messages and no window; a second instance is
// told so and asked to end (which the other tests' direct calls and answered modal windows do not mind).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/AppWindowsTest.h"
#include "app/uDM.h"
#include "app/uProgram.h"
#include "platform/ui/Application.h"

namespace {

TEST(StartUp, WithoutADatabaseTwoMessagesAndNoWindow) {
    TTempFolder folder("hx-nodb");
    TRecordingServices services(String(folder.Path().string()) + "\\");
    TServicesScope scope(services);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    FreeAndNil(DM);
    const int result = RunProgram();
    std::filesystem::current_path(previous);
    EXPECT_EQ(DM, nullptr);
    DM = new TDM(Application);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(services.BoxLog(),
              "连接数据库失败！请检查数据库设置。\r数据库连接不正确，请联系系统开发方！|0;"
              "连接数据库失败！请检查数据库设置。|" + std::to_string(MB_ICONWARNING) + ";");
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(StartUp, SecondInstanceIsToldAndEnds) {
    TTempFolder folder("hx-second");
    TRecordingServices services(String(folder.Path().string()) + "\\");
    TServicesScope scope(services);
    EXPECT_FALSE(ClaimSingleInstance()) << "this process holds the mutex already";
    ASSERT_EQ(services.Boxes.size(), 1u);
    EXPECT_EQ(services.Boxes[0].Text, "您已运行了本软件。");
    EXPECT_EQ(services.Boxes[0].Caption, "接地成组测试仪1.0");
    EXPECT_EQ(services.Boxes[0].Buttons(), UINT(MB_OK));
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
}

}  // namespace
