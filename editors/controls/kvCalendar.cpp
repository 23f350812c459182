// kvCalendar.cpp - the month calendar: metrics and layout, the day grid, navigation by arrows, keys,
// mouse and wheel, and painting.
#include "editors/controls/kvCalendar.h"

#include <algorithm>
#include <cmath>

#include "editors/kvEditPainting.h"
#include "editors/kvFormats.h"
#include "editors/kwThemeManager.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Application.h"

namespace {

KV_RESOURCESTRING(scxDateToday, "Today")
KV_RESOURCESTRING(scxDateNow, "Now")
KV_RESOURCESTRING(scxDateClear, "Clear")
KV_RESOURCESTRING(scxDateOK, "OK")

constexpr TColor kTodayFrameColor = TColor(0x000080);  // RGB 128, 0, 0

TDateTime FirstOfMonth(Word year, Word month) { return EncodeDate(year, month, 1); }

double SignOf(TDateTime date) { return date >= 0 ? 1 : -1; }

// Fills r with a colour, then takes it out of the clip region.
void FillAndExclude(TkvCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    canvas->FillRect(r);
    canvas->ExcludeClipArea(r);
}

void HorizontalLine(TkvCanvas* canvas, Integer left, Integer right, Integer y, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    canvas->FillRect({left, y, right, y + 1});
}

// A single character of a day name: the last for scripts whose names end in the day's sign, else the first.
String DayInitial(const String& name, BYTE charset) {
    const WideString wide = AnsiToWide(name);
    if (wide.empty()) return String();
    const bool lastCharacter = charset == GB2312_CHARSET || charset == CHINESEBIG5_CHARSET || charset == ARABIC_CHARSET;
    return WideToAnsi(WideString(1, lastCharacter ? wide.back() : wide.front()));
}

}  // namespace

HX_CLASS_IMPL(TkvCustomCalendar)

TkvCustomCalendar::TkvCustomCalendar(TComponent* owner) : TkvControl(owner) {
    FControlStyle = Bit(csCaptureMouse) | Bit(csOpaque);
    FSelectedDate = Date();
    Word year, month, day;
    DecodeDate(FSelectedDate, year, month, day);
    FMonthStart = FirstOfMonth(year, month);
    SetBounds(Left(), Top(), 20, 20);
    FRepeatTimer = std::make_unique<TTimer>(nullptr);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(200);
    FRepeatTimer->SetOnTimer(TNotifyEvent::Of<&TkvCustomCalendar::RepeatTimerFired>(this));
    FMonthList = NewPopupWindow<TMonthListBox>(this);
    FMonthList->SetCaptureFocus(false);
    FMonthList->SetTopMost(true);
    SetKeys(kvKey(kvkAll) | kvKey(kvkArrows) | kvKey(kvkChars) | kvKey(kvkTab));
    FTodayBtn = NewButton(scxDateToday, 1);
    FNowBtn = NewButton(scxDateNow, 2);
    FClearBtn = NewButton(scxDateClear, 3);
    FOkBtn = NewButton(scxDateOK, 4);
    FOkBtn->SetDefault(true);
    FClockFace = new TkvClock(this);
    FClockFace->SetTabStop(false);
    FTimeEditor = new TkvTimeEdit(this);
    FTimeEditor->Properties()->WriteCircular(true);
    FTimeEditor->Properties()->OnChange = TNotifyEvent::Of<&TkvCustomCalendar::TimeEditorChanged>(this);
    FTimeEditor->SetTabOrder(0);
    SetButtonsShown(DateButtonBit(btnClear) | DateButtonBit(btnToday));
    SetFlatLook(true);
    FYearsInMonthList = true;
}

TkvCustomCalendar::~TkvCustomCalendar() {
    RemoveMouseTrackingControl(this);
    delete FMonthList;
}

void TkvCustomCalendar::BeforeDestruction() {
    FRepeatTimer.reset();
    TkvControl::BeforeDestruction();
}

TkvButton* TkvCustomCalendar::NewButton(const TResourceString& caption, Integer tabOrder) {
    auto* button = new TkvButton(this);
    button->SetCaption(LoadLocalizedResString(caption));
    button->SetTabOrder(tabOrder);
    button->SetUseSystemPaint(false);
    button->OnClick = TNotifyEvent::Of<&TkvCustomCalendar::ButtonClick>(this);
    return button;
}

// --- Settings ---

