// kvDateEdit.h - the date editor: a popup editor whose popup is a calendar (TkvPopupCalendar) and whose
// value is a date or a date and time. A date-only editor can keep the time of day of its value while the
// user changes the date (SaveTime); an unconvertible text is refused, or becomes today or empty
// (DateOnError). The text is typed freely (ikStandard), through the locale's picture mask (ikMask), whose
// time part behaves like a clock, or through a regular expression that also takes the smart date words
// (ikRegExpr); the masks come from the format controller.
#pragma once

#include "editors/controls/kvCalendar.h"
#include "editors/controls/kvPopupEdit.h"

class TkvCustomDateEdit;

enum TDateOnError { deNoChange, deToday, deNull };
HX_ENUM_INFO(TDateOnError, deNoChange, deToday, deNull)
enum TkvInputKind { ikStandard, ikMask, ikRegExpr };
HX_ENUM_INFO(TkvInputKind, ikStandard, ikMask, ikRegExpr)

enum TkvDateTimeSectionKind { dtsHour, dtsMinute, dtsSecond, dtsAMPM };

// The time part of a masked date-and-time text at a position.
struct TkvDateTimeSection {
    TkvDateTimeSectionKind Kind = dtsHour;
    Integer Start = 0;      // 1-based
    Integer Length = 0;     // characters
    Integer AMPMStyle = 0;  // 0 "A/P", 1 "AM/PM", 2 the locale's designators
};

class TkvCustomDateEditProperties : public TkvCustomPopupEditProperties {
    HX_CLASS(TkvCustomDateEditProperties, TkvCustomPopupEditProperties)
public:
    explicit TkvCustomDateEditProperties(TPersistent* owner);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    bool ArrowsForYear() const { return FArrowsForYear; }
    void WriteArrowsForYear(bool value) { SetAndChange(FArrowsForYear, value); }
    // The kind's default until written.
    TDateButtons DateButtons() const;
    void WriteDateButtons(TDateButtons value);
    bool DateButtonsAssigned() const { return FDateButtonsAssigned; }
    TDateOnError DateOnError() const { return FDateOnError; }
    void WriteDateOnError(TDateOnError value) { SetAndChange(FDateOnError, value); }
    // The kind's default until written.
    TkvInputKind InputKind() const;
    void WriteInputKind(TkvInputKind value);
    bool InputKindAssigned() const { return FInputKindAssigned; }
    TkvCalendarKind Kind() const { return FKind; }
    void WriteKind(TkvCalendarKind value) { SetAndChange(FKind, value); }
    bool SaveTime() const { return FSaveTime; }
    void WriteSaveTime(bool value) { SetAndChange(FSaveTime, value); }
    bool ShowTime() const { return FShowTime; }
    void WriteShowTime(bool value) { SetAndChange(FShowTime, value); }
    bool YearsInMonthList() const { return FYearsInMonthList; }
    void WriteYearsInMonthList(bool value) { SetAndChange(FYearsInMonthList, value); }
    TDateTime MinDate() const { return MinValue(); }
    void WriteMinDate(TDateTime value) { WriteMinValue(value); }
    TDateTime MaxDate() const { return MaxValue(); }
    void WriteMaxDate(TDateTime value) { WriteMaxValue(value); }

    // The mask kind and edit mask of the input kind and the calendar kind, from the format controller.
    void UpdateMask();
    // Only for a date-and-time editor with the picture mask: the time section at a 1-based position.
    bool GetSectionAt(Integer position, TkvDateTimeSection& section);
    // What clears a position of the picture mask: #0 (nothing) in the designator, "0" in a time number.
    Char GetBlankCharAt(Integer position);
    // The range of a number section.
    void GetSectionRange(TkvDateTimeSectionKind kind, Integer& low, Integer& high) const;

    String EmptyDisplayText(bool focused) const;
    // Nothing typed: an empty text, or under a mask only its blanks and literals.
    bool IsEmptyEntry(const String& text) const;
    // Text to an edit value: Null for an empty or (with deNoChange and deNull) unconvertible text.
    void TextToEditValue(const String& text, Variant& value) const;
    // Whether a text of d shows its time of day.
    bool ShowsTime(bool focused, TDateTime d) const;
    // The text of an edit value; EConvertError for a value that is no date.
    String BuildDisplayText(const Variant& editValue, bool focused) const;
    // The text that editing shows for d.
    Variant DateToDisplayValue(TDateTime d) const;

    TClass GetEditClass() const override;
    Cardinal GetSupportedOperations() const override { return 3; }
    Integer GetValueSourceKind(bool focused) const override;
    bool IsNumericKind() const override { return true; }
    bool PostAfterClose() const override { return true; }
    TkvPopupWindowFactory GetPopupWindowClass() const override;
    bool KeepPopupInWorkArea() const override { return false; }
    bool PopupTakesFocus() const override { return true; }
    bool CanFormatValue(const Variant& value) const override;
    bool IsDisplayValueValid(Variant& displayValue, bool editFocused) override;
    void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) override;
    void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit) override;
    void FormatChanged() override { Changed(); }
    void Changed() override;
    TkvMaskEditModeFactory ModeClass(TkvEditMaskKind kind) const override;
    // The unfocused text is the locale's date text, whose one-digit months and days fit no mask.
    bool MasksUnfocusedText() const override { return false; }

