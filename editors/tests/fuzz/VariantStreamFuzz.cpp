// Any bytes read as a tagged value end in a value or a stream error; a value read writes a form that
// reads back and writes the same bytes again. seeds/ holds inputs that once went wrong.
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

// No input of a few hundred bytes may make the reader allocate more than this: a length declared in the
// stream is checked against the bytes left before anything of that size is made (sanitizer builds only).
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=64"; }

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
