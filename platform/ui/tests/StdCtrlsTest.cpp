// The standard controls on a form read from its resource: what the windows hold, the events in order,
// the program's writes, and the dialog keys and modal results of buttons.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormText.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

class TStdForm : public TForm {
    HX_CLASS(TStdForm, TForm)
public:
    explicit TStdForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Label1", &TStdForm::Label1);
        b.Field("Edit1", &TStdForm::Edit1);
        b.Field("Edit2", &TStdForm::Edit2);
        b.Field("Memo1", &TStdForm::Memo1);
        b.Field("CheckBox1", &TStdForm::CheckBox1);
        b.Field("CheckBox2", &TStdForm::CheckBox2);
        b.Field("Radio1", &TStdForm::Radio1);
        b.Field("Radio2", &TStdForm::Radio2);
        b.Field("Combo1", &TStdForm::Combo1);
        b.Field("Combo2", &TStdForm::Combo2);
        b.Field("OkButton", &TStdForm::OkButton);
        b.Field("CancelButton", &TStdForm::CancelButton);
        b.Field("List1", &TStdForm::List1);
        b.Field("List2", &TStdForm::List2);
        b.Field("Group1", &TStdForm::Group1);
        b.Field("Radio3", &TStdForm::Radio3);
        b.Field("Scroll1", &TStdForm::Scroll1);
        b.Method<&TStdForm::ControlChange>("ControlChange");
        b.Method<&TStdForm::ControlDblClick>("ControlDblClick");
        b.Method<&TStdForm::ListDrawItem>("ListDrawItem");
        b.Method<&TStdForm::ListMeasureItem>("ListMeasureItem");
        b.Method<&TStdForm::ScrollScroll>("ScrollScroll");
        b.Method<&TStdForm::ControlDropDown>("ControlDropDown");
        b.Method<&TStdForm::ControlCloseUp>("ControlCloseUp");
        b.Method<&TStdForm::ControlClick>("ControlClick");
        b.Method<&TStdForm::ControlEnter>("ControlEnter");
        b.Method<&TStdForm::ControlSelect>("ControlSelect");
    }

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TMemo* Memo1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TRadioButton* Radio1 = nullptr;
    TRadioButton* Radio2 = nullptr;
    TComboBox* Combo1 = nullptr;
    TComboBox* Combo2 = nullptr;
    TButton* OkButton = nullptr;
    TButton* CancelButton = nullptr;
    TListBox* List1 = nullptr;
    TListBox* List2 = nullptr;
    TGroupBox* Group1 = nullptr;
    TRadioButton* Radio3 = nullptr;
    TScrollBar* Scroll1 = nullptr;
    Integer ScrollOverride = 0;  // when non-zero, OnScroll moves there instead

    void ControlChange(TObject* sender) { Log(sender, "OnChange"); }
    void ControlClick(TObject* sender) { Log(sender, "OnClick"); }
    void ControlEnter(TObject* sender) { Log(sender, "OnEnter"); }
    void ControlSelect(TObject* sender) { Log(sender, "OnSelect"); }
    void ControlDblClick(TObject* sender) { Log(sender, "OnDblClick"); }
    void ControlDropDown(TObject* sender) { Log(sender, "OnDropDown"); }
    void ControlCloseUp(TObject* sender) { Log(sender, "OnCloseUp"); }
    void ControlKeyPress(TObject* sender, char& key) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(key));
        Log(sender, String("OnKeyPress(") + hex + ")");
    }
    void ListDrawItem(TWinControl* control, Integer index, RECT, TOwnerDrawState) {
        Log(control, "OnDrawItem(" + std::to_string(index) + ")");
    }
    void ListMeasureItem(TWinControl* control, Integer index, Integer& height) {
        Log(control, "OnMeasureItem(" + std::to_string(index) + ")");
        height = 20 + 10 * index;
    }
    void ScrollScroll(TObject* sender, TScrollCode code, Integer& position) {
        Log(sender, "OnScroll(" + std::to_string(code) + "," + std::to_string(position) + ")");
        if (ScrollOverride) position = ScrollOverride;
    }
};
HX_COMPONENT_IMPL(TStdForm)

class StdCtrlsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        RegisterClass(TStdForm::StaticClass());
    }
    TStdForm* MakeStdForm() {
        auto* form = New<TStdForm>(nullptr);
        FMade.push_back(form);
        return form;
    }
    TStdForm* ShowStdForm() {
        TStdForm* form = MakeStdForm();
        ShowActive(form);
        TakeLog();
        return form;
    }
    // What the window itself holds, bypassing the object.
    static String WindowText(HWND wnd) {
        wchar_t buffer[256] = {};
        GetWindowTextW(wnd, buffer, 256);
        return FromWin(buffer);
    }
    // A notification as the system sends it to the parent.
    static void Notify(TWinControl* control, WORD code) {
        SendMessageW(GetParent(control->Handle()), WM_COMMAND, MAKEWPARAM(0, code),
                     reinterpret_cast<LPARAM>(control->Handle()));
    }
};

TEST_F(StdCtrlsTest, StoredPropertiesReachTheWindows) {
    TStdForm* form = ShowStdForm();
    struct TCase {
        const char* What;
        String Actual;
        String Expected;
    } cases[] = {
        {"edit text", WindowText(form->Edit1->Handle()), "接地线"},
        {"edit limit", std::to_string(SendMessageW(form->Edit1->Handle(), EM_GETLIMITTEXT, 0, 0)), "20"},
        {"read-only", std::to_string((GetWindowLongW(form->Edit2->Handle(), GWL_STYLE) & ES_READONLY) != 0), "1"},
        {"password", std::to_string(SendMessageW(form->Edit2->Handle(), EM_GETPASSWORDCHAR, 0, 0)), "42"},
        {"memo lines", WindowText(form->Memo1->Handle()), "第一行\r\nsecond\r\n"},
        {"button caption", WindowText(form->OkButton->Handle()), "确定"},
        {"default look", std::to_string(GetWindowLongW(form->OkButton->Handle(), GWL_STYLE) & BS_TYPEMASK),
         std::to_string(BS_DEFPUSHBUTTON)},
        {"checked", std::to_string(SendMessageW(form->CheckBox1->Handle(), BM_GETCHECK, 0, 0)), "1"},
        {"grayed", std::to_string(SendMessageW(form->CheckBox2->Handle(), BM_GETCHECK, 0, 0)), "2"},
        {"radio", std::to_string(SendMessageW(form->Radio1->Handle(), BM_GETCHECK, 0, 0)), "1"},
        {"combo items", std::to_string(SendMessageW(form->Combo1->Handle(), CB_GETCOUNT, 0, 0)), "3"},
        {"combo index", std::to_string(SendMessageW(form->Combo1->Handle(), CB_GETCURSEL, 0, 0)), "1"},
        {"combo list text", WindowText(form->Combo1->Handle()), "20"},
        {"combo edit text", WindowText(form->Combo2->EditHandle()), "自定义"},
        {"list items", std::to_string(SendMessageW(form->List1->Handle(), LB_GETCOUNT, 0, 0)), "3"},
        {"list style", std::to_string((GetWindowLongW(form->List2->Handle(), GWL_STYLE) & LBS_OWNERDRAWVARIABLE) != 0),
         "1"},
        {"item height", std::to_string(SendMessageW(form->List2->Handle(), LB_GETITEMHEIGHT, 1, 0)), "30"},
        {"scroll position", std::to_string(GetScrollPos(form->Scroll1->Handle(), SB_CTL)), "-15"},
        {"grouped radio", std::to_string(GetParent(form->Radio3->Handle()) == form->Group1->Handle()), "1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Actual, c.Expected);
    }
    EXPECT_EQ(form->Memo1->Lines()->Count(), 2);
    EXPECT_EQ(form->Combo2->Items()->Strings(1), "B");
    EXPECT_EQ(form->Edit2->TabStop(), true);
    EXPECT_FALSE(form->Radio2->TabStop()) << "only the checked radio button is a tab stop";
}

TEST_F(StdCtrlsTest, ListItemsSelectionAndOwnerDrawingGoThroughTheWindow) {
    TStdForm* form = ShowStdForm();
    TListBox* list = form->List1;
    list->Items()->Insert(0, "零");
    list->Items()->Delete(1);
    list->Items()->Put(0, "〇");
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(list->Items()->Text(), "〇\r\n乙\r\n丙\r\n");
    list->SetItemIndex(2);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(list->SelCount(), -1) << "a single-selection list counts no selection";
    EXPECT_EQ(TakeLog(), "") << "program selections fire nothing";
    SendMessageW(list->Handle(), LB_SETCURSEL, 1, 0);
    Notify(list, LBN_SELCHANGE);
    Notify(list, LBN_DBLCLK);
    EXPECT_EQ(TakeLog(), "List1.OnClick;List1.OnDblClick;");

    const RECT second = list->ItemRect(1);
    EXPECT_EQ(list->ItemAtPos(POINT{second.left + 2, second.top + 2}, true), 1);
    EXPECT_EQ(list->ItemAtPos(POINT{2, list->ClientHeight() - 2}, true), -1) << "below the last item";
    EXPECT_EQ(list->ItemAtPos(POINT{2, list->ClientHeight() - 2}, false), 3);

    for (Integer i = 0; i < 20; ++i)
        list->Items()->Add("行" + std::to_string(i));
    POINT inside = list->ClientToScreen(POINT{5, 5});
    SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(inside.x, inside.y));
    EXPECT_GT(list->TopIndex(), 0) << "a wheel turn nobody takes scrolls the list";
    while (list->Items()->Count() > 3)
        list->Items()->Delete(3);

    list->Items()->PutObject(1, form);
    list->SetMultiSelect(true);
    EXPECT_EQ(list->Items()->Count(), 3) << "the items outlive the window";
    EXPECT_EQ(list->Items()->Objects(1), form) << "with their objects";
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_FALSE(list->Selected(1));
    EXPECT_THROW(list->Selected(3), EListError);

    auto* sorted = new TListBox(form);
    sorted->SetSorted(true);
    sorted->Items()->SetCommaText("b,a,b");
    EXPECT_EQ(sorted->Items()->CommaText(), "a,b,b") << "a sorted list keeps equal items";
    sorted->SetParent(form);
    EXPECT_EQ(SendMessageW(sorted->Handle(), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(sorted->Items()->Add("ab"), 1);

    TListBox* drawn = form->List2;
    UpdateWindow(drawn->Handle());
    TakeLog();
    drawn->Items()->Add("three");
    EXPECT_EQ(TakeLog(), "List2.OnMeasureItem(2);");
    InvalidateRect(drawn->Handle(), nullptr, TRUE);
    UpdateWindow(drawn->Handle());
    EXPECT_EQ(TakeLog(), "List2.OnDrawItem(0);List2.OnDrawItem(1);List2.OnDrawItem(2);");
}

TEST_F(StdCtrlsTest, ScrollBarKeepsItsRangeConsistent) {
    TStdForm* form = ShowStdForm();
    TScrollBar* bar = form->Scroll1;
    EXPECT_EQ(bar->Min(), -20) << "a form may pass through inconsistent values while it is read";
    EXPECT_EQ(bar->Position(), -15);
    struct TCase {
        const char* What;
        std::function<void()> Write;
    } errors[] = {
        {"max below min", [&] { bar->SetMax(-30); }},
        {"min above max", [&] { bar->SetMin(0); }},
        {"page beyond the range", [&] { bar->SetPageSize(12); }},
        {"negative page", [&] { bar->SetPageSize(-1); }},
    };
    for (const TCase& c : errors) {
        SCOPED_TRACE(c.What);
        try {
            c.Write();
            ADD_FAILURE() << "no error";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "Scrollbar property out of range");
        }
    }
    EXPECT_EQ(TakeLog(), "");
    bar->SetPosition(100);
    EXPECT_EQ(bar->Position(), -13) << "the last page starts at max - page + 1";
    EXPECT_EQ(GetScrollPos(bar->Handle(), SB_CTL), -13);
    bar->SetPosition(-13);
    EXPECT_EQ(TakeLog(), "Scroll1.OnChange;");

    SendMessageW(form->Handle(), WM_HSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(bar->Handle()));
    EXPECT_EQ(bar->Position(), -16);
    SendMessageW(form->Handle(), WM_HSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(bar->Handle()));
    form->ScrollOverride = -19;
    SendMessageW(form->Handle(), WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar->Handle()));
    EXPECT_EQ(bar->Position(), -19) << "OnScroll may choose the new position";
    EXPECT_EQ(TakeLog(),
              "Scroll1.OnScroll(2,-16);Scroll1.OnChange;Scroll1.OnScroll(8,-16);Scroll1.OnScroll(1,-15);"
              "Scroll1.OnChange;");
}

