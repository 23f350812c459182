// Tests of the image picker and the detail picker: entries and their selection events, the open list's keys
// and cancelling, the edit area's image, and the detail picker's auto-completion, Enter and Escape.
#include "dropdowns/LxColorPickerDropDown.h"
#include "dropdowns/LxDetailDropDown.h"
#include "dropdowns/LxImagePickerDropDown.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"

namespace {

// A list of five 16 x 16 images, image i filled with colour i of the table.
class TFiveImages : public TImageList {
public:
    static constexpr TColor kColors[5] = {clRed, clLime, clBlue, clYellow, clFuchsia};
    TFiveImages() : TImageList(nullptr) {
        for (TColor color : kColors) {
            TBitmap bitmap;
            bitmap.SetSize(16, 16);
            bitmap.Canvas()->Brush()->SetColor(color);
            bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
            Add(&bitmap, nullptr);
        }
    }
};

using LxImagePickerTest = TDropDownFixture<TLxImagePickerDropDown>;

TEST_F(LxImagePickerTest, EntriesFromImagesAndSelectionEvents) {
    TLxImagePickerDropDown* p = Control;
    p->AddAllImages();
    EXPECT_EQ(p->Items()->Count(), 0) << "nothing without an image list";
    TFiveImages images;
    p->SetImages(&images);
    p->AddAllImages();
    ASSERT_EQ(p->Items()->Count(), 5);
    EXPECT_EQ(p->Items()->GetItem(4)->ImageIndex(), 4);
    p->AddAllImages();
    EXPECT_EQ(p->Items()->Count(), 10) << "appended again";
    EXPECT_THROW(p->Items()->GetItem(10), EListError);

    TEventLog events;
    p->OnChange = TNotifyEvent::Of<&TEventLog::Change>(&events);
    p->OnSelect = TNotifyEvent::Of<&TEventLog::Select>(&events);
    p->SelectByImageIndex(3);
    EXPECT_EQ(p->ItemIndex(), 3);
    EXPECT_EQ(events.Log, "change;select;");
    p->SetItemIndex(3);
    EXPECT_EQ(events.Log, "change;select;") << "the current value fires nothing";
    p->SelectByImageIndex(9);
    EXPECT_EQ(p->ItemIndex(), -1);
    EXPECT_EQ(p->GetSelectedImageIndex(), -1);
    EXPECT_EQ(events.Log, "change;select;change;select;");
    p->SetImages(nullptr);
}

TEST_F(LxImagePickerTest, OpenListKeysByColumnsAndCancel) {
    TLxImagePickerDropDown* p = Control;
    TFiveImages images;
    p->SetImages(&images);
    p->AddAllImages();
    p->AddAllImages();
    p->SetColumns(4);
    p->SetItemIndex(1);
    p->OpenDropDown();
    ASSERT_TRUE(PopupShowing(p));
    PressKey(p, VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 5);
    PressKey(p, VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 9);
    PressKey(p, VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 9) << "no entry below";
    PressKey(p, VK_LEFT);
    EXPECT_EQ(p->ItemIndex(), 8);
    EXPECT_TRUE(PopupShowing(p));
    PressKey(p, VK_ESCAPE);
    EXPECT_EQ(p->ItemIndex(), 1) << "the entry of the opening";

    // Popup up: the picker's own entries move.
    PressKey(p, VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 2);
    PressKey(p, VK_END);
    EXPECT_EQ(p->ItemIndex(), 9);

    // Edit area: the chosen image, centred in the text area.
    p->SetItemIndex(2);
    p->Repaint();
    const TRect r = p->GetEditRect();
    HDC dc = GetWindowDC(p->Handle());
    const COLORREF centre = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ReleaseDC(p->Handle(), dc);
    EXPECT_EQ(centre, COLORREF(clBlue));
    p->SetImages(nullptr);
}

TEST_F(LxImagePickerTest, PictureWinsOverImageIndex) {
    TLxImagePickerDropDown* p = Control;
    TFiveImages images;
    p->SetImages(&images);
    TImageItem* item = p->Items()->Add();
    item->SetImageIndex(0);
    TBitmap picture;
    picture.SetSize(8, 8);
    picture.Canvas()->Brush()->SetColor(clAqua);
    picture.Canvas()->FillRect(TRect{0, 0, 8, 8});
    item->Image()->SetGraphic(&picture);
    p->SetItemIndex(0);
    p->Repaint();
    const TRect r = p->GetEditRect();
    HDC dc = GetWindowDC(p->Handle());
    const COLORREF centre = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ReleaseDC(p->Handle(), dc);
    EXPECT_EQ(centre, COLORREF(clAqua));
    p->SetImages(nullptr);
}

class LxDetailPickerTest : public TDropDownFixture<TLxDetailDropDown> {
protected:
    void SetUp() override {
        TDropDownFixture<TLxDetailDropDown>::SetUp();
        for (const char* caption : {"Apple", "Apricot", "Banana"}) Control->Items()->Add()->SetCaption(caption);
        Control->OnSelect = TNotifyEvent::Of<&TEventLog::Select>(&Events);
        Control->SetText("");
        Events.Clear();
    }
    // A key as the keyboard sends it: key down, its character, key up.
    void Type(char c) {
        const WORD key = WORD(toupper(Byte(c)));
        SendMessageW(Control->Handle(), WM_KEYDOWN, key, 0);
        SendMessageW(Control->Handle(), WM_CHAR, Byte(c), 0);
        SendMessageW(Control->Handle(), WM_KEYUP, key, 0);
    }
    void Key(WORD key) {
        SendMessageW(Control->Handle(), WM_KEYDOWN, key, 0);
        SendMessageW(Control->Handle(), WM_KEYUP, key, 0);
    }

