// LxDropDownBars.h - the header and footer bars of a drop-down popup: their settings (THeaderAppearance,
// TFooterAppearance, with button collections), the colours of their buttons (TLxButtonAppearance), the bar
// controls (TLxHeader, TLxFooter) that the popup creates from the settings, and the bar buttons (TLxButton).
// A bar paints a plain or gradient background, a thin frame, an image, a mini-HTML caption and a row of
// buttons; the footer adds a size grip and buttons that close the popup with a modal result.
#pragma once

#include <memory>

#include "dropdowns/LxDropDownPaint.h"
#include "platform/rtl/Collections.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timer.h"

class TLxCustomDropDown;

using TDrawBackGroundEvent = TDelegate<void(TObject* Sender, TCanvas* ACanvas, TRect ARect)>;
using TGetTextEvent = TDelegate<void(TObject* Sender, String& Text)>;
using TDropDownButtonItemClick = TDelegate<void(TObject* Sender, Integer ButtonIndex)>;

enum TButtonAlignment { baLeft, baRight };
HX_ENUM_INFO(TButtonAlignment, baLeft, baRight)

// A button item of a header; the footer's adds a modal result. Caption, Enabled and Width notify the
// collection when they change; Height and ImageIndex are stored silently.
class THeaderButton : public TCollectionItem {
    HX_CLASS(THeaderButton, TCollectionItem)
public:
    explicit THeaderButton(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value) { FImageIndex = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // 0: fit the content.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value) { FHeight = value; }
    virtual TModalResult ModalResult() const { return 0; }

private:
    String FCaption;
    Integer FImageIndex = -1;
    bool FEnabled = true;
    Integer FWidth = 0;
    Integer FHeight = 0;
};

class TFooterButton : public THeaderButton {
    HX_CLASS(TFooterButton, THeaderButton)
public:
    explicit TFooterButton(TCollection* collection) : THeaderButton(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TModalResult ModalResult() const override { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }

private:
    TModalResult FModalResult = 0;
};

// The button items of a bar; OnChange tells of a changed item.
class TBarButtons : public TOwnedCollection {
    HX_CLASS(TBarButtons, TOwnedCollection)
public:
    TBarButtons(TPersistent* owner, TClass itemClass, TCollectionItemFactory factory)
        : TOwnedCollection(owner, itemClass, factory) {}
    THeaderButton* Items(Integer index) const { return static_cast<THeaderButton*>(TCollection::Items(index)); }
    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem* item) override;
};

class THeaderButtons : public TBarButtons {
    HX_CLASS(THeaderButtons, TBarButtons)
public:
    explicit THeaderButtons(TPersistent* owner)
        : TBarButtons(owner, THeaderButton::StaticClass(), &NewCollectionItem<THeaderButton>) {}
    THeaderButton* Add() { return static_cast<THeaderButton*>(TCollection::Add()); }
};

class TFooterButtons : public TBarButtons {
    HX_CLASS(TFooterButtons, TBarButtons)
public:
    explicit TFooterButtons(TPersistent* owner)
        : TBarButtons(owner, TFooterButton::StaticClass(), &NewCollectionItem<TFooterButton>) {}
    TFooterButton* Items(Integer index) const { return static_cast<TFooterButton*>(TCollection::Items(index)); }
    TFooterButton* Add() { return static_cast<TFooterButton*>(TCollection::Add()); }
};

// The settings a header and a footer share. Only Visible (OnVisibleChange) and the buttons
// (OnButtonsChange) notify; every other setter only stores.
class TBarAppearance : public TPersistent {
    HX_CLASS(TBarAppearance, TPersistent)
public:
    ~TBarAppearance() override;
    TPersistent* GetOwner() const override { return FOwner; }
    // Copies from an object of exactly this class; any other source is ignored.
    void Assign(TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value) { FColorTo = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection value) { FGradientDirection = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value) { FHeight = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value) { FBorderWidth = value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value) { FImageIndex = value; }
    TButtonAlignment ButtonAlignment() const { return FButtonAlignment; }
    void SetButtonAlignment(TButtonAlignment value) { FButtonAlignment = value; }
    TBarButtons* ButtonItems() const { return FButtons.get(); }
    bool SizeGripSetting() const { return FSizeGrip; }

