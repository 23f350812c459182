// pgdUnicodeUtils.cpp - the wide string list.
#include "report/pgdUnicodeUtils.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Writer.h"

HX_CLASS_IMPL(TWideStrings)

namespace {

constexpr WideChar kLineSeparator = 0x2028;

bool EndsLine(WideChar c) { return c == 0 || c == u'\n' || c == u'\r' || c == kLineSeparator; }

}  // namespace

WideString TWideStrings::Get(Integer index) const {
    return index >= 0 && index < Count() ? FLines[size_t(index)].Text : WideString();
}

void TWideStrings::Put(Integer index, const WideString& text) {
    if (index == Count()) {
        Add(text);
        return;
    }
    if (index < 0 || index > Count()) throw Exception("Wide String Out of Bounds");
    FLines[size_t(index)].Text = text;
}

NativeInt TWideStrings::GetObject(Integer index) const {
    return index >= 0 && index < Count() ? FLines[size_t(index)].Value : 0;
}

void TWideStrings::PutObject(Integer index, NativeInt value) {
    if (index >= 0 && index < Count()) FLines[size_t(index)].Value = value;
}

Integer TWideStrings::AddObject(const WideString& text, NativeInt value) {
    FLines.push_back({text, value});
    return Count() - 1;
}

void TWideStrings::Delete(Integer index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FLines.erase(FLines.begin() + index);
}

void TWideStrings::Insert(Integer index, const WideString& text) {
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FLines.insert(FLines.begin() + index, TEntry{text, 0});
}

Integer TWideStrings::IndexOf(const WideString& text) const {
    for (Integer i = 0; i < Count(); ++i)
        if (FLines[size_t(i)].Text == text) return i;
    return -1;
}

void TWideStrings::AddStrings(const TWideStrings* strings) {
    // Copied first, so a list may add itself.
    std::vector<TEntry> lines = strings->FLines;
    FLines.insert(FLines.end(), lines.begin(), lines.end());
}

void TWideStrings::Assign(TPersistent* source) {
    if (auto* wide = dynamic_cast<TWideStrings*>(source)) {
        if (wide == this) return;
        Clear();
        AddStrings(wide);
        return;
    }
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        Clear();
        for (Integer i = 0; i < strings->Count(); ++i)
            AddObject(AnsiToWide(strings->Get(i)), reinterpret_cast<NativeInt>(strings->GetObject(i)));
        return;
    }
    TPersistent::Assign(source);
}

void TWideStrings::AssignTo(TPersistent* dest) const {
    if (auto* wide = dynamic_cast<TWideStrings*>(dest)) {
        wide->Assign(const_cast<TWideStrings*>(this));
        return;
    }
    if (auto* strings = dynamic_cast<TStrings*>(dest)) {
        strings->BeginUpdate();
        try {
            strings->Clear();
            for (const TEntry& line : FLines)
                strings->AddObject(WideToAnsi(line.Text), reinterpret_cast<TObject*>(line.Value));
        } catch (...) {
            strings->EndUpdate();
            throw;
        }
        strings->EndUpdate();
        return;
    }
    TPersistent::AssignTo(dest);
}

WideString TWideStrings::GetWideText() const {
    WideString text;
    for (const TEntry& line : FLines) text += line.Text + u"\r\n";
    return text;
}

void TWideStrings::SetWideText(const WideString& text) {
    Clear();
    size_t p = 0;
    while (p < text.size() && text[p] != 0) {
        size_t start = p;
        while (p < text.size() && !EndsLine(text[p])) ++p;
        Add(text.substr(start, p - start));
        if (p < text.size() && text[p] == u'\r') ++p;
        if (p < text.size() && text[p] == u'\n') ++p;
        if (p < text.size() && text[p] == kLineSeparator) ++p;
    }
}

void TWideStrings::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TWideStrings::LoadFromStream(TStream* stream) {
    const Int64 start = stream->Position();
    const Int64 remaining = stream->Size() - start;
    if (remaining > 2) {
        Byte mark[2];
        stream->ReadBuffer(mark, 2);
        if (mark[0] == 0xFF && mark[1] == 0xFE) {
            WideString text(size_t((remaining - 2) / 2), u'\0');
            if (!text.empty()) stream->ReadBuffer(text.data(), Integer(text.size() * 2));
            SetWideText(text);
            return;
        }
        stream->SetPosition(start);
    }
    String bytes(size_t(std::max<Int64>(remaining, 0)), '\0');
    if (!bytes.empty()) stream->ReadBuffer(bytes.data(), Integer(bytes.size()));
    SetWideText(AnsiToWide(bytes));
}

void TWideStrings::SaveToFile(const String& fileName) const {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream);
}

void TWideStrings::SaveToStream(TStream* stream) const {
    const Byte mark[2] = {0xFF, 0xFE};
    stream->WriteBuffer(mark, 2);
    const WideString text = GetWideText();
    if (!text.empty()) stream->WriteBuffer(text.data(), Integer(text.size() * 2));
}

void TWideStrings::ReadStrings(TReader* reader, bool utf8) {
    Clear();
    reader->ReadListBegin();
    while (!reader->EndOfList()) {
        switch (reader->NextValue()) {
            case vaWString: Add(reader->ReadWideString()); break;
            case vaUTF8String: Add(Utf8ToWide(reader->ReadUTF8String())); break;
            default: {
                // Narrow strings hold UTF-8 bytes in "UTF8" and code page 936 text in "Strings".
                String bytes = reader->ReadString();
                Add(utf8 ? Utf8ToWide(bytes) : AnsiToWide(bytes));
            }
        }
    }
    reader->ReadListEnd();
}

void TWideStrings::DefineProperties(TFiler* filer) {
    filer->DefineProperty("Strings", [this](TReader* reader) { ReadStrings(reader, false); }, nullptr, false);
    filer->DefineProperty(
        "UTF8", [this](TReader* reader) { ReadStrings(reader, true); },
        [this](TWriter* writer) {
            writer->WriteListBegin();
            for (const TEntry& line : FLines) writer->WriteString(WideToUtf8(line.Text));
            writer->WriteListEnd();
        },
        Count() > 0);
}
