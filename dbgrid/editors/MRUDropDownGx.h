// MRUDropDownGx.h - the drop-down of an editor's most-recently-used texts: a TMRUListboxGx filled with
// the texts that start with the editor's text, placed under the editor's text rectangle, with the keys
// that reach it while it is open. The data-aware edit and the grid's in-place editor share it.
#pragma once

#include <memory>

#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/MRUListGx.h"

class TMRUDropDownGx {
public:
    // editor: the control whose texts are offered (keeps the focus; the box is made on first use).
    explicit TMRUDropDownGx(TWinControl* editor) : FEditor(editor) {}
    ~TMRUDropDownGx();

    bool IsOpen() const { return FOpen; }
    TMRUListboxGx* Box() const { return FBox.get(); }
    // Fills the box with the list's texts that start with text; with none the list is asked to close.
    // screenRect: the editor's text rectangle on the screen; minWidth: the list's own width when larger.
    void Open(TMRUListGx* list, const String& text, const RECT& screenRect, Integer minWidth);
    // Hides the box; chosen gets the selected text when accepting and an item is selected.
    bool Close(bool accept, String& chosen);
    // While open: Page Up/Down, Up/Down without Alt, Ctrl+Home/End go to the box (true); Enter and Esc
    // set closeNow (accepting on Enter).
    bool RouteKey(const TMessage& message, bool& closeNow, bool& accept);
    // The window that has the focus or sent a cancel mode belongs to the box.
    bool Owns(HWND window) const;

private:
    void BoxResized(TObject* sender);

    TWinControl* FEditor;
    std::unique_ptr<TMRUListboxGx> FBox;
    TMRUListGx* FList = nullptr;  // the list the box was last filled from; not owned
    bool FOpen = false;
};

// Whether the key of a key message with the given modifiers goes to an open drop-down list.
bool IsListNavigationKey(Word key, TShiftState shift);
// The modifiers of a key message: Shift and Ctrl from the keyboard, Alt from the message's context bit.
TShiftState KeyMessageShift(const TMessage& message);
