// kvEditPopupWindow.cpp - the drop-down editors' popup window: layout, border and panel painting,
// placement beside the editor, size rules, the window region and sizing with the mouse.
#include "editors/controls/kvEditPopupWindow.h"

#include <algorithm>

#include "editors/controls/kvDropDownEdit.h"
#include "editors/kvControls.h"
#include "editors/kvEditPainting.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"

namespace {

constexpr Integer kShadowSize = 3;
constexpr int kWindowCloseButtonPart = 18;  // WP_CLOSEBUTTON of the "window" theme class
constexpr int kScrollBarSizeBoxPart = 10;   // SBP_SIZEBOX of the "scrollbar" theme class
constexpr Integer kBorderWidths[4] = {0, 1, 4, 2};
constexpr Integer kInnerEdgeWidths[4] = {0, 2, 2, 1};
constexpr Integer kGripHorzDirection[4] = {-1, 1, -1, 1};
constexpr Integer kGripVertDirection[4] = {-1, -1, 1, 1};

// Only one popup can be sized at a time.
struct TSizingState {
    bool Sizing = false;
    bool CursorChanged = false;
    Integer HorzDirection = 0, VertDirection = 0;
    Integer GrabX = 0, GrabY = 0;
    TRect FrameOnScreen{};
    TRect LastFrame{};
} gSizing;

TCursor CursorForDirections(Integer h, Integer v) {
    if (h != 0 && v != 0) return h == v ? crSizeNWSE : crSizeNESW;
    if (h != 0) return crSizeWE;
    if (v != 0) return crSizeNS;
    return crDefault;
}

TSize ThemePartTrueSize(Integer themeClass, int part) {
    SIZE size{0, 0};
    if (HTHEME theme = GetThemeHandle(themeClass))
        kwtheme::GetThemePartSize(theme, nullptr, part, 1, nullptr, TS_TRUE, size);
    return {size.cx, size.cy};
}

Integer ScrollBarSize() { return std::max(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE)); }

