// pgdXML.cpp - the report engine's XML tree, its reader and writer, and the attribute encoding.
#include "report/pgdXML.h"

#include <algorithm>
#include <memory>

#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TpgdInvalidXMLException)
HX_CLASS_IMPL(TpgdXMLItem)
HX_CLASS_IMPL(TpgdXMLDocument)
HX_CLASS_IMPL(TpgdXMLReader)
HX_CLASS_IMPL(TpgdXMLWriter)

namespace {

constexpr size_t kBufferSize = 4096;
// Elements nested deeper than this are refused as malformed, so hostile input cannot exhaust the stack;
// templates and prepared pages are a handful of levels deep.
constexpr int kMaxDepth = 1000;
const char kLoadMarker[] = " ld=\"0\"";
constexpr Integer kLoadMarkerLength = 7;

// The 1-based position of ` NAME="` in the attribute text, outside quoted values; 0 when absent.
Integer FindAttribute(const String& text, const String& name) {
    const String pattern = " " + UpperCase(name) + "=\"";
    const String upper = " " + UpperCase(text);
    bool inValue = false;
    for (size_t i = 0; i < upper.size(); ++i) {
        if (!inValue && upper.compare(i, pattern.size(), pattern) == 0) return Integer(i) + 1;
        if (upper[i] == '"') inValue = !inValue;
    }
    return 0;
}

}  // namespace

TpgdInvalidXMLException::TpgdInvalidXMLException() : Exception("Invalid file format") {}

// --- item ---

TpgdXMLItem::~TpgdXMLItem() {
    Clear();
    if (FParent) FParent->DetachChild(this);
}

TpgdXMLItem* TpgdXMLItem::Items(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return (*FChildren)[size_t(index)];
}

TpgdXMLItem* TpgdXMLItem::Add() {
    auto* item = new TpgdXMLItem;
    AddItem(item);
    return item;
}

void TpgdXMLItem::AddItem(TpgdXMLItem* item) {
    if (!FChildren) FChildren = new std::vector<TpgdXMLItem*>;
    TpgdXMLItem* oldParent = item->FParent;
    FChildren->push_back(item);
    if (oldParent) {
        // The item is now in this list (perhaps twice): drop its former entry, the first one.
        auto& list = *oldParent->FChildren;
        list.erase(std::find(list.begin(), list.end(), item));
    }
    item->FParent = this;
}

void TpgdXMLItem::InsertItem(Integer index, TpgdXMLItem* item) {
    AddItem(item);
    FChildren->pop_back();
    index = std::clamp<Integer>(index, 0, Count());
    FChildren->insert(FChildren->begin() + index, item);
}

Integer TpgdXMLItem::Find(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (SameText((*FChildren)[size_t(i)]->Name, name)) return i;
    return -1;
}

TpgdXMLItem* TpgdXMLItem::FindItem(const String& name) {
    Integer index = Find(name);
    if (index >= 0) return Items(index);
    TpgdXMLItem* item = Add();
    item->Name = name;
    return item;
}

Integer TpgdXMLItem::IndexOfItem(const TpgdXMLItem* item) const {
    if (!FChildren) return -1;
    auto found = std::find(FChildren->begin(), FChildren->end(), item);
    return found == FChildren->end() ? -1 : Integer(found - FChildren->begin());
}

void TpgdXMLItem::Clear() {
    if (FChildren) {
        std::vector<TpgdXMLItem*>* children = FChildren;
        FChildren = nullptr;
        for (TpgdXMLItem* child : *children) {
            child->FParent = nullptr;
            delete child;
        }
        delete children;
    }
    if (Unloadable) Loaded = false;
}

void TpgdXMLItem::DetachChild(TpgdXMLItem* item) {
    if (!FChildren) return;
    auto found = std::find(FChildren->begin(), FChildren->end(), item);
    if (found != FChildren->end()) FChildren->erase(found);
}

