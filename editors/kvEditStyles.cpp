// kvEditStyles.cpp - editor styles and the edit style controller.
#include "editors/kvEditStyles.h"

#include "editors/kvContainer.h"

namespace {

TkvEditStyleController* gDefaultEditStyleController = nullptr;

}  // namespace

TkvEditStyleController* DefaultEditStyleController() { return gDefaultEditStyleController; }
void SetDefaultEditStyleController(TkvEditStyleController* controller) { gDefaultEditStyleController = controller; }

// --- TkvCustomEditStyle ---

HX_CLASS_IMPL(TkvCustomEditStyle)

void TkvCustomEditStyle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomEditStyle*>(source);
    if (!other) return TkvCustomContainerStyle::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    FButtonStyle = other->FButtonStyle;
    FButtonTransparency = other->FButtonTransparency;
    FPopupBorderStyle = other->FPopupBorderStyle;
    PopupCloseButton = other->PopupCloseButton;
    TkvCustomContainerStyle::Assign(source);
    Changed();
}

bool TkvCustomEditStyle::StyleValueName(Integer value, String& name) const {
    static const char* const kNames[] = {"ButtonStyle", "ButtonTransparency", "PopupBorderStyle"};
    if (value < esvButtonStyle) return TkvCustomContainerStyle::StyleValueName(value, name);
    if (value > esvPopupBorderStyle) {
        name.clear();
        return false;
    }
    name = kNames[value - esvButtonStyle];
    return true;
}

bool TkvCustomEditStyle::IsStyleValueAssigned(Integer value) const {
    if (value >= esvButtonStyle && value <= esvPopupBorderStyle) return FindEditValue(value) != nullptr;
    return TkvCustomContainerStyle::IsStyleValueAssigned(value);
}

TkvStyleController* TkvCustomEditStyle::GetDefaultStyleController() const {
    if (SnapshotMode()) return nullptr;
    TkvContainer* container = GetOwnerContainer();
    if (container && container->IsInplace()) return nullptr;
    return gDefaultEditStyleController;
}

TkvEditButtonStyle TkvCustomEditStyle::GetDefaultButtonStyle() const {
    return IsRootStyle() ? btsDefault : GetBaseStyle()->ReadButtonStyle();
}

TkvEditButtonTransparency TkvCustomEditStyle::GetDefaultButtonTransparency() const {
    return IsRootStyle() ? ebtNone : GetBaseStyle()->ReadButtonTransparency();
}

TkvEditPopupBorderStyle TkvCustomEditStyle::GetDefaultPopupBorderStyle() const {
    return IsRootStyle() ? epbsDefault : GetBaseStyle()->ReadPopupBorderStyle();
}

const TkvCustomEditStyle* TkvCustomEditStyle::FindEditValue(Integer value) const {
    return dynamic_cast<const TkvCustomEditStyle*>(FindAssigned(value));
}

template <class T>
T TkvCustomEditStyle::ReadEditValue(Integer value, T TkvCustomEditStyle::*field, T defaultValue) const {
    if (SnapshotMode()) return IsValueAssignedHere(value) ? this->*field : defaultValue;
    const TkvCustomEditStyle* holder = FindEditValue(value);
    return holder ? holder->*field : defaultValue;
}

template <class T>
void TkvCustomEditStyle::WriteEditValue(Integer value, T TkvCustomEditStyle::*field, T newValue) {
    if (IsValueAssignedHere(value) && this->*field == newValue) return;
    this->*field = newValue;
    ValueWritten(value);
}

TkvEditButtonStyle TkvCustomEditStyle::ReadButtonStyle() const {
    return ReadEditValue(esvButtonStyle, &TkvCustomEditStyle::FButtonStyle, GetDefaultButtonStyle());
}

void TkvCustomEditStyle::WriteButtonStyle(TkvEditButtonStyle value) {
    WriteEditValue(esvButtonStyle, &TkvCustomEditStyle::FButtonStyle, value);
}

TkvEditButtonTransparency TkvCustomEditStyle::ReadButtonTransparency() const {
    return ReadEditValue(esvButtonTransparency, &TkvCustomEditStyle::FButtonTransparency,
                         GetDefaultButtonTransparency());
}

void TkvCustomEditStyle::WriteButtonTransparency(TkvEditButtonTransparency value) {
    if (!IsRootStyle()) return GetBaseStyle()->WriteButtonTransparency(value);
    WriteEditValue(esvButtonTransparency, &TkvCustomEditStyle::FButtonTransparency, value);
}

TkvEditPopupBorderStyle TkvCustomEditStyle::ReadPopupBorderStyle() const {
    return ReadEditValue(esvPopupBorderStyle, &TkvCustomEditStyle::FPopupBorderStyle, GetDefaultPopupBorderStyle());
}

