// Tests of the drop-down editors: the combo box opening, closing and choosing by keys and mouse, its list
// sizes and fixed-list typing; the popup window's layout, placement and close button; the popup editor
// moving its control in and out.
#include <gtest/gtest.h>

#include <algorithm>

#include "TextEditTestSupport.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvPopupEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"

namespace {

using TLog = std::vector<std::string>;

class kvComboBoxTest : public testing::Test {
public:
    void Clicked(TObject*) { FLog.push_back("click"); }
    void Changed(TObject*) { FLog.push_back("change"); }
    void ClosedUp(TObject*) { FLog.push_back("closeup"); }
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }
    void Measure(TkvCustomComboBox*, Integer index, TkvCanvas*, Integer& height) { height = 10 * (index + 1); }

protected:
    void SetUp() override { Application->OnException = TExceptionEvent::Of<&kvComboBoxTest::Raised>(this); }
    void TearDown() override { Application->OnException = nullptr; }

    TkvComboBox* AddCombo(Integer top,
                          std::initializer_list<const char*> items,
                          TkvEditDropDownListStyle style = lsFixedList) {
        auto* combo = FForm.Add<TkvComboBox>(top);
        combo->Properties()->WriteDropDownListStyle(style);
        for (const char* item : items)
            combo->Properties()->Items()->Add(item);
        combo->OnClick = TNotifyEvent::Of<&kvComboBoxTest::Clicked>(this);
        combo->Properties()->OnChange = TNotifyEvent::Of<&kvComboBoxTest::Changed>(this);
        combo->Properties()->OnCloseUp = TNotifyEvent::Of<&kvComboBoxTest::ClosedUp>(this);
        return combo;
    }
    static void Pump() { Application->ProcessMessages(); }
    static TkvComboBoxListBox* List(TkvComboBox* combo) {
        return static_cast<TkvComboBoxListBox*>(combo->GetLookupData()->GetList());
    }
    void Key(TkvComboBox* combo, Word key, TShiftState shift = 0) {
        KeyInto(combo, key, shift);
        Pump();
    }

    TShownForm FForm;
    TLog FLog;
    std::vector<String> FErrors;
};

TEST_F(kvComboBoxTest, AltDownOpensAndClosesTakingTheHighlightedItem) {
    TkvComboBox* combo = AddCombo(10, {"one", "two", "three"});
    FForm.Focus(combo);
    Key(combo, VK_DOWN, Bit(ssAlt));
    ASSERT_TRUE(combo->IsPopupOpen());
    EXPECT_TRUE(List(combo)->IsVisible());
    List(combo)->SetItemIndex(1);
    EXPECT_EQ(combo->GetLookupItemIndex(), -1);  // highlighting is not choosing
    Key(combo, VK_DOWN, Bit(ssAlt));
    EXPECT_FALSE(combo->IsPopupOpen());
    EXPECT_EQ(combo->GetLookupItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "two");
    // The change events wait until the popup has taken the item; the click comes at once.
    EXPECT_EQ(FLog, (TLog{"click", "change", "closeup"}));
}

TEST_F(kvComboBoxTest, EscapeClosesWithoutTakingTheHighlightedItem) {
    TkvComboBox* combo = AddCombo(10, {"one", "two"});
    combo->SetLookupItemIndex(0);
    FForm.Focus(combo);
    FLog.clear();
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    List(combo)->SetItemIndex(1);
    Key(combo, VK_ESCAPE);
    EXPECT_FALSE(combo->IsPopupOpen());
    EXPECT_EQ(combo->Text(), "one");
    EXPECT_EQ(FLog, TLog{"closeup"});
}

TEST_F(kvComboBoxTest, EnterOnAReadOnlyComboClosesWithoutTakingTheItem) {
    TkvComboBox* combo = AddCombo(10, {"one", "two"});
    combo->Properties()->WriteReadOnly(true);
    FForm.Focus(combo);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    List(combo)->SetItemIndex(1);
    Key(combo, VK_RETURN);
    EXPECT_FALSE(combo->IsPopupOpen());
    EXPECT_EQ(combo->GetLookupItemIndex(), -1);
}

