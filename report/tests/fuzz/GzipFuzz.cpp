// Random bytes as a gzip member, the form of the report engine's packed resources: the result is the
// inflated data or EReadError, never a crash or a runaway allocation.
#include <cstddef>
#include <cstdint>

#include "platform/rtl/Exceptions.h"
#include "report/pgdRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    String input(reinterpret_cast<const char*>(data), size);
    // Half the inputs get a valid header, so the inflater sees them.
    if (size > 0 && data[0] & 1) input = String("\x1F\x8B\x08\x08\0\0\0\0\0\0name\0", 15) + input;
    try {
        InflateGzipMember(input);
    } catch (const EReadError&) {
    }
    return 0;
}
