// Threads that draw cell text and end: rich text through GDI and through the text services, and mini-HTML
// straight, composed over a named colour and read back, kept in a paint cache. Each thread's state must go
// with the thread, and the program, drawing on, must draw as it drew before.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "celltext/LsgHTMLE.h"
#include "celltext/rtfrender.h"
#include "celltext/tests/win/DibSurface.h"
#include "platform/ui/Bitmap.h"

namespace {

const char* const kSimpleRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\fs18 12.5\\b  mm\\par}";
// Line spacing: the simple documents' reader refuses it, so the services draw it.
const char* const kServicesRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\sl360\\slmult1 R 12\\par}";
const char* const kHtml = "<b>R12</b> <font color=\"clRed\" size=\"12\">m5</font> <i>Ohm</i>";

constexpr int kWidth = 120, kHeight = 40;
const RECT kCell{2, 2, 118, 38};
const COLORREF kCellColor = RGB(255, 255, 255);

// The pixels of one cell text drawn by draw on a fresh bitmap of 32 bits a pixel.
std::vector<uint32_t> Drawn(const std::function<void(HDC)>& draw) {
    TDibSurface surface(kWidth, kHeight, kCellColor);
    draw(surface.DC);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

void PaintHtml(HDC dc, THTMLPaintCache* paints, TColor solid) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetSize(9);
    canvas.Brush()->SetColor(clWhite);
    String anchor, stripped, focus, title, id, value, type;
    Integer width = 0, height = 0, anchors = 0, anchorIndex = 0;
    TRect hover{}, control{};
    PaintHTML(&canvas, kHtml, TRect{kCell.left, kCell.top, kCell.right, kCell.bottom}, nullptr, -1, -1, -1, -1, 1,
              false, false, false, false, true, false, true, false, 1.0, clBlue, clNone, clNone, clGray, anchor,
              stripped, focus, title, width, height, anchors, anchorIndex, hover, control, id, value, type, nullptr,
              nullptr, nullptr, 0, paints, solid);
    canvas.SetHandle(nullptr);
}

// Every way a cell's text is drawn, each as its pixels.
std::vector<std::vector<uint32_t>> DrawEveryWay() {
    THTMLPaintCache paints;
    std::vector<std::vector<uint32_t>> drawings;
    for (const char* rtf : {kSimpleRtf, kServicesRtf}) {
        drawings.push_back(Drawn([rtf](HDC dc) { DrawRtfWindowless(dc, kCell, rtf, true); }));
        drawings.push_back(Drawn([rtf](HDC dc) { DrawRtfWindowless(dc, kCell, rtf, true, CLR_INVALID, kCellColor); }));
        drawings.push_back(Drawn([rtf](HDC dc) { DrawRtfThroughServices(dc, kCell, rtf, false); }));
    }
    for (const TColor solid : {clNone, TColor(clWhite)})
        for (int time = 0; time < 2; ++time)  // kept, then repeated
            drawings.push_back(Drawn([&](HDC dc) { PaintHtml(dc, &paints, solid); }));
    return drawings;
}

TEST(ThreadEndTest, ThreadsThatDrewCellTextEndAndTheProgramDrawsOn) {
    const std::vector<std::vector<uint32_t>> before = DrawEveryWay();
    constexpr int kRounds = 25, kThreadsAtOnce = 4;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::vector<std::vector<uint32_t>>> drawn(kThreadsAtOnce);
        std::vector<std::thread> threads;
        for (auto& drawings : drawn)
            threads.emplace_back([&drawings] { drawings = DrawEveryWay(); });
        for (std::thread& thread : threads)
            thread.join();
        for (const auto& drawings : drawn)
            ASSERT_EQ(drawings, before) << "round " << round;
    }
    EXPECT_EQ(DrawEveryWay(), before);
}

}  // namespace
