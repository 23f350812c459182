// kvScrollBar.cpp - the library's scroll bar: layout of its parts, tracking and painting.
#include "editors/kvScrollBar.h"

#include <algorithm>

#include "editors/kvMessageUtils.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/Bitmap.h"

namespace {

HX_RESOURCESTRING(SScrollBarRange, "Scrollbar property out of range")

constexpr Integer kFirstRepeatDelay = 400, kRepeatInterval = 60;

bool IsLineOrPage(TkvScrollBarPart part) {
    return part == spLineUp || part == spLineDown || part == spPageUp || part == spPageDown;
}

}  // namespace

TSize GetSystemScrollBarSize() { return TSize{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}; }

HX_COMPONENT_IMPL(TkvScrollBar)

const TMessageMap& TkvScrollBar::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(CM_ENABLEDCHANGED, TkvScrollBar, CMEnabledChanged),
         HX_ON(CM_VISIBLECHANGED, TkvScrollBar, CMVisibleChanged), HX_ON(CM_MOUSEENTER, TkvScrollBar, CMMouseEnter),
         HX_ON(CM_MOUSELEAVE, TkvScrollBar, CMMouseLeave), HX_ON(CM_SYSCOLORCHANGE, TkvScrollBar, CMSysColorChange),
         HX_ON(CN_HSCROLL, TkvScrollBar, CNScroll), HX_ON(CN_VSCROLL, TkvScrollBar, CNScroll),
         HX_ON(CN_CTLCOLORSCROLLBAR, TkvScrollBar, CNCtlColorScrollBar),
         HX_ON(WM_CANCELMODE, TkvScrollBar, WMCancelMode), HX_ON(WM_ERASEBKGND, TkvScrollBar, WMEraseBkgnd)}};
    return map;
}

void TkvScrollBar::Describe(TClassInfoBuilder& b) {
    b.Property("Kind", &TkvScrollBar::Kind, &TkvScrollBar::SetKind).Default(sbHorizontal);
    b.Property("LargeChange", &TkvScrollBar::LargeChange, &TkvScrollBar::SetLargeChange).Default(1);
    b.Property("LookAndFeel", &TkvScrollBar::LookAndFeel, &TkvScrollBar::SetLookAndFeel);
    b.Property("Max", &TkvScrollBar::Max, &TkvScrollBar::SetMax).Default(100);
    b.Property("Min", &TkvScrollBar::Min, &TkvScrollBar::SetMin).Default(0);
    b.Property("PageSize", &TkvScrollBar::PageSize, &TkvScrollBar::SetPageSize);
    b.Property("Position", &TkvScrollBar::Position, &TkvScrollBar::SetPosition).Default(0);
    b.Property("SmallChange", &TkvScrollBar::SmallChange, &TkvScrollBar::SetSmallChange).Default(1);
    b.Property("UnlimitedTracking", &TkvScrollBar::UnlimitedTracking, &TkvScrollBar::SetUnlimitedTracking).Default(0);
    b.Property("OnChange", &TkvScrollBar::OnChange, &TkvScrollBar::OnChange);
    b.Property("OnScroll", &TkvScrollBar::OnScroll, &TkvScrollBar::OnScroll);
}

TkvScrollBar::TkvScrollBar(TComponent* owner) : TCustomControl(owner) {
    FOffscreenBitmap = std::make_unique<TBitmap>();
    FOffscreenCanvas = std::make_unique<TkvCanvas>(FOffscreenBitmap->Canvas());
    FLookAndFeel = std::make_unique<TkvLookAndFeel>(this);
    FLookAndFeel->OnChanged = TkvLookAndFeelChangedEvent::Of<&TkvScrollBar::LookAndFeelChanged>(this);
    SetWidth(121);
    FControlStyle = Bit(csCaptureMouse) | Bit(csFramed) | Bit(csOpaque);
    SetHeight(GetSystemScrollBarSize().cy);
    FThemeNotificator = std::make_unique<TkwThemeChangedNotificator>();
    FThemeNotificator->OnThemeChanged = TkwThemeChangedEvent::Of<&TkvScrollBar::ThemeChanged>(this);
    FAutoRepeatTimer = std::make_unique<TTimer>(nullptr);
    FAutoRepeatTimer->SetEnabled(false);
    FAutoRepeatTimer->SetInterval(kFirstRepeatDelay);
    FAutoRepeatTimer->SetOnTimer(TNotifyEvent::Of<&TkvScrollBar::AutoRepeatTimerTick>(this));
    CalcMinThumbLength();
    CalcArrowRects();
}

