// kvEditProperties.h - what an editor kind is set up with: its properties object (buttons, alignment,
// read-only state, validation, automatic selection, the editing events), the edit buttons, the alignment
// pair, the default-values provider a data binding supplies, the edit repository whose items hold shared
// properties, and the registry of properties classes.
//
// The properties never call an editor: every change ends in one notification, OnPropertiesChanged, that
// the owner (an editor or a repository item) hooks. Setters notify only on a real change; Assign and
// RestoreDefaults bracket their work with BeginUpdate/EndUpdate so that one notification results.
#pragma once

#include <memory>
#include <vector>

#include "editors/kvClasses.h"
#include "editors/kvContainer.h"
#include "editors/kvEditStyles.h"
#include "platform/rtl/Alignment.h"
#include "platform/rtl/Collections.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ShortCuts.h"

class TkvCustomEdit;
class TkvCustomEditProperties;
class TkvCustomEditViewData;
class TkvCustomEditViewInfo;
class TkvEditRepository;
class TkvEditRepositoryItem;

enum TkvEditViewMode : Byte { evmNormal, evmButtonsOnly, evmButtonsAutoWidth };
HX_ENUM_INFO(TkvEditViewMode, evmNormal, evmButtonsOnly, evmButtonsAutoWidth)
enum TkvEditButtonKind : Byte { bkEllipsis, bkDown, bkGlyph, bkText };
HX_ENUM_INFO(TkvEditButtonKind, bkEllipsis, bkDown, bkGlyph, bkText)

using TkvEditValidateEvent = TDelegate<void(TObject* Sender, Variant& DisplayValue, String& ErrorText, bool& Error)>;
using TkvEditButtonClickEvent = TDelegate<void(TObject* Sender, Integer ButtonIndex)>;

// The bits of GetSupportedOperations.
constexpr Cardinal esoDisplayFormat = 1, esoCurrency = 2;
// The flag of GetButtonAreaFlags that says buttons exist.
constexpr Cardinal efButtons = 16;
// The default button shortcut: Ctrl+Enter.
constexpr TShortCut kvDefaultButtonShortCut = 0x400D;

// The size limits of a measurement: a negative width means no limit.
struct TkvEditSizeProperties {
    Integer Height = -1;
    Integer MaxLineCount = 0;
    Integer Width = -1;
};

// The horizontal and vertical alignment pair. Horz counts as assigned once written; Vert is stored when
// it is not top.
class TkvEditAlignment : public TPersistent {
    HX_CLASS(TkvEditAlignment, TPersistent)
public:
    explicit TkvEditAlignment(TPersistent* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TPersistent* GetOwner() const override { return FOwner; }
    void Assign(TPersistent* source) override;

    TAlignment Horz() const { return FHorz; }
    void WriteHorz(TAlignment value);
    TkvEditVertAlignment Vert() const { return FVert; }
    void WriteVert(TkvEditVertAlignment value);
    bool IsHorzAssigned() const { return FIsHorzAssigned; }
    bool StoresHorz() const { return FIsHorzAssigned; }
    bool StoresVert() const { return FVert != taTopJustify; }
    void Unassign();
    // Sets Horz without marking it assigned (the properties' default alignment).
    void SetDefaultHorz(TAlignment value) { FHorz = value; }

    TNotifyEvent OnChanged;

private:
    void DeliverChange() {
        if (OnChanged) OnChanged(this);
    }
    TAlignment FHorz = taLeftJustify;
    bool FIsHorzAssigned = false;
    TPersistent* FOwner;
    TkvEditVertAlignment FVert = taTopJustify;
};

// What a data binding says about defaults; the neutral provider answers for standalone editors.
class IkvEditDefaultValuesProvider {
public:
    virtual void ClearUsages() = 0;
    virtual TAlignment GetDefaultAlignment() = 0;
    virtual Integer GetDefaultDataKind() = 0;
    virtual bool CanModifyData() = 0;
    virtual void GetDefaultDisplayFormat(String& text) = 0;
    virtual void GetDefaultEditFormat(String& text) = 0;
    virtual void GetDefaultEditMask(String& text) = 0;
    virtual bool IsDefaultFloatValue() = 0;
    virtual Integer GetDefaultMaxLength() = 0;
    virtual Extended GetDefaultMaxValue() = 0;
    virtual Extended GetDefaultMinValue() = 0;
    virtual Integer GetDefaultPrecision() = 0;
    virtual bool GetDefaultReadOnly() = 0;
    virtual bool GetDefaultRequired() = 0;
    virtual TObject* GetProviderObject() = 0;
    virtual bool HasBoundData() = 0;
    virtual bool IsDataStorage() = 0;
    virtual bool HasDisplayFormatHandler() = 0;
    virtual bool HasProviderDisplayFormat(bool currencyAccepted) = 0;
    virtual bool HasSetTextHandler() = 0;
    virtual bool IsCharAcceptable(char ch) = 0;

protected:
    ~IkvEditDefaultValuesProvider() = default;
};

class TkvCustomEditDefaultValuesProvider : public TkvInterfacedPersistent, public IkvEditDefaultValuesProvider {
    HX_CLASS(TkvCustomEditDefaultValuesProvider, TkvInterfacedPersistent)
public:
    explicit TkvCustomEditDefaultValuesProvider(TPersistent* owner) : TkvInterfacedPersistent(owner) {}
    ~TkvCustomEditDefaultValuesProvider() override;

