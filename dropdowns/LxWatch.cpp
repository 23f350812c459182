// LxWatch.cpp - the analog watch: settings and appearance, time setting with the hand animation, mouse and
// keys, painting of the cached face and of the hands, the AM/PM roll, the style table, and the GDI+ routines.
#include "dropdowns/LxWatch.h"

#include <cmath>
#include <thread>

#include "dropdowns/LxInherited.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/GlobalMemory.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TWatchSettings)
HX_CLASS_IMPL_DESCRIBED(TWatchAppearance)
HX_COMPONENT_IMPL(TLxWatch)

namespace {

constexpr double kPi = 3.14159265358979323846;

Integer RoundInt(double value) { return Integer(Round(value)); }

void Line(TGPGraphics& g, TGPPen& pen, float x1, float y1, float x2, float y2) {
    TGPGraphicsPath path(0);
    path.AddLine(x1, y1, x2, y2);
    g.DrawPath(&pen, &path);
}

Word HourOf(TDateTime time) {
    Word h, m, s, ms;
    DecodeTime(time, h, m, s, ms);
    return h;
}

}  // namespace

// --- settings

void TWatchSettings::Describe(TClassInfoBuilder& b) {
    b.Property("Auto", &TWatchSettings::Auto, &TWatchSettings::SetAuto).Default(0);
    b.Property("TimeOffset", &TWatchSettings::TimeOffset, &TWatchSettings::SetTimeOffset).Default(0);
    b.Property("Second", &TWatchSettings::Second, &TWatchSettings::SetSecond).Default(1);
}

void TWatchSettings::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TWatchSettings*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FSecond = other->FSecond;
    FTimeOffset = other->FTimeOffset;
    SetAuto(other->FAuto);
}

void TWatchSettings::Changed() {
    if (OnChange) OnChange(this);
}

void TWatchSettings::SetAuto(bool value) {
    if (FAuto == value) return;
    FAuto = value;
    Changed();
}

void TWatchSettings::SetTimeOffset(Integer value) {
    if (FTimeOffset == value) return;
    FTimeOffset = value;
    Changed();
}

void TWatchSettings::SetSecond(bool value) {
    if (FSecond == value) return;
    FSecond = value;
    Changed();
}

// --- appearance

TWatchAppearance::TWatchAppearance()
    : FPicture(std::make_unique<TPicture>()), FHourFont(std::make_unique<TFont>()), FAMPMFont(std::make_unique<TFont>()) {
    FHourFont->SetName("Tahoma");
    FHourFont->SetSize(8);
    FAMPMFont->SetName("Tahoma");
    FAMPMFont->SetSize(10);
    FPicture->OnChange = TNotifyEvent::Of<&TWatchAppearance::Changed>(this);
}

TWatchAppearance::~TWatchAppearance() = default;

void TWatchAppearance::Describe(TClassInfoBuilder& b) {
#define HX_WATCH_VALUE_PROPERTY_(Type, Name, Initial) \
    b.Property(#Name, &TWatchAppearance::Name, &TWatchAppearance::Set##Name);
    HX_WATCH_VALUES(HX_WATCH_VALUE_PROPERTY_)
#undef HX_WATCH_VALUE_PROPERTY_
    b.Property("Picture", &TWatchAppearance::Picture, &TWatchAppearance::SetPicture);
    b.Property("HourFont", &TWatchAppearance::HourFont, &TWatchAppearance::SetHourFont);
    b.Property("AMPMFont", &TWatchAppearance::AMPMFont, &TWatchAppearance::SetAMPMFont);
    b.Property("AMPMColor", &TWatchAppearance::AMPMColor, &TWatchAppearance::AMPMColor);
    b.Property("AMPMBorderColor", &TWatchAppearance::AMPMBorderColor, &TWatchAppearance::AMPMBorderColor);
}

void TWatchAppearance::Changed(TObject*) {
    if (OnChange) OnChange(this);
}

void TWatchAppearance::SetPicture(TPicture* value) {
    FPicture->Assign(value);
    Changed(nullptr);
}

void TWatchAppearance::SetHourFont(TFont* value) {
    FHourFont->Assign(value);
    Changed(nullptr);
}

void TWatchAppearance::SetAMPMFont(TFont* value) {
    FAMPMFont->Assign(value);
    Changed(nullptr);
}

// The notification comes only through the last three values, set through their setters.
void TWatchAppearance::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TWatchAppearance*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
#define HX_WATCH_VALUE_COPY_(Type, Name, Initial) F##Name = other->F##Name;
    HX_WATCH_VALUES(HX_WATCH_VALUE_COPY_)
#undef HX_WATCH_VALUE_COPY_
    FPicture->OnChange = nullptr;
    FPicture->Assign(other->FPicture.get());
    FPicture->OnChange = TNotifyEvent::Of<&TWatchAppearance::Changed>(this);
    FHourFont->Assign(other->FHourFont.get());
    FAMPMFont->Assign(other->FAMPMFont.get());
    AMPMColor = other->AMPMColor;
    AMPMBorderColor = other->AMPMBorderColor;
    const TColor outer = FCenterPointOuterBorderColor;
    const TTickMarks marks = FTickMarks;
    const THourMarkStyle markStyle = FHourMarkStyle;
    FCenterPointOuterBorderColor = ~outer, FTickMarks = TTickMarks((marks + 1) % 4);
    FHourMarkStyle = THourMarkStyle(1 - markStyle);
    SetCenterPointOuterBorderColor(outer);
    SetTickMarks(marks);
    SetHourMarkStyle(markStyle);
}

