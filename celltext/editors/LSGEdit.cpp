// LSGEdit.cpp - the edit-with-button editors: a multi-line EDIT (so that its text area can be narrowed with
// EM_SETRECTNP) with the button holder as a child window at its right edge.
#include "celltext/editors/LSGEdit.h"

#include <algorithm>

#include "celltext/LxXPVS.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TLxSpeedButton)
HX_COMPONENT_IMPL(TLsgEditButton)
HX_COMPONENT_IMPL(TLsgEditBtn)
HX_COMPONENT_IMPL(TLsgUnitEditBtn)

namespace {

Integer FontHeight(HDC dc, HFONT font) {
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (previous) SelectObject(dc, previous);
    return metrics.tmHeight;
}

bool FocusIfPossible(TWinControl* control) {
    if (!control || !control->TabStop() || !control->CanFocus() || control->Focused()) return false;
    control->SetFocus();
    return true;
}

}  // namespace

// --- TLxSpeedButton

const TMessageMap& TLxSpeedButton::StaticMessageMap() {
    static const TMessageMap map{
        &TSpeedButton::StaticMessageMap(),
        {HX_ON(CM_MOUSEENTER, TLxSpeedButton, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TLxSpeedButton, CMMouseLeave)}};
    return map;
}

void TLxSpeedButton::Describe(TClassInfoBuilder& b) {
    b.Property("IsWinXP", &TLxSpeedButton::IsWinXP, &TLxSpeedButton::SetIsWinXP).Default(0);
}

void TLxSpeedButton::CMMouseEnter(TMessage& message) {
    TSpeedButton::CMMouseEnter(message);
    Invalidate();
}

void TLxSpeedButton::CMMouseLeave(TMessage& message) {
    TSpeedButton::CMMouseLeave(message);
    Invalidate();
}

void TLxSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    RECT r{0, 0, Width(), Height()};
    const bool down = FState == bsDown || FState == bsExclusive;
    const TXPVisualStyles& vs = XPVS();
    HTHEME theme = nullptr;
    if (FIsWinXP && XPVSLoaded() && vs.IsThemeActive())
        theme = vs.OpenThemeData(Parent() ? Parent()->Handle() : nullptr, L"button");
    if (theme) {
        vs.DrawThemeBackground(theme, dc, 1 /* push button */, down ? 3 : MouseOver() ? 2 : 1, &r, nullptr);
        vs.CloseThemeData(theme);
    } else if (Flat()) {
        DrawEdge(dc, &r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_SOFT);
        InflateRect(&r, -1, -1);
    } else {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0));
    }
    const Integer shift = down ? 1 : 0;
    if (!Glyph()->Empty()) {
        const Integer glyphWidth = Glyph()->Width() / std::max(1, NumGlyphs()), glyphHeight = Glyph()->Height();
        const Integer x = glyphWidth < Width() ? (Width() - glyphWidth) / 2 : 0;
        const Integer y = glyphHeight < Height() ? (Height() - glyphHeight) / 2 : 0;
        TransparentBlt(dc, x + shift, y + shift, glyphWidth, glyphHeight, Glyph()->Canvas()->Handle(), 0, 0, glyphWidth,
                       glyphHeight, COLORREF(ColorToRGB(Glyph()->TransparentColor())));
    }
    const String caption = Caption();
    if (caption.empty()) return;
    canvas->Font()->Assign(Font());
    const std::wstring text = ToWin(caption);
    RECT area{shift, shift, Width() + shift, Height() + shift};
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawTextW(canvas->Handle(), text.c_str(), int(text.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- TLsgEditButton

void TLsgEditButton::Describe(TClassInfoBuilder& b) {
    b.Property("Glyph", &TLsgEditButton::Glyph, &TLsgEditButton::SetGlyph);
    b.Property("ButtonCaption", &TLsgEditButton::ButtonCaption, &TLsgEditButton::SetButtonCaption);
    b.Property("NumGlyphs", &TLsgEditButton::NumGlyphs, &TLsgEditButton::SetNumGlyphs).Default(1);
    b.Property("Flat", &TLsgEditButton::Flat, &TLsgEditButton::SetFlat).Default(0);
    b.Property("FocusControl", &TLsgEditButton::FocusControl, &TLsgEditButton::SetFocusControl);
    b.Property("OnClick", &TLsgEditButton::OnClick, &TLsgEditButton::OnClick);
}

TLsgEditButton::TLsgEditButton(TComponent* owner) : TWinControl(owner), FButton(new TLxSpeedButton(this)) {
    FControlStyle = (FControlStyle & ~(Bit(csAcceptsControls) | Bit(csSetCaption))) | Bit(csOpaque);
    FButton->SetVisible(true);
    FButton->SetEnabled(true);
    FButton->SetCaption("");
    FButton->SetParent(this);
    FButton->OnMouseUp = TMouseEvent::Of<&TLsgEditButton::ButtonMouseUp>(this);
    SetBounds(0, 0, 20, 25);
}

void TLsgEditButton::SetFocusControl(TWinControl* value) {
    if (FFocusControl == value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TLsgEditButton::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TLsgEditButton::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    TWinControl::SetBounds(left, top, width, height);
    if (FButton && !InState(csLoading)) FButton->SetBounds(0, 0, Width(), Height());
}

void TLsgEditButton::Loaded() {
    TWinControl::Loaded();
    FButton->SetBounds(0, 0, Width(), Height());
}

void TLsgEditButton::ButtonMouseUp(TObject*, TMouseButton button, TShiftState, Integer x, Integer y) {
    if (button != mbLeft || x < 0 || y < 0 || x >= FButton->Width() || y >= FButton->Height()) return;
    if (OnClick) OnClick(this);
    if (!FocusIfPossible(FFocusControl)) FocusIfPossible(this);
}

// --- TEditButtonCore

TEditButtonCore::TEditButtonCore(TCustomEdit* edit, bool wide, TNotifyEvent buttonClick)
    : FEdit(edit), FWide(wide), FHolder(new TLsgEditButton(edit)) {
    FHolder->SetBounds(0, 0, 18, 18);
    FHolder->SetVisible(true);
    FHolder->SetParent(edit);
    FHolder->SetFocusControl(edit);
    FHolder->OnClick = buttonClick;
}

void TEditButtonCore::SetButtonWidth(Integer value) {
    FButtonWidth = value;
    FHolder->SetWidth(value);
}

void TEditButtonCore::SetUnitWidth(Integer value) {
    FUnitWidth = value;
    SetEditRect();
    FEdit->Invalidate();
}

void TEditButtonCore::SetRightAlign(bool value) {
    if (FRightAlign == value) return;
    FRightAlign = value;
    FEdit->RecreateWnd();
}

void TEditButtonCore::SetIsWinXP(bool value) {
    FIsWinXP = value;
    FHolder->Button()->SetIsWinXP(value);
}

void TEditButtonCore::CreateParams(TCreateParams& params) const {
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    if (FRightAlign) params.Style |= ES_RIGHT;
}

bool TEditButtonCore::Before(TMessage& message) {
    switch (message.Msg) {
        case WM_CHAR:
            return !FEditorEnabled;
        case WM_PASTE:
        case WM_CUT:
            return !FEditorEnabled || FEdit->ReadOnly();
        default:
            return false;
    }
}

void TEditButtonCore::After(const TMessage& message) {
    if (message.Msg == WM_SIZE) Resize();
    // A new font resets the edit's formatting rectangle.
    if (message.Msg == WM_SETFONT) SetEditRect();
}

bool TEditButtonCore::IsButtonKey(Word key) const {
    if (key != VK_F4) return false;
    if (FWide) return true;
    return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_LMENU) >= 0 && GetKeyState(VK_RMENU) >= 0;
}

void TEditButtonCore::SelectOnEnter() {
    if (FEdit->AutoSelect() && GetKeyState(VK_LBUTTON) >= 0) FEdit->SelectAll();
}

RECT TEditButtonCore::TextArea() const {
    const bool border = FEdit->BorderStyle() == bsSingle;
    const Integer inset = border ? 1 : FWide ? 2 : 3;
    Integer right = FEdit->ClientWidth();
    if (FWide) {
        right -= FButtonWidth + FUnitWidth + 3;
    } else {
        right -= FButtonWidth + FUnitWidth + 5;
        if (FUnitWidth > 0) right -= 3;
    }
    return RECT{inset, inset, right, FEdit->ClientHeight() + 1};
}

void TEditButtonCore::SetEditRect() {
    if (!FEdit->HandleAllocated()) return;
    const RECT area = TextArea();
    SendMessageW(FEdit->Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&area));
}

Integer TEditButtonCore::MinHeight() const {
    HDC dc = GetDC(nullptr);
    const Integer system = FontHeight(dc, nullptr);
    const Integer own = FontHeight(dc, FEdit->Font()->Handle());
    ReleaseDC(nullptr, dc);
    return own + std::min(system, own) / 4;
}

void TEditButtonCore::Resize() {
    const Integer minimum = MinHeight();
    if (FEdit->Height() < minimum) {
        FEdit->SetHeight(minimum);
        return;
    }
    const Integer k = FEdit->BorderStyle() == bsSingle ? 5 : 1;
    if (FEdit->Ctl3D())
        FHolder->SetBounds(FEdit->Width() - FButtonWidth - k, 0, FButtonWidth, FEdit->Height() - k);
    else
        FHolder->SetBounds(FEdit->Width() - FButtonWidth, 1, FButtonWidth, FEdit->Height() - 3);
    SetEditRect();
}

// --- TLsgEditBtn

void TLsgEditBtn::Describe(TClassInfoBuilder& b) { DescribeButton<TLsgEditBtn>(b); }

TLsgEditBtn::TLsgEditBtn(TComponent* owner) : TEditWithButtonBase(owner) { SetText("0"); }

// --- TLsgUnitEditBtn

void TLsgUnitEditBtn::Describe(TClassInfoBuilder& b) {
    b.Property("Units", &TLsgUnitEditBtn::Units, &TLsgUnitEditBtn::SetUnits);
    b.Property("UnitID", &TLsgUnitEditBtn::UnitID, &TLsgUnitEditBtn::SetUnitID);
    b.Property("UnitSpace", &TLsgUnitEditBtn::UnitSpace, &TLsgUnitEditBtn::SetUnitSpace).Default(20);
    b.Property("OnUnitChanged", &TLsgUnitEditBtn::OnUnitChanged, &TLsgUnitEditBtn::OnUnitChanged);
}

TLsgUnitEditBtn::TLsgUnitEditBtn(TComponent* owner) : TLsgEditBtn(owner), FUnits(std::make_unique<TStringList>()) {
    Core().SetUnitWidth(20);
    SetRightAlign(true);
}

TLsgUnitEditBtn::~TLsgUnitEditBtn() = default;

void TLsgUnitEditBtn::SetUnitID(const String& value) {
    FUnitID = value;
    Invalidate();
}

void TLsgUnitEditBtn::SetUnits(TStrings* value) {
    if (value) FUnits->Assign(value);
}

void TLsgUnitEditBtn::SetUnitSpace(Integer value) { Core().SetUnitWidth(value); }

void TLsgUnitEditBtn::SplitValueUnit(const String& text) {
    for (Integer i = 0; i < FUnits->Count(); ++i) {
        const String unit = FUnits->Get(i);
        if (unit.empty() || unit.size() > text.size()) continue;
        if (text.find(unit) != text.size() - unit.size()) continue;
        SetText(text.substr(0, text.size() - unit.size()));
        SetUnitID(unit);
        return;
    }
}

String TLsgUnitEditBtn::GetValueWithUnit() const { return Text() + FUnitID; }

void TLsgUnitEditBtn::FireButton() {
    TEditWithButtonBase::FireButton();
    HMENU menu = CreatePopupMenu();
    for (Integer i = 0; i < FUnits->Count(); ++i)
        AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), ToWin(FUnits->Get(i)).c_str());
    POINT at{ClientWidth() - 15, ClientHeight()};
    ::ClientToScreen(Handle(), &at);
    TrackPopupMenu(menu, TPM_LEFTBUTTON, at.x, at.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
}

void TLsgUnitEditBtn::UnitCommand(Integer command) {
    if (command < 1 || command > FUnits->Count()) return;
    const String previous = FUnitID;
    SetUnitID(FUnits->Get(command - 1));
    if (OnUnitChanged && FUnitID != previous) OnUnitChanged(this, FUnitID);
}

void TLsgUnitEditBtn::WndProc(TMessage& message) {
    if (message.Msg == WM_COMMAND) {
        if (HIWORD(message.WParam) != EN_CHANGE) UnitCommand(LOWORD(message.WParam));
        return;
    }
    TEditWithButtonBase::WndProc(message);
    if (message.Msg == WM_PAINT) PaintUnit();
}

void TLsgUnitEditBtn::PaintUnit() {
    if (!HandleAllocated() || FUnitID.empty()) return;
    HDC dc = GetWindowDC(Handle());
    HGDIOBJ previous = SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, COLORREF(ColorToRGB(Font()->Color())));
    const Integer right = ClientWidth() - (ButtonWidth() + 3);
    RECT area{right - UnitSpace(), 2, right, ClientHeight()};
    const std::wstring text = ToWin(FUnitID);
    DrawTextW(dc, text.c_str(), int(text.size()), &area, DT_EDITCONTROL);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
}
