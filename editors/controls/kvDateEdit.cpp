// kvDateEdit.cpp - the date editor: its properties, the value as a date with the remembered time of day,
// validation of typed dates, and the popup calendar that confirms a date.
#include "editors/controls/kvDateEdit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "editors/kvEditProperties.h"
#include "editors/kvFormats.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace {

KV_RESOURCESTRING(scxDateEditDescription, "DateEdit|Represents an edit control with a dropdown calendar")
KV_RESOURCESTRING(scxInvalidDate, "Invalid Date")
KV_RESOURCESTRING(scxCouldNotConvertToDate, "Could not convert to date")

Integer gDateEditStartCount = 0;

double DateSignOf(TDateTime d) { return d >= 0 ? 1 : -1; }
TDateTime WholeDay(TDateTime d) { return TDateTime(TruncWithEpsilon(d)); }
bool HasTimeOfDay(TDateTime d) { return TimeOfDayOnly(d) != 0; }

bool IsText(const Variant& v) { return VarType(v) == varString || VarType(v) == varOleStr; }

}  // namespace

// --- Properties ---

HX_CLASS_IMPL(TkvCustomDateEditProperties)

const TkvEditPropertiesClass& TkvCustomDateEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomDateEditProperties, TkvCustomDropDownEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvCustomDateEditProperties::TkvCustomDateEditProperties(TPersistent* owner) : TkvCustomPopupEditProperties(owner) {
    BeginUpdate();
    WriteCaseInsensitive(true);
    WriteImmediateDropDown(false);
    WritePopupSizeable(false);
    UpdateMask();
    EndUpdate(false);
}

// A change of the kind, the input kind or the locale renews the mask before anyone hears of it.
void TkvCustomDateEditProperties::Changed() {
    if (!ChangedLocked()) {
        BeginUpdate();
        TkvFinally update([this] { EndUpdate(false); });
        UpdateMask();
    }
    TkvCustomPopupEditProperties::Changed();
}

void TkvCustomDateEditProperties::UpdateMask() {
    const TkvFormatController& controller = GetFormatController();
    const bool withTime = FKind == ckDateTime;
    switch (InputKind()) {
        case ikMask:
            WriteMaskKind(emkStandard);
            WriteEditMask(withTime ? controller.DateTimeStandardMask() : controller.DateStandardMask());
            break;
        case ikRegExpr:
            WriteMaskKind(emkRegExprEx);
            WriteEditMask(withTime ? controller.DateTimeRegExprMask() : controller.DateRegExprMask());
            break;
        case ikStandard:
            WriteEditMask(String());
            break;
    }
}

TkvMaskEditModeFactory TkvCustomDateEditProperties::ModeClass(TkvEditMaskKind kind) const {
    if (kind != emkStandard) return TkvCustomPopupEditProperties::ModeClass(kind);
    return [](TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties) -> TkvMaskEditCustomMode* {
        return new TkvDateEditMaskStandardMode(edit, properties);
    };
}

bool TkvCustomDateEditProperties::GetSectionAt(Integer position, TkvDateTimeSection& section) {
    if (FKind != ckDateTime || InputKind() != ikMask) return false;
    TkvFormatItemPlace place;
    if (!TkvFormatController::FindFormatItemAt(GetFormatController().ParsedDateTimeFormat(), position, place))
        return false;
    switch (place.Kind) {
        case fikHour:
            section.Kind = dtsHour;
            break;
        case fikMinute:
            section.Kind = dtsMinute;
            break;
        case fikSecond:
            section.Kind = dtsSecond;
            break;
        case fikAMPM:
            section.Kind = dtsAMPM;
            break;
        default:
            return false;
    }
    section.Start = place.Start;
    section.Length = place.Length;
    section.AMPMStyle = place.AMPMKind;
    return true;
}

Char TkvCustomDateEditProperties::GetBlankCharAt(Integer position) {
    TkvDateTimeSection section;
    if (!GetSectionAt(position, section)) return ' ';
    return section.Kind == dtsAMPM ? Char('\0') : Char('0');
}

