// uAppImages.cpp - the pictures, drawn with the canvas on bitmaps of the image list's size (32 x 32 but for
// the paging arrows' 16 x 16) whose fuchsia background becomes transparent in the image lists, and the busy
// frames of the program's resources, whose magenta is.
#include "app/uAppImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr TColor kMask = clFuchsia;
constexpr TColor kNavy = TColor(0x804000);
constexpr TColor kSteel = TColor(0xA08060);
constexpr TColor kGreen = TColor(0x20A020);
constexpr TColor kRed = TColor(0x2020D0);
constexpr TColor kPaper = TColor(0xF0FAFF);
constexpr TColor kGold = TColor(0x20B0F0);

using TPainter = std::function<void(TCanvas&)>;

void Fill(TCanvas& c, TColor brush, TColor pen, Integer penWidth = 1) {
    c.Brush()->SetColor(brush);
    c.Pen()->SetColor(pen);
    c.Pen()->SetWidth(penWidth);
}

// All pictures go into one strip bitmap, each drawn in its own cell, and the list takes the strip in one
// step: a bitmap and a mask per picture made the toolbar's and buttons' images cost milliseconds at start.
void AddPictures(TCustomImageList* list, const std::vector<TPainter>& painters) {
    if (painters.empty()) return;
    const Integer width = list->Width();
    TBitmap strip;
    strip.SetSize(width * Integer(painters.size()), list->Height());
    TCanvas& c = *strip.Canvas();
    c.Brush()->SetColor(kMask);
    c.FillRect(TRect{0, 0, strip.Width(), list->Height()});
    for (size_t i = 0; i < painters.size(); ++i) {
        if (!painters[i]) continue;
        SetViewportOrgEx(c.Handle(), Integer(i) * width, 0, nullptr);
        painters[i](c);
    }
    SetViewportOrgEx(c.Handle(), 0, 0, nullptr);
    list->AddMasked(&strip, kMask);
}

// The instrument: a grey case with a display and two terminals.
void Instrument(TCanvas& c) {
    Fill(c, kSteel, kNavy);
    c.RoundRect(2, 8, 26, 30, 5, 5);
    Fill(c, TColor(0x90E0C0), kNavy);
    c.Rectangle(6, 12, 22, 19);
    Fill(c, kRed, kNavy);
    c.Ellipse(6, 22, 11, 27);
    Fill(c, clBlack, kNavy);
    c.Ellipse(17, 22, 22, 27);
}

void Document(TCanvas& c, Integer left) {
    Fill(c, kPaper, kNavy);
    c.Polygon({{left, 2}, {left + 15, 2}, {left + 21, 8}, {left + 21, 30}, {left, 30}});
    c.Pen()->SetColor(kSteel);
    for (Integer y = 11; y <= 25; y += 5) {
        c.MoveTo(left + 4, y);
        c.LineTo(left + 17, y);
    }
}

void Cross(TCanvas& c, Integer x, Integer y, Integer size) {
    Fill(c, kRed, kRed, 4);
    c.MoveTo(x, y);
    c.LineTo(x + size, y + size);
    c.MoveTo(x + size, y);
    c.LineTo(x, y + size);
    c.Pen()->SetWidth(1);
}

void Settings(TCanvas& c) {
    Fill(c, kSteel, kNavy);
    std::vector<TPoint> gear;
    for (Integer i = 0; i < 32; ++i) {
        const double angle = i * std::numbers::pi / 16;
        const double radius = (i / 2) % 2 ? 10.5 : 14.5;
        gear.push_back({Integer(std::lround(16 + radius * std::cos(angle))), Integer(std::lround(16 + radius * std::sin(angle)))});
    }
    c.Polygon(gear);
    Fill(c, kMask, kNavy);
    c.Ellipse(11, 11, 21, 21);
}

void Connect(TCanvas& c) {
    Fill(c, kSteel, kNavy);
    c.Rectangle(2, 11, 12, 21);
    c.Rectangle(20, 11, 30, 21);
    Fill(c, kGold, kNavy);
    c.Rectangle(12, 13, 17, 15);
    c.Rectangle(12, 17, 17, 19);
    Fill(c, kGreen, kGreen, 3);
    c.MoveTo(4, 26);
    c.LineTo(28, 26);
    c.MoveTo(4, 6);
    c.LineTo(28, 6);
}

