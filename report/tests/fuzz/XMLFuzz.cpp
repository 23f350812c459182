// Random bytes through the report engine's XML reader, whole and partial, then written again and every
// unloaded item read back: no crash, no hang; malformed input fails as "Invalid file format" only.
#include <cstddef>
#include <cstdint>

#include "report/pgdXML.h"

namespace {

void LoadUnloaded(TpgdXMLDocument& document, TpgdXMLItem* item) {
    if (item->Unloadable && !item->Loaded) document.LoadItem(item);
    for (Integer i = 0; i < item->Count(); ++i) LoadUnloaded(document, item->Items(i));
}

void Run(const String& input, bool partial) {
    TpgdXMLDocument document;
    TStringStream whole(input);
    try {
        // A partial load hands the stream to the document.
        document.LoadFromStream(partial ? new TStringStream(input) : &whole, partial);
    } catch (const TpgdInvalidXMLException&) {
    }
    TStringStream out;
    document.SaveToStream(&out);
    try {
        LoadUnloaded(document, document.Root());
    } catch (const TpgdInvalidXMLException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String input(reinterpret_cast<const char*>(data), size);
    Run(input, false);
    Run(input, true);
    try {
        UnescapeAttrText(input);
    } catch (const TpgdInvalidXMLException&) {
    }
    EscapeAttrText(input);
    return 0;
}
