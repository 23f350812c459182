// ToolBar.cpp - TToolBar and TToolButton over the system's tool-bar class. The controls on the bar are the
// truth; the window's buttons are made from them again whenever their set, order, caption, style, image or
// a placed control's size or visibility changes (each window button's command id is its index), and only
// the buttons' state is updated in place.
#include "platform/ui/ToolBar.h"

#include <algorithm>

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TToolButton)
HX_COMPONENT_IMPL(TToolBar)

namespace {

// A tool button follows its action's check mark and image as well, while it shows what the action showed.
class TToolButtonActionLink : public TControlActionLink {
public:
    explicit TToolButtonActionLink(TToolButton* client) : TControlActionLink(client) {}

    void SetChecked(bool value) override {
        if (TCustomAction* action = Linked(); action && Button()->Down() == action->Checked()) Button()->SetDown(value);
    }
    void SetImageIndex(Integer value) override {
        if (TCustomAction* action = Linked(); action && Button()->ImageIndex() == action->ImageIndex())
            Button()->SetImageIndex(value);
    }

private:
    TToolButton* Button() const { return static_cast<TToolButton*>(FClient); }
};

bool IsSeparator(TToolButtonStyle style) { return style == tbsSeparator || style == tbsDivider; }

TToolButton* AsButton(TControl* control) { return dynamic_cast<TToolButton*>(control); }

BYTE WindowStyle(const TToolButton* button) {
    switch (button->Style()) {
        case tbsButton:
            return BTNS_BUTTON;
        case tbsCheck:
            // The system's check groups keep one button down; a group that may be all up is kept by the bar.
            return button->Grouped() && !button->AllowAllUp() ? BTNS_CHECKGROUP : BTNS_CHECK;
        case tbsDropDown:
            return BTNS_DROPDOWN;
        case tbsSeparator:
        case tbsDivider:
            return BTNS_SEP;
    }
    return BTNS_BUTTON;
}

BYTE WindowState(const TToolButton* button) {
    BYTE state = 0;
    if (button->Enabled()) state |= TBSTATE_ENABLED;
    if (!button->Visible()) state |= TBSTATE_HIDDEN;
    if (button->Down()) state |= button->Style() == tbsCheck ? TBSTATE_CHECKED : TBSTATE_PRESSED;
    return state;
}

bool IsGroupMember(const TToolButton* button) { return button->Grouped() && button->Style() == tbsCheck; }

bool IsGroupMember(TControl* control) {
    const TToolButton* button = AsButton(control);
    return button && IsGroupMember(button);
}

// A placed control's place in the window: a gap of its width.
TBBUTTON PlacedControlButton(const TControl* control) {
    TBBUTTON tb{};
    tb.iBitmap = control->Width();
    tb.fsStyle = BTNS_SEP;
    tb.fsState = control->Visible() ? 0 : TBSTATE_HIDDEN;
    tb.iString = -1;
    return tb;
}

constexpr Integer kEdgeWidth = 2;  // an etched edge

}  // namespace

// --- TToolButton

const TMessageMap& TToolButton::StaticMessageMap() {
    static const TMessageMap map{&TGraphicControl::StaticMessageMap(),
                                 {HX_ON(CM_TEXTCHANGED, TToolButton, CMTextChanged)}};
    return map;
}

void TToolButton::Describe(TClassInfoBuilder& b) {
    b.Property("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu);
    b.Property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(0);
    b.Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(0);
    b.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(0);
    b.Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
    b.Property("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    FWidth = 23;
    FHeight = 22;
}

TToolButton::~TToolButton() = default;

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(FParent); }

Integer TToolButton::Index() const {
    const TToolBar* bar = ToolBar();
    if (!bar) return -1;
    auto it = std::find(bar->FItems.begin(), bar->FItems.end(), this);
    return it == bar->FItems.end() ? -1 : Integer(it - bar->FItems.begin());
}

void TToolButton::Changed() {
    if (TToolBar* bar = ToolBar()) bar->RebuildButtons();
}

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    Changed();
}

void TToolButton::SetGrouped(bool value) {
    if (FGrouped == value) return;
    FGrouped = value;
    Changed();
}

void TToolButton::SetAllowAllUp(bool value) {
    if (FAllowAllUp == value) return;
    FAllowAllUp = value;
    Changed();
}

void TToolButton::SetDown(bool value) {
    if (FDown == value) return;
    FDown = value;
    TToolBar* bar = ToolBar();
    if (!bar) return;
    if (value && IsGroupMember(this)) bar->UncheckGroup(this);
    bar->UpdateButtonState(this);
}

void TToolButton::SetImageIndex(Integer value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    Changed();
}