    TNotifyEvent OnVisibleChange;
    TNotifyEvent OnButtonsChange;

protected:
    TBarAppearance(TComponent* owner, std::unique_ptr<TBarButtons> buttons);
    template <class C>
    static void DescribeCommon(TClassInfoBuilder& b);

    bool FSizeGrip = true;  // the footer's only

private:
    void ButtonsChanged(TObject*);

    TComponent* FOwner;  // the streaming owner; not owned
    TColor FColor = 0xC0C0C0;
    TColor FColorTo = 0xFFFFFF;
    String FCaption;
    std::unique_ptr<TFont> FFont;
    TGradientDirection FGradientDirection = gdVertical;
    bool FVisible = true;
    Integer FHeight = 22;
    TColor FBorderColor = 0;
    Integer FBorderWidth = 1;
    Integer FImageIndex = -1;
    TButtonAlignment FButtonAlignment = baRight;
    std::unique_ptr<TBarButtons> FButtons;
};

class THeaderAppearance : public TBarAppearance {
    HX_CLASS(THeaderAppearance, TBarAppearance)
public:
    explicit THeaderAppearance(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    THeaderButtons* Buttons() const { return static_cast<THeaderButtons*>(ButtonItems()); }
    void SetButtons(THeaderButtons* value) { ButtonItems()->Assign(value); }
};

class TFooterAppearance : public TBarAppearance {
    HX_CLASS(TFooterAppearance, TBarAppearance)
public:
    explicit TFooterAppearance(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value) { FSizeGrip = value; }
    TFooterButtons* Buttons() const { return static_cast<TFooterButtons*>(ButtonItems()); }
    void SetButtons(TFooterButtons* value) { ButtonItems()->Assign(value); }
};

// The colours of every bar button of a drop-down. Colour and gradient setters fire OnChange on a change.
class TLxButtonAppearance : public TPersistent {
    HX_CLASS(TLxButtonAppearance, TPersistent)
public:
    TLxButtonAppearance();
    ~TLxButtonAppearance() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

#define HX_BUTTON_COLORS(X)                 \
    X(BorderColor, clNone)                  \
    X(BorderColorHot, 0x808080)             \
    X(BorderColorDown, 0x800000)            \
    X(BorderColorDisabled, 0x808080)        \
    X(Color, clNone)                        \
    X(ColorTo, clNone)                      \
    X(ColorDisabled, 0xF2F2F2)              \
    X(ColorDisabledTo, clNone)              \
    X(ColorDown, 0xF5D8CA)                  \
    X(ColorDownTo, 0xF9BDA0)                \
    X(ColorHot, 0xF5F0E1)                   \
    X(ColorHotTo, 0xF9D2B2)
#define HX_BUTTON_COLOR_MEMBERS_(Name, Initial)        \
    TColor Name() const { return F##Name; }            \
    void Set##Name(TColor value) { Store(F##Name, value); }
    HX_BUTTON_COLORS(HX_BUTTON_COLOR_MEMBERS_)
#undef HX_BUTTON_COLOR_MEMBERS_
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TGradientDirection Gradient() const { return FGradient; }
    void SetGradient(TGradientDirection value);

    TNotifyEvent OnChange;

private:
    void Store(TColor& field, TColor value);

#define HX_BUTTON_COLOR_FIELDS_(Name, Initial) TColor F##Name = Initial;
    HX_BUTTON_COLORS(HX_BUTTON_COLOR_FIELDS_)
#undef HX_BUTTON_COLOR_FIELDS_
    std::unique_ptr<TFont> FFont;
    TGradientDirection FGradient = gdVertical;
};

enum TLxButtonState { lbsUp, lbsDisabled, lbsDown };

// One button of a bar: its caption is the control's text and its Tag the item's index.
class TLxButton : public TCustomControl {
    HX_CLASS(TLxButton, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TLxButton(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}

    TLxButtonAppearance* Appearance() const { return FAppearance; }
    void SetAppearance(TLxButtonAppearance* value) { FAppearance = value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value) { FImages = value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value) { FImageIndex = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    TLxCustomDropDown* DropDown() const { return FDropDown; }
    void SetDropDown(TLxCustomDropDown* value) { FDropDown = value; }
    bool MouseInControl() const { return FMouseInControl; }
    TLxButtonState State() const { return FState; }

    // Sizes the button to its caption and image: 8 wider and 4 higher than the content.
    void AutoSizeToContent();
    // Sets the parent form's modal result; a closing result hides the drop-down first; the click event
    // fires unless the keyboard caused it.
    void Click() override;
    virtual void DrawButton();

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMDialogChar(TMessage& message);

private:
    void Enter();
    void Leave();
    void UnHotTick(TObject*);
    void ReevaluateHot();
    bool InsideClient(Integer x, Integer y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    TLxButtonAppearance* FAppearance = nullptr;  // the drop-down's
    TCustomImageList* FImages = nullptr;         // the bar's
    Integer FImageIndex = -1;
    TModalResult FModalResult = 0;
    TLxCustomDropDown* FDropDown = nullptr;  // footer buttons only
    bool FMouseInControl = false;
    bool FMouseDownInControl = false;
    bool FHot = false;
    TLxButtonState FState = lbsUp;
    bool FDraggingButton = false;
    bool FKeyboardClick = false;
    TTimer* FUnHotTimer;  // owned as a component
};

// What a header and a footer share: the drop-down, the buttons and the painting.
class TLxDropDownBar : public TCustomControl {
    HX_CLASS(TLxDropDownBar, TCustomControl)
    HX_MESSAGE_MAP()
public:
    ~TLxDropDownBar() override;

    TBarAppearance* BarAppearance() const { return FAppearance.get(); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value) { FImages = value; }
    TBarButtons* Buttons() const;
    TLxCustomDropDown* DropDown() const { return FDropDown; }
    // Takes the drop-down's images and a copy of its header (footer) settings.
    void SetDropDown(TLxCustomDropDown* dropDown);
    void BuildButtons();
    Integer ButtonCount() const { return FButtonList.Count(); }
    TLxButton* Button(Integer index) const { return static_cast<TLxButton*>(FButtonList.ListItem(index)); }

    virtual void CreateButtons();
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    // The area the buttons stand in, in client coordinates.
    virtual TRect ButtonArea() const = 0;
    Integer ButtonAreaHeight() const {
        const TRect a = ButtonArea();
        return a.bottom - a.top;
    }

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

protected:
    TLxDropDownBar(TComponent* owner, std::unique_ptr<TBarAppearance> appearance);
    void Paint() override;
    virtual void PaintFrame(const TRect& r, bool popupFramed) = 0;
    virtual void PaintExtra(const TRect&) {}
    virtual bool IsFooter() const = 0;
    void WMSize(TMessage& message);

private:
    void AppearanceChanged(TObject*);
    void ButtonClick(TObject* sender);
    void PaintCaption(TRect r);

    std::unique_ptr<TBarAppearance> FAppearance;
    TCustomImageList* FImages = nullptr;  // the drop-down's
    TLxCustomDropDown* FDropDown = nullptr;
    TDbgList FButtonList;  // the buttons, owned as components
};

class TLxHeader : public TLxDropDownBar {
    HX_CLASS(TLxHeader, TLxDropDownBar)
public:
    explicit TLxHeader(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    THeaderAppearance* Appearance() const { return static_cast<THeaderAppearance*>(BarAppearance()); }
    void SetAppearance(THeaderAppearance* value) { BarAppearance()->Assign(value); }
    TRect ButtonArea() const override;

protected:
    void PaintFrame(const TRect& r, bool popupFramed) override;
    bool IsFooter() const override { return false; }
};

class TLxFooter : public TLxDropDownBar {
    HX_CLASS(TLxFooter, TLxDropDownBar)
    HX_MESSAGE_MAP()
public:
    explicit TLxFooter(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    TFooterAppearance* Appearance() const { return static_cast<TFooterAppearance*>(BarAppearance()); }
    void SetAppearance(TFooterAppearance* value) { BarAppearance()->Assign(value); }
    TRect ButtonArea() const override;
    // The grip shows when the settings and the drop-down's DropDownSizeable both ask for it.
    bool SizeGripShown() const;

protected:
    void PaintFrame(const TRect& r, bool popupFramed) override;
    void PaintExtra(const TRect& r) override;
    bool IsFooter() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    bool InGrip(Integer x, Integer y) const;
    void RestoreCursor();

    TCursor FOldCursor = crDefault;
};

// Twelve 2 x 2 squares, white with a border-coloured shadow, in the bottom-right corner of rect.
void PaintSizeGrip(TCanvas* canvas, const TRect& rect, TColor borderColor);
