// ScrollingWinControl.cpp - TControlScrollBar (range, position and the system bar), TScrollingWinControl
// (the automatic range, scrolling the children, the bars' messages) and TScrollBox.
#include "platform/ui/ScrollingWinControl.h"

#include "platform/rtl/ScopeExit.h"

HX_CLASS_IMPL_DESCRIBED(TControlScrollBar)
HX_COMPONENT_IMPL(TScrollingWinControl)
HX_COMPONENT_IMPL(TScrollBox)

// --- TControlScrollBar

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : FControl(control), FKind(kind) {}

void TControlScrollBar::Describe(TClassInfoBuilder& b) {
    b.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
    b.Property("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).Default(0);
    b.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
    b.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
    b.Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(0);
    b.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(1);
}

void TControlScrollBar::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TControlScrollBar*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FIncrement = other->FIncrement;
    FMargin = other->FMargin;
    FTracking = other->FTracking;
    FVisible = other->FVisible;
    SetRange(other->FRange);
    SetPosition(other->FPosition);
}

TPersistent* TControlScrollBar::GetOwner() const { return FControl; }

Integer TControlScrollBar::ClientExtent() const {
    const RECT client = FControl->ClientRect();
    return FKind == sbHorizontal ? client.right - client.left : client.bottom - client.top;
}

Integer TControlScrollBar::MaxPosition() const { return std::max(FRange - ClientExtent(), 0); }

void TControlScrollBar::SetMargin(Integer value) {
    FMargin = std::max(value, 0);
    FControl->CalcAutoRange();
}

void TControlScrollBar::SetPosition(Integer value) {
    // While the form is read the range may come later: keep the value as it is written.
    if (!FControl->InState(csLoading)) value = std::clamp(value, 0, MaxPosition());
    if (value == FPosition) return;
    const Integer delta = FPosition - value;
    FPosition = value;
    if (FKind == sbHorizontal)
        FControl->ScrollBy(delta, 0);
    else
        FControl->ScrollBy(0, delta);
    if (FControl->HandleAllocated())
        SetScrollPos(FControl->FHandle, FKind == sbHorizontal ? SB_HORZ : SB_VERT, value, TRUE);
}

void TControlScrollBar::SetRange(Integer value) {
    FControl->FAutoScroll = false;
    SetCalculatedRange(value);
    FControl->UpdateScrollBars();
}

void TControlScrollBar::SetCalculatedRange(Integer value) { FRange = std::max(value, 0); }

void TControlScrollBar::SetVisible(bool value) {
    if (FVisible == value) return;
    FVisible = value;
    FControl->UpdateScrollBars();
}

bool TControlScrollBar::Show(bool show) {
    if (!show && FPosition != 0) SetPosition(0);
    if (show == FShown) return false;
    FShown = show;
    ShowScrollBar(FControl->FHandle, FKind == sbHorizontal ? SB_HORZ : SB_VERT, show);
    return true;
}

void TControlScrollBar::Update() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = FShown ? FRange - 1 : 0;
    info.nPage = FShown ? static_cast<UINT>(ClientExtent()) : 0;
    info.nPos = FPosition;
    SetScrollInfo(FControl->FHandle, FKind == sbHorizontal ? SB_HORZ : SB_VERT, &info, TRUE);
    // A wider client area may leave the position beyond the end.
    if (FPosition > MaxPosition()) SetPosition(MaxPosition());
}

void TControlScrollBar::ScrollMessage(const TMessage& message) {
    const Integer page = ClientExtent();
    auto trackPosition = [&] {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(FControl->FHandle, FKind == sbHorizontal ? SB_HORZ : SB_VERT, &info);
        return info.nTrackPos;
    };
    switch (LOWORD(message.WParam)) {
        case SB_LINEUP:
            SetPosition(FPosition - FIncrement);
            break;
        case SB_LINEDOWN:
            SetPosition(FPosition + FIncrement);
            break;
        case SB_PAGEUP:
            SetPosition(FPosition - page);
            break;
        case SB_PAGEDOWN:
            SetPosition(FPosition + page);
            break;
        case SB_THUMBTRACK:
            if (FTracking) SetPosition(trackPosition());
            break;
        case SB_THUMBPOSITION:
            SetPosition(trackPosition());
            break;
        case SB_TOP:
            SetPosition(0);
            break;
        case SB_BOTTOM:
            SetPosition(FRange);
            break;
        default:
            break;
    }
}

void TControlScrollBar::Scale(Integer m, Integer d) {
    FIncrement = std::max(MulDiv(FIncrement, m, d), 1);
    FMargin = MulDiv(FMargin, m, d);
    FRange = MulDiv(FRange, m, d);
    FPosition = MulDiv(FPosition, m, d);
}

// --- TScrollingWinControl

const TMessageMap& TScrollingWinControl::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(WM_HSCROLL, TScrollingWinControl, WMHScroll), HX_ON(WM_VSCROLL, TScrollingWinControl, WMVScroll)}};
    return map;
}

