// Random deliveries under every reply kind: no fault, no read outside the buffer, and BufferedCount always
// equals the buffer's length. The first byte picks the kind; each delivery's length comes from the input.
#include <algorithm>
#include <cstdlib>

#include "app/uLandingResistance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TLandingResistance protocol;
    protocol.Expect(Byte(data[0] % 10));
    size_t at = 1;
    while (at < size) {
        size_t length = data[at++] % 32;
        length = std::min(length, size - at);
        protocol.AddReceived(TBuffer(data + at, data + at + length));
        at += length;
        if (protocol.BufferedCount != Integer(protocol.Buffer.size())) std::abort();
        if (length == 31) protocol.Expect(Byte(data[at - 1] % 10));  // a new request now and then
    }
    return 0;
}
