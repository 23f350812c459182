// ArrowWindow.h - TArrowWindow, a small borderless pop-up in the shape of an arrow: the grid shows them at the
// target of a column or row move and at the place where dragged data would be dropped.
#pragma once

#include "platform/ui/ExtCtrls.h"

class TArrowWindow : public TCustomPanel {
    HX_CLASS(TArrowWindow, TCustomPanel)
public:
    enum : Byte { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };
    static constexpr Integer kSize = 11;
    // Owner and parent: the grid; hidden until shown.
    TArrowWindow(TWinControl* grid, Byte dir);
    static void Describe(TClassInfoBuilder&) {}

    Byte Dir() const { return FDir; }
    // Shows the arrow with its top-left corner at a screen point, on top, without taking the activation.
    void ShowAt(Integer left, Integer top);
    void Hide();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    Byte FDir;
};
