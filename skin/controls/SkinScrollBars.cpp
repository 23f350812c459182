// SkinScrollBars.cpp - the overlay windows over scroll bars (geometry, placement, painting, and presses
// handed to the real bar underneath) and the control skins that keep them in step with their targets.
#include "skin/controls/SkinScrollBars.h"

#include <algorithm>

#include "platform/ui/ExceptionHook.h"
#include "platform/ui/WinControl.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/controls/SkinSmall.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"

HX_CLASS_IMPL(TWScrollbar)
HX_CLASS_IMPL(TSkinScrollbar)
HX_CLASS_IMPL(TSkinListView)
HX_CLASS_IMPL(TSkinScrollbarH)
HX_CLASS_IMPL(TSkinScControl)

namespace {

const wchar_t kOverlayClass[] = L"HxSkinScrollOverlay";

ATOM RegisterOverlayClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kOverlayClass;
    return RegisterClassW(&windowClass);
}

}  // namespace

TScrollGeometry ControlScrollGeometry(const RECT& bar,
                                      bool vertical,
                                      Integer arrow,
                                      Integer position,
                                      Integer min,
                                      Integer max,
                                      Integer pageSize) {
    TScrollGeometry g;
    g.Bar = bar;
    g.Length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    g.ThumbStart = g.ThumbEnd = arrow;
    // Without a range there is nothing to scroll, so no thumb.
    const Integer range = max - min;
    if (range <= 0) return g;
    const Integer track = g.Length - 2 * arrow;
    const Integer offset = position - min;
    const Integer size = pageSize != 0 ? MulDiv(track, pageSize - 1, range) : arrow;
    Integer start = arrow;
    if (offset != 0)
        start = arrow + (pageSize != 0 ? MulDiv(track, offset, range) : MulDiv(g.Length - 3 * arrow, offset, range));
    g.ThumbStart = std::clamp(start, arrow, std::max(arrow, g.Length - arrow - size));
    g.ThumbEnd = g.ThumbStart + size;
    return g;
}

TScrollHit ScrollHitAt(Integer p, const TScrollGeometry& g, Integer arrow) {
    if (p < arrow) return shFirstArrow;
    if (p < g.ThumbStart) return shPageBefore;
    if (p < g.ThumbEnd) return shThumb;
    if (p < g.Length - arrow) return shPageAfter;
    return shSecondArrow;
}

// --- overlay

TWScrollbar::TWScrollbar(TSkinControl* controlSkin, HWND target, TOverlayKind kind)
    : FArrow(GetSystemMetrics(SM_CXHSCROLL)), FTarget(target), FControlSkin(controlSkin), FKind(kind) {
    static const ATOM windowClass = RegisterOverlayClass();
    FOrientation =
        kind == okControl ? Byte(GetEnumPropName(controlSkin->Owner(), "Kind") == "sbhorizontal" ? 0 : 1) : Byte(kind);
    FHandle = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                              GetParent(target), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!FHandle) return;
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWScrollbar::WindowProc));
    Reposition(target);
}

TWScrollbar::~TWScrollbar() {
    if (!FHandle) return;
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
}

LRESULT CALLBACK TWScrollbar::WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TWScrollbar*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(wnd, msg, wParam, lParam);
    LRESULT result = 0;
    GuardedCall([&] { result = self->Receive(msg, wParam, lParam); });
    return result;
}

LRESULT TWScrollbar::Receive(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(FHandle, &paint);
            Paint(dc);
            EndPaint(FHandle, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Press(msg, lParam);
            return 0;
        case WM_LBUTTONUP:
            Release(lParam);
            return 0;
        case WM_NCDESTROY: {
            HWND wnd = FHandle;
            FHandle = nullptr;
            return DefWindowProcW(wnd, msg, wParam, lParam);
        }
        default:
            return DefWindowProcW(FHandle, msg, wParam, lParam);
    }
}

