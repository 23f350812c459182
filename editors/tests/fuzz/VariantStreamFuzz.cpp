// Any bytes read as a tagged value end in a value or a stream error; a value read writes a form that
// reads back and writes the same bytes again.
#include <cstdlib>

#include "editors/kvVariants.h"
#include "platform/rtl/Streams.h"

namespace {

String Encode(const Variant& value) {
    TStringStream output;
    WriteVariantToStream(&output, value);
    return output.DataString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStringStream input(String(reinterpret_cast<const char*>(data), size));
    Variant value;
    try {
        value = ReadVariantFromStream(&input);
    } catch (const EReadError&) {
        return 0;
    }
    String once = Encode(value);
    TStringStream again(once);
    if (Encode(ReadVariantFromStream(&again)) != once) std::abort();
    return 0;
}
