// InplaceFilterEditGx.h - TInplaceFilterEditGx, the combo box the grid moves from filter cell to filter
// cell: its text sits one pixel lower than a combo box's, and it can show a condition text that stands
// for key values.
#pragma once

#include "dbgrid/editors/DBComboBoxGx.h"

class TInplaceFilterEditGx : public TDBComboBoxGx {
    HX_CLASS(TInplaceFilterEditGx, TDBComboBoxGx)
public:
    explicit TInplaceFilterEditGx(TComponent* owner) : TDBComboBoxGx(owner) {}
    // Takes the value as a plain edit would, then shows text in its place.
    void SetKeyAndText(const Variant& value, const String& text);

protected:
    RECT ComputeEditRect() override;
};
