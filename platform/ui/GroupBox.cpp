// GroupBox.cpp - TCustomGroupBox: painting, the client area inside the frame, the accelerator.
#include "platform/ui/GroupBox.h"

#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomGroupBox)
HX_COMPONENT_IMPL(TGroupBox)

const TMessageMap& TCustomGroupBox::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(CM_TEXTCHANGED, TCustomGroupBox, CMTextChanged), HX_ON(CM_FONTCHANGED, TCustomGroupBox, CMFontChanged),
         HX_ON(CM_DIALOGCHAR, TCustomGroupBox, CMDialogChar)}};
    return map;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
    FControlStyle = Bit(csAcceptsControls) | Bit(csCaptureMouse) | Bit(csClickEvents) | Bit(csSetCaption) |
                    Bit(csDoubleClicks) | Bit(csReplicatable);
    FWidth = 185;
    FHeight = 105;
}

TCustomGroupBox::~TCustomGroupBox() = default;

Integer TCustomGroupBox::CaptionHeight() const { return FontHeight(Font()); }

void TCustomGroupBox::AdjustClientRect(RECT& rect) const {
    rect.top += CaptionHeight();
    InflateRect(&rect, -2, -2);
}

void TCustomGroupBox::Paint() {
    Canvas()->Font()->Assign(Font());
    const HDC dc = Canvas()->Handle();
    const Integer height = CaptionHeight();
    RECT frame = ClientRect();
    frame.top += height / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const String caption = Caption();
    if (caption.empty()) return;
    const std::wstring wide = ToWin(caption);
    RECT text{8, 0, 0, height};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(Color())));
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Enabled() ? Font()->Color() : clGrayText)));
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text, DT_SINGLELINE);
}

void TCustomGroupBox::CMTextChanged(TMessage&) { Invalidate(); }

void TCustomGroupBox::CMFontChanged(TMessage& message) {
    TCustomControl::CMFontChanged(message);
    Realign();
}

void TCustomGroupBox::CMDialogChar(TMessage& message) {
    if (IsAccel(MsgCharCode(message), Caption()) && CanFocus()) {
        SelectFirst();
        message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(message);
}
