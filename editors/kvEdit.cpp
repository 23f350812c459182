// kvEdit.cpp - the editor core: construction, the value life cycle (modification, validation, posting,
// reverting), the editing events and their order, properties and repository handling, focus entry and
// exit; the neutral data binding, the in-place edit data and the edit unit's start and end.
#include "editors/kvEdit.h"

#include <algorithm>

#include "editors/kvVariants.h"
#include "platform/rtl/Reader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UtilWindow.h"

namespace {

KV_RESOURCESTRING(scxRepositoryItemNotAcceptable, "The repository item is not acceptable")

Integer gEditStartCount = 0;

// The style values the base editor does not store: button style, button transparency, popup border.
constexpr TkvContainerStyleValues kHiddenEditValues =
    kvStyleValue(esvButtonStyle) | kvStyleValue(esvButtonTransparency) | kvStyleValue(esvPopupBorderStyle);

}  // namespace

// --- TkvEditDataBinding ---

HX_CLASS_IMPL(TkvEditDataBinding)

TkvEditDataBinding::TkvEditDataBinding(TkvCustomEdit* edit)
    : TkvEditDataBinding(edit, new TkvCustomEditDefaultValuesProvider(nullptr)) {}

TkvEditDataBinding::TkvEditDataBinding(TkvCustomEdit* edit, TkvCustomEditDefaultValuesProvider* provider)
    : FEdit(edit), FDefaultValuesProvider(provider) {}

TkvEditDataBinding::~TkvEditDataBinding() = default;

TPersistent* TkvEditDataBinding::GetOwner() const { return FEdit; }

bool TkvEditDataBinding::IsDesigning() const { return FEdit->InDesigner(); }

// With a repository item only this editor re-applies the properties: the item's other editors are left
// alone.
void TkvEditDataBinding::DefaultValuesChanged() {
    TkvCustomEditProperties* properties = FEdit->ActiveProperties();
    if (!FEdit->RepositoryItem()) return properties->Changed();
    {
        properties->BeginUpdate();
        TkvFinally update([properties] { properties->EndUpdate(false); });
        properties->Changed();
    }
    FEdit->PropertiesChanged(properties);
}

void TkvEditDataBinding::GetDisplayValue(Variant& value) {
    String text;
    FEdit->GetDisplayText(text);
    value = Variant(text);
}

bool TkvEditDataBinding::IsModified() { return FEdit->ModifiedAfterEnter(); }
void TkvEditDataBinding::GetStoredValue(Variant& value) { FEdit->ReadEditValue(value); }
void TkvEditDataBinding::Reset() { FEdit->RevertValue(); }
void TkvEditDataBinding::SetDisplayValue(const Variant& value) { FEdit->SetInternalDisplayValue(value); }
void TkvEditDataBinding::UpdateDisplayValue() { FEdit->SynchronizeDisplayValue(); }

// --- TkvCustomEditData ---

HX_CLASS_IMPL(TkvCustomEditData)

TkvCustomEditData::TkvCustomEditData(TkvCustomEdit* edit)
    : FEdit(edit), FFreeNotificator(std::make_unique<TkvFreeNotificator>(nullptr)) {
    FFreeNotificator->OnComponentFreed = TkvComponentFreedEvent::Of<&TkvCustomEditData::EditFreed>(this);
    FFreeNotificator->AddSender(edit);
    if (FEdit) FEdit->InitEditDataIfNeeded(this);
}

TkvCustomEditData::~TkvCustomEditData() = default;

void TkvCustomEditData::EditFreed(TObject*, TComponent* component) {
    if (component == FEdit) FEdit = nullptr;
}

// --- Construction and destruction ---