void TkvCustomDateEditProperties::GetSectionRange(TkvDateTimeSectionKind kind, Integer& low, Integer& high) const {
    low = 0;
    high = 59;
    if (kind != dtsHour) return;
    const bool twelveHour = GetFormatController().ParsedDateTimeFormat().Defined[fikAMPM];
    low = twelveHour ? 1 : 0;
    high = twelveHour ? 12 : 23;
}

// --- The picture-mask mode ---

HX_CLASS_IMPL(TkvDateEditMaskStandardMode)

Char TkvDateEditMaskStandardMode::BlankAt(Integer position) {
    auto* properties = dynamic_cast<TkvCustomDateEditProperties*>(ActiveProperties());
    return properties ? properties->GetBlankCharAt(position) : TkvMaskEditStandardMode::BlankAt(position);
}

TDateButtons TkvCustomDateEditProperties::DateButtons() const {
    if (FDateButtonsAssigned) return FDateButtons;
    return DateButtonBit(btnClear) | DateButtonBit(FKind == ckDate ? btnToday : btnNow);
}

void TkvCustomDateEditProperties::WriteDateButtons(TDateButtons value) {
    if (FDateButtonsAssigned && value == FDateButtons) return;
    FDateButtons = value;
    FDateButtonsAssigned = true;
    Changed();
}

TkvInputKind TkvCustomDateEditProperties::InputKind() const {
    if (FInputKindAssigned) return FInputKind;
    return FKind == ckDate ? ikRegExpr : ikMask;
}

void TkvCustomDateEditProperties::WriteInputKind(TkvInputKind value) {
    if (FInputKindAssigned && value == FInputKind) return;
    FInputKind = value;
    FInputKindAssigned = true;
    Changed();
}

void TkvCustomDateEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomDateEditProperties*>(source);
    if (!other) return TkvCustomPopupEditProperties::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(true); });
    TkvCustomPopupEditProperties::Assign(source);
    FArrowsForYear = other->FArrowsForYear;
    FDateButtons = other->FDateButtons;
    FDateButtonsAssigned = other->FDateButtonsAssigned;
    FDateOnError = other->FDateOnError;
    FInputKind = other->FInputKind;
    FInputKindAssigned = other->FInputKindAssigned;
    FKind = other->FKind;
    FSaveTime = other->FSaveTime;
    FShowTime = other->FShowTime;
    FYearsInMonthList = other->FYearsInMonthList;
    Changed();
}

TClass TkvCustomDateEditProperties::GetEditClass() const { return TkvDateEdit::StaticClass(); }

TkvPopupWindowFactory TkvCustomDateEditProperties::GetPopupWindowClass() const {
    return &NewEditPopupWindow<TkvDateEditPopupWindow>;
}

Integer TkvCustomDateEditProperties::GetValueSourceKind(bool focused) const {
    return UsesProviderDisplayFormat(focused) ? 1 : 0;
}

// A masked text holding nothing but the mask's blanks and literals is an empty entry.
bool TkvCustomDateEditProperties::IsEmptyEntry(const String& text) const {
    if (Trim(text).empty()) return true;
    std::unique_ptr<TkvMaskEditCustomMode> mode(const_cast<TkvCustomDateEditProperties*>(this)->CreateDisplayMode());
    return mode && TrimRight(text) == TrimRight(mode->GetEmptyValue());
}

void TkvCustomDateEditProperties::TextToEditValue(const String& text, Variant& value) const {
    value = Null;
    if (IsEmptyEntry(text)) return;
    TDateTime d = NullDate;
    if (TextToDateTimeValue(text, d) && d != NullDate) {
        value = Variant::FromDate(d);
    } else if (FDateOnError == deToday) {
        value = Variant::FromDate(FKind == ckDateTime ? Now() : Date());
    }
}

bool TkvCustomDateEditProperties::ShowsTime(bool focused, TDateTime d) const {
    if (!focused) return !(FKind == ckDate && !FShowTime);
    if (FKind == ckDateTime) return HasTimeOfDay(d) || InputKind() == ikMask;
    return FShowTime && HasTimeOfDay(d) && InputKind() == ikStandard;
}

