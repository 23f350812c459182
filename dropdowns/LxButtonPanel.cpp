// LxButtonPanel.cpp - the keypad panel: its buttons and colours, the calculator layout, hot and pressed
// tracking, and the glowing button painter.
#include "dropdowns/LxButtonPanel.h"

#include "celltext/LxGDIP.h"
#include "dropdowns/LxDropDownPaint.h"
#include "dropdowns/LxInherited.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TButtonItem)
HX_CLASS_IMPL(TButtonItems)
HX_CLASS_IMPL_DESCRIBED(TButtonAppearance)
HX_COMPONENT_IMPL(TCustomButtonPanel)

namespace {

// Where a key stands: row 0 is the top row, 1 to 4 the rows below; column 0 to 5, or the third (0 to 2) of
// the top row's span for "Back", "CE" and "C".
struct TKeyPlace {
    TCalculatorKey Key;
    Integer Row, Column;
    bool TopThird;
};

constexpr TKeyPlace kKeys[kCalculatorKeyCount] = {
    {{"", "BTN_ON", 30, false}, 0, 0, false},        {{"Back", "BTN_BACK", 31, true}, 0, 0, true},
    {{"CE", "BTN_CE", 32, true}, 0, 1, true},        {{"C", "BTN_C", 16, true}, 0, 2, true},
    {{"MC", "BTN_MC", 33, true}, 1, 0, false},       {{"MR", "BTN_MR", 34, true}, 2, 0, false},
    {{"MS", "BTN_MS", 35, true}, 3, 0, false},       {{"M+", "BTN_M+", 36, true}, 4, 0, false},
    {{"0", "BTN_0", 0, false}, 4, 1, false},         {{"1", "BTN_1", 1, false}, 3, 1, false},
    {{"4", "BTN_4", 4, false}, 2, 1, false},         {{"7", "BTN_7", 7, false}, 1, 1, false},
    {{"8", "BTN_8", 8, false}, 1, 2, false},         {{"5", "BTN_5", 5, false}, 2, 2, false},
    {{"2", "BTN_2", 2, false}, 3, 2, false},         {{"+/-", "BTN_+/-", 14, false}, 4, 2, false},
    {{".", "BTN_.", 15, false}, 4, 3, false},        {{"3", "BTN_3", 3, false}, 3, 3, false},
    {{"6", "BTN_6", 6, false}, 2, 3, false},         {{"9", "BTN_9", 9, false}, 1, 3, false},
    {{"/", "BTN_/", 13, true}, 1, 4, false},         {{"*", "BTN_*", 12, true}, 2, 4, false},
    {{"-", "BTN_-", 11, true}, 3, 4, false},         {{"+", "BTN_+", 10, true}, 4, 4, false},
    {{"=", "BTN_=", 17, true}, 4, 5, false},         {{"1/x", "BTN_1/x", 38, false}, 3, 5, false},
    {{"%", "BTN_%", 18, false}, 2, 5, false},        {{"sqrt", "BTN_sqrt", 37, true}, 1, 5, false},
};

}  // namespace

const TCalculatorKey* CalculatorKeys() {
    static const TCalculatorKey* keys = [] {
        static TCalculatorKey table[kCalculatorKeyCount];
        for (Integer i = 0; i < kCalculatorKeyCount; ++i) table[i] = kKeys[i].Key;
        return table;
    }();
    return keys;
}

// --- buttons and colours

TButtonItem::TButtonItem(TCollection* collection)
    : TCollectionItem(collection), FImage(std::make_unique<TPicture>()) {}

TButtonItem::~TButtonItem() = default;

void TButtonItem::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TButtonItem::Caption, &TButtonItem::Caption);
    b.Property("CaptionColor", &TButtonItem::CaptionColor, &TButtonItem::CaptionColor).Default(clWhite);
    b.Property("ImageIndex", &TButtonItem::ImageIndex, &TButtonItem::ImageIndex).Default(-1);
    b.Property("Image", &TButtonItem::Image, &TButtonItem::SetImage);
    b.Property("Tag", &TButtonItem::Tag, &TButtonItem::Tag).Default(0);
}

void TButtonItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TButtonItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    Caption = other->Caption, CaptionColor = other->CaptionColor, Tag = other->Tag, ImageIndex = other->ImageIndex;
    FImage->Assign(other->FImage.get());
    Enabled = other->Enabled, Name = other->Name;
}

TButtonAppearance::TButtonAppearance()
    : AltColor(ShadeColor(0xF5F0E1, -10, -10, 0)),
      AltColorTo(ShadeColor(0xF9D2B2, -10, -10, 0)),
      DisabledColor(ShadeColor(clWhite, -5, -5, -5)),
      DisabledColorTo(ShadeColor(clWhite, -5, -5, -5)),
      FFont(std::make_unique<TFont>()) {
    FFont->SetSize(10);
    FFont->SetStyle(FontStyle(fsBold));
}

TButtonAppearance::~TButtonAppearance() = default;

void TButtonAppearance::Describe(TClassInfoBuilder& b) {
#define HX_KEYPAD_COLOR_PROPERTY_(Name, Initial) \
    b.Property(#Name, &TButtonAppearance::Name, &TButtonAppearance::Set##Name);
    HX_KEYPAD_COLORS(HX_KEYPAD_COLOR_PROPERTY_)
#undef HX_KEYPAD_COLOR_PROPERTY_
    b.Property("ShineColor", &TButtonAppearance::ShineColor, &TButtonAppearance::SetShineColor);
    b.Property("GlowColorHot", &TButtonAppearance::GlowColorHot, &TButtonAppearance::GlowColorHot);
    b.Property("GlowColorDown", &TButtonAppearance::GlowColorDown, &TButtonAppearance::GlowColorDown);
    b.Property("Font", &TButtonAppearance::Font, &TButtonAppearance::SetFont);
}

void TButtonAppearance::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TButtonAppearance*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
#define HX_KEYPAD_COLOR_COPY_(Name, Initial) Set##Name(other->F##Name);
    HX_KEYPAD_COLORS(HX_KEYPAD_COLOR_COPY_)
#undef HX_KEYPAD_COLOR_COPY_
    FShineColor = other->FShineColor;
    GlowColorHot = other->GlowColorHot, GlowColorDown = other->GlowColorDown;
    AltColor = other->AltColor, AltColorTo = other->AltColorTo, AltBorderColor = other->AltBorderColor;
    DisabledColor = other->DisabledColor, DisabledColorTo = other->DisabledColorTo;
    FFont->Assign(other->FFont.get());
}

void TButtonAppearance::Store(TColor& field, TColor value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(this);
}

// --- the panel

const TMessageMap& TCustomButtonPanel::StaticMessageMap() {
    static const TMessageMap map{&TCustomControl::StaticMessageMap(),
                                 {HX_ON(WM_SIZE, TCustomButtonPanel, WMSize),
                                  HX_ON(CM_MOUSELEAVE, TCustomButtonPanel, CMMouseLeave)}};
    return map;
}

TCustomButtonPanel::TCustomButtonPanel(TComponent* owner)
    : TCustomControl(owner),
      FButtons(std::make_unique<TButtonItems>(this)),
      FAppearance(std::make_unique<TButtonAppearance>()) {
    FAppearance->OnChange = TNotifyEvent::Of<&TCustomButtonPanel::AppearanceChanged>(this);
    SetDoubleBuffered(true);
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

void TCustomButtonPanel::SetImages(TCustomImageList* value) {
    if (FImages == value) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value) value->FreeNotification(this);
}

void TCustomButtonPanel::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

void TCustomButtonPanel::Loaded() {
    TCustomControl::Loaded();
    if (!FCalculator) CreateButtons();
}

void TCustomButtonPanel::AppearanceChanged(TObject*) {
    if (!FCalculator) Invalidate();
}

void TCustomButtonPanel::ClearButtons() {
    FButtons->Clear();
    FHotIndex = FDownIndex = -1;
}

void TCustomButtonPanel::RebuildButtons() {
    ClearButtons();
    CreateButtons();
}

void TCustomButtonPanel::CreateButtons() {
    if (FButtons->Count() == 0 && PanelType == 0) {
        for (const TKeyPlace& place : kKeys) {
            TButtonItem* item = FButtons->Add();
            item->Caption = place.Key.Caption;
            item->Name = place.Key.Name;
            item->Tag = place.Key.Code;
            item->Special = place.Key.Special;
            if (place.Key.Special) item->CaptionColor = 0x000080;
        }
    }
    LayoutButtons();
}

