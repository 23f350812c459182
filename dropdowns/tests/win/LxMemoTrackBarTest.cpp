// Tests of the memo and track-bar drop-downs: the memo's summary in the edit, the text's path between edit,
// memo text and memo with cancelling, the keys kept in the memo; the track bar's position limits, arrow keys,
// the mouse drag over the edit and a text that is no integer.
#include "dropdowns/LxMemoDropDown.h"
#include "dropdowns/LxTrackBarDropDown.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/ui/Clipbrd.h"

namespace {

using LxMemoDropDownTest = TDropDownFixture<TLxMemoDropDown>;

TEST_F(LxMemoDropDownTest, EditShowsTheFirstLine) {
    TLxMemoDropDown* m = Control;
    m->MemoText()->SetText("one\r\ntwo\r\nthree");
    EXPECT_EQ(m->GetText(), "one...");
    m->MemoText()->SetText("single");
    EXPECT_EQ(m->GetText(), "single");
    m->MemoText()->SetText(String(80, 'w'));
    const String cut = m->GetText();
    EXPECT_LT(cut.size(), 80u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

// A summary in the edit cannot be typed over (that would put it in place of every line); a single line shown
// whole can.
TEST_F(LxMemoDropDownTest, OnlyAWholeTextIsTypedInTheEdit) {
    TLxMemoDropDown* m = Control;
    struct TCase {
        const char* Name;
        String Text;
    } cases[] = {{"more lines", "a\r\nb\r\nc"}, {"a line cut", String(80, 'w')}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        m->MemoText()->SetText(c.Text);
        const String summary = m->GetText();
        EXPECT_TRUE(m->ShowsSummaryOnly());
        m->SetSelStart(0);
        m->SetSelLength(Integer(summary.size()));
        TypeText(m, "x");
        SendMessageW(m->Handle(), WM_CHAR, VK_BACK, 0);
        SendMessageW(m->Handle(), WM_CLEAR, 0, 0);
        SendMessageW(m->Handle(), WM_CUT, 0, 0);
        Clipboard()->SetAsText("pasted");
        SendMessageW(m->Handle(), WM_PASTE, 0, 0);
        EXPECT_EQ(m->GetText(), summary);
        EXPECT_EQ(m->MemoText()->Text(), c.Text + "\r\n") << "every line kept";
    }

    m->MemoText()->SetText("a");
    EXPECT_FALSE(m->ShowsSummaryOnly());
    m->SetSelStart(0);
    m->SetSelLength(1);
    TypeText(m, "xy");
    EXPECT_EQ(m->MemoText()->Text(), "xy\r\n") << "the one line is typed over";

    m->SetText("p\r\nq");
    EXPECT_EQ(m->MemoText()->Count(), 2) << "a text with line breaks from the program";
    EXPECT_EQ(m->GetText(), "p...");
    EXPECT_TRUE(m->ShowsSummaryOnly());
}

TEST_F(LxMemoDropDownTest, TextPathBetweenEditMemoAndPopup) {
    TLxMemoDropDown* m = Control;

    m->MemoText()->SetText("first\r\nsecond");
    m->OpenDropDown();
    ASSERT_TRUE(PopupShowing(m));
    EXPECT_EQ(m->Memo()->Lines()->Count(), 2);
    EXPECT_FALSE(m->PopupForm()->CancelOnDeactivate());
    m->Memo()->Lines()->SetText("changed");
    m->CloseDropDown(true);
    EXPECT_EQ(m->MemoText()->Text(), "first\r\nsecond\r\n") << "cancelled: the memo text stays";
    m->OpenDropDown();
    m->Memo()->Lines()->SetText("taken\r\nover");
    m->CloseDropDown(false);
    EXPECT_EQ(m->MemoText()->Strings(0), "taken");
    EXPECT_EQ(m->GetText(), "taken...");
}

TEST_F(LxMemoDropDownTest, KeysStayInTheMemoExceptEscapeF4AndAlt) {
    TLxMemoDropDown* m = Control;
    m->OpenDropDown();
    Word enter = VK_RETURN;
    m->ControlKeyDown(m->Memo(), enter, 0);
    EXPECT_TRUE(PopupShowing(m)) << "Enter is the memo's";
    Word escape = VK_ESCAPE;
    m->ControlKeyDown(m->Memo(), escape, 0);
    EXPECT_FALSE(PopupShowing(m));
}

using LxTrackBarDropDownTest = TDropDownFixture<TLxTrackBarDropDown>;

TEST_F(LxTrackBarDropDownTest, PositionKeysAndDrag) {
    TLxTrackBarDropDown* t = Control;
    EXPECT_FALSE(t->EditorEnabled());
    EXPECT_EQ(t->EditKind(), ekInteger);
    ASSERT_TRUE(t->TrackBar()) << "made with the popup";
    t->SetPosition(20);
    EXPECT_EQ(t->Position(), 10) << "the bar keeps it within Max";
    EXPECT_EQ(t->GetText(), "10");

    PressKey(t, VK_DOWN);
    EXPECT_EQ(t->Position(), 10) << "nothing past Max";
    PressKey(t, VK_UP);
    EXPECT_EQ(t->Position(), 9);
    t->SetPosition(0);
    PressKey(t, VK_UP);
    EXPECT_EQ(t->Position(), 0) << "nothing below Min";

    // Dragging: whole PageSize steps of each move count, the remainder is dropped.
    t->CloseDropDown(false);
    SendMessageW(t->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 5));
    t->CloseDropDown(false);
    for (int x = 51; x <= 55; ++x) SendMessageW(t->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5));
    EXPECT_EQ(t->Position(), 0) << "one pixel per move never reaches PageSize 2";
    SendMessageW(t->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 5));
    EXPECT_EQ(t->Position(), 2) << "five pixels: two steps";
    SendMessageW(t->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(60, 5));
    t->SetPageSize(0);
    SendMessageW(t->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    SendMessageW(t->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 5));
    EXPECT_EQ(t->Position(), 2) << "PageSize 0 drags nothing";
    SendMessageW(t->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(90, 5));
}