const TMessageMap& TkvCustomEdit::StaticMessageMap() {
    static const TMessageMap map{
        &TkvContainer::StaticMessageMap(),
        {HX_ON(WM_COPY, TkvCustomEdit, WMCopy), HX_ON(WM_CUT, TkvCustomEdit, WMCut),
         HX_ON(WM_PASTE, TkvCustomEdit, WMPaste), HX_ON(CM_DIALOGCHAR, TkvCustomEdit, CMDialogChar),
         HX_ON(CM_SHOWINGCHANGED, TkvCustomEdit, CMShowingChanged),
         HX_ON(KVM_RAISE_ERROR, TkvCustomEdit, KVMRaiseError),
         HX_ON(CM_QUERYMODALCLOSE, TkvCustomEdit, CMQueryModalClose)}};
    return map;
}

HX_COMPONENT_IMPL(TkvCustomEdit)

void TkvCustomEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvCustomEdit;
    b.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(1);
    b.Property("EditValue", &E::EditValue, &E::WriteEditValue).Stored(&E::StoresEditValue);
    b.Property("OnEditing", &E::OnEditing, &E::OnEditing);
    b.Property("PropertiesEvents", &E::PropertiesEvents, &E::PropertiesEvents);
    b.Property("RepositoryItem", &E::RepositoryItem, &E::WriteRepositoryItem);
    b.Property("Style", &E::Style, &E::SetStyle);
    b.Property("StyleDisabled", &E::StyleDisabled, &E::SetStyleDisabled);
    b.Property("StyleFocused", &E::StyleFocused, &E::SetStyleFocused);
    b.Property("StyleHot", &E::StyleHot, &E::SetStyleHot);
}

const TkvEditClasses& TkvCustomEdit::BaseEditClasses() {
    static const TkvEditClasses kClasses{&TkvCustomEditProperties::Class()};
    return kClasses;
}

TkvCustomEdit::TkvCustomEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvContainer(
          owner,
          TkvContainerClasses{classes.Properties->Style, classes.Properties->StyleEx, classes.Properties->ViewInfo}),
      FClasses(classes) {
    FConstructing = true;
    FOwnProperties.reset(classes.Properties->Create(this));
    FControlStyle |= Bit(csCaptureMouse) | Bit(csSetCaption);
    SetTabStop(true);
    if (classes.InnerEdit) {
        FInnerEdit = classes.InnerEdit(this);
        InitInnerEdit();
        SetInnerControl(FInnerEdit->GetControl());
    }
    FDataBinding.reset(classes.DataBinding ? classes.DataBinding(this) : new TkvEditDataBinding(this));
    FAutoSize = !FIsInplace;
    FOwnProperties->OnPropertiesChanged = TNotifyEvent::Of<&TkvCustomEdit::PropertiesChanged>(this);
    FClickTimer = std::make_unique<TTimer>(nullptr);
    FClickTimer->SetEnabled(false);
    FClickTimer->SetInterval(GetDoubleClickTime());
    FClickTimer->SetOnTimer(TNotifyEvent::Of<&TkvCustomEdit::ClickTimerFired>(this));
    FConstructing = false;
}

TkvCustomEdit::~TkvCustomEdit() {
    FClickTimer.reset();
    if (FRepositoryItem) FRepositoryItem->RemoveListener(this);
    FInnerEdit = nullptr;  // a component the editor owns
    if (!FIsInplace) FOwnProperties->SetDefaultValuesProvider(nullptr);
    FDataBinding.reset();
    FOwnProperties.reset();
}

// The steps that need the whole object; AfterConstruction, Loaded and the window's creation run them once
// (controls read from a form or made by new get no AfterConstruction).
void TkvCustomEdit::CompleteConstruction() {
    if (FConstructionCompleted) return;
    FConstructionCompleted = true;
    if (!FIsInplace) FOwnProperties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
    FDataBinding->RefreshBinding();
    PropertiesChanged(FOwnProperties.get());
    FDataBinding->UpdateDisplayValue();
}

void TkvCustomEdit::AfterConstruction() {
    TkvContainer::AfterConstruction();
    CompleteConstruction();
}

