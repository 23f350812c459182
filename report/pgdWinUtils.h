// pgdWinUtils.h - the report utilities that need Windows: the report's error reporting by silent mode,
// cutting bitmaps into image lists, and drawing bitmaps and pictures (printers receive bitmaps as
// device-independent bits).
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImgList.h"

class TpgdReport;

// By the report's NewSilentMode: a message box, nothing, or an exception with the text.
void ReportError(TpgdReport* report, const String& text);
// The application's message box with the error icon and the caption of "mbError".
void ShowErrorMessage(const String& text);

// Tiles of w x h, row by row, added to list masked with each tile's transparent colour; with a second
// list, the tile right of each one goes there and is skipped.
void CutBitmap(TBitmap* bitmap, Integer w, Integer h, TCustomImageList* second, TCustomImageList* list);
// The bitmap at (x, y) with its transparent colour masked out; nothing for null.
void DrawBitmapMasked(TCanvas* canvas, Integer x, Integer y, TBitmap* bitmap);
// The bitmap stretched into rect through device-independent bits (halftone stretching).
void DrawDIB(TCanvas* canvas, const RECT& rect, TBitmap* bitmap);
// A metafile (or any graphic when throughBitmap is off) stretched directly; others at their own size into
// a 32-bit bitmap first, then drawn with DrawDIB.
void DrawGraphic(TCanvas* canvas, const RECT& rect, TGraphic* graphic, bool throughBitmap);
