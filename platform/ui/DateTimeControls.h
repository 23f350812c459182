// DateTimeControls.h - the date and time picker and the month calendar over the system's classes. Each
// keeps its value and limits while it has no window and hands them to every window it makes; what the
// user picks is read back from the window. A date outside the limits is refused with EDateTimeError.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/PopupTie.h"

HX_DECLARE_EXCEPTION(EDateTimeError, Exception)

enum TDateTimeKind { dtkDate, dtkTime };
HX_ENUM_INFO(TDateTimeKind, dtkDate, dtkTime)
enum TDTDateMode { dmComboBox, dmUpDown };
HX_ENUM_INFO(TDTDateMode, dmComboBox, dmUpDown)

// A typed text the picker could not read itself: the handler may give its date and allow it.
using TDTParseInputEvent =
    TDelegate<void(TObject* Sender, const String& UserString, TDateTime& DateAndTime, bool& AllowChange)>;

// What the two controls share: the value and its limits (0: no limit), checked against each other.
class TCommonCalendar : public TWinControl {
    HX_CLASS(TCommonCalendar, TWinControl)
public:
    explicit TCommonCalendar(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime value);
    // The earliest and the latest value the control takes: its limits (whole days) within what every version
    // of the system's controls holds, under Wine too: from 14 September 1752 (newer versions of Windows go back
    // to 1601) to the first moment of 31 December 9999 (Wine's picker refuses a later time of that day).
    TDateTime FirstDate() const;
    TDateTime LastDate() const;
    // The value, or the nearer of FirstDate and LastDate when it lies outside them.
    TDateTime Clamped(TDateTime value) const;

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    // Raises EDateTimeError when value lies outside FirstDate and LastDate; nothing while loading, where the
    // limits may come after the value.
    void CheckRange(TDateTime value) const;
    // Hands the limits to the window.
    virtual void SendRange() = 0;
    // FirstDate and LastDate as the system's range record; answers its GDTR_ flags.
    DWORD RangeOf(SYSTEMTIME (&range)[2]) const;

    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
};

class TDateTimePicker : public TCommonCalendar {
    HX_CLASS(TDateTimePicker, TCommonCalendar)
    HX_MESSAGE_MAP()
public:
    explicit TDateTimePicker(TComponent* owner);
    ~TDateTimePicker() override;
    static void Describe(TClassInfoBuilder& builder);

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode value);
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);
    // The date part; setting it keeps the time of day.
    TDateTime Date() const;
    void SetDate(TDateTime value);
    // The time of day; setting it keeps the date.
    TDateTime Time() const;
    void SetTime(TDateTime value);
    // The system's picture of the text ("yyyy-MM-dd HH:mm"); empty for the locale's.
    const String& Format() const { return FFormat; }
    void SetFormat(const String& value);
    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool value);
    // With ShowCheckbox: whether the box is ticked, that is whether the control holds a value.
    bool Checked() const;
    void SetChecked(bool value);

    TNotifyEvent OnChange;
    TDTParseInputEvent OnUserInput;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // The calendar is dropped down: on screen, as the window has it (the picker hears of no close-up when its
    // window goes, or is hidden, with the calendar open).
    bool DroppedDown() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void SendRange() override;
    virtual void Change();
    void CNNotify(TMessage& message);
    void CNKeyDown(TMessage& message);
    void CNSysKeyDown(TMessage& message);
    void CMFontChanged(TMessage& message);
    void WMNotify(TMessage& message);
    void CMWantSpecialKey(TMessage& message);

private:
    void SendValue();
    void FitToFont();
    // The calendar goes with the window: hidden, its mouse capture let go, and the date held kept.
    void DropCalendarWithWindow();
    void UserInput(NMDATETIMESTRINGW* input);
    // Closes the dropped calendar; with pick, its current day becomes the picker's date. The picker takes the
    // focus back unless the calendar closes because the focus went elsewhere.
    void CloseCalendar(bool pick, bool refocus = true);
    // Settles the value once the calendar has closed: the day picked, or the date held before.
    void CalendarClosed();

    // The calendar from its drop-down to its close-up: the value held before it dropped, and whether a day
    // was picked in it.
    struct TCalendarVisit {
        bool Open = false;
        bool DayPicked = false;
        TDateTime Held = 0;
        bool HeldChecked = true;
    };
    TCalendarVisit FCalendar;
    TPopupTie FCalendarTie;

    TDateTimeKind FKind = dtkDate;
    TDTDateMode FDateMode = dmComboBox;
    TDateTime FDateTime;
    String FFormat;
    bool FShowCheckbox = false;
    bool FChecked = true;
    bool FSendingValue = false;  // the window's change notice is the program's own
};

enum TCalDayOfWeek {
    dowMonday,
    dowTuesday,
    dowWednesday,
    dowThursday,
    dowFriday,
    dowSaturday,
    dowSunday,
    dowLocaleDefault
};
HX_ENUM_INFO(TCalDayOfWeek,
             dowMonday,
             dowTuesday,
             dowWednesday,
             dowThursday,
             dowFriday,
             dowSaturday,
             dowSunday,
             dowLocaleDefault)

class TMonthCalendar : public TCommonCalendar {
    HX_CLASS(TMonthCalendar, TCommonCalendar)
    HX_MESSAGE_MAP()
public:
    explicit TMonthCalendar(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    // The selected day (no time of day).
    TDateTime Date() const;
    void SetDate(TDateTime value);
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool value);
    bool ShowTodayCircle() const { return FShowTodayCircle; }
    void SetShowTodayCircle(bool value);
    bool WeekNumbers() const { return FWeekNumbers; }
    void SetWeekNumbers(bool value);
    TCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TCalDayOfWeek value);
    // The smallest size that shows one whole month.
    SIZE MinimumSize();
    // Which part of the calendar a client point lies on (MCHT_*), and the day there, if any. A cell of a day
    // the calendar does not take (past its limits, or of year 10000) is background: no day is picked there.
    UINT HitTest(POINT point, TDateTime* day = nullptr);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void SendRange() override;
    void CNNotify(TMessage& message);

private:
    TDateTime FDate;
    bool FShowToday = true;
    bool FShowTodayCircle = true;
    bool FWeekNumbers = false;
    TCalDayOfWeek FFirstDayOfWeek = dowLocaleDefault;
};
