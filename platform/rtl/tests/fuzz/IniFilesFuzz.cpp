// Any bytes as a settings file (the program's SystemFile.ini among them) read through the typed readers:
// every key of every section as text, integer, Boolean, number, date, time and bytes, and the program's
// own keys. A value that does not read gives the default; nothing raises, crashes or leaks.
#include <cstdlib>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

constexpr Integer kDefault = -77;

void ReadEveryType(TCustomIniFile& ini, const String& section, const String& key) {
    ini.ReadString(section, key, "");
    ini.ReadInteger(section, key, kDefault);
    ini.ReadBool(section, key, true);
    ini.ReadFloat(section, key, 0.5);
    ini.ReadDate(section, key, 1);
    ini.ReadTime(section, key, 0.25);
    ini.ReadDateTime(section, key, 2);
    TMemoryStream bytes;
    const Integer count = ini.ReadBinaryStream(section, key, &bytes);
    if (count < 0 || count > bytes.Size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStringList lines;
    lines.SetText(String(reinterpret_cast<const char*>(data), size));
    TMemIniFile ini("");
    ini.SetStrings(&lines);
    TStringList sections, keys, values;
    ini.ReadSections(&sections);
    for (Integer s = 0; s < sections.Count(); ++s) {
        const String section = sections.Strings(s);
        ini.ReadSection(section, &keys);
        ini.ReadSectionValues(section, &values);
        for (Integer k = 0; k < keys.Count(); ++k)
            ReadEveryType(ini, section, keys.Strings(k));
    }
    for (const char* key : {"strTestUser", "strTestAdd", "strDevice"})
        ini.ReadString("RestParam", key, "");
    for (const char* key : {"giCommPort", "giBaudRate"})
        ini.ReadInteger("Communication", key, 3);
    return 0;
}