    void ClearUsages() override;
    TAlignment GetDefaultAlignment() override { return taLeftJustify; }
    Integer GetDefaultDataKind() override { return 3; }
    bool CanModifyData() override { return true; }
    void GetDefaultDisplayFormat(String& text) override { text.clear(); }
    void GetDefaultEditFormat(String& text) override { text.clear(); }
    void GetDefaultEditMask(String& text) override { text.clear(); }
    bool IsDefaultFloatValue() override { return false; }
    Integer GetDefaultMaxLength() override { return 0; }
    Extended GetDefaultMaxValue() override { return 0; }
    Extended GetDefaultMinValue() override { return 0; }
    Integer GetDefaultPrecision() override { return 15; }
    bool GetDefaultReadOnly() override { return false; }
    bool GetDefaultRequired() override { return false; }
    TObject* GetProviderObject() override { return this; }
    bool HasBoundData() override { return false; }
    bool IsDataStorage() override { return false; }
    bool HasDisplayFormatHandler() override { return false; }
    bool HasProviderDisplayFormat(bool) override { return false; }
    bool HasSetTextHandler() override { return false; }
    bool IsCharAcceptable(char) override { return true; }
};

class TkvCustomEditPropertiesValues : public TPersistent {
    HX_CLASS(TkvCustomEditPropertiesValues, TPersistent)
public:
    explicit TkvCustomEditPropertiesValues(TkvCustomEditProperties* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TPersistent* GetOwner() const override;
    void Assign(TPersistent* source) override;
    virtual void Reset() { WriteReadOnly(false); }

    bool ReadOnly() const { return FReadOnly; }
    void WriteReadOnly(bool value);
    // The flag itself, without notification (the properties' ReadOnly writer sets it so).
    void SetReadOnlyField(bool value) { FReadOnly = value; }

protected:
    void Changed();
    void BeginUpdate();
    void EndUpdate();

private:
    TkvCustomEditProperties* FOwner;
    bool FReadOnly = false;
};
using TkvEditPropertiesValuesFactory = TkvCustomEditPropertiesValues* (*)(TkvCustomEditProperties* owner);

class TkvEditButton : public TCollectionItem {
    HX_CLASS(TkvEditButton, TCollectionItem)
public:
    explicit TkvEditButton(TCollection* collection) : TCollectionItem(collection) {}
    ~TkvEditButton() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Caption() const { return FCaption; }
    void WriteCaption(const String& value);
    const String& VisibleCaption() const { return FVisibleCaption; }
    bool Default() const { return FDefault; }
    void WriteDefault(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { SetAndNotify(FEnabled, value); }
    // Made on the first read; changes drawn on it notify.
    TBitmap* ReadGlyph() const;
    TBitmap* GlyphIfAny() const { return FGlyph.get(); }
    void WriteGlyph(TBitmap* value);
    TkvEditButtonKind Kind() const { return FKind; }
    void WriteKind(TkvEditButtonKind value) { SetAndNotify(FKind, value); }
    bool LeftAlignment() const { return FLeftAlignment; }
    void WriteLeftAlignment(bool value) { SetAndNotify(FLeftAlignment, value); }
    bool Stretchable() const { return FStretchable; }
    void WriteStretchable(bool value) { SetAndNotify(FStretchable, value); }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor value) { SetAndNotify(FTextColor, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { SetAndNotify(FVisible, value); }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);

private:
    friend class TkvEditButtons;
    template <class T>
    void SetAndNotify(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed(false);
    }
    void GlyphChanged(TObject*) { Changed(false); }
    bool StoresGlyph() const { return FGlyph && !FGlyph->Empty(); }

    String FCaption, FVisibleCaption;
    bool FDefault = false;
    bool FEnabled = true;
    mutable std::unique_ptr<TBitmap> FGlyph;  // made on the first read
    TkvEditButtonKind FKind = bkDown;
    bool FLeftAlignment = false;
    bool FStretchable = true;
    TColor FTextColor = clBtnText;
    bool FVisible = true;
    Integer FWidth = 0;
};

class TkvEditButtons : public TOwnedCollection {
    HX_CLASS(TkvEditButtons, TOwnedCollection)
public:
    explicit TkvEditButtons(TPersistent* owner)
        : TOwnedCollection(owner, TkvEditButton::StaticClass(), &NewCollectionItem<TkvEditButton>) {}
    TkvEditButton* AddButton() { return static_cast<TkvEditButton*>(Add()); }
    TkvEditButton* GetItem(Integer index) const { return static_cast<TkvEditButton*>(Items(index)); }
    Integer VisibleCount() const;
    void ClearDefaults();

    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem*) override {
        if (OnChange) OnChange(this);
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override;
};

// What a properties class answers without an instance: the classes that go with its editor kind.
using TkvEditPropertiesFactory = TkvCustomEditProperties* (*)(TPersistent* owner);
using TkvViewDataFactory = TkvCustomEditViewData* (*)(TkvCustomEditProperties* properties, TkvCustomEditStyle* style,
                                                      bool isInplace);
struct TkvEditPropertiesClass {
    TClass Class;
    TkvEditPropertiesFactory Create;
    TkvStyleFactory Style;
    TkvStyleFactory StyleEx;
    TkvViewInfoFactory ViewInfo;  // makes a TkvCustomEditViewInfo
    TkvViewDataFactory ViewData;
    // The view data class's answer whether native painting is used for a look and feel.
    bool (*IsNativeStyle)(TkvLookAndFeel* lookAndFeel);
};

class TkvCustomEditProperties : public TkvInterfacedPersistent {
    HX_CLASS(TkvCustomEditProperties, TkvInterfacedPersistent)
public:
    explicit TkvCustomEditProperties(TPersistent* owner)
        : TkvCustomEditProperties(owner, &NewPropertiesValues<TkvCustomEditPropertiesValues>) {}
    ~TkvCustomEditProperties() override;
    static const TkvEditPropertiesClass& Class();
    void Assign(TPersistent* source) override;

