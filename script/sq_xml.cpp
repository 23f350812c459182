// sq_xml.cpp - item tree, attribute text search, the tag reader and the writer of the script XML.
#include "script/sq_xml.h"

#include <algorithm>
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TsqXMLItem)
HX_CLASS_IMPL(TsqXMLDocument)
HX_CLASS_IMPL(TsqXMLReader)
HX_CLASS_IMPL(TsqXMLWriter)

namespace {

const char* const kInvalidFormat = "Invalid file format";
// Nesting beyond this is refused rather than risking the stack on hostile input.
const int kMaxElementDepth = 1000;

// Every "&" is written as a reference too, so a value that holds "&quot;" or "&#" comes back unchanged.
bool NeedsReference(char c) { return c == 13 || c == 10 || c == '"' || c == '&' || c == '<' || c == '>'; }

// Where the pair for a name starts in the attribute text, or npos.
size_t FindAttr(const String& text, const String& name) {
    String search = " " + AnsiUpperCase(text);
    String key = " " + AnsiUpperCase(name) + "=\"";
    return search.find(key);  // an index into search is the name's index in text
}

}  // namespace

String EncodeAttr(const String& value) {
    String result;
    result.reserve(value.size());
    for (char c : value) {
        if (NeedsReference(c))
            result += "&#" + std::to_string(Byte(c)) + ";";
        else
            result += c;
    }
    return result;
}

String DecodeAttr(const String& text) {
    String result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 2 < text.size() && text[i + 1] == '#') {
            size_t end = text.find(';', i + 2);
            if (end != String::npos) {
                result += char(StrToInt(text.substr(i + 2, end - i - 2)));
                i = end;
                continue;
            }
        } else if (text.compare(i, 6, "&quot;") == 0) {
            result += '"';
            i += 5;
            continue;
        }
        result += text[i];
    }
    return result;
}

// TsqXMLItem

TsqXMLItem::~TsqXMLItem() {
    Clear();
    if (FParent) FParent->RemoveChild(this);
}

void TsqXMLItem::Clear() {
    std::vector<TsqXMLItem*> items;
    items.swap(FItems);
    for (TsqXMLItem* item : items) {
        item->FParent = nullptr;
        delete item;
    }
}

TsqXMLItem* TsqXMLItem::Add() {
    auto* item = new TsqXMLItem;
    AddItem(item);
    return item;
}

void TsqXMLItem::AddItem(TsqXMLItem* item) {
    FItems.push_back(item);
    if (item->FParent) item->FParent->RemoveChild(item);
    item->FParent = this;
}

void TsqXMLItem::RemoveChild(TsqXMLItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it != FItems.end()) FItems.erase(it);
}

void TsqXMLItem::InsertItem(Integer index, TsqXMLItem* item) {
    AddItem(item);
    FItems.pop_back();
    FItems.insert(FItems.begin() + std::clamp<ptrdiff_t>(index, 0, ptrdiff_t(FItems.size())), item);
}

Integer TsqXMLItem::Find(const String& name) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AnsiSameText(FItems[i]->Name, name)) return Integer(i);
    return -1;
}

TsqXMLItem* TsqXMLItem::FindItem(const String& name) {
    Integer i = Find(name);
    if (i >= 0) return FItems[size_t(i)];
    TsqXMLItem* item = Add();
    item->Name = name;
    return item;
}

TsqXMLItem* TsqXMLItem::Root() {
    TsqXMLItem* item = this;
    while (item->FParent)
        item = item->FParent;
    return item;
}

String TsqXMLItem::Prop(const String& name) const {
    size_t at = FindAttr(Text, name);
    if (at == String::npos) return "";
    size_t first = at + name.size() + 2;
    size_t last = Text.find('"', first);
    return DecodeAttr(Text.substr(first, last == String::npos ? String::npos : last - first));
}

void TsqXMLItem::SetProp(const String& name, const String& value) {
    size_t at = FindAttr(Text, name);
    if (at == String::npos) {
        at = Text.size();
    } else {
        size_t close = Text.find('"', at + name.size() + 2);
        Text.erase(at, close == String::npos ? String::npos : close - at + 1);
    }
    String pair = name + "=\"" + EncodeAttr(value) + "\"";
    if (at > 0 && Text[at - 1] != ' ') pair = " " + pair;
    Text.insert(at, pair);
}

void TsqXMLItem::CopyFrom(const TsqXMLItem* source) {
    Clear();
    if (!source) return;
    Name = source->Name;
    Text = source->Text;
    Data = source->Data;
    for (const TsqXMLItem* child : source->FItems)
        Add()->CopyFrom(child);
}

// TsqXMLDocument

TsqXMLDocument::TsqXMLDocument() : FRoot(new TsqXMLItem) {}

TsqXMLDocument::~TsqXMLDocument() { delete FRoot; }