namespace {

// Columns: AMPMBorderColor, AMPMColor, BackgroundColor, BackgroundColorTo, BorderColor, CenterPointBorderColor,
// CenterPointColor, hands, shadow, SecondPointer. Indexed by style 0 to 15; 8 has no row.
struct TWatchStyleRow {
    TColor AMPMBorder, AMPM, Background, BackgroundTo, Border, CenterBorder, Center, Hands, Shadow, Second;
};

constexpr TWatchStyleRow kWatchStyles[16] = {
    {0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, clWhite, clWhite},
    {0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, clWhite, clWhite},
    {0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, clWhite, clWhite},
    {0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080, clWhite, 0x808080},
    {0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, clWhite, 0x723708},
    {0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, clWhite, 0xF2F1F0},
    {clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clWhite, clBlack},
    {0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, clWhite, 0x7E9898},
    {},
    {0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, clWhite, 0x74706F},
    {0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, clWhite, 0xFEDF9A},
    {0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, clWhite, 0xFBD6B8},
    {0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080, clWhite, 0x808080},
    {0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, clWhite, 0xC7B29F},
    {0xD2CDC8, 0xEDE5E0, clWhite, clWhite, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0, 0xD2CDC8},
    {0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, clWhite, 0x6D6D6D},
};

}  // namespace

void ApplyWatchStyle(TWatchAppearance* a, Integer style) {
    if (!a) return;
    a->SetCenterPointOuterBorderColor(0);
    a->HourFont()->SetColor(0);
    a->AMPMFont()->SetColor(0);
    if (style < 0 || style > 15 || style == 8) return;
    const TWatchStyleRow& s = kWatchStyles[style];
    a->AMPMBorderColor = s.AMPMBorder;
    a->AMPMColor = s.AMPM;
    a->SetBackgroundColor(s.Background);
    a->SetBackgroundColorTo(s.BackgroundTo);
    a->SetBorderColor(s.Border);
    a->SetCenterPointBorderColor(s.CenterBorder);
    a->SetCenterPointColor(s.Center);
    a->SetHourColor(s.Hands);
    a->SetMinuteColor(s.Hands);
    a->SetHourPointer(s.Hands);
    a->SetMinutePointer(s.Hands);
    a->SetHourPointerShadow(s.Shadow);
    a->SetMinutePointerShadow(s.Shadow);
    a->SetSecondPointer(s.Second);
    if (style == 5) {
        a->AMPMFont()->SetColor(0xF2F1F0);
        a->HourFont()->SetColor(0xF2F1F0);
    }
}

// --- the watch

const TMessageMap& TLxWatch::StaticMessageMap() {
    static const TMessageMap map{&TCustomControl::StaticMessageMap(),
                                 {HX_ON(WM_SETCURSOR, TLxWatch, WMSetCursor),
                                  HX_ON(WM_GETDLGCODE, TLxWatch, WMGetDlgCode)}};
    return map;
}

void TLxWatch::Describe(TClassInfoBuilder& b) {
    using C = TLxWatch;
    b.Property("Animation", &C::Animation, &C::SetAnimation).Default(1);
    b.Property("AnimationFactor", &C::AnimationFactor, &C::SetAnimationFactor).Default(10);
    b.Property("Appearance", &C::Appearance, &C::SetAppearance);
    b.Property("Settings", &C::Settings, &C::SetSettings);
    b.Property("Time", &C::Time, &C::SetTime).Float(ftTime);
    b.Property("ShowAMPM", &C::ShowAMPM, &C::SetShowAMPM).Default(1);
    b.Property("ShowNumbers", &C::ShowNumbers, &C::SetShowNumbers).Default(1);
    b.Property("OnChange", &C::OnChange, &C::OnChange);
}

TLxWatch::TLxWatch(TComponent* owner)
    : TCustomControl(owner),
      FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()),
      FBackgroundCache(std::make_unique<TBitmap>()),
      FClockTimer(new TTimer(this)),
      FAnimationTimer(new TTimer(this)) {
    SetBounds(Left(), Top(), 180, 180);
    FAppearance->OnChange = TNotifyEvent::Of<&TLxWatch::AppearanceChanged>(this);
    FSettings->OnChange = TNotifyEvent::Of<&TLxWatch::SettingsChanged>(this);
    FClockTimer->SetEnabled(false);
    FClockTimer->SetInterval(100);
    FClockTimer->SetOnTimer(TNotifyEvent::Of<&TLxWatch::ClockTick>(this));
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->SetInterval(1);
    FAnimationTimer->SetOnTimer(TNotifyEvent::Of<&TLxWatch::AnimationTick>(this));
}

TLxWatch::~TLxWatch() {
    FAnimationTimer->SetEnabled(false);
    FClockTimer->SetEnabled(false);
}

