// kvCalendarParts.cpp - the calendar's analogue clock and its popup list of months.
#include <algorithm>
#include <cmath>

#include "editors/controls/kvCalendar.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr TColor kClockTeal = TColor(0x808000);  // RGB 0, 128, 128
constexpr TColor kClockAqua = TColor(0xFFFF00);  // RGB 0, 255, 255
constexpr TColor kClockRed = TColor(0x0000FF);

TPoint RoundPoint(double x, double y) { return {Integer(std::lround(x)), Integer(std::lround(y))}; }

// The months from one month's start to another's.
Integer MonthsBetween(TDateTime from, TDateTime to) {
    Word fromYear, fromMonth, toYear, toMonth, day;
    DecodeDate(from, fromYear, fromMonth, day);
    DecodeDate(to, toYear, toMonth, day);
    return (toYear - fromYear) * 12 + (toMonth - fromMonth);
}

}  // namespace

// --- Clock ---

HX_COMPONENT_IMPL(TkvClock)

void TkvClock::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TkvClock::Color, &TkvClock::SetColor).Default(clWindow);
    b.Property("MinuteDotColor", &TkvClock::MinuteDotColor, &TkvClock::WriteMinuteDotColor).Default(clWindow);
    b.Property("Time", &TkvClock::Time, &TkvClock::WriteTime);
}

TkvClock::TkvClock(TComponent* owner) : TkvControl(owner) {
    SetColor(clWindow);
    WriteMinuteDotColor(clWindow);
}

void TkvClock::WriteMinuteDotColor(TColor value) {
    if (value == FMinuteDotColor) return;
    FMinuteDotColor = value;
    Invalidate();
}

void TkvClock::WriteTime(TDateTime value) {
    value -= std::trunc(value);
    if (value == FTime) return;
    FTime = value;
    Invalidate();
}

void TkvClock::Paint() {
    TkvCanvas* canvas = kvCanvas();
    const double rx = Width() / 2.0 - 2, ry = Height() / 2.0 - 2;
    const TPoint centre{Width() / 2, Height() / 2};
    PaintHourMarks(canvas, rx, ry, centre);
    canvas->SetBrushColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());

    Word h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    const double hourAngle = ((h % 12) * 3600 + m * 60 + s - 10800) * 2 * kPi / 43200;
    const double minuteAngle = (m * 60 + s - 900) * 2 * kPi / 3600;
    PaintHand(canvas, hourAngle, 9 / 2.0, 0.75, 0.15, rx, ry, centre);
    PaintHand(canvas, minuteAngle, 7 / 2.0, 0.85, 0.2, rx, ry, centre);
    const double secondAngle = (s - 15) * 2 * kPi / 60;
    canvas->Pen()->SetColor(kClockRed);
    canvas->MoveTo(centre.x, centre.y);
    const TPoint end = RoundPoint(centre.x + 0.9 * rx * std::cos(secondAngle), centre.y + 0.9 * ry * std::sin(secondAngle));
    canvas->LineTo(end.x, end.y);
}

