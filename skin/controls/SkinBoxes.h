// SkinBoxes.h - small control skins: check boxes and radio buttons let the control paint itself, then
// paint the skin's check or radio glyph over the control's own box; group boxes get the group frame and
// caption in the skin's colours; the box skin only gives a panel-like control the face colour.
#pragma once

#include "skin/controls/WinSubClass.h"

class TSkinCheckBox : public TSkinControl {
    HX_CLASS(TSkinCheckBox, TSkinControl)
public:
    explicit TSkinCheckBox(TComponent* owner) : TSkinControl(owner) {}
    void AfterMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;

protected:
    // The glyph's look before the disabled and indeterminate rules: 1 unchecked, 2 checked, 4 grayed.
    virtual Integer BaseState() const;
    // Draws cell of the glyph image (count cells), centred vertically at the box's side.
    void PaintGlyph(HDC dc, const TRect& rect, TBitmap* image, Integer cell, Integer count, bool radio);
};

class TSkinRadioButton : public TSkinCheckBox {
    HX_CLASS(TSkinRadioButton, TSkinCheckBox)
public:
    explicit TSkinRadioButton(TComponent* owner) : TSkinCheckBox(owner) {}
    void Paint(HDC dc, const TRect& rect) override;

protected:
    Integer BaseState() const override;
};

class TSkinGroupBox : public TSkinControl {
    HX_CLASS(TSkinGroupBox, TSkinControl)
public:
    explicit TSkinGroupBox(TComponent* owner) : TSkinControl(owner) {}
    void Paint(HDC dc, const TRect& rect) override;
};

// Recolours a control without taking over its messages.
class TSkinBox : public TSkinControl {
    HX_CLASS(TSkinBox, TSkinControl)
public:
    explicit TSkinBox(TComponent* owner) : TSkinControl(owner) {}
    void AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) override;
    void Restore() override;
    void AfterMessage(TMessage&) override {}
};

// The glyph cell a check box or radio button shows for its state (1 unchecked, 2 checked, 4 grayed).
Integer CheckBoxCell(Integer baseState, bool indeterminate, bool disabled, Integer cellCount);
Integer RadioButtonCell(Integer baseState, bool disabled, Integer cellCount);