bool TWScrollbar::Geometry(TScrollGeometry& g) const {
    if (FKind != okControl) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof(info);
        if (!GetScrollBarInfo(FTarget, FKind == okHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL, &info)) return false;
        g.Bar = info.rcScrollBar;
        g.Length = Vertical() ? g.Bar.bottom - g.Bar.top : g.Bar.right - g.Bar.left;
        g.ThumbStart = info.xyThumbTop;
        g.ThumbEnd = info.xyThumbBottom;
        g.Invisible = info.rgstate[0] & STATE_SYSTEM_INVISIBLE;
        g.Unavailable = info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE;
        return true;
    }
    RECT bar{};
    if (!GetClientRect(FTarget, &bar)) return false;
    MapWindowPoints(FTarget, nullptr, reinterpret_cast<POINT*>(&bar), 2);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(FTarget, SB_CTL, &info);
    g = ControlScrollGeometry(bar, Vertical(), FArrow, info.nPos, info.nMin, info.nMax, Integer(info.nPage));
    g.Invisible = !IsWindowVisible(FTarget);
    g.Unavailable = !IsWindowEnabled(FTarget);
    return true;
}

void TWScrollbar::Hide() {
    if (FHandle) ShowWindow(FHandle, SW_HIDE);
    FShown = false;
}

void TWScrollbar::Invalidate() {
    if (FHandle && FShown) InvalidateRect(FHandle, nullptr, FALSE);
}

namespace {

bool SameScrollGeometry(const TScrollGeometry& a, const TScrollGeometry& b) {
    return EqualRect(&a.Bar, &b.Bar) && a.Length == b.Length && a.ThumbStart == b.ThumbStart &&
           a.ThumbEnd == b.ThumbEnd && a.Invisible == b.Invisible && a.Unavailable == b.Unavailable;
}

}  // namespace

void TWScrollbar::Follow() {
    TScrollGeometry g;
    if (!FTracking && FPainted && Geometry(g) && SameScrollGeometry(g, *FPainted)) return;
    Invalidate();
}