    TEventLog Events;
    String KeysSeen;

public:
    void KeyLog(TObject*, Word& key, TShiftState) { KeysSeen += IntToStr(Integer(key)) + ";"; }
};

TEST_F(LxDetailPickerTest, TypingCompletesFromTheCaptions) {
    TLxDetailDropDown* d = Control;
    Type('a');
    Type('p');
    EXPECT_EQ(d->GetText(), "apple");
    EXPECT_EQ(d->SelStart(), 2);
    EXPECT_EQ(d->SelLength(), 3);
    EXPECT_EQ(d->ItemIndex(), 0);
    EXPECT_EQ(Events.Log, "") << "completion selects silently";
    Type('r');
    EXPECT_EQ(d->GetText(), "apricot");
    EXPECT_EQ(d->SelLength(), 4);
    EXPECT_EQ(d->ItemIndex(), 1);

    d->SetText("");
    Type('a');
    Type('p');
    Type('q');
    EXPECT_EQ(d->GetText(), "apq") << "no caption matches: the typed part stays";
    EXPECT_EQ(d->SelStart(), 3);

    // After Backspace no completion comes back until another key.
    Key(VK_BACK);
    SendMessageW(d->Handle(), WM_CHAR, '\b', 0);
    EXPECT_EQ(d->GetText(), "ap");
}

TEST_F(LxDetailPickerTest, EnterAndEscapeFindTheEntry) {
    TLxDetailDropDown* d = Control;
    d->TCustomMaskEdit::SetText("Banana");
    Key(VK_RETURN);
    EXPECT_EQ(d->ItemIndex(), 2);
    EXPECT_EQ(Events.Log, "select;");
    Events.Clear();
    d->SetItemIndex(-1);
    EXPECT_EQ(d->GetText(), "");
    EXPECT_EQ(Events.Log, "") << "-1 empties silently";
    d->SetItemIndex(5);
    EXPECT_EQ(d->ItemIndex(), -1) << "past the count: nothing";
    Type('b');
    EXPECT_EQ(d->GetText(), "banana");
    EXPECT_EQ(d->ItemIndex(), 2);
    EXPECT_EQ(Events.Log, "") << "completion selects silently";
    Key(VK_RETURN);
    EXPECT_EQ(Events.Log, "select;") << "Enter takes the completed entry";
    EXPECT_EQ(d->GetText(), "Banana");
    Key(VK_RETURN);
    EXPECT_EQ(Events.Log, "select;") << "told once";

    // Typed in another case than the caption, the completed entry is taken as well.
    d->SetText("");
    Type('a');
    Type('p');
    Type('r');
    EXPECT_EQ(d->ItemIndex(), 1);
    Key(VK_RETURN);
    EXPECT_EQ(d->GetText(), "Apricot");
    EXPECT_EQ(Events.Log, "select;select;");
}

TEST_F(LxDetailPickerTest, OpenListKeysStayInTheList) {
    TLxDetailDropDown* d = Control;
    d->Items()->Items(0)->SetNotes("<b>red</b> and green");
    d->OpenDropDown();
    ASSERT_TRUE(PopupShowing(d));
    EXPECT_EQ(d->PopupForm()->Height(), 2 + 22 + 100 + 22) << "the list 100 high between the bars";
    d->OnKeyDown = TKeyEvent::Of<&LxDetailPickerTest::KeyLog>(this);
    PressKey(d, VK_DOWN);
    EXPECT_EQ(d->ItemIndex(), 0);
    PressKey(d, VK_DOWN);
    EXPECT_EQ(d->ItemIndex(), 1);
    EXPECT_EQ(d->GetText(), "Apricot");
    EXPECT_TRUE(PopupShowing(d));
    EXPECT_EQ(KeysSeen, "") << "Down does not reach the edit";
    PressKey(d, VK_END);
    EXPECT_EQ(d->ItemIndex(), 2);
    EXPECT_EQ(KeysSeen, "35;") << "End moves the list and reaches the edit";
    PressKey(d, VK_ESCAPE);
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_EQ(d->ItemIndex(), -1) << "nothing was chosen at the opening";
    EXPECT_EQ(d->GetText(), "");
}

// Every picker's list takes a bar only where its entries need the room: none across a list whose entries
// fit, nor across an empty list, and only the vertical bar when the entries are taller than the popup.
using LxPickerListBarsTest = TDropDownFixture<TLxColorPickerDropDown>;

TEST_F(LxPickerListBarsTest, BarsOnlyWhereTheEntriesNeedTheRoom) {
    TFiveImages images;
    auto* colours = Control;
    auto* emptyColours = new TLxColorPickerDropDown(Form);
    auto* manyColours = new TLxColorPickerDropDown(Form);
    auto* pictures = new TLxImagePickerDropDown(Form);
    auto* details = new TLxDetailDropDown(Form);
    auto* emptyDetails = new TLxDetailDropDown(Form);
    colours->AddDefaultColors();
    manyColours->AddDefaultColors();
    manyColours->SetDropDownHeight(400);
    pictures->SetImages(&images);
    pictures->AddAllImages();
    for (const char* caption : {"Apple", "Apricot", "Banana"}) details->Items()->Add()->SetCaption(caption);
    struct Case {
        const char* Name;
        TLxCustomDropDown* Picker;
        TLxCustomItemSelector* List;
        bool Vertical;
    } cases[] = {
        {"colours", colours, colours->List(), true},  // sixteen entries, taller than the popup's 200 pixels
        {"no colours", emptyColours, emptyColours->List(), false},
        {"colours in a high popup", manyColours, manyColours->List(), false},
        {"images", pictures, pictures->List(), false},
        {"details", details, details->List(), false},
        {"no details", emptyDetails, emptyDetails->List(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Picker != colours) {
            c.Picker->SetParent(Form);
            c.Picker->SetBounds(10, 10, 200, 24);
        }
        c.Picker->SetFocus();
        c.Picker->OpenDropDown();
        Pump();
        ASSERT_TRUE(PopupShowing(c.Picker));
        const LONG style = GetWindowLongW(c.List->Handle(), GWL_STYLE);
        EXPECT_FALSE(style & WS_HSCROLL);
        EXPECT_EQ(bool(style & WS_VSCROLL), c.Vertical);
        EXPECT_FALSE(c.List->HorzScrollBar()->IsScrollBarVisible());
        EXPECT_LE(c.List->GetPanelSize().cx, c.List->ClientWidth());
        c.Picker->CloseDropDown(true);
        Pump();
    }
}

}  // namespace
