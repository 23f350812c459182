// SkinRanges.h - skins of three common controls: the two arrow buttons of an up-down control (also the
// scroll arrows of tab controls, tab sets and spin edits, which other skins attach to it), the track
// bar's thumb through the control's custom-draw notifications, and the progress bar from the skin's
// progress images.
#pragma once

#include "skin/controls/WinSubClass.h"

class TSkinUpDown : public TSkinControl {
    HX_CLASS(TSkinUpDown, TSkinControl)
public:
    explicit TSkinUpDown(TComponent* owner) : TSkinControl(owner) {}
    bool BeforeMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;

    // The buttons are drawn 1 pixel inside the client area (spin buttons of an edit).
    bool Inset = false;
    // A tab set's scroll arrows: always left and right halves.
    bool Scroller = false;

private:
    static constexpr Byte kHot = 1, kPressed = 2;
    Byte FButtonState = 0;
};

class TSkinTrackBar : public TSkinControl {
    HX_CLASS(TSkinTrackBar, TSkinControl)
public:
    explicit TSkinTrackBar(TComponent* owner) : TSkinControl(owner) {}
    bool BeforeMessage(TMessage& message) override;
    void Refresh() override;

private:
    LRESULT CustomDraw(const NMCUSTOMDRAW& draw);
};

class TSkinProgress : public TSkinControl {
    HX_CLASS(TSkinProgress, TSkinControl)
public:
    explicit TSkinProgress(TComponent* owner) : TSkinControl(owner) {}
    bool BeforeMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;

private:
    void PaintChunks(HDC dc, const TRect& rect, Integer position, Integer maximum);
};

// The up-down frame for a button: state 1 normal, 2 pressed, 3 disabled, 4 hot; direction 0 up, 1 down,
// 2 left, 3 right. Vertical frames 1-4 up, 5-8 down; horizontal 1-4 left, 5-8 right.
Integer UpDownFrame(Integer state, Integer direction);
