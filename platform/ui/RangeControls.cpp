// RangeControls.cpp - TProgressBar, TTrackBar and TUpDown over the system's progress, track-bar and
// up-down classes. Style switches take effect by making the window again.
#include "platform/ui/RangeControls.h"

#include <algorithm>

HX_COMPONENT_IMPL(TProgressBar)
HX_COMPONENT_IMPL(TTrackBar)
HX_COMPONENT_IMPL(TUpDown)

namespace {

// The system controls track the mouse themselves.
constexpr TControlStyle kSystemMouse = ~Bit(csCaptureMouse);

// While a form is read the limits may come after the position: it is kept as read until Loaded.
Integer InRange(const TComponent* control, Integer value, Integer min, Integer max) {
    if (control->InState(csLoading) || min > max) return value;
    return std::clamp(value, min, max);
}

}  // namespace

// --- TProgressBar

void TProgressBar::Describe(TClassInfoBuilder& b) {
    b.Property("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
    b.Property("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
    b.Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
    b.Property("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
    b.Property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).Default(Int64(pbHorizontal));
    b.Property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(0);
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    FControlStyle &= kSystemMouse;
    FWidth = 150;
    FHeight = 16;
}

void TProgressBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, PROGRESS_CLASSW);
    if (FOrientation == pbVertical) params.Style |= PBS_VERTICAL;
    if (FSmooth) params.Style |= PBS_SMOOTH;
}

void TProgressBar::CreateWnd() {
    TWinControl::CreateWnd();
    Perform(PBM_SETRANGE32, static_cast<uintptr_t>(FMin), FMax);
    Perform(PBM_SETSTEP, static_cast<uintptr_t>(FStep));
    Perform(PBM_SETPOS, static_cast<uintptr_t>(FPosition));
}

void TProgressBar::Loaded() {
    TWinControl::Loaded();
    SetParams(FPosition, FMin, FMax);
}

void TProgressBar::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

Integer TProgressBar::Position() const {
    if (!HandleAllocated()) return FPosition;
    return static_cast<Integer>(const_cast<TProgressBar*>(this)->Perform(PBM_GETPOS));
}

void TProgressBar::SetParams(Integer position, Integer min, Integer max) {
    FMin = min;
    FMax = max;
    FPosition = InRange(this, position, min, max);
    if (!HandleAllocated()) return;
    Perform(PBM_SETRANGE32, static_cast<uintptr_t>(FMin), FMax);
    Perform(PBM_SETPOS, static_cast<uintptr_t>(FPosition));
}

void TProgressBar::SetStep(Integer value) {
    FStep = value;
    if (HandleAllocated()) Perform(PBM_SETSTEP, static_cast<uintptr_t>(value));
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    RecreateWnd();
}

void TProgressBar::SetSmooth(bool value) {
    if (FSmooth == value) return;
    FSmooth = value;
    RecreateWnd();
}

void TProgressBar::StepIt() {
    if (HandleAllocated()) {
        Perform(PBM_STEPIT);
        FPosition = Position();
        return;
    }
    FPosition += FStep;
    if (FMax > FMin && (FPosition > FMax || FPosition < FMin))
        FPosition = FMin + ((FPosition - FMin) % (FMax - FMin) + (FMax - FMin)) % (FMax - FMin);
}

void TProgressBar::StepBy(Integer delta) { SetPosition(Position() + delta); }

// --- TTrackBar

const TMessageMap& TTrackBar::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(),
                                 {HX_ON(CN_HSCROLL, TTrackBar, CNScroll), HX_ON(CN_VSCROLL, TTrackBar, CNScroll)}};
    return map;
}

