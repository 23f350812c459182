// LsgUni.cpp - the wide string list, its 8-bit view and the wide-text routines.
#include "celltext/editors/LsgUni.h"

#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

HX_CLASS_IMPL(TAnsiStringsForWideStrings)
HX_CLASS_IMPL_DESCRIBED(TWideStrings)

namespace {

bool IsLineBreak(WideChar c) {
    return c == 0x000A || c == 0x000B || c == 0x000C || c == 0x000D || c == 0x2028 || c == 0x2029;
}

// Brackets a batch of changes to a list.
template <class List>
class TUpdateScope {
public:
    explicit TUpdateScope(List* list) : FList(list) { FList->BeginUpdate(); }
    ~TUpdateScope() { FList->EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    List* FList;
};

}  // namespace

// --- TAnsiStringsForWideStrings

Integer TAnsiStringsForWideStrings::Count() const { return FWide->GetCount(); }
String TAnsiStringsForWideStrings::Get(Integer index) const { return WideToAnsi(FWide->Get(index)); }
void TAnsiStringsForWideStrings::Insert(Integer index, const String& text) { FWide->Insert(index, AnsiToWide(text)); }
void TAnsiStringsForWideStrings::Delete(Integer index) { FWide->Delete(index); }
void TAnsiStringsForWideStrings::Clear() { FWide->Clear(); }

// --- TWideStrings

void TWideStrings::Describe(TClassInfoBuilder& b) {
    b.Property("AnsiStrings", &TWideStrings::AnsiStrings).Stored(false);
}

TWideStrings::TWideStrings() : FAnsiStrings(std::make_unique<TAnsiStringsForWideStrings>(this)) {}
TWideStrings::~TWideStrings() = default;

WideString TWideStrings::BuildWideText() const {
    WideString text;
    for (Integer i = 0; i < GetCount(); ++i)
        text += Get(i) + u"\r\n";
    return text;
}

void TWideStrings::Put(Integer index, const WideString& text) {
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

void TWideStrings::AssignWideText(const WideString& text) {
    TUpdateScope<TWideStrings> update(this);
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        Add(text.substr(start, end - start));
        if (end < text.size() && text[end] == 0x000D && end + 1 < text.size() && text[end + 1] == 0x000A) ++end;
        start = end + 1;
    }
}

Integer TWideStrings::Add(const WideString& text) {
    const Integer index = GetCount();
    Insert(index, text);
    return index;
}

Integer TWideStrings::AddObject(const WideString& text, TObject* object) {
    const Integer index = Add(text);
    PutObject(index, object);
    return index;
}

void TWideStrings::AddStrings(TStrings* strings) {
    TUpdateScope<TWideStrings> update(this);
    for (Integer i = 0; i < strings->Count(); ++i)
        AddObject(AnsiToWide(strings->Get(i)), strings->GetObject(i));
}

void TWideStrings::AddStrings(TWideStrings* strings) {
    TUpdateScope<TWideStrings> update(this);
    for (Integer i = 0; i < strings->GetCount(); ++i)
        AddObject(strings->Get(i), strings->GetObject(i));
}

void TWideStrings::Exchange(Integer index1, Integer index2) {
    TUpdateScope<TWideStrings> update(this);
    const WideString text = Get(index1);
    TObject* object = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, text);
    PutObject(index2, object);
}

WideChar* TWideStrings::NewWideText() const { return WideTextCopy(BuildWideText().c_str()); }

Integer TWideStrings::IndexOf(const WideString& text) const {
    for (Integer i = 0; i < GetCount(); ++i)
        if (CompareWideText(Get(i), text, FLanguage) == 0) return i;
    return -1;
}

void TWideStrings::Move(Integer curIndex, Integer newIndex) {
    if (curIndex == newIndex) return;
    const WideString text = Get(curIndex);
    TObject* object = GetObject(curIndex);
    Delete(curIndex);
    InsertObject(newIndex, text, object);
}

