// Mouse hits on prepared pages in the preview: the object under the mouse, its cursor and link, what a
// click on a link does, and drill-down groups that a click opens and closes.
#include <memory>
#include <utility>

#include "EngineFixture.h"
#include "platform/ui/Services.h"
#include "report/engine/pgdPreview.h"
#include "report/pgdBands.h"

namespace {

// Records what would go to the shell instead of starting anything.
class TShellRecorder : public TServices {
public:
    bool ShellOpen(const String& target, const String&, const String&, Integer) override {
        Opened.push_back(target);
        return true;
    }
    std::vector<String> Opened;
};

class PageClickTest : public EngineFixture {
protected:
    PageClickTest() : scope(shell) {}
    ~PageClickTest() override {
        if (form) report->SetPreview(nullptr);
    }
    void ShowInPreview() {
        form = std::make_unique<TpgdPreviewForm>(nullptr);
        form->ApplyPreviewOptions(report.get());
        report->SetPreview(form->Preview);
    }
    // A point a few pixels inside the named object of prepared page index, at scale 1.
    POINT Inside(Integer index, const String& name) {
        TpgdReportPage* prepared = Store()->PageAt(index);
        TpgdComponent* object = prepared ? prepared->FindObject(name) : nullptr;
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {-1, -1};
        return {Integer(object->AbsLeft() + page->LeftMargin() * pg01cm) + 3,
                Integer(object->AbsTop() + page->TopMargin() * pg01cm) + 3};
    }
    TCursor Hit(Integer index, POINT at, bool click) {
        TCursor cursor = crDefault;
        Store()->ObjectAtPoint(index, at.x, at.y, mbLeft, TShiftState(), 1, 0, 0, click, cursor);
        return cursor;
    }
    // Rows of (group, number) grouped by their group under drill-down headers that start closed.
    void AddDrillDownGroups(TRows rows) {
        TpgdUserDataSet* ds = AddData("DS", std::move(rows));
        auto* group = AddBand<TpgdGroupHeader>(0, 20);
        group->SetCondition("DS.\"g\"");
        group->SetDrillDown(true);
        AddMemo(group, "[DS.\"g\"]");
        auto* master = AddBand<TpgdMasterData>(40, 20);
        master->SetDataSet(ds);
        AddMemo(master, "[DS.\"n\"]");
    }

