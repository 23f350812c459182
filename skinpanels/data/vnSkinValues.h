// vnSkinValues.h - the value forms of a skin description (the ini text of a packed skin): rectangles,
// points, Booleans, font styles, alignments and string lists, their readers and writers, and the
// rectangle helpers the skin classes and the skinned controls share. Portable: the Win32 drawing that
// uses these values lives in skinpanels/controls.
#pragma once

#include "platform/rtl/Alignment.h"
#include "platform/rtl/System.h"

class TCustomIniFile;
class TStrings;

// Left, Top, Right, Bottom; Right and Bottom exclusive.
struct TvnRect {
    Integer Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TvnRect&) const = default;
};

struct TvnPoint {
    Integer X = 0, Y = 0;
    bool operator==(const TvnPoint&) const = default;
};

// A set of font styles, one bit per style in the order bold, italic, underline, strike-out (the class
// library's font style order, so the mask converts to a font's styles as it is).
using TvnFontStyles = Cardinal;
constexpr TvnFontStyles vnfsBold = 1, vnfsItalic = 2, vnfsUnderline = 4, vnfsStrikeOut = 8;

// --- rectangles and points
void ClearRect(TvnRect& rect);
// Width or height below 1.
bool IsEmptyRect(const TvnRect& rect);
inline Integer RectWidth(const TvnRect& rect) { return rect.Right - rect.Left; }
inline Integer RectHeight(const TvnRect& rect) { return rect.Bottom - rect.Top; }
TvnRect OffsetRect(const TvnRect& rect, Integer dx, Integer dy);
// True when either coordinate is zero.
bool IsNullPoint(const TvnPoint& point);
// Right and bottom edges included.
bool PointInRectInclusive(const TvnRect& rect, const TvnPoint& point);
// Both corners of inner lie in outer, whose right and bottom edges are excluded.
bool RectInRect(const TvnRect& inner, const TvnRect& outer);

// --- text forms
// The text is cut at each "," and each field reads as its digits, negative when a "-" comes before them
// ("x-5" reads as -5); the fields give Left, Top, Right, Bottom (X, Y), further fields are ignored. A
// missing field or one without digits reads as 0; a number beyond Integer raises EConvertError.
void StrToRect(const String& text, TvnRect& rect);
void StrToPoint(const String& text, TvnPoint& point);
String RectToStr(const TvnRect& rect);
String PointToStr(const TvnPoint& point);

// --- readers (a missing key reads as the form's default)
TvnRect ReadRect(TCustomIniFile* ini, const String& section, const String& key);
TvnPoint ReadPoint(TCustomIniFile* ini, const String& section, const String& key);
// True only for the integer 1.
bool ReadBoolean(TCustomIniFile* ini, const String& section, const String& key);
// "fsbold", "fsitalic", "fsunderline", "fsstrikeout" anywhere in the text, with case.
TvnFontStyles ReadFontStyles(TCustomIniFile* ini, const String& section, const String& key);
// Exactly "tacenter" or "taleftjustify"; any other text is right-justified.
TAlignment ReadAlignment(TCustomIniFile* ini, const String& section, const String& key);
// Appends the values of keys "0" .. count-1, count being the integer of key + "count".
void ReadStrings(TCustomIniFile* ini, const String& section, const String& key, TStrings* list);
// How many numbered entries a count key may announce in a section. A description is outside input: an
// entry can only have a value if it has a key, so a count beyond the section's keys is cut to them,
// which keeps a forged count from running billions of lookups.
Integer ReadListCount(TCustomIniFile* ini, const String& section, const String& countKey);

// --- writers
void WriteRect(TCustomIniFile* ini, const String& section, const String& key, const TvnRect& rect);
void WritePoint(TCustomIniFile* ini, const String& section, const String& key, const TvnPoint& point);
void WriteBoolean(TCustomIniFile* ini, const String& section, const String& key, bool value);
void WriteFontStyles(TCustomIniFile* ini, const String& section, const String& key, TvnFontStyles styles);
// "tacenter", "tarightjustify", or "taleftjustify".
void WriteAlignment(TCustomIniFile* ini, const String& section, const String& key, TAlignment alignment);
