// GridButton.cpp - the grid library's button: states, groups, tracking, painting and glyph derivations.
#include "grid/dropdown/GridButton.h"

#include <algorithm>
#include <cmath>

#include <vssym32.h>

#include "celltext/LxStyleIF.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TLxGridButtonActionLink)
HX_COMPONENT_IMPL(TLxGridButton)

namespace {

TColor Channel(TColor color, Integer shift) { return (ColorToRGB(color) >> shift) & 0xFF; }

TColor Mix(TColor from, TColor to, Integer step, Integer steps) {
    auto at = [&](Integer shift) {
        const double a = Channel(from, shift), b = Channel(to, shift);
        return TColor(std::lround(a + step * (b - a) / steps)) << shift;
    };
    return at(0) | at(8) | at(16);
}

}  // namespace

void DrawFramedGradient(TCanvas* canvas, TColor from, TColor to, TColor frame, Integer steps, const RECT& rect, bool horizontal) {
    steps = std::max<Integer>(steps, 1);
    const Integer extent = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    for (Integer i = 0; i < steps; ++i) {
        const Integer start = extent * i / steps, stop = extent * (i + 1) / steps + 1;
        canvas->Brush()->SetColor(Mix(from, to, i, steps));
        canvas->FillRect(horizontal ? RECT{rect.left + start, rect.top, std::min<Integer>(rect.left + stop, rect.right), rect.bottom}
                                    : RECT{rect.left, rect.top + start, rect.right, std::min<Integer>(rect.top + stop, rect.bottom)});
    }
    if (frame == clNone) return;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(frame);
    canvas->Rectangle(rect);
    canvas->Brush()->SetStyle(bsSolid);
}

// --- the action link

TLxGridButtonActionLink::TLxGridButtonActionLink(TLxGridButton* client) : TControlActionLink(client), FButton(client) {}

void TLxGridButtonActionLink::SetCaption(const String& value) {
    if (Linked() && FButton->Caption() == Linked()->Caption()) FButton->SetCaption(value);
}

void TLxGridButtonActionLink::SetChecked(bool value) {
    if (Linked() && FButton->GroupIndex() != 0 && FButton->AllowAllUp() && Linked()->Checked() == FButton->Down())
        FButton->SetDown(value);
}

void TLxGridButtonActionLink::SetGroupIndex(Integer value) {
    if (Linked() && Linked()->GroupIndex() == FButton->GroupIndex()) FButton->SetGroupIndex(value);
}

// --- the button

const TMessageMap& TLxGridButton::StaticMessageMap() {
    static const TMessageMap map{
        &TGraphicControl::StaticMessageMap(),
        {HX_ON(CM_MOUSEENTER, TLxGridButton, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TLxGridButton, CMMouseLeave),
         HX_ON(CM_ENABLEDCHANGED, TLxGridButton, CMEnabledChanged), HX_ON(CM_BUTTONPRESSED, TLxGridButton, CMButtonPressed),
         HX_ON(CM_DIALOGCHAR, TLxGridButton, CMDialogChar), HX_ON(CM_FONTCHANGED, TLxGridButton, CMRepaint),
         HX_ON(CM_TEXTCHANGED, TLxGridButton, CMRepaint), HX_ON(CM_SYSCOLORCHANGE, TLxGridButton, CMRepaint),
         HX_ON(WM_LBUTTONDBLCLK, TLxGridButton, WMLButtonDblClk)}};
    return map;
}

TLxGridButton::TLxGridButton(TComponent* owner)
    : TGraphicControl(owner),
      FGlyph(new TBitmap),
      FGlyphHot(new TBitmap),
      FGlyphDown(new TBitmap),
      FGlyphDisabled(new TBitmap),
      FShade(new TBitmap) {
    // The button fires its own click after the release; it is not opaque.
    SetControlStyle(Bit(csCaptureMouse) | Bit(csDoubleClicks) | Bit(csSetCaption));
    SetBounds(0, 0, 22, 23);
    SetParentFont(true);
    FGlyph->OnChange = TNotifyEvent::Of<&TLxGridButton::GlyphChanged>(this);
    const TSystemFacts facts = Services().SystemFacts();
    FComCtl6 = facts.ComCtlMajor >= 6;
}

TLxGridButton::~TLxGridButton() {
    delete FGlyph;
    delete FGlyphHot;
    delete FGlyphDown;
    delete FGlyphDisabled;
    delete FShade;
}