bool IsEmptyRect(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// --- View info ---

HX_CLASS_IMPL(TkvCustomEditPopupWindowViewInfo)
HX_CLASS_IMPL(TkvPopupEditPopupWindowViewInfo)

bool TkvCustomEditPopupWindowViewInfo::ThemedWindow() const { return NativeLook && ThemeClassAvailable(tcWindow); }
bool TkvCustomEditPopupWindowViewInfo::ThemedScrollBar() const {
    return NativeLook && ThemeClassAvailable(tcScrollBar);
}

Integer TkvCustomEditPopupWindowViewInfo::InnerEdgeWidth() const {
    if (!InnerEdge) return 0;
    return NativeLook ? 2 : kInnerEdgeWidths[EditBorderStyle];
}

Integer TkvCustomEditPopupWindowViewInfo::BorderWidth(bool withInnerEdge) const {
    const Integer width = NativeLook ? 1 : kBorderWidths[EditBorderStyle];
    return width + (withInnerEdge ? InnerEdgeWidth() : 0);
}

Integer TkvCustomEditPopupWindowViewInfo::BasePanelHeight() const {
    Integer height = ScrollBarSize();
    if (ShowSysPanel && ThemedWindow()) {
        height = std::max<Integer>(height, ThemePartTrueSize(tcWindow, kWindowCloseButtonPart).cy);
        height = std::max<Integer>(height, ThemePartTrueSize(tcScrollBar, kScrollBarSizeBoxPart).cy);
    }
    return height;
}

Integer TkvCustomEditPopupWindowViewInfo::GetPanelHeight() {
    const Integer height = BasePanelHeight();
    return MinPanelHeight > 0 ? std::max(height, MinPanelHeight) : height;
}

void TkvCustomEditPopupWindowViewInfo::CalculateBorderExtents(TRect& extents) {
    const Integer width = BorderWidth(true);
    extents = {width, width, width, width};
    if (HasShadow) extents.right += kShadowSize, extents.bottom += kShadowSize;
    PanelHeight = 0;
    if (ShowSysPanel) {
        PanelHeight = GetPanelHeight();
        const Integer grow = PanelHeight + (NativeLook || EditBorderStyle == epbsSingle ? 1 : 0);
        (PanelOnTop() ? extents.top : extents.bottom) += grow;
    }
    SizingBandWidth = ScrollBarSize();
}

void TkvCustomEditPopupWindowViewInfo::Calculate() {
    TRect extents;
    CalculateBorderExtents(extents);
    ClientRect = {0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
    InnerSizingBounds = ClientRect;
    ClientRect = {ClientRect.left + extents.left, ClientRect.top + extents.top, ClientRect.right - extents.right,
                  ClientRect.bottom - extents.bottom};
    const Integer band = BorderWidth(!ShowSysPanel);
    InflateRect(&InnerSizingBounds, -band, -band);
    if (HasShadow) InnerSizingBounds.right -= kShadowSize, InnerSizingBounds.bottom -= kShadowSize;
    CloseButtonThemeState = ShowSysPanel && ThemedWindow() ? CloseButtonState : 0;
    GripBounds = GripHitBounds = CloseButtonBounds = TRect{};
    if (!ShowSysPanel) return;
    if (Resizable) CalculateGrip();
    CalculateCloseButton();
}

void TkvCustomEditPopupWindowViewInfo::CalculateGrip() {
    Integer side = BasePanelHeight() - 2;
    if (ThemedScrollBar()) side = std::max<Integer>(side, ThemePartTrueSize(tcScrollBar, kScrollBarSizeBoxPart).cy + 2);
    const TRect& r = InnerSizingBounds;
    const Integer left = GripOnRight() ? r.right - side : r.left;
    const Integer top = PanelOnTop() ? r.top : r.bottom - side;
    GripHitBounds = {left, top, left + side, top + side};
    GripBounds = GripHitBounds;
    (GripOnRight() ? GripBounds.right : GripBounds.left) += GripOnRight() ? -2 : 2;
    (PanelOnTop() ? GripBounds.top : GripBounds.bottom) += PanelOnTop() ? 2 : -2;
}

void TkvCustomEditPopupWindowViewInfo::CalculateCloseButton() {
    if (!ShowCloseButton) return;
    TRect reference = InnerSizingBounds;
    TSize size;
    if (CloseButtonThemeState != 0) {
        size = ThemePartTrueSize(tcWindow, kWindowCloseButtonPart);
    } else {
        const Integer side = BasePanelHeight() - 4;
        size = {side, side};
        (GripOnRight() ? reference.left : reference.right) += GripOnRight() ? 2 : -2;
    }
    const Integer left = GripOnRight() ? reference.left + 1 : reference.right - size.cx - 1;
    Integer top;
    if (CloseButtonThemeState != 0) {
        const Integer offset = (PanelHeight - size.cy) / 2;
        top = PanelOnTop() ? reference.top + offset : reference.bottom - offset - size.cy;
    } else {
        top = PanelOnTop() ? reference.top + 2 : reference.bottom - 2 - size.cy;
    }
    CloseButtonBounds = {left, top, left + size.cx, top + size.cy};
}

bool TkvCustomEditPopupWindowViewInfo::GetSizingDirection(Integer x, Integer y) {
    gSizing.HorzDirection = gSizing.VertDirection = 0;
    const POINT p{x, y};
    const TRect whole{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
    if (!Resizable || !PtInRect(&whole, p)) return false;
    if (PtInRect(&GripHitBounds, p)) {
        gSizing.HorzDirection = kGripHorzDirection[GripCorner];
        gSizing.VertDirection = kGripVertDirection[GripCorner];
        return true;
    }
    if (PtInRect(&InnerSizingBounds, p)) return false;
    if (x < SizingBandWidth && !GripOnRight()) gSizing.HorzDirection = -1;
    if (x >= whole.right - SizingBandWidth && GripOnRight()) gSizing.HorzDirection = 1;
    if (y < SizingBandWidth && PanelOnTop()) gSizing.VertDirection = -1;
    if (y >= whole.bottom - SizingBandWidth && !PanelOnTop()) gSizing.VertDirection = 1;
    return true;
}

void TkvCustomEditPopupWindowViewInfo::DrawFrame3D(TkvCanvas* canvas, TRect& r) {
    canvas->FrameRect(r, InnerEdge ? clInactiveBorder : clBtnFace);
    InflateRect(&r, -1, -1);
    if (InnerEdge)
        canvas->FrameRect(r, clBtnFace);
    else
        canvas->DrawBevel(r, true, true);
}

void TkvPopupEditPopupWindowViewInfo::DrawFrame3D(TkvCanvas* canvas, TRect& r) {
    canvas->FrameRect(r, clInactiveBorder);
    InflateRect(&r, -1, -1);
    canvas->FrameRect(r, clBtnFace);
}

void TkvCustomEditPopupWindowViewInfo::DrawBorder(TkvCanvas* canvas, TRect& r) {
    if (NativeLook || EditBorderStyle == epbsSingle) {
        canvas->FrameRect(r, clBtnText);
    } else if (EditBorderStyle == epbsFrame3D || EditBorderStyle == epbsFlat) {
        canvas->DrawBevel(r, false, true);
        InflateRect(&r, -1, -1);
        canvas->DrawBevel(r, false, false);
        if (EditBorderStyle == epbsFrame3D) {
            InflateRect(&r, -1, -1);
            DrawFrame3D(canvas, r);
        }
    } else {
        return;  // epbsDefault has no border
    }
    InflateRect(&r, -1, -1);
}

void TkvCustomEditPopupWindowViewInfo::PaintContent(TkvCanvas* canvas) {
    TRect r{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
    if (HasShadow) {
        r.right -= kShadowSize, r.bottom -= kShadowSize;
        DrawShadow(canvas, r);
    }
    DrawBorder(canvas, r);
    const TRect inside = r;
    const bool separator = ShowSysPanel && (NativeLook || EditBorderStyle == epbsSingle);
    if (ShowSysPanel && (EditBorderStyle == epbsSingle || CloseButtonThemeState != 0)) {
        const Integer widen = InnerEdge ? InnerEdgeWidth() : 0;
        const Integer row = PanelOnTop() ? ClientRect.top - widen - 1 : ClientRect.bottom + widen;
        canvas->FrameRect({ClientRect.left - widen, row, ClientRect.right + widen, row + 1}, clBtnText);
    }
    if (InnerEdge) {
        TRect edge = inside;
        const Integer cut = ShowSysPanel ? PanelHeight + (separator ? 1 : 0) : 0;
        (PanelOnTop() ? edge.top : edge.bottom) += PanelOnTop() ? cut : -cut;
        canvas->DrawBevel(edge, true, true);
        if (NativeLook || EditBorderStyle != epbsFlat) {
            InflateRect(&edge, -1, -1);
            canvas->DrawBevel(edge, true, false);
        }
    }
    if (ShowSysPanel) PaintSysPanel(canvas, inside);
    canvas->SetBrushColor(clBtnFace);
    canvas->FillRect(ClientRect);
}

void TkvCustomEditPopupWindowViewInfo::PaintSysPanel(TkvCanvas* canvas, const TRect& inside) {
    if (Resizable && !IsEmptyRect(GripBounds)) {
        canvas->SetBrushColor(clBtnFace);
        canvas->FillRect(GripBounds);
        const Integer width = ThemedScrollBar() ? ThemePartTrueSize(tcScrollBar, kScrollBarSizeBoxPart).cx + 2
                                                : GetSystemMetrics(SM_CXVSCROLL);
        const Integer height = ThemedScrollBar() ? ThemePartTrueSize(tcScrollBar, kScrollBarSizeBoxPart).cy + 2
                                                 : GetSystemMetrics(SM_CYHSCROLL);
        TBitmap glyph;
        glyph.SetSize(width, height);
        const RECT whole{0, 0, width, height};
        FillRect(glyph.Canvas()->Handle(), &whole, GetSysColorBrush(COLOR_BTNFACE));
        RECT grip = whole;
        if (ThemedScrollBar())
            kwtheme::DrawThemeBackground(GetThemeHandle(tcScrollBar), glyph.Canvas()->Handle(), kScrollBarSizeBoxPart,
                                         1, grip);
        else
            DrawFrameControl(glyph.Canvas()->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        // Mirrored so that the grip lines point into the grip corner.
        const Integer x = GripOnRight() ? GripBounds.right - width : GripBounds.left;
        const Integer y = PanelOnTop() ? GripBounds.top : GripBounds.bottom - height;
        const Integer sx = GripOnRight() ? 0 : width - 1, sw = GripOnRight() ? width : -width;
        const Integer sy = PanelOnTop() ? height - 1 : 0, sh = PanelOnTop() ? -height : height;
        StretchBlt(canvas->Handle(), x, y, width, height, glyph.Canvas()->Handle(), sx, sy, sw, sh, SRCCOPY);
        canvas->ExcludeClipArea(GripBounds);
    }
    if (!IsEmptyRect(CloseButtonBounds)) {
        PaintCloseButton(canvas);
        canvas->ExcludeClipArea(CloseButtonBounds);
    }
    TRect strip = inside;
    if (PanelOnTop())
        strip.bottom = strip.top + PanelHeight;
    else
        strip.top = strip.bottom - PanelHeight;
    canvas->SetBrushColor(clBtnFace);
    canvas->FillRect(strip);
}

void TkvCustomEditPopupWindowViewInfo::PaintCloseButton(TkvCanvas* canvas) {
    if (CloseButtonThemeState != 0) {
        HTHEME theme = GetThemeHandle(tcWindow);
        if (kwtheme::IsThemeBackgroundPartiallyTransparent(theme, kWindowCloseButtonPart, CloseButtonThemeState)) {
            canvas->SetBrushColor(clBtnFace);
            canvas->FillRect(CloseButtonBounds);
        }
        kwtheme::DrawThemeBackground(theme, canvas->Handle(), kWindowCloseButtonPart, CloseButtonThemeState,
                                     CloseButtonBounds);
        return;
    }
    const TkvButtonState states[4] = {kvbsNormal, kvbsNormal, kvbsHot, kvbsPressed};
    GetPainterClassFor(NativeLook, CloseButtonLook)
        ->PaintCloseButton(canvas, CloseButtonBounds, states[std::clamp<Integer>(CloseButtonState, 0, 3)]);
}

// --- Window ---

HX_CLASS_IMPL(TkvCustomEditPopupWindow)
HX_CLASS_IMPL(TkvPopupEditPopupWindow)

const TMessageMap& TkvCustomEditPopupWindow::StaticMessageMap() {
    using W = TkvCustomEditPopupWindow;
    static const TMessageMap map{&TkvCustomPopupWindow::StaticMessageMap(),
                                 {HX_ON(KVM_FORWARDCHAR, W, KVMForwardChar)}};
    return map;
}

TkvCustomEditPopupWindow::TkvCustomEditPopupWindow(TkvCustomDropDownEdit* owner)
    : TkvCustomEditPopupWindow(owner, new TkvCustomEditPopupWindowViewInfo) {}

TkvCustomEditPopupWindow::TkvCustomEditPopupWindow(TkvCustomDropDownEdit* owner,
                                                   TkvCustomEditPopupWindowViewInfo* viewInfo)
    : TkvCustomPopupWindow(owner), FViewInfo(viewInfo) {
    FViewInfo->CloseButtonState = 1;
}

TkvCustomEditPopupWindow::~TkvCustomEditPopupWindow() = default;

TkvCustomDropDownEdit* TkvCustomEditPopupWindow::Edit() const {
    return static_cast<TkvCustomDropDownEdit*>(OwnerControl());
}

bool TkvCustomEditPopupWindow::SizingInProgress() { return gSizing.Sizing; }

void TkvCustomEditPopupWindow::RenewOwnerRect() {
    OwnerRect = Edit()->PopupAnchorRect();
    OwnerHost = Edit()->Parent();
}

TRect TkvCustomEditPopupWindow::OwnerScreenRect() const {
    TRect r = OwnerRect;
    if (OwnerHost) {
        const POINT topLeft = OwnerHost->ClientToScreen({r.left, r.top});
        const POINT bottomRight = OwnerHost->ClientToScreen({r.right, r.bottom});
        r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    return r;
}

TRect TkvCustomEditPopupWindow::ScreenBounds() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }

void TkvCustomEditPopupWindow::CalculateViewInfo() {
    FViewInfo->Bounds = {0, 0, Width(), Height()};
    FViewInfo->Calculate();
    FViewInfo->CloseButtonLook = Edit()->PopupLookAndFeel()->Kind();
}

void TkvCustomEditPopupWindow::ForwardChar(char ch) {
    if (HWND focus = GetFocus()) SendMessageW(focus, WM_CHAR, WPARAM(Byte(ch)), 0);
}

void TkvCustomEditPopupWindow::KVMForwardChar(TMessage& message) {
    if (IsOpenPopupWindow(this)) ForwardChar(char(message.WParam & 0xFF));
}

void TkvCustomEditPopupWindow::GetMinSize(TSize& size) {
    TRect extents;
    FViewInfo->GetBorderExtents(extents);
    size = {extents.left + extents.right, extents.top + extents.bottom};
    if (FViewInfo->Resizable && FViewInfo->ShowSysPanel) {
        FViewInfo->Calculate();
        size.cx += (FViewInfo->CloseButtonBounds.right - FViewInfo->CloseButtonBounds.left) +
                   (FViewInfo->GripHitBounds.right - FViewInfo->GripHitBounds.left) + 10;
    }
}

void TkvCustomEditPopupWindow::RecalculateAndRefresh() {
    RenewOwnerRect();
    CalculateViewInfo();
    Edit()->PlacePopupContent(FViewInfo->ClientRect);
    if (!HandleAllocated()) return;
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
}

void TkvCustomEditPopupWindow::InvalidateArea(const TRect& r) {
    if (HandleAllocated()) InvalidateRect(Handle(), &r, TRUE);
}

// The window region carries the shadow; a window above its editor leaves the editor uncovered.
void TkvCustomEditPopupWindow::UpdateRegion() {
    if (!HandleAllocated()) return;
    const bool shadow = FViewInfo->HasShadow && !FViewInfo->NativeLook;
    TRect r{0, 0, Width(), Height()};
    if (shadow) r.right -= kShadowSize, r.bottom -= kShadowSize;
    HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    if (shadow) {
        HRGN moved =
            CreateRectRgn(r.left + kShadowSize, r.top + kShadowSize, r.right + kShadowSize, r.bottom + kShadowSize);
        CombineRgn(region, region, moved, RGN_OR);
        DeleteObject(moved);
        if (FViewInfo->PanelOnTop()) {
            const TRect owner = OwnerScreenRect();
            HRGN cut = CreateRectRgn(owner.left - Left(), r.bottom, owner.right - kShadowSize - Left(),
                                     r.bottom + kShadowSize);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
    }
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    const bool same = GetWindowRgn(Handle(), current) != ERROR && EqualRgn(current, region);
    DeleteObject(current);
    if (same)
        DeleteObject(region);
    else
        SetWindowRgn(Handle(), region, TRUE);  // the system owns the region now
}

TPoint TkvCustomEditPopupWindow::CalculatePosition() {
    RenewOwnerRect();
    TPoint p = TkvCustomPopupWindow::CalculatePosition();
    const TRect owner = OwnerScreenRect();
    const TRect work = GetMonitorWorkArea(p);
    const bool below = p.y > owner.top;
    const bool leftAnchored = (HorzAlignment == 0 && p.x == owner.left) || owner.left <= work.left ||
                              (HorzAlignment == 2 && p.x + Width() != owner.right) ||
                              (HorzAlignment == 1 && owner.left - work.left <= work.right - owner.right);
    FViewInfo->GripCorner = below ? (leftAnchored ? 3 : 2) : (leftAnchored ? 1 : 0);
    if (FViewInfo->HasShadow && !below) p.y += kShadowSize;
    return p;
}

void TkvCustomEditPopupWindow::FitToChildren() {
    FViewInfo->GripCorner = 3;
    RenewOwnerRect();
    TRect extents;
    FViewInfo->GetBorderExtents(extents);
    TSize minSize, content{0, 0};
    GetMinSize(minSize);
    Edit()->GetPopupContentSize(content);
    CalculateSize(extents, minSize, content);
}

void TkvCustomEditPopupWindow::CalculateSize(const TRect& extents, const TSize& minSize, const TSize& content) {
    const Integer ownerWidth = OwnerRect.right - OwnerRect.left;
    Integer width =
        FitToContent ? extents.left + extents.right + content.cx : (PreferredWidth != 0 ? PreferredWidth : ownerWidth);
    if (Resizable() && MinWidth > 0) width = std::max(width, MinWidth);
    width = std::max<Integer>(width, minSize.cx);
    Integer height = FitToContent ? extents.top + extents.bottom + content.cy
                                  : (PreferredHeight > 0 ? PreferredHeight : std::max<Integer>(MinHeight, minSize.cy));
    if (Resizable() && MinHeight > 0) height = std::max(height, MinHeight);
    height = std::max<Integer>(height, minSize.cy);
    SetBounds(Left(), Top(), width, height);
}

bool TkvCustomEditPopupWindow::KeepInsideWorkArea() const {
    return Edit()->ActiveDropDownProperties()->KeepPopupInWorkArea();
}

void TkvCustomEditPopupWindow::DoClosed() {
    gSizing.Sizing = gSizing.CursorChanged = false;
    TkvCustomPopupWindow::DoClosed();
}

bool TkvCustomEditPopupWindow::OwnerWantsPopup() const { return !Edit()->ActiveProperties()->ReadReadOnly(); }

// The editor lets go of what is being freed before the popup closes and gives back what it hosts.
void TkvCustomEditPopupWindow::OwnerTieBroken(TComponent* freed) {
    if (freed) Edit()->PopupPartFreed(freed);
    TkvCustomPopupWindow::OwnerTieBroken(freed);
}

void TkvCustomEditPopupWindow::DoClosing() {
    TkvCustomPopupWindow::DoClosing();
    DrawSizingFrame({});
}

bool TkvCustomEditPopupWindow::CanResize(Integer& width, Integer& height) {
    if (!Resizable() || (width == Width() && height == Height())) return true;
    TSize minSize;
    GetMinSize(minSize);
    if (MinWidth > 0) minSize.cx = std::max<LONG>(minSize.cx, MinWidth);
    if (MinHeight > 0) minSize.cy = std::max<LONG>(minSize.cy, MinHeight);
    width = std::max<Integer>(width, minSize.cx);
    height = std::max<Integer>(height, minSize.cy);
    if (width == Width() && height == Height()) return true;
    TkvCustomDropDownEditProperties* properties = Edit()->ActiveDropDownProperties();
    IkvTextEditLookupData* lookup = Edit()->GetLookupData();
    if (!lookup || !properties->UseLookupData() || !properties->LookupListSizesPopup()) return true;
    TRect e;
    FViewInfo->GetBorderExtents(e);
    const TRect owner = OwnerScreenRect();
    const TRect work = GetMonitorWorkArea({owner.left, owner.top});
    const Integer limit = (Top() > owner.top ? work.bottom - Top() : owner.top - work.top) - e.top - e.bottom;
    TSize content{width - e.left - e.right, height - e.top - e.bottom};
    if (lookup->CanResizeList(content, limit)) {
        width = std::max<Integer>(e.left + e.right + content.cx, Integer(minSize.cx));
        height = std::max<Integer>(e.top + e.bottom + content.cy, Integer(minSize.cy));
    } else {
        width = Width(), height = Height();
    }
    return true;
}

void TkvCustomEditPopupWindow::Resize() {
    TkvCustomPopupWindow::Resize();
    UpdateRegion();
}

void TkvCustomEditPopupWindow::AdjustClientRect(RECT& rect) const {
    TRect e;
    FViewInfo->GetBorderExtents(e);
    rect = {rect.left + e.left, rect.top + e.top, rect.right - e.right, rect.bottom - e.bottom};
}

void TkvCustomEditPopupWindow::PaintWindow(HDC dc) {
    TkvCanvasOnDC onDC(Canvas(), dc);
    FViewInfo->Draw(PopupCanvas());
}

// --- Mouse ---

void TkvCustomEditPopupWindow::SetCloseButtonState(Integer state) {
    if (FViewInfo->CloseButtonState == state) return;
    FViewInfo->CloseButtonState = state;
    CalculateViewInfo();
    InvalidateArea(FViewInfo->CloseButtonBounds);
}

void TkvCustomEditPopupWindow::ShowSizingCursor(TCursor cursor) {
    SetCursor(cursor);  // kept while the mouse moves over the window
    ::SetCursor(Screen->Cursors(cursor));
}

void TkvCustomEditPopupWindow::SetCursorForDirections() {
    ShowSizingCursor(CursorForDirections(gSizing.HorzDirection, gSizing.VertDirection));
}

void TkvCustomEditPopupWindow::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvCustomPopupWindow::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const POINT p{x, y};
    if (PtInRect(&FViewInfo->CloseButtonBounds, p)) {
        if (FViewInfo->CloseButtonState != 3) SetCloseButtonState(3);
        return;
    }
    if (!GetCapture() || !FViewInfo->GetSizingDirection(x, y)) return;
    gSizing.GrabX = gSizing.HorzDirection == -1 ? x : Width() - x;
    gSizing.GrabY = gSizing.VertDirection == -1 ? y : Height() - y;
    gSizing.Sizing = true;
    SetCursorForDirections();
    DrawSizingFrame(ScreenBounds());
}

void TkvCustomEditPopupWindow::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvCustomPopupWindow::MouseMove(shift, x, y);
    if (gSizing.Sizing) return SizeByMouse(x, y);
    const POINT p{x, y};
    const bool inside = PtInRect(&FViewInfo->CloseButtonBounds, p);
    if (FViewInfo->CloseButtonState != 1 && !inside)
        SetCloseButtonState(1);
    else if (FViewInfo->CloseButtonState == 1 && inside && shift == 0)
        SetCloseButtonState(2);
    if (FViewInfo->GetSizingDirection(x, y)) {
        SetCursorForDirections();
        gSizing.CursorChanged = true;
    } else if (gSizing.CursorChanged) {
        ShowSizingCursor(crDefault);
        gSizing.CursorChanged = false;
    }
}

void TkvCustomEditPopupWindow::SizeByMouse(Integer x, Integer y) {
    const Integer h = gSizing.HorzDirection, v = gSizing.VertDirection;
    const Integer gx = h == -1 ? gSizing.GrabX : Width() - gSizing.GrabX;
    const Integer gy = v == -1 ? gSizing.GrabY : Height() - gSizing.GrabY;
    Integer mx = x - gx, my = y - gy;
    const TRect& grip = FViewInfo->GripHitBounds;
    const POINT grab{gx, gy};
    if (!IsEmptyRect(grip)) {
        if (h == 1 && mx > 0 && x <= Width() && !(PtInRect(&grip, grab) && grip.left <= x && x < grip.right)) mx = 0;
        if (v == 1 && my > 0 && y <= Height() && !(PtInRect(&grip, grab) && grip.top <= y && y < grip.bottom)) my = 0;
    }
    const bool gripRight = FViewInfo->GripOnRight(), panelTop = FViewInfo->PanelOnTop();
    if (h == 0 || (h == 1 && !gripRight) || (h == -1 && gripRight)) mx = 0;
    if (v == 0 || (v == 1 && panelTop) || (v == -1 && !panelTop)) my = 0;
    Integer width = Width() + (h == -1 ? -mx : mx);
    Integer height = Height() + (v == -1 ? -my : my);
    if (!CanResize(width, height) || (width == Width() && height == Height())) return;
    const TRect bounds = ScreenBounds();
    TRect r;
    r.left = gripRight ? bounds.left : bounds.right - width;
    r.right = r.left + width;
    r.top = panelTop ? bounds.bottom - height : bounds.top;
    r.bottom = r.top + height;
    const TRect owner = OwnerScreenRect();
    if (r.left > owner.right - 1) OffsetRect(&r, owner.right - 1 - r.left, 0);
    if (r.right < owner.left + 1) OffsetRect(&r, owner.left + 1 - r.right, 0);
    const TPoint screen = ClientToScreen({x, y});
    const TRect work = GetMonitorWorkArea(screen);
    IntersectRect(&r, &r, &work);
    if (EqualRect(&r, &bounds)) return;
    Edit()->SetPopupSizedByUser();
    DrawSizingFrame(r);
}

void TkvCustomEditPopupWindow::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvCustomPopupWindow::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    if (gSizing.Sizing) {
        ReleaseCapture();
        gSizing.Sizing = false;
        DrawSizingFrame({});
        const TRect r = gSizing.LastFrame;
        SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        RecalculateAndRefresh();
        if (FViewInfo->GetSizingDirection(x, y))
            SetCursorForDirections();
        else
            ShowSizingCursor(crDefault);
        return;
    }
    if (FViewInfo->CloseButtonState != 3) return;
    TkvObjectLinkGuard link(this);
    if (CloseQuery()) Edit()->CloseUp(false);
    if (!link.Alive() || !Visible()) return;
    SetCloseButtonState(2);
}

void TkvCustomEditPopupWindow::PopupMouseLeave(TControl* control) {
    TkvCustomPopupWindow::PopupMouseLeave(control);
    if (FViewInfo->CloseButtonState != 1) SetCloseButtonState(1);
    ShowSizingCursor(crDefault);
}

// Drawing the frame again erases it (XOR); the new one is drawn only while sizing.
void TkvCustomEditPopupWindow::DrawSizingFrame(const TRect& r) {
    const Integer count = std::max<Integer>(FViewInfo->BorderWidth(true), 2);
    auto draw = [count](TRect frame) {
        HDC dc = GetDC(nullptr);
        for (Integer i = 0; i < count; ++i) {
            DrawFocusRect(dc, &frame);
            InflateRect(&frame, -1, -1);
        }
        ReleaseDC(nullptr, dc);
    };
    if (!IsEmptyRect(gSizing.FrameOnScreen)) draw(gSizing.FrameOnScreen);
    gSizing.FrameOnScreen = TRect{};
    if (!gSizing.Sizing || IsEmptyRect(r)) return;
    TRect frame = r;
    if (FViewInfo->HasShadow) frame.right -= kShadowSize, frame.bottom -= kShadowSize;
    draw(frame);
    gSizing.FrameOnScreen = frame;
    gSizing.LastFrame = r;
}

// --- Popup editor's window ---

void TkvPopupEditPopupWindow::KeyDown(Word& key, TShiftState shift) {
    TkvCustomEditPopupWindow::KeyDown(key, shift);
    if (key != VK_ESCAPE || (shift & Bit(ssAlt)) || !ClosesOnEscape() || !Edit() || !Edit()->IsPopupOpen()) return;
    Edit()->CloseUp(false);
    key = 0;
}
