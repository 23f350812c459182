// LxDropDown.cpp - the drop-down edit base: construction, the opening and closing protocol, the keys that
// open, close and travel, the edit's layout, focus and mouse handling, painting of the highlighted text and
// the two streamed style numbers. Typed entry is LxDropDownEntry.cpp, the styles LxDropDownStyles.cpp.
#include "dropdowns/LxDropDown.h"

#include "celltext/LxStyleIF.h"
#include "dropdowns/LxDropDownForm.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TLxCustomDropDown)

namespace {

bool KeyIsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

}  // namespace

const TMessageMap& TLxCustomDropDown::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomMaskEdit::StaticMessageMap(),
        {HX_ON(WM_CHAR, TLxCustomDropDown, WMChar), HX_ON(WM_KEYDOWN, TLxCustomDropDown, WMKeyDown),
         HX_ON(WM_SIZE, TLxCustomDropDown, WMSize), HX_ON(WM_PAINT, TLxCustomDropDown, WMPaint),
         HX_ON(WM_GETDLGCODE, TLxCustomDropDown, WMGetDlgCode), HX_ON(WM_SETFOCUS, TLxCustomDropDown, WMSetFocus),
         HX_ON(WM_KILLFOCUS, TLxCustomDropDown, WMKillFocus), HX_ON(WM_LBUTTONDOWN, TLxCustomDropDown, WMLButtonDown),
         HX_ON(WM_LBUTTONUP, TLxCustomDropDown, WMLButtonUp),
         HX_ON(CM_ENABLEDCHANGED, TLxCustomDropDown, CMEnabledChanged), HX_ON(CM_ENTER, TLxCustomDropDown, CMEnter),
         HX_ON(CM_FONTCHANGED, TLxCustomDropDown, CMFontChanged),
         HX_ON(CM_WANTSPECIALKEY, TLxCustomDropDown, CMWantSpecialKey)}};
    return map;
}

void TLxCustomDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxCustomDropDown;
    b.Property("Text", &C::Text, &C::SetText);
    b.Property("DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth).Default(0);
    b.Property("DropDownHeight", &C::DropDownHeight, &C::SetDropDownHeight).Default(0);
    b.Property("DropPosition", &C::DropPosition, &C::SetDropPosition).Default(dpAuto);
    b.Property("DropDownColor", &C::DropDownColor, &C::SetDropDownColor).Default(0xFFFFFF);
    b.Property("DropDownBorderColor", &C::DropDownBorderColor, &C::SetDropDownBorderColor).Default(0);
    b.Property("DropDownBorderWidth", &C::DropDownBorderWidth, &C::SetDropDownBorderWidth).Default(1);
    b.Property("DropDownShadow", &C::DropDownShadow, &C::SetDropDownShadow).Default(1);
    b.Property("DropDownSizeable", &C::DropDownSizeable, &C::SetDropDownSizeable).Default(1);
    b.Property("DropDownButtonWidth", &C::DropDownButtonWidth, &C::SetDropDownButtonWidth).Default(17);
    b.Property("DropDownButtonHint", &C::DropDownButtonHint, &C::SetDropDownButtonHint);
    b.Property("DropDownButtonGlyph", &C::DropDownButtonGlyph, &C::SetDropDownButtonGlyph);
    b.Property("EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled).Default(1);
    b.Property("DropDownEnabled", &C::DropDownEnabled, &C::SetDropDownEnabled).Default(0);
    b.Property("Images", &C::Images, &C::SetImages);
    b.Property("DropDownHeader", &C::DropDownHeader, &C::SetDropDownHeader);
    b.Property("DropDownFooter", &C::DropDownFooter, &C::SetDropDownFooter);
    b.Property("ButtonAppearance", &C::ButtonAppearance, &C::SetButtonAppearance);
    b.Property("SelectionColor", &C::SelectionColor, &C::SetSelectionColor);
    b.Property("SelectionColorTo", &C::SelectionColorTo, &C::SetSelectionColorTo);
    b.Property("Version", &C::Version, &C::SetVersion);
    b.Property("OnBeforeDropDown", &C::OnBeforeDropDown, &C::OnBeforeDropDown);
    b.Property("OnDropDown", &C::OnDropDown, &C::OnDropDown);
    b.Property("OnDropUp", &C::OnDropUp, &C::OnDropUp);
    b.Property("OnDropDownHeaderButtonClick", &C::OnDropDownHeaderButtonClick, &C::OnDropDownHeaderButtonClick);
    b.Property("OnDropDownFooterButtonClick", &C::OnDropDownFooterButtonClick, &C::OnDropDownFooterButtonClick);
    b.Property("OnDrawHeader", &C::OnDrawHeader, &C::OnDrawHeader);
    b.Property("OnDrawFooter", &C::OnDrawFooter, &C::OnDrawFooter);
    b.Property("OnGetHeaderText", &C::OnGetHeaderText, &C::OnGetHeaderText);
    b.Property("OnGetFooterText", &C::OnGetFooterText, &C::OnGetFooterText);
}

// --- construction

TLxCustomDropDown::TLxCustomDropDown(TComponent* owner)
    : TCustomMaskEdit(owner),
      FDropDownHeader(std::make_unique<THeaderAppearance>(this)),
      FDropDownFooter(std::make_unique<TFooterAppearance>(this)),
      FButtonAppearance(std::make_unique<TLxButtonAppearance>()),
      FPopupTie(this, [this](TComponent*) { PopupTieBroken(); }, [this] { return !ReadOnly(); }) {
    SetBounds(Left(), Top(), 200, 21);
    if (!InState(csDesigning)) CreateDropDownForm();
    CreateDropDownButton();
    FControlStyle &= ~Bit(csSetCaption);
    SetReadOnly(false);
    SetText("");
    FCancelText.clear();
    FDropDownHeader->OnVisibleChange = TNotifyEvent::Of<&TLxCustomDropDown::HeaderChanged>(this);
    FDropDownHeader->OnButtonsChange = TNotifyEvent::Of<&TLxCustomDropDown::HeaderChanged>(this);
    FDropDownFooter->OnVisibleChange = TNotifyEvent::Of<&TLxCustomDropDown::FooterChanged>(this);
    FDropDownFooter->OnButtonsChange = TNotifyEvent::Of<&TLxCustomDropDown::FooterChanged>(this);
    FWinXPOrLater = IsWinXPOrLater();
    FHasThemedComCtl = IsComCtl32V6();
    SetSelectionStyle(1);
    FPaintFocusHighlight = true;
    SetAppearanceStyle(4);
}

TLxCustomDropDown::~TLxCustomDropDown() {
    // The popup's hiding would give the focus back to an edit that is going away.
    if (FPopupForm) {
        FPopupForm->OnHide = nullptr;
        FPopupForm->SetDropDown(nullptr);
        FreeAndNil(FPopupForm);
    }
    FreeAndNil(FEditButton);
}

String TLxCustomDropDown::Version() const {
    const Cardinal v = VersionNumber();
    return IntToStr(Integer(v >> 24)) + "." + IntToStr(Integer((v >> 16) & 0xFF)) + "." +
           IntToStr(Integer((v >> 8) & 0xFF)) + "." + IntToStr(Integer(v & 0xFF));
}

void TLxCustomDropDown::CreateDropDownForm() {
    if (FPopupForm) return;
    FPopupForm = CreateNew<TDropDownForm>(this);
    FPopupForm->SetDropDown(this);
    FPopupForm->SetBorderStyle(bsNone);
    FPopupForm->SetVisible(false);
    FPopupForm->SetWidth(FDropDownWidth);
    FPopupForm->SetHeight(FDropDownHeight);
    FPopupForm->SetDoubleBuffered(true);
    FPopupForm->OnHide = TNotifyEvent::Of<&TLxCustomDropDown::PopupHidden>(this);
    FPopupForm->OnKeyPress = TKeyPressEvent::Of<&TLxCustomDropDown::SendChar>(this);
    FPopupForm->OnKeyDown = TKeyEvent::Of<&TLxCustomDropDown::SendKeyDown>(this);
    FPopupForm->OnKeyUp = TKeyEvent::Of<&TLxCustomDropDown::SendKeyUp>(this);
    FPopupForm->OnMouseWheelDown = TMouseWheelUpDownEvent::Of<&TLxCustomDropDown::PopupWheelDown>(this);
    FPopupForm->OnMouseWheelUp = TMouseWheelUpDownEvent::Of<&TLxCustomDropDown::PopupWheelUp>(this);
    FPopupForm->OnDestroy = TNotifyEvent::Of<&TLxCustomDropDown::DropDownFormDestroy>(this);
    FPopupForm->OnSizing = TNotifyEvent::Of<&TLxCustomDropDown::UpdateDropDownHook>(this);
    HoldPopupAlignment(true);
}

// While the popup is hidden its children are not aligned: the hosted control keeps the size it is given, and
// the popup is sized from it before it shows.
void TLxCustomDropDown::HoldPopupAlignment(bool hold) {
    if (!FPopupForm || hold == FPopupAlignmentHeld) return;
    FPopupAlignmentHeld = hold;
    if (hold)
        FPopupForm->DisableAlign();
    else
        FPopupForm->EnableAlign();
}

void TLxCustomDropDown::CreateDropDownButton() {
    if (!FEditButton) {
        FEditButton = new TDropDownEditButton(this);
        FEditButton->SetParent(this);
        FEditButton->OnClick = TNotifyEvent::Of<&TLxCustomDropDown::EditButtonClick>(this);
        if (InState(csDesigning)) FEditButton->SetColor(clBtnFace);
    }
    SizeDropDownButton();
}

void TLxCustomDropDown::SizeDropDownButton() {
    FEditButton->SetButtonWidth(FDropDownButtonWidth);
    FEditButton->SetBounds(FEditButton->Left(), FEditButton->Top(), FDropDownButtonWidth, 17);
    FEditButton->SetVisible(true);
    FEditButton->SetFocusControl(this);
}

void TLxCustomDropDown::HeaderChanged(TObject*) {
    if (FPopupForm && FDroppedDown) FPopupForm->UpdateHeaderFooter();
}

void TLxCustomDropDown::FooterChanged(TObject*) {
    if (FPopupForm && FDroppedDown) FPopupForm->UpdateHeaderFooter();
}

// --- simple properties

void TLxCustomDropDown::SetDropDownWidth(Integer value) {
    if (FDropDownWidth != value) FSavedDropWidth = -1;
    FDropDownWidth = value;
}

void TLxCustomDropDown::SetDropDownHeight(Integer value) {
    if (FDropDownHeight != value) FSavedDropHeight = -1;
    FDropDownHeight = value;
}

void TLxCustomDropDown::SetImages(TCustomImageList* value) {
    if (FImages == value) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value) value->FreeNotification(this);
}

