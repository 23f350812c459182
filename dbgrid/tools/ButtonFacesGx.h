// ButtonFacesGx.h - the painter of every edit-button face and check box of the data-aware library,
// with a cache of painted faces (each distinct face is drawn once and afterwards stretched onto its
// target; the 64 used last are kept), the library's default button and check-box sizes, and small drawing routines for images,
// dotted lines and tree elements. Faces use the visual styles when they are on.
#pragma once

#include <memory>

#include "platform/rtl/Alignment.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImgList.h"

enum TButtonFaceGx { bfDropDownGx, bfEllipsisGx, bfUpDownGx, bfCheckBoxGx, bfPlusGx, bfMinusGx };

// A face: drop-down, ellipsis, up-down pair, check box, plus or minus. checkState 0 unchecked,
// 1 checked, 2 grayed; pressedPart 0 none, 1 the top or only part, 2 the bottom part of an up-down pair.
void PaintEditButtonFace(HDC dc,
                         const RECT& rect,
                         TColor parentColor,
                         Integer checkState,
                         bool enabled,
                         bool active,
                         bool flat,
                         Integer pressedPart,
                         TButtonFaceGx face);
// A check box drawn into the centred square of rect.
void PaintCheckBoxFace(HDC dc, const RECT& rect, Integer checkState, bool active, bool pressed, bool flat, bool enabled);
// Empties the face cache (after a system colour or theme change).
void FlushButtonBitmaps();
// Faces in the cache, for tests.
Integer CachedButtonFaceCount();

// Computed at unit start: the flat button width and the system check box's size.
Integer FlatButtonWidth();
Integer DefaultCheckBoxWidth();
Integer DefaultCheckBoxHeight();

enum TCheckBoxLayoutGx { clTopGx, clCenterGx, clBottomGx };
// A default-size check box in client, cut to it: left, right or centred by alignment, top, centred or
// bottom by layout (centring rounds down).
RECT PlaceCheckBoxRect(const RECT& client, TAlignment alignment, TCheckBoxLayoutGx layout);

// The image centred in rect and clipped to it, in the list's draw style; a selected image blends with
// the highlight colour.
void DrawImageInRect(HDC dc, const RECT& rect, TCustomImageList* images, bool selected, Integer imageIndex);
// One-pixel dots every two pen widths from start along the line; the first dot moves a pixel when the
// start point's parity (x + y) differs from parity, so the dots of adjacent rows line up.
void DrawDottedLine(TCanvas* canvas, POINT start, Integer length, Integer parity, bool horizontal);
// Tree elements around the centre of a cell: kinds 0-5 a box with a minus (3-5 a plus) and dotted
// lines right, up (0, 1, 3, 4) and down (0, 2, 3, 5); 6 a full vertical line and a half line right,
// 7 the vertical line from the top to the centre and the half line, 8 the half line and the vertical
// line from the centre down, 9 a full vertical line.
void DrawTreeElement(TCanvas* canvas, const RECT& cell, Integer kind, Integer scaleX, Integer scaleY, Integer parity);

// True when the two presses lie within the system's double-click time and rectangle.
bool IsSecondClick(POINT previous, POINT current, Cardinal millisecondsSince);

// Unit start and end: the sizes and the face cache.
void StartButtonFaces();
void FinishButtonFaces();
