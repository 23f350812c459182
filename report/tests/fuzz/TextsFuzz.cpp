// The texts a report takes from its user or its files, from any bytes: page numbers against a last page the
// first byte chooses (a print range or a saved filter; a range lists no more pages than the document has),
// hexadecimal stream text, escaped high characters, bracketed expressions and loose numbers. Each ends in a
// result or EConvertError; nothing crashes, hangs or leaks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "report/pgdUtils.h"

namespace {

// A piece lists one page, or a range of at most the document's pages.
void PageNumbers(const String& text, Integer lastPage) {
    TStringList pages;
    try {
        ParsePageNumbers(text, &pages, lastPage);
        if (SelectPages(text, lastPage).size() != size_t(lastPage)) std::abort();
    } catch (const EConvertError&) {
        return;
    }
    const size_t pieces = size_t(std::count(text.begin(), text.end(), ',')) + 1;
    if (size_t(pages.Count()) > pieces * size_t(std::max(lastPage, 1))) std::abort();
}

void HexText(const String& text) {
    TMemoryStream stream;
    try {
        HexStrToStream(text, &stream);
    } catch (const EConvertError&) {
        return;
    }
    const String hex = StreamToHexStr(&stream);
    TMemoryStream again;
    HexStrToStream(hex, &again);
    if (StreamToHexStr(&again) != hex) std::abort();
}

void Brackets(const String& text) {
    for (Integer start = 1; start <= Integer(text.size()); start += 7) {
        Integer from = start, end = 0;
        String inside;
        ExtractBracketedText(text, "[", "]", from, end, inside);
        from = start;
        ExtractBracketedText(text, "<%", "%>", from, end, inside);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    const Integer lastPages[] = {0, 1, 3, 250, 100000};
    const String text(reinterpret_cast<const char*>(data + 1), size - 1);
    PageNumbers(text, lastPages[data[0] % 5]);
    HexText(text);
    // The escape byte itself has no escape: only texts without it come back whole.
    if (text.find('\x01') == String::npos && DecodeHighChars(EncodeHighChars(text)) != text) std::abort();
    DecodeHighChars(text);
    Brackets(text);
    try {
        StrToFloatDef(text);
    } catch (const EConvertError&) {
    }
    return 0;
}
