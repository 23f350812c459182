// Any byte string reads as ini text without a fault: every listed key is found again, a written value
// reads back, and the text the document writes reads back as the same lines.
#include <cstdlib>

#include "platform/rtl/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TIniDocument document;
    document.SetText(String(reinterpret_cast<const char*>(data), size));
    String value;
    for (const String& section : document.SectionNames())
        for (const String& key : document.Keys(section))
            if (!document.Find(section, key, value)) std::abort();

    TIniDocument again;
    again.SetText(document.Text());
    if (again.Lines() != document.Lines()) std::abort();

    document.Write("Fuzz", "Key", "Value");
    if (!document.Find("fuzz", "KEY", value) || value != "Value") std::abort();
    document.EraseSection("Fuzz");
    return 0;
}