void TLxCustomDropDown::SetDropDownButtonWidth(Integer value) {
    if (!FEditButton || FDropDownButtonWidth == value) return;
    FDropDownButtonWidth = value;
    FEditButton->SetButtonWidth(value);
    if (FEditButton->HandleAllocated()) AdjustButtonBounds();
}

void TLxCustomDropDown::SetDropDownButtonHint(const String& value) {
    if (FDropDownButtonHint == value) return;
    FDropDownButtonHint = value;
    if (!FEditButton) return;
    FEditButton->SetHint(value);
    FEditButton->SetShowHint(!value.empty());
}

TBitmap* TLxCustomDropDown::DropDownButtonGlyph() const { return FEditButton ? FEditButton->Glyph() : nullptr; }

void TLxCustomDropDown::SetDropDownButtonGlyph(TBitmap* value) {
    if (FEditButton) FEditButton->SetGlyph(value);
}

void TLxCustomDropDown::SetEditorEnabled(bool value) {
    FEditorEnabled = value;
    if (value)
        FControlStyle |= Bit(csDoubleClicks);
    else
        FControlStyle &= ~Bit(csDoubleClicks);
}

void TLxCustomDropDown::SetControl(TControl* control) {
    if (FDropDownControl == control) return;
    if (FDropDownControl) FDropDownControl->RemoveFreeNotification(this);
    FDropDownControl = control;
    if (control) control->FreeNotification(this);
    if (!InState(csDesigning)) PlaceDropDownControl();
}

