#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/rtl/FilePath.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/Application.h"
#include "report/pgdClass.h"
#include "report/pgdExpressionCache.h"
#include "report/pgdRes.h"
#include "tools/testing/TempFolder.h"

namespace {

const String kXMLHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// An engine that runs nothing: it records what the template looked like while it "built".
class TFakeEngine : public TpgdCustomEngine {
public:
    using TpgdCustomEngine::TpgdCustomEngine;
    void FinishPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TpgdBand*) override {}
    void ShowBandOfClass(TClass) override {}
    Extended PageHeaderHeight() override { return 0; }
    Extended PageFooterHeight() override { return 0; }
    Extended FreeSpace() override { return 0; }
    void AggregateResult(const String& name,
                         const String& expression,
                         TpgdBand*,
                         Integer flags,
                         Variant& result) override {
        result = String(name + ":" + expression + ":" + std::to_string(flags));
    }
    bool BuildReport() override {
        if (TpgdComponent* memo = Report()->FindObject("Memo1")) LeftDuringRun = memo->Left();
        return true;
    }
    Extended LeftDuringRun = -1;
};

class PgdReport : public ::testing::Test {
protected:
    PgdReport() {
        ReportHooks().MakeEngine = [](TpgdReport* r) { return new TFakeEngine(r); };
        report = std::make_unique<TpgdReport>(nullptr);
        report->EngineOptions()->SetNewSilentMode(simSilent);
    }
    ~PgdReport() override {
        report.reset();
        ReportHooks().MakeEngine = nullptr;
    }
    void LoadText(const String& xml) {
        TStringStream stream(xml);
        report->LoadFromStream(&stream);
    }
    // A page with one memo, Memo1, for a template script to change.
    TpgdMemoView* AddMemo1() {
        auto* page = new TpgdReportPage(report.get());
        page->SetName("Page1");
        auto* memo = new TpgdMemoView(page);
        memo->SetName("Memo1");
        return memo;
    }
    // Memo1's Left as the last preparation's engine saw it.
    Extended LeftDuringRun() { return static_cast<TFakeEngine*>(report->Engine())->LeftDuringRun; }
    Variant Value(const String& name) {
        Variant value;
        EXPECT_TRUE(report->GetVariableValue(name, value)) << name;
        return value;
    }
    std::unique_ptr<TpgdReport> report;
};

TEST_F(PgdReport, LoadFromFileOfAMissingTemplate) {
    report->ReportOptions()->SetAuthor("someone");
    EXPECT_FALSE(report->LoadFromFile("no such dir\\testReport.pg3"));
    EXPECT_EQ(report->FileName(), "");
    EXPECT_EQ(report->ReportOptions()->Author(), "");
    EXPECT_EQ(report->ObjectCount(), 0);
    EXPECT_THROW(report->LoadFromFile("no such dir\\testReport.pg3", true), EFOpenError);
}

