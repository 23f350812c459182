// Random bytes as a report template: the XML reader, the serializer's element and attribute handling,
// stream properties and reference fixing, on component classes that have every property kind. Errors of
// the file end in the serializer's list or as "Invalid file format"; nothing crashes or leaks.
#include <cstddef>
#include <cstdint>

#include "../SerialNodes.h"
#include "platform/rtl/Reader.h"
#include "report/pgdXMLSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterNodeClasses(), true);
    (void)registered;
    const String input(reinterpret_cast<const char*>(data), size);
    TNode root(nullptr);
    root.Report = true;
    {
        TStringStream stream(input);
        TpgdXMLSerializer serializer(&stream);
        root.SetCurrentSerializer(&serializer);
        try {
            serializer.ReadComponentTree(&root);
        } catch (const TpgdInvalidXMLException&) {
        }
        root.SetCurrentSerializer(nullptr);
    }
    // The same bytes as one object's attribute text, as prepared pages keep them.
    TNode* node = new TNode(&root);
    TpgdXMLSerializer serializer(nullptr);
    serializer.Owner = &root;
    serializer.AttributesToProperties(input, node);
    serializer.FixupReferences();
    // Whatever was read can be written again.
    TStringStream out;
    TpgdXMLSerializer writer(&out);
    writer.WriteComponentTree(&root, true);
    return 0;
}
