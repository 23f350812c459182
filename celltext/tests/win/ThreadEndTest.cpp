// Threads that draw cell text, live on and end: rich text through GDI and through the text services, and
// mini-HTML straight, composed over a named colour and read back, kept in a paint cache. The painters' states are
// lent to a thread for a call: threads drawing at once, more of them than there are sets of states, each draw as
// the program draws alone; a live thread that drew holds no GDI object of its own; what one set made is not drawn
// with in another; and the program, drawing on after the threads ended, draws as it drew before.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "celltext/DrawingStates.h"
#include "celltext/LsgHTMLE.h"
#include "celltext/RtfRunDraw.h"
#include "celltext/rtfrender.h"
#include "celltext/tests/win/DibSurface.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ScratchDC.h"
#include "tools/testing/GdiObjects.h"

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

void PaintHtml(HDC dc, THTMLPaintCache* paints, TColor solid, const char* html = kHtml) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetSize(9);
    canvas.Brush()->SetColor(clWhite);
    String anchor, stripped, focus, title, id, value, type;
    Integer width = 0, height = 0, anchors = 0, anchorIndex = 0;
    TRect hover{}, control{};
    PaintHTML(&canvas, html, TRect{kCell.left, kCell.top, kCell.right, kCell.bottom}, nullptr, -1, -1, -1, -1, 1, false,
              false, false, false, true, false, true, false, 1.0, clBlue, clNone, clNone, clGray, anchor, stripped,
              focus, title, width, height, anchors, anchorIndex, hover, control, id, value, type, nullptr, nullptr,
              nullptr, 0, paints, solid);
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
    constexpr int kRounds = 25;
    const size_t threadsAtOnce = MostDrawingStateSets() + 2;  // some wait for a set another gives back
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::vector<std::vector<uint32_t>>> drawn(threadsAtOnce);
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

// Threads that each draw and then live on, waiting, until the object ends.
class TLiveThreads {
public:
    ~TLiveThreads() {
        FEnd.set_value();
        for (std::thread& thread : FThreads)
            thread.join();
    }
    // Starts a thread that draws; answers once it drew.
    void StartDrawing(const std::function<void()>& draw) {
        std::promise<void> drew;
        std::future<void> drawn = drew.get_future();
        FThreads.emplace_back([draw, drew = std::move(drew), end = FEnded]() mutable {
            draw();
            drew.set_value();
            end.wait();
        });
        drawn.wait();
    }

private:
    std::promise<void> FEnd;
    std::shared_future<void> FEnded = FEnd.get_future().share();
    std::vector<std::thread> FThreads;
};

struct TDrawingCase {
    const char* Name;
    std::function<void(HDC)> Draw;
};

// Every way a thread keeps something of what it drew between calls.
const TDrawingCase kDrawingCases[] = {
    {"rich text with GDI", [](HDC dc) { DrawRtfWindowless(dc, kCell, kSimpleRtf, true); }},
    {"rich text with GDI over the cell's colour",
     [](HDC dc) { DrawRtfWindowless(dc, kCell, kSimpleRtf, true, CLR_INVALID, kCellColor); }},
    {"rich text through the services, over the cell's colour",
     [](HDC dc) { DrawRtfThroughServices(dc, kCell, kServicesRtf, true, CLR_INVALID, kCellColor); }},
    {"mini-HTML", [](HDC dc) { PaintHtml(dc, nullptr, clNone); }},
    {"mini-HTML over the cell's colour, kept",
     [](HDC dc) {
         THTMLPaintCache paints;
         for (int time = 0; time < 2; ++time)
             PaintHtml(dc, &paints, clWhite);
     }},
    {"a scratch device to measure on", [](HDC) { TScratchDC scratch; }},
};

// The painters' states are lent for a call, so however many threads drew and live on, the program holds what
// the states of one thread drawing after another hold. Kept per thread, each thread held its own fonts, devices
// and bitmaps, and a few hundred threads passed the system's quota of GDI objects.
TEST(ThreadEndTest, LiveThreadsThatDrewHoldNoGdiObjectsOfTheirOwn) {
    constexpr int kThreads = 12;
    for (const TDrawingCase& c : kDrawingCases) {
        const auto draw = [&c] { Drawn(c.Draw); };
        for (int time = 0; time < 3; ++time)  // what is kept the second or third time, kept
            draw();
        const int before = ProcessGdiObjects();
        TLiveThreads threads;
        for (int thread = 0; thread < kThreads; ++thread)
            threads.StartDrawing(draw);
        EXPECT_EQ(ProcessGdiObjects(), before) << c.Name << ": " << kThreads << " live threads drew";
    }
}

// A layout keeps its run fonts selected in devices of the set it was laid out in, which another thread may hold
// by the time it is drawn: drawn with another set, it is refused (nothing drawn), and drawn with its own as ever.
TEST(ThreadEndTest, ARichTextLayoutIsDrawnOnlyWithTheStatesItWasLaidOutIn) {
    const std::optional<TRtfDocument> document = ReadSimpleRtf(kSimpleRtf, DecodeRtfBytes);
    ASSERT_TRUE(document);
    TDrawingStates own, other;
    std::optional<TRtfLineLayout> layout;
    {
        const TDrawingStatesScope held(own);
        layout = LayOutRtfLine(*document);
    }
    ASSERT_TRUE(layout);
    const auto drawnWith = [&](TDrawingStates& states, bool& drew) {
        const TDrawingStatesScope held(states);
        return Drawn([&](HDC dc) { drew = layout->Draw(dc, kCell, true, CLR_INVALID, kCellColor); });
    };
    const std::vector<uint32_t> blank = Drawn([](HDC) {});
    bool drew = true;
    EXPECT_EQ(drawnWith(other, drew), blank);
    EXPECT_FALSE(drew);
    EXPECT_NE(drawnWith(own, drew), blank);
    EXPECT_TRUE(drew);
}

// A font may be selected in devices of several threads at once: sets of states that draw the same text share its
// fonts, and the second set makes none. Sizes no other test draws, so that the first set makes them.
TEST(ThreadEndTest, SetsOfStatesShareTheFontsTheyDrawIn) {
    if (ProcessGdiObjectsOfType(OBJ_FONT) < 0) GTEST_SKIP() << "the system counts no objects by type";
    const TDrawingCase cases[] = {
        {"rich text with GDI",
         [](HDC dc) {
             DrawRtfWindowless(dc, kCell, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\fs83 1\\b 2\\i 3\\par}", true);
         }},
        {"mini-HTML", [](HDC dc) { PaintHtml(dc, nullptr, clNone, "<font size=\"29\">1<b>2<i>3</i></b></font>"); }},
    };
    for (const TDrawingCase& c : cases) {
        TDrawingStates first, second;
        const auto fontsAfterDrawingIn = [&c](TDrawingStates& states) {
            const TDrawingStatesScope held(states);
            Drawn(c.Draw);
            return ProcessGdiObjectsOfType(OBJ_FONT);
        };
        const int before = ProcessGdiObjectsOfType(OBJ_FONT);
        const int afterFirst = fontsAfterDrawingIn(first);
        EXPECT_GT(afterFirst, before) << c.Name << ": the first set makes the fonts";
        EXPECT_EQ(fontsAfterDrawingIn(second), afterFirst) << c.Name << ": the second set made the fonts again";
    }
}

}  // namespace
