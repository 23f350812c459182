// LxDropDownBars.cpp - header and footer settings, the bar buttons' colours, the bar buttons and the bars.
#include "dropdowns/LxDropDownBars.h"

#include <algorithm>

#include "dropdowns/LxDropDown.h"
#include "dropdowns/LxInherited.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

HX_CLASS_IMPL_DESCRIBED(THeaderButton)
HX_CLASS_IMPL_DESCRIBED(TFooterButton)
HX_CLASS_IMPL(TBarButtons)
HX_CLASS_IMPL(THeaderButtons)
HX_CLASS_IMPL(TFooterButtons)
HX_CLASS_IMPL(TBarAppearance)
HX_CLASS_IMPL_DESCRIBED(THeaderAppearance)
HX_CLASS_IMPL_DESCRIBED(TFooterAppearance)
HX_CLASS_IMPL_DESCRIBED(TLxButtonAppearance)
HX_COMPONENT_IMPL(TLxButton)
HX_CLASS_IMPL(TLxDropDownBar)
HX_COMPONENT_IMPL(TLxHeader)
HX_COMPONENT_IMPL(TLxFooter)

// --- button items

void THeaderButton::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &THeaderButton::Caption, &THeaderButton::SetCaption);
    b.Property("ImageIndex", &THeaderButton::ImageIndex, &THeaderButton::SetImageIndex).Default(-1);
    b.Property("Enabled", &THeaderButton::Enabled, &THeaderButton::SetEnabled).Default(1);
    b.Property("Width", &THeaderButton::Width, &THeaderButton::SetWidth).Default(0);
    b.Property("Height", &THeaderButton::Height, &THeaderButton::SetHeight).Default(0);
}

void THeaderButton::Assign(TPersistent* source) {
    auto* other = dynamic_cast<THeaderButton*>(source);
    if (!other || other->ClassType() != ClassType()) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
    FImageIndex = other->FImageIndex;
    SetEnabled(other->FEnabled);
    SetWidth(other->FWidth);
    FHeight = other->FHeight;
}

void THeaderButton::SetCaption(const String& value) {
    if (FCaption == value) return;
    FCaption = value;
    Changed(false);
}

void THeaderButton::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    Changed(false);
}

void THeaderButton::SetWidth(Integer value) {
    if (FWidth == value) return;
    FWidth = value;
    Changed(false);
}

void TFooterButton::Describe(TClassInfoBuilder& b) {
    b.Property("ModalResult", &TFooterButton::ModalResult, &TFooterButton::SetModalResult).Default(0);
}

void TFooterButton::Assign(TPersistent* source) {
    THeaderButton::Assign(source);
    if (auto* other = dynamic_cast<TFooterButton*>(source)) FModalResult = other->FModalResult;
}

void TBarButtons::Update(TCollectionItem*) {
    if (OnChange) OnChange(this);
}

// --- bar settings

TBarAppearance::TBarAppearance(TComponent* owner, std::unique_ptr<TBarButtons> buttons)
    : FOwner(owner), FFont(std::make_unique<TFont>()), FButtons(std::move(buttons)) {
    FButtons->OnChange = TNotifyEvent::Of<&TBarAppearance::ButtonsChanged>(this);
}

TBarAppearance::~TBarAppearance() = default;

