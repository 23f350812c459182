// SortCompare.h - how two cell texts of a sort column compare: the sort formats, the automatic choice of a
// format from the cell contents, the text, number, date and time comparisons, and where blank cells go.
// Portable; formats that need the grid (custom and raw events, images, check boxes, wide texts) are
// compared by the grid (LxGridSort.cpp). Locale facts come from the format settings in force.
#pragma once

#include "platform/rtl/System.h"
#include "platform/rtl/TypInfo.h"

enum TSortDirection { sdAscending, sdDescending };
HX_ENUM_INFO(TSortDirection, sdAscending, sdDescending)

enum TSortStyle {
    ssAutomatic,
    ssAlphabetic,
    ssNumeric,
    ssDate,
    ssAlphaNoCase,
    ssAlphaCase,
    ssShortDateEU,
    ssShortDateUS,
    ssCustom,
    ssFinancial,
    ssAnsiAlphaCase,
    ssAnsiAlphaNoCase,
    ssRaw,
    ssHTML,
    ssImages,
    ssCheckBox,
    ssUnicode,
    ssDateTime,
    ssTime,
    ssAlphaNumeric,
    ssAlphaNumericNoCase
};
HX_ENUM_INFO(TSortStyle,
             ssAutomatic,
             ssAlphabetic,
             ssNumeric,
             ssDate,
             ssAlphaNoCase,
             ssAlphaCase,
             ssShortDateEU,
             ssShortDateUS,
             ssCustom,
             ssFinancial,
             ssAnsiAlphaCase,
             ssAnsiAlphaNoCase,
             ssRaw,
             ssHTML,
             ssImages,
             ssCheckBox,
             ssUnicode,
             ssDateTime,
             ssTime,
             ssAlphaNumeric,
             ssAlphaNumericNoCase)

// ssAutomatic from the first text (the second only confirms a date or time): check box, number, date,
// date and time, time, else text (case-blind with ignoreCase).
TSortStyle ResolveAutomaticStyle(const String& text1, const String& text2, bool isCheckBox, bool ignoreCase);
// The alpha-numeric styles become numeric when both texts are numbers, else the matching text style.
TSortStyle ResolveAlphaNumericStyle(TSortStyle style, const String& text1, const String& text2);
// Whether CompareSortTexts decides the style itself.
bool IsTextSortStyle(TSortStyle style);

// -1, 0 or 1 for a text style. Numeric styles strip the prefix, suffix (and for ssFinancial every
// thousand separator) from the texts in place, so a caller's blank test sees what was compared.
Integer CompareSortTexts(TSortStyle style, String& text1, String& text2, const String& prefix, const String& suffix);

// Blank cells to the chosen end whatever the direction (the descending sort negates the result).
// result stands when neither or both texts are blank.
Integer ApplyBlankPosition(Integer result, bool blank1, bool blank2, bool descending, bool blanksLast);

inline Integer SignOf(Integer value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }
