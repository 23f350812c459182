// kvContainerStyles.cpp - value resolution of container styles, their change notification, controllers,
// and the container view info's painting.
#include "editors/kvContainerStyles.h"

#include <algorithm>

#include "editors/kvContainer.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"

namespace {

TkvStyleController* gDefaultStyleController = nullptr;

const char* const kValueNames[10] = {"BorderColor", "BorderStyle", "Color",     "Edges",     "Font",
                                     "HotTrack",    "Shadow",      "TextColor", "TextStyle", "TransparentBorder"};

// The border style of a state style by the parent's border style: row 0 without hot tracking.
constexpr TkvContainerBorderStyle kStateBorderStyles[4][7] = {
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11}};

}  // namespace

Integer BorderWidthByStyle(TkvContainerBorderStyle style) {
    static const Integer kWidths[] = {0, 1, 2, 2, 2, 1, 1};
    return kWidths[style];
}

bool UseThemedPainting(bool nativeStyleWanted, Integer themeClassIndex) {
    return nativeStyleWanted && ThemeClassAvailable(themeClassIndex);
}

void DrawShadow(TkvCanvas* canvas, const TRect& r) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(clBtnShadow);
    canvas->FillRect({r.left + 3, r.bottom, r.right, r.bottom + 3});
    canvas->ExcludeClipArea({r.left, r.bottom, r.right, r.bottom + 3});
    canvas->FillRect({r.right, r.top + 3, r.right + 3, r.bottom + 3});
    canvas->ExcludeClipArea({r.right, r.top, r.right + 3, r.bottom + 3});
}

void FillRectAround(TkvCanvas* canvas, const TRect& outer, const TRect& inner, TColor color) {
    if (IsRectEmptyEx(outer) || RectsEqual(outer, inner)) return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    if (IsRectEmptyEx(inner)) return canvas->FillRect(outer);
    canvas->FillRect({outer.left, outer.top, inner.left, outer.bottom});
    canvas->FillRect({inner.left, outer.top, inner.right, inner.top});
    canvas->FillRect({inner.right, outer.top, outer.right, outer.bottom});
    canvas->FillRect({inner.left, inner.bottom, inner.right, outer.bottom});
}

TkvStyleController* DefaultStyleController() { return gDefaultStyleController; }
void SetDefaultStyleController(TkvStyleController* controller) { gDefaultStyleController = controller; }

// --- TkvCustomContainerStyle ---

HX_CLASS_IMPL(TkvCustomContainerStyle)

TkvCustomContainerStyle::TkvCustomContainerStyle(TPersistent* owner,
                                                 bool snapshot,
                                                 TkvStyleState state,
                                                 TkvCustomContainerStyle* parentStyle)
    : FSnapshotMode(snapshot), FOwner(owner), FParentStyle(state == ssNormal ? nullptr : parentStyle), FState(state) {
    if (snapshot)
        FAssignedValues =
            kvStyleValue(csvColor) | kvStyleValue(csvFont) | kvStyleValue(csvTextColor) | kvStyleValue(csvTextStyle);
    if (IsRootStyle() && !snapshot) {
        FFont = new TFont;
        FFont->OnChange = TNotifyEvent::Of<&TkvCustomContainerStyle::OwnFontChanged>(this);
    }
    FActualFont = std::make_unique<TFont>();
    if (!IsRootStyle()) return;
    FLookAndFeel = std::make_unique<TkvLookAndFeel>(this);
    FLookAndFeel->OnChanged = TkvLookAndFeelChangedEvent::Of<&TkvCustomContainerStyle::LookAndFeelChanged>(this);
    SetStyleController(GetDefaultStyleController());
}

TkvCustomContainerStyle::~TkvCustomContainerStyle() {
    if (IsRootStyle() && FStyleController) FStyleController->RemoveListener(this);
    FLookAndFeel.reset();
    FActualFont.reset();
    if (IsRootStyle() && !FSnapshotMode) {
        FFont->OnChange = nullptr;
        delete FFont;
    }
}

void TkvCustomContainerStyle::BeforeDestruction() {
    FDestroying = true;
    TPersistent::BeforeDestruction();
}

TkvContainer* TkvCustomContainerStyle::GetOwnerContainer() const { return dynamic_cast<TkvContainer*>(FOwner); }

// --- Change notification ---

void TkvCustomContainerStyle::Changed() {
    FModified = true;
    DeliverChange();
}

