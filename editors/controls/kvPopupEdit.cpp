// kvPopupEdit.cpp - the popup editor: moving its control into the popup and back, and the check that the
// control does not contain the editor.
#include "editors/controls/kvPopupEdit.h"

namespace {

KV_RESOURCESTRING(scxCircularReference, "Circular referencing is not allowed")

TkvCustomTextEditLookupData* NewPlainLookupData(TkvCustomTextEdit* edit) {
    return new TkvCustomTextEditLookupData(edit);
}

}  // namespace

// --- Properties ---

HX_CLASS_IMPL(TkvCustomPopupEditProperties)

const TkvEditPropertiesClass& TkvCustomPopupEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomPopupEditProperties, TkvCustomDropDownEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvCustomPopupEditProperties::TkvCustomPopupEditProperties(TPersistent* owner)
    : TkvCustomDropDownEditProperties(owner) {
    WritePopupAutoSize(true);
    WritePopupMinHeight(100);
    WritePopupMinWidth(100);
    WritePopupHeight(200);
    WritePopupSizeable(true);
    WritePopupWidth(250);
}

TClass TkvCustomPopupEditProperties::GetEditClass() const { return TkvPopupEdit::StaticClass(); }

TkvCustomTextEditProperties::TLookupDataFactory TkvCustomPopupEditProperties::GetLookupDataClass() const {
    return &NewPlainLookupData;
}

TkvPopupWindowFactory TkvCustomPopupEditProperties::GetPopupWindowClass() const {
    return &NewEditPopupWindow<TkvPopupEditPopupWindow>;
}

void TkvCustomPopupEditProperties::WritePopupControl(TControl* value) {
    if (value == FPopupControl) return;
    if (FPopupControl) FreeNotificator()->RemoveSender(FPopupControl);
    FPopupControl = value;
    if (FPopupControl) FreeNotificator()->AddSender(FPopupControl);
}

void TkvCustomPopupEditProperties::ComponentFreed(TObject* sender, TComponent* component) {
    TkvCustomDropDownEditProperties::ComponentFreed(sender, component);
    if (component == FPopupControl) FPopupControl = nullptr;
}

void TkvCustomPopupEditProperties::Assign(TPersistent* source) {
    TkvCustomDropDownEditProperties::Assign(source);
    if (auto* other = dynamic_cast<TkvCustomPopupEditProperties*>(source)) WritePopupControl(other->FPopupControl);
}

HX_CLASS_IMPL_DESCRIBED(TkvPopupEditProperties)

const TkvEditPropertiesClass& TkvPopupEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvPopupEditProperties, TkvCustomDropDownEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvPopupEditProperties::TkvPopupEditProperties(TPersistent* owner) : TkvCustomPopupEditProperties(owner) {
    WriteImmediateDropDown(true);
    WriteImmediatePopup(true);
}

void TkvPopupEditProperties::Describe(TClassInfoBuilder& b) {
    using E = TkvCustomPopupEditProperties;
    using D = TkvCustomDropDownEditProperties;
    using P = TkvCustomTextEditProperties;
    using M = TkvCustomMaskEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("PopupControl", &E::PopupControl, &E::WritePopupControl);
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("BeepOnError", &B::BeepOnError, &B::SetBeepOnError).Default(0);
    b.Property("ButtonGlyph", &D::ButtonGlyph, &D::WriteButtonGlyph).Stored(&D::StoresButtonGlyph);
    b.Property("CaseInsensitive", &M::CaseInsensitive, &M::WriteCaseInsensitive).Default(1);
    b.Property("CharCase", &P::CharCase, &P::WriteCharCase).Default(ecNormal);
    b.Property("EchoMode", &P::EchoMode, &P::WriteEchoMode).Default(eemNormal);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("IgnoreMaskBlank", &M::IgnoreMaskBlank, &M::WriteIgnoreMaskBlank).Default(0);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("ImmediateDropDown", &D::ImmediateDropDown, &D::WriteImmediateDropDown).Default(1);
    b.Property("ImmediatePopup", &D::ImmediatePopup, &D::WriteImmediatePopup).Default(1);
    b.Property("LookupItems", &P::PublishedLookupItems, &P::WriteLookupItems);
    b.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::WriteLookupItemsSorted).Default(0);
    b.Property("MaxLength", &P::MaxLength, &P::WriteMaxLength).Stored(&P::StoresMaxLength);
    b.Property("MaskKind", &M::MaskKind, &M::WriteMaskKind).Default(emkStandard);
    b.Property("EditMask", &M::StoredEditMask, &M::WriteEditMask);
    b.Property("OEMConvert", &P::OEMConvert, &P::WriteOEMConvert).Default(0);
    b.Property("PasswordChar", &P::PasswordChar, &P::WritePasswordChar).Default(0);
    b.Property("PopupAlignment", &D::PopupAlignment, &D::WritePopupAlignment).Default(taLeftJustify);
    b.Property("PopupAutoSize", &D::PopupAutoSize, &D::WritePopupAutoSize).Default(1);
    b.Property("PopupClientEdge", &D::PopupClientEdge, &D::WritePopupClientEdge).Default(0);
    b.Property("PopupHeight", &D::PopupHeight, &D::WritePopupHeight).Default(200);
    b.Property("PopupMinHeight", &D::PopupMinHeight, &D::WritePopupMinHeight).Default(100);
    b.Property("PopupMinWidth", &D::PopupMinWidth, &D::WritePopupMinWidth).Default(100);
    b.Property("PopupSizeable", &D::PopupSizeable, &D::WritePopupSizeable).Default(1);
    b.Property("PopupSysPanelStyle", &D::PopupSysPanelStyle, &D::WritePopupSysPanelStyle).Default(0);
    b.Property("PopupWidth", &D::PopupWidth, &D::WritePopupWidth).Default(250);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnCloseQuery", &D::OnCloseQuery, &D::OnCloseQuery);
    b.Property("OnCloseUp", &D::OnCloseUp, &D::OnCloseUp);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnInitPopup", &D::OnInitPopup, &D::OnInitPopup);
    b.Property("OnPopup", &D::OnPopup, &D::OnPopup);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- Editor ---