void TLxGridButton::Describe(TClassInfoBuilder& b) {
    using B = TLxGridButton;
    b.Property("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp).Default(false);
    b.Property("AutoThemeAdapt", &B::AutoThemeAdapt, &B::SetAutoThemeAdapt).Default(false);
    b.Property("AutoXPStyle", &B::AutoXPStyle, &B::AutoXPStyle).Default(false);
    b.Property("BorderColor", &B::BorderColor, &B::SetBorderColor).Default(clNone);
    b.Property("BorderDownColor", &B::BorderDownColor, &B::BorderDownColor).Default(clNone);
    b.Property("BorderHotColor", &B::BorderHotColor, &B::BorderHotColor).Default(clNone);
    b.Property("ColorTo", &B::ColorTo, &B::SetColorTo).Default(clNone);
    b.Property("ColorChecked", &B::ColorChecked, &B::SetColorChecked).Default(clGray);
    b.Property("ColorCheckedTo", &B::ColorCheckedTo, &B::SetColorCheckedTo).Default(clNone);
    b.Property("ColorDown", &B::ColorDown, &B::ColorDown).Default(0xD8D3D2);
    b.Property("ColorDownTo", &B::ColorDownTo, &B::ColorDownTo).Default(clNone);
    b.Property("ColorHot", &B::ColorHot, &B::ColorHot).Default(0xCAC7C7);
    b.Property("ColorHotTo", &B::ColorHotTo, &B::ColorHotTo).Default(clNone);
    b.Property("Down", &B::Down, &B::SetDown).Default(false);
    b.Property("DropDownButton", &B::DropDownButton, &B::SetDropDownButton).Default(false);
    b.Property("DropDownMenu", &B::DropDownMenu, &B::SetDropDownMenu);
    b.Property("Flat", &B::Flat, &B::SetFlat).Default(true);
    b.Property("Glyph", &B::Glyph, &B::SetGlyph);
    b.Property("GlyphDisabled", &B::GlyphDisabled, &B::SetGlyphDisabled);
    b.Property("GlyphDown", &B::GlyphDown, &B::SetGlyphDown);
    b.Property("GlyphHot", &B::GlyphHot, &B::SetGlyphHot);
    b.Property("GroupIndex", &B::GroupIndex, &B::SetGroupIndex).Default(0);
    b.Property("Layout", &B::Layout, &B::SetLayout).Default(blGlyphLeft);
    b.Property("Margin", &B::Margin, &B::SetMargin).Default(-1);
    b.Property("Rounded", &B::Rounded, &B::SetRounded).Default(false);
    b.Property("Shaded", &B::Shaded, &B::SetShaded).Default(true);
    b.Property("ShowCaption", &B::ShowCaption, &B::SetShowCaption).Default(true);
    b.Property("Spacing", &B::Spacing, &B::SetSpacing).Default(4);
    b.Property("Style", &B::Style, &B::SetStyle).Default(tasButton);
    b.Property("OnDropDown", &B::OnDropDown, &B::OnDropDown);
    b.Property("OnMouseEnter", &B::OnMouseEnter, &B::OnMouseEnter);
    b.Property("OnMouseLeave", &B::OnMouseLeave, &B::OnMouseLeave);
}

TControlActionLink* TLxGridButton::CreateActionLink() { return new TLxGridButtonActionLink(this); }

void TLxGridButton::Repaint(bool changed) {
    if (changed) Invalidate();
}

// --- properties

void TLxGridButton::SetStyle(TLxGridButtonStyle value) {
    FStyle = value;
    Repaint();
}

void TLxGridButton::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Repaint();
}

void TLxGridButton::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Repaint();
}

void TLxGridButton::SetMargin(Integer value) {
    if (value == FMargin || value < -1) return;
    FMargin = value;
    Repaint();
}

void TLxGridButton::SetSpacing(Integer value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Repaint();
}

void TLxGridButton::SetShowCaption(bool value) {
    if (value == FShowCaption) return;
    FShowCaption = value;
    Repaint();
}

void TLxGridButton::SetColorTo(TColor value) {
    FColorTo = value;
    Repaint();
}

void TLxGridButton::SetColorChecked(TColor value) {
    FColorChecked = value;
    Repaint();
}

