// kvTimeEdit.h - the time editor: a spin editor whose masked text is a time of day ("hh:nn:ss", "hh:nn"
// or "hh", 24-hour or with the locale's AM/PM designator). The buttons, arrow keys and wheel step the part
// under the caret (hour, minute, second or designator); typing is checked digit by digit. The value is a
// date-time: the date of the last value set stays with the editor and is carried through edits of the
// time. The spin arithmetic works in seconds of the day, bounded to 0..86399 (stopping, or wrapping with
// Circular).
#pragma once

#include "editors/controls/kvSpinEdit.h"

enum TkvTimeEditTimeFormat : Byte { tfHourMinSec, tfHourMin, tfHour };
HX_ENUM_INFO(TkvTimeEditTimeFormat, tfHourMinSec, tfHourMin, tfHour)

// The part of the time a caret position stands in.
enum TkvTimePart : Byte { tpHour, tpMinute, tpSecond, tpDesignator };

class TkvCustomTimeEditProperties : public TkvCustomSpinEditProperties {
    HX_CLASS(TkvCustomTimeEditProperties, TkvCustomSpinEditProperties)
public:
    explicit TkvCustomTimeEditProperties(TPersistent* owner);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    bool ShowDate() const { return FShowDate; }
    void WriteShowDate(bool value) { SetAndChange(FShowDate, value); }
    TkvTimeEditTimeFormat TimeFormat() const { return FTimeFormat; }
    void WriteTimeFormat(TkvTimeEditTimeFormat value);
    bool Use24HourFormat() const { return FUse24HourFormat; }
    void WriteUse24HourFormat(bool value);
    bool UseTimeFormatWhenUnfocused() const { return FUseTimeFormatWhenUnfocused; }
    void WriteUseTimeFormatWhenUnfocused(bool value) { SetAndChange(FUseTimeFormatWhenUnfocused, value); }

    // The display format and edit mask of the current time format and hour mode.
    const String& CurrentDisplayFormat() const;
    const String& CurrentEditMask() const;
    // The length of the digits ("hh:nn:ss" 8, "hh:nn" 5, "hh" 2); the designator follows them.
    Integer DigitsLength() const { return 8 - 3 * Integer(FTimeFormat); }
    // Formats a time with the current display format, trailing blanks removed.
    String FormatTime(TDateTime value) const;
    // The display text as a time; false when it cannot be read. An empty text reads as 0.
    bool TryDisplayTextToTime(const String& text, TDateTime& time) const;

    // --- Overrides
    TClass GetEditClass() const override;
    Cardinal GetSupportedOperations() const override { return 3; }
    bool IsNumericKind() const override { return false; }
    bool ClampsValue() const override { return false; }
    bool IsDisplayTextNumeric() const override { return false; }
    bool KeepsSelectionOnSpin() const override { return true; }
    Integer GetValueSourceKind(bool focused) const override { return UsesProviderDisplayFormat(focused) ? 1 : 0; }
    void FormatChanged() override;
    void GetEmptyDisplayValue(Variant& value) override;
    void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) override;
    bool IsDisplayValueValid(Variant& displayValue, bool editFocused) override;
    bool CanFormatValue(const Variant& value) const override { return CanFormatValueFocused(value, false); }
    bool CanFormatValueFocused(const Variant& value, bool focused) const override;
    void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit) override;

private:
    void ApplyTableMask();

    bool FShowDate = false;
    TkvTimeEditTimeFormat FTimeFormat = tfHourMinSec;
    bool FUse24HourFormat = true;
    bool FUseTimeFormatWhenUnfocused = true;
};

class TkvTimeEditProperties : public TkvCustomTimeEditProperties {
    HX_CLASS(TkvTimeEditProperties, TkvCustomTimeEditProperties)
public:
    explicit TkvTimeEditProperties(TPersistent* owner) : TkvCustomTimeEditProperties(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

class TkvCustomTimeEdit : public TkvCustomSpinEdit {
    HX_CLASS(TkvCustomTimeEdit, TkvCustomSpinEdit)
public:
    explicit TkvCustomTimeEdit(TComponent* owner) : TkvCustomTimeEdit(owner, TimeEditClasses()) {}
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& TimeEditClasses();

    TkvCustomTimeEditProperties* ActiveTimeProperties() {
        return static_cast<TkvCustomTimeEditProperties*>(ActiveProperties());
    }
    // The time of day only (never negative).
    TDateTime Time();
    // Keeps the date of the last value set.
    void SetTime(TDateTime value);
    TDateTime DatePart() const { return FDatePart; }
    TkvTimePart GetTimePart();
    // 1-based position of the designator in the display text.
    Integer DesignatorStart();
    bool IsPM();

    // --- Overrides of the spin editor (the value is in seconds of the day)
    Variant Value() override;
    void SetValue(const Variant& value) override;
    bool DoSpin(Integer buttonIndex) override;
    Extended GetIncrement(Integer buttonIndex) override;
    Variant SpinValueToEditValue(const Variant& value) override;
    bool IsValidSpinChar(char ch) override;
    void ClearValue() override { SetTime(0); }
    void DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool editFocused) override;
    void InternalSetEditValue(const Variant& value, bool validate) override;
    void SetInternalValue(const Variant& value) override;
    void GetInnerText(String& text) override { GetDisplayText(text); }
    bool SetInnerText(const String& text) override { return SetDisplayText(text); }
    void PropertiesChanged(TObject* sender) override;
    void KeyDownHandler(Word& key, TShiftState shift) override;

protected:
    TkvCustomTimeEdit(TComponent* owner, const TkvEditClasses& classes);
    void KeyPress(char& key) override;

private:
    bool AcceptsDesignatorChar(char& key);
    TDateTime WithDatePart(TDateTime time) const;
    Integer SectionNumber(const String& text, Integer start) const;

    TDateTime FDatePart = 0;
    bool FSwallowBackspace = false;
};

class TkvTimeEdit : public TkvCustomTimeEdit {
    HX_CLASS(TkvTimeEdit, TkvCustomTimeEdit)
public:
    explicit TkvTimeEdit(TComponent* owner) : TkvCustomTimeEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvTimeEditProperties* Properties() const { return static_cast<TkvTimeEditProperties*>(OwnProperties()); }
    void SetProperties(TkvTimeEditProperties* value) { OwnProperties()->Assign(value); }
    TDateTime PublishedTime() const { return const_cast<TkvTimeEdit*>(this)->Time(); }
    void WritePublishedTime(TDateTime value) { SetTime(value); }
};

void StartKvTimeEdit();
void FinishKvTimeEdit();
