// LxTimePickerDropDown.cpp - the clock time picker: the masked text and its parsing, the fields under the caret,
// the watch and the time picker in the popup, and the keys routed between them.
#include "dropdowns/LxTimePickerDropDown.h"

#include <algorithm>

#include "dropdowns/LxDropDownForm.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_COMPONENT_IMPL(TLxTimePickerDropDown)

namespace {

String TwoDigits(Word value) {
    const String text = IntToStr(Integer(value));
    return text.size() == 1 ? "0" + text : text;
}

// True for an empty text; false when the first character, or a second one, is not a digit.
bool StartsWithTwoDigits(const String& text) {
    if (text.empty()) return true;
    if (!IsDecimalDigit(text[0])) return false;
    return text.size() < 2 || IsDecimalDigit(text[1]);
}

String BlanksToZeros(String text) {
    for (char& c : text)
        if (c == ' ') c = '0';
    return text;
}

bool FieldValue(const String& field, Integer& value) {
    const String trimmed = Trim(field);
    if (!StartsWithTwoDigits(trimmed)) return false;
    value = trimmed.empty() ? 0 : StrToIntDef(trimmed, 0);
    return true;
}

}  // namespace

void TLxTimePickerDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxTimePickerDropDown;
    b.Property("Time", &C::Time, &C::SetTime).Float(ftTime);
    b.Property("ShowSeconds", &C::ShowSeconds, &C::SetShowSeconds).Default(1);
    b.Property("ShowTimePicker", &C::ShowTimePicker, &C::ShowTimePicker).Default(0);
    b.Property("WatchAppearance", &C::WatchAppearance, &C::SetWatchAppearance);
    b.Property("WatchSettings", &C::WatchSettings, &C::SetWatchSettings);
    b.Property("ShowWatchAMPM", &C::ShowWatchAMPM, &C::ShowWatchAMPM).Default(1);
    b.Property("ShowWatchNumbers", &C::ShowWatchNumbers, &C::ShowWatchNumbers).Default(1);
    b.Property("Animation", &C::Animation, &C::Animation).Default(1);
    b.Property("AnimationFactor", &C::AnimationFactor, &C::AnimationFactor).Default(10);
    b.Property("OnTimeChange", &C::OnTimeChange, &C::OnTimeChange);
}

TLxTimePickerDropDown::TLxTimePickerDropDown(TComponent* owner)
    : TLxCustomDropDown(owner),
      FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>()) {
    FWatchAppearance->OnChange = TNotifyEvent::Of<&TLxTimePickerDropDown::AppearanceChanged>(this);
    // The base applied style 4 before the watch's colours existed.
    SetAppearanceStyle(GetAppearanceStyle());
    if (!InState(csDesigning)) CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    ApplyMask();
    const char sep = FormatSettings().TimeSeparator;
    SetEditText("00" + String(1, sep) + "00" + String(1, sep) + "00");
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
}

TLxTimePickerDropDown::~TLxTimePickerDropDown() = default;

void TLxTimePickerDropDown::ApplyMask() {
    const String sep(1, FormatSettings().TimeSeparator);
    SetEditMask(FShowSeconds ? "!90" + sep + "00" + sep + "00;1; " : "!90" + sep + "00;1; ");
}

String TLxTimePickerDropDown::FormatTime(Word hour, Word minute, Word second) const {
    const String sep(1, FormatSettings().TimeSeparator);
    String text = TwoDigits(hour) + sep + TwoDigits(minute);
    if (FShowSeconds) text += sep + TwoDigits(second);
    return text;
}

void TLxTimePickerDropDown::SetTime(TDateTime value) {
    if (value == FTime) return;
    FTime = value;
    ShowTime();
}

void TLxTimePickerDropDown::ShowTime() {
    Word h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    SetEditText(FormatTime(h, m, s));
}

void TLxTimePickerDropDown::SetText(const String& value) {
    TLxCustomDropDown::SetText(value);
    ShowTime();
}

void TLxTimePickerDropDown::SetField(Integer field, Integer value) {
    Word parts[4];
    DecodeTime(FTime, parts[0], parts[1], parts[2], parts[3]);
    const Integer limit = field == 0 ? 23 : 59;
    if (value < 0 || value > limit || value == parts[field]) return;
    parts[field] = Word(value);
    SetTime(double(Trunc(FTime)) + EncodeTime(parts[0], parts[1], parts[2], 0));
    if (OnTimeChange) OnTimeChange(this);
}

