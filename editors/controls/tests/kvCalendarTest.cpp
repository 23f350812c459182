// Tests of the calendar, its clock and its month list: the day grid, navigation by arrows, keys and
// mouse, the buttons, what is painted, and picking a month from the list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvCalendar.h"
#include "editors/kvFormats.h"
#include "editors/tests/win/EditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "tools/testing/KeysDown.h"

namespace {

// 14 March 2007, 10:30.
TDateTime CalendarNow() { return EncodeDate(2007, 3, 14) + EncodeTime(10, 30, 0, 0); }

class kvCalendarTest : public testing::Test {
public:
    void Selected(TObject*) { ++FSelections; }
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }

protected:
    void SetUp() override {
        SetClockHook(&CalendarNow);
        // The grids below start the week on Sunday, as the United States locale does.
        FSavedLocale = GetThreadLocale();
        SetThreadLocale(MAKELCID(0x0409, SORT_DEFAULT));
        GetFormatController().ReadLocaleSettings();
        ASSERT_EQ(GetFormatController().FirstWeekDay(), 0);
        SetCursorPos(1000, 900);
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 500, 400);
        FCalendar = new TkvCustomCalendar(FForm);
        FCalendar->SetParent(FForm);
        FCalendar->SetLeft(10);
        FCalendar->SetTop(10);
        FCalendar->OnDateSelected = TNotifyEvent::Of<&kvCalendarTest::Selected>(this);
        FForm->Show();
        Application->ProcessMessages();
        Application->OnException = TExceptionEvent::Of<&kvCalendarTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        delete FForm;
        SetClockHook(nullptr);
        SetThreadLocale(FSavedLocale);
        GetFormatController().ReadLocaleSettings();
    }

    TPoint CellCentre(TDateTime date) {
        const TRect r = FCalendar->DayCellRect(date);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    TPoint Centre(const TRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void Send(UINT message, TPoint p, WPARAM keys = 0) {
        SendMessageW(FCalendar->Handle(), message, keys, PointToLParam(p));
    }
    void Key(Word key, bool alt = false) {
        SendMessageW(FCalendar->Handle(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, alt ? 0x20000000 : 0);
    }
    void ShowMonth(Word year, Word month) { FCalendar->SetMonthStart(EncodeDate(year, month, 1)); }

    LCID FSavedLocale = 0;
    TForm* FForm = nullptr;
    TkvCustomCalendar* FCalendar = nullptr;
    Integer FSelections = 0;
    std::vector<String> FErrors;
};

const TDateTime kFirstDay = EncodeDate(1, 1, 1);      // a Monday
const TDateTime kLastDay = EncodeDate(9999, 12, 31);  // a Friday

TEST_F(kvCalendarTest, TheGridAlwaysStartsWithDaysOfThePreviousMonth) {
    struct Case {
        Word Year, Month;
        TDateTime First;
    } cases[] = {
        {2007, 3, EncodeDate(2007, 2, 25)},   // 1 March is a Thursday
        {2007, 4, EncodeDate(2007, 3, 25)},   // 1 April is a Sunday: a whole week before it
        {2007, 1, EncodeDate(2006, 12, 31)},  // 1 January is a Monday
    };
    for (const Case& c : cases) {
        ShowMonth(c.Year, c.Month);
        EXPECT_EQ(FCalendar->GetFirstVisibleDate(), c.First) << c.Year << "-" << c.Month;
        EXPECT_EQ(FCalendar->GetLastVisibleDate(), c.First + 41);
    }
    // A cell's date is found back from a point inside it.
    ShowMonth(2007, 3);
    const TDateTime day = EncodeDate(2007, 3, 21);
    EXPECT_EQ(FCalendar->GetDateAtPos(CellCentre(day)), day);
    EXPECT_EQ(FCalendar->GetDateAtPos(Centre(FCalendar->TitleRect())), NullDate);
    EXPECT_EQ(FCalendar->GetDateAtPos({-5, 5}), NullDate);
}

TEST_F(kvCalendarTest, AMoveOutsideTheGridShowsAMonthThatHoldsTheSelection) {
    struct Case {
        TDateTime From, To;
        Word ShownMonth;
    } cases[] = {
        // Before the grid: the month before the date is shown when its grid holds it.
        {EncodeDate(2007, 3, 3), EncodeDate(2007, 2, 3), 1},
        // ...else the date's own month.
        {EncodeDate(2007, 3, 15), EncodeDate(2007, 2, 15), 2},
        // The grid of March reaches 7 April: no change of month.
        {EncodeDate(2007, 3, 7), EncodeDate(2007, 4, 7), 3},
        {EncodeDate(2007, 3, 31), EncodeDate(2007, 4, 30), 4},
    };
    for (const Case& c : cases) {
        ShowMonth(2007, 3);
        FCalendar->SetSelectedDate(c.From);
        Key(c.To < c.From ? VK_PRIOR : VK_NEXT);
        EXPECT_EQ(FCalendar->SelectedDate(), c.To);
        Word year, month, day;
        DecodeDate(FCalendar->MonthStart(), year, month, day);
        EXPECT_EQ(month, c.ShownMonth) << "from day " << c.From;
    }
}

TEST_F(kvCalendarTest, KeysMoveTheSelection) {
    const TDateTime from = EncodeDate(2007, 3, 14);  // a Wednesday
    struct Case {
        Word Key;
        bool Ctrl, Alt;
        TDateTime To;
    } cases[] = {
        {VK_LEFT, false, false, from - 1},
        {VK_RIGHT, false, false, from + 1},
        {VK_UP, false, false, from - 7},
        {VK_DOWN, false, false, from + 7},
        {VK_UP, false, true, from},  // Alt+Up is left to the popup
        {VK_HOME, false, false, EncodeDate(2007, 3, 11)},
        {VK_END, false, false, EncodeDate(2007, 3, 17)},
        {VK_HOME, true, false, EncodeDate(2007, 3, 1)},
        {VK_END, true, false, EncodeDate(2007, 3, 31)},
    };
    for (const Case& c : cases) {
        FCalendar->SetSelectedDate(from);
        {
            const TKeysDown ctrl(c.Ctrl ? ShiftBit(ssCtrl) : TShiftState(0));
            Key(c.Key, c.Alt);
        }
        EXPECT_EQ(FCalendar->SelectedDate(), c.To) << "key " << c.Key << " ctrl " << c.Ctrl << " alt " << c.Alt;
    }
    // Without a selection the move starts at today.
    FCalendar->SetSelectedDate(NullDate);
    Key(VK_RIGHT);
    EXPECT_EQ(FCalendar->SelectedDate(), EncodeDate(2007, 3, 15));
    // Page Up clamps the day to the shorter month.
    FCalendar->SetSelectedDate(EncodeDate(2007, 3, 31));
    Key(VK_PRIOR);
    EXPECT_EQ(FCalendar->SelectedDate(), EncodeDate(2007, 2, 28));
}

TEST_F(kvCalendarTest, ArrowsStepMonthsAndYearsWithinTheCalendarsRange) {
    ASSERT_EQ(FCalendar->ArrowCount(), 4);
    struct Case {
        TDateTime Shown;
        Integer Code;
        TDateTime Expected;
    } cases[] = {
        {EncodeDate(2007, 1, 1), 0, EncodeDate(2006, 12, 1)}, {EncodeDate(2007, 12, 1), 1, EncodeDate(2008, 1, 1)},
        {EncodeDate(2007, 3, 1), 2, EncodeDate(2006, 3, 1)},  {EncodeDate(2007, 3, 1), 3, EncodeDate(2008, 3, 1)},
        {EncodeDate(1, 1, 1), 0, EncodeDate(1, 1, 1)},        {EncodeDate(9999, 12, 1), 1, EncodeDate(9999, 12, 1)},
        {EncodeDate(1, 5, 1), 2, EncodeDate(1, 5, 1)},        {EncodeDate(9999, 5, 1), 3, EncodeDate(9999, 5, 1)},
    };
    for (const Case& c : cases) {
        FCalendar->SetMonthStart(c.Shown);
        FCalendar->ArrowAction(c.Code);
        EXPECT_EQ(FCalendar->MonthStart(), c.Expected) << "code " << c.Code << " from " << c.Shown;
    }
    // Holding the next-month arrow steps on every tick of the repeat timer; the release stops it and
    // selects nothing.
    ShowMonth(2007, 3);
    const TPoint arrow = Centre(FCalendar->ArrowRect(1));
    SetCursorPos(FCalendar->ClientToScreen(POINT{arrow.x, arrow.y}).x,
                 FCalendar->ClientToScreen(POINT{arrow.x, arrow.y}).y);
    Send(WM_LBUTTONDOWN, arrow, MK_LBUTTON);
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 4, 1));
    ASSERT_TRUE(FCalendar->RepeatTimer()->Enabled());
    EXPECT_EQ(FCalendar->RepeatTimer()->Interval(), 200u);
    FCalendar->RepeatTimer()->OnTimer()(FCalendar->RepeatTimer());
    FCalendar->RepeatTimer()->OnTimer()(FCalendar->RepeatTimer());
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 6, 1));
    Send(WM_LBUTTONUP, arrow);
    EXPECT_FALSE(FCalendar->RepeatTimer()->Enabled());
    EXPECT_EQ(FSelections, 0);
    EXPECT_EQ(FCalendar->SelectedDate(), EncodeDate(2007, 3, 14));
}