TEST_F(LxTrackBarDropDownTest, TextThatIsNoIntegerKeepsThePosition) {
    TLxTrackBarDropDown* t = Control;
    t->SetPosition(4);
    t->SetEditText("");
    EXPECT_EQ(t->Position(), 4);
    t->SetEditText("7");
    EXPECT_EQ(t->Position(), 7);
}

// What the edit shows is what Position holds, before the popup, while it is open and after Escape or
// Enter closes it: a number past the bar's range shows the bar's end.
TEST_F(LxTrackBarDropDownTest, TheTextShowsThePositionTheBarHolds) {
    TLxTrackBarDropDown* t = Control;
    struct Case {
        const char* Text;
        Integer Position;
    } cases[] = {{"40", 10}, {"-5", 0}, {"7", 7}, {"10", 10}, {"11", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        t->SetPosition(3);
        t->SetText(c.Text);  // the program's text
        EXPECT_EQ(t->Position(), c.Position);
        EXPECT_EQ(t->GetText(), IntToStr(c.Position));
        t->SetPosition(3);
        t->SetEditText(c.Text);  // the edit's text
        EXPECT_EQ(t->Position(), c.Position);
        EXPECT_EQ(t->GetText(), IntToStr(c.Position));
        for (Word closing : {Word(VK_ESCAPE), Word(VK_RETURN)}) {
            t->OpenDropDown();
            ASSERT_TRUE(PopupShowing(t));
            EXPECT_EQ(t->TrackBar()->Position(), c.Position);
            PressKey(t->TrackBar(), closing);
            Pump();
            EXPECT_FALSE(PopupShowing(t));
            EXPECT_EQ(t->Position(), c.Position);
            EXPECT_EQ(t->GetText(), IntToStr(c.Position));
        }
    }
    // A narrower range moves the position and the text with it.
    t->SetPosition(8);
    t->SetMax(5);
    EXPECT_EQ(t->Position(), 5);
    EXPECT_EQ(t->GetText(), "5");
}

}  // namespace
