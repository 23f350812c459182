// Tests of the item selector: the panel's layout in rows of Columns cells, the common item size, selection and
// hot tracking with disabled items, captions found by their first letters, the page size and painting of the
// selected and hot backgrounds.
#include "dropdowns/LxItemSelector.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"

namespace {

class LxItemSelectorTest : public TDropDownFixture<TLxCustomItemSelector> {
protected:
    void Fill(Integer count) {
        Control->Items()->Clear();
        for (Integer i = 0; i < count; ++i) Control->Items()->Add()->SetCaption("Item " + IntToStr(i));
        Control->UpdateSelector();
    }
    TCustomItemSelector* Panel() { return Control->Panel(); }

public:
    void TwentyHigh(TObject*, TSize& size) { size = TSize{50, 20}; }
    void ZeroHigh(TObject*, TSize& size) { size = TSize{50, 0}; }
};

TEST_F(LxItemSelectorTest, LayoutInRowsOfColumns) {
    EXPECT_EQ(Control->GetPanelSize().cx, 100) << "empty";
    EXPECT_EQ(Control->GetPanelSize().cy, 50);
    EXPECT_EQ(Control->VisibleItemCount(), 0);

    Control->SetColumns(3);
    Control->SetColumns(0);
    Control->SetColumns(-2);
    EXPECT_EQ(Control->Columns(), 3) << "0 and negative counts are ignored";
    Fill(7);
    const TRect first = Panel()->GetItemRect(0);
    const Integer w = first.right - first.left, h = first.bottom - first.top;
    EXPECT_EQ(first.left, 2);
    EXPECT_EQ(first.top, 2);
    EXPECT_EQ(Panel()->GetItemRect(2).left, 2 + 2 * w);
    EXPECT_EQ(Panel()->GetItemRect(3).left, 2) << "the fourth item starts the second row";
    EXPECT_EQ(Panel()->GetItemRect(6).top, 2 + 2 * h) << "the third row holds one item";
    EXPECT_EQ(Control->GetPanelSize().cx, 3 * w + 4);
    EXPECT_EQ(Control->GetPanelSize().cy, 3 * h + 4);
    EXPECT_EQ(Panel()->GetItemRect(7).left, -1) << "outside the items";
    EXPECT_EQ(Panel()->ItemAtPos(2 + w, 2), 1) << "the left edge belongs to the item";
    EXPECT_EQ(Panel()->ItemAtPos(1, 1), -1);

    // Layout changes wait for the next UpdateSelector.
    Control->SetItemLayout(ilCaptionTop);
    EXPECT_EQ(Panel()->GetItemRect(1).left, 2 + w);
}

TEST_F(LxItemSelectorTest, ItemSizeFromCaptionsAndColourBoxes) {
    Control->SetSelectorType(stColor);
    Control->Items()->Add();
    Control->UpdateSelector();
    TRect r = Panel()->GetItemRect(0);
    EXPECT_EQ(r.right - r.left, 4 + 14 + 4) << "a colour box without caption";
    EXPECT_EQ(r.bottom - r.top, 4 + 14 + 4);
    Control->Items()->Items(0)->SetCaption("Red");
    Control->SetItemLayout(ilCaptionBottom);
    Control->UpdateSelector();
    r = Panel()->GetItemRect(0);
    EXPECT_GT(r.bottom - r.top, 4 + 14 + 4 + 4) << "box, gap and the caption's line";
}

TEST_F(LxItemSelectorTest, SelectionAndHotSkipDisabledItems) {
    Fill(4);
    TEventLog events;
    Control->OnItemSelect = TNotifyEvent::Of<&TEventLog::Select>(&events);
    Control->Items()->Items(2)->SetEnabled(false);
    Panel()->SelectIndex(2);
    EXPECT_EQ(Control->GetItemIndex(), -1) << "a disabled item cannot be selected";
    Control->SetItemIndex(1);
    Control->SetItemIndex(1);
    EXPECT_EQ(events.Log, "select;select;") << "selecting the selected item fires again";
    Control->SetItemIndex(-1);
    EXPECT_EQ(events.Log, "select;select;") << "deselecting fires nothing";
    Panel()->SetHotIndex(2);
    EXPECT_EQ(Control->GetHotIndex(), -1);
    Control->HotNext();
    EXPECT_EQ(Control->GetHotIndex(), 0);
    Control->SelectLast();
    EXPECT_EQ(Control->GetItemIndex(), 3);
    Control->SelectNext();
    EXPECT_EQ(Control->GetItemIndex(), 3) << "stays at the last";

    // The mouse: a press selects, a move makes hot and takes the item's hint.
    Control->Items()->Items(0)->SetHint("first");
    Panel()->SetHotIndex(-1);
    const TRect r = Panel()->GetItemRect(0);
    SendMessageW(Panel()->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 2, r.top + 2));
    EXPECT_EQ(Control->GetHotIndex(), 0);
    EXPECT_EQ(Panel()->Hint(), "first");
    ClickAt(Panel(), r.left + 2, r.top + 2);
    EXPECT_EQ(Control->GetItemIndex(), 0);
}

TEST_F(LxItemSelectorTest, CaptionsFoundByTheirBeginning) {
    Control->Items()->Add()->SetCaption("<b>Navy</b>");
    Control->Items()->Add()->SetCaption("  Maroon");
    EXPECT_TRUE(Control->SelectByCaption("MA"));
    EXPECT_EQ(Control->GetItemIndex(), 1) << "plain, trimmed and upper-cased";
    EXPECT_TRUE(Control->SelectByCaption("NAVY"));
    EXPECT_EQ(Control->GetItemIndex(), 0);
    EXPECT_FALSE(Control->SelectByCaption("X"));
    EXPECT_EQ(Control->GetItemIndex(), 0);
}

TEST_F(LxItemSelectorTest, VisibleItemCountIsThePageSize) {
    Control->OnItemSize = TItemSizeEvent::Of<&LxItemSelectorTest::TwentyHigh>(this);
    Fill(30);
    Control->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(Control->VisibleItemCount(), 5);
    Control->SetColumns(2);
    EXPECT_EQ(Control->VisibleItemCount(), 10);
    Control->SetWidth(60);
    ASSERT_TRUE(Control->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(Control->VisibleItemCount(), 8) << "(100 - 20) div 20 rows with the horizontal bar";

    // Items an OnItemSize handler makes 0 high give no page, not a division by zero.
    Control->OnItemSize = TItemSizeEvent::Of<&LxItemSelectorTest::ZeroHigh>(this);
    Control->UpdateSelector();
    EXPECT_EQ(Control->VisibleItemCount(), 0);
    Panel()->Repaint();
}

TEST_F(LxItemSelectorTest, SelectedItemPaintsTheSelectedGradient) {
    Fill(3);
    Control->ItemAppearance()->SetBorderColorTop(clNone);
    Control->ItemAppearance()->SetColorSelected(clRed);
    Control->ItemAppearance()->SetColorSelectedTo(clRed);
    Control->ItemAppearance()->SetColorHot(clBlue);
    Control->ItemAppearance()->SetColorHotTo(clBlue);
    Control->SetItemIndex(1);
    Panel()->SetHotIndex(1);
    Panel()->Repaint();
    const TRect r = Panel()->GetItemRect(1);
    HDC dc = GetDC(Panel()->Handle());
    const COLORREF inside = GetPixel(dc, r.left + 1, r.bottom - 2);
    ReleaseDC(Panel()->Handle(), dc);
    EXPECT_EQ(inside, COLORREF(clRed)) << "selected wins over hot";
}

}  // namespace
