// EditButtonsGx.cpp - edit-button descriptions, their collection and the button control.
#include "dbgrid/tools/EditButtonsGx.h"

#include "platform/ui/Themes.h"
#include "platform/ui/WinControl.h"

HX_CLASS_IMPL_DESCRIBED(TEditButtonGx)
HX_CLASS_IMPL_DESCRIBED(TVisibleEditButtonGx)
HX_CLASS_IMPL(TEditButtonsGx)
HX_COMPONENT_IMPL(TEditButtonControlGx)
HX_COMPONENT_IMPL(TSpeedButtonGx)

TButtonFaceGx FaceOfButtonStyle(TEditButtonStyleGx style) {
    switch (style) {
        case ebsEllipsisGx:
            return bfEllipsisGx;
        case ebsUpDownGx:
            return bfUpDownGx;
        case ebsPlusGx:
            return bfPlusGx;
        case ebsMinusGx:
            return bfMinusGx;
        default:
            return bfDropDownGx;
    }
}

// ---- TEditButtonGx

TEditButtonGx::TEditButtonGx(TCollection* collection)
    : TCollectionItem(collection), FGlyph(std::make_unique<TBitmap>()) {
    FGlyph->OnChange = TNotifyEvent::Of<&TEditButtonGx::GlyphChanged>(this);
}

TEditButtonGx::TEditButtonGx(TWinControl* editControl) : TEditButtonGx(static_cast<TCollection*>(nullptr)) {
    FEditControl = editControl;
}

TEditButtonGx::~TEditButtonGx() { FGlyph->OnChange = {}; }

void TEditButtonGx::Describe(TClassInfoBuilder& b) {
    b.Property("DropdownMenu", &TEditButtonGx::DropdownMenu, &TEditButtonGx::SetDropdownMenu);
    b.Property("Glyph", &TEditButtonGx::Glyph, &TEditButtonGx::SetGlyph).Stored(&TEditButtonGx::IsGlyphStored);
    b.Property("Hint", &TEditButtonGx::Hint, &TEditButtonGx::SetHint);
    b.Property("NumGlyphs", &TEditButtonGx::NumGlyphs, &TEditButtonGx::SetNumGlyphs).Default(1);
    b.Property("ShortCut", &TEditButtonGx::ShortCut, &TEditButtonGx::SetShortCut).Default(0);
    b.Property("Style", &TEditButtonGx::Style, &TEditButtonGx::SetStyle).Default(ebsDropDownGx);
    b.Property("Visible", &TEditButtonGx::Visible, &TEditButtonGx::SetVisible).Default(false);
    b.Property("Width", &TEditButtonGx::Width, &TEditButtonGx::SetWidth).Default(0);
    b.Property("OnClick", &TEditButtonGx::OnClick, &TEditButtonGx::OnClick);
    b.Property("OnDown", &TEditButtonGx::OnDown, &TEditButtonGx::OnDown);
}

void TEditButtonGx::Changed() {
    if (OnChange)
        OnChange(this);
    else
        TCollectionItem::Changed(false);
}

void TEditButtonGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TEditButtonGx>()) return TCollectionItem::Assign(source);
    auto* other = static_cast<TEditButtonGx*>(source);
    SetDropdownMenu(other->FDropdownMenu);
    SetGlyph(other->FGlyph.get());
    SetHint(other->FHint);
    SetNumGlyphs(other->FNumGlyphs);
    SetShortCut(other->FShortCut);
    SetStyle(other->FStyle);
    SetVisible(other->FVisible);
    SetWidth(other->FWidth);
    OnClick = other->OnClick;
    OnDown = other->OnDown;
}

void TEditButtonGx::SetDropdownMenu(TPopupMenu* value) {
    if (value == FDropdownMenu) return;
    FDropdownMenu = value;
    Changed();
}

void TEditButtonGx::SetGlyph(TBitmap* value) { FGlyph->Assign(value); }

void TEditButtonGx::SetHint(const String& value) {
    if (value == FHint) return;
    FHint = value;
    Changed();
}

void TEditButtonGx::SetNumGlyphs(Integer value) {
    value = value <= 0 ? 1 : value > 4 ? 4 : value;
    if (value == FNumGlyphs) return;
    FNumGlyphs = value;
    Changed();
}

void TEditButtonGx::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    FShortCut = value;
    Changed();
}

void TEditButtonGx::SetStyle(TEditButtonStyleGx value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TEditButtonGx::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}

