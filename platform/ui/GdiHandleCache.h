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
