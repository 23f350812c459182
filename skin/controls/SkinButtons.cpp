// SkinButtons.cpp - the push, glyph and speed button skins: their message handling (the press is the
// skin's, so a button clicks only when the mouse is released on it) and their off-screen painting.
#include "skin/controls/SkinButtons.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/WinControl.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/controls/SkinTransforms.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"

HX_CLASS_IMPL(TSkinButton)
HX_CLASS_IMPL(TSkinBitButton)
HX_CLASS_IMPL(TSkinSpeedButton)

namespace {

// "||" in a caption is a line break.
WideString WithLineBreaks(WideString text) {
    for (size_t at = text.find(u"||"); at != WideString::npos; at = text.find(u"||", at + 2))
        text.replace(at, 2, u"\r\n");
    return text;
}

bool IsTrue(TObject* object, const String& property) { return GetEnumPropName(object, property) == "true"; }

// An Integer property, or def when the control has none.
Integer IntProp(TObject* object, const String& property, Integer def) {
    return object && IsPublishedProp(object, property) ? GetOrdPropValue(object, property) : def;
}

}  // namespace

TSkinButton::TSkinButton(TComponent* owner) : TSkinControl(owner), FBitmap(std::make_unique<TBitmap>()) {}

TSkinButton::~TSkinButton() = default;

bool TSkinButton::BeforeMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            PaintNow(message);
            return false;
        case WM_ERASEBKGND:
            message.Result = 1;
            return false;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != Handle()) SetFocus(Handle());
            SetBits(kPressed, true);
            PaintFrame(nullptr);
            return false;
        default:
            return TSkinControl::BeforeMessage(message);
    }
}

void TSkinButton::BecomeHot() {
    TSkinControl* previous = FFormSkin->HotButton;
    if (previous && previous != this) SendMessageW(previous->Handle(), CM_MOUSELEAVE, 0, 0);
    if (FFormSkin->HotButton == this) return;
    Repaint();
    FFormSkin->HotButton = this;
}

void TSkinButton::MouseLeave() { SendMessageW(Handle(), CM_MOUSELEAVE, 0, 0); }

void TSkinButton::Click() {
    if (FControl) return FControl->Click();
    HWND wnd = Handle();
    PostMessageW(GetParent(wnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(wnd), BN_CLICKED), reinterpret_cast<LPARAM>(wnd));
}

void TSkinButton::AfterMessage(TMessage& message) {
    const bool enabled = IsWindowEnabled(Handle());
    switch (message.Msg) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (message.WParam != VK_SPACE) return;
            SetBits(kPressed, message.Msg == WM_KEYDOWN);
            return Repaint();
        case WM_MOUSEMOVE:
            if (Hot()) return;
            SetBits(kHot, true);
            return BecomeHot();
        case WM_LBUTTONUP:
            if (!Pressed()) return;
            SetBits(kPressed, false);
            Repaint();
            return Click();
        case CM_MOUSEENTER:
            if (!enabled) return;
            SetBits(kHot, true);
            Repaint();
            FFormSkin->HotButton = this;
            return;
        case CM_MOUSELEAVE:
            if (!enabled) return;
            SetBits(kHot | kPressed, false);
            Repaint();
            if (FFormSkin->HotButton == this) FFormSkin->HotButton = nullptr;
            return;
        default:
            return TSkinControl::AfterMessage(message);
    }
}

Integer TSkinButton::FrameIndex() const {
    const DWORD style = DWORD(GetWindowLongW(Handle(), GWL_STYLE));
    if (style & WS_DISABLED) return sbfDisabled;
    if (Pressed()) return sbfPressed;
    if (Hot()) return sbfHot;
    if (style & BS_DEFPUSHBUTTON) return sbfDefault;
    if (GetFocus() == Handle()) return sbfHot;
    return sbfNormal;
}

TColor TSkinButton::TextColor(Integer frame, TColor normal) const {
    const TDataSkinButton& e = *FSkinData->Buttons;
    if (frame == sbfNormal && e.HasNormalColour2) return e.NormalColour2;
    if (frame == sbfHot && e.HasMouseOverColour2) return e.MouseOverColour2;
    if (frame == sbfPressed && e.HasPressedColour2) return e.PressedColour2;
    return normal;
}