void TkvCustomEdit::Loaded() {
    TkvContainer::Loaded();
    CompleteConstruction();
    auto changeLock = LockedChangeEvents();
    TkvCountScope clickLock(FClickLockCount);
    FDataBinding->RefreshBinding();
    UpdateHotStateAtCursor();
    if (!FRepositoryItem)
        FOwnProperties->OnPropertiesChanged = TNotifyEvent::Of<&TkvCustomEdit::PropertiesChanged>(this);
    PropertiesChanged(ActiveProperties());
    ViewInfo()->Shadow = false;
    StyleChanged(NormalStyle());
}

// Streaming the properties sends no notifications.
void TkvCustomEdit::ReadState(TReader* reader) {
    FOwnProperties->OnPropertiesChanged = nullptr;
    TkvContainer::ReadState(reader);
}

void TkvCustomEdit::SetName(const String& name) {
    TkvContainer::SetName(name);
    FDataBinding->RefreshBinding();
}

void TkvCustomEdit::Notification(TComponent* component, TOperation operation) {
    TkvContainer::Notification(component, operation);
    if (operation == opRemove && component == FRepositoryItem) WriteRepositoryItem(nullptr);
}

bool TkvCustomEdit::ExecuteAction(TBasicAction* action) {
    return TkvContainer::ExecuteAction(action) || FDataBinding->ExecuteAction(action);
}

bool TkvCustomEdit::UpdateAction(TBasicAction* action) {
    return TkvContainer::UpdateAction(action) || FDataBinding->UpdateAction(action);
}

// --- Properties and repository ---

TkvCustomEditProperties* TkvCustomEdit::ActiveProperties() {
    if (!FRepositoryItem) return FOwnProperties.get();
    TkvCustomEditProperties* properties = FRepositoryItem->Properties();
    properties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
    return properties;
}

void TkvCustomEdit::PropertiesChanged(TObject*) {
    FSizeBeforeWindow.reset();
    if (FConstructing) return;
    FIsEditValidated = false;
    if (FInnerEdit && !IsInnerEditMissing())
        SetInnerEditReadOnly(ActiveProperties()->ReadReadOnly() || !FDataBinding->IsValueEditable());
    UpdateHotStateAtCursor();
}

void TkvCustomEdit::StyleChanged(TObject* sender) {
    FSizeBeforeWindow.reset();
    TkvContainer::StyleChanged(sender);
}

void TkvCustomEdit::EnabledSwitched() {
    FSizeBeforeWindow.reset();
    TkvContainer::EnabledSwitched();
}

bool TkvCustomEdit::CanAcceptRepositoryItem(TkvEditRepositoryItem* item) {
    return !item || item->Properties()->InheritsFrom(GetPropertiesClass().Class);
}

void TkvCustomEdit::WriteRepositoryItem(TkvEditRepositoryItem* value) {
    if (value == FRepositoryItem) return;
    if (!CanAcceptRepositoryItem(value)) throw Exception(LoadLocalizedResString(scxRepositoryItemNotAcceptable));
    RepositoryItemChanging();
    if (FRepositoryItem) {
        FRepositoryItem->RemoveListener(this);
        FRepositoryItem->RemoveFreeNotification(this);
    }
    FRepositoryItem = value;
    if (value) {
        value->AddListener(this);
        value->FreeNotification(this);
        FOwnProperties->SetDefaultValuesProvider(nullptr);
        if (!InState(csLoading) && !InDesigner()) PropertiesChanged(value->Properties());
        FOwnProperties->OnPropertiesChanged = nullptr;
    } else {
        FollowOwnProperties();
    }
    RepositoryItemChanged();
}

void TkvCustomEdit::FollowOwnProperties() {
    if (InState(csLoading) || InState(csDestroying)) return;
    FOwnProperties->OnPropertiesChanged = TNotifyEvent::Of<&TkvCustomEdit::PropertiesChanged>(this);
    FOwnProperties->SetDefaultValuesProvider(FDataBinding->DefaultValuesProvider());
}