void TkvCustomContainerStyle::DeliverChange() {
    if (!FModified || FUpdateCount != 0) return;
    FModified = false;
    if (!FDestroying && !FSnapshotMode && OnChanged) OnChanged(this);
}

void TkvCustomContainerStyle::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    DeliverChange();
}

void TkvCustomContainerStyle::ValueWritten(Integer value) {
    FAssignedValues |= kvStyleValue(value);
    Changed();
}

void TkvCustomContainerStyle::OwnFontChanged(TObject*) {
    if (FFontChangeLock <= 0) FAssignedValues |= kvStyleValue(csvFont);
    Changed();
}

// --- Resolution ---

const TkvCustomContainerStyle* TkvCustomContainerStyle::FindAssigned(Integer value) const {
    if (FAssignedValues & kvStyleValue(value)) return this;
    if (FSnapshotMode) return nullptr;
    TkvStyleController* controller = GetRootStyle()->FStyleController;
    if (!controller) return nullptr;
    const TkvCustomContainerStyle* style = controller->StyleOfState(FState);
    return style == this ? nullptr : style->FindAssigned(value);
}

bool TkvCustomContainerStyle::IsStyleValueAssigned(Integer value) const {
    return value >= 0 && value < 10 && FindAssigned(value) != nullptr;
}

TkvContainerStyleValues TkvCustomContainerStyle::AssignedValues() const {
    if (FSnapshotMode) return StyleValueCount() >= 32 ? ~0u : (TkvContainerStyleValues(1) << StyleValueCount()) - 1;
    return FAssignedValues;
}

void TkvCustomContainerStyle::SetAssignedValues(TkvContainerStyleValues value) {
    if (value == FAssignedValues) return;
    FAssignedValues = value;
    if (IsRootStyle()) RefreshFontFromController();
    Changed();
}

TColor TkvCustomContainerStyle::BorderColor() const {
    if (FSnapshotMode) return clDefault;
    const TkvCustomContainerStyle* s = FindAssigned(csvBorderColor);
    return s ? s->FBorderColor : DefaultBorderColor();
}

void TkvCustomContainerStyle::SetBorderColor(TColor value) {
    if (IsValueAssignedHere(csvBorderColor) && value == FBorderColor) return;
    FBorderColor = value;
    ValueWritten(csvBorderColor);
}

TkvContainerBorderStyle TkvCustomContainerStyle::BorderStyle() const {
    if (FSnapshotMode) return IsValueAssignedHere(csvBorderStyle) ? FBorderStyle : DefaultBorderStyle();
    const TkvCustomContainerStyle* s = FindAssigned(csvBorderStyle);
    return s ? s->FBorderStyle : DefaultBorderStyle();
}

void TkvCustomContainerStyle::SetBorderStyle(TkvContainerBorderStyle value) {
    if (IsValueAssignedHere(csvBorderStyle) && value == FBorderStyle) return;
    FBorderStyle = value;
    ValueWritten(csvBorderStyle);
}

TColor TkvCustomContainerStyle::ReadColor() const {
    if (FSnapshotMode) return FColor;
    TkvContainer* container = GetOwnerContainer();
    if (IsRootStyle() && container && container->ParentColor() && container->Parent())
        return container->Parent()->Color();
    const TkvCustomContainerStyle* s = FindAssigned(csvColor);
    return s ? s->FColor : DefaultColor();
}

TColor TkvCustomContainerStyle::ColorForControl() const {
    if (const TkvCustomContainerStyle* s = FindAssigned(csvColor)) return s->FColor;
    TkvContainer* container = GetOwnerContainer();
    if (IsRootStyle() && container && !container->IsInplace() && container->ParentColor() && container->Parent())
        return container->Parent()->Color();
    return DefaultColor();
}

void TkvCustomContainerStyle::SetColor(TColor value) {
    if (IsValueAssignedHere(csvColor) && value == FColor) return;
    FColor = value;
    ValueWritten(csvColor);
}

TkvBorders TkvCustomContainerStyle::Edges() const {
    if (!IsRootStyle()) return GetRootStyle()->Edges();
    if (FSnapshotMode) return 0;
    const TkvCustomContainerStyle* s = FindAssigned(csvEdges);
    return s ? s->FEdges : DefaultEdges();
}

void TkvCustomContainerStyle::SetEdges(TkvBorders value) {
    if (!IsRootStyle()) return GetRootStyle()->SetEdges(value);
    if (IsValueAssignedHere(csvEdges) && value == FEdges) return;
    FEdges = value;
    ValueWritten(csvEdges);
}