void TSkinButton::PaintFace(Integer frame) {
    const TDataSkinButton& e = *FSkinData->Buttons;
    const TRect whole{0, 0, FBitmap->Width(), FBitmap->Height()};
    HDC dc = SkinDC(FBitmap.get());
    FaceFill(dc, whole);
    DrawSkinFrame(dc, whole, e.Bitmap.get(), e.Margins(), frame, 5, e.Trans != 0, e.Tile == 1, false);
}

void TSkinButton::DrawCentredCaption(TCanvas* canvas, const TRect& rect, WideString caption) {
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    TRect measured = rect;
    DrawSkinText(dc, caption, measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP | DT_CENTER);
    const Integer dx = (RectWidth(rect) - RectWidth(measured)) / 2,
                  dy = (RectHeight(rect) - RectHeight(measured)) / 2 - 1;
    OffsetRect(&measured, rect.left - measured.left + dx, rect.top - measured.top + dy);
    DrawSkinText(dc, caption, measured, DT_WORDBREAK | DT_EXPANDTABS | DT_CENTER);
}

void TSkinButton::Paint(HDC dc, const TRect& rect) {
    if (!FSkinData->Buttons->HasImage()) return;
    HWND wnd = Handle();
    const bool enabled = !(GetWindowLongW(wnd, GWL_STYLE) & WS_DISABLED);
    FCaption = WithLineBreaks(FControl ? GetStrPropValue(FControl, "Caption") : GetWindowWideText(wnd));
    const Integer frame = FrameIndex();
    FBitmap->SetSize(RectWidth(rect), RectHeight(rect));
    PaintFace(frame);
    TCanvas* canvas = FBitmap->Canvas();
    if (auto* font = dynamic_cast<TFont*>(GetObjPropValue(FControl, "Font"))) {
        canvas->SetFont(font);
        canvas->Font()->SetColor(enabled ? TextColor(frame, font->Color()) : clBtnShadow);
    } else {
        UseWindowFont(canvas, wnd);
        canvas->Font()->SetColor(enabled ? TextColor(frame, FSkinData->ColorButtonText) : TColor(0x808080));
    }
    DrawCentredCaption(canvas, TRect{0, 0, RectWidth(rect), RectHeight(rect)}, FCaption);
    BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SkinDC(FBitmap.get()), 0, 0, SRCCOPY);
}

// --- glyph buttons

Integer TSkinBitButton::FrameIndex() const {
    if (GetWindowLongW(Handle(), GWL_STYLE) & WS_DISABLED) return sbfDisabled;
    if (Pressed()) return sbfPressed;
    if (GetFocus() == Handle() || Hot()) return sbfHot;
    if (IsTrue(FControl, "Default")) return sbfDefault;
    return sbfNormal;
}

void TSkinBitButton::AttachGraphic(TWndSkinForm* formSkin, TSkinData* skinData, TCanvas* canvas) {
    FSkinData = skinData;
    FCanvas = canvas;
    FFormSkin = formSkin;
    FGraphicControl = dynamic_cast<TControl*>(Owner());
    if (!FGraphicControl) return;
    HookControl(FGraphicControl);
    formSkin->AddControl(this);
    FAttached = true;
    FState = scAttached;
}

void TSkinBitButton::Paint(HDC dc, const TRect& rect) {
    if (!FSkinData->Buttons->HasImage()) return;
    HWND wnd = Handle();
    const bool enabled = !(GetWindowLongW(wnd, GWL_STYLE) & WS_DISABLED);
    const Integer frame = FrameIndex();
    FBitmap->SetSize(RectWidth(rect), RectHeight(rect));
    PaintFace(frame);
    TCanvas* canvas = FBitmap->Canvas();
    UseWindowFont(canvas, wnd);
    if (auto* font = dynamic_cast<TFont*>(GetObjPropValue(FControl, "Font"))) canvas->SetFont(font);
    canvas->Font()->SetColor(enabled ? TextColor(frame, canvas->Font()->Color()) : clBtnShadow);
    PaintGlyphAndCaption(canvas, TRect{0, 0, RectWidth(rect), RectHeight(rect)}, false);
    BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SkinDC(FBitmap.get()), 0, 0, SRCCOPY);
}