void TLxGridButton::SetColorCheckedTo(TColor value) {
    FColorCheckedTo = value;
    Repaint();
}

void TLxGridButton::SetRounded(bool value) {
    FRounded = value;
    Repaint();
}

void TLxGridButton::SetDropDownButton(bool value) {
    FDropDownButton = value;
    Repaint();
}

void TLxGridButton::SetBorderColor(TColor value) {
    FBorderColor = value;
    Repaint();
}

void TLxGridButton::SetGroupIndex(Integer value) {
    FGroupIndex = value;
    UpdateExclusive();
}

void TLxGridButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    UpdateExclusive();
}

void TLxGridButton::SetShaded(bool value) {
    FShaded = value;
    if (value && !InState(csLoading)) MakeGlyphShade();
}

void TLxGridButton::SetAutoThemeAdapt(bool value) {
    FAutoThemeAdapt = value;
    if (value) ApplyThemeColors();
}

void TLxGridButton::SetGlyph(TBitmap* value) {
    FGlyph->Assign(value);
    if (FGlyphDisabled->Empty()) MakeDisabledGlyph();
    Repaint();
}

void TLxGridButton::GlyphChanged(TObject*) { Invalidate(); }

void TLxGridButton::SetDropDownMenu(TPopupMenu* value) {
    if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = value;
    if (FDropDownMenu) FDropDownMenu->FreeNotification(this);
}

void TLxGridButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FDropDownMenu) FDropDownMenu = nullptr;
}

void TLxGridButton::Loaded() {
    TGraphicControl::Loaded();
    if (FShaded) MakeGlyphShade();
    if (FAutoThemeAdapt) ApplyThemeColors();
}

void TLxGridButton::SetDown(bool value) {
    if (FGroupIndex == 0 && FStyle != tasCheck) value = false;
    if (FStyle == tasCheck) {
        FDown = value;
        Repaint();
        return;
    }
    if (value == FDown || (FDown && !value && !FAllowAllUp)) return;
    FDown = value;
    if (value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
        UpdateExclusive();
        return;
    }
    FState = bsUp;
    Invalidate();
}

// --- groups and tracking

void TLxGridButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !Parent()) return;
    TMessage message = MakeMessage(CM_BUTTONPRESSED, WPARAM(FGroupIndex), reinterpret_cast<LPARAM>(this));
    Parent()->Broadcast(message);
}

void TLxGridButton::CMButtonPressed(TMessage& message) {
    auto* sender = reinterpret_cast<TLxGridButton*>(message.LParam);
    if (Integer(message.WParam) != FGroupIndex || sender == this || !sender) return;
    if (sender->Down() && FDown) {
        FDown = false;
        FState = bsUp;
        if (auto* link = dynamic_cast<TLxGridButtonActionLink*>(ActionLink()); link && link->Action())
            if (auto* action = dynamic_cast<TCustomAction*>(link->Action())) action->SetChecked(false);
        Invalidate();
    }
    FAllowAllUp = sender->AllowAllUp();
}