TkvScrollBar::~TkvScrollBar() {
    FAutoRepeatTimer.reset();
    FThemeNotificator.reset();
    FLookAndFeel.reset();
    FOffscreenCanvas.reset();
    FOffscreenBitmap.reset();
}

void TkvScrollBar::SetKind(TScrollBarKind value) {
    if (value == FKind) return;
    FKind = value;
    if (InState(csLoading))
        CalcArrowRects();
    else
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TkvScrollBar::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    const bool changed = left != Left() || top != Top() || width != Width() || height != Height();
    TCustomControl::SetBounds(left, top, width, height);
    if (!changed || width <= 0 || height <= 0 || !FOffscreenBitmap) return;
    FOffscreenBitmap->SetSize(width, height);
    CalcArrowRects();
}

void TkvScrollBar::SetScrollParams(Integer min, Integer max, Integer position, Integer pageSize, bool redraw) {
    // A page longer than the whole range has no thumb position that means anything.
    if (max < min || max < pageSize || pageSize > Int64(max) - min + 1)
        throw EInvalidOperation(LoadResString(SScrollBarRange));
    redraw = redraw && HandleAllocated();
    position = std::clamp(position, min, max);
    if (min == FMin && max == FMax && pageSize == FPageSize && position == FPosition) redraw = false;
    FMin = min;
    FMax = max;
    FPageSize = pageSize;
    if (position == FPosition) {
        CalcThumbRect();
        if (redraw) Repaint();
        return;
    }
    SetEnabled(true);
    FPosition = position;
    CalcThumbRect();
    if (redraw) Repaint();
    Change();
}

void TkvScrollBar::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TkvScrollBar::DoScroll(TScrollCode code, Integer& scrollPos) {
    if (OnScroll) OnScroll(this, code, scrollPos);
}

TkvLookAndFeelPainterClass TkvScrollBar::CurrentPainter() const {
    return FLookAndFeel->GetPainterClassForThemeClass(tcScrollBar);
}

void TkvScrollBar::CalcArrowRects() {
    const TSize system = GetSystemScrollBarSize();
    if (Vertical()) {
        const Integer s = std::min<Integer>(system.cx, Height() / 2);
        FLineUpRect = {0, 0, Width(), s};
        FLineDownRect = {0, Height() - s, Width(), Height()};
    } else {
        const Integer s = std::min<Integer>(system.cy, Width() / 2);
        FLineUpRect = {0, 0, s, Height()};
        FLineDownRect = {Width() - s, 0, Width(), Height()};
    }
    CalcThumbRect();
}

void TkvScrollBar::CalcMinThumbLength() {
    FMinThumbLength = 8;
    HTHEME theme = GetThemeHandle(tcScrollBar);
    if (CurrentPainter() != TkvWinXPLookAndFeelPainter::Instance() || !theme) return;
    const int gripper = Vertical() ? 9 : 8;
    SIZE minimum{}, trueSize{};
    if (FAILED(kwtheme::GetThemePartSize(theme, nullptr, gripper, 1, nullptr, TS_MIN, minimum))) return;
    const Integer minAlong = Vertical() ? minimum.cy : minimum.cx;
    if (FAILED(kwtheme::GetThemePartSize(theme, nullptr, gripper, 1, nullptr, TS_TRUE, trueSize)))
        FMinThumbLength = minAlong;
    else
        FMinThumbLength = std::max<Integer>(minAlong, (Vertical() ? trueSize.cy : trueSize.cx) + 4);
    FMinThumbLength = std::max<Integer>(FMinThumbLength, 8);
}

