// GridDatePickers.cpp - the date and time editors: loading a cell's date, key routing, the calendar's
// styles and the move to the next date part after a typed digit.
#include "grid/editors/GridDatePickers.h"

#include "grid/model/DodAdu.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"

UINT DTPShiftFocusMessage() {
    static const UINT message = RegisterWindowMessageW(L"DTPShiftFocus");
    return message;
}

namespace {

TDateTime ParsedOrNow(const String& text, bool (*parse)(const String&, TDateTime&)) {
    TDateTime value = 0;
    return !text.empty() && parse(text, value) ? value : Now();
}

bool ParseDateTime(const String& text, TDateTime& value) {
    try {
        value = StrToDateTime(text);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool EndsWithEither(const String& format, char a, char b) {
    return !format.empty() && (format.back() == a || format.back() == b);
}

}  // namespace

// ---------------------------------------------------------------- TGridDatePicker

HX_CLASS_IMPL(TGridDatePicker)

TGridDatePicker::TGridDatePicker(TComponent* owner) : TDateTimePicker(owner), FCoupling(owner) {
    OnDropDown = TNotifyEvent::Of<&TGridDatePicker::CalendarDropDown>(this);
    OnCloseUp = TNotifyEvent::Of<&TGridDatePicker::CalendarCloseUp>(this);
}

void TGridDatePicker::ReadCell(const String& text) {
    const TDateTime value = FCellDate.Read(text, [this](const String& cell) { return ParseCell(cell); });
    if (Kind() == dtkTime)
        SetTime(value);
    else
        SetDateTime(Clamped(value));  // a day past an end of the range onto that end
}

TDateTime TGridDatePicker::ParseCell(const String& text) {
    if (Kind() == dtkTime) return ParsedOrNow(text, TryStrToTime);
    TLxStringGrid* grid = Grid();
    TDateTime date = Now();
    if (!text.empty() && grid->OnCustomStrToDate)
        grid->OnCustomStrToDate(grid, text, date);
    else if (!text.empty() && !ParseDateTime(text, date))
        date = Now();
    return date;
}

TControl* TGridDatePicker::Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row,
                                const RECT& cell, TColor color, TFont* font) {
    SetParent(grid);
    SetKind(type == edTimeEdit ? dtkTime : dtkDate);
    if (type != edTimeEdit) SetDateMode(type == edDateEditUpDown ? dmUpDown : dmComboBox);
    FCellDate.Forget();
    ReadCell(grid->CellEditText(realCol, row));
    grid->GetEditorProp(realCol, row, this);
    TGridEditorCoupling::Place(this, cell, color);
    TGridEditorCoupling::FocusControl(this);
    FCoupling.NoteShown(CellText(), Text());
    if (type != edTimeEdit && grid->MouseActions()->DirectDateDrop && HandleAllocated())
        SendMessageW(Handle(), WM_KEYDOWN, VK_F4, 0);
    return this;
}

String TGridDatePicker::CellText() { return Checked() ? Text() : String(); }

void TGridDatePicker::Hide(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row) {
    if (FCoupling.Changed(CellText())) grid->HandEditedValue(CellText());
    SetEnabled(false);
    TControl::Hide();
    if (HandleAllocated())
        if (HWND calendar = HWND(SendMessageW(Handle(), DTM_GETMONTHCAL, 0, 0))) ShowWindow(calendar, SW_HIDE);
}

void TGridDatePicker::KeyDown(Word& key, TShiftState shift) {
    if (!KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END})) {
        TDateTimePicker::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = Grid();
    // The cell read as the picker read it when it showed.
    auto readCellAgain = [&] { ReadCell(grid->CellEditText(grid->RealCurrentCol(), grid->CurrentRow())); };
    if (key == VK_ESCAPE) readCellAgain();
    if (key == VK_RETURN || (key == VK_TAB && grid->TabValidates())) {
        if (!FCoupling.WriteAndValidate(Text())) {
            Invalidate();
            key = 0;
            return;
        }
        readCellAgain();
        if (key == VK_TAB && FCoupling.GoTabs()) {
            FCoupling.TabLeave(shift);
            key = 0;
            return;
        }
        if (key == VK_TAB) PostMessageW(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (key == VK_RETURN && FCoupling.AdvancesOnEnter()) {
        grid->CommitEdit();
        FCoupling.FocusGrid();
        grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, true, false, true);
        key = 0;
        return;
    }
    // While the calendar shows the key stays with the picker.
    if (!FDroppedDown) grid->EditorNavigationKey(key, shift);
}

void TGridDatePicker::KeyPress(char& key) {
    TDateTimePicker::KeyPress(key);
    TLxStringGrid* grid = Grid();
    if (grid->OnKeyPress) grid->OnKeyPress(grid, key);
}

void TGridDatePicker::CalendarDropDown(TObject*) {
    FDroppedDown = true;
    HWND calendar = HandleAllocated() ? HWND(SendMessageW(Handle(), DTM_GETMONTHCAL, 0, 0)) : nullptr;
    if (calendar) {
        LONG style = GetWindowLongW(calendar, GWL_STYLE);
        if (!ShowToday) style |= MCS_NOTODAY;
        if (!ShowTodayCircle) style |= MCS_NOTODAYCIRCLE;
        if (Weeknumbers) style |= MCS_WEEKNUMBERS;
        SetWindowLongW(calendar, GWL_STYLE, style);
        RECT size{};
        SendMessageW(calendar, MCM_GETMINREQRECT, 0, LPARAM(&size));
        SetWindowPos(calendar, nullptr, 0, 0, size.right - size.left + 2, size.bottom - size.top + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TLxStringGrid* grid = Grid();
    if (grid->OnDatePickerDropDown) grid->OnDatePickerDropDown(grid);
}

// After a digit: the input moves on to the next part when the typed part changed and is not the last.
void TGridDatePicker::ShiftFocus() {
    SYSTEMTIME now{};
    if (!HandleAllocated() || SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, LPARAM(&now)) != GDT_VALID) return;
    const SYSTEMTIME& was = FBeforeDigit;
    bool move;
    if (Kind() == dtkTime) {
        move = now.wHour != was.wHour || now.wMinute != was.wMinute || now.wSecond != was.wSecond;
    } else if (!Format().empty()) {
        const bool day = now.wDay != was.wDay, month = now.wMonth != was.wMonth, year = now.wYear != was.wYear;
        move = (day || month || year) && !(day && EndsWithEither(Format(), 'D', 'd')) &&
               !(month && EndsWithEither(Format(), 'M', 'm')) && !(year && EndsWithEither(Format(), 'Y', 'y'));
    } else {
        move = now.wDay != was.wDay || now.wMonth != was.wMonth;
    }
    if (move) PostMessageW(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

void TGridDatePicker::PaintFrame() {
    HDC dc = GetWindowDC(Handle());
    RECT r;
    GetWindowRect(Handle(), &r);
    OffsetRect(&r, -r.left, -r.top);
    HBRUSH brush = CreateSolidBrush(ColorToRGB(clWindow));
    for (int i = 0; i < 2; ++i) {
        FrameRect(dc, &r, brush);
        InflateRect(&r, -1, -1);
    }
    DeleteObject(brush);
    ReleaseDC(Handle(), dc);
}

void TGridDatePicker::WndProc(TMessage& message) {
    if (message.Msg == DTPShiftFocusMessage()) {
        ShiftFocus();
        return;
    }
    if (message.Msg == WM_CHAR && message.WParam >= '0' && message.WParam <= '9' && HandleAllocated()) {
        SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, LPARAM(&FBeforeDigit));
        TDateTimePicker::WndProc(message);
        PostMessageW(Handle(), DTPShiftFocusMessage(), 0, 0);
        return;
    }
    TDateTimePicker::WndProc(message);
    if (message.Msg == WM_NCPAINT) PaintFrame();
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGrid);
}

void TGridDatePicker::DoExit() {
    Grid()->CommitEdit();
    TDateTimePicker::DoExit();
}

// ---------------------------------------------------------------- TGridDateTimePicker

HX_CLASS_IMPL(TGridDateTimePicker)

TGridDateTimePicker::TGridDateTimePicker(TComponent* owner) : TLxDateTimePicker(owner), FCoupling(owner) {}

TControl* TGridDateTimePicker::Show(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row,
                                    const RECT& cell, TColor color, TFont* font) {
    FStart = Clamped(ParsedOrNow(grid->CellEditText(realCol, row), ParseDateTime));
    SetKind(dkDateTime);
    SetBorderStyle(bsNone);
    SetDateTime(FStart);
    const Integer height = cell.bottom - cell.top - 1;
    TGridEditorCoupling::Place(this, cell, color);
    if (Height() < height) SetBounds(Left(), Top(), Width(), height);
    TGridEditorCoupling::FocusControl(this);
    FCoupling.NoteShown(CellText(), CellText());
    return this;
}

void TGridDateTimePicker::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    SetDateTime(Clamped(ParsedOrNow(value, ParseDateTime)));
}

String TGridDateTimePicker::CellText() {
    const TFormatSettings& format = FormatSettings();
    return Checked() ? FormatDateTime(format.ShortDateFormat + " " + format.ShortTimeFormat, GetDateTime()) : String();
}

void TGridDateTimePicker::Hide(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row) {
    if (FCoupling.Changed(CellText())) grid->HandEditedValue(CellText());
    SetEnabled(false);
    TControl::Hide();
}

void TGridDateTimePicker::KeyDown(Word& key, TShiftState shift) {
    TLxStringGrid* grid = Grid();
    if (key == VK_ESCAPE) {
        SetDateTime(FStart);
        grid->CancelEdit();
        FCoupling.FocusGrid();
        key = 0;
    } else if (key == VK_RETURN || (key == VK_TAB && grid->TabValidates())) {
        // Validated before the picker closes: a refused value stays in it for the user to mend.
        if (FCoupling.WriteAndValidate(CellText())) {
            if (key == VK_TAB) {
                FCoupling.TabLeave(shift);
            } else {
                grid->CommitEdit();
                FCoupling.FocusGrid();
                if (FCoupling.AdvancesOnEnter()) grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, true, false, true);
            }
        }
        key = 0;
    } else {
        TLxDateTimePicker::KeyDown(key, shift);
    }
}

void TGridDateTimePicker::DoExit() {
    Grid()->CommitEdit();
    TLxDateTimePicker::DoExit();
}
