// BkCommon.cpp - colours on any colour value, frames by kind (system or tinted colours), the dotted focus
// frame, caption text and the gradient ring.
#include "buttons/BkCommon.h"

#include "platform/ui/WinText.h"

bool TrueColorScreen = false;

bool ScreenHasTrueColor() {
    HDC screen = GetDC(nullptr);
    const int colours = GetDeviceCaps(screen, NUMCOLORS);
    ReleaseDC(nullptr, screen);
    return colours == -1;
}

void StartBkCommon() { TrueColorScreen = ScreenHasTrueColor(); }

void ColorToHueSatLum(TColor color, Byte& hue, Byte& sat, Byte& lum) {
    const THueSatLum hsl = RgbToHueSatLum(ColorToRGB(color));
    hue = Byte(hsl.Hue);
    sat = Byte(hsl.Sat);
    lum = Byte(hsl.Lum);
}

Byte HueOfColor(TColor color) { return Byte(RgbToHueSatLum(ColorToRGB(color)).Hue); }

TColor ShadeColor(TColor color, Integer amount) { return ShadeRgb(ColorToRGB(color), amount); }

TColor TintColor(TColor color, Integer amount) { return TintRgb(ColorToRGB(color), amount); }

TColor MixColors(TColor fore, TColor back, Integer alpha) { return MixRgb(ColorToRGB(fore), ColorToRGB(back), alpha); }

bool ColorsNearlyEqual(TColor a, TColor b) { return RgbNearlyEqual(ColorToRGB(a), ColorToRGB(b)); }

TColor OppositeHueColor(TColor color, Integer lum) { return OppositeHueRgb(ColorToRGB(color), lum); }

