// GridDrawingGx.h - the drawing primitives of the grid's cells: text with alignment, layout, margins,
// end ellipsis, word wrap and right-to-left reading; turned (vertical) text; shortened text; images
// aligned and clipped in a rectangle; and the shared off-screen bitmap texts on dithered colours use.
#pragma once

#include "platform/rtl/Alignment.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Label.h"

enum TTextAlignGx { taLeftGx = 0, taRightGx = 1, taCenterGx = 2 };
inline Integer AlignCode(TAlignment alignment) {
    return alignment == taRightJustify ? taRightGx : alignment == taCenter ? taCenterGx : taLeftGx;
}
inline Integer LayoutCode(TTextLayout layout) { return layout == tlCenter ? 1 : layout == tlBottom ? 2 : 0; }

void DrawCellText(TCanvas* canvas, RECT rect, bool fill, bool rightToLeftReading, Integer rightMargin,
                  Integer leftMargin, bool endEllipsis, bool wordWrap, Integer layout, Integer alignment,
                  const String& text, Integer verticalMargin, Integer horizontalMargin);
// Draws (or with measureOnly only measures) turned text; answers its length along the turned direction.
Integer DrawCellTextVertical(TCanvas* canvas, RECT rect, bool fill, bool measureOnly, bool endEllipsis,
                             Integer layout, Integer alignment, const String& text, Integer verticalMargin,
                             Integer horizontalMargin);
// A font handle turned by 90 degrees; the caller deletes it.
HFONT CreateRotatedFont(TFont* font);
// The text, cut with "..." until it fits width.
String ShortenTextToWidth(const String& text, TCanvas* canvas, Integer width);
void DrawImageClipped(TCustomImageList* images, TCanvas* canvas, Integer alignment, Integer offset,
                      Integer imageIndex, const RECT& rect);

void AcquireTextBitmap();
void ReleaseTextBitmap();