String TpgdXMLItem::Prop(const String& name) const {
    Integer at = FindAttribute(Text, name);
    if (at == 0) return String();
    // In Text the match starts one byte earlier than in " " + Text: the value follows the pattern.
    size_t start = size_t(at - 1) + name.size() + 2;
    size_t end = Text.find('"', start);
    return UnescapeAttrText(Text.substr(start, end == String::npos ? String::npos : end - start));
}

void TpgdXMLItem::SetProp(const String& name, const String& value) {
    const String pair = name + "=\"" + EscapeAttrText(value) + "\"";
    Integer at = FindAttribute(Text, name);
    if (at == 0) {
        Text += (Text.empty() || Text.back() == ' ' ? "" : " ") + pair;
        return;
    }
    size_t start = size_t(at - 1);  // the name's first byte in Text
    size_t valueStart = start + name.size() + 2;
    size_t end = Text.find('"', valueStart);
    end = end == String::npos ? Text.size() : end + 1;
    Text.replace(start, end - start, pair);
}

// --- document ---

TpgdXMLDocument::TpgdXMLDocument() : FRoot(new TpgdXMLItem) {}

TpgdXMLDocument::~TpgdXMLDocument() {
    DeleteTempFile();
    delete FRoot;
}

TStream* TpgdXMLDocument::StoreOf(const TpgdXMLItem* item) const {
    switch (item->Store) {
        case TpgdXMLStore::LoadStream: return FLoadStream;
        case TpgdXMLStore::TempFile: return FTempStream;
        default: return nullptr;
    }
}

void TpgdXMLDocument::LoadFromStream(TStream* stream, bool partial) {
    DeleteTempFile();
    FRoot->Clear();
    FRoot->Offset = 0;
    if (partial) FLoadStream = stream;
    TpgdXMLReader reader(stream, partial ? TpgdXMLStore::LoadStream : TpgdXMLStore::None);
    reader.ReadHeader();
    reader.ReadItem(FRoot, !partial);
}

void TpgdXMLDocument::SaveToStream(TStream* stream) {
    TpgdXMLWriter writer(stream, AutoIndent, this);
    writer.WriteHeader();
    writer.WriteItem(FRoot);
}

void TpgdXMLDocument::LoadItem(TpgdXMLItem* item) {
    TStream* store = StoreOf(item);
    if (!store || !item->Unloadable || item->Loaded) return;
    TpgdXMLReader reader(store, item->Store);
    reader.SetPosition(item->Offset);
    TpgdXMLItem scratch;
    reader.ReadItemBack(&scratch);
    while (scratch.Count() > 0) item->AddItem(scratch.Items(0));
    item->Loaded = true;
}

void TpgdXMLDocument::UnloadItem(TpgdXMLItem* item) {
    if (!item->Loaded || !item->Unloadable) return;
    CreateTempFile();
    Int64 end = FTempStream->Seek(0, soEnd);
    TpgdXMLWriter writer(FTempStream, false, this);
    writer.WriteItem(item);
    item->Offset = end;
    item->Store = TpgdXMLStore::TempFile;
    item->Clear();
}

void TpgdXMLDocument::Clear() {
    FRoot->Clear();
    DeleteTempFile();
}

void TpgdXMLDocument::CreateTempFile() {
    if (FTempStream) return;
    String name = CreateTempFileName(TempDir, "pg");
    if (name.empty()) throw EFCreateError("Cannot create a temporary file in " + TempDir);
    FTempStream = new TFileStream(name, fmOpenReadWrite | fmShareExclusive);
    FTempFile = name;
}

void TpgdXMLDocument::DeleteTempFile() {
    if (FTempStream) {
        FreeAndNil(FTempStream);
        ::DeleteFile(FTempFile);
        FTempFile.clear();
    }
    FreeAndNil(FLoadStream);
}

// --- reader ---

TpgdXMLReader::TpgdXMLReader(TStream* stream, TpgdXMLStore store)
    : FStream(stream), FStore(store), FBuffer(kBufferSize) {
    FPosition = stream->Position();
    FSize = stream->Size();
}