TEST_F(kvCalendarTest, AClickOnADayPicksIt) {
    const TDateTime day = EncodeDate(2007, 3, 21);
    const TPoint p = CellCentre(day);
    Send(WM_LBUTTONDOWN, p, MK_LBUTTON);
    EXPECT_EQ(FCalendar->SelectedDate(), day);
    EXPECT_EQ(FSelections, 0);
    Send(WM_LBUTTONUP, p);
    EXPECT_EQ(FSelections, 1);
    // Dragging with the button held moves the selection without changing the month.
    const TDateTime next = EncodeDate(2007, 4, 2);
    Send(WM_LBUTTONDOWN, p, MK_LBUTTON);
    Send(WM_MOUSEMOVE, CellCentre(next), MK_LBUTTON);
    EXPECT_EQ(FCalendar->SelectedDate(), next);
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 3, 1));
    Send(WM_LBUTTONUP, CellCentre(next));
    EXPECT_EQ(FSelections, 2);
}

TEST_F(kvCalendarTest, TodayAndClearButtonsConfirm) {
    ASSERT_TRUE(FCalendar->TodayBtn()->Visible());
    ASSERT_TRUE(FCalendar->ClearBtn()->Visible());
    EXPECT_FALSE(FCalendar->OkBtn()->Visible());
    FCalendar->SetSelectedDate(EncodeDate(2007, 5, 2));
    FCalendar->ClearBtn()->Click();
    EXPECT_EQ(FCalendar->SelectedDate(), NullDate);
    FCalendar->TodayBtn()->Click();
    EXPECT_EQ(FCalendar->SelectedDate(), EncodeDate(2007, 3, 14));
    EXPECT_EQ(FSelections, 2);
    // The buttons share the grid's width in thirds, below the grid.
    const Integer free = FCalendar->GridAreaWidth() - 2 * (FCalendar->TodayBtn()->Width() - 1);
    EXPECT_EQ(FCalendar->TodayBtn()->Left(), free / 3);
    EXPECT_GE(FCalendar->TodayBtn()->Top(), FCalendar->DayGridRect().bottom);
}