    // The classes of the editor kind (each concrete properties class answers its own).
    virtual const TkvEditPropertiesClass& PropertiesClass() const { return Class(); }
    virtual TClass GetEditClass() const;
    TkvStyleFactory GetStyleClass() const { return PropertiesClass().Style; }
    TkvStyleFactory GetStyleExClass() const { return PropertiesClass().StyleEx; }
    TkvViewInfoFactory GetViewInfoClass() const { return PropertiesClass().ViewInfo; }
    TkvViewDataFactory GetViewDataClass() const { return PropertiesClass().ViewData; }

    // The overridable behaviour of the editor kind.
    virtual bool CanValidate() const { return false; }
    virtual void Changed();
    virtual bool CanCompareEditValues() const { return false; }
    virtual bool GetDefaultUseLeftAlignmentOnEditing() const { return true; }
    virtual void ComponentFreed(TObject* sender, TComponent* component) {}
    virtual TAlignment GetDefaultHorzAlignment() const;
    virtual Cardinal GetSupportedOperations() const { return 0; }
    virtual void GetInvalidInputMessage(String& text) const;
    virtual bool UsesProviderDisplayFormat(bool editing) const;
    virtual bool HasSeparateChangeEvents() const { return false; }
    virtual bool KeepsTabKey() const { return false; }
    virtual bool CompareDisplayValues(const Variant& value1, const Variant& value2);
    // The caller owns the result.
    virtual TkvCustomEditViewData* CreateViewData(TkvCustomEditStyle* style, bool isInplace);
    virtual void GetDisplayText(const Variant& value, bool flag, WideString& text) { text.clear(); }
    virtual Cardinal GetButtonAreaFlags() const { return FButtons->Count() > 0 ? efButtons : 0; }
    virtual bool CanFormatValue(const Variant&) const { return true; }
    virtual bool CanRevertValue() const { return false; }
    virtual void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
        displayValue = editValue;
    }
    virtual void RestoreDefaults();
    virtual void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit);
    // 0: the editor edits its value as such; 1: its text.
    virtual Integer GetValueSourceKind(bool focused) const { return 0; }

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate(bool notify = true);
    bool ChangedLocked() const { return FChangedLockFlag || FUpdateCount > 0; }
    void SetChangedLocked(bool value) { FChangedLockFlag = value; }