void TLxCustomDropDown::Notification(TComponent* component, TOperation operation) {
    TCustomMaskEdit::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FImages) {
        FImages = nullptr;
        Invalidate();
    }
    if (component == FDropDownControl) SetControl(nullptr);
    if (component == FPopupForm) FPopupForm = nullptr;
    if (component == FEditButton) FEditButton = nullptr;
}

// --- opening and closing

void TLxCustomDropDown::EditButtonClick(TObject*) { TryShowDropDown(); }

void TLxCustomDropDown::TryShowDropDown() {
    if (InState(csDesigning) || !FPopupForm || FPopupForm->Visible()) return;
    if (Services().TickCount() - FPopupForm->DeactivateTick() > kReopenGuardMs) ShowDropDown();
}

void TLxCustomDropDown::DoBeforeDropDown() {
    if (OnBeforeDropDown) OnBeforeDropDown(this);
}

void TLxCustomDropDown::SizeDropDownForm() {
    if (!FPopupForm) return;
    const bool controlShows = FDropDownControl && FDropDownControl->Visible();
    Integer width = Width();
    if (FDropDownWidth > 0)
        width = FDropDownWidth;
    else if (controlShows)
        width = FDropDownControl->Width();
    Integer height = 2 * FDropDownBorderWidth;
    if (FDropDownHeight > 0) {
        height = FDropDownHeight;
    } else {
        if (FDropDownHeader->Visible()) height += FDropDownHeader->Height();
        if (FDropDownFooter->Visible()) height += FDropDownFooter->Height();
        if (controlShows) height += FDropDownControl->Height();
    }
    FPopupForm->SetBounds(FPopupForm->Left(), FPopupForm->Top(), width, height);
}

void TLxCustomDropDown::PlaceDropDownControl() {
    if (!FPopupForm || !FDropDownControl) return;
    FDropDownControl->SetParent(FPopupForm);
    FDropDownControl->SetTop(FDropDownHeader->Visible() ? FDropDownHeader->Height() + 2 : FDropDownBorderWidth);
    FDropDownControl->SetAlign(alClient);
}

void TLxCustomDropDown::RedirectControlKeys() {
    auto* control = dynamic_cast<TWinControl*>(FDropDownControl);
    if (!control) return;
    control->OnKeyDown = TKeyEvent::Of<&TLxCustomDropDown::ControlKeyDown>(this);
    control->OnKeyUp = TKeyEvent::Of<&TLxCustomDropDown::ControlKeyUp>(this);
    control->OnKeyPress = TKeyPressEvent::Of<&TLxCustomDropDown::ControlKeyPress>(this);
}

// The edit's top-left corner on the screen and where the popup goes from there.
TRect TLxCustomDropDown::PopupPlacement() {
    const POINT p = Parent() ? Parent()->ClientToScreen(POINT{Left(), Top()}) : ClientOrigin();
    const Integer width = FPopupForm->Width(), height = FPopupForm->Height();
    Integer top = p.y + Height() - 1;
    if (FDropPosition == dpUp || (FDropPosition == dpAuto && GetSystemMetrics(SM_CYSCREEN) <= p.y + height))
        top = p.y - height;
    return TRect{p.x, top, p.x + width, top + height};
}