TEST_F(kvCalendarTest, TodayIsFramedAndSelectedWhenNothingElseIs) {
    TTestBitmap shown(FCalendar->Width(), FCalendar->Height());
    const TRect today = FCalendar->DayCellRect(EncodeDate(2007, 3, 14));
    const TRect other = FCalendar->DayCellRect(EncodeDate(2007, 3, 20));
    auto paint = [&] {
        shown.Clear();
        FCalendar->PaintTo(shown.Canvas()->Handle(), 0, 0);
    };
    FCalendar->SetSelectedDate(EncodeDate(2007, 3, 20));
    paint();
    EXPECT_EQ(shown.Pixel(today.left, today.top), TColor(0x000080));
    EXPECT_EQ(shown.Count(today, clHighlight), 0);
    EXPECT_GT(shown.Count(other, clHighlight), 0);
    FCalendar->SetSelectedDate(NullDate);
    paint();
    EXPECT_GT(shown.Count(today, clHighlight), 0);
    EXPECT_EQ(shown.Count(other, clHighlight), 0);
}

TEST_F(kvCalendarTest, TheDateTimeKindAddsClockAndConfirmsOnlyByOkOrDoubleClick) {
    const Integer dateWidth = FCalendar->Width();
    FCalendar->WriteKind(ckDateTime);
    EXPECT_GT(FCalendar->Width(), dateWidth);
    EXPECT_TRUE(FCalendar->OkBtn()->Visible());
    EXPECT_TRUE(FCalendar->ClockFace()->Visible());
    const TDateTime day = EncodeDate(2007, 3, 21);
    const TPoint p = CellCentre(day);
    Send(WM_LBUTTONDOWN, p, MK_LBUTTON);
    Send(WM_LBUTTONUP, p);
    EXPECT_EQ(FCalendar->SelectedDate(), day);
    EXPECT_EQ(FSelections, 0);
    // The time editor below the clock sets the time; the clock follows it.
    TkvTimeEdit* time = FCalendar->TimeEditor();
    EXPECT_TRUE(time->Visible());
    EXPECT_GE(time->Left(), FCalendar->ClockFace()->Left() - time->Width());
    EXPECT_GE(time->Top(), FCalendar->ClockFace()->Top() + FCalendar->ClockFace()->Height());
    time->SetFocus();
    time->SetInnerSelStart(0);
    time->SetTime(EncodeTime(7, 15, 0, 0));
    KeyInto(time, VK_UP);  // the hour
    EXPECT_NEAR(FCalendar->ClockFace()->Time(), EncodeTime(8, 15, 0, 0), 1e-9);
    FCalendar->OkBtn()->Click();
    EXPECT_EQ(FSelections, 1);
    EXPECT_NEAR(FCalendar->SelectedDate(), day + EncodeTime(8, 15, 0, 0), 1e-9);
    EXPECT_NEAR(time->Time(), EncodeTime(8, 15, 0, 0), 1e-9);
    // A double click on a day confirms it.
    const TDateTime other = EncodeDate(2007, 3, 9);
    const TPoint q = CellCentre(other);
    const POINT screen = FCalendar->ClientToScreen(POINT{q.x, q.y});
    SetCursorPos(screen.x, screen.y);
    Send(WM_LBUTTONDOWN, q, MK_LBUTTON);
    Send(WM_LBUTTONUP, q);
    Send(WM_LBUTTONDBLCLK, q, MK_LBUTTON);
    Send(WM_LBUTTONUP, q);
    EXPECT_EQ(FSelections, 2);
    EXPECT_EQ(FCalendar->SelectedDate(), other);
}