void TToolButton::SetEnabled(bool value) {
    if (FEnabled == value) return;
    TGraphicControl::SetEnabled(value);
    if (TToolBar* bar = ToolBar()) bar->UpdateButtonState(this);
}

void TToolButton::CMTextChanged(TMessage&) { Changed(); }

void TToolButton::SetDropdownMenu(TPopupMenu* value) {
    if (FDropdownMenu == value) return;
    if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
    FDropdownMenu = value;
    if (value) value->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FDropdownMenu) FDropdownMenu = nullptr;
}

TControlActionLink* TToolButton::CreateActionLink() { return new TToolButtonActionLink(this); }

void TToolButton::ActionChange(TBasicAction* sender, bool checkDefaults) {
    TGraphicControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || !FDown) SetDown(action->Checked());
}

// --- TToolBar

const TMessageMap& TToolBar::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(),
                                 {HX_ON(WM_NCCALCSIZE, TToolBar, WMNCCalcSize), HX_ON(WM_NCPAINT, TToolBar, WMNCPaint),
                                  HX_ON(CN_COMMAND, TToolBar, CNCommand), HX_ON(CN_NOTIFY, TToolBar, CNNotify),
                                  HX_ON(CM_CONTROLLISTCHANGE, TToolBar, CMControlListChange)}};
    return map;
}

void TToolBar::Describe(TClassInfoBuilder& b) {
    b.Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
    b.Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
    b.Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages);
    b.Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders)
        .SetOf<TEdgeBorder>()
        .Default(Bit(ebTop));
    b.Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(0);
    b.Property("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages);
    b.Property("Images", &TToolBar::Images, &TToolBar::SetImages);
    b.Property("List", &TToolBar::List, &TToolBar::SetList).Default(0);
    b.Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(0);
    b.Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(1);
    b.Property("OnCustomDrawButton", &TToolBar::OnCustomDrawButton, &TToolBar::OnCustomDrawButton);
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {
    FControlStyle = (FControlStyle & ~Bit(csCaptureMouse)) | Bit(csAcceptsControls);
    FAlign = alTop;
    FWidth = 150;
    FHeight = 29;
    FColor = clBtnFace;
    FParentColor = false;
    for (TImageListSlot& slot : FImageLists) {
        slot.Link = std::make_unique<TChangeLink>();
        slot.Link->OnChange = TNotifyEvent::Of<&TToolBar::ImageListChange>(this);
    }
}

TToolBar::~TToolBar() {
    Destroying();
    FItems.clear();
    for (TImageListSlot& slot : FImageLists)
        if (slot.List) slot.List->UnRegisterChanges(slot.Link.get());
}

void TToolBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, TOOLBARCLASSNAMEW);
    // The controls' own alignment places the bar, and the edges are drawn here.
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (FFlat) params.Style |= TBSTYLE_FLAT | TBSTYLE_TRANSPARENT;
    if (FList) params.Style |= TBSTYLE_LIST;
    if (FWrapable) params.Style |= TBSTYLE_WRAPABLE;
}

void TToolBar::CreateWnd() {
    TWinControl::CreateWnd();
    Perform(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    Perform(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    RebuildButtons();
}

// Whether a mouse message is for a placed graphic control (a speed button): the one under the mouse, or the
// one that holds the capture.
bool TToolBar::IsPlacedControlMouseMsg(const TMessage& message) const {
    if (TControl* capture = GetCaptureControl()) return capture->Parent() == this && !AsButton(capture);
    TControl* control = ControlAtPos(MsgPoint(message), false);
    return control && !AsButton(control);
}

void TToolBar::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    // The window's own buttons take the mouse; the button controls over them stay out of its way, while a
    // graphic control placed on the bar takes it over its gap.
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MBUTTONDBLCLK && !IsPlacedControlMouseMsg(message)) {
        Dispatch(&message);
        return;
    }
    TWinControl::WndProc(message);
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    RebuildButtons();
}

Integer TToolBar::ButtonCount() const { return Integer(std::count_if(FItems.begin(), FItems.end(), AsButton)); }

TToolButton* TToolBar::Buttons(Integer index) const {
    for (TControl* item : FItems)
        if (TToolButton* button = AsButton(item); button && index-- == 0) return button;
    throw std::out_of_range("TToolBar::Buttons");
}

void TToolBar::CMControlListChange(TMessage& message) {
    auto* control = MsgObject<TControl>(message);
    if (message.WParam)
        FItems.push_back(control);
    else
        std::erase(FItems, control);
    if (!InState(csDestroying)) RebuildButtons();
}

void TToolBar::AlignControls(TControl*, RECT&) { RebuildButtons(); }

TToolButton* TToolBar::ButtonOfCommand(size_t index) const {
    return index < FItems.size() ? AsButton(FItems[index]) : nullptr;
}