TRect TLxWatch::FaceRect() const {
    const Integer W = ClientWidth(), H = ClientHeight();
    Integer S = FAppearance->Size();
    S = S <= 0 ? std::min(W, H) - 20 : std::min({S, W, H});
    const Integer left = (W - S) / 2, top = (H - S) / 2;
    return TRect{left, top, left + S, top + S};
}

POINT TLxWatch::FaceCenter() const {
    const TRect f = FaceRect();
    return POINT{f.left + (f.right - f.left) / 2, f.top + (f.bottom - f.top) / 2};
}

double TLxWatch::FaceRadius() const {
    const TRect f = FaceRect();
    return (f.right - f.left) / 2;
}

TDateTime TLxWatch::CurrentTime() const {
    if (FSettings->Auto()) return Services().Now() + FSettings->TimeOffset() / 1440.0;
    return FTime;
}

void TLxWatch::StoreTime(TDateTime value) {
    FTime = value;
    FInternalSet = true;
    SetAM(HourOf(value) < 12);
    FInternalSet = false;
}

void TLxWatch::SetTime(TDateTime value) {
    if (value == FTime) return;
    StoreTime(value);
    PaintHands();
}

void TLxWatch::SetShowAMPM(bool value) {
    if (value == FShowAMPM) return;
    FShowAMPM = value;
    Invalidate();
}

void TLxWatch::SetShowNumbers(bool value) {
    if (value == FShowNumbers) return;
    FShowNumbers = value;
    Invalidate();
}

void TLxWatch::AppearanceChanged(TObject*) { Invalidate(); }

void TLxWatch::SettingsChanged(TObject*) {
    FClockTimer->SetEnabled(FSettings->Auto());
    if (FSettings->Auto()) {
        FTime = Services().Now();
        FAMFlag = HourOf(FTime) < 12;
    }
    Invalidate();
}

void TLxWatch::ClockTick(TObject*) { PaintHands(); }

// A change that is one step of an animation is not reported; every other change, the animation's last
// included, fires OnChange.
void TLxWatch::SetHourNow(Integer hour) {
    Word h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    StoreTime(double(Trunc(FTime)) + EncodeTime(Word(hour), m, s, ms));
    PaintHands();
    if (!FInternalCall || hour == FTargetHour)
        if (OnChange) OnChange(this);
}

void TLxWatch::SetHour(Integer hour) {
    if (hour == HourOf(CurrentTime())) return;
    if (!FAnimation || FInternalCall || InState(csDesigning) || InState(csLoading)) {
        SetHourNow(hour);
        return;
    }
    FTargetHour = hour;
    FMovingHour = true;
    FAnimationTimer->SetEnabled(true);
}

void TLxWatch::SetMinuteNow(Integer minute) {
    Word h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    if (!FAnimation) FStartMinute = m;
    if (minute == 0 && FStartMinute > 30) {
        h = Word((h + 1) % 24);
        FStartMinute = 0;
    }
    StoreTime(double(Trunc(FTime)) + EncodeTime(h, Word(minute), s, ms));
    PaintHands();
    if (!FInternalCall || minute == FTargetMinute)
        if (OnChange) OnChange(this);
}

