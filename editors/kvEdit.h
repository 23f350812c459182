// kvEdit.h - the base of every editor control: a container that keeps an edit value, shows it through its
// properties and state styles, may host an inner windowed edit, and decides when the value counts as
// modified, when it is validated, posted to its data binding and reverted. It fires the editing events of
// its properties in a fixed order, takes keyboard and mouse input (Tab, Enter, Escape, the clear and button
// shortcuts, the edit buttons), lays itself out and paints from a view info.
//
// Value life cycle: a program write of EditValue clears both modified flags and never validates; a user
// change sets ModifiedAfterEnter (and Modified); leaving the editor, Enter with ValidateOnEnter, or a
// modal OK validates (OnValidate) and posts; Escape after a modification reverts to the value kept on
// entry. Change events raised while the change lock is held are delivered once when it is released.
//
// Editors work standalone; the in-place operations (Activate...) serve hosts that embed an editor.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "editors/kvEditViewInfo.h"
#include "editors/kvGraphics.h"

class TkvEditDataBinding;
class TkvCustomEditData;
class TTimer;
class TWndHook;

// What an editor asks of its inner windowed edit.
class IkvCustomInnerEdit : public IkvContainerInnerControl {
public:
    virtual Variant ReadEditValue() = 0;
    virtual TNotifyEvent GetOnChange() = 0;
    virtual bool ReadReadOnly() = 0;
    virtual void LockBounds(bool lock) = 0;
    // Focuses without selecting all.
    virtual void SafelySetFocus() = 0;
    virtual void WriteEditValue(const Variant& value) = 0;
    virtual void SetParent(TWinControl* parent) = 0;
    virtual void SetOnChange(const TNotifyEvent& handler) = 0;
    virtual void WriteReadOnly(bool value) = 0;

protected:
    ~IkvCustomInnerEdit() = default;
};

// The neutral data binding: the value stays in the editor and every question is answered permissively.
class TkvEditDataBinding : public TPersistent {
    HX_CLASS(TkvEditDataBinding, TPersistent)
public:
    explicit TkvEditDataBinding(TkvCustomEdit* edit);
    ~TkvEditDataBinding() override;
    TPersistent* GetOwner() const override;

    TkvCustomEdit* Edit() const { return FEdit; }
    IkvEditDefaultValuesProvider* DefaultValuesProvider() const { return FDefaultValuesProvider.get(); }

    virtual bool IsDesigning() const;
    virtual bool CanModify() { return true; }
    virtual void DefaultValuesChanged();
    virtual bool ExecuteAction(TBasicAction*) { return false; }
    virtual void GetDisplayValue(Variant& value);
    virtual bool IsValueEditable() { return true; }
    virtual bool IsModified();
    virtual void GetStoredValue(Variant& value);
    virtual void Reset();
    virtual void SetDisplayValue(const Variant& value);
    virtual bool StartEditing() { return true; }
    virtual void StoreEditValue(const Variant&) {}
    virtual bool UpdateAction(TBasicAction*) { return false; }
    virtual void UpdateDisplayValue();
    virtual void RefreshBinding() {}

protected:
    // The provider object of the binding class (a class operation of the binding).
    TkvEditDataBinding(TkvCustomEdit* edit, TkvCustomEditDefaultValuesProvider* provider);

private:
    TkvCustomEdit* FEdit;
    std::unique_ptr<TkvCustomEditDefaultValuesProvider> FDefaultValuesProvider;
};

// A host's data for an in-place editor; it outlives the editor (Edit becomes nil).
class TkvCustomEditData : public TObject {
    HX_CLASS(TkvCustomEditData, TObject)
public:
    explicit TkvCustomEditData(TkvCustomEdit* edit);
    ~TkvCustomEditData() override;
    TkvCustomEdit* Edit() const { return FEdit; }
    bool NeedsInit = true;

private:
    void EditFreed(TObject*, TComponent* component);
    TkvCustomEdit* FEdit;
    std::unique_ptr<TkvFreeNotificator> FFreeNotificator;
};

using TkvInnerEditFactory = IkvCustomInnerEdit* (*)(TkvCustomEdit* edit);
using TkvDataBindingFactory = TkvEditDataBinding* (*)(TkvCustomEdit* edit);
using TkvEditDataFactory = TkvCustomEditData* (*)(TkvCustomEdit* edit);
// What an editor class is made of (its class operations).
struct TkvEditClasses {
    const TkvEditPropertiesClass* Properties;
    TkvInnerEditFactory InnerEdit = nullptr;      // none: the kind has no inner edit
    TkvDataBindingFactory DataBinding = nullptr;  // none: the neutral binding
    TkvEditDataFactory EditData = nullptr;
};

using TkvEditEditingEvent = TDelegate<void(TObject* Sender, bool& CanEdit)>;
using TkvUnhandledKeyEvent = TDelegate<void(TObject* Sender, Word& Key, TShiftState Shift)>;

// Raises the editor's oldest pending error text (PostErrorText); the message carries nothing itself.
constexpr Cardinal KVM_RAISE_ERROR = 0x8069;

class TkvCustomEdit : public TkvContainer, public IkvEditRepositoryItemListener {
    HX_CLASS(TkvCustomEdit, TkvContainer)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomEdit(TComponent* owner) : TkvCustomEdit(owner, BaseEditClasses()) {}
    ~TkvCustomEdit() override;
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditClasses& BaseEditClasses();
    void AfterConstruction() override;
    void Loaded() override;
    void ReadState(TReader* reader) override;
    void SetName(const String& name) override;

    // --- Properties, repository and styles
    TkvCustomEditProperties* OwnProperties() const { return FOwnProperties.get(); }
    TkvCustomEditProperties* ActiveProperties();
    const TkvEditPropertiesClass& GetPropertiesClass() const { return *FClasses.Properties; }
    TkvEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
    void WriteRepositoryItem(TkvEditRepositoryItem* value);
    TkvEditDataBinding* DataBinding() const { return FDataBinding.get(); }
    TkvEditStyle* Style() const { return static_cast<TkvEditStyle*>(Styles()->StyleByState(ssNormal)); }
    void SetStyle(TkvEditStyle* value) { Styles()->AssignStyle(ssNormal, value); }
    TkvEditStyleEx* StyleDisabled() const { return StyleEx(ssDisabled); }
    void SetStyleDisabled(TkvEditStyleEx* value) { Styles()->AssignStyle(ssDisabled, value); }
    TkvEditStyleEx* StyleFocused() const { return StyleEx(ssFocused); }
    void SetStyleFocused(TkvEditStyleEx* value) { Styles()->AssignStyle(ssFocused, value); }
    TkvEditStyleEx* StyleHot() const { return StyleEx(ssHot); }
    void SetStyleHot(TkvEditStyleEx* value) { Styles()->AssignStyle(ssHot, value); }
    TkvCustomEditViewInfo* EditViewInfo() const { return static_cast<TkvCustomEditViewInfo*>(ViewInfo()); }

