// Tests of the multi-column drop-down and its list grid: key texts and the item index, auto-completion in the
// edit with its commit on key release, Escape, type-ahead in the open list, proportional column widths, the
// popup's width from the columns, the wheel and the grid's rows and sizes.
#include "dropdowns/LxMultiColumnDropDown.h"

#include <iterator>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/tests/win/DropDownTestSupport.h"

namespace {

class LxMultiColumnTest : public TDropDownFixture<TLxMultiColumnDropDown> {
protected:
    void SetUp() override {
        TDropDownFixture<TLxMultiColumnDropDown>::SetUp();
        for (int i = 0; i < 3; ++i) {
            TDropDownColumn* column = Control->Columns()->Add();
            column->Header = "H" + IntToStr(i);
        }
        for (const char* key : {"ABCDE", "Apple", "Banana", "Cherry"}) {
            TDropDownItem* item = Control->Items()->Add();
            item->Text()->Add(key);
            item->Text()->Add(String(key) + " 2");
        }
        Control->Refresh();
    }
    void Type(char c) {
        const WORD key = WORD(toupper(Byte(c)));
        SendMessageW(Control->Handle(), WM_KEYDOWN, key, 0);
        SendMessageW(Control->Handle(), WM_CHAR, Byte(c), 0);
    }
    void Release(char c) { SendMessageW(Control->Handle(), WM_KEYUP, WORD(toupper(Byte(c))), 0); }
};

TEST_F(LxMultiColumnTest, ItemIndexShowsTheKeyText) {
    TLxMultiColumnDropDown* m = Control;
    m->SetItemIndex(2);
    EXPECT_EQ(m->GetText(), "Banana");
    m->SetItemIndex(4);
    EXPECT_EQ(m->ItemIndex(), 2) << "the count itself is ignored";
    m->SetItemIndex(-1);
    EXPECT_EQ(m->GetText(), "");
    EXPECT_EQ(m->FindLookupText("Apple"), 1);
    EXPECT_EQ(m->FindLookupText("apple"), -1) << "exact";
    m->Items()->Add();  // no texts at all
    m->LookupColumn = 1;
    EXPECT_EQ(m->FindLookupText("nothing"), -1) << "an item without the column's text reads as empty";
    m->LookupColumn = 0;
}

TEST_F(LxMultiColumnTest, TypingCompletesAndReleaseCommits) {
    TLxMultiColumnDropDown* m = Control;
    Type('a');
    Type('b');
    EXPECT_EQ(m->GetText(), "abCDE");
    EXPECT_EQ(m->SelStart(), 2);
    EXPECT_EQ(m->SelLength(), 3);
    EXPECT_EQ(m->ItemIndex(), 0);
    Release('b');
    EXPECT_EQ(m->GetText(), "ABCDE");
    EXPECT_EQ(m->SelStart(), 2);
    EXPECT_EQ(m->SelLength(), 3);

    // In the middle of a text that begins no key, the rest is cut away.
    m->TCustomMaskEdit::SetText("xyz");
    m->SetSelStart(1);
    Type('q');
    EXPECT_EQ(m->GetText(), "xq");

    // Escape with a text that is no item's key empties it.
    SendMessageW(m->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(m->GetText(), "");
    EXPECT_EQ(m->ItemIndex(), -1);
}

TEST_F(LxMultiColumnTest, OpenListTypeAheadWheelAndWidths) {
    TLxMultiColumnDropDown* m = Control;
    m->DropDownHeader()->SetVisible(false);
    m->DropDownFooter()->SetVisible(false);
    m->SetItemIndex(3);
    m->OpenDropDown();
    ASSERT_TRUE(PopupShowing(m));
    TLxColGrid* grid = m->ListGrid();
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(m->PopupForm()->Width(), 3 * 80 + 2) << "the columns plus twice the border";

    // Type-ahead: "ap" finds Apple; "apx" finds nothing, but "x" alone neither; "b" restarts at Banana.
    char a = 'a', p = 'p', b = 'b';
    m->ControlKeyPress(grid, a);
    EXPECT_EQ(m->ItemIndex(), 0);
    m->ControlKeyPress(grid, p);
    EXPECT_EQ(m->ItemIndex(), 1);
    EXPECT_EQ(grid->Row(), 2);
    m->ControlKeyPress(grid, b);
    EXPECT_EQ(m->ItemIndex(), 2) << "apb matches nothing; b alone restarts the search";

    // The wheel moves the rows, but closing without a click or key keeps the item of the opening.
    m->CloseDropDown(true);
    m->SetItemIndex(1);
    m->OpenDropDown();
    SendMessageW(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    SendMessageW(m->PopupForm()->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Form->Handle()));
    EXPECT_FALSE(PopupShowing(m));
    EXPECT_EQ(m->ItemIndex(), 1);
}

// Every printable character searches, also those whose codes equal the list's navigation keys; Enter and
// Escape do not.
TEST_F(LxMultiColumnTest, TypeAheadTakesEveryCharacter) {
    TLxMultiColumnDropDown* m = Control;
    const char keys[] = {'!', '"', '#', '$', '%', '&', '(', ')'};
    for (char c : keys) m->Items()->Add()->Text()->Add(String(1, c) + "key");
    m->Refresh();
    m->OpenDropDown();
    ASSERT_TRUE(PopupShowing(m));
    TLxColGrid* grid = m->ListGrid();
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        char c = keys[i];
        m->ControlKeyPress(grid, c);
        EXPECT_EQ(m->ItemIndex(), Integer(4 + i));
    }
    for (char c : {'\r', '\x1B'}) {
        m->ControlKeyPress(grid, c);
        EXPECT_EQ(m->ItemIndex(), 4 + Integer(std::size(keys)) - 1) << "kept out of the search";
    }
}

TEST_F(LxMultiColumnTest, ProportionalColumnWidths) {
    TLxMultiColumnDropDown* m = Control;
    m->DropDownAutoWidth = false;
    m->SetDropDownWidth(200);
    m->DropDownHeader()->SetVisible(false);
    m->DropDownFooter()->SetVisible(false);
    m->OpenDropDown();
    TLxColGrid* grid = m->ListGrid();
    ASSERT_EQ(m->PopupForm()->Width(), 200);
    EXPECT_EQ(grid->ColWidths(0), 66);
    EXPECT_EQ(grid->ColWidths(1), 66);
    EXPECT_EQ(grid->ColWidths(2), 67) << "ratio 200/241 with the carry";
}

TEST_F(LxMultiColumnTest, GridRowsSizesAndKeys) {
    TLxMultiColumnDropDown* m = Control;
    m->Columns()->Items(2)->AutoSize = true;  // no item has a third text
    m->ColumnSizeWithDropDown = false;
    m->OpenDropDown();
    TLxColGrid* grid = m->ListGrid();
    EXPECT_EQ(grid->ColWidths(2), 0) << "an automatic column of empty texts";
    const Integer row = grid->Row();
    PressKey(grid, VK_TAB);
    EXPECT_EQ(grid->Row(), row);
    EXPECT_TRUE(PopupShowing(m)) << "Tab does nothing in the list";
    PressKey(grid, VK_DOWN);
    EXPECT_EQ(grid->Row(), row + 1);
    EXPECT_TRUE(PopupShowing(m)) << "Down stays in the list";
    TEventLog events;
    m->OnSelect = TNotifyEvent::Of<&TEventLog::Select>(&events);
    PressKey(grid, VK_RETURN);
    EXPECT_FALSE(PopupShowing(m));
    EXPECT_EQ(m->ItemIndex(), row);
    EXPECT_EQ(events.Log, "select;");

    m->Items()->Clear();
    m->OpenDropDown();
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 0) << "without items the one row is no header";
}

}  // namespace
