// ScrollBar.cpp - TScrollBar: the range checks, the window's scroll information, the scroll codes.
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"

HX_COMPONENT_IMPL(TScrollBar)

namespace {

[[noreturn]] void RangeError() { throw EInvalidOperation("Scrollbar property out of range"); }

}  // namespace

const TMessageMap& TScrollBar::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(),
                                 {HX_ON(CN_HSCROLL, TScrollBar, CNScroll), HX_ON(CN_VSCROLL, TScrollBar, CNScroll),
                                  HX_ON(CN_CTLCOLORSCROLLBAR, TScrollBar, CNCtlColor)}};
    return map;
}

void TScrollBar::Describe(TClassInfoBuilder& b) {
    b.Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind).Default(sbHorizontal);
    b.Property("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
    b.Property("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
    b.Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize).Default(0);
    b.Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
    b.Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
    b.Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
    b.Property("OnChange", &TScrollBar::OnChange, &TScrollBar::OnChange);
    b.Property("OnScroll", &TScrollBar::OnScroll, &TScrollBar::OnScroll);
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
    FWidth = 121;
    FHeight = GetSystemMetrics(SM_CYHSCROLL);
    FTabStop = true;
    FControlStyle = Bit(csFramed) | Bit(csOpaque);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"SCROLLBAR");
    params.Style |= FKind == sbHorizontal ? SBS_HORZ : SBS_VERT;
}

void TScrollBar::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateWindow();
}

void TScrollBar::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TScrollBar::UpdateWindow() {
    if (!FHandle) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = FMin;
    info.nMax = FMax;
    info.nPage = static_cast<UINT>(FPageSize);
    info.nPos = FPosition;
    SetScrollInfo(FHandle, SB_CTL, &info, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind value) {
    if (FKind == value) return;
    FKind = value;
    if (!InState(csLoading)) SetBounds(FLeft, FTop, FHeight, FWidth);
    RecreateWnd();
}

void TScrollBar::CheckRange(Integer min, Integer max, Integer pageSize) {
    if (max < min || pageSize < 0 || pageSize > max - min + 1) RangeError();
}

// The system shows no position past the start of the last page.
Integer TScrollBar::ClampedPosition(Integer position) const {
    return std::clamp(position, FMin, FPageSize > 0 ? FMax - FPageSize + 1 : FMax);
}

// While a form is read, the values arrive one by one and may pass through inconsistent states; they are
// checked together once reading ends.
void TScrollBar::SetParams(Integer position, Integer min, Integer max) {
    if (!InState(csLoading)) CheckRange(min, max, FPageSize);
    FMin = min;
    FMax = max;
    if (InState(csLoading)) {
        FPosition = position;
        return;
    }
    position = ClampedPosition(position);
    const bool moved = position != FPosition;
    FPosition = position;
    UpdateWindow();
    if (moved) Change();
}

void TScrollBar::SetPageSize(Integer value) {
    if (!InState(csLoading)) CheckRange(FMin, FMax, value);
    FPageSize = value;
    if (!InState(csLoading)) SetParams(FPosition, FMin, FMax);
}

void TScrollBar::Loaded() {
    TWinControl::Loaded();
    CheckRange(FMin, FMax, FPageSize);
    FPosition = ClampedPosition(FPosition);
    UpdateWindow();
}

void TScrollBar::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode scrollCode, Integer& scrollPos) {
    if (OnScroll) OnScroll(this, scrollCode, scrollPos);
}

void TScrollBar::CNScroll(TMessage& message) {
    const auto code = static_cast<TScrollCode>(std::min<Integer>(LOWORD(message.WParam), scEndScroll));
    Integer position = FPosition;
    switch (code) {
        case scLineUp:
            position -= FSmallChange;
            break;
        case scLineDown:
            position += FSmallChange;
            break;
        case scPageUp:
            position -= FLargeChange;
            break;
        case scPageDown:
            position += FLargeChange;
            break;
        case scPosition:
        case scTrack: {
            // The 16-bit position of the message would cut large ranges short.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(FHandle, SB_CTL, &info);
            position = info.nTrackPos;
            break;
        }
        case scTop:
            position = FMin;
            break;
        case scBottom:
            position = FMax;
            break;
        case scEndScroll:
            break;
    }
    Scroll(code, position);
    SetPosition(position);
}

void TScrollBar::CNCtlColor(TMessage& message) { FColorBrush.Answer(this, message); }
