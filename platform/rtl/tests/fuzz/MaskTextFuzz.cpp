// Masks and values from any bytes: nothing raises, and every edit text keeps the mask's length and literals.
#include <cstdlib>

#include "platform/rtl/MaskText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\n');
    const String maskText = bytes.substr(0, split);
    const String value = split == String::npos ? String() : bytes.substr(split + 1);
    const TMaskText mask(maskText);
    for (bool withLiterals : {false, true}) {
        const String text = mask.Fit(value, withLiterals);
        if (static_cast<Integer>(text.size()) != mask.Count()) std::abort();
        for (Integer i = 0; i < mask.Count(); ++i)
            if (mask.IsLiteral(i) && text[static_cast<size_t>(i)] != mask.Position(i).Literal) std::abort();
        if (mask.Value(text).size() > text.size()) std::abort();
        const Integer bad = mask.FirstInvalid(text);
        if (bad >= mask.Count() ||
            (bad >= 0 && !mask.IsRequired(bad) && !mask.IsLiteral(bad) && mask.IsBlankAt(text, bad)))
            std::abort();
    }
    if (mask.IsMasked() && static_cast<Integer>(FormatMaskText(maskText, value).size()) != mask.Count()) std::abort();
    return 0;
}