// The item is going away: the editor works with its own properties again and follows their changes.
void TkvCustomEdit::ItemRemoved(TkvEditRepositoryItem* item) {
    if (item != FRepositoryItem) return;
    FRepositoryItem = nullptr;
    FollowOwnProperties();
    if (!InState(csLoading) && !InState(csDestroying)) PropertiesChanged(FOwnProperties.get());
}

void TkvCustomEdit::ItemPropertiesChanged(TkvEditRepositoryItem* item) {
    if (InState(csLoading) || InState(csDestroying)) return;
    PropertiesChanged(item->Properties());
}

TkvContainerStyleValues TkvCustomEdit::GetHiddenStyleValues() const { return kHiddenEditValues; }

// --- The value ---

void TkvCustomEdit::WriteEditValue(const Variant& value) {
    if (FEditingLockCount > 0) return;
    TkvCountScope clickLock(FClickLockCount);
    SetEditValueIfAllowed(value);
}

void TkvCustomEdit::SetEditValueIfAllowed(const Variant& value) {
    if (FEditingLockCount > 0) return;
    if (FUserChanging && !CheckEditing()) return;
    InternalSetEditValue(value, true);
}

void TkvCustomEdit::InternalSetEditValue(const Variant& value, bool) {
    if (FUserChanging && !CheckEditing()) return;
    TkvCustomEditProperties* properties = ActiveProperties();
    const bool changed = properties->CanCompareEditValues() &&
                         (VarType(FEditValue) != VarType(value) || !VariantsEqual(FEditValue, value));
    FEditValue = value;
    FSizeBeforeWindow.reset();
    SynchronizeDisplayValue();
    if (FUserChanging)
        SetModifiedAfterEnter(true);
    else
        SetModified(false);
    if (!changed) return;
    DoEditValueChanged();
    if (!ActiveProperties()->HasSeparateChangeEvents()) FireChange();
}

void TkvCustomEdit::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    ActiveProperties()->PrepareDisplayValue(editValue, displayValue, focused);
}

void TkvCustomEdit::SetModified(bool value) {
    FModified = value;
    if (!value) FModifiedAfterEnter = false;
}

void TkvCustomEdit::SetModifiedAfterEnter(bool value) {
    FModifiedAfterEnter = value;
    if (!value) return;
    FIsEditValidated = false;
    FModified = true;
}

void TkvCustomEdit::PushModifiedState() { FModifiedStateStack.emplace_back(FModified, FModifiedAfterEnter); }

void TkvCustomEdit::PopModifiedState() {
    if (FModifiedStateStack.empty()) return;
    std::tie(FModified, FModifiedAfterEnter) = FModifiedStateStack.back();
    FModifiedStateStack.pop_back();
}

void TkvCustomEdit::EditModified(TObject*) {
    FSizeBeforeWindow.reset();
    if (Focused()) SetModifiedAfterEnter(true);
    FireChange();
}

void TkvCustomEdit::SetModifiedAndClick() {
    SetModifiedAfterEnter(true);
    if (FClickLockCount == 0) Click();
}

bool TkvCustomEdit::CanPostEditValue() { return FDataBinding->IsModified() && !InDesigner(); }

void TkvCustomEdit::SetValueKeepingModified(const Variant& value) {
    auto modified = ModifiedStateKept();
    SetInternalValue(value);
}

// --- Validation, posting, reverting ---

