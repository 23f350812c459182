// kvContainer.cpp - the container: choosing the active style, computing the view info, the window region,
// hot tracking, focus and key forwarding to the inner control, and painting.
#include "editors/kvContainer.h"

#include <algorithm>

#include "editors/kvEditPainting.h"
#include "editors/kvMessageUtils.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

TkvContainerViewInfo* NewContainerViewInfo() { return new TkvContainerViewInfo; }

}  // namespace

const TkvContainerClasses& ContainerClasses() {
    static const TkvContainerClasses classes{&TkvContainerStyle::New, &TkvContainerStyleEx::New, &NewContainerViewInfo};
    return classes;
}

TkvContainer* GetContainerOfControl(TControl* control) {
    if (auto* container = dynamic_cast<TkvContainer*>(control)) return container;
    if (auto* inner = dynamic_cast<IkvContainerInnerControl*>(control)) return inner->GetControlContainer();
    return nullptr;
}

Integer MouseButtonIndex(TMouseButton button) { return button == mbLeft ? 1 : button == mbRight ? 2 : 3; }

TShiftState GetCurrentShiftState() { return KeyDataToShiftState(0); }

void AssignFontFace(TControl* control, TFont* font) {
    const TFont& own = *control->Font();
    const bool sameFace = own.Name() == font->Name() && own.Height() == font->Height() &&
                          own.PixelsPerInch() == font->PixelsPerInch() && own.Style() == font->Style() &&
                          own.Charset() == font->Charset() && own.Pitch() == font->Pitch();
    if (control->ParentFont() || !sameFace) control->SetFont(font);
}

void InvalidateRectExcept(HWND wnd, const TRect& outer, const TRect& inner, bool erase) {
    if (!IsWindowVisible(wnd)) return;  // painted whole when it shows
    HRGN region = CreateRectRgnIndirect(&outer);
    HRGN hole = CreateRectRgnIndirect(&inner);
    CombineRgn(region, region, hole, RGN_DIFF);
    InvalidateRgn(wnd, region, erase);
    DeleteObject(hole);
    DeleteObject(region);
}

HX_CLASS_IMPL_DESCRIBED(TkvContainer)

const TMessageMap& TkvContainer::StaticMessageMap() {
    static const TMessageMap map{
        &TkvControl::StaticMessageMap(),
        {HX_ON(WM_KILLFOCUS, TkvContainer, WMKillFocus), HX_ON(WM_NCPAINT, TkvContainer, WMNCPaint),
         HX_ON(WM_SETCURSOR, TkvContainer, WMSetCursor), HX_ON(WM_SETFOCUS, TkvContainer, WMSetFocus),
         HX_ON(WM_WINDOWPOSCHANGED, TkvContainer, WMWindowPosChanged),
         HX_ON(WM_WINDOWPOSCHANGING, TkvContainer, WMWindowPosChanging),
         HX_ON(CM_CTL3DCHANGED, TkvContainer, CMCtl3DChanged), HX_ON(CM_ENABLEDCHANGED, TkvContainer, CMEnabledChanged),
         HX_ON(CM_PARENTCOLORCHANGED, TkvContainer, CMParentColorChanged),
         HX_ON(CM_PARENTFONTCHANGED, TkvContainer, CMParentFontChanged),
         HX_ON(CM_SYSCOLORCHANGE, TkvContainer, CMSysColorChange)}};
    return map;
}

void TkvContainer::Describe(TClassInfoBuilder& b) {
    b.Property("TabStop", &TkvContainer::TabStop, &TkvContainer::SetTabStop).Default(1);
}

TkvContainer::TkvContainer(TComponent* owner, const TkvContainerClasses& classes) : TkvControl(owner) {
    FCreating = true;
    FStyles = std::make_unique<TkvContainerStyles>(this, classes.Style, classes.StyleEx);
    FStyles->SetStylesOnChanged(TNotifyEvent::Of<&TkvContainer::StyleChanged>(this));
    FCachedActiveStyle = FStyles->Normal();
    FViewInfo.reset(classes.ViewInfo());
    LookAndFeel()->SetMasterLookAndFeel(FStyles->Normal()->LookAndFeel());
    FControlStyle |= Bit(csCaptureMouse) | Bit(csSetCaption);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    FCreating = false;
}

