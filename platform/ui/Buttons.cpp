// Buttons.cpp - the glyph-and-caption layout and painting, the speed button's states, groups and flat look.
// The parent routes the mouse to the speed button; the application sends it the mouse enter/leave pair.
#include "platform/ui/Buttons.h"

#include <algorithm>

#include "platform/rtl/ResourceString.h"
#include "platform/ui/ButtonTexts.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TSpeedButton)
HX_COMPONENT_IMPL(TBitBtn)

// --- layout and face

TButtonPlacement CalcButtonLayout(const RECT& client,
                                  SIZE glyph,
                                  SIZE text,
                                  TButtonLayout layout,
                                  Integer margin,
                                  Integer spacing) {
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const Integer clientLen = horizontal ? client.right - client.left : client.bottom - client.top;
    const Integer crossLen = horizontal ? client.bottom - client.top : client.right - client.left;
    const Integer glyphLen = horizontal ? glyph.cx : glyph.cy, textLen = horizontal ? text.cx : text.cy;
    const Integer glyphCross = horizontal ? glyph.cy : glyph.cx, textCross = horizontal ? text.cy : text.cx;
    if (glyph.cx == 0 || text.cx == 0) spacing = 0;
    if (margin == -1 && spacing == -1) {
        margin = spacing = (clientLen - glyphLen - textLen) / 3;
    } else if (margin == -1) {
        margin = (clientLen - glyphLen - spacing - textLen + 1) / 2;
    } else if (spacing == -1) {
        spacing = (clientLen - margin - glyphLen - textLen) / 2;
    }
    Integer glyphPos = margin, textPos = margin + glyphLen + spacing;
    if (layout == blGlyphRight || layout == blGlyphBottom) {
        glyphPos = clientLen - margin - glyphLen;
        textPos = glyphPos - spacing - textLen;
    }
    const Integer glyphAcross = (crossLen - glyphCross + 1) / 2, textAcross = (crossLen - textCross + 1) / 2;
    TButtonPlacement placement{};
    placement.Glyph = horizontal ? POINT{glyphPos, glyphAcross} : POINT{glyphAcross, glyphPos};
    const POINT textAt = horizontal ? POINT{textPos, textAcross} : POINT{textAcross, textPos};
    placement.Glyph.x += client.left;
    placement.Glyph.y += client.top;
    placement.Text = RECT{client.left + textAt.x, client.top + textAt.y, client.left + textAt.x + text.cx,
                          client.top + textAt.y + text.cy};
    return placement;
}

namespace {

// Paints the image's opaque pixels (those not of the transparent colour) in one colour.
void PaintSilhouette(HDC dc, HDC source, POINT at, Integer x0, SIZE size, COLORREF transparent, TColor color) {
    HDC maskDC = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    const COLORREF oldBack = SetBkColor(source, transparent);
    BitBlt(maskDC, 0, 0, size.cx, size.cy, source, x0, 0, SRCCOPY);  // transparent pixels -> 1
    SetBkColor(source, oldBack);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldDestBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, at.x, at.y, size.cx, size.cy, maskDC, 0, 0, 0x00B8074A);  // mask ? dest : brush
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldDestBack);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

void DrawGlyph(HDC dc, TBitmap* glyph, Integer numGlyphs, TButtonState state, POINT at) {
    const SIZE size{glyph->Width() / numGlyphs, glyph->Height()};
    const auto transparent = static_cast<COLORREF>(ColorToRGB(glyph->TransparentColor()));
    HDC source = glyph->Canvas()->Handle();
    Integer index = static_cast<Integer>(state);
    if (state == bsDisabled && numGlyphs < 2) {
        PaintSilhouette(dc, source, POINT{at.x + 1, at.y + 1}, 0, size, transparent, clBtnHighlight);
        PaintSilhouette(dc, source, at, 0, size, transparent, clBtnShadow);
        return;
    }
    if (index >= numGlyphs) index = 0;
    TransparentBlt(dc, at.x, at.y, size.cx, size.cy, source, index * size.cx, 0, size.cx, size.cy, transparent);
}

