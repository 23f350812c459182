// PaintBench.cpp - how much PaintHTML costs over plain DrawText for a typical cell: a text of about 50
// characters with bold, a colour and a line break, painted into the same rectangle of a memory bitmap.
// Prints both times per call and their ratio, each the median of rounds taken in turn so that a busy machine
// slows both alike. Run it under Wine from the Windows tree, built optimised.
#include "celltext/LsgHTMLE.h"
#include "celltext/PictureContainer.h"
#include "platform/rtl/CodePage.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Win32.h"
#include "tools/benchkit/BenchFigures.h"

namespace {

constexpr int kCalls = 200;  // per round
constexpr int kRounds = 150;
const String kCellHtml =
    "<b>\xB5\xE7\xD7\xE8</b> A: <font color=\"clRed\">0.1234</font> \xA6\xB8<br>"
    "Resistivity 1.24 m\xA6\xB8/m";  // 电阻 ... Ω

double TimePaintHTML(TCanvas* canvas, const TRect& rect, String& stripped) {
    THTMLPictureCache cache;
    String hitAnchor, focusAnchor, hitTitle, controlID, controlValue, controlType;
    Integer width = 0, height = 0, anchors = 0, hitIndex = 0;
    TRect hoverRect{}, controlRect{};
    return SecondsOf([&] {
        for (int i = 0; i < kCalls; ++i)
            PaintHTML(canvas, kCellHtml, rect, nullptr, -1, -1, -1, -1, 1, false, false, false, false, true, false,
                      false, false, 1.0, clBlue, clNone, clNone, clGray, hitAnchor, stripped, focusAnchor, hitTitle,
                      width, height, anchors, hitIndex, hoverRect, controlRect, controlID, controlValue, controlType,
                      &cache, nullptr, nullptr, 0);
    });
}

double TimeDrawText(TCanvas* canvas, const TRect& rect, const String& plain) {
    WideString wide = AnsiToWide(plain);
    RECT r = rect;
    return SecondsOf([&] {
        for (int i = 0; i < kCalls; ++i)
            DrawTextW(canvas->Handle(), reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()), &r,
                      DT_LEFT | DT_TOP);
    });
}

}  // namespace

int main() {
    TBitmap bitmap;
    bitmap.SetSize(300, 40);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("SimSun");
    canvas->Font()->SetSize(9);
    const TRect rect{0, 0, 300, 40};
    String stripped;
    const std::vector<double> medians =
        InterleavedMedians(kRounds, {[&] { return TimePaintHTML(canvas, rect, stripped) / kCalls; },
                                     [&] { return TimeDrawText(canvas, rect, stripped) / kCalls; }});
    PrintFigure("PaintHTML of a typical cell", medians[0], "DrawText", medians[1], 2, kMicroseconds);
    return 0;
}
