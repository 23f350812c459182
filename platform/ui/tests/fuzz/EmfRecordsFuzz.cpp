// Arbitrary records after a sound header: the check reads nothing outside the bytes it is given.
#include <cstring>
#include <vector>

#include "platform/ui/EmfRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Byte> file(88 + size + 20, 0);
    const Cardinal header[] = {1, 88};
    std::memcpy(file.data(), header, sizeof(header));
    const Cardinal signature = 0x464D4520, total = Cardinal(file.size()), handles = 4;
    std::memcpy(file.data() + 40, &signature, 4);
    std::memcpy(file.data() + 48, &total, 4);
    std::memcpy(file.data() + 56, &handles, 2);
    if (size > 0) std::memcpy(file.data() + 88, data, size);
    const Cardinal eof[] = {14, 20, 0, 16, 20};
    std::memcpy(file.data() + 88 + size, eof, sizeof(eof));
    EnhMetafileRecordsHold(file.data(), file.size());
    EnhMetafileRecordsHold(data, size);
    return 0;
}