// Every fifth minute point gets a small raised square, which the face then leaves alone.
void TkvClock::PaintHourMarks(TkvCanvas* canvas, double rx, double ry, TPoint centre) {
    for (Integer i = 0; i < 60; i += 5) {
        const double a = i * 2 * kPi / 60;
        const TPoint p = RoundPoint(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
        canvas->SetPixel(p.x, p.y, kClockTeal);
        canvas->Pen()->SetColor(kClockAqua);
        canvas->Polyline({{p.x - 1, p.y + 1}, {p.x - 1, p.y - 1}, {p.x, p.y - 1}});
        canvas->Pen()->SetColor(clBtnText);
        canvas->Polyline({{p.x, p.y + 1}, {p.x + 1, p.y + 1}, {p.x + 1, p.y - 1}});
        canvas->ExcludeClipArea({p.x - 1, p.y - 1, p.x + 2, p.y + 2});
    }
}

void TkvClock::PaintHand(TkvCanvas* canvas, double angle, double halfWidth, double tip, double tail, double rx,
                         double ry, TPoint centre) {
    const auto at = [&](double a, double fx, double fy) {
        return RoundPoint(centre.x + fx * std::cos(a), centre.y + fy * std::sin(a));
    };
    const TPoint tipPoint = at(angle, tip * rx, tip * ry);
    canvas->Pen()->SetColor(kClockTeal);
    canvas->SetBrushColor(kClockTeal);
    canvas->Polygon({tipPoint, at(angle + kPi / 2, halfWidth, halfWidth), at(angle + kPi, tail * rx, tail * ry),
                     at(angle + 3 * kPi / 2, halfWidth, halfWidth)});
    canvas->SetPixel(tipPoint.x, tipPoint.y, kClockTeal);
}

// --- Month list ---

HX_CLASS_IMPL(TMonthListBox)

TMonthListBox::TMonthListBox(TkvCustomCalendar* calendar) : TkvCustomPopupWindow(calendar), FCalendar(calendar) {
    FControlStyle |= Bit(csCaptureMouse) | Bit(csOpaque);
    if (!ShowsYears()) FControlStyle |= Bit(csClickEvents);
    FScrollTimer = std::make_unique<TTimer>(nullptr);
    FScrollTimer->SetEnabled(false);
    FScrollTimer->SetInterval(200);
    FScrollTimer->SetOnTimer(TNotifyEvent::Of<&TMonthListBox::ScrollTimerFired>(this));
    AutoSizeToChildren = false;
    SetFrameStyle(2);
}

void TMonthListBox::BeforeDestruction() {
    FScrollTimer.reset();
    TkvCustomPopupWindow::BeforeDestruction();
}

bool TMonthListBox::ShowsYears() const { return !FCalendar->ArrowsForYear() || FCalendar->YearsInMonthList(); }

void TMonthListBox::CreateParams(TCreateParams& params) {
    TkvCustomPopupWindow::CreateParams(params);
    params.WindowClass.style |= CS_SAVEBITS;
}

void TMonthListBox::UpdateSize() {
    PopupCanvas()->SetFont(Font());
    FMonthRowHeight = FCalendar->TitleHeight() - 2;
    SetBounds(Left(), Top(), 6 * FCalendar->ColumnWidth() + 2, FMonthRowHeight * RowCount() + 2);
}

void TMonthListBox::PopupForCalendar() {
    Font()->Assign(FCalendar->Font());
    UpdateSize();
    // The calendar's month sits in the middle row, unless the rows would leave the calendar's months.
    SetFirstRowMonth(ShiftedMonthStart(FCalendar->MonthStart(), -3));
    const TRect title = FCalendar->MonthTextRect();
    const TPoint topLeft = FCalendar->ClientToScreen(POINT{title.left, title.top});
    const TPoint bottomRight = FCalendar->ClientToScreen(POINT{title.right, title.bottom});
    FOrigin = {topLeft.x + (bottomRight.x - topLeft.x - Width()) / 2, (topLeft.y + bottomRight.y) / 2 - Height() / 2};
    FHotRow = ShowsYears() ? MonthsBetween(FFirstRowMonth, FCalendar->MonthStart()) : 3;
    Popup(nullptr);
}

// In the years form the list follows the mouse while the button is held.
void TMonthListBox::DoShown() {
    SetCaptureControl(ShowsYears() ? this : nullptr);
    TkvCustomPopupWindow::DoShown();
}

// The first row is held so that every row lies within the calendar's months.
void TMonthListBox::SetFirstRowMonth(TDateTime value) {
    value = std::min(ShiftedMonthStart(value, 0), ShiftedMonthStart(kLastCalendarDay, 1 - RowCount()));
    if (value == FFirstRowMonth) return;
    FFirstRowMonth = value;
    Invalidate();
}

TRect TMonthListBox::RowRect(Integer row) const {
    const Integer top = FrameOffset(1) + row * FMonthRowHeight;
    return {FrameOffset(0), top, ClientWidth() - FrameOffset(2), top + FMonthRowHeight};
}

void TMonthListBox::InvalidateRow(Integer row) {
    if (row < 0 || !HandleAllocated()) return;
    const RECT r = RowRect(row);
    InvalidateRect(Handle(), &r, false);
}

void TMonthListBox::SetHotRow(Integer row) {
    if (!HandleAllocated() || row == FHotRow) return;
    InvalidateRow(FHotRow);
    FHotRow = row;
    InvalidateRow(row);
}

TDateTime TMonthListBox::SelectedMonthDate() const {
    if (FHotRow == -1) return NullDate;
    return ShiftedMonthStart(FFirstRowMonth, FHotRow);
}

void TMonthListBox::ClosePopup(bool checkCloseQuery) {
    if (HoldsCapture()) SetCaptureControl(nullptr);
    if (!Visible()) return;
    TkvCustomPopupWindow::ClosePopup(checkCloseQuery);
    FScrollTimer->SetEnabled(false);
    if (!ShowsYears()) return;
    const TDateTime month = SelectedMonthDate();
    if (month != NullDate) FCalendar->SetMonthStart(month);
}

void TMonthListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvCustomPopupWindow::MouseMove(shift, x, y);
    if (PointInRect(ClientRect(), {x, y})) {
        FScrollTimer->SetEnabled(false);
        // The frame's last pixels belong to the last row.
        SetHotRow(std::min(y / std::max<Integer>(FMonthRowHeight, 1), RowCount() - 1));
        return;
    }
    SetHotRow(-1);
    if (y >= 0 && y < ClientHeight()) {
        FScrollTimer->SetEnabled(false);
        return;
    }
    const Integer d = y < 0 ? y : y + 1 - ClientHeight();
    FScrollDirection = d < 0 ? -1 : 1;
    static constexpr Cardinal kIntervals[] = {500, 250, 100, 50};
    const Cardinal interval = kIntervals[std::min<Integer>(std::abs(d) / std::max<Integer>(FMonthRowHeight, 1), 3)];
    if (FScrollTimer->Enabled() && FScrollTimer->Interval() == interval) return;
    FScrollTimer->SetEnabled(false);
    FScrollTimer->SetInterval(interval);
    FScrollTimer->SetEnabled(true);
}

