// SkinControlDraw.h - drawing routines the control skins and the skinned menu bar share: a skin element
// framed into a rectangle, one cell of a strip stretched with magenta transparent, captions laid out the
// way the skinned controls show them, and small line arrows. Cell n of an image is the n-th of k equal
// columns; frame and cell numbers start at 1.
#pragma once

#include "platform/ui/Bitmap.h"

class TDataSkinObject;

// MakeSkinBitmap of the element's image (its margins and Tile) drawn at rect, magenta transparent when the
// element's Trans is 1. Nothing for an inverted rectangle.
void DrawSkinElement(HDC dc, const TRect& rect, const TDataSkinObject& element, Integer frame, Integer frameCount);
// Cell n of count cells of bitmap stretched to rect, magenta transparent.
void DrawSkinCell(HDC dc, const TRect& rect, TBitmap* bitmap, Integer cell, Integer count);
void DrawSkinCellOnCanvas(TCanvas* canvas, const TRect& rect, TBitmap* bitmap, Integer cell, Integer count);

// The canvas draws in a copy of the window's font (WM_GETFONT); it keeps its own when the window has none.
void UseWindowFont(TCanvas* canvas, HWND wnd);

enum TSkinTextAlign { staLeft = 0, staCenter = 1, staRight = 2 };

// Text in rect, centred vertically (half the free height minus 1) and, for staCenter, horizontally;
// transparent, plain style, clBtnShadow when disabled.
void DrawSkinCaption(TCanvas* canvas, const TRect& rect, const WideString& text, UINT alignment, bool enabled);
// An image-list icon (when the list exists, index is not -1 and the icon fits) followed 1 pixel later by
// the text on one line with an ellipsis; the block placed by alignment and centred vertically.
void DrawIconAndCaption(TCanvas* canvas,
                        const TRect& rect,
                        TSkinTextAlign alignment,
                        const WideString& text,
                        Integer imageIndex,
                        HIMAGELIST images,
                        bool enabled);
// Text on one line centred both ways in rect; clBtnShadow when disabled.
void DrawSkinTabText(TCanvas* canvas, const TRect& rect, const WideString& text, UINT alignment, bool enabled);

enum TArrowDirection { adUp = 0, adDown = 1, adLeft = 2, adRight = 3 };
// A small arrow of pen lines with its point at (x, y).
void DrawArrowLines(TCanvas* canvas, Integer x, Integer y, TArrowDirection direction);