void TWScrollbar::Reposition(HWND target) {
    FTarget = target;
    TScrollGeometry g;
    if (!FHandle || !Geometry(g)) {
        FShown = false;
        return;
    }
    if (g.Invisible) return Hide();
    FBarRect = g.Bar;
    MapWindowPoints(nullptr, target, reinterpret_cast<POINT*>(&FBarRect), 2);
    FOrigin = POINT{g.Bar.left, g.Bar.top};
    RECT place = g.Bar;
    MapWindowPoints(nullptr, GetParent(FHandle), reinterpret_cast<POINT*>(&place), 2);
    const Integer w = place.right - place.left, h = place.bottom - place.top;
    FShown = true;
    if (FKind == okControl) {
        SetWindowPos(FHandle, HWND_TOP, place.left, place.top, w, h, SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        return;
    }
    HWND before = GetWindow(target, GW_HWNDPREV);
    SetWindowPos(FHandle, before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    MoveWindow(FHandle, place.left, place.top, w, h, TRUE);
}

// Window scroll bars take the press at the bar's place on the screen.
LPARAM TWScrollbar::Moved(LPARAM lParam) const {
    if (FKind == okControl) return lParam;
    return MAKELPARAM(short(LOWORD(lParam)) + FOrigin.x, short(HIWORD(lParam)) + FOrigin.y);
}

void TWScrollbar::Press(UINT, LPARAM lParam) {
    GetCursorPos(&FPressCursor);
    TScrollGeometry g;
    if (Geometry(g)) FPressThumbStart = g.ThumbStart;
    if (FKind == okControl) {
        const Integer p = Vertical() ? short(HIWORD(lParam)) : short(LOWORD(lParam));
        HitPart = ScrollHitAt(p, g, FArrow);
        Invalidate();
    }
    FTracking = true;
    ReleaseCapture();
    // The target runs its own scrolling until the button is released.
    if (FKind == okControl)
        SendMessageW(FTarget, WM_LBUTTONDOWN, MK_LBUTTON, Moved(lParam));
    else
        SendMessageW(FTarget, WM_NCLBUTTONDOWN, FKind == okHorizontal ? HTHSCROLL : HTVSCROLL, Moved(lParam));
    FTracking = false;
    ReleaseCapture();
    if (FKind == okControl) Invalidate();
}

void TWScrollbar::Release(LPARAM lParam) {
    FTracking = false;
    ReleaseCapture();
    if (FKind == okControl) {
        PostMessageW(FTarget, WM_LBUTTONUP, MK_LBUTTON, Moved(lParam));
        Invalidate();
        return;
    }
    PostMessageW(FTarget, WM_NCLBUTTONUP, FKind == okHorizontal ? HTHSCROLL : HTVSCROLL, Moved(lParam));
}

void TWScrollbar::Paint(HDC dc) {
    TSkinData& d = *FControlSkin->SkinData();
    const TDataSkinObject* arrows = d.Scrollbar.get();
    TScrollGeometry g;
    FPainted.reset();
    if (!arrows || !arrows->HasImage() || !Geometry(g) || g.Invisible) return;
    FPainted = g;
    const bool vertical = Vertical(), enabled = !g.Unavailable;
    const Integer a = FArrow, L = g.Length;
    const Integer imageHeight = arrows->Bitmap->Height();
    const Integer thickness = imageHeight + 3 < a ? a : imageHeight;
    const Integer w = g.Bar.right - g.Bar.left, h = g.Bar.bottom - g.Bar.top;
    if (w <= 0 || h <= 0) return;
    TBitmap work;
    work.SetSize(w, h);
    HDC wdc = SkinDC(&work);
    FControlSkin->FaceFill(wdc, TRect{0, 0, w, h});
    // Along the bar's axis from..to, across it the thickness.
    auto span = [&](Integer from, Integer to) {
        return vertical ? TRect{0, from, thickness, to} : TRect{from, 0, to, thickness};
    };
    if (const TDataSkinObject* track = vertical ? d.VertScroll.get() : d.HorzScroll.get(); track && track->HasImage())
        DrawSkinFrame(wdc, span(a, L - a), track->Bitmap.get(), track->Margins(), enabled ? 1 : 3, 4, track->Trans != 0,
                      track->Tile == 1, false);
    const Integer arrow = L < 2 * a ? L / 2 : a;
    const bool pressedFirst = FTracking && HitPart == shFirstArrow,
               pressedSecond = FTracking && HitPart == shSecondArrow;
    const Integer firstCell = (vertical ? 9 : 1) + (pressedFirst ? 1 : 0);
    const Integer secondCell = (vertical ? 13 : 5) + (pressedSecond ? 1 : 0);
    DrawSkinCell(wdc, span(0, arrow), arrows->Bitmap.get(), firstCell, arrows->FrameCount);
    DrawSkinCell(wdc, span(L - arrow, L), arrows->Bitmap.get(), secondCell, arrows->FrameCount);
    Integer start = g.ThumbStart, end = g.ThumbEnd;
    if (FKind != okControl && HitPart == shThumb && FTracking) {
        // The thumb follows the cursor while the target tracks it.
        POINT cursor{};
        GetCursorPos(&cursor);
        const Integer size = end - start;
        const Integer moved = vertical ? cursor.y - FPressCursor.y : cursor.x - FPressCursor.x;
        start = std::clamp(FPressThumbStart + moved, a, std::max(a, L - a - size));
        end = start + size;
    }
    const TDataSkinObject* thumb = vertical ? d.VertScrollThumb.get() : d.HorzScrollThumb.get();
    if (enabled && thumb && thumb->HasImage() && end > start)
        DrawSkinFrame(wdc, span(start, end), thumb->Bitmap.get(), thumb->Margins(),
                      FTracking && HitPart == shThumb ? 2 : 1, thumb->FrameCount, thumb->Trans != 0, false, false);
    BitBlt(dc, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
}

// --- control skins

TSkinScrollbar::TSkinScrollbar(TComponent* owner) : TSkinControl(owner) {}

TSkinScrollbar::~TSkinScrollbar() = default;

void TSkinScrollbar::AttachScrolled(TWinControl* control,
                                    TSkinData* skinData,
                                    TWndSkinForm* formSkin,
                                    TCanvas* canvas) {
    Adopt(control, skinData, formSkin, canvas);
    FHorizontal = std::make_unique<TWScrollbar>(this, FHandle, okHorizontal);
    FVertical = std::make_unique<TWScrollbar>(this, FHandle, okVertical);
    if (!control->Visible()) {
        FHorizontal->Hide();
        FVertical->Hide();
    }
}

void TSkinScrollbar::RepositionOverlays() {
    if (FHorizontal) FHorizontal->Reposition(Handle());
    if (FVertical) FVertical->Reposition(Handle());
}

void TSkinScrollbar::ScrollMessages(TMessage& message) {
    TWScrollbar* overlay = message.Msg == WM_HSCROLL ? FHorizontal.get() : FVertical.get();
    if (!overlay) return;
    overlay->HitPart = LOWORD(message.WParam);
    overlay->Invalidate();
}

void TSkinScrollbar::AfterMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_SIZE:
            return Repaint();
        case WM_NCPAINT:
            return RepositionOverlays();
        case WM_HSCROLL:
        case WM_VSCROLL:
            return ScrollMessages(message);
        case WM_MOUSEWHEEL:
            if (FHorizontal) FHorizontal->Invalidate();
            if (FVertical) FVertical->Invalidate();
            return;
        case CM_VISIBLECHANGED:
            if (message.WParam == 0) {
                if (FHorizontal) FHorizontal->Hide();
                if (FVertical) FVertical->Hide();
            }
            return;
        default:
            return TSkinControl::AfterMessage(message);
    }
}

// The overlays follow their bars; the square between two shown bars takes the face colour.
void TSkinScrollbar::Paint(HDC dc, const TRect&) {
    if (!FHorizontal || !FVertical) return;
    FHorizontal->Follow();
    FVertical->Follow();
    if (!FHorizontal->Shown() || !FVertical->Shown()) return;
    const RECT& v = FVertical->BarRect();
    const RECT& h = FHorizontal->BarRect();
    RECT corner{v.left, h.top, v.right + 2, h.bottom + 2};
    // From the target's client coordinates to its window's.
    RECT window{};
    GetWindowRect(Handle(), &window);
    POINT origin{0, 0};
    ClientToScreen(Handle(), &origin);
    OffsetRect(&corner, origin.x - window.left, origin.y - window.top);
    FaceFill(dc, corner);
}

void TSkinScrollbar::Restore() {
    TSkinControl::Restore();
    if (FState == scDestroyed) return;
    FHorizontal.reset();
    FVertical.reset();
}

void TSkinListView::AttachScrolled(TWinControl* control, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) {
    TSkinScrollbar::AttachScrolled(control, skinData, formSkin, canvas);
    auto header = reinterpret_cast<HWND>(SendMessageW(control->Handle(), LVM_GETHEADER, 0, 0));
    if (header) (new TSkinHeader(Owner()))->AttachWindow(header, skinData, formSkin, canvas);
}

void TSkinScrollbarH::AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) {
    TSkinControl::AttachWindow(wnd, skinData, formSkin, canvas);
    FHorizontal = std::make_unique<TWScrollbar>(this, wnd, okHorizontal);
    FVertical = std::make_unique<TWScrollbar>(this, wnd, okVertical);
}