void Upload(TCanvas& c) {
    Instrument(c);
    Fill(c, kGreen, TColor(0x106010));
    c.Polygon({{24, 1}, {31, 9}, {27, 9}, {27, 17}, {21, 17}, {21, 9}, {17, 9}});
}

void ClearInstrument(TCanvas& c) {
    Instrument(c);
    Cross(c, 20, 2, 9);
}

void Query(TCanvas& c) {
    Document(c, 2);
    Fill(c, TColor(0xFFF0D0), kNavy, 3);
    c.Ellipse(13, 11, 26, 24);
    c.MoveTo(24, 22);
    c.LineTo(30, 29);
    c.Pen()->SetWidth(1);
}

void DeleteHistory(TCanvas& c) {
    Document(c, 2);
    Cross(c, 18, 17, 10);
}

void Exit(TCanvas& c) {
    Fill(c, TColor(0x3060A0), kNavy);
    c.Rectangle(4, 2, 20, 30);
    Fill(c, kGold, kGold);
    c.Ellipse(15, 15, 18, 18);
    Fill(c, kRed, TColor(0x101080));
    c.Polygon({{31, 16}, {23, 8}, {23, 13}, {14, 13}, {14, 19}, {23, 19}, {23, 24}});
}

void StopPicture(TCanvas& c) {
    Fill(c, kRed, TColor(0x101080), 2);
    c.Ellipse(2, 2, 30, 30);
    Fill(c, clWhite, clWhite);
    c.Rectangle(10, 10, 22, 22);
}

void StartPicture(TCanvas& c) {
    Fill(c, kGreen, TColor(0x106010), 2);
    c.Ellipse(2, 2, 30, 30);
    Fill(c, clWhite, clWhite);
    c.Polygon({{12, 8}, {24, 16}, {12, 24}});
}

// A 16 x 16 arrow to the left or right, with a bar at its point for the first and last page.
void PagingArrow(TCanvas& c, bool right, bool bar, TColor colour) {
    // Drawn pointing left, then mirrored.
    auto x = [right](Integer left) { return right ? 15 - left : left; };
    Fill(c, colour, colour);
    const Integer tip = bar ? 6 : 4;
    c.Polygon({{x(tip), 8}, {x(tip + 6), 2}, {x(tip + 6), 14}});
    if (bar) c.Rectangle(std::min(x(2), x(4)), 2, std::max(x(2), x(4)) + 1, 15);
}

}  // namespace

void AddPagingImages(TCustomImageList* list) {
    std::vector<TPainter> painters;
    for (const TColor colour : {kNavy, clGray})
        for (const auto& [right, bar] : {std::pair{false, true}, {false, false}, {true, false}, {true, true}})
            painters.push_back([=](TCanvas& c) { PagingArrow(c, right, bar, colour); });
    AddPictures(list, painters);
}

void AddToolBarImages(TCustomImageList* list) {
    AddPictures(list, {Settings, Connect, Upload, ClearInstrument, Query, DeleteHistory, Exit});
}

void AddTestButtonImages(TCustomImageList* list) {
    std::vector<TPainter> painters(17);
    painters[14] = StopPicture;
    painters[16] = StartPicture;
    AddPictures(list, painters);
}

void AddBusyFrames(TCustomImageList* list) { list->ResourceLoad(GetModuleHandleW(nullptr), "BUSYFRAMES", kMask); }

void ShowBusyFrame(TCustomImageList* list, Integer index, TImage* image) {
    TBitmap* picture = image->Picture()->Bitmap();
    picture->SetSize(list->Width(), list->Height());
    picture->Canvas()->Brush()->SetColor(kMask);
    picture->Canvas()->FillRect(TRect{0, 0, list->Width(), list->Height()});
    list->Draw(picture->Canvas(), 0, 0, index);
    picture->SetTransparentColor(kMask);
    image->Repaint();
}
