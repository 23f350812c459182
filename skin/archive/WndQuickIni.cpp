// WndQuickIni.cpp - line splitting and the section and key look-ups of the skin ini reader.
#include "skin/archive/WndQuickIni.h"

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TQuickIni)

namespace {

bool IsSectionLine(const String& line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

}  // namespace

void TQuickIni::LoadFromBuffer(const void* data, size_t size) {
    FLines.clear();
    FSections.clear();
    const char* p = static_cast<const char*>(data);
    const char* end = p + size;
    while (p < end && *p != '\0') {
        const char* start = p;
        while (p < end && *p != '\r' && *p != '\n' && *p != '\0')
            ++p;
        String line = Trim(String(start, size_t(p - start)));
        if (p < end && *p == '\r') ++p;
        if (p < end && *p == '\n') ++p;
        if (line.empty() || line.front() == ';') continue;
        if (IsSectionLine(line)) FSections.push_back({line, AnsiLowerCase(line), Integer(FLines.size())});
        const size_t equals = line.find('=');
        String lowerKey = equals == String::npos ? String() : AnsiLowerCase(Trim(line.substr(0, equals)));
        FLines.push_back({std::move(line), std::move(lowerKey)});
    }
}

void TQuickIni::LoadFromStream(TStream* stream) {
    if (!stream) return;
    // Read until the stream runs dry rather than trusting Size, which not every stream knows.
    String text;
    char chunk[4096];
    for (Integer count; (count = stream->Read(chunk, Integer(sizeof(chunk)))) > 0;)
        text.append(chunk, size_t(count));
    LoadFromBuffer(text.data(), text.size());
}

Integer TQuickIni::SectionIndex(const String& section) const {
    String header = AnsiLowerCase("[" + section + "]");
    for (const TSection& s : FSections) {
        if (s.LowerHeader == header) return s.Line;
    }
    return -1;
}

String TQuickIni::ReadString(const String& section, const String& key, const String& def) const {
    String lowerKey = AnsiLowerCase(key);
    Integer header = SectionIndex(section);
    if (lowerKey.empty() || header < 0) return def;
    for (size_t i = size_t(header) + 1; i < FLines.size() && !IsSectionLine(FLines[i].Text); ++i) {
        const TLine& line = FLines[i];
        if (line.LowerKey != lowerKey) continue;  // a line without '=' has no key, and the key is not empty
        String value = Trim(line.Text.substr(line.Text.find('=') + 1));
        return value.empty() ? def : value;
    }
    return def;
}

Integer TQuickIni::ReadInteger(const String& section, const String& key, Integer def) const {
    String text = ReadString(section, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
    return StrToIntDef(text, def);
}

void TQuickIni::ReadSections(std::vector<String>& list) const {
    list.clear();
    for (const TSection& s : FSections)
        list.push_back(Trim(s.Header.substr(1, s.Header.size() - 2)));
}