void TLxGridButton::UpdateTracking() {
    if (!FFlat || !Enabled() || !Parent() || !Parent()->HandleAllocated()) return;
    POINT at{};
    GetCursorPos(&at);
    ::ScreenToClient(Parent()->Handle(), &at);
    const bool over = at.x >= Left() && at.x < Left() + Width() && at.y >= Top() && at.y < Top() + Height();
    if (over != FHot) Perform(over ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
}

void TLxGridButton::CMMouseEnter(TMessage& message) {
    if (Enabled() && !FDragging && GetCapture() == nullptr) {
        FHot = true;
        Invalidate();
        if (OnMouseEnter) OnMouseEnter(this);
    }
    message.Result = 0;
}

void TLxGridButton::CMMouseLeave(TMessage& message) {
    if (FHot && Enabled() && !FDragging) {
        FHot = false;
        Invalidate();
        if (OnMouseLeave) OnMouseLeave(this);
    }
    message.Result = 0;
}

void TLxGridButton::CMEnabledChanged(TMessage& message) {
    UpdateTracking();
    Invalidate();
    message.Result = 0;
}

void TLxGridButton::CMRepaint(TMessage& message) {
    Invalidate();
    message.Result = 0;
}

void TLxGridButton::CMDialogChar(TMessage& message) {
    const Word key = MsgCharCode(message);
    if (IsAccel(key, Caption()) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
        if (OnClick) OnClick(this);
        message.Result = 1;
    }
}

void TLxGridButton::WMLButtonDblClk(TMessage& message) {
    TMessageHandler inherited = TGraphicControl::StaticMessageMap().Find(message.Msg);
    if (inherited) inherited(this, message);
    if (FDown && OnDblClick) OnDblClick(this);
}

// --- the mouse

bool TLxGridButton::Inside(Integer x, Integer y) const { return x >= 0 && x < Width() && y >= 0 && y <= Height(); }

void TLxGridButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    if (FDropDownButton && x > ClientWidth() - 12) {
        FState = bsUp;
        if (OnDropDown) OnDropDown(this);
        if (FDropDownMenu && Parent() && Parent()->HandleAllocated()) {
            POINT corner{Left(), Top() + Height()};
            ::ClientToScreen(Parent()->Handle(), &corner);
            FDropDownMenu->Popup(corner.x, corner.y);
        }
        return;
    }
    if (!FDown || FStyle == tasCheck) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

void TLxGridButton::MouseMove(TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!FDragging) {
        if (!FHot) UpdateTracking();
        return;
    }
    TState state = Inside(x, y) ? (FDown ? bsExclusive : bsDown) : (FDown ? bsExclusive : bsUp);
    if (FStyle == tasCheck && FDown) state = bsDown;
    if (state == FState) return;
    FState = state;
    Invalidate();
}

void TLxGridButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!FDragging) return;
    FDragging = false;
    const bool inside = Inside(x, y);
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (FStyle == tasCheck && inside) FDown = !FDown;
        if (inside) Invalidate();
    } else if (inside) {
        SetDown(!FDown);
        if (FDown) Invalidate();
    } else {
        if (FDown) FState = bsExclusive;
        Invalidate();
    }
    if (inside && OnClick) OnClick(this);
    UpdateTracking();
}

// --- glyphs

// A grey silhouette of the glyph's opaque pixels, drawn under a hot glyph.
void TLxGridButton::MakeGlyphShade() {
    if (FGlyph->Empty()) return;
    const Integer w = FGlyph->Width(), h = FGlyph->Height();
    const TColor key = FGlyph->Canvas()->Pixels(0, h - 1);
    FShade->SetSize(w, h);
    const TColor back = key == clWhite ? clBlack : clWhite;
    for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x)
            FShade->Canvas()->SetPixel(x, y, FGlyph->Canvas()->Pixels(x, y) == key ? back : 0x808080);
}

// Every pixel grey RGB(v, v, v), v = ((R + G + B) / 3) / 2 + 96: a lighter image of the glyph.
void TLxGridButton::MakeDisabledGlyph() {
    if (FGlyph->Empty()) return;
    const Integer w = FGlyph->Width(), h = FGlyph->Height();
    TBitmap disabled;
    disabled.SetSize(w, h);
    for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x) {
            const TColor c = FGlyph->Canvas()->Pixels(x, y);
            const Integer v = ((Integer(c & 0xFF) + Integer((c >> 8) & 0xFF) + Integer((c >> 16) & 0xFF)) / 3) / 2 + 96;
            disabled.Canvas()->SetPixel(x, y, TColor(v | (v << 8) | (v << 16)));
        }
    FGlyphDisabled->Assign(&disabled);
}

// --- painting

void TLxGridButton::ApplyThemeColors() {
    const Integer set = GetXPColorScheme() + 1;
    FBorderColor = clNone;
    FRounded = false;
    FFlat = true;
    if (set == 1) {
        SetColor(clBtnFace);
        FColorTo = clNone;
        ColorHot = 0xEED2C1, ColorHotTo = clNone;
        ColorDown = 0xE2B598, ColorDownTo = clNone;
        FColorChecked = 0xE8E6E1, FColorCheckedTo = clNone;
        BorderHotColor = BorderDownColor = 0xC56A31;
    } else {
        static const TColor kFace[][2] = {{0xFDEADA, 0xE4AE88}, {0xCFF0EA, 0x8CC0B1}, {0xECE2E1, 0xB39698}};
        SetColor(kFace[set - 2][0]);
        FColorTo = kFace[set - 2][1];
        ColorHot = 0xCCF4FF, ColorHotTo = 0x91D0FF;
        ColorDown = 0x4E91FE, ColorDownTo = 0x8ED3FF;
        FColorChecked = 0x8ED3FF, FColorCheckedTo = 0x55ADFF;
        BorderHotColor = BorderDownColor = clBlack;
    }
    Invalidate();
}

