// pgdXML.h - the report engine's XML tree: elements with their attributes kept as one raw text, no text
// content on reading, and items that can be moved out to a backing stream and brought back on demand, so
// that a document of thousands of prepared pages stays small in memory. Also the attribute-value
// encoding (EscapeAttrText, UnescapeAttrText, ValueToAttrText). A small dialect, not a general XML parser.
#pragma once

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

// The one error of this unit; its text is always "Invalid file format".
class TpgdInvalidXMLException : public Exception {
    HX_CLASS(TpgdInvalidXMLException, Exception)
public:
    TpgdInvalidXMLException();
};

// Where an unloaded item's children wait: the stream a document was partly loaded from, or the
// document's own temporary file.
enum class TpgdXMLStore : Byte { None, LoadStream, TempFile };

class TpgdXMLItem : public TObject {
    HX_CLASS(TpgdXMLItem, TObject)
public:
    TpgdXMLItem() = default;
    // Frees the children and leaves the parent's list.
    ~TpgdXMLItem() override;

    Integer Count() const { return FChildren ? Integer(FChildren->size()) : 0; }
    TpgdXMLItem* Items(Integer index) const;
    TpgdXMLItem* Add();
    // Appends an item, taking it from its former parent (so a child appended again moves to the end).
    void AddItem(TpgdXMLItem* item);
    void InsertItem(Integer index, TpgdXMLItem* item);
    // The first child of that name (without case), -1 when none.
    Integer Find(const String& name) const;
    // That child, or a new child of that name appended.
    TpgdXMLItem* FindItem(const String& name);
    Integer IndexOfItem(const TpgdXMLItem* item) const;
    // Frees the children; an unloadable item is then no longer loaded.
    void Clear();
    TpgdXMLItem* Parent() const { return FParent; }

    // The decoded value of an attribute (name without case), "" when absent.
    String Prop(const String& name) const;
    // Replaces the attribute in place or appends it.
    void SetProp(const String& name, const String& value);

    String Name;
    String Text;   // the attributes: NAME="value" pairs separated by one blank, values escaped
    String Value;  // text content, written between the tags of a childless item, never read back
    Int64 Offset = 0;  // the start of the item's tag in its backing store
    bool Loaded = true;
    bool Unloadable = false;
    TpgdXMLStore Store = TpgdXMLStore::None;

private:
    void DetachChild(TpgdXMLItem* item);

    std::vector<TpgdXMLItem*>* FChildren = nullptr;  // made on first insertion
    TpgdXMLItem* FParent = nullptr;
};

class TpgdXMLDocument : public TObject {
    HX_CLASS(TpgdXMLDocument, TObject)
public:
    TpgdXMLDocument();
    ~TpgdXMLDocument() override;

    // partial: unloadable items are read only as far as their own start tag, and the stream becomes the
    // document's (it frees it). Raises TpgdInvalidXMLException for malformed input; what was read before
    // stays in the tree.
    void LoadFromStream(TStream* stream, bool partial = false);
    void SaveToStream(TStream* stream);
    // Brings an unloaded item's children back from its store.
    void LoadItem(TpgdXMLItem* item);
    // Writes a loaded, unloadable item at the end of the temporary file and frees its children.
    void UnloadItem(TpgdXMLItem* item);
    void Clear();
    void CreateTempFile();
    void DeleteTempFile();

    TpgdXMLItem* Root() const { return FRoot; }
    const String& TempFile() const { return FTempFile; }
    bool TempFileCreated() const { return FTempStream != nullptr; }
    // The stream that holds an item's children while it is unloaded; null when it has none.
    TStream* StoreOf(const TpgdXMLItem* item) const;

    bool AutoIndent = false;
    String TempDir;  // empty: the system's temporary folder

private:
    TpgdXMLItem* FRoot;
    TStream* FLoadStream = nullptr;  // owned: the stream of a partial load
    TStream* FTempStream = nullptr;  // owned: the temporary file
    String FTempFile;
};

class TpgdXMLReader : public TObject {
    HX_CLASS(TpgdXMLReader, TObject)
public:
    // store: what items left unloaded by this reader name as their backing store.
    explicit TpgdXMLReader(TStream* stream, TpgdXMLStore store = TpgdXMLStore::None);
    // Leaves the stream right behind the last byte consumed.
    ~TpgdXMLReader() override;

    void ReadHeader();
    // Reads one element with its children into item; true when what was read is an end tag or the end
    // of the stream. full: false leaves items marked unloadable in the stream.
    bool ReadItem(TpgdXMLItem* item, bool full);
    // Reads an unloaded item's element back: its children return, while unloadable items below it stay
    // in the stream.
    void ReadItemBack(TpgdXMLItem* item);
    void SetPosition(Int64 position);
    Int64 Position() const { return FPosition; }

private:
    bool NextByte(char& c);
    void ReadTag(String& name, String& text);
    bool ReadElement(TpgdXMLItem* item, bool full, int depth, bool mayUnload = true);

    TStream* FStream;
    TpgdXMLStore FStore;
    std::vector<char> FBuffer;
    size_t FBufIndex = 0;
    size_t FBufCount = 0;
    Int64 FPosition = 0;  // the byte after the last one consumed
    Int64 FSize = 0;
};

class TpgdXMLWriter : public TObject {
    HX_CLASS(TpgdXMLWriter, TObject)
public:
    // document: where unloaded items are read back from while they are written; null when none.
    TpgdXMLWriter(TStream* stream, bool autoIndent, const TpgdXMLDocument* document = nullptr);

    void WriteHeader();
    // The item with its whole subtree, then a flush.
    void WriteItem(TpgdXMLItem* item);
    void WriteLine(const String& text);
    void FlushBuffer();

private:
    void WriteElement(TpgdXMLItem* item, int level);

    TStream* FStream;
    bool FAutoIndent;
    const TpgdXMLDocument* FDocument;
    String FBuffer;
    Int64 FWritePosition;  // readers bringing items back may move the shared stream
};

// LF, CR, quote, ampersand, "<" and ">" as "&#NN;"; "&quot;" as "&#34;".
String EscapeAttrText(const String& text);
// "&#N;" as the character of code N (low 8 bits; a bad number raises EConvertError) and "&quot;" as a
// quote; an "&#" without a closing ";" stays as it stands.
String UnescapeAttrText(const String& text);
// Integers in decimal, floats as FloatToStr, a date in the short date format, text escaped, a Boolean
// as "1" or "0"; other kinds as "".
String ValueToAttrText(const Variant& value);