// An empty masked date-and-time editor shows the zero time behind the blank date, ready to be typed over.
String TkvCustomDateEditProperties::EmptyDisplayText(bool focused) const {
    if (!focused || FKind != ckDateTime || InputKind() != ikMask) return String();
    std::unique_ptr<TkvMaskEditCustomMode> mode(const_cast<TkvCustomDateEditProperties*>(this)->CreateDisplayMode());
    if (!mode) return String();
    String text = mode->GetEmptyValue();
    const String zero = DateTimeToDisplayText(true, true, 0);
    const size_t n =
        std::min<size_t>({size_t(TkvFormatController::GetFormatLength(GetFormatController().ParsedTimeFormat())),
                          text.size(), zero.size()});
    text.replace(text.size() - n, n, zero.substr(zero.size() - n));
    return text;
}

String TkvCustomDateEditProperties::BuildDisplayText(const Variant& editValue, bool focused) const {
    if (IsNullOrEmptyStringVariant(editValue)) return EmptyDisplayText(focused);
    TDateTime d;
    if (IsText(editValue)) {
        Variant value;
        TextToEditValue(VarToStr(editValue), value);
        if (VarIsNull(value) || value.AsDouble() == NullDate)
            throw EConvertError(LoadLocalizedResString(scxCouldNotConvertToDate));
        d = value.AsDouble();
    } else if (IsDateTimeVariant(editValue) || IsNumericVariant(editValue)) {
        d = editValue.AsDouble();
    } else {
        throw EConvertError(LoadLocalizedResString(scxCouldNotConvertToDate));
    }
    if (!ShowsTime(focused, d)) d = WholeDay(d);
    if (focused) return VarToStr(DateToDisplayValue(d));
    return TrimRight(DateTimeToDisplayText(false, false, d));
}

Variant TkvCustomDateEditProperties::DateToDisplayValue(TDateTime d) const {
    return Variant(TrimRight(DateTimeToDisplayText(InputKind() == ikMask, FKind == ckDateTime, d)));
}

bool TkvCustomDateEditProperties::CanFormatValue(const Variant& value) const {
    if (IsText(value)) {
        try {
            Variant converted;
            TextToEditValue(VarToStr(value), converted);
            return !VarIsNull(converted) && converted.AsDouble() != NullDate;
        } catch (const Exception&) {
            return false;
        }
    }
    return IsNullOrEmptyStringVariant(value) || IsDateTimeVariant(value) || IsNumericVariant(value);
}

// Text being typed is checked when it is validated; a text set from outside must be a date.
bool TkvCustomDateEditProperties::IsDisplayValueValid(Variant& displayValue, bool editFocused) {
    if (InputKind() != ikStandard) return TkvCustomPopupEditProperties::IsDisplayValueValid(displayValue, editFocused);
    if (editFocused) return true;
    const String text = VarToStr(displayValue);
    TDateTime d = NullDate;
    return text.empty() || (TextToDateTimeValue(text, d) && d != NullDate);
}

// While focused under a mask the text is fitted to the mask.
void TkvCustomDateEditProperties::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    const Variant text(BuildDisplayText(editValue, focused));
    if (focused && IsMasked())
        TkvCustomPopupEditProperties::PrepareDisplayValue(text, displayValue, focused);
    else
        displayValue = text;
}

void TkvCustomDateEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                       String& errorText,
                                                       bool& error,
                                                       TkvCustomEdit* edit) {
    auto* dateEdit = dynamic_cast<TkvCustomDateEdit*>(edit);
    errorText = LoadLocalizedResString(scxInvalidDate);
    error = false;
    bool valueChanged = false;
    TDateTime d = 0;
    try {
        auto entryOf = [this](const Variant& value) {
            const String text = TrimRight(VarToStr(value));
            return IsEmptyEntry(text) ? String() : text;
        };
        String text = entryOf(displayValue);
        if (!text.empty()) error = !TryTextToDateTime(text, d);
        if (edit->HasValidateHandler()) {
            if (!text.empty() && !error) displayValue = DateToDisplayValue(d);
            RunValidateEvents(displayValue, errorText, error, edit, valueChanged);
            text = entryOf(displayValue);
            if (!error && !text.empty()) error = !TryTextToDateTime(text, d);
        } else if (error && FDateOnError != deNoChange) {
            d = FDateOnError == deNull ? NullDate : FKind == ckDateTime ? Now() : Date();
            error = false;
        }
        if (!error && d != NullDate && !text.empty()) {
            if (MaxDate() > MinDate()) {
                Variant bounded = DateToDisplayValue(d);
                CheckValueBounds(bounded, errorText, edit, error);
            }
            if (!error) {
                if (FKind == ckDate && dateEdit) {
                    if (HasTimeOfDay(d))
                        dateEdit->SetSavedTime(TimeOfDayOnly(d));
                    else if (FSaveTime)
                        d += DateSignOf(d) * dateEdit->SavedTime();
                    else
                        dateEdit->SetSavedTime(0);
                }
                displayValue = DateToDisplayValue(d);
            }
        } else if (!error) {
            // An emptied editor is empty: the remembered time of day alone would be a date of day 0.
            if (dateEdit) dateEdit->SetSavedTime(0);
            displayValue = Variant(String());
        }
    } catch (const Exception&) {
        error = true;
    }
    if (error && !valueChanged) {
        String text;
        edit->GetDisplayText(text);
        displayValue = Variant(text);
    }
}

