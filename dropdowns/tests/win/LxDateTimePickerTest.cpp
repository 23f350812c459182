// Tests of the date/time picker: values without milliseconds, the kinds and the embedded time picker, the
// label's placement, the auto-tab decisions, the flat border, and the date at both ends of its range.
#include "dropdowns/LxDateTimePicker.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StdCtrlSupport.h"
#include "tools/testing/DatePickerDriver.h"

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

// With a large font the picker grows as the class library's picker does, and its time part, laid out inside it,
// gets the room for its text and its up-down buttons (it was squashed into 21 pixels).
TEST_F(LxDateTimePickerTest, TheDateAndTheTimePartGrowWithTheFont) {
    TTestPicker* p = Control;
    p->Font()->SetHeight(-21);
    Pump();
    ASSERT_TRUE(p->TimePicker());
    const Integer text = FontHeight(p->Font());
    EXPECT_GE(p->ClientHeight(), text + 2) << "the date's text fits, with a pixel above and below";
    EXPECT_GE(p->TimePicker()->Height(), text) << "the time part holds its text and its buttons";
    EXPECT_LE(p->TimePicker()->Top() + p->TimePicker()->Height(), p->ClientHeight() + 2) << "inside the picker";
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

namespace {

// The picker at each end of its range, the system's and limits of the program's, driven past it every way its
// user and its program can: the value stays inside the range and is what the picker shows, nothing raises out of
// the messages, the focus leaves and comes back. A value the program sets past an end is refused with the
// range's message and the value stays.
class LxDateTimePickerEndsTest : public TDropDownFixture<TLxDateTimePicker> {
public:
    void Raised(TObject*, const Exception& e) { Errors += e.Message() + ";"; }

protected:
    void SetUp() override {
        TDropDownFixture<TLxDateTimePicker>::SetUp();
        Control->SetKind(dkDate);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 60, 100, 24);
        Driver = std::make_unique<TDatePickerDriver>(Control);
        Application->OnException = TExceptionEvent::Of<&LxDateTimePickerEndsTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        Driver.reset();
        TDropDownFixture<TLxDateTimePicker>::TearDown();
    }
    void Check() {
        EXPECT_EQ(Errors, "") << "nothing raises";
        Errors.clear();
        const TDateTime held = Control->GetDateTime();
        EXPECT_EQ(Control->Clamped(held), held) << "inside the range";
        EXPECT_EQ(Control->Text(), FormatDateTime(FormatSettings().ShortDateFormat, held)) << "shown as held";
        Other->SetFocus();
        Pump();
        EXPECT_TRUE(Other->Focused()) << "the focus leaves";
        Control->SetFocus();
        Pump();
    }

    String Errors;
    TEdit* Other = nullptr;
    std::unique_ptr<TDatePickerDriver> Driver;
};

struct TPickerEnd {
    const char* Name;
    TDateTime Min, Max, Day;
    bool Last;  // the end past which later days lie
};

const TPickerEnd kPickerEnds[] = {
    {"the system's first day", 0, 0, EncodeDate(1752, 9, 14), false},
    {"the system's last day", 0, 0, EncodeDate(9999, 12, 31), true},
    {"the program's first day", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1), false},
    {"the program's last day", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 31), true},
};

using TPickerPath = std::function<void(TLxDateTimePicker*, TDatePickerDriver&, const TPickerEnd&)>;

// A key on each field of the date, pressed twice.
TPickerPath FieldKey(WORD key, TShiftState shift = 0) {
    return [key, shift](TLxDateTimePicker* p, TDatePickerDriver& d, const TPickerEnd& end) {
        for (int field = 0; field < 3; ++field) {
            p->SetDateTime(end.Day);
            d.ClickField(field);
            d.Key(p->Handle(), key, shift);
            d.Key(p->Handle(), key, shift);
        }
    };
}

TPickerPath Typed(const char* digits) {
    return [digits](TLxDateTimePicker* p, TDatePickerDriver& d, const TPickerEnd& end) {
        for (int field = 0; field < 3; ++field) {
            p->SetDateTime(end.Day);
            d.TypeInField(field, digits);
        }
    };
}

// The calendar opened, the action done in it, and closed by the key.
TPickerPath InCalendar(const std::function<void(HWND, bool)>& action, WORD closing) {
    return [action, closing](TLxDateTimePicker* p, TDatePickerDriver& d, const TPickerEnd& end) {
        const HWND calendar = d.OpenCalendar();
        ASSERT_TRUE(calendar) << "the calendar opens";
        action(calendar, end.Last);
        if (IsWindowVisible(calendar)) d.Key(p->Handle(), closing);
        EXPECT_FALSE(IsWindowVisible(calendar));
    };
}

TPickerPath Program(const std::function<void(TLxDateTimePicker*, TDateTime)>& set) {
    return [set](TLxDateTimePicker* p, TDatePickerDriver&, const TPickerEnd& end) {
        const TDateTime past = end.Last ? end.Day + 1 : end.Day - 1;
        try {
            set(p, past);
            ADD_FAILURE() << "a value past the end is taken";
        } catch (const EDateTimeError& e) {
            EXPECT_EQ(e.Message().rfind(end.Last ? "Date exceeds maximum of " : "Date is less than minimum of ", 0), 0u);
        }
        EXPECT_EQ(p->GetDateTime(), end.Day) << "the value stays";
    };
}