void TEditButtonGx::SetWidth(Integer value) {
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

TEditButtonControlGx* TEditButtonGx::MakeButtonControl() {
    auto* control = new TEditButtonControlGx(FEditControl);
    control->SetControlStyle(control->ControlStyle() | Bit(csOpaque));
    control->SetBounds(0, 0, 10, 17);
    control->SetParent(FEditControl);
    return control;
}

TVisibleEditButtonGx::TVisibleEditButtonGx(TCollection* collection) : TEditButtonGx(collection) {
    FVisible = true;
    FShortCut = ::ShortCut(VK_DOWN, ShiftBit(ssAlt));
}

TVisibleEditButtonGx::TVisibleEditButtonGx(TWinControl* editControl) : TEditButtonGx(editControl) {
    FVisible = true;
    FShortCut = ::ShortCut(VK_DOWN, ShiftBit(ssAlt));
}

void TVisibleEditButtonGx::Describe(TClassInfoBuilder& b) {
    b.Property("ShortCut", &TEditButtonGx::ShortCut, &TEditButtonGx::SetShortCut)
        .Default(::ShortCut(VK_DOWN, ShiftBit(ssAlt)));
    b.Property("Visible", &TEditButtonGx::Visible, &TEditButtonGx::SetVisible).Default(true);
}

TEditButtonsGx::TEditButtonsGx(TPersistent* owner, TClass itemClass, TCollectionItemFactory factory)
    : TOwnedCollection(owner, itemClass, factory) {}

void TEditButtonsGx::Update(TCollectionItem* item) {
    if (OnChange) OnChange(this, item);
}

// ---- TEditButtonControlGx

TEditButtonControlGx::TEditButtonControlGx(TComponent* owner) : TSpeedButton(owner) {}

TEditButtonControlGx::~TEditButtonControlGx() = default;

void TEditButtonControlGx::Describe(TClassInfoBuilder& b) {
    b.Property("Style", &TEditButtonControlGx::Style, &TEditButtonControlGx::SetStyle).Default(ebsDropDownGx);
    b.Property("Active", &TEditButtonControlGx::Active, &TEditButtonControlGx::SetActive).Default(false);
}

void TEditButtonControlGx::SetStyle(TEditButtonStyleGx value) {
    if (value == FStyle) return;
    FStyle = value;
    Invalidate();
}

void TEditButtonControlGx::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    Invalidate();
}

void TEditButtonControlGx::HoldDown(bool value) {
    FHeldDown = value;
    if (value) {
        SetAllowAllUp(false);
        SetGroupIndex(1);
        SetDown(true);
        return;
    }
    SetAllowAllUp(true);
    SetDown(false);
    SetGroupIndex(0);
}

Integer TEditButtonControlGx::PartAt(Integer y) const {
    if (FStyle != ebsUpDownGx) return 1;
    const Integer half = FHeight / 2;
    if (y < half) return 1;
    if (y > FHeight - half) return 2;
    return 0;
}

void TEditButtonControlGx::SetPressedPart(Integer value) {
    if (value == FPressedPart) return;
    FPressedPart = value;
    Invalidate();
}

// Runs OnDown for the pressed part; answers whether to keep repeating.
bool TEditButtonControlGx::FireDown() {
    bool autoRepeat = FStyle == ebsUpDownGx;
    bool handled = false;
    if (OnDown) OnDown(this, FPressedPart == 1, autoRepeat, handled);
    return autoRepeat;
}

void TEditButtonControlGx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TSpeedButton::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FSuppressClick = false;
    SetPressedPart(FState == bsDown || Down() ? PartAt(y) : 0);
    if (FPressedPart == 0 || !FireDown()) return;
    if (!FRepeatTimer) {
        FRepeatTimer = std::make_unique<TTimer>(nullptr);
        FRepeatTimer->SetOnTimer(TNotifyEvent::Of<&TEditButtonControlGx::TimerTick>(this));
    }
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(400);
    FRepeatTimer->SetEnabled(true);
}

void TEditButtonControlGx::TimerTick(TObject*) {
    if (FState != bsDown) return;
    FRepeatTimer->SetInterval(100);
    if (!FireDown()) StopRepeat();
}

void TEditButtonControlGx::StopRepeat() {
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

// An up-down half shows released once the mouse leaves it; the capture stays.
void TEditButtonControlGx::MouseMove(TShiftState shift, Integer x, Integer y) {
    if (FStyle != ebsUpDownGx || !FDragging || FPressedPart == 0) return TSpeedButton::MouseMove(shift, x, y);
    TGraphicControl::MouseMove(shift, x, y);
    const bool inside = x >= 0 && x < FWidth && PartAt(y) == FPressedPart;
    const TButtonState state = inside ? bsDown : bsUp;
    if (!inside) FSuppressClick = true;
    if (state == FState) return;
    FState = state;
    Invalidate();
}

void TEditButtonControlGx::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TSpeedButton::MouseUp(button, shift, x, y);
    SetPressedPart(FState == bsDown || (Down() && FHeldDown) ? PartAt(y) : 0);
    StopRepeat();
}

void TEditButtonControlGx::Click() {
    if (FSuppressClick) {
        FSuppressClick = false;
        return;
    }
    TSpeedButton::Click();
}

void TEditButtonControlGx::Paint() {
    const bool plainFlat = Flat() && !ThemeServices().ThemesEnabled();
    const RECT client = ClientRect();
    const TColor parentColor = FParent ? FParent->Color() : clBtnFace;
    HDC dc = Canvas()->Handle();
    if (FStyle != ebsGlyphGx) {
        const bool down = FState == bsDown || FState == bsExclusive;
        PaintEditButtonFace(dc, client, parentColor, 0, Enabled(), FActive, Flat(), down ? std::max(1, FPressedPart) : 0,
                            FaceOfButtonStyle(FStyle));
        return;
    }
    if (!plainFlat) return TSpeedButton::Paint();
    const Integer saved = SaveDC(dc);
    IntersectClipRect(dc, 1, 1, client.right - 1, client.bottom - 1);
    TSpeedButton::Paint();
    RestoreDC(dc, saved);
    RECT edge = client;
    if (FActive) {
        DrawEdge(dc, &edge, FState == bsDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        return;
    }
    HBRUSH brush = CreateSolidBrush(ColorToRGB(parentColor));
    FrameRect(dc, &edge, brush);
    DeleteObject(brush);
}