void DrawCaption(HDC dc, const String& caption, RECT r, bool enabled) {
    std::wstring text = ToWin(caption);
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    SetBkMode(dc, TRANSPARENT);
    const COLORREF fontColor = GetTextColor(dc);
    if (!enabled) {
        OffsetRect(&r, 1, 1);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
        OffsetRect(&r, -1, -1);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    SetTextColor(dc, fontColor);
}

}  // namespace

void DrawButtonFace(TCanvas* canvas, const RECT& client, const TButtonFace& face, TButtonState state, Integer offset) {
    HDC dc = canvas->Handle();
    const bool hasGlyph = face.Glyph && !face.Glyph->Empty() && face.NumGlyphs > 0;
    const SIZE glyph = hasGlyph ? SIZE{face.Glyph->Width() / face.NumGlyphs, face.Glyph->Height()} : SIZE{0, 0};
    SIZE text{0, 0};
    if (!face.Caption.empty()) {
        std::wstring wide = ToWin(face.Caption);
        RECT bounds{0, 0, client.right - client.left, 0};
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
        text = SIZE{bounds.right, bounds.bottom};
    }
    RECT r = client;
    OffsetRect(&r, offset, offset);
    const TButtonPlacement placement = CalcButtonLayout(r, glyph, text, face.Layout, face.Margin, face.Spacing);
    if (hasGlyph) DrawGlyph(dc, face.Glyph, face.NumGlyphs, state, placement.Glyph);
    if (!face.Caption.empty()) DrawCaption(dc, face.Caption, placement.Text, state != bsDisabled);
}

// --- TSpeedButton

const TMessageMap& TSpeedButton::StaticMessageMap() {
    static const TMessageMap map{
        &TGraphicControl::StaticMessageMap(),
        {HX_ON(CM_BUTTONPRESSED, TSpeedButton, CMButtonPressed), HX_ON(CM_DIALOGCHAR, TSpeedButton, CMDialogChar),
         HX_ON(CM_MOUSEENTER, TSpeedButton, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TSpeedButton, CMMouseLeave),
         HX_ON(CM_ENABLEDCHANGED, TSpeedButton, CMEnabledChanged), HX_ON(CM_TEXTCHANGED, TSpeedButton, CMRepaint),
         HX_ON(CM_SYSCOLORCHANGE, TSpeedButton, CMRepaint)}};
    return map;
}

void TSpeedButton::Describe(TClassInfoBuilder& b) {
    b.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(0);
    b.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    b.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(0);
    b.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(0);
    b.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph).Stored(&TSpeedButton::IsGlyphStored);
    b.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
    b.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
    b.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
    b.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
    b.Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(1);
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>()) {
    // Clicks come from the button's own release handling, so the framework's click style is off.
    FControlStyle = Bit(csCaptureMouse) | Bit(csDoubleClicks);
    FGlyph->OnChange = TNotifyEvent::Of<&TSpeedButton::GlyphChanged>(this);
    FWidth = 23;
    FHeight = 22;
    FColor = clBtnFace;
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = {}; }

void TSpeedButton::SetGlyph(TBitmap* value) { FGlyph->Assign(value); }

