// ControlCanvas.h - the canvas of a control. While the control paints, it draws on the paint context it is
// handed (TCanvasPaintScope); anywhere else it takes the control's own device context on first use - for a
// control without a window, the parent's, moved to the control's place and clipped to it - and gives it
// back on FreeHandle, at the next paint, or when it goes.
#pragma once

#include "platform/ui/Canvas.h"

class TControl;

class TControlCanvas : public TCanvas {
    HX_CLASS(TControlCanvas, TCanvas)
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    // Gives back the device context taken by CreateHandle, if any.
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TControl* FControl;            // the owner of this canvas
    HWND FWindow = nullptr;        // whose device context FDeviceContext is
    HDC FDeviceContext = nullptr;  // taken by CreateHandle, released by FreeHandle
};

// Hands a control canvas the paint context for one paint: locked, the context selected, and both undone
// when the scope ends, also when the paint raises.
class TCanvasPaintScope {
public:
    TCanvasPaintScope(TControlCanvas* canvas, HDC dc);
    ~TCanvasPaintScope();
    TCanvasPaintScope(const TCanvasPaintScope&) = delete;
    TCanvasPaintScope& operator=(const TCanvasPaintScope&) = delete;

private:
    TControlCanvas* FCanvas;
};
