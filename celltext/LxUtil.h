// LxUtil.h - the small text routines of the grid library: cell text kinds, number texts with the
// locale's separators, line-break encodings, dates, "R<row>C<col>" references, URL tests, wide text
// stored inside 8-bit cell texts and a few integer helpers. Stateless; the locale is read from the
// format settings in force at every call. The filter-condition matcher lives in LxFilter.h.
#pragma once

#include "platform/rtl/System.h"

// Cell text kinds of CellTextKind.
enum TCellTextKind : Integer { ctkPlain = 0, ctkHTML = 1, ctkRichText = 2, ctkFormula = 3, ctkWideText = 5 };
// Number text kinds of NumberTextKind.
enum TNumberTextKind : Integer { ntkInteger = 0, ntkFloat = 1, ntkNotNumber = 2, ntkScientific = 5 };

// Marks a cell text that holds UTF-16 code units, two bytes each, high byte first.
inline const String kWideTextMarker = "|\\";

Integer CellTextKind(const String& text, bool htmlEnabled);
Integer NumberTextKind(const String& text);
// A number text in plain form: "(1,234.50)" gives "-1234.50", "12 kg" gives "12".
String NormalizeNumberText(const String& text);

bool IsDigitChar(Char c);
bool IsMinusOrDigit(Char c);
bool IsNumberChar(Char c);  // digit, "E", "e" or a locale separator
bool IsSignedNumberChar(Char c);
bool IsFloatChar(Char c);

// Equal limits leave the value alone; a limit of 0 or less is no limit; high wins over low.
Integer ClampToLimits(Integer value, Integer low, Integer high);
Integer MaxInt2(Integer a, Integer b);
Integer MinInt2(Integer a, Integer b);
// The rectangle's edges count as inside.
bool CellInGridRect(Integer left, Integer top, Integer right, Integer bottom, Integer col, Integer row);
bool ParseRCReference(const String& text, Integer& col, Integer& row);
// A non-empty run of decimal digits that fits an Integer; shared with the filter matcher.
bool TryDecimalText(const String& text, Integer& value);

bool IsURLText(const String& text);
void StripURLScheme(String& text);
// Escapes "<" and ">" and wraps the link that starts at the marker (upper-case) in an anchor.
bool HighlightText(String& text, const String& marker);

// Positions are 1-based; 0 means not found.
Integer PosUpper(const String& upperPattern, const String& text);
Integer PosOut(const String& pattern, const String& text, Integer& pos);
Integer FindCharPos(Char c, const String& text, Integer& pos);
Integer CharIndex(Char c, const String& text);
String SplitHead(String& text, const String& delimiter);
// The quote that closes a field in which doubled quotes stand for one.
Integer FindCharUnquoted(Char c, const String& text);
Integer CountCharUnquoted(Char c, const String& text);
Integer CountChar(Char c, const String& text);
String ExpandNewlineEscapes(const String& text);
void FillWithChar(String& text, Char c);
void OemToAnsiText(String& text);
String UndoubleChar(Char c, const String& text);

// In-cell clipboard form: CR LF <-> byte 11, the whole text in double quotes.
void LinesToCellText(String& text);
void CellBreaksToLines(String& text);
void TildesToLines(String& text);
// Storage form: CR <-> 9, LF <-> 8, 0 <-> 1.
String EncodeLineBreaks(const String& text);
String DecodeLineBreaks(const String& text, bool allLines);
String CutFirstLine(String& text, bool keepRest);
Integer LineCountOf(const String& text, bool multiLine);
String CRToLF(const String& text);
String ProperCaseText(const String& text);

// "m/d/y" and "d/m/y" with "/", "." or "-"; one- and two-digit years fall into 1926-2025, longer
// years are taken as written. 0 for a text that is no date; EConvertError for an impossible one.
TDateTime ParseDateMDY(const String& text);
TDateTime ParseDateDMY(const String& text);
// Continues a date series: by days, by whole months or years (day clamped to the month's length),
// else by step.
TDateTime ShiftDate(Integer years, Integer months, Integer days, TDateTime step, TDateTime date);
bool HasTwoDateSeparators(const String& text);

String EncodeWideCellText(const WideString& text);
WideString DecodeWideCellText(const String& text);
Integer WidePos(const WideString& pattern, const WideString& text);