void TkvCustomCalendar::WriteArrowsForYear(bool value) {
    if (value == FArrowsForYear) return;
    FArrowsForYear = value;
    Recalculate();
}

void TkvCustomCalendar::SetButtonsShown(TDateButtons value) {
    if (value == FButtonsShown) return;
    FButtonsShown = value;
    FClearBtn->SetVisible(value & DateButtonBit(btnClear));
    FNowBtn->SetVisible(value & DateButtonBit(btnNow));
    FTodayBtn->SetVisible(value & DateButtonBit(btnToday));
    Recalculate();
}

void TkvCustomCalendar::SetFlatLook(bool value) {
    if (value == FFlatLook) return;
    FFlatLook = value;
    Recalculate();
}

TkvTimeEditTimeFormat TkvCustomCalendar::TimeFormat() const { return FTimeEditor->Properties()->TimeFormat(); }

void TkvCustomCalendar::WriteTimeFormat(TkvTimeEditTimeFormat value) {
    if (value == TimeFormat()) return;
    FTimeEditor->Properties()->WriteTimeFormat(value);
    Recalculate();
}

bool TkvCustomCalendar::Use24HourFormat() const { return FTimeEditor->Properties()->Use24HourFormat(); }

void TkvCustomCalendar::WriteUse24HourFormat(bool value) {
    if (value == Use24HourFormat()) return;
    FTimeEditor->Properties()->WriteUse24HourFormat(value);
    Recalculate();
}

void TkvCustomCalendar::WriteKind(TkvCalendarKind value) {
    if (value == FKind) return;
    FKind = value;
    const TControlStyle clicks = Bit(csClickEvents) | Bit(csDoubleClicks);
    if (value == ckDateTime)
        FControlStyle |= clicks;
    else
        FControlStyle &= ~clicks;
    Recalculate();
}

// --- Metrics and layout ---

void TkvCustomCalendar::Recalculate() {
    if (!HandleAllocated()) return;
    const bool dateTime = FKind == ckDateTime;
    for (TWinControl* child : std::initializer_list<TWinControl*>{FTodayBtn, FNowBtn, FClearBtn, FOkBtn, FTimeEditor})
        child->SetTabStop(dateTime);
    SetKeys(dateTime ? WantedKeys() & ~kvKey(kvkTab) : WantedKeys() | kvKey(kvkTab));

    TkvCanvas* canvas = kvCanvas();
    canvas->SetFont(Font());
    const TSize zero = canvas->TextExtent("0");
    FColumnWidth = 3 * zero.cx;
    FSideMargin = 2 * zero.cx;
    FDayRowHeight = zero.cy + 2;
    FTitleHeight = zero.cy + 5;
    FWeekDayBarHeight = FDayRowHeight + 1;

    Integer widest = 0;
    for (TkvButton* button : {FClearBtn, FOkBtn, FNowBtn, FTodayBtn})
        widest = std::max(widest, canvas->TextWidth(button->Caption()));
    FButtonWidth = widest + FColumnWidth;
    const Integer fontSize = Font()->Size();
    FButtonGap = fontSize / 2;
    const Integer wgHeight = canvas->TextHeight("Wg");
    FButtonHeight = MulDiv(wgHeight, 20, 13) + 1;
    if (dateTime) {
        const Integer e = MulDiv(fontSize, 5, 4);
        FButtonAreaHeight = e + 1 + (e % 2 != 0 ? 1 : 0) + FButtonHeight;
    } else {
        FButtonAreaHeight = MulDiv(fontSize, 3, 4) + MulDiv(wgHeight, 20, 13) + FButtonGap;
    }

    Integer width = 0, height = 0;
    GetOptimalSize(width, height);
    SetBounds(Left(), Top(), width, height);
    LayoutChildren();
    CalcRects();
    Invalidate();
}

Integer TkvCustomCalendar::GetSectionGap() { return Font()->Size() / 2; }

void TkvCustomCalendar::GetMargins(Integer& x, Integer& y) { x = y = MulDiv(Font()->Size(), 3, 4); }

bool TkvCustomCalendar::ButtonAreaShown() const {
    return FKind == ckDateTime || FTodayBtn->Visible() || FClearBtn->Visible();
}

