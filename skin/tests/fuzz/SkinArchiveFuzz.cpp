// Any input, taken either as a packed archive or as an unpacked one that is packed first, opens or fails
// cleanly, and an open archive gives out every entry.
#include "skin/archive/WndSkinReader.h"
#include "tools/skinpack/LzhEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TSkinBytes packed;
    if (data[0] & 1) {
        // Unpacked form: a valid version in front lets the directory parser see the rest.
        TSkinBytes archive{0x20, 0x4E, 0x00, 0x00};
        archive.insert(archive.end(), data + 1, data + size);
        packed = LzhPack(archive.data(), archive.size());
    } else {
        packed.assign(data + 1, data + size);
    }
    TSkinReader reader;
    if (!reader.Open(packed)) return 0;
    TSkinBytes target;
    for (const String& name : reader.Names())
        reader.ExtractFile(name, target);
    String found;
    reader.ExtractFileByNamePart(".ini", target, found);
    return 0;
}
