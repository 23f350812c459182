// Any bytes, read as the plain and as the exact form of a block's text (the text another program puts on
// the clipboard or in a drag, or a damaged block of a grid's own), give fields and lines that the separators
// account for, and cells that the exact form carries back byte for byte; read as a counted block, never more
// than the block holds.
#include <cstdlib>

#include "celltext/TransferText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String bytes(reinterpret_cast<const char*>(data), size);
    for (const TTransferForm form : {tfPlain, tfExact}) {
        const TTransferBlock block = ReadTransferText(bytes, form);
        size_t fields = 0;
        TTransferTextWriter writer(false);
        for (size_t row = 0; row < block.Lines.size(); ++row) {
            if (row > 0) writer.EndRow();
            for (const String& field : block.Lines[row].Fields) {
                if (field.size() > 2 * bytes.size()) std::abort();  // a plain LF grows to CR LF, no more
                writer.AddCell(field, field);
                ++fields;
            }
        }
        if (fields > size_t(block.Separators) + 1) std::abort();
        if (block.Lines.empty()) continue;  // an empty exact text is one empty cell
        const TTransferBlock again = ReadTransferText(writer.Exact(), tfExact);
        if (again.Lines.size() != block.Lines.size()) std::abort();
        for (size_t row = 0; row < block.Lines.size(); ++row)
            if (again.Lines[row].Fields != block.Lines[row].Fields) std::abort();
    }
    String counted;
    if (ReadCountedBlock(data, size, counted) && counted.size() + 4 > size) std::abort();
    return 0;
}