void TToolBar::SendImageLists() {
    const UINT messages[] = {TB_SETIMAGELIST, TB_SETDISABLEDIMAGELIST, TB_SETHOTIMAGELIST};
    for (size_t i = 0; i < std::size(messages); ++i) {
        TCustomImageList* list = FImageLists[i].List;
        Perform(messages[i], 0, reinterpret_cast<intptr_t>(list ? list->Handle() : nullptr));
    }
    const TCustomImageList* images = FImageLists[kImages].List;
    const Integer width = images ? images->Width() : 16, height = images ? images->Height() : 16;
    Perform(TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
}

void TToolBar::RebuildButtons() {
    if (!HandleAllocated() || InState(csLoading) || InState(csDestroying) || FRebuilding) return;
    FRebuilding = true;
    TScopeExit rebuilt([this] { FRebuilding = false; });
    while (Perform(TB_BUTTONCOUNT) > 0)
        Perform(TB_DELETEBUTTON, 0);
    SendImageLists();
    // The system sizes buttons to their content; the width range holds them at ButtonWidth.
    Perform(TB_SETBUTTONSIZE, 0, MAKELPARAM(FButtonWidth, FButtonHeight));
    Perform(TB_SETBUTTONWIDTH, 0, MAKELPARAM(FButtonWidth, FButtonWidth));
    std::vector<std::wstring> captions;
    captions.reserve(FItems.size());
    std::vector<TBBUTTON> buttons;
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TToolButton* button = AsButton(FItems[i]);
        TBBUTTON tb = button ? TBBUTTON{} : PlacedControlButton(FItems[i]);
        tb.idCommand = Integer(i);
        tb.dwData = reinterpret_cast<DWORD_PTR>(FItems[i]);
        if (!button) {
            buttons.push_back(tb);
            continue;
        }
        tb.iBitmap = IsSeparator(button->Style())            ? button->Width()
                     : button->ImageIndex() >= 0 && Images() ? button->ImageIndex()
                                                             : I_IMAGENONE;
        tb.fsState = WindowState(button);
        tb.fsStyle = WindowStyle(button);
        tb.iString = -1;
        if (FShowCaptions && !IsSeparator(button->Style())) {
            captions.push_back(ToWin(button->Caption()));
            tb.iString = reinterpret_cast<INT_PTR>(captions.back().c_str());
        }
        buttons.push_back(tb);
    }
    if (!buttons.empty()) Perform(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<intptr_t>(buttons.data()));
    PlaceButtons();
}

// A button control covers its window button; a placed control keeps its width and takes the row's height.
void TToolBar::PlaceButtons() {
    for (size_t i = 0; i < FItems.size(); ++i) {
        RECT r{};
        if (!Perform(TB_GETITEMRECT, i, reinterpret_cast<intptr_t>(&r))) continue;
        TControl* item = FItems[i];
        item->SetBounds(r.left, r.top, AsButton(item) ? r.right - r.left : item->Width(), r.bottom - r.top);
    }
}

void TToolBar::UpdateButtonState(TToolButton* button) {
    const Integer index = button->Index();
    if (!HandleAllocated() || index < 0) return;
    Perform(TB_SETSTATE, static_cast<uintptr_t>(index), MAKELONG(WindowState(button), 0));
}

void TToolBar::UncheckGroup(TToolButton* button) {
    const Integer index = button->Index();
    if (index < 0) return;
    auto uncheck = [this](TToolButton* other) {
        other->FDown = false;
        UpdateButtonState(other);
    };
    for (Integer i = index - 1; i >= 0 && IsGroupMember(FItems[size_t(i)]); --i)
        uncheck(AsButton(FItems[size_t(i)]));
    for (size_t i = size_t(index) + 1; i < FItems.size() && IsGroupMember(FItems[i]); ++i)
        uncheck(AsButton(FItems[i]));
}

void TToolBar::DownFromWindow() {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (TToolButton* button = AsButton(FItems[i]); button && button->Style() == tbsCheck)
            button->FDown = Perform(TB_ISBUTTONCHECKED, i) != 0;
}

void TToolBar::SetFlat(bool value) {
    if (FFlat == value) return;
    FFlat = value;
    RecreateWnd();
}

void TToolBar::SetList(bool value) {
    if (FList == value) return;
    FList = value;
    RecreateWnd();
}

void TToolBar::SetWrapable(bool value) {
    if (FWrapable == value) return;
    FWrapable = value;
    RecreateWnd();
}

void TToolBar::SetShowCaptions(bool value) {
    if (FShowCaptions == value) return;
    FShowCaptions = value;
    // The window keeps the size its first captions needed: a new one measures again.
    RecreateWnd();
}

