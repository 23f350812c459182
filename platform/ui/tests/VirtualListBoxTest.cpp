// The virtual list box: the window holds only a count, every item is asked from the program when it is
// needed, and the list's own items come back when the style returns to a standard one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

class TItemSource : public TObject {
public:
    std::vector<Integer> Asked;
    void Data(TWinControl*, Integer index, String& data) {
        Asked.push_back(index);
        data = "行" + std::to_string(index);
    }
    void DataObject(TWinControl*, Integer index, TObject*& object) { object = index == 7 ? this : nullptr; }
    Integer Find(TWinControl*, const String& text) { return text == "行42" ? 42 : -1; }
};

class VirtualListBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = new TForm(nullptr);
        FMade.push_back(Form);
        Form->SetBounds(100, 100, 300, 300);
        List = new TListBox(Form);
        List->SetBounds(10, 10, 200, 200);
        List->SetParent(Form);
        List->OnData = TLBGetDataEvent::Of<&TItemSource::Data>(&Source);
        List->OnDataObject = TLBGetDataObjectEvent::Of<&TItemSource::DataObject>(&Source);
        List->OnDataFind = TLBFindDataEvent::Of<&TItemSource::Find>(&Source);
        ShowActive(Form);
    }

    TForm* Form = nullptr;
    TListBox* List = nullptr;
    TItemSource Source;
};

TEST_F(VirtualListBoxTest, TheWindowHoldsACountAndTheItemsAreAskedFor) {
    List->Items()->SetCommaText("a,b");
    List->SetStyle(lbVirtual);
    List->SetCount(100000);
    EXPECT_EQ(100000, SendMessageW(List->Handle(), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(100000, List->Items()->Count());
    EXPECT_EQ("行5", List->Items()->Get(5));
    EXPECT_EQ(&Source, List->Items()->Objects(7));
    EXPECT_EQ(nullptr, List->Items()->Objects(8));
    EXPECT_EQ(42, List->Items()->IndexOf("行42"));
    EXPECT_THROW(List->Items()->Add("c"), EListError);
    EXPECT_THROW(List->Items()->Get(100000), EStringListError);

    // Painting asks only for the rows on screen.
    Source.Asked.clear();
    List->SetTopIndex(500);
    InvalidateRect(List->Handle(), nullptr, TRUE);
    UpdateWindow(List->Handle());
    ASSERT_FALSE(Source.Asked.empty());
    EXPECT_LT(Source.Asked.size(), 50u);
    EXPECT_GE(Source.Asked.front(), 500);

    List->SetItemIndex(99999);
    EXPECT_EQ(99999, List->ItemIndex());
    List->Items()->Clear();
    EXPECT_EQ(0, SendMessageW(List->Handle(), LB_GETCOUNT, 0, 0));

    List->SetStyle(lbStandard);
    EXPECT_EQ("a,b", List->Items()->CommaText()) << "the own items waited apart";
    EXPECT_EQ(2, SendMessageW(List->Handle(), LB_GETCOUNT, 0, 0));
    EXPECT_THROW(List->SetCount(5), EListError) << "only a virtual list takes a count";
}

TEST_F(VirtualListBoxTest, TheCountOutlivesTheWindow) {
    List->SetStyle(lbVirtualOwnerDraw);
    List->SetCount(30);
    List->SetMultiSelect(true);  // a new window
    EXPECT_EQ(30, SendMessageW(List->Handle(), LB_GETCOUNT, 0, 0));
    EXPECT_EQ("行29", List->Items()->Get(29));
}

}  // namespace