    // --- The value
    Variant EditValue() const {
        Variant value;
        const_cast<TkvCustomEdit*>(this)->ReadEditValue(value);
        return value;
    }
    virtual void ReadEditValue(Variant& value) { value = FEditValue; }
    virtual void WriteEditValue(const Variant& value);
    virtual void SetEditValueIfAllowed(const Variant& value);
    virtual bool StoresEditValue() const { return !VarIsNull(FEditValue); }
    virtual void InternalSetEditValue(const Variant& value, bool validate);
    virtual void ClearValue() { WriteEditValue(Null); }
    virtual void GetDisplayText(String& text) { text.clear(); }
    virtual void SetInternalDisplayValue(const Variant& value) {}
    virtual void SynchronizeDisplayValue() {}
    virtual void UpdateDrawValue() {}
    virtual bool ValidateValue(bool raiseOnError);
    void PostValue(bool validateFirst);
    virtual void RevertValue();
    virtual void SetInternalValue(const Variant& value) {}
    virtual void SetValueKeepingModified(const Variant& value);
    virtual void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused);
    virtual bool SetDisplayText(const String&) { return false; }
    virtual void ResyncEditValue() {}

    bool Modified() const { return FModified; }
    void SetModified(bool value);
    bool ModifiedAfterEnter() const { return FModifiedAfterEnter; }
    void SetModifiedAfterEnter(bool value);
    bool IsEditValidated() const { return FIsEditValidated; }
    void SetIsEditValidated(bool value) { FIsEditValidated = value; }
    void PushModifiedState();
    void PopModifiedState();
    virtual void EditModified(TObject* sender = nullptr);
    void SetModifiedAndClick();
    bool CanPostEditValue();
    virtual void BeginPosting() { FIsPosting = true; }
    virtual void EndPosting() { FIsPosting = false; }
    bool IsPosting() const { return FIsPosting; }
    bool UserChanging() const { return FUserChanging; }
    void SetUserChanging(bool value) { FUserChanging = value; }

    // --- Editing rights
    virtual bool CanModify() { return true; }
    virtual bool CanEditValue();
    bool CheckEditing();
    virtual bool IsValidChar(char ch);
    bool IsBoundToData();
    Integer EditingLockCount() const { return FEditingLockCount; }

    // --- Events
    void FireChange();
    void DoEditValueChanged();
    virtual void DoPropertiesChange();
    virtual void DoPropertiesEditValueChanged();
    void DoValidate(Variant& displayValue, String& errorText, bool& error);
    virtual void DoButtonClick(Integer index);
    void LockChangeEvents(bool lock, bool invokePending = true);
    // LockChangeEvents for a scope: the events raised meanwhile are delivered when it ends.
    [[nodiscard]] auto LockedChangeEvents() {
        LockChangeEvents(true);
        return TkvFinally([this] { LockChangeEvents(false, true); });
    }
    // The modified flags saved for a scope and put back when it ends.
    [[nodiscard]] auto ModifiedStateKept() {
        PushModifiedState();
        return TkvFinally([this] { PopModifiedState(); });
    }
    bool HasChangeHandler();
    bool HasEditValueChangedHandler();
    bool HasValidateHandler();
    // Reports an error from outside the editor's call chain: the text waits in the editor and is raised
    // when its window handles the posted KVM_RAISE_ERROR.
    void PostErrorText(const String& text);
    bool ChangeEventsLocked() const { return FChangeLockCount > 0; }
    void DoPostEditValue() {
        if (OnPostEditValue) OnPostEditValue(this);
    }

    // --- Properties and repository reactions
    virtual void PropertiesChanged(TObject* sender);
    void StyleChanged(TObject* sender) override;
    void EnabledSwitched() override;
    virtual bool CanAcceptRepositoryItem(TkvEditRepositoryItem* item);
    virtual void RepositoryItemChanging() {}
    virtual void RepositoryItemChanged() {}
    TkvContainerStyleValues GetHiddenStyleValues() const override;
    // IkvEditRepositoryItemListener (the editor's listener helper)
    void ItemRemoved(TkvEditRepositoryItem* item) override;
    void ItemPropertiesChanged(TkvEditRepositoryItem* item) override;

    // --- Keyboard
    virtual void KeyDownHandler(Word& key, TShiftState shift);
    virtual void KeyPressHandler(char& key) { KeyPressFilter(key); }
    virtual void KeyUpHandler(Word& key, TShiftState shift) {}
    virtual bool KeyDownFilter(Word key, TShiftState shift);
    virtual bool KeyPressFilter(char& key);
    virtual bool IsEditingKey(Word key, TShiftState shift) { return false; }
    virtual bool IsEditingChar(char ch) { return false; }
    virtual bool IsButtonShortCut(Word key, TShiftState shift);
    virtual bool HandlesNavigationKeys() { return false; }
    virtual void TabPressed(TShiftState shift) {}
    void DoUnhandledKeyDown(Word& key, TShiftState shift) {
        if (OnUnhandledKeyDown) OnUnhandledKeyDown(this, key, shift);
    }
    virtual void CopyToClipboard() {}
    virtual void CutToClipboard() {}
    virtual void PasteFromClipboard() {}
    virtual void SelectAll() {}

    // --- Buttons
    Integer GetButtonAt(TPoint p);
    virtual void ClickDefaultButton();
    virtual void ButtonDown(Integer index) {}
    virtual void ButtonUp(Integer index) {}
    virtual void ButtonStatesChanged(TkvCustomEditViewInfo* old);
    Integer CaptureButtonIndex() const { return FCaptureButtonIndex; }
    bool CanHandleMouseWheel(TShiftState shift);

    // --- In-place activation
    virtual void Activate(TkvCustomEditData*& editData);
    virtual void ActivateByKey(char key, TkvCustomEditData*& editData);
    virtual void ActivateByMouse(TShiftState shift, Integer x, Integer y, TkvCustomEditData*& editData);
    virtual bool Deactivate();
    virtual void InitEditData(TkvCustomEditData* editData) {}
    virtual bool CanAcceptActivatingChar(char) { return true; }
    TkvCustomEditData* EditData() const { return FEditData; }
    void InitEditDataIfNeeded(TkvCustomEditData* editData);
    TTimer* ClickTimer() const { return FClickTimer.get(); }

    // --- Inner edit
    IkvCustomInnerEdit* InnerEdit() const { return FInnerEdit; }
    bool HasInnerEdit() const { return FInnerEdit != nullptr; }
    bool IsInnerEditMissing() const;
    virtual void InitInnerEdit();
    virtual void SetInnerEditReadOnly(bool value);
    virtual void HookInnerEditWndProc();
    virtual void RestoreInnerEditWndProc();
    virtual void CallInnerEditWndProc(TMessage& message);
    virtual bool IsEditFocused() { return Focused(); }
    virtual bool IsFocusedInForm();

    // --- Layout and painting
    virtual TkvCustomEditViewData* CreateViewData();
    virtual void InitViewDataState(TkvCustomEditViewData* viewData);
    virtual void PlaceInnerEdit();
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);
    virtual bool SupportsAutoSize() const { return true; }
    virtual bool CanAutoWidth();
    virtual void GetDefaultSize(TSize& size) { size = {1, Width()}; }
    virtual void PaintBoundState() {}
    void UpdateHotStateAtCursor(bool force = false);
    // Runs measure on the canvas the layout measures on: the pre-window layout's; the control's while it holds
    // a device context (painting); else a memory canvas, which measures as the screen does and costs no
    // system request. A context taken from the window would be held until the next paint, and each one held
    // makes the system build a new context for the next window that paints.
    template <class F>
    auto MeasureOnLayoutCanvas(F measure) {
        if (FLayoutCanvas) return measure(FLayoutCanvas);
        if (kvCanvas()->Canvas()->HandleAllocated()) return measure(kvCanvas());
        TkvMeasureCanvas memory;
        return measure(static_cast<TkvCanvas*>(&memory));
    }
    void RefreshMouseState();
    virtual bool RefreshesDisplayOnFocus() const { return true; }
    virtual bool IsEditAlignmentChanging() const { return false; }
    virtual bool CanClickWhileLoading() const { return false; }
    virtual bool IsPopupOpen() const { return false; }
    virtual void HandleValidationError(const String* text);

    // Overrides of the container.
    bool IsInplace() const override { return FIsInplace; }
    bool KeepsTabKey() const override { return true; }
    bool UseNativeStyle() const override;
    bool UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) override;
    void UpdateLayout() override;
    TRect GetBorderExtent() override;
    void FocusInnerControl() override;
    void FocusChanged() override;
    void GetTabOrderList(std::vector<TWinControl*>& list) const override;
    void DoMouseLeave(TControl* control) override;
    void WndProc(TMessage& message) override;
    void DblClick() override;
    void Click() override;
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

    TNotifyEvent PropertiesEvents;  // only stored, for designers
    TkvEditEditingEvent OnEditing;
    TkvUnhandledKeyEvent OnUnhandledKeyDown;
    TNotifyEvent OnPostEditValue;