void TkvScrollBar::CalcThumbRect() {
    FThumbRect = {0, 0, 0, 0};
    CalcPageRects();
    if (!Enabled()) return;
    const Integer start = Vertical() ? FLineUpRect.bottom : FLineUpRect.right;
    const Integer end = Vertical() ? FLineDownRect.top : FLineDownRect.left;
    const Integer track = end - start;
    Integer length, offset;
    if (FPageSize != 0) {
        length = std::min(track, MulDiv(FPageSize, track, FMax - FMin + 1));
        if (track < FMinThumbLength || FMax == FMin) return;
        length = std::max(length, FMinThumbLength);
        // A page as long as the range fills the track: the thumb cannot move.
        const Integer range = FMax - FMin - FPageSize + 1;
        offset = range <= 0 ? 0 : MulDiv(track - length, std::min(FPosition - FMin, range), range);
    } else {
        // Without a range there is nothing to drag, with or without a page.
        length = GetSystemMetrics(Vertical() ? SM_CYVTHUMB : SM_CXHTHUMB);
        if (track < length || FMax == FMin) return;
        offset = track - length <= 0 ? 0 : MulDiv(track - length, FPosition - FMin, FMax - FMin);
    }
    if (Vertical())
        FThumbRect = {0, start + offset, Width(), start + offset + length};
    else
        FThumbRect = {start + offset, 0, start + offset + length, Height()};
    CalcPageRects();
}

void TkvScrollBar::CalcPageRects() {
    FPageUpRect = FPageDownRect = {0, 0, 0, 0};
    if (IsRectEmptyEx(FThumbRect)) return;
    if (Vertical()) {
        FPageUpRect = {0, FLineUpRect.bottom, Width(), FThumbRect.top};
        FPageDownRect = {0, FThumbRect.bottom, Width(), FLineDownRect.top};
    } else {
        FPageUpRect = {FLineUpRect.right, 0, FThumbRect.left, Height()};
        FPageDownRect = {FThumbRect.right, 0, FLineDownRect.left, Height()};
    }
    if (IsRectEmptyEx(FPageUpRect)) FPageUpRect = {0, 0, 0, 0};
    if (IsRectEmptyEx(FPageDownRect)) FPageDownRect = {0, 0, 0, 0};
}

Integer TkvScrollBar::PositionFromThumb() const {
    Integer range = FMax - FMin;
    if (FPageSize > 0) range = range + 1 - FPageSize;
    const Integer start = Vertical() ? FLineUpRect.bottom : FLineUpRect.right;
    const Integer end = Vertical() ? FLineDownRect.top : FLineDownRect.left;
    const Integer length = Vertical() ? RectHeight(FThumbRect) : RectWidth(FThumbRect);
    const Integer thumbStart = Vertical() ? FThumbRect.top : FThumbRect.left;
    // A thumb that fills the track has no room to move: it stands for the minimum.
    if (range <= 0 || end - start - length <= 0) return FMin;
    return FMin + MulDiv(range, thumbStart - start, end - start - length);
}

TkvScrollBarPart TkvScrollBar::PartAtPoint(TPoint p) const {
    if (!PointInRect(ClientRect(), p)) return spNone;
    if (PointInRect(FLineUpRect, p)) return spLineUp;
    if (PointInRect(FLineDownRect, p)) return spLineDown;
    if (IsRectEmptyEx(FThumbRect)) return spNone;
    if (PointInRect(FThumbRect, p)) return spThumb;
    if (PointInRect(FPageUpRect, p)) return spPageUp;
    if (PointInRect(FPageDownRect, p)) return spPageDown;
    return spNone;
}

TkvButtonState TkvScrollBar::PartState(TkvScrollBarPart part) const {
    if (!Enabled()) return kvbsDisabled;
    const bool hotTracks = CurrentPainter()->HotTracksButtons();
    if (part == spThumb && !hotTracks) return kvbsNormal;
    if (FPressedPart != spNone) return part == FPressedPart && part == FHotPart ? kvbsPressed : kvbsNormal;
    return part == FHotPart && !InState(csDesigning) ? kvbsHot : kvbsNormal;
}