void DrawColorLine(TCanvas* canvas, TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

namespace {

TRect Shrunk(const TRect& rect, TBkSides sides, Integer by) {
    TRect r = rect;
    if (sides & sdLeft) r.left += by;
    if (sides & sdTop) r.top += by;
    if (sides & sdRight) r.right -= by;
    if (sides & sdBottom) r.bottom -= by;
    return r;
}

// How a frame kind is drawn, and in which colours.
enum class TStroke { Nothing, OneLine, Etch, TwoLines };

struct TFrameRecipe {
    TStroke Stroke = TStroke::Nothing;
    TColor OuterUL = clNone, OuterLR = clNone, InnerUL = clNone, InnerLR = clNone;
};

TFrameRecipe TwoLines(TColor outerUL, TColor outerLR, TColor innerUL, TColor innerLR) {
    return TFrameRecipe{TStroke::TwoLines, outerUL, outerLR, innerUL, innerLR};
}

TFrameRecipe PushRecipe(bool lowered) {
    return lowered ? TwoLines(clBtnText, clBtnText, clBtnShadow, clBtnShadow)
                   : TwoLines(clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow);
}

TFrameRecipe Bevel3DRecipe(bool lowered) {
    return lowered ? TwoLines(clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight)
                   : TwoLines(cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow);
}

TFrameRecipe TintedPushRecipe(TColor face, bool lowered) {
    return lowered ? TwoLines(ShadeColor(face, 100), ShadeColor(face, 100), ShadeColor(face, 50), ShadeColor(face, 50))
                   : TwoLines(TintColor(face, 100), ShadeColor(face, 100), TintColor(face, 40), ShadeColor(face, 50));
}

TFrameRecipe SystemRecipe(TBkFrameKind kind) {
    switch (kind) {
        case fkNone:
            return TFrameRecipe{};
        case fkLine:
            return TFrameRecipe{TStroke::OneLine, cl3DDkShadow, cl3DDkShadow};
        case fkEtched:
            return TFrameRecipe{TStroke::Etch, clBtnShadow, clBtnHighlight};
        case fkRidge:
            return TFrameRecipe{TStroke::Etch, clBtnHighlight, clBtnShadow};
        case fkSunken3D:
            return Bevel3DRecipe(true);
        case fkPushedIn:
            return PushRecipe(true);
        case fkRaised3D:
            return Bevel3DRecipe(false);
        case fkPushedOut:
            return PushRecipe(false);
        case fkThinSunken:
            return TFrameRecipe{TStroke::OneLine, clBtnShadow, clBtnHighlight};
        case fkThinRaised:
            return TFrameRecipe{TStroke::OneLine, clBtnHighlight, clBtnShadow};
        case fkDoubleLine:
            return TwoLines(clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow);
    }
    return TFrameRecipe{};
}

TFrameRecipe TintedRecipe(TBkFrameKind kind, TColor face) {
    auto s = [face](Integer amount) { return ShadeColor(face, amount); };
    auto t = [face](Integer amount) { return TintColor(face, amount); };
    switch (kind) {
        case fkNone:
            return TFrameRecipe{};
        case fkLine:
            return TFrameRecipe{TStroke::OneLine, s(50), s(50)};
        case fkEtched:
            return TFrameRecipe{TStroke::Etch, s(50), t(100)};
        case fkRidge:
            return TFrameRecipe{TStroke::Etch, t(100), s(50)};
        case fkSunken3D:
            return TwoLines(s(50), t(100), s(100), t(50));
        case fkPushedIn:
            return TintedPushRecipe(face, true);
        case fkRaised3D:
            return TwoLines(t(50), s(100), t(100), s(50));
        case fkPushedOut:
            return TintedPushRecipe(face, false);
        case fkThinSunken:
            return TFrameRecipe{TStroke::OneLine, s(50), t(100)};
        case fkThinRaised:
            return TFrameRecipe{TStroke::OneLine, t(100), s(50)};
        case fkDoubleLine:
            return TwoLines(s(50), s(50), s(50), s(50));
    }
    return TFrameRecipe{};
}

// Two lines one pixel apart, joined at the corners by single pixels: an etched or ridged frame.
void DrawEtch(TCanvas* canvas, const TRect& r, TColor ul, TColor lr, TBkSides sides) {
    const bool left = sides & sdLeft, top = sides & sdTop, right = sides & sdRight, bottom = sides & sdBottom;
    if (right) canvas->SetPixel(r.right - 1, r.top, lr);
    if (top && !right) canvas->SetPixel(r.right - 1, r.top, ul);
    if (bottom) canvas->SetPixel(r.left, r.bottom - 1, lr);
    if (left && !bottom) canvas->SetPixel(r.left, r.bottom - 1, ul);
    if (top && !left) canvas->SetPixel(r.left, r.top + 1, lr);
    if (left && !top) canvas->SetPixel(r.left + 1, r.top, lr);
    if (bottom && !right) canvas->SetPixel(r.right - 1, r.bottom - 2, ul);
    if (right && !bottom) canvas->SetPixel(r.right - 2, r.bottom - 1, ul);
    TRect unused;
    DrawEdgeLines(canvas, TRect{r.left + 1, r.top + 1, r.right, r.bottom}, lr, lr, sides, unused);
    DrawEdgeLines(canvas, TRect{r.left, r.top, r.right - 1, r.bottom - 1}, ul, ul, sides, unused);
}

void DrawRecipe(TCanvas* canvas, const TRect& rect, const TFrameRecipe& recipe, TBkSides sides, TRect& inner) {
    switch (recipe.Stroke) {
        case TStroke::Nothing:
            inner = rect;
            return;
        case TStroke::OneLine:
            DrawEdgeLines(canvas, rect, recipe.OuterUL, recipe.OuterLR, sides, inner);
            return;
        case TStroke::Etch:
            DrawEtch(canvas, rect, recipe.OuterUL, recipe.OuterLR, sides);
            inner = Shrunk(rect, sides, 2);
            return;
        case TStroke::TwoLines: {
            TRect middle;
            DrawEdgeLines(canvas, rect, recipe.OuterUL, recipe.OuterLR, sides, middle);
            DrawEdgeLines(canvas, middle, recipe.InnerUL, recipe.InnerLR, sides, inner);
            return;
        }
    }
}

}  // namespace

void DrawEdgeLines(TCanvas* canvas, const TRect& r, TColor ulColor, TColor lrColor, TBkSides sides, TRect& inner) {
    if (ulColor != clNone) {
        if (sides & sdLeft) DrawColorLine(canvas, ulColor, r.left, r.top, r.left, r.bottom);
        if (sides & sdTop) DrawColorLine(canvas, ulColor, r.left, r.top, r.right, r.top);
    }
    if (lrColor != clNone) {
        if (sides & sdRight) DrawColorLine(canvas, lrColor, r.right - 1, r.top, r.right - 1, r.bottom);
        if (sides & sdBottom) DrawColorLine(canvas, lrColor, r.left, r.bottom - 1, r.right, r.bottom - 1);
    }
    inner = Shrunk(r, sides, 1);
}

void DrawEdgeLinesRepeated(TCanvas* canvas,
                           const TRect& rect,
                           TColor ulColor,
                           TColor lrColor,
                           Integer width,
                           TBkSides sides,
                           TRect& inner) {
    canvas->Pen()->SetWidth(1);
    inner = rect;
    for (Integer i = 0; i < width; ++i)
        DrawEdgeLines(canvas, inner, ulColor, lrColor, sides, inner);
}

void DrawFrameKindSides(TCanvas* canvas, const TRect& rect, TBkFrameKind kind, TRect& inner, TBkSides sides) {
    DrawRecipe(canvas, rect, SystemRecipe(kind), sides, inner);
}

void DrawFrameKind(TCanvas* canvas, const TRect& rect, TBkFrameKind kind, TRect& inner) {
    DrawFrameKindSides(canvas, rect, kind, inner, sdAll);
}

void Draw3DBorderSides(TCanvas* canvas, const TRect& rect, bool lowered, TRect& inner, TBkSides sides) {
    DrawRecipe(canvas, rect, Bevel3DRecipe(lowered), sides, inner);
}

void DrawPushBorderSides(TCanvas* canvas, const TRect& rect, bool lowered, TRect& inner, TBkSides sides) {
    DrawRecipe(canvas, rect, PushRecipe(lowered), sides, inner);
}

void DrawPushBorder(TCanvas* canvas, const TRect& rect, bool lowered, TRect& inner) {
    DrawPushBorderSides(canvas, rect, lowered, inner, sdAll);
}

void DrawTintedPushBorderSides(TCanvas* canvas,
                               const TRect& rect,
                               TColor face,
                               TRect& inner,
                               TBkSides sides,
                               bool lowered) {
    DrawRecipe(canvas, rect, TintedPushRecipe(face, lowered), sides, inner);
}

void DrawTintedPushBorder(TCanvas* canvas, const TRect& rect, TColor face, TRect& inner, bool lowered) {
    DrawTintedPushBorderSides(canvas, rect, face, inner, sdAll, lowered);
}

void DrawTintedFrameKindSides(TCanvas* canvas,
                              const TRect& rect,
                              TColor face,
                              TRect& inner,
                              TBkSides sides,
                              TBkFrameKind kind) {
    DrawRecipe(canvas, rect, TintedRecipe(kind, face), sides, inner);
}

void DrawTintedFrameKind(TCanvas* canvas, const TRect& rect, TColor face, TRect& inner, TBkFrameKind kind) {
    DrawTintedFrameKindSides(canvas, rect, face, inner, sdAll, kind);
}

void DrawDottedFocus(TCanvas* canvas, const TRect& r, TRect& inner) {
    for (Integer y = r.top + 1; y < r.bottom; y += 2) {
        canvas->SetPixel(r.left, y, clBlack);
        canvas->SetPixel(r.right - 1, y, clBlack);
    }
    for (Integer x = r.left + 1; x < r.right; x += 2) {
        canvas->SetPixel(x, r.top, clBlack);
        canvas->SetPixel(x, r.bottom - 1, clBlack);
    }
    inner = TRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

Integer DrawCaptionText(TCanvas* canvas, const String& text, TRect& rect, UINT flags) {
    const std::wstring wide = ToWin(text);
    return DrawTextW(canvas->Handle(), wide.c_str(), -1, &rect, flags);
}

void PaintRampRing(TCanvas* canvas, const TRect& rect, TBkRampDirection direction, TColor colour1, TColor colour2) {
    if (!TrueColorScreen) return;
    HDC dc = canvas->Handle();
    // Saved and restored rather than reset, so a clip the caller set survives.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    PaintColorRamp(canvas, rect, direction, colour1, colour2, 1);
    RestoreDC(dc, saved);
}
