// Any bytes as a skin's ini text: every section looked up by the name the reader lists, and every key of
// the text read there as text and as an integer. Nothing crashes, hangs or leaks.
#include <algorithm>

#include "skin/archive/WndQuickIni.h"

namespace {

// What stands before the "=" of each line of the text.
std::vector<String> KeysOf(const String& text) {
    std::vector<String> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == String::npos) end = text.size();
        const String line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != String::npos) keys.push_back(line.substr(0, equals));
        start = end + 1;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQuickIni ini;
    ini.LoadFromBuffer(data, size);
    std::vector<String> sections;
    ini.ReadSections(sections);
    std::vector<String> keys = KeysOf(String(reinterpret_cast<const char*>(data), size));
    // Every pair of a long text would only cost time.
    sections.resize(std::min<size_t>(sections.size(), 16));
    keys.resize(std::min<size_t>(keys.size(), 16));
    for (const String& section : sections) {
        ini.SectionIndex(section);
        for (const String& key : keys) {
            ini.ReadString(section, key, "");
            ini.ReadInteger(section, key, -1);
        }
    }
    return 0;
}