void TScrollingWinControl::Describe(TClassInfoBuilder& b) {
    b.Property("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(1);
    b.Property("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar);
    b.Property("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar);
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (FAutoScroll == value) return;
    FAutoScroll = value;
    if (value) {
        CalcAutoRange();
        return;
    }
    FHorzScrollBar->SetCalculatedRange(0);
    FVertScrollBar->SetCalculatedRange(0);
    UpdateScrollBars();
}

void TScrollingWinControl::CreateWnd() {
    TWinControl::CreateWnd();
    FHorzScrollBar->FShown = FVertScrollBar->FShown = false;
    UpdateScrollBars();
}

void TScrollingWinControl::AdjustClientRect(RECT& rect) const {
    TWinControl::AdjustClientRect(rect);
    const Integer width = std::max<Integer>(FHorzScrollBar->FRange, rect.right - rect.left);
    const Integer height = std::max<Integer>(FVertScrollBar->FRange, rect.bottom - rect.top);
    rect.left -= FHorzScrollBar->FPosition;
    rect.top -= FVertScrollBar->FPosition;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}

void TScrollingWinControl::AlignControls(TControl* control, RECT& rect) {
    TWinControl::AlignControls(control, rect);
    CalcAutoRange();
}

// The farthest edge of the children that stay put when the area grows, in unscrolled coordinates.
void TScrollingWinControl::CalcAutoRange() {
    if (!FAutoScroll || InState(csLoading)) return;
    Integer right = 0, bottom = 0;
    for (TControl* c : FControls) {
        if (!c->Visible()) continue;
        if (c->Align() == alNone || c->Align() == alLeft)
            right = std::max(right, c->Left() + c->Width() + FHorzScrollBar->FPosition);
        if (c->Align() == alNone || c->Align() == alTop)
            bottom = std::max(bottom, c->Top() + c->Height() + FVertScrollBar->FPosition);
    }
    FHorzScrollBar->SetCalculatedRange(right > 0 ? right + FHorzScrollBar->FMargin : 0);
    FVertScrollBar->SetCalculatedRange(bottom > 0 ? bottom + FVertScrollBar->FMargin : 0);
    UpdateScrollBars();
}

// The bars are chosen for the room with no bar shown: one is needed when its range passes that room, and
// the other then as well when the room the first leaves it is too small (a bar shown before does not keep
// itself). Children aligned to the client area then follow the new client size.
void TScrollingWinControl::UpdateScrollBars() {
    if (!FHandle || FUpdatingScrollBars) return;
    FUpdatingScrollBars = true;
    bool changed = false;
    {
        TScopeExit restore([&] { FUpdatingScrollBars = false; });
        RECT client{};
        GetClientRect(FHandle, &client);
        const LONG style = GetWindowLongW(FHandle, GWL_STYLE);
        const Integer barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
        const Integer width = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
        const Integer height = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
        auto needed = [](const TControlScrollBar& bar, Integer room) { return bar.FVisible && bar.FRange > room; };
        bool horz = needed(*FHorzScrollBar, width), vert = needed(*FVertScrollBar, height);
        if (horz && !vert) vert = needed(*FVertScrollBar, height - barHeight);
        if (vert && !horz) horz = needed(*FHorzScrollBar, width - barWidth);
        changed = FHorzScrollBar->Show(horz);
        changed = FVertScrollBar->Show(vert) || changed;
        FHorzScrollBar->Update();
        FVertScrollBar->Update();
    }
    if (changed) Realign();
}

void TScrollingWinControl::ScrollBy(Integer dx, Integer dy) {
    if (dx == 0 && dy == 0) return;
    DisableAlign();
    try {
        for (size_t i = 0; i < FControls.size(); ++i) {
            TControl* c = FControls[i];
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
        }
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || !ContainsControl(control) || control == this) return;
    const POINT origin = ScreenToClient(control->ClientToScreen(POINT{0, 0}));
    RECT r{origin.x - FHorzScrollBar->FMargin, origin.y - FVertScrollBar->FMargin,
           origin.x + control->Width() + FHorzScrollBar->FMargin,
           origin.y + control->Height() + FVertScrollBar->FMargin};
    const RECT client = ClientRect();
    // Past the far edge the near edge wins when the control is larger than the client area.
    auto bring = [](TControlScrollBar* bar, Integer nearEdge, Integer farEdge, Integer extent) {
        if (nearEdge < 0)
            bar->SetPosition(bar->Position() + nearEdge);
        else if (farEdge > extent)
            bar->SetPosition(bar->Position() + std::min(farEdge - extent, nearEdge));
    };
    bring(FHorzScrollBar.get(), r.left, r.right, client.right);
    bring(FVertScrollBar.get(), r.top, r.bottom, client.bottom);
}

void AutoScrollInView(TControl* control) {
    if (!control) return;
    for (TWinControl* parent = control->Parent(); parent; parent = parent->Parent())
        if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(parent); scrolling && scrolling->AutoScroll())
            scrolling->ScrollInView(control);
}

void TScrollingWinControl::ChangeScale(Integer m, Integer d) {
    if (m != d && d != 0) {
        FHorzScrollBar->Scale(m, d);
        FVertScrollBar->Scale(m, d);
    }
    TWinControl::ChangeScale(m, d);
}

void TScrollingWinControl::WMHScroll(TMessage& message) {
    if (message.LParam != 0) {
        WMReflect(message);
        return;
    }
    FHorzScrollBar->ScrollMessage(message);
}

void TScrollingWinControl::WMVScroll(TMessage& message) {
    if (message.LParam != 0) {
        WMReflect(message);
        return;
    }
    FVertScrollBar->ScrollMessage(message);
}

// --- TScrollBox

void TScrollBox::Describe(TClassInfoBuilder& b) {
    b.Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
}

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
    FControlStyle |= Bit(csAcceptsControls) | Bit(csFramed);
    FWidth = 185;
    FHeight = 41;
}

void TScrollBox::SetBorderStyle(TFormBorderStyle value) {
    value = value == bsNone ? bsNone : bsSingle;
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    if (FBorderStyle == bsSingle) AddSingleBorder(params);
}
