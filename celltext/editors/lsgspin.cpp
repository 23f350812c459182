// lsgspin.cpp - the spin editor, its arrow pair and the repeating arrow button.
#include "celltext/editors/lsgspin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "celltext/LxXPVS.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Resources.h"

HX_COMPONENT_IMPL(TLxTimerSpeedButton)
HX_COMPONENT_IMPL(TLsgSpinButton)
HX_COMPONENT_IMPL(TLsgSpinEdit)

namespace {

constexpr Cardinal kFirstRepeat = 400;
constexpr Cardinal kNextRepeats = 100;

// The arrow glyph the program's "LsgSpinUp"/"LsgSpinDown" bitmap gives, or, without it, a small black
// triangle on a background that the button takes as transparent (its bottom-left pixel).
void LoadArrowGlyph(TBitmap* glyph, bool up) {
    HINSTANCE program = GetModuleHandleW(nullptr);
    const wchar_t* name = up ? L"LsgSpinUp" : L"LsgSpinDown";
    if (FindResourceW(program, name, MAKEINTRESOURCEW(2))) {
        glyph->LoadFromResourceName(program, up ? "LsgSpinUp" : "LsgSpinDown");
        return;
    }
    constexpr Integer kWidth = 7, kHeight = 5;
    glyph->SetSize(kWidth, kHeight);
    TCanvas* canvas = glyph->Canvas();
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect(TRect{0, 0, kWidth, kHeight});
    for (Integer row = 0; row < 4; ++row) {
        const Integer half = up ? row : 3 - row;
        for (Integer x = 3 - half; x <= 3 + half; ++x)
            canvas->SetPixel(x, row, clBlack);
    }
}

// A given glyph that is not empty as it is; otherwise the arrow's own, in one frame.
void SetArrowGlyph(TLxTimerSpeedButton* arrow, TBitmap* value, bool up) {
    if (value && !value->Empty()) {
        arrow->SetGlyph(value);
        return;
    }
    LoadArrowGlyph(arrow->Glyph(), up);
    arrow->SetNumGlyphs(1);
    arrow->Invalidate();
}

// The position (1-based) of c in text at or after from; 0 when absent.
Integer PosFrom(char c, const String& text, Integer from) {
    const size_t at = text.find(c, size_t(from - 1));
    return at == String::npos ? 0 : Integer(at + 1);
}

bool InSelection(Integer index, Integer selStart, Integer selLength) {
    return index >= selStart && index < selStart + selLength;
}

// Whether text holds c anywhere outside the selection.
bool HasOutsideSelection(const String& text, char c, Integer selStart, Integer selLength) {
    for (Integer i = 0; i < Integer(text.size()); ++i)
        if (text[size_t(i)] == c && !InSelection(i, selStart, selLength)) return true;
    return false;
}

}  // namespace

// --- TLxTimerSpeedButton

const TMessageMap& TLxTimerSpeedButton::StaticMessageMap() {
    static const TMessageMap map{&TSpeedButton::StaticMessageMap(),
                                 {HX_ON(CM_MOUSEENTER, TLxTimerSpeedButton, CMMouseEnter),
                                  HX_ON(CM_MOUSELEAVE, TLxTimerSpeedButton, CMMouseLeave)}};
    return map;
}

TLxTimerSpeedButton::TLxTimerSpeedButton(TComponent* owner) : TSpeedButton(owner) {}
TLxTimerSpeedButton::~TLxTimerSpeedButton() = default;

void TLxTimerSpeedButton::SetShowFocus(bool value) {
    if (FShowFocus == value) return;
    FShowFocus = value;
    Invalidate();
}

void TLxTimerSpeedButton::InvalidateParent() {
    if (Parent()) Parent()->Invalidate();
}

void TLxTimerSpeedButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TSpeedButton::MouseDown(button, shift, x, y);
    if (FAutoRepeat) {
        if (!FRepeatTimer) {
            FRepeatTimer = new TTimer(this);
            FRepeatTimer->SetOnTimer(TNotifyEvent::Of<&TLxTimerSpeedButton::RepeatTimerTick>(this));
        }
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetInterval(kFirstRepeat);
        FRepeatTimer->SetEnabled(true);
    }
    InvalidateParent();
}

void TLxTimerSpeedButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TSpeedButton::MouseUp(button, shift, x, y);
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    InvalidateParent();
}