template <class C>
void TBarAppearance::DescribeCommon(TClassInfoBuilder& b) {
    b.Property("Color", &C::Color, &C::SetColor).Default(0xC0C0C0);
    b.Property("ColorTo", &C::ColorTo, &C::SetColorTo).Default(0xFFFFFF);
    b.Property("Caption", &C::Caption, &C::SetCaption);
    b.Property("Font", &C::Font, &C::SetFont);
    b.Property("GradientDirection", &C::GradientDirection, &C::SetGradientDirection).Default(gdVertical);
    b.Property("Visible", &C::Visible, &C::SetVisible);
    b.Property("Height", &C::Height, &C::SetHeight).Default(22);
    b.Property("BorderColor", &C::BorderColor, &C::SetBorderColor).Default(0);
    b.Property("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(1);
    b.Property("ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
}

void TBarAppearance::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TBarAppearance*>(source);
    if (!other || other->ClassType() != ClassType()) return;
    FColorTo = other->FColorTo;
    FColor = other->FColor;
    FBorderColor = other->FBorderColor;
    FCaption = other->FCaption;
    FFont->Assign(other->FFont.get());
    FImageIndex = other->FImageIndex;
    FBorderWidth = other->FBorderWidth;
    FGradientDirection = other->FGradientDirection;
    FHeight = other->FHeight;
    FSizeGrip = other->FSizeGrip;
    SetVisible(other->FVisible);
    FButtonAlignment = other->FButtonAlignment;
    FButtons->Assign(other->FButtons.get());
}

void TBarAppearance::SetVisible(bool value) {
    if (FVisible == value) return;
    FVisible = value;
    if (OnVisibleChange) OnVisibleChange(this);
}

void TBarAppearance::ButtonsChanged(TObject*) {
    if (OnButtonsChange) OnButtonsChange(this);
}

THeaderAppearance::THeaderAppearance(TComponent* owner)
    : TBarAppearance(owner, std::make_unique<THeaderButtons>(owner)) {
    Font()->SetName("Tahoma");
}

void THeaderAppearance::Describe(TClassInfoBuilder& b) {
    DescribeCommon<THeaderAppearance>(b);
    b.Property("Buttons", &THeaderAppearance::Buttons, &THeaderAppearance::SetButtons);
    b.Property("ButtonAlignment", &THeaderAppearance::ButtonAlignment, &THeaderAppearance::SetButtonAlignment)
        .Default(baRight);
}

TFooterAppearance::TFooterAppearance(TComponent* owner)
    : TBarAppearance(owner, std::make_unique<TFooterButtons>(owner)) {}

void TFooterAppearance::Describe(TClassInfoBuilder& b) {
    DescribeCommon<TFooterAppearance>(b);
    b.Property("SizeGrip", &TFooterAppearance::SizeGrip, &TFooterAppearance::SetSizeGrip).Default(1);
    b.Property("Buttons", &TFooterAppearance::Buttons, &TFooterAppearance::SetButtons);
    b.Property("ButtonAlignment", &TFooterAppearance::ButtonAlignment, &TFooterAppearance::SetButtonAlignment)
        .Default(baRight);
}

// --- bar button colours

TLxButtonAppearance::TLxButtonAppearance() : FFont(std::make_unique<TFont>()) { FFont->SetName("Tahoma"); }
TLxButtonAppearance::~TLxButtonAppearance() = default;

void TLxButtonAppearance::Describe(TClassInfoBuilder& b) {
#define HX_BUTTON_COLOR_PROPERTY_(Name, Initial) \
    b.Property(#Name, &TLxButtonAppearance::Name, &TLxButtonAppearance::Set##Name).Default(Initial);
    HX_BUTTON_COLORS(HX_BUTTON_COLOR_PROPERTY_)
#undef HX_BUTTON_COLOR_PROPERTY_
    b.Property("Font", &TLxButtonAppearance::Font, &TLxButtonAppearance::SetFont);
    b.Property("Gradient", &TLxButtonAppearance::Gradient, &TLxButtonAppearance::SetGradient).Default(gdVertical);
}

void TLxButtonAppearance::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TLxButtonAppearance*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
#define HX_BUTTON_COLOR_COPY_(Name, Initial) Set##Name(other->F##Name);
    HX_BUTTON_COLORS(HX_BUTTON_COLOR_COPY_)
#undef HX_BUTTON_COLOR_COPY_
    SetGradient(other->FGradient);
}

void TLxButtonAppearance::Store(TColor& field, TColor value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(this);
}

void TLxButtonAppearance::SetGradient(TGradientDirection value) {
    if (FGradient == value) return;
    FGradient = value;
    if (OnChange) OnChange(this);
}

// --- bar buttons

const TMessageMap& TLxButton::StaticMessageMap() {
    static const TMessageMap map{&TCustomControl::StaticMessageMap(),
                                 {HX_ON(CM_MOUSEENTER, TLxButton, CMMouseEnter),
                                  HX_ON(CM_MOUSELEAVE, TLxButton, CMMouseLeave),
                                  HX_ON(CM_DIALOGCHAR, TLxButton, CMDialogChar)}};
    return map;
}

TLxButton::TLxButton(TComponent* owner) : TCustomControl(owner), FUnHotTimer(new TTimer(this)) {
    SetBounds(0, 0, 23, 22);
    FControlStyle = Bit(csCaptureMouse) | Bit(csClickEvents) | Bit(csDoubleClicks);
    Font()->SetName("Tahoma");
    SetShowHint(false);
    SetDoubleBuffered(true);
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(1);
    FUnHotTimer->SetOnTimer(TNotifyEvent::Of<&TLxButton::UnHotTick>(this));
}

void TLxButton::AutoSizeToContent() {
    if (!FAppearance) return;
    Canvas()->Font()->Assign(FAppearance->Font());
    TSize size = MeasureTextWidth(Canvas(), Caption());
    if (FImages && FImageIndex >= 0) {
        size.cx = std::max<LONG>(size.cx, FImages->Width());
        size.cy = std::max<LONG>(size.cy, FImages->Height());
    }
    SetHeight(size.cy + 4);
    SetWidth(size.cx + 8);
}

void TLxButton::Enter() {
    if (InState(csDesigning)) return;
    FMouseInControl = true;
    if (Enabled()) Invalidate();
    FUnHotTimer->SetEnabled(true);
}

void TLxButton::Leave() {
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    FHot = false;
    if (Enabled()) Invalidate();
}

void TLxButton::CMMouseEnter(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    Enter();
}

void TLxButton::CMMouseLeave(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    Leave();
}

void TLxButton::UnHotTick(TObject*) {
    if (!HandleAllocated()) return;
    POINT p;
    GetCursorPos(&p);
    p = ScreenToClient(p);
    if (!InsideClient(p.x, p.y)) Leave();
}

void TLxButton::ReevaluateHot() {
    POINT p;
    GetCursorPos(&p);
    if (FindControl(WindowFromPoint(p)) == this)
        Enter();
    else
        Leave();
}

void TLxButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled() || InState(csDesigning)) return;
    FMouseDownInControl = true;
    FState = lbsDown;
    Invalidate();
    FDraggingButton = true;
}

