// Label.cpp - TCustomLabel: painting through DrawText, AutoSize, the accelerator.
#include "platform/ui/Label.h"

#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomLabel)
HX_COMPONENT_IMPL(TLabel)

const TMessageMap& TCustomLabel::StaticMessageMap() {
    static const TMessageMap map{
        &TGraphicControl::StaticMessageMap(),
        {HX_ON(CM_TEXTCHANGED, TCustomLabel, CMTextChanged), HX_ON(CM_FONTCHANGED, TCustomLabel, CMFontChanged),
         HX_ON(CM_DIALOGCHAR, TCustomLabel, CMDialogChar)}};
    return map;
}

void TCustomLabel::Describe(TClassInfoBuilder& b) {
    b.Property("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(1);
    b.Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
    b.Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
    b.Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(0);
    b.Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(0);
    b.Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(1);
    b.Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    FControlStyle |= Bit(csOpaque) | Bit(csReplicatable);
    FWidth = 65;
    FHeight = 17;
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (FLayout == value) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (Transparent() == value) return;
    FControlStyle = value ? FControlStyle & ~Bit(csOpaque) : FControlStyle | Bit(csOpaque);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (FShowAccelChar == value) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

UINT TCustomLabel::DrawFlags() const {
    static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    UINT flags = DT_EXPANDTABS | kAlign[FAlignment];
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    return flags;
}

void TCustomLabel::DoDrawText(RECT& rect, UINT flags) {
    String text = GetLabelText();
    // An empty caption still measures one line high.
    if ((flags & DT_CALCRECT) && text.empty()) text = " ";
    const std::wstring wide = ToWin(text);
    Canvas()->Font()->Assign(Font());
    const HDC dc = Canvas()->Handle();
    SetBkMode(dc, TRANSPARENT);
    if (!Enabled() && !(flags & DT_CALCRECT)) {
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &shifted, flags);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
    } else {
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
    }
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, flags);
}

void TCustomLabel::Paint() {
    RECT r = ClientRect();
    if (!Transparent()) {
        Canvas()->Brush()->SetColor(Color());
        FillRect(Canvas()->Handle(), &r, Canvas()->Brush()->Handle());
    }
    const UINT flags = DrawFlags();
    if (FLayout != tlTop) {
        RECT measured = r;
        DoDrawText(measured, flags | DT_CALCRECT);
        const Integer textHeight = measured.bottom - measured.top;
        const Integer room = (r.bottom - r.top) - textHeight;
        r.top += FLayout == tlBottom ? room : room / 2;
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || InState(csLoading) || InState(csReading)) return;
    RECT r = ClientRect();
    // Measured on a memory context, which measures as the screen does: the label may have no parent window
    // yet, and taking the screen's context costs a round trip to the system.
    {
        TCanvasPaintScope scope(static_cast<TControlCanvas*>(Canvas()), ThreadMeasuringDC());
        DoDrawText(r, DrawFlags() | DT_CALCRECT);
    }
    Integer left = FLeft;
    const Integer width = r.right - r.left;
    if (FAlignment == taRightJustify) left = FLeft + FWidth - width;
    if (FAlignment == taCenter) left = FLeft + (FWidth - width) / 2;
    SetBounds(left, FTop, width, r.bottom - r.top);
}

void TCustomLabel::CMTextChanged(TMessage&) {
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& message) {
    TGraphicControl::CMFontChanged(message);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& message) {
    if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(MsgCharCode(message), Caption())) return;
    if (!FFocusControl->CanFocus()) return;
    FFocusControl->SetFocus();
    message.Result = 1;
}