void TLxWatch::SetMinute(Integer minute) {
    if (minute >= 60) throw Exception("Invalid time");
    Word h, m, s, ms;
    DecodeTime(CurrentTime(), h, m, s, ms);
    if (minute == m) return;
    if (FAnimation && !FInternalCall && !InState(csDesigning) && !InState(csLoading)) {
        FTargetMinute = minute;
        FMovingHour = false;
        FStartMinute = m;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    SetMinuteNow(minute);
}

void TLxWatch::AnimationTick(TObject*) {
    if (InState(csDesigning) || InState(csLoading) || !FAnimation) return;
    Word h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    const Integer factor = std::max(1, FAnimationFactor);
    FInternalCall = true;
    bool over = false;
    if (FMovingHour) {
        const Integer t = FTargetHour, distance = std::abs(t - Integer(h));
        const Integer step = std::max(1, RoundInt(double(distance) / factor));
        if (distance < 1)
            over = true;
        else
            SetHourNow(Integer(h) < t ? std::min(t, h + step) : std::max(t, h - step));
    } else {
        const Integer t = FTargetMinute, current = m;
        const bool wraps = t == 0 && current > 30;
        const Integer step =
            std::max(1, RoundInt(double(wraps ? 60 - current : std::abs(t - current)) / factor));
        if (std::abs(current - t) < 1) {
            over = true;
        } else {
            Integer next = current < t || wraps ? current + step : current - step;
            if (next > 59) next = 0;
            if (!wraps && current < t) next = std::min(next, t);
            if (!wraps && current > t) next = std::max(next, t);
            SetMinuteNow(next);
        }
    }
    if (over) {
        if (FMovingHour)
            SetHour(FTargetHour);
        else
            SetMinute(FTargetMinute);
        FAnimationTimer->SetEnabled(false);
    }
    FInternalCall = false;
}

void TLxWatch::SetAM(bool value) {
    if (value == FAMFlag) return;
    FAMFlag = value;
    if (FAnimation && FShowAMPM && FAppearance->AMPMColor != clNone && !FInternalSet) RollAMPM(value);
    Invalidate();
}

void TLxWatch::HandleKey(Word key) {
    if (FSettings->Auto()) return;
    Word h, m, s, ms;
    DecodeTime(CurrentTime(), h, m, s, ms);
    auto internalHour = [this](Integer hour) {
        FInternalCall = true;
        SetHour(hour);
        FInternalCall = false;
    };
    switch (key) {
        case 'A':
        case 'a':
            if (h > 11) SetHour(h - 12);
            break;
        case 'P':
        case 'p':
            if (h < 12) SetHour(h + 12);
            break;
        case VK_PRIOR:
            if (h <= 22)
                SetHour(h + 1);
            else
                internalHour(0);
            break;
        case VK_NEXT:
            if (h > 0)
                SetHour(h - 1);
            else
                internalHour(23);
            break;
        case VK_HOME: internalHour(12); break;
        case VK_LEFT:
            if (m > 0)
                SetMinute(m - 1);
            else
                SetTime(double(Trunc(FTime)) + EncodeTime(Word((h + 23) % 24), 59, s, 0));
            break;
        case VK_RIGHT: SetMinute(m < 59 ? m + 1 : 0); break;
        case VK_END: SetMinute(0); break;
        default: break;
    }
}

// --- mouse

Integer TLxWatch::MinuteAtPoint(Integer x, Integer y) const {
    const POINT c = FaceCenter();
    const double u = std::max<Integer>(1, std::abs(c.y - y)), v = std::max<Integer>(1, std::abs(c.x - x));
    const Integer g = RoundInt(std::atan(u / v) * 180 / kPi / 6);
    Integer minute;
    if (x >= c.x && y >= c.y)
        minute = g + 15;
    else if (x < c.x && y >= c.y)
        minute = 45 - g;
    else if (x <= c.x && y < c.y)
        minute = g + 45;
    else
        minute = 15 - g;
    return minute < 0 || minute > 59 ? 0 : minute;
}

// The mark nearest the point, 12 o'clock counting as 0 whichever side of it the point lies: hour 0 in the
// morning, 12 in the afternoon.
Integer TLxWatch::HourAtPoint(Integer x, Integer y) const {
    const Integer mark = RoundInt(MinuteAtPoint(x, y) / 5.0) % 12;
    return mark + (FAMFlag ? 0 : 12);
}

void TLxWatch::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (FSettings->Auto()) return;
    if (!EllipseContains(POINT{x, y}, FaceRect())) {
        SetMinute(MinuteAtPoint(x, y));
        return;
    }
    const TRect box = AMPMRect();
    if (PtInRect(&box, POINT{x, y})) {
        if (FAnimation) SetAM(!FAMFlag);
        const Integer h = HourOf(FTime);
        FTargetHour = h < 12 ? h + 12 : h - 12;
        FInternalCall = true;
        SetHour(FTargetHour);
        FInternalCall = false;
        return;
    }
    SetHour(HourAtPoint(x, y));
}

void TLxWatch::WMSetCursor(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    if (InState(csDesigning) || !Screen) return;
    POINT p;
    GetCursorPos(&p);
    p = ScreenToClient(p);
    const TRect box = AMPMRect();
    ::SetCursor(PtInRect(&box, p) ? Screen->Cursors(crHandPoint) : Screen->Cursors(crDefault));
    message.Result = 1;
}

void TLxWatch::WMGetDlgCode(TMessage& message) { message.Result = TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0; }

// --- painting

TRect TLxWatch::AMPMRect() {
    if (!FShowAMPM) return TRect{-1, -1, -1, -1};
    Canvas()->Font()->Assign(FAppearance->AMPMFont());
    const TSize size = Canvas()->TextExtent("AM");
    const POINT c = FaceCenter();
    const Integer left = c.x - (size.cx + 8) / 2, top = c.y + RoundInt((FaceRadius() - size.cy) / 3);
    return TRect{left, top, left + size.cx + 8, top + size.cy};
}

Integer TLxWatch::MarkRadius() const { return Integer(FaceRadius()) - FAppearance->BorderWidth() / 2; }

void TLxWatch::Paint() {
    TCanvas* canvas = Canvas();
    const Integer W = ClientWidth(), H = ClientHeight();
    FBackgroundCache->SetSize(W, H);
    BitBlt(FBackgroundCache->Canvas()->Handle(), 0, 0, W, H, canvas->Handle(), 0, 0, SRCCOPY);
    {
        TGPGraphics g(FBackgroundCache->Canvas()->Handle());
        g.SetSmoothingMode(4);
        DrawBackground(g);
        DrawTickMarks(g);
    }
    DrawNumbers(FBackgroundCache->Canvas());
    {
        TGPGraphics g(FBackgroundCache->Canvas()->Handle());
        g.SetSmoothingMode(4);
        DrawAMPM(FBackgroundCache->Canvas(), g);
    }
    BitBlt(canvas->Handle(), 0, 0, W, H, FBackgroundCache->Canvas()->Handle(), 0, 0, SRCCOPY);
    TGPGraphics g(canvas->Handle());
    g.SetSmoothingMode(4);
    DrawHands(g);
}

