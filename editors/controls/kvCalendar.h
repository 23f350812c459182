// kvCalendar.h - a month calendar drawn wholly by itself: a title with month, year and arrow buttons, a
// bar of weekday names, six weeks of days and, below, Today and Clear buttons. Its date-and-time kind adds
// the selected date-time as a second title line, an analogue clock, a time editor and Now and OK buttons.
// Its companions:
// the clock (TkvClock) and the month list that pops up from the month title (TMonthListBox).
// kvCalendar.cpp holds the calendar, kvCalendarParts.cpp the clock and the month list.
#pragma once

#include <array>
#include <memory>

#include "editors/controls/kvButton.h"
#include "editors/controls/kvTimeEdit.h"
#include "editors/kvContainerPopup.h"
#include "editors/kvControls.h"
#include "editors/kvDateUtils.h"
#include "platform/ui/Timer.h"

class TkvCustomCalendar;

// The analogue clock: hour marks, hour, minute and second hands.
class TkvClock : public TkvControl {
    HX_CLASS(TkvClock, TkvControl)
public:
    explicit TkvClock(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TColor MinuteDotColor() const { return FMinuteDotColor; }
    void WriteMinuteDotColor(TColor value);
    TDateTime Time() const { return FTime; }
    // Keeps the time of day only.
    void WriteTime(TDateTime value);

protected:
    void Paint() override;

private:
    void PaintHourMarks(TkvCanvas* canvas, double rx, double ry, TPoint centre);
    void PaintHand(TkvCanvas* canvas,
                   double angle,
                   double halfWidth,
                   double tip,
                   double tail,
                   double rx,
                   double ry,
                   TPoint centre);

    TColor FMinuteDotColor = clWindow;
    TDateTime FTime = 0;
};

// The list of months that pops up from the calendar's month title. With years shown it lists seven
// consecutive months (scrolled by holding the mouse past its edges, chosen by releasing it); otherwise the
// twelve months of the calendar's year, chosen by a click.
class TMonthListBox : public TkvCustomPopupWindow {
    HX_CLASS(TMonthListBox, TkvCustomPopupWindow)
public:
    explicit TMonthListBox(TkvCustomCalendar* calendar);
    void BeforeDestruction() override;

    TkvCustomCalendar* Calendar() const { return FCalendar; }
    bool ShowsYears() const;
    TDateTime FirstRowMonth() const { return FFirstRowMonth; }
    void SetFirstRowMonth(TDateTime value);
    Integer HotRow() const { return FHotRow; }
    void SetHotRow(Integer row);
    Integer MonthRowHeight() const { return FMonthRowHeight; }
    TTimer* ScrollTimer() const { return FScrollTimer.get(); }
    Integer ScrollDirection() const { return FScrollDirection; }
    // Day 1 of the month under the hot row; NullDate without one.
    TDateTime SelectedMonthDate() const;
    void UpdateSize();

    TPoint CalculatePosition() override { return FOrigin; }
    void ClosePopup(bool checkCloseQuery) override;
    // Pops up centred on the calendar's month title.
    void PopupForCalendar();

protected:
    void CreateParams(TCreateParams& params) override;
    void DoShown() override;
    void Click() override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void PaintWindow(HDC dc) override;

private:
    Integer RowCount() const { return ShowsYears() ? 7 : 12; }
    TRect RowRect(Integer row) const;
    void InvalidateRow(Integer row);
    void ScrollTimerFired(TObject*);
    String RowText(Integer row) const;

    TkvCustomCalendar* FCalendar;
    TPoint FOrigin{};
    TDateTime FFirstRowMonth = NullDate;
    Integer FMonthRowHeight = 0;
    Integer FHotRow = 3;
    std::unique_ptr<TTimer> FScrollTimer;
    Integer FScrollDirection = 1;
};

enum TDateButton { btnClear, btnNow, btnToday };
using TDateButtons = Byte;  // bit (1 << TDateButton) per button
constexpr TDateButtons DateButtonBit(TDateButton b) { return TDateButtons(1u << b); }
enum TkvCalendarKind { ckDate, ckDateTime };
HX_ENUM_INFO(TkvCalendarKind, ckDate, ckDateTime)

class TkvCustomCalendar : public TkvControl, public IkvMouseTrackingCaller {
    HX_CLASS(TkvCustomCalendar, TkvControl)
public:
    explicit TkvCustomCalendar(TComponent* owner);
    ~TkvCustomCalendar() override;
    static void Describe(TClassInfoBuilder&) {}
    void BeforeDestruction() override;

    bool ArrowsForYear() const { return FArrowsForYear; }
    void WriteArrowsForYear(bool value);
    TDateButtons ButtonsShown() const { return FButtonsShown; }
    void SetButtonsShown(TDateButtons value);
    bool FlatLook() const { return FFlatLook; }
    void SetFlatLook(bool value);
    TkvCalendarKind Kind() const { return FKind; }
    void WriteKind(TkvCalendarKind value);
    bool YearsInMonthList() const { return FYearsInMonthList; }
    void SetYearsInMonthList(bool value) { FYearsInMonthList = value; }
    TDateTime MonthStart() const { return FMonthStart; }
    TDateTime SelectedDate() const { return FSelectedDate; }
    Byte HotRegion() const { return FHotRegion; }

