// SkinScrollBars.h - scroll-bar skins. Window scroll bars live in the non-client area, where a control skin
// cannot paint reliably, and scroll-bar controls repaint themselves at every change; so a small window of
// our own (TWScrollbar) is laid exactly over each scroll bar: it paints the skin's scroll-bar images and
// hands every click to the real scroll bar underneath, so that scrolling keeps the system's behaviour.
// TSkinScrollbar serves class-library controls with window scroll bars, TSkinListView adds the list
// view's header, TSkinScrollbarH plain windows, TSkinScControl a class-library scroll-bar control.
#pragma once

#include <memory>
#include <optional>

#include "skin/controls/WinSubClass.h"

class TSkinHeader;
class TWinControl;

// What an overlay covers.
enum TOverlayKind : Byte { okHorizontal = 0, okVertical = 1, okControl = 2 };

// The parts of a bar a press hits; equal to the scroll codes SB_LINEUP .. SB_THUMBTRACK.
enum TScrollHit : Integer { shFirstArrow = 0, shSecondArrow = 1, shPageBefore = 2, shPageAfter = 3, shThumb = 5 };

// The geometry of one bar: its rectangle on the screen, its length along its axis and the thumb.
struct TScrollGeometry {
    RECT Bar{};  // screen coordinates
    Integer Length = 0;
    Integer ThumbStart = 0, ThumbEnd = 0;
    bool Invisible = false, Unavailable = false;
};

// A scroll-bar control's geometry from its position, range and page; no thumb (start = end) for a range
// of 0 or less.
TScrollGeometry ControlScrollGeometry(const RECT& bar,
                                      bool vertical,
                                      Integer arrow,
                                      Integer position,
                                      Integer min,
                                      Integer max,
                                      Integer pageSize);
// The part of a bar at p along its axis.
TScrollHit ScrollHitAt(Integer p, const TScrollGeometry& geometry, Integer arrow);

// The overlay: a child window of the target's parent (class-library window or not), laid over one scroll bar.
class TWScrollbar : public TObject {
    HX_CLASS(TWScrollbar, TObject)
public:
    TWScrollbar(TSkinControl* controlSkin, HWND target, TOverlayKind kind);
    ~TWScrollbar() override;
    TWScrollbar(const TWScrollbar&) = delete;
    TWScrollbar& operator=(const TWScrollbar&) = delete;

    void Hide();
    // Follows the bar: placed over it, shown, or hidden when the target has no such bar now.
    void Reposition(HWND target);
    void Invalidate();
    // Repaints when the bar's place, thumb or state is no longer the one last painted: the target's repaints
    // (after it scrolled by keys or the wheel) bring the overlay along, those that leave the bar as it was
    // do not.
    void Follow();
    HWND Handle() const { return FHandle; }
    bool Shown() const { return FShown; }
    TOverlayKind Kind() const { return FKind; }
    bool Vertical() const { return FOrientation == 1; }
    const RECT& BarRect() const { return FBarRect; }
    // The bar's geometry now; false when the system has none.
    bool Geometry(TScrollGeometry& geometry) const;
    // The scroll code of the last press (also set from the target's WM_HSCROLL/WM_VSCROLL).
    Integer HitPart = -1;

private:
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void Press(UINT msg, LPARAM lParam);
    void Release(LPARAM lParam);
    LPARAM Moved(LPARAM lParam) const;

    HWND FHandle = nullptr;  // destroyed with the overlay
    POINT FOrigin{};         // the bar's top-left on the screen
    POINT FPressCursor{};
    Integer FPressThumbStart = 0;
    Byte FOrientation = 0;  // 0 horizontal, 1 vertical
    Integer FArrow;
    HWND FTarget;
    TSkinControl* FControlSkin;
    TOverlayKind FKind;
    RECT FBarRect{};  // target client coordinates
    bool FTracking = false;
    bool FShown = false;
    std::optional<TScrollGeometry> FPainted;  // the geometry of the last paint
};

class TSkinScrollbar : public TSkinControl {
    HX_CLASS(TSkinScrollbar, TSkinControl)
public:
    explicit TSkinScrollbar(TComponent* owner);
    ~TSkinScrollbar() override;
    virtual void AttachScrolled(TWinControl* control, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas);
    void AfterMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;
    void Restore() override;

protected:
    // WM_HSCROLL and WM_VSCROLL: the overlay of that bar shows the scroll code's part.
    void ScrollMessages(TMessage& message);
    void RepositionOverlays();
    std::unique_ptr<TWScrollbar> FHorizontal, FVertical;
};

class TSkinListView : public TSkinScrollbar {
    HX_CLASS(TSkinListView, TSkinScrollbar)
public:
    explicit TSkinListView(TComponent* owner) : TSkinScrollbar(owner) {}
    void AttachScrolled(TWinControl* control, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) override;
};

class TSkinScrollbarH : public TSkinScrollbar {
    HX_CLASS(TSkinScrollbarH, TSkinScrollbar)
public:
    explicit TSkinScrollbarH(TComponent* owner) : TSkinScrollbar(owner) {}
    void AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) override;
    void AfterMessage(TMessage& message) override;
};

class TSkinScControl : public TSkinControl {
    HX_CLASS(TSkinScControl, TSkinControl)
public:
    explicit TSkinScControl(TComponent* owner);
    ~TSkinScControl() override;
    void AttachScrollBar(TWinControl* control, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas);
    void AfterMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;
    void Restore() override;

private:
    std::unique_ptr<TWScrollbar> FOverlay;
};
