// kvTimeEdit.cpp - the time editor: the table of display formats and edit masks (the 12-hour masks follow
// the locale's designator), the properties, the parts of the time under the caret, spinning a part,
// typing digits and designators, and the conversions between the text and the date-time value.
#include "editors/controls/kvTimeEdit.h"

#include <cmath>

#include "editors/kvFormats.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace {

KV_RESOURCESTRING(scxTimeEditDescription, "TimeEdit|Represents an editor displaying time values")
KV_RESOURCESTRING(scxCouldNotConvertToTime, "Could not convert to time")

Integer gTimeEditStartCount = 0;

// Display format and edit mask per time format and hour mode, at TimeFormat * 4 + Use24HourFormat * 2
// (+ 1 for the mask). The 12-hour masks are rebuilt from the locale's designator.
String gFormats[12] = {"hh:nn:ss ampm", "00:00:00 LL;1;0", "hh:nn:ss", "00:00:00;1;0", "hh:nn ampm", "00:00 LL;1;0",
                       "hh:nn",         "00:00;1;0",       "hh ampm",  "00 LL;1;0",    "hh",         "00;1;0"};

// Seconds per step of each part.
constexpr Integer kHourStep = 3600, kMinuteStep = 60, kSecondStep = 1, kDesignatorStep = 43200;
constexpr Integer kSecondsPerDay = 86400;

Integer FormatIndex(TkvTimeEditTimeFormat format, bool use24Hour) { return Integer(format) * 4 + (use24Hour ? 2 : 0); }

// The designator part of the 12-hour masks: one "c" per character of the designator noon formats to.
void Rebuild12HourMasks() {
    const String noon = FormatDateTime("hh:mm:ss AMPM", 1.5);
    String designator;
    for (size_t i = 8; i < noon.size(); ++i)
        designator += noon[i] == ' ' ? ' ' : 'c';
    designator = TrimRight(designator);
    for (Integer k = 0; k < 3; ++k)
        gFormats[FormatIndex(TkvTimeEditTimeFormat(k), false) + 1] =
            String("00:00:00").substr(0, size_t(8 - 3 * k)) + designator + ";1;0";
}

class TkvTimeEditFormatListener final : public IkvFormatListener {
public:
    TkvTimeEditFormatListener() {
        GetFormatController().AddListener(this);
        Rebuild12HourMasks();
    }
    ~TkvTimeEditFormatListener() { GetFormatController().RemoveListener(this); }
    void FormatChanged() override { Rebuild12HourMasks(); }
};

TkvTimeEditFormatListener* gFormatListener = nullptr;

bool IsTimeText(const Variant& v) { return VarType(v) == varString || VarType(v) == varOleStr; }
double TimeSignOf(TDateTime d) { return d >= 0 ? 1 : -1; }
const String& AMDesignator() { return FormatSettings().TimeAMString; }
const String& PMDesignator() { return FormatSettings().TimePMString; }

bool EndsWith(const String& text, const String& tail) {
    return !tail.empty() && text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// --- Properties ---

HX_CLASS_IMPL(TkvCustomTimeEditProperties)

const TkvEditPropertiesClass& TkvCustomTimeEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomTimeEditProperties, TkvSpinEditViewData, TkvSpinEditViewInfo>();
    return kClass;
}

TkvCustomTimeEditProperties::TkvCustomTimeEditProperties(TPersistent* owner) : TkvCustomSpinEditProperties(owner) {
    BeginUpdate();
    WriteValueType(vtFloat);
    ApplyTableMask();
    WriteIgnoreMaskBlank(true);
    WriteIncrement(1);
    WriteMinValue(0);
    WriteMaxValue(kSecondsPerDay - 1);
    WriteAlwaysShowBlanksAndLiterals(true);
    EndUpdate(false);
}

TClass TkvCustomTimeEditProperties::GetEditClass() const { return TkvTimeEdit::StaticClass(); }

void TkvCustomTimeEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomTimeEditProperties*>(source);
    if (!other) return TkvCustomSpinEditProperties::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    TkvCustomSpinEditProperties::Assign(source);
    WriteShowDate(other->FShowDate);
    WriteTimeFormat(other->FTimeFormat);
    WriteUse24HourFormat(other->FUse24HourFormat);
    WriteUseTimeFormatWhenUnfocused(other->FUseTimeFormatWhenUnfocused);
}

const String& TkvCustomTimeEditProperties::CurrentDisplayFormat() const {
    return gFormats[FormatIndex(FTimeFormat, FUse24HourFormat)];
}