void TLxWatch::PaintHands() {
    if (!HandleAllocated() || FBackgroundCache->Empty()) {
        Invalidate();
        return;
    }
    TBitmap frame;
    frame.Assign(FBackgroundCache.get());
    {
        TGPGraphics g(frame.Canvas()->Handle());
        g.SetSmoothingMode(4);
        DrawHands(g);
    }
    HDC dc = GetDC(Handle());
    BitBlt(dc, 0, 0, frame.Width(), frame.Height(), frame.Canvas()->Handle(), 0, 0, SRCCOPY);
    ReleaseDC(Handle(), dc);
}

void TLxWatch::DrawBackground(TGPGraphics& g) {
    const TWatchAppearance& a = *FAppearance;
    const TRect client = ClientRect();
    const POINT c = FaceCenter();
    const float R = float(FaceRadius());
    if (TGraphic* picture = a.Picture()->Graphic(); picture && !picture->Empty()) {
        DrawGraphicGDIP(&g, client, true, true, picture);
    } else {
        const TColor to = a.BackgroundColorTo() == clNone ? a.BackgroundColor() : a.BackgroundColorTo();
        const float W = float(client.right), H = float(client.bottom);
        if (a.BackgroundGradient() == wgRadial) {
            std::unique_ptr<TGPGraphicsPath> outline;
            if (a.Shape() == wsCircle) {
                outline = std::make_unique<TGPGraphicsPath>(0);
                outline->AddEllipse(c.x - R, c.y - R, 2 * R, 2 * R);
            } else {
                outline.reset(a.Shape() == wsRect ? CreateRectPath(client) : CreateRoundRectPath(client, 8));
            }
            TGPPathGradientBrush brush(outline.get());
            brush.SetCenterColor(ColorToARGB(a.BackgroundColor()));
            brush.SetCenterPoint(GPPoint(c.x, c.y));
            const TARGB surround = PackARGB(255, GetRed(to), GetGreen(to), GetBlue(to));
            Integer count = 1;
            brush.SetSurroundColors(&surround, count);
            if (a.Shape() == wsCircle)
                g.FillEllipse(&brush, c.x - R, c.y - R, 2 * R, 2 * R);
            else
                g.FillPath(&brush, outline.get());
        } else {
            TGPLinearGradientBrush brush(GPRectF(0, 0, W, H), ColorToARGB(a.BackgroundColor()), ColorToARGB(to),
                                         Integer(a.BackgroundGradient()));
            if (a.Shape() == wsCircle)
                g.FillEllipse(&brush, c.x - R, c.y - R, 2 * R, 2 * R);
            else if (a.Shape() == wsRect)
                g.FillRectangle(&brush, 0, 0, W, H);
            else
                FillRoundRect(&g, &brush, 0, 0, client.right, client.bottom, 8);
        }
    }
    if (a.BorderWidth() < 1) return;
    TGPPen pen(ColorToARGB(a.BorderColor()), float(a.BorderWidth()));
    if (a.Shape() == wsCircle)
        g.DrawEllipse(&pen, c.x - R, c.y - R, 2 * R, 2 * R);
    else if (a.Shape() == wsRect)
        g.DrawRectangle(&pen, 0, 0, float(client.right - 1), float(client.bottom - 1));
    else
        DrawRoundRect(&g, &pen, 0, 0, client.right - 1, client.bottom - 1, 8);
}

void TLxWatch::DrawTickMarks(TGPGraphics& g) {
    const TWatchAppearance& a = *FAppearance;
    if (a.TickMarks() == tmNone) return;
    const POINT c = FaceCenter();
    const double r = MarkRadius();
    auto mark = [&](TGPPen& pen, Integer position, double inner, float dx, float dy) {
        const double angle = position * 6 * kPi / 180;
        Line(g, pen, float(c.x + std::sin(angle) * inner) + dx, float(c.y - std::cos(angle) * inner) + dy,
             float(c.x + std::sin(angle) * r) + dx, float(c.y - std::cos(angle) * r) + dy);
    };
    TGPPen hourPen(ColorToARGB(a.HourColor()), float(a.HourMarkWidth()));
    const double hourInner = a.HourMarkLength() > 0 ? r - a.HourMarkLength() : r * 0.9;
    for (Integer hour = 0; hour < 12; ++hour) {
        const bool quarter = hour % 3 == 0;
        if (!quarter && a.TickMarks() != tmAll && a.TickMarks() != tmHours) continue;
        if (quarter && a.HourMarkStyle() == hmsQuartDblLine) {
            const bool vertical = hour % 6 == 0;  // 12 and 6 o'clock
            mark(hourPen, hour * 5, hourInner, vertical ? -2.f : 0.f, vertical ? 0.f : -2.f);
            mark(hourPen, hour * 5, hourInner, vertical ? 2.f : 0.f, vertical ? 0.f : 2.f);
        } else {
            mark(hourPen, hour * 5, hourInner, 0, 0);
        }
    }
    if (a.TickMarks() != tmAll) return;
    TGPPen minutePen(ColorToARGB(a.MinuteColor()), float(a.MinuteMarkWidth()));
    const double minuteInner = a.MinuteMarkLength() > 0 ? r - a.MinuteMarkLength() : r * 0.95;
    for (Integer minute = 0; minute < 60; ++minute)
        if (minute % 5 != 0) mark(minutePen, minute, minuteInner, 0, 0);
}