void TLxTimePickerDropDown::SetHourPart(Integer hour) { SetField(0, hour); }
void TLxTimePickerDropDown::SetMinutePart(Integer minute) { SetField(1, minute); }
void TLxTimePickerDropDown::SetSecondPart(Integer second) { SetField(2, second); }

void TLxTimePickerDropDown::SetShowSeconds(bool value) {
    if (value == FShowSeconds) return;
    FShowSeconds = value;
    const TDateTime kept = FTime;
    FInternalUpdate = true;
    SetEditMask("");
    SetEditText("");
    ApplyMask();
    FInternalUpdate = false;
    FTime = kept + 1;  // so that the kept time counts as a change and rewrites the text
    SetTime(kept);
}

// --- the popup

void TLxTimePickerDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FPanel) {
        FPanel = new TPanel(this);
        FPanel->SetParent(PopupForm());
        FPanel->SetCtl3D(false);
        FPanel->SetBorderWidth(0);
        FPanel->SetBevelInner(bvNone);
    }
    FPanel->SetBounds(0, 0, FPanel->Width(), 180);
    if (!FWatch) {
        FWatch = new TLxWatch(this);
        FWatch->SetParent(FPanel);
    }
    FWatch->SetAlign(alClient);
    SetControl(FPanel);
}

// The text of the opening is what a cancelled drop-down goes back to: the watch rewrites the text (not through
// the Text setter) while the popup is open.
void TLxTimePickerDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    FCancelText = GetText();
    FPanel->SetBounds(FPanel->Left(), FPanel->Top(), 170, 170);
    PopupForm()->SetWidth(PopupForm()->Width() + 1);
    PopupForm()->SetWidth(PopupForm()->Width() - 1);
    PopupForm()->SetCancelOnDeactivate(false);
    FPanel->SetColor(DropDownColor());
    FWatch->SetAppearance(FWatchAppearance.get());
    FWatch->SetSettings(FWatchSettings.get());
    FWatch->SetShowAMPM(ShowWatchAMPM);
    FWatch->SetShowNumbers(ShowWatchNumbers);
    FWatch->SetAnimation(Animation);
    FWatch->SetAnimationFactor(AnimationFactor);
    FWatch->OnChange = nullptr;
    if (!FWatchSettings->Auto()) FWatch->SetTime(FTime);
    FWatch->OnChange = TNotifyEvent::Of<&TLxTimePickerDropDown::WatchChange>(this);
    if (!ShowTimePicker) {
        if (FTimePicker) FTimePicker->Hide();
        return;
    }
    if (!FTimePicker) {
        FTimePicker = new TDateTimePicker(this);
        FTimePicker->SetParent(FPanel);
        FTimePicker->SetKind(dtkTime);
    }
    FTimePicker->OnChange = nullptr;
    FTimePicker->SetAlign(alBottom);
    FTimePicker->Show();
    FTimePicker->SetTime(FTime);
    FTimePicker->BringToFront();
    FTimePicker->OnChange = TNotifyEvent::Of<&TLxTimePickerDropDown::PickerChange>(this);
    FTimePicker->OnKeyDown = TKeyEvent::Of<&TLxTimePickerDropDown::PickerKeyDown>(this);
    FTimePicker->OnKeyUp = TKeyEvent::Of<&TLxTimePickerDropDown::PickerKeyUp>(this);
    FTimePicker->OnKeyPress = TKeyPressEvent::Of<&TLxTimePickerDropDown::PickerKeyPress>(this);
    FTimePicker->SetFormat(FShowSeconds ? "HH:mm:ss" : "HH:mm");
    FPanel->SetHeight(FTimePicker->Height() + 170);
}

void TLxTimePickerDropDown::HideDropDown(bool cancelled) {
    TLxCustomDropDown::HideDropDown(cancelled);
    if (!FWatch) return;
    if (cancelled)
        FWatch->SetTime(FTime);
    else
        SetTime(FWatch->Time());
}

void TLxTimePickerDropDown::FocusEdit() {
    TLxCustomDropDown::FocusEdit();
    if (FWatch) SetTime(FWatch->Time());
}

void TLxTimePickerDropDown::WatchChange(TObject*) {
    if (FTimePicker && ShowTimePicker && FTimePicker->Time() != Frac(FWatch->Time())) {
        FTimePicker->SetTime(FWatch->Time());
        if (OnTimeChange) OnTimeChange(this);
    }
    SetTime(FWatch->Time());
}

void TLxTimePickerDropDown::PickerChange(TObject*) {
    if (FTimePicker && FWatch && !FWatchSettings->Auto()) FWatch->SetTime(FTimePicker->Time());
}

