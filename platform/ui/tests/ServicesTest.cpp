// The system's answers under Wine, and a test's answers once it has replaced the services.
#include "platform/ui/Services.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/tests/TestServices.h"

namespace {

TEST(Services, SystemAnswersDescribeThisMachine) {
    TServices& system = Services();
    const TSystemFacts facts = system.SystemFacts();
    EXPECT_EQ(facts.AnsiCodePage, 936u);
    EXPECT_TRUE(facts.FarEast);
    EXPECT_FALSE(facts.MiddleEast);
    EXPECT_GE(facts.WindowsMajor, 6u);
    EXPECT_GE(facts.ComCtlMajor, 5u);
    EXPECT_EQ(system.UserLanguage(), "zh_CN");

    // Now is local time: within a time zone of the UTC clock, counted from 1899-12-30.
    const double utc = 25569.0 + double(std::time(nullptr)) / 86400.0;
    EXPECT_NEAR(system.Now(), utc, 15.0 / 24.0);

    const String program = system.ProgramFileName();
    const String folder = system.ProgramFolder();
    EXPECT_EQ(program.substr(program.size() - 12), "ui_tests.exe");
    EXPECT_EQ(program.substr(0, folder.size()), folder);
    EXPECT_EQ(folder.back(), '\\');

    RECT area = system.WorkArea(POINT{10, 10});
    EXPECT_GT(area.right - area.left, 0);
    EXPECT_GT(area.bottom - area.top, 0);

    // Wine's theme library has every function the libraries bind.
    const TThemeApi& theme = system.ThemeApi();
    EXPECT_NE(theme.DrawThemeEdge, nullptr);
    EXPECT_NE(theme.GetThemeBackgroundRegion, nullptr);
    EXPECT_NE(theme.GetCurrentThemeName, nullptr);
}

TEST(Services, ATestsServicesAnswerUntilTheScopeEnds) {
    TServices* system = &Services();
    {
        TTestServices test;
        TServicesScope scope(test);
        EXPECT_EQ(Services().Now(), 45000.5);
        EXPECT_EQ(Services().TickCount(), 1234u);
        EXPECT_EQ(Services().SystemFacts().WindowsMajor, 5u);
        test.Answer = IDNO;
        EXPECT_EQ(Services().MessageBox({nullptr, "继续?", "接地成组测试仪1.0", MB_YESNO | MB_ICONQUESTION}), IDNO);
        ASSERT_EQ(test.MessageBoxes.size(), 1u);
        EXPECT_EQ(test.MessageBoxes[0].Text, "继续?");
        EXPECT_EQ(test.MessageBoxes[0].Caption, "接地成组测试仪1.0");
        EXPECT_EQ(test.MessageBoxes[0].Buttons(), UINT(MB_YESNO));
        EXPECT_EQ(test.MessageBoxes[0].Icon(), UINT(MB_ICONQUESTION));
    }
    EXPECT_EQ(&Services(), system);
}

TEST(Services, UnhandledExceptionsAreShownExceptAborts) {
    TTestServices test;
    TServicesScope scope(test);
    GuardedCall([] { throw EConvertError("'x' is not a valid integer value"); });
    GuardedCall([] { Abort(); });
    GuardedCall([] { throw std::runtime_error("plain"); });
    ASSERT_EQ(test.MessageBoxes.size(), 2u);
    EXPECT_EQ(test.MessageBoxes[0].Text, "'x' is not a valid integer value");
    EXPECT_EQ(test.MessageBoxes[0].Caption, "ui_tests");
    EXPECT_EQ(test.MessageBoxes[0].Icon(), UINT(MB_ICONSTOP));
    EXPECT_EQ(test.MessageBoxes[1].Text, "plain");

    static std::exception_ptr caught;
    TExceptionHandler previous = SetExceptionHandler([](std::exception_ptr e) { caught = e; });
    GuardedCall([] { throw EConvertError("to the application"); });
    SetExceptionHandler(previous);
    EXPECT_TRUE(caught);
    EXPECT_EQ(test.MessageBoxes.size(), 2u);
}

}  // namespace
