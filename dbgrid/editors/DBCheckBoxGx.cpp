// DBCheckBoxGx.cpp - the data-aware check box: states from and to the field, input, painting.
#include "dbgrid/editors/DBCheckBoxGx.h"

#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/data/Fields.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Services.h"
#include "platform/ui/Themes.h"

HX_COMPONENT_IMPL(TCustomDBCheckBoxGx)
HX_COMPONENT_IMPL(TDBCheckBoxGx)

namespace {

// The first entry of a ";"-separated list.
String FirstEntry(const String& list) {
    const size_t end = list.find(';');
    return end == String::npos ? list : list.substr(0, end);
}

}  // namespace

void TCustomDBCheckBoxGx::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TCustomDBCheckBoxGx::Alignment, &TCustomDBCheckBoxGx::SetAlignment)
        .Default(taRightJustify);
    b.Property("AllowGrayed", &TCustomDBCheckBoxGx::AllowGrayed, &TCustomDBCheckBoxGx::SetAllowGrayed).Default(false);
    b.Property("AlwaysShowBorder", &TCustomDBCheckBoxGx::AlwaysShowBorder, &TCustomDBCheckBoxGx::SetAlwaysShowBorder)
        .Default(false);
    b.Property("Checked", &TCustomDBCheckBoxGx::Checked, &TCustomDBCheckBoxGx::SetChecked).Stored(false);
    b.Property("DataField", &TCustomDBCheckBoxGx::DataField, &TCustomDBCheckBoxGx::SetDataField);
    b.Property("DataSource", &TCustomDBCheckBoxGx::DataSource, &TCustomDBCheckBoxGx::SetDataSource);
    b.Property("Flat", &TCustomDBCheckBoxGx::Flat, &TCustomDBCheckBoxGx::SetFlat).Default(false);
    b.Property("ReadOnly", &TCustomDBCheckBoxGx::ReadOnly, &TCustomDBCheckBoxGx::SetReadOnly).Default(false);
    b.Property("State", &TCustomDBCheckBoxGx::State, &TCustomDBCheckBoxGx::SetState)
        .Stored(&TCustomDBCheckBoxGx::IsStateStored);
    b.Property("ValueChecked", &TCustomDBCheckBoxGx::ValueChecked, &TCustomDBCheckBoxGx::SetValueChecked);
    b.Property("ValueUnchecked", &TCustomDBCheckBoxGx::ValueUnchecked, &TCustomDBCheckBoxGx::SetValueUnchecked);
}

TCustomDBCheckBoxGx::TCustomDBCheckBoxGx(TComponent* owner)
    : TButtonControl(owner),
      FCanvas(std::make_unique<TControlCanvas>(this)),
      FDataLink(std::make_unique<TFieldDataLinkGx>(this)),
      FValueChecked("True"),
      FValueUnchecked("False") {
    SetBounds(Left(), Top(), 97, 17);
    SetTabStop(true);
    SetControlStyle(Bit(csSetCaption) | Bit(csClickEvents) | Bit(csReplicatable) | Bit(csCaptureMouse));
    SetControlState(ControlState() | Bit(csCustomPaint));
    FDataLink->DataChangeHook = TNotifyEvent::Of<&TCustomDBCheckBoxGx::LinkDataChanged>(this);
    FDataLink->UpdateDataHook = TNotifyEvent::Of<&TCustomDBCheckBoxGx::LinkUpdateData>(this);
    FDataLink->WriteValue(false);
    if (Services().SystemFacts().FarEast) SetImeMode(imDisable);
}

TCustomDBCheckBoxGx::~TCustomDBCheckBoxGx() {
    FDataLink->DataChangeHook = {};
    FDataLink->UpdateDataHook = {};
    FDataLink->SetSource(nullptr);
}

void TCustomDBCheckBoxGx::SetDataSource(TDataSource* value) {
    if (FDataLink->DataSourceFixed() && InState(csLoading)) return;
    FDataLink->SetSource(value);
    if (value) value->FreeNotification(this);
}

void TCustomDBCheckBoxGx::Notification(TComponent* component, TOperation operation) {
    TButtonControl::Notification(component, operation);
    if (operation == opRemove && component == DataSource()) SetDataSource(nullptr);
}

