// Tests of the inner list box in a container: which keys reach whom, and the library bars laid over the
// system bars.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvContainerPopup.h"
#include "editors/kvInnerListBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

class kvInnerListBoxTest : public testing::Test {
protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 300, 300);
        FContainer = new TkvContainer(FForm);
        FContainer->SetParent(FForm);
        FContainer->SetBounds(10, 10, 150, 120);
        FList = new TkvCustomInnerListBox(FContainer);
        FList->SetParent(FContainer);
        FList->SetContainer(FContainer);
        FContainer->SetInnerControl(FList);
        for (int i = 0; i < 40; ++i) FList->Items()->Add("item " + std::to_string(i));
        FContainer->OnKeyPress = TKeyPressEvent::Of<&kvInnerListBoxTest::ContainerKey>(this);
        FList->OnKeyPress = TKeyPressEvent::Of<&kvInnerListBoxTest::ListKey>(this);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    void ContainerKey(TObject*, char& key) {
        if (key != 0) FContainerKeys += key;
    }
    void ListKey(TObject*, char& key) { FListKeys += key; }

    TForm* FForm = nullptr;
    TkvContainer* FContainer = nullptr;
    TkvCustomInnerListBox* FList = nullptr;
    std::string FContainerKeys, FListKeys;
};

TEST_F(kvInnerListBoxTest, TabAndEnterStopAtTheContainer) {
    for (char key : {'a', '\t', '\r'}) SendMessageW(FList->Handle(), WM_CHAR, WPARAM(key), 0);
    EXPECT_EQ(FContainerKeys, "a\r");
    EXPECT_EQ(FListKeys, "a");
}

TEST_F(kvInnerListBoxTest, TheLibraryBarLiesOverTheSystemBarAndFollowsTheTopIndex) {
    FList->SyncScrollBars();
    TkvScrollBar* bar = FList->VertBar();
    ASSERT_TRUE(bar->Visible());
    SCROLLBARINFO info{};
    ASSERT_TRUE(GetScrollBarInfoSafe(FList->Handle(), OBJID_VSCROLL, &info));
    const POINT topLeft = bar->Parent()->ClientToScreen(POINT{bar->Left(), bar->Top()});
    EXPECT_EQ(topLeft.x, info.rcScrollBar.left);
    EXPECT_EQ(topLeft.y, info.rcScrollBar.top);
    EXPECT_EQ(bar->Height(), info.rcScrollBar.bottom - info.rcScrollBar.top);
    FList->SetTopIndex(12);
    FList->SyncScrollBars();
    EXPECT_EQ(bar->Position(), 12);
    EXPECT_FALSE(FList->HorzBar()->Visible());
}

}  // namespace