// A template names its ancestor in ParentReport: the ancestor's objects come first. An ancestor chain
// that comes back to a template it started from, a missing ancestor and a damaged or cut-off file each
// fail the load with a message instead of running without end or passing for a template.
TEST_F(PgdReport, TemplateInheritanceAndLoadFailures) {
    TTempFolder folder;
    auto path = [&](const char* name) { return FileNameOf(folder / name); };
    auto write = [&](const char* name, const String& text) {
        TFileStream file(path(name), fmCreate);
        file.WriteBuffer(text.data(), Integer(text.size()));
    };
    auto templateText = [&](const char* parent, const String& body) {
        String attribute = *parent ? " ParentReport=\"" + path(parent) + "\"" : String();
        return kXMLHeader + "<TpgdReport" + attribute + ">" + body + "</TpgdReport>";
    };
    write("base.pg3",
          templateText("", "<TpgdReportPage Name=\"Page1\"><TpgdMemoView Name=\"Base\"/></TpgdReportPage>"));
    write("child.pg3", templateText("base.pg3", "<inherited Name=\"Page1\"><TpgdMemoView Name=\"Own\"/></inherited>"));
    EXPECT_TRUE(report->LoadFromFile(path("child.pg3")));
    EXPECT_EQ(report->Errors()->Text(), "");
    EXPECT_EQ(report->ParentReport(), path("base.pg3"));
    EXPECT_NE(report->FindObject("Base"), nullptr);
    EXPECT_NE(report->FindObject("Own"), nullptr);

    write("self.pg3", templateText("self.pg3", ""));
    write("a.pg3", templateText("b.pg3", ""));
    write("b.pg3", templateText("a.pg3", ""));
    write("orphan.pg3", templateText("missing.pg3", ""));
    write("cut.pg3", templateText("", "<TpgdReportPage Name=\"Page1\">").substr(0, 80));
    struct Case {
        const char* file;
        String message;
    } cases[] = {
        {"self.pg3", "报表模板的继承形成循环: " + path("self.pg3")},
        {"a.pg3", "报表模板的继承形成循环: " + path("a.pg3")},
        {"orphan.pg3", "无法载入父报表模板: " + path("missing.pg3")},
        {"cut.pg3", "Invalid file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(report->LoadFromFile(path(c.file)));
        EXPECT_NE(report->Errors()->Text().find(c.message), String::npos) << report->Errors()->Text();
    }
    EXPECT_TRUE(report->LoadFromFile(path("base.pg3")));  // a failed load leaves nothing behind for the next
    EXPECT_EQ(report->Errors()->Text(), "");
}

// The engine's cursors come from the program's resources under the numbers its objects use.
TEST(PgdCursors, HandZoomAndFormatCursorsAreLoaded) {
    const struct {
        TCursor id;
        DWORD hotX, hotY;
    } cursors[] = {{150, 9, 8}, {151, 6, 6}, {152, 0, 0}};
    for (const auto& c : cursors) {
        SCOPED_TRACE(c.id);
        HCURSOR cursor = Screen->Cursors(c.id);
        ASSERT_NE(cursor, Screen->Cursors(crArrow));
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_EQ(info.xHotspot, c.hotX);
        EXPECT_EQ(info.yHotspot, c.hotY);
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
}

TEST_F(PgdReport, WhatATemplateMayChange) {
    report->EngineOptions()->SetMaxMemSize(33);
    LoadText(kXMLHeader +
             "<TpgdReport Version=\"9\" EngineOptions.MaxMemSize=\"5\" EngineOptions.DoublePass=\"True\" "
             "PreviewOptions.Zoom=\"3\" PreviewOptions.OutlineWidth=\"200\" IniFile=\"x.ini\">"
             "<TpgdReportPage Name=\"Page1\"/><TNoSuchClass Name=\"X\"/></TpgdReport>");
    EXPECT_EQ(report->Version(), "4.3");
    EXPECT_EQ(report->EngineOptions()->MaxMemSize(), 33);
    EXPECT_TRUE(report->EngineOptions()->DoublePass());
    EXPECT_EQ(report->PreviewOptions()->Zoom(), 1);
    EXPECT_EQ(report->PreviewOptions()->OutlineWidth(), 200);
    EXPECT_EQ(report->IniFile(), "\\Software\\Pagoda Works");
    EXPECT_EQ(report->Errors()->Text(), "不明的类别 TNoSuchClass\r\n");
    EXPECT_EQ(report->ObjectAt(0)->Name(), "Data");
}

TEST_F(PgdReport, PasswordsAreShiftedInTheFileAndAskedForOnLoading) {
    report->ReportOptions()->SetPassword("abc");
    TStringStream saved;
    report->SaveToStream(&saved);
    EXPECT_NE(saved.DataString().find("ReportOptions.Password=\"WXY\""), String::npos);
    EXPECT_EQ(report->ReportOptions()->Password(), "abc");
    String asked;
    ReportHooks().AskPassword = [&](String& typed) {
        asked = "yes";
        typed = "abc";
        return true;
    };
    LoadText(saved.DataString());
    EXPECT_EQ(asked, "yes");
    EXPECT_EQ(report->ReportOptions()->Password(), "abc");
    ReportHooks().AskPassword = [](String& typed) {
        typed = "wrong";
        return true;
    };
    report->ReportOptions()->PreviousPassword.clear();
    LoadText(saved.DataString());
    EXPECT_EQ(report->ReportOptions()->Password(), "");  // a wrong password leaves the report cleared
    ReportHooks().AskPassword = nullptr;
}

TEST_F(PgdReport, NamesAreLookedUpInOrder) {
    TComponent form(nullptr);
    auto* data = new TpgdUserDataSet(&form);
    data->SetName("StringDS");
    data->OnGetValue = TpgdGetValueEvent(
        [](void*, const String& name, Variant& value) {
            if (name == "empty") value = Null;
            if (name == "element") value = String("e1");
        },
        nullptr);
    report->DataSets()->Add()->SetDataSet(data);
    EXPECT_EQ(Value("StringDS.\"element\"").AsString(), "e1");
    EXPECT_EQ(Value("StringDS.\"empty\"").AsInteger(), 0);  // ConvertNulls: a numeric field
    report->EngineOptions()->SetConvertNulls(false);
    EXPECT_TRUE(VarIsNull(Value("StringDS.\"empty\"")));

    report->Variables()->SetVariables("Sum", Variant(String("2+3")));
    report->Variables()->SetVariables("Lines", Variant(String("a\r\nb")));
    report->Variables()->SetVariables("Asked", Variant(String("from variable")));
    pgdGlobalVariables()->SetVariables("Shared", Variant(Integer(7)));
    EXPECT_EQ(Value("Sum").AsInteger(), 5);
    EXPECT_EQ(Value("Lines").AsString(), "a\r\nb");
    EXPECT_EQ(Value("Shared").AsInteger(), 7);
    EXPECT_EQ(Value("Line#").AsInteger(), 0);
    report->OnGetValue = TpgdGetValueEvent(
        [](void*, const String& name, Variant& value) {
            if (SameText(name, "asked")) value = Null;
        },
        nullptr);
    EXPECT_TRUE(VarIsNull(Value("Asked")));  // an answer of Null counts
    Variant none;
    EXPECT_FALSE(report->GetVariableValue("Unknown", none));
    pgdGlobalVariables()->Clear();
}

TEST_F(PgdReport, ExpressionsCompileOncePerText) {
    report->InitScript();
    Variant value;
    report->EvaluateExpression("Abs(-2) + 1", nullptr, value);
    EXPECT_EQ(value.AsInteger(), 3);
    report->EvaluateExpression("Abs(-2) + 1", nullptr, value);
    EXPECT_EQ(report->ExpressionCache()->Count(), 1);
    // Texts that differ only in letter case are different expressions: their texts may differ.
    report->EvaluateExpression("'a' + 'b'", nullptr, value);
    EXPECT_EQ(value.AsString(), "ab");
    report->EvaluateExpression("'A' + 'B'", nullptr, value);
    EXPECT_EQ(value.AsString(), "AB");
    EXPECT_EQ(report->ExpressionCache()->Count(), 3);
    report->CurrentObjectName = "Memo1";
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            report->EvaluateExpression("a+", nullptr, value);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().rfind("Memo1: 运算式错误 'a+': ", 0), 0u) << e.Message();
        }
    }
    EXPECT_EQ(report->ExpressionCache()->Count(), 3);
    report->CurrentObjectName.clear();
    report->EvaluateExpression("2 * 5", nullptr, value);  // the failed text left nothing in the way
    EXPECT_EQ(value.AsInteger(), 10);
}

