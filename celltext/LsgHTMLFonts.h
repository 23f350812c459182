// LsgHTMLFonts.h - the fonts PaintHTML draws its runs in: made once per face, size, style, quality and
// base font and kept for later calls in the set of drawing states the call holds (DrawingStates.h), so a cell
// that switches to bold and back creates no font; sets that draw in the same font share its handle. Each font
// measures runs on a memory device of the screen that holds it selected (FontDevices.h), so measuring selects
// no font into the painted device, and remembers the sizes for later calls, as cells are painted again and
// again. The canvas's own font is never changed.
#pragma once

#include <functional>

#include "celltext/FontDevices.h"
#include "platform/ui/GraphicsObjects.h"

class THTMLRunMeasure;

struct THTMLRunFont {
    HFONT Handle = nullptr;
    THTMLRunMeasure* Measure = nullptr;  // the screen's resolution: sizes hold for display devices only
    bool SameAsBase = false;             // the base font would draw the same: its handle may serve instead
    bool Made = false;                   // new: its handle may carry the value of one deleted before
};

// The font of base (its charset, pitch and resolution) with the given face, size in points, style and
// quality (SystemFontQuality's), in the held set. The font stays valid until 32 other fonts were asked for in
// the set after this one last was. Before a font is deleted to make room, beforeRemoval is called: a caller that
// holds run fonts or their devices for drawing later draws now.
THTMLRunFont HTMLRunFont(TFont* base,
                         const String& name,
                         Integer size,
                         TFontStyles style,
                         BYTE quality,
                         const std::function<void()>& beforeRemoval);
// Counts the font as asked for now, as HTMLRunFont would, for a caller that kept what HTMLRunFont answered.
void TouchHTMLRunFont(THTMLRunMeasure* measure);
// How many run fonts were let go so far, in any set: a handle kept from before a change may name another font
// now.
unsigned HTMLRunFontRemovals();
// The size of a run (wide: the same text in UTF-16) in the font at the screen's resolution.
SIZE HTMLRunExtent(THTMLRunMeasure* measure, const String& text, const WideString& wide);
// The font's device (FontDevices.h), on which its runs may be drawn to be copied to a painted device.
TFontDevice& HTMLRunDevice(THTMLRunMeasure* measure);
