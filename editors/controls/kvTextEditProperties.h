// kvTextEditProperties.h - the settings of every text-based editor kind: character case, password echo,
// IME settings, maximum length, the lookup items with which the editor completes and checks typed text,
// the editing style that decides how free typing is, display and edit formats of numbers, value bounds,
// and the rules that turn an edit value into display text. The properties listen to the format
// controller: a change of the regional settings makes them notify their editor.
#pragma once

#include <bitset>
#include <memory>

#include "editors/controls/kvInnerTextEdit.h"
#include "editors/kvEditProperties.h"
#include "editors/kvFormats.h"
#include "platform/rtl/StringList.h"

class TkvCustomTextEdit;

enum TkvTextEditingStyle : Byte { tesEdit, tesEditFixedList, tesFixedList, tesNoEdit };
HX_ENUM_INFO(TkvTextEditingStyle, tesEdit, tesEditFixedList, tesFixedList, tesNoEdit)

using TkvNewLookupDisplayTextEvent = TDelegate<void(TObject* Sender, const String& AText)>;

class TkvCustomTextEditProperties;

// The assigned-value flags of text properties: besides ReadOnly, DisplayFormat, EditFormat, MaxLength,
// MaxValue and MinValue. A flag is stored only where the property itself cannot show the assignment.
class TkvTextEditPropertiesValues : public TkvCustomEditPropertiesValues {
    HX_CLASS(TkvTextEditPropertiesValues, TkvCustomEditPropertiesValues)
public:
    explicit TkvTextEditPropertiesValues(TkvCustomEditProperties* owner) : TkvCustomEditPropertiesValues(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    void Reset() override;

    bool DisplayFormat() const { return FDisplayFormat; }
    void WriteDisplayFormat(bool value) { SetFlag(FDisplayFormat, value); }
    bool EditFormat() const { return FEditFormat; }
    void WriteEditFormat(bool value) { SetFlag(FEditFormat, value); }
    bool MaxLength() const { return FMaxLength; }
    void WriteMaxLength(bool value);
    bool MaxValue() const { return FMaxValue; }
    void WriteMaxValue(bool value) { SetFlag(FMaxValue, value); }
    bool MinValue() const { return FMinValue; }
    void WriteMinValue(bool value) { SetFlag(FMinValue, value); }

    // The flags themselves, without notification (the properties' writers set them so).
    bool FDisplayFormat = false;
    bool FEditFormat = false;
    bool FMaxLength = false;
    bool FMaxValue = false;
    bool FMinValue = false;

private:
    TkvCustomTextEditProperties* TextOwner() const;
    void SetFlag(bool& flag, bool value);
    bool StoresDisplayFormat() const;
    bool StoresEditFormat() const;
    bool StoresMaxValue() const;
    bool StoresMinValue() const;
};

class TkvCustomTextEditProperties : public TkvCustomEditProperties, public IkvFormatListener {
    HX_CLASS(TkvCustomTextEditProperties, TkvCustomEditProperties)
public:
    explicit TkvCustomTextEditProperties(TPersistent* owner);
    ~TkvCustomTextEditProperties() override;
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    TkvTextEditPropertiesValues* TextAssignedValues() const {
        return static_cast<TkvTextEditPropertiesValues*>(AssignedValues());
    }