void TkvCustomCalendar::GetOptimalSize(Integer& width, Integer& height) {
    Integer marginX = 0, marginY = 0;
    GetMargins(marginX, marginY);
    height = FWeekDayBarHeight + 6 * FDayRowHeight + FTitleHeight + 1;
    if (ButtonAreaShown()) height += FButtonAreaHeight;
    height += FKind == ckDateTime ? marginY + FTitleHeight + GetSectionGap() : 1;
    FGridAreaWidth = 2 * FSideMargin + 7 * FColumnWidth;
    width = FGridAreaWidth;
    if (FKind != ckDateTime) return;
    const Integer b = (FButtonAreaHeight - FButtonHeight - 1) / 2;
    FClockDiameter = height - FTitleHeight - marginY - FButtonAreaHeight - FTimeEditor->Height() - 3 * b;
    width += 2 * marginX + FColumnWidth + 2 * b + std::max(FClockDiameter, TimeEditorWidth());
}

// Measured on the screen: a drop-down's calendar is resized while it has no parent and so no window.
Integer TkvCustomCalendar::TimeEditorWidth() {
    TkvScreenCanvas canvas;
    canvas.SetFont(FTimeEditor->Style()->GetActualFont());
    TkvEditSizeProperties limits;
    TSize size{};
    FTimeEditor->ActiveProperties()->GetEditSize(&canvas, FTimeEditor->Style(), false, Variant(Double(0)), limits, size);
    return size.cx + canvas.TextWidth("0");
}

bool TkvCustomCalendar::CanResize(Integer& newWidth, Integer& newHeight) {
    if (!TkvControl::CanResize(newWidth, newHeight)) return false;
    if (FColumnWidth > 0) GetOptimalSize(newWidth, newHeight);
    return true;
}

Integer TkvCustomCalendar::BevelOffset() const {
    if (FKind == ckDateTime) return 1;
    return FFlatLook ? 0 : 1;
}

void TkvCustomCalendar::CalcRects() {
    const Integer o = BevelOffset();
    const Integer w = FColumnWidth - 2;
    if (FKind == ckDateTime) FDateTimeTitleRect = {0, 0, Width(), FTitleHeight};
    FArrowRects = {};
    FArrowRects[0] = {o, o, o + w, FTitleHeight - 1};
    if (!FArrowsForYear) {
        FArrowCount = 2;
        FArrowRects[1] = {FGridAreaWidth - o - w, o, FGridAreaWidth - o, FTitleHeight - 1};
        FMonthTextRect = {FArrowRects[0].right, 0, FArrowRects[1].left, FTitleHeight};
        FYearTextRect = {};
    } else {
        FArrowCount = 4;
        TkvCanvas* canvas = kvCanvas();
        canvas->SetFont(Font());
        Integer m = 0;
        for (const String& name : FormatSettings().LongMonthNames)
            m = std::max(m, canvas->TextWidth(name));
        const Integer y = canvas->TextWidth("9999");
        FArrowRects[3] = {FGridAreaWidth - o - w, o, FGridAreaWidth - o, FTitleHeight - 1};
        // The free width is shared between month and year in the ratio of their widths.
        const Integer left = FArrowRects[0].right + m + m * (FGridAreaWidth - 2 * o - m - y - 4 * w) / (m + y);
        FArrowRects[1] = {left, o, left + w, FTitleHeight - 1};
        FArrowRects[2] = OffsetRectBy(FArrowRects[1], w, 0);
        FMonthTextRect = {FArrowRects[0].right, 0, FArrowRects[1].left, FTitleHeight};
        FYearTextRect = {FArrowRects[2].right, 0, FArrowRects[3].left, FTitleHeight};
    }
    FTitleRect = {0, FMonthTextRect.top, FGridAreaWidth, FMonthTextRect.bottom};
    FDayGridRect = {0, FTitleRect.bottom + 1, FGridAreaWidth,
                    FTitleRect.bottom + 1 + FWeekDayBarHeight + 6 * FDayRowHeight + 1};
    if (FKind != ckDateTime) return;
    Integer marginX = 0, marginY = 0;
    GetMargins(marginX, marginY);
    const Integer dy = marginY + FTitleHeight;
    for (TRect& r : FArrowRects)
        r = OffsetRectBy(r, marginX, dy);
    for (TRect* r : {&FDayGridRect, &FTitleRect, &FMonthTextRect, &FYearTextRect})
        *r = OffsetRectBy(*r, marginX, dy);
}

TRect TkvCustomCalendar::TitleTextRect(const TRect& r) const {
    return {r.left, r.top + BevelOffset(), r.right, r.bottom - 1};
}