namespace {

// The glyph to show: a cell of the "Glyph" bitmap (a cell of four only when it has four), or an image
// of the "Images" list; disabled glyphs grey. Empty when the control shows none.
std::unique_ptr<TBitmap> GlyphOf(TObject* control, bool enabled, bool pressed) {
    auto glyph = std::make_unique<TBitmap>();
    if (auto* source = dynamic_cast<TBitmap*>(GetObjPropValue(control, "Glyph")); source && !source->Empty()) {
        const Integer count = std::max(IntProp(control, "NumGlyphs", 1), 1);
        const Integer cell = count != 4 ? 1 : !enabled ? 2 : pressed ? 3 : 1;
        const Integer w = source->Width() / count;
        glyph->SetSize(w, source->Height());
        BitBlt(SkinDC(glyph.get()), 0, 0, w, source->Height(), SkinDC(source), (cell - 1) * w, 0, SRCCOPY);
    } else if (auto* images = dynamic_cast<TCustomImageList*>(GetObjPropValue(control, "Images"))) {
        Integer index = IntProp(control, "ImageIndex", -1);
        if (!enabled && IntProp(control, "DisabledIndex", -1) != -1) index = IntProp(control, "DisabledIndex", -1);
        if (index < 0 || index >= images->Count()) return glyph;
        glyph->SetSize(images->Width(), images->Height());
        glyph->Canvas()->Brush()->SetColor(kSkinKeyColor);
        glyph->Canvas()->FillRect(TRect{0, 0, images->Width(), images->Height()});
        images->Draw(glyph->Canvas(), 0, 0, index, true);
    }
    if (!enabled && !glyph->Empty()) GrayBitmap(glyph.get());
    return glyph;
}

}  // namespace

void TSkinBitButton::PaintGlyphAndCaption(TCanvas* canvas, const TRect& rect, bool speedButton) {
    TObject* control = FControl ? static_cast<TObject*>(FControl) : FGraphicControl;
    const bool enabled = FGraphicControl ? FGraphicControl->Enabled() : IsWindowEnabled(Handle()) != FALSE;
    const WideString caption = WithLineBreaks(GetStrPropValue(control, "Caption"));
    auto glyph = GlyphOf(control, enabled, Pressed());
    const String layout = GetEnumPropName(control, "Layout");
    const bool vertical = layout == "blglyphtop" || layout == "blglyphbottom";
    const bool glyphFirst = layout != "blglyphright" && layout != "blglyphbottom";
    const UINT wrap = speedButton ? 0 : DT_WORDBREAK;
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    TRect text{0, 0, RectWidth(rect), RectHeight(rect)};
    if (!caption.empty()) DrawSkinText(dc, caption, text, DT_CALCRECT | DT_EXPANDTABS | wrap);
    const Integer extent = vertical ? RectHeight(rect) : RectWidth(rect);
    const Integer cross = vertical ? RectWidth(rect) : RectHeight(rect);
    const Integer g = glyph->Empty() ? 0 : vertical ? glyph->Height() : glyph->Width();
    const Integer t = caption.empty() ? 0 : vertical ? RectHeight(text) : RectWidth(text);
    Integer margin = IntProp(control, "Margin", -1), spacing = IntProp(control, "Spacing", 4);
    if (caption.empty() || glyph->Empty()) spacing = 0;
    const bool centred = !speedButton && GetEnumPropName(control, "Alignment") == "tacenter";
    if (margin == -1 || centred) {
        if (spacing == -1)
            margin = spacing = (extent - g - t) / 3;
        else
            margin = (extent - g - spacing - t) / 2 + (speedButton ? 1 : 0);
    } else if (spacing == -1) {
        spacing = (extent - margin - g - t) / 2;
    }
    const Integer glyphAt = glyphFirst ? margin : extent - margin - g;
    const Integer textAt = glyphFirst ? margin + g + spacing : glyphAt - spacing - t;
    if (!glyph->Empty()) {
        const Integer across = (cross - (vertical ? glyph->Width() : glyph->Height()) + 1) / 2;
        const Integer x = rect.left + (vertical ? across : glyphAt), y = rect.top + (vertical ? glyphAt : across);
        DrawTransparentBitmap(dc, TRect{x, y, x + glyph->Width(), y + glyph->Height()}, glyph.get(),
                              glyph->Canvas()->Pixels(0, glyph->Height() - 1));
    }
    if (caption.empty()) return;
    TRect r;
    if (vertical) {
        r = TRect{rect.left, rect.top + textAt, rect.right, rect.top + textAt + t};
        DrawSkinText(dc, caption, r, DT_EXPANDTABS | DT_CENTER | wrap);
    } else {
        const Integer across = (cross - RectHeight(text) + 1) / 2;
        r = TRect{rect.left + textAt, rect.top + across, rect.left + textAt + t, rect.top + across + RectHeight(text)};
        DrawSkinText(dc, caption, r, DT_EXPANDTABS | (glyphFirst ? DT_LEFT : DT_RIGHT) | wrap);
    }
}

