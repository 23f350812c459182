// GridGlyphs.cpp - the grid's built-in bitmaps, drawn with plain GDI shapes on a background that serves as
// the transparent colour.
#include "grid/paint/GridGlyphs.h"

#include <map>
#include <memory>

#include "platform/ui/WinText.h"

namespace {

constexpr TColor kBack = 0xFF00FF;  // the transparent colour: no glyph uses it
constexpr TColor kWhite = 0xFFFFFF, kBlack = 0x000000, kGray = 0x808080, kLight = 0xC0C0C0;
constexpr TColor kXPFrame = 0x73501C, kXPTick = 0x21A121, kXPFace = 0xF7F7F7, kGrayFace = 0xE8E8E8;

struct TPainter {
    TCanvas* C;
    void Pen(TColor color) { C->Pen()->SetColor(color); }
    void Fill(TColor color) { C->Brush()->SetColor(color); }
    void Line(Integer x1, Integer y1, Integer x2, Integer y2) {
        C->MoveTo(x1, y1);
        C->LineTo(x2, y2);
    }
    void Box(Integer l, Integer t, Integer r, Integer b, TColor frame, TColor face) {
        Pen(frame);
        Fill(face);
        C->Rectangle(l, t, r, b);
    }
    void Disc(Integer l, Integer t, Integer r, Integer b, TColor frame, TColor face) {
        Pen(frame);
        Fill(face);
        C->Ellipse(l, t, r, b);
    }
    void Shape(const std::vector<TPoint>& points, TColor color) {
        Pen(color);
        Fill(color);
        C->Polygon(points);
    }
    // A tick from (x, y) down-right then up-right, three pixels thick.
    void Tick(Integer x, Integer y, TColor color) {
        Pen(color);
        for (Integer i = 0; i < 3; ++i) {
            Line(x, y + i, x + 2, y + 2 + i);
            Line(x + 2, y + 2 + i, x + 7, y - 3 + i);
        }
    }
    void Hatch(Integer l, Integer t, Integer r, Integer b, TColor color) {
        for (Integer y = t; y < b; ++y)
            for (Integer x = l + (y & 1); x < r; x += 2) C->SetPixel(x, y, color);
    }
};

// LSGCHK01..04: the classic framed box, 20 x 20.
void ClassicCheck(TPainter p, bool ticked, bool disabled) {
    p.Box(2, 2, 18, 18, kGray, kWhite);
    p.Pen(kWhite);
    p.Line(17, 2, 17, 17);
    p.Line(2, 17, 18, 17);
    p.Pen(kBlack);
    p.Line(3, 3, 16, 3);
    p.Line(3, 3, 3, 16);
    if (disabled) p.Hatch(4, 4, 16, 16, kLight);
    if (ticked) p.Tick(6, 9, disabled ? kGray : kBlack);
}

// LSGCHK05..08: the XP box, 16 x 16.
void XPCheck(TPainter p, bool ticked, bool disabled) {
    p.Box(1, 1, 14, 14, disabled ? kLight : kXPFrame, disabled ? kGrayFace : kXPFace);
    if (ticked) p.Tick(4, 7, disabled ? kLight : kXPTick);
}

// LSGRAD01..04: the classic round button, 16 x 16.
void ClassicRadio(TPainter p, bool dot, bool disabled) {
    p.Disc(1, 1, 13, 13, kGray, disabled ? kLight : kWhite);
    if (disabled && !dot) p.Hatch(4, 4, 10, 10, kGray);
    if (dot) p.Disc(5, 5, 9, 9, disabled ? kGray : kBlack, disabled ? kGray : kBlack);
}

// LSGRAD05..08: the XP ring, 16 x 16.
void XPRadio(TPainter p, bool dot, bool disabled) {
    p.Disc(1, 1, 14, 14, disabled ? kLight : kXPFrame, disabled ? kGrayFace : kXPFace);
    if (dot) p.Disc(5, 5, 10, 10, disabled ? kLight : kXPTick, disabled ? kLight : kXPTick);
}

void Funnel(TPainter p) {
    p.Box(1, 1, 16, 16, kLight, 0xF0F0F0);
    p.Shape({{3, 3}, {12, 3}, {9, 7}, {9, 12}, {6, 13}, {6, 7}}, kBlack);
}

void Folder(TPainter p, bool open) {
    p.Box(1, 3, 7, 5, 0x0080C0, 0x40C0FF);
    p.Box(1, 4, 14, 13, 0x0080C0, 0x40C0FF);
    if (open) p.Shape({{3, 8}, {15, 8}, {13, 13}, {1, 13}}, 0x80E0FF);
}

// XPNODEO and XPNODEC: 9 x 9 boxes with a minus or a plus.
void XPNode(TPainter p, bool plus) {
    p.Box(0, 0, 9, 9, kGray, kWhite);
    p.Pen(kBlack);
    p.Line(2, 4, 7, 4);
    if (plus) p.Line(4, 2, 4, 7);
}

// LSGCLOSE, LSGCLOSEH, LSGCLOSED: a red square with a white cross, 14 x 14.
void CloseBox(TPainter p, TColor face) {
    p.Box(0, 0, 14, 14, 0x0000A0, face);
    p.Pen(kWhite);
    for (Integer d = 0; d < 2; ++d) {
        p.Line(3 + d, 3, 11 + d, 11);
        p.Line(10 + d, 3, 2 + d, 11);
    }
}

void Arrow(TPainter p, bool down, bool disabled) {
    const TColor color = disabled ? kLight : 0x404040;
    if (down)
        p.Shape({{3, 6}, {12, 6}, {7, 11}}, color);
    else
        p.Shape({{3, 10}, {12, 10}, {7, 5}}, color);
}

void Highlighter(TPainter p, bool disabled) {
    p.Box(2, 10, 14, 14, disabled ? kLight : kGray, disabled ? kGrayFace : 0x00FFFF);
    p.Shape({{6, 10}, {10, 10}, {11, 3}, {8, 2}}, disabled ? kLight : 0x0080FF);
}

// INTLI1..3: the panning anchor, a circle with arrows for the directions that scroll, 26 x 26.
void PanAnchor(TPainter p, bool vertical, bool horizontal) {
    p.Disc(1, 1, 25, 25, kBlack, kWhite);
    p.Disc(11, 11, 15, 15, kBlack, kBlack);
    if (vertical) {
        p.Shape({{13, 4}, {9, 8}, {17, 8}}, kBlack);
        p.Shape({{13, 22}, {9, 18}, {17, 18}}, kBlack);
    }
    if (horizontal) {
        p.Shape({{4, 13}, {8, 9}, {8, 17}}, kBlack);
        p.Shape({{22, 13}, {18, 9}, {18, 17}}, kBlack);
    }
}

struct TGlyphDrawing {
    const char* Name;
    Integer Size;
    void (*Draw)(TPainter);
};

const TGlyphDrawing kDrawings[] = {
    {"LSGCHK01", 20, [](TPainter p) { ClassicCheck(p, true, false); }},
    {"LSGCHK02", 20, [](TPainter p) { ClassicCheck(p, false, false); }},
    {"LSGCHK03", 20, [](TPainter p) { ClassicCheck(p, true, true); }},
    {"LSGCHK04", 20, [](TPainter p) { ClassicCheck(p, false, true); }},
    {"LSGCHK05", 16, [](TPainter p) { XPCheck(p, true, false); }},
    {"LSGCHK06", 16, [](TPainter p) { XPCheck(p, false, false); }},
    {"LSGCHK07", 16, [](TPainter p) { XPCheck(p, true, true); }},
    {"LSGCHK08", 16, [](TPainter p) { XPCheck(p, false, true); }},
    {"LSGRAD01", 16, [](TPainter p) { ClassicRadio(p, true, false); }},
    {"LSGRAD02", 16, [](TPainter p) { ClassicRadio(p, false, false); }},
    {"LSGRAD03", 16, [](TPainter p) { ClassicRadio(p, true, true); }},
    {"LSGRAD04", 16, [](TPainter p) { ClassicRadio(p, false, true); }},
    {"LSGRAD05", 16, [](TPainter p) { XPRadio(p, true, false); }},
    {"LSGRAD06", 16, [](TPainter p) { XPRadio(p, false, false); }},
    {"LSGRAD07", 16, [](TPainter p) { XPRadio(p, true, true); }},
    {"LSGRAD08", 16, [](TPainter p) { XPRadio(p, false, true); }},
    {"LSGFILT", 16, Funnel},
    {"LSGLEAFOPEN", 16, [](TPainter p) { Folder(p, true); }},
    {"LSGLEAFCLOSE", 16, [](TPainter p) { Folder(p, false); }},
    {"XPNODEO", 9, [](TPainter p) { XPNode(p, false); }},
    {"XPNODEC", 9, [](TPainter p) { XPNode(p, true); }},
    {"LSGCLOSE", 14, [](TPainter p) { CloseBox(p, 0x3030D0); }},
    {"LSGCLOSEH", 14, [](TPainter p) { CloseBox(p, 0x5050FF); }},
    {"LSGCLOSED", 14, [](TPainter p) { CloseBox(p, 0x0000A0); }},
    {"LSGARDOWN", 16, [](TPainter p) { Arrow(p, true, false); }},
    {"LSGARDOWND", 16, [](TPainter p) { Arrow(p, true, true); }},
    {"LSGARUP", 16, [](TPainter p) { Arrow(p, false, false); }},
    {"LSGARUPD", 16, [](TPainter p) { Arrow(p, false, true); }},
    {"LSGHI", 16, [](TPainter p) { Highlighter(p, false); }},
    {"LSGHID", 16, [](TPainter p) { Highlighter(p, true); }},
    {"INTLI1", 26, [](TPainter p) { PanAnchor(p, true, true); }},
    {"INTLI2", 26, [](TPainter p) { PanAnchor(p, false, true); }},
    {"INTLI3", 26, [](TPainter p) { PanAnchor(p, true, false); }},
};

std::unique_ptr<TBitmap> MakeGlyph(const String& name) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    if (FindResourceW(program, ToWin(name).c_str(), MAKEINTRESOURCEW(2) /* RT_BITMAP */)) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromResourceName(program, name);
        return bitmap;
    }
    for (const TGlyphDrawing& drawing : kDrawings) {
        if (name != drawing.Name) continue;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(drawing.Size, drawing.Size);
        TCanvas* canvas = bitmap->Canvas();
        canvas->Brush()->SetColor(kBack);
        canvas->FillRect(TRect{0, 0, drawing.Size, drawing.Size});
        drawing.Draw(TPainter{canvas});
        // Both left corners carry the transparent colour: painters key on the one or the other.
        canvas->SetPixel(0, 0, kBack);
        canvas->SetPixel(0, drawing.Size - 1, kBack);
        return bitmap;
    }
    return nullptr;
}

}  // namespace

TBitmap* GridGlyph(const String& name) {
    static std::map<String, std::unique_ptr<TBitmap>> glyphs;
    auto found = glyphs.find(name);
    if (found == glyphs.end()) found = glyphs.emplace(name, MakeGlyph(name)).first;
    return found->second.get();
}