void TkvCustomCalendar::LayoutChildren() {
    FClearBtn->SetVisible(FButtonsShown & DateButtonBit(btnClear));
    FNowBtn->SetVisible(FKind == ckDateTime && (FButtonsShown & DateButtonBit(btnNow)));
    FOkBtn->SetVisible(FKind == ckDateTime);
    FTodayBtn->SetVisible(FButtonsShown & DateButtonBit(btnToday));
    FClockFace->SetVisible(FOkBtn->Visible());
    FTimeEditor->SetVisible(FOkBtn->Visible());
    if (FKind == ckDate)
        LayoutDateButtons();
    else
        LayoutDateTimeButtons();
}

void TkvCustomCalendar::LayoutDateButtons() {
    const Integer top = ClientHeight() - FButtonAreaHeight + FButtonGap;
    const Integer both = (FGridAreaWidth - 2 * FButtonWidth) / 3, alone = (FGridAreaWidth - FButtonWidth) / 2;
    const bool pair = FTodayBtn->Visible() && FClearBtn->Visible();
    FTodayBtn->SetBounds(pair ? both : alone, top, FButtonWidth + 1, FButtonHeight);
    FClearBtn->SetBounds(FGridAreaWidth - FButtonWidth - (pair ? both : alone), top, FButtonWidth + 1, FButtonHeight);
}

void TkvCustomCalendar::LayoutDateTimeButtons() {
    std::vector<TkvButton*> shown;
    for (TkvButton* button : {FTodayBtn, FNowBtn, FClearBtn, FOkBtn})
        if (button->Visible()) shown.push_back(button);
    const Integer top = Height() - FButtonAreaHeight + 1 + (FButtonAreaHeight - 1 - FButtonHeight) / 2;
    const Integer g = MulDiv(Font()->Size(), 5, 4);
    const Integer lastLeft = Width() - g - FButtonWidth - 1;
    for (size_t i = 0; i < shown.size(); ++i) {
        Integer left;
        if (i + 1 == shown.size())
            left = lastLeft;
        else if (shown.size() == 2)
            left = lastLeft - (g + FButtonWidth + 1);
        else
            left = g + Integer(i) * (FButtonWidth + g + 1);
        shown[i]->SetBounds(left, top, FButtonWidth + 1, FButtonHeight);
    }
    Integer marginX = 0, marginY = 0;
    GetMargins(marginX, marginY);
    const Integer b = (FButtonAreaHeight - FButtonHeight - 1) / 2;
    FClockFace->SetBounds(Width() - marginX - b - FClockDiameter, marginY + FTitleHeight + b, FClockDiameter,
                          FClockDiameter);
    const Integer editWidth = TimeEditorWidth();
    FTimeEditor->SetBounds(Width() + (FClockDiameter + 2 * b - editWidth) / 2 - marginX - FClockDiameter - 2 * b,
                           Height() - FButtonAreaHeight - FTimeEditor->Height() - b, editWidth, FTimeEditor->Height());
}

// --- The day grid ---

Integer TkvCustomCalendar::GetColumnOf(TDateTime date) const {
    const Integer d = DayOfWeek(date) - GetFormatController().FirstWeekDay();
    return d > 0 ? d - 1 : d + 6;
}

TDateTime TkvCustomCalendar::GetLastDayOfMonth() const {
    Word year, month, day;
    DecodeDate(FMonthStart, year, month, day);
    return EncodeDate(year, month, Word(DaysInMonthOf(year, month)));
}

TDateTime TkvCustomCalendar::GetFirstVisibleDate() const {
    const Integer column = GetColumnOf(FMonthStart);
    return FMonthStart - (column == 0 ? 7 : column);
}

TDateTime TkvCustomCalendar::GetLastVisibleDate() const { return GetFirstVisibleDate() + 41; }

TRect TkvCustomCalendar::CellArea() const {
    const Integer top = FDayGridRect.top + FWeekDayBarHeight;
    return {FDayGridRect.left + FSideMargin, top, FDayGridRect.right - FSideMargin, top + 6 * FDayRowHeight};
}

TDateTime TkvCustomCalendar::GetDateAtPos(TPoint p) const {
    const TRect area = CellArea();
    if (!PointInRect(ClientRect(), p) || !PointInRect(area, p) || FColumnWidth <= 0) return NullDate;
    const Integer column = std::min<Integer>((p.x - area.left) / FColumnWidth, 6);
    const Integer row = std::min<Integer>((p.y - area.top) / FDayRowHeight, 5);
    const TDateTime date = GetFirstVisibleDate() + 7 * row + column;
    return IsCalendarDay(date) ? date : NullDate;
}

