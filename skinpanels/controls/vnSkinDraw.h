// vnSkinDraw.h - drawing from skin pictures: a control's image of any size composed from a fixed-size
// piece of a picture (corners kept, edges and middle stretched or tiled), the window region of a control
// from a black-and-white mask, a 24-bit DIB with row access, small glyphs (arrows, check mark, glyph
// frames), single-line text, the backdrop of a transparent control, and the operating-system probes of
// the skin library. The layout arithmetic is vnSkinLayout's.
#pragma once

#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Controls.h"
#include "skinpanels/controls/vnSkinLayout.h"
#include "skinpanels/data/vnSkinKeys.h"

class TWinControl;

// A 24-bit top-down DIB section (3 bytes a pixel: blue, green, red) with a memory context and row access.
class TvnFBitmap : public TObject {
    HX_CLASS(TvnFBitmap, TObject)
public:
    // A copy of a bitmap's pixels, fetched with the screen's context.
    explicit TvnFBitmap(HBITMAP source);
    ~TvnFBitmap() override;

    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    // Row y, the top row first.
    Byte* Row(Integer y) const { return FRows.at(static_cast<size_t>(y)); }
    HDC DC() const { return FDC; }

private:
    Integer FWidth = 0, FHeight = 0;
    HBITMAP FHandle = nullptr;  // the DIB, deleted with this object
    HDC FDC = nullptr;          // holds the DIB; deleted with this object
    HGDIOBJ FOldBitmap = nullptr;
    Byte* FBits = nullptr;  // the DIB's memory
    std::vector<Byte*> FRows;
};

// A piece of a skin picture with its frame geometry and how its edges and middle fill a larger size.
struct TvnSkinPiece {
    TBitmap* Picture = nullptr;  // not owned
    TvnSkinFrame Frame;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    bool StretchEffect = false;
    TvnStretchType StretchType = stFull;
};

inline TRect WinRect(const TvnRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }

// Draws srcRect of source over destRect: tiled from destRect's top-left and clipped to it, each tile
// stretched across (stretchX) or down (stretchY) to destRect's size. Nothing for empty rectangles.
void DrawTiled(HDC dest, const TRect& destRect, HDC source, const TRect& srcRect, bool stretchX, bool stretchY);

// The control image of width x height in dest: corners copied, edges stretched or tiled between the
// layout's corner points, and with drawClient the client piece filling the layout's client rectangle.
void CreateSkinBorderImage(const TvnSkinPiece& piece,
                           const TvnSkinLayout& layout,
                           bool drawClient,
                           Integer width,
                           Integer height,
                           TBitmap* dest);
// The client piece over the layout's client rectangle: tiled, or with the stretch effect stretched across
// (all but stHorz) and down (all but stVert).
void DrawSkinClient(const TvnSkinPiece& piece, const TvnSkinLayout& layout, HDC dest);
// The same border as four strips without the client area: top (width x client top, both upper corners),
// bottom, left and right (between them). A strip without size stays empty.
void ComposeSkinBorderStrips(const TvnSkinPiece& piece,
                             const TvnSkinLayout& layout,
                             Integer width,
                             Integer height,
                             TBitmap* top,
                             TBitmap* left,
                             TBitmap* right,
                             TBitmap* bottom);
// A bitmap width wide and as high as skinRect: its left and right parts at the ends, the middle (at least
// one pixel) stretched or tiled between them. The vertical form is the same turned by 90 degrees.
void ComposeHorzSkinImage(TBitmap* picture,
                          const TvnRect& skinRect,
                          Integer leftWidth,
                          Integer rightWidth,
                          Integer width,
                          bool stretch,
                          TBitmap* dest);
void ComposeVertSkinImage(TBitmap* picture,
                          const TvnRect& skinRect,
                          Integer topHeight,
                          Integer bottomHeight,
                          Integer height,
                          bool stretch,
                          TBitmap* dest);
// Frame number (from 1) of count equal frames of glyph at (x, y), its automatic transparent colour left out.
void DrawGlyphFrame(TCanvas* canvas, Integer x, Integer y, Integer number, Integer count, TBitmap* glyph);

// The rectangles of a mask's black pixels as region data, moved by the offset; empty for an empty mask.
std::vector<Byte> CreateRgnFromMask(TBitmap* mask, Integer dx, Integer dy);
// The region of a mask's black pixels; null for an empty mask.
HRGN CreateMaskRegion(TBitmap* mask);
// The region of a control of width x height from a mask of the skin's size (piece.Picture is the mask):
// its border strips laid out by tiling and the client rectangle. Null when the client rectangle is empty
// or the control is smaller than the skin's fixed parts.
HRGN CreateSkinRegion(const TvnSkinPiece& maskPiece, const TvnSkinLayout& layout, Integer width, Integer height);

// Kind 1 points left, 2 right, 3 up, 4 down: a four-line triangle centred in rect.
void DrawArrowGlyph(TCanvas* canvas, const TRect& rect, TColor color, Integer kind);
void DrawCheckMark(TCanvas* canvas, Integer x, Integer y, TColor color);
// Single line, vertically centred, left aligned; nothing for empty text.
void DrawSingleLineText(TCanvas* canvas, const String& text, const TRect& rect);
// What a transparent control shows behind itself: the parent's background and painting, and the graphic
// controls before it that overlap it, drawn into canvas in the control's coordinates.
void PaintBackdropFromParent(TControl* control, TCanvas* canvas);

// --- probes, set when the unit starts
bool OsVersionAtLeast5();
bool TransparentBltAvailable();
// The unit's start and finish steps (entry points looked up by name; "msimg32.dll" on version 5 and up).
void StartSkinDraw();
void FinishSkinDraw();
