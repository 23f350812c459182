// Label.h - TCustomLabel and TLabel: a caption drawn on the parent (no window of its own) with its
// alignment, vertical layout, word wrap, transparency and accelerator, which focuses FocusControl. With
// AutoSize the label takes the size of its text. The text drawing is one overridable step (DoDrawText).
#pragma once

#include "platform/ui/StdCtrlSupport.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };
HX_ENUM_INFO(TTextLayout, tlTop, tlCenter, tlBottom)

class TCustomLabel : public TGraphicControl {
    HX_CLASS(TCustomLabel, TGraphicControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomLabel(TComponent* owner);
    ~TCustomLabel() override;
    static void Describe(TClassInfoBuilder& builder);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return !HasStyle(csOpaque); }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

protected:
    void Paint() override;
    // Draws the caption into rect with DrawText flags; DT_CALCRECT only measures and updates rect.
    virtual void DoDrawText(RECT& rect, UINT flags);
    // The text DoDrawText draws and AutoSize measures.
    virtual String GetLabelText() const { return Caption(); }
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Resizes to the text when AutoSize is on, keeping the edge the alignment anchors.
    void AdjustBounds();
    UINT DrawFlags() const;

    void CMTextChanged(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMDialogChar(TMessage& message);

private:
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;  // told of its destruction through Notification
};

class TLabel : public TCustomLabel {
    HX_CLASS(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