void TLxTimerSpeedButton::RepeatTimerTick(TObject*) {
    FRepeatTimer->SetInterval(kNextRepeats);
    if (FState != bsDown || !MouseCapture()) return;
    try {
        Click();
    } catch (...) {
        FRepeatTimer->SetEnabled(false);
        throw;
    }
}

void TLxTimerSpeedButton::CMMouseEnter(TMessage& message) {
    TSpeedButton::CMMouseEnter(message);
    FMouseOver = true;
    Invalidate();
}

void TLxTimerSpeedButton::CMMouseLeave(TMessage& message) {
    TSpeedButton::CMMouseLeave(message);
    FMouseOver = false;
    Invalidate();
}

void TLxTimerSpeedButton::Paint() {
    const RECT client{0, 0, Width(), Height()};
    HWND owner = Parent() ? Parent()->Handle() : nullptr;
    if (FIsWinXP && XPVSLoaded()) {
        const TXPVisualStyles& vs = XPVS();
        if (HTHEME theme = vs.OpenThemeData(owner, L"spin")) {
            static constexpr int kParts[] = {4, 3, 1, 2};  // left, right, up, down
            const int state = FState == bsDown ? 3 : FMouseOver ? 2 : 1;
            vs.DrawThemeBackground(theme, Canvas()->Handle(), kParts[FArrowKind], state, &client, nullptr);
            vs.CloseThemeData(theme);
            return;
        }
    }
    if (FArrowKind == arUp || FArrowKind == arDown) {
        TSpeedButton::Paint();
        return;
    }
    RECT r = client;
    UINT flags = FArrowKind == arLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
    if (FState == bsDown) flags |= DFCS_PUSHED;
    if (Flat()) flags |= DFCS_FLAT;
    DrawFrameControl(Canvas()->Handle(), &r, DFC_SCROLL, flags);
}

// --- TLsgSpinButton

const TMessageMap& TLsgSpinButton::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(WM_GETDLGCODE, TLsgSpinButton, WMGetDlgCode), HX_ON(WM_SETFOCUS, TLsgSpinButton, WMSetFocus),
         HX_ON(WM_KILLFOCUS, TLsgSpinButton, WMKillFocus)}};
    return map;
}

void TLsgSpinButton::Describe(TClassInfoBuilder& b) {
    b.Property("Direction", &TLsgSpinButton::Direction, &TLsgSpinButton::SetDirection).Default(spVertical);
    b.Property("FocusControl", &TLsgSpinButton::FocusControl, &TLsgSpinButton::SetFocusControl);
    b.Property("UpGlyph", &TLsgSpinButton::UpGlyph, &TLsgSpinButton::SetUpGlyph);
    b.Property("UpNumGlyphs", &TLsgSpinButton::UpNumGlyphs, &TLsgSpinButton::SetUpNumGlyphs).Default(1);
    b.Property("DownGlyph", &TLsgSpinButton::DownGlyph, &TLsgSpinButton::SetDownGlyph);
    b.Property("DownNumGlyphs", &TLsgSpinButton::DownNumGlyphs, &TLsgSpinButton::SetDownNumGlyphs).Default(1);
    b.Property("OnUpClick", &TLsgSpinButton::OnUpClick, &TLsgSpinButton::OnUpClick);
    b.Property("OnDownClick", &TLsgSpinButton::OnDownClick, &TLsgSpinButton::OnDownClick);
}

TLsgSpinButton::TLsgSpinButton(TComponent* owner) : TWinControl(owner) {
    FControlStyle = (FControlStyle & ~(Bit(csAcceptsControls) | Bit(csSetCaption))) | Bit(csOpaque);
    FUpArrow = CreateArrow(arUp);
    FDownArrow = CreateArrow(arDown);
    FKeyArrow = FUpArrow;
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    SetBounds(0, 0, 15, 25);
}

TLsgSpinButton::~TLsgSpinButton() = default;

TLxTimerSpeedButton* TLsgSpinButton::CreateArrow(TArrowKind kind) {
    auto* arrow = new TLxTimerSpeedButton(this);
    arrow->SetArrowKind(kind);
    arrow->SetAutoRepeat(true);
    arrow->SetVisible(true);
    arrow->SetEnabled(true);
    arrow->SetParent(this);
    arrow->OnClick = TNotifyEvent::Of<&TLsgSpinButton::ArrowClick>(this);
    arrow->OnMouseDown = TMouseEvent::Of<&TLsgSpinButton::ArrowMouseDown>(this);
    return arrow;
}

