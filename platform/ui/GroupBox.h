// GroupBox.h - TCustomGroupBox/TGroupBox: an etched frame with its caption on the top edge around child
// controls; the children are placed inside the frame, and the caption's accelerator enters the group.
#pragma once

#include "platform/ui/StdCtrlSupport.h"

class TCustomGroupBox : public TCustomControl {
    HX_CLASS(TCustomGroupBox, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomGroupBox(TComponent* owner);
    ~TCustomGroupBox() override;
    static void Describe(TClassInfoBuilder&) {}

protected:
    void Paint() override;
    // Below the caption and inside the frame.
    void AdjustClientRect(RECT& rect) const override;
    Integer CaptionHeight() const;

    void CMTextChanged(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMDialogChar(TMessage& message);
};

class TGroupBox : public TCustomGroupBox {
    HX_CLASS(TGroupBox, TCustomGroupBox)
public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