// --- speed buttons

TSkinSpeedButton::~TSkinSpeedButton() { GiveHandlerBack(); }

void TSkinSpeedButton::GiveHandlerBack() {
    if (FHookedControl && !FHookedControl->InState(csDestroying)) FHookedControl->WindowProc = FSavedHandler;
    FHookedControl = nullptr;
}

bool TSkinSpeedButton::BeforeMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT: {
            auto dc = reinterpret_cast<HDC>(message.WParam);
            if (dc) Paint(dc, TRect{0, 0, FGraphicControl->Width(), FGraphicControl->Height()});
            message.Result = 1;
            return false;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            CallControl(message);  // the speed button handles its own click
            SetBits(kPressed, true);
            Repaint();
            return false;
        default:
            return message.Msg == WM_ERASEBKGND ? TSkinButton::BeforeMessage(message)
                                                : TSkinControl::BeforeMessage(message);
    }
}

void TSkinSpeedButton::AfterMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_NCDESTROY:
        case CM_RELEASE:
            return GiveHandlerBack();
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (message.WParam != VK_SPACE) return;
            SetBits(kPressed, message.Msg == WM_KEYDOWN);
            return Repaint();
        case WM_LBUTTONUP:
            SetBits(kPressed, false);
            return Repaint();
        case CM_MOUSEENTER:
            SetBits(kHot, true);
            return Repaint();
        case CM_MOUSELEAVE:
            SetBits(kHot | kPressed, false);
            if (FGraphicControl->Visible()) Repaint();
            return;
        default:
            return TSkinButton::AfterMessage(message);
    }
}

void TSkinSpeedButton::PaintFrame(HDC) {
    auto* graphic = dynamic_cast<TGraphicControl*>(FGraphicControl);
    if (!graphic || !graphic->Parent() || !graphic->Parent()->HandleAllocated()) return;
    try {
        Paint(graphic->Canvas()->Handle(), TRect{0, 0, graphic->Width(), graphic->Height()});
    } catch (...) {  // as the base's PaintFrame
    }
}

Integer TSkinSpeedButton::FrameIndex() const {
    const bool down = IsTrue(FGraphicControl, "Down");
    if (down) return sbfPressed;
    if (!IsTrue(FGraphicControl, "Enabled")) return sbfDisabled;
    return Pressed() ? sbfPressed : Hot() ? sbfHot : sbfNormal;
}

void TSkinSpeedButton::Paint(HDC dc, const TRect& rect) {
    if (!FSkinData->Buttons->HasImage() || !FGraphicControl) return;
    const Integer frame = FrameIndex();
    FBitmap->SetSize(RectWidth(rect), RectHeight(rect));
    if (frame == sbfNormal && IsTrue(FGraphicControl, "Flat"))
        FaceFill(SkinDC(FBitmap.get()), TRect{0, 0, RectWidth(rect), RectHeight(rect)});
    else
        PaintFace(frame);
    TCanvas* canvas = FBitmap->Canvas();
    canvas->SetFont(FGraphicControl->Font());
    canvas->Font()->SetColor(frame == sbfDisabled ? clBtnShadow : TextColor(frame, FGraphicControl->Font()->Color()));
    const TRect whole{0, 0, RectWidth(rect), RectHeight(rect)};
    auto* glyph = dynamic_cast<TBitmap*>(GetObjPropValue(FGraphicControl, "Glyph"));
    if (glyph && !glyph->Empty())
        PaintGlyphAndCaption(canvas, whole, true);
    else
        DrawCentredCaption(canvas, whole, WithLineBreaks(GetStrPropValue(FGraphicControl, "Caption")));
    BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SkinDC(FBitmap.get()), 0, 0, SRCCOPY);
}
