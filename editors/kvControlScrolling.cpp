// kvControlScrolling.cpp - TkvControl's own scroll bars and size grip, described by the descendant and
// shown, hidden and placed here; scrolling by the wheel and by the middle-button mode; the reaction to a
// change of the system's scroll-bar sizes.
#include <algorithm>

#include "editors/kvControls.h"
#include "editors/kvMessageUtils.h"
#include "platform/ui/Application.h"

namespace {

constexpr UINT kMiddleScrollTick = 20;  // ms

bool IsLeftOrUp(TkvScrollDirection direction) { return direction == kvsdLeft || direction == kvsdUp; }

}  // namespace

void TkvControl::CreateScrollBars() {
    if (!UsesOwnScrollBars()) return;
    FHorzScrollBar = new TkvControlScrollBar(this);
    FHorzScrollBar->SetKind(sbHorizontal);
    FVertScrollBar = new TkvControlScrollBar(this);
    FVertScrollBar->SetKind(sbVertical);
    for (TkvControlScrollBar* bar : {FHorzScrollBar, FVertScrollBar})
        bar->OnScroll = TScrollEvent::Of<&TkvControl::ScrollBarScrolled>(this);
    FGrip = new TkvSizeGrip(this);
    SettingsController()->AddControl(this);
}

void TkvControl::DestroyScrollBars() {
    if (!FHorzScrollBar) return;
    SettingsController()->RemoveControl(this);
    FreeAndNil(FGrip);
    FreeAndNil(FVertScrollBar);
    FreeAndNil(FHorzScrollBar);
}

void TkvControl::ScrollBarScrolled(TObject* sender, TScrollCode code, Integer& pos) {
    ScrollRequested(sender == FHorzScrollBar ? sbHorizontal : sbVertical, code, pos);
}

void TkvControl::InitScrollBars() {
    if (!UsesOwnScrollBars()) return;
    FHorzScrollBar->SetParent(this);
    FVertScrollBar->SetParent(this);
    FGrip->SetParent(this);
}

bool TkvControl::IsOwnPart(const TControl* control) const {
    return control && (control == FHorzScrollBar || control == FVertScrollBar || control == FGrip);
}

bool TkvControl::HorzBarShown() const {
    if (!FHorzScrollBar) return false;
    return FScrollBarsCalculating ? FHorzScrollBar->Info.Visible : FHorzScrollBar->Visible();
}

bool TkvControl::VertBarShown() const {
    if (!FVertScrollBar) return false;
    return FScrollBarsCalculating ? FVertScrollBar->Info.Visible : FVertScrollBar->Visible();
}

TkvWheelScrollKind TkvControl::WheelScrollKind() const { return VertBarShown() ? kvwsVertical : kvwsNone; }

TRect TkvControl::HorzBarRect() const {
    TRect r = ContentBounds();
    r.top = r.bottom;
    r.bottom = r.top + FHorzScrollBar->Height();
    return r;
}

TRect TkvControl::VertBarRect() const {
    TRect r = ContentBounds();
    r.left = r.right;
    r.right = r.left + FVertScrollBar->Width();
    return r;
}

TRect TkvControl::GripRect() const {
    return TRect{FVertScrollBar->Left(), FHorzScrollBar->Top(), FVertScrollBar->Left() + FVertScrollBar->Width(),
                 FHorzScrollBar->Top() + FHorzScrollBar->Height()};
}

void TkvControl::PlaceScrollBars() {
    if (FHorzScrollBar->Visible()) FHorzScrollBar->SetBoundsRect(HorzBarRect());
    if (FVertScrollBar->Visible()) FVertScrollBar->SetBoundsRect(VertBarRect());
    if (FGrip->Visible()) FGrip->SetBoundsRect(GripRect());
}

void TkvControl::SetAllowedScrollBars(TScrollStyle value) {
    if (value == FAllowedScrollBars) return;
    FAllowedScrollBars = value;
    RefreshScrollBars();
}

void TkvControl::DescribeScrollBar(TScrollBarKind kind,
                                   Integer min,
                                   Integer max,
                                   Integer smallChange,
                                   Integer pageSize,
                                   Integer position,
                                   bool showAllowed,
                                   bool hideAllowed) {
    TkvControlScrollBar* bar = kind == sbHorizontal ? FHorzScrollBar : FVertScrollBar;
    if (!bar) return;
    TkvScrollBarInfo& info = bar->Info;
    const bool allowed = kind == sbHorizontal ? (FAllowedScrollBars == ssHorizontal || FAllowedScrollBars == ssBoth)
                                              : (FAllowedScrollBars == ssVertical || FAllowedScrollBars == ssBoth);
    info.HideAllowed = hideAllowed;
    info.ShowAllowed = showAllowed && allowed;
    if (!info.ShowAllowed) {
        info.Visible = false;
    } else if (min > max || pageSize >= max - min + 1 || min > position) {
        if (hideAllowed) {
            info.Visible = false;
        } else {
            info.Enabled = false;
            info.Visible = true;
        }
    } else {
        info.Min = min, info.Max = max, info.Position = position, info.PageSize = pageSize;
        info.SmallChange = SmallInt(smallChange);
        info.LargeChange = SmallInt(pageSize);
        info.Enabled = info.Visible = true;
    }
}