protected:
    TkvCustomEdit(TComponent* owner, const TkvEditClasses& classes);
    bool CanResize(Integer& newWidth, Integer& newHeight) override;
    void CreateHandle() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;
    void ExitProcessing(bool invokeDoExit);

    void WMCopy(TMessage& message);
    void WMCut(TMessage& message);
    void WMPaste(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMShowingChanged(TMessage& message);
    void KVMRaiseError(TMessage& message);
    void CMQueryModalClose(TMessage& message);

    bool FIsInplace = false;  // no host of this program sets it
    std::deque<String> FPendingErrorTexts;
    bool FFocusingAfterError = false;

private:
    void CompleteConstruction();
    void FollowOwnProperties();
    bool EventsSuppressed() const;
    template <class F>
    void WithInplaceBracket(F&& fire);
    TkvEditStyleEx* StyleEx(TkvStyleState state) const {
        return static_cast<TkvEditStyleEx*>(Styles()->StyleByState(state));
    }
    void ClickTimerFired(TObject*);
    bool RemoveButtonShortCutChar();
    void SelectNextFromTab(TShiftState shift);
    void CalculateViewInfo(TPoint p, Integer button, TShiftState shift, bool isMouseEvent);
    TSize MeasureEditSize(TkvCustomEditViewInfo* viewInfo);
    void ApplyAutoSize(TkvCustomEditViewInfo* viewInfo);
    void LayOutBeforeWindow();
    TSize AutoSizeOf(TkvCustomEditViewInfo* viewInfo);

    TkvEditClasses FClasses;
    TkvCanvas* FLayoutCanvas = nullptr;  // the screen's, while the editor is laid out before its window exists
    // The automatic size measured before the window, kept while the window is made unless an input changes.
    std::optional<TSize> FSizeBeforeWindow;
    bool FConstructing = false;
    bool FConstructionCompleted = false;
    std::unique_ptr<TWndHook> FInnerEditHook;
    bool FAutoSize = true;
    Integer FCaptureButtonIndex = -1;
    Integer FChangeLockCount = 0;
    bool FChangePending = false;
    bool FEditValueChangedPending = false;
    Integer FClickLockCount = 0;
    std::unique_ptr<TTimer> FClickTimer;
    TkvCustomEditData* FEditData = nullptr;
    bool FInEditingEvent = false;
    Integer FEditingLockCount = 0;
    bool FFocusedInActiveApp = false;
    IkvCustomInnerEdit* FInnerEdit = nullptr;  // owned by the editor as a component
    bool FIsEditValidated = false;
    bool FEscapeHandled = false;
    bool FIsPosting = false;
    bool FUserChanging = false;
    bool FModified = false;
    bool FModifiedAfterEnter = false;
    Variant FPrevEditValue;
    std::vector<std::pair<bool, bool>> FModifiedStateStack;
    TkvEditRepositoryItem* FRepositoryItem = nullptr;
    std::unique_ptr<TkvEditDataBinding> FDataBinding;
    Variant FEditValue{Null};
    std::unique_ptr<TkvCustomEditProperties> FOwnProperties;
    bool FUpdatingWindowRegion = false;
    bool FCalculatingViewInfo = false;
};

// The two variants have the same type and are equal.
bool VariantsSameTypeAndEqual(const Variant& a, const Variant& b);
void SendKeyDownMessage(TWinControl* edit, Word key);
void SendCharMessage(TWinControl* edit, char ch);
TShiftState MouseButtonShiftFlag(TMouseButton button);
// Mouse-button kinds (kvMouseNone ... kvMouseMiddle) to shift flags.
TShiftState MouseButtonToShiftFlag(Integer kind);
// The screen cursor of the mouse-wheel scrolling mode.
constexpr TCursor crKvEditMouseWheel = 4101;

void StartKvEdit();
void FinishKvEdit();
