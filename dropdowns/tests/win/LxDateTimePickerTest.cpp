// Tests of the date/time picker: values without milliseconds, the kinds and the embedded time picker, the
// label's placement, the auto-tab decisions and the flat border.
#include "dropdowns/LxDateTimePicker.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

class TTestPicker : public TLxDateTimePicker {
public:
    using TLxDateTimePicker::TLxDateTimePicker;
    // What a digit typed with AutoTab stores before the picker changes the value.
    void SaveDate() {
        char digit = '1';
        TLxDateTimePicker::KeyPress(digit);
    }
};

using LxDateTimePickerTest = TDropDownFixture<TTestPicker>;

bool RightArrowPosted(HWND wnd) {
    MSG msg;
    bool found = false;
    while (PeekMessageW(&msg, wnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) found = found || msg.wParam == VK_RIGHT;
    return found;
}

TEST_F(LxDateTimePickerTest, ValuesKindsAndTheEmbeddedTimePicker) {
    TTestPicker* p = Control;
    EXPECT_EQ(p->Version(), "1.1.0.1");
    EXPECT_EQ(p->Kind(), dkDateTime);
    ASSERT_TRUE(p->TimePicker()) << "the date-and-time kind embeds a time picker";
    p->SetDateTime(EncodeDate(2024, 5, 6) + EncodeTime(7, 8, 9, 500));
    EXPECT_DOUBLE_EQ(p->GetDateTime(), EncodeDate(2024, 5, 6) + EncodeTime(7, 8, 9, 0)) << "milliseconds dropped";
    p->SetDate(EncodeDate(2020, 1, 2));
    EXPECT_DOUBLE_EQ(p->GetDateTime(), EncodeDate(2020, 1, 2) + EncodeTime(7, 8, 9, 0)) << "the time is kept";
    EXPECT_TRUE(p->TimePicker()->Visible());
    EXPECT_GT(p->TimePicker()->Left(), p->Width() / 3) << "at the right edge";
    p->SetKind(dkDate);
    EXPECT_EQ(p->TimePicker(), nullptr) << "hidden by the kind, freed by the layout";
    p->SetKind(dkTime);
    EXPECT_EQ(p->TDateTimePicker::Kind(), dtkTime);
}

// With the check box shown every notification still reaches the picker's own handling; a date change that
// reports no date disables the time picker, one with a date enables it again.
TEST_F(LxDateTimePickerTest, WithTheCheckboxEveryNotificationIsHandled) {
    TTestPicker* p = Control;
    p->SetShowCheckbox(true);
    ASSERT_TRUE(p->TimePicker());
    TEventLog events;
    p->OnDropDown = TNotifyEvent::Of<&TEventLog::Notify>(&events);
    p->OnCloseUp = TNotifyEvent::Of<&TEventLog::Select>(&events);
    p->OnChange = TNotifyEvent::Of<&TEventLog::Change>(&events);
    for (UINT code : {UINT(DTN_DROPDOWN), UINT(DTN_CLOSEUP)}) {
        NMHDR header{p->Handle(), 0, code};
        p->Perform(CN_NOTIFY, 0, reinterpret_cast<intptr_t>(&header));
    }
    EXPECT_EQ(events.Log, "notify;select;") << "drop-down, then close-up";

    const struct {
        DWORD Flags;
        bool TimeEnabled;
    } changes[] = {{GDT_VALID, true}, {GDT_NONE, false}, {GDT_VALID, true}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Flags);
        NMDATETIMECHANGE change{};
        change.nmhdr = NMHDR{p->Handle(), 0, UINT(DTN_DATETIMECHANGE)};
        change.dwFlags = c.Flags;
        change.st = SYSTEMTIME{2024, 5, 0, 6, 7, 8, 9, 0};
        p->Perform(CN_NOTIFY, 0, reinterpret_cast<intptr_t>(&change));
        EXPECT_EQ(p->TimePicker()->Enabled(), c.TimeEnabled);
    }
}

TEST_F(LxDateTimePickerTest, LabelPlacement) {
    TTestPicker* p = Control;
    p->SetLabelCaption("Date");
    TLabel* label = p->LabelControl();
    ASSERT_TRUE(label);
    label->Canvas()->Font()->Assign(label->Font());
    const Integer t = label->Canvas()->TextWidth("Date");
    EXPECT_EQ(label->Left(), p->Left() - t - 4);
    EXPECT_EQ(label->Top(), p->Top());
    p->SetLabelPosition(lpBottomCenter);
    EXPECT_EQ(label->Top(), p->Top() + p->Height() + 4);
    EXPECT_EQ(label->Left(), p->Left() + (p->Width() - label->Width()) / 2);
    p->SetLabelPosition(lpRightCenter);
    EXPECT_EQ(label->Left(), p->Left() + p->Width() + 4);
    p->SetLeft(p->Left() + 10);
    EXPECT_EQ(label->Left(), p->Left() + p->Width() + 4) << "the label follows the control";
}

TEST_F(LxDateTimePickerTest, AutoTabMovesOnWhenTheTypedFieldChanged) {
    TTestPicker* p = Control;
    p->SetAutoTab(true);
    p->SetFormat("dd/MM/yyyy");
    p->SetDateTime(EncodeDate(2024, 5, 6) + EncodeTime(10, 0, 0, 0));
    Pump();
    RightArrowPosted(p->Handle());

    p->SaveDate();
    p->ShiftFocusCheck();
    EXPECT_FALSE(RightArrowPosted(p->Handle())) << "an unchanged value posts nothing";

    p->SaveDate();
    p->SetDate(EncodeDate(2024, 5, 7));
    p->ShiftFocusCheck();
    EXPECT_TRUE(RightArrowPosted(p->Handle())) << "the day changed: next field";

    p->SaveDate();
    p->SetDate(EncodeDate(2025, 5, 7));
    p->ShiftFocusCheck();
    EXPECT_FALSE(RightArrowPosted(p->Handle()));
    EXPECT_TRUE(p->TimePicker()->Focused()) << "the field that ends the format: on to the time";
}

TEST_F(LxDateTimePickerTest, FlatBorderInTheParentsColourWithoutBorderStyle) {
    TTestPicker* p = Control;
    Form->SetColor(clYellow);
    p->SetCtl3D(false);
    p->SetBorderStyle(bsNone);
    p->Repaint();
    SendMessageW(p->Handle(), WM_NCPAINT, 1, 0);
    HDC dc = GetWindowDC(p->Handle());
    const COLORREF corner = GetPixel(dc, 0, 0);
    ReleaseDC(p->Handle(), dc);
    EXPECT_EQ(corner, COLORREF(clYellow));
}

}  // namespace