void TCustomDBCheckBoxGx::SetAlignment(TAlignment value) {
    if (value == taCenter || value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

void TCustomDBCheckBoxGx::SetAlwaysShowBorder(bool value) {
    if (value == FAlwaysShowBorder) return;
    FAlwaysShowBorder = value;
    Invalidate();
}

void TCustomDBCheckBoxGx::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    RecreateWnd();
}

void TCustomDBCheckBoxGx::SetValueChecked(const String& value) {
    FValueChecked = value;
    FDataLink->Reset();
}

void TCustomDBCheckBoxGx::SetValueUnchecked(const String& value) {
    FValueUnchecked = value;
    FDataLink->Reset();
}

bool TCustomDBCheckBoxGx::ValueMatches(const String& list, const String& text) { return ValueInList(list, text); }

// ---- states and the link

TCheckBoxState TCustomDBCheckBoxGx::StateFromLink() const {
    if (FDataLink->Independent()) {
        const Variant& value = FDataLink->IndependentValue();
        if (VarType(value) != varBoolean) return cbGrayed;
        return value.AsBoolean() ? cbChecked : cbUnchecked;
    }
    TField* field = Field();
    if (!field) return cbUnchecked;
    if (field->IsNull()) return cbGrayed;
    if (field->DataType() == ftBoolean) return field->AsBoolean() ? cbChecked : cbUnchecked;
    const String text = field->EditText();
    if (ValueMatches(FValueChecked, text)) return cbChecked;
    if (ValueMatches(FValueUnchecked, text)) return cbUnchecked;
    return cbGrayed;
}

void TCustomDBCheckBoxGx::LinkDataChanged(TObject*) {
    PutState(StateFromLink());
    FModified = false;
}

void TCustomDBCheckBoxGx::SetState(TCheckBoxState value) {
    if (InState(csDesigning) && !IsIndependent()) return;
    if (!IsIndependent() && FDataLink->Active()) FDataLink->DataSet()->Edit();
    PutState(value);
    if (FDataPosting) return;
    try {
        PostState();
    } catch (...) {
        FDataLink->Reset();
        throw;
    }
}

void TCustomDBCheckBoxGx::PutState(TCheckBoxState state) {
    if (state == FState) return;
    FState = state;
    if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, WPARAM(state), 0);
    if (!FClicksDisabled && OnClick) OnClick(this);
    Invalidate();
    FModified = true;
}

void TCustomDBCheckBoxGx::PostState() {
    bool handled = false;
    if (OnUpdateData) {
        FDataPosting = true;
        TScopeExit restore([&] { FDataPosting = false; });
        OnUpdateData(this, handled);
    }
    if (!handled) WriteStateToLink();
}

void TCustomDBCheckBoxGx::WriteStateToLink() {
    if (FDataLink->Independent()) {
        FDataLink->WriteValue(FState == cbGrayed ? Null : Variant(FState == cbChecked));
        return;
    }
    TField* field = Field();
    if (!field) return;
    if (FState == cbGrayed)
        field->Clear();
    else if (field->DataType() == ftBoolean)
        field->SetAsBoolean(Checked());
    else
        field->SetEditText(FirstEntry(Checked() ? FValueChecked : FValueUnchecked));
}

void TCustomDBCheckBoxGx::ToggleState() {
    if (!FDataLink->BeginEdit()) return;
    switch (FState) {
        case cbUnchecked:
            PutState(FAllowGrayed ? cbGrayed : cbChecked);
            break;
        case cbChecked:
            PutState(cbUnchecked);
            break;
        case cbGrayed:
            PutState(cbChecked);
            break;
    }
    FDataLink->MarkModified();
    Invalidate();
}

// ---- input

void TCustomDBCheckBoxGx::Click() {
    ToggleState();
    TButtonControl::Click();
}

void TCustomDBCheckBoxGx::KeyDown(Word& key, TShiftState shift) {
    TButtonControl::KeyDown(key, shift);
    if (key == VK_SPACE && !FSpacePressed) {
        FSpacePressed = true;
        Invalidate();
    }
}

void TCustomDBCheckBoxGx::KeyUp(Word& key, TShiftState shift) {
    TButtonControl::KeyUp(key, shift);
    if (key == VK_SPACE && FSpacePressed) {
        FSpacePressed = false;
        ToggleState();
    }
}

void TCustomDBCheckBoxGx::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == '\b' || key == ' ') {
        FDataLink->BeginEdit();
    } else if (key == 27) {
        FDataLink->Reset();
    }
}

void TCustomDBCheckBoxGx::DoExit() {
    try {
        FDataLink->UpdateFromControl();
    } catch (...) {
        if (CanFocus()) SetFocus();
        throw;
    }
    TButtonControl::DoExit();
}

bool TCustomDBCheckBoxGx::ExecuteAction(TBasicAction* action) {
    return TButtonControl::ExecuteAction(action) || FDataLink->ExecuteAction(action);
}

bool TCustomDBCheckBoxGx::UpdateAction(TBasicAction* action) {
    return TButtonControl::UpdateAction(action) || FDataLink->UpdateAction(action);
}

