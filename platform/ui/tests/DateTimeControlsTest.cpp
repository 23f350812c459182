// Date and time picker and month calendar: described values and limits reach the window (also a remade
// one), the user's change is reported once, dates outside the limits are refused, and a day found by hit
// testing is the day a click selects.
#include <cmath>
#include <functional>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ComCtrlsForm.h"
#include "tools/testing/DatePickerDriver.h"
#include "tools/testing/WindowPixels.h"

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

// The OnChange entries of an event log.
String ChangesIn(const String& log) {
    String changes;
    for (size_t start = 0, end; (end = log.find(';', start)) != String::npos; start = end + 1)
        if (log.compare(start, 25, "DateTimePicker1.OnChange(") == 0) changes += log.substr(start, end + 1 - start);
    return changes;
}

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

// Without limits of the program's the controls take what every version of the system's holds: a value past
// either end is refused with a message and the control keeps its own, so what it shows is what it holds;
// an end day itself is taken, before 1899 with its time of day too. Clamped moves a value onto the nearer end.
TEST_F(ComCtrlsTest, CalendarsTakeTheDaysTheSystemHoldsAndRefuseTheRest) {
    TDateTimePicker* picker = Form->DateTimePicker1;
    TMonthCalendar* calendar = Form->MonthCalendar1;
    picker->SetMinDate(0);
    picker->SetMaxDate(0);
    const TDateTime first = EncodeDate(1752, 9, 14), last = EncodeDate(9999, 12, 31);
    struct TRow {
        const char* Name;
        TCommonCalendar* Control;
        TDateTime Value;
        const char* Error;  // the message's start; null: taken
    };
    const TRow rows[] = {
        {"picker, first day", picker, first, nullptr},
        {"picker, first day's evening", picker, first - 0.75, nullptr},
        {"picker, a day before 1899 at noon", picker, EncodeDate(1800, 1, 1) - 0.5, nullptr},
        {"picker, last day", picker, last, nullptr},
        {"picker, the day before the first", picker, first - 1, "Date is less than minimum of "},
        {"picker, year 1", picker, EncodeDate(1, 1, 1), "Date is less than minimum of "},
        {"picker, last day at noon", picker, last + 0.5, "Date exceeds maximum of "},
        {"calendar, first day", calendar, first, nullptr},
        {"calendar, last day", calendar, last, nullptr},
        {"calendar, the day before the first", calendar, first - 1, "Date is less than minimum of "},
        {"calendar, year 10000", calendar, last + 1, "Date exceeds maximum of "},
    };
    auto held = [&](TCommonCalendar* control) {
        return control == picker ? picker->DateTime() : calendar->Date();
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TDateTime before = held(row.Control);
        try {
            if (row.Control == picker)
                picker->SetDateTime(row.Value);
            else
                calendar->SetDate(row.Value);
            EXPECT_EQ(row.Error, nullptr);
            EXPECT_EQ(held(row.Control), row.Value) << "the window holds what was set";
        } catch (const EDateTimeError& e) {
            ASSERT_NE(row.Error, nullptr) << e.Message();
            EXPECT_EQ(e.Message().rfind(row.Error, 0), 0u) << e.Message();
            EXPECT_EQ(held(row.Control), before) << "refused: the value stays";
        }
    }

    struct TClamp {
        const char* Name;
        TDateTime Min, Max, Value, Clamped;
    };
    const TDateTime min = EncodeDate(2025, 1, 1) + 0.5, max = EncodeDate(2026, 12, 31);
    const TClamp clamps[] = {
        {"year 1", 0, 0, EncodeDate(1, 1, 1), first},
        {"last day at noon", 0, 0, last + 0.5, last},
        {"inside", 0, 0, EncodeDate(1800, 1, 1) - 0.5, EncodeDate(1800, 1, 1) - 0.5},
        {"before the limit: its day's start", min, max, min - 1, EncodeDate(2025, 1, 1)},
        {"on the limits' days", min, max, EncodeDate(2025, 1, 1) + 0.25, EncodeDate(2025, 1, 1) + 0.25},
        {"after the limit: its day's end", min, max, max + 2, max + EncodeTime(23, 59, 59, 999)},
        {"a limit past the system's", EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31), last + 0.5, last},
    };
    for (const TClamp& c : clamps) {
        SCOPED_TRACE(c.Name);
        picker->SetMinDate(0);
        picker->SetMaxDate(c.Max);
        picker->SetMinDate(c.Min);
        EXPECT_EQ(picker->Clamped(c.Value), c.Clamped);
        EXPECT_NO_THROW(picker->SetDateTime(picker->Clamped(c.Value)));
    }
}

