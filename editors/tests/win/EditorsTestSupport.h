// EditorsTestSupport.h - what the framework's tests share: a 32-bit bitmap whose pixels are read back,
// and a stand-in for the visual-style functions that records what is drawn.
#pragma once

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "editors/kvGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Services.h"

// Rectangles and points compare and print in test expectations.
inline bool operator==(const RECT& a, const RECT& b) { return RectsEqual(a, b); }
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const POINT& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A white 32-bit bitmap with a library canvas over it.
class TTestBitmap {
public:
    TTestBitmap(Integer width, Integer height);
    TBitmap& Bitmap() { return FBitmap; }
    TkvCanvas* Canvas() { return &FCanvas; }
    // The pixel as RGB, read from the image itself.
    TColor Pixel(Integer x, Integer y);
    // How many pixels of the rectangle have the colour (system colours resolved).
    Integer Count(const TRect& r, TColor color);
    // The smallest rectangle holding every pixel of the colour; empty when there is none.
    TRect Bounds(TColor color);
    // The same for every pixel not of the colour: smoothed text has no pixel of its own colour for sure,
    // but every pixel it touches differs from the background.
    Integer CountUnlike(const TRect& r, TColor color);
    TRect BoundsUnlike(TColor color);
    void Clear(TColor color = clWhite);

private:
    Integer CountWhere(const TRect& r, TColor color, bool same);
    TRect BoundsWhere(TColor color, bool same);

    TBitmap FBitmap;
    TkvCanvas FCanvas;
};

// While it lives, the theme functions are stand-ins: themes are active (unless active is false), the
// classes listed open (each
// open gives a new handle), "DrawThemeBackground" records the part and state it draws and fills the
// rectangle with a colour made of them, and the current theme is the Luna file with the colour name given.
class TFakeThemes {
public:
    explicit TFakeThemes(std::set<std::wstring> classes, std::wstring colorName = L"NORMALCOLOR", bool active = true);
    ~TFakeThemes();
    TFakeThemes(const TFakeThemes&) = delete;
    TFakeThemes& operator=(const TFakeThemes&) = delete;

    struct TDraw {
        std::wstring Class;
        int Part, State;
        RECT Rect;
    };
    static std::vector<TDraw>& Draws();
    static Integer OpenCount();
    // The colour a fake draw fills with for a part and state.
    static TColor PartColor(int part, int state) { return RGBColor(Byte(part * 10), Byte(state * 10), 200); }
    // Sends WM_THEMECHANGED to the theme manager, as the system does after a style change.
    static void ThemeChanged();

private:
    std::unique_ptr<TServices> FServices;
    TServices* FPrevious;
};
