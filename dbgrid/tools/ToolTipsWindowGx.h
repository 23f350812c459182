// ToolTipsWindowGx.h - TToolTipsWindow, the hint window of texts cut off in an editor or a grid cell: it
// measures and draws the hint in the font handed over as the hint's data.
#pragma once

#include "platform/ui/HintWindow.h"

class TToolTipsWindow : public THintWindow {
    HX_CLASS(TToolTipsWindow, THintWindow)
public:
    explicit TToolTipsWindow(TComponent* owner) : THintWindow(owner) {}
    RECT CalcHintRect(Integer maxWidth, const String& text, void* data) override;
    void ActivateHintData(RECT rect, const String& text, void* data) override;
};