void TkvScrollBar::Scroll(TScrollCode code) {
    Integer pos = FPosition;
    switch (code) {
        case scLineUp:
            pos = FPosition - FSmallChange;
            break;
        case scLineDown:
            pos = FPosition + FSmallChange;
            break;
        case scPageUp:
            pos = FPosition - FLargeChange;
            break;
        case scPageDown:
            pos = FPosition + FLargeChange;
            break;
        case scTop:
            pos = FMin;
            break;
        case scBottom:
            pos = FMax;
            break;
        default:
            break;
    }
    pos = std::clamp(pos, FMin, FMax);
    DoScroll(code, pos);
    pos = std::clamp(pos, FMin, FMax);
    if (pos == FPosition) return;
    if (code == scTrack) {
        FPosition = pos;
        Repaint();
    } else {
        SetPosition(pos);
    }
}

void TkvScrollBar::ScrollByPart(TkvScrollBarPart part) {
    switch (part) {
        case spLineUp:
            return Scroll(scLineUp);
        case spLineDown:
            return Scroll(scLineDown);
        case spThumb:
            return Scroll(scTrack);
        case spPageUp:
            return Scroll(scPageUp);
        case spPageDown:
            return Scroll(scPageDown);
        default:
            return;
    }
}

void TkvScrollBar::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const TkvScrollBarPart part = PartAtPoint({x, y});
    if (part == spNone) return;
    if (part == spThumb) {
        FDragStartPoint = {x, y};
        FDragStartPosition = FPosition;
        FDragStartThumbOrigin = {FThumbRect.left, FThumbRect.top};
        Scroll(scTrack);
    }
    FPressedPart = FHotPart = part;
    if (IsLineOrPage(part)) {
        ScrollByPart(part);
        FAutoRepeatTimer->SetInterval(kFirstRepeatDelay);
        FAutoRepeatTimer->SetEnabled(true);
    }
    Repaint();
}

void TkvScrollBar::AutoRepeatTimerTick(TObject*) {
    if (GetCaptureControl() != this || !IsLineOrPage(FPressedPart)) return CancelTracking();
    if (FAutoRepeatTimer->Interval() == Cardinal(kFirstRepeatDelay)) FAutoRepeatTimer->SetInterval(kRepeatInterval);
    ScrollByPart(FPressedPart);
    POINT cursor{};
    GetCursorPos(&cursor);
    FAutoRepeatTimer->SetEnabled(PartAtPoint(ScreenToClient(cursor)) == FPressedPart);
}

void TkvScrollBar::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    const TkvScrollBarPart part = PartAtPoint({x, y});
    if (FPressedPart != spThumb) {
        if (FPressedPart != spNone) FAutoRepeatTimer->SetEnabled(part == FPressedPart);
        const bool repaint = part != FHotPart && CurrentPainter()->HotTracksButtons();
        FHotPart = part;
        if (repaint) Repaint();
        return;
    }
    const bool vertical = Vertical();
    const Integer length = vertical ? RectHeight(FThumbRect) : RectWidth(FThumbRect);
    const TRect tracking =
        vertical ? TRect{-136, -34, Width() + 136, Height() + 34} : TRect{-34, -136, Width() + 34, Height() + 136};
    if (FUnlimitedTracking || PointInRect(tracking, {x, y})) {
        Integer d = vertical ? y - FDragStartPoint.y : x - FDragStartPoint.x;
        if (d == 0) return;
        const Integer origin = vertical ? FDragStartThumbOrigin.y : FDragStartThumbOrigin.x;
        const Integer trackStart = vertical ? FLineUpRect.bottom : FLineUpRect.right;
        const Integer trackEnd = vertical ? FLineDownRect.top : FLineDownRect.left;
        if (d < 0 && origin + d < trackStart) d = trackStart - origin;
        if (d > 0 && origin + length + d > trackEnd) d = trackEnd - (origin + length);
        FThumbRect = vertical ? TRect{0, origin + d, Width(), origin + d + length}
                              : TRect{origin + d, 0, origin + d + length, Height()};
        CalcPageRects();
        Repaint();
        const Integer position = PositionFromThumb();
        if (position == FPosition) return;
        FPosition = position;
    } else {
        SetPosition(FDragStartPosition);
    }
    ScrollByPart(spThumb);
}