const String& TkvCustomTimeEditProperties::CurrentEditMask() const {
    return gFormats[FormatIndex(FTimeFormat, FUse24HourFormat) + 1];
}

void TkvCustomTimeEditProperties::ApplyTableMask() { WriteEditMask(CurrentEditMask()); }

void TkvCustomTimeEditProperties::WriteTimeFormat(TkvTimeEditTimeFormat value) {
    if (value == FTimeFormat) return;
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    FTimeFormat = value;
    ApplyTableMask();
    Changed();
}

void TkvCustomTimeEditProperties::WriteUse24HourFormat(bool value) {
    if (value == FUse24HourFormat) return;
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    FUse24HourFormat = value;
    ApplyTableMask();
    Changed();
}

// The listener of the unit has rebuilt the 12-hour masks already (it registered first).
void TkvCustomTimeEditProperties::FormatChanged() {
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    ApplyTableMask();
    TkvCustomSpinEditProperties::FormatChanged();
}

String TkvCustomTimeEditProperties::FormatTime(TDateTime value) const {
    return TrimRight(FormatDateTime(CurrentDisplayFormat(), value));
}

void TkvCustomTimeEditProperties::GetEmptyDisplayValue(Variant& value) { value = Variant(FormatTime(0)); }

// The digits, with ":00" for an hour alone, and in 12-hour mode the designator the rest of the text holds.
bool TkvCustomTimeEditProperties::TryDisplayTextToTime(const String& text, TDateTime& time) const {
    String digits = FUse24HourFormat ? text : text.substr(0, std::min<size_t>(text.size(), size_t(DigitsLength())));
    if (digits.size() == 2) digits += String(1, FormatSettings().TimeSeparator) + "00";
    if (!FUse24HourFormat) {
        const String rest = text.size() > size_t(DigitsLength()) ? text.substr(size_t(DigitsLength())) : String();
        digits += " " + (rest.find(AMDesignator()) != String::npos ? AMDesignator() : PMDesignator());
    }
    time = 0;
    if (Trim(digits).empty() || Trim(text).empty()) return true;
    return TryStrToTime(digits, time);
}

// An unconvertible value shows nothing rather than some other time.
void TkvCustomTimeEditProperties::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    if (IsNullOrEmptyStringVariant(editValue)) {
        displayValue = Variant(focused ? FormatTime(0) : String());
        return;
    }
    if (!IsNumericVariant(editValue) && !IsDateTimeVariant(editValue) && !IsTimeText(editValue))
        throw EConvertError(LoadLocalizedResString(scxCouldNotConvertToTime));
    TDateTime x = 0;
    if (IsTimeText(editValue)) {
        if (!TryStrToDateTime(VarToStr(editValue), x)) {
            displayValue = Variant(String());
            return;
        }
    } else {
        x = editValue.AsDouble();
    }
    const bool withDate = x != 0 && FShowDate && std::trunc(x) != 0;
    String text;
    if (focused)
        text = FormatTime(x);
    else if (withDate)
        text = DateTimeToStr(x);
    else
        text = FUseTimeFormatWhenUnfocused ? FormatTime(x) : TimeToStr(x);
    displayValue = Variant(TrimRight(text));
}

bool TkvCustomTimeEditProperties::IsDisplayValueValid(Variant& displayValue, bool) {
    TDateTime value = 0;
    if (!TryStrToDateTime(VarToStr(displayValue), value)) return false;
    displayValue = Variant(FormatTime(value));
    return true;
}

// Null is formattable too: it shows the zero time while focused and nothing otherwise.
bool TkvCustomTimeEditProperties::CanFormatValueFocused(const Variant& value, bool focused) const {
    if (VarIsNull(value) || IsNumericVariant(value) || IsDateTimeVariant(value)) return true;
    if (!IsTimeText(value)) return false;
    Variant copy = value;
    return const_cast<TkvCustomTimeEditProperties*>(this)->IsDisplayValueValid(copy, focused);
}

// A text that cannot be read as a time is refused instead of being taken as midnight; neither the spin
// editor's nor the text editor's bounds apply.
void TkvCustomTimeEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                       String& errorText,
                                                       bool& error,
                                                       TkvCustomEdit* edit) {
    TDateTime time = 0;
    if (!TryDisplayTextToTime(VarToStr(displayValue), time)) error = true;
    if (errorText.empty()) errorText = LoadLocalizedResString(scxCouldNotConvertToTime);
    bool valueChanged = false;
    RunValidateEvents(displayValue, errorText, error, edit, valueChanged);
}

