// SortCompare.cpp - the sort formats' text comparisons.
#include "grid/data/SortCompare.h"

#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool IsNumberText(const String& text) {
    const Integer kind = NumberTextKind(text);
    return kind == ntkInteger || kind == ntkFloat || kind == ntkScientific;
}

// A separator at 1-based position 2 or 3, not last, with digits on both sides.
bool SeparatorBetweenDigits(const String& text, Char separator) {
    const size_t at = text.find(separator);
    if (at == String::npos || at < 1 || at > 2 || at + 1 >= text.size()) return false;
    return IsDigitChar(text[at - 1]) && IsDigitChar(text[at + 1]);
}

bool Contains(const String& text, Char c) { return text.find(c) != String::npos; }

void RemoveFirst(String& text, const String& part) {
    if (part.empty()) return;
    const size_t at = text.find(part);
    if (at != String::npos) text.erase(at, part.size());
}

bool ToNumber(String text, TSortStyle style, double& value) {
    const TFormatSettings& fs = FormatSettings();
    if (style == ssFinancial)
        for (size_t at; (at = text.find(fs.ThousandSeparator)) != String::npos;) text.erase(at, 1);
    if (fs.DecimalSeparator != '.') {
        const size_t at = text.find(fs.DecimalSeparator);
        if (at != String::npos) text[at] = '.';
    }
    Integer code = 0;
    Val(text, value, code);
    return code == 0 && !text.empty();
}

Integer CompareNumbers(TSortStyle style, String& text1, String& text2, const String& prefix, const String& suffix) {
    for (String* text : {&text1, &text2}) {
        RemoveFirst(*text, prefix);
        RemoveFirst(*text, suffix);
    }
    double value1 = 0, value2 = 0;
    const bool ok1 = ToNumber(text1, style, value1), ok2 = ToNumber(text2, style, value2);
    if (!ok1 && !ok2) return 0;
    if (!ok1) value1 = 0;
    if (!ok2) value2 = 0;
    return value1 < value2 ? -1 : value1 > value2 ? 1 : 0;
}

template <class Parse>
Integer CompareValues(const String& text1, const String& text2, Parse parse) {
    auto value = [&](const String& text) -> TDateTime {
        try {
            return parse(text);
        } catch (const Exception&) {
            return 0;
        }
    };
    const TDateTime a = value(text1), b = value(text2);
    return a < b ? -1 : a > b ? 1 : 0;
}

TDateTime LocaleDateTime(const String& text) {
    TDateTime value = 0;
    return TryStrToDateTime(text, value) ? value : 0;
}

TDateTime LocaleTime(const String& text) {
    TDateTime value = 0;
    return TryStrToTime(text, value) ? value : 0;
}

}  // namespace

TSortStyle ResolveAutomaticStyle(const String& text1, const String& text2, bool isCheckBox, bool ignoreCase) {
    if (isCheckBox) return ssCheckBox;
    if (IsNumberText(text1)) return ssNumeric;
    const TFormatSettings& fs = FormatSettings();
    if (SeparatorBetweenDigits(text1, fs.DateSeparator)) {
        if (Contains(text2, fs.DateSeparator)) return Contains(text1, fs.TimeSeparator) ? ssDateTime : ssDate;
    } else if (SeparatorBetweenDigits(text1, fs.TimeSeparator) && Contains(text2, fs.TimeSeparator)) {
        return ssTime;
    }
    return ignoreCase ? ssAlphaNoCase : ssAlphabetic;
}

TSortStyle ResolveAlphaNumericStyle(TSortStyle style, const String& text1, const String& text2) {
    if (style != ssAlphaNumeric && style != ssAlphaNumericNoCase) return style;
    if (IsNumberText(text1) && IsNumberText(text2)) return ssNumeric;
    return style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
}

bool IsTextSortStyle(TSortStyle style) {
    switch (style) {
        case ssAlphabetic:
        case ssAlphaCase:
        case ssAlphaNoCase:
        case ssNumeric:
        case ssFinancial:
        case ssDate:
        case ssDateTime:
        case ssShortDateEU:
        case ssShortDateUS:
        case ssTime:
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssHTML:
            return true;
        default:
            return false;
    }
}

Integer CompareSortTexts(TSortStyle style, String& text1, String& text2, const String& prefix, const String& suffix) {
    switch (style) {
        case ssAlphabetic:
        case ssAlphaCase:
            return SignOf(CompareStr(text1, text2));
        case ssAlphaNoCase: {
            const Integer blind = SignOf(CompareStr(UpperCase(text1), UpperCase(text2)));
            return blind != 0 ? blind : SignOf(CompareStr(text1, text2));
        }
        case ssNumeric:
        case ssFinancial:
            return CompareNumbers(style, text1, text2, prefix, suffix);
        case ssDate:
        case ssDateTime:
            return CompareValues(text1, text2, LocaleDateTime);
        case ssShortDateEU:
            return CompareValues(text1, text2, ParseDateDMY);
        case ssShortDateUS:
            return CompareValues(text1, text2, ParseDateMDY);
        case ssTime:
            return CompareValues(text1, text2, LocaleTime);
        case ssAnsiAlphaCase:
            return SignOf(AnsiCompareStr(text1, text2));
        case ssAnsiAlphaNoCase:
            return SignOf(AnsiCompareText(text1, text2));
        case ssHTML:
            return SignOf(CompareStr(HTMLToPlainText(text1), HTMLToPlainText(text2)));
        default:
            return 0;
    }
}

Integer ApplyBlankPosition(Integer result, bool blank1, bool blank2, bool descending, bool blanksLast) {
    if (blank1 == blank2) return result;
    Integer toEnd = blank1 ? -1 : 1;  // blanks first, ascending
    if (blanksLast) toEnd = -toEnd;
    return descending ? -toEnd : toEnd;
}