void TTrackBar::Describe(TClassInfoBuilder& b) {
    b.Property("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
    b.Property("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
    b.Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
    b.Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
    b.Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
    b.Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
    b.Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
    b.Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
    b.Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
    b.Property("OnChange", &TTrackBar::OnChange, &TTrackBar::OnChange);
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    FControlStyle &= kSystemMouse;
    FTabStop = true;
    FWidth = 150;
    FHeight = 45;
}

void TTrackBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, TRACKBAR_CLASSW);
    params.Style |= FOrientation == trVertical ? TBS_VERT : TBS_HORZ;
    if (FTickStyle == tsNone) params.Style |= TBS_NOTICKS;
    if (FTickStyle == tsAuto) params.Style |= TBS_AUTOTICKS;
    if (FTickMarks == tmTopLeft) params.Style |= FOrientation == trVertical ? TBS_LEFT : TBS_TOP;
    if (FTickMarks == tmBoth) params.Style |= TBS_BOTH;
}

void TTrackBar::CreateWnd() {
    TWinControl::CreateWnd();
    SendRange();
    Perform(TBM_SETPAGESIZE, 0, FPageSize);
    Perform(TBM_SETLINESIZE, 0, FLineSize);
    Perform(TBM_SETTICFREQ, static_cast<uintptr_t>(FFrequency));
    for (Integer tick : FTicks)
        Perform(TBM_SETTIC, 0, tick);
    Perform(TBM_SETPOS, TRUE, FPosition);
}

// A position read before its limits is placed now, without an OnChange: nobody moved it.
void TTrackBar::Loaded() {
    TWinControl::Loaded();
    FPosition = InRange(this, FPosition, FMin, FMax);
    if (HandleAllocated()) Perform(TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TTrackBar::SendRange() {
    Perform(TBM_SETRANGEMIN, FALSE, FMin);
    Perform(TBM_SETRANGEMAX, TRUE, FMax);
}

Integer TTrackBar::Position() const {
    if (!HandleAllocated()) return FPosition;
    return static_cast<Integer>(const_cast<TTrackBar*>(this)->Perform(TBM_GETPOS));
}

void TTrackBar::SetMin(Integer value) {
    FMin = value;
    if (HandleAllocated()) SendRange();
    SetPosition(FPosition);
}

void TTrackBar::SetMax(Integer value) {
    FMax = value;
    if (HandleAllocated()) SendRange();
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(Integer value) {
    const Integer position = InRange(this, value, FMin, FMax);
    if (HandleAllocated()) Perform(TBM_SETPOS, TRUE, position);
    if (position == FPosition) return;
    FPosition = position;
    if (!InState(csLoading)) Changed();
}

void TTrackBar::SetPageSize(Integer value) {
    FPageSize = value;
    if (HandleAllocated()) Perform(TBM_SETPAGESIZE, 0, value);
}

void TTrackBar::SetLineSize(Integer value) {
    FLineSize = value;
    if (HandleAllocated()) Perform(TBM_SETLINESIZE, 0, value);
}

void TTrackBar::SetFrequency(Integer value) {
    FFrequency = value;
    if (HandleAllocated()) Perform(TBM_SETTICFREQ, static_cast<uintptr_t>(value));
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    RecreateWnd();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    if (FTickStyle == value) return;
    FTickStyle = value;
    RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark value) {
    if (FTickMarks == value) return;
    FTickMarks = value;
    RecreateWnd();
}

void TTrackBar::SetTick(Integer value) {
    FTicks.push_back(value);
    if (HandleAllocated()) Perform(TBM_SETTIC, 0, value);
}

void TTrackBar::Changed() {
    if (OnChange) OnChange(this);
}

void TTrackBar::PositionFromWindow() {
    const Integer position = Position();
    if (position == FPosition) return;
    FPosition = position;
    Changed();
}

void TTrackBar::CNScroll(TMessage&) { PositionFromWindow(); }

// --- TUpDown

const TMessageMap& TUpDown::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(),
                                 {HX_ON(CN_NOTIFY, TUpDown, CNNotify), HX_ON(CN_HSCROLL, TUpDown, CNScroll),
                                  HX_ON(CN_VSCROLL, TUpDown, CNScroll)}};
    return map;
}

void TUpDown::Describe(TClassInfoBuilder& b) {
    b.Property("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
    b.Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
    b.Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
    b.Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
    b.Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
    b.Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(udVertical);
    b.Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(0);
    b.Property("OnClick", &TUpDown::OnClick, &TUpDown::OnClick);
    b.Property("OnChanging", &TUpDown::OnChanging, &TUpDown::OnChanging);
}

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
    FControlStyle &= kSystemMouse & ~Bit(csClickEvents);
    FWidth = 17;
    FHeight = 25;
}

TUpDown::~TUpDown() { SetAssociate(nullptr); }

void TUpDown::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, UPDOWN_CLASSW);
    params.Style |= UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    if (FOrientation == udHorizontal) params.Style |= UDS_HORZ;
    if (FWrap) params.Style |= UDS_WRAP;
}