void TToolBar::SetButtonWidth(Integer value) {
    if (FButtonWidth == value) return;
    FButtonWidth = value;
    RebuildButtons();
}

void TToolBar::SetButtonHeight(Integer value) {
    if (FButtonHeight == value) return;
    FButtonHeight = value;
    RebuildButtons();
}

void TToolBar::SetImageList(TImageListKind kind, TCustomImageList* value) {
    TImageListSlot& slot = FImageLists[kind];
    if (slot.List == value) return;
    if (slot.List) {
        slot.List->UnRegisterChanges(slot.Link.get());
        slot.List->RemoveFreeNotification(this);
    }
    slot.List = value;
    if (value) {
        value->RegisterChanges(slot.Link.get());
        value->FreeNotification(this);
    }
    RebuildButtons();
}

void TToolBar::ImageListChange(TObject*) { RebuildButtons(); }

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    for (TImageListSlot& slot : FImageLists)
        if (slot.List == component) {
            slot.List = nullptr;
            RebuildButtons();
        }
}

void TToolBar::SetEdgeBorders(TEdgeBorders value) {
    if (FEdgeBorders == value) return;
    FEdgeBorders = value;
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// With wParam false lParam is the window rectangle; with true, a record that starts with it.
void TToolBar::WMNCCalcSize(TMessage& message) {
    DefaultHandler(&message);
    auto* r = reinterpret_cast<RECT*>(message.LParam);
    if (FEdgeBorders & Bit(ebLeft)) r->left += kEdgeWidth;
    if (FEdgeBorders & Bit(ebTop)) r->top += kEdgeWidth;
    if (FEdgeBorders & Bit(ebRight)) r->right -= kEdgeWidth;
    if (FEdgeBorders & Bit(ebBottom)) r->bottom -= kEdgeWidth;
}

void TToolBar::WMNCPaint(TMessage& message) {
    DefaultHandler(&message);
    if (!FEdgeBorders) return;
    const HWND wnd = Handle();
    RECT r{};
    GetWindowRect(wnd, &r);
    OffsetRect(&r, -r.left, -r.top);
    const UINT sides = (FEdgeBorders & Bit(ebLeft) ? BF_LEFT : 0) | (FEdgeBorders & Bit(ebTop) ? BF_TOP : 0) |
                       (FEdgeBorders & Bit(ebRight) ? BF_RIGHT : 0) | (FEdgeBorders & Bit(ebBottom) ? BF_BOTTOM : 0);
    HDC dc = GetWindowDC(wnd);
    DrawEdge(dc, &r, EDGE_ETCHED, sides);
    ReleaseDC(wnd, dc);
}

void TToolBar::CNCommand(TMessage& message) {
    const auto index = size_t(LOWORD(message.WParam));
    TToolButton* button = ButtonOfCommand(index);
    if (!button) return;
    DownFromWindow();
    if (button->Down() && button->AllowAllUp() && IsGroupMember(button)) UncheckGroup(button);
    button->Click();
}

void TToolBar::DropDown(TToolButton* button) {
    TPopupMenu* menu = button->DropdownMenu();
    if (!menu) return;
    RECT r{};
    Perform(TB_GETITEMRECT, static_cast<uintptr_t>(button->Index()), reinterpret_cast<intptr_t>(&r));
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    menu->SetPopupComponent(button);
    menu->Popup(r.left, r.bottom);
}

bool TToolBar::CustomDrawButton(TToolButton* button, TCustomDrawState state) {
    bool defaultDraw = true;
    if (OnCustomDrawButton) OnCustomDrawButton(this, button, state, defaultDraw);
    return defaultDraw;
}

intptr_t TToolBar::CustomDraw(NMTBCUSTOMDRAW* draw) {
    if (!OnCustomDrawButton) return CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    const auto index = size_t(draw->nmcd.dwItemSpec);
    TToolButton* button = ButtonOfCommand(index);
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT || !button) return CDRF_DODEFAULT;
    TCanvasLoan loan(FCanvas.get(), draw->nmcd.hdc);
    const bool defaultDraw = CustomDrawButton(button, draw->nmcd.uItemState & 0x1FF);
    return defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
}

void TToolBar::CNNotify(TMessage& message) {
    switch (MsgNotify(message)->code) {
        case TBN_DROPDOWN: {
            const auto index = size_t(MsgNotify<NMTOOLBARW>(message)->iItem);
            if (TToolButton* button = ButtonOfCommand(index)) DropDown(button);
            message.Result = TBDDRET_DEFAULT;
            return;
        }
        case NM_CUSTOMDRAW:
            message.Result = CustomDraw(MsgNotify<NMTBCUSTOMDRAW>(message));
            return;
        default:
            DefaultHandler(&message);
    }
}