void TCustomButtonPanel::GetButtonArea(TRect& rect) {
    rect = ClientRect();
    InflateRect(&rect, -FPanelOffsetX, -FPanelOffsetY);
}

namespace {

constexpr Integer kKeyGap = 4;  // between the memory column, the digits and the operators, and below the top row

}  // namespace

TSize TCustomButtonPanel::CalculatorMinimumSize() const {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, FAppearance->Font()->Handle());
    SIZE widest{0, 0};
    for (Integer i = 0; i < FButtons->Count(); ++i) {
        const std::wstring text = ToWin(FButtons->GetItem(i)->Caption);
        SIZE extent{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
        widest.cx = std::max(widest.cx, extent.cx), widest.cy = std::max(widest.cy, extent.cy);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    // Six key widths and two gaps across, five key heights and a gap down (the layout below).
    const Integer keyWidth = widest.cx + 2 * FButtonOffsetX, keyHeight = widest.cy + 2 * FButtonOffsetY;
    return TSize{6 * keyWidth + 2 * kKeyGap + 2 * FPanelOffsetX, 5 * keyHeight + kKeyGap + 2 * FPanelOffsetY};
}

void TCustomButtonPanel::LayoutButtons() {
    if (PanelType != 0 || FButtons->Count() == 0) return;
    TRect area{};
    GetButtonArea(area);
    constexpr Integer g = kKeyGap;
    const Integer w = (area.right - area.left - 2 * g) / 6, h = (area.bottom - area.top - g) / 5;
    Integer columns[6];
    columns[0] = area.left;
    columns[1] = columns[0] + w + g;
    columns[2] = columns[1] + w - 1;
    columns[3] = columns[2] + w - 1;
    columns[4] = columns[3] + w + g;
    columns[5] = columns[4] + w - 1;
    Integer rows[5];
    rows[0] = area.top;
    rows[1] = area.top + h + g;
    for (Integer r = 2; r < 5; ++r) rows[r] = rows[r - 1] + h - 1;
    const Integer spanStart = area.left + w + g, spanEnd = columns[5] + w;
    const Integer third = (spanEnd - spanStart - 2 * g) / 3;
    for (Integer i = 0; i < FButtons->Count() && i < kCalculatorKeyCount; ++i) {
        TButtonItem& item = *FButtons->GetItem(i);
        const TKeyPlace& place = kKeys[i];
        if (place.TopThird) {
            item.Left = spanStart + place.Column * (third + g);
            item.Width = place.Column == 2 ? spanEnd - item.Left : third;
        } else {
            item.Left = columns[place.Column];
            item.Width = w;
        }
        item.Top = rows[place.Row];
        item.Height = h;
    }
}

TRect TCustomButtonPanel::GetButtonRect(Integer index) const {
    if (index < 0 || index >= FButtons->Count()) return TRect{-1, -1, -1, -1};
    return FButtons->GetItem(index)->GetRect();
}

Integer TCustomButtonPanel::ButtonAtPoint(Integer x, Integer y) const {
    const POINT p{x, y};
    for (Integer i = 0; i < FButtons->Count(); ++i) {
        const TRect r = FButtons->GetItem(i)->GetRect();
        if (PtInRect(&r, p)) return i;
    }
    return -1;
}

bool TCustomButtonPanel::IsEnabledButton(Integer index) const {
    return index >= 0 && index < FButtons->Count() && FButtons->GetItem(index)->Enabled;
}

void TCustomButtonPanel::SetHotButton(Integer index) {
    if (index == FHotIndex || (index >= 0 && !IsEnabledButton(index))) return;
    const Integer old = FHotIndex;
    FHotIndex = -1;
    if (old >= 0) InvalidateButton(old);
    FHotIndex = index;
    if (index >= 0 && HandleAllocated()) DrawButton(index, Canvas());
}

void TCustomButtonPanel::SetDownButton(Integer index) {
    if (index == FDownIndex || (index >= 0 && !IsEnabledButton(index))) return;
    const Integer old = FDownIndex;
    FDownIndex = -1;
    if (old >= 0) InvalidateButton(old);
    FDownIndex = index;
    if (index >= 0 && HandleAllocated()) DrawButton(index, Canvas());
}

// The glow reaches 8 pixels beyond the button.
void TCustomButtonPanel::InvalidateButton(Integer index) {
    if (!HandleAllocated() || index < 0 || index >= FButtons->Count()) return;
    TRect r = GetButtonRect(index);
    InflateRect(&r, 8, 8);
    InvalidateRect(Handle(), &r, TRUE);
}

void TCustomButtonPanel::ButtonClick(Integer index) {
    if (OnButtonClick) OnButtonClick(this, index);
}

TSize TCustomButtonPanel::ImageSize(const TButtonItem& item) const {
    if (TGraphic* g = item.Image()->Graphic(); g && !g->Empty()) return TSize{g->Width(), g->Height()};
    if (FImages && item.ImageIndex >= 0) return TSize{FImages->Width(), FImages->Height()};
    return TSize{0, 0};
}

void TCustomButtonPanel::GetPreferredSize(Integer& width, Integer& height) {
    Canvas()->Font()->Assign(Font());
    TSize caption{0, 0}, image{0, 0};
    for (Integer i = 0; i < FButtons->Count(); ++i) {
        const TButtonItem& item = *FButtons->GetItem(i);
        const TSize text = Canvas()->TextExtent(item.Caption);
        caption.cx = std::max(caption.cx, text.cx), caption.cy = std::max(caption.cy, text.cy);
        const TSize picture = ImageSize(item);
        image.cx = std::max(image.cx, picture.cx), image.cy = std::max(image.cy, picture.cy);
    }
    width = 2 * FButtonOffsetX + image.cx + (image.cx > 0 && caption.cx > 0 ? FCaptionGap : 0) + caption.cx;
    height = 2 * FButtonOffsetY + std::max(caption.cy, image.cy);
}

void TCustomButtonPanel::Paint() {
    TCustomControl::Paint();
    TCanvas* canvas = Canvas();
    if (!FCalculator) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(clBlack);
        canvas->Rectangle(ClientRect());
    }
    for (Integer i = 0; i < FButtons->Count(); ++i)
        if (i != FHotIndex) DrawButton(i, canvas);
    if (FHotIndex >= 0) DrawButton(FHotIndex, canvas);
}