void TUpDown::CreateWnd() {
    TWinControl::CreateWnd();
    Perform(UDM_SETRANGE32, static_cast<uintptr_t>(FMin), FMax);
    UDACCEL accel{0, static_cast<UINT>(FIncrement)};
    Perform(UDM_SETACCEL, 1, reinterpret_cast<intptr_t>(&accel));
    SendBuddy();
    Perform(UDM_SETPOS32, 0, FPosition);
}

void TUpDown::Loaded() {
    TWinControl::Loaded();
    SetPosition(FPosition);
}

void TUpDown::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TUpDown::SendBuddy() {
    if (!HandleAllocated()) return;
    const HWND buddy = FAssociate && FAssociate->Parent() ? FAssociate->Handle() : nullptr;
    Perform(UDM_SETBUDDY, reinterpret_cast<uintptr_t>(buddy));
    if (buddy) Perform(UDM_SETPOS32, 0, FPosition);
}

void TUpDown::SetAssociate(TWinControl* value) {
    if (FAssociate == value) return;
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
    FAssociate = value;
    if (value) value->FreeNotification(this);
    SendBuddy();
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FAssociate) {
        FAssociate = nullptr;
        if (HandleAllocated()) Perform(UDM_SETBUDDY, 0);
    }
}

SmallInt TUpDown::Position() const {
    if (!HandleAllocated()) return FPosition;
    return static_cast<SmallInt>(const_cast<TUpDown*>(this)->Perform(UDM_GETPOS32));
}

void TUpDown::SetMin(SmallInt value) {
    FMin = value;
    if (HandleAllocated()) Perform(UDM_SETRANGE32, static_cast<uintptr_t>(FMin), FMax);
}

void TUpDown::SetMax(SmallInt value) {
    FMax = value;
    if (HandleAllocated()) Perform(UDM_SETRANGE32, static_cast<uintptr_t>(FMin), FMax);
}

void TUpDown::SetPosition(SmallInt value) {
    const auto [low, high] = std::minmax(FMin, FMax);
    FPosition = static_cast<SmallInt>(InRange(this, value, low, high));
    if (HandleAllocated()) Perform(UDM_SETPOS32, 0, FPosition);
}

void TUpDown::SetIncrement(Integer value) {
    FIncrement = value;
    if (!HandleAllocated()) return;
    UDACCEL accel{0, static_cast<UINT>(value)};
    Perform(UDM_SETACCEL, 1, reinterpret_cast<intptr_t>(&accel));
}

void TUpDown::SetOrientation(TUDOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    RecreateWnd();
}

void TUpDown::SetWrap(bool value) {
    if (FWrap == value) return;
    FWrap = value;
    RecreateWnd();
}

// UDN_DELTAPOS comes before the step: a non-zero answer refuses it.
void TUpDown::CNNotify(TMessage& message) {
    if (MsgNotify(message)->code != UDN_DELTAPOS) return;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    FLastDelta = allow ? MsgNotify<NMUPDOWN>(message)->iDelta : 0;
    message.Result = allow ? 0 : 1;
}

void TUpDown::CNScroll(TMessage& message) {
    // The system reports a refused step as well; it was no click.
    if (LOWORD(message.WParam) != SB_THUMBPOSITION || FLastDelta == 0) return;
    FPosition = Position();
    // The step's direction, not the positions: a wrapped step up lands below where it started.
    if (OnClick) OnClick(this, FLastDelta >= 0 ? btNext : btPrev);
}