TpgdXMLReader::~TpgdXMLReader() {
    try {
        FStream->SetPosition(FPosition);
    } catch (...) {  // a destructor must not throw; the stream's position is then unspecified
    }
}

void TpgdXMLReader::SetPosition(Int64 position) {
    FPosition = position;
    FStream->SetPosition(position);
    FBufIndex = FBufCount = 0;
}

bool TpgdXMLReader::NextByte(char& c) {
    if (FBufIndex >= FBufCount) {
        if (FPosition >= FSize) return false;
        Integer want = Integer(std::min<Int64>(Int64(kBufferSize), FSize - FPosition));
        FBufCount = size_t(std::max(0, FStream->Read(FBuffer.data(), want)));
        FBufIndex = 0;
        if (FBufCount == 0) return false;
    }
    c = FBuffer[FBufIndex++];
    ++FPosition;
    return true;
}

// Outside a tag every byte up to "<" is skipped; inside one, bytes are collected up to ">"; a tag that
// begins "!--" is a comment, which ends at the first ">" after exactly two counted dashes.
void TpgdXMLReader::ReadTag(String& name, String& text) {
    enum { Outside, InTag, InComment } state = Outside;
    String collected;
    int dashes = 0;
    char c;
    for (;;) {
        if (!NextByte(c)) {
            if (state == InTag) throw TpgdInvalidXMLException();
            name.clear();
            text.clear();
            return;
        }
        if (state == Outside) {
            if (c == '<') {
                state = InTag;
                collected.clear();
            }
        } else if (state == InTag) {
            if (c == '<') throw TpgdInvalidXMLException();
            if (c == '>') break;
            collected += c;
            if (collected.size() == 3 && collected == "!--") {
                collected.clear();
                state = InComment;
                dashes = 0;
            }
        } else if (c == '-') {
            dashes = dashes < 2 ? dashes + 1 : 0;
        } else if (c == '>' && dashes == 2) {
            state = Outside;
        } else {
            dashes = 0;
        }
    }
    if (!collected.empty() && collected.back() == ' ') collected.pop_back();
    size_t blank = collected.find(' ');
    name = collected.substr(0, blank);
    text = blank == String::npos ? String() : collected.substr(blank + 1);
}

void TpgdXMLReader::ReadHeader() {
    String name, text;
    ReadTag(name, text);
    if (name.compare(0, 4, "?xml") != 0) throw TpgdInvalidXMLException();
}

bool TpgdXMLReader::ReadItem(TpgdXMLItem* item, bool full) { return ReadElement(item, full, 0); }

void TpgdXMLReader::ReadItemBack(TpgdXMLItem* item) { ReadElement(item, false, 0, false); }

bool TpgdXMLReader::ReadElement(TpgdXMLItem* item, bool full, int depth, bool mayUnload) {
    if (depth > kMaxDepth) throw TpgdInvalidXMLException();
    Int64 start = FPosition;
    ReadTag(item->Name, item->Text);
    if (item->Name.empty() || item->Name[0] == '/') return true;
    bool selfClosed = false;
    if (item->Name.back() == '/') {
        item->Name.pop_back();
        selfClosed = true;
    }
    if (!item->Text.empty() && item->Text.back() == '/') {
        item->Text.pop_back();
        selfClosed = true;
    }
    if (selfClosed) return false;

    for (;;) {
        auto child = std::make_unique<TpgdXMLItem>();
        if (ReadElement(child.get(), full, depth + 1)) {
            // A stream that ends inside the children (an empty name) is cut off: damaged, not complete.
            if (!SameText(child->Name, "/" + item->Name)) throw TpgdInvalidXMLException();
            break;
        }
        item->AddItem(child.release());
    }

    Integer marker = Pos(kLoadMarker, LowerCase(item->Text));
    if (marker > 0) {
        Delete(item->Text, marker, kLoadMarkerLength);
        if (!full && mayUnload) {
            item->Clear();
            item->Offset = start;
            item->Unloadable = true;
            item->Loaded = false;
            item->Store = FStore;
        }
    }
    return false;
}

// --- writer ---