// The calendar names the days of year 10000 after 31 December 9999, and the days past a limit; such a cell is
// background, where a click picks nothing.
TEST_F(ComCtrlsTest, MonthCalendarCellsPastItsLastDayAreBackground) {
    TMonthCalendar* calendar = Form->MonthCalendar1;
    struct TRow {
        const char* Name;
        TDateTime Max, Day;
    };
    const TRow rows[] = {{"the system's last day", 0, EncodeDate(9999, 12, 31)},
                         {"a limit of the program's", EncodeDate(2026, 3, 31), EncodeDate(2026, 3, 31)}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        calendar->SetMaxDate(row.Max);
        calendar->SetDate(row.Day);
        Pump();
        Integer background = 0, days = 0;
        POINT beyond{-1, -1};
        for (LONG y = 0; y < calendar->Height(); y += 3)
            for (LONG x = 0; x < calendar->Width(); x += 3) {
                TDateTime day = -1;
                const UINT hit = calendar->HitTest(POINT{x, y}, &day);
                if (hit == MCHT_CALENDARDATE || hit == MCHT_CALENDARDATENEXT || hit == MCHT_CALENDARDATEPREV) {
                    ++days;
                    EXPECT_LE(day, row.Day);
                } else if (hit == MCHT_CALENDARBK && y > calendar->Height() / 2) {
                    ++background;
                    beyond = POINT{x, y};
                }
            }
        EXPECT_GT(days, 28);
        ASSERT_GT(background, 0) << "the month's last row goes on past the last day";
        ClickAt(calendar, beyond);
        EXPECT_EQ(calendar->Date(), row.Day);
    }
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
        TDateTime From;  // the picker's day before; 0: as the form has it
        DWORD Flags;
        const char* Day;
    };
    // The day after the last one is refused as an unreadable text is.
    const TRow rows[] = {{L"明天", 0, GDT_VALID, "2025-12-10"},
                         {L"whenever", 0, DWORD(GDT_ERROR), nullptr},
                         {L"明天", picker->MaxDate(), DWORD(GDT_ERROR), nullptr}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(FromWin(row.Typed));
        if (row.From != 0) picker->SetDate(row.From);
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
              "DateTimePicker1.OnUserInput(明天);DateTimePicker1.OnDropDown;DateTimePicker1.OnCloseUp;");
    EXPECT_TRUE(GetWindowLongW(picker->Handle(), GWL_STYLE) & DTS_APPCANPARSE);
}

// Browsing the dropped calendar chooses nothing: only Enter or a click on a day takes the calendar's day; every
// other way of closing it leaves the picker with the date it held before, its text too, and reports no change.
TEST_F(ComCtrlsTest, DateTimePickerKeepsItsDateUnlessADayIsPicked) {
    TDateTimePicker* picker = Form->DateTimePicker1;
    const TDateTime held = EncodeDate(2025, 6, 15) + EncodeTime(8, 30, 0, 0);
    struct TBrowse {
        const char* Name;
        std::function<void(HWND calendar)> Do;
        TDateTime Shown;  // the calendar's day afterwards
    };
    const TBrowse browses[] = {
        {"next month arrow",
         [](HWND calendar) { TDatePickerDriver::Click(calendar, TDatePickerDriver::TitleArrow(calendar, true)); },
         EncodeDate(2025, 7, 15)},
        {"previous month arrow",
         [](HWND calendar) { TDatePickerDriver::Click(calendar, TDatePickerDriver::TitleArrow(calendar, false)); },
         EncodeDate(2025, 5, 15)},
        // Wine's calendar takes no arrow keys; elsewhere they move its selection as this does.
        {"selection moved",
         [](HWND calendar) {
             const SYSTEMTIME day = DateTimeToSystemTime(EncodeDate(2025, 6, 20));
             SendMessageW(calendar, MCM_SETCURSEL, 0, LPARAM(&day));
         },
         EncodeDate(2025, 6, 20)},
        {"nothing", [](HWND) {}, EncodeDate(2025, 6, 15)},
    };
    struct TClose {
        const char* Name;
        std::function<void(HWND calendar)> Do;
        bool Picks;  // the calendar's day becomes the picker's
        bool ClicksADay;
    };
    const TClose closes[] = {
        {"Escape", [](HWND calendar) { TDatePickerDriver::Key(calendar, VK_ESCAPE); }, false, false},
        {"Enter", [](HWND calendar) { TDatePickerDriver::Key(calendar, VK_RETURN); }, true, false},
        {"a click on a day", nullptr, true, true},
        {"a click outside", [&](HWND) { ClickAt(Form->Edit1, POINT{3, 3}); }, false, false},
        {"Alt+Up", [](HWND calendar) { TDatePickerDriver::Key(calendar, VK_UP, ShiftBit(ssAlt)); }, false, false},
        {"F4", [](HWND calendar) { TDatePickerDriver::Key(calendar, VK_F4); }, false, false},
        {"the focus leaving", [&](HWND) { Form->Edit1->SetFocus(); }, false, false},
    };
    picker->SetMinDate(0);
    picker->SetMaxDate(0);
    TDatePickerDriver driver(picker);
    for (const TBrowse& browse : browses)
        for (const TClose& close : closes) {
            SCOPED_TRACE(String(browse.Name) + ", " + close.Name);
            picker->SetDateTime(held);
            picker->SetFocus();
            Pump();
            const HWND calendar = driver.OpenCalendar();
            ASSERT_TRUE(calendar) << "the calendar opens";
            browse.Do(calendar);
            TDateTime expected = close.Picks ? browse.Shown : std::trunc(held);
            Form->Log.clear();
            if (close.ClicksADay) {
                const POINT day = TDatePickerDriver::FindInCalendar(calendar, [&](UINT hit, const SYSTEMTIME& st) {
                    return hit == MCHT_CALENDARDATE && st.wDay == 10;
                });
                ASSERT_GE(day.x, 0);
                SYSTEMTIME shown{};
                SendMessageW(calendar, MCM_GETCURSEL, 0, LPARAM(&shown));
                expected = EncodeDate(shown.wYear, shown.wMonth, 10);
                TDatePickerDriver::Click(calendar, day);
            } else {
                close.Do(calendar);
            }
            Pump();
            EXPECT_FALSE(IsWindowVisible(calendar)) << "the calendar closed";
            EXPECT_EQ(picker->Date(), expected);
            EXPECT_EQ(picker->Time(), held - std::trunc(held));
            const String expectedText = FormatDateTime("yyyy-mm-dd", expected) + " 08:30";
            EXPECT_EQ(WindowText(picker), expectedText);
            const bool changed = expected != std::trunc(held);
            EXPECT_EQ(ChangesIn(Form->Log), changed ? "DateTimePicker1.OnChange(" + expectedText + ");" : String());
        }
}

