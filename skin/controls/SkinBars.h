// SkinBars.h - strip-like controls drawn wholly from skin images: the class library's status bar, tab
// control windows (the common-controls tab control, also inside page controls) and tab sets (tabs below a
// page). They paint after the control has painted (the tab set also before).
#pragma once

#include <memory>

#include "platform/ui/Bitmap.h"
#include "skin/controls/WinSubClass.h"

class TSkinUpDown;

class TSkinStatusBar : public TSkinControl {
    HX_CLASS(TSkinStatusBar, TSkinControl)
public:
    explicit TSkinStatusBar(TComponent* owner) : TSkinControl(owner) {}
    void Paint(HDC dc, const TRect& rect) override;

private:
    // A panel's frame by its bevel: 1 lowered, 2 raised, 3 none.
    void FramePanel(HDC dc, const TRect& rect, Integer frame);
};

enum TTabOrientation : Byte { toTop, toBottom, toLeft, toRight };

class TSkinTab : public TSkinControl {
    HX_CLASS(TSkinTab, TSkinControl)
public:
    explicit TSkinTab(TComponent* owner);
    ~TSkinTab() override;
    void AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) override;
    void Paint(HDC dc, const TRect& rect) override;
    void Refresh() override;
    TTabOrientation Orientation() const { return FOrientation; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void PrepareImages();
    void FindUpDown();

    TTabOrientation FOrientation = toTop;
    std::unique_ptr<TBitmap> FTabImage, FBorderImage, FWork;
    TSkinUpDown* FUpDown = nullptr;  // owned by the same owner
};

class TSkinTab31 : public TSkinControl {
    HX_CLASS(TSkinTab31, TSkinControl)
public:
    explicit TSkinTab31(TComponent* owner);
    ~TSkinTab31() override;
    void AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) override;
    bool BeforeMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TBitmap> FTabImage;  // the [Tabs] image upside down
    TSkinUpDown* FUpDown = nullptr;      // owned by the same owner
};
