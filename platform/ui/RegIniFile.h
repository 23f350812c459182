// RegIniFile.h - TRegistryIniFile: the ini-file interface over a registry key of the current user. The file
// name is the key path ("\Software\...", created when missing); each section is a sub-key, each ident a
// value. Integers and Booleans are stored as integers, everything else as text.
#pragma once

#include "platform/rtl/IniFiles.h"
#include "platform/ui/Registry.h"

class TRegistryIniFile : public TCustomIniFile {
    HX_CLASS(TRegistryIniFile, TCustomIniFile)
public:
    explicit TRegistryIniFile(const String& fileName, LongWord access = KEY_ALL_ACCESS);

    TRegistry& RegIniFile() { return FRegistry; }

    // An integer value reads as its decimal text.
    String ReadString(const String& section, const String& ident, const String& defaultValue) override;
    void WriteString(const String& section, const String& ident, const String& value) override;
    // A text value is read as a number; the default when it is none.
    Integer ReadInteger(const String& section, const String& ident, Integer defaultValue) override;
    void WriteInteger(const String& section, const String& ident, Integer value) override;
    void WriteBool(const String& section, const String& ident, bool value) override;

    void ReadSection(const String& section, TStrings* strings) override;
    void ReadSections(TStrings* strings) override;
    void ReadSectionValues(const String& section, TStrings* strings) override;
    void EraseSection(const String& section) override;
    void DeleteKey(const String& section, const String& ident) override;
    // Writes go to the registry at once.
    void UpdateFile() override {}
    bool ValueExists(const String& section, const String& ident) override;

private:
    // Opens the section's key; false when it is missing and create is false.
    bool OpenSection(const String& section, bool create);

    TRegistry FRegistry;
    String FKeyPath;  // "\" and the path below the root
};