    // --- Settings
    TEditCharCase CharCase() const { return FCharCase; }
    virtual void WriteCharCase(TEditCharCase value);
    String DisplayFormat() const;
    void WriteDisplayFormat(const String& value);
    bool StoresDisplayFormat() const { return TextAssignedValues()->FDisplayFormat; }
    String EditFormat() const;
    void WriteEditFormat(const String& value);
    bool StoresEditFormat() const { return TextAssignedValues()->FEditFormat; }
    TkvEditEchoMode EchoMode() const { return FEchoMode; }
    void WriteEchoMode(TkvEditEchoMode value) { SetAndChange(FEchoMode, value); }
    bool HideSelection() const { return FHideSelection; }
    void WriteHideSelection(bool value) { SetAndChange(FHideSelection, value); }
    TImeMode ImeMode() const { return FImeMode; }
    void WriteImeMode(TImeMode value) { SetAndChange(FImeMode, value); }
    const String& ImeName() const { return FImeName; }
    void WriteImeName(const String& value) { SetAndChange(FImeName, value); }
    bool ImmediateUpdateText() const { return FImmediateUpdateText; }
    void SetImmediateUpdateText(bool value) { FImmediateUpdateText = value; }
    TStringList* LookupItems() const { return FLookupItems.get(); }
    TStrings* PublishedLookupItems() const { return FLookupItems.get(); }
    void WriteLookupItems(TStrings* value) { FLookupItems->Assign(value); }
    bool LookupItemsSorted() const { return FLookupItems->Sorted(); }
    void WriteLookupItemsSorted(bool value) { FLookupItems->SetSorted(value); }
    Integer MaxLength() const;
    void WriteMaxLength(Integer value);
    bool StoresMaxLength() const { return TextAssignedValues()->FMaxLength; }
    Double MaxValue() const;
    void WriteMaxValue(Double value);
    bool StoresMaxValue() const { return TextAssignedValues()->FMaxValue; }
    Double MinValue() const;
    void WriteMinValue(Double value);
    bool StoresMinValue() const { return TextAssignedValues()->FMinValue; }
    bool OEMConvert() const { return FOEMConvert; }
    void WriteOEMConvert(bool value) { SetAndChange(FOEMConvert, value); }
    Char PasswordChar() const { return FPasswordChar; }
    void WritePasswordChar(Char value) { SetAndChange(FPasswordChar, value); }
    bool UseDisplayFormatWhenEditing() const { return FUseDisplayFormatWhenEditing; }
    void WriteUseDisplayFormatWhenEditing(bool value) { SetAndChange(FUseDisplayFormatWhenEditing, value); }
    // Not published; copied by Assign.
    bool MarkFoundText() const { return FMarkFoundText; }
    void WriteMarkFoundText(bool value);
    bool EditingDisabled() const { return FEditingDisabled; }
    void WriteEditingDisabled(bool value) { SetAndChange(FEditingDisabled, value); }
    bool ExactLookupMatch() const { return FExactLookupMatch; }
    void WriteExactLookupMatch(bool value) { SetAndChange(FExactLookupMatch, value); }
    std::bitset<256>& AlwaysValidChars() { return FAlwaysValidChars; }
    bool FormatChanging() const { return FFormatChanging; }

    TkvNewLookupDisplayTextEvent OnNewLookupDisplayText;

    // Const forms of the base's accessors, for the published tables.
    TkvEditAlignment* PublishedAlignment() const {
        return const_cast<TkvCustomTextEditProperties*>(this)->ReadAlignment();
    }
    TkvTextEditPropertiesValues* PublishedAssignedValues() const { return TextAssignedValues(); }
    void WritePublishedAssignedValues(TkvTextEditPropertiesValues* value) { WriteAssignedValues(value); }
    bool PublishedReadOnly() const { return ReadReadOnly(); }

    // A copy of value, clamped to [MinValue, MaxValue] when it is a number and MaxValue > MinValue.
    void ClampToBounds(const Variant& value, Variant& result);
    // The display text of a value (for display, or while focused for editing).
    void FormatValueForDisplay(const Variant& value, bool focused, Variant& result);
    static void ApplyCharCase(String& text, TEditCharCase charCase);

