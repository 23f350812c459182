// kvEditProperties.cpp - editor properties, edit buttons, alignment, the neutral default-values provider,
// the edit repository and the registry of properties classes.
#include "editors/kvEditProperties.h"

#include <algorithm>

#include "editors/kvEdit.h"
#include "editors/kvEditPainting.h"
#include "editors/kvEditViewInfo.h"
#include "editors/kvVariants.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"

namespace {

KV_RESOURCESTRING(scxInvalidInputValue, "Invalid input value. Use escape key to abandon changes")
KV_RESOURCESTRING(scxNegativeButtonWidth, "A button width cannot be negative")

std::vector<TkvCustomEditProperties*>* gPropertiesList = nullptr;
TkvRegisteredClasses* gRegisteredEditProperties = nullptr;

TkvEditRepository* EditRepositoryOrCastError(TComponent* parent) {
    auto* repository = dynamic_cast<TkvEditRepository*>(parent);
    if (parent && !repository) throw EInvalidCast("Invalid class typecast");
    return repository;
}

}  // namespace

std::vector<TkvCustomEditProperties*>* EditPropertiesList() { return gPropertiesList; }

void StartEditPropertiesList() {
    if (!gPropertiesList) gPropertiesList = new std::vector<TkvCustomEditProperties*>();
}

void FinishEditPropertiesList() {
    delete gPropertiesList;
    gPropertiesList = nullptr;
}

TkvRegisteredClasses* RegisteredEditProperties() {
    if (!gRegisteredEditProperties) gRegisteredEditProperties = new TkvRegisteredClasses(false);
    return gRegisteredEditProperties;
}

void FreeRegisteredEditProperties() {
    delete gRegisteredEditProperties;
    gRegisteredEditProperties = nullptr;
}

// --- TkvEditAlignment ---

HX_CLASS_IMPL_DESCRIBED(TkvEditAlignment)

void TkvEditAlignment::Describe(TClassInfoBuilder& b) {
    b.Property("Horz", &TkvEditAlignment::Horz, &TkvEditAlignment::WriteHorz).Stored(&TkvEditAlignment::StoresHorz);
    b.Property("Vert", &TkvEditAlignment::Vert, &TkvEditAlignment::WriteVert).Stored(&TkvEditAlignment::StoresVert);
}

void TkvEditAlignment::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvEditAlignment*>(source);
    if (!other) return TPersistent::Assign(source);
    FVert = other->FVert;
    FHorz = other->FHorz;
    FIsHorzAssigned = other->FIsHorzAssigned;
    DeliverChange();
}

void TkvEditAlignment::WriteHorz(TAlignment value) {
    if (FIsHorzAssigned && FHorz == value) return;
    FIsHorzAssigned = true;
    FHorz = value;
    DeliverChange();
}

void TkvEditAlignment::WriteVert(TkvEditVertAlignment value) {
    if (FVert == value) return;
    FVert = value;
    DeliverChange();
}

void TkvEditAlignment::Unassign() {
    FIsHorzAssigned = false;
    DeliverChange();
}

// --- TkvCustomEditDefaultValuesProvider ---

HX_CLASS_IMPL(TkvCustomEditDefaultValuesProvider)

TkvCustomEditDefaultValuesProvider::~TkvCustomEditDefaultValuesProvider() { ClearUsages(); }

void TkvCustomEditDefaultValuesProvider::ClearUsages() {
    if (!gPropertiesList) return;
    for (TkvCustomEditProperties* properties : *gPropertiesList)
        if (properties->DefaultValuesProvider() && properties->DefaultValuesProvider()->GetProviderObject() == this)
            properties->SetDefaultValuesProvider(nullptr);
}

// --- TkvCustomEditPropertiesValues ---

HX_CLASS_IMPL_DESCRIBED(TkvCustomEditPropertiesValues)

void TkvCustomEditPropertiesValues::Describe(TClassInfoBuilder& b) {
    using V = TkvCustomEditPropertiesValues;
    b.Property("ReadOnly", &V::ReadOnly, &V::WriteReadOnly).Stored(false);
}

TPersistent* TkvCustomEditPropertiesValues::GetOwner() const { return FOwner; }

void TkvCustomEditPropertiesValues::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TkvCustomEditPropertiesValues*>(source)) return WriteReadOnly(other->ReadOnly());
    TPersistent::Assign(source);
}

