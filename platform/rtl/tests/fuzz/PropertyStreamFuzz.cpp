// Any bytes read as a component image raise at most a read error, never read past the data, and leak
// nothing; an image that converts to text converts back to one with the same text.
#include "FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string seed = streamfuzz::TextToBinary(streamfuzz::SeedText());
    std::string image;
    switch (data[0] % 3) {
        case 0:  // fresh bytes after a valid signature
            image = std::string(kFilerSignature, sizeof(kFilerSignature)) +
                    std::string(reinterpret_cast<const char*>(data + 1), size - 1);
            break;
        case 1:  // the seed with bytes overwritten
            image = streamfuzz::Patched(seed, data + 1, size - 1);
            break;
        default:  // the seed cut short, with fresh bytes after it
            image = seed.substr(0, size % seed.size()) + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    streamfuzz::ReadAsComponent(image);
    streamfuzz::CheckTextRoundTrip(image);
    return 0;
}
