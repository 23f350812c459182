// Date and time picker and month calendar: described values and limits reach the window (also a remade
// one), the user's change is reported once, dates outside the limits are refused, and a day found by hit
// testing is the day a click selects.
#include <functional>

#include "platform/rtl/DateTimeText.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ComCtrlsForm.h"

namespace {

String Stamp(const SYSTEMTIME& st) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
    return text;
}

String WindowText(TWinControl* control) {
    wchar_t text[64] = {};
    GetWindowTextW(control->Handle(), text, 64);
    return FromWin(text);
}

struct TCalendarFact {
    const char* Name;
    std::function<String(TComCtrlsForm*)> Ask;
    String Expected;
};

const TCalendarFact kCalendarFacts[] = {
    {"picker value",
     [](TComCtrlsForm* f) {
         SYSTEMTIME st{};
         const auto kind = SendMessageW(f->DateTimePicker1->Handle(), DTM_GETSYSTEMTIME, 0, LPARAM(&st));
         return String(kind == GDT_VALID ? "valid " : "none ") + Stamp(st);
     },
     "valid 2025-12-09 12:00"},
    {"picker limits",
     [](TComCtrlsForm* f) {
         SYSTEMTIME range[2]{};
         const auto flags = SendMessageW(f->DateTimePicker1->Handle(), DTM_GETRANGE, 0, LPARAM(range));
         return std::to_string(flags) + " " + Stamp(range[0]).substr(0, 10) + " " + Stamp(range[1]).substr(0, 10);
     },
     std::to_string(GDTR_MIN | GDTR_MAX) + " 2025-01-01 2026-12-31"},
    {"picker format", [](TComCtrlsForm* f) { return WindowText(f->DateTimePicker1); }, "2025-12-09 12:00"},
    {"picker check box",
     [](TComCtrlsForm* f) {
         return String(GetWindowLongW(f->DateTimePicker1->Handle(), GWL_STYLE) & DTS_SHOWNONE ? "yes" : "no");
     },
     "yes"},
    {"calendar day",
     [](TComCtrlsForm* f) {
         SYSTEMTIME st{};
         SendMessageW(f->MonthCalendar1->Handle(), MCM_GETCURSEL, 0, LPARAM(&st));
         return Stamp(st).substr(0, 10);
     },
     "2025-12-09"},
    {"calendar first day",
     [](TComCtrlsForm* f) {
         return std::to_string(LOWORD(SendMessageW(f->MonthCalendar1->Handle(), MCM_GETFIRSTDAYOFWEEK, 0, 0)));
     },
     "0"},
    {"calendar styles",
     [](TComCtrlsForm* f) {
         const LONG style = GetWindowLongW(f->MonthCalendar1->Handle(), GWL_STYLE);
         return std::to_string(style & (MCS_WEEKNUMBERS | MCS_NOTODAYCIRCLE | MCS_NOTODAY));
     },
     std::to_string(MCS_WEEKNUMBERS | MCS_NOTODAYCIRCLE)},
};

void CheckDateTimeFacts(TComCtrlsForm* form) {
    for (const TCalendarFact& fact : kCalendarFacts) {
        SCOPED_TRACE(fact.Name);
        EXPECT_EQ(fact.Ask(form), fact.Expected);
    }
}

}  // namespace

TEST_F(ComCtrlsTest, CalendarSettingsFromTheDescriptionReachTheWindowAndSurviveItsRemaking) {
    CheckDateTimeFacts(Form);
    Form->DateTimePicker1->Perform(CM_RECREATEWND);
    Form->MonthCalendar1->Perform(CM_RECREATEWND);
    CheckDateTimeFacts(Form);
    EXPECT_EQ(Form->DateTimePicker1->Date(), 46000);
    EXPECT_EQ(Form->DateTimePicker1->Time(), 0.5);
}

TEST_F(ComCtrlsTest, DateTimePickerReportsTheUsersChangeOnly) {
    TDateTimePicker* picker = Form->DateTimePicker1;
    picker->SetTime(EncodeTime(8, 30, 0, 0));
    picker->SetDate(46001);
    // Past the check box: the year, which the arrow key then counts up.
    ClickAt(picker, POINT{40, picker->Height() / 2});
    Post(picker, WM_KEYDOWN, VK_UP);
    Post(picker, WM_KEYUP, VK_UP);
    EXPECT_EQ(Form->Log, "DateTimePicker1.OnChange(2026-12-10 08:30);");
    EXPECT_EQ(picker->DateTime(), EncodeDate(2026, 12, 10) + EncodeTime(8, 30, 0, 0));
}

