// IniDocument.cpp - line classification and the edits of TIniDocument. Names are compared with the
// double-byte-aware case folding, so a trail byte never matches an ASCII letter of another character.
#include "platform/rtl/IniDocument.h"

#include "platform/rtl/SysUtils.h"

namespace {

constexpr size_t npos = String::npos;

// "[name]" (the closing bracket may be missing); name trimmed.
bool SectionHeader(const String& line, String& name) {
    String text = Trim(line);
    if (text.empty() || text[0] != '[') return false;
    size_t close = text.find(']');
    name = Trim(text.substr(1, close == npos ? npos : close - 1));
    return true;
}

// "key=value"; both parts trimmed, one pair of surrounding quotes taken off the value. A comment line
// ("; ...") is an entry like any other for lookups, as the system's profile functions have it; only the
// listings leave it out.
bool Entry(const String& line, String& key, String* value) {
    String text = TrimLeft(line);
    if (text.empty() || text[0] == '[') return false;
    size_t equals = text.find('=');
    if (equals == npos) return false;
    key = TrimRight(text.substr(0, equals));
    if (!value) return true;
    *value = Trim(text.substr(equals + 1));
    size_t n = value->size();
    if (n >= 2 && ((*value)[0] == '"' || (*value)[0] == '\'') && (*value)[n - 1] == (*value)[0])
        *value = value->substr(1, n - 2);
    return true;
}

bool IsBlank(const String& line) { return Trim(line).empty(); }

}  // namespace

void TIniDocument::SetText(const String& text) {
    FLines.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find_first_of("\r\n", start);
        if (stop == npos) {
            FLines.push_back(text.substr(start));
            break;
        }
        FLines.push_back(text.substr(start, stop - start));
        start = stop + (text.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
    }
}

String TIniDocument::Text() const {
    String text;
    for (const String& line : FLines)
        text += line + "\r\n";
    return text;
}

bool TIniDocument::FindSection(const String& section, TSpan& span) const {
    String name;
    size_t header = npos;
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (!SectionHeader(FLines[i], name)) continue;
        if (header != npos) {
            span = {header, i};
            return true;
        }
        if (AnsiSameText(name, Trim(section))) header = i;
    }
    span = {header, FLines.size()};
    return header != npos;
}

size_t TIniDocument::FindKey(const TSpan& span, const String& ident) const {
    String key;
    String wanted = Trim(ident);
    for (size_t i = span.Header + 1; i < span.End; ++i)
        if (Entry(FLines[i], key, nullptr) && AnsiSameText(key, wanted)) return i;
    return npos;
}

bool TIniDocument::Find(const String& section, const String& ident, String& value) const {
    TSpan span;
    if (!FindSection(section, span)) return false;
    size_t line = FindKey(span, ident);
    String key;
    return line != npos && Entry(FLines[line], key, &value);
}

void TIniDocument::Write(const String& section, const String& ident, const String& value) {
    TSpan span;
    if (!FindSection(section, span)) {
        FLines.push_back("[" + section + "]");
        FLines.push_back(ident + "=" + value);
        return;
    }
    size_t line = FindKey(span, ident);
    String key;
    if (line != npos) {
        Entry(FLines[line], key, nullptr);
        FLines[line] = key + "=" + value;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays there.
    size_t at = span.End;
    while (at > span.Header + 1 && IsBlank(FLines[at - 1]))
        --at;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), ident + "=" + value);
}

bool TIniDocument::DeleteKey(const String& section, const String& ident) {
    TSpan span;
    if (!FindSection(section, span)) return false;
    size_t line = FindKey(span, ident);
    if (line == npos) return false;
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(line));
    return true;
}

bool TIniDocument::EraseSection(const String& section) {
    TSpan span;
    if (!FindSection(section, span)) return false;
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(span.Header),
                 FLines.begin() + static_cast<std::ptrdiff_t>(span.End));
    return true;
}

std::vector<String> TIniDocument::SectionNames() const {
    std::vector<String> names;
    String name;
    for (const String& line : FLines)
        if (SectionHeader(line, name)) names.push_back(name);
    return names;
}

std::vector<String> TIniDocument::Keys(const String& section) const {
    std::vector<String> keys;
    TSpan span;
    if (!FindSection(section, span)) return keys;
    String key;
    for (size_t i = span.Header + 1; i < span.End; ++i)
        if (Entry(FLines[i], key, nullptr) && key[0] != ';') keys.push_back(key);
    return keys;
}
