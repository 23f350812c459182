// SkinText.cpp - lower-casing, trimming and integer parsing for the skin readers.
#include "skin/archive/SkinText.h"

#include "platform/rtl/CodePage.h"

namespace skintext {

String AnsiLowerCase(const String& text) {
    String result = text;
    for (size_t i = 0; i < result.size(); ++i) {
        Byte b = Byte(result[i]);
        if (IsLeadByte(b)) {
            ++i;
            continue;
        }
        if (b >= 'A' && b <= 'Z') result[i] = char(b + ('a' - 'A'));
    }
    return result;
}

String Trim(const String& text) {
    size_t first = 0, last = text.size();
    while (first < last && Byte(text[first]) <= ' ')
        ++first;
    while (last > first && Byte(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

}  // namespace

Integer StrToIntDef(const String& text, Integer def) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size()) return def;
    // Hexadecimal spans the full 32 bits (so $FFFFFFFF is -1); decimal must fit an Integer.
    const UInt64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    UInt64 value = 0;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i]);
        if (digit >= base) return def;
        value = value * base + digit;
        if (value > limit) return def;
    }
    UInt64 signedValue = negative ? 0 - value : value;
    return Integer(uint32_t(signedValue));
}

}  // namespace skintext
