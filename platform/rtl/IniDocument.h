// IniDocument.h - the text of an ini file as its lines, with the lookups and edits of the profile-file
// rules: sections and keys match without case, the first match wins, blanks around "=" are trimmed and a
// value's surrounding quotes removed. Edits touch only the lines they concern, so every other byte
// (comments, blank lines, double-byte text) stays as it was. Files are the ini classes' business.
#pragma once

#include <utility>
#include <vector>

#include "platform/rtl/System.h"

class TIniDocument {
public:
    // Splits at CR, LF and CR LF.
    void SetText(const String& text);
    // Every line followed by CR LF.
    String Text() const;
    const std::vector<String>& Lines() const { return FLines; }
    void SetLines(std::vector<String> lines) { FLines = std::move(lines); }
    void Clear() { FLines.clear(); }

    // False when the section or the key is absent.
    bool Find(const String& section, const String& ident, String& value) const;
    // Replaces the key's line (keeping the key as written), adds the key at the end of its section, or
    // adds the section at the end of the text.
    void Write(const String& section, const String& ident, const String& value);
    // True when something was removed.
    bool DeleteKey(const String& section, const String& ident);
    bool EraseSection(const String& section);

    // Section names in text order (a repeated name too, as the system lists them); the keys of the first
    // section of a name, without comment lines.
    std::vector<String> SectionNames() const;
    std::vector<String> Keys(const String& section) const;

private:
    struct TSpan {
        size_t Header;  // the line of "[name]"
        size_t End;     // one past its last line
    };
    bool FindSection(const String& section, TSpan& span) const;
    // The line of the key inside the span, or npos.
    size_t FindKey(const TSpan& span, const String& ident) const;

    std::vector<String> FLines;
};
