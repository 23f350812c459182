// Any byte string decodes without a fault, and what UTF-8 decoding gives re-encodes to itself.
#include <cstdlib>

#include "platform/rtl/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WideString wide = AnsiToWide(bytes);
    WideToAnsi(wide);
    for (size_t i = 1; i <= bytes.size() && i <= 64; ++i) ByteType(bytes, i);
    WideString fromUtf8 = Utf8ToWide(bytes);
    if (Utf8ToWide(WideToUtf8(fromUtf8)) != fromUtf8) std::abort();
    return 0;
}
