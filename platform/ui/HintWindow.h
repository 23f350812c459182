// HintWindow.h - THintWindow, the small pop-up that shows a control's hint. The application decides when
// to show and hide it (Application.cpp); descendants may draw it differently.
#pragma once

#include "platform/ui/WinControl.h"

class THintWindow : public TCustomControl {
    HX_CLASS(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}

    // The window rectangle (at 0,0) that fits text within maxWidth pixels.
    virtual RECT CalcHintRect(Integer maxWidth, const String& text, void* data);
    // Shows text in rect (screen coordinates) without taking the activation.
    virtual void ActivateHint(RECT rect, const String& text);
    virtual void ActivateHintData(RECT rect, const String& text, void* data) { ActivateHint(rect, text); }
    void ReleaseHandle() { DestroyHandle(); }

protected:
    void CreateParams(TCreateParams& params) override;
    bool ShouldBeShowing() const override { return false; }
    void Paint() override;
};