bool TkvCustomEdit::ValidateValue(bool raiseOnError) {
    if (!FModifiedAfterEnter || FIsEditValidated) return true;
    String text;
    GetDisplayText(text);
    Variant displayValue(text);
    bool error = false;
    String errorText;
    TkvCustomEditProperties* properties = ActiveProperties();
    if (properties->CanValidate()) properties->ValidateDisplayValue(displayValue, errorText, error, this);
    if (error) {
        // A handler may have corrected the text: the correction reaches the editor even when raising.
        auto writeBack = [&] {
            String current;
            GetDisplayText(current);
            if (VarToStr(displayValue) == current) return;
            SetInternalDisplayValue(displayValue);
            if (!Visible()) return;
            SelectAll();
            if (!IsEditAlignmentChanging()) UpdateDrawValue();
        };
        TkvFinally written(writeBack);
        if (raiseOnError) {
            HandleValidationError(&errorText);
            Application->ProcessMessages();
        }
        return false;
    }
    if (FUserChanging && !CheckEditing()) return true;
    SetValueKeepingModified(displayValue);
    if (!FIsInplace && !Focused()) SetModifiedAfterEnter(false);
    FIsEditValidated = true;
    return true;
}

void TkvCustomEdit::HandleValidationError(const String* text) {
    if (!Focused() && Visible()) {
        TkvFlagScope focusing(FFocusingAfterError, true);
        if (FInnerEdit && FInnerEdit->GetControl()->CanFocus())
            FInnerEdit->GetControl()->SetFocus();
        else if (CanFocus())
            SetFocus();
    }
    if (Visible()) SelectAll();
    if (ActiveProperties()->BeepOnError()) MessageBeep(MB_OK);
    if (text && !text->empty()) throw Exception(*text);
}

void TkvCustomEdit::PostValue(bool validateFirst) {
    if (validateFirst) {
        TkvFlagScope notChanging(FUserChanging, false);
        if (!ValidateValue(true)) return;
    }
    try {
        BeginPosting();
        TkvFinally posting([this] { EndPosting(); });
        if (FIsInplace) {
            DoPostEditValue();
            SetModified(false);
        } else {
            FDataBinding->StoreEditValue(EditValue());
        }
    } catch (...) {
        if (FIsInplace) return;
        HandleValidationError(nullptr);
        throw;
    }
}

void TkvCustomEdit::RevertValue() {
    if (!FModifiedAfterEnter || !ActiveProperties()->CanRevertValue()) return;
    auto changeLock = LockedChangeEvents();
    FModifiedAfterEnter = false;
    if (IsBoundToData()) {
        Variant stored;
        FDataBinding->GetStoredValue(stored);
        SetEditValueIfAllowed(stored);
    } else {
        SetEditValueIfAllowed(FPrevEditValue);
    }
    SetModified(true);
    SelectAll();
    if (ActiveProperties()->ImmediatePost() && CanPostEditValue()) PostValue(false);
}

// --- Editing rights ---

bool TkvCustomEdit::CanEditValue() {
    TkvCustomEditProperties* properties = ActiveProperties();
    if (FIsInplace) return properties->CanModifyValue();
    if (properties->StoresReadOnly()) return !properties->ReadReadOnly();
    IkvEditDefaultValuesProvider* provider = FDataBinding->DefaultValuesProvider();
    return (!provider || provider->CanModifyData()) && FDataBinding->CanModify();
}

bool TkvCustomEdit::CheckEditing() {
    if (!CanModify()) return false;
    if (FDataBinding->IsModified()) return true;
    TkvFlagScope inEvent(FInEditingEvent, true);
    TkvCountScope editingLock(FEditingLockCount);
    bool result = CanEditValue();
    if (result && OnEditing) OnEditing(this, result);
    if (result && !FIsInplace) result = FDataBinding->StartEditing();
    return result;
}

bool TkvCustomEdit::IsValidChar(char ch) {
    IkvEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    return !provider || provider->IsCharAcceptable(ch);
}

bool TkvCustomEdit::IsBoundToData() {
    IkvEditDefaultValuesProvider* provider = FDataBinding->DefaultValuesProvider();
    return provider && provider->HasBoundData();
}

// --- Events ---

bool TkvCustomEdit::EventsSuppressed() const { return InState(csLoading) || IsDestroyingOrClosing(); }