void TLxButton::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    if (FDraggingButton) {
        const TLxButtonState state = InsideClient(x, y) ? lbsDown : lbsUp;
        if (state == FState) return;
        FState = state;
        Invalidate();
        return;
    }
    if (!FMouseInControl) ReevaluateHot();
}

void TLxButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (InState(csDesigning)) return;
    FMouseDownInControl = false;
    Invalidate();
    if (FDraggingButton) {
        FDraggingButton = false;
        FState = lbsUp;
        FMouseInControl = false;
        FHot = false;
        if (InsideClient(x, y)) Invalidate();
    }
    ReevaluateHot();
}

void TLxButton::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_RETURN || key == VK_SPACE) {
        FState = lbsDown;
        Invalidate();
        FKeyboardClick = true;
        Click();
        FKeyboardClick = false;
    }
    TCustomControl::KeyDown(key, shift);
}

void TLxButton::CMDialogChar(TMessage& message) {
    if (!Enabled() || !IsAccel(MsgCharCode(message), Caption())) {
        InheritedMessage<TCustomControl>(this, message);
        return;
    }
    Click();
    message.Result = 1;
}

void TLxButton::Click() {
    if (TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
    if (FDropDown) {
        switch (FModalResult) {
            case mrCancel:
            case mrAbort:
            case mrIgnore:
            case mrNo:
            case mrNoToAll:
                FDropDown->HideDropDown(true);
                break;
            case mrOk:
            case mrYes:
            case mrAll:
            case mrYesToAll:
                FDropDown->HideDropDown(false);
                break;
            default:
                break;  // none and retry keep the popup open
        }
    }
    if (!FKeyboardClick) TCustomControl::Click();
}

void TLxButton::Paint() {
    if (!Enabled()) FState = lbsDisabled;
    HDC dc = Canvas()->Handle();
    if (TWinControl* parent = Parent()) {
        const Integer saved = SaveDC(dc);
        IntersectClipRect(dc, 0, 0, Width(), Height());
        POINT origin;
        SetWindowOrgEx(dc, Left(), Top(), &origin);
        parent->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(dc), 0);
        parent->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(dc), 0);
        TWinCtrl::PaintChildControls(parent, dc);
        RestoreDC(dc, saved);
        Canvas()->Refresh();
    }
    DrawButton();
}

