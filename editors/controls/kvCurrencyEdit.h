// kvCurrencyEdit.h - the numeric text editor. It keeps a floating-point edit value, shows it with the
// display format while unfocused and as a plain number while editing, lets through only keystrokes that
// leave a convertible number with at most DecimalPlaces decimals, may take an empty text as Null and
// checks the value against MinValue / MaxValue when it is validated.
#pragma once

#include "editors/controls/kvTextEdit.h"

class TkvCustomCurrencyEditProperties : public TkvCustomTextEditProperties {
    HX_CLASS(TkvCustomCurrencyEditProperties, TkvCustomTextEditProperties)
public:
    explicit TkvCustomCurrencyEditProperties(TPersistent* owner);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    // The most digits that may be typed after the decimal separator; formatting ignores it.
    Integer DecimalPlaces() const { return FDecimalPlaces; }
    void WriteDecimalPlaces(Integer value) { FDecimalPlaces = value; }
    bool Nullable() const { return FNullable; }
    void WriteNullable(bool value) { SetAndChange(FNullable, value); }
    const String& NullString() const { return FNullString; }
    void WriteNullString(const String& value) { SetAndChange(FNullString, value); }
    bool UseThousandSeparator() const { return FUseThousandSeparator; }
    void WriteUseThousandSeparator(bool value) { SetAndChange(FUseThousandSeparator, value); }

    TClass GetEditClass() const override;
    Cardinal GetSupportedOperations() const override { return esoDisplayFormat | esoCurrency; }
    Integer GetValueSourceKind(bool focused) const override;
    void GetDefaultDisplayFormat(String& text) const override;
    bool UsesThousandSeparator(bool editing) const override { return !editing && FUseThousandSeparator; }
    bool IsNumericKind() const override { return true; }
    bool IsDisplayValueValid(Variant& displayValue, bool editFocused) override;
    void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) override;
    void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit) override;

private:
    Integer FDecimalPlaces = 2;
    bool FNullable = true;
    String FNullString;
    bool FUseThousandSeparator = false;
};

class TkvCurrencyEditProperties : public TkvCustomCurrencyEditProperties {
    HX_CLASS(TkvCurrencyEditProperties, TkvCustomCurrencyEditProperties)
public:
    explicit TkvCurrencyEditProperties(TPersistent* owner) : TkvCustomCurrencyEditProperties(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

class TkvCustomCurrencyEdit : public TkvCustomTextEdit {
    HX_CLASS(TkvCustomCurrencyEdit, TkvCustomTextEdit)
public:
    explicit TkvCustomCurrencyEdit(TComponent* owner) : TkvCustomCurrencyEdit(owner, CurrencyEditClasses()) {}
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& CurrencyEditClasses();

    TkvCustomCurrencyEditProperties* ActiveCurrencyProperties() {
        return static_cast<TkvCustomCurrencyEditProperties*>(ActiveProperties());
    }

    // The edit value as a number: 0 for Null and for a text that is no currency number.
    Double Value();
    // Clamped to [MinValue, MaxValue] when MaxValue > MinValue.
    void SetValue(Double value);

    void DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool editFocused) override;
    bool IsValidChar(char ch) override;
    void PasteFromClipboard() override;
    void PropertiesChanged(TObject* sender) override;

protected:
    TkvCustomCurrencyEdit(TComponent* owner, const TkvEditClasses& classes);
    void KeyPress(char& key) override;
};

class TkvCurrencyEdit : public TkvCustomCurrencyEdit {
    HX_CLASS(TkvCurrencyEdit, TkvCustomCurrencyEdit)
public:
    explicit TkvCurrencyEdit(TComponent* owner) : TkvCustomCurrencyEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvCurrencyEditProperties* Properties() const { return static_cast<TkvCurrencyEditProperties*>(OwnProperties()); }
    void SetProperties(TkvCurrencyEditProperties* value) { OwnProperties()->Assign(value); }
    // Value as a published property (never stored: EditValue carries it).
    Double PublishedValue() const { return const_cast<TkvCurrencyEdit*>(this)->Value(); }
};

// Text without thousand separators as a number that fits a Double; false (value 0) otherwise.
bool TextToNumber(const String& text, Double& value);

void StartKvCurrencyEdit();
void FinishKvCurrencyEdit();