TkvContainer::~TkvContainer() {
    ForgetWindowRegion();
    FViewInfo.reset();
    FStyles->SetStylesOnChanged(nullptr);
    FStyles.reset();
}

void TkvContainer::BeforeDestruction() {
    RemoveMouseTrackingControl(this);
    FClosing = true;
    TkvControl::BeforeDestruction();
}

void TkvContainer::Loaded() {
    TkvControl::Loaded();
    StyleChanged(FStyles->Normal());
}

TkvCustomContainerStyle* TkvContainer::ActiveStyle() {
    if (FViewInfo->State != FCachedState) {
        FCachedState = FViewInfo->State;
        FCachedActiveStyle = StyleForState();
    }
    return FCachedActiveStyle;
}

TkvCustomContainerStyle* TkvContainer::StyleForState() const {
    const TkvContainerState state = FViewInfo->State;
    if (state & cstDisabled) return FStyles->StyleByState(ssDisabled);
    if (state & cstFocused) return FStyles->StyleByState(ssFocused);
    if (state & cstHot) return FStyles->StyleByState(ssHot);
    return FStyles->Normal();
}

bool TkvContainer::UseNativeStyle() const {
    return UseThemedPainting(FStyles->Normal()->LookAndFeel()->NativeStyle(), ThemeClassIndex());
}

Integer TkvContainer::ThemeState() const {
    if (!Enabled()) return 4;
    if (Focused()) return 5;
    return (FViewInfo->State & cstHot) ? 2 : 1;
}

bool TkvContainer::Focused() const {
    if (InState(csDesigning)) return false;
    return TkvControl::Focused() || (FInnerControl && FInnerControl->Focused());
}

// --- The view info ---

bool TkvContainer::ShowsShadow() { return ActiveStyle()->Shadow() && !UseNativeStyle(); }

TRect TkvContainer::GetBorderExtent() {
    TRect r = BorderExtentWithoutShadow();
    if (ShowsShadow()) {
        r.right += 3;
        r.bottom += 3;
    }
    return r;
}

TRect TkvContainer::BorderExtentWithoutShadow() {
    TkvCustomContainerStyle* style = ActiveStyle();
    if (style->TransparentBorder()) return TRect{2, 2, 2, 2};
    const bool native = UseNativeStyle();
    if (!style->HasBorder() || (native && FStyles->Normal()->BorderStyle() == cbsNone)) return TRect{0, 0, 0, 0};
    if (native) return TRect{2, 2, 2, 2};
    const Integer w = BorderWidthByStyle(FViewInfo->BorderStyle);
    const TkvBorders edges = style->Edges();
    return TRect{HasBorder(edges, bLeft) ? w : 0, HasBorder(edges, bTop) ? w : 0, HasBorder(edges, bRight) ? w : 0,
                 HasBorder(edges, bBottom) ? w : 0};
}

TRect TkvContainer::HotTrackArea() {
    TRect r{0, 0, Width(), Height()};
    if (IsInplace()) return r;
    if (FViewInfo->Shadow) {
        r.right -= 3;
        r.bottom -= 3;
    }
    TkvCustomContainerStyle* normal = FStyles->Normal();
    if (!normal->TransparentBorder()) return r;
    const bool native = UseNativeStyle();
    if (normal->HasBorder() && !native) {
        const Integer w = FViewInfo->BorderWidth;
        r = InflatedRect(r, -(2 - w), -(2 - w));
        const TkvBorders edges = normal->Edges();
        if (!HasBorder(edges, bLeft)) r.left += w;
        if (!HasBorder(edges, bTop)) r.top += w;
        if (!HasBorder(edges, bRight)) r.right -= w;
        if (!HasBorder(edges, bBottom)) r.bottom -= w;
    } else if (!normal->HasBorder() || normal->BorderStyle() == cbsNone) {
        r = InflatedRect(r, -2, -2);
    }
    return r;
}

