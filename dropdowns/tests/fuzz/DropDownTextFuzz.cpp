// Any bytes, read as a typed or pasted number text with a caret, pass the typed-entry rules without a crash: the
// first two bytes choose the caret and the precision, the rest is the text.
#include <cstddef>
#include <cstdint>

#include "dropdowns/LxDropDownText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const Integer caret = data[0] % 40;
    const Integer precision = Integer(data[1] % 8) - 2;
    const String text(reinterpret_cast<const char*>(data + 2), size - 2);
    ClassifyNumber(text);
    StripThousandSeparators(text);
    GroupingMisplaced(text, caret);
    FractionFull(text, caret, precision);
    RegroupThousands(text, GroupedTextValue(text));
    return 0;
}
