// LxDropDownPaint.cpp - gradients, colour arithmetic, framed rectangles, image-and-caption and text helpers of
// the drop-down controls.
#include "dropdowns/LxDropDownPaint.h"

#include <algorithm>

#include "celltext/LsgHTMLE.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TDbgList)

namespace {

Integer Nearest(double value) { return Integer(Round(value)); }

void PenAndBrush(TCanvas* canvas, TColor color) {
    canvas->Pen()->SetColor(color);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
}

Integer DrawTextOnCanvas(TCanvas* canvas, const String& text, RECT& rect, UINT flags) {
    const std::wstring wide = ToWin(text);
    return DrawTextW(canvas->Handle(), wide.c_str(), int(wide.size()), &rect, flags);
}

}  // namespace

void DrawGradient(TCanvas* canvas, TColor from, TColor to, Integer steps, const TRect& rect, bool horizontal) {
    if (steps == 0) steps = 1;
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    const Integer nearEdge = horizontal ? rect.left : rect.top;
    const Integer farEdge = (horizontal ? rect.right : rect.bottom) - 1;
    const double step = double(farEdge - nearEdge) / steps;
    const Integer thickness = Nearest(step) + 1;
    for (Integer i = 0; i < steps; ++i) {
        auto channel = [&](Byte first, Byte last) { return Byte(first + Nearest(double(i) * (last - first) / steps)); };
        PenAndBrush(canvas, RGBColor(channel(GetRed(a), GetRed(b)), channel(GetGreen(a), GetGreen(b)),
                                     channel(GetBlue(a), GetBlue(b))));
        const Integer start = nearEdge + Nearest(i * step);
        if (horizontal)
            canvas->Rectangle(start, rect.top, start + thickness, rect.bottom);
        else
            canvas->Rectangle(rect.left, start, rect.right, start + thickness);
    }
}

TColor BlendColor(TColor a, TColor b, Integer percent) {
    if (percent >= 100) return a;
    if (percent <= 0) return b;
    const TColor ca = ColorToRGB(a), cb = ColorToRGB(b);
    const double share = percent / 100.0;
    auto mix = [share](Byte x, Byte y) { return Byte(Nearest(share * x + (1 - share) * y)); };
    return RGBColor(mix(GetRed(ca), GetRed(cb)), mix(GetGreen(ca), GetGreen(cb)), mix(GetBlue(ca), GetBlue(cb)));
}

TColor ShadeColor(TColor color, Integer redPercent, Integer greenPercent, Integer bluePercent) {
    const TColor c = ColorToRGB(color);
    auto shade = [](Byte value, Integer percent) -> Byte {
        if (value == 0) return Byte(std::clamp(percent, 0, 255));
        return Byte(std::clamp(Nearest(std::min(100, percent + 100) / 100.0 * value), 0, 255));
    };
    return RGBColor(shade(GetRed(c), redPercent), shade(GetGreen(c), greenPercent), shade(GetBlue(c), bluePercent));
}

void DrawFrameRect(TCanvas* canvas,
                   const TRect& rect,
                   TColor color,
                   TColor colorTo,
                   TColor borderColor,
                   Integer borderWidth,
                   TGradientDirection direction) {
    if (!canvas) return;
    if (colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, 80, rect, direction == gdHorizontal);
    } else if (color != clNone) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(rect);
    }
    if (borderColor == clNone || borderWidth <= 0) return;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(borderWidth);
    canvas->Pen()->SetColor(borderColor);
    canvas->Rectangle(rect);
}

void DrawImageText(TCanvas* canvas, TRect rect, const String& text, Integer imageIndex, TCustomImageList* images) {
    if (!canvas) return;
    bool centred = true;
    if (imageIndex >= 0 && images) {
        images->Draw(canvas, rect.left + 4, rect.top + (rect.bottom - rect.top - images->Height()) / 2, imageIndex);
        rect.left += images->Width() + 8;
        centred = false;
    }
    if (text.empty()) return;
    DrawTextOnCanvas(canvas, text, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (centred ? DT_CENTER : 0));
}

TSize MeasureTextWidth(TCanvas* canvas, const String& text) {
    if (text.empty()) return TSize{0, 0};
    RECT r{0, 0, 1000, 500};
    DrawTextOnCanvas(canvas, text, r, DT_CALCRECT | DT_SINGLELINE);
    return TSize{r.right, r.bottom};
}

String TruncateText(TCanvas* canvas, const String& text, Integer maxWidth, bool ellipsis) {
    if (MeasureTextWidth(canvas, text).cx <= maxWidth) return text;
    const Integer length = Integer(text.size());
    for (Integer i = 0; i < length; ++i) {
        const String candidate = text.substr(0, size_t(length - i - 1)) + (ellipsis ? "..." : "");
        if (MeasureTextWidth(canvas, candidate).cx < maxWidth) return candidate;
    }
    return text;
}

TSize DrawHTMLTextWith(TCanvas* canvas,
                       const String& text,
                       const TRect& rect,
                       TCustomImageList* images,
                       bool paint,
                       const THTMLTextOptions& options) {
    if (text.empty()) return TSize{0, 0};
    String hitAnchor, stripped, focusAnchor, hitTitle, controlID, controlValue, controlType;
    Integer width = 0, height = 0, anchors = 0, hitIndex = 0;
    TRect hoverRect{}, controlRect{};
    PaintHTML(canvas, text, rect, images, 0, 0, -1, 0, options.ShadowOffset, false, !paint, false, options.Selected,
              options.BlinkVisible, false, options.WordWrap, false, options.PrintScale, 0xFF0000, clNone, clNone,
              0x808080, hitAnchor, stripped, focusAnchor, hitTitle, width, height, anchors, hitIndex, hoverRect,
              controlRect, controlID, controlValue, controlType, nullptr, nullptr, options.Window, 0);
    return TSize{width, height};
}

TSize DrawHTMLText(TCanvas* canvas,
                   const String& text,
                   const TRect& rect,
                   TCustomImageList* images,
                   bool paint,
                   HWND window) {
    THTMLTextOptions options;
    options.Window = window;
    return DrawHTMLTextWith(canvas, text, rect, images, paint, options);
}

String CaseText(const String& text, bool caseSensitive) { return caseSensitive ? text : AnsiUpperCase(text); }

void TWinCtrl::PaintChildControls(TWinControl* control, HDC dc) {
    // Naming the member through this class is what lets a foreign control's protected painting be reached.
    auto paint = &TWinCtrl::PaintControls;
    (control->*paint)(dc, nullptr);
}

void* TDbgList::ListItem(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError("Index out of bounds in list read access");
    return Items(index);
}