HX_CLASS_IMPL_DESCRIBED(TkvDateEditProperties)

const TkvEditPropertiesClass& TkvDateEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvDateEditProperties, TkvCustomDropDownEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

void TkvDateEditProperties::Describe(TClassInfoBuilder& b) {
    using E = TkvCustomDateEditProperties;
    using D = TkvCustomDropDownEditProperties;
    using P = TkvCustomTextEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("ArrowsForYear", &E::ArrowsForYear, &E::WriteArrowsForYear).Default(1);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("ButtonGlyph", &D::ButtonGlyph, &D::WriteButtonGlyph).Stored(&D::StoresButtonGlyph);
    b.Property("DateButtons", &E::DateButtons, &E::WriteDateButtons).Stored(&E::DateButtonsAssigned);
    b.Property("DateOnError", &E::DateOnError, &E::WriteDateOnError).Default(deNoChange);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("ImmediatePost", &B::ImmediatePost, &B::SetImmediatePost).Default(0);
    b.Property("InputKind", &E::InputKind, &E::WriteInputKind).Stored(&E::InputKindAssigned);
    b.Property("Kind", &E::Kind, &E::WriteKind).Default(ckDate);
    b.Property("MaxDate", &E::MaxDate, &E::WriteMaxDate).Stored(&P::StoresMaxValue);
    b.Property("MinDate", &E::MinDate, &E::WriteMinDate).Stored(&P::StoresMinValue);
    b.Property("PostPopupValueOnTab", &D::PostPopupValueOnTab, &D::WritePostPopupValueOnTab).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("SaveTime", &E::SaveTime, &E::WriteSaveTime).Default(1);
    b.Property("ShowTime", &E::ShowTime, &E::WriteShowTime).Default(1);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("YearsInMonthList", &E::YearsInMonthList, &E::WriteYearsInMonthList).Default(1);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnCloseUp", &D::OnCloseUp, &D::OnCloseUp);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnInitPopup", &D::OnInitPopup, &D::OnInitPopup);
    b.Property("OnPopup", &D::OnPopup, &D::OnPopup);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- Popup calendar ---

HX_CLASS_IMPL(TkvPopupCalendar)

TkvPopupCalendar::TkvPopupCalendar(TkvCustomDateEdit* ownerEdit)
    : TkvCustomCalendar(ownerEdit), FOwnerEdit(ownerEdit) {}

void TkvPopupCalendar::UpdateHotRegion() {
    if (FOwnerEdit->IsPopupOpen())
        TkvCustomCalendar::UpdateHotRegion();
    else
        SetHotRegion(0);
}

void TkvPopupCalendar::FinishSelection() {
    TkvCustomCalendar::FinishSelection();
    if (OnCloseRequest) OnCloseRequest(this);
}