void TkvContainer::ComputeViewInfo(TPoint p, bool hotAllowed) {
    TkvContainerViewInfo* vi = FViewInfo.get();
    vi->NativeStyle = UseNativeStyle();
    const Integer previousWidth = BorderWidthByStyle(vi->BorderStyle);
    auto computeState = [&] {
        TkvContainerState state;
        if (!Enabled())
            state = cstDisabled;
        else if (InState(csDesigning))
            state = cstNormal;
        else
            state = Focused() ? cstFocused : cstNormal;
        if (hotAllowed && PointInRect(HotTrackArea(), p)) state |= cstHot;
        vi->State = state;
        TkvCustomContainerStyle* style = ActiveStyle();
        vi->HotTrackState = !style->HotTrack() ? 0 : (state & (cstFocused | cstHot)) ? 2 : 1;
        if (vi->NativeStyle) {
            vi->BorderStyle = FStyles->Normal()->BorderStyle();
        } else {
            vi->BorderStyle = style->BorderStyle();
            if (vi->BorderStyle == cbsUltraFlat || vi->BorderStyle == cbsOffice11) vi->BorderStyle = cbsSingle;
        }
    };
    computeState();
    if (!vi->NativeStyle && BorderWidthByStyle(vi->BorderStyle) < previousWidth) computeState();
    if (vi->NativeStyle) {
        vi->ThemeClassIndex = Byte(ThemeClassIndex());
        vi->ThemePart = ThemePart();
        vi->ThemeState = ThemeState();
    }
    TkvCustomContainerStyle* style = ActiveStyle();
    vi->Bounds = {0, 0, Width(), Height()};
    const TRect extent = GetBorderExtent();
    vi->BorderRect = {extent.left, extent.top, Width() - extent.right, Height() - extent.bottom};
    vi->ClientRect = vi->BorderRect;
    vi->BorderWidth = BorderWidthByStyle(vi->BorderStyle);
    vi->Edges = style->Edges();
    vi->Shadow = ShowsShadow();
    const TkvContainerBorderStyle own = style->BorderStyle();
    if (own == cbsUltraFlat || own == cbsOffice11) {
        const bool highlighted = (vi->State & cstFocused) || ((vi->State & cstHot) && style->HotTrack()) ||
                                 (InState(csDesigning) && Enabled());
        vi->BorderColor = !highlighted         ? TColor(clBtnShadow)
                          : own == cbsOffice11 ? GetHotBorderColor(true)
                                               : TColor(clHighlight);
    } else {
        vi->BorderColor = style->BorderColor();
    }
    TColor background = style->Color();
    if (vi->NativeStyle && !Enabled()) {
        COLORREF fill = COLORREF(ColorToRGB(background));
        if (HTHEME theme = GetThemeHandle(ThemeClassIndex()))
            kwtheme::GetThemeColor(theme, ThemePart(), ThemePart(), 3802, fill);
        background = TColor(fill);
    }
    vi->SetBackgroundColor(background);
}

bool TkvContainer::UpdateMouseState(TPoint p, Integer, TShiftState shift, bool) {
    if (FPlacingInnerControl || IsDestroyingOrClosing()) return true;
    ComputeViewInfo(p, shift == 0 && ActiveStyle()->HotTrack());
    UpdateLayout();
    ApplyToInnerControl();
    RefreshWindowRegion();
    if (HandleAllocated()) {
        if (FInnerControl)
            InvalidateRectExcept(Handle(), {0, 0, Width(), Height()}, FViewInfo->BorderRect, false);
        else
            InvalidateArea({0, 0, Width(), Height()}, false);
    }
    if (FViewInfo->State & cstHot) BeginMouseTracking(this, HotTrackArea(), this);
    return true;
}

