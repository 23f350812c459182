// HTMLControlEditors.h - the editors of the form controls in a cell's mini-HTML text: TControlEdit for the
// EDIT, PASSWORD and MASK controls and TControlCombo for COMBO. The grid opens one over the control and
// writes its value back into the control's VALUE when the editor is left.
#pragma once

#include "celltext/editors/lsgcombo.h"
#include "platform/ui/Mask.h"

// Enter ends the edit and focuses the grid; Tab ends it and moves on to the next control of the cell (or
// advances the edit with Navigation.AdvanceAuto).
class TControlEdit : public TMaskEdit {
    HX_CLASS(TControlEdit, TMaskEdit)
public:
    explicit TControlEdit(TComponent* owner) : TMaskEdit(owner) {}

protected:
    void KeyPress(char& key) override;
    void WndProc(TMessage& message) override;
};

class TControlCombo : public TLSGComboBox {
    HX_CLASS(TControlCombo, TLSGComboBox)
public:
    explicit TControlCombo(TComponent* owner) : TLSGComboBox(owner) {}

protected:
    void KeyPress(char& key) override;
    void WndProc(TMessage& message) override;
};