    // Metrics and rectangles of the last Recalculate.
    Integer ColumnWidth() const { return FColumnWidth; }
    Integer DayRowHeight() const { return FDayRowHeight; }
    Integer TitleHeight() const { return FTitleHeight; }
    Integer SideMargin() const { return FSideMargin; }
    Integer WeekDayBarHeight() const { return FWeekDayBarHeight; }
    Integer ButtonAreaHeight() const { return FButtonAreaHeight; }
    Integer GridAreaWidth() const { return FGridAreaWidth; }
    Integer ArrowCount() const { return FArrowCount; }
    const TRect& ArrowRect(Integer i) const { return FArrowRects[i]; }
    const TRect& DayGridRect() const { return FDayGridRect; }
    const TRect& TitleRect() const { return FTitleRect; }
    const TRect& MonthTextRect() const { return FMonthTextRect; }
    const TRect& YearTextRect() const { return FYearTextRect; }
    // The rectangle of the cell of a date of the grid (empty outside it).
    TRect DayCellRect(TDateTime date) const;

    TkvButton* TodayBtn() const { return FTodayBtn; }
    TkvButton* NowBtn() const { return FNowBtn; }
    TkvButton* ClearBtn() const { return FClearBtn; }
    TkvButton* OkBtn() const { return FOkBtn; }
    TkvClock* ClockFace() const { return FClockFace; }
    // The time of the date-and-time kind; the clock follows it.
    TkvTimeEdit* TimeEditor() const { return FTimeEditor; }
    TkvTimeEditTimeFormat TimeFormat() const;
    void WriteTimeFormat(TkvTimeEditTimeFormat value);
    bool Use24HourFormat() const;
    void WriteUse24HourFormat(bool value);
    TMonthListBox* MonthList() const { return FMonthList; }
    TTimer* RepeatTimer() const { return FRepeatTimer.get(); }

    // Column 0..6 of a date under the format controller's first day of the week.
    Integer GetColumnOf(TDateTime date) const;
    void ButtonClick(TObject* sender);
    void ArrowAction(Integer code);
    void DoDateSelected();

    // The overridable operations, in their order.
    virtual void Recalculate();
    virtual void UpdateHotRegion();
    virtual Integer GetSectionGap();
    virtual TDateTime GetLastDayOfMonth() const;
    virtual void GetMargins(Integer& x, Integer& y);
    virtual TDateTime GetFirstVisibleDate() const;
    virtual TDateTime GetLastVisibleDate() const;
    virtual void GetOptimalSize(Integer& width, Integer& height);
    virtual void FinishSelection();
    virtual TDateTime GetDateAtPos(TPoint p) const;
    virtual void SetMonthStart(TDateTime value);
    virtual void SetSelectedDate(TDateTime value);

    bool IsNativeStyle() const override;
    void InitScrollBars() override;
    void NotifyFontListeners() override;
    void DoMouseEnter(TControl* control) override;
    void DoMouseLeave(TControl* control) override;
    // IkvMouseTrackingCaller
    void MouseLeft() override;

    TNotifyEvent OnDateSelected;

protected:
    bool CanResize(Integer& newWidth, Integer& newHeight) override;
    void Paint() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;
    bool ButtonAreaShown() const;
    // The cell area: the day grid below the weekday bar, inside the side margins, six rows high.
    TRect CellArea() const;
    void InvalidateCells();
    // Selects a day of the grid as dragging does: the month shown stays.
    void SelectWithoutMonthChange(TDateTime date);
    void SetHotRegion(Byte value);

private:
    TkvButton* NewButton(const TResourceString& caption, Integer tabOrder);
    void CalcRects();
    void LayoutChildren();
    void LayoutDateButtons();
    void LayoutDateTimeButtons();
    // The month (1) or year (2) title text rectangle as hit tests and painting use it.
    TRect TitleTextRect(const TRect& r) const;
    Integer BevelOffset() const;
    void RepeatTimerFired(TObject*);
    void PaintDateTimeTitle(TkvCanvas* canvas);
    void PaintTitle(TkvCanvas* canvas);
    void PaintWeekDayBar(TkvCanvas* canvas);
    void PaintDays(TkvCanvas* canvas);
    void PaintButtonArea(TkvCanvas* canvas);
    TDateTime ClockTimeSigned(TDateTime date) const;
    void TimeEditorChanged(TObject*);
    // The time editor's width: its text of the zero time and the width of a "0".
    Integer TimeEditorWidth();

    bool FArrowsForYear = true;
    TDateButtons FButtonsShown = 0;
    TkvCalendarKind FKind = ckDate;
    bool FFlatLook = false;
    bool FYearsInMonthList = false;
    TDateTime FMonthStart = 0;
    TDateTime FSelectedDate = NullDate;
    Byte FHotRegion = 0;
    TCursor FSavedCursor = crDefault;

    Integer FColumnWidth = 0, FSideMargin = 0, FDayRowHeight = 0, FTitleHeight = 0, FWeekDayBarHeight = 0;
    Integer FButtonGap = 0, FButtonWidth = 0, FButtonHeight = 0, FButtonAreaHeight = 0, FGridAreaWidth = 0;
    Integer FClockDiameter = 0;
    std::array<TRect, 4> FArrowRects{};
    Integer FArrowCount = 4;
    TRect FDayGridRect{}, FDateTimeTitleRect{}, FTitleRect{}, FMonthTextRect{}, FYearTextRect{};

    TkvButton* FTodayBtn = nullptr;
    TkvButton* FNowBtn = nullptr;
    TkvButton* FClearBtn = nullptr;
    TkvButton* FOkBtn = nullptr;
    TkvClock* FClockFace = nullptr;
    TkvTimeEdit* FTimeEditor = nullptr;
    TMonthListBox* FMonthList = nullptr;
    std::unique_ptr<TTimer> FRepeatTimer;
};

void StartKvCalendar();
void FinishKvCalendar();