void TLxButton::DrawButton() {
    if (!FAppearance) return;
    const TLxButtonAppearance& a = *FAppearance;
    TColor color = a.Color(), colorTo = a.ColorTo(), border = a.BorderColor();
    if (FState == lbsDisabled) {
        color = a.ColorDisabled(), colorTo = a.ColorDisabledTo(), border = a.BorderColorDisabled();
    } else if (FState == lbsDown && FMouseDownInControl) {
        color = colorTo = a.ColorDown(), border = a.BorderColorDown();
    } else if (FMouseInControl || Focused()) {
        color = colorTo = a.ColorHot(), border = a.BorderColorHot();
    }
    TCanvas* canvas = Canvas();
    DrawFrameRect(canvas, ClientRect(), color, colorTo, border, 1, a.Gradient());
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(a.Font());
    DrawImageText(canvas, ClientRect(), Caption(), FImageIndex, FImages);
}

// --- bars

const TMessageMap& TLxDropDownBar::StaticMessageMap() {
    static const TMessageMap map{&TCustomControl::StaticMessageMap(), {HX_ON(WM_SIZE, TLxDropDownBar, WMSize)}};
    return map;
}

TLxDropDownBar::TLxDropDownBar(TComponent* owner, std::unique_ptr<TBarAppearance> appearance)
    : TCustomControl(owner), FAppearance(std::move(appearance)) {
    FAppearance->OnVisibleChange = TNotifyEvent::Of<&TLxDropDownBar::AppearanceChanged>(this);
    FControlStyle = Bit(csAcceptsControls) | Bit(csClickEvents) | Bit(csDoubleClicks);
    SetBorderWidth(0);
    SetDoubleBuffered(true);
}

TLxDropDownBar::~TLxDropDownBar() = default;

TBarButtons* TLxDropDownBar::Buttons() const {
    if (!FDropDown) return nullptr;
    return IsFooter() ? FDropDown->DropDownFooter()->ButtonItems() : FDropDown->DropDownHeader()->ButtonItems();
}

void TLxDropDownBar::AppearanceChanged(TObject*) {
    SetVisible(FAppearance->Visible());
    SetHeight(FAppearance->Height());
}

void TLxDropDownBar::SetDropDown(TLxCustomDropDown* dropDown) {
    FDropDown = dropDown;
    if (!dropDown) {
        FImages = nullptr;
        return;
    }
    FImages = dropDown->Images();
    FAppearance->Assign(IsFooter() ? static_cast<TBarAppearance*>(dropDown->DropDownFooter())
                                   : static_cast<TBarAppearance*>(dropDown->DropDownHeader()));
}

void TLxDropDownBar::BuildButtons() {
    if (FDropDown) CreateButtons();
}

void TLxDropDownBar::ClearButtons() {
    for (Integer i = FButtonList.Count() - 1; i >= 0; --i) delete static_cast<TLxButton*>(FButtonList.ListItem(i));
    FButtonList.Clear();
}

// An emptied collection clears the old buttons too, so a bar never shows buttons its settings no longer have.
void TLxDropDownBar::CreateButtons() {
    TBarButtons* items = Buttons();
    if (!FDropDown || !items) return;
    ClearButtons();
    const Integer areaHeight = ButtonAreaHeight();
    for (Integer i = 0; i < items->Count(); ++i) {
        THeaderButton* item = items->Items(i);
        auto* button = new TLxButton(this);
        button->SetParent(this);
        if (IsFooter()) button->SetDropDown(FDropDown);
        button->SetAppearance(FDropDown->ButtonAppearance());
        button->SetCaption(item->Caption());
        button->SetImages(FImages);
        button->SetImageIndex(item->ImageIndex());
        button->SetEnabled(item->Enabled());
        if (IsFooter()) button->SetModalResult(item->ModalResult());
        button->AutoSizeToContent();
        if (item->Width() > 0) button->SetWidth(item->Width());
        if (item->Height() > 0) button->SetHeight(item->Height());
        if (button->Height() > areaHeight) button->SetHeight(areaHeight);
        button->SetTag(i);
        button->OnClick = TNotifyEvent::Of<&TLxDropDownBar::ButtonClick>(this);
        FButtonList.Add(button);
    }
    ArrangeButtons();
}

