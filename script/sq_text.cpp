// sq_text.cpp - case folding that skips double-byte characters, and the integer conversion.
#include "script/sq_text.h"

#include <cctype>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

namespace sq {

namespace {

template <class Fold>
String MapSingleBytes(const String& text, Fold fold) {
    String result = text;
    for (size_t i = 0; i < result.size(); ++i) {
        Byte b = Byte(result[i]);
        if (IsLeadByte(b) && i + 1 < result.size()) {
            ++i;  // the trail byte may look like a letter; it is part of a double-byte character
            continue;
        }
        result[i] = char(fold(b));
    }
    return result;
}

Byte FoldUpper(Byte b) { return b >= 'a' && b <= 'z' ? Byte(b - 32) : b; }

}  // namespace

String UpperCase(const String& text) { return MapSingleBytes(text, FoldUpper); }

String LowerCase(const String& text) {
    return MapSingleBytes(text, [](Byte b) { return b >= 'A' && b <= 'Z' ? Byte(b + 32) : b; });
}

int CompareText(const String& a, const String& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = int(FoldUpper(Byte(a[i]))) - int(FoldUpper(Byte(b[i])));
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

Integer StrToInt(const String& text) {
    String s = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == s.size()) throw EConvertError("'" + text + "' is not a valid integer value");
    Int64 value = 0;
    for (; i < s.size(); ++i) {
        int digit = std::isdigit(Byte(s[i])) ? s[i] - '0'
                    : base == 16 && std::isxdigit(Byte(s[i])) ? (FoldUpper(Byte(s[i])) - 'A' + 10)
                                                               : -1;
        if (digit < 0 || value > 0xFFFFFFFFLL) throw EConvertError("'" + text + "' is not a valid integer value");
        value = value * base + digit;
    }
    if (negative) value = -value;
    if (base == 10 ? (value > INT32_MAX || value < INT32_MIN) : value > 0xFFFFFFFFLL)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return Integer(uint32_t(value));
}

String Trim(const String& text) {
    size_t first = 0, last = text.size();
    while (first < last && Byte(text[first]) <= ' ') ++first;
    while (last > first && Byte(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

}  // namespace sq