void TSkinScrollbarH::AfterMessage(TMessage& message) {
    if (!IsWindowVisible(Handle()) && FVertical) FVertical->Hide();
    switch (message.Msg) {
        case WM_SIZE:
        case WM_NCPAINT:
            RepositionOverlays();
            return Repaint();
        case WM_HSCROLL:
        case WM_VSCROLL:
            return ScrollMessages(message);
        default:
            return TSkinControl::AfterMessage(message);
    }
}

TSkinScControl::TSkinScControl(TComponent* owner) : TSkinControl(owner) {}

TSkinScControl::~TSkinScControl() = default;

void TSkinScControl::AttachScrollBar(TWinControl* control,
                                     TSkinData* skinData,
                                     TWndSkinForm* formSkin,
                                     TCanvas* canvas) {
    Adopt(control, skinData, formSkin, canvas);
    FOverlay = std::make_unique<TWScrollbar>(this, FHandle, okControl);
}

void TSkinScControl::AfterMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_NCPAINT:
            if (FOverlay) FOverlay->Reposition(Handle());
            return;
        case SBM_SETSCROLLINFO:
            if (FOverlay) FOverlay->Invalidate();
            return;
        case CM_VISIBLECHANGED:
            if (message.WParam == 0 && FOverlay) FOverlay->Hide();
            return;
        default:
            return TSkinControl::AfterMessage(message);
    }
}

void TSkinScControl::Paint(HDC, const TRect&) {
    if (FOverlay) FOverlay->Invalidate();
}

void TSkinScControl::Restore() {
    TSkinControl::Restore();
    if (FState != scDestroyed) FOverlay.reset();
}
