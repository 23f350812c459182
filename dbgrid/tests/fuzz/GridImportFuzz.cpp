// Outside data for the grid's import: any bytes either read as NRVDBIF values and as tab-separated
// records to their end, or raise the library's format error; nothing else happens.
#include <cstdlib>

#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/GridDataFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String bytes(reinterpret_cast<const char*>(data), size);
    try {
        TStringStream stream(bytes);
        TGridDataReaderGx reader(&stream);
        reader.ReadPrefix();
        // The import reads records of one value per column until the end: without columns it never gets there.
        if (!reader.AtEnd() && reader.Columns().empty()) std::abort();
        while (!reader.AtEnd())
            reader.ReadValue();
    } catch (const EDbGridErrorGx&) {
    }
    try {
        TStringStream stream(bytes);
        TTextRecordReaderGx reader(&stream);
        reader.ReadPrefix();
        size_t records = 0;
        while (!reader.AtEnd()) {
            reader.ReadRecord();
            if (++records > size + 1) std::abort();
        }
    } catch (const EDbGridErrorGx&) {
    }
    return 0;
}