TEST_F(kvComboBoxTest, AComboWithoutItemsNeverOpens) {
    TkvComboBox* combo = AddCombo(10, {});
    FForm.Focus(combo);
    Key(combo, VK_DOWN, Bit(ssAlt));
    Key(combo, VK_F4);
    combo->ButtonUp(0);
    Pump();
    EXPECT_FALSE(combo->IsPopupOpen());
}

TEST_F(kvComboBoxTest, AReleaseOverTheListChoosesTheItemUnderTheMouse) {
    TkvComboBox* combo = AddCombo(10, {"one", "two", "three"});
    FForm.Focus(combo);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    TkvComboBoxListBox* list = List(combo);
    const Integer rowHeight = list->GetItemHeight(0);
    const LPARAM at = MAKELPARAM(5, rowHeight * 2 + rowHeight / 2);
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_FALSE(combo->IsPopupOpen());
    EXPECT_EQ(combo->GetLookupItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "three");
    EXPECT_EQ(FLog, (TLog{"click", "change", "closeup"}));
}

TEST_F(kvComboBoxTest, AFixedListSearchesTheItemsByTypedLetters) {
    TkvComboBox* combo = AddCombo(10, {"Apple", "Banana", "Blueberry"});
    combo->Properties()->WriteImmediateDropDown(false);
    FForm.Focus(combo);
    TypeInto(combo, "x");  // no item: nothing changes
    EXPECT_EQ(combo->Text(), "");
    TypeInto(combo, "b");  // the failed search does not stand in the way
    EXPECT_EQ(combo->Text(), "Banana");
    TypeInto(combo, "l");
    EXPECT_EQ(combo->Text(), "Blueberry");
    TypeInto(combo, "x");
    EXPECT_EQ(combo->Text(), "Blueberry");
    EXPECT_EQ(combo->GetLookupItemIndex(), 2);
}

TEST_F(kvComboBoxTest, TheListShowsDropDownRowsAndIsAsWideAsItsWidestItem) {
    TkvComboBox* combo = AddCombo(10, {});
    for (Integer i = 0; i < 20; ++i)
        combo->Properties()->Items()->Add("item number " + IntToStr(i) + (i == 7 ? " is the widest of them all" : ""));
    FForm.Focus(combo);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    TkvComboBoxListBox* list = List(combo);
    EXPECT_EQ(list->Height(), 8 * list->GetItemHeight(0));
    const Integer widest = list->GetItemWidth(7) + 4 + GetSystemMetrics(SM_CXVSCROLL);
    const TRect client = combo->PopupWindow()->ViewInfo()->ClientRect;
    EXPECT_EQ(list->Width(), client.right - client.left);
    EXPECT_EQ(list->Width(), std::max<Integer>(widest, list->Width()));
    const TRect anchor = combo->PopupAnchorRect();
    EXPECT_GE(combo->PopupWindow()->Width(), anchor.right - anchor.left);
    Key(combo, VK_ESCAPE);
}

TEST_F(kvComboBoxTest, ADoubleClickOnARevertableComboStepsToTheNextItemAndWraps) {
    TkvComboBox* combo = AddCombo(10, {"one", "two"});
    combo->Properties()->WriteRevertable(true);
    combo->SetLookupItemIndex(1);
    FLog.clear();
    combo->DblClick();
    EXPECT_EQ(combo->GetLookupItemIndex(), 0);
    EXPECT_EQ(combo->Text(), "one");
    combo->DblClick();
    EXPECT_EQ(combo->GetLookupItemIndex(), 1);
    EXPECT_EQ(std::count(FLog.begin(), FLog.end(), "click"), 0);
    combo->Properties()->WriteRevertable(false);
    combo->DblClick();
    EXPECT_EQ(combo->GetLookupItemIndex(), 1);
}

