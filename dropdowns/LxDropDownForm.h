// LxDropDownForm.h - the two windows every drop-down edit uses: TDropDownForm, the borderless topmost popup
// that hosts the drop-down's control between its optional header and footer bars and closes itself when it
// loses activation; and TDropDownEditButton, the button at the edit's right edge, holding one
// TLxDropDownSpeedButton painted as a combo box's drop-down button.
#pragma once

#include "dropdowns/LxDropDownBars.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"

class TLxCustomDropDown;

class TDropDownForm : public TForm {
    HX_CLASS(TDropDownForm, TForm)
    HX_MESSAGE_MAP()
public:
    // The owner-only construction: no form resource is read (make it with CreateNew<TDropDownForm>).
    explicit TDropDownForm(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}

    TLxCustomDropDown* DropDown() const { return FDropDown; }
    void SetDropDown(TLxCustomDropDown* dropDown) { FDropDown = dropDown; }
    TLxHeader* Header() const { return FHeader; }
    TLxFooter* Footer() const { return FFooter; }
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value) { FShadow = value; }
    bool CancelOnDeactivate() const { return FCancelOnDeactivate; }
    void SetCancelOnDeactivate(bool value) { FCancelOnDeactivate = value; }
    bool BlockActivate() const { return FBlockActivate; }
    void SetBlockActivate(bool value) { FBlockActivate = value; }
    Cardinal DeactivateTick() const { return FDeactivateTick; }

    // Creates the bars the drop-down's settings ask for, or refreshes the existing ones.
    void UpdateHeaderFooter();
    // The outermost window above the owner's window; null without an owner.
    HWND TopLevelOwnerWindow();
    // The popup's background and frame, on its canvas.
    void PaintBackground();

    TNotifyEvent OnSizing;

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(RECT& rect) const override;
    void PaintWindow(HDC dc) override;
    void WMActivate(TMessage& message);
    void WMSize(TMessage& message);
    void WMSizing(TMessage& message);
    void WMNCHitTest(TMessage& message);
    void WMGetDlgCode(TMessage& message);

private:
    template <class Bar>
    void UpdateBar(Bar*& bar, TBarAppearance* settings, TAlign align);

    TLxCustomDropDown* FDropDown = nullptr;  // the owner
    TLxHeader* FHeader = nullptr;            // owned as a component, made on first need
    TLxFooter* FFooter = nullptr;
    bool FShadow = true;
    bool FCancelOnDeactivate = true;
    bool FBlockActivate = false;
    Cardinal FDeactivateTick = 0;
};

enum TButtonStyle { bsButton, bsDropDown };
HX_ENUM_INFO(TButtonStyle, bsButton, bsDropDown)

// The drop-down look: a combo box's themed drop-down part, or a speed button with highlight lines.
class TLxDropDownSpeedButton : public TSpeedButton {
    HX_CLASS(TLxDropDownSpeedButton, TSpeedButton)
    HX_MESSAGE_MAP()
public:
    explicit TLxDropDownSpeedButton(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool value);
    bool Focused() const { return FFocused; }
    void SetFocused(bool value);
    bool Hot() const { return FHot; }

protected:
    void Paint() override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    void PaintDropDownStyle();
    // The drop-down edit the button serves is enabled and not read-only.
    bool EditAccepts() const;
    TLxCustomDropDown* Edit() const;

    TButtonStyle FButtonStyle = bsDropDown;
    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FHasThemedComCtl = false;
};

class TDropDownEditButton : public TWinControl {
    HX_CLASS(TDropDownEditButton, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TDropDownEditButton(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TLxDropDownSpeedButton* InnerButton() const { return FInnerButton; }
    TBitmap* Glyph() const { return FInnerButton->Glyph(); }
    void SetGlyph(TBitmap* value) { FInnerButton->SetGlyph(value); }
    String ButtonCaption() const { return FInnerButton->Caption(); }
    void SetButtonCaption(const String& value) { FInnerButton->SetCaption(value); }
    Integer NumGlyphs() const { return FInnerButton->NumGlyphs(); }
    void SetNumGlyphs(Integer value) { FInnerButton->SetNumGlyphs(value); }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);
    Integer ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Integer value) { FButtonWidth = value; }

    // The width is always ButtonWidth; the inner button fills the height.
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    // Fired when the left button is released after a press on the inner button.
    TNotifyEvent OnClick;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WMSize(TMessage& message);
    void CMEnabledChanged(TMessage& message);

private:
    void InnerButtonClick(TObject*) {}
    void InnerButtonMouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void FitSize(Integer& width, Integer& height);

    TLxDropDownSpeedButton* FInnerButton;  // owned as a component
    TWinControl* FFocusControl = nullptr;  // watched through FreeNotification
    Integer FButtonWidth = 16;
};
