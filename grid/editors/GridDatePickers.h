// GridDatePickers.h - the date and time editors of the grid's editor types: TGridDatePicker (the system's
// picker as a drop-down calendar, an up-down date or a time) and TGridDateTimePicker (date and time in one,
// on the drop-down library's picker). Typing a date part moves the input on to the next part.
#pragma once

#include "dropdowns/LxDateTimePicker.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/editors/GridEditorCoupling.h"
#include "platform/ui/DateTimeControls.h"

class TGridDatePicker : public TDateTimePicker, public TGridCellEditor {
    HX_CLASS(TGridDatePicker, TDateTimePicker)
public:
    explicit TGridDatePicker(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType type) const override { return type != edTimeEdit; }
    void ShowValue(TLxStringGrid*, TEditorType, const String& value) override { ReadCell(value); }

    bool Weeknumbers = false;
    bool ShowToday = true;
    bool ShowTodayCircle = true;
    bool CalendarShown() const { return FDroppedDown; }

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;
    void WndProc(TMessage& message) override;

private:
    // The text the picker writes into the cell.
    String CellText();
    // The cell's text as a date (or time); the current date and time when it is none. A date past an end of
    // the picker's range moves onto that end.
    void ReadCell(const String& text);
    TDateTime ParseCell(const String& text);
    void CalendarDropDown(TObject*);
    void CalendarCloseUp(TObject*) { FDroppedDown = false; }
    void ShiftFocus();
    void PaintFrame();

    TGridEditorCoupling FCoupling;
    TCellDateReading FCellDate;
    bool FDroppedDown = false;
    SYSTEMTIME FBeforeDigit{};
};

class TGridDateTimePicker : public TLxDateTimePicker, public TGridCellEditor {
    HX_CLASS(TGridDateTimePicker, TLxDateTimePicker)
public:
    explicit TGridDateTimePicker(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return false; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void DoExit() override;

private:
    // The text the picker writes into the cell.
    String CellText();
    TGridEditorCoupling FCoupling;
    TDateTime FStart = 0;  // the value the edit began with, for Escape
};

// The registered message a date picker posts to itself after a typed digit.
UINT DTPShiftFocusMessage();