TFont* TkvCustomContainerStyle::Font() const { return GetRootStyle()->FFont; }

void TkvCustomContainerStyle::SetFont(TFont* value) {
    if (!IsRootStyle()) return GetRootStyle()->SetFont(value);
    if (FSnapshotMode) {
        FFont = value;
        FAssignedValues |= kvStyleValue(csvFont);
        return;
    }
    FFont->Assign(value);  // reaches OwnFontChanged, which marks the font assigned
}

bool TkvCustomContainerStyle::HotTrack() const {
    if (!IsRootStyle()) return GetRootStyle()->HotTrack();
    if (FSnapshotMode) return IsValueAssignedHere(csvHotTrack) ? FHotTrack : DefaultHotTrack();
    const TkvCustomContainerStyle* s = FindAssigned(csvHotTrack);
    return s ? s->FHotTrack : DefaultHotTrack();
}

void TkvCustomContainerStyle::SetHotTrack(bool value) {
    if (!IsRootStyle()) return GetRootStyle()->SetHotTrack(value);
    if (IsValueAssignedHere(csvHotTrack) && value == FHotTrack) return;
    FHotTrack = value;
    ValueWritten(csvHotTrack);
}

bool TkvCustomContainerStyle::Shadow() const {
    if (!IsRootStyle()) return GetRootStyle()->Shadow();
    if (FSnapshotMode) return false;
    const TkvCustomContainerStyle* s = FindAssigned(csvShadow);
    return s ? s->FShadow : DefaultShadow();
}

void TkvCustomContainerStyle::SetShadow(bool value) {
    if (!IsRootStyle()) return GetRootStyle()->SetShadow(value);
    if (IsValueAssignedHere(csvShadow) && value == FShadow) return;
    FShadow = value;
    ValueWritten(csvShadow);
}

TColor TkvCustomContainerStyle::ReadTextColor() const {
    if (FSnapshotMode) return FTextColor;
    const TkvCustomContainerStyle* s = FindAssigned(csvTextColor);
    return s ? s->FTextColor : DefaultTextColor();
}

void TkvCustomContainerStyle::SetTextColor(TColor value) {
    if (IsValueAssignedHere(csvTextColor) && value == ReadTextColor()) return;
    FTextColor = value;
    ValueWritten(csvTextColor);
}

TFontStyles TkvCustomContainerStyle::ReadTextStyle() const {
    if (FSnapshotMode) return FFont ? FFont->Style() : 0;
    const TkvCustomContainerStyle* s = FindAssigned(csvTextStyle);
    return s ? s->FTextStyle : DefaultTextStyle();
}

void TkvCustomContainerStyle::SetTextStyle(TFontStyles value) {
    if (IsValueAssignedHere(csvTextStyle) && value == ReadTextStyle()) return;
    FTextStyle = value;
    ValueWritten(csvTextStyle);
}

bool TkvCustomContainerStyle::TransparentBorder() const {
    if (!IsRootStyle()) return GetRootStyle()->TransparentBorder();
    if (FSnapshotMode) return true;
    const TkvCustomContainerStyle* s = FindAssigned(csvTransparentBorder);
    return s ? s->FTransparentBorder : DefaultTransparentBorder();
}

void TkvCustomContainerStyle::SetTransparentBorder(bool value) {
    if (!IsRootStyle()) return GetRootStyle()->SetTransparentBorder(value);
    if (IsValueAssignedHere(csvTransparentBorder) && value == FTransparentBorder) return;
    FTransparentBorder = value;
    ValueWritten(csvTransparentBorder);
}

// --- Defaults ---

TColor TkvCustomContainerStyle::DefaultBorderColor() const {
    if (FState == ssDisabled) return clBtnShadow;
    return IsRootStyle() ? clWindowFrame : FParentStyle->BorderColor();
}

TkvContainerBorderStyle TkvCustomContainerStyle::DefaultBorderStyle() const {
    if (IsRootStyle()) {
        static const TkvContainerBorderStyle kByKind[] = {cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11};
        return kByKind[LookAndFeel()->Kind()];
    }
    const Integer row = (HotTrack() || FState == ssDisabled) ? FState : 0;
    return kStateBorderStyles[row][FParentStyle->BorderStyle()];
}

