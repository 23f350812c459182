// A valid data packet with bytes overwritten at places the input chooses either reads (and what it
// reads writes and reads back unchanged) or raises EDatabaseError; a client data set takes it or raises.
#include <cstdlib>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/data/RecordBytes.h"
#include "platform/rtl/Exceptions.h"

namespace {

String SamplePacket() {
    TDataPacket packet;
    packet.Fields = {{"ID", ftInteger, 0, true}, {"Name", ftString, 20}, {"Value", ftFloat}, {"Raw", ftBlob}};
    packet.Rows = {PackRecord({Int64(1), String("a"), 1.5, TDbBlob{"xy"}}),
                   PackRecord({TDbNull{}, String(""), TDbNull{}, TDbNull{}})};
    return WriteDataPacket(packet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const String sample = SamplePacket();
    String bytes = sample;
    // Pairs of (place, value); a place past the end cuts the packet there.
    for (size_t i = 0; i + 1 < size; i += 2) {
        const size_t at = data[i] % (sample.size() + 8);
        if (at >= bytes.size())
            bytes.resize(std::min(at, bytes.size() - 1));
        else
            bytes[at] = char(data[i + 1]);
    }
    try {
        const String written = WriteDataPacket(ReadDataPacket(bytes));
        if (WriteDataPacket(ReadDataPacket(written)) != written) std::abort();
    } catch (const EDatabaseError&) {
    }
    TClientDataSet client(nullptr);
    try {
        client.SetData(bytes);
    } catch (const Exception&) {
    }
    return 0;
}
