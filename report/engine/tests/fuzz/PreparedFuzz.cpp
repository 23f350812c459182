// Random bytes as a prepared-pages file: read into the prepared document, then every reading the store
// does with a loaded file (dictionary entries, logical page numbers, outline, anchors) and the page-break
// moves: no crash, no hang; malformed input fails only with the reader's or the conversion error.
#include <cstddef>
#include <cstdint>

#include "report/engine/pgdPreparedDocument.h"

namespace {

void WalkOutline(TpgdXMLItem* item, Integer depth) {
    if (depth > 64) return;
    for (Integer i = 0; i < item->Count(); ++i) {
        TpgdXMLItem* child = item->Items(i);
        child->Prop("text");
        TpgdPreparedDocument::IntProp(child, "page", 0);
        TpgdPreparedDocument::FloatProp(child, "top", 0);
        WalkOutline(child, depth + 1);
    }
}

void Exercise(TpgdPreparedDocument& prepared) {
    TpgdXMLItem* dictionary = prepared.Section("dictionary");
    TpgdDictionary aliases;
    for (Integer i = 0; i < dictionary->Count(); ++i) {
        Integer page;
        String name;
        ParseDictionaryEntry(dictionary->Items(i)->Text, page, name);
        aliases.Add(dictionary->Items(i)->Name, name, nullptr);
    }
    aliases.AddUnique("m", "Page0.Memo1", nullptr);
    for (Integer i = 0; i < prepared.PageCount() && i < 50; ++i) {
        prepared.LogicalPageNumber(i, 0);
        prepared.LogicalTotalPages(i, 0);
        TpgdXMLItem* page = prepared.PageItem(i);
        for (Integer j = 0; page && j < page->Count(); ++j) {
            TpgdPreparedDocument::FloatProp(page->Items(j), "t", 0);
            TpgdPreparedDocument::FloatProp(page->Items(j), "h", 0);
        }
    }
    WalkOutline(prepared.OutlineRoot(), 0);
    prepared.GetAnchorPage("a");
    prepared.MoveAnchorsDown(-1, 10);
    TpgdXMLItem* outline = prepared.OutlineRoot();
    TpgdPreparedDocument::ShiftItemsAfter(outline, nullptr, 5);
    prepared.MoveItemsAside(0, 0);
    prepared.MoveItemsBack(0, 3, 4);
    prepared.CloseLogicalPageRun(prepared.PageCount() - 1, -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TpgdPreparedDocument prepared;
    TStringStream stream(String(reinterpret_cast<const char*>(data), size));
    try {
        prepared.Document()->LoadFromStream(&stream);
    } catch (const TpgdInvalidXMLException&) {
        return 0;
    }
    try {
        Exercise(prepared);
    } catch (const EConvertError&) {
    } catch (const TpgdInvalidXMLException&) {
    }
    return 0;
}