void TkvCustomEditPropertiesValues::WriteReadOnly(bool value) {
    if (FReadOnly == value) return;
    FReadOnly = value;
    Changed();
}

void TkvCustomEditPropertiesValues::Changed() { FOwner->Changed(); }
void TkvCustomEditPropertiesValues::BeginUpdate() { FOwner->BeginUpdate(); }
void TkvCustomEditPropertiesValues::EndUpdate() { FOwner->EndUpdate(true); }

// --- TkvEditButton ---

HX_CLASS_IMPL_DESCRIBED(TkvEditButton)

void TkvEditButton::Describe(TClassInfoBuilder& b) {
    using B = TkvEditButton;
    b.Property("Caption", &B::Caption, &B::WriteCaption);
    b.Property("Default", &B::Default, &B::WriteDefault).Default(0);
    b.Property("Enabled", &B::Enabled, &B::SetEnabled).Default(1);
    b.Property("Glyph", &B::ReadGlyph, &B::WriteGlyph).Stored(&B::StoresGlyph);
    b.Property("Kind", &B::Kind, &B::WriteKind).Default(bkDown);
    b.Property("LeftAlignment", &B::LeftAlignment, &B::WriteLeftAlignment).Default(0);
    b.Property("Stretchable", &B::Stretchable, &B::WriteStretchable).Default(1);
    b.Property("Visible", &B::Visible, &B::SetVisible).Default(1);
    b.Property("Width", &B::Width, &B::SetWidth).Default(0);
}

TkvEditButton::~TkvEditButton() {
    if (FGlyph) FGlyph->OnChange = nullptr;
}

void TkvEditButton::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvEditButton*>(source);
    if (!other) return TCollectionItem::Assign(source);
    if (Collection()) Collection()->BeginUpdate();
    TkvFinally update([this] {
        if (Collection()) Collection()->EndUpdate();
    });
    WriteCaption(other->Caption());
    FVisibleCaption = other->FVisibleCaption;
    WriteDefault(other->Default());
    SetEnabled(other->Enabled());
    WriteGlyph(other->ReadGlyph());
    WriteKind(other->Kind());
    WriteLeftAlignment(other->LeftAlignment());
    WriteStretchable(other->Stretchable());
    SetTextColor(other->TextColor());
    SetVisible(other->Visible());
    SetWidth(other->Width());
}

void TkvEditButton::WriteCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    FVisibleCaption = RemoveAccelChars(value);
    Changed(false);
}

void TkvEditButton::WriteDefault(bool value) {
    if (value == FDefault) return;
    if (value)
        if (auto* buttons = dynamic_cast<TkvEditButtons*>(Collection())) buttons->ClearDefaults();
    FDefault = value;
    Changed(true);
}

TBitmap* TkvEditButton::ReadGlyph() const {
    if (!FGlyph) FGlyph = std::make_unique<TBitmap>();
    FGlyph->OnChange = TNotifyEvent::Of<&TkvEditButton::GlyphChanged>(const_cast<TkvEditButton*>(this));
    return FGlyph.get();
}

void TkvEditButton::WriteGlyph(TBitmap* value) {
    if (value) {
        TBitmap* glyph = ReadGlyph();
        glyph->OnChange = nullptr;  // one notification below
        glyph->Assign(value);
        glyph->OnChange = TNotifyEvent::Of<&TkvEditButton::GlyphChanged>(this);
    } else {
        FGlyph.reset();
    }
    Changed(false);
}

// A negative width, once stored, stays: the automatic width is 0.
// 0 is the automatic width; a negative one would mean nothing to the layout.
void TkvEditButton::SetWidth(Integer value) {
    if (value < 0) throw EInvalidOperation(LoadLocalizedResString(scxNegativeButtonWidth));
    if (value == FWidth) return;
    FWidth = value;
    Changed(false);
}

// --- TkvEditButtons ---

HX_CLASS_IMPL(TkvEditButtons)

Integer TkvEditButtons::VisibleCount() const {
    Integer count = 0;
    for (Integer i = 0; i < Count(); ++i)
        if (GetItem(i)->Visible()) ++count;
    return count;
}

void TkvEditButtons::ClearDefaults() {
    for (Integer i = 0; i < Count(); ++i)
        GetItem(i)->FDefault = false;
}