TRect TkvCustomCalendar::DayCellRect(TDateTime date) const {
    const Integer index = Integer(std::trunc(date - GetFirstVisibleDate()));
    if (index < 0 || index > 41) return {};
    const TRect area = CellArea();
    const Integer left = area.left + (index % 7) * FColumnWidth, top = area.top + (index / 7) * FDayRowHeight;
    return {left, top, left + FColumnWidth, top + FDayRowHeight};
}

void TkvCustomCalendar::InvalidateCells() { InvalidateArea(CellArea(), false); }

void TkvCustomCalendar::SetMonthStart(TDateTime value) {
    const TDateTime start = ShiftedMonthStart(value, 0);
    if (start == FMonthStart) return;
    FMonthStart = start;
    Invalidate();
}

// A date outside the calendar's days selects the nearer end.
void TkvCustomCalendar::SetSelectedDate(TDateTime value) {
    if (value != NullDate) value = ClampToCalendarDays(value);
    if (value == FSelectedDate) return;
    FSelectedDate = value;
    if (value == NullDate) return;
    if (value < GetFirstVisibleDate()) SetMonthStart(ShiftedMonthStart(value, -1));
    if (value > GetLastVisibleDate()) SetMonthStart(value);
    Invalidate();
}

void TkvCustomCalendar::ArrowAction(Integer code) {
    Word year, month, day;
    DecodeDate(FMonthStart, year, month, day);
    const Word oldYear = year, oldMonth = month;
    switch (code) {
        case 0:
            if (year > 1 || month > 1) PreviousMonth(year, month);
            break;
        case 1:
            if (year < 9999 || month < 12) NextMonth(year, month);
            break;
        case 2:
            if (year > 1) --year;
            break;
        case 3:
            if (year < 9999) ++year;
            break;
    }
    if (year == oldYear && month == oldMonth) return;
    SetMonthStart(FirstOfMonth(year, month));
    Repaint();
}

void TkvCustomCalendar::RepeatTimerFired(TObject*) {
    const TPoint p = ScreenToClient(CursorPosition());
    for (Integer i = 0; i < FArrowCount; ++i)
        if (PointInRect(FArrowRects[i], p)) ArrowAction(i);
}

// --- Selection ---

TDateTime TkvCustomCalendar::ClockTimeSigned(TDateTime date) const { return SignOf(date) * FClockFace->Time(); }

void TkvCustomCalendar::ButtonClick(TObject* sender) {
    TDateTime value = NullDate;
    if (sender == FNowBtn)
        value = Now();
    else if (sender == FTodayBtn)
        value = Date() + ClockTimeSigned(Date());
    else if (sender == FOkBtn)
        value = FSelectedDate + ClockTimeSigned(FSelectedDate);
    FClockFace->WriteTime(TimeOfDayOnly(value));
    FTimeEditor->SetTime(FClockFace->Time());
    SetSelectedDate(value);
    DoDateSelected();
    FinishSelection();
}

void TkvCustomCalendar::TimeEditorChanged(TObject*) {
    FClockFace->WriteTime(FTimeEditor->Time());
    TRect title{0, 0, Width(), FTitleHeight - 1};
    if (!FFlatLook) title = InflatedRect(title, -1, -1);
    InvalidateArea(title, false);
}

void TkvCustomCalendar::DoDateSelected() {
    if (OnDateSelected) OnDateSelected(this);
}

void TkvCustomCalendar::FinishSelection() {
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    FMonthList->ScrollTimer()->SetEnabled(false);
    if (FMonthList->Visible()) FMonthList->ClosePopup(false);
}

// --- Hot region ---

void TkvCustomCalendar::UpdateHotRegion() {
    Byte region = 0;
    if (!FMonthList->Visible() && !GetCapture() && HandleAllocated()) {
        const TPoint p = ScreenToClient(CursorPosition());
        if (PointInRect(FMonthTextRect, p))
            region = 1;
        else if (PointInRect(FYearTextRect, p))
            region = 2;
    }
    SetHotRegion(region);
}