void TLxWatch::DrawNumbers(TCanvas* canvas) {
    const TWatchAppearance& a = *FAppearance;
    if (!FShowNumbers || !canvas || a.TickMarks() == tmNone || a.TickMarks() == tmHours) return;
    const POINT c = FaceCenter();
    const Integer r = MarkRadius();
    const Integer b = a.HourMarkLength() > 0 ? a.HourMarkLength() : RoundInt(r * 0.1) + 2;
    const Integer rho0 = r - 2 * b - 2, f = b / 2;
    canvas->Font()->Assign(a.HourFont());
    canvas->Brush()->SetStyle(bsClear);
    for (Integer n = 1; n <= 12; ++n) {
        if (a.TickMarks() == tmQuartHours && n % 3 != 0) continue;
        const String text = IntToStr(n);
        const TSize size = canvas->TextExtent(text);
        const Integer k = n == 10 ? RoundInt(size.cy * 0.2) : n == 11 ? RoundInt(size.cy * 0.15) : 0;
        const double rho = rho0 - k + f, angle = n * 30 * kPi / 180;
        const Integer px = c.x + 1 + RoundInt(std::sin(angle) * rho), py = c.y + 1 - RoundInt(std::cos(angle) * rho);
        canvas->TextOut(px - size.cx / 2 - 1, py - size.cy / 2 - 1, text);
    }
}

void TLxWatch::DrawAMPMFrame(TGPGraphics& g, const TRect& box) {
    const TWatchAppearance& a = *FAppearance;
    TGPPen pen(ColorToARGB(a.AMPMBorderColor), 1);
    if (a.AMPMFrame() == apRect)
        g.DrawRectangle(&pen, float(box.left), float(box.top), float(box.right - box.left - 1),
                        float(box.bottom - box.top - 1));
    else
        DrawRoundRect(&g, &pen, box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1, 2);
}

void TLxWatch::DrawAMPM(TCanvas* canvas, TGPGraphics& g) {
    if (!FShowAMPM || !canvas) return;
    const TWatchAppearance& a = *FAppearance;
    const TRect box = AMPMRect();
    if (a.AMPMColor != clNone) {
        TGPSolidBrush brush(ColorToARGB(a.AMPMColor));
        if (a.AMPMFrame() == apRect)
            g.FillRectangle(&brush, float(box.left), float(box.top), float(box.right - box.left),
                            float(box.bottom - box.top));
        else
            FillRoundRect(&g, &brush, box.left, box.top, box.right - box.left, box.bottom - box.top, 2);
    }
    if (a.AMPMBorderColor != clNone) DrawAMPMFrame(g, box);
    DrawGDIPText(canvas, &g, 2, 1, true, true, a.AMPMFont(), FAMFlag ? "AM" : "PM", box);
}

