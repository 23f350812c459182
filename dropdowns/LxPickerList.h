// LxPickerList.h - what the image, colour and detail pickers share about the item selector in their popup:
// moving its selection from the keyboard without closing the popup, page moves by the visible item count,
// the 500 ms type-ahead over the captions, and the wheel's hot and selection moves.
#pragma once

#include "dropdowns/LxItemSelector.h"
#include "platform/ui/Timer.h"

class TLxCustomDropDown;

// The picker's side of the list keys: its own entries and moves, used while the popup is up.
class IPickerEntries {
public:
    virtual Integer EntryCount() const = 0;
    // Refills the list from the entries.
    virtual void PrepareList() = 0;
    virtual void SelectFirst() = 0;
    virtual void SelectLast() = 0;
    virtual void SelectNext() = 0;
    virtual void SelectPrevious() = 0;

protected:
    ~IPickerEntries() = default;
};

// How a picker's list keys differ: the step of Up and Down in the open list, and whether Home and End move
// the picker's entry while the popup is up (always, or only without the editor).
struct TListKeyRules {
    bool StepByColumns = true;
    bool HomeEndOnlyWithoutEditor = false;
};

class TPickerList {
public:
    // owner owns the type-ahead timer.
    explicit TPickerList(TComponent* owner);

    TLxCustomItemSelector* List = nullptr;  // the picker's, owned by it
    // Set while the picker moves the list itself: a selection then does not close the popup.
    bool KeyboardSelecting = false;
    const String& TypeAheadText() const { return FTypeAheadText; }

    // The list's selection, -1 without a list.
    Integer Position() const { return List ? List->GetItemIndex() : -1; }
    Integer Count() const { return List ? List->Items()->Count() : 0; }
    // Selects target (scrolled into view) as a keyboard move; a target outside the list is ignored.
    void MoveTo(Integer target);
    // The position moved by delta, or the first item when nothing is selected.
    void MoveBy(Integer delta);
    // By the visible item count, clamped to the list; nothing when no item is visible.
    void PageUp();
    void PageDown();
    // Runs one of the list's own moves (SelectNext, ...) as a keyboard move.
    void Run(void (TLxCustomItemSelector::*move)());
    // Page Up/Down, End, Home, Left, Right, Up and Down on the list (popup down) or the picker's entries (popup
    // up), any other key without Ctrl as type-ahead. Answers whether the key moved the list in the open popup.
    bool HandleKey(Word key,
                   bool droppedDown,
                   bool editorEnabled,
                   Integer columns,
                   const TListKeyRules& rules,
                   IPickerEntries& entries);
    // Appends the key's code as a character and looks the text up among the captions; the text is forgotten
    // 500 ms after the last key. Only keys of characters (space, digits, letters) take part: Escape or Shift
    // must not spoil the next search.
    void TypeAhead(Word key);

private:
    void TypeAheadExpired(TObject*);

    TTimer* FTimer;  // owned by the picker
    String FTypeAheadText;
};

// The sizing the list pickers share: the list at listSize unless DropDownWidth (DropDownHeight) is set, the
// base's sizing, and room for the list's vertical bar when its items are higher than the popup leaves it.
void SizeListPopup(TLxCustomDropDown* picker, TLxCustomItemSelector* list, TSize listSize);
