// ScrollBar.h - TScrollBar over the system SCROLLBAR class: kind, range, position, page size and steps;
// OnScroll for every move the user makes (which may change the new position), OnChange when Position
// changes. An inconsistent range raises EInvalidOperation.
#pragma once

#include "platform/ui/StdCtrlSupport.h"

// TScrollBarKind is the scrolling controls' (ScrollingWinControl.h).
// The system's SB_* codes in their order.
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
HX_ENUM_INFO(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll)

using TScrollEvent = TDelegate<void(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;

class TScrollBar : public TWinControl {
    HX_CLASS(TScrollBar, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TScrollBar(TComponent* owner);
    ~TScrollBar() override;
    static void Describe(TClassInfoBuilder& builder);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind value);
    Integer Min() const { return FMin; }
    void SetMin(Integer value) { SetParams(FPosition, value, FMax); }
    Integer Max() const { return FMax; }
    void SetMax(Integer value) { SetParams(FPosition, FMin, value); }
    Integer Position() const { return FPosition; }
    void SetPosition(Integer value) { SetParams(value, FMin, FMax); }
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer value);
    Integer SmallChange() const { return FSmallChange; }
    void SetSmallChange(Integer value) { FSmallChange = value; }
    Integer LargeChange() const { return FLargeChange; }
    void SetLargeChange(Integer value) { FLargeChange = value; }
    // Sets the three at once; the position is kept inside the range (and inside the last page).
    void SetParams(Integer position, Integer min, Integer max);

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void Loaded() override;
    virtual void Change();
    virtual void Scroll(TScrollCode scrollCode, Integer& scrollPos);
    void UpdateWindow();
    static void CheckRange(Integer min, Integer max, Integer pageSize);
    Integer ClampedPosition(Integer position) const;

    void CNScroll(TMessage& message);
    void CNCtlColor(TMessage& message);

private:
    TScrollBarKind FKind = sbHorizontal;
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FPageSize = 0;
    Integer FSmallChange = 1;
    Integer FLargeChange = 1;
    TCtlColorBrush FColorBrush;
};