void TLsgSpinButton::SetUpGlyph(TBitmap* value) { SetArrowGlyph(FUpArrow, value, true); }

void TLsgSpinButton::SetDownGlyph(TBitmap* value) { SetArrowGlyph(FDownArrow, value, false); }

void TLsgSpinButton::SetFocusControl(TWinControl* value) {
    if (FFocusControl == value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TLsgSpinButton::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TLsgSpinButton::SetDirection(TSpinDirection value) {
    if (FDirection == value) return;
    FDirection = value;
    FUpArrow->SetArrowKind(value == spVertical ? arUp : arRight);
    FDownArrow->SetArrowKind(value == spVertical ? arDown : arLeft);
    RecreateWnd();
    SetWidth(value == spVertical ? 15 : 20);
}

void TLsgSpinButton::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    TWinControl::SetBounds(left, top, width, height);
    if (!InState(csLoading)) AdjustArrows(Width(), Height());
}

void TLsgSpinButton::Loaded() {
    TWinControl::Loaded();
    AdjustArrows(Width(), Height());
}

void TLsgSpinButton::AdjustArrows(Integer width, Integer height) {
    if (!FUpArrow || !FDownArrow) return;
    if (FDirection == spVertical) {
        width = std::max(width, 15);
        const Integer half = height / 2;
        FUpArrow->SetBounds(0, 0, width, half);
        FDownArrow->SetBounds(0, half - 1, width, height - half + 1);
    } else {
        width = std::max(width, 20);
        const Integer half = width / 2;
        FDownArrow->SetBounds(0, 0, half, height);
        FUpArrow->SetBounds(half + 1, 0, half, height);
    }
}

bool TLsgSpinButton::CanTakeKeyArrow() const { return TabStop() && CanFocus(); }

void TLsgSpinButton::SetKeyArrow(TLxTimerSpeedButton* arrow) {
    if (arrow == FKeyArrow || !CanTakeKeyArrow()) return;
    const bool focused = Focused();
    FKeyArrow->SetShowFocus(false);
    FKeyArrow = arrow;
    if (focused) FKeyArrow->SetShowFocus(true);
}

void TLsgSpinButton::ArrowMouseDown(TObject* sender, TMouseButton button, TShiftState, Integer, Integer) {
    if (button != mbLeft) return;
    SetKeyArrow(static_cast<TLxTimerSpeedButton*>(sender));
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused()) {
        FFocusControl->SetFocus();
    } else if (TabStop() && CanFocus() && !Focused()) {
        SetFocus();
    }
}

void TLsgSpinButton::ArrowClick(TObject* sender) {
    const TNotifyEvent& event = sender == FUpArrow ? OnUpClick : OnDownClick;
    if (event) event(this);
}

void TLsgSpinButton::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    switch (key) {
        case VK_SPACE:
            FKeyArrow->Click();
            break;
        case VK_UP:
            SetKeyArrow(FUpArrow);
            FUpArrow->Click();
            break;
        case VK_DOWN:
            SetKeyArrow(FDownArrow);
            FDownArrow->Click();
            break;
        default:
            break;
    }
}

void TLsgSpinButton::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS; }

void TLsgSpinButton::WMSetFocus(TMessage& message) {
    TWinControl::WMSetFocus(message);
    FKeyArrow->SetShowFocus(true);
}

void TLsgSpinButton::WMKillFocus(TMessage& message) {
    TWinControl::WMKillFocus(message);
    FKeyArrow->SetShowFocus(false);
}

// --- TLsgSpinEdit

