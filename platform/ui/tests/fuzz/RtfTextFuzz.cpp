// Any bytes, read as rich text for the text the rich-edit library reads from it, end without a crash or a hang:
// the scan finds nothing where nothing is picked, and finds a character written as \u after the document's end
// unless \bin data or a group left open took it.
#include <cstdlib>

#include "platform/ui/RtfText.h"

namespace {

// Every page reads a byte as the character of the same number; page 1255 reads C0 as a mark.
std::optional<WideString> DecodeBytes(const String& bytes, Integer codePage) {
    if (bytes.empty()) std::abort();  // a scan never decodes nothing
    WideString text;
    for (char c : bytes)
        text += codePage == 1255 && Byte(c) == 0xC0 ? char16_t(0x05B0) : char16_t(Byte(c));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String rtf(reinterpret_cast<const char*>(data), size);
    if (RtfTextMayHold(rtf, DecodeBytes, [](char16_t) { return false; })) std::abort();
    RtfTextMayHold(rtf, DecodeBytes, [](char16_t c) { return c == 0x05B0; });
    const bool plain = rtf.find("bin") == String::npos && rtf.find('{') == String::npos;
    if (plain && !RtfTextMayHold(rtf + " \\u1456?", DecodeBytes, [](char16_t c) { return c == 0x05B0; }))
        std::abort();
    TRtfTokenizer tokens(rtf);
    for (size_t count = 0; tokens.Next().Kind != TRtfToken::End; ++count)
        if (count > size) std::abort();  // every token takes a byte at least
    return 0;
}