void TkvControl::RecalcScrollBarDescriptions() {
    if (FScrollBarsCalculating) return;
    FScrollBarsCalculating = true;
    TkvFinally calculated([this] { FScrollBarsCalculating = false; });
    FHorzScrollBar->Info.Visible = FVertScrollBar->Info.Visible = false;
    for (;;) {
        const bool horz = FHorzScrollBar->Info.Visible, vert = FVertScrollBar->Info.Visible;
        DescribeScrollBars();
        if (horz == FHorzScrollBar->Info.Visible && vert == FVertScrollBar->Info.Visible) break;
    }
    TkvScrollBarInfo &h = FHorzScrollBar->Info, &v = FVertScrollBar->Info;
    const bool bothHideable = h.Visible && v.Visible && h.Enabled && v.Enabled && h.HideAllowed && v.HideAllowed;
    if (bothHideable && BarsMayVanishTogether(sbHorizontal) && BarsMayVanishTogether(sbVertical) &&
        v.PageSize + FHorzScrollBar->Height() >= v.Max - v.Min + 1 &&
        h.PageSize + FVertScrollBar->Width() >= h.Max - h.Min + 1) {
        const TkvScrollBarInfo hOld = h, vOld = v;
        DescribeScrollBar(sbHorizontal, hOld.Min, hOld.Max, hOld.SmallChange, hOld.PageSize + FVertScrollBar->Width(),
                          hOld.Position, hOld.ShowAllowed, hOld.HideAllowed);
        DescribeScrollBar(sbVertical, vOld.Min, vOld.Max, vOld.SmallChange, vOld.PageSize + FHorzScrollBar->Height(),
                          vOld.Position, vOld.ShowAllowed, vOld.HideAllowed);
    }
}

void TkvControl::RefreshScrollBars() {
    if (!UsesOwnScrollBars() || !FHorzScrollBar) return;
    const bool outermost = !FInScrollBarUpdate;
    if (outermost) {
        FHorzBarWasVisible = FHorzScrollBar->Visible();
        FVertBarWasVisible = FVertScrollBar->Visible();
    }
    const bool saved = FInScrollBarUpdate;
    FInScrollBarUpdate = true;
    TkvFinally restore([&] {
        FInScrollBarUpdate = saved;
        if (outermost) FScrollBarsParamsStable = false;
    });
    const bool horzBefore = FHorzScrollBar->Visible(), vertBefore = FVertScrollBar->Visible();
    if (!FScrollBarsParamsStable) {
        RecalcScrollBarDescriptions();
        const bool backToStart =
            FHorzScrollBar->Info.Visible == FHorzBarWasVisible && FVertScrollBar->Info.Visible == FVertBarWasVisible;
        if (backToStart && !outermost) {
            FScrollBarsParamsStable = true;
            for (TkvControlScrollBar* bar : {FHorzScrollBar, FVertScrollBar}) {
                const bool initial = bar == FHorzScrollBar ? FHorzBarWasVisible : FVertBarWasVisible;
                if (bar->Visible() != initial) {
                    bar->SetEnabled(false);
                    bar->SetVisible(true);
                }
            }
        } else {
            FHorzScrollBar->ApplyInfo();
            FVertScrollBar->ApplyInfo();
        }
    }
    if (FHorzScrollBar->Visible() != horzBefore || FVertScrollBar->Visible() != vertBefore) {
        GeometryChanged();
    } else {
        FGrip->SetVisible(FHorzScrollBar->Visible() && FVertScrollBar->Visible());
        PlaceScrollBars();
        FHorzScrollBar->BringToFront();
        FVertScrollBar->BringToFront();
        FGrip->BringToFront();
    }
}

void TkvControl::ScrollByStep(TkvScrollDirection direction) {
    if (direction == kvsdNone || !FHorzScrollBar) return;
    const bool vertical = direction == kvsdUp || direction == kvsdDown;
    TkvControlScrollBar* bar = vertical ? FVertScrollBar : FHorzScrollBar;
    Integer pos = bar->Position();
    ScrollRequested(vertical ? sbVertical : sbHorizontal, IsLeftOrUp(direction) ? scLineUp : scLineDown, pos);
}

bool TkvControl::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    const TkvWheelScrollKind kind = WheelScrollKind();
    if (kind == kvwsNone) return false;
    const TkvScrollDirection direction =
        kind == kvwsHorizontal ? (wheelDelta >= 0 ? kvsdLeft : kvsdRight) : (wheelDelta >= 0 ? kvsdUp : kvsdDown);
    for (Integer i = 0; i < Mouse->WheelScrollLines(); ++i)
        ScrollByStep(direction);
    return true;
}

void TkvControl::WMNCCalcSize(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    if (HandleAllocated()) PostMessageW(FHandle, KVM_METRICSCHANGED, 0, 0);
}