void TkvPopupCalendar::KeyDown(Word& key, TShiftState shift) {
    TkvCustomCalendar::KeyDown(key, shift);
    const TShiftState modifiers = shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt));
    switch (key) {
        case VK_TAB:
            if (Kind() == ckDateTime) return;
            if (FOwnerEdit->ActiveDropDownProperties()->PostPopupValueOnTab()) DoDateSelected();
            FOwnerEdit->KeyDownHandler(key, shift);
            break;
        case VK_RETURN:
            if (MonthList()->Visible()) return;
            FinishSelection();
            DoDateSelected();
            break;
        case VK_ESCAPE:
            if (ArrowsForYear() && !YearsInMonthList() && MonthList()->Visible())
                MonthList()->ClosePopup(false);
            else
                FinishSelection();
            break;
        case VK_UP:
        case VK_DOWN:
            if (modifiers == ShiftBit(ssAlt)) FinishSelection();
            break;
        case VK_F4:
            if (!(modifiers & ShiftBit(ssAlt))) FinishSelection();
            break;
    }
}

// Dragging out of the calendar gives the selection back to the editor's date.
void TkvPopupCalendar::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvCustomCalendar::MouseMove(shift, x, y);
    if ((shift & ShiftBit(ssLeft)) && !PointInRect(ClientRect(), {x, y}) && !RepeatTimer()->Enabled())
        SelectWithoutMonthChange(FOwnerEdit->GetCurrentDate());
}

// --- Popup window ---

HX_CLASS_IMPL(TkvDateEditPopupWindow)

TkvDateEditPopupWindow::TkvDateEditPopupWindow(TkvCustomDropDownEdit* owner) : TkvPopupEditPopupWindow(owner) {
    SetKeyPreview(true);
    ModalLoop = false;
}

bool TkvDateEditPopupWindow::IsCalendarKey(Word key, TShiftState shift) {
    const bool alt = shift & ShiftBit(ssAlt);
    if (key == VK_ESCAPE) {
        if (dynamic_cast<TkvButton*>(ActiveControl())) return true;
        // Escape in the time editor first takes back its own typing.
        auto* timeEditor = dynamic_cast<TkvCustomTimeEdit*>(ActiveControl());
        if (!timeEditor && ActiveControl()) timeEditor = dynamic_cast<TkvCustomTimeEdit*>(ActiveControl()->Parent());
        return timeEditor && !timeEditor->ModifiedAfterEnter();
    }
    return ((key == VK_UP || key == VK_DOWN) && alt) || (key == VK_F4 && !alt);
}

void TkvDateEditPopupWindow::KeyDown(Word& key, TShiftState shift) {
    TkvPopupEditPopupWindow::KeyDown(key, shift);
    if (key == 0 || !IsCalendarKey(key, shift)) return;
    if (auto* edit = dynamic_cast<TkvCustomDateEdit*>(OwnerControl())) edit->PopupCalendar()->KeyDown(key, shift);
}

// --- Editor ---

HX_COMPONENT_IMPL(TkvCustomDateEdit)
HX_COMPONENT_IMPL(TkvDateEdit)

const TkvEditClasses& TkvCustomDateEdit::DateEditClasses() {
    static const TkvEditClasses kClasses{
        &TkvDateEditProperties::Class(), &NewDropDownInnerEdit, nullptr,
        [](TkvCustomEdit* edit) -> TkvCustomEditData* { return new TkvCustomDropDownEditData(edit); }};
    return kClasses;
}

TkvCustomDateEdit::TkvCustomDateEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomPopupEdit(owner, classes) {
    SetControlStyle(ControlStyle() & ~Bit(csSetCaption));
    FPopupCalendar = new TkvPopupCalendar(this);
    for (TkvButton* button :
         {FPopupCalendar->TodayBtn(), FPopupCalendar->NowBtn(), FPopupCalendar->ClearBtn(), FPopupCalendar->OkBtn()})
        button->LookAndFeel()->SetMasterLookAndFeel(PopupLookAndFeel());
    FPopupCalendar->TimeEditor()->Style()->LookAndFeel()->SetMasterLookAndFeel(PopupLookAndFeel());
    static_cast<TkvCustomPopupEditProperties*>(OwnProperties())->WritePopupControl(FPopupCalendar);
    FPopupCalendar->OnCloseRequest = TNotifyEvent::Of<&TkvCustomDateEdit::CalendarCloseRequest>(this);
}

TkvCustomDateEdit::~TkvCustomDateEdit() {
    FPopupCalendar->OnCloseRequest = {};
    FPopupCalendar->OnDateSelected = {};
}

