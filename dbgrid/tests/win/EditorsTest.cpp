// The data-aware edit, combo box and check box over an in-memory data set.
#include "dbgrid/editors/DBCheckBoxGx.h"
#include "dbgrid/editors/DBComboBoxGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/data/DbConsts.h"
#include "platform/data/Fields.h"

namespace {

class EditorsTest : public DbGridWinTest {
protected:
    template <class T>
    T* Make(Integer top) {
        auto* control = new T(Form);
        control->SetParent(Form);
        control->SetBounds(10, top, 120, 21);
        return control;
    }
    TDBComboBoxGx* MakeCombo(const String& items, const String& keys = "") {
        auto* combo = Make<TDBComboBoxGx>(10);
        combo->Items()->SetText(items);
        combo->KeyItems()->SetText(keys);
        return combo;
    }
};

TEST_F(EditorsTest, AStringFieldLimitsTheEditUntilTheFieldChanges) {
    auto* edit = Make<TDBComboBoxGx>(10);
    edit->SetDataSource(Source.get());
    edit->SetDataField("Name");
    EXPECT_EQ(20, edit->MaxLength());
    EXPECT_EQ("Apple", edit->Text());
    edit->SetDataField("ID");
    EXPECT_EQ(0, edit->MaxLength());
    EXPECT_EQ("1", edit->Text());
    try {
        edit->SetDataField("Nope");
        FAIL() << "an unknown field was accepted";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(String::npos, error.Message().find("Field 'Nope' not found"));
    }
}

// Without word wrap the edit window only aligns left: a right-aligned edit paints its text at the right
// itself while unfocused, and shows the window's own left-aligned text while focused.
TEST_F(EditorsTest, ARightAlignedEditPaintsItsTextAtTheRightWhileUnfocused) {
    auto* edit = Make<TDBComboBoxGx>(10);
    edit->EditButton()->SetVisible(false);
    edit->SetAlignment(taRightJustify);
    edit->SetText("WWW");
    auto* other = Make<TDBComboBoxGx>(40);
    ShowForm();
    auto inkSide = [&] {
        TRenderedControl picture(edit);
        const Integer half = edit->ClientWidth() / 2;
        const TColor ink = ColorToRGB(clWindowText);
        const Integer left = picture.CountOf(RECT{0, 0, half, edit->ClientHeight()}, ink);
        const Integer right = picture.CountOf(RECT{half, 0, edit->ClientWidth(), edit->ClientHeight()}, ink);
        return right > left ? "right" : "left";
    };
    other->SetFocus();
    EXPECT_STREQ("right", inkSide());
    edit->SetFocus();
    EXPECT_STREQ("left", inkSide());
}

TEST_F(EditorsTest, TypingEditsTheRecordAndPostingWritesTheField) {
    auto* edit = Make<TDBComboBoxGx>(10);
    edit->SetDataSource(Source.get());
    edit->SetDataField("Name");
    ShowForm();
    edit->SetFocus();
    edit->SelectAll();
    Type(edit, "Pear");
    EXPECT_EQ(dsEdit, Data->State());
    Data->Post();
    EXPECT_EQ("Pear", Data->FieldByName("Name")->AsString());
}

TEST_F(EditorsTest, AnIndependentEditKeepsItsTextAsItsValue) {
    auto* edit = Make<TDBComboBoxGx>(10);
    ShowForm();
    edit->SetFocus();
    Type(edit, "abc");
    EXPECT_EQ("abc", edit->Text());
    EXPECT_EQ("abc", VarToStr(edit->Value()));
    edit->SetText("xyz");
    EXPECT_EQ("xyz", VarToStr(edit->DataLink()->IndependentValue()));
}

TEST_F(EditorsTest, AHolderMustOfferTheHolderInterface) {
    auto* edit = Make<TDBComboBoxGx>(10);
    try {
        edit->SetInplaceEditHolder(Form);
        FAIL() << "a form was accepted as holder";
    } catch (const Exception& error) {
        EXPECT_EQ("InplaceEditHolder have to support IInplaceEditHolderGx interface", error.Message());
    }
}

TEST_F(EditorsTest, KeyedModeShowsTheItemOfTheKeyAndTypingSearchesTheItems) {
    MakeData({{0, "x", 1.0}});
    auto* combo = MakeCombo("Yes\r\nNo", "1\r\n0");
    combo->SetDataSource(Source.get());
    combo->SetDataField("ID");
    EXPECT_EQ("No", combo->Text());
    ShowForm();
    combo->SetFocus();
    Type(combo, "q");  // starts no item
    EXPECT_EQ("No", combo->Text());
    combo->SelectAll();
    Type(combo, "y");
    EXPECT_EQ("Yes", combo->Text());
    EXPECT_EQ("1", VarToStr(combo->Value()));
    Data->Post();
    EXPECT_EQ(1, Data->FieldByName("ID")->AsInteger());
}

TEST_F(EditorsTest, ShorterKeyItemsLimitTheItemsThatCanBeChosen) {
    auto* combo = MakeCombo("One\r\nTwo\r\nThree", "1\r\n2");
    EXPECT_EQ(2, combo->ItemsCount());
    combo->SetValue(Variant(String("3")));
    EXPECT_EQ("", combo->Text());
    ShowForm();
    combo->SetFocus();
    Type(combo, "t");
    EXPECT_EQ("Two", combo->Text());
    Type(combo, "h");  // "Three" lies beyond the key items
    EXPECT_EQ("Two", combo->Text());
}

TEST_F(EditorsTest, PlainModeCompletesTypedTextToTheFirstMatchingItem) {
    auto* combo = MakeCombo("Apple\r\nApricot");
    ShowForm();
    combo->SetFocus();
    Type(combo, "Ap");
    EXPECT_EQ("Apple", combo->Text());
    EXPECT_EQ(2, combo->SelStart());
    EXPECT_EQ(3, combo->SelLength());
    Type(combo, "\b");
    EXPECT_EQ("Ap", combo->Text());
}

TEST_F(EditorsTest, UpAndDownStepThroughTheItemsAndStopAtTheEnds) {
    auto* combo = MakeCombo("A\r\nB\r\nC");
    ShowForm();
    combo->SetFocus();
    struct TCase {
        Integer Start;
        Word Key;
        const char* Text;
    } cases[] = {{-1, VK_UP, "C"}, {-1, VK_DOWN, "A"}, {0, VK_UP, "A"}, {2, VK_DOWN, "C"}, {1, VK_DOWN, "C"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " key " << c.Key);
        combo->SetText(c.Start < 0 ? String() : combo->Items()->Strings(c.Start));
        Key(combo, c.Key);
        EXPECT_EQ(c.Text, combo->Text());
    }
}

TEST_F(EditorsTest, AListAsWideAsItsWidestItemIsNeverNarrowerThanTheControl) {
    auto* combo = MakeCombo("a\r\nan item text far wider than the control");
    combo->SetWidth(60);
    combo->DropDownBox()->Width = -1;
    ShowForm();
    combo->SetFocus();
    combo->OpenDropDown();
    ASSERT_TRUE(combo->ListVisible());
    const Integer wide = combo->PopupListbox()->Width();
    combo->CloseDropDown(false);
    EXPECT_GT(wide, 60);
    combo->Items()->SetText("a\r\nb");
    combo->OpenDropDown();
    EXPECT_EQ(60, combo->PopupListbox()->Width());
    combo->CloseDropDown(false);
}

TEST_F(EditorsTest, TheCheckBoxMapsFieldTextsThroughItsValueLists) {
    auto* box = Make<TDBCheckBoxGx>(40);
    box->SetValueChecked("Y;Yes");
    box->SetValueUnchecked("N;No");
    box->SetDataSource(Source.get());
    box->SetDataField("Name");
    struct TCase {
        const char* Text;  // null: a null field
        TCheckBoxState State;
    } cases[] = {{"Yes", cbChecked}, {"y", cbChecked}, {"No", cbUnchecked}, {nullptr, cbGrayed}, {"maybe", cbGrayed}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text ? c.Text : "null");
        Data->Edit();
        if (c.Text)
            Data->FieldByName("Name")->SetAsString(c.Text);
        else
            Data->FieldByName("Name")->Clear();
        Data->Post();
        EXPECT_EQ(c.State, box->State());
    }
    box->SetChecked(true);
    EXPECT_EQ("Y", Data->FieldByName("Name")->AsString());
}

TEST_F(EditorsTest, ABooleanFieldIgnoresTheListsAndGrayedIsLeftForGood) {
    TMemDataSet flags(nullptr);
    flags.FieldDefs().Add("Flag", ftBoolean);
    flags.CreateDataSet();
    flags.Append();
    flags.Post();
    Source->SetDataSet(&flags);
    auto* box = Make<TDBCheckBoxGx>(40);
    box->SetValueChecked("Y");
    box->SetDataSource(Source.get());
    box->SetDataField("Flag");
    EXPECT_EQ(cbGrayed, box->State());
    ShowForm();
    box->SetFocus();
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        box->Perform(WM_KEYDOWN, VK_SPACE, 0);
        box->Perform(WM_KEYUP, VK_SPACE, 0);
        seen.push_back(box->State());
    }
    EXPECT_EQ((std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}), seen);
    flags.Post();
    EXPECT_TRUE(flags.FieldByName("Flag")->AsBoolean());
    Source->SetDataSet(nullptr);
}

}  // namespace
