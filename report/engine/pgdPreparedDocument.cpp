// pgdPreparedDocument.cpp - sections, logical page numbers, anchors, cut items, the outline's page moves
// and the alias dictionary of prepared pages.
#include "report/engine/pgdPreparedDocument.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/FloatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TpgdDictionary)
HX_CLASS_IMPL(TpgdPreparedDocument)

namespace {

// The numbers of the XML attributes are written with the system's decimal separator.
String NumberText(Extended value) { return FloatToStr(double(value)); }

// A file may hold any number: a top beyond the integers is taken as the nearest one, never cast past it.
Integer RoundedTop(Extended value) {
    const double rounded = std::nearbyint(double(value));
    if (std::isnan(rounded)) return 0;
    return Integer(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
}

Integer NextPage(Integer page) { return page < INT32_MAX ? page + 1 : page; }

void MoveItemAndChildrenDown(TpgdXMLItem* item, Extended d) {
    item->SetProp("page", IntToStr(NextPage(TpgdPreparedDocument::IntProp(item, "page", 0))));
    item->SetProp("top", IntToStr(RoundedTop(TpgdPreparedDocument::FloatProp(item, "top", 0) + d)));
    for (Integer i = 0; i < item->Count(); ++i) MoveItemAndChildrenDown(item->Items(i), d);
}

}  // namespace

// --- TpgdDictionary ---

TpgdDictionary::TpgdDictionary() : FNames(new TStringList), FSourceNames(new TStringList) {
    FNames->SetSorted(true);
    FNames->SetDuplicates(dupIgnore);
}

TpgdDictionary::~TpgdDictionary() {
    delete FNames;
    delete FSourceNames;
}

void TpgdDictionary::Clear() {
    FNames->Clear();
    FSourceNames->Clear();
}

void TpgdDictionary::Add(const String& alias, const String& sourceName, TObject* object) {
    const Integer index = FSourceNames->AddObject(sourceName, object);
    FNames->AddObject(alias, reinterpret_cast<TObject*>(static_cast<NativeInt>(index)));
}

String TpgdDictionary::AddUnique(const String& prefix, const String& sourceName, TObject* object) {
    Integer found;
    auto known = [&](Integer n) { return FNames->Find(prefix + IntToStr(n), found); };
    Integer n = 10000;
    while (n > 1 && !known(n)) n /= 2;
    while (known(n)) ++n;
    const String alias = prefix + IntToStr(n);
    Add(alias, sourceName, object);
    return alias;
}

Integer TpgdDictionary::SourceIndex(const String& alias) const {
    Integer found;
    if (!FNames->Find(alias, found)) return -1;
    return Integer(reinterpret_cast<NativeInt>(FNames->GetObject(found)));
}

TObject* TpgdDictionary::GetObject(const String& alias) const {
    const Integer index = SourceIndex(alias);
    return index < 0 ? nullptr : FSourceNames->GetObject(index);
}

String TpgdDictionary::GetSourceName(const String& alias) const {
    const Integer index = SourceIndex(alias);
    return index < 0 ? String() : FSourceNames->Strings(index);
}

bool ParseDictionaryEntry(const String& attributes, Integer& pageIndex, String& objectName) {
    pageIndex = -1;
    objectName.clear();
    // name="Page3.Memo1": the value runs from the 7th character to the last but one.
    if (attributes.size() < 8) return false;
    const String source = attributes.substr(6, attributes.size() - 7);
    const size_t dot = source.find('.');
    if (dot == String::npos || dot < 4) return false;
    objectName = source.substr(dot + 1);
    return TryStrToInt(source.substr(4, dot - 4), pageIndex);
}

// --- TpgdPreparedDocument ---

TpgdPreparedDocument::TpgdPreparedDocument() : FDocument(new TpgdXMLDocument) { Root()->Name = "preparedreport"; }

TpgdPreparedDocument::~TpgdPreparedDocument() { delete FDocument; }

TpgdXMLItem* TpgdPreparedDocument::Section(const String& name) { return Root()->FindItem(name); }

void TpgdPreparedDocument::Clear() {
    FDocument->Clear();
    Root()->Name = "preparedreport";
    FLogicalCounter = 0;
}

TpgdXMLItem* TpgdPreparedDocument::PageItem(Integer index) {
    TpgdXMLItem* pages = Section("previewpages");
    if (index < 0 || index >= pages->Count()) return nullptr;
    TpgdXMLItem* page = pages->Items(index);
    if (!page->Loaded) FDocument->LoadItem(page);
    return page;
}

void TpgdPreparedDocument::MoveItemsAside(Integer page, Integer position) {
    TpgdXMLItem* item = PageItem(page);
    if (!item) return;
    TpgdXMLItem* cut = Section("cutted");
    while (position >= 0 && position < item->Count()) cut->AddItem(item->Items(position));
}

void TpgdPreparedDocument::MoveItemsBack(Integer page, Extended x, Extended y) {
    const Integer at = Root()->Find("cutted");
    if (at < 0) return;
    TpgdXMLItem* cut = Root()->Items(at);
    TpgdXMLItem* item = PageItem(page);
    if (item && cut->Count() > 0) {
        const Extended dx = x - FloatProp(cut->Items(0), "l", 0);
        const Extended dy = y - FloatProp(cut->Items(0), "t", 0);
        while (cut->Count() > 0) {
            TpgdXMLItem* moved = cut->Items(0);
            moved->SetProp("l", NumberText(FloatProp(moved, "l", 0) + dx));
            moved->SetProp("t", NumberText(FloatProp(moved, "t", 0) + dy));
            item->AddItem(moved);
        }
    }
    delete cut;
}

void TpgdPreparedDocument::CountLogicalPage() {
    if (Frozen) return;
    ++FLogicalCounter;
    TpgdXMLItem* entry = Section("logicalpagenumbers")->Add();
    entry->Name = "page";
    entry->SetProp("n", IntToStr(FLogicalCounter));
}

void TpgdPreparedDocument::CloseLogicalPageRun(Integer currentPage, Integer rememberedPage) {
    if (Frozen) return;
    TpgdXMLItem* numbers = Section("logicalpagenumbers");
    for (Integer i = std::min(currentPage, numbers->Count() - 1); i > rememberedPage && i >= 0; --i) {
        TpgdXMLItem* entry = numbers->Items(i);
        entry->SetProp("t", IntToStr(FLogicalCounter));
        if (entry->Prop("n") == "1") break;
    }
    FLogicalCounter = 0;
}

Integer TpgdPreparedDocument::LogicalPageNumber(Integer page, Integer fallback) {
    TpgdXMLItem* numbers = Section("logicalpagenumbers");
    if (page < 0 || page >= numbers->Count()) return fallback;
    return IntProp(numbers->Items(page), "n", fallback);
}

Integer TpgdPreparedDocument::LogicalTotalPages(Integer page, Integer fallback) {
    TpgdXMLItem* numbers = Section("logicalpagenumbers");
    if (page < 0 || page >= numbers->Count()) return fallback;
    return IntProp(numbers->Items(page), "t", 0);
}

void TpgdPreparedDocument::AddAnchor(const String& text, Integer page, Integer top) {
    TpgdXMLItem* item = Section("anchors")->Add();
    item->Name = "item";
    item->SetProp("text", text);
    item->SetProp("page", IntToStr(page));
    item->SetProp("top", IntToStr(top));
}

bool TpgdPreparedDocument::FindAnchor(const String& text, Integer& page, Integer& top) {
    TpgdXMLItem* anchors = Section("anchors");
    for (Integer i = anchors->Count() - 1; i >= 0; --i) {
        TpgdXMLItem* item = anchors->Items(i);
        if (!AnsiSameText(item->Prop("text"), text)) continue;
        page = IntProp(item, "page", 0);
        top = IntProp(item, "top", 0);
        return true;
    }
    return false;
}

Integer TpgdPreparedDocument::GetAnchorPage(const String& text) {
    Integer page = 0, top = 0;
    return FindAnchor(text, page, top) ? NextPage(page) : 1;
}

void TpgdPreparedDocument::MoveAnchorsDown(Integer index, Extended top) {
    TpgdXMLItem* anchors = Section("anchors");
    if (index + 1 < 0 || index + 1 >= anchors->Count()) return;
    const Extended d = top - FloatProp(anchors->Items(index + 1), "top", 0);
    for (Integer i = index + 1; i < anchors->Count(); ++i) {
        TpgdXMLItem* item = anchors->Items(i);
        item->SetProp("page", IntToStr(NextPage(IntProp(item, "page", 0))));
        item->SetProp("top", IntToStr(RoundedTop(FloatProp(item, "top", 0) + d)));
    }
}

void TpgdPreparedDocument::ShiftItemsAfter(TpgdXMLItem* parent, TpgdXMLItem* item, Extended top) {
    if (!parent) return;
    const Integer first = item ? parent->IndexOfItem(item) + 1 : 0;
    if (item && first == 0) return;
    if (first >= parent->Count()) return;
    const Extended d = top - FloatProp(parent->Items(first), "top", 0);
    for (Integer i = first; i < parent->Count(); ++i) MoveItemAndChildrenDown(parent->Items(i), d);
}

Extended TpgdPreparedDocument::FloatProp(const TpgdXMLItem* item, const String& name, Extended fallback) {
    double value;
    return TryStrToFloat(item->Prop(name), value) ? Extended(value) : fallback;
}

Integer TpgdPreparedDocument::IntProp(const TpgdXMLItem* item, const String& name, Integer fallback) {
    Integer value;
    return TryStrToInt(item->Prop(name), value) ? value : fallback;
}