// A window that is not shown cannot be under the mouse, and is spared asking the system where the mouse
// is: every editor of a form refreshes its state while the form's windows are made, before the form shows.
TkvContainer::TMouseAtCursor TkvContainer::MouseAtCursor() {
    static constexpr TPoint kNowhere{-32768, -32768};
    if (!IsWindowVisible(Handle())) return {kNowhere, 0};
    return {ScreenToClient(Mouse->CursorPos()), GetCurrentShiftState()};
}

void TkvContainer::UpdateMouseStateAtCursor(bool isMouseEvent) {
    if (!HandleAllocated() || IsDestroyingOrClosing()) return;
    const TMouseAtCursor mouse = MouseAtCursor();
    UpdateMouseState(mouse.Pos, 0, mouse.Shift, isMouseEvent);
}

void TkvContainer::UpdateLayout() {
    if (!FInnerControl || RectsEqual(FInnerControl->BoundsRect(), FViewInfo->ClientRect)) return;
    FPlacingInnerControl = true;
    TkvFinally placed([this] { FPlacingInnerControl = false; });
    FInnerControl->SetBoundsRect(FViewInfo->ClientRect);
}

void TkvContainer::ApplyToInnerControl() {
    if (!FInnerControl) return;
    FInnerControl->SetColor(FViewInfo->BackgroundColor());
    TFont* font = ActiveStyle()->GetActualFont();
    AssignFontFace(FInnerControl, font);
    FInnerControl->Font()->SetColor(font->Color());
}

TRect TkvContainer::VisibleAreaRect() {
    const TRect extent = GetBorderExtent();
    TRect r{extent.left, extent.top, FViewInfo->Bounds.right - extent.right, FViewInfo->Bounds.bottom - extent.bottom};
    const Integer w = FViewInfo->BorderWidth;
    r = InflatedRect(r, w, w);
    const TkvBorders edges = ActiveStyle()->Edges();
    if (!HasBorder(edges, bLeft)) r.left += w;
    if (!HasBorder(edges, bTop)) r.top += w;
    if (!HasBorder(edges, bRight)) r.right -= w;
    if (!HasBorder(edges, bBottom)) r.bottom -= w;
    return r;
}

void TkvContainer::RefreshWindowRegion() {
    if (!HandleAllocated()) return;
    HRGN wanted = nullptr;
    if (!(UseNativeStyle() && FStyles->Normal()->BorderStyle() != cbsNone)) {
        const TRect visible = VisibleAreaRect();
        wanted = CreateRectRgnIndirect(&visible);
        if (FViewInfo->Shadow) {
            const TRect shadow = OffsetRectBy(visible, 3, 3);
            HRGN shadowRegion = CreateRectRgnIndirect(&shadow);
            CombineRgn(wanted, wanted, shadowRegion, RGN_OR);
            DeleteObject(shadowRegion);
        }
    }
    if (FRegionWindow != Handle()) ForgetWindowRegion();  // a new window starts without a region
    FRegionWindow = Handle();
    const bool hasRegion = FWindowRegion != nullptr;
    RECT box{};
    const bool nonEmpty = hasRegion && GetRgnBox(FWindowRegion, &box) != NULLREGION;
    const bool differ = !hasRegion || !wanted || !EqualRgn(FWindowRegion, wanted);
    if ((wanted || nonEmpty) && differ) {
        ForgetWindowRegion();
        if (wanted) {
            FWindowRegion = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(FWindowRegion, wanted, nullptr, RGN_COPY);
        }
        SetWindowRgn(Handle(), wanted, TRUE);  // the system owns the region from here
        return;
    }
    if (wanted) DeleteObject(wanted);
}

void TkvContainer::ForgetWindowRegion() {
    if (FWindowRegion) DeleteObject(FWindowRegion);
    FWindowRegion = nullptr;
}

void TkvContainer::StyleChanged(TObject*) {
    if (FCreating || InState(csLoading)) return;
    UpdateMouseStateAtCursor(false);
    const TColor color = FStyles->Normal()->ColorForControl();
    if (color != Color()) {
        if (ParentColor()) SetParentColor(false);
        FApplyingStyle = true;
        TkvFinally applied([this] { FApplyingStyle = false; });
        SetColor(color);
    }
    FApplyingStyle = true;
    TkvFinally applied([this] { FApplyingStyle = false; });
    SetFont(FStyles->Normal()->Font());
}