TColor TkvCustomContainerStyle::DefaultColor() const {
    if (FState == ssDisabled) return clBtnFace;
    if (!IsRootStyle()) return FParentStyle->Color();
    TkvContainer* container = GetOwnerContainer();
    return container && !container->UsesParentColor() ? clWindow : clBtnFace;
}

TColor TkvCustomContainerStyle::DefaultTextColor() const {
    if (FState == ssDisabled) return clBtnShadow;
    return IsRootStyle() ? (FFont ? FFont->Color() : clWindowText) : FParentStyle->TextColor();
}

TFontStyles TkvCustomContainerStyle::DefaultTextStyle() const {
    return IsRootStyle() ? (FFont ? FFont->Style() : 0) : FParentStyle->TextStyle();
}

bool TkvCustomContainerStyle::StyleValueName(Integer value, String& name) const {
    if (value < 0 || value >= 10) {
        name.clear();
        return false;
    }
    name = kValueNames[value];
    return true;
}

TkvStyleController* TkvCustomContainerStyle::GetDefaultStyleController() const {
    return FSnapshotMode ? nullptr : gDefaultStyleController;
}

bool TkvCustomContainerStyle::IsStored(Integer value) const {
    if (!IsValueAssignedHere(value)) return false;
    TkvContainer* container = GetOwnerContainer();
    return !container || !(container->GetHiddenStyleValues() & kvStyleValue(value));
}

TFont* TkvCustomContainerStyle::GetActualFont() {
    if (TFont* font = Font()) FActualFont->Assign(font);
    FActualFont->SetColor(ReadTextColor());
    FActualFont->SetStyle(ReadTextStyle());
    return FActualFont.get();
}

// --- Controllers ---

TkvStyleController* TkvCustomContainerStyle::StyleController() const {
    if (!IsRootStyle()) return GetRootStyle()->StyleController();
    return FStyleController == gDefaultStyleController ? nullptr : FStyleController;
}

void TkvCustomContainerStyle::SetStyleController(TkvStyleController* value) {
    if (!IsRootStyle()) return GetRootStyle()->SetStyleController(value);
    if (gDefaultStyleController && FOwner == gDefaultStyleController) return;
    if (!value) value = GetDefaultStyleController();
    for (TkvStyleController* c = value; c; c = c->NormalStyle()->StyleController())
        if (c->NormalStyle() == this) return;  // the chain would loop back to this style
    if (value == FStyleController) return;
    if (FStyleController) FStyleController->RemoveListener(this);
    FStyleController = value;
    if (value) value->AddListener(this);
    ControllerChanged();
}

void TkvCustomContainerStyle::ControllerChanged() {
    RefreshFontFromController();
    Changed();
}

void TkvCustomContainerStyle::ControllerFreed(TkvStyleController* controller) {
    if (controller != FStyleController) return;
    FStyleController = nullptr;
    if (controller != gDefaultStyleController) SetStyleController(nullptr);
}

void TkvCustomContainerStyle::RefreshFontFromController() {
    if (FSnapshotMode || IsValueAssignedHere(csvFont) || !FFont) return;
    TkvCountScope fontLock(FFontChangeLock);
    TkvStyleController* controller = FStyleController;
    const TkvCustomContainerStyle* found =
        controller ? controller->StyleOfState(FState)->FindAssigned(csvFont) : nullptr;
    TkvContainer* container = GetOwnerContainer();
    if (found)
        FFont->Assign(found->Font());
    else if (!container || !container->ParentFont())
        ResetFont(FFont);
}

void TkvCustomContainerStyle::ResetFont(TFont* font) {
    TFont fresh;
    font->Assign(&fresh);
}

void TkvCustomContainerStyle::RestoreDefaults() {
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    FAssignedValues = 0;
    if (IsRootStyle()) {
        LookAndFeel()->Reset();
        if (TkvContainer* container = GetOwnerContainer()) {
            container->SetParentColor(false);
            container->SetParentFont(true);
        } else if (!FSnapshotMode) {
            ResetFont(FFont);
        }
        TkvContainer* container = GetOwnerContainer();
        TkvStyleController* controller = FStyleController;
        if (container && container->UsesParentColor() &&
            !(controller && controller->NormalStyle()->IsStyleValueAssigned(csvColor)))
            container->SetParentColor(true);
    }
    Changed();
}

