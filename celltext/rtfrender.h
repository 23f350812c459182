// rtfrender.h - draws an RTF document into a rectangle of a device through the rich-edit library's
// windowless text services. The rich-text label uses it where the rich-edit window cannot render into a
// device (Wine 8 answers the format-range message without drawing). Parsing and layout are the library's,
// but for the simple one-line documents cells show (RtfRuns.h), which are drawn alike with GDI (RtfRunDraw.h)
// at a fraction of the cost.
#pragma once

#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

// Lays rtf out in rect (logical units of dc) and draws it on a transparent background, all of its text in
// textColor unless that is CLR_INVALID or the document is damaged; answers false when the text services are
// missing or refuse the document, or when it is one the library crashes on (RichTextCrashesLibrary,
// platform/ui/RichEdit.h) and the simple documents' reader does not take it either. A caller that has filled
// rect with one solid colour names it as background: the drawn rectangle may then be kept and copied when the
// same document is drawn again at that size over that colour, which gives the same pixels.
bool DrawRtfWindowless(HDC dc,
                       const RECT& rect,
                       const String& rtf,
                       bool wordWrap,
                       COLORREF textColor = CLR_INVALID,
                       COLORREF background = CLR_INVALID);
// The same through the text services always, where DrawRtfWindowless draws the simple documents (RtfRuns.h)
// with GDI.
bool DrawRtfThroughServices(HDC dc,
                            const RECT& rect,
                            const String& rtf,
                            bool wordWrap,
                            COLORREF textColor = CLR_INVALID,
                            COLORREF background = CLR_INVALID);