void TkvCustomDateEdit::CalendarCloseRequest(TObject*) {
    if (IsPopupOpen()) PopupWindow()->ClosePopup(false);
}

TDateTime TkvCustomDateEdit::GetDateValue() {
    const Variant value = EditValue();
    if (VarIsNull(value)) return NullDate;
    if (IsNumericVariant(value) || IsDateTimeVariant(value)) return value.AsDouble();
    if (IsText(value)) return TextToDate(VarToStr(value));
    return NullDate;
}

void TkvCustomDateEdit::SetDateValue(TDateTime value) {
    if (value == NullDate) return SetEditValueIfAllowed(Null);
    TkvCustomDateEditProperties* properties = ActiveDateProperties();
    if (properties->Kind() == ckDate && !HasTimeOfDay(value))
        value = WholeDay(value) + (properties->SaveTime() ? DateSignOf(value) * FSavedTime : 0);
    SetEditValueIfAllowed(Variant::FromDate(value));
}

TDateTime TkvCustomDateEdit::GetCurrentDate() {
    if (!IsEditFocused() || !ModifiedAfterEnter()) return GetDateValue();
    String text;
    GetDisplayText(text);
    return TextToDate(text);
}

TDateTime TkvCustomDateEdit::TextToDate(const String& text) {
    Variant value;
    DisplayToEditValue(Variant(text), value, IsEditFocused());
    return VarIsNull(value) ? NullDate : value.AsDouble();
}

void TkvCustomDateEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool) {
    TkvCustomDateEditProperties* properties = ActiveDateProperties();
    properties->TextToEditValue(VarToStr(displayValue), editValue);
    if (VarIsNull(editValue) || editValue.AsDouble() == NullDate) return;
    TDateTime d = editValue.AsDouble();
    if (properties->Kind() == ckDate && properties->SaveTime()) d = WholeDay(d) + DateSignOf(d) * FSavedTime;
    editValue = Variant::FromDate(d);
}

// A date-only editor remembers the time of day of every value it is given.
void TkvCustomDateEdit::InternalSetEditValue(const Variant& value, bool validate) {
    if (InState(csDestroying)) return;
    TkvCustomDateEditProperties* properties = ActiveDateProperties();
    if (properties->Kind() == ckDate) {
        FSavedTime = 0;
        if (!properties->SaveTime()) {
        } else if (IsText(value)) {
            TDateTime d = NullDate;
            if (TextToDateTimeValue(VarToStr(value), d) && d != NullDate) FSavedTime = TimeOfDayOnly(d);
        } else if (IsNumericVariant(value) || IsDateTimeVariant(value)) {
            FSavedTime = TimeOfDayOnly(value.AsDouble());
        }
    }
    TkvCustomPopupEdit::InternalSetEditValue(value, validate);
}

// --- Typing the time of a masked date-and-time text ---

bool TkvCustomDateEdit::AcceptCharAt(Char& ch, Integer position) {
    TkvDateTimeSection section;
    if (!ActiveDateProperties()->GetSectionAt(position, section)) return true;
    return section.Kind == dtsAMPM ? AcceptDesignatorCharAt(ch, position, section)
                                   : AcceptNumberCharAt(ch, position, section);
}

void TkvCustomDateEdit::ShowTextWithCaret(const String& text, Integer caret) {
    SetInternalDisplayValue(Variant(text));
    SetInnerSelStart(caret);
    SetShiftSelecting(false);
}

