// DateTimeControls.cpp - TCommonCalendar, TDateTimePicker and TMonthCalendar over the system's date-time
// picker and month-calendar classes. Style switches take effect by making the window again.
#include "platform/ui/DateTimeControls.h"

#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(EDateTimeError)
HX_CLASS_IMPL_DESCRIBED(TCommonCalendar)
HX_COMPONENT_IMPL(TDateTimePicker)
HX_COMPONENT_IMPL(TMonthCalendar)

namespace {

TDateTime DatePart(TDateTime value) { return std::trunc(value); }
TDateTime TimePart(TDateTime value) { return std::fabs(value - std::trunc(value)); }

// Values in their order in time (dates before 1899-12-30 count their time of day away from zero).
double Moment(TDateTime value) { return DatePart(value) + TimePart(value); }

}  // namespace

// --- TCommonCalendar

void TCommonCalendar::Describe(TClassInfoBuilder& b) {
    b.Property("MaxDate", &TCommonCalendar::MaxDate, &TCommonCalendar::SetMaxDate).Float(ftDate);
    b.Property("MinDate", &TCommonCalendar::MinDate, &TCommonCalendar::SetMinDate).Float(ftDate);
}

TCommonCalendar::TCommonCalendar(TComponent* owner) : TWinControl(owner) {
    FControlStyle &= ~Bit(csCaptureMouse);
    FTabStop = true;
}

void TCommonCalendar::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TCommonCalendar::SetMinDate(TDateTime value) {
    if (!InState(csLoading) && FMaxDate != 0 && value != 0 && DatePart(value) > DatePart(FMaxDate))
        throw EDateTimeError("Minimum date must be less than or equal to maximum date");
    FMinDate = value;
    if (HandleAllocated()) SendRange();
}

void TCommonCalendar::SetMaxDate(TDateTime value) {
    if (!InState(csLoading) && FMinDate != 0 && value != 0 && DatePart(value) < DatePart(FMinDate))
        throw EDateTimeError("Maximum date must be greater than or equal to minimum date");
    FMaxDate = value;
    if (HandleAllocated()) SendRange();
}

void TCommonCalendar::Loaded() {
    TWinControl::Loaded();
    if (HandleAllocated()) SendRange();
}

TDateTime TCommonCalendar::FirstDate() const {
    const TDateTime system = EncodeDate(1752, 9, 14);
    return FMinDate != 0 && DatePart(FMinDate) > system ? DatePart(FMinDate) : system;
}

TDateTime TCommonCalendar::LastDate() const {
    const TDateTime system = EncodeDate(9999, 12, 31);
    // The whole last day is allowed, also its evening.
    return FMaxDate != 0 && DatePart(FMaxDate) < system ? ComposeDateTime(FMaxDate, EncodeTime(23, 59, 59, 999))
                                                         : system;
}

TDateTime TCommonCalendar::Clamped(TDateTime value) const {
    if (Moment(value) < Moment(FirstDate())) return FirstDate();
    if (Moment(value) > Moment(LastDate())) return LastDate();
    return value;
}

void TCommonCalendar::CheckRange(TDateTime value) const {
    if (InState(csLoading)) return;
    if (Moment(value) < Moment(FirstDate()))
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FirstDate()));
    if (Moment(value) > Moment(LastDate())) throw EDateTimeError("Date exceeds maximum of " + DateToStr(LastDate()));
}

// Always both ends: without a limit of the program's, the system's own lies below 1752 on newer versions.
DWORD TCommonCalendar::RangeOf(SYSTEMTIME (&range)[2]) const {
    range[0] = DateTimeToSystemTime(FirstDate());
    range[1] = DateTimeToSystemTime(LastDate());
    return GDTR_MIN | GDTR_MAX;
}

// --- TDateTimePicker

const TMessageMap& TDateTimePicker::StaticMessageMap() {
    static const TMessageMap map{&TCommonCalendar::StaticMessageMap(),
                                 {HX_ON(CN_NOTIFY, TDateTimePicker, CNNotify), HX_ON(CN_KEYDOWN, TDateTimePicker, CNKeyDown),
                                  HX_ON(CN_SYSKEYDOWN, TDateTimePicker, CNSysKeyDown),
                                  HX_ON(CM_FONTCHANGED, TDateTimePicker, CMFontChanged),
                                  HX_ON(WM_NOTIFY, TDateTimePicker, WMNotify),
                                  HX_ON(CM_WANTSPECIALKEY, TDateTimePicker, CMWantSpecialKey)}};
    return map;
}

