// GridCheckBox.h - TLxCheckBox, the grid library's owner-drawn check box: themed or system box, caption
// beside it with an optional ellipsis, read-only mode, Enter as Tab, and a transparent look that lets the
// parent's background show (the search footer's Match case box).
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/Label.h"

class TLxCheckBox : public TCustomControl {
    HX_CLASS(TLxCheckBox, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TLxCheckBox(TComponent* owner);
    static void Describe(TClassInfoBuilder& b);

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value);
    // taRightJustify puts the box at the right edge.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout ButtonVertAlign() const { return FButtonVertAlign; }
    void SetButtonVertAlign(TTextLayout value);
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool value) { FReturnIsTab = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Unless ReadOnly: checked becomes unchecked, anything else checked.
    virtual void Toggle();

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMTextChanged(TMessage& message);
    void WMEraseBkgnd(TMessage& message);

private:
    RECT BoxArea() const;
    void PaintBackground();
    void PaintBox();
    void PaintCaption();

    TCheckBoxState FState = cbUnchecked;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FButtonVertAlign = tlTop;
    bool FEllipsis = false;
    bool FReadOnly = false;
    bool FReturnIsTab = false;
    bool FTransparent = false;
    bool FPressed = false;
    bool FHot = false;
    bool FFocused = false;
    bool FMouseDown = false;
    bool FWinXP = false;
};
