// kvDateEdit.cpp - the date editor: its properties, the value as a date with the remembered time of day,
// validation of typed dates, and the popup calendar that confirms a date.
#include "editors/controls/kvDateEdit.h"

#include <cmath>

#include "editors/kvEditProperties.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

KV_RESOURCESTRING(scxDateEditDescription, "DateEdit|Represents an edit control with a dropdown calendar")
KV_RESOURCESTRING(scxInvalidDate, "Invalid Date")
KV_RESOURCESTRING(scxCouldNotConvertToDate, "Could not convert to date")

Integer gStartCount = 0;

double SignOf(TDateTime d) { return d >= 0 ? 1 : -1; }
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
    WriteImmediateDropDown(false);
    WritePopupSizeable(false);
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

void TkvCustomDateEditProperties::TextToEditValue(const String& text, Variant& value) const {
    value = Null;
    if (text.empty()) return;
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

String TkvCustomDateEditProperties::BuildDisplayText(const Variant& editValue, bool focused) const {
    if (IsNullOrEmptyStringVariant(editValue)) return String();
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

void TkvCustomDateEditProperties::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    displayValue = Variant(BuildDisplayText(editValue, focused));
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
        String text = TrimRight(VarToStr(displayValue));
        if (!text.empty()) error = !TryTextToDateTime(text, d);
        if (edit->HasValidateHandler()) {
            if (!text.empty() && !error) displayValue = DateToDisplayValue(d);
            RunValidateEvents(displayValue, errorText, error, edit, valueChanged);
            text = TrimRight(VarToStr(displayValue));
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
                        d += SignOf(d) * dateEdit->SavedTime();
                    else
                        dateEdit->SetSavedTime(0);
                }
                displayValue = DateToDisplayValue(d);
            }
        } else if (!error) {
            // An emptied date-only editor keeps its time of day when it saves it.
            const bool keepTime =
                text.empty() && FKind == ckDate && FSaveTime && dateEdit && dateEdit->SavedTime() != 0;
            if (keepTime) {
                displayValue = DateToDisplayValue(dateEdit->SavedTime());
            } else {
                if (dateEdit) dateEdit->SetSavedTime(0);
                displayValue = Variant(String());
            }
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
    if (key == VK_ESCAPE) return dynamic_cast<TkvButton*>(ActiveControl()) != nullptr;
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
        value = WholeDay(value) + (properties->SaveTime() ? SignOf(value) * FSavedTime : 0);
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
    if (properties->Kind() == ckDate && properties->SaveTime()) d = WholeDay(d) + SignOf(d) * FSavedTime;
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
    const TDateTime shown = WholeDay(FDateAtPopup == NullDate ? Date() : FDateAtPopup);
    calendar->SetMonthStart(shown);
    calendar->SetSelectedDate(shown);
    calendar->Font()->Assign(Style()->Font());
    calendar->Font()->SetColor(clBtnText);
    calendar->OnDateSelected = TNotifyEvent::Of<&TkvCustomDateEdit::CalendarDateSelected>(this);
    calendar->WriteArrowsForYear(properties->ArrowsForYear());
    calendar->WriteKind(properties->Kind());
    calendar->SetYearsInMonthList(properties->YearsInMonthList());
    calendar->Recalculate();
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
            picked = WholeDay(picked) + SignOf(picked) * FPopupCalendar->ClockFace()->Time();
        else if (properties->SaveTime())
            picked += SignOf(picked) * TimeOfDayOnly(FDateAtPopup == NullDate ? 0 : FDateAtPopup);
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
    if (gStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvDateEditProperties::StaticClass(),
                                         LoadLocalizedResString(scxDateEditDescription));
    RegisterClasses({TkvDateEdit::StaticClass(), TkvDateEditProperties::StaticClass()});
}

void FinishKvDateEdit() {
    if (--gStartCount > 0) return;
    UnRegisterClass(TkvDateEdit::StaticClass());
    UnRegisterClass(TkvDateEditProperties::StaticClass());
}
