// GridCellEditor.h - what the editing engine asks of the editor of a special editor type (any type but
// the default editor's): place, load and show it over the cell, and hand its value back and hide it.
// The editor wrappers implement it for their controls and the grid keeps one per type; a type without
// one is edited in the default editor.
#pragma once

#include "grid/model/GridTypes.h"
#include "platform/ui/Controls.h"

class TLxStringGrid;

class TGridCellEditor {
public:
    virtual ~TGridCellEditor() = default;
    // The per-type part of showing: cell is the cell's merged rectangle, color and font its draw colours.
    // Returns the control that becomes the active editor control (nullptr: none).
    virtual TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                           TColor color, TFont* font) = 0;
    // The per-type part of hiding: a changed value is handed to the grid's edit session (HandEditedValue),
    // which validates it and writes it into its cell; the control is hidden.
    virtual void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) = 0;
    // Whether the character that started the edit is posted to the editor as its first key.
    virtual bool TakesPendingKey(TEditorType type) const = 0;
    // Shows a value handed back to the open editor, in the form it writes into a cell (a wide text encoded):
    // the refused value the user left it with. It is shown as the user's change, not as the cell's text.
    virtual void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) = 0;
};