bool TkvCustomEdit::HasChangeHandler() { return bool(FOwnProperties->OnChange) || bool(ActiveProperties()->OnChange); }

bool TkvCustomEdit::HasEditValueChangedHandler() {
    return bool(FOwnProperties->OnEditValueChanged) || bool(ActiveProperties()->OnEditValueChanged);
}

bool TkvCustomEdit::HasValidateHandler() {
    return bool(FOwnProperties->OnValidate) || bool(ActiveProperties()->OnValidate);
}

// An in-place editor reports its events as modified, whatever its flags say.
template <class F>
void TkvCustomEdit::WithInplaceBracket(F&& fire) {
    if (!FIsInplace) return fire();
    auto modified = ModifiedStateKept();
    FModified = FModifiedAfterEnter = true;
    fire();
}

void TkvCustomEdit::FireChange() {
    if (EventsSuppressed()) return;
    if (HasChangeHandler()) {
        if (ChangeEventsLocked())
            FChangePending = true;
        else
            WithInplaceBracket([this] { DoPropertiesChange(); });
    }
    TkvCustomEditProperties* properties = ActiveProperties();
    if (!properties->HasSeparateChangeEvents() && !properties->CanCompareEditValues()) DoEditValueChanged();
}

void TkvCustomEdit::DoEditValueChanged() {
    if (EventsSuppressed() || !HasEditValueChangedHandler()) return;
    if (ChangeEventsLocked()) {
        FEditValueChangedPending = true;
        return;
    }
    WithInplaceBracket([this] { DoPropertiesEditValueChanged(); });
}

void TkvCustomEdit::DoPropertiesChange() {
    if (FOwnProperties->OnChange) FOwnProperties->OnChange(this);
    if (FRepositoryItem && ActiveProperties()->OnChange) ActiveProperties()->OnChange(this);
}

void TkvCustomEdit::DoPropertiesEditValueChanged() {
    if (FOwnProperties->OnEditValueChanged) FOwnProperties->OnEditValueChanged(this);
    if (FRepositoryItem && ActiveProperties()->OnEditValueChanged) ActiveProperties()->OnEditValueChanged(this);
}

void TkvCustomEdit::DoValidate(Variant& displayValue, String& errorText, bool& error) {
    if (FOwnProperties->OnValidate) FOwnProperties->OnValidate(this, displayValue, errorText, error);
    if (FRepositoryItem && ActiveProperties()->OnValidate)
        ActiveProperties()->OnValidate(this, displayValue, errorText, error);
}

void TkvCustomEdit::DoButtonClick(Integer index) {
    const Integer buttonIndex =
        index >= 0 && index < EditViewInfo()->ButtonCount() ? EditViewInfo()->Button(index)->ButtonIndex : index;
    if (FOwnProperties->OnButtonClick) FOwnProperties->OnButtonClick(this, buttonIndex);
    if (FRepositoryItem && ActiveProperties()->OnButtonClick) ActiveProperties()->OnButtonClick(this, buttonIndex);
}

void TkvCustomEdit::LockChangeEvents(bool lock, bool invokePending) {
    if (lock) {
        if (FChangeLockCount == 0) FChangePending = FEditValueChangedPending = false;
        ++FChangeLockCount;
        return;
    }
    if (FChangeLockCount > 0) --FChangeLockCount;
    if (FChangeLockCount > 0 || !invokePending || EventsSuppressed()) return;
    if (FChangePending && HasChangeHandler()) {
        FChangePending = false;
        DoPropertiesChange();
    }
    if (FEditValueChangedPending && HasEditValueChangedHandler()) {
        FEditValueChangedPending = false;
        DoPropertiesEditValueChanged();
    }
}

// --- Focus ---