void TCustomButtonPanel::DrawButton(Integer index, TCanvas* canvas) {
    if (!canvas || index < 0 || index >= FButtons->Count()) return;
    const TButtonItem& item = *FButtons->GetItem(index);
    const TRect r = item.GetRect();
    if (r.left < 0 && r.right < 0) return;
    const TButtonAppearance& a = *FAppearance;
    TColor border = a.BorderColor(), start = a.Color(), end = a.ColorTo(), glow = clNone;
    if (index == FDownIndex) {
        border = a.BorderColorDown(), start = a.ColorDown(), end = a.ColorDownTo(), glow = a.GlowColorDown;
    } else if (index == FHotIndex) {
        border = a.BorderColorHot(), start = a.ColorHot(), end = a.ColorHotTo(), glow = a.GlowColorHot;
    }
    PaintGlowButton(canvas, r, border, 0xE7E0C7, start, end, glow, a.ShineColor());
    RECT content{r.left + FButtonOffsetX, r.top + FButtonOffsetY, r.right - FButtonOffsetX, r.bottom - FButtonOffsetY};
    canvas->Font()->Assign(a.Font());
    canvas->Font()->SetColor(item.Special ? a.SpecialTextColor() : a.TextColor());
    canvas->Brush()->SetStyle(bsClear);
    const TSize image = ImageSize(item);
    if (image.cx > 0) {
        const Integer top = content.top + (content.bottom - content.top - image.cy) / 2;
        if (TGraphic* g = item.Image()->Graphic(); g && !g->Empty())
            canvas->Draw(content.left, top, g);
        else
            FImages->Draw(canvas, content.left, top, item.ImageIndex);
        content.left += image.cx + FCaptionGap;
    }
    if (item.Caption.empty()) return;
    const std::wstring text = ToWin(item.Caption);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawTextW(canvas->Handle(), text.c_str(), int(text.size()), &content,
              DT_SINGLELINE | DT_VCENTER | (image.cx > 0 ? 0 : DT_CENTER));
}

