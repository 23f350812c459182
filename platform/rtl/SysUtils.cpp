// SysUtils.cpp - string routines over code-page-936 bytes; the double-byte boundaries come from
// CodePage.h.
#include "platform/rtl/SysUtils.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"

namespace {

const TAnsiTextHooks* gAnsiHooks = nullptr;

Char AsciiUpper(Char c) { return (c >= 'a' && c <= 'z') ? Char(c - 'a' + 'A') : c; }
Char AsciiLower(Char c) { return (c >= 'A' && c <= 'Z') ? Char(c - 'A' + 'a') : c; }

// ASCII folding that copies each double-byte character whole.
String FoldDbcs(const String& s, Char (*fold)(Char)) {
    String result = s;
    for (size_t i = 0; i < result.size(); ++i) {
        if (IsLeadByte(Byte(result[i])) && i + 1 < result.size()) {
            ++i;
            continue;
        }
        result[i] = fold(result[i]);
    }
    return result;
}

Integer Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

Integer CompareBytes(const String& s1, const String& s2, Char (*fold)(Char)) {
    const size_t n = std::min(s1.size(), s2.size());
    for (size_t i = 0; i < n; ++i) {
        const int a = Byte(fold(s1[i]));
        const int b = Byte(fold(s2[i]));
        if (a != b) return a - b;
    }
    return Integer(s1.size()) - Integer(s2.size());
}

Char Same(Char c) { return c; }

// The first match of pattern in text at or after from that starts on a character boundary.
size_t FindOnBoundary(const String& text, const String& pattern, size_t from) {
    for (size_t i = from; i + pattern.size() <= text.size();) {
        if (text.compare(i, pattern.size(), pattern) == 0) return i;
        i += (IsLeadByte(Byte(text[i])) && i + 1 < text.size()) ? 2 : 1;
    }
    return String::npos;
}

bool IsBlank(Char c) { return Byte(c) <= ' '; }

}  // namespace

String Copy(const String& s, Integer index, Integer count) {
    const Integer start = std::max(index, 1) - 1;
    if (count <= 0 || start >= Integer(s.size())) return String();
    return s.substr(size_t(start), size_t(count));
}

Integer Pos(const String& substr, const String& s) {
    if (substr.empty()) return 0;
    const size_t at = s.find(substr);
    return at == String::npos ? 0 : Integer(at) + 1;
}

void Insert(const String& source, String& s, Integer index) {
    const Integer at = std::clamp(index, 1, Integer(s.size()) + 1) - 1;
    s.insert(size_t(at), source);
}

void Delete(String& s, Integer index, Integer count) {
    if (index < 1 || index > Integer(s.size()) || count <= 0) return;
    s.erase(size_t(index - 1), size_t(count));
}

String StringOfChar(Char ch, Integer count) { return count > 0 ? String(size_t(count), ch) : String(); }

String Trim(const String& s) { return TrimLeft(TrimRight(s)); }

String TrimLeft(const String& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
    return String(first, s.end());
}

String TrimRight(const String& s) {
    const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlank);
    return String(s.begin(), last.base());
}

String UpperCase(const String& s) {
    String result = s;
    std::transform(result.begin(), result.end(), result.begin(), AsciiUpper);
    return result;
}

String LowerCase(const String& s) {
    String result = s;
    std::transform(result.begin(), result.end(), result.begin(), AsciiLower);
    return result;
}

Integer CompareStr(const String& s1, const String& s2) { return CompareBytes(s1, s2, Same); }

Integer CompareText(const String& s1, const String& s2) { return CompareBytes(s1, s2, AsciiUpper); }

bool SameText(const String& s1, const String& s2) { return CompareText(s1, s2) == 0; }

String AnsiUpperCase(const String& s) {
    if (gAnsiHooks) return gAnsiHooks->ChangeCase(s, true);
    return FoldDbcs(s, AsciiUpper);
}

String AnsiLowerCase(const String& s) {
    if (gAnsiHooks) return gAnsiHooks->ChangeCase(s, false);
    return FoldDbcs(s, AsciiLower);
}

Integer AnsiCompareStr(const String& s1, const String& s2) {
    if (gAnsiHooks) return gAnsiHooks->Compare(s1, s2, false);
    return Sign(CompareStr(s1, s2));
}

Integer AnsiCompareText(const String& s1, const String& s2) {
    if (gAnsiHooks) return gAnsiHooks->Compare(s1, s2, true);
    return Sign(CompareStr(FoldDbcs(s1, AsciiUpper), FoldDbcs(s2, AsciiUpper)));
}

bool AnsiSameText(const String& s1, const String& s2) { return AnsiCompareText(s1, s2) == 0; }

void SetAnsiTextHooks(const TAnsiTextHooks* hooks) { gAnsiHooks = hooks; }

String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags) {
    if (oldPattern.empty()) return s;
    // The portable folding keeps byte lengths, so positions in the folded text are positions in s.
    const bool ignoreCase = (flags & rfIgnoreCase) != 0;
    const String text = ignoreCase ? FoldDbcs(s, AsciiUpper) : s;
    const String pattern = ignoreCase ? FoldDbcs(oldPattern, AsciiUpper) : oldPattern;
    String result;
    size_t from = 0;
    for (size_t at = FindOnBoundary(text, pattern, 0); at != String::npos; at = FindOnBoundary(text, pattern, from)) {
        result.append(s, from, at - from).append(newPattern);
        from = at + pattern.size();
        if (!(flags & rfReplaceAll)) break;
    }
    return result.append(s, from, String::npos);
}

String QuotedStr(const String& s) {
    String result = "'";
    for (Char c : s) {
        result += c;
        if (c == '\'') result += c;
    }
    return result + "'";
}

String AnsiExtractQuotedStr(const char*& src, Char quote) {
    if (src == nullptr || *src != quote) return String();
    String result;
    const char* p = src + 1;
    while (*p != '\0') {
        if (IsLeadByte(Byte(*p)) && p[1] != '\0') {
            result.append(p, 2);
            p += 2;
        } else if (*p == quote && p[1] == quote) {
            result += quote;
            p += 2;
        } else if (*p == quote) {
            ++p;
            break;
        } else {
            result += *p++;
        }
    }
    src = p;
    return result;
}

namespace {

String Hex(UInt64 value, Integer digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    String result;
    do {
        result.insert(result.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    if (Integer(result.size()) < digits) result.insert(0, size_t(digits) - result.size(), '0');
    return result;
}

}  // namespace

String IntToHex(Integer value, Integer digits) { return Hex(UInt64(Cardinal(value)), digits); }

String IntToHex(Int64 value, Integer digits) { return Hex(UInt64(value), digits); }

String AdjustLineBreaks(const String& s) {
    String result;
    result.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const Char c = s[i];
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        result += "\r\n";
        const Char partner = (c == '\r') ? '\n' : '\r';
        if (i + 1 < s.size() && s[i + 1] == partner) ++i;
    }
    return result;
}

bool IsValidIdent(const String& ident) {
    auto isAlpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (ident.empty() || !isAlpha(ident[0])) return false;
    return std::all_of(ident.begin(), ident.end(), [&](char c) { return isAlpha(c) || (c >= '0' && c <= '9'); });
}
