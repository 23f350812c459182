// Controls.cpp - TControl: bounds, notifications, text through WM_GETTEXT/WM_SETTEXT, the mouse order, and
// the message route WindowProc -> WndProc -> Dispatch -> DefaultHandler; TGraphicControl's painting.
// Windows, children, focus and keys are WinControl.cpp's.
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlActions.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinControl.h"

HX_COMPONENT_IMPL(TControl)

namespace {

// The control that holds the mouse: a windowed control captures with its own window, a graphic control
// with its parent's. One per UI thread.
TControl* gCaptureControl = nullptr;

}  // namespace

TControl* GetCaptureControl() {
    if (gCaptureControl && GetCapture() == nullptr) gCaptureControl = nullptr;
    return gCaptureControl;
}

void SetCaptureControl(TControl* control) {
    gCaptureControl = nullptr;
    ReleaseCapture();
    if (!control) return;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        SetCapture(win->Handle());
    } else if (control->Parent() && control->Parent()->HandleAllocated()) {
        SetCapture(control->Parent()->Handle());
    }
    gCaptureControl = control;
}

const TMessageMap& TControl::StaticMessageMap() {
    static const TMessageMap map{nullptr,
                                 {HX_ON(WM_SETTEXT, TControl, WMSetText),
                                  HX_ON(WM_GETTEXT, TControl, WMGetText),
                                  HX_ON(WM_GETTEXTLENGTH, TControl, WMGetTextLength),
                                  HX_ON(WM_LBUTTONDOWN, TControl, WMLButtonDown),
                                  HX_ON(WM_RBUTTONDOWN, TControl, WMRButtonDown),
                                  HX_ON(WM_MBUTTONDOWN, TControl, WMMButtonDown),
                                  HX_ON(WM_LBUTTONDBLCLK, TControl, WMLButtonDblClk),
                                  HX_ON(WM_RBUTTONDBLCLK, TControl, WMRButtonDblClk),
                                  HX_ON(WM_LBUTTONUP, TControl, WMLButtonUp),
                                  HX_ON(WM_RBUTTONUP, TControl, WMRButtonUp),
                                  HX_ON(WM_MBUTTONUP, TControl, WMMButtonUp),
                                  HX_ON(WM_MOUSEMOVE, TControl, WMMouseMove),
                                  HX_ON(WM_MOUSEWHEEL, TControl, WMMouseWheel),
                                  HX_ON(WM_CONTEXTMENU, TControl, WMContextMenu),
                                  HX_ON(WM_CANCELMODE, TControl, WMCancelMode),
                                  HX_ON(CM_CANCELMODE, TControl, WMCancelMode),
                                  HX_ON(CM_VISIBLECHANGED, TControl, CMVisibleChanged),
                                  HX_ON(CM_ENABLEDCHANGED, TControl, CMEnabledChanged),
                                  HX_ON(CM_COLORCHANGED, TControl, CMColorChanged),
                                  HX_ON(CM_FONTCHANGED, TControl, CMFontChanged),
                                  HX_ON(CM_PARENTCOLORCHANGED, TControl, CMParentColorChanged),
                                  HX_ON(CM_PARENTFONTCHANGED, TControl, CMParentFontChanged),
                                  HX_ON(CM_SHOWHINTCHANGED, TControl, CMParentShowHintChanged),
                                  HX_ON(CM_PARENTBIDIMODECHANGED, TControl, CMParentBiDiModeChanged),
                                  HX_ON(CM_DRAG, TControl, CMDrag)}};
    return map;
}

