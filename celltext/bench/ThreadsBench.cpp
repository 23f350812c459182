// ThreadsBench.cpp - what live threads that drew cell text hold. 300 threads (or the number given) start and
// wait; then all of them draw at once a mix of cell texts (rich text drawn with GDI, over the cell's colour
// and straight, rich text the text services draw, mini-HTML straight and through a paint cache, plain text),
// and stay alive, waiting. Prints the process's GDI objects with them against the 2,000 the program keeps
// under (a process may hold 10,000, and past that every drawing fails), and the working set and the committed
// memory they add against what the same threads added before they drew; then the counts before the threads,
// before they drew, after and once they ended. Memory is counted, not timed: one run, no rounds.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "celltext/DrawingStates.h"
#include "celltext/LsgHTMLE.h"
#include "celltext/rtfrender.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Win32.h"
#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"
#include "tools/testing/GdiObjects.h"

namespace {

constexpr int kDefaultThreads = 300;
constexpr int kObjectsBound = 2000;
constexpr TBenchUnit kObjects{"objects", 1};
const RECT kCell{2, 2, 118, 20};
const COLORREF kCellColor = RGB(255, 255, 255);

// Unit cells as a grid of measured values shows them, in a few faces and styles.
std::vector<std::string> SimpleDocuments() {
    const char* const fonts[] = {"Arial", "Tahoma", "Courier New", "Times New Roman"};
    const char* const values[] = {"12.5\\b  mm", "0.213 m\\up6 2\\up0", "\\i 4.75\\i0  Ohm", "17\\cf1  A"};
    std::vector<std::string> documents;
    for (const char* font : fonts)
        for (const char* value : values)
            for (const int halfPoints : {16, 20})
                documents.push_back(std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil ") + font +
                                    ";}}{\\colortbl;\\red200\\green0\\blue0;}\\fs" + std::to_string(halfPoints) + " " +
                                    value + "\\par}");
    return documents;
}

// Line spacing, which only the text services draw.
const char* const kServicesDocuments[] = {
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\sl360\\slmult1 R 12\\par}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\sl300\\slmult1\\b 4.2 Ohm\\par}",
};
const char* const kHtml[] = {
    "<b>R12</b> <font color=\"clRed\" size=\"12\">m5</font> <i>Ohm</i>",
    "<u>12.5</u> mm <b><i>x</i></b>",
    "<font face=\"Tahoma\">0.213</font> m<sup>2</sup>",
    "<s>old</s> <font size=\"7\">new</font>",
};
const char* const kPlain[] = {"12.5 mm", "0.213 m2", "4.75 Ohm"};

void PaintHtml(TCanvas* canvas, THTMLPaintCache* paints, const char* text, TColor solid) {
    String anchor, stripped, focus, title, id, value, type;
    Integer width = 0, height = 0, anchors = 0, anchorIndex = 0;
    TRect hover{}, control{};
    PaintHTML(canvas, text, TRect{kCell.left, kCell.top, kCell.right, kCell.bottom}, nullptr, -1, -1, -1, -1, 1, false,
              false, false, false, true, false, true, false, 1.0, clBlue, clNone, clNone, clGray, anchor, stripped,
              focus, title, width, height, anchors, anchorIndex, hover, control, id, value, type, nullptr, nullptr,
              nullptr, 0, paints, solid);
}

// Each text three times, as cells are painted again: what is kept the second or third time is kept.
void DrawTheMix(const std::vector<std::string>& simple) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(kCell.right + 2, kCell.bottom + 2);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetSize(9);
    canvas->Brush()->SetColor(clWhite);
    const HDC dc = canvas->Handle();
    THTMLPaintCache paints;
    for (int time = 0; time < 3; ++time) {
        for (const std::string& rtf : simple) {
            DrawRtfWindowless(dc, kCell, rtf, true, CLR_INVALID, kCellColor);
            DrawRtfWindowless(dc, kCell, rtf, false);
        }
        for (const char* rtf : kServicesDocuments)
            DrawRtfWindowless(dc, kCell, rtf, true, CLR_INVALID, kCellColor);
        for (const char* html : kHtml) {
            PaintHtml(canvas, &paints, html, clWhite);
            PaintHtml(canvas, nullptr, html, clNone);
        }
        for (const char* plain : kPlain) {
            TRect cell = kCell;
            canvas->TextRect(cell, cell.left + 2, cell.top + 2, plain);
        }
    }
}