void TCustomDBCheckBoxGx::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!InState(csDesigning) && !Focused()) {
                FClicksDisabled = true;
                if (CanFocus()) SetFocus();
                FClicksDisabled = false;
                if (!Focused()) return;
            }
            if (message.Msg == WM_LBUTTONDBLCLK) message.Msg = WM_LBUTTONDOWN;
            Invalidate();
            break;
        case WM_LBUTTONUP:
            Invalidate();
            break;
        case CM_DIALOGCHAR:
            if (IsAccel(Word(message.WParam), Caption()) && CanFocus()) {
                SetFocus();
                if (Focused()) ToggleState();
                message.Result = 1;
                return;
            }
            break;
        case CM_WANTSPECIALKEY:
            if (MsgCharCode(message) == VK_ESCAPE && FModified) {
                message.Result = 1;
                return;
            }
            break;
        case CM_GETDATALINK:
            message.Result = reinterpret_cast<intptr_t>(FDataLink.get());
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            FMouseAbove = message.Msg == CM_MOUSEENTER;
            Invalidate();
            break;
        case CM_CANCELMODE:
            TWinControl::WndProc(message);
            if (MouseCapture()) {
                const bool leftDown = GetKeyState(VK_LBUTTON) < 0;
                SetMouseCapture(false);
                if (leftDown) Perform(WM_LBUTTONUP, 0, MAKELPARAM(0, -1));
            }
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SIZE:
        case CM_ENABLEDCHANGED:
        case CM_TEXTCHANGED:
            TWinControl::WndProc(message);
            Invalidate();
            return;
        case CM_CTL3DCHANGED:
            TWinControl::WndProc(message);
            RecreateWnd();
            return;
        case WM_ERASEBKGND:
            if (ThemeServices().ThemesEnabled()) {
                ThemeServices().DrawParentBackground(Handle(), reinterpret_cast<HDC>(message.WParam));
                message.Result = 1;
                return;
            }
            break;
        default:
            break;
    }
    // The window is the library's own, not the system button: it goes past the button control's routing.
    TWinControl::WndProc(message);
}

// ---- painting

void TCustomDBCheckBoxGx::CreateParams(TCreateParams& params) { TWinControl::CreateParams(params); }

void TCustomDBCheckBoxGx::CreateWnd() {
    TButtonControl::CreateWnd();
    SendMessageW(Handle(), BM_SETCHECK, WPARAM(FState), 0);
}

void TCustomDBCheckBoxGx::PaintWindow(HDC dc) {
    TCanvasPaintScope scope(FCanvas.get(), dc);
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    PaintBoxAndCaption();
}

void TCustomDBCheckBoxGx::PaintBoxAndCaption() {
    if (HasState(csPaintCopy)) return PaintInState(StateFromLink(), false, false, false);
    const bool down = (FMouseAbove && HasState(csLButtonDown)) || FSpacePressed;
    PaintInState(FState, Focused(), down, FMouseAbove);
}

bool TCustomDBCheckBoxGx::CaptionOnLeft() const {
    const bool rightToLeft = UseRightToLeftReading();
    return (!rightToLeft && FAlignment == taLeftJustify) || (rightToLeft && FAlignment == taRightJustify);
}

void TCustomDBCheckBoxGx::PaintInState(TCheckBoxState state, bool focused, bool down, bool hot) {
    const RECT client = ClientRect();
    const bool boxRight = CaptionOnLeft();
    const RECT box = PlaceCheckBoxRect(client, boxRight ? taRightJustify : taLeftJustify, clCenterGx);
    const RECT caption = boxRight ? RECT{0, 0, box.left - 5, client.bottom} : RECT{box.right + 5, 0, client.right, client.bottom};
    FCanvas->Brush()->SetColor(Color());
    FCanvas->FillRect(client);
    PaintCaptionText(caption, focused);
    PaintCheckGlyph(box, state, down, hot, focused);
}

void TCustomDBCheckBoxGx::PaintCaptionText(const RECT& rect, bool focused) {
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetStyle(bsClear);
    const String text = Caption();
    const TSize size = FCanvas->TextExtent(text);
    const Integer y = (rect.bottom - rect.top) / 2 - size.cy / 2;
    if (Enabled() || InState(csDesigning)) {
        FCanvas->TextOut(rect.left, y, text);
    } else {
        const TColor kept = FCanvas->Font()->Color();
        FCanvas->Font()->SetColor(clHighlightText);
        FCanvas->TextOut(rect.left + 1, y + 1, text);
        FCanvas->Font()->SetColor(clGrayText);
        FCanvas->TextOut(rect.left, y, text);
        FCanvas->Font()->SetColor(kept);
    }
    FCanvas->Brush()->SetStyle(bsSolid);
    if (!focused || text.empty()) return;
    RECT frame{rect.left - 1, y - 1, rect.left + size.cx + 1, y + size.cy + 2};
    const RECT client = ClientRect();
    IntersectRect(&frame, &frame, &client);
    FCanvas->DrawFocusRect(frame);
}

void TCustomDBCheckBoxGx::PaintCheckGlyph(const RECT& rect, TCheckBoxState state, bool down, bool hot, bool focused) {
    PaintEditButtonFace(FCanvas->Handle(), rect, Color(), Integer(state), Enabled() || InState(csDesigning),
                        hot || focused || FAlwaysShowBorder, FFlat, down ? 1 : 0, bfCheckBoxGx);
}