void TkvCustomContainerStyle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomContainerStyle*>(source);
    if (!other) return TPersistent::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    if (IsRootStyle()) {
        SetStyleController(other->StyleController());
        LookAndFeel()->Assign(other->LookAndFeel());
    }
    FBorderColor = other->FBorderColor;
    FBorderStyle = other->FBorderStyle;
    FEdges = other->FEdges;
    FHotTrack = other->FHotTrack;
    FShadow = other->FShadow;
    FTransparentBorder = other->FTransparentBorder;
    FColor = other->FColor;
    if (FSnapshotMode) {
        FFont = other->Font();
        FTextColor = other->ReadTextColor();
    } else {
        if (Font() && other->Font()) Font()->Assign(other->Font());
        if (other->FSnapshotMode && Font()) Font()->SetColor(other->ReadTextColor());
        FTextColor = other->ReadTextColor();
        FTextStyle = other->ReadTextStyle();
    }
    FAssignedValues = other->FAssignedValues;
    Changed();
}

// --- Published forms ---

HX_CLASS_IMPL_DESCRIBED(TkvContainerStyle)

namespace {

using TContainer = TkvCustomContainerStyle;

// The per-state values every style publishes.
void DescribeStateValues(TClassInfoBuilder& b) {
    b.Property("AssignedValues", &TContainer::AssignedValues, &TContainer::SetAssignedValues)
        .SetOf<TkvContainerStyleValue>()
        .Stored(false);
    b.Property("BorderColor", &TContainer::BorderColor, &TContainer::SetBorderColor)
        .Stored(&TContainer::StoresBorderColor);
    b.Property("BorderStyle", &TContainer::BorderStyle, &TContainer::SetBorderStyle)
        .Stored(&TContainer::StoresBorderStyle);
    b.Property("Color", &TContainer::Color, &TContainer::SetColor).Stored(&TContainer::StoresColor);
    b.Property("TextColor", &TContainer::TextColor, &TContainer::SetTextColor).Stored(&TContainer::StoresTextColor);
    b.Property("TextStyle", &TContainer::TextStyle, &TContainer::SetTextStyle)
        .SetOf<TFontStyle>()
        .Stored(&TContainer::StoresTextStyle);
}

}  // namespace

void TkvContainerStyle::Describe(TClassInfoBuilder& b) {
    DescribeStateValues(b);
    b.Property("Edges", &TContainer::Edges, &TContainer::SetEdges).SetOf<TkvBorder>().Stored(&TContainer::StoresEdges);
    b.Property("Font", &TContainer::Font, &TContainer::SetFont).Stored(&TContainer::StoresFont);
    b.Property("HotTrack", &TContainer::HotTrack, &TContainer::SetHotTrack).Stored(&TContainer::StoresHotTrack);
    b.Property("LookAndFeel", &TContainer::LookAndFeel, &TContainer::SetLookAndFeel);
    b.Property("Shadow", &TContainer::Shadow, &TContainer::SetShadow).Stored(&TContainer::StoresShadow);
    b.Property("StyleController", &TContainer::StyleController, &TContainer::SetStyleController);
    b.Property("TransparentBorder", &TContainer::TransparentBorder, &TContainer::SetTransparentBorder)
        .Stored(&TContainer::StoresTransparentBorder);
}

HX_CLASS_IMPL_DESCRIBED(TkvContainerStyleEx)

void TkvContainerStyleEx::Describe(TClassInfoBuilder& b) { DescribeStateValues(b); }

// --- TkvContainerStyles ---

HX_CLASS_IMPL(TkvContainerStyles)

TkvContainerStyles::TkvContainerStyles(TPersistent* owner, TkvStyleFactory styleClass, TkvStyleFactory styleExClass) {
    FStyles[ssNormal] = styleClass(owner, ssNormal, nullptr);
    for (TkvStyleState state : {ssFocused, ssDisabled, ssHot})
        FStyles[state] = styleExClass(owner, state, FStyles[ssNormal]);
}

TkvContainerStyles::~TkvContainerStyles() {
    for (Integer i = 3; i >= 0; --i)
        FreeAndNil(FStyles[i]);
}

void TkvContainerStyles::SetStylesOnChanged(const TNotifyEvent& handler) {
    for (TkvCustomContainerStyle* style : FStyles)
        style->OnChanged = handler;
}

// --- TkvStyleController ---

HX_COMPONENT_IMPL(TkvStyleController)

TkvStyleController::TkvStyleController(TComponent* owner, TkvStyleFactory styleClass, TkvStyleFactory styleExClass)
    : TComponent(owner), FStyles(std::make_unique<TkvContainerStyles>(this, styleClass, styleExClass)) {
    FStyles->SetStylesOnChanged(TNotifyEvent::Of<&TkvStyleController::StyleChanged>(this));
}