// A strip of square images tells how many it holds.
void TSpeedButton::GlyphChanged(TObject*) {
    const Integer w = FGlyph->Width(), h = FGlyph->Height();
    if (h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) FNumGlyphs = w / h;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(Integer value) {
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TSpeedButton::SetMargin(Integer value) {
    FMargin = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetSpacing(Integer value) {
    FSpacing = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
    FFlat = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
    FTransparent = value;
    FControlStyle = value ? FControlStyle & ~Bit(csOpaque) : FControlStyle | Bit(csOpaque);
    Invalidate();
}

void TSpeedButton::SetGroupIndex(Integer value) {
    FGroupIndex = value;
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value) {
    FAllowAllUp = value;
    UpdateExclusive();
}

// Down only sticks in a group; the last down button of a group stays down unless AllowAllUp.
void TSpeedButton::SetDown(bool value) {
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = value;
    FState = value ? bsExclusive : bsUp;
    Invalidate();
    if (value) UpdateExclusive();
}

// Tells the group under the same parent that this button went down, and what AllowAllUp now is.
// While loading, each button's streamed state is already the group's.
void TSpeedButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !FParent || InState(csLoading)) return;
    TMessage message =
        MakeMessage(CM_BUTTONPRESSED, static_cast<uintptr_t>(FGroupIndex), reinterpret_cast<intptr_t>(this));
    FParent->Broadcast(message);
}

void TSpeedButton::CMButtonPressed(TMessage& message) {
    auto* sender = MsgObject<TSpeedButton>(message);
    if (static_cast<Integer>(message.WParam) != FGroupIndex || sender == this || !sender) return;
    if (sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        Invalidate();
    }
    FAllowAllUp = sender->FAllowAllUp;
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !FEnabled) return;
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

// While the left button is held, the button looks pressed only with the cursor over it.
void TSpeedButton::MouseMove(TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!FDragging) return;
    const bool inside = x >= 0 && x < FWidth && y >= 0 && y < FHeight;
    const TButtonState state = inside ? bsDown : FDown ? bsExclusive : bsUp;
    if (state == FState) return;
    FState = state;
    Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!FDragging || button != mbLeft) return;
    FDragging = false;
    const bool inside = x >= 0 && x < FWidth && y >= 0 && y < FHeight;
    if (FGroupIndex == 0) {
        FState = bsUp;
    } else if (inside) {
        SetDown(!FDown);
    }
    if (FDown) FState = bsExclusive;
    Invalidate();
    if (inside) Click();
}

void TSpeedButton::CMDialogChar(TMessage& message) {
    if (!IsAccel(MsgCharCode(message), Caption()) || !FEnabled || !FVisible || !FParent || !FParent->Showing()) return;
    Click();
    message.Result = 1;
}

void TSpeedButton::CMMouseEnter(TMessage&) {
    FMouseInControl = true;
    if (FFlat && FEnabled && !FDown) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage&) {
    FMouseInControl = false;
    if (FFlat && FEnabled && !FDragging) Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage&) {
    FState = !FEnabled ? bsDisabled : FDown ? bsExclusive : bsUp;
    Invalidate();
}

void TSpeedButton::CMRepaint(TMessage&) { Invalidate(); }

// The frame for the look: a push-button frame, or for a flat button a thin edge only while hot or pressed.
void TSpeedButton::PaintFrame(RECT& r, bool pushed) {
    TCanvas* canvas = TGraphicControl::Canvas();
    HDC dc = canvas->Handle();
    if (!FFlat) {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
    } else {
        if (!FTransparent) {
            canvas->Brush()->SetColor(FColor);
            canvas->FillRect(r);
        }
        if (pushed || (FMouseInControl && FEnabled))
            Frame3D(canvas, r, pushed ? clBtnShadow : clBtnHighlight, pushed ? clBtnHighlight : clBtnShadow, 1);
    }
    if (FState != bsExclusive || (FFlat && FMouseInControl)) return;
    // A held-down button shows a dotted face, as the system draws checked tool buttons.
    static const WORD kPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, kPattern);
    HBRUSH brush = CreatePatternBrush(bits);
    const COLORREF oldText = SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnFace)));
    const COLORREF oldBack = SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
    FillRect(dc, &r, brush);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    DeleteObject(brush);
    DeleteObject(bits);
}

void TSpeedButton::Paint() {
    if (!FEnabled) FState = bsDisabled;
    const bool pushed = FState == bsDown || FState == bsExclusive;
    RECT r = ClientRect();
    PaintFrame(r, pushed);
    TCanvas* canvas = TGraphicControl::Canvas();
    canvas->SetFont(Font());
    const TButtonFace face{FGlyph.get(), FNumGlyphs, Caption(), FLayout, FMargin, FSpacing};
    DrawButtonFace(canvas, ClientRect(), face, FState, pushed ? 1 : 0);
}

// --- TBitBtn

