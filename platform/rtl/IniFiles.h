// IniFiles.h - settings files of bracketed sections and key=value lines: TCustomIniFile with the typed
// readers and writers, TIniFile working on the file at every call, and TMemIniFile working on a copy in
// memory until UpdateFile. Both keep the file's bytes (code page 936 text) as they are. The registry-
// backed ini file belongs to the Win32 layer.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniDocument.h"

class TStream;
class TStrings;

HX_DECLARE_EXCEPTION(EIniFileException, Exception)

class TCustomIniFile : public TObject {
    HX_CLASS(TCustomIniFile, TObject)
public:
    explicit TCustomIniFile(const String& fileName) : FFileName(fileName) {}

    const String& FileName() const { return FFileName; }

    virtual String ReadString(const String& section, const String& ident, const String& defaultValue) = 0;
    virtual void WriteString(const String& section, const String& ident, const String& value) = 0;
    // Decimal, or hexadecimal after "$" or "0x"; the default for a missing or unreadable value.
    virtual Integer ReadInteger(const String& section, const String& ident, Integer defaultValue);
    virtual void WriteInteger(const String& section, const String& ident, Integer value);
    // An integer, true unless 0; the default for a missing or unreadable value. Written as "1" / "0".
    virtual bool ReadBool(const String& section, const String& ident, bool defaultValue);
    virtual void WriteBool(const String& section, const String& ident, bool value);
    // Texts of the format settings in force; the default for a missing or unreadable value.
    virtual double ReadFloat(const String& section, const String& name, double defaultValue);
    virtual void WriteFloat(const String& section, const String& name, double value);
    virtual TDateTime ReadDate(const String& section, const String& name, TDateTime defaultValue);
    virtual void WriteDate(const String& section, const String& name, TDateTime value);
    virtual TDateTime ReadTime(const String& section, const String& name, TDateTime defaultValue);
    virtual void WriteTime(const String& section, const String& name, TDateTime value);
    virtual TDateTime ReadDateTime(const String& section, const String& name, TDateTime defaultValue);
    virtual void WriteDateTime(const String& section, const String& name, TDateTime value);
    // Bytes as upper-case hexadecimal, two digits a byte. Reading writes them at the stream's position,
    // leaves the position at their start and answers their count (up to the first bad digit pair).
    virtual Integer ReadBinaryStream(const String& section, const String& name, TStream* value);
    // The bytes from the stream's position to its end.
    virtual void WriteBinaryStream(const String& section, const String& name, TStream* value);

    // The lists are cleared first.
    virtual void ReadSection(const String& section, TStrings* strings) = 0;
    virtual void ReadSections(TStrings* strings) = 0;
    virtual void ReadSectionValues(const String& section, TStrings* strings) = 0;
    virtual void EraseSection(const String& section) = 0;
    virtual void DeleteKey(const String& section, const String& ident) = 0;
    virtual void UpdateFile() = 0;
    // A section exists while it holds a key.
    bool SectionExists(const String& section);
    virtual bool ValueExists(const String& section, const String& ident);

private:
    String FFileName;
};

// Reads the file at every call and writes it back at every change; a missing file reads as empty, and
// writing creates it when its folder exists (EIniFileException "Unable to write to %s" otherwise).
class TIniFile : public TCustomIniFile {
    HX_CLASS(TIniFile, TCustomIniFile)
public:
    using TCustomIniFile::TCustomIniFile;

    String ReadString(const String& section, const String& ident, const String& defaultValue) override;
    void WriteString(const String& section, const String& ident, const String& value) override;
    void ReadSection(const String& section, TStrings* strings) override;
    void ReadSections(TStrings* strings) override;
    void ReadSectionValues(const String& section, TStrings* strings) override;
    void EraseSection(const String& section) override;
    void DeleteKey(const String& section, const String& ident) override;
    // Every change is in the file already.
    void UpdateFile() override {}

private:
    TIniDocument Load() const;
    void Save(const TIniDocument& document) const;
};

// Reads the file once at creation; changes stay in memory until UpdateFile writes them all.
class TMemIniFile : public TCustomIniFile {
    HX_CLASS(TMemIniFile, TCustomIniFile)
public:
    explicit TMemIniFile(const String& fileName);

    String ReadString(const String& section, const String& ident, const String& defaultValue) override;
    void WriteString(const String& section, const String& ident, const String& value) override;
    void ReadSection(const String& section, TStrings* strings) override;
    void ReadSections(TStrings* strings) override;
    void ReadSectionValues(const String& section, TStrings* strings) override;
    void EraseSection(const String& section) override;
    void DeleteKey(const String& section, const String& ident) override;
    void UpdateFile() override;

    // The whole content as lines (the list is cleared first), and back.
    void GetStrings(TStrings* list) const;
    void SetStrings(TStrings* list);
    void Clear() { FDocument.Clear(); }

private:
    TIniDocument FDocument;
};