namespace {

// The two characters of a number section; blanks count as zeros.
Integer SectionNumber(const String& text, size_t start) {
    Integer number = 0;
    for (size_t i = start; i < start + 2; ++i) {
        const char c = i < text.size() ? text[i] : '0';
        number = number * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return number;
}

}  // namespace

// A digit that would put the number out of its range moves it along like a clock's digits: typing 7 into
// an hour gives 07, 3 after a 2 gives 23, and 5 after a 2 gives 05 in a 24-hour section.
bool TkvCustomDateEdit::AcceptNumberCharAt(Char& ch, Integer position, const TkvDateTimeSection& section) {
    Integer low = 0, high = 0;
    ActiveDateProperties()->GetSectionRange(section.Kind, low, high);
    String text = InnerText();
    const size_t start = size_t(section.Start - 1), at = size_t(position - 1);
    if (text.size() < start + 2) return true;
    String candidate = text;
    candidate[at] = ch;
    const Integer number = SectionNumber(candidate, start);
    if (number >= low && number <= high) return true;
    if (at == start) {
        if (ch == '0') {
            text[start + 1] = text[start];
            text[start] = '0';
        } else if (ch > Char('0' + high / 10)) {
            text[start] = '0';
            text[start + 1] = ch;
            ShowTextWithCaret(text, Integer(start + 1));
            Mode()->DoRight();
            return false;
        } else {
            text[start] = ch;
            text[start + 1] = '0';
        }
        ShowTextWithCaret(text, Integer(start + 1));
        return false;
    }
    if (ch == '0') {
        ch = '\0';  // refused
        return true;
    }
    text[start] = '0';
    text[at] = ch;
    ShowTextWithCaret(text, Integer(at));
    Mode()->DoRight();
    return false;
}

// Up to the first character the two designators do not share, a character must be the shared one; at it,
// the character chooses the designator, which fills the section; after it only what is there passes.
bool TkvCustomDateEdit::AcceptDesignatorCharAt(Char& ch, Integer position, const TkvDateTimeSection& section) {
    const TFormatSettings& fs = FormatSettings();
    const String am = section.AMPMStyle == 0 ? String("A") : section.AMPMStyle == 1 ? String("AM") : fs.TimeAMString;
    const String pm = section.AMPMStyle == 0 ? String("P") : section.AMPMStyle == 1 ? String("PM") : fs.TimePMString;
    const String upperAm = UpperCase(am), upperPm = UpperCase(pm);
    Integer k = -1;
    if (upperAm != upperPm) {
        k = Integer(std::min(upperAm.size(), upperPm.size()));
        for (Integer i = 0; i < k; ++i)
            if (upperAm[size_t(i)] != upperPm[size_t(i)]) k = i;
    }
    const String text = InnerText();
    const Integer offset = position - section.Start;
    const Char upper = UpperCase(String(1, ch))[0];
    auto refuse = [&ch] {
        ch = '\0';
        return true;
    };
    if (k < 0 || offset > k) {
        const Char there = size_t(position - 1) < text.size() ? text[size_t(position - 1)] : '\0';
        if (upper != UpperCase(String(1, there))[0]) return refuse();
        ch = there;
        return true;
    }
    if (offset < k) {
        if (upper != upperAm[size_t(offset)]) return refuse();
        ch = am[size_t(offset)];
        return true;
    }
    const String* chosen = size_t(offset) < upperAm.size() && upper == upperAm[size_t(offset)]   ? &am
                           : size_t(offset) < upperPm.size() && upper == upperPm[size_t(offset)] ? &pm
                                                                                                 : nullptr;
    if (!chosen) return refuse();
    String filled = *chosen;
    filled.resize(size_t(section.Length), ' ');
    String replaced = text;
    replaced.replace(size_t(section.Start - 1), size_t(section.Length), filled);
    ShowTextWithCaret(replaced, section.Start - 1 + section.Length);
    return false;
}

void TkvCustomDateEdit::ValueBoundsChanged() {
    TkvCustomDateEditProperties* properties = ActiveDateProperties();
    const TDateTime current = GetDateValue();
    if (current < properties->MinDate())
        SetDateValue(properties->MinDate());
    else if (current > properties->MaxDate())
        SetDateValue(properties->MaxDate());
}

void TkvCustomDateEdit::DropDown() {
    static_cast<TkvCustomPopupEditProperties*>(OwnProperties())->WritePopupControl(FPopupCalendar);
    TkvCustomPopupEdit::DropDown();
}

void TkvCustomDateEdit::InitPopupWindow() {
    TkvCustomPopupEdit::InitPopupWindow();
    TkvCustomDateEditProperties* properties = ActiveDateProperties();
    TkvPopupCalendar* calendar = FPopupCalendar;
    calendar->HandleNeeded();
    calendar->SetColor(Style()->Color());
    calendar->SetFlatLook(PopupLookAndFeel()->Kind() != lfStandard);
    calendar->SetButtonsShown(properties->DateButtons());
    calendar->OnDateSelected = {};
    FDateAtPopup = GetCurrentDate();
    const TDateTime shown = FDateAtPopup == NullDate ? Date() : FDateAtPopup;
    if (properties->Kind() == ckDateTime) calendar->TimeEditor()->SetTime(TimeOfDayOnly(shown));
    calendar->SetMonthStart(WholeDay(shown));
    calendar->SetSelectedDate(WholeDay(shown));
    calendar->Font()->Assign(Style()->Font());
    calendar->Font()->SetColor(clBtnText);
    calendar->OnDateSelected = TNotifyEvent::Of<&TkvCustomDateEdit::CalendarDateSelected>(this);
    calendar->WriteArrowsForYear(properties->ArrowsForYear());
    calendar->WriteKind(properties->Kind());
    SetCalendarTimeFormat(calendar);
    calendar->SetYearsInMonthList(properties->YearsInMonthList());
    calendar->Recalculate();
}

// The calendar's time editor shows the parts of the locale's time: seconds when it has them, else minutes,
// else the hour alone; 24 hours unless its hour is of the 12-hour kind.
void TkvCustomDateEdit::SetCalendarTimeFormat(TkvPopupCalendar* calendar) {
    const TkvDateTimeFormatInfo& format = GetFormatController().ParsedDateTimeFormat();
    TkvTimeEditTimeFormat timeFormat = tfHourMinSec;
    if (!format.Defined[fikSecond] && format.Defined[fikMinute])
        timeFormat = tfHourMin;
    else if (!format.Defined[fikSecond] && !format.Defined[fikMinute] && format.Defined[fikHour])
        timeFormat = tfHour;
    calendar->WriteTimeFormat(timeFormat);
    bool use24Hour = true;
    for (const TkvDateTimeFormatItem& item : format.Items)
        if (item.Kind == fikHour) use24Hour = item.Data.rfind("24", 0) == 0;
    calendar->WriteUse24HourFormat(use24Hour);
}

void TkvCustomDateEdit::PopupWindowShowed(TObject* sender) {
    TkvCustomPopupEdit::PopupWindowShowed(sender);
    FPopupCalendar->Recalculate();
    FPopupCalendar->UpdateHotRegion();
}

void TkvCustomDateEdit::PopupWindowClosed(TObject* sender) {
    TkvCustomPopupEdit::PopupWindowClosed(sender);
    FPopupCalendar->UpdateHotRegion();
}

void TkvCustomDateEdit::CalendarDateSelected(TObject*) {
    TkvCustomDateEditProperties* properties = ActiveDateProperties();
    TDateTime picked = FPopupCalendar->SelectedDate();
    if (picked != NullDate) {
        if (properties->Kind() == ckDateTime)
            picked = WholeDay(picked) + DateSignOf(picked) * FPopupCalendar->TimeEditor()->Time();
        else if (properties->SaveTime())
            picked += DateSignOf(picked) * TimeOfDayOnly(FDateAtPopup == NullDate ? 0 : FDateAtPopup);
    }
    Variant display;
    properties->PrepareDisplayValue(picked == NullDate ? Variant(Null) : Variant::FromDate(picked), display, true);
    String current;
    GetDisplayText(current);
    if (GetDateValue() == picked && SameText(VarToStr(display), current)) return;
    if (!CheckEditing()) return;
    if (picked != NullDate) {
        SetEditValueIfAllowed(Variant::FromDate(picked));
        SelectAll();
    } else {
        SetEditValueIfAllowed(Null);
    }
    SetModifiedAfterEnter(true);
}

void TkvDateEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvDateEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
}

void StartKvDateEdit() {
    if (gDateEditStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvDateEditProperties::StaticClass(),
                                         LoadLocalizedResString(scxDateEditDescription));
    RegisterClasses({TkvDateEdit::StaticClass(), TkvDateEditProperties::StaticClass()});
}

void FinishKvDateEdit() {
    if (--gDateEditStartCount > 0) return;
    UnRegisterClass(TkvDateEdit::StaticClass());
    UnRegisterClass(TkvDateEditProperties::StaticClass());
}