namespace {

struct TKindPreset {
    const TResourceString* Caption;
    TModalResult Result;
};

// Indexed by TBitBtnKind; bkCustom has none.
const TKindPreset kKindPresets[] = {
    {nullptr, mrNone},        {&SOKButton, mrOk},         {&SCancelButton, mrCancel}, {&SHelpButton, mrNone},
    {&SYesButton, mrYes},     {&SNoButton, mrNo},         {&SCloseButton, mrNone},    {&SAbortButton, mrAbort},
    {&SRetryButton, mrRetry}, {&SIgnoreButton, mrIgnore}, {&SAllButton, mrAll},
};

constexpr Integer kGlyphSize = 18;
constexpr TColor kGlyphBack = clOlive;  // the transparent colour: the bottom-left pixel stays this

void Pen(TCanvas* canvas, TColor color, Integer width) {
    canvas->Pen()->SetColor(color);
    canvas->Pen()->SetWidth(width);
}

void Check(TCanvas* canvas, Integer dx) {
    Pen(canvas, clGreen, 3);
    canvas->Polyline({{3 + dx, 9}, {7 + dx, 13}, {15 + dx, 4}});
}

void Cross(TCanvas* canvas, TColor color) {
    Pen(canvas, color, 3);
    canvas->Polyline({{4, 4}, {14, 14}});
    canvas->Polyline({{14, 4}, {4, 14}});
}

// The kind's picture, drawn once per button on an olive background.
void DrawKindGlyph(TBitmap* glyph, TBitBtnKind kind) {
    glyph->SetSize(kGlyphSize, kGlyphSize);
    TCanvas* canvas = glyph->Canvas();
    canvas->Brush()->SetColor(kGlyphBack);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(TRect{0, 0, kGlyphSize, kGlyphSize});
    canvas->Brush()->SetStyle(bsClear);
    switch (kind) {
        case bkOK:
        case bkYes:
            Check(canvas, 0);
            break;
        case bkAll:
            Check(canvas, -2);
            Check(canvas, 3);
            break;
        case bkCancel:
            Cross(canvas, clRed);
            break;
        case bkAbort:
            canvas->Brush()->SetColor(clRed);
            canvas->Brush()->SetStyle(bsSolid);
            Pen(canvas, clMaroon, 1);
            canvas->Ellipse(1, 1, 17, 17);
            Pen(canvas, clWhite, 2);
            canvas->Polyline({{6, 6}, {12, 12}});
            canvas->Polyline({{12, 6}, {6, 12}});
            break;
        case bkNo:
            Pen(canvas, clRed, 2);
            canvas->Ellipse(2, 2, 16, 16);
            canvas->Polyline({{5, 13}, {13, 5}});
            break;
        case bkHelp:
            Pen(canvas, clNavy, 2);
            canvas->Arc(5, 2, 13, 10, 13, 6, 5, 6);  // counter-clockwise: the upper half
            canvas->Polyline({{12, 7}, {9, 10}, {9, 12}});
            canvas->Rectangle(8, 14, 11, 17);
            break;
        case bkClose:
            Pen(canvas, clTeal, 1);
            canvas->Brush()->SetColor(clTeal);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Rectangle(4, 2, 13, 16);
            canvas->Brush()->SetColor(clYellow);
            canvas->Rectangle(10, 8, 12, 10);
            break;
        case bkRetry:
            Pen(canvas, clGreen, 2);
            canvas->Arc(3, 3, 15, 15, 9, 3, 15, 9);  // three quarters, from the top round to the right
            canvas->Polyline({{7, 0}, {10, 3}, {7, 6}});
            break;
        case bkIgnore:
            Pen(canvas, clNavy, 2);
            canvas->Polyline({{2, 9}, {14, 9}});
            canvas->Polyline({{10, 5}, {14, 9}, {10, 13}});
            break;
        case bkCustom:
            break;
    }
}

}  // namespace

const TMessageMap& TBitBtn::StaticMessageMap() {
    static const TMessageMap map{
        &TButton::StaticMessageMap(),
        {HX_ON(CN_DRAWITEM, TBitBtn, CNDrawItem), HX_ON(WM_LBUTTONDBLCLK, TBitBtn, WMLButtonDblClk),
         HX_ON(CM_ENABLEDCHANGED, TBitBtn, CMRepaint), HX_ON(CM_FONTCHANGED, TBitBtn, CMRepaint),
         HX_ON(CM_TEXTCHANGED, TBitBtn, CMRepaint), HX_ON(CM_SYSCOLORCHANGE, TBitBtn, CMRepaint)}};
    return map;
}