    TShellRecorder shell;
    TServicesScope scope;
    std::unique_ptr<TpgdPreviewForm> form;
};

TEST_F(PageClickTest, TheTopmostObjectGivesTheCursor) {
    auto* title = AddBand<TpgdReportTitle>(0, 60);
    TpgdMemoView* below = AddMemo(title, "below", 0, 0, 100, 40);
    below->SetCursor(crHelp);
    TpgdMemoView* above = AddMemo(title, "above", 50, 0, 100, 40);
    above->SetURL("http://example.com/");
    TpgdMemoView* plain = AddMemo(title, "plain", 200, 0, 100, 40);
    ASSERT_TRUE(Build());
    const POINT onBelow = Inside(0, below->Name());
    EXPECT_EQ(Hit(0, onBelow, false), crHelp);
    EXPECT_EQ(Hit(0, {onBelow.x + 60, onBelow.y}, false), crHandPoint);  // where both lie, the later one wins
    EXPECT_EQ(Hit(0, Inside(0, plain->Name()), false), crDefault);
    EXPECT_EQ(Hit(0, {onBelow.x, onBelow.y + 100}, false), crDefault);  // no object there
    EXPECT_EQ(Hit(5, onBelow, false), crDefault);                        // no such page
    EXPECT_TRUE(shell.Opened.empty());                                   // hovering opens nothing
}

// A prepared-pages file may come from anywhere: only web and mail links reach the shell.
TEST_F(PageClickTest, ClicksFollowWebLinksPagesAndAnchorsOnly) {
    page->SetPaperHeight(60);
    auto* title = AddBand<TpgdReportTitle>(0, 40);
    TpgdUserDataSet* ds = AddData("DS", {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}});
    auto* master = AddBand<TpgdMasterData>(50, 20);
    master->SetDataSet(ds);
    master->SetStartNewPage(true);
    AddMemo(master, "[DS.\"n\"]");
    struct Case {
        const char* url;
        const char* opened;  // what reaches the shell, or nothing
        Integer pageNo;      // the preview's page afterwards
    } cases[] = {
        {"http://example.com/a", "http://example.com/a", 1},
        {"HTTPS://example.com/b", "HTTPS://example.com/b", 1},
        {"mailto:someone@example.com", "mailto:someone@example.com", 1},
        {"file:///C:/Windows/notepad.exe", nullptr, 1},
        {"C:\\Windows\\notepad.exe", nullptr, 1},
        {"\\\\server\\share\\tool.exe", nullptr, 1},
        {"ms-settings:", nullptr, 1},
        {"@2", nullptr, 2},
        {"@x", nullptr, 1},
        {"#second", nullptr, 2},
        {"#nowhere", nullptr, 1},
    };
    std::vector<TpgdMemoView*> memos;
    for (const Case& c : cases) {
        memos.push_back(AddMemo(title, "link", Extended(memos.size()) * 60, 0, 50, 30));
        memos.back()->SetURL(c.url);
    }
    ASSERT_TRUE(Build());
    Store()->CurPage = 1;
    Store()->AddAnchor("second");
    ShowInPreview();
    for (size_t i = 0; i < memos.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        shell.Opened.clear();
        form->Preview->SetPageNo(1);
        EXPECT_EQ(Hit(0, Inside(0, memos[i]->Name()), true), crHandPoint);
        EXPECT_EQ(shell.Opened, cases[i].opened ? std::vector<String>{cases[i].opened} : std::vector<String>{});
        EXPECT_EQ(form->Preview->PageNo(), cases[i].pageNo);
    }
}

// A drill-down group starts closed; a click on its header opens it in a rebuilt report, a second closes it.
TEST_F(PageClickTest, DrillDownHeaderClickOpensAndClosesItsGroup) {
    AddDrillDownGroups({{{"g", "A"}, {"n", 1}}, {{"g", "A"}, {"n", 2}}, {{"g", "B"}, {"n", 3}}});
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "A|B");
    ShowInPreview();
    TpgdReportPage* prepared = Store()->PageAt(0);
    ASSERT_GE(prepared->ObjectCount(), 1);
    const POINT onFirstHeader = Inside(0, prepared->ObjectAt(0)->Name());
    EXPECT_EQ(Hit(0, onFirstHeader, false), crHandPoint);
    Hit(0, onFirstHeader, true);
    EXPECT_EQ(report->DrillDownKeys()->Text(), "GroupHeader1.1\r\n");
    EXPECT_EQ(Texts(0), "A|1|2|B");
    Hit(0, onFirstHeader, true);
    EXPECT_EQ(report->DrillDownKeys()->Count(), 0);
    EXPECT_EQ(Texts(0), "A|B");
}

// While the report is prepared again over the pages shown, its template's script serves messages: a click on
// a drill-down header then neither opens the group nor prepares the report a second time.
TEST_F(PageClickTest, DrillDownHeaderClickWaitsForAPreparation) {
    AddDrillDownGroups({{{"g", "A"}, {"n", 1}}, {{"g", "B"}, {"n", 2}}});
    ASSERT_TRUE(Build());
    ShowInPreview();
    const POINT onFirstHeader = Inside(0, Store()->PageAt(0)->ObjectAt(0)->Name());
    report->ScriptText()->SetText("begin Get('Click') end.");
    TCursor cursor = crDefault;
    TValueAnswer click = [&](const String&, Variant& value) {
        cursor = Hit(0, onFirstHeader, true);
        value = 0;
    };
    report->OnGetValue = Answering(click);
    EXPECT_TRUE(report->PreparePages(false)) << report->Errors()->Text();
    report->OnGetValue = nullptr;
    EXPECT_EQ(cursor, crDefault);
    EXPECT_EQ(report->DrillDownKeys()->Count(), 0);
    EXPECT_EQ(Texts(0), "A|B");
}

}  // namespace