void TkvContainer::ColorSwitched() {
    TkvControl::ColorSwitched();
    if (FApplyingStyle) return UpdateMouseStateAtCursor(false);
    if (!FCreating) FStyles->Normal()->SetColor(Color());
}

void TkvContainer::NotifyFontListeners() {
    TkvControl::NotifyFontListeners();
    if (FApplyingStyle) {
        UpdateLayout();
        UpdateMouseStateAtCursor(false);
        return;
    }
    if (FCreating || InState(csLoading)) return;
    TkvCustomContainerStyle* normal = FStyles->Normal();
    const bool wasAssigned = normal->IsValueAssignedHere(csvFont);
    normal->SetFont(Font());
    if (!wasAssigned) normal->ExcludeAssignedValue(csvFont);
}

void TkvContainer::CursorSwitched() {
    TkvControl::CursorSwitched();
    if (FInnerControl) FInnerControl->SetCursor(Cursor());
}

void TkvContainer::FocusChanged() {
    TkvControl::FocusChanged();
    UpdateMouseStateAtCursor(false);
}

void TkvContainer::EnabledSwitched() { UpdateMouseStateAtCursor(false); }

bool TkvContainer::TakesFocusOnPress() {
    return TkvControl::TakesFocusOnPress() && !(FInnerControl && FInnerControl->Focused()) && !FInnerMouseDown;
}

bool TkvContainer::FocusAllowed() const { return !(FInnerControl && FInnerControl->Focused()); }

bool TkvContainer::InnerControlRectChanged(TControl* control, const TRect* r) const {
    if (control != FInnerControl) return true;
    if (!FInnerControlRectSet || !r) return FInnerControlRectSet != (r != nullptr);
    return !RectsEqual(FInnerControlRect, *r);
}

void TkvContainer::StoreInnerControlRect(TControl* control, const TRect* r) {
    if (control != FInnerControl) return;
    FInnerControlRectSet = r != nullptr;
    if (r) FInnerControlRect = *r;
}

bool TkvContainer::CalcControlVisibleRect(const TRect& bounds, TControl* control, TRect& visible) {
    if (!control) return false;
    visible = {0, 0, control->Width(), control->Height()};
    const TRect b = control->BoundsRect();
    bool cut = false;
    if (b.left < bounds.left) visible.left = bounds.left - b.left, cut = true;
    if (b.top < bounds.top) visible.top = bounds.top - b.top, cut = true;
    if (b.right > bounds.right) visible.right -= b.right - bounds.right, cut = true;
    if (b.bottom > bounds.bottom) visible.bottom -= b.bottom - bounds.bottom, cut = true;
    return cut;
}

void TkvContainer::AlignControls(TControl* control, RECT& rect) {
    if (HasStyle(csAcceptsControls)) return TkvControl::AlignControls(control, rect);
    if (FAlignLock > 0 || IsOwnPart(control)) return;
    if (!control) TkvControl::AlignControls(control, rect);
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (FCreating || !windowed || !windowed->HandleAllocated()) return;
    TRect visible{};
    const bool cut = CalcControlVisibleRect(rect, control, visible);
    const TRect* r = cut ? &visible : nullptr;
    if (!InnerControlRectChanged(control, r)) return;
    SetWindowRgn(windowed->Handle(), r ? CreateRectRgnIndirect(r) : nullptr, FALSE);
    StoreInnerControlRect(control, r);
}

void TkvContainer::LockAlignControls(bool lock) {
    if (lock)
        ++FAlignLock;
    else if (FAlignLock > 0)
        --FAlignLock;
}

void TkvContainer::AdjustClientRect(RECT& rect) const {
    if (!InState(csDestroying)) rect = FViewInfo->ClientRect;
}

// --- Mouse and hot tracking ---

void TkvContainer::MouseLeft() { TrackedMouseLeft(); }