TEST_F(PgdReport, ScriptFunctionsOfTheReport) {
    report->ScriptText()->SetText(
        "var Hits: Integer;\r\nfunction Hit: Integer; begin Hits := Hits + 1; Result := Hits; end;\r\nbegin end.");
    ASSERT_TRUE(report->InitScript()) << report->Errors()->Text();
    EXPECT_EQ(report->Calc("IIF(1 > 2, Hit, 42)").AsInteger(), 42);
    EXPECT_EQ(report->Calc("Hit").AsInteger(), 1);  // the branch not taken never ran
    report->Calc("Set('Fresh', 12)");
    EXPECT_EQ(report->Variables()->Variables("fresh").AsInteger(), 12);
    EXPECT_EQ(report->Calc("SUM(Hit, 0, 2)").AsString(), "SUM:Hit:2");
    EXPECT_EQ(report->Calc("COUNT").AsString(), "COUNT::0");
    EXPECT_TRUE(VarIsNull(report->Calc("Get('Nobody')")));
    EXPECT_EQ(report->Errors()->Text(), "未知的变量或数据库字段: Nobody\r\n");
    EXPECT_EQ(report->Calc("Get('SUM(Hit)')").AsString(), "SUM:Hit:0");

    report->ScriptText()->SetText("begin x := ; end.");
    EXPECT_FALSE(report->InitScript());
    EXPECT_EQ(report->Errors()->Count(), 2);
}

