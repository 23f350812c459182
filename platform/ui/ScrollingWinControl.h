// ScrollingWinControl.h - TScrollingWinControl, a windowed control whose children may lie beyond its client
// area and which scrolls them with its own scroll bars (TControlScrollBar: range, position, increment,
// margin, tracking; the range follows the children with AutoScroll); TScrollBox, the bordered container
// built on it. Forms derive from it too (Forms.h).
#pragma once

#include <algorithm>

#include "platform/ui/WinControl.h"

// The border of forms and scroll boxes; scroll boxes use bsNone and bsSingle only.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
HX_ENUM_INFO(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)

// Shared with the scroll bar control.
enum TScrollBarKind { sbHorizontal, sbVertical };
HX_ENUM_INFO(TScrollBarKind, sbHorizontal, sbVertical)

class TScrollingWinControl;

class TControlScrollBar : public TPersistent {
    HX_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind);
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;

    TScrollBarKind Kind() const { return FKind; }
    // Pixels one arrow click scrolls.
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer value) { FIncrement = std::max(value, 1); }
    // Room kept beyond the farthest child when AutoScroll computes the range.
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    // How far the children are scrolled; kept between 0 and Range less the client extent.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer value);
    // The extent of the scrolled area; setting it turns the control's AutoScroll off.
    Integer Range() const { return FRange; }
    void SetRange(Integer value);
    // Scroll while the thumb is dragged, not only where it is dropped.
    bool Tracking() const { return FTracking; }
    void SetTracking(bool value) { FTracking = value; }
    // Whether the bar may show; it shows when the range exceeds the client extent.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The bar is on the screen now.
    bool IsScrollBarVisible() const { return FShown; }

    // WM_HSCROLL / WM_VSCROLL of the control's own bar.
    void ScrollMessage(const TMessage& message);

private:
    friend class TScrollingWinControl;

    Integer ClientExtent() const;
    Integer MaxPosition() const;
    // Shows or hides the bar; answers whether that changed.
    bool Show(bool show);
    // Gives the bar the range and the client extent as its page.
    void Update();
    void SetCalculatedRange(Integer value);
    void Scale(Integer m, Integer d);

    TScrollingWinControl* FControl;  // owns this bar
    TScrollBarKind FKind;
    Integer FIncrement = 8;
    Integer FMargin = 0;
    Integer FPosition = 0;
    Integer FRange = 0;
    bool FTracking = false;
    bool FVisible = true;
    bool FShown = false;
};

class TScrollingWinControl : public TWinControl {
    HX_CLASS(TScrollingWinControl, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;
    static void Describe(TClassInfoBuilder& builder);

    // With AutoScroll the ranges follow the visible children (those not aligned to the far edges).
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TControlScrollBar* value) { FHorzScrollBar->Assign(value); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TControlScrollBar* value) { FVertScrollBar->Assign(value); }

    // Scrolls so that control (a descendant), with the bars' margins around it, lies in the client area.
    void ScrollInView(TControl* control);
    // Moves every child by dx, dy and repaints; the bars' positions are the caller's.
    void ScrollBy(Integer dx, Integer dy);
    void ChangeScale(Integer m, Integer d) override;

protected:
    friend class TControlScrollBar;

    void CreateWnd() override;
    // Children are laid out on the whole scrolled area, moved by the scroll positions.
    void AdjustClientRect(RECT& rect) const override;
    void AlignControls(TControl* control, RECT& rect) override;
    void CalcAutoRange();
    void UpdateScrollBars();

    void WMHScroll(TMessage& message);
    void WMVScroll(TMessage& message);

private:
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    bool FAutoScroll = true;
    bool FUpdatingScrollBars = false;
};

// Every scrolling parent of control with AutoScroll (the form too) scrolls it into view: the focus never
// lands on a control the user cannot see.
void AutoScrollInView(TControl* control);

// A container with a single border that scrolls its children.
class TScrollBox : public TScrollingWinControl {
    HX_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    // bsNone or bsSingle; the other form borders count as bsSingle.
    void SetBorderStyle(TFormBorderStyle value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TFormBorderStyle FBorderStyle = bsSingle;
};