namespace {

// The rows a text's ink takes, drawn alone in a font on a light face.
LONG InkHeightOf(const String& text, TFont* font) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 120);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font->Handle());
    RECT all{0, 0, 600, 120};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    const std::wstring wide = ToWin(text);
    TextOutW(dc, 4, 4, wide.c_str(), int(wide.size()));
    LONG top = -1, bottom = -1;
    for (LONG y = 0; y < 120; ++y)
        for (LONG x = 0; x < 600; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                if (top < 0) top = y;
                bottom = y + 1;
                break;
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return top < 0 ? 0 : bottom - top;
}

}  // namespace

// A picker grows with its font as an edit does, so that its whole date shows: fonts of a 9-point size at 96, 120
// and 144 DPI and a large one. With the system's font it keeps the size it is made with.
TEST_F(ComCtrlsTest, DateTimePickerShowsItsWholeDateInItsFont) {
    for (const Integer pixels : {0, 12, 15, 18, 21, 28}) {
        SCOPED_TRACE(pixels);
        auto* picker = new TDateTimePicker(Form);
        if (pixels != 0) picker->Font()->SetHeight(-pixels);
        picker->SetLeft(220);
        picker->SetTop(200);
        picker->SetParent(Form);
        picker->SetFormat("yyyy-MM-dd");
        picker->SetDate(EncodeDate(2025, 6, 15));
        UpdateWindow(picker->Handle());
        Pump();
        if (pixels == 0) {
            EXPECT_EQ(picker->Width(), 186);
            EXPECT_EQ(picker->Height(), 21);
        }
        RECT window{}, client{};
        GetWindowRect(picker->Handle(), &window);
        GetClientRect(picker->Handle(), &client);
        POINT origin{0, 0};
        ClientToScreen(picker->Handle(), &origin);
        const LONG dx = origin.x - window.left, dy = origin.y - window.top;
        const RECT text{dx, dy, dx + client.right - GetSystemMetrics(SM_CXVSCROLL) - 1, dy + client.bottom};
        const RECT ink = InkExtent(picker->Handle(), text);
        EXPECT_EQ(ink.bottom - ink.top, InkHeightOf("2025-06-15", picker->Font())) << "the date's whole height shows";
        EXPECT_GT(ink.top, 0);
        EXPECT_LT(ink.bottom, text.bottom - text.top) << "with room below it";
        EXPECT_LT(ink.right, text.right - text.left) << "and beside it";
        delete picker;
    }
}