void TkvScrollBar::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    CancelTracking();
    FHotPart = PartAtPoint({x, y});
}

void TkvScrollBar::CancelTracking() {
    if (FPressedPart == spNone) return;
    if (FPressedPart == spThumb) {
        FPosition = PositionFromThumb();
        Scroll(scPosition);
    }
    FAutoRepeatTimer->SetEnabled(false);
    FPressedPart = FHotPart = spNone;
    Scroll(scEndScroll);
    CalcThumbRect();
    Invalidate();
}

void TkvScrollBar::MouseEnter(TControl*) {
    if (CurrentPainter()->HotTracksButtons() || IsLineOrPage(FPressedPart)) Repaint();
}

void TkvScrollBar::MouseLeave(TControl*) {
    if (FPressedPart != spThumb) FHotPart = spNone;
    if (CurrentPainter()->HotTracksButtons() || IsLineOrPage(FPressedPart)) Invalidate();
}

void TkvScrollBar::Paint() {
    const bool horizontal = !Vertical();
    TkvLookAndFeelPainterClass painter = CurrentPainter();
    TkvCanvas* canvas = FOffscreenCanvas.get();
    if (IsRectEmptyEx(FThumbRect))
        painter->PaintScrollElement(canvas, horizontal, TRect{0, 0, Width(), Height()}, spPageUp, kvbsNormal);
    else
        painter->PaintScrollElement(canvas, horizontal, FThumbRect, spThumb, PartState(spThumb));
    painter->PaintScrollElement(canvas, horizontal, FLineUpRect, spLineUp, PartState(spLineUp));
    painter->PaintScrollElement(canvas, horizontal, FLineDownRect, spLineDown, PartState(spLineDown));
    if (!IsRectEmptyEx(FPageUpRect))
        painter->PaintScrollElement(canvas, horizontal, FPageUpRect, spPageUp, PartState(spPageUp));
    if (!IsRectEmptyEx(FPageDownRect))
        painter->PaintScrollElement(canvas, horizontal, FPageDownRect, spPageDown, PartState(spPageDown));
    BitBlt(Canvas()->Handle(), 0, 0, FOffscreenBitmap->Width(), FOffscreenBitmap->Height(),
           FOffscreenBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TkvScrollBar::LookAndFeelChanged(TkvLookAndFeel*, TkvLookAndFeelValues) {
    CalcMinThumbLength();
    CalcArrowRects();
    Invalidate();
}

void TkvScrollBar::ThemeChanged() {
    CalcMinThumbLength();
    CalcArrowRects();
    RebuildScrollBarPatternBitmap();
    Invalidate();
    if (Parent()) Parent()->Realign();
}

void TkvScrollBar::CMEnabledChanged(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    CalcArrowRects();
    if (!Enabled()) CancelTracking();
    Invalidate();
}

void TkvScrollBar::CMVisibleChanged(TMessage& message) {
    if (!Visible()) CancelTracking();
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvScrollBar::CMMouseEnter(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    MouseEnter(message.LParam ? MsgObject<TControl>(message) : this);
}

void TkvScrollBar::CMMouseLeave(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    MouseLeave(message.LParam ? MsgObject<TControl>(message) : this);
}

void TkvScrollBar::CMSysColorChange(TMessage& message) {
    RebuildScrollBarPatternBitmap();
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvScrollBar::CNScroll(TMessage& message) { Scroll(TScrollCode(LOBYTE(LOWORD(message.WParam)))); }

void TkvScrollBar::CNCtlColorScrollBar(TMessage& message) {
    RebuildScrollBarPatternBitmap();
    DefWndProc(message);
}

void TkvScrollBar::WMCancelMode(TMessage& message) {
    CancelTracking();
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvScrollBar::WMEraseBkgnd(TMessage& message) { message.Result = 1; }
