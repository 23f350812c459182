// SkinButtons.h - button skins: push buttons (class-library buttons and "button" windows of dialogs),
// buttons with a glyph, and speed buttons, which have no window of their own. Each paints the whole button
// off-screen from the skin's [Buttons] image and copies it to the screen, the caption and glyph laid out
// on top. Frames of the [Buttons] image: 1 normal, 2 pressed, 3 disabled, 4 hot (or focused), 5 default.
#pragma once

#include <memory>

#include "platform/ui/Bitmap.h"
#include "skin/controls/WinSubClass.h"

enum TSkinButtonFrame { sbfNormal = 1, sbfPressed = 2, sbfDisabled = 3, sbfHot = 4, sbfDefault = 5 };

class TSkinButton : public TSkinControl {
    HX_CLASS(TSkinButton, TSkinControl)
public:
    explicit TSkinButton(TComponent* owner);
    ~TSkinButton() override;
    bool BeforeMessage(TMessage& message) override;
    void AfterMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;
    // Ends the hot look: CM_MOUSELEAVE to the window.
    void MouseLeave();

    bool Hot() const { return FButtonState & kHot; }
    bool Pressed() const { return FButtonState & kPressed; }

protected:
    static constexpr Byte kHot = 1, kPressed = 2;
    void SetBits(Byte bits, bool on) { FButtonState = on ? Byte(FButtonState | bits) : Byte(FButtonState & ~bits); }
    // Makes this the form skin's one hot button, telling the previous one to leave.
    void BecomeHot();
    // The frame for the state; the caption text; the text colour of the frame.
    virtual Integer FrameIndex() const;
    TColor TextColor(Integer frame, TColor normal) const;
    // Composes the face of frame at the bitmap's size: the face colour, then the [Buttons] frame.
    void PaintFace(Integer frame);
    // The caption with "||" as a line break, centred in rect (DT_WORDBREAK unless plainLines).
    void DrawCentredCaption(TCanvas* canvas, const TRect& rect, WideString caption);
    void Click();

    Byte FButtonState = 0;
    std::unique_ptr<TBitmap> FBitmap;  // the off-screen button
};

class TSkinBitButton : public TSkinButton {
    HX_CLASS(TSkinBitButton, TSkinButton)
public:
    explicit TSkinBitButton(TComponent* owner) : TSkinButton(owner) {}
    void Paint(HDC dc, const TRect& rect) override;
    // A control without a window of its own: messages come through its handler, painting onto its canvas.
    void AttachGraphic(TWndSkinForm* formSkin, TSkinData* skinData, TCanvas* canvas);

protected:
    Integer FrameIndex() const override;
    // The glyph and caption of the control laid out in rect; speed buttons add one pixel to a computed
    // margin, test no "Alignment" and draw their text on one line.
    void PaintGlyphAndCaption(TCanvas* canvas, const TRect& rect, bool speedButton);
};

class TSkinSpeedButton : public TSkinBitButton {
    HX_CLASS(TSkinSpeedButton, TSkinBitButton)
public:
    explicit TSkinSpeedButton(TComponent* owner) : TSkinBitButton(owner) {}
    ~TSkinSpeedButton() override;
    bool BeforeMessage(TMessage& message) override;
    void AfterMessage(TMessage& message) override;
    void PaintFrame(HDC dc) override;
    void Paint(HDC dc, const TRect& rect) override;

protected:
    Integer FrameIndex() const override;

private:
    void GiveHandlerBack();
};