TEST_F(kvCalendarTest, TheWheelOverTheTitleStepsMonthOrYear) {
    struct Case {
        bool OverYear;
        Integer Delta;
        TDateTime Shown;
    } cases[] = {{false, 120, EncodeDate(2007, 2, 1)},
                 {false, -120, EncodeDate(2007, 4, 1)},
                 {true, 120, EncodeDate(2006, 3, 1)},
                 {true, -120, EncodeDate(2008, 3, 1)}};
    for (const Case& c : cases) {
        ShowMonth(2007, 3);
        const TPoint p = Centre(c.OverYear ? FCalendar->YearTextRect() : FCalendar->MonthTextRect());
        const POINT screen = FCalendar->ClientToScreen(POINT{p.x, p.y});
        SendMessageW(FCalendar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, c.Delta), MAKELPARAM(screen.x, screen.y));
        EXPECT_EQ(FCalendar->MonthStart(), c.Shown) << "year " << c.OverYear << " delta " << c.Delta;
    }
    // Over the days the wheel changes nothing.
    ShowMonth(2007, 3);
    const TPoint day = CellCentre(EncodeDate(2007, 3, 14));
    const POINT screen = FCalendar->ClientToScreen(POINT{day.x, day.y});
    SendMessageW(FCalendar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 3, 1));
}