void TkvCustomCalendar::SetHotRegion(Byte value) {
    if (value == FHotRegion) return;
    const auto regionRect = [this](Byte region) { return region == 1 ? FMonthTextRect : FYearTextRect; };
    if (FHotRegion != 0) InvalidateArea(regionRect(FHotRegion), false);
    if (value != 0) InvalidateArea(regionRect(value), false);
    if (FHotRegion == 0) FSavedCursor = Screen->Cursor();
    if (value == 0) Screen->SetCursor(FSavedCursor);
    FHotRegion = value;
}

void TkvCustomCalendar::DoMouseEnter(TControl* control) {
    TkvControl::DoMouseEnter(control);
    UpdateHotRegion();
    BeginMouseTracking(this, {0, 0, Width(), Height()}, this);
}

void TkvCustomCalendar::DoMouseLeave(TControl* control) {
    TkvControl::DoMouseLeave(control);
    UpdateHotRegion();
    RemoveMouseTrackingControl(this);
}

void TkvCustomCalendar::MouseLeft() {
    UpdateHotRegion();
    RemoveMouseTrackingControl(this);
}

// --- Framework ---

bool TkvCustomCalendar::IsNativeStyle() const { return FTodayBtn->LookAndFeel()->NativeStyle() && ThemesAvailable(); }

void TkvCustomCalendar::InitScrollBars() {
    TkvControl::InitScrollBars();
    for (TControl* child :
         std::initializer_list<TControl*>{FClearBtn, FOkBtn, FNowBtn, FTodayBtn, FClockFace, FTimeEditor})
        child->SetParent(this);
    NotifyFontListeners();
}

void TkvCustomCalendar::NotifyFontListeners() {
    TkvControl::NotifyFontListeners();
    Recalculate();
}

// --- Keys and mouse ---

void TkvCustomCalendar::KeyDown(Word& key, TShiftState shift) {
    // Moving from no selection starts at today.
    const TDateTime from = FSelectedDate == NullDate ? Date() : FSelectedDate;
    Word year, month, day;
    DecodeDate(from, year, month, day);
    const bool ctrlAlone = (shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt))) == ShiftBit(ssCtrl);
    const bool altAlone = (shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt))) == ShiftBit(ssAlt);
    TDateTime to = from;
    switch (key) {
        case VK_PRIOR:
        case VK_NEXT: {
            ShiftMonth(year, month, key == VK_PRIOR ? -1 : 1);
            TDateTime shifted;
            if (TryEncodeDate(year, month, Word(ClampDayOfMonth(year, month, day)), shifted))
                to = shifted + (from - std::trunc(from));
            break;
        }
        case VK_HOME:
            to = ctrlAlone ? from - (day - 1) : from - GetColumnOf(from);
            break;
        case VK_END:
            to = ctrlAlone ? from + (DaysInMonthOf(year, month) - day) : from + (6 - GetColumnOf(from));
            break;
        case VK_LEFT:
            to = from - 1;
            break;
        case VK_RIGHT:
            to = from + 1;
            break;
        case VK_UP:
            if (!altAlone) to = from - 7;
            break;
        case VK_DOWN:
            if (!altAlone) to = from + 7;
            break;
    }
    to = ClampToCalendarDays(to);
    if (to != from) SetSelectedDate(to);
    TkvControl::KeyDown(key, shift);
}

void TkvCustomCalendar::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvControl::MouseDown(button, shift, x, y);
    UpdateHotRegion();
    if (button != mbLeft) return;
    const TPoint p{x, y};
    const TDateTime date = GetDateAtPos(p);
    if (date != NullDate) return SetSelectedDate(date);
    for (Integer i = 0; i < FArrowCount; ++i) {
        if (PointInRect(FArrowRects[i], p)) {
            ArrowAction(i);
            FRepeatTimer->SetEnabled(true);
            return;
        }
    }
    if (PointInRect(TitleTextRect(FMonthTextRect), p)) FMonthList->PopupForCalendar();
}

void TkvCustomCalendar::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvControl::MouseMove(shift, x, y);
    UpdateHotRegion();
    BeginMouseTracking(this, {0, 0, Width(), Height()}, this);
    if (FRepeatTimer->Enabled() || !(shift & ShiftBit(ssLeft))) return;
    const TDateTime date = GetDateAtPos({x, y});
    if (date != NullDate) SelectWithoutMonthChange(date);
}

void TkvCustomCalendar::SelectWithoutMonthChange(TDateTime date) {
    if (date == FSelectedDate) return;
    FSelectedDate = date;
    InvalidateCells();
}

