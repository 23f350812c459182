// Report scripts using the report classes, the engine, the outline and the module's functions.
#include "EngineFixture.h"
#include "platform/rtl/CodePage.h"
#include "report/pgdDMPClass.h"
#include "report/pgdViews.h"

namespace {

class BindingsTest : public EngineFixture {
protected:
    void Script(const String& text) { report->ScriptText()->SetText(text); }
};

TEST_F(BindingsTest, AnchorsAddedByTheEngineAreFoundByTheirPage) {
    page->SetPaperHeight(60);
    TpgdUserDataSet* ds = AddData("DS", {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}});
    auto* master = AddBand<TpgdMasterData>(0, 60);
    master->SetDataSet(ds);
    master->SetOnAfterPrint("MarkRow");
    AddMemo(master, "[Engine.GetAnchorPage('row' + IntToStr(Get('Line') - 1))] [Engine.GetAnchorPage('none')]");
    Script("procedure MarkRow(Sender: TObject); begin Engine.AddAnchor('row' + IntToStr(Get('Line'))) end; "
           "begin end.");
    ASSERT_TRUE(Build());
    // Two rows of 60 pixels to a page; each row reads the anchor its predecessor set after it was output.
    ASSERT_EQ(Store()->PageCount(), 2);
    EXPECT_EQ(Texts(0), "1 1|1 1");
    EXPECT_EQ(Texts(1), "1 1");
    EXPECT_EQ(Store()->GetAnchorPage("ROW3"), 2);
}

TEST_F(BindingsTest, TerminatedFromAScriptStopsTheBuild) {
    TpgdUserDataSet* ds = AddData("DS", {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}, {{"n", 4}}});
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetDataSet(ds);
    master->SetOnAfterPrint("Stop");
    AddMemo(master, "[DS.\"n\"]");
    Script("procedure Stop(Sender: TObject); begin if Get('Line') = 2 then Report.Terminated := True end; begin end.");
    report->PreparePages(true);
    EXPECT_EQ(Texts(0), "1|2");
}

// A template's script that asks for its report to be shown while it is prepared, before the build and from a
// band's event within it: the preparation under way goes on as if it had not, and no window is made.
TEST_F(BindingsTest, ShowReportFromTheTemplatesScriptIsIgnored) {
    TpgdUserDataSet* ds = AddData("DS", {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}});
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetDataSet(ds);
    master->SetOnAfterPrint("Again");
    AddMemo(master, "[DS.\"n\"]");
    report->PreviewOptions()->SetModal(false);
    Script("procedure Again(Sender: TObject); begin Report.ShowReport end; begin Report.ShowReport end.");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "1|2|3");
    EXPECT_EQ(report->PreviewForm(), nullptr);
    EXPECT_FALSE(report->Timer()->Enabled());
}

TEST_F(BindingsTest, ObjectsVariablesAndDatesFromAScript) {
    TpgdUserDataSet* ds = AddData("DS", {{{"n", 7}}});
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetDataSet(ds);
    TpgdMemoView* first = AddMemo(master, "one");
    AddMemo(master, "two\r\nlines");
    Script("var d: TpgdDataSet; begin "
           "Memo1.Lines := Memo2.Lines; Memo2.Lines.Add('more'); "
           "TpgdMemoView(Memo1.Parent.FindObject('Memo2')).TagStr := 'found'; "
           "pgdGlobalVariables['Total'] := DayOf(EncodeDate(2024, 3, 9)) * 100 + MonthOf(EncodeDate(2024, 3, 9)); "
           "d := Report.GetDataset('DS'); d.First; Report.Variables['Seen'] := d.Value['n'] "
           "end.");
    ASSERT_TRUE(Build());
    EXPECT_EQ(WideToAnsi(first->GetMemoText()), "two\r\nlines\r\n");
    EXPECT_EQ(report->FindObject("Memo2")->Is<TpgdMemoView>(), true);
    EXPECT_EQ(static_cast<TpgdMemoView*>(report->FindObject("Memo2"))->TagStr(), "found");
    EXPECT_EQ(report->Variables()->Variables("Seen").AsInteger(), 7);
    // The global variables reach another report's expressions.
    TpgdReport other(nullptr);
    Variant value;
    ASSERT_TRUE(other.GetVariableValue("Total", value));
    EXPECT_EQ(value.AsInteger(), 903);
    EXPECT_EQ(other.Calc("YearOf(EncodeDate(2024, 3, 9))").AsInteger(), 2024);
    pgdGlobalVariables()->Clear();
}

// A script's enumeration names have the values the objects use (the shape a name draws, the button bit).
TEST_F(BindingsTest, ScriptEnumerationsAreTheClassesOwn) {
    ASSERT_TRUE(report->InitScript()) << report->Errors()->Text();
    const std::pair<const char*, Integer> names[] = {
        {"skDiamond", skDiamond},           {"skDiagonal1", skDiagonal1},
        {"skDiagonal2", skDiagonal2},       {"baClient", baClient},
        {"rfDontEdit", 1 << rfDontEdit},    {"pbOutline", 1 << pbOutline},
        {"pbNavigator", 1 << pbNavigator},  {"pbExportQuick", 1 << pbExportQuick},
        {"ftBottom", 1 << ftBottom},        {"fsx15cpi", 1 << fsx15cpi},
        {"reCount", reCount},               {"fkBoolean", fkBoolean},
    };
    for (const auto& [name, value] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(report->Calc(name).AsInteger(), value);
    }
}

TEST_F(BindingsTest, OutsideARunTheAggregateNamesAnswerZero) {
    TsqScript script(nullptr);
    script.CreateModuleInstances();
    script.Lines->SetText("var r, s: Variant; begin r := IIF(True, 5, 6); s := SUM(1) + pg1CharY end.");
    ASSERT_TRUE(script.Compile()) << script.LastErrorText;
    script.Execute();
    EXPECT_EQ(script.FindOwn("r")->GetValue().AsInteger(), 0);
    EXPECT_EQ(script.FindOwn("s")->GetValue().AsDouble(), 17.0);
}

}  // namespace
