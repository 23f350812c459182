// WndQuickIni.h - the read-only reader of a skin's ini text: sections matched without regard to case, keys
// likewise, the first occurrence of a key deciding. The text comes as bytes or from a stream.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

class TStream;

class TQuickIni : public TObject {
    HX_CLASS(TQuickIni, TObject)
public:
    // Replaces the text with size bytes of data. Lines end at CR, LF or CR LF; a NUL ends the text. Blank
    // lines and comment lines (';' first) are dropped; the rest are kept trimmed.
    void LoadFromBuffer(const void* data, size_t size);
    // The same with the stream's bytes from its position to its end; a null stream changes nothing.
    void LoadFromStream(TStream* stream);

    // The value of key in section, trimmed; def when either is missing or the value is empty.
    String ReadString(const String& section, const String& key, const String& def) const;
    // As ReadString, read as an Integer: decimal, '$' or "0x" hexadecimal; def when empty or invalid.
    Integer ReadInteger(const String& section, const String& key, Integer def) const;
    // The section names without brackets, in file order and case.
    void ReadSections(std::vector<String>& list) const;
    // The line index of the first header "[section]" (any case), or -1.
    Integer SectionIndex(const String& section) const;

private:
    struct TSection {
        String Header;       // the trimmed header line, brackets included
        String LowerHeader;  // the same in lower case, as look-ups compare it
        Integer Line;
    };
    struct TLine {
        String Text;      // trimmed
        String LowerKey;  // the trimmed text before the first '=' in lower case; empty without '='
    };
    std::vector<TLine> FLines;
    std::vector<TSection> FSections;
};
