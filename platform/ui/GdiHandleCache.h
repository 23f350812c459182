// GdiHandleCache.h - pens, brushes and fonts of equal data share one GDI handle. Painting code sets a
// tool to a few values over and over (a cell's background, then its grid line, per cell), so a handle no
// tool uses any more is kept a while before it is deleted: the next tool of that data takes it back.
#pragma once

#include "platform/ui/Win32.h"

// The shared handle of the data, made by CreatePenIndirect (CreateBrushIndirect, CreateFontIndirectW)
// when no tool holds one; each call counts one user.
HPEN SharedPen(const LOGPEN& pen);
HBRUSH SharedBrush(const LOGBRUSH& brush);
HFONT SharedFont(const LOGFONTW& font);
// Gives up one use of a shared handle; any other handle is deleted at once.
void ReleaseGdiHandle(HGDIOBJ handle);
// Keeps a shared handle alive while a device context holds it selected after its tools let go of it;
// false for a handle that is not shared (the caller must deselect that one before it is deleted).
bool PinGdiHandle(HGDIOBJ handle);
// Ends one pin of the handle; a handle without pins is left alone.
void UnpinGdiHandle(HGDIOBJ handle);
