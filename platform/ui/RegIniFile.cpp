// RegIniFile.cpp - ini-file reads and writes mapped onto sub-keys and values of a registry key.
#include "platform/ui/RegIniFile.h"

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/StringList.h"

HX_CLASS_IMPL(TRegistryIniFile)

TRegistryIniFile::TRegistryIniFile(const String& fileName, LongWord access)
    : TCustomIniFile(fileName), FRegistry(access), FKeyPath(fileName.rfind('\\', 0) == 0 ? fileName : "\\" + fileName) {
    FRegistry.OpenKey(FKeyPath, true);
}

bool TRegistryIniFile::OpenSection(const String& section, bool create) {
    return FRegistry.OpenKey(section.empty() ? FKeyPath : FKeyPath + "\\" + section, create);
}

String TRegistryIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
    if (!OpenSection(section, false)) return defaultValue;
    switch (FRegistry.GetDataType(ident)) {
        case rdString:
        case rdExpandString:
            return FRegistry.ReadString(ident);
        case rdInteger:
            return IntToStr(FRegistry.ReadInteger(ident));
        default:
            return defaultValue;
    }
}

void TRegistryIniFile::WriteString(const String& section, const String& ident, const String& value) {
    OpenSection(section, true);
    FRegistry.WriteString(ident, value);
}

Integer TRegistryIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
    if (!OpenSection(section, false)) return defaultValue;
    switch (FRegistry.GetDataType(ident)) {
        case rdInteger:
            return FRegistry.ReadInteger(ident);
        case rdString:
        case rdExpandString:
            return StrToIntDef(FRegistry.ReadString(ident), defaultValue);
        default:
            return defaultValue;
    }
}

void TRegistryIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
    OpenSection(section, true);
    FRegistry.WriteInteger(ident, value);
}

void TRegistryIniFile::WriteBool(const String& section, const String& ident, bool value) {
    WriteInteger(section, ident, value ? 1 : 0);
}

void TRegistryIniFile::ReadSection(const String& section, TStrings* strings) {
    if (OpenSection(section, false))
        FRegistry.GetValueNames(strings);
    else
        strings->Clear();
}

void TRegistryIniFile::ReadSections(TStrings* strings) {
    if (OpenSection("", false))
        FRegistry.GetKeyNames(strings);
    else
        strings->Clear();
}

void TRegistryIniFile::ReadSectionValues(const String& section, TStrings* strings) {
    TStringList names;
    ReadSection(section, &names);
    strings->BeginUpdate();
    try {
        strings->Clear();
        for (Integer i = 0; i < names.Count(); ++i)
            strings->Add(names.Strings(i) + "=" + ReadString(section, names.Strings(i), ""));
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
}

void TRegistryIniFile::EraseSection(const String& section) {
    if (section.empty()) return;  // the file's own key is not a section
    FRegistry.CloseKey();
    FRegistry.DeleteKey(FKeyPath + "\\" + section);
}

void TRegistryIniFile::DeleteKey(const String& section, const String& ident) {
    if (OpenSection(section, false)) FRegistry.DeleteValue(ident);
}

bool TRegistryIniFile::ValueExists(const String& section, const String& ident) {
    return OpenSection(section, false) && FRegistry.ValueExists(ident);
}