void TLsgSpinEdit::Describe(TClassInfoBuilder& b) {
    using S = TLsgSpinEdit;
    b.Property("SpinType", &S::SpinType, &S::SetSpinType).Default(sptNormal);
    b.Property("Value", &S::Value, &S::SetValue);
    b.Property("FloatValue", &S::FloatValue, &S::SetFloatValue);
    b.Property("DateValue", &S::DateValue, &S::SetDateValue).Float(ftDate);
    b.Property("TimeValue", &S::TimeValue, &S::SetTimeValue).Float(ftTime);
    b.Property("MinValue", &S::MinValue, &S::SetMinValue).Default(0);
    b.Property("MaxValue", &S::MaxValue, &S::SetMaxValue).Default(100);
    b.Property("MinFloatValue", &S::MinFloatValue, &S::SetMinFloatValue);
    b.Property("MaxFloatValue", &S::MaxFloatValue, &S::SetMaxFloatValue);
    b.Property("MinDateValue", &S::MinDateValue, &S::SetMinDateValue).Float(ftDate);
    b.Property("MaxDateValue", &S::MaxDateValue, &S::SetMaxDateValue).Float(ftDate);
    b.Property("Increment", &S::Increment, &S::SetIncrement).Default(1);
    b.Property("IncrementFloat", &S::IncrementFloat, &S::SetIncrementFloat);
    b.Property("IncrementFloatPage", &S::IncrementFloatPage, &S::SetIncrementFloatPage);
    b.Property("IncrementHours", &S::IncrementHours, &S::SetIncrementHours).Default(1);
    b.Property("IncrementMinutes", &S::IncrementMinutes, &S::SetIncrementMinutes).Default(1);
    b.Property("IncrementSeconds", &S::IncrementSeconds, &S::SetIncrementSeconds).Default(1);
    b.Property("Precision", &S::Precision, &S::SetPrecision).Default(0);
    b.Property("ShowSeconds", &S::ShowSeconds, &S::SetShowSeconds).Default(1);
    b.Property("EditorEnabled", &S::EditorEnabled, &S::SetEditorEnabled).Default(1);
    b.Property("ReturnIsTab", &S::ReturnIsTab, &S::SetReturnIsTab).Default(0);
    b.Property("ExcelStyleDecimalSeparator", &S::ExcelStyleDecimalSeparator, &S::SetExcelStyleDecimalSeparator)
        .Default(0);
    b.Property("AllowEmptyValue", &S::AllowEmptyValue, &S::SetAllowEmptyValue).Default(0);
    b.Property("Direction", &S::Direction, &S::SetDirection).Default(spVertical);
    b.Property("EditAlign", &S::EditAlign, &S::SetEditAlign).Default(eaLeft);
    b.Property("SpinFlat", &S::SpinFlat, &S::SetSpinFlat).Default(0);
    b.Property("SpinTransparent", &S::SpinTransparent, &S::SetSpinTransparent).Default(0);
}

TLsgSpinEdit::TLsgSpinEdit(TComponent* owner) : TCustomMaskEdit(owner), FButton(new TLsgSpinButton(this)) {
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnUpClick = TNotifyEvent::Of<&TLsgSpinEdit::UpClick>(this);
    FButton->OnDownClick = TNotifyEvent::Of<&TLsgSpinEdit::DownClick>(this);
    SetSpinFlat(false);
    SetSpinTransparent(false);
    SetText("0");
}

TLsgSpinEdit::~TLsgSpinEdit() = default;

// --- values

Integer TLsgSpinEdit::Value() const {
    const String text = Trim(TCustomMaskEdit::Text());
    if (text.empty()) return 0;
    Integer value = 0;
    return TryStrToInt(text, value) ? value : FMinValue;
}

void TLsgSpinEdit::SetValue(Integer value) {
    SetText(IntToStr(ClampInteger(value)));
    if (!FEditorEnabled && HandleAllocated()) SelectAll();
}

double TLsgSpinEdit::FloatValue() const {
    double value = 0;
    return TryStrToFloat(TCustomMaskEdit::Text(), value) ? value : FMinFloatValue;
}

void TLsgSpinEdit::SetFloatValue(double value) {
    value = ClampFloat(value);
    SetText(FPrecision != 0 ? FloatToStrF(value, ffFixed, 15, FPrecision) : FloatToStr(value));
}

TDateTime TLsgSpinEdit::DateValue() const {
    const String text = TCustomMaskEdit::Text();
    if (text == "0" || text.empty()) return Now();
    TDateTime value = 0;
    return TryStrToDate(text, value) ? value : FMinDateValue;
}

void TLsgSpinEdit::SetDateValue(TDateTime value) {
    FDateValue = value;
    if (InState(csLoading)) return;
    const Integer caret = HandleAllocated() ? SelStart() : 0;
    SetText(DateToStr(ClampDate(value)));
    if (HandleAllocated()) SetSelStart(caret);
}

TDateTime TLsgSpinEdit::TimeValue() const {
    TDateTime value = 0;
    return TryStrToTime(TCustomMaskEdit::Text(), value) ? value : 0;
}

void TLsgSpinEdit::SetTimeValue(TDateTime value) {
    FTimeValue = value;
    if (InState(csLoading)) return;
    const Integer caret = HandleAllocated() ? SelStart() : 0;
    value = ClampDate(value);
    SetText(FShowSeconds ? TimeToStr(value) : FormatDateTime("h:nn", value));
    if (HandleAllocated()) SetSelStart(caret);
}

void TLsgSpinEdit::RewriteText() {
    switch (FSpinType) {
        case sptNormal:
            SetValue(Value());
            break;
        case sptFloat:
            SetFloatValue(FloatValue());
            break;
        case sptDate:
            SetDateValue(DateValue());
            break;
        case sptTime:
            SetTimeValue(TimeValue());
            break;
    }
}

void TLsgSpinEdit::SetSpinType(TLsgSpinType value) {
    FSpinType = value;
    RewriteText();
}

void TLsgSpinEdit::SetPrecision(Integer value) {
    FPrecision = value;
    if (FSpinType == sptFloat) SetFloatValue(FloatValue());
}

Integer TLsgSpinEdit::ClampInteger(Integer value) const {
    if (FMinValue == FMaxValue) return value;
    return std::max(FMinValue, std::min(value, FMaxValue));
}

double TLsgSpinEdit::ClampFloat(double value) const {
    if (FMinFloatValue == FMaxFloatValue) return value;
    return std::max(FMinFloatValue, std::min(value, FMaxFloatValue));
}

TDateTime TLsgSpinEdit::ClampDate(TDateTime value) const {
    if (FMinDateValue == FMaxDateValue) return value;
    return std::max(FMinDateValue, std::min(value, FMaxDateValue));
}

// --- settings

void TLsgSpinEdit::NudgeWidth() {
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TLsgSpinEdit::SetDirection(TSpinDirection value) {
    if (FButton->Direction() == value) return;
    FButton->SetDirection(value);
    NudgeWidth();
}

void TLsgSpinEdit::SetEditAlign(TEditAlign value) {
    FEditAlign = value;
    RecreateWnd();
}

void TLsgSpinEdit::SetSpinFlat(bool value) {
    FButton->UpArrow()->SetFlat(value);
    FButton->DownArrow()->SetFlat(value);
}

void TLsgSpinEdit::SetSpinTransparent(bool value) {
    FButton->UpArrow()->SetTransparent(value);
    FButton->DownArrow()->SetTransparent(value);
    NudgeWidth();
}

void TLsgSpinEdit::SetButtonState(bool isWinXP) {
    FIsWinXP = isWinXP;
    FButton->SetIsWinXP(isWinXP);
    FButton->DownArrow()->SetIsWinXP(isWinXP);
    FButton->KeyArrow()->SetIsWinXP(isWinXP);
}

// --- stepping

void TLsgSpinEdit::StepUp(bool page) { Step(1, page); }
void TLsgSpinEdit::StepDown(bool page) { Step(-1, page); }

void TLsgSpinEdit::Step(Integer direction, bool page) {
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
        case sptNormal:
            SetValue(Value() + direction * FIncrement);
            break;
        case sptFloat:
            SetFloatValue(FloatValue() + direction * (page ? FIncrementFloatPage : FIncrementFloat));
            break;
        case sptDate:
            StepDate(direction);
            break;
        case sptTime:
            StepTime(direction);
            break;
    }
}

namespace {

enum TDatePart { kDay, kMonth, kYear };

// The date's parts in the order a short date format writes them (a part the format lacks comes last).
std::array<TDatePart, 3> DatePartOrder(const String& shortDateFormat) {
    const String format = UpperCase(shortDateFormat);
    std::array<TDatePart, 3> order{kDay, kMonth, kYear};
    const char letters[] = {'D', 'M', 'Y'};
    std::stable_sort(order.begin(), order.end(),
                     [&](TDatePart a, TDatePart b) { return format.find(letters[a]) < format.find(letters[b]); });
    return order;
}

}  // namespace