void TLxGridButton::CalcButtonLayout(const RECT& client, const String& caption, POINT& glyphPos, RECT& textBounds, POINT offset) {
    TButtonLayout layout = FLayout;
    if (UseRightToLeftAlignment()) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const SIZE glyph{FGlyph->Empty() ? 0 : FGlyph->Width(), FGlyph->Empty() ? 0 : FGlyph->Height()};
    SIZE text{0, 0};
    if (!caption.empty()) {
        RECT measure{0, 0, client.right - client.left, 0};
        const std::wstring wide = ToWin(caption);
        DrawTextW(Canvas()->Handle(), wide.c_str(), Integer(wide.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
        text = {measure.right - measure.left, measure.bottom - measure.top};
    }
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const Integer extent = horizontal ? client.right - client.left : client.bottom - client.top;
    const Integer glyphExtent = horizontal ? glyph.cx : glyph.cy, textExtent = horizontal ? text.cx : text.cy;
    glyphPos = horizontal ? POINT{0, (client.bottom - client.top - glyph.cy + 1) / 2}
                          : POINT{(client.right - client.left - glyph.cx + 1) / 2, 0};
    POINT textPos = horizontal ? POINT{0, (client.bottom - client.top - text.cy + 1) / 2}
                               : POINT{(client.right - client.left - text.cx + 1) / 2, 0};
    Integer spacing = caption.empty() || glyph.cx == 0 ? 0 : FSpacing, margin = FMargin;
    if (margin == -1) {
        if (spacing == -1) {
            margin = spacing = (extent - glyphExtent - textExtent) / 3;
        } else {
            margin = (extent - (glyphExtent + spacing + textExtent) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (extent - margin - glyphExtent - textExtent) / 2;
    }
    LONG& glyphAxis = horizontal ? glyphPos.x : glyphPos.y;
    LONG& textAxis = horizontal ? textPos.x : textPos.y;
    if (layout == blGlyphLeft || layout == blGlyphTop) {
        glyphAxis = margin;
        textAxis = glyphAxis + glyphExtent + spacing;
    } else {
        glyphAxis = extent - margin - glyphExtent;
        textAxis = glyphAxis - spacing - textExtent;
    }
    glyphPos.x += client.left + offset.x;
    glyphPos.y += client.top + offset.y;
    textBounds = RECT{textPos.x + client.left + offset.x, textPos.y + client.top + offset.y, 0, 0};
    textBounds.right = textBounds.left + text.cx;
    textBounds.bottom = textBounds.top + text.cy;
}

void TLxGridButton::DrawFace(RECT& r, bool pressed) {
    TCanvas* canvas = Canvas();
    const bool designing = InState(csDesigning);
    if (!FFlat) {
        const TThemeApi& theme = Services().ThemeApi();
        const bool themed = AutoXPStyle && IsWinXPOrLater() && FComCtl6 && theme.IsThemeActive && theme.IsThemeActive();
        HTHEME data = themed && Parent() ? theme.OpenThemeData(Parent()->Handle(), L"button") : nullptr;
        if (data) {
            const int state = pressed ? PBS_PRESSED : FHot ? PBS_HOT : PBS_NORMAL;
            theme.DrawThemeBackground(data, canvas->Handle(), BP_PUSHBUTTON, state, &r, nullptr);
            theme.CloseThemeData(data);
        } else {
            RECT face = r;
            DrawFrameControl(canvas->Handle(), &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        }
        return;
    }
    if (BorderDownColor == clNone || FRounded) InflateRect(&r, -1, -1);
    TColor face = Color(), faceTo = FColorTo, frame = FDown ? BorderDownColor : FBorderColor;
    const bool checked = FStyle == tasCheck && FDown;
    if (FHot && Enabled() && !designing) {
        if (FState == bsDown)
            face = ColorDown, faceTo = ColorDownTo, frame = BorderDownColor;
        else
            face = ColorHot, faceTo = ColorHotTo, frame = BorderHotColor;
        if (checked && FState != bsDown) face = FColorChecked, faceTo = FColorCheckedTo, frame = BorderDownColor;
    } else if (checked) {
        face = FColorChecked, faceTo = FColorCheckedTo, frame = BorderDownColor;
    }
    const TColor rectFrame = FRounded ? clNone : frame;
    if (faceTo != clNone) {
        DrawFramedGradient(canvas, face, faceTo, rectFrame, 16, r, false);
    } else {
        canvas->Brush()->SetColor(face);
        canvas->Pen()->SetColor(rectFrame == clNone ? face : rectFrame);
        canvas->Rectangle(r);
    }
    if (FRounded && frame != clNone) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(frame);
        canvas->RoundRect(r.left, r.top, r.right, r.bottom, 8, 8);
        canvas->Brush()->SetStyle(bsSolid);
    } else if (!FHot && FBorderColor != clNone && !checked) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(FBorderColor);
        canvas->Rectangle(r);
        canvas->Brush()->SetStyle(bsSolid);
    }
    if (FDropDownButton && FHot) {
        canvas->Pen()->SetColor(frame == clNone ? face : frame);
        canvas->MoveTo(r.right - 12, r.top);
        canvas->LineTo(r.right - 12, r.bottom);
    }
    InflateRect(&r, -1, -1);
}

void TLxGridButton::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    if (FStyle == tasCheck && FDown) FState = bsDown;
    const bool pressed = FState == bsDown || FState == bsExclusive;
    RECT r = ClientRect();
    DrawFace(r, pressed);
    POINT offset{0, 0};
    if (pressed) {
        if (FState == bsExclusive && !(FFlat && FHot)) {
            if (FColorCheckedTo != clNone)
                DrawFramedGradient(canvas, FColorChecked, FColorCheckedTo, clNone, 16, r, false);
            else {
                canvas->Brush()->SetColor(FColorChecked);
                canvas->FillRect(r);
            }
        }
        if (!FFlat) offset = {1, 1};
    } else if (FFlat && FHot && Enabled() && FShaded) {
        offset = {-1, -1};
    }
    if (FDropDownButton) {
        const Integer x = r.right - 8, y = (r.top + r.bottom) / 2;
        canvas->Brush()->SetColor(Font()->Color());
        canvas->Pen()->SetColor(Font()->Color());
        canvas->Polygon({{x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}});
        r.right -= 12;
    }
    DrawGlyphAndCaption(r, offset, FDown && FGroupIndex != 0 ? true : pressed);
}

void TLxGridButton::DrawGlyphAndCaption(const RECT& client, POINT offset, bool pressed) {
    TCanvas* canvas = Canvas();
    const String caption = FShowCaption ? Caption() : String();
    POINT glyphAt{};
    RECT textBounds{};
    CalcButtonLayout(client, caption, glyphAt, textBounds, offset);
    if (caption.empty()) glyphAt = {0, 0};
    const bool designing = InState(csDesigning);
    TBitmap* glyph = FGlyph;
    if (FHot && !pressed && !designing && !FGlyphHot->Empty()) glyph = FGlyphHot;
    if (pressed && !FGlyphDown->Empty()) glyph = FGlyphDown;
    if (!Enabled() && !FGlyphDisabled->Empty()) glyph = FGlyphDisabled;
    if (!glyph->Empty()) {
        if (FHot && FShaded && Enabled() && !pressed && !FShade->Empty()) {
            FShade->SetTransparent(true);
            canvas->Draw(glyphAt.x + (caption.empty() ? 0 : 2), glyphAt.y + (caption.empty() ? 0 : 2), FShade);
        }
        glyph->SetTransparent(true);
        canvas->Draw(glyphAt.x, glyphAt.y, glyph);
    }
    if (caption.empty()) return;
    if (FFlat && FHot && FShaded && Enabled() && !pressed) OffsetRect(&textBounds, 1, 1);
    const std::wstring wide = ToWin(caption);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (!Enabled()) {
        RECT shadow = textBounds;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(canvas->Handle(), ColorToRGB(clBtnHighlight));
        DrawTextW(canvas->Handle(), wide.c_str(), Integer(wide.size()), &shadow, flags);
        SetTextColor(canvas->Handle(), ColorToRGB(clBtnShadow));
    } else {
        SetTextColor(canvas->Handle(), ColorToRGB(Font()->Color()));
    }
    DrawTextW(canvas->Handle(), wide.c_str(), Integer(wide.size()), &textBounds, flags);
}