// The first button made while the owning component is designed becomes the default one.
void TkvEditButtons::Notify(TCollectionItem* item, TCollectionNotification action) {
    TOwnedCollection::Notify(item, action);
    if (action != cnAdded || Count() != 1) return;
    TComponent* component = TkvCustomEditProperties::FindOwnerComponent(this);
    if (component && component->InState(csDesigning) && !component->InState(csLoading))
        static_cast<TkvEditButton*>(item)->FDefault = true;
}

// --- TkvCustomEditProperties ---

HX_CLASS_IMPL(TkvCustomEditProperties)

const TkvEditPropertiesClass& TkvCustomEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomEditProperties, TkvCustomEditViewData, TkvCustomEditViewInfo>();
    return kClass;
}

TkvCustomEditProperties::TkvCustomEditProperties(TPersistent* owner, TkvEditPropertiesValuesFactory assignedValuesClass)
    : TkvInterfacedPersistent(owner) {
    if (gPropertiesList) gPropertiesList->push_back(this);
    FFreeNotificator = std::make_unique<TkvFreeNotificator>(nullptr);
    FFreeNotificator->OnComponentFreed =
        TkvComponentFreedEvent::Of<&TkvCustomEditProperties::FreeNotificatorFired>(this);
    FWorkingAlignment = std::make_unique<TkvEditAlignment>(this);
    FWorkingAlignment->OnChanged = TNotifyEvent::Of<&TkvCustomEditProperties::AlignmentChanged>(this);
    FAssignedValues.reset(assignedValuesClass(this));
    FButtons = std::make_unique<TkvEditButtons>(this);
    FButtons->OnChange = TNotifyEvent::Of<&TkvCustomEditProperties::NotifyChanged>(this);
    FStoredAlignment = std::make_unique<TkvEditAlignment>(this);
}

TkvCustomEditProperties::~TkvCustomEditProperties() {
    FDefaultValuesProvider = nullptr;
    FButtons->OnChange = nullptr;
    FButtons.reset();
    FStoredAlignment.reset();
    FAssignedValues.reset();
    FWorkingAlignment.reset();
    FFreeNotificator.reset();
    if (gPropertiesList)
        gPropertiesList->erase(std::remove(gPropertiesList->begin(), gPropertiesList->end(), this),
                               gPropertiesList->end());
}

TClass TkvCustomEditProperties::GetEditClass() const { return TkvCustomEdit::StaticClass(); }

void TkvCustomEditProperties::Changed() {
    if (ChangedLocked()) return;
    auto* component = dynamic_cast<TComponent*>(GetOwner());
    if (component && component->InState(csDestroying)) return;
    if (OnPropertiesChanged) OnPropertiesChanged(this);
}

void TkvCustomEditProperties::EndUpdate(bool notify) {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && notify) Changed();
}

void TkvCustomEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomEditProperties*>(source);
    if (!other) return TkvInterfacedPersistent::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(true); });
    WriteAutoSelect(other->AutoSelect());
    FButtons->Assign(other->Buttons());
    SetEditViewMode(other->EditViewMode());
    FBeepOnError = other->FBeepOnError;
    FClearShortCut = other->FClearShortCut;
    FButtonShortCut = other->FButtonShortCut;
    FUseLeftAlignmentOnEditing = other->FUseLeftAlignmentOnEditing;
    FDefaultValuesProvider = other->FDefaultValuesProvider;
    WriteAlignment(other->ReadAlignment());
    FAssignedValues->SetReadOnlyField(false);
    if (other->StoresReadOnly()) WriteReadOnly(other->ReadReadOnly());
    FImmediatePost = other->FImmediatePost;
    FAllowMouseWheel = other->FAllowMouseWheel;
    FValidateOnEnter = other->FValidateOnEnter;
    OnButtonClick = other->OnButtonClick;
    OnChange = other->OnChange;
    OnEditValueChanged = other->OnEditValueChanged;
    OnValidate = other->OnValidate;
}

// --- Alignment ---

void TkvCustomEditProperties::AlignmentChanged(TObject*) {
    FStoredAlignment->Assign(FWorkingAlignment.get());
    Changed();
}

void TkvCustomEditProperties::WriteAlignment(TkvEditAlignment* value) {
    FStoredAlignment->Assign(value);
    Changed();
}

bool TkvCustomEditProperties::StoresAlignment() const {
    return FStoredAlignment->IsHorzAssigned() || FStoredAlignment->Vert() != taTopJustify;
}

