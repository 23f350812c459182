// Status bar: the panels' texts and edges as the window reports them, simple mode, owner drawing.
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ComCtrlsForm.h"

namespace {

String PartText(TStatusBar* bar, Integer part) {
    const auto length = LOWORD(SendMessageW(bar->Handle(), SB_GETTEXTLENGTHW, part, 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(bar->Handle(), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    return FromWin(text.c_str());
}

std::vector<int> PartEdges(TStatusBar* bar) {
    std::vector<int> edges(16);
    const auto count = SendMessageW(bar->Handle(), SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    edges.resize(static_cast<size_t>(count));
    return edges;
}

}  // namespace

TEST_F(ComCtrlsTest, StatusBarShowsItsPanels) {
    TStatusBar* bar = Form->StatusBar1;
    struct TRow {
        const char* Name;
        std::function<void()> Change;
        std::vector<String> Texts;
        std::vector<int> Edges;
    };
    const TRow rows[] = {
        {"as described", [] {}, {"就绪", "\tCOM1", ""}, {120, 200, -1}},
        {"a text", [&] { bar->Panels()->Items(0)->SetText("测试中"); }, {"测试中", "\tCOM1", ""}, {120, 200, -1}},
        {"a width", [&] { bar->Panels()->Items(1)->SetWidth(60); }, {"测试中", "\tCOM1", ""}, {120, 180, -1}},
        {"an alignment",
         [&] { bar->Panels()->Items(1)->SetAlignment(taRightJustify); },
         {"测试中", "\t\tCOM1", ""},
         {120, 180, -1}},
        {"a panel added",
         [&] { bar->Panels()->Add()->SetText("4"); },
         {"测试中", "\t\tCOM1", "", "4"},
         {120, 180, 230, -1}},
        {"a panel deleted", [&] { bar->Panels()->Delete(0); }, {"\t\tCOM1", "", "4"}, {60, 110, -1}},
        {"the window made again", [&] { bar->Perform(CM_RECREATEWND); }, {"\t\tCOM1", "", "4"}, {60, 110, -1}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        row.Change();
        EXPECT_EQ(PartEdges(bar), row.Edges);
        for (size_t i = 0; i < row.Texts.size(); ++i) {
            if (bar->Panels()->Items(Integer(i))->Style() == psText) {
                EXPECT_EQ(PartText(bar, Integer(i)), row.Texts[i]);
            }
        }
    }
}

TEST_F(ComCtrlsTest, StatusBarSimplePanelReplacesThePanelsAndGivesThemBack) {
    TStatusBar* bar = Form->StatusBar1;
    bar->SetSimpleText("正在读取");
    EXPECT_FALSE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0));
    bar->SetSimplePanel(true);
    EXPECT_TRUE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(PartText(bar, 0), "正在读取");
    bar->SetSimplePanel(false);
    EXPECT_FALSE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(PartText(bar, 0), "就绪");
}

TEST_F(ComCtrlsTest, StatusBarOwnerDrawnPanelIsDrawnByTheHandler) {
    InvalidateRect(Form->StatusBar1->Handle(), nullptr, TRUE);
    UpdateWindow(Form->StatusBar1->Handle());
    EXPECT_EQ(Form->Log, "StatusBar1.OnDrawPanel(drawn);");
    EXPECT_FALSE(Form->StatusBar1->Canvas()->HandleAllocated());
}

TEST_F(ComCtrlsTest, StatusBarShowsItsGripOnlyOnASizeableForm) {
    auto hasGrip = [this] { return (GetWindowLongW(Form->StatusBar1->Handle(), GWL_STYLE) & SBARS_SIZEGRIP) != 0; };
    EXPECT_TRUE(hasGrip());
    Form->SetBorderStyle(bsDialog);  // the form's new window brings new children
    EXPECT_FALSE(hasGrip());
    Form->SetBorderStyle(bsSizeable);
    EXPECT_TRUE(hasGrip());
}