// At the first and the last day of its years every way of moving the selection or the month keeps
// both inside them, and nothing raises.
TEST_F(kvCalendarTest, NothingLeavesTheFirstAndLastDaysOfTheCalendar) {
    enum Action { Key_, CtrlKey, ClickCell, ArrowClick, WheelOverMonth, WheelOverYear };
    struct Case {
        TDateTime From;
        Action What;
        Integer Code;  // the key, the arrow, the wheel's delta, or the cell's offset from From
        TDateTime Selected;
        TDateTime Shown;
    } cases[] = {
        {kLastDay, Key_, VK_NEXT, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, CtrlKey, VK_NEXT, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, Key_, VK_RIGHT, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, Key_, VK_DOWN, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, Key_, VK_END, kLastDay, EncodeDate(9999, 12, 1)},  // Saturday 1 January 10000
        {kLastDay, CtrlKey, VK_END, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay - 3, Key_, VK_DOWN, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, Key_, VK_UP, kLastDay - 7, EncodeDate(9999, 12, 1)},
        {EncodeDate(9999, 11, 30), Key_, VK_NEXT, kLastDay - 1, EncodeDate(9999, 12, 1)},
        {kFirstDay, Key_, VK_PRIOR, kFirstDay, kFirstDay},
        {kFirstDay, CtrlKey, VK_PRIOR, kFirstDay, kFirstDay},
        {kFirstDay, Key_, VK_LEFT, kFirstDay, kFirstDay},
        {kFirstDay, Key_, VK_UP, kFirstDay, kFirstDay},
        {kFirstDay, Key_, VK_HOME, kFirstDay, kFirstDay},  // Sunday 31 December of year 0
        {kFirstDay, CtrlKey, VK_HOME, kFirstDay, kFirstDay},
        {kFirstDay + 2, Key_, VK_UP, kFirstDay, kFirstDay},
        {EncodeDate(1, 2, 20), Key_, VK_PRIOR, EncodeDate(1, 1, 20), kFirstDay},  // Feb's grid starts 28 Jan
        {kLastDay, ClickCell, 1, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, ClickCell, 8, kLastDay, EncodeDate(9999, 12, 1)},
        {kFirstDay, ClickCell, -1, kFirstDay, kFirstDay},
        {kLastDay, ArrowClick, 1, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, ArrowClick, 3, kLastDay, EncodeDate(9999, 12, 1)},
        {kFirstDay, ArrowClick, 0, kFirstDay, kFirstDay},
        {kFirstDay, ArrowClick, 2, kFirstDay, kFirstDay},
        {kLastDay, WheelOverMonth, -120, kLastDay, EncodeDate(9999, 12, 1)},
        {kLastDay, WheelOverYear, -120, kLastDay, EncodeDate(9999, 12, 1)},
        {kFirstDay, WheelOverMonth, 120, kFirstDay, kFirstDay},
        {kFirstDay, WheelOverYear, 120, kFirstDay, kFirstDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.From << " action " << c.What << " code " << c.Code);
        FCalendar->SetSelectedDate(c.From);
        FCalendar->SetMonthStart(c.From);
        FErrors.clear();
        switch (c.What) {
            case Key_:
            case CtrlKey: {
                const TKeysDown ctrl(c.What == CtrlKey ? ShiftBit(ssCtrl) : TShiftState(0));
                Key(Word(c.Code));
                break;
            }
            case ClickCell: {
                const TRect cell = FCalendar->DayCellRect(c.From + c.Code);
                ASSERT_FALSE(IsRectEmpty(&cell));
                Send(WM_LBUTTONDOWN, Centre(cell), MK_LBUTTON);
                Send(WM_LBUTTONUP, Centre(cell));
                break;
            }
            case ArrowClick:
                Send(WM_LBUTTONDOWN, Centre(FCalendar->ArrowRect(c.Code)), MK_LBUTTON);
                Send(WM_LBUTTONUP, Centre(FCalendar->ArrowRect(c.Code)));
                break;
            case WheelOverMonth:
            case WheelOverYear: {
                const TPoint p = Centre(c.What == WheelOverMonth ? FCalendar->MonthTextRect() : FCalendar->YearTextRect());
                const POINT screen = FCalendar->ClientToScreen(POINT{p.x, p.y});
                SendMessageW(FCalendar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, c.Code), MAKELPARAM(screen.x, screen.y));
                break;
            }
        }
        EXPECT_EQ(FCalendar->SelectedDate(), c.Selected);
        EXPECT_EQ(FCalendar->MonthStart(), c.Shown);
        EXPECT_TRUE(FErrors.empty()) << (FErrors.empty() ? String() : FErrors[0]);
    }
    EXPECT_EQ(FSelections, 0);  // the clicks beside the days picked nothing
    // A program's date past either end selects that end.
    FCalendar->SetSelectedDate(kLastDay + 400);
    EXPECT_EQ(FCalendar->SelectedDate(), kLastDay);
    FCalendar->SetSelectedDate(kFirstDay - 400);
    EXPECT_EQ(FCalendar->SelectedDate(), kFirstDay);
    EXPECT_EQ(FCalendar->MonthStart(), kFirstDay);
}