// The working object shows the stored alignment with the default horizontal alignment where none was
// assigned; while a stream is written it shows the assigned values only.
TkvEditAlignment* TkvCustomEditProperties::ReadAlignment() {
    TkvEditAlignment* working = FWorkingAlignment.get();
    working->OnChanged = nullptr;
    working->Assign(FStoredAlignment.get());
    TComponent* component = FindOwnerComponent(this);
    const bool writing = StoresAlignment() && component && component->InState(csWriting);
    if (!writing && !FStoredAlignment->IsHorzAssigned()) working->SetDefaultHorz(GetDefaultHorzAlignment());
    working->OnChanged = TNotifyEvent::Of<&TkvCustomEditProperties::AlignmentChanged>(this);
    return working;
}

TAlignment TkvCustomEditProperties::GetDefaultHorzAlignment() const {
    return FDefaultValuesProvider ? FDefaultValuesProvider->GetDefaultAlignment() : FWorkingAlignment->Horz();
}

// --- Read-only state and the provider ---

bool TkvCustomEditProperties::ReadReadOnly() const {
    if (FAssignedValues->ReadOnly()) return FReadOnlyValue;
    return FDefaultValuesProvider ? FDefaultValuesProvider->GetDefaultReadOnly() : false;
}

void TkvCustomEditProperties::WriteReadOnly(bool value) {
    if (FAssignedValues->ReadOnly() && value == FReadOnlyValue) return;
    FAssignedValues->SetReadOnlyField(true);
    FReadOnlyValue = value;
    Changed();
}

bool TkvCustomEditProperties::CanModifyValue() const {
    if (FAssignedValues->ReadOnly() && !FReadOnlyValue) return true;
    if (ReadReadOnly()) return false;
    return FDefaultValuesProvider ? FDefaultValuesProvider->CanModifyData() : true;
}

void TkvCustomEditProperties::SetDefaultValuesProvider(IkvEditDefaultValuesProvider* provider) {
    FDefaultValuesProvider = provider;
    if (dynamic_cast<TkvCustomEdit*>(GetOwner())) Changed();
}

bool TkvCustomEditProperties::UsesProviderDisplayFormat(bool editing) const {
    const Cardinal operations = GetSupportedOperations();
    if (editing || !(operations & esoDisplayFormat) || !FDefaultValuesProvider) return false;
    return FDefaultValuesProvider->HasProviderDisplayFormat(!(operations & esoCurrency));
}

bool TkvCustomEditProperties::UseUnformattedDisplayText() const {
    const Cardinal operations = GetSupportedOperations();
    return (operations & esoDisplayFormat) && GetValueSourceKind(true) == 0 && GetValueSourceKind(false) == 1 &&
           FDefaultValuesProvider && FDefaultValuesProvider->HasProviderDisplayFormat(!(operations & esoCurrency));
}

// --- Validation and display values ---

void TkvCustomEditProperties::GetInvalidInputMessage(String& text) const {
    text = LoadLocalizedResString(scxInvalidInputValue);
}

bool TkvCustomEditProperties::CompareDisplayValues(const Variant& value1, const Variant& value2) {
    Variant display1, display2;
    PrepareDisplayValue(value1, display1, false);
    PrepareDisplayValue(value2, display2, false);
    return VariantsEqual(display1, display2);
}

void TkvCustomEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                   String& errorText,
                                                   bool& error,
                                                   TkvCustomEdit* edit) {
    if (!CanValidate()) return;
    if (errorText.empty()) GetInvalidInputMessage(errorText);
    bool valueChanged = false;
    RunValidateEvents(displayValue, errorText, error, edit, valueChanged);
}

void TkvCustomEditProperties::RunValidateEvents(Variant& displayValue,
                                                String& errorText,
                                                bool& error,
                                                TkvCustomEdit* edit,
                                                bool& valueChanged) {
    valueChanged = false;
    if (!edit->HasValidateHandler()) return;
    const Variant kept = displayValue;
    edit->DoValidate(displayValue, errorText, error);
    if (!error) return;
    valueChanged = VarToStr(displayValue) != VarToStr(kept);
    if (valueChanged) return;
    String text;
    edit->GetDisplayText(text);
    displayValue = Variant(text);
}

TkvCustomEditViewData* TkvCustomEditProperties::CreateViewData(TkvCustomEditStyle* style, bool isInplace) {
    return GetViewDataClass()(this, style, isInplace);
}