void TkvCustomCalendar::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvControl::MouseUp(button, shift, x, y);
    UpdateHotRegion();
    if (FRepeatTimer->Enabled()) {
        FRepeatTimer->SetEnabled(false);
        return;
    }
    const TPoint p{x, y};
    if (FKind != ckDate || !PointInRect(ClientRect(), p)) return;
    if (PointInRect(TitleTextRect(FMonthTextRect), p) || PointInRect(TitleTextRect(FYearTextRect), p)) return;
    const TDateTime date = GetDateAtPos(p);
    FinishSelection();
    if (date != NullDate) DoDateSelected();
}

void TkvCustomCalendar::DblClick() {
    TkvControl::DblClick();
    if (FKind != ckDateTime) return;
    const TDateTime date = GetDateAtPos(ScreenToClient(CursorPosition()));
    if (date == NullDate) return;
    SetSelectedDate(date);
    FinishSelection();
    DoDateSelected();
}

bool TkvCustomCalendar::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (FMonthList->Visible()) return false;
    const TPoint p = ScreenToClient(mousePos);
    const bool up = wheelDelta > 0;
    if (PointInRect(TitleTextRect(FMonthTextRect), p))
        ArrowAction(up ? 0 : 1);
    else if (PointInRect(TitleTextRect(FYearTextRect), p))
        ArrowAction(up ? 2 : 3);
    else
        return false;
    return true;
}

// --- Painting ---

