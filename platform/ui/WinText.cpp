// WinText.cpp - conversion between code-page-936 text and the W functions' UTF-16, and the user locale's
// comparison and case mapping.
#include "platform/ui/WinText.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Win32.h"

std::wstring ToWin(const String& text) {
    WideString wide = AnsiToWide(text);
    return std::wstring(wide.begin(), wide.end());
}

String FromWin(const wchar_t* text) { return text ? FromWin(text, wcslen(text)) : String(); }

String FromWin(const wchar_t* text, size_t length) {
    return WideToAnsi(WideString(reinterpret_cast<const char16_t*>(text), length));
}

namespace {

bool IsAsciiAlphanumeric(const String& s) {
    return std::all_of(s.begin(), s.end(), [](Char c) { return Byte(c) < 0x80 && std::isalnum(Byte(c)); });
}

// The user's languages whose sorting orders Latin letters plainly, a to z: others join letters (Danish
// "aa", Czech "ch") or place them elsewhere (Lithuanian "y", Estonian "z").
bool LatinSortsPlainly() {
    switch (PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID()))) {
        case LANG_CHINESE:
        case LANG_ENGLISH:
        case LANG_JAPANESE:
        case LANG_KOREAN:
            return true;
        default:
            return false;
    }
}

// In those languages letters and digits alone, case ignored, sort as their lower-case bytes do (digits
// before letters, a prefix first). Names and identifiers are such: string lists and ini files compare
// thousands of them at start, which need no round trip through UTF-16 and the system. Anything else
// (punctuation, which the locale weighs differently or ignores, or other scripts) goes to the system.
Integer CompareAsciiAlphanumericText(const String& s1, const String& s2) {
    const size_t common = std::min(s1.size(), s2.size());
    for (size_t i = 0; i < common; ++i) {
        const int c1 = std::tolower(Byte(s1[i])), c2 = std::tolower(Byte(s2[i]));
        if (c1 != c2) return c1 < c2 ? -1 : 1;
    }
    return s1.size() == s2.size() ? 0 : (s1.size() < s2.size() ? -1 : 1);
}

}  // namespace

Integer LocaleCompare(const String& s1, const String& s2, bool ignoreCase) {
    static const bool latinSortsPlainly = LatinSortsPlainly();
    if (ignoreCase && latinSortsPlainly && IsAsciiAlphanumeric(s1) && IsAsciiAlphanumeric(s2))
        return CompareAsciiAlphanumericText(s1, s2);
    std::wstring w1 = ToWin(s1), w2 = ToWin(s2);
    int result = CompareStringW(LOCALE_USER_DEFAULT, ignoreCase ? NORM_IGNORECASE : 0, w1.data(), int(w1.size()),
                                w2.data(), int(w2.size()));
    // CompareStringW answers 1, 2 or 3 for less, equal and greater, and 0 when it cannot compare: then
    // order by bytes rather than call unequal texts equal.
    if (result == 0) return s1.compare(s2) < 0 ? -1 : (s1 == s2 ? 0 : 1);
    return result - CSTR_EQUAL;
}

String LocaleChangeCase(const String& s, bool upper) {
    // Names and identifiers are ASCII, whose case every locale maps as ASCII does: a form's creation
    // changes the case of thousands of them, so they need no round trip through UTF-16 and the system.
    if (std::all_of(s.begin(), s.end(), [](Char c) { return Byte(c) < 0x80; }))
        return upper ? UpperCase(s) : LowerCase(s);
    std::wstring wide = ToWin(s);
    if (wide.empty()) return String();
    DWORD flags = upper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE;
    int length = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.data(), int(wide.size()), nullptr, 0);
    std::wstring mapped(size_t(length), L'\0');
    LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.data(), int(wide.size()), mapped.data(), length);
    return FromWin(mapped.data(), mapped.size());
}