TpgdXMLWriter::TpgdXMLWriter(TStream* stream, bool autoIndent, const TpgdXMLDocument* document)
    : FStream(stream), FAutoIndent(autoIndent), FDocument(document), FWritePosition(stream->Position()) {}

void TpgdXMLWriter::WriteHeader() { WriteLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>"); }

void TpgdXMLWriter::WriteLine(const String& text) {
    FBuffer += text;
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > kBufferSize) FlushBuffer();
}

void TpgdXMLWriter::FlushBuffer() {
    if (FBuffer.empty()) return;
    FStream->SetPosition(FWritePosition);
    FStream->WriteBuffer(FBuffer.data(), Integer(FBuffer.size()));
    FWritePosition += Int64(FBuffer.size());
    FBuffer.clear();
}

void TpgdXMLWriter::WriteItem(TpgdXMLItem* item) {
    WriteElement(item, 0);
    FlushBuffer();
}

void TpgdXMLWriter::WriteElement(TpgdXMLItem* item, int level) {
    TStream* store = FDocument ? FDocument->StoreOf(item) : nullptr;
    const bool readBack = store && item->Unloadable && !item->Loaded;
    if (readBack) {
        // Written whole, then let go again: the item stays unloaded.
        Int64 resume = store->Position();
        TpgdXMLReader reader(store, item->Store);
        reader.SetPosition(item->Offset);
        TpgdXMLItem scratch;
        reader.ReadItemBack(&scratch);
        while (scratch.Count() > 0) item->AddItem(scratch.Items(0));
        reader.SetPosition(resume);
    }

    String attributes;
    if (!item->Text.empty() || item->Unloadable) {
        attributes = item->Text.empty() || item->Text[0] != ' ' ? " " + item->Text : item->Text;
        if (item->Unloadable) attributes += kLoadMarker;
    }
    const String indent = FAutoIndent ? String(size_t(level), ' ') : String();
    String line = indent + "<" + item->Name + attributes;
    if (item->Count() > 0)
        line += ">";
    else if (!item->Value.empty())
        line += ">" + item->Value + "</" + item->Name + ">";
    else
        line += "/>";
    WriteLine(line);

    if (item->Count() > 0) {
        const int childLevel = FAutoIndent ? level + 2 : 0;
        for (Integer i = 0; i < item->Count(); ++i) WriteElement(item->Items(i), childLevel);
        WriteLine(indent + "</" + item->Name + ">");
    }
    if (readBack) item->Clear();
}

// --- attribute encoding ---

String EscapeAttrText(const String& text) {
    String result;
    result.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\n': result += "&#10;"; break;
            case '\r': result += "&#13;"; break;
            case '"': result += "&#34;"; break;
            case '<': result += "&#60;"; break;
            case '>': result += "&#62;"; break;
            case '&': result += "&#38;"; break;  // also before "quot;": a memo's "&quot;" must come back as written
            default: result += c;
        }
    }
    return result;
}

String UnescapeAttrText(const String& text) {
    String result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
            continue;
        }
        if (text.size() - i > 3 && text[i + 1] == '#') {
            size_t end = text.find(';', i + 2);
            if (end != String::npos) {
                Integer code;
                if (!TryStrToInt(text.substr(i + 2, end - i - 2), code)) throw TpgdInvalidXMLException();
                result += char(code & 0xFF);
                i = end;
                continue;
            }
        } else if (text.compare(i + 1, 5, "quot;") == 0) {
            result += '"';
            i += 5;
            continue;
        }
        result += '&';
    }
    return result;
}

String ValueToAttrText(const Variant& value) {
    Variant scratch;
    const Variant& v = VarResolve(value, scratch);
    switch (VarType(v)) {
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte: return IntToStr(v.AsInteger());
        case varSingle:
        case varDouble:
        case varCurrency: return FloatToStr(v.AsDouble());
        case varDate: return DateToStr(v.AsDate());
        case varString:
        case varOleStr: return EscapeAttrText(v.AsString());
        case varBoolean: return v.AsBoolean() ? "1" : "0";
        default: return String();
    }
}