void TkvCustomEdit::DoEnter() {
    if (IsDestroyingOrClosing()) return;
    if (!FFocusingAfterError) {
        PushModifiedState();
        TkvFinally restore([this] {
            PopModifiedState();
            FModifiedAfterEnter = false;
        });
        TkvContainer::DoEnter();
        if (RefreshesDisplayOnFocus()) FDataBinding->UpdateDisplayValue();
        if (ActiveProperties()->CanRevertValue()) ReadEditValue(FPrevEditValue);
        if (RefreshesDisplayOnFocus()) SynchronizeDisplayValue();
    }
    UpdateHotStateAtCursor();
}

void TkvCustomEdit::DoExit() {
    TkvFlagScope notChanging(FUserChanging, false);
    ExitProcessing(true);
}

// Leaving ends the modification (Modified keeps its value from before); a failed validation keeps it
// pending, so that leaving again validates again.
void TkvCustomEdit::ExitProcessing(bool invokeDoExit) {
    if (IsDestroyingOrClosing() || FFocusingAfterError) return;
    {
        auto modified = ModifiedStateKept();
        if (FModifiedAfterEnter) {
            auto changeLock = LockedChangeEvents();
            if (ValidateValue(true) && !FIsInplace && CanPostEditValue()) PostValue(false);
        }
        {
            auto redrawing = ModifiedStateKept();
            if (RefreshesDisplayOnFocus()) FDataBinding->UpdateDisplayValue();
            UpdateDrawValue();
            UpdateHotStateAtCursor();
        }
        if (invokeDoExit) TkvContainer::DoExit();
    }
    FModifiedAfterEnter = false;
}

void TkvCustomEdit::FocusChanged() {
    FSizeBeforeWindow.reset();
    if (IsDestroyingOrClosing() || FFocusingAfterError) return;
    const bool state = Focused() && Application->Active();
    if (state == FFocusedInActiveApp) return;
    FFocusedInActiveApp = state;
    TkvContainer::FocusChanged();
    UpdateDrawValue();
    // Closing a modal dialog with a result other than Cancel validates the focused editor without raising.
    TCustomForm* form = GetParentForm();
    if (form && !form->Visible() && form->Modal() && form->ModalResult() != mrNone && form->ModalResult() != mrCancel)
        ValidateValue(false);
}

// A modal dialog closing with a result other than Cancel takes the entry first: an entry that does not
// validate is reported and keeps the dialog open, instead of the dialog answering OK without it.
void TkvCustomEdit::CMQueryModalClose(TMessage& message) {
    TCustomForm* form = GetParentForm();
    if (!form || !form->Modal() || form->ModalResult() == mrNone || form->ModalResult() == mrCancel) return;
    try {
        if (ValidateValue(true)) return;
    } catch (const Exception&) {
        Application->HandleException(std::current_exception());
    }
    message.Result = 1;
}

// --- Start and end of the edit unit ---

void StartKvEdit() {
    if (gEditStartCount++ > 0) return;
    if (HCURSOR cursor = LoadCursorA(GetModuleHandleW(nullptr), "KVEDIT_MOUSEWHEEL"))
        Screen->SetCursors(crKvEditMouseWheel, cursor);
    auto* controller = new TkvEditStyleController(nullptr);
    SetDefaultEditStyleController(controller);
    SetDefaultStyleController(controller);
    StartEditPropertiesList();
    gkvResStringLoadHook = &LoadLocalizedResString;
}

void FinishKvEdit() {
    if (--gEditStartCount > 0) return;
    gkvResStringLoadHook = nullptr;
    FreeRegisteredEditProperties();
    FinishEditPropertiesList();
    SetDefaultStyleController(nullptr);
    TkvEditStyleController* controller = DefaultEditStyleController();
    SetDefaultEditStyleController(nullptr);
    delete controller;
}

// --- Helpers ---

bool VariantsSameTypeAndEqual(const Variant& a, const Variant& b) {
    return VarType(a) == VarType(b) && VariantsEqual(a, b);
}
