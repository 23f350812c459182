// The report's option objects and styles: what Clear resets and what it keeps, how the silent mode
// reports errors, and the names of styles.
#include <gtest/gtest.h>

#include "platform/ui/Services.h"
#include "report/pgdClass.h"
#include "report/pgdRes.h"

namespace {

// Message boxes recorded instead of shown.
class TMessageRecorder : public TServices {
public:
    Integer MessageBox(const TMessageBoxRequest& request) override {
        Shown.push_back(request.Caption + ": " + request.Text);
        return IDOK;
    }
    std::vector<String> Shown;
};

TEST(PgdOptions, SilentModeReadsTrueOnlyForSilent) {
    TpgdEngineOptions options;
    const std::pair<TpgdSilentMode, bool> modes[] = {{simMessageBoxes, false}, {simSilent, true}, {simReThrow, false}};
    for (auto [mode, silent] : modes) {
        options.SetNewSilentMode(mode);
        EXPECT_EQ(options.SilentMode(), silent) << mode;
    }
    options.SetSilentMode(true);
    EXPECT_EQ(options.NewSilentMode(), simSilent);
    options.SetSilentMode(false);
    EXPECT_EQ(options.NewSilentMode(), simMessageBoxes);
}

// Errors of a build reach the user by the silent mode: a message box, nothing, or an exception.
TEST(PgdOptions, ErrorsAreReportedByTheSilentMode) {
    TMessageRecorder services;
    TServicesScope scope(services);
    TpgdReport report(nullptr);
    report.DataSets()->Add()->SetDataSetName("Missing");
    const String text = GetResources()->GetResourceString("clErrors") + "\r\n数据库 \"Missing\" 不存在\r\n";
    report.EngineOptions()->SetNewSilentMode(simSilent);
    EXPECT_FALSE(report.PreparePages(true));
    EXPECT_TRUE(services.Shown.empty());
    report.EngineOptions()->SetNewSilentMode(simMessageBoxes);
    EXPECT_FALSE(report.PreparePages(true));
    EXPECT_EQ(services.Shown, std::vector<String>{GetResources()->GetResourceString("mbError") + ": " + text});
    report.EngineOptions()->SetNewSilentMode(simReThrow);
    try {
        report.PreparePages(true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), text);
    }
    EXPECT_EQ(services.Shown.size(), 1u);
}

// The report's Clear resets what the options' own Clear names and keeps the rest.
TEST(PgdOptions, ClearResetsTheirOwnSettingsOnly) {
    TpgdReport report(nullptr);
    TpgdEngineOptions* engine = report.EngineOptions();
    engine->SetMaxMemSize(33);
    engine->SetDoublePass(true);
    engine->SetConvertNulls(false);
    engine->SetTempDir("C:\\t");
    report.PrintOptions()->SetCopies(3);
    report.PrintOptions()->SetPrinter("Office");
    report.PreviewOptions()->SetOutlineWidth(200);
    report.PreviewOptions()->SetOutlineVisible(true);
    report.PreviewOptions()->SetZoom(2);
    report.ReportOptions()->SetAuthor("someone");
    report.ReportOptions()->PreviousPassword = "secret";
    report.Styles()->Add()->SetName("Title");
    report.Clear();
    EXPECT_EQ(engine->MaxMemSize(), 33);
    EXPECT_EQ(engine->TempDir(), "C:\\t");
    EXPECT_FALSE(engine->DoublePass());
    EXPECT_TRUE(engine->ConvertNulls());
    EXPECT_EQ(report.PrintOptions()->Copies(), 1);
    EXPECT_EQ(report.PrintOptions()->Printer(), GetResources()->GetResourceString("prDefault"));
    EXPECT_EQ(report.PreviewOptions()->OutlineWidth(), 120);
    EXPECT_FALSE(report.PreviewOptions()->OutlineVisible());
    EXPECT_DOUBLE_EQ(double(report.PreviewOptions()->Zoom()), 2.0);
    EXPECT_EQ(report.ReportOptions()->Author(), "");
    EXPECT_EQ(report.ReportOptions()->PreviousPassword, "");
    EXPECT_EQ(report.Styles()->Count(), 0);
}

TEST(PgdOptions, AssignCopiesThePublishedSettingsOnly) {
    TpgdEngineOptions source, target;
    source.SetMaxMemSize(5);
    source.SetNewSilentMode(simReThrow);
    source.ReloadAfterRun = false;
    source.ThreadSafeMode = true;
    target.Assign(&source);
    EXPECT_EQ(target.MaxMemSize(), 5);
    EXPECT_EQ(target.NewSilentMode(), simReThrow);
    EXPECT_TRUE(target.ReloadAfterRun);
    EXPECT_FALSE(target.ThreadSafeMode);
    TpgdPrintOptions print;
    target.Assign(&print);  // another class: nothing happens
    EXPECT_EQ(target.MaxMemSize(), 5);
}

TEST(PgdStyles, NewStylesFindingAndDuplicateNames) {
    TpgdReport report(nullptr);
    TpgdStyleItem* title = report.Styles()->Add();
    EXPECT_EQ(title->Color(), clNone);
    EXPECT_EQ(title->Font()->Name(), "Arial");
    EXPECT_EQ(title->Font()->Size(), 10);
    EXPECT_EQ(title->Font()->Charset(), 1);
    title->SetName("Title");
    TpgdStyleItem* body = report.Styles()->Add();
    body->SetName("Body");
    EXPECT_EQ(report.Styles()->Find("TITLE"), title);
    EXPECT_EQ(report.Styles()->Find("Footer"), nullptr);
    try {
        body->SetName("title");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Duplicate name");
    }
    EXPECT_EQ(body->Name(), "Body");
    body->SetName("Body");  // its own name
    EXPECT_EQ(body->Name(), "Body");
}

}  // namespace