void TkvCustomCalendar::Paint() {
    TkvCanvas* canvas = kvCanvas();
    canvas->SetFont(Font());
    if (FKind == ckDateTime) PaintDateTimeTitle(canvas);
    PaintTitle(canvas);
    PaintWeekDayBar(canvas);
    PaintDays(canvas);
    PaintButtonArea(canvas);
    if (FKind == ckDateTime) {
        const Integer x = FDayGridRect.right + FColumnWidth / 2;
        const TRect line{x, FDayGridRect.top, x + 1, FTimeEditor->Top() + FTimeEditor->Height()};
        FillAndExclude(canvas, line, clBtnShadow);
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(Color());
    canvas->FillRect(ClientRect());
}

void TkvCustomCalendar::PaintDateTimeTitle(TkvCanvas* canvas) {
    TRect r{0, 0, Width(), FTitleHeight - 1};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(clBtnFace);
    canvas->FillRect(r);
    if (FFlatLook) {
        HorizontalLine(canvas, r.left, r.right, r.bottom - 1, clBtnText);
    } else {
        r = InflatedRect(r, -1, -1);
        canvas->DrawBevel(r, false, false);
    }
    canvas->Font()->SetColor(clBtnText);
    canvas->Brush()->SetStyle(bsClear);
    const String text =
        FSelectedDate == NullDate ? String() : DateTimeToStr(FSelectedDate + ClockTimeSigned(FSelectedDate));
    canvas->DrawTextInRect(text, r, kvtfCenterX | kvtfCenterY | kvtfSingleLine);
    canvas->ExcludeClipArea(FDateTimeTitleRect);
}

void TkvCustomCalendar::PaintTitle(TkvCanvas* canvas) {
    for (Integer i = 0; i < FArrowCount; ++i) {
        TRect r = FArrowRects[i];
        if (FFlatLook && FKind == ckDate) {
            HorizontalLine(canvas, r.left, r.right, r.top, clBtnFace);
            ++r.top;
        }
        HorizontalLine(canvas, r.left, r.right, r.bottom - 1, clBtnFace);
        --r.bottom;
        const TkvArrowDirection direction = (i == 0 || i == 2) ? arLeft : arRight;
        TkvUltraFlatLookAndFeelPainter::Instance()->PaintArrowButton(canvas, r, kvbsDefault, direction, true);
        canvas->ExcludeClipArea(FArrowRects[i]);
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(clBtnFace);
    canvas->FillRect(FTitleRect);
    Word year, month, day;
    DecodeDate(FMonthStart, year, month, day);
    const String monthName = FormatSettings().LongMonthNames[month - 1];
    const String yearText = std::to_string(year);
    const auto drawText = [&](const String& text, const TRect& r, Byte region) {
        canvas->Font()->SetColor(FHotRegion == region ? GetHotLightColor() : clBtnText);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawTextInRect(text, TitleTextRect(r), kvtfCenterX | kvtfCenterY | kvtfSingleLine);
    };
    if (FArrowsForYear) {
        drawText(monthName, FMonthTextRect, 1);
        drawText(yearText, FYearTextRect, 2);
    } else {
        drawText(monthName + " " + yearText, FMonthTextRect, 1);
    }
    if (!FFlatLook)
        canvas->DrawBevel(FTitleRect, false, false);
    else if (FKind == ckDateTime)
        canvas->FrameRect(FTitleRect, clBtnShadow);
    else
        HorizontalLine(canvas, FTitleRect.left, FTitleRect.right, FTitleRect.bottom - 1, clBtnText);
    canvas->ExcludeClipArea(FTitleRect);
}

void TkvCustomCalendar::PaintWeekDayBar(TkvCanvas* canvas) {
    const Integer top = FDayGridRect.top, barBottom = top + FWeekDayBarHeight - 2;
    const Integer left = FDayGridRect.left + FSideMargin, right = FDayGridRect.right - FSideMargin;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(Color());
    canvas->FillRect({FDayGridRect.left, top, FDayGridRect.right, barBottom});
    const BYTE charset = BYTE(GetTextCharset(canvas->Handle()));
    const Byte firstWeekDay = GetFormatController().FirstWeekDay();
    canvas->Font()->SetColor(clBtnText);
    canvas->Brush()->SetStyle(bsClear);
    for (Integer c = 0; c < 7; ++c) {
        const String& name = FormatSettings().ShortDayNames[(firstWeekDay + c) % 7];
        const TRect cell{left + c * FColumnWidth, top, left + (c + 1) * FColumnWidth - 3, barBottom};
        canvas->DrawTextInRect(DayInitial(name, charset), cell, kvtfRight | kvtfCenterY | kvtfSingleLine);
    }
    HorizontalLine(canvas, left, right, barBottom, clBtnShadow);
    HorizontalLine(canvas, left, right, barBottom + 1, clWindow);
    canvas->ExcludeClipArea({FDayGridRect.left, top, FDayGridRect.right, barBottom});
    canvas->ExcludeClipArea({left, barBottom, right, barBottom + 2});
}

void TkvCustomCalendar::PaintDays(TkvCanvas* canvas) {
    const TDateTime today = Date();
    const TDateTime first = GetFirstVisibleDate();
    Word year, month, day;
    DecodeDate(FMonthStart, year, month, day);
    const Word shownMonth = month;
    for (Integer index = 0; index < 42; ++index) {
        const TDateTime date = first + index;
        TRect cell = DayCellRect(date);
        if (!IsCalendarDay(date)) {
            // Days before year 1 or after 9999 are left blank.
            canvas->Brush()->SetStyle(bsSolid);
            canvas->SetBrushColor(Color());
            canvas->FillRect(cell);
            continue;
        }
        const bool selected = date == FSelectedDate || (FSelectedDate == NullDate && date == today);
        DecodeDate(date, year, month, day);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->SetBrushColor(selected ? clHighlight : Color());
        canvas->FillRect(cell);
        if (date == today) {
            canvas->FrameRect(cell, kTodayFrameColor);
            cell = InflatedRect(cell, -1, -1);
        }
        canvas->Font()->SetColor(selected ? clHighlightText : month == shownMonth ? clWindowText : clGrayText);
        canvas->Brush()->SetStyle(bsClear);
        const TRect text{cell.left, cell.top, cell.right - 3, cell.bottom};
        canvas->DrawTextInRect(std::to_string(day), text, kvtfRight | kvtfCenterY | kvtfSingleLine);
    }
    canvas->ExcludeClipArea(CellArea());
}

void TkvCustomCalendar::PaintButtonArea(TkvCanvas* canvas) {
    if (FKind == ckDate) {
        if (ButtonAreaShown()) {
            const Integer y = Height() - FButtonAreaHeight - 1;
            FillAndExclude(canvas, {FSideMargin, y, FGridAreaWidth - FSideMargin, y + 1}, clBtnShadow);
        }
        return;
    }
    TRect r{0, Height() - FButtonAreaHeight, Width(), Height()};
    FillAndExclude(canvas, {r.left, r.top, r.right, r.top + 1}, clBtnText);
    ++r.top;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(Color());
    canvas->FillRect(r);
    if (!FFlatLook) canvas->DrawBevel(r, false, false);
    canvas->ExcludeClipArea(r);
}

void StartKvCalendar() { RegisterClasses({TkvClock::StaticClass()}); }

void FinishKvCalendar() { UnRegisterClass(TkvClock::StaticClass()); }