// The box's text slides from the old state to the new one, a pixel per frame, 10 ms apart.
void TLxWatch::RollAMPM(bool toAM) {
    if (!HandleAllocated() || FBackgroundCache->Empty()) return;
    TRect box = AMPMRect();
    InflateRect(&box, -1, -1);
    const Integer w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0) return;
    TBitmap strip;
    strip.SetSize(w, 2 * h);
    strip.Canvas()->Brush()->SetColor(FAppearance->AMPMColor);
    strip.Canvas()->FillRect(TRect{0, 0, w, 2 * h});
    {
        TGPGraphics g(strip.Canvas()->Handle());
        DrawGDIPText(strip.Canvas(), &g, 2, 1, true, true, FAppearance->AMPMFont(), "AM", TRect{0, 0, w, h});
        DrawGDIPText(strip.Canvas(), &g, 2, 1, true, true, FAppearance->AMPMFont(), "PM", TRect{0, h, w, 2 * h});
    }
    for (Integer step = 1; step <= h; ++step) {
        const Integer offset = toAM ? h - step : step;
        TBitmap frame;
        frame.Assign(FBackgroundCache.get());
        BitBlt(frame.Canvas()->Handle(), box.left, box.top, w, h, strip.Canvas()->Handle(), 0, offset, SRCCOPY);
        {
            TGPGraphics g(frame.Canvas()->Handle());
            g.SetSmoothingMode(4);
            if (FAppearance->AMPMBorderColor != clNone) DrawAMPMFrame(g, AMPMRect());
            DrawHands(g);
        }
        HDC dc = GetDC(Handle());
        BitBlt(dc, 0, 0, frame.Width(), frame.Height(), frame.Canvas()->Handle(), 0, 0, SRCCOPY);
        ReleaseDC(Handle(), dc);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TLxWatch::DrawHands(TGPGraphics& g) {
    const TWatchAppearance& a = *FAppearance;
    Word h, m, s, ms;
    DecodeTime(CurrentTime(), h, m, s, ms);
    if (FSettings->Auto()) FAMFlag = h < 12;
    const POINT c = FaceCenter();
    const double R = FaceRadius();
    const double hourAngle = ((h % 12) * 30 + m / 12.0 * 6) * kPi / 180, minuteAngle = m * 6 * kPi / 180;
    auto at = [&](double angle, double distance, float& x, float& y) {
        x = float(c.x + std::sin(angle) * distance);
        y = float(c.y - std::cos(angle) * distance);
    };
    auto handLine = [&](TColor color, float width, double angle, double behind, double ahead, float dx, float dy,
                        Integer alpha) {
        TGPPen pen(alpha < 255 ? ColorToARGB(color, alpha) : ColorToARGB(color), width);
        float x1, y1, x2, y2;
        at(angle, -behind * R, x1, y1);
        at(angle, ahead * R, x2, y2);
        Line(g, pen, x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    };
    auto pointer = [&](TColor color, double angle, double tip, float dx, float dy, Integer alpha) {
        GPFloatPoint points[4];
        at(angle, -0.1 * R, points[0].X, points[0].Y);
        at(angle - kPi / 2, 0.05 * R, points[1].X, points[1].Y);
        at(angle, tip * R, points[2].X, points[2].Y);
        at(angle + kPi / 2, 0.05 * R, points[3].X, points[3].Y);
        for (GPFloatPoint& p : points) p.X += dx, p.Y += dy;
        TGPGraphicsPath path(0);
        path.AddPolygon(points, 4);
        TGPSolidBrush brush(alpha < 255 ? ColorToARGB(color, alpha) : ColorToARGB(color));
        g.FillPath(&brush, &path);
    };
    const bool lines = a.PointerStyle() == psLine, pointers = a.PointerStyle() == psPointer;
    if (lines) {
        if (a.HourPointerShadow() != clNone)
            handLine(a.HourPointerShadow(), a.HourPointerSize(), hourAngle, 0.1, 0.46, -1, 3, 80);
        if (a.MinutePointerShadow() != clNone)
            handLine(a.MinutePointerShadow(), a.MinutePointerSize(), minuteAngle, 0.1, 0.65, 0, 3, 80);
        handLine(a.HourPointer(), a.HourPointerSize(), hourAngle, 0.1, 0.5, 0, 0, 255);
        handLine(a.MinutePointer(), a.MinutePointerSize(), minuteAngle, 0.1, 0.7, 0, 0, 255);
    } else if (pointers) {
        if (a.HourPointerShadow() != clNone) pointer(a.HourPointerShadow(), hourAngle, 0.5, 1, 3, 80);
        if (a.MinutePointerShadow() != clNone) pointer(a.MinutePointerShadow(), minuteAngle, 0.7, 1, 3, 80);
        pointer(a.HourPointer(), hourAngle, 0.5, 0, 0, 255);
        pointer(a.MinutePointer(), minuteAngle, 0.7, 0, 0, 255);
    }
    if ((lines || pointers) && FSettings->Auto() && FSettings->Second())
        handLine(a.SecondPointer(), a.SecondPointerSize(), s * 6 * kPi / 180, 0.2, 0.9, 0, 0, 255);
    const Integer S = a.CenterPointSize();
    if (S <= 0) return;
    const float half = S / 2.f;
    if (a.CenterPointColor() != clNone) {
        TGPSolidBrush brush(ColorToARGB(a.CenterPointColor()));
        g.FillEllipse(&brush, c.x - half, c.y - half, float(S), float(S));
    }
    Integer outer = 0;
    if (a.CenterPointOuterBorderColor() != clNone) {
        outer = RoundInt(S * 0.2);
        TGPPen pen(ColorToARGB(a.CenterPointOuterBorderColor()), float(outer));
        g.DrawEllipse(&pen, c.x - half, c.y - half, float(S), float(S));
    }
    if (a.CenterPointBorderColor() != clNone) {
        const float d = float(S - outer);
        TGPPen pen(ColorToARGB(a.CenterPointBorderColor()), float(RoundInt(S * 0.1)));
        g.DrawEllipse(&pen, c.x - d / 2, c.y - d / 2, d, d);
    }
}

// --- GDI+ routines

TGPGraphicsPath* CreateRoundRectPath(const TRect& rect, Integer radius) {
    auto* path = new TGPGraphicsPath(0);
    const float x = float(rect.left), y = float(rect.top), w = float(rect.right), h = float(rect.bottom);
    const float d = float(2 * radius), r = float(radius);
    path->AddLine(x + r, y, x + w - r, y);
    path->AddArc(x + w - d, y, d, d, 270, 90);
    path->AddLine(x + w, y + r, x + w, y + h - r);
    path->AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path->AddLine(x + w - r, y + h, x + r, y + h);
    path->AddArc(x, y + h - d, d, d, 90, 90);
    path->AddLine(x, y + h - r, x, y + r);
    path->AddArc(x, y, d, d, 180, 90);
    path->CloseFigure();
    return path;
}

TGPGraphicsPath* CreateRectPath(const TRect& rect) {
    auto* path = new TGPGraphicsPath(0);
    const float x = float(rect.left), y = float(rect.top), w = float(rect.right), h = float(rect.bottom);
    path->AddLine(x, y, x + w, y);
    path->AddLine(x + w, y, x + w, y + h);
    path->AddLine(x + w, y + h, x, y + h);
    path->CloseFigure();
    return path;
}

void DrawRoundRect(TGPGraphics* g, TGPPen* pen, Integer x, Integer y, Integer width, Integer height, Integer radius) {
    std::unique_ptr<TGPGraphicsPath> path(CreateRoundRectPath(TRect{x, y, width, height}, radius));
    g->DrawPath(pen, path.get());
}

void FillRoundRect(TGPGraphics* g, TGPBrush* brush, Integer x, Integer y, Integer width, Integer height, Integer radius) {
    std::unique_ptr<TGPGraphicsPath> path(CreateRoundRectPath(TRect{x, y, width, height}, radius));
    g->FillPath(brush, path.get());
}

TRect DrawGDIPText(TCanvas* canvas,
                   TGPGraphics* graphics,
                   Integer alignment,
                   Integer renderingMode,
                   bool draw,
                   bool enabled,
                   TFont* font,
                   const String& text,
                   const TRect& rect) {
    if (!graphics || !canvas || text.empty()) return TRect{};
    if (renderingMode == 0) {
        const std::wstring wide = ToWin(text);
        RECT measured = rect;
        canvas->Font()->Assign(font);
        DrawTextW(canvas->Handle(), wide.c_str(), int(wide.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
        if (draw) {
            RECT area = rect;
            const UINT align = alignment == 1 ? DT_RIGHT : alignment == 2 ? DT_CENTER : DT_LEFT;
            SetBkMode(canvas->Handle(), TRANSPARENT);
            DrawTextW(canvas->Handle(), wide.c_str(), int(wide.size()), &area, DT_SINGLELINE | DT_VCENTER | align);
        }
        return measured;
    }
    const std::wstring name = ToWin(font->Name());
    auto family = std::make_unique<TGPFontFamily>(WideString(name.begin(), name.end()), nullptr);
    if (family->LastStatus() == 14 || family->LastStatus() == 15)
        family = std::make_unique<TGPFontFamily>(WideString(u"Arial"), nullptr);
    Integer style = 0;
    if (font->Style() & FontStyle(fsBold)) style |= 1;
    if (font->Style() & FontStyle(fsItalic)) style |= 2;
    if (font->Style() & FontStyle(fsUnderline)) style |= 4;
    TGPFont gpFont(family.get(), float(font->Size()), style, 3);
    TGPStringFormat format(0, 0);
    format.SetAlignment(alignment == 1 ? 2 : alignment == 2 ? 1 : 0);
    format.SetLineAlignment(0);
    format.SetHotkeyPrefix(1);
    format.SetTrimming(0);
    graphics->SetTextRenderingHint(renderingMode == 1 ? 5 : 4);
    const std::wstring wide = ToWin(text);
    const GPFloatRect layout = GPRectF(float(rect.left), float(rect.top), float(rect.right - rect.left),
                                       float(rect.bottom - rect.top));
    GPFloatRect bounds{};
    graphics->MeasureString(wide.c_str(), Integer(wide.size()), &gpFont, layout, &format, bounds, nullptr, nullptr);
    if (draw) {
        TGPSolidBrush brush(enabled ? ColorToARGB(font->Color()) : ColorToARGB(clGray));
        graphics->DrawStringW(WideString(wide.begin(), wide.end()), -1, &gpFont, layout, &format, &brush);
    }
    return TRect{Integer(bounds.X), Integer(bounds.Y), Integer(bounds.X + bounds.Width),
                 Integer(bounds.Y + bounds.Height)};
}

void DrawGraphicGDIP(TGPGraphics* graphics, const TRect& rect, bool transparent, bool stretch, TGraphic* graphic) {
    if (!graphics || !graphic) return;
    TMemoryStream data;
    graphic->SaveToStream(&data);
    HGLOBAL block = GlobalCopyOf(data.Memory(), size_t(data.Size()));
    if (!block) throw Exception("Could not allocate memory for image");
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        throw Exception("Could not allocate memory for image");
    }
    TGPImage image(stream, false);
    const float width = float(rect.right - rect.left), height = float(rect.bottom - rect.top);
    if (transparent && image.GetFormat() != imfPNG) {
        TGPBitmap bitmap(stream, false);
        TARGB key = 0;
        bitmap.GetPixel(0, 0, key);
        key |= 0xFF000000u;
        TGPImageAttributes attributes;
        attributes.SetColorKey(key, key, 0);
        const float w = stretch ? width : float(image.GetWidth()), h = stretch ? height : float(image.GetHeight());
        graphics->DrawImageRect(&image, GPRectF(float(rect.left), float(rect.top), w, h), 0, 0,
                                float(image.GetWidth()), float(image.GetHeight()), 2, &attributes, nullptr, nullptr);
    } else {
        graphics->DrawImage(&image, rect.left, rect.top);
    }
    stream->Release();
}

bool EllipseContains(POINT point, const TRect& rect) {
    HRGN region = CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom);
    const bool inside = PtInRegion(region, point.x, point.y);
    DeleteObject(region);
    return inside;
}
