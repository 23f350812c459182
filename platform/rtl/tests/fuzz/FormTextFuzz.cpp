// Any text converts to a component image or raises a read error naming the line; what it converts to
// reads as a component within the same rule, and its text converts back to the same text.
#include "FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string fresh(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = data[0] % 2 ? streamfuzz::Patched(streamfuzz::SeedText(), data + 1, size - 1) : fresh;
    std::string binary;
    try {
        binary = streamfuzz::TextToBinary(text);
    } catch (const EReadError&) {
        return 0;
    }
    streamfuzz::ReadAsComponent(binary);
    streamfuzz::CheckTextRoundTrip(binary);
    return 0;
}
