// LsgHTMLFonts.h - the fonts PaintHTML draws its runs in: made once per face, size, style and base font
// and kept for later calls on the same thread, so a cell that switches to bold and back creates no font.
// Each font comes with a memory device of the screen that holds it selected, where runs are measured
// without selecting fonts into the painted device. The canvas's own font is never changed.
#pragma once

#include "platform/ui/GraphicsObjects.h"

struct THTMLRunFont {
    HFONT Handle = nullptr;
    HDC MeasureDC = nullptr;  // the screen's resolution; measures hold for display devices only
    bool SameAsBase = false;  // the base font would draw the same: its handle may serve instead
    bool Made = false;        // new: its handle may carry the value of one deleted before
};

// The font of base (its charset, pitch and resolution) with the given face, size in points and style.
// The handles stay valid until the thread ends or 32 other fonts were asked for after this one last was.
THTMLRunFont HTMLRunFont(TFont* base, const String& name, Integer size, TFontStyles style);