void TkvContainer::TrackedMouseLeft() {
    DoMouseLeave(nullptr);
    RemoveMouseTrackingControl(this);
}

void TkvContainer::DoMouseEnter(TControl* control) {
    TkvControl::DoMouseEnter(control);
    UpdateMouseStateAtCursor(true);
    BeginMouseTracking(this, HotTrackArea(), this);
}

void TkvContainer::DoMouseLeave(TControl* control) {
    TkvControl::DoMouseLeave(control);
    UpdateMouseStateAtCursor(true);
    RemoveMouseTrackingControl(this);
}

void TkvContainer::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvObjectLinkGuard link(this);
    TkvControl::MouseDown(button, shift, x, y);
    if (link.Alive()) UpdateMouseState({x, y}, MouseButtonIndex(button), shift, true);
}

void TkvContainer::InnerMouseDownAt(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    FInnerMouseDown = true;
    TkvFinally pressed([this] { FInnerMouseDown = false; });
    MouseDown(button, shift, x, y);
}

void TkvContainer::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvObjectLinkGuard link(this);
    TkvControl::MouseUp(button, shift, x, y);
    if (link.Alive()) UpdateMouseState({x, y}, MouseButtonIndex(button), shift, true);
}

void TkvContainer::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvControl::MouseMove(shift, x, y);
    UpdateMouseState({x, y}, 0, shift, true);
    BeginMouseTracking(this, HotTrackArea(), this);
}

void TkvContainer::WMSetCursor(TMessage& message) {
    if (reinterpret_cast<HWND>(message.WParam) == FHandle && LOWORD(message.LParam) == HTCLIENT && FInnerControl) {
        POINT p;
        GetCursorPos(&p);
        if (!PointInRect(FViewInfo->ClientRect, ScreenToClient(p))) {
            ::SetCursor(Screen->Cursors(crArrow));
            message.Result = 1;
            return;
        }
    }
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
}

// --- Keyboard and focus ---

void TkvContainer::WndProc(TMessage& message) {
    if (message.Msg == WM_SETFOCUS && !Visible()) return;
    const bool key = message.Msg == WM_KEYDOWN || message.Msg == WM_KEYUP || message.Msg == WM_CHAR ||
                     message.Msg == CN_KEYDOWN || message.Msg == CN_KEYUP || message.Msg == CN_CHAR;
    if (key && FInnerControl) {
        message.Result = SendMessageW(FInnerControl->Handle(), message.Msg, message.WParam, message.LParam);
        return;
    }
    TkvControl::WndProc(message);
}

void TkvContainer::FocusInnerControl() {
    if (FInnerControl) FInnerControl->SetFocus();
}

void TkvContainer::WMSetFocus(TMessage& message) {
    if (IsDestroyingOrClosing() || !HandleAllocated() || !FInnerControl || !FInnerControl->HandleAllocated())
        return InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    if (MsgOtherWindow(message) == FInnerControl->Handle()) {
        message.Result = 0;
        return;
    }
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    if (FInnerControl->CanFocus()) FocusInnerControl();
}

void TkvContainer::WMKillFocus(TMessage& message) {
    if (FInnerControl && FInnerControl->HandleAllocated() && MsgOtherWindow(message) == FInnerControl->Handle()) {
        message.Result = 0;
        return;
    }
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
}

void TkvContainer::SetFocus() {
    if (InState(csDesigning) || Focused()) return;
    TkvControl::SetFocus();
    if (GetFocus() != Handle() || !FInnerControl || !FInnerControl->HandleAllocated()) return;
    FocusInnerControl();
    if (TCustomForm* form = GetParentForm()) form->FocusControl(FInnerControl);
}

void TkvContainer::WMWindowPosChanging(TMessage& message) {
    if (InState(csDestroying)) {
        message.Result = 0;
        return;
    }
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    if (HandleAllocated() && FInnerControl && FInnerControl->HandleAllocated() && Focused() &&
        FInnerControl->CanFocus())
        if (TCustomForm* form = GetParentForm()) form->FocusControl(FInnerControl);
}