void TLxTimePickerDropDown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    ApplyWatchStyle(FWatchAppearance.get(), style);
}

// --- keys

void TLxTimePickerDropDown::SendKeyDown(TObject* sender, Word& key, TShiftState shift) {
    if (!IsWatchKey(key) || GetKeyState(VK_MENU) < 0) TLxCustomDropDown::SendKeyDown(sender, key, shift);
    if (PopupForm() && PopupForm()->Visible() && FWatch) FWatch->HandleKey(key);
}

void TLxTimePickerDropDown::SendKeyUp(TObject* sender, Word& key, TShiftState shift) {
    if (!IsWatchKey(key) || GetKeyState(VK_MENU) < 0) TLxCustomDropDown::SendKeyUp(sender, key, shift);
}

void TLxTimePickerDropDown::ControlKeyDown(TObject* sender, Word& key, TShiftState shift) {
    if (!IsWatchKey(key) || GetKeyState(VK_MENU) < 0) TLxCustomDropDown::ControlKeyDown(sender, key, shift);
}

void TLxTimePickerDropDown::ControlKeyUp(TObject* sender, Word& key, TShiftState shift) {
    if (!IsWatchKey(key) || GetKeyState(VK_MENU) < 0) TLxCustomDropDown::ControlKeyUp(sender, key, shift);
}

void TLxTimePickerDropDown::ControlKeyPress(TObject* sender, char& key) {
    const Byte code = Byte(key);
    const bool watchCode = code == 33 || code == 34 || code == 38 || code == 40;
    if (!watchCode || GetKeyState(VK_MENU) < 0) TLxCustomDropDown::ControlKeyPress(sender, key);
}

void TLxTimePickerDropDown::KeyDown(Word& key, TShiftState shift) {
    TLxCustomDropDown::KeyDown(key, shift);
    if (GetKeyState(VK_MENU) < 0 || (shift & (ShiftBit(ssAlt) | ShiftBit(ssCtrl)))) return;
    if (key != VK_UP && key != VK_DOWN) return;
    const String text = GetText();
    const Integer caret = SelStart();
    const char sep = FormatSettings().TimeSeparator;
    const Integer p = Integer(text.find(sep)) + 1;
    Integer field = 1;
    if (p == 0 || caret < p) {
        field = 0;
    } else {
        const String rest = text.substr(size_t(p));
        const Integer q = Integer(rest.find(sep)) + 1;
        if (q > 0 && caret - p >= q && FShowSeconds) field = 2;
    }
    Word parts[4];
    DecodeTime(FTime, parts[0], parts[1], parts[2], parts[3]);
    const Integer count = field == 0 ? 24 : 60;
    const Integer value = (parts[field] + (key == VK_UP ? count - 1 : 1)) % count;
    SetField(field, value);
    SetSelStart(caret);
    SetSelLength(0);
}

// --- the text

void TLxTimePickerDropDown::Change() {
    TLxCustomDropDown::Change();
    const String text = GetText();
    const size_t wanted = FShowSeconds ? 8 : 5;
    if (text.empty() || Trim(text).size() != wanted || FInternalUpdate) return;
    const char sep = FormatSettings().TimeSeparator;
    const size_t first = text.find(sep);
    if (first == String::npos) return;
    const String afterFirst = Trim(text.substr(first + 1));
    const size_t second = afterFirst.find(sep);
    if ((second != String::npos) != FShowSeconds) return;
    if (!afterFirst.empty() && afterFirst.back() == sep) return;
    const String t = BlanksToZeros(text);
    Integer hour = 0, minute = 0, secondValue = 0;
    if (!FieldValue(t.substr(0, first), hour)) return;
    const String rest = Trim(t.substr(first + 1));
    if (!FieldValue(FShowSeconds ? rest.substr(0, rest.find(sep)) : rest, minute)) return;
    if (FShowSeconds && !FieldValue(rest.substr(rest.find(sep) + 1), secondValue)) return;
    // A field past its range holds its last value (99:99:99 is 23:59:59), and the text shows what is held.
    const bool pastRange = hour > 23 || minute > 59 || secondValue > 59;
    hour = std::min<Integer>(hour, 23), minute = std::min<Integer>(minute, 59), secondValue = std::min<Integer>(secondValue, 59);
    FTime = EncodeTime(Word(hour), Word(minute), Word(secondValue), 0);
    const String formatted = FormatTime(Word(hour), Word(minute), Word(secondValue));
    if (formatted != text && (pastRange || (minute == 0 && secondValue == 0))) {
        FInternalUpdate = true;
        SetEditText(formatted);
        FInternalUpdate = false;
    }
}