// Committed memory of the process but its images' (the program and its libraries): the private memory and the
// views of sections, which the system's commit charge counts alike.
double CommittedBytes() {
    double committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE) committed += double(region.RegionSize);
    return committed;
}

struct TCounts {
    int Objects;
    double WorkingSet;
    double Committed;
};

TCounts Count() { return {ProcessGdiObjects(), WorkingSetBytes(), CommittedBytes()}; }

// Threads that wait for a signal, draw when it comes, and wait again until told to end.
class TGate {
public:
    void Open(int stage) {
        std::lock_guard<std::mutex> guard(FLock);
        FStage = stage;
        FChanged.notify_all();
    }
    void WaitFor(int stage) {
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait(lock, [&] { return FStage >= stage; });
    }
    // Counts a thread in.
    void Arrive() {
        std::lock_guard<std::mutex> guard(FLock);
        ++FArrived;
        FChanged.notify_all();
    }
    void WaitForArrivals(int count) {
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait(lock, [&] { return FArrived >= count; });
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    int FStage = 0;
    int FArrived = 0;
};

constexpr int kDraw = 1, kEnd = 2;

void PrintCounts(const char* when, const TCounts& counts) {
    std::printf("  %s: %d GDI objects, working set %.1f MiB, committed %.1f MiB\n", when, counts.Objects,
                counts.WorkingSet / (1024 * 1024), counts.Committed / (1024 * 1024));
}

}  // namespace

int main(int argc, char** argv) {
    const int threadCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultThreads;
    const std::vector<std::string> simple = SimpleDocuments();
    DrawTheMix(simple);  // the program's own first drawing: libraries loaded, its caches made
    const TCounts alone = Count();

    TGate gate;
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&] {
            gate.Arrive();
            gate.WaitFor(kDraw);
            DrawTheMix(simple);
            gate.Arrive();
            gate.WaitFor(kEnd);
        });
    gate.WaitForArrivals(threadCount);
    const TCounts waiting = Count();
    gate.Open(kDraw);
    gate.WaitForArrivals(2 * threadCount);
    const TCounts drew = Count();
    gate.Open(kEnd);
    for (std::thread& thread : threads)
        thread.join();
    const TCounts ended = Count();

    const std::string threadsThatDrew = std::to_string(threadCount) + " live threads that drew cell text";
    const std::string threadsBefore = "the same before they drew";
    PrintFigure("GDI objects with " + threadsThatDrew, drew.Objects, "the bound", kObjectsBound, 1, kObjects);
    PrintFigure("working set added by " + threadsThatDrew, drew.WorkingSet - alone.WorkingSet, threadsBefore,
                waiting.WorkingSet - alone.WorkingSet, 1.25, kMiB);
    PrintFigure("committed memory added by " + threadsThatDrew, drew.Committed - alone.Committed, threadsBefore,
                waiting.Committed - alone.Committed, 1.25, kMiB);
    std::printf("Counts, %d threads:\n", threadCount);
    PrintCounts("the program alone", alone);
    PrintCounts("with the threads, before they drew", waiting);
    PrintCounts("with the threads, after they drew", drew);
    PrintCounts("after the threads ended", ended);
    std::printf(
        "  a live thread that drew, beyond one that did not: %.1f GDI objects, working set %.0f KiB, "
        "committed %.0f KiB\n",
        double(drew.Objects - waiting.Objects) / threadCount,
        (drew.WorkingSet - waiting.WorkingSet) / 1024 / threadCount,
        (drew.Committed - waiting.Committed) / 1024 / threadCount);
    std::printf("  sets of drawing states the threads drew with: %zu (at most %zu)\n", DrawingStateSets(),
                MostDrawingStateSets());
    return 0;
}
