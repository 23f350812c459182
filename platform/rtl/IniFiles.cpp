// IniFiles.cpp - the typed readers and writers over ReadString/WriteString, and the file and memory
// back ends over TIniDocument.
#include "platform/rtl/IniFiles.h"

#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

HX_CLASS_IMPL(EIniFileException)
HX_CLASS_IMPL(TCustomIniFile)
HX_CLASS_IMPL(TIniFile)
HX_CLASS_IMPL(TMemIniFile)

HX_RESOURCESTRING(SIniFileWriteError, "Unable to write to %s")

namespace {

String ReadFileText(const String& fileName) {
    if (!FileExists(fileName)) return String();
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    String text(static_cast<size_t>(stream.Size()), '\0');
    stream.ReadBuffer(text.data(), static_cast<Integer>(text.size()));
    return text;
}

void WriteFileText(const String& fileName, const String& text) {
    try {
        TFileStream stream(fileName, fmCreate);
        stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
    } catch (const EStreamError&) {
        throw EIniFileException(Format(LoadResString(SIniFileWriteError), {fileName}));
    }
}

void Fill(TStrings* strings, const std::vector<String>& lines) {
    strings->BeginUpdate();
    strings->Clear();
    for (const String& line : lines)
        strings->Add(line);
    strings->EndUpdate();
}

std::vector<String> SectionValues(const TIniDocument& document, const String& section) {
    std::vector<String> lines;
    String value;
    for (const String& key : document.Keys(section)) {
        document.Find(section, key, value);
        lines.push_back(key + "=" + value);
    }
    return lines;
}

}  // namespace

// ---- TCustomIniFile ----

Integer TCustomIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
    return StrToIntDef(ReadString(section, ident, ""), defaultValue);
}

void TCustomIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& section, const String& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const String& section, const String& name, double defaultValue) {
    double value;
    return TryStrToFloat(ReadString(section, name, ""), value) ? value : defaultValue;
}

void TCustomIniFile::WriteFloat(const String& section, const String& name, double value) {
    WriteString(section, name, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const String& section, const String& name, TDateTime defaultValue) {
    TDateTime value;
    return TryStrToDate(ReadString(section, name, ""), value) ? value : defaultValue;
}

void TCustomIniFile::WriteDate(const String& section, const String& name, TDateTime value) {
    WriteString(section, name, DateToStr(value));
}

TDateTime TCustomIniFile::ReadTime(const String& section, const String& name, TDateTime defaultValue) {
    TDateTime value;
    return TryStrToTime(ReadString(section, name, ""), value) ? value : defaultValue;
}

void TCustomIniFile::WriteTime(const String& section, const String& name, TDateTime value) {
    WriteString(section, name, TimeToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(const String& section, const String& name, TDateTime defaultValue) {
    TDateTime value;
    return TryStrToDateTime(ReadString(section, name, ""), value) ? value : defaultValue;
}

void TCustomIniFile::WriteDateTime(const String& section, const String& name, TDateTime value) {
    WriteString(section, name, DateTimeToStr(value));
}

Integer TCustomIniFile::ReadBinaryStream(const String& section, const String& name, TStream* value) {
    String text = ReadString(section, name, "");
    String bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigitValue(text[i]);
        int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    Int64 start = value->Position();
    value->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    value->SetPosition(start);
    return static_cast<Integer>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const String& section, const String& name, TStream* value) {
    static const char kDigits[] = "0123456789ABCDEF";
    String bytes(static_cast<size_t>(value->Size() - value->Position()), '\0');
    value->ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    String text;
    text.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        text.push_back(kDigits[Byte(byte) >> 4]);
        text.push_back(kDigits[Byte(byte) & 15]);
    }
    WriteString(section, name, text);
}

bool TCustomIniFile::SectionExists(const String& section) {
    TStringList keys;
    ReadSection(section, &keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& section, const String& ident) {
    TStringList keys;
    ReadSection(section, &keys);
    return keys.IndexOf(ident) >= 0;
}

// ---- TIniFile ----

TIniDocument TIniFile::Load() const {
    TIniDocument document;
    document.SetText(ReadFileText(FileName()));
    return document;
}

void TIniFile::Save(const TIniDocument& document) const { WriteFileText(FileName(), document.Text()); }

String TIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
    String value;
    return Load().Find(section, ident, value) ? value : defaultValue;
}

void TIniFile::WriteString(const String& section, const String& ident, const String& value) {
    TIniDocument document = Load();
    document.Write(section, ident, value);
    Save(document);
}

void TIniFile::ReadSection(const String& section, TStrings* strings) { Fill(strings, Load().Keys(section)); }

void TIniFile::ReadSections(TStrings* strings) { Fill(strings, Load().SectionNames()); }

void TIniFile::ReadSectionValues(const String& section, TStrings* strings) {
    Fill(strings, SectionValues(Load(), section));
}

void TIniFile::EraseSection(const String& section) {
    TIniDocument document = Load();
    if (document.EraseSection(section)) Save(document);
}

void TIniFile::DeleteKey(const String& section, const String& ident) {
    TIniDocument document = Load();
    if (document.DeleteKey(section, ident)) Save(document);
}

// ---- TMemIniFile ----

TMemIniFile::TMemIniFile(const String& fileName) : TCustomIniFile(fileName) {
    FDocument.SetText(ReadFileText(fileName));
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
    String value;
    return FDocument.Find(section, ident, value) ? value : defaultValue;
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
    FDocument.Write(section, ident, value);
}

void TMemIniFile::ReadSection(const String& section, TStrings* strings) { Fill(strings, FDocument.Keys(section)); }

void TMemIniFile::ReadSections(TStrings* strings) { Fill(strings, FDocument.SectionNames()); }

void TMemIniFile::ReadSectionValues(const String& section, TStrings* strings) {
    Fill(strings, SectionValues(FDocument, section));
}

void TMemIniFile::EraseSection(const String& section) { FDocument.EraseSection(section); }

void TMemIniFile::DeleteKey(const String& section, const String& ident) { FDocument.DeleteKey(section, ident); }

void TMemIniFile::UpdateFile() { WriteFileText(FileName(), FDocument.Text()); }

void TMemIniFile::GetStrings(TStrings* list) const { Fill(list, FDocument.Lines()); }

void TMemIniFile::SetStrings(TStrings* list) {
    std::vector<String> lines;
    for (Integer i = 0; i < list->Count(); ++i)
        lines.push_back(list->Get(i));
    FDocument.SetLines(std::move(lines));
}