void TControl::Describe(TClassInfoBuilder& b) {
    b.Property("Left", &TControl::Left, &TControl::SetLeft);
    b.Property("Top", &TControl::Top, &TControl::SetTop);
    b.Property("Width", &TControl::Width, &TControl::SetWidth);
    b.Property("Height", &TControl::Height, &TControl::SetHeight);
    b.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    b.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).SetOf<TAnchorKind>().Default(kDefaultAnchors);
    b.Property("Caption", &TControl::Caption, &TControl::SetCaption);
    b.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TControl::IsColorStored);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(1);
    b.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    b.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(1);
    b.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(1);
    b.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(1);
    b.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
    b.Property("Hint", &TControl::Hint, &TControl::SetHint);
    b.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
    b.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(1);
    b.Property("Constraints", &TControl::Constraints, &TControl::SetConstraints);
    b.Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(0);
    b.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Stored(&TControl::IsBiDiModeStored);
    b.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(1);
    b.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    b.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    b.Property("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
    b.Property("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
    b.Property("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
    b.Property("OnResize", &TControl::OnResize, &TControl::OnResize);
    b.Property("OnCanResize", &TControl::OnCanResize, &TControl::OnCanResize);
    b.Property("OnContextPopup", &TControl::OnContextPopup, &TControl::OnContextPopup);
    b.Property("Action", &TControl::Action, &TControl::SetAction);
    b.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    b.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
    b.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
    b.Property("OnStartDrag", &TControl::OnStartDrag, &TControl::OnStartDrag);
    b.Property("OnDragOver", &TControl::OnDragOver, &TControl::OnDragOver);
    b.Property("OnDragDrop", &TControl::OnDragDrop, &TControl::OnDragDrop);
    b.Property("OnEndDrag", &TControl::OnEndDrag, &TControl::OnEndDrag);
    b.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
    b.Property("OnStartDock", &TControl::OnStartDock, &TControl::OnStartDock);
    b.Property("OnEndDock", &TControl::OnEndDock, &TControl::OnEndDock);
    b.Property("OnConstrainedResize", &TControl::OnConstrainedResize, &TControl::OnConstrainedResize);
}

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()), FConstraints(std::make_unique<TSizeConstraints>(this)) {
    WindowProc = TWndMethod::Of<&TControl::WndProc>(this);
    FFont->OnChange = TNotifyEvent::Of<&TControl::FontChanged>(this);
    FConstraints->OnChange = TNotifyEvent::Of<&TControl::ConstraintsChanged>(this);
}

TControl::~TControl() {
    if (gCaptureControl == this) SetCaptureControl(nullptr);
    if (FParent) FParent->RemoveControl(this);
    delete FActionLink;
}

// --- messages

intptr_t TControl::Perform(Cardinal msg, uintptr_t wParam, intptr_t lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    // An automatic drag takes the left button's press for itself.
    const bool press = message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK;
    if (press && FDragMode == dmAutomatic && !InState(csDesigning)) {
        BeginDrag(false);
        return;
    }
    Dispatch(&message);
}

void TControl::Dispatch(void* message) {
    auto& m = *static_cast<TMessage*>(message);
    if (TMessageHandler handler = MessageMap().Find(m.Msg)) {
        handler(this, m);
        return;
    }
    DefaultHandler(message);
}

void TControl::DefaultHandler(void* message) {}

// --- text: one value for Text and Caption; windowed controls keep it in their window

String TControl::Text() const {
    auto* self = const_cast<TControl*>(this);
    const auto length = static_cast<size_t>(self->Perform(WM_GETTEXTLENGTH));
    String text(length + 1, '\0');
    const auto copied =
        static_cast<size_t>(self->Perform(WM_GETTEXT, text.size(), reinterpret_cast<intptr_t>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

void TControl::SetText(const String& value) {
    if (Text() == value) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(value.c_str()));
}

Integer TControl::GetTextBuf(char* buffer, Integer bufSize) const {
    if (bufSize <= 0) return 0;
    const String text = Text();
    const auto count = std::min<size_t>(text.size(), static_cast<size_t>(bufSize - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<Integer>(count);
}

void TControl::WMSetText(TMessage& message) {
    SetTextValue(MsgText(message) ? MsgText(message) : "");
    message.Result = 1;
    Perform(CM_TEXTCHANGED);
}

void TControl::WMGetText(TMessage& message) {
    if (message.WParam == 0) return;
    const String text = GetTextValue();
    const size_t count = std::min<size_t>(text.size(), message.WParam - 1);
    char* buffer = reinterpret_cast<char*>(message.LParam);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    message.Result = static_cast<intptr_t>(count);
}

void TControl::WMGetTextLength(TMessage& message) { message.Result = static_cast<intptr_t>(GetTextValue().size()); }

// --- bounds and layout

bool TControl::CanResize(Integer& width, Integer& height) {
    bool resize = true;
    if (OnCanResize) OnCanResize(this, width, height, resize);
    return resize;
}

void TControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (!CheckNewSize(width, height)) return;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    Invalidate();
    UpdateBoundsRect(RECT{left, top, left + width, top + height});
    Invalidate();
    Resize();
    RequestAlign();
}

// OnCanResize may refuse or change the size; AutoSize then asks the control for its own, which the first
// test must accept as well; the constraints, as OnConstrainedResize leaves them, have the last word.
bool TControl::CheckNewSize(Integer& width, Integer& height) {
    Integer w = width, h = height;
    if (!CanResize(w, h)) return false;
    if (FAutoSize && FAlign != alClient) {
        Integer autoW = w, autoH = h;
        if (!CanAutoSize(autoW, autoH)) return false;
        // An aligned side belongs to the parent's layout, not to the control.
        if (FAlign != alLeft && FAlign != alRight) h = autoH;
        if (FAlign != alTop && FAlign != alBottom) w = autoW;
        if (!CanResize(w, h)) return false;
    }
    SizeLimits().Apply(w, h);
    width = w;
    height = h;
    return true;
}

void TControl::ConstrainedResize(Integer& minWidth, Integer& minHeight, Integer& maxWidth, Integer& maxHeight) {
    if (OnConstrainedResize) OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

TSizeLimits TControl::SizeLimits() {
    TSizeLimits limits = FConstraints->Limits();
    ConstrainedResize(limits.MinWidth, limits.MinHeight, limits.MaxWidth, limits.MaxHeight);
    return limits;
}

void TControl::AdjustSize() {
    if (!InState(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    if (value) AdjustSize();
}

void TControl::ChangeScale(Integer m, Integer d) {
    if (m == d || d == 0) return;
    FConstraints->Scale(m, d);
    if (!FParentFont) FFont->SetSize(MulDiv(FFont->Size(), m, d));
    const Integer left = MulDiv(FLeft, m, d), top = MulDiv(FTop, m, d);
    // Right and bottom edges are scaled, not the extents, so neighbours stay flush.
    SetBounds(left, top, MulDiv(FLeft + FWidth, m, d) - left, MulDiv(FTop + FHeight, m, d) - top);
}

void TControl::ScaleBy(Integer m, Integer d) {
    const Integer left = FLeft, top = FTop;
    ChangeScale(m, d);
    SetBounds(left, top, FWidth, FHeight);
}

void TControl::UpdateBoundsRect(const RECT& r) {
    FLeft = r.left;
    FTop = r.top;
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;
}

void TControl::SetClientSize(Integer width, Integer height) {
    const RECT client = ClientRect();
    SetBounds(FLeft, FTop, FWidth + width - client.right, FHeight + height - client.bottom);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// Every move reaches the parent: besides aligned and anchored children, a scrolling parent's range
// follows its plain children too.
void TControl::RequestAlign() {
    if (FParent) FParent->Realign();
}

void TControl::SetAlign(TAlign value) {
    if (FAlign == value) return;
    FAlign = value;
    if (FParent) FParent->Realign();
}

POINT TControl::ClientOrigin() const {
    if (!FParent) return POINT{FLeft, FTop};
    POINT origin = FParent->ClientOrigin();
    return POINT{origin.x + FLeft, origin.y + FTop};
}

POINT TControl::ClientToScreen(POINT point) const {
    const POINT origin = ClientOrigin();
    return POINT{point.x + origin.x, point.y + origin.y};
}

POINT TControl::ScreenToClient(POINT point) const {
    const POINT origin = ClientOrigin();
    return POINT{point.x - origin.x, point.y - origin.y};
}

void TControl::BringToFront() {
    if (FParent) FParent->SetZOrder(this, true);
}

void TControl::SendToBack() {
    if (FParent) FParent->SetZOrder(this, false);
}

// --- appearance

void TControl::SetParent(TWinControl* parent) {
    if (FParent == parent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* win = dynamic_cast<TWinControl*>(parent)) SetParent(win);
}

void TControl::SetVisible(bool value) {
    if (FVisible == value) return;
    VisibleChanging();
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value);
    RequestAlign();
}

void TControl::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    if (FColor == value && !FParentColor) return;
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (FParentColor == value) return;
    FParentColor = value;
    if (value && FParent && !InState(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged(TObject*) {
    if (!FUpdatingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (FParentFont == value) return;
    FParentFont = value;
    if (value && FParent && !InState(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCursor(TCursor value) {
    if (FCursor == value) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value) {
    FParentShowHint = false;
    if (FShowHint == value) return;
    FShowHint = value;
    Perform(CM_SHOWHINTCHANGED);
}

bool TControl::IsRightToLeft() const { return UseRightToLeftAlignment() || UseRightToLeftReading(); }

bool TControl::UseRightToLeftAlignment() const {
    return FBiDiMode == bdRightToLeft && Services().SystemFacts().MiddleEast;
}

bool TControl::UseRightToLeftReading() const {
    return FBiDiMode != bdLeftToRight && Services().SystemFacts().MiddleEast;
}

bool TControl::UseRightToLeftScrollBar() const {
    return (FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign) && Services().SystemFacts().MiddleEast;
}

Cardinal TControl::DrawTextBiDiModeFlags(Cardinal flags) const {
    if (UseRightToLeftAlignment()) {
        // DT_LEFT is 0: a text without DT_RIGHT or DT_CENTER is left-aligned.
        if ((flags & (DT_RIGHT | DT_CENTER)) == 0)
            flags |= DT_RIGHT;
        else if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
    }
    return flags | DrawTextBiDiModeFlagsReadingOnly();
}

Cardinal TControl::DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

void TControl::SetBiDiMode(TBiDiMode value) {
    FParentBiDiMode = false;
    if (FBiDiMode == value) return;
    FBiDiMode = value;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value) {
    if (FParentBiDiMode == value) return;
    FParentBiDiMode = value;
    if (value && !InState(csReading)) Perform(CM_PARENTBIDIMODECHANGED);
}

// A form follows the application, any other control its parent.
void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!FParentBiDiMode) return;
    if (FParent)
        SetBiDiMode(FParent->BiDiMode());
    else if (auto* form = dynamic_cast<TCustomForm*>(this); form && Application)
        SetBiDiMode(Application->BiDiMode());
    FParentBiDiMode = true;
}

void TControl::SetParentShowHint(bool value) {
    if (FParentShowHint == value) return;
    FParentShowHint = value;
    if (value && FParent) Perform(CM_SHOWHINTCHANGED);
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (!FParent) return;
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED);
    if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED);
    RequestAlign();
}

void TControl::CMVisibleChanged(TMessage&) {
    if (FParent && FParent->HandleAllocated()) InvalidateRect(FParent->Handle(), nullptr, TRUE);
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMParentColorChanged(TMessage&) {
    if (!FParentColor || !FParent) return;
    SetColor(FParent->Color());
    FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FUpdatingParentFont = true;
    TScopeExit restore([&] { FUpdatingParentFont = false; });
    FFont->Assign(FParent->Font());
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
}

// --- painting

void TControl::Invalidate() {
    // A hidden parent is painted whole when it shows.
    if (!FParent || !FParent->HandleAllocated() || !IsWindowVisible(FParent->Handle())) return;
    const RECT r = BoundsRect();
    InvalidateRect(FParent->Handle(), &r, !HasStyle(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// --- mouse: press, move, release, double click, wheel, context menu

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
    if (MouseCapture() == value) return;
    SetCaptureControl(value ? this : nullptr);
}

TCustomForm* TControl::GetParentForm() const {
    const TControl* control = this;
    while (control->FParent)
        control = control->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

// OnClick unless it is only the action's own handler; otherwise the action runs through its link.
void TControl::Click() {
    TBasicAction* action = Action();
    if (OnClick && (!action || OnClick != action->OnExecute))
        OnClick(this);
    else if (action)
        FActionLink->Execute(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, Integer x, Integer y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra) {
    if (button == mbLeft && HasStyle(csCaptureMouse)) SetMouseCapture(true);
    if (button == mbLeft && HasStyle(csClickEvents)) FControlState |= Bit(csClicked);
    const POINT p = MsgPoint(message);
    MouseDown(button, KeysToShiftState(MsgMouseKeys(message)) | extra, p.x, p.y);
}

void TControl::DoMouseUp(TMessage& message, TMouseButton button) {
    const POINT p = MsgPoint(message);
    MouseUp(button, KeysToShiftState(MsgMouseKeys(message)), p.x, p.y);
    if (button != mbLeft) return;
    const bool clicked = HasState(csClicked);
    FControlState &= ~Bit(csClicked);
    const RECT client = ClientRect();
    if (MouseCapture()) SetMouseCapture(false);
    if (clicked && PtInRect(&client, p)) Click();
}

void TControl::WMLButtonDown(TMessage& message) { DoMouseDown(message, mbLeft, 0); }
void TControl::WMRButtonDown(TMessage& message) { DoMouseDown(message, mbRight, 0); }
void TControl::WMMButtonDown(TMessage& message) { DoMouseDown(message, mbMiddle, 0); }
void TControl::WMLButtonUp(TMessage& message) { DoMouseUp(message, mbLeft); }
void TControl::WMRButtonUp(TMessage& message) { DoMouseUp(message, mbRight); }
void TControl::WMMButtonUp(TMessage& message) { DoMouseUp(message, mbMiddle); }

void TControl::WMLButtonDblClk(TMessage& message) {
    if (!HasStyle(csDoubleClicks)) {
        DoMouseDown(message, mbLeft, 0);
        return;
    }
    if (HasStyle(csCaptureMouse)) SetMouseCapture(true);
    DblClick();
    DoMouseDown(message, mbLeft, ShiftBit(ssDouble));
}

void TControl::WMRButtonDblClk(TMessage& message) { DoMouseDown(message, mbRight, ShiftBit(ssDouble)); }

void TControl::WMMouseMove(TMessage& message) {
    const POINT p = MsgPoint(message);
    MouseMove(KeysToShiftState(MsgMouseKeys(message)), p.x, p.y);
}

void TControl::WMCancelMode(TMessage&) {
    FControlState &= ~Bit(csClicked);
    if (MouseCapture()) SetMouseCapture(false);
}

bool TControl::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled) return true;
    // One call per full notch; partial rotations of fine-grained wheels add up.
    FWheelAccumulator += wheelDelta;
    while (FWheelAccumulator >= WHEEL_DELTA || FWheelAccumulator <= -WHEEL_DELTA) {
        const bool down = FWheelAccumulator < 0;
        FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
        handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

void TControl::WMMouseWheel(TMessage& message) {
    const TShiftState shift = KeysToShiftState(GET_KEYSTATE_WPARAM(message.WParam));
    const POINT screen = MsgPoint(message);
    if (DoMouseWheel(shift, MsgWheelDelta(message), screen)) {
        message.Result = 1;
        return;
    }
    if (FParent) message.Result = FParent->Perform(message.Msg, message.WParam, message.LParam);
}

void TControl::DoContextPopup(POINT mousePos, bool& handled) {
    if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

// OnContextPopup first (client coordinates; -1, -1 from the keyboard), then the popup menu, shown at the
// mouse or at the control's corner.
void TControl::WMContextMenu(TMessage& message) {
    const POINT screen = MsgPoint(message);
    const bool fromKeyboard = screen.x == -1 && screen.y == -1;
    bool handled = false;
    DoContextPopup(fromKeyboard ? screen : ScreenToClient(screen), handled);
    if (handled) {
        message.Result = 1;
        return;
    }
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        FPopupMenu->SetPopupComponent(this);
        const POINT at = fromKeyboard ? ClientToScreen(POINT{0, 0}) : screen;
        message.Result = 1;
        FPopupMenu->Popup(at.x, at.y);
        return;
    }
    DefaultHandler(&message);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

// --- actions

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action) {
    if (!action) {
        delete FActionLink;
        FActionLink = nullptr;
        return;
    }
    if (!FActionLink) FActionLink = CreateActionLink();
    FActionLink->SetAction(action);
    ActionChange(action, InState(csLoading));
}

TControlActionLink* TControl::CreateActionLink() { return new TControlActionLink(this); }

void TControl::ActionChange(TBasicAction* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
}

void TControl::InitiateAction() {
    if (FActionLink) FActionLink->Update();
}

// --- TGraphicControl

HX_CLASS_IMPL(TGraphicControl)

const TMessageMap& TGraphicControl::StaticMessageMap() {
    static const TMessageMap map{&TControl::StaticMessageMap(), {HX_ON(WM_PAINT, TGraphicControl, WMPaint)}};
    return map;
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

// The parent's PaintControls sends WM_PAINT with its context, origin and clip already moved to this control.
void TGraphicControl::WMPaint(TMessage& message) {
    HDC dc = MsgDC(message);
    if (!dc) return;
    TCanvasPaintScope scope(FCanvas.get(), dc);
    FCanvas->Font()->Assign(Font());
    Paint();
}