void TLxCustomDropDown::ShowDropDown() {
    if (InState(csDesigning) || !FPopupForm || FPopupForm->Visible() || !Enabled() || ReadOnly()) return;
    DoBeforeDropDown();
    FPopupForm->SetShadow(FDropDownShadow);
    FPopupForm->UpdateHeaderFooter();
    HWND popup = FPopupForm->Handle();
    const ULONG_PTR classStyle = GetClassLongPtrW(popup, GCL_STYLE);
    SetClassLongPtrW(popup, GCL_STYLE,
                     FPopupForm->Shadow() ? classStyle | CS_DROPSHADOW : classStyle & ~ULONG_PTR(CS_DROPSHADOW));
    SizeDropDownForm();
    PlaceDropDownControl();
    FPopupForm->Constraints()->SetMinWidth(80);
    FPopupForm->Constraints()->SetMinHeight(50);
    RedirectControlKeys();
    TRect target = PopupPlacement();
    FPopupForm->SetBounds(target.left, target.top, FPopupForm->Width(), FPopupForm->Height());
    bool accept = true;
    if (OnDropDown) OnDropDown(this, accept);
    if (!accept) return;
    HoldPopupAlignment(false);
    // The size the user gave the popup last time counts before the work area is checked, so a popup that
    // was made wider still ends inside the screen.
    const Integer width = FSavedDropWidth != -1 ? FSavedDropWidth : FPopupForm->Width();
    const Integer height = FSavedDropHeight != -1 ? FSavedDropHeight : FPopupForm->Height();
    const RECT work = Services().WorkArea(POINT{target.left, target.top});
    Integer left = FPopupForm->Left();
    if (work.left >= 0 && left + width > work.right && left < work.right) left = work.right - width;
    ShowPopupAt(TRect{left, FPopupForm->Top(), left + width, FPopupForm->Top() + height});
}

void TLxCustomDropDown::ShowPopupAt(const TRect& target) {
    FPopupForm->SetBounds(target.left, target.top, 0, 0);
    FPopupForm->SetVisible(true);
    if (FDropDownShadow && FReshowShadowed) {
        FPopupForm->SetVisible(false);
        FPopupForm->SetBounds(target.left, target.top, 1, 1);
        FPopupForm->SetVisible(true);
    }
    FDroppedDown = true;
    FPopupTie.Open(FPopupForm->Handle());
    SetWindowPos(FPopupForm->Handle(), HWND_TOPMOST, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, 0);
    FocusDropDownControl();
}

void TLxCustomDropDown::HideDropDown(bool cancelled) {
    if (InState(csDesigning) || !FPopupForm || !FPopupForm->Visible()) return;
    FSavedDropWidth = FPopupForm->Width();
    FSavedDropHeight = FPopupForm->Height();
    FPopupTie.Close();
    FPopupForm->Hide();
    HoldPopupAlignment(true);
    if (Application) Application->CancelHint();
    if (cancelled) SetText(FCancelText);
    if (OnDropUp) OnDropUp(this, cancelled);
}

void TLxCustomDropDown::PopupHidden(TObject*) { FocusEdit(); }

void TLxCustomDropDown::PopupTieBroken() {
    FClosingByTie = true;
    const TScopeExit closed([this] { FClosingByTie = false; });
    HideDropDown(true);
    FDroppedDown = false;
}

void TLxCustomDropDown::FocusEdit() {
    FDroppedDown = false;
    if (!FClosingByTie && TabStop() && CanFocus() && !Focused() && !InState(csDestroying)) SetFocus();
}

// --- forwarding between popup and edit

void TLxCustomDropDown::SendChar(TObject*, char& key) { Perform(WM_CHAR, Byte(key), 0); }

void TLxCustomDropDown::SendKeyDown(TObject*, Word& key, TShiftState) { Perform(WM_KEYDOWN, key, 0); }