TEST_F(LxDateTimePickerEndsTest, TheDateStaysInsideItsRangeAtBothEnds) {
    const struct {
        const char* Name;
        TPickerPath Path;
    } paths[] = {
        {"Up", FieldKey(VK_UP)},
        {"Down", FieldKey(VK_DOWN)},
        {"Page Up", FieldKey(VK_PRIOR)},
        {"Page Down", FieldKey(VK_NEXT)},
        {"Home", FieldKey(VK_HOME)},
        {"End", FieldKey(VK_END)},
        {"+", FieldKey(VK_ADD)},
        {"-", FieldKey(VK_SUBTRACT)},
        {"Ctrl+Up", FieldKey(VK_UP, ShiftBit(ssCtrl))},
        {"Ctrl+Down", FieldKey(VK_DOWN, ShiftBit(ssCtrl))},
        {"Ctrl+Page Up", FieldKey(VK_PRIOR, ShiftBit(ssCtrl))},
        {"Ctrl+Page Down", FieldKey(VK_NEXT, ShiftBit(ssCtrl))},
        {"typed 0001", Typed("0001")},
        {"typed 9999", Typed("9999")},
        {"typed 99", Typed("99")},
        {"typed 0", Typed("0")},
        {"the wheel, both ways",
         [](TLxDateTimePicker* p, TDatePickerDriver& d, const TPickerEnd&) {
             d.Wheel(p->Handle(), 3);
             d.Wheel(p->Handle(), -3);
         }},
        {"calendar: the title's arrow past the end, Enter",
         InCalendar([](HWND c, bool last) { TDatePickerDriver::Click(c, TDatePickerDriver::TitleArrow(c, last)); },
                    VK_RETURN)},
        {"calendar: a day past the end",
         InCalendar([](HWND c, bool last) { TDatePickerDriver::Click(c, TDatePickerDriver::OtherMonthDay(c, last)); },
                    VK_RETURN)},
        {"calendar: the wheel, Enter",
         InCalendar([](HWND c, bool last) { TDatePickerDriver::Wheel(c, last ? -3 : 3); }, VK_RETURN)},
        {"calendar: Page Down and Page Up, Escape",
         InCalendar(
             [](HWND c, bool last) {
                 TDatePickerDriver::Key(c, last ? VK_NEXT : VK_PRIOR);
                 TDatePickerDriver::Key(c, last ? VK_RIGHT : VK_LEFT);
             },
             VK_ESCAPE)},
        {"calendar opened by Alt+Down, keys past the end, Enter",
         [](TLxDateTimePicker* p, TDatePickerDriver& d, const TPickerEnd& end) {
             d.Key(p->Handle(), VK_DOWN, ShiftBit(ssAlt));
             const HWND calendar = d.Calendar();
             for (WORD key : {VK_NEXT, VK_RIGHT, VK_DOWN, VK_END})
                 d.Key(calendar ? calendar : p->Handle(), end.Last ? key : WORD(key == VK_NEXT    ? VK_PRIOR
                                                                                 : key == VK_RIGHT ? VK_LEFT
                                                                                 : key == VK_DOWN  ? VK_UP
                                                                                                   : VK_HOME));
             d.Key(p->Handle(), VK_RETURN);
         }},
        {"program: SetDateTime past the end", Program([](TLxDateTimePicker* p, TDateTime v) { p->SetDateTime(v); })},
        {"program: SetDate past the end", Program([](TLxDateTimePicker* p, TDateTime v) { p->SetDate(v); })},
    };
    for (const TPickerEnd& end : kPickerEnds) {
        SCOPED_TRACE(end.Name);
        Control->SetMinDate(0);
        Control->SetMaxDate(end.Max);
        Control->SetMinDate(end.Min);
        for (const auto& path : paths) {
            SCOPED_TRACE(path.Name);
            Control->SetDateTime(end.Day);
            path.Path(Control, *Driver, end);
            Check();
        }
    }
}

// The date and time kind keeps the day and the time apart, also before 1899, where a time of day counts away
// from zero: the day stayed a day off with any time but midnight.
TEST_F(LxDateTimePickerEndsTest, TheDateAndTimeKindKeepsTheDayBefore1899) {
    Control->SetKind(dkDateTime);
    const TDateTime noon = EncodeDate(1800, 1, 1) - 0.5, evening = EncodeDate(1752, 9, 14) - 0.75;
    Control->SetDateTime(noon);
    EXPECT_EQ(Control->GetDateTime(), noon);
    Control->SetDate(EncodeDate(1752, 9, 14));
    EXPECT_EQ(Control->GetDateTime(), EncodeDate(1752, 9, 14) - 0.5) << "the time of day kept";
    Control->SetDateTime(evening);
    EXPECT_EQ(Control->GetDateTime(), evening);
    EXPECT_EQ(Control->TimePicker()->Time(), 0.75);
}

}  // namespace
