// RtfPlainText.h - the text a rich-text document shows, read without the rich-edit library: for a cell whose
// document the library cannot take, so that a copy, a drag, a hint or a saved file still carry its text.
#pragma once

#include "platform/rtl/System.h"

// The document's text in code page 936: paragraphs and line breaks as CR LF (none after the last text), tabs
// and table cells as TAB, \u characters and the character words (dashes, quotes, bullets) as they stand, bytes
// in the code page of their font's character set, else of \ansicpg, else 936 (a page not converted here reads
// as 936). Left out as the library leaves them out: the font, colour and style tables, the destinations it
// skips, pictures, \bin data and a \u's stand-ins. A character with no form in code page 936 becomes '?'.
String RtfPlainText(const String& rtf);