TEST_F(ComCtrlsTest, CalendarsRefuseDatesOutsideTheirLimits) {
    struct TRow {
        const char* Name;
        std::function<void(TComCtrlsForm*)> Set;
        const char* Error;  // the message's start; null: accepted
    };
    const TRow rows[] = {
        {"first day", [](TComCtrlsForm* f) { f->DateTimePicker1->SetDate(45658); }, nullptr},
        {"last day, evening", [](TComCtrlsForm* f) { f->DateTimePicker1->SetDateTime(46387.99); }, nullptr},
        {"before", [](TComCtrlsForm* f) { f->DateTimePicker1->SetDate(45657); }, "Date is less than minimum of "},
        {"after",
         [](TComCtrlsForm* f) {
             f->MonthCalendar1->SetMaxDate(46100);
             f->MonthCalendar1->SetDate(46101);
         },
         "Date exceeds maximum of "},
        {"limits crossed", [](TComCtrlsForm* f) { f->DateTimePicker1->SetMinDate(46388); },
         "Minimum date must be less than or equal to maximum date"},
        {"no limits",
         [](TComCtrlsForm* f) {
             f->DateTimePicker1->SetMinDate(0);
             f->DateTimePicker1->SetMaxDate(0);
             f->DateTimePicker1->SetDate(1);
         },
         nullptr},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        try {
            row.Set(Form);
            EXPECT_EQ(row.Error, nullptr);
        } catch (const EDateTimeError& e) {
            ASSERT_NE(row.Error, nullptr) << e.Message();
            EXPECT_EQ(e.Message().rfind(row.Error, 0), 0u) << e.Message();
        }
    }
    EXPECT_EQ(Form->DateTimePicker1->Date(), 1);
    EXPECT_EQ(Form->MonthCalendar1->Date(), 46000);
}

TEST_F(ComCtrlsTest, MonthCalendarClickSelectsTheDayItsHitTestNames) {
    TMonthCalendar* calendar = Form->MonthCalendar1;
    const SIZE minimum = calendar->MinimumSize();
    EXPECT_GT(minimum.cx, 100);
    EXPECT_GT(minimum.cy, 100);
    POINT where{-1, -1};
    for (LONG y = 0; y < calendar->Height() && where.x < 0; y += 3)
        for (LONG x = 0; x < calendar->Width() && where.x < 0; x += 3) {
            TDateTime day = 0;
            if (calendar->HitTest(POINT{x, y}, &day) == MCHT_CALENDARDATE && day == 46003) where = POINT{x, y};
        }
    ASSERT_GE(where.x, 0);
    ClickAt(calendar, where);
    EXPECT_EQ(calendar->Date(), 46003);
}

// The window's notices as it sends them to the form: typed text, and the calendar dropping down and closing.
TEST_F(ComCtrlsTest, DateTimePickerHandsTypedTextAndItsCalendarToTheHandlers) {
    TDateTimePicker* picker = Form->DateTimePicker1;
    auto notify = [&](NMHDR& header, UINT code) {
        header = NMHDR{picker->Handle(), UINT_PTR(GetDlgCtrlID(picker->Handle())), code};
        return SendMessageW(Form->Handle(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    };
    struct TRow {
        const wchar_t* Typed;
        DWORD Flags;
        const char* Day;
    };
    const TRow rows[] = {{L"明天", GDT_VALID, "2025-12-10"}, {L"whenever", DWORD(GDT_ERROR), nullptr}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(FromWin(row.Typed));
        NMDATETIMESTRINGW input{};
        input.pszUserString = row.Typed;
        notify(input.nmhdr, DTN_USERSTRINGW);
        EXPECT_EQ(input.dwFlags, row.Flags);
        if (row.Day) {
            EXPECT_EQ(Stamp(input.st).substr(0, 10), row.Day);
        }
    }
    NMHDR header{};
    notify(header, DTN_DROPDOWN);
    notify(header, DTN_CLOSEUP);
    EXPECT_EQ(Form->Log,
              "DateTimePicker1.OnUserInput(明天);DateTimePicker1.OnUserInput(whenever);"
              "DateTimePicker1.OnDropDown;DateTimePicker1.OnCloseUp;");
    EXPECT_TRUE(GetWindowLongW(picker->Handle(), GWL_STYLE) & DTS_APPCANPARSE);
}