private:
    bool FArrowsForYear = true;
    TDateButtons FDateButtons = 0;
    bool FDateButtonsAssigned = false;
    TDateOnError FDateOnError = deNoChange;
    TkvInputKind FInputKind = ikStandard;
    bool FInputKindAssigned = false;
    TkvCalendarKind FKind = ckDate;
    bool FSaveTime = true;
    bool FShowTime = true;
    bool FYearsInMonthList = true;
};

// The picture-mask mode of the date editor: a time section is cleared to "0", the designator not at all.
class TkvDateEditMaskStandardMode : public TkvMaskEditStandardMode {
    HX_CLASS(TkvDateEditMaskStandardMode, TkvMaskEditStandardMode)
public:
    using TkvMaskEditStandardMode::TkvMaskEditStandardMode;
    Char BlankAt(Integer position) override;
};

class TkvDateEditProperties : public TkvCustomDateEditProperties {
    HX_CLASS(TkvDateEditProperties, TkvCustomDateEditProperties)
public:
    using TkvCustomDateEditProperties::TkvCustomDateEditProperties;
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

// The calendar in a date editor's popup: it closes the popup through OnCloseRequest when a date was
// confirmed or the user gave up, and knows the keys that close a drop-down.
class TkvPopupCalendar : public TkvCustomCalendar {
    HX_CLASS(TkvPopupCalendar, TkvCustomCalendar)
public:
    explicit TkvPopupCalendar(TkvCustomDateEdit* ownerEdit);
    TkvCustomDateEdit* OwnerEdit() const { return FOwnerEdit; }
    TNotifyEvent OnCloseRequest;

    void UpdateHotRegion() override;
    void FinishSelection() override;
    void KeyDown(Word& key, TShiftState shift) override;

protected:
    void MouseMove(TShiftState shift, Integer x, Integer y) override;

private:
    TkvCustomDateEdit* FOwnerEdit;
};

// The popup window of the date editor: the keys that close a drop-down reach the calendar also while a
// button of the calendar has the focus. It runs no message loop of its own: the calendar works inside the
// program's loop.
class TkvDateEditPopupWindow : public TkvPopupEditPopupWindow {
    HX_CLASS(TkvDateEditPopupWindow, TkvPopupEditPopupWindow)
public:
    explicit TkvDateEditPopupWindow(TkvCustomDropDownEdit* owner);
    virtual bool IsCalendarKey(Word key, TShiftState shift);

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    // The calendar decides: Escape in its time editor first takes back the typing.
    bool ClosesOnEscape() const override { return false; }
};

class TkvCustomDateEdit : public TkvCustomPopupEdit {
    HX_CLASS(TkvCustomDateEdit, TkvCustomPopupEdit)
public:
    explicit TkvCustomDateEdit(TComponent* owner) : TkvCustomDateEdit(owner, DateEditClasses()) {}
    ~TkvCustomDateEdit() override;
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& DateEditClasses();

    TkvCustomDateEditProperties* ActiveDateProperties() {
        return static_cast<TkvCustomDateEditProperties*>(ActiveProperties());
    }
    TkvPopupCalendar* PopupCalendar() const { return FPopupCalendar; }
    TDateTime DateAtPopup() const { return FDateAtPopup; }
    TDateTime SavedTime() const { return FSavedTime; }
    void SetSavedTime(TDateTime value) { FSavedTime = value; }

    // The value as a date; NullDate when empty or no date.
    TDateTime GetDateValue();
    void SetDateValue(TDateTime value);
    // The date being typed while focused and changed, else the value.
    TDateTime GetCurrentDate();
    TDateTime TextToDate(const String& text);
    // The calendar confirmed a date (or Clear).
    void CalendarDateSelected(TObject* sender);

    void ClearValue() override { SetDateValue(NullDate); }
    // Typing into a time section of the picture mask keeps the number in its range.
    bool AcceptCharAt(Char& ch, Integer position) override;
    void ReapplyText() override {}
    void InternalSetEditValue(const Variant& value, bool validate) override;
    void DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool editFocused) override;
    void ValueBoundsChanged() override;
    void DropDown() override;
    void InitPopupWindow() override;

protected:
    TkvCustomDateEdit(TComponent* owner, const TkvEditClasses& classes);
    void PopupWindowShowed(TObject* sender) override;
    void PopupWindowClosed(TObject* sender) override;

private:
    void CalendarCloseRequest(TObject*);
    bool AcceptNumberCharAt(Char& ch, Integer position, const TkvDateTimeSection& section);
    bool AcceptDesignatorCharAt(Char& ch, Integer position, const TkvDateTimeSection& section);
    void ShowTextWithCaret(const String& text, Integer caret);
    void SetCalendarTimeFormat(TkvPopupCalendar* calendar);

    TkvPopupCalendar* FPopupCalendar = nullptr;
    TDateTime FDateAtPopup = NullDate;
    TDateTime FSavedTime = 0;
};

class TkvDateEdit : public TkvCustomDateEdit {
    HX_CLASS(TkvDateEdit, TkvCustomDateEdit)
public:
    explicit TkvDateEdit(TComponent* owner) : TkvCustomDateEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvDateEditProperties* Properties() const { return static_cast<TkvDateEditProperties*>(OwnProperties()); }
    void SetProperties(TkvDateEditProperties* value) { OwnProperties()->Assign(value); }
};

void StartKvDateEdit();
void FinishKvDateEdit();
