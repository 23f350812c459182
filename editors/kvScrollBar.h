// kvScrollBar.h - the library's own scroll bar window: the values and events of the class library's scroll
// bar, with the parts laid out, the mouse tracked (auto-repeat of line and page steps, hot tracking, thumb
// dragging) and every part drawn through the painter of the bar's own look and feel.
//
//   idle (spNone) --left press on an arrow or page part--> holding: one step at once, again after 400 ms,
//        then every 60 ms while the cursor stays on the part               [MouseDown, AutoRepeatTimerTick]
//   idle --left press on the thumb--> dragging: scTrack per new position     [MouseDown, MouseMove]
//   holding | dragging --release, WM_CANCELMODE, disabled, hidden, capture lost--> idle, one scEndScroll
//        (a drag reports scPosition first)                                   [CancelTracking]
#pragma once

#include <memory>

#include "editors/kvGraphics.h"
#include "editors/kvLookAndFeels.h"
#include "editors/kwThemeManager.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WinControl.h"

using TScrollBarInc = SmallInt;

class TkvScrollBar : public TCustomControl {
    HX_CLASS(TkvScrollBar, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TkvScrollBar(TComponent* owner);
    ~TkvScrollBar() override;
    static void Describe(TClassInfoBuilder& builder);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind value);
    Integer Min() const { return FMin; }
    void SetMin(Integer value) { SetScrollParams(value, FMax, FPosition, FPageSize, true); }
    Integer Max() const { return FMax; }
    void SetMax(Integer value) { SetScrollParams(FMin, value, FPosition, FPageSize, true); }
    Integer Position() const { return FPosition; }
    void SetPosition(Integer value) { SetScrollParams(FMin, FMax, value, FPageSize, true); }
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer value) { SetScrollParams(FMin, FMax, FPosition, value, true); }
    TScrollBarInc SmallChange() const { return FSmallChange; }
    void SetSmallChange(TScrollBarInc value) { FSmallChange = value; }
    TScrollBarInc LargeChange() const { return FLargeChange; }
    void SetLargeChange(TScrollBarInc value) { FLargeChange = value; }
    bool UnlimitedTracking() const { return FUnlimitedTracking; }
    void SetUnlimitedTracking(bool value) { FUnlimitedTracking = value; }
    TkvLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
    void SetLookAndFeel(TkvLookAndFeel* value) { FLookAndFeel->Assign(value); }

    // Range, page and position at once; EInvalidOperation "Scrollbar property out of range" when max is
    // below min or below the page (nothing changes). The position is clamped into the range.
    void SetScrollParams(Integer min, Integer max, Integer position, Integer pageSize, bool redraw);
    // One step as a user action makes it: the new position offered to OnScroll, then applied.
    void Scroll(TScrollCode code);
    void ScrollByPart(TkvScrollBarPart part);
    TkvLookAndFeelPainterClass CurrentPainter() const;
    TkvScrollBarPart PartAtPoint(TPoint p) const;
    TkvButtonState PartState(TkvScrollBarPart part) const;
    void CancelTracking();

    TkvScrollBarPart PressedPart() const { return FPressedPart; }
    TkvScrollBarPart HotPart() const { return FHotPart; }
    TRect LineUpRect() const { return FLineUpRect; }
    TRect LineDownRect() const { return FLineDownRect; }
    TRect ThumbRect() const { return FThumbRect; }
    TRect PageUpRect() const { return FPageUpRect; }
    TRect PageDownRect() const { return FPageDownRect; }
    Integer MinThumbLength() const { return FMinThumbLength; }
    TTimer* AutoRepeatTimer() const { return FAutoRepeatTimer.get(); }

    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    virtual void Change();
    virtual void DoScroll(TScrollCode code, Integer& scrollPos);
    virtual void MouseEnter(TControl* control);
    virtual void MouseLeave(TControl* control);

    void CMEnabledChanged(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMSysColorChange(TMessage& message);
    void CNScroll(TMessage& message);
    void CNCtlColorScrollBar(TMessage& message);
    void WMCancelMode(TMessage& message);
    void WMEraseBkgnd(TMessage& message);

private:
    void CalcArrowRects();
    void CalcThumbRect();
    void CalcPageRects();
    void CalcMinThumbLength();
    Integer PositionFromThumb() const;
    void LookAndFeelChanged(TkvLookAndFeel* sender, TkvLookAndFeelValues changed);
    void ThemeChanged();
    void AutoRepeatTimerTick(TObject* sender);
    bool Vertical() const { return FKind == sbVertical; }

    std::unique_ptr<TBitmap> FOffscreenBitmap;
    TkvScrollBarPart FPressedPart = spNone;
    TkvScrollBarPart FHotPart = spNone;
    std::unique_ptr<TTimer> FAutoRepeatTimer;
    std::unique_ptr<TkvCanvas> FOffscreenCanvas;
    std::unique_ptr<TkvLookAndFeel> FLookAndFeel;
    std::unique_ptr<TkwThemeChangedNotificator> FThemeNotificator;
    Integer FMinThumbLength = 8;
    TRect FLineUpRect{}, FLineDownRect{}, FThumbRect{}, FPageUpRect{}, FPageDownRect{};
    TScrollBarKind FKind = sbHorizontal;
    Integer FPosition = 0;
    Integer FDragStartPosition = 0;
    TPoint FDragStartThumbOrigin{};
    TPoint FDragStartPoint{};
    Integer FMin = 0, FMax = 100, FPageSize = 0;
    TScrollBarInc FSmallChange = 1, FLargeChange = 1;
    bool FUnlimitedTracking = false;
};

// The system's width of a vertical scroll bar (cx) and height of a horizontal one (cy).
TSize GetSystemScrollBarSize();
