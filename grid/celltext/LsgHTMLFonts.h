// LsgHTMLFonts.h - the fonts PaintHTML draws its runs in: made once per face, size, style and base font
// and kept for later calls on the same thread, so a cell that switches to bold and back creates no font.
// The painter selects the handles into its device itself; the canvas's own font is never changed.
#pragma once

#include "platform/ui/GraphicsObjects.h"

// The handle of base (its charset, pitch and resolution) with the given face, size in points and style.
// The handle stays valid until the thread ends or 32 other fonts were asked for after it last was; made
// tells that it is new, so it may carry the value of a handle deleted before.
HFONT HTMLRunFont(TFont* base, const String& name, Integer size, TFontStyles style, bool& made);