void TLxDropDownBar::ArrangeButtons() {
    if (FButtonList.Count() == 0) return;
    const TRect area = ButtonArea();
    Integer x = FAppearance->ButtonAlignment() == baRight ? area.right : area.left;
    for (Integer i = 0; i < FButtonList.Count(); ++i) {
        TLxButton* button = Button(i);
        const Integer top = std::max<Integer>(area.top, (area.bottom - button->Height()) / 2);
        if (FAppearance->ButtonAlignment() == baRight) {
            x -= button->Width();
            button->SetBounds(x, top, button->Width(), button->Height());
        } else {
            button->SetBounds(x, top, button->Width(), button->Height());
            x += button->Width();
        }
    }
}

void TLxDropDownBar::WMSize(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    ArrangeButtons();
}

void TLxDropDownBar::ButtonClick(TObject* sender) {
    auto* button = dynamic_cast<TLxButton*>(sender);
    if (!button || !FDropDown) return;
    const TDropDownButtonItemClick& event =
        IsFooter() ? FDropDown->OnDropDownFooterButtonClick : FDropDown->OnDropDownHeaderButtonClick;
    if (event) event(FDropDown, Integer(button->Tag()));
}

void TLxDropDownBar::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    if (OnDrawBackGround) {
        OnDrawBackGround(this, canvas, r);
        return;
    }
    const TBarAppearance& a = *FAppearance;
    if (a.ColorTo() == clNone) {
        if (a.Color() != clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(a.Color());
            canvas->FillRect(r);
        }
    } else {
        DrawGradient(canvas, a.Color(), a.ColorTo(), 80, r, a.GradientDirection() == gdHorizontal);
    }
    if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetWidth(a.BorderWidth());
        canvas->Pen()->SetColor(a.BorderColor());
        const bool popupFramed =
            FDropDown && FDropDown->DropDownBorderWidth() > 0 && FDropDown->DropDownBorderColor() != clNone;
        PaintFrame(r, popupFramed);
    }
    TRect inner{r.left + a.BorderWidth(), r.top + a.BorderWidth(), r.right - a.BorderWidth(),
                r.bottom - a.BorderWidth()};
    if (a.ImageIndex() >= 0 && FImages) {
        FImages->Draw(canvas, inner.left + 4, inner.top + (inner.bottom - inner.top - FImages->Height()) / 2,
                      a.ImageIndex());
        inner.left += FImages->Width() + 8;
    }
    PaintCaption(inner);
    PaintExtra(r);
}

void TLxDropDownBar::PaintCaption(TRect r) {
    String text = FAppearance->Caption();
    if (OnGetText) OnGetText(this, text);
    if (text.empty()) return;
    if (FButtonList.Count() > 0) r.right = Button(FButtonList.Count() - 1)->Left() - 2;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(FAppearance->Font());
    THTMLTextOptions options;
    options.WordWrap = true;
    options.Selected = false;
    options.BlinkVisible = false;
    options.Window = Handle();
    const TSize size = DrawHTMLTextWith(canvas, text, r, FImages, false, options);
    if (size.cy < r.bottom - r.top) r.top += (r.bottom - r.top - size.cy) / 2;
    DrawHTMLTextWith(canvas, text, r, FImages, true, options);
}

TLxHeader::TLxHeader(TComponent* owner) : TLxDropDownBar(owner, std::make_unique<THeaderAppearance>(owner)) {}

void TLxHeader::Describe(TClassInfoBuilder& b) {
    b.Property("Appearance", &TLxHeader::Appearance, &TLxHeader::SetAppearance);
}

TRect TLxHeader::ButtonArea() const {
    const TRect r = ClientRect();
    return TRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 3};
}

void TLxHeader::PaintFrame(const TRect& r, bool popupFramed) {
    TCanvas* canvas = Canvas();
    canvas->MoveTo(r.left, r.bottom - 1);
    canvas->LineTo(r.right, r.bottom - 1);
    if (!popupFramed) {
        canvas->MoveTo(r.left, r.bottom - 1);
        canvas->LineTo(r.left, r.top);
        canvas->LineTo(r.right, r.top);
        canvas->LineTo(r.right, r.bottom - 1);
    }
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(BlendColor(Appearance()->BorderColor(), clWhite, 20));
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(r.left, r.top, r.right, r.bottom - Appearance()->BorderWidth());
}