void TLsgSpinEdit::StepDate(Integer direction) {
    const String text = TCustomMaskEdit::Text();
    const char separator = FormatSettings().DateSeparator;
    const Integer p1 = PosFrom(separator, text, 1);
    const Integer p2 = p1 > 0 ? PosFrom(separator, text, p1 + 1) : 0;
    const Integer caret = HandleAllocated() ? SelStart() : 0;
    const Integer field = caret < p1 ? 0 : caret < p2 ? 1 : 2;
    const TDateTime date = DateValue();
    const TDatePart part = DatePartOrder(FormatSettings().ShortDateFormat)[size_t(field)];
    switch (part) {
        case kMonth:
            SetDateValue(IncMonth(date, direction));
            break;
        case kDay:
            SetDateValue(date + direction);
            break;
        case kYear: {
            Word year, month, day;
            DecodeDate(date, year, month, day);
            SetDateValue(EncodeDate(Word(year + direction), month, day) + (date - std::floor(date)));
            break;
        }
    }
}

void TLsgSpinEdit::StepTime(Integer direction) {
    const String text = TCustomMaskEdit::Text();
    const char separator = FormatSettings().TimeSeparator;
    const Integer p1 = PosFrom(separator, text, 1);
    const Integer p2 = p1 > 0 ? PosFrom(separator, text, p1 + 1) : 0;
    const Integer caret = HandleAllocated() ? SelStart() : 0;
    TDateTime increment;
    if (caret < p1) {
        increment = EncodeTime(Word(FIncrementHours), 0, 0, 0);
    } else if (FShowSeconds && p2 > 0 && caret >= p2) {
        increment = EncodeTime(0, 0, Word(FIncrementSeconds), 0);
    } else {
        increment = EncodeTime(0, Word(FIncrementMinutes), 0, 0);
    }
    if (direction > 0) {
        SetTimeValue(TimeValue() + increment);
        return;
    }
    TDateTime t = TimeValue() + 1 - increment;
    if (t > 1) t -= 1;
    SetTimeValue(t);
}

// --- keys and characters

bool TLsgSpinEdit::AcceptsChar(char& key) {
    const Byte c = Byte(key);
    if (c == VK_BACK) return FEditorEnabled;
    const TFormatSettings& fs = FormatSettings();
    const char decimal = fs.DecimalSeparator, thousands = fs.ThousandSeparator;
    const char timeSep = fs.TimeSeparator, dateSep = fs.DateSeparator;
    const String text = TCustomMaskEdit::Text();
    const Integer selStart = HandleAllocated() ? SelStart() : 0;
    const Integer selLength = HandleAllocated() ? SelLength() : 0;

    bool accepted = key == decimal || key == thousands || key == timeSep || key == dateSep || key == '-' ||
                    (key >= '0' && key <= '9') || (c < 32 && c != VK_RETURN);
    auto separatorRefused = [&](char separator) {
        const bool sharesAKey = separator == decimal || separator == thousands || separator == '-' || separator == '+';
        return !sharesAKey || FSpinType == sptDate || FSpinType == sptTime;
    };
    if (key == timeSep && FSpinType != sptTime && separatorRefused(timeSep)) accepted = false;
    if (key == dateSep && FSpinType != sptDate && separatorRefused(dateSep)) accepted = false;
    // The minus rule is for signs; where "-" separates a date's fields it must stay typeable.
    const bool dateSeparatorMinus = FSpinType == sptDate && key == dateSep;
    if (key == '-' && !dateSeparatorMinus) {
        if (HasOutsideSelection(text, '-', selStart, selLength) || selStart != 0) accepted = false;
    }
    if (FSpinType == sptNormal && key != '-' && !(key >= '0' && key <= '9')) accepted = false;
    if (FSpinType == sptFloat && c != 27 && c != VK_RETURN) {
        if (key == thousands) accepted = false;
        if (key == decimal && HasOutsideSelection(text, decimal, selStart, selLength)) accepted = false;
        const Integer p = PosFrom(decimal, text, 1);
        if (FPrecision > 0 && p > 0 && selStart >= p && selLength == 0 && accepted &&
            Integer(text.size()) >= p + FPrecision)
            accepted = false;
    }
    if (FSpinType == sptTime && key == timeSep && std::count(text.begin(), text.end(), timeSep) >= 2) accepted = false;
    if (!FEditorEnabled && accepted && c >= 32) accepted = false;
    return accepted;
}