void TLxCustomDropDown::SendKeyUp(TObject*, Word& key, TShiftState) { Perform(WM_KEYUP, key, 0); }

void TLxCustomDropDown::ControlKeyDown(TObject* sender, Word& key, TShiftState shift) { SendKeyDown(sender, key, shift); }

void TLxCustomDropDown::ControlKeyUp(TObject* sender, Word& key, TShiftState shift) { SendKeyUp(sender, key, shift); }

void TLxCustomDropDown::ControlKeyPress(TObject* sender, char& key) { SendChar(sender, key); }

void TLxCustomDropDown::PopupWheelDown(TObject*, TShiftState, POINT, bool&) { WheelDownHook(); }

void TLxCustomDropDown::PopupWheelUp(TObject*, TShiftState, POINT, bool&) { WheelUpHook(); }

bool TLxCustomDropDown::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    const bool handled = TCustomMaskEdit::DoMouseWheelDown(shift, mousePos);
    WheelDownHook();
    return handled;
}

bool TLxCustomDropDown::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    const bool handled = TCustomMaskEdit::DoMouseWheelUp(shift, mousePos);
    WheelUpHook();
    return handled;
}

// --- keys

void TLxCustomDropDown::DispatchDropKey(Word key) {
    switch (key) {
        case VK_RETURN:
            HideDropDown(false);
            break;
        case VK_ESCAPE:
            HideDropDown(true);
            break;
        case VK_F4:
            if (FPopupForm && FPopupForm->Visible())
                HideDropDown(false);
            else
                ShowDropDown();
            break;
        default:
            break;
    }
}

void TLxCustomDropDown::WMKeyDown(TMessage& message) {
    if (InState(csDesigning)) return;
    const Word key = MsgCharCode(message);
    if (KeyIsDown(VK_MENU) && (key == VK_UP || key == VK_DOWN)) {
        // Toggled here once: the key-down step below would see the same Alt in the keyboard state.
        if (FDroppedDown)
            HideDropDown(false);
        else
            ShowDropDown();
        return;
    }
    if (!FEditorEnabled && Enabled()) {
        if (!ReadOnly() || key == VK_ESCAPE) DispatchDropKey(key);
        if (key == VK_RETURN || key == VK_ESCAPE) InheritedMessage<TCustomMaskEdit>(this, message);
        return;
    }
    if (KeyIsDown(VK_CONTROL) && (key == VK_TAB || key == VK_RETURN)) {
        InheritedMessage<TCustomMaskEdit>(this, message);
        return;
    }
    if (key == VK_DELETE) SetModifiedFlag(true);
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (key == VK_DELETE && FEditKind == ekGroupedFloat) GroupThousands();
    DispatchDropKey(MsgCharCode(message));
}

void TLxCustomDropDown::KeyDown(Word& key, TShiftState shift) {
    TCustomMaskEdit::KeyDown(key, shift);
    if (!(shift & ShiftBit(ssAlt)) || (key != VK_UP && key != VK_DOWN)) return;
    if (FDroppedDown)
        HideDropDown(false);
    else
        ShowDropDown();
}

void TLxCustomDropDown::KeyPress(char& key) {
    TCustomMaskEdit::KeyPress(key);
    if (key == '\r') key = 0;
}

void TLxCustomDropDown::WMGetDlgCode(TMessage& message) {
    InheritedMessage<TCustomMaskEdit>(this, message);
    message.Result = DLGC_WANTARROWS;
}