const TMessageMap& TLxFooter::StaticMessageMap() {
    static const TMessageMap map{
        &TLxDropDownBar::StaticMessageMap(),
        {HX_ON(CM_MOUSEENTER, TLxFooter, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TLxFooter, CMMouseLeave)}};
    return map;
}

TLxFooter::TLxFooter(TComponent* owner) : TLxDropDownBar(owner, std::make_unique<TFooterAppearance>(owner)) {
    FControlStyle |= Bit(csCaptureMouse);
}

void TLxFooter::Describe(TClassInfoBuilder& b) {
    b.Property("Appearance", &TLxFooter::Appearance, &TLxFooter::SetAppearance);
}

bool TLxFooter::SizeGripShown() const {
    return Appearance()->SizeGrip() && DropDown() && DropDown()->DropDownSizeable();
}

TRect TLxFooter::ButtonArea() const {
    const TRect r = ClientRect();
    return TRect{r.left + 2, r.top + 2, r.right - (SizeGripShown() ? 14 : 2), r.bottom - 2};
}

void TLxFooter::PaintFrame(const TRect& r, bool popupFramed) {
    TCanvas* canvas = Canvas();
    canvas->MoveTo(r.left, r.top);
    canvas->LineTo(r.right, r.top);
    if (!popupFramed) {
        canvas->MoveTo(r.left, r.top);
        canvas->LineTo(r.left, r.bottom);
        canvas->LineTo(r.right, r.bottom);
        canvas->LineTo(r.right, r.top);
    }
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(BlendColor(Appearance()->BorderColor(), clWhite, 20));
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(r.left, r.top + Appearance()->BorderWidth(), r.right, r.bottom);
}

void TLxFooter::PaintExtra(const TRect& r) {
    if (!SizeGripShown()) return;
    const Integer border = Appearance()->BorderWidth();
    PaintSizeGrip(Canvas(), TRect{r.right - border - 16, 1, r.right - border - 1, r.bottom},
                  Appearance()->BorderColor());
}

bool TLxFooter::InGrip(Integer x, Integer y) const {
    return SizeGripShown() && x > Width() - 12 && y > Height() - 15;
}

void TLxFooter::RestoreCursor() {
    if (Screen && Screen->Cursor() != FOldCursor) Screen->SetCursor(FOldCursor);
}

void TLxFooter::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxDropDownBar::MouseDown(button, shift, x, y);
    if (button != mbLeft || !InGrip(x, y) || !Parent()) return;
    // The system's own sizing loop, started as if the popup's bottom-right frame corner had been pressed.
    ReleaseCapture();
    SendMessageW(Parent()->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, 0);
}

void TLxFooter::MouseMove(TShiftState shift, Integer x, Integer y) {
    TLxDropDownBar::MouseMove(shift, x, y);
    if (!SizeGripShown() || !Screen) return;
    if (InGrip(x, y)) {
        if (Parent()) SendMessageW(Parent()->Handle(), WM_NCHITTEST, 2, 0);
        if (Screen->Cursor() != crSizeNWSE) Screen->SetCursor(crSizeNWSE);
    } else {
        RestoreCursor();
    }
}

void TLxFooter::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxDropDownBar::MouseUp(button, shift, x, y);
    if (SizeGripShown()) RestoreCursor();
}

void TLxFooter::CMMouseEnter(TMessage& message) {
    InheritedMessage<TLxDropDownBar>(this, message);
    if (Screen && Screen->Cursor() != crSizeNWSE) FOldCursor = Screen->Cursor();
}

void TLxFooter::CMMouseLeave(TMessage& message) {
    InheritedMessage<TLxDropDownBar>(this, message);
    RestoreCursor();
}

void PaintSizeGrip(TCanvas* canvas, const TRect& rect, TColor borderColor) {
    static constexpr POINT kSquares[] = {{5, 4}, {9, 4}, {13, 4}, {13, 8}, {13, 12}, {9, 8}};
    auto squares = [&](TColor color, Integer shift) {
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(color);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        for (const POINT& s : kSquares) {
            const Integer x = rect.left + s.x - shift, y = rect.bottom - s.y - shift;
            canvas->Rectangle(x, y, x + 2, y + 2);
        }
    };
    squares(clWhite, 0);
    squares(borderColor, 1);
}
