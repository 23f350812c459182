// pgdPreparedDocument.h - the XML side of prepared pages, free of report objects: the document with its
// sections (pages, logical page numbers, outline, anchors, the cut items of a page break, the dictionary),
// the bookkeeping the building engine asks of them, the alias dictionary, and the reading of a prepared-pages
// file's dictionary entries. TpgdPreviewPages adds the report objects on top of it.
#pragma once

#include "platform/rtl/StringList.h"
#include "report/pgdXML.h"

// Short element names of prepared objects: alias -> the source object's name and the object itself.
class TpgdDictionary : public TObject {
    HX_CLASS(TpgdDictionary, TObject)
public:
    TpgdDictionary();
    ~TpgdDictionary() override;

    void Clear();
    void Add(const String& alias, const String& sourceName, TObject* object);
    // A new alias: the prefix and the first free number (1, 2, 3 ...), added with the source.
    String AddUnique(const String& prefix, const String& sourceName, TObject* object);
    // Null / "" when the alias is unknown.
    TObject* GetObject(const String& alias) const;
    String GetSourceName(const String& alias) const;
    // The aliases in ascending order.
    Integer Count() const { return FNames->Count(); }
    String AliasAt(Integer index) const { return FNames->Strings(index); }

private:
    Integer SourceIndex(const String& alias) const;

    TStringList* FNames;        // sorted: alias, object = index into FSourceNames
    TStringList* FSourceNames;  // "Page" + source page index + "." + object name, object = the source object
};

// Splits a dictionary element's attribute text (name="Page3.Memo1") into the source page index and the
// object name; false when the text holds no such pair.
bool ParseDictionaryEntry(const String& attributes, Integer& pageIndex, String& objectName);

class TpgdPreparedDocument : public TObject {
    HX_CLASS(TpgdPreparedDocument, TObject)
public:
    TpgdPreparedDocument();
    ~TpgdPreparedDocument() override;

    TpgdXMLDocument* Document() const { return FDocument; }
    TpgdXMLItem* Root() const { return FDocument->Root(); }
    // The root's child of that name, made when first needed.
    TpgdXMLItem* Section(const String& name);
    void Clear();

    // --- pages ---
    Integer PageCount() { return Section("previewpages")->Count(); }
    // The page item, its children brought back when they were unloaded; null when out of range.
    TpgdXMLItem* PageItem(Integer index);
    // Children of the page item at index from position on move to the "cutted" section, and back shifted.
    void MoveItemsAside(Integer page, Integer position);
    void MoveItemsBack(Integer page, Extended x, Extended y);

    // --- logical page numbers ---
    // Both do nothing while Frozen (the final pass of a double pass keeps the first pass's numbers).
    void CountLogicalPage();
    // Writes the counter as total into the entries of the closed run, from currentPage down to the page
    // after rememberedPage, stopping after the entry numbered 1.
    void CloseLogicalPageRun(Integer currentPage, Integer rememberedPage);
    // The entry's number and total; without an entry, the fallbacks.
    Integer LogicalPageNumber(Integer page, Integer fallback);
    Integer LogicalTotalPages(Integer page, Integer fallback);
    bool Frozen = false;

    // --- anchors ---
    void AddAnchor(const String& text, Integer page, Integer top);
    // The 1-based page of the last anchor of that text (without case); 1 when none.
    Integer GetAnchorPage(const String& text);
    // The last anchor of that text: false when none.
    bool FindAnchor(const String& text, Integer& page, Integer& top);
    void MoveAnchorsDown(Integer index, Extended top);
    Integer LastAnchorIndex() { return Section("anchors")->Count() - 1; }

    // --- outline ---
    TpgdXMLItem* OutlineRoot() { return Section("outline"); }
    // Every item after item below parent (and their descendants) moves one page on, the first of them to top.
    static void ShiftItemsAfter(TpgdXMLItem* parent, TpgdXMLItem* item, Extended top);

    // A number attribute of an item, or fallback when it is absent or no number.
    static Extended FloatProp(const TpgdXMLItem* item, const String& name, Extended fallback);
    static Integer IntProp(const TpgdXMLItem* item, const String& name, Integer fallback);

private:
    TpgdXMLDocument* FDocument;
    Integer FLogicalCounter = 0;
};
