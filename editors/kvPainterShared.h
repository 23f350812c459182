// kvPainterShared.h - drawing steps the painter units share (defined in kvStandardPainters.cpp).
#pragma once

#include "editors/kvLookAndFeelPainters.h"

// Two lines of color across a splitter's ends; answers the rest, grown along it and shrunk across.
TRect PaintSplitterEdges(TkvCanvas* canvas, const TRect& r, bool horizontal, TColor color);
// A scroll-bar track in the checker pattern, dark while pressed.
void FillScrollTrack(TkvCanvas* canvas, const TRect& r, TkvButtonState state);
// The arrow of a scroll bar's line part: up or left for line up, down or right for line down.
TkvArrowDirection ScrollPartDirection(bool horizontal, TkvScrollBarPart part);
