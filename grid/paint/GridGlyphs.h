// GridGlyphs.h - the string grid's own bitmaps by their resource names: check boxes ("LSGCHK01" ..
// "LSGCHK08"), radio buttons ("LSGRAD01" .. "LSGRAD08"), the filter funnel ("LSGFILT"), node glyphs
// ("LSGLEAFOPEN", "LSGLEAFCLOSE", "XPNODEO", "XPNODEC"), the search footer's close, arrow and highlight
// glyphs ("LSGCLOSE", "LSGCLOSEH", "LSGCLOSED", "LSGARDOWN", "LSGARDOWND", "LSGARUP", "LSGARUPD", "LSGHI",
// "LSGHID") and the panning anchors ("INTLI1" .. "INTLI3"). They are drawn in code, so a program need not
// carry them; a program that does carry a bitmap resource of the same name has it used instead. Every
// glyph's bottom-left pixel is its transparent colour.
#pragma once

#include "platform/ui/Bitmap.h"

// The bitmap of that name, made on first use and kept for the life of the process; nullptr for a name
// the grid has no drawing of and the program no resource of.
TBitmap* GridGlyph(const String& name);