TEST_F(StdCtrlsTest, RadioButtonsUncheckOnlyTheirSiblings) {
    TStdForm* form = ShowStdForm();
    form->Radio2->SetChecked(true);
    EXPECT_TRUE(form->Radio3->Checked()) << "the group box holds its own radio buttons";
    EXPECT_FALSE(form->Radio1->Checked());
    Post(form->Memo1, WM_SYSCHAR, 'c', 1 << 29);
    EXPECT_EQ(form->ActiveControl(), form->Radio3) << "the group's accelerator enters the group";
}

TEST_F(StdCtrlsTest, AMouseClickFiresOneClick) {
    TStdForm* form = ShowStdForm();
    struct TCase {
        TWinControl* Control;
        String Log;
    } cases[] = {
        {form->OkButton, "OkButton.OnClick;"},
        {form->CheckBox1, "CheckBox1.OnClick;"},
        {form->Radio2, "Radio2.OnClick;"},
        {form->Edit2, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Control->Name());
        Post(c.Control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        Post(c.Control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(TakeLog(), c.Log);
        EXPECT_EQ(form->ActiveControl(), c.Control) << "the system class took the press and the focus";
    }
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->Radio2->Checked());
}

TEST_F(StdCtrlsTest, TheComboEditsKeysReachTheComboBox) {
    TStdForm* form = ShowStdForm();
    TComboBox* combo = form->Combo2;
    combo->OnKeyPress = TKeyPressEvent::Of<&TStdForm::ControlKeyPress>(form);
    combo->OnDropDown = TNotifyEvent::Of<&TStdForm::ControlDropDown>(form);
    combo->OnCloseUp = TNotifyEvent::Of<&TStdForm::ControlCloseUp>(form);
    combo->SetFocus();
    combo->SelectAll();
    PostMessageW(combo->EditHandle(), WM_CHAR, L'值', 1);
    Pump();
    EXPECT_EQ(TakeLog(), "Combo2.OnKeyPress(D6);Combo2.OnKeyPress(B5);Combo2.OnChange;") << "as code-page bytes";
    EXPECT_EQ(combo->Text(), "值");

    Post(combo, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(TakeLog(), "OkButton.OnClick;") << "a closed combo box leaves Enter to the default button";
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    RECT list;
    GetWindowRect(combo->ListHandle(), &list);
    EXPECT_LE(list.bottom - list.top, 2 * combo->ItemHeight() + 4) << "the open list is as long as its two items";
    PostMessageW(combo->EditHandle(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    combo->SetDroppedDown(false);
    EXPECT_EQ(TakeLog(), "Combo2.OnDropDown;Combo2.OnKeyPress(1B);Combo2.OnCloseUp;")
        << "an open list keeps Escape from the cancel button";
}

TEST_F(StdCtrlsTest, MemoKeepsTabAndEnterOnlyWhenItWantsThem) {
    TStdForm* form = ShowStdForm();
    TMemo* memo = form->Memo1;
    memo->SetFocus();
    Post(memo, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(TakeLog(), "Memo1.OnChange;") << "a new line";
    memo->SetWantReturns(false);
    Post(memo, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(TakeLog(), "OkButton.OnClick;");
    memo->SetWantTabs(true);
    Post(memo, WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(form->ActiveControl(), memo);
    memo->SetWantTabs(false);
    Post(memo, WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(form->ActiveControl(), form->CheckBox1);
}

TEST_F(StdCtrlsTest, ALabelFillsItsRectangleUnlessTransparent) {
    TStdForm* form = ShowStdForm();
    TLabel* label = form->Label1;
    form->SetColor(clYellow);
    label->SetColor(clRed);
    const RECT client = form->ClientRect();
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // The label's last pixel holds no text.
    auto cornerAfterPaint = [&] {
        form->PaintTo(dc, 0, 0);
        return GetPixel(dc, label->Left() + label->Width() - 1, label->Top() + label->Height() - 1);
    };
    EXPECT_EQ(cornerAfterPaint(), RGB(255, 0, 0));
    label->SetTransparent(true);
    EXPECT_EQ(cornerAfterPaint(), RGB(255, 255, 0));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(StdCtrlsTest, EveryComboStyleTakesItemsAndText) {
    TStdForm* form = ShowStdForm();
    struct TCase {
        TComboBoxStyle Style;
        bool HasEdit;
        String FreeText;  // what Text reads after a write of a text no item has: a list-only box selects nothing
    } cases[] = {
        {csDropDown, true, "自由"},    {csSimple, true, "自由"},         {csDropDownList, false, ""},
        {csOwnerDrawFixed, false, ""}, {csOwnerDrawVariable, false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        auto* combo = new TComboBox(form);
        combo->SetStyle(c.Style);
        combo->Items()->SetCommaText("甲,乙,丙");
        combo->SetItemIndex(1);
        combo->SetParent(form);
        EXPECT_EQ(combo->EditHandle() != nullptr, c.HasEdit);
        EXPECT_NE(combo->ListHandle(), nullptr);
        EXPECT_EQ(combo->Text(), "乙");
        combo->SetText("自由");
        EXPECT_EQ(combo->Text(), c.FreeText);
        combo->SetText("丙");
        EXPECT_EQ(combo->ItemIndex(), c.HasEdit ? 1 : 2) << "only a list-only box chooses by text";
        delete combo;
    }
}

// A fixed owner-drawn box shows an item in its closed field too: the field is as high as an item, also
// after the font changes.
TEST_F(StdCtrlsTest, OwnerDrawnFixedBoxFieldIsAsHighAsItsItems) {
    TStdForm* form = ShowStdForm();
    auto* combo = new TComboBox(form);
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetItemHeight(34);
    combo->SetParent(form);
    auto field = [&] { return SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0); };
    EXPECT_GE(field(), 34);
    EXPECT_GE(combo->Height(), 34);
    combo->Font()->SetSize(20);
    EXPECT_GE(field(), 34);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, 0, 0), 34);
    delete combo;
}

TEST_F(StdCtrlsTest, ANewWindowKeepsTheEditsStateAndTakesItsStyles) {
    TStdForm* form = ShowStdForm();
    TEdit* edit = form->Edit1;
    edit->SetFocus();
    Post(edit, WM_CHAR, 'a', 1);
    edit->SetCharCase(ecUpperCase);
    EXPECT_TRUE(edit->Modified()) << "the user's modification outlives the window";
    EXPECT_EQ(edit->Text(), "A") << "the system converts the text it is made with";
    edit->SetFocus();
    edit->SetSelStart(1);
    Post(edit, WM_CHAR, 'b', 1);
    EXPECT_EQ(edit->Text(), "AB");
    EXPECT_EQ(edit->MaxLength(), 20);
    EXPECT_EQ(SendMessageW(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 20);
}

TEST_F(StdCtrlsTest, ReadingTheFormFiresNoChangeOrClickEvents) {
    MakeStdForm();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(StdCtrlsTest, ProgramAndUserChangesOfTextFireOnChangeOnce) {
    TStdForm* form = ShowStdForm();
    form->Edit1->SetText("电阻");
    EXPECT_EQ(TakeLog(), "Edit1.OnChange;");
    form->Edit1->SetText("电阻");
    EXPECT_EQ(TakeLog(), "") << "the same text is no change";
    form->Memo1->SetText("a\r\nb");
    EXPECT_EQ(TakeLog(), "Memo1.OnChange;") << "a multi-line window reports nothing itself";
    Post(form->Edit1, WM_CHAR, 'x', 1);
    EXPECT_EQ(TakeLog(), "Edit1.OnChange;");

    auto* orphan = new TEdit(form);
    orphan->OnChange = form->Edit1->OnChange;
    orphan->SetName("Orphan");
    orphan->SetText("无窗口");
    EXPECT_EQ(TakeLog(), "Orphan.OnChange;") << "a control without a window reports the change too";
}

TEST_F(StdCtrlsTest, SelectionCountsCodePageBytes) {
    TStdForm* form = ShowStdForm();
    form->Edit1->SetText("电阻ab");
    form->Edit1->SetSelStart(2);
    form->Edit1->SetSelLength(3);
    EXPECT_EQ(form->Edit1->SelText(), "阻a");
    DWORD start = 0, finish = 0;
    SendMessageW(form->Edit1->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&finish));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(finish, 3u);
    form->Edit1->SetSelText("值");
    EXPECT_EQ(form->Edit1->Text(), "电值b");
    EXPECT_EQ(form->Edit1->SelStart(), 4);

    form->Memo1->SetFocus();
    form->Edit1->SetFocus();
    EXPECT_EQ(form->Edit1->SelLength(), 5) << "entering selects the whole text";
}

TEST_F(StdCtrlsTest, MaxLengthCountsTheBytesTheUserTypes) {
    TStdForm* form = ShowStdForm();
    TEdit* edit = form->Edit1;
    edit->SetMaxLength(5);
    edit->SetText("");
    TakeLog();
    for (wchar_t c : std::wstring(L"电a阻值b"))
        Post(edit, WM_CHAR, c, 1);
    EXPECT_EQ(edit->Text(), "电a阻") << "a double-byte character would pass the limit by one byte";
    EXPECT_EQ(edit->SelStart(), 5);
    EXPECT_EQ(TakeLog(), "Edit1.OnChange;Edit1.OnChange;Edit1.OnChange;") << "a rejected key changes nothing";
    edit->SetSelStart(0);
    Post(edit, WM_CHAR, 'c', 1);
    EXPECT_EQ(edit->Text(), "电a阻");
    EXPECT_EQ(edit->SelStart(), 0);
    edit->SetText("程序写的更长的文字");
    EXPECT_EQ(edit->Text(), "程序写的更长的文字") << "the program's own text is not limited";
    edit->SetSelStart(edit->GetTextLen());
    Post(edit, WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(edit->Text(), "程序写的更长的文") << "the user may shorten it";
}

TEST_F(StdCtrlsTest, MemoLinesEditTheWindowAndTheStoredText) {
    TStdForm* form = ShowStdForm();
    auto* detached = new TMemo(form);
    for (TMemo* memo : {form->Memo1, detached}) {
        SCOPED_TRACE(memo == detached ? "without a window" : "with a window");
        TStrings* lines = memo->Lines();
        lines->SetText("一\r\n二");
        lines->Add("三");
        lines->Insert(0, "零");
        lines->Put(2, "贰");
        lines->Delete(1);
        EXPECT_EQ(memo->Text(), "零\r\n贰\r\n三");
        EXPECT_EQ(lines->Count(), 3);
        EXPECT_EQ(lines->Strings(2), "三");
        lines->Clear();
        lines->Add("x");
        EXPECT_EQ(memo->Text(), "x\r\n");
        EXPECT_EQ(lines->Count(), 1);
        EXPECT_THROW(lines->Strings(1), EStringListError);
    }
}

TEST_F(StdCtrlsTest, CheckMarksFireOnClickForProgramWritesAndClicks) {
    TStdForm* form = ShowStdForm();
    form->CheckBox1->SetChecked(false);
    form->CheckBox1->SetChecked(false);
    EXPECT_EQ(SendMessageW(form->CheckBox1->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(form->CheckBox2->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form->CheckBox2->State(), cbChecked) << "grayed goes on to checked";
    SendMessageW(form->CheckBox2->Handle(), BM_CLICK, 0, 0);
    SendMessageW(form->CheckBox2->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form->CheckBox2->State(), cbGrayed) << "unchecked goes on to grayed when allowed";
    EXPECT_EQ(TakeLog(), "CheckBox1.OnClick;CheckBox2.OnClick;CheckBox2.OnClick;CheckBox2.OnClick;");

    form->Radio2->SetChecked(true);
    EXPECT_FALSE(form->Radio1->Checked());
    EXPECT_EQ(SendMessageW(form->Radio1->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(form->Radio2->TabStop());
    SendMessageW(form->Radio1->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form->Radio1->Checked());
    EXPECT_FALSE(form->Radio2->Checked());
    EXPECT_EQ(TakeLog(), "Radio2.OnClick;Radio1.OnClick;") << "unchecking fires nothing";
}

TEST_F(StdCtrlsTest, ComboItemsAndSelectionGoThroughTheWindow) {
    TStdForm* form = ShowStdForm();
    TComboBox* combo = form->Combo1;
    combo->Items()->Add("100");
    combo->Items()->Delete(0);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(combo->ItemIndex(), 0) << "the window moved the selection with the deleted item";
    combo->SetItemIndex(2);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(combo->Text(), "100");
    combo->SetText("50");
    EXPECT_EQ(combo->ItemIndex(), 1) << "a drop-down list takes text by choosing the item";
    EXPECT_EQ(TakeLog(), "") << "program selections fire nothing";

    SendMessageW(combo->Handle(), CB_SETCURSEL, 0, 0);
    Notify(combo, CBN_SELCHANGE);
    EXPECT_EQ(TakeLog(), "Combo1.OnClick;Combo1.OnChange;") << "without OnSelect a choice is a change";
    SendMessageW(form->Combo2->Handle(), CB_SETCURSEL, 1, 0);
    Notify(form->Combo2, CBN_SELCHANGE);
    EXPECT_EQ(TakeLog(), "Combo2.OnSelect;");
    EXPECT_EQ(form->Combo2->Text(), "B");
    SendMessageW(form->Combo2->EditHandle(), WM_CHAR, 'z', 1);
    EXPECT_EQ(TakeLog(), "Combo2.OnChange;");

    combo->SetStyle(csDropDown);
    EXPECT_EQ(combo->Items()->Count(), 3) << "the items outlive the window";
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_NE(combo->EditHandle(), nullptr);
}

TEST_F(StdCtrlsTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    TStdForm* form = ShowStdForm();
    Post(form->Edit1, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(TakeLog(), "OkButton.OnClick;");
    EXPECT_EQ(form->ModalResult(), mrOk);
    Post(form->Edit1, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(TakeLog(), "CancelButton.OnClick;");
    EXPECT_EQ(form->ModalResult(), mrCancel);

    form->CancelButton->SetFocus();
    auto style = [](TButton* b) { return GetWindowLongW(b->Handle(), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(style(form->CancelButton), BS_DEFPUSHBUTTON) << "the focused button looks default";
    EXPECT_EQ(style(form->OkButton), BS_PUSHBUTTON);
    Post(form->CancelButton, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(TakeLog(), "CancelButton.OnClick;") << "Enter presses the focused button";
    form->Edit2->SetFocus();
    EXPECT_EQ(style(form->OkButton), BS_DEFPUSHBUTTON);
    EXPECT_EQ(style(form->CancelButton), BS_PUSHBUTTON);
}

TEST_F(StdCtrlsTest, AButtonsModalResultEndsShowModal) {
    TStdForm* form = MakeStdForm();
    PostMessageW(form->OkButton->Handle(), BM_CLICK, 0, 0);
    TakeLog();
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(TakeLog(), "Edit1.OnEnter;OkButton.OnClick;");
    EXPECT_FALSE(form->Visible());
}

TEST_F(StdCtrlsTest, ALabelsAcceleratorFocusesItsControl) {
    TStdForm* form = ShowStdForm();
    form->Memo1->SetFocus();
    TakeLog();
    Post(form->Memo1, WM_SYSCHAR, 'n', 1 << 29);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_EQ(TakeLog(), "Edit1.OnEnter;");

    auto* target = new TEdit(form);
    form->Label1->SetFocusControl(target);
    delete target;
    EXPECT_EQ(form->Label1->FocusControl(), nullptr) << "the label hears of its control's end";
}

TEST_F(StdCtrlsTest, AnAutoSizedLabelTakesTheSizeOfItsText) {
    TStdForm* form = MakeStdForm();
    TLabel* label = form->Label1;
    const Integer before = label->Width();
    label->SetCaption(label->Caption() + "与更长的说明");
    EXPECT_GT(label->Width(), before);
    label->SetAlignment(taRightJustify);
    const Integer right = label->Left() + label->Width();
    label->SetCaption("短");
    EXPECT_EQ(label->Left() + label->Width(), right) << "a right-aligned label keeps its right edge";
    label->SetAutoSize(false);
    label->SetCaption("不变的宽度与更长的说明文字");
    EXPECT_LT(label->Width(), before + 20);
}

// A form's image holds its controls nested in their parents; read into an empty form of its class it gives
// the same tree with the stored values.
TEST_F(StdCtrlsTest, FormImageRoundTripsItsControls) {
    TStdForm* form = MakeStdForm();
    form->Edit1->SetText("写回");
    TMemoryStream image;
    image.WriteComponent(form);

    TMemoryStream text;
    image.SetPosition(0);
    ObjectBinaryToText(&image, &text);
    const String written(static_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
    const auto group = written.find("object Group1: TGroupBox");
    ASSERT_NE(group, String::npos) << written;
    EXPECT_GT(written.find("object Radio3: TRadioButton"), group) << written;
    EXPECT_EQ(written.find("object Radio3", written.find("object Radio3") + 1), String::npos) << "written twice";

    auto* copy = CreateNew<TStdForm>(nullptr);
    FMade.push_back(copy);
    image.SetPosition(0);
    image.ReadComponent(copy);
    ASSERT_NE(copy->Radio3, nullptr);
    EXPECT_EQ(copy->Radio3->Parent(), copy->Group1);
    EXPECT_EQ(copy->Edit1->Text(), "写回");
    EXPECT_EQ(copy->ComponentCount(), form->ComponentCount());
}

// A combo box whose inner edit takes characters past the key events.
class TRawCharCombo : public TComboBox {
public:
    explicit TRawCharCombo(TComponent* owner) : TComboBox(owner) {}

protected:
    void EditWndProc(TMessage& message) override {
        if (message.Msg == WM_CHAR)
            DefaultEditProc(message);
        else
            TComboBox::EditWndProc(message);
    }
};

TEST_F(StdCtrlsTest, TheComboEditsOwnProcedureSkipsTheKeyEvents) {
    TStdForm* form = ShowStdForm();
    auto* combo = new TRawCharCombo(form);
    combo->SetParent(form);
    combo->OnKeyPress = TKeyPressEvent::Of<&TStdForm::ControlKeyPress>(form);
    SendMessageW(combo->EditHandle(), WM_CHAR, L'值', 1);
    EXPECT_EQ(combo->Text(), "值") << "the edit took the character as it came";
    EXPECT_EQ(TakeLog().find("OnKeyPress"), String::npos);
}

}  // namespace