HX_CLASS_IMPL_DESCRIBED(TkvTimeEditProperties)

const TkvEditPropertiesClass& TkvTimeEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvTimeEditProperties, TkvSpinEditViewData, TkvSpinEditViewInfo>();
    return kClass;
}

void TkvTimeEditProperties::Describe(TClassInfoBuilder& b) {
    using T = TkvCustomTimeEditProperties;
    using S = TkvCustomSpinEditProperties;
    using P = TkvCustomTextEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("BeepOnError", &B::BeepOnError, &B::SetBeepOnError).Default(0);
    b.Property("Circular", &S::Circular, &S::WriteCircular).Default(0);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("ImmediatePost", &B::ImmediatePost, &B::SetImmediatePost).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("ShowDate", &T::ShowDate, &T::WriteShowDate).Default(0);
    b.Property("TimeFormat", &T::TimeFormat, &T::WriteTimeFormat).Default(tfHourMinSec);
    b.Property("UseCtrlIncrement", &S::UseCtrlIncrement, &S::WriteUseCtrlIncrement).Default(0);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    b.Property("Use24HourFormat", &T::Use24HourFormat, &T::WriteUse24HourFormat).Default(1);
    b.Property("UseTimeFormatWhenUnfocused", &T::UseTimeFormatWhenUnfocused, &T::WriteUseTimeFormatWhenUnfocused)
        .Default(1);
    // The stream default differs from the constructor's True, so True is always written.
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- Editor ---

HX_COMPONENT_IMPL(TkvCustomTimeEdit)
HX_COMPONENT_IMPL(TkvTimeEdit)

const TkvEditClasses& TkvCustomTimeEdit::TimeEditClasses() {
    static const TkvEditClasses kClasses{&TkvTimeEditProperties::Class(), &NewInnerTextEdit};
    return kClasses;
}

TkvCustomTimeEdit::TkvCustomTimeEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomSpinEdit(owner, classes) {}

TDateTime TkvCustomTimeEdit::WithDatePart(TDateTime time) const { return TimeSignOf(FDatePart) * time + FDatePart; }

TDateTime TkvCustomTimeEdit::Time() {
    Variant value;
    if (IsEditFocused()) {
        String text;
        GetDisplayText(text);
        DisplayToEditValue(Variant(text), value, true);
    } else {
        value = EditValue();
        if (IsTimeText(value)) value = Variant(StrToDateTime(VarToStr(value)));
    }
    if (!IsNumericVariant(value) && !IsDateTimeVariant(value)) return 0;
    const double x = value.AsDouble();
    return std::fabs(x - std::trunc(x));
}

void TkvCustomTimeEdit::SetTime(TDateTime value) {
    SetEditValueIfAllowed(Variant::FromDate(WithDatePart(std::fabs(value - std::trunc(value)))));
}

// Two characters of the text from a 1-based position as a number; blanks and other characters count as 0.
Integer TkvCustomTimeEdit::SectionNumber(const String& text, Integer start) const {
    Integer number = 0;
    for (Integer i = start - 1; i < start + 1; ++i) {
        const char c = i >= 0 && size_t(i) < text.size() ? text[size_t(i)] : '0';
        number = number * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return number;
}

// Seconds of the day, read from the text while editing; an editor that is not being edited reads its value.
Variant TkvCustomTimeEdit::Value() {
    TkvCustomTimeEditProperties* properties = ActiveTimeProperties();
    if (!IsEditFocused()) return Variant(Double(std::llround(Time() * kSecondsPerDay) % kSecondsPerDay));
    String text;
    GetDisplayText(text);
    Integer hours = SectionNumber(text, 1);
    if (!properties->Use24HourFormat()) hours %= 12;
    Integer seconds = hours * kHourStep;
    if (properties->TimeFormat() != tfHour) seconds += SectionNumber(text, 4) * kMinuteStep;
    if (properties->TimeFormat() == tfHourMinSec) seconds += SectionNumber(text, 7);
    if (!properties->Use24HourFormat() && EndsWith(TrimRight(text), PMDesignator())) seconds += kDesignatorStep;
    return Variant(Double(seconds));
}

void TkvCustomTimeEdit::SetValue(const Variant& value) {
    if (IsNumericVariant(value)) SetTime(value.AsDouble() / kSecondsPerDay);
}

Variant TkvCustomTimeEdit::SpinValueToEditValue(const Variant& value) {
    return Variant::FromDate(WithDatePart(value.AsDouble() / kSecondsPerDay));
}

Integer TkvCustomTimeEdit::DesignatorStart() {
    String text;
    GetDisplayText(text);
    Integer position = ActiveTimeProperties()->DigitsLength() + 1;
    while (size_t(position) <= text.size() && text[size_t(position) - 1] == ' ')
        ++position;
    return position;
}

bool TkvCustomTimeEdit::IsPM() { return Value().AsDouble() >= kDesignatorStep; }

TkvTimePart TkvCustomTimeEdit::GetTimePart() {
    TkvCustomTimeEditProperties* properties = ActiveTimeProperties();
    Integer p = InnerSelStart() + 1;
    if (properties->MaxLength() > 0) p = std::min(p, properties->MaxLength());
    if (!properties->Use24HourFormat() && p > properties->DigitsLength()) return tpDesignator;
    const String format = UpperCase(properties->CurrentDisplayFormat());
    auto at = [&](Integer i) { return i >= 1 && size_t(i) <= format.size() ? format[size_t(i) - 1] : ' '; };
    char c = at(p);
    if (c != 'H' && c != 'N' && c != 'S') c = at(std::min<Integer>(p + 1, Integer(format.size())));
    if (c == 'H') return tpHour;
    return c == 'N' ? tpMinute : tpSecond;
}

Extended TkvCustomTimeEdit::GetIncrement(Integer buttonIndex) {
    const bool up = buttonIndex == kvSpinUp || buttonIndex == kvSpinFastUp;
    const bool fast = buttonIndex == kvSpinFastDown || buttonIndex == kvSpinFastUp;
    const TkvTimePart part = GetTimePart();
    Integer step = part == tpHour     ? kHourStep
                   : part == tpMinute ? kMinuteStep
                   : part == tpSecond ? kSecondStep
                                      : kDesignatorStep;
    // Both directions move the designator to the other half of the day.
    if (part == tpDesignator && (up == IsPM())) step = -step;
    if (fast && (part == tpMinute || part == tpSecond)) step *= 10;
    return up ? step : -step;
}

// The part spun stays selected: the designator whole, or the last digit of the number.
bool TkvCustomTimeEdit::DoSpin(Integer buttonIndex) {
    const bool hasWindow = HandleAllocated();
    Integer start = 0, length = 0;
    if (hasWindow) {
        if (GetTimePart() == tpDesignator) {
            start = DesignatorStart() - 1;
            length = Integer((IsPM() ? AMDesignator() : PMDesignator()).size());
        } else {
            const Integer caret = InnerSelStart();
            start = caret < 2 ? 1 : caret <= 4 ? 4 : 7;
            length = 1;
        }
    }
    const bool changed = TkvCustomSpinEdit::DoSpin(buttonIndex);
    if (hasWindow) SelectRange(start, length);
    return changed;
}

// Digits only, each keeping its number in range; the designator is checked as it is typed (KeyPress).
bool TkvCustomTimeEdit::IsValidSpinChar(char ch) {
    if (ch == '\b') return true;
    const TkvTimePart part = GetTimePart();
    if (part == tpDesignator) return true;
    if (ch < '0' || ch > '9') return false;
    const Integer caret = InnerSelStart();
    if (part == tpHour) {
        String text;
        GetDisplayText(text);
        if (text.size() < 2) text.resize(2, '0');
        text[size_t(std::min<Integer>(caret, 1))] = ch;
        const Integer hour = SectionNumber(text, 1);
        return ActiveTimeProperties()->Use24HourFormat() ? hour <= 23 : hour >= 1 && hour <= 12;
    }
    if ((part == tpMinute && caret == 3) || (part == tpSecond && caret == 6)) return ch <= '5';
    return true;
}

// A character typed in the designator continues the designator of this half of the day (in the locale's
// case), or switches to the other half when it begins that one; anything else is refused.
bool TkvCustomTimeEdit::AcceptsDesignatorChar(char& key) {
    String text;
    GetDisplayText(text);
    const Integer start = DesignatorStart(), caret = InnerSelStart() + 1;
    String prefix = caret > start && size_t(start) <= text.size()
                        ? text.substr(size_t(start) - 1, size_t(caret - start))
                        : String();
    prefix = UpperCase(prefix + key);
    const bool pm = IsPM();
    const String& current = pm ? PMDesignator() : AMDesignator();
    const String& other = pm ? AMDesignator() : PMDesignator();
    if (UpperCase(current).compare(0, prefix.size(), prefix) == 0 && prefix.size() <= current.size()) {
        key = current[prefix.size() - 1];
        return true;
    }
    if (UpperCase(other).compare(0, prefix.size(), prefix) == 0 && prefix.size() <= other.size()) DoSpin(kvSpinUp);
    return false;
}

void TkvCustomTimeEdit::KeyPress(char& key) {
    if (key == '\b' && FSwallowBackspace) {
        FSwallowBackspace = false;
        key = 0;
        return;
    }
    if (Byte(key) >= 32 && GetTimePart() == tpDesignator && !AcceptsDesignatorChar(key)) {
        key = 0;
        MessageBeep(MB_OK);
        return;
    }
    TkvCustomSpinEdit::KeyPress(key);
}

// In the designator Backspace only moves left (its character is then dropped) and Delete does nothing.
void TkvCustomTimeEdit::KeyDownHandler(Word& key, TShiftState shift) {
    if (GetTimePart() == tpDesignator) {
        if (key == VK_BACK) {
            const bool endsInDesignator = DesignatorStart() == InnerSelStart() + InnerSelLength();
            const bool shiftAlone = (shift & (Bit(ssShift) | Bit(ssAlt) | Bit(ssCtrl))) == Bit(ssShift);
            if (!endsInDesignator || shiftAlone) {
                key = VK_LEFT;
                FSwallowBackspace = true;
            }
        } else if (key == VK_DELETE) {
            DoUnhandledKeyDown(key, shift);
            key = 0;
            return;
        }
    }
    TkvCustomSpinEdit::KeyDownHandler(key, shift);
}

// A text that is no time is a conversion error, not midnight.
void TkvCustomTimeEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool) {
    TDateTime time = 0;
    if (!ActiveTimeProperties()->TryDisplayTextToTime(VarToStr(displayValue), time))
        throw EConvertError(LoadLocalizedResString(scxCouldNotConvertToTime));
    const TDateTime value = WithDatePart(time);
    editValue = value != 0 ? Variant::FromDate(value) : Variant(Double(0));
}

// The date of every value set is kept for the times typed or spun later.
void TkvCustomTimeEdit::InternalSetEditValue(const Variant& value, bool validate) {
    const bool refused = validate && !ActiveTimeProperties()->CanFormatValueFocused(value, IsEditFocused());
    TDateTime date = 0;
    if (refused || VarIsNull(value))
        date = 0;
    else if (IsTimeText(value))
        date = TryStrToDateTime(VarToStr(value), date) ? std::trunc(date) : 0;
    else if (IsNumericVariant(value) || IsDateTimeVariant(value))
        date = std::trunc(value.AsDouble());
    FDatePart = date;
    TkvCustomSpinEdit::InternalSetEditValue(value, validate);
}

// An empty 12-hour text goes to the inner edit as it is, so the mask does not fill it with blanks.
void TkvCustomTimeEdit::SetInternalValue(const Variant& value) {
    if (ActiveTimeProperties()->Use24HourFormat() || !VarToStr(value).empty())
        return TkvCustomSpinEdit::SetInternalValue(value);
    TkvCustomTextEdit::SetInternalValue(value);
}

void TkvCustomTimeEdit::PropertiesChanged(TObject* sender) {
    if (!IsEditFocused()) DataBinding()->UpdateDisplayValue();
    String text;
    GetDisplayText(text);
    SetInnerSelStart(Integer(text.size()));
    TkvCustomSpinEdit::PropertiesChanged(sender);
}

// --- TkvTimeEdit ---

void TkvTimeEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvTimeEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("Time", &E::PublishedTime, &E::WritePublishedTime).Stored(false);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
}

// --- Unit start ---

void StartKvTimeEdit() {
    if (gTimeEditStartCount++ > 0) return;
    gFormatListener = new TkvTimeEditFormatListener;
    RegisteredEditProperties()->Register(TkvTimeEditProperties::StaticClass(),
                                         LoadLocalizedResString(scxTimeEditDescription));
    RegisterClasses({TkvTimeEdit::StaticClass(), TkvTimeEditProperties::StaticClass()});
}

void FinishKvTimeEdit() {
    if (--gTimeEditStartCount > 0) return;
    delete gFormatListener;
    gFormatListener = nullptr;
    UnRegisterClass(TkvTimeEdit::StaticClass());
    UnRegisterClass(TkvTimeEditProperties::StaticClass());
}
