// Any bytes give a rejected catalogue or a working one, never a fault. Each input is also tried behind a
// plausible header (magic in either byte order, a small count, tables right after the header) and with
// descriptors that mostly point inside the input at NUL-terminated texts, so reading and converting the
// texts gets exercised, not only the checks that reject.
#include <cstdlib>
#include <string>

#include "platform/rtl/MessageCatalogue.h"

namespace {

void Check(const std::string& bytes) {
    TMessageCatalogue catalogue;
    if (!catalogue.LoadFromBytes(bytes)) {
        if (catalogue.Count() != 0) std::abort();
        return;
    }
    catalogue.Find("Cancel");
    catalogue.Find(std::string(bytes, 0, 8));
}

void PutWord(std::string& bytes, size_t at, uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (bigEndian ? 24 - 8 * i : 8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (size < 28) return 0;
    std::string framed = bytes;
    const bool bigEndian = data[0] & 1;
    const uint32_t count = data[1] % 8;
    PutWord(framed, 0, 0x950412DE, bigEndian);
    PutWord(framed, 4, 0, bigEndian);
    PutWord(framed, 8, count, bigEndian);
    PutWord(framed, 12, 28, bigEndian);
    PutWord(framed, 16, 28 + count * 8, bigEndian);
    Check(framed);
    for (uint32_t entry = 0; entry < count * 2 && 28 + entry * 8 + 8 <= size; ++entry) {
        const size_t at = 28 + entry * 8;
        const uint32_t length = data[at] % 16, offset = data[at + 4] * 7 % size;
        PutWord(framed, at, length, bigEndian);
        PutWord(framed, at + 4, offset, bigEndian);
        if (offset + length < size) framed[offset + length] = '\0';
    }
    Check(framed);
    return 0;
}