// Kind comes after the caption and modal result in the stream; while loading it keeps what was read.
void TBitBtn::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TBitBtn::Caption, &TBitBtn::SetCaption).Stored(&TBitBtn::IsCaptionStored);
    b.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsGlyphStored);
    b.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
    b.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
    b.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
    b.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
    b.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {
    FGlyph->OnChange = TNotifyEvent::Of<&TBitBtn::GlyphChanged>(this);
}

TBitBtn::~TBitBtn() { FGlyph->OnChange = {}; }

void TBitBtn::SetKind(TBitBtnKind value) {
    FKind = value;
    if (value == bkCustom) return;
    const TKindPreset& preset = kKindPresets[value];
    const bool loading = InState(csLoading);
    if (!loading || Caption().empty()) SetCaption(LoadResString(*preset.Caption));
    if (!loading || ModalResult() == mrNone) SetModalResult(preset.Result);
    const bool isDefault = value == bkOK || value == bkYes, isCancel = value == bkCancel || value == bkNo;
    if (!loading || isDefault) SetDefault(isDefault);
    if (!loading || isCancel) SetCancel(isCancel);
    DrawKindGlyph(FGlyph.get(), value);
    FKindGlyph = true;
    FNumGlyphs = 1;
    Invalidate();
}

void TBitBtn::SetGlyph(TBitmap* value) {
    FKindGlyph = false;
    FKind = bkCustom;
    FGlyph->Assign(value);
}

bool TBitBtn::IsCaptionStored() const {
    return FKind == bkCustom || Caption() != LoadResString(*kKindPresets[FKind].Caption);
}

void TBitBtn::GlyphChanged(TObject*) {
    const Integer w = FGlyph->Width(), h = FGlyph->Height();
    if (!FKindGlyph && h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) FNumGlyphs = w / h;
    Invalidate();
}

void TBitBtn::SetNumGlyphs(Integer value) {
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TBitBtn::SetMargin(Integer value) {
    FMargin = std::max(value, -1);
    Invalidate();
}

void TBitBtn::SetSpacing(Integer value) {
    FSpacing = std::max(value, -1);
    Invalidate();
}

void TBitBtn::Click() {
    if (FKind == bkClose) {
        if (TCustomForm* form = GetParentForm()) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

void TBitBtn::CreateParams(TCreateParams& params) {
    TButton::CreateParams(params);
    params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

// The owner-drawn window keeps its style; the default look is painted instead.
void TBitBtn::SetButtonStyle(bool isDefault) {
    if (isDefault == FShowDefault) return;
    FShowDefault = isDefault;
    Invalidate();
}

// An owner-drawn button reports a quick second click as a double click: make it a click again.
void TBitBtn::WMLButtonDblClk(TMessage& message) {
    TMessage down = MakeMessage(WM_LBUTTONDOWN, message.WParam, message.LParam);
    DefWndProc(down);
}

void TBitBtn::CMRepaint(TMessage& message) {
    Invalidate();
    if (TMessageHandler inherited = TButton::StaticMessageMap().Find(message.Msg))
        inherited(this, message);
    else
        DefaultHandler(&message);
}

void TBitBtn::CNDrawItem(TMessage& message) {
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
    message.Result = 1;
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
    TCanvas canvas;
    canvas.SetHandle(item.hDC);
    canvas.SetFont(Font());
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;
    if (FShowDefault || focused) {
        canvas.Brush()->SetColor(clWindowFrame);
        canvas.FrameRect(r);
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const TButtonState state = !Enabled() ? bsDisabled : pushed ? bsDown : bsUp;
    const TButtonFace face{FGlyph.get(), FNumGlyphs, Caption(), FLayout, FMargin, FSpacing};
    DrawButtonFace(&canvas, r, face, state, pushed ? 1 : 0);
    if (focused) {
        InflateRect(&r, -3, -3);
        canvas.DrawFocusRect(r);
    }
    canvas.SetHandle(nullptr);
}