TEST_F(PgdReport, PreparePagesRestoresTheTemplateAfterTheRun) {
    TpgdMemoView* memo = AddMemo1();
    memo->SetLeft(10);
    report->ScriptText()->SetText("begin Memo1.Left := 50; end.");
    ASSERT_TRUE(report->PreparePages(true)) << report->Errors()->Text();
    EXPECT_EQ(LeftDuringRun(), 50);
    EXPECT_EQ(report->FindObject("Memo1")->Left(), 10);

    report->DataSets()->Add()->SetDataSetName("Missing");
    EXPECT_FALSE(report->PreparePages(true));
    EXPECT_EQ(report->Errors()->Text(), "数据库 \"Missing\" 不存在\r\n");
}

// A template script that never ends stops when another thread terminates the report's script: the
// preparation goes on without the rest of the script, and the next one runs whole.
TEST_F(PgdReport, ATemplateScriptThatNeverEndsStopsOnTerminateFromAnotherThread) {
    AddMemo1();
    TsqScript* script = report->Script();
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false, prepared = false;
    // The script tells its host now and then that it runs: the first time, the other thread may stop it.
    const TsqRunningEvent reportsOwn = script->OnRunning;
    script->OnRunning = [&](TsqScript* sender) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            running = true;
        }
        changed.notify_all();
        reportsOwn(sender);
    };
    std::thread stopper([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // A guard against a hang only: the script tells its host at once.
        changed.wait_for(lock, std::chrono::minutes(2), [&] { return running || prepared; });
        script->Terminate();
    });
    report->ScriptText()->SetText("begin Memo1.Left := 5; while True do ; Memo1.Left := 7 end.");
    EXPECT_TRUE(report->PreparePages(true)) << report->Errors()->Text();
    {
        std::lock_guard<std::mutex> lock(mutex);
        prepared = true;
    }
    changed.notify_all();
    stopper.join();
    EXPECT_TRUE(running);
    EXPECT_EQ(LeftDuringRun(), 5);
    report->ScriptText()->SetText("begin Memo1.Left := 50; end.");
    ASSERT_TRUE(report->PreparePages(true)) << report->Errors()->Text();
    EXPECT_EQ(LeftDuringRun(), 50);
}

// A template's script is a file a user may edit: one with a long flat sum loads and prepares, though the
// sum's expression is as deep as the sum is long (four times the length that once ended the program).
TEST_F(PgdReport, ATemplateScriptWithALongSumPrepares) {
    AddMemo1();
    const int terms = 20000;
    String sum = "0";
    for (int i = 1; i < terms; ++i)
        sum += " + 1";
    report->ScriptText()->SetText("begin Memo1.Left := " + sum + " end.");
    TStringStream saved;
    report->SaveToStream(&saved);
    report->ScriptText()->Clear();
    LoadText(saved.DataString());
    ASSERT_TRUE(report->PreparePages(true)) << report->Errors()->Text();
    EXPECT_EQ(LeftDuringRun(), terms - 1);
}

// A template script may recurse as deep as the script engine allows, with operators around the call; beyond
// that the preparation fails with the engine's error instead of ending the program, and the next one runs.
TEST_F(PgdReport, DeepRecursionInTheScriptFailsOnlyThePreparation) {
    AddMemo1();
    const String depth =
        "function D(n: Integer): Integer;\r\n"
        "begin if n = 0 then Result := 0 else Result := 0 + (1 * (0 + (1 * (0 + (1 * (0 + (1 * (D(n - 1) + 1))))))))"
        " end;\r\n";
    report->ScriptText()->SetText(depth + "begin Memo1.Left := D(200) end.");
    ASSERT_TRUE(report->PreparePages(true)) << report->Errors()->Text();
    EXPECT_EQ(LeftDuringRun(), 200);
    report->ScriptText()->SetText(depth + "begin Memo1.Left := D(100000) end.");
    EXPECT_FALSE(report->PreparePages(true));
    EXPECT_EQ(report->Errors()->Text(), "Stack overflow\r\n");
    report->ScriptText()->SetText("begin Memo1.Left := 50; end.");
    ASSERT_TRUE(report->PreparePages(true)) << report->Errors()->Text();
    EXPECT_EQ(LeftDuringRun(), 50);
}

}  // namespace