void TCustomButtonPanel::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    const Integer index = ButtonAtPoint(x, y);
    if (IsEnabledButton(index)) SetDownButton(index);
}

void TCustomButtonPanel::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    const Integer index = ButtonAtPoint(x, y);
    SetHotButton(IsEnabledButton(index) ? index : -1);
}

void TCustomButtonPanel::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (FDownIndex < 0) return;
    const Integer pressed = FDownIndex, released = ButtonAtPoint(x, y);
    SetDownButton(-1);
    if (pressed == released) ButtonClick(pressed);
}

void TCustomButtonPanel::WMSize(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    LayoutButtons();
}

void TCustomButtonPanel::CMMouseLeave(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    SetHotButton(-1);
}

// --- the painter

void PaintGlowButton(TCanvas* canvas,
                     const TRect& rect,
                     TColor border,
                     TColor innerLine,
                     TColor start,
                     TColor end,
                     TColor glow,
                     TColor shine) {
    const float L = float(rect.left), T = float(rect.top), R = float(rect.right), B = float(rect.bottom);
    TGPGraphics g(canvas->Handle());
    g.SetSmoothingMode(4);
    const float m = float(rect.top + (rect.bottom - rect.top) / 2);
    TGPLinearGradientBrush lower(GPRectF(L, m, R - L - 1, B - m), ColorToARGB(start), ColorToARGB(end), 1);
    g.FillRectangle(&lower, L, m, R - L - 1, B - m - 1);
    TGPLinearGradientBrush upper(GPRectF(L, T, R - L - 1, m - T), ColorToARGB(start), ColorToARGB(start), 1);
    g.FillRectangle(&upper, L, T, R - L - 1, m - T);
    TGPLinearGradientBrush gloss(GPRectF(L, T, R - L - 1, m - T), ColorToARGB(shine, 160), ColorToARGB(shine, 90), 1);
    g.FillRectangle(&gloss, L, T, R - L - 1, m - T);
    TGPPen white(ColorToARGB(clWhite), 1);
    TGPGraphicsPath top(0);
    top.AddLine(L, T + 1, R, T + 1);
    g.DrawPath(&white, &top);
    TGPPen innerPen(ColorToARGB(innerLine), 1);
    TGPGraphicsPath inner(0);
    inner.AddLine(L + 1, T + 2, L + 1, B - 2);
    inner.AddLine(L + 1, B - 2, R - 1, B - 2);
    inner.AddLine(R - 1, B - 2, R - 1, T + 1);
    g.DrawPath(&innerPen, &inner);
    TGPPen borderPen(ColorToARGB(border), 1);
    g.DrawRectangle(&borderPen, L, T, R - L, B - T - 1);
    if (glow == clNone) return;
    TGPPen glowPen(ColorToARGB(glow, 100), 1);
    g.DrawRectangle(&glowPen, L, T, R - L, B - T - 1);
    struct TPiece {
        float Left, Top, Right, Bottom;
        Integer Mode;
        bool FromFar;  // the side touching the button is the far one
    };
    const TPiece pieces[8] = {
        {L - 8, T, L, B, 0, true},          {R - 1, T, R + 8, B, 0, false},   {L, T - 8, R, T, 1, true},
        {L, B - 1, R, B + 7, 1, false},     {L - 6, B - 1, L, B + 5, 3, false}, {R, B, R + 5, B + 5, 2, false},
        {L - 6, T - 6, L, T, 2, true},      {R, T - 6, R + 5, T, 3, true},
    };
    for (const TPiece& p : pieces) {
        const GPFloatRect r = GPRectF(p.Left, p.Top, p.Right - p.Left, p.Bottom - p.Top);
        const TARGB touching = ColorToARGB(glow, 130), away = ColorToARGB(glow, 0);
        TGPLinearGradientBrush brush(r, p.FromFar ? away : touching, p.FromFar ? touching : away, p.Mode);
        g.FillRectangle(&brush, r.X, r.Y, r.Width, r.Height);
    }
}