void TkvContainer::KeyDown(Word& key, TShiftState shift) {
    TkvControl::KeyDown(key, shift);
    if (key != VK_TAB || !Focused() || (shift & (Bit(ssAlt) | Bit(ssCtrl))) || KeepsTabKey()) return;
    key = 0;
    if (TCustomForm* form = GetParentForm()) form->SelectNext(form->ActiveControl(), !(shift & Bit(ssShift)), true);
    if (HandleAllocated() && GetFocus() == FHandle && FInnerControl) FocusInnerControl();
}

void TkvContainer::DoContextPopup(POINT mousePos, bool& handled) {
    if ((mousePos.x == -1 && mousePos.y == -1) || AcceptsContextPopupAt(mousePos))
        TkvControl::DoContextPopup(mousePos, handled);
    else
        handled = true;
}

// While the inner control is the form's active control, it stands in the tab order for the container, so
// that Shift+Tab from the next control does not land on the container and bounce back.
void TkvContainer::GetTabOrderList(std::vector<TWinControl*>& list) const {
    TkvControl::GetTabOrderList(list);
    if (UsesDefaultTabOrder() || !FInnerControl) return;
    TCustomForm* form = GetParentForm();
    if (!form || form->ActiveControl() == this || form->ActiveControl() != FInnerControl || !CanFocus()) return;
    if (std::find(list.begin(), list.end(), FInnerControl) == list.end()) list.push_back(FInnerControl);
    list.erase(std::remove(list.begin(), list.end(), static_cast<const TWinControl*>(this)), list.end());
}

bool TkvContainer::HandleInnerControlMessage(TMessage& message) {
    if (message.Msg != CN_KEYDOWN && message.Msg != CN_SYSKEYDOWN) return false;
    for (TWinControl* control = this; control; control = control->Parent()) {
        auto* kv = dynamic_cast<TkvControl*>(control);
        if (kv && IsPopupMenuShortCut(kv->PopupMenuComponent(), message)) {
            message.Result = 1;
            return true;
        }
    }
    return false;
}

// --- Window and painting ---

void TkvContainer::CreateHandle() {
    TkvControl::CreateHandle();
    UpdateMouseStateAtCursor(false);
}

void TkvContainer::CreateParams(TCreateParams& params) {
    TkvControl::CreateParams(params);
    params.WindowClass.style &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TkvContainer::Paint() {
    const TRect clip = Canvas()->ClipRect();
    TRect common;
    if (!IntersectRect(&common, &clip, &FViewInfo->Bounds)) return;
    FViewInfo->Draw(kvCanvas());
}

void TkvContainer::Resize() {
    TkvControl::Resize();
    if (!FCreating) UpdateMouseStateAtCursor(false);
}

void TkvContainer::WMWindowPosChanged(TMessage& message) {
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    if (!IsDestroyingOrClosing() && RedrawOnMove()) UpdateMouseStateAtCursor(false);
}

void TkvContainer::CMCtl3DChanged(TMessage& message) {
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    UpdateMouseStateAtCursor(false);
}

void TkvContainer::CMSysColorChange(TMessage& message) {
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    UpdateMouseStateAtCursor(false);
}

void TkvContainer::CMEnabledChanged(TMessage& message) {
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    EnabledSwitched();
}

void TkvContainer::CMParentColorChanged(TMessage& message) {
    TkvCustomContainerStyle* normal = FStyles->Normal();
    const bool wasAssigned = normal->IsValueAssignedHere(csvColor);
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    if (!wasAssigned || ParentColor()) normal->ExcludeAssignedValue(csvColor);
    if (normal->Color() != Color()) StyleChanged(normal);
}

void TkvContainer::CMParentFontChanged(TMessage& message) {
    TkvCustomContainerStyle* normal = FStyles->Normal();
    const bool wasAssigned = normal->IsValueAssignedHere(csvFont);
    InheritedMessage(TkvControl::StaticMessageMap(), this, message);
    if (!ParentFont()) normal->RefreshFontFromController();
    if (!wasAssigned) normal->ExcludeAssignedValue(csvFont);
}