void TkvCustomEditProperties::GetEditSize(TkvCanvas* canvas,
                                          TkvCustomEditStyle* style,
                                          bool isInplace,
                                          const Variant& value,
                                          TkvEditSizeProperties& editSizeProperties,
                                          TSize& size) {
    std::unique_ptr<TkvCustomEditViewData> viewData(CreateViewData(style, isInplace));
    size = viewData->GetEditSize(canvas, value, editSizeProperties);
}

void TkvCustomEditProperties::RestoreDefaults() {
    FStoredAlignment->Unassign();
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(true); });
    FAssignedValues->Reset();
}

TComponent* TkvCustomEditProperties::FindOwnerComponent(const TPersistent* persistent) {
    for (TPersistent* p = const_cast<TPersistent*>(persistent); p; p = p->GetOwner())
        if (auto* component = dynamic_cast<TComponent*>(p)) return component;
    return nullptr;
}

// --- TkvEditRepositoryItem ---

HX_COMPONENT_IMPL(TkvEditRepositoryItem)

void TkvEditRepositoryItem::Describe(TClassInfoBuilder& b) {
    using I = TkvEditRepositoryItem;
    b.Property("Properties", &I::Properties, &I::SetProperties);
    b.Property("PropertiesEvents", &I::PropertiesEvents, &I::PropertiesEvents);
}

TkvEditRepositoryItem::TkvEditRepositoryItem(TComponent* owner, const TkvEditPropertiesClass& propertiesClass)
    : TComponent(owner), FPropertiesClass(&propertiesClass), FProperties(propertiesClass.Create(this)) {
    FProperties->OnPropertiesChanged = TNotifyEvent::Of<&TkvEditRepositoryItem::PropertiesChanged>(this);
}

TkvEditRepositoryItem::~TkvEditRepositoryItem() {
    const std::vector<IkvEditRepositoryItemListener*> listeners = FListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        (*it)->ItemRemoved(this);
    SetRepository(nullptr);
    FProperties->OnPropertiesChanged = nullptr;
    FProperties.reset();
}

void TkvEditRepositoryItem::PropertiesChanged(TObject*) {
    const std::vector<IkvEditRepositoryItemListener*> listeners = FListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        (*it)->ItemPropertiesChanged(this);
}

void TkvEditRepositoryItem::AddListener(IkvEditRepositoryItemListener* listener) {
    if (std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end()) FListeners.push_back(listener);
}

void TkvEditRepositoryItem::RemoveListener(IkvEditRepositoryItemListener* listener) {
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), listener), FListeners.end());
}

void TkvEditRepositoryItem::SetRepository(TkvEditRepository* value) {
    if (value == FRepository) return;
    if (FRepository) FRepository->RemoveItem(this);
    FRepository = value;
    if (FRepository) FRepository->AddItem(this);
}

TComponent* TkvEditRepositoryItem::GetParentComponent() const { return FRepository; }

void TkvEditRepositoryItem::SetParentComponent(TComponent* parent) {
    if (InState(csLoading)) return;
    SetRepository(EditRepositoryOrCastError(parent));
}

void TkvEditRepositoryItem::ReadState(TReader* reader) {
    TComponent::ReadState(reader);
    SetRepository(EditRepositoryOrCastError(reader->Parent()));
}

// --- TkvEditRepository ---

HX_COMPONENT_IMPL(TkvEditRepository)

TkvEditRepository::~TkvEditRepository() { Clear(); }

TkvEditRepositoryItem* TkvEditRepository::MakeItemEx(TItemFactory itemClass, TComponent* owner) {
    TkvEditRepositoryItem* item = itemClass(owner);
    item->SetRepository(this);
    return item;
}

void TkvEditRepository::AddItem(TkvEditRepositoryItem* item) {
    if (std::find(FItems.begin(), FItems.end(), item) == FItems.end()) FItems.push_back(item);
}

void TkvEditRepository::RemoveItem(TkvEditRepositoryItem* item) {
    FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
}

void TkvEditRepository::Clear() {
    while (!FItems.empty())
        delete FItems.back();  // each leaves the list itself
}

void TkvEditRepository::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (TkvEditRepositoryItem* item : std::vector<TkvEditRepositoryItem*>(FItems))
        if (item->Owner() == root) proc(item);
}
