// InplaceFilterEditGx.cpp - the filter row's editor.
#include "dbgrid/editors/InplaceFilterEditGx.h"

HX_COMPONENT_IMPL(TInplaceFilterEditGx)

void TInplaceFilterEditGx::SetKeyAndText(const Variant& value, const String& text) {
    TCustomDBEditGx::PutValue(value);
    SetEditText(text);
}

RECT TInplaceFilterEditGx::ComputeEditRect() {
    RECT rect = TDBComboBoxGx::ComputeEditRect();
    OffsetRect(&rect, 0, 1);
    return rect;
}
