// LsgHTMLText.h - text functions over mini-HTML cell texts that need no canvas: the plain text of a
// cell, highlighting a search text inside marked-up text, and removing one tag's pairs. Layout,
// measuring and painting are PaintHTML's (LsgHTMLE.h).
#pragma once

#include "platform/rtl/System.h"

// "<BR>" and "<HR>" become CR LF, every other tag goes; text after a "<" without ">" stays; entities stay.
String HTMLToPlainText(const String& text);
// Wraps every occurrence of search in the visible text in <tag>...</tag>. When the visible text holds
// a stray "<" or ">", the result is that text escaped, without the original tags.
String HighlightInHTML(const String& html, const String& search, const String& tag, bool caseSensitive);
// Removes every "<tag>" and "</tag>" (any case), then turns "&lt;" and "&gt;" back into "<" and ">".
String RemoveHTMLTagPairs(const String& html, const String& tag);