TkvStyleController::~TkvStyleController() {
    FDestroying = true;
    std::vector<TkvCustomContainerStyle*> listeners = FListeners;
    for (TkvCustomContainerStyle* style : listeners)
        style->ControllerFreed(this);
    FStyles.reset();
}

void TkvStyleController::BeforeDestruction() {
    FDestroying = true;
    TComponent::BeforeDestruction();
}

void TkvStyleController::Loaded() {
    TComponent::Loaded();
    Changed();
}

void TkvStyleController::AddListener(TkvCustomContainerStyle* style) {
    if (!style || std::find(FListeners.begin(), FListeners.end(), style) != FListeners.end()) return;
    FListeners.push_back(style);
    style->LookAndFeel()->SetMasterLookAndFeel(NormalStyle()->LookAndFeel());
}

void TkvStyleController::RemoveListener(TkvCustomContainerStyle* style) {
    auto found = std::find(FListeners.begin(), FListeners.end(), style);
    if (found == FListeners.end()) return;
    if (!FDestroying) FListeners.erase(found);
    if (style->LookAndFeel()) style->LookAndFeel()->SetMasterLookAndFeel(nullptr);
}

void TkvStyleController::Changed() {
    if (OnStyleChanged) OnStyleChanged(this);
    if (FDestroying) return;
    std::vector<TkvCustomContainerStyle*> listeners = FListeners;
    for (TkvCustomContainerStyle* style : listeners)
        style->ControllerChanged();
}

// --- TkvContainerViewInfo ---

HX_CLASS_IMPL(TkvContainerViewInfo)

void TkvContainerViewInfo::MoveBy(Integer dx, Integer dy) {
    BorderRect = OffsetRectBy(BorderRect, dx, dy);
    Bounds = OffsetRectBy(Bounds, dx, dy);
    ClientRect = OffsetRectBy(ClientRect, dx, dy);
}

void TkvContainerViewInfo::PaintBorder(TkvCanvas* canvas, const TRect& r) {
    switch (BorderStyle) {
        case cbsSingle:
        case cbsThick:
            canvas->FrameRect(r, BorderColor, BorderWidth);
            break;
        case cbsFlat:
            canvas->DrawFrameColors(r, clBtnShadow, clBtnHighlight, Edges);
            canvas->FrameRect(InflatedRect(r, -1, -1), clBtnFace);
            break;
        case cbs3D:
            canvas->DrawFrameColors(r, clBtnShadow, clBtnHighlight, Edges);
            canvas->DrawFrameColors(InflatedRect(r, -1, -1), cl3DDkShadow, cl3DLight, Edges);
            break;
        default:
            break;
    }
}

void TkvContainerViewInfo::PaintContent(TkvCanvas* canvas) {
    canvas->Brush()->SetStyle(bsSolid);
    if (NativeStyle) {
        if (BorderStyle == cbsNone) {
            canvas->SetBrushColor(FBackgroundColor);
            return canvas->FillRect(Bounds);
        }
        RECT content = Bounds;
        if (HTHEME theme = GetThemeHandle(ThemeClassIndex))
            kwtheme::GetThemeBackgroundContentRect(theme, canvas->Handle(), ThemePart, ThemeState, Bounds, content);
        canvas->SetBrushColor(FBackgroundColor);
        canvas->FillRect(content);
        COLORREF border = COLORREF(ColorToRGB(clBtnShadow));
        if (HTHEME combo = GetThemeHandle(tcComboBox)) kwtheme::GetThemeColor(combo, 1, 1, 3801, border);
        FillRectAround(canvas, Bounds, content, TColor(border));
        return;
    }
    TRect r{BorderRect.left - BorderWidth, BorderRect.top - BorderWidth, BorderRect.right, BorderRect.bottom};
    if (HasBorder(Edges, bRight)) r.right += BorderWidth;
    if (HasBorder(Edges, bBottom)) r.bottom += BorderWidth;
    if (Shadow) DrawShadow(canvas, r);
    if (!HasBorder(Edges, bRight)) r.right += BorderWidth;
    if (!HasBorder(Edges, bBottom)) r.bottom += BorderWidth;
    PaintBorder(canvas, r);
    canvas->SetBrushColor(FBackgroundColor);
    canvas->FillRect(BorderRect);
}