void TLsgSpinEdit::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_RETURN && FReturnIsTab) {
        key = VK_TAB;
        PostMessageW(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (key == VK_DELETE && !FEditorEnabled) key = 0;
    TCustomMaskEdit::KeyDown(key, shift);
}

void TLsgSpinEdit::KeyPress(char& key) {
    if (!AcceptsChar(key)) {
        key = 0;
        MessageBeep(0);
        return;
    }
    TCustomMaskEdit::KeyPress(key);
}

void TLsgSpinEdit::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN:
            switch (MsgCharCode(message)) {
                case VK_PRIOR:
                    StepUp(true);
                    return;
                case VK_NEXT:
                    StepDown(true);
                    return;
                case VK_UP:
                    StepUp(false);
                    return;
                case VK_DOWN:
                    StepDown(false);
                    return;
                default:
                    break;
            }
            break;
        case WM_CHAR: {
            const auto scanCode = (MsgKeyData(message) >> 16) & 0xFF;
            if (FExcelStyleDecimalSeparator && MsgCharCode(message) == '.' && (scanCode & 0x40))
                SetMsgCharCode(message, Byte(FormatSettings().DecimalSeparator));
            break;
        }
        case WM_PASTE:
        case WM_CUT:
            if (!FEditorEnabled || ReadOnly()) return;
            break;
        default:
            break;
    }
    TCustomMaskEdit::WndProc(message);
    if (message.Msg == WM_SIZE) Resized();
    if (message.Msg == WM_SETFONT) SetEditRect();  // a new font resets the formatting rectangle
}

// --- focus

void TLsgSpinEdit::DoEnter() {
    const bool leftDown = GetKeyState(VK_LBUTTON) < 0;
    if (AutoSelect() && (!leftDown || !FEditorEnabled)) SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TLsgSpinEdit::DoExit() {
    ClampOnExit();
    TCustomMaskEdit::DoExit();
}

void TLsgSpinEdit::ClampOnExit() {
    switch (FSpinType) {
        case sptNormal: {
            const Integer value = Value();
            if (ClampInteger(value) != value) SetValue(value);
            break;
        }
        case sptFloat: {
            const double value = FloatValue();
            if (ClampFloat(value) != value) SetFloatValue(value);
            break;
        }
        case sptDate: {
            const TDateTime value = DateValue();
            if (ClampDate(value) != value) SetDateValue(value);
            break;
        }
        case sptTime: {
            const TDateTime value = TimeValue();
            if (ClampDate(value) != value) SetTimeValue(value);
            break;
        }
    }
}

// --- window and layout

void TLsgSpinEdit::CreateParams(TCreateParams& params) {
    TCustomMaskEdit::CreateParams(params);
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    params.Style &= ~DWORD(ES_CENTER | ES_RIGHT);
    if (FEditAlign == eaRight) params.Style |= ES_RIGHT;
    if (FEditAlign == eaCenter) params.Style |= ES_CENTER;
}

void TLsgSpinEdit::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

void TLsgSpinEdit::Loaded() {
    TCustomMaskEdit::Loaded();
    if (FSpinType == sptDate) SetDateValue(FDateValue);
    if (FSpinType == sptTime) SetTimeValue(FTimeValue);
    SetSpinType(FSpinType);
}

void TLsgSpinEdit::SetEditRect() {
    if (!HandleAllocated()) return;
    const Integer inset = BorderStyle() == bsNone ? 3 : 0;
    RECT r{inset, inset, ClientWidth() - FButton->Width() - 2 - inset, ClientHeight() + 1};
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

Integer TLsgSpinEdit::MinHeight() {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW system{}, own{};
    GetTextMetricsW(dc, &system);
    HGDIOBJ previous = SelectObject(dc, Font()->Handle());
    GetTextMetricsW(dc, &own);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    const Integer i = std::min(system.tmHeight, own.tmHeight);
    Integer height = own.tmHeight + i / 4 + 2;
    if (BorderStyle() == bsSingle) height += 4 * GetSystemMetrics(SM_CYBORDER);
    return height;
}

void TLsgSpinEdit::Resized() {
    const Integer minimum = MinHeight();
    if (Height() < minimum) {
        // The window may be moving as it sizes, before its new place is noted: it keeps the place it has.
        RECT r{};
        GetWindowRect(Handle(), &r);
        SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, minimum, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const Integer k = BorderStyle() == bsSingle ? 5 : 1;
    if (Ctl3D())
        FButton->SetBounds(Width() - FButton->Width() - k, 0, FButton->Width(), Height() - k);
    else
        FButton->SetBounds(Width() - FButton->Width(), 1, FButton->Width(), Height() - 3);
    SetEditRect();
}