// The grid's cells before year 1 and after 9999 stay blank; the days beside them are drawn.
TEST_F(kvCalendarTest, TheCellsBeyondTheCalendarsDaysAreBlank) {
    struct Case {
        TDateTime Shown, Beyond, Inside;
    } cases[] = {
        {kFirstDay, kFirstDay - 1, kFirstDay + 1},
        {EncodeDate(9999, 12, 1), kLastDay + 1, kLastDay - 1},
        {EncodeDate(9999, 12, 1), kLastDay + 8, kLastDay - 1},
    };
    TTestBitmap shown(FCalendar->Width(), FCalendar->Height());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Beyond);
        FCalendar->SetSelectedDate(c.Shown + 14);
        FCalendar->SetMonthStart(c.Shown);
        shown.Clear();
        FCalendar->PaintTo(shown.Canvas()->Handle(), 0, 0);
        const TRect beyond = FCalendar->DayCellRect(c.Beyond), inside = FCalendar->DayCellRect(c.Inside);
        ASSERT_FALSE(IsRectEmpty(&beyond));
        EXPECT_EQ(shown.CountUnlike(beyond, FCalendar->Color()), 0);
        EXPECT_GT(shown.CountUnlike(inside, FCalendar->Color()), 0);
    }
}

// --- Month list ---

class kvMonthListTest : public kvCalendarTest {
protected:
    TMonthListBox* OpenList() {
        ShowMonth(2007, 3);
        const TPoint title = Centre(FCalendar->MonthTextRect());
        Send(WM_LBUTTONDOWN, title, MK_LBUTTON);
        Application->ProcessMessages();
        return FCalendar->MonthList();
    }
    TPoint ListPoint(TMonthListBox* list, Integer y) { return {list->ClientWidth() / 2, y}; }
    void ListMessage(TMonthListBox* list, UINT message, TPoint p) {
        SendMessageW(list->Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, PointToLParam(p));
    }
};

TEST_F(kvMonthListTest, HoldingTheMouseOutsideScrollsFasterFurtherAway) {
    TMonthListBox* list = OpenList();
    ASSERT_TRUE(list->Visible());
    ASSERT_TRUE(list->ShowsYears());
    EXPECT_EQ(list->FirstRowMonth(), EncodeDate(2006, 12, 1));
    EXPECT_EQ(list->HotRow(), 3);
    const Integer rowHeight = list->MonthRowHeight(), height = list->ClientHeight();
    struct Case {
        Integer Y;
        Cardinal Interval;
        Integer Direction;
    } cases[] = {{height + 1, 500, 1}, {height + 5 * rowHeight, 50, 1}, {-1, 500, -1}, {-2 * rowHeight, 100, -1}};
    for (const Case& c : cases) {
        ListMessage(list, WM_MOUSEMOVE, ListPoint(list, c.Y));
        EXPECT_TRUE(list->ScrollTimer()->Enabled()) << c.Y;
        EXPECT_EQ(list->ScrollTimer()->Interval(), c.Interval) << c.Y;
        EXPECT_EQ(list->ScrollDirection(), c.Direction) << c.Y;
        EXPECT_EQ(list->HotRow(), -1);
    }
    list->ScrollTimer()->OnTimer()(list->ScrollTimer());
    EXPECT_EQ(list->FirstRowMonth(), EncodeDate(2006, 11, 1));
    ListMessage(list, WM_MOUSEMOVE, ListPoint(list, 2 * rowHeight + 2));
    EXPECT_FALSE(list->ScrollTimer()->Enabled());
    EXPECT_EQ(list->HotRow(), 2);
    // Released on a row: that month is shown.
    ListMessage(list, WM_LBUTTONUP, ListPoint(list, 2 * rowHeight + 2));
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 1, 1));
}