void TLxCustomDropDown::CMWantSpecialKey(TMessage& message) {
    TControl* c = this;
    while (c && !dynamic_cast<TCustomForm*>(c)) c = c->Parent();
    auto* form = static_cast<TCustomForm*>(c);
    if (!form) return;
    const bool preview = form->KeyPreview();
    const Word key = MsgCharCode(message);
    if (key == VK_ESCAPE && !preview) {
        SelectAllText();
        SetModifiedFlag(false);
        SetMsgCharCode(message, 0);
        message.Result = 0;
        if (Parent()) {
            PostMessageW(Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(Parent()->Handle(), WM_KEYUP, VK_ESCAPE, 0);
        }
    } else if (key == VK_RETURN && !preview && Parent() && GetFocus() == Parent()->Handle()) {
        PostMessageW(Parent()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(Parent()->Handle(), WM_KEYUP, VK_RETURN, 0);
    }
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (MsgCharCode(message) == VK_ESCAPE && FDroppedDown) message.Result = 1;
}

// --- mouse

void TLxCustomDropDown::WMLButtonDown(TMessage& message) {
    if (!FEditorEnabled) {
        InheritedMessage<TCustomMaskEdit>(this, message);
        TryShowDropDown();
        return;
    }
    const Integer index = LOWORD(SendMessageW(Handle(), EM_CHARFROMPOS, 0, message.LParam));
    const Integer start = SelStart(), length = SelLength();
    if (length > 0 && index >= start && index <= start + length && Focused()) {
        FClickInSelection = true;
        return;
    }
    InheritedMessage<TCustomMaskEdit>(this, message);
}

void TLxCustomDropDown::WMLButtonUp(TMessage& message) {
    if (!FEditorEnabled || ReadOnly()) PaintSelectedText();
    if (FClickInSelection) {
        const Integer index = LOWORD(SendMessageW(Handle(), EM_CHARFROMPOS, 0, message.LParam));
        SetSelStart(index);
        SetSelLength(0);
    }
    FClickInSelection = false;
    InheritedMessage<TCustomMaskEdit>(this, message);
}

// --- focus

void TLxCustomDropDown::WMSetFocus(TMessage& message) {
    if (InState(csLoading)) return;
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (!FEditorEnabled) {
        HideCaret(Handle());
        Invalidate();
        return;
    }
    if (AutoSelect())
        SelectAllText();
    else if (FEditKind == ekFloat || FEditKind == ekGroupedFloat)
        CaretBeforeDecimal();
}

void TLxCustomDropDown::CMEnter(TMessage& message) {
    if (AutoSelect() && !KeyIsDown(VK_LBUTTON)) SelectAllText();
    InheritedMessage<TCustomMaskEdit>(this, message);
}

void TLxCustomDropDown::DoEnter() {
    TCustomMaskEdit::DoEnter();
    SetEditRect();
}

void TLxCustomDropDown::WMKillFocus(TMessage& message) {
    if (InState(csLoading)) return;
    FinishNumericEntry();
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (!FEditorEnabled) Invalidate();
}

// --- layout

void TLxCustomDropDown::CreateParams(TCreateParams& params) {
    TCustomMaskEdit::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN | ES_MULTILINE;
}

void TLxCustomDropDown::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

// The text heights of the system's font and of the edit's.
std::pair<Integer, Integer> TLxCustomDropDown::FontHeights() {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW systemMetrics{}, metrics{};
    GetTextMetricsW(dc, &systemMetrics);
    HGDIOBJ previous = SelectObject(dc, Font()->Handle());
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {systemMetrics.tmHeight, metrics.tmHeight};
}

Integer TLxCustomDropDown::MinEditHeight() {
    const auto [system, h] = FontHeights();
    return h + std::min<Integer>(system, h) / 4;
}

Integer TLxCustomDropDown::ScaledToFont(Integer size) {
    const auto [system, h] = FontHeights();
    return system > 0 && h > system ? MulDiv(size, h, system) : size;
}

// During WM_SIZE the stored bounds still hold the old size: the window's own is read.
void TLxCustomDropDown::AdjustButtonBounds() {
    RECT window{0, 0, Width(), Height()};
    if (HandleAllocated()) GetWindowRect(Handle(), &window);
    const Integer width = window.right - window.left, height = window.bottom - window.top;
    const Integer minimum = MinEditHeight();
    if (height < minimum) {
        SetHeight(minimum);
        Invalidate();
        return;
    }
    if (FEditButton) {
        const Integer w = FEditButton->ButtonWidth();
        if (Ctl3D() && BorderStyle() == bsSingle)
            FEditButton->SetBounds(width - w - 4, 0, w, height - 4);
        else
            FEditButton->SetBounds(width - w - (Ctl3D() ? 0 : 2), 1, w, height - 2);
    }
    SetEditRect();
    Invalidate();
}

void TLxCustomDropDown::SetEditRect() {
    if (!HandleAllocated()) return;
    const bool single = BorderStyle() == bsSingle;
    RECT r{single ? 1 : 2, single ? 1 : 3, ClientWidth() - FDropDownButtonWidth - 3, ClientHeight() + 1};
    FEditRect = r;
    if (!Ctl3D()) r.left += 1;
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TLxCustomDropDown::WMSize(TMessage& message) {
    InheritedMessage<TCustomMaskEdit>(this, message);
    AdjustButtonBounds();
}

void TLxCustomDropDown::CMFontChanged(TMessage& message) {
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (HandleAllocated()) SetEditRect();
}

void TLxCustomDropDown::Loaded() {
    TCustomMaskEdit::Loaded();
    SetEditRect();
    AdjustButtonBounds();
    if (FEditButton) FEditButton->SetEnabled(Enabled());
}

void TLxCustomDropDown::CMEnabledChanged(TMessage& message) {
    InheritedMessage<TCustomMaskEdit>(this, message);
    if (FEditButton) FEditButton->SetEnabled(Enabled());
}

void TLxCustomDropDown::WndProc(TMessage& message) {
    // Paste and cut follow the edit kinds' rules, also where a mask would handle them itself.
    if (message.Msg == WM_PASTE) {
        PasteText();
        return;
    }
    if (message.Msg == WM_CUT && (!FEditorEnabled || ReadOnly())) return;
    TCustomMaskEdit::WndProc(message);
    // The button paints itself disabled while the edit is read-only.
    if (message.Msg == EM_SETREADONLY && FEditButton && FEditButton->InnerButton())
        FEditButton->InnerButton()->Invalidate();
}

// --- painting

void TLxCustomDropDown::WMPaint(TMessage& message) {
    InheritedMessage<TCustomMaskEdit>(this, message);
    PaintSelectedText();
}

void TLxCustomDropDown::PaintSelectedText() {
    if (FEditorEnabled || !Focused() || InState(csDesigning) || !FPaintFocusHighlight) return;
    HDC dc = GetWindowDC(Handle());
    TCanvas canvas;
    canvas.SetHandle(dc);
    TRect r{2, 2, Width() - FDropDownButtonWidth - 1, Height() - 2};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clHighlight);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetColor(0);
    canvas.Rectangle(r);
    r.left += 2;
    r.right -= 3;
    canvas.Font()->Assign(Font());
    canvas.Font()->SetColor(clHighlightText);
    canvas.Brush()->SetStyle(bsClear);
    const std::wstring text = ToWin(GetText());
    SetBkMode(canvas.Handle(), TRANSPARENT);
    DrawTextW(canvas.Handle(), text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_VCENTER);
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}

// --- streaming

void TLxCustomDropDown::DefineProperties(TFiler* filer) {
    TCustomMaskEdit::DefineProperties(filer);
    filer->DefineProperty(
        "SelectionColorStyle", [this](TReader* reader) { FSelectionStyle = reader->ReadInteger(); },
        [this](TWriter* writer) { writer->WriteInteger(FSelectionStyle); }, true);
    filer->DefineProperty(
        "LarchStyle", [this](TReader* reader) { FAppearanceStyle = reader->ReadInteger(); },
        [this](TWriter* writer) { writer->WriteInteger(FAppearanceStyle); }, true);
}