    // --- Overrides of the base properties
    bool CanValidate() const override { return true; }
    bool CanCompareEditValues() const override { return true; }
    Cardinal GetSupportedOperations() const override { return esoDisplayFormat; }
    bool HasSeparateChangeEvents() const override { return true; }
    TClass GetEditClass() const override;
    bool CompareDisplayValues(const Variant& value1, const Variant& value2) override;
    void GetDisplayText(const Variant& value, bool fullText, WideString& text) override;
    Cardinal GetButtonAreaFlags() const override;
    bool CanFormatValue(const Variant& value) const override;
    bool CanRevertValue() const override { return GetEditingStyle() != tesNoEdit; }
    void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) override;
    void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit) override;
    Integer GetValueSourceKind(bool focused) const override { return 1; }
    // The focused state matters to the check; the base's single-argument form asks unfocused.
    virtual bool CanFormatValueFocused(const Variant& value, bool focused) const;

    // --- New operations
    void FormatChanged() override;
    virtual void CheckValueBounds(Variant& displayValue, String& errorText, TkvCustomEdit* edit, bool& error);
    virtual void GetEmptyDisplayValue(Variant& value) { value = Variant(String()); }
    virtual void ApplyDisplayTextMode(String& text) const;
    virtual bool IsLookupItem(const String& text) const;
    virtual void GetDefaultDisplayFormat(String& text) const { text.clear(); }
    virtual Integer GetDefaultMaxLength() const;
    virtual Integer GetLookupRowCount() const { return 8; }
    virtual TkvTextEditingStyle GetEditingStyle() const { return FEditingDisabled ? tesNoEdit : tesEdit; }
    // The lookup data class of the kind; none means no lookup data.
    using TLookupDataFactory = class TkvCustomTextEditLookupData* (*)(TkvCustomTextEdit* edit);
    virtual TLookupDataFactory GetLookupDataClass() const;
    virtual bool UsesThousandSeparator(bool editing) const { return false; }
    virtual void GetEditFormatInfo(bool& handlerFormat, bool& handlerText, String& format, TkvCustomEdit* edit) const;
    virtual bool IsNumericKind() const { return false; }
    virtual bool LookupListSizesPopup() const { return false; }
    virtual bool IsSingleLineOnly() const { return false; }
    virtual bool IsPopupKey(Word key, TShiftState shift) const { return false; }
    virtual void NotifyLookupChanged() { Changed(); }
    virtual void MaxLengthChanged() { Changed(); }
    virtual bool UseLookupData() const { return GetLookupDataClass() != nullptr; }
    virtual bool IsDisplayValueValid(Variant& displayValue, bool editFocused);

protected:
    TkvCustomTextEditProperties(TPersistent* owner, TkvEditPropertiesValuesFactory assignedValuesClass);
    // Runs copy inside one update: one change notification at the end, also when copy raised.
    template <class F>
    void CopyInUpdate(F&& copy) {
        BeginUpdate();
        TkvFinally update([this] { EndUpdate(true); });
        copy();
    }

private:
    void LookupItemsChanged(TObject*) { Changed(); }
    void ReadIsDisplayFormatAssigned(TReader* reader);

    TEditCharCase FCharCase = ecNormal;
    String FDisplayFormatValue;
    TkvEditEchoMode FEchoMode = eemNormal;
    String FEditFormatValue;
    bool FMarkFoundText = true;
    bool FFormatChanging = false;
    bool FEditingDisabled = false;
    bool FHideSelection = true;
    TImeMode FImeMode = imDontCare;
    String FImeName;
    bool FImmediateUpdateText = false;
    std::unique_ptr<TStringList> FLookupItems;
    Integer FMaxLengthValue = 0;
    Double FMaxValueValue = 0, FMinValueValue = 0;
    bool FExactLookupMatch = false;
    bool FUseDisplayFormatWhenEditing = false;
    std::bitset<256> FAlwaysValidChars;
    bool FOEMConvert = false;
    Char FPasswordChar = 0;
};

// The text editor's published properties.
class TkvTextEditProperties : public TkvCustomTextEditProperties {
    HX_CLASS(TkvTextEditProperties, TkvCustomTextEditProperties)
public:
    explicit TkvTextEditProperties(TPersistent* owner) : TkvCustomTextEditProperties(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

// The case of ASCII letters changed; a double-byte character stays whole even when its trail byte is a
// letter.
String ChangeTextCase(const String& text, bool upper);
// Equal when the case of ASCII letters is ignored (double-byte characters compare exactly).
bool SameTextIgnoringCase(const String& a, const String& b);
// Characters, a double-byte character counting once.
Integer CharacterCount(const String& text);
// The byte length of the first count characters.
Integer BytesOfCharacters(const String& text, Integer count);

// Inserts the locale's thousand separator into the display text of a number: blanks around it and an
// exponent part stay as they are, existing separators are dropped first.
void InsertThousandSeparators(String& text);