void TkvCustomEditStyle::WritePopupBorderStyle(TkvEditPopupBorderStyle value) {
    if (!IsRootStyle()) return GetBaseStyle()->WritePopupBorderStyle(value);
    WriteEditValue(esvPopupBorderStyle, &TkvCustomEditStyle::FPopupBorderStyle, value);
}

TkvEditStyleController* TkvCustomEditStyle::ReadStyleController() const {
    return dynamic_cast<TkvEditStyleController*>(StyleController());
}

void TkvCustomEditStyle::WriteStyleController(TkvEditStyleController* value) { SetStyleController(value); }

// --- Published forms ---

namespace {

using TEditStyle = TkvCustomEditStyle;

void DescribeAssignedValues(TClassInfoBuilder& b) {
    b.Property("AssignedValues", &TEditStyle::AssignedValues, &TEditStyle::SetAssignedValues).Stored(false);
}

void DescribeBorder(TClassInfoBuilder& b) {
    b.Property("BorderColor", &TEditStyle::BorderColor, &TEditStyle::SetBorderColor)
        .Stored(&TEditStyle::StoresBorderColor);
    b.Property("BorderStyle", &TEditStyle::ReadBorderStyle, &TEditStyle::WriteBorderStyle)
        .Stored(&TEditStyle::StoresBorderStyle);
    b.Property("ButtonStyle", &TEditStyle::ReadButtonStyle, &TEditStyle::WriteButtonStyle)
        .Stored(&TEditStyle::StoresButtonStyle);
}

void DescribeText(TClassInfoBuilder& b) {
    b.Property("TextColor", &TEditStyle::TextColor, &TEditStyle::SetTextColor).Stored(&TEditStyle::StoresTextColor);
    b.Property("TextStyle", &TEditStyle::TextStyle, &TEditStyle::SetTextStyle)
        .SetOf<TFontStyle>()
        .Stored(&TEditStyle::StoresTextStyle);
}

}  // namespace

HX_CLASS_IMPL_DESCRIBED(TkvEditStyle)

void TkvEditStyle::Describe(TClassInfoBuilder& b) {
    DescribeAssignedValues(b);
    DescribeBorder(b);
    b.Property("ButtonTransparency", &TEditStyle::ReadButtonTransparency, &TEditStyle::WriteButtonTransparency)
        .Stored(&TEditStyle::StoresButtonTransparency);
    b.Property("Color", &TEditStyle::Color, &TEditStyle::SetColor).Stored(&TEditStyle::StoresColor);
    b.Property("Edges", &TEditStyle::Edges, &TEditStyle::SetEdges).SetOf<TkvBorder>().Stored(&TEditStyle::StoresEdges);
    b.Property("Font", &TEditStyle::Font, &TEditStyle::SetFont).Stored(&TEditStyle::StoresFont);
    b.Property("HotTrack", &TEditStyle::HotTrack, &TEditStyle::SetHotTrack).Stored(&TEditStyle::StoresHotTrack);
    b.Property("LookAndFeel", &TEditStyle::LookAndFeel, &TEditStyle::SetLookAndFeel);
    b.Property("PopupBorderStyle", &TEditStyle::ReadPopupBorderStyle, &TEditStyle::WritePopupBorderStyle)
        .Stored(&TEditStyle::StoresPopupBorderStyle);
    b.Property("Shadow", &TEditStyle::Shadow, &TEditStyle::SetShadow).Stored(&TEditStyle::StoresShadow);
    b.Property("StyleController", &TEditStyle::ReadStyleController, &TEditStyle::WriteStyleController);
    DescribeText(b);
    b.Property("TransparentBorder", &TEditStyle::TransparentBorder, &TEditStyle::SetTransparentBorder)
        .Stored(&TEditStyle::StoresTransparentBorder);
}

HX_CLASS_IMPL_DESCRIBED(TkvEditStyleEx)

void TkvEditStyleEx::Describe(TClassInfoBuilder& b) {
    DescribeAssignedValues(b);
    DescribeBorder(b);
    b.Property("Color", &TEditStyle::Color, &TEditStyle::SetColor).Stored(&TEditStyle::StoresColor);
    DescribeText(b);
}

// --- TkvEditStyleController ---

HX_COMPONENT_IMPL(TkvEditStyleController)

void TkvEditStyleController::Describe(TClassInfoBuilder& b) {
    using C = TkvEditStyleController;
    b.Property("Style", &C::Style, &C::SetStyle);
    b.Property("StyleDisabled", &C::StyleDisabled, &C::SetStyleDisabled);
    b.Property("StyleFocused", &C::StyleFocused, &C::SetStyleFocused);
    b.Property("StyleHot", &C::StyleHot, &C::SetStyleHot);
    b.Property("OnStyleChanged", &C::OnStyleChanged, &C::OnStyleChanged);
}