// At the ends of the calendar's months the list's rows stay within them, the calendar's month is the hot
// row, and scrolling past them stops.
TEST_F(kvMonthListTest, TheYearsListStaysWithinTheCalendarsMonths) {
    struct Case {
        TDateTime Shown, FirstRow;
        Integer HotRow, Direction;
    } cases[] = {
        {EncodeDate(1, 2, 1), kFirstDay, 1, -1},
        {EncodeDate(9999, 11, 1), EncodeDate(9999, 6, 1), 5, 1},
        {EncodeDate(9999, 12, 1), EncodeDate(9999, 6, 1), 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        FCalendar->SetMonthStart(c.Shown);
        const TPoint title = Centre(FCalendar->MonthTextRect());
        Send(WM_LBUTTONDOWN, title, MK_LBUTTON);
        Application->ProcessMessages();
        TMonthListBox* list = FCalendar->MonthList();
        ASSERT_TRUE(list->Visible());
        EXPECT_EQ(list->FirstRowMonth(), c.FirstRow);
        EXPECT_EQ(list->HotRow(), c.HotRow);
        const Integer outside = c.Direction < 0 ? -3 * list->MonthRowHeight() : list->ClientHeight() + 3 * list->MonthRowHeight();
        ListMessage(list, WM_MOUSEMOVE, ListPoint(list, outside));
        list->ScrollTimer()->OnTimer()(list->ScrollTimer());
        EXPECT_EQ(list->FirstRowMonth(), c.FirstRow);
        // Released on the last row: the month there is shown.
        ListMessage(list, WM_MOUSEMOVE, ListPoint(list, list->ClientHeight() - 2));
        ListMessage(list, WM_LBUTTONUP, ListPoint(list, list->ClientHeight() - 2));
        EXPECT_FALSE(list->Visible());
        EXPECT_EQ(FCalendar->MonthStart(), ShiftedMonthStart(c.FirstRow, 6));
    }
    EXPECT_TRUE(FErrors.empty());
}

TEST_F(kvMonthListTest, ReleasingBesideTheListChangesNothing) {
    TMonthListBox* list = OpenList();
    const TPoint beside{list->ClientWidth() + 10, list->MonthRowHeight()};
    ListMessage(list, WM_MOUSEMOVE, beside);
    EXPECT_FALSE(list->ScrollTimer()->Enabled());
    ListMessage(list, WM_LBUTTONUP, beside);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 3, 1));
}

TEST_F(kvMonthListTest, WithoutYearsTheListNamesTheTwelveMonthsOfTheYear) {
    FCalendar->SetYearsInMonthList(false);
    TMonthListBox* list = OpenList();
    ASSERT_FALSE(list->ShowsYears());
    EXPECT_EQ(list->ClientHeight(), 12 * list->MonthRowHeight() + 2);
    list->SetHotRow(7);
    list->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(ListPoint(list, 7 * list->MonthRowHeight() + 2)));
    list->Perform(WM_LBUTTONUP, 0, PointToLParam(ListPoint(list, 7 * list->MonthRowHeight() + 2)));
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(FCalendar->MonthStart(), EncodeDate(2007, 8, 1));
}

// --- Clock ---

TEST(kvClock, At15HoursTheHourHandPointsRightAndTheMinuteHandUp) {
    TForm* form = CreateNew<TForm>(nullptr);
    auto* clock = new TkvClock(form);
    clock->SetParent(form);
    clock->SetBounds(0, 0, 101, 101);
    clock->WriteTime(EncodeDate(2007, 3, 14) + EncodeTime(15, 0, 0, 0));
    EXPECT_NEAR(clock->Time(), EncodeTime(15, 0, 0, 0), 1e-9);  // the day is dropped
    form->Show();
    TTestBitmap shown(101, 101);
    clock->PaintTo(shown.Canvas()->Handle(), 0, 0);
    const TColor teal = TColor(0x808000);
    EXPECT_EQ(shown.Pixel(75, 50), teal);             // hour hand, right of the centre
    EXPECT_EQ(shown.Pixel(48, 40), teal);             // minute hand, above it
    EXPECT_NE(shown.Pixel(25, 50), teal);             // nothing towards 9
    EXPECT_NE(shown.Pixel(50, 85), teal);             // nor towards 6
    EXPECT_EQ(shown.Pixel(50, 7), TColor(0x0000FF));  // the second hand points to 12 too
    EXPECT_EQ(shown.Pixel(99, 50), teal);             // the 3 o'clock mark's centre
    delete form;
}

}  // namespace
