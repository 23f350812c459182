// ToolTipsWindowGx.cpp - the hint window that takes its font from the hint data.
#include "dbgrid/tools/ToolTipsWindowGx.h"

HX_COMPONENT_IMPL(TToolTipsWindow)

RECT TToolTipsWindow::CalcHintRect(Integer maxWidth, const String& text, void* data) {
    if (data) {
        Canvas()->Font()->Assign(static_cast<TFont*>(data));
        Font()->Assign(static_cast<TFont*>(data));
        Font()->SetColor(clInfoText);
    }
    return THintWindow::CalcHintRect(maxWidth, text, data);
}

void TToolTipsWindow::ActivateHintData(RECT rect, const String& text, void* data) {
    if (data) Font()->Assign(static_cast<TFont*>(data));
    THintWindow::ActivateHintData(rect, text, data);
}