void TkvControl::KVMMetricsChanged(TMessage&) {
    if (!UsesOwnScrollBars() || !FHorzScrollBar) return;
    const TSize system = GetSystemScrollBarSize();
    if (system.cy == FHorzScrollBar->Height() && system.cx == FVertScrollBar->Width()) return;
    FHorzScrollBar->SetHeight(system.cy);
    FVertScrollBar->SetWidth(system.cx);
    GeometryChanged();
}

// --- Middle-button scrolling ---
// While the mode runs, moving the mouse away from the anchor scrolls the content, faster the further it is.

namespace {

struct TMiddleScroll {
    TkvControl* Control;
    POINT Anchor;
    bool Horz, Vert;
    HWND AnchorWindow = nullptr;
    Integer HalfWidth = 0;
    TkvScrollDirection Direction = kvsdNone;
    Integer Speed = 1;
    bool Moved = false;

    void CreateAnchor() {
        const char* name = Horz && Vert ? "KV_FULLSCROLLBITMAP" : Horz ? "KV_HORSCROLLBITMAP" : "KV_VERSCROLLBITMAP";
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, 0));
        BITMAP info{};
        if (bitmap) GetObjectW(bitmap, sizeof info, &info);
        HalfWidth = info.bmWidth / 2;
        AnchorWindow = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, Anchor.x - info.bmWidth / 2,
                                       Anchor.y - info.bmHeight / 2, info.bmWidth, info.bmHeight, Control->Handle(),
                                       nullptr, nullptr, nullptr);
        if (!AnchorWindow) return;
        SetWindowRgn(AnchorWindow, CreateEllipticRgn(0, 0, info.bmWidth + 1, info.bmHeight + 1), FALSE);
        ShowWindow(AnchorWindow, SW_SHOWNOACTIVATE);
        HDC dc = GetDC(AnchorWindow);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        HRGN frame = CreateEllipticRgn(0, 0, info.bmWidth, info.bmHeight);
        FrameRgn(dc, frame, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
        DeleteObject(frame);
        ReleaseDC(AnchorWindow, dc);
        if (bitmap) DeleteObject(bitmap);
    }

    TCursor CurrentCursor() const {
        switch (Direction) {
            case kvsdLeft:
                return crkvLeftScroll;
            case kvsdRight:
                return crkvRightScroll;
            case kvsdUp:
                return crkvUpScroll;
            case kvsdDown:
                return crkvDownScroll;
            default:
                return Horz && Vert ? crkvFullScroll : Horz ? crkvHorScroll : crkvVerScroll;
        }
    }

    void MouseMovedTo(POINT p) {
        const Integer dx = p.x - Anchor.x, dy = p.y - Anchor.y;
        const bool inHorz = !Horz || std::abs(dx) <= HalfWidth, inVert = !Vert || std::abs(dy) <= HalfWidth;
        if (inHorz && inVert) {
            Direction = kvsdNone;
            Speed = 0;
        } else {
            Moved = true;
            const bool vertical = !Horz || (Vert && std::abs(dy) >= std::abs(dx));
            const Integer distance = vertical ? std::abs(dy) : std::abs(dx);
            Direction = vertical ? (dy < 0 ? kvsdUp : kvsdDown) : (dx < 0 ? kvsdLeft : kvsdRight);
            Speed = std::min((distance - HalfWidth) / 5 + 1, 12);
        }
        ::SetCursor(Screen->Cursors(CurrentCursor()));
    }
};

}  // namespace

void TkvControl::RunMiddleButtonScrolling() {
    if (!HorzBarShown() && !VertBarShown()) return;
    FMiddleButtonScrolling = true;
    TMiddleScroll mode{this, {}, HorzBarShown(), VertBarShown()};
    GetCursorPos(&mode.Anchor);
    mode.CreateAnchor();
    ::SetCursor(Screen->Cursors(mode.CurrentCursor()));
    const UINT_PTR timer = SetTimer(nullptr, 0, kMiddleScrollTick, nullptr);
    Integer ticks = 0;
    SetCapture(Handle());
    TkvFinally finish([&] {
        if (GetCapture() == Handle()) ReleaseCapture();
        KillTimer(nullptr, timer);
        if (mode.AnchorWindow) DestroyWindow(mode.AnchorWindow);
        FMiddleButtonScrolling = false;
    });
    MSG msg;
    bool done = false;
    while (!done && GetCapture() == Handle()) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            if (msg.message == WM_QUIT) PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_PAINT && msg.hwnd == mode.AnchorWindow) {
            ValidateRect(mode.AnchorWindow, nullptr);
            continue;
        }
        if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MOUSEWHEEL && msg.message != WM_MBUTTONUP) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_ESCAPE) done = true;
        if (msg.message == WM_MBUTTONUP && mode.Moved) done = true;
        if (msg.message == WM_TIMER && msg.wParam == timer && mode.Speed > 0 && ++ticks % (13 - mode.Speed) == 0)
            ScrollByStep(mode.Direction);
        if (msg.message == WM_MOUSEMOVE) {
            POINT p;
            GetCursorPos(&p);
            mode.MouseMovedTo(p);
        }
    }
}
