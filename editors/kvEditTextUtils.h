// kvEditTextUtils.h - the editors' own text layout on a device context, for what DrawText cannot give:
// justified rows, rows spread over the height, a selection painted inside several lines, an end ellipsis
// after a cut, and the row geometry itself. Three steps: lay the text out into rows (MakeTextRowsForDC),
// place them in the rectangle (PlaceTextRows), draw them (DrawTextRows). Text is code page 936; rows,
// lengths and selections count bytes, and a double-byte character is never split.
#pragma once

#include <vector>

#include "editors/kvGraphics.h"

// Text-output flags.
enum : Cardinal {
    kvtoAlignMask = 0x0007,  // 0 left, 1 centre, 2 right, 3 justify (not paragraph ends), 4 justify every row
    kvtoCenterX = 1,
    kvtoRight = 2,
    kvtoJustify = 3,
    kvtoJustifyAll = 4,
    kvtoVertMask = 0x0030,  // 0 top, 1 centre, 2 bottom, 3 rows spread over the height (shifted by 4)
    kvtoCenterY = 0x0010,
    kvtoBottom = 0x0020,
    kvtoSpreadY = 0x0030,
    kvtoNoLeftOverflow = 0x0040,
    kvtoNoTopOverflow = 0x0080,
    kvtoWordBreak = 0x0100,
    kvtoSingleLine = 0x0200,
    kvtoExpandTabs = 0x0400,
    kvtoEndEllipsis = 0x0800,
    kvtoExternalLeading = 0x2000,
    kvtoWholeRows = 0x4000,  // top alignment: the last row is the last that fits whole; no ellipsis cut
    kvtoNoClip = 0x8000,
    kvtoBreakInsideWords = 0x20000,  // a word alone wider than the rectangle is broken
    kvtoMeasuring = 0x100000         // a single line is one row; rows are limited by count, not height
};

struct TkvTextLayoutParams {
    Integer FontHeight = 0;
    Integer ExternalLeading = 0;
    Integer RowHeight = 0;  // PlaceTextRows may enlarge it to spread the rows
    Integer EllipsisWidth = 0;
    Char BreakChar = ' ';
    Byte HorzAlign = 0;
    Byte VertAlign = 0;
    Cardinal Flags = 0;
    bool BreakInsideWords = false;  // the flag, or a Far-East system locale
    Integer MaxCharWidth = 0;

    bool Has(Cardinal flag) const { return (Flags & flag) != 0; }
};

struct TkvTextRow {
    const Char* Text = nullptr;  // inside the caller's text
    Integer TextLength = 0;
    Integer Width = 0, Height = 0;
    Integer BreakCount = 0;  // break characters and tabs inside the row
    Integer X = 0, Y = 0;    // set by PlaceTextRows
    Integer StartOffset = 0;
};
using TkvTextRows = std::vector<TkvTextRow>;

void MakeTextParamsForDC(HDC dc, Cardinal flags, TkvTextLayoutParams& params);
void MakeTextParams(TkvCanvas* canvas, Cardinal flags, TkvTextLayoutParams& params);
// Lays text out into rows; false when the text was cut by maxRowCount (0: no limit).
bool MakeTextRowsForDC(HDC dc, const String& text, const TRect& r, const TkvTextLayoutParams& params,
                       TkvTextRows& rows, Integer maxRowCount = 0);
bool MakeTextRows(TkvCanvas* canvas, const String& text, const TRect& r, Integer maxRowCount, TkvTextRows& rows,
                  TkvTextLayoutParams& params);
void PlaceTextRows(HDC dc, const TRect& r, TkvTextLayoutParams& params, TkvTextRows& rows);
// selStart and selLength count bytes from the start of the text.
void DrawTextRows(HDC dc, const TRect& r, const TkvTextLayoutParams& params, const TkvTextRows& rows,
                  Integer selStart = 0, Integer selLength = 0, TColor selBackgroundColor = clHighlight,
                  TColor selTextColor = clHighlightText, bool textWasCut = false);
Integer GetTextRowsMaxWidth(const TkvTextRows& rows, Integer count);
TRect NarrowRect(const TRect& r, Integer leftMargin, Integer rightMargin);
TSize MeasureTextPart(HDC dc, const Char* text, Integer length, bool tabbed);
// Copies the clip region (0 when there is none) and intersects it with r; RestoreSavedClip puts it back.
HRGN SaveClipAndIntersect(HDC dc, const TRect& r);
void RestoreSavedClip(HDC dc, HRGN& region);

void StartKvEditTextUtils();
void FinishKvEditTextUtils();