    // Published surface (the concrete classes choose what to publish).
    TkvEditAlignment* ReadAlignment();
    void WriteAlignment(TkvEditAlignment* value);
    bool StoresAlignment() const;
    TkvCustomEditPropertiesValues* AssignedValues() const { return FAssignedValues.get(); }
    void WriteAssignedValues(TkvCustomEditPropertiesValues* value) { FAssignedValues->Assign(value); }
    bool AutoSelect() const { return FAutoSelect; }
    void WriteAutoSelect(bool value) { SetAndChange(FAutoSelect, value); }
    bool BeepOnError() const { return FBeepOnError; }
    void SetBeepOnError(bool value) { FBeepOnError = value; }
    TkvEditButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TkvEditButtons* value) { FButtons->Assign(value); }
    TShortCut ButtonShortCut() const { return FButtonShortCut; }
    void SetButtonShortCut(TShortCut value) { FButtonShortCut = value; }
    TShortCut ClearShortCut() const { return FClearShortCut; }
    void SetClearShortCut(TShortCut value) { FClearShortCut = value; }
    TkvEditViewMode EditViewMode() const { return FEditViewMode; }
    void SetEditViewMode(TkvEditViewMode value) { SetAndChange(FEditViewMode, value); }
    bool ImmediatePost() const { return FImmediatePost; }
    void SetImmediatePost(bool value) { FImmediatePost = value; }
    bool ReadReadOnly() const;
    void WriteReadOnly(bool value);
    bool StoresReadOnly() const { return FAssignedValues->ReadOnly(); }
    bool UseLeftAlignmentOnEditing() const { return FUseLeftAlignmentOnEditing; }
    void WriteUseLeftAlignmentOnEditing(bool value) { SetAndChange(FUseLeftAlignmentOnEditing, value); }
    bool StoresUseLeftAlignmentOnEditing() const {
        return FUseLeftAlignmentOnEditing != GetDefaultUseLeftAlignmentOnEditing();
    }
    bool AllowMouseWheel() const { return FAllowMouseWheel; }
    void SetAllowMouseWheel(bool value) { FAllowMouseWheel = value; }
    bool ValidateOnEnter() const { return FValidateOnEnter; }
    void SetValidateOnEnter(bool value) { FValidateOnEnter = value; }

    TkvEditButtonClickEvent OnButtonClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;
    TkvEditValidateEvent OnValidate;
    TNotifyEvent OnPropertiesChanged;  // set by the owner

    IkvEditDefaultValuesProvider* DefaultValuesProvider() const { return FDefaultValuesProvider; }
    void SetDefaultValuesProvider(IkvEditDefaultValuesProvider* provider);
    bool CanModifyValue() const;
    bool UseUnformattedDisplayText() const;
    void RunValidateEvents(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit,
                           bool& valueChanged);
    void GetEditSize(TkvCanvas* canvas, TkvCustomEditStyle* style, bool isInplace, const Variant& value,
                     TkvEditSizeProperties& editSizeProperties, TSize& size);
    TkvFreeNotificator* FreeNotificator() const { return FFreeNotificator.get(); }