void TsqXMLDocument::LoadFromStream(TStream* stream) {
    TsqXMLReader reader(stream);
    FRoot->Clear();
    reader.ReadHeader();
    reader.ReadItem(FRoot);
}

void TsqXMLDocument::SaveToStream(TStream* stream) {
    TsqXMLWriter writer(stream, AutoIndent);
    writer.WriteHeader();
    writer.WriteItem(FRoot);
    writer.Flush();
}

void TsqXMLDocument::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TsqXMLDocument::SaveToFile(const String& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream);
}

void TsqXMLDocument::LoadFromString(const String& text) {
    TStringStream stream(text);
    LoadFromStream(&stream);
}

String TsqXMLDocument::SaveToString() {
    TStringStream stream;
    SaveToStream(&stream);
    return stream.DataString();
}

// TsqXMLReader

TsqXMLReader::TsqXMLReader(TStream* stream)
    : FStream(stream), FBuffer(4096), FPosition(stream->Position()), FSize(stream->Size()) {}

TsqXMLReader::~TsqXMLReader() { FStream->SetPosition(FPosition); }

bool TsqXMLReader::NextChar(char& c) {
    if (FBufIndex == FBufCount) {
        if (FPosition >= FSize) return false;
        FBufCount =
            size_t(FStream->Read(FBuffer.data(), Integer(std::min<Int64>(Int64(FBuffer.size()), FSize - FPosition))));
        FBufIndex = 0;
        if (FBufCount == 0) return false;
    }
    c = FBuffer[FBufIndex++];
    ++FPosition;
    return true;
}

void TsqXMLReader::ReadTag(String& name, String& attributes) {
    enum { Outside, InTag, InComment } state = Outside;
    String tag;
    int dashes = 0;
    char c;
    bool closed = false;
    while (!closed && NextChar(c)) {
        switch (state) {
            case Outside:
                if (c == '<') state = InTag;
                break;
            case InTag:
                if (c == '>') {
                    closed = true;
                } else if (c == '<') {
                    throw Exception(kInvalidFormat);
                } else {
                    tag += c;
                    if (tag == "!--") {
                        tag.clear();
                        state = InComment;
                        dashes = 0;
                    }
                }
                break;
            case InComment:
                if (dashes == 2) {
                    if (c == '>') state = Outside;
                    dashes = 0;
                } else {
                    dashes = c == '-' ? dashes + 1 : 0;
                }
                break;
        }
    }
    if (!closed && state == InTag) throw Exception(kInvalidFormat);
    if (!closed) tag.clear();
    if (!tag.empty() && tag.back() == ' ') tag.pop_back();
    size_t space = tag.find(' ');
    name = tag.substr(0, space);
    attributes = space == String::npos ? "" : tag.substr(space + 1);
}

void TsqXMLReader::ReadHeader() {
    String name, attributes;
    ReadTag(name, attributes);
    if (name.compare(0, 4, "?xml") != 0) throw Exception(kInvalidFormat);
}

bool TsqXMLReader::ReadItem(TsqXMLItem* item) {
    ReadTag(item->Name, item->Text);
    FLastTag = item->Name;
    if (item->Name.empty() || item->Name[0] == '/') return false;
    if (item->Name.back() == '/') {
        item->Name.pop_back();
        return true;
    }
    if (!item->Text.empty() && item->Text.back() == '/') {
        item->Text.pop_back();
        return true;
    }
    if (++FDepth > kMaxElementDepth) throw Exception(kInvalidFormat);
    for (;;) {
        auto child = std::make_unique<TsqXMLItem>();
        if (!ReadItem(child.get())) break;
        item->AddItem(child.release());
    }
    --FDepth;
    // A document cut off inside an element is damaged, not complete.
    if (!AnsiSameText(FLastTag, "/" + item->Name)) throw Exception(kInvalidFormat);
    return true;
}

// TsqXMLWriter

void TsqXMLWriter::WriteLine(const String& text) {
    FBuffer += text;
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > 4096) Flush();
}

void TsqXMLWriter::Flush() {
    FStream->Write(FBuffer.data(), Integer(FBuffer.size()));
    FBuffer.clear();
}

void TsqXMLWriter::WriteItem(const TsqXMLItem* item, int level) {
    String indent = FAutoIndent ? String(size_t(level), ' ') : String();
    String line = indent + "<" + item->Name;
    if (!item->Text.empty() && item->Text[0] != ' ') line += ' ';
    line += item->Text;
    bool hasChildren = item->Count() > 0;
    WriteLine(line + (hasChildren ? ">" : "/>"));
    if (!hasChildren) return;
    for (Integer i = 0; i < item->Count(); ++i)
        WriteItem(item->Items(i), level + 2);
    WriteLine(indent + "</" + item->Name + ">");
}