void TMonthListBox::ScrollTimerFired(TObject*) { SetFirstRowMonth(ShiftedMonthStart(FFirstRowMonth, FScrollDirection)); }

void TMonthListBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvCustomPopupWindow::MouseUp(button, shift, x, y);
    if (ShowsYears()) ClosePopup(false);
}

void TMonthListBox::Click() {
    TkvCustomPopupWindow::Click();
    const Integer row = FHotRow;
    ClosePopup(false);
    if (row == -1) return;
    Word year, month, day;
    DecodeDate(FCalendar->MonthStart(), year, month, day);
    FCalendar->SetMonthStart(EncodeDate(year, Word(row + 1), 1));
}

String TMonthListBox::RowText(Integer row) const {
    if (!ShowsYears()) return FormatSettings().LongMonthNames[row];
    Word year, month, day;
    DecodeDate(ShiftedMonthStart(FFirstRowMonth, row), year, month, day);
    return FormatSettings().LongMonthNames[month - 1] + " " + std::to_string(year);
}

void TMonthListBox::PaintWindow(HDC dc) {
    TkvCanvasOnDC onDC(Canvas(), dc);
    TkvCanvas* canvas = PopupCanvas();
    canvas->SetFont(Font());
    canvas->FrameRect(ClientRect(), clBlack);
    canvas->Brush()->SetStyle(bsSolid);
    for (Integer row = 0; row < RowCount(); ++row) {
        const TRect r{1, 1 + row * FMonthRowHeight, Width() - 1, 1 + (row + 1) * FMonthRowHeight};
        const bool hot = row == FHotRow;
        canvas->SetBrushColor(hot ? clWindowText : clWindow);
        canvas->FillRect(r);
        canvas->Font()->SetColor(hot ? clWindow : clWindowText);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawTextInRect(RowText(row), r, kvtfCenterX | kvtfCenterY | kvtfSingleLine);
        canvas->Brush()->SetStyle(bsSolid);
    }
}
