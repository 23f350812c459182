// StringList.cpp - TStrings' text forms, name=value lines and I/O; TStringList's storage, sorting
// and change events.
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Writer.h"

HX_CLASS_IMPL(TStrings)
HX_CLASS_IMPL(TStringList)

namespace {

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

bool NeedsQuotes(const String& item) {
    return std::any_of(item.begin(), item.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ','; });
}

String Quoted(const String& item) {
    String text = "\"";
    for (char c : item)
        text += c == '"' ? String("\"\"") : String(1, c);
    return text + "\"";
}

// Reads a quoted item starting at text[pos] == '"'; a doubled quote is one quote. An unclosed item
// runs to the end. pos ends after the closing quote.
String Unquoted(const String& text, size_t& pos) {
    String item;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '"') {
            item += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
            item += '"';
            ++pos;
        } else {
            ++pos;
            break;
        }
    }
    return item;
}

void SkipBlanks(const String& text, size_t& pos) {
    while (pos < text.size() && IsBlankByte(text[pos]))
        ++pos;
}

}  // namespace

void TStrings::CheckIndex(Integer index, Integer limit) const {
    if (index < 0 || index >= limit) throw EStringListError(LoadResFmt(SListIndexError, {index}));
}

void TStrings::Put(Integer index, const String& text) {
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

Integer TStrings::Add(const String& text) {
    const Integer index = Count();
    Insert(index, text);
    return index;
}

Integer TStrings::AddObject(const String& text, TObject* object) {
    const Integer index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(TStrings* strings) {
    BeginUpdate();
    try {
        for (Integer i = 0; i < strings->Count(); ++i)
            AddObject(strings->Get(i), strings->GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(Integer index, const String& text, TObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

void TStrings::Exchange(Integer index1, Integer index2) {
    BeginUpdate();
    const String text = Get(index1);
    TObject* object = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, text);
    PutObject(index2, object);
    EndUpdate();
}

void TStrings::Move(Integer curIndex, Integer newIndex) {
    if (curIndex == newIndex) return;
    BeginUpdate();
    const String text = Get(curIndex);
    TObject* object = GetObject(curIndex);
    Delete(curIndex);
    try {
        InsertObject(newIndex, text, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

Integer TStrings::IndexOf(const String& text) const {
    for (Integer i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), text) == 0) return i;
    return -1;
}

Integer TStrings::IndexOfName(const String& name) const {
    for (Integer i = 0; i < Count(); ++i) {
        const String line = Get(i);
        const size_t equals = line.find('=');
        if (equals != String::npos && CompareStrings(line.substr(0, equals), name) == 0) return i;
    }
    return -1;
}

Integer TStrings::IndexOfObject(const TObject* object) const {
    for (Integer i = 0; i < Count(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

String TStrings::Names(Integer index) const {
    const String line = Get(index);
    const size_t equals = line.find('=');
    return equals == String::npos ? String() : line.substr(0, equals);
}

String TStrings::Values(const String& name) const {
    const Integer index = IndexOfName(name);
    if (index < 0) return "";
    const String line = Get(index);
    return line.substr(line.find('=') + 1);
}

void TStrings::SetValues(const String& name, const String& value) {
    Integer index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    if (index < 0) index = Add("");
    Put(index, name + "=" + value);
}

String TStrings::Text() const {
    String text;
    for (Integer i = 0; i < Count(); ++i)
        text += Get(i) + "\r\n";
    return text;
}

void TStrings::SetText(const String& text) {
    BeginUpdate();
    try {
        Clear();
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
            Add(text.substr(pos, end - pos));
            pos = end;
            if (pos < text.size() && text[pos] == '\r') ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

String TStrings::CommaText() const {
    if (Count() == 1 && Get(0).empty()) return "\"\"";
    String text;
    for (Integer i = 0; i < Count(); ++i) {
        const String item = Get(i);
        if (i > 0) text += ',';
        text += NeedsQuotes(item) ? Quoted(item) : item;
    }
    return text;
}

void TStrings::SetCommaText(const String& text) {
    BeginUpdate();
    try {
        Clear();
        size_t pos = 0;
        SkipBlanks(text, pos);
        while (pos < text.size()) {
            if (text[pos] == '"') {
                Add(Unquoted(text, pos));
            } else {
                const size_t start = pos;
                while (pos < text.size() && !IsBlankByte(text[pos]) && text[pos] != ',')
                    ++pos;
                Add(text.substr(start, pos - start));
            }
            SkipBlanks(text, pos);
            if (pos < text.size() && text[pos] == ',') {
                if (pos + 1 == text.size()) Add("");  // a final comma ends with an empty item
                ++pos;
                SkipBlanks(text, pos);
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source) {
    auto* strings = dynamic_cast<TStrings*>(source);
    if (!strings) {
        TPersistent::Assign(source);
        return;
    }
    if (strings == this) return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(strings);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TStrings::Equals(const TStrings* strings) const {
    if (Count() != strings->Count()) return false;
    for (Integer i = 0; i < Count(); ++i)
        if (Get(i) != strings->Get(i)) return false;
    return true;
}

void TStrings::LoadFromStream(TStream* stream) {
    const Int64 size = stream->Size() - stream->Position();
    String text(static_cast<size_t>(std::max<Int64>(size, 0)), '\0');
    stream->ReadBuffer(text.data(), static_cast<Integer>(text.size()));
    SetText(text);
}

void TStrings::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TStrings::SaveToStream(TStream* stream) const {
    const String text = Text();
    stream->WriteBuffer(text.data(), static_cast<Integer>(text.size()));
}

void TStrings::SaveToFile(const String& fileName) const {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream);
}

Integer TStrings::CompareStrings(const String& a, const String& b) const { return AnsiCompareText(a, b); }

TStringList::~TStringList() {
    // Nobody hears a list being destroyed.
    OnChange = nullptr;
    OnChanging = nullptr;
}

String TStringList::Get(Integer index) const {
    CheckIndex(index, Count());
    return FItems[index].Text;
}

void TStringList::Put(Integer index, const String& text) {
    if (FSorted) throw EStringListError(LoadResString(SSortedListError));
    CheckIndex(index, Count());
    Changing();
    FItems[index].Text = text;
    Changed();
}

TObject* TStringList::GetObject(Integer index) const {
    CheckIndex(index, Count());
    return FItems[index].Object;
}

void TStringList::PutObject(Integer index, TObject* object) {
    CheckIndex(index, Count());
    Changing();
    FItems[index].Object = object;
    Changed();
}

void TStringList::SetCapacity(Integer capacity) {
    if (capacity < Count()) throw EStringListError(LoadResFmt(SListCapacityError, {capacity}));
    FItems.reserve(capacity);
}

Integer TStringList::Add(const String& text) { return AddObject(text, nullptr); }

Integer TStringList::AddObject(const String& text, TObject* object) {
    Integer index = Count();
    if (FSorted && Find(text, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EStringListError(LoadResString(SDuplicateString));
    }
    InsertItem(index, text, object);
    return index;
}

void TStringList::Insert(Integer index, const String& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(Integer index, const String& text, TObject* object) {
    if (FSorted) throw EStringListError(LoadResString(SSortedListError));
    CheckIndex(index, Count() + 1);
    InsertItem(index, text, object);
}

void TStringList::InsertItem(Integer index, const String& text, TObject* object) {
    Changing();
    FItems.insert(FItems.begin() + index, TItem{text, object});
    Changed();
}

void TStringList::Delete(Integer index) {
    CheckIndex(index, Count());
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

void TStringList::Exchange(Integer index1, Integer index2) {
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    Changing();
    std::swap(FItems[index1], FItems[index2]);
    Changed();
}

Integer TStringList::IndexOf(const String& text) const {
    if (!FSorted) return TStrings::IndexOf(text);
    Integer index = 0;
    return Find(text, index) ? index : -1;
}

bool TStringList::Find(const String& text, Integer& index) const {
    bool found = false;
    Integer low = 0, high = Count() - 1;
    while (low <= high) {
        const Integer middle = low + (high - low) / 2;
        const Integer order = CompareStrings(FItems[middle].Text, text);
        if (order < 0) {
            low = middle + 1;
            continue;
        }
        high = middle - 1;
        if (order == 0) {
            found = true;
            // Without accepted duplicates the match itself is the answer, else the first of equals.
            if (FDuplicates != dupAccept) low = middle;
        }
    }
    index = low;
    return found;
}

void TStringList::Sort() {
    CustomSort([](TStringList* list, Integer a, Integer b) {
        return list->CompareStrings(list->FItems[a].Text, list->FItems[b].Text);
    });
}

void TStringList::CustomSort(TStringListSortCompare compare) {
    if (FSorted || Count() < 2) return;
    Changing();
    // Sort a permutation so compare always sees the list as it was; a stable merge sort stays in
    // bounds even when compare is inconsistent.
    std::vector<Integer> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](Integer a, Integer b) { return compare(this, a, b) < 0; });
    std::vector<TItem> sorted;
    sorted.reserve(FItems.size());
    for (Integer i : order)
        sorted.push_back(FItems[i]);
    FItems.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == FSorted) return;
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

void TStrings::DefineProperties(TFiler* filer) {
    const TPersistent* ancestor = filer->Ancestor();
    const bool hasData = ancestor && ancestor->Is<TStrings>() ? !Equals(static_cast<const TStrings*>(ancestor))
                                                              : Count() > 0;
    auto readLines = [this](TReader* reader) {
        BeginUpdate();
        try {
            Clear();
            reader->ReadListBegin();
            while (!reader->EndOfList())
                Add(reader->ReadString());
            reader->ReadListEnd();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    };
    auto writeLines = [this](TWriter* writer) {
        writer->WriteListBegin();
        for (Integer i = 0; i < Count(); ++i)
            writer->WriteString(Get(i));
        writer->WriteListEnd();
    };
    filer->DefineProperty("Strings", readLines, writeLines, hasData);
}
