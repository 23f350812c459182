// sq_xml.h - the script engine's small XML tree: elements with raw attribute text and no text content,
// used for language grammars and for the program tree the parser builds. Holds the item, the document,
// and the streaming reader and writer; what the elements mean is left to the grammar and the builder.
#pragma once

#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/System.h"

// Converts a value to its attribute form and back (numeric character references and "&quot;").
String EncodeAttr(const String& value);
String DecodeAttr(const String& text);

class TsqXMLItem : public TObject {
    HX_CLASS(TsqXMLItem, TObject)
public:
    TsqXMLItem() = default;
    ~TsqXMLItem() override;

    void Clear();
    Integer Count() const { return Integer(FItems.size()); }
    TsqXMLItem* Items(Integer index) const { return FItems.at(size_t(index)); }
    TsqXMLItem* Add();
    // Appends an item, taking it from its former parent; appending a child again moves it to the end.
    void AddItem(TsqXMLItem* item);
    void InsertItem(Integer index, TsqXMLItem* item);
    Integer Find(const String& name) const;
    // The first child of that name, or a new child of that name appended at the end.
    TsqXMLItem* FindItem(const String& name);
    TsqXMLItem* Root();
    TsqXMLItem* Parent() const { return FParent; }
    String Prop(const String& name) const;
    void SetProp(const String& name, const String& value);
    // Deep copy of the source's name, attribute text, data and children; none just clears.
    void CopyFrom(const TsqXMLItem* source);

    Cardinal Data = 0;
    String Name;
    String Text;  // everything after the tag name inside the tag, kept raw

private:
    void RemoveChild(TsqXMLItem* item);

    std::vector<TsqXMLItem*> FItems;
    TsqXMLItem* FParent = nullptr;
};

class TsqXMLDocument : public TObject {
    HX_CLASS(TsqXMLDocument, TObject)
public:
    TsqXMLDocument();
    ~TsqXMLDocument() override;

    void LoadFromStream(TStream* stream);
    void SaveToStream(TStream* stream);
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);
    // The whole document as one text (through a string stream).
    void LoadFromString(const String& text);
    String SaveToString();

    TsqXMLItem* Root() const { return FRoot; }
    bool AutoIndent = false;

private:
    TsqXMLItem* FRoot;
};

class TsqXMLReader : public TObject {
    HX_CLASS(TsqXMLReader, TObject)
public:
    explicit TsqXMLReader(TStream* stream);
    // Leaves the stream just after the last character consumed, not after the read-ahead.
    ~TsqXMLReader() override;

    void ReadHeader();
    // Reads one element into the item; false when what was read is an end tag or the end of the data.
    bool ReadItem(TsqXMLItem* item);

private:
    bool NextChar(char& c);
    void ReadTag(String& name, String& attributes);

    TStream* FStream;
    std::vector<char> FBuffer;
    size_t FBufIndex = 0, FBufCount = 0;
    Int64 FPosition = 0, FSize = 0;
    String FLastTag;
    int FDepth = 0;
};

class TsqXMLWriter : public TObject {
    HX_CLASS(TsqXMLWriter, TObject)
public:
    TsqXMLWriter(TStream* stream, bool autoIndent) : FStream(stream), FAutoIndent(autoIndent) {}

    void WriteHeader() { WriteLine("<?xml version=\"1.0\"?>"); }
    void WriteItem(const TsqXMLItem* item, int level = 0);
    void Flush();

private:
    void WriteLine(const String& text);

    TStream* FStream;
    bool FAutoIndent;
    String FBuffer;
};
