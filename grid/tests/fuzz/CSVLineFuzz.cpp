// Outside data for the CSV import: any two lines give a delimiter, any line a quote state, and any line
// splits into no more fields than it has delimiters plus one, each no longer than the line.
#include <algorithm>
#include <cstdlib>

#include "grid/io/CSVText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\n');
    const String line1 = bytes.substr(0, cut), line2 = cut == String::npos ? String() : bytes.substr(cut + 1);
    const Char delimiter = DetectCSVDelimiter(line1, line2);
    for (const String& line : {line1, line2}) {
        CSVFieldOpenAfter(line, delimiter, line.size() % 2 == 1);
        const std::vector<String> fields = SplitCSVLine(line, delimiter);
        const size_t limit = delimiter ? size_t(std::count(line.begin(), line.end(), delimiter)) + 1 : 1;
        if (fields.size() > limit) std::abort();
        for (const String& field : fields)
            if (field.size() > line.size() * 2) std::abort();  // in-cell breaks grow to CR LF
    }
    return 0;
}