void TDateTimePicker::Describe(TClassInfoBuilder& b) {
    b.Property("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked).Default(1);
    b.Property("Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate).Float(ftDate);
    b.Property("Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime).Float(ftTime);
    b.Property("DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode).Default(dmComboBox);
    b.Property("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat);
    b.Property("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind).Default(dtkDate);
    b.Property("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox).Default(0);
    b.Property("OnChange", &TDateTimePicker::OnChange, &TDateTimePicker::OnChange);
    b.Property("OnCloseUp", &TDateTimePicker::OnCloseUp, &TDateTimePicker::OnCloseUp);
    b.Property("OnDropDown", &TDateTimePicker::OnDropDown, &TDateTimePicker::OnDropDown);
    b.Property("OnUserInput", &TDateTimePicker::OnUserInput, &TDateTimePicker::OnUserInput);
}

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TCommonCalendar(owner), FDateTime(Now()), FCalendarTie(this, [this](TComponent*) { CloseCalendar(false, false); }) {
    FWidth = 186;
    FHeight = 21;
    FParentColor = false;
}

TDateTimePicker::~TDateTimePicker() { DropCalendarWithWindow(); }

void TDateTimePicker::DestroyWnd() {
    DropCalendarWithWindow();
    TCommonCalendar::DestroyWnd();
}

void TDateTimePicker::DropCalendarWithWindow() {
    FCalendarTie.Close();
    if (!HandleAllocated()) return;
    const HWND calendar = reinterpret_cast<HWND>(SendMessageW(FHandle, DTM_GETMONTHCAL, 0, 0));
    if (!calendar) return;
    if (GetCapture() == calendar) ReleaseCapture();
    ShowWindow(calendar, SW_HIDE);
    if (FCalendar.Open && !FCalendar.DayPicked) FDateTime = FCalendar.Held;
    FCalendar = TCalendarVisit{};
}

void TDateTimePicker::CreateParams(TCreateParams& params) {
    TCommonCalendar::CreateParams(params);
    CreateSubClass(params, DATETIMEPICK_CLASSW);
    if (FKind == dtkTime) params.Style |= DTS_TIMEFORMAT;
    if (FKind == dtkDate && FDateMode == dmUpDown) params.Style |= DTS_UPDOWN;
    if (FShowCheckbox) params.Style |= DTS_SHOWNONE;
    // Typed text reaches OnUserInput only when the window lets the program read it.
    if (OnUserInput) params.Style |= DTS_APPCANPARSE;
}

void TDateTimePicker::CreateWnd() {
    TCommonCalendar::CreateWnd();
    SendRange();
    if (!FFormat.empty()) {
        const std::wstring format = ToWin(FFormat);
        Perform(DTM_SETFORMATW, 0, reinterpret_cast<intptr_t>(format.c_str()));
    }
    SendValue();
    FitToFont();
}

// The picker grows to hold its text in its font, as an edit does: the text's height with the client edge and
// a pixel above and below it, and the text's width with the arrow (or the up-down buttons) and the check box
// beside it.
void TDateTimePicker::FitToFont() {
    // A picker placed inside another (a date picker's time part) is sized by that one.
    if (!HandleAllocated() || InState(csLoading) || dynamic_cast<TDateTimePicker*>(Parent())) return;
    const Integer textHeight = FontHeight(Font());
    const Integer height = textHeight + GetSystemMetrics(SM_CYEDGE) * 2 + 2;
    HDC dc = GetDC(FHandle);
    const HGDIOBJ old = SelectObject(dc, Font()->Handle());
    const std::wstring text = ToWin(Text());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(FHandle, dc);
    const Integer width = extent.cx + GetSystemMetrics(SM_CXVSCROLL) + (FShowCheckbox ? textHeight + 4 : 0) + GetSystemMetrics(SM_CXBORDER) * 8;
    if (Height() < height || Width() < width) SetBounds(Left(), Top(), std::max(Width(), width), std::max(Height(), height));
}

void TDateTimePicker::CMFontChanged(TMessage& message) {
    TWinControl::CMFontChanged(message);
    FitToFont();
}

void TDateTimePicker::SendRange() {
    SYSTEMTIME range[2]{};
    Perform(DTM_SETRANGE, RangeOf(range), reinterpret_cast<intptr_t>(range));
}

void TDateTimePicker::SendValue() {
    if (!HandleAllocated()) return;
    SYSTEMTIME st = DateTimeToSystemTime(FDateTime);
    const bool none = FShowCheckbox && !FChecked;
    // Some versions of the window report the program's own change as the user's; OnChange is the user's.
    FSendingValue = true;
    Perform(DTM_SETSYSTEMTIME, none ? GDT_NONE : GDT_VALID, none ? 0 : reinterpret_cast<intptr_t>(&st));
    FSendingValue = false;
}

TDateTime TDateTimePicker::DateTime() const {
    if (!HandleAllocated()) return FDateTime;
    SYSTEMTIME st{};
    if (const_cast<TDateTimePicker*>(this)->Perform(DTM_GETSYSTEMTIME, 0, reinterpret_cast<intptr_t>(&st)) != GDT_VALID)
        return FDateTime;
    return SystemTimeToDateTime(st);
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    CheckRange(value);
    FDateTime = value;
    SendValue();
}

TDateTime TDateTimePicker::Date() const { return DatePart(DateTime()); }

void TDateTimePicker::SetDate(TDateTime value) { SetDateTime(ComposeDateTime(value, DateTime())); }

TDateTime TDateTimePicker::Time() const { return TimePart(DateTime()); }

void TDateTimePicker::SetTime(TDateTime value) { SetDateTime(ComposeDateTime(DateTime(), value)); }

bool TDateTimePicker::Checked() const {
    if (!HandleAllocated() || !FShowCheckbox) return FChecked;
    SYSTEMTIME st{};
    return const_cast<TDateTimePicker*>(this)->Perform(DTM_GETSYSTEMTIME, 0, reinterpret_cast<intptr_t>(&st)) ==
           GDT_VALID;
}

void TDateTimePicker::SetChecked(bool value) {
    FDateTime = DateTime();
    FChecked = value;
    SendValue();
}

void TDateTimePicker::SetKind(TDateTimeKind value) {
    if (FKind == value) return;
    FDateTime = DateTime();
    FKind = value;
    RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode value) {
    if (FDateMode == value) return;
    FDateTime = DateTime();
    FDateMode = value;
    RecreateWnd();
}

void TDateTimePicker::SetShowCheckbox(bool value) {
    if (FShowCheckbox == value) return;
    FDateTime = DateTime();
    FChecked = Checked();
    FShowCheckbox = value;
    RecreateWnd();
}

void TDateTimePicker::SetFormat(const String& value) {
    FFormat = value;
    if (!HandleAllocated()) return;
    const std::wstring format = ToWin(value);
    Perform(DTM_SETFORMATW, 0, value.empty() ? 0 : reinterpret_cast<intptr_t>(format.c_str()));
}

void TDateTimePicker::Change() {
    if (OnChange) OnChange(this);
}

void TDateTimePicker::UserInput(NMDATETIMESTRINGW* input) {
    TDateTime value = DateTime();
    bool allow = false;
    if (OnUserInput) OnUserInput(this, FromWin(input->pszUserString), value, allow);
    // A date the picker does not take is refused as a text nobody could read: the picker keeps its own.
    allow = allow && Clamped(value) == value;
    if (allow) input->st = DateTimeToSystemTime(value);
    input->dwFlags = allow ? GDT_VALID : GDT_ERROR;
}

void TDateTimePicker::CNNotify(TMessage& message) {
    switch (MsgNotify(message)->code) {
        case DTN_DATETIMECHANGE: {
            // While the calendar is open its browsing is no choice: what it ends with is settled at the close-up.
            if (FSendingValue || FCalendar.Open) return;
            const auto* change = MsgNotify<NMDATETIMECHANGE>(message);
            FChecked = change->dwFlags == GDT_VALID;
            if (FChecked) FDateTime = SystemTimeToDateTime(change->st);
            Change();
            return;
        }
        case DTN_USERSTRINGW:
            UserInput(MsgNotify<NMDATETIMESTRINGW>(message));
            return;
        case DTN_DROPDOWN:
            FCalendar = TCalendarVisit{true, false, DateTime(), Checked()};
            FCalendarTie.Open(reinterpret_cast<HWND>(Perform(DTM_GETMONTHCAL)));
            if (OnDropDown) OnDropDown(this);
            return;
        case DTN_CLOSEUP:
            CalendarClosed();
            if (OnCloseUp) OnCloseUp(this);
            return;
        default:
            return;
    }
}

// The calendar tells the picker of a day picked (a click on a day, or Enter through CloseCalendar) before the
// window takes it.
void TDateTimePicker::WMNotify(TMessage& message) {
    const NMHDR* header = MsgNotify(message);
    if (header->code == MCN_SELECT && FCalendar.Open && !FSendingValue) FCalendar.DayPicked = true;
    TWinControl::WMReflect(message);
}

// A picked day keeps the picker's time of day (the calendar hands over midnight); any other way of closing
// gives the picker back the date it held when the calendar dropped.
void TDateTimePicker::CalendarClosed() {
    FCalendarTie.Close();
    if (!FCalendar.Open) return;
    const TCalendarVisit visit = FCalendar;
    FCalendar = TCalendarVisit{};
    const TDateTime shown = DateTime();
    if (!visit.DayPicked) {
        FDateTime = visit.Held;
        FChecked = visit.HeldChecked;
        if (shown != visit.Held || Checked() != visit.HeldChecked) SendValue();
        return;
    }
    FDateTime = ComposeDateTime(shown, visit.Held);
    FChecked = true;
    if (shown != FDateTime) SendValue();
    if (FDateTime != visit.Held || !visit.HeldChecked) Change();
}

bool TDateTimePicker::DroppedDown() const {
    if (!HandleAllocated()) return false;
    const auto calendar = reinterpret_cast<HWND>(SendMessageW(FHandle, DTM_GETMONTHCAL, 0, 0));
    return calendar && IsWindowVisible(calendar);
}

// The keys of the dropped calendar come here (TApplication::IsKeyMsg); they are the calendar's, not the
// form's: none is a dialog key, so Escape and Enter close the calendar, never the window through its Cancel or
// default button. Wine 8's calendar takes neither, so the picker closes it itself.
void TDateTimePicker::CMWantSpecialKey(TMessage& message) { message.Result = DroppedDown(); }

void TDateTimePicker::CNKeyDown(TMessage& message) {
    const Word key = MsgCharCode(message);
    if ((key != VK_ESCAPE && key != VK_RETURN && key != VK_F4) || !DroppedDown()) {
        TWinControl::CNKeyDown(message);
        return;
    }
    CloseCalendar(key == VK_RETURN);
    message.Result = 1;
}

// Alt+Up and Alt+Down close the open calendar as F4 does, without taking its day.
void TDateTimePicker::CNSysKeyDown(TMessage& message) {
    const Word key = MsgCharCode(message);
    if ((key != VK_UP && key != VK_DOWN) || !DroppedDown()) {
        TWinControl::CNKeyDown(message);
        return;
    }
    CloseCalendar(false);
    message.Result = 1;
}

// The calendar closes the way a click on a day closes it, by its selection notice (the window then takes the
// calendar's day and reports its close-up); without pick, the close-up gives the picker back its own date,
// silently. Where the calendar still shows, DTM_CLOSEMONTHCAL (Vista's) closes it.
void TDateTimePicker::CloseCalendar(bool pick, bool refocus) {
    if (!HandleAllocated()) return;
    const HWND calendar = reinterpret_cast<HWND>(SendMessageW(Handle(), DTM_GETMONTHCAL, 0, 0));
    if (!calendar) return;
    NMSELCHANGE selection{};
    selection.nmhdr = {calendar, UINT_PTR(GetDlgCtrlID(calendar)), MCN_SELECT};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&selection.stSelStart));
    selection.stSelEnd = selection.stSelStart;
    {
        const bool sending = FSendingValue;
        FSendingValue = !pick;
        const TScopeExit restore([this, sending] { FSendingValue = sending; });
        SendMessageW(Handle(), WM_NOTIFY, selection.nmhdr.idFrom, reinterpret_cast<LPARAM>(&selection));
        if (IsWindowVisible(calendar)) SendMessageW(Handle(), DTM_CLOSEMONTHCAL, 0, 0);
    }
    CalendarClosed();
    if (refocus) SetFocus();
}

// --- TMonthCalendar

const TMessageMap& TMonthCalendar::StaticMessageMap() {
    static const TMessageMap map{&TCommonCalendar::StaticMessageMap(), {HX_ON(CN_NOTIFY, TMonthCalendar, CNNotify)}};
    return map;
}

void TMonthCalendar::Describe(TClassInfoBuilder& b) {
    b.Property("Date", &TMonthCalendar::Date, &TMonthCalendar::SetDate).Float(ftDate);
    b.Property("FirstDayOfWeek", &TMonthCalendar::FirstDayOfWeek, &TMonthCalendar::SetFirstDayOfWeek)
        .Default(dowLocaleDefault);
    b.Property("ShowToday", &TMonthCalendar::ShowToday, &TMonthCalendar::SetShowToday).Default(1);
    b.Property("ShowTodayCircle", &TMonthCalendar::ShowTodayCircle, &TMonthCalendar::SetShowTodayCircle).Default(1);
    b.Property("WeekNumbers", &TMonthCalendar::WeekNumbers, &TMonthCalendar::SetWeekNumbers).Default(0);
}

TMonthCalendar::TMonthCalendar(TComponent* owner) : TCommonCalendar(owner), FDate(DatePart(Now())) {
    FWidth = 191;
    FHeight = 154;
}

void TMonthCalendar::CreateParams(TCreateParams& params) {
    TCommonCalendar::CreateParams(params);
    CreateSubClass(params, MONTHCAL_CLASSW);
    if (!FShowToday) params.Style |= MCS_NOTODAY;
    if (!FShowTodayCircle) params.Style |= MCS_NOTODAYCIRCLE;
    if (FWeekNumbers) params.Style |= MCS_WEEKNUMBERS;
}

void TMonthCalendar::CreateWnd() {
    TCommonCalendar::CreateWnd();
    SendRange();
    if (FFirstDayOfWeek != dowLocaleDefault) Perform(MCM_SETFIRSTDAYOFWEEK, 0, FFirstDayOfWeek);
    SYSTEMTIME st = DateTimeToSystemTime(FDate);
    Perform(MCM_SETCURSEL, 0, reinterpret_cast<intptr_t>(&st));
}

void TMonthCalendar::SendRange() {
    SYSTEMTIME range[2]{};
    Perform(MCM_SETRANGE, RangeOf(range), reinterpret_cast<intptr_t>(range));
}

TDateTime TMonthCalendar::Date() const {
    if (!HandleAllocated()) return FDate;
    SYSTEMTIME st{};
    if (!const_cast<TMonthCalendar*>(this)->Perform(MCM_GETCURSEL, 0, reinterpret_cast<intptr_t>(&st))) return FDate;
    return DatePart(SystemTimeToDateTime(st));
}

void TMonthCalendar::SetDate(TDateTime value) {
    CheckRange(DatePart(value));
    FDate = DatePart(value);
    if (!HandleAllocated()) return;
    SYSTEMTIME st = DateTimeToSystemTime(FDate);
    Perform(MCM_SETCURSEL, 0, reinterpret_cast<intptr_t>(&st));
}

void TMonthCalendar::SetShowToday(bool value) {
    if (FShowToday == value) return;
    FDate = Date();
    FShowToday = value;
    RecreateWnd();
}

void TMonthCalendar::SetShowTodayCircle(bool value) {
    if (FShowTodayCircle == value) return;
    FDate = Date();
    FShowTodayCircle = value;
    RecreateWnd();
}

void TMonthCalendar::SetWeekNumbers(bool value) {
    if (FWeekNumbers == value) return;
    FDate = Date();
    FWeekNumbers = value;
    RecreateWnd();
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek value) {
    FFirstDayOfWeek = value;
    if (HandleAllocated() && value != dowLocaleDefault) Perform(MCM_SETFIRSTDAYOFWEEK, 0, value);
}

SIZE TMonthCalendar::MinimumSize() {
    RECT r{};
    Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<intptr_t>(&r));
    return SIZE{r.right - r.left, r.bottom - r.top};
}

UINT TMonthCalendar::HitTest(POINT point, TDateTime* day) {
    MCHITTESTINFO info{};
    info.cbSize = MCHITTESTINFO_V1_SIZE;
    info.pt = point;
    const auto hit = static_cast<UINT>(Perform(MCM_HITTEST, 0, reinterpret_cast<intptr_t>(&info)));
    const bool onDay = hit == MCHT_CALENDARDATE || hit == MCHT_CALENDARDATENEXT || hit == MCHT_CALENDARDATEPREV;
    if (!onDay) return hit;
    TDateTime date = 0;
    if (!TryEncodeDate(info.st.wYear, info.st.wMonth, info.st.wDay, date) || Clamped(date) != date)
        return MCHT_CALENDARBK;
    if (day) *day = date;
    return hit;
}

void TMonthCalendar::CNNotify(TMessage& message) {
    if (MsgNotify(message)->code != MCN_SELCHANGE) return;
    FDate = DatePart(SystemTimeToDateTime(MsgNotify<NMSELCHANGE>(message)->stSelStart));
}
