// GridEditorCoupling.h - what every editor control of the grid's editor types shares: the owning grid
// (any other owner is refused), the write-and-validate step before a key leaves the cell, the keys the
// editor claims from the dialog manager, the caret placed under a click that opened the editor, and the
// placing of the control on the edited cell.
#pragma once

#include "grid/model/LxGrid.h"

class TGridEditorCoupling {
public:
    // Raises EInvalidCast when owner is not a string grid.
    explicit TGridEditorCoupling(TComponent* owner);
    TLxStringGrid* Grid() const { return FGrid; }

    // Hands the edit session the editor's value (what the editor shows as text, and the value in the form
    // the cell takes), which it validates and writes into its cell; unchanged since the editor showed, the
    // value is the cell's own raw text. False: refused (the editor stays open).
    bool WriteAndValidate(const String& text, const String& value);
    bool WriteAndValidate(const String& text) { return WriteAndValidate(text, text); }
    void FocusGrid();
    // Leaves by Tab as the grid's own Tab does (goTabs), backward with Shift.
    void TabLeave(TShiftState shift);
    bool AdvancesOnEnter() const;
    // Reopens the editor on the (new) current cell when the grid advances and edits on Enter.
    void ReopenAfterAdvance();

    // Which keys an editor adds to its base control's answer to CM_WANTSPECIALKEY.
    enum TTabClaim { tcNone, tcGoTabs, tcGrid };
    void ClaimKeys(TMessage& message, bool enterEscape, TTabClaim tab) const;
    bool GoTabs() const;

    // The character under the mouse becomes the caret when a click opened the editor (edit is the window
    // that holds the text).
    void TakeCaretRequest(TWinControl* control, HWND edit);
    // Places control on the cell rectangle less one pixel each way, enables, colours and shows it.
    static void Place(TWinControl* control, const RECT& cell, TColor color);
    static void FocusControl(TWinControl* control);

    // The editor's value as shown on the cell (what stands for it, and its text); an editor left with the
    // same value writes nothing back, and its unchanged text hands on the cell's own raw text, so a cell it
    // cannot show whole keeps its text.
    void NoteShown(const String& value, const String& text);
    bool Changed(const String& value) const { return value != FShown; }
    const String& Shown() const { return FShown; }
    bool TextChanged(const String& text) const { return text != FShownText; }

private:
    TLxStringGrid* FGrid;
    String FShown;
    String FShownText;
    String FShownRaw;
};

// A cell's text read as a date and time for one edit: the same text read again (Escape, the reload after
// Enter) gives the same value, where a text that is no date reads as the current time, which moves on
// meanwhile and would stand for a change the user never made.
class TCellDateReading {
public:
    // A new edit reads afresh.
    void Forget() { FKnown = false; }
    template <class Parse>
    TDateTime Read(const String& text, Parse parse) {
        if (!FKnown || text != FText) {
            FValue = parse(text);
            FText = text;
            FKnown = true;
        }
        return FValue;
    }

private:
    bool FKnown = false;
    String FText;
    TDateTime FValue = 0;
};

bool KeyIn(Word key, std::initializer_list<Word> keys);