TEST_F(kvComboBoxTest, ItemHeightsComeFromTheSettingOrTheMeasuringEvent) {
    TkvComboBox* combo = AddCombo(10, {"a", "b", "c"});
    FForm.Focus(combo);
    combo->Properties()->WriteItemHeight(17);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    EXPECT_EQ(List(combo)->Height(), 3 * 17);
    Key(combo, VK_ESCAPE);
    combo->Properties()->OnMeasureItem = TkvComboBoxMeasureItemEvent::Of<&kvComboBoxTest::Measure>(this);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    EXPECT_EQ(List(combo)->Height(), 10 + 20 + 30);
    Key(combo, VK_ESCAPE);
}

TEST_F(kvComboBoxTest, AComboFreedWithItsPopupOpenLeavesNoOpenPopupBehind) {
    TkvComboBox* combo = AddCombo(10, {"one", "two"});
    FForm.Focus(combo);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    const Integer open = OpenPopupCount();
    delete combo;
    Pump();
    EXPECT_EQ(OpenPopupCount(), open - 1);
}

TEST_F(kvComboBoxTest, WithoutAutoWidthThePopupIsAsWideAsTheEditorsAnchor) {
    TkvComboBox* combo = AddCombo(10, {"a rather long item that would widen the list"});
    combo->Properties()->WritePopupAutoSize(false);
    FForm.Focus(combo);
    Key(combo, VK_F4);
    ASSERT_TRUE(combo->IsPopupOpen());
    const TRect anchor = combo->PopupAnchorRect();
    EXPECT_EQ(combo->PopupWindow()->Width(), anchor.right - anchor.left);
    Key(combo, VK_ESCAPE);
}

TEST(kvComboBoxProperties, AGlyphMakesTheButtonAGlyphButtonUntilItIsEmptyAgain) {
    TkvComboBoxProperties properties(nullptr);
    TBitmap glyph;
    glyph.SetSize(8, 8);
    properties.WriteButtonGlyph(&glyph);
    EXPECT_EQ(properties.Buttons()->GetItem(0)->Kind(), bkGlyph);
    TBitmap empty;
    properties.WriteButtonGlyph(&empty);
    EXPECT_EQ(properties.Buttons()->GetItem(0)->Kind(), bkDown);
}

TEST(kvComboBoxProperties, RowsBelowOneAreIgnoredAndAssignCopiesTheListSettings) {
    TkvComboBoxProperties source(nullptr), target(nullptr);
    source.WriteDropDownRows(5);
    source.WriteDropDownRows(0);
    EXPECT_EQ(source.DropDownRows(), 5);
    source.WriteDropDownListStyle(lsFixedList);
    source.WriteItemHeight(20);
    source.Items()->Add("x");
    target.Assign(&source);
    EXPECT_EQ(target.DropDownRows(), 5);
    EXPECT_EQ(target.GetEditingStyle(), tesFixedList);
    EXPECT_EQ(target.ItemHeight(), 20);
    EXPECT_EQ(target.Items()->Count(), 1);
    EXPECT_TRUE(target.DropDownOnTextClick());
}

TEST(kvComboBoxStreaming, AFormDescriptionGivesTheItemsAndTheListStyle) {
    TStringStream text(
        "object C1: TkvComboBox\n"
        "  Properties.DropDownListStyle = lsFixedList\n"
        "  Properties.Items.Strings = (\n    '1.0'\n    '1.5'\n    '2.5')\n"
        "end\n"),
        binary;
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    TkvComboBox combo(nullptr);
    binary.ReadComponent(&combo);
    EXPECT_EQ(combo.Properties()->Items()->Count(), 3);
    combo.SetLookupItemIndex(2);
    EXPECT_EQ(combo.Text(), "2.5");
    EXPECT_EQ(VarToStr(combo.EditValue()), "2.5");  // the program reads the chosen item's text
    EXPECT_EQ(combo.GetLookupItemIndex(), 2);
}

}  // namespace