void TWideStrings::AssignWideBuffer(const WideChar* text) { AssignWideText(text ? WideString(text) : WideString()); }

void TWideStrings::BeginUpdate() {
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TWideStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TWideStrings::InsertObject(Integer index, const WideString& text, TObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

bool TWideStrings::Equals(const TWideStrings& other) const {
    if (GetCount() != other.GetCount()) return false;
    for (Integer i = 0; i < GetCount(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

void TWideStrings::Assign(TPersistent* source) {
    if (auto* wide = dynamic_cast<TWideStrings*>(source)) {
        if (wide == this) return;
        TUpdateScope<TWideStrings> update(this);
        Clear();
        AddStrings(wide);
        return;
    }
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        TUpdateScope<TWideStrings> update(this);
        Clear();
        AddStrings(strings);
        return;
    }
    TPersistent::Assign(source);
}

void TWideStrings::AssignTo(TPersistent* dest) const {
    if (auto* strings = dynamic_cast<TStrings*>(dest)) {
        TUpdateScope<TStrings> update(strings);
        strings->Clear();
        for (Integer i = 0; i < GetCount(); ++i)
            strings->AddObject(WideToAnsi(Get(i)), GetObject(i));
        return;
    }
    if (auto* wide = dynamic_cast<TWideStrings*>(dest)) {
        TUpdateScope<TWideStrings> update(wide);
        wide->Clear();
        wide->AddStrings(const_cast<TWideStrings*>(this));
        return;
    }
    TPersistent::AssignTo(dest);
}

void TWideStrings::DefineProperties(TFiler* filer) {
    bool hasData = GetCount() > 0;
    if (TPersistent* ancestor = filer->Ancestor()) {
        auto* wide = dynamic_cast<TWideStrings*>(ancestor);
        hasData = !wide || !Equals(*wide);
    }
    filer->DefineProperty(
        "WideStrings", [this](TReader* reader) { ReadData(reader); }, [this](TWriter* writer) { WriteData(writer); },
        hasData);
}

void TWideStrings::ReadData(TReader* reader) {
    TUpdateScope<TWideStrings> update(this);
    Clear();
    reader->ReadListBegin();
    while (!reader->EndOfList()) {
        const TValueType kind = reader->NextValue();
        Add(kind == vaString || kind == vaLString ? AnsiToWide(reader->ReadString()) : reader->ReadWideString());
    }
    reader->ReadListEnd();
}

void TWideStrings::WriteData(TWriter* writer) const {
    writer->WriteListBegin();
    for (Integer i = 0; i < GetCount(); ++i)
        writer->WriteWideString(Get(i));
    writer->WriteListEnd();
}

// --- routines

Integer WideTextLength(const WideChar* text) {
    Integer length = 0;
    while (text[length])
        ++length;
    return length;
}

WideChar* WideTextMove(WideChar* dest, const WideChar* source, Integer count) {
    std::memmove(dest, source, size_t(count) * sizeof(WideChar));
    return dest;
}

WideChar* WideTextAlloc(Integer n) {
    const size_t size = size_t(n) * 2 + 4;
    auto* block = static_cast<Byte*>(::operator new(size));
    std::memset(block, 0, size);
    const auto stored = Cardinal(size);
    std::memcpy(block, &stored, 4);
    return reinterpret_cast<WideChar*>(block + 4);
}

WideChar* WideTextCopy(const WideChar* text) {
    if (!text) return nullptr;
    const Integer length = WideTextLength(text);
    return WideTextMove(WideTextAlloc(length + 1), text, length);
}

void WideTextFree(WideChar* text) {
    if (text) ::operator delete(reinterpret_cast<Byte*>(text) - 4);
}

Integer CompareWideText(const WideString& a, const WideString& b, LCID locale) {
    return CompareStringW(locale, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()), int(a.size()),
                          reinterpret_cast<const wchar_t*>(b.data()), int(b.size())) -
           2;
}