HX_COMPONENT_IMPL(TkvCustomPopupEdit)
HX_COMPONENT_IMPL(TkvPopupEdit)

const TkvEditClasses& TkvCustomPopupEdit::PopupEditClasses() {
    static const TkvEditClasses kClasses{
        &TkvPopupEditProperties::Class(), &NewDropDownInnerEdit, nullptr,
        [](TkvCustomEdit* edit) -> TkvCustomEditData* { return new TkvCustomDropDownEditData(edit); }};
    return kClasses;
}

TkvCustomPopupEdit::TkvCustomPopupEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomDropDownEdit(owner, classes) {}

TkvCustomPopupEdit::~TkvCustomPopupEdit() {
    if (FSavedControl) RestorePopupControl();
}

// Moving a control that holds the editor into the editor's own popup would tear the form apart.
void TkvCustomPopupEdit::CheckCircularReference() {
    TControl* control = ActivePopupProperties()->PopupControl();
    if (!control) return;
    bool circular = control == PopupWindow() || control == this;
    for (TWinControl* parent = Parent(); parent && !circular; parent = parent->Parent())
        circular = control == parent;
    if (circular) throw Exception(LoadLocalizedResString(scxCircularReference));
}

void TkvCustomPopupEdit::DoInitPopup() {
    CheckCircularReference();
    TkvCustomDropDownEdit::DoInitPopup();
}

TWinControl* TkvCustomPopupEdit::GetPopupFocusControl() {
    return dynamic_cast<TWinControl*>(ActivePopupProperties()->PopupControl());
}

void TkvCustomPopupEdit::GetPopupContentSize(TSize& size) {
    TControl* control = ActivePopupProperties()->PopupControl();
    size = control ? TSize{control->Width(), control->Height()} : TSize{0, 0};
}

void TkvCustomPopupEdit::PlacePopupContent(const TRect& clientRect) {
    TControl* control = ActivePopupProperties()->PopupControl();
    if (control) control->SetBoundsRect(clientRect);
}

void TkvCustomPopupEdit::SavePopupControlState() {
    TControl* control = ActivePopupProperties()->PopupControl();
    FSavedControl = control;
    FSavedAlign = control->Align();
    if (auto* form = dynamic_cast<TCustomForm*>(control)) {
        FSavedBorderStyle = form->BorderStyle();
        form->SetBorderStyle(bsNone);
    }
    FSavedBounds = control->BoundsRect();
    FSavedParent = control->Parent();
    FSavedVisible = control->Visible();
}

void TkvCustomPopupEdit::RestorePopupControl() {
    TControl* control = FSavedControl;
    if (!control) return;
    FSavedControl = nullptr;
    control->SetVisible(false);
    control->SetParent(FSavedParent);
    control->SetAlign(FSavedAlign);
    control->SetBoundsRect(FSavedBounds);
    if (auto* form = dynamic_cast<TCustomForm*>(control)) form->SetBorderStyle(FSavedBorderStyle);
    control->SetVisible(FSavedVisible);
}

void TkvCustomPopupEdit::SetupPopupWindow() {
    TControl* control = ActivePopupProperties()->PopupControl();
    if (!FSavedControl) SavePopupControlState();
    control->SetParent(PopupWindow());
    control->SetVisible(true);
    TkvCustomDropDownEdit::SetupPopupWindow();
    control->SetAlign(alClient);
}

void TkvCustomPopupEdit::DoPopup() {
    PopupWindow()->OwnerTie().Depend(FSavedControl);
    PopupWindow()->OwnerTie().Depend(FSavedParent);
    TkvCustomDropDownEdit::DoPopup();
}

void TkvCustomPopupEdit::PopupPartFreed(TComponent* freed) {
    if (freed == FSavedParent) FSavedParent = nullptr;
    if (freed == FSavedControl) FSavedControl = nullptr;
}

void TkvCustomPopupEdit::PopupWindowClosed(TObject* sender) {
    RestorePopupControl();
    TkvCustomDropDownEdit::PopupWindowClosed(sender);
}

void TkvPopupEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvPopupEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
    b.Property("Text", &TControl::Text, &TControl::SetText);
}