    // The first component along the owner chain of an object, or nil.
    static TComponent* FindOwnerComponent(const TPersistent* persistent);
    template <class V>
    static TkvCustomEditPropertiesValues* NewPropertiesValues(TkvCustomEditProperties* owner) {
        return new V(owner);
    }

protected:
    TkvCustomEditProperties(TPersistent* owner, TkvEditPropertiesValuesFactory assignedValuesClass);
    virtual void AlignmentChanged(TObject* sender);
    virtual void NotifyChanged(TObject*) { Changed(); }
    template <class T>
    void SetAndChange(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    bool FValidateOnEnter = false;

private:
    void FreeNotificatorFired(TObject* sender, TComponent* component) { ComponentFreed(sender, component); }

    bool FAutoSelect = true;
    bool FBeepOnError = false;
    std::unique_ptr<TkvEditButtons> FButtons;
    TkvEditViewMode FEditViewMode = evmNormal;
    TShortCut FClearShortCut = 0;
    TShortCut FButtonShortCut = kvDefaultButtonShortCut;
    std::unique_ptr<TkvFreeNotificator> FFreeNotificator;
    bool FImmediatePost = false;
    std::unique_ptr<TkvEditAlignment> FStoredAlignment;
    bool FReadOnlyValue = false;
    Integer FUpdateCount = 0;
    bool FUseLeftAlignmentOnEditing = true;
    bool FAllowMouseWheel = true;
    std::unique_ptr<TkvEditAlignment> FWorkingAlignment;
    std::unique_ptr<TkvCustomEditPropertiesValues> FAssignedValues;
    bool FChangedLockFlag = false;
    IkvEditDefaultValuesProvider* FDefaultValuesProvider = nullptr;
};

// Every live properties object, while the edit unit runs (the providers clear themselves from it).
std::vector<TkvCustomEditProperties*>* EditPropertiesList();

// An editor that uses a repository item hears through this of its removal and of property changes.
class IkvEditRepositoryItemListener {
public:
    virtual void ItemRemoved(TkvEditRepositoryItem* item) = 0;
    virtual void ItemPropertiesChanged(TkvEditRepositoryItem* item) = 0;

protected:
    ~IkvEditRepositoryItemListener() = default;
};

// A named, shareable properties object in a repository.
class TkvEditRepositoryItem : public TComponent {
    HX_CLASS(TkvEditRepositoryItem, TComponent)
public:
    explicit TkvEditRepositoryItem(TComponent* owner)
        : TkvEditRepositoryItem(owner, TkvCustomEditProperties::Class()) {}
    ~TkvEditRepositoryItem() override;
    static void Describe(TClassInfoBuilder& builder);

    TkvCustomEditProperties* Properties() const { return FProperties.get(); }
    void SetProperties(TkvCustomEditProperties* value) { FProperties->Assign(value); }
    TkvEditRepository* Repository() const { return FRepository; }
    void SetRepository(TkvEditRepository* value);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }
    // The properties class of the item's editor kind.
    const TkvEditPropertiesClass& GetPropertiesClass() const { return *FPropertiesClass; }

    virtual void PropertiesChanged(TObject* sender);
    virtual void AddListener(IkvEditRepositoryItemListener* listener);
    virtual void RemoveListener(IkvEditRepositoryItemListener* listener);

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FRepository != nullptr; }
    void SetParentComponent(TComponent* parent) override;
    void ReadState(TReader* reader) override;

    TNotifyEvent PropertiesEvents;  // only stored, for designers

protected:
    TkvEditRepositoryItem(TComponent* owner, const TkvEditPropertiesClass& propertiesClass);

private:
    std::vector<IkvEditRepositoryItemListener*> FListeners;
    const TkvEditPropertiesClass* FPropertiesClass;
    std::unique_ptr<TkvCustomEditProperties> FProperties;
    TkvEditRepository* FRepository = nullptr;
};

class TkvEditRepository : public TComponent {
    HX_CLASS(TkvEditRepository, TComponent)
public:
    explicit TkvEditRepository(TComponent* owner) : TComponent(owner) {}
    ~TkvEditRepository() override;
    static void Describe(TClassInfoBuilder&) {}

    using TItemFactory = TkvEditRepositoryItem* (*)(TComponent* owner);
    virtual TkvEditRepositoryItem* MakeItem(TItemFactory itemClass) { return MakeItemEx(itemClass, this); }
    virtual TkvEditRepositoryItem* MakeItemEx(TItemFactory itemClass, TComponent* owner);
    void AddItem(TkvEditRepositoryItem* item);
    void RemoveItem(TkvEditRepositoryItem* item);
    void Clear();
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TkvEditRepositoryItem* GetItem(Integer index) const { return FItems.at(size_t(index)); }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    std::vector<TkvEditRepositoryItem*> FItems;
};

template <class T>
TkvEditRepositoryItem* NewRepositoryItemOf(TComponent* owner) {
    return new T(owner);
}

// The properties classes the editor units registered with their descriptions.
TkvRegisteredClasses* RegisteredEditProperties();
void FreeRegisteredEditProperties();
void StartEditPropertiesList();
void FinishEditPropertiesList();
