// Registry.h - TRegistry: one open key of the system registry at a time, below a root key, with typed reads
// and writes of its values. Key and value names are code-page-936 text. TRegistryIniFile (ini-file access
// over a key) lives in RegIniFile.
#pragma once

#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry : public TObject {
    HX_CLASS(TRegistry, TObject)
public:
    explicit TRegistry(LongWord access = KEY_ALL_ACCESS);
    ~TRegistry() override;

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key.
    void SetRootKey(HKEY value);
    LongWord Access() const { return FAccess; }
    void SetAccess(LongWord value) { FAccess = value; }
    // The open key (null when none) and its path below the root, without a leading backslash.
    HKEY CurrentKey() const { return FCurrentKey; }
    const String& CurrentPath() const { return FCurrentPath; }

    // A key starting with "\" is a path below the root; any other is relative to the open key (or the root
    // when none is open). Answers whether the key is now open; a missing key is created when canCreate.
    bool OpenKey(const String& key, bool canCreate);
    bool OpenKeyReadOnly(const String& key);
    void CloseKey();
    // Creates a key (ERegistryException when that fails); false when it existed already.
    bool CreateKey(const String& key);
    // Deletes a key with everything below it.
    bool DeleteKey(const String& key);
    bool KeyExists(const String& key);

    // Value operations and the name lists act on the open key; without one, values are missing and
    // cannot be written.
    bool ValueExists(const String& name);
    bool DeleteValue(const String& name);
    TRegDataType GetDataType(const String& name);
    // Replace the list's lines with the names of the open key's sub-keys or values.
    void GetKeyNames(TStrings* strings);
    void GetValueNames(TStrings* strings);

    // A missing value reads as ""; a value that is not text raises ERegistryException.
    String ReadString(const String& name);
    void WriteString(const String& name, const String& value);
    // A missing value, or one that is not an integer, raises ERegistryException.
    Integer ReadInteger(const String& name);
    void WriteInteger(const String& name, Integer value);
    bool ReadBool(const String& name) { return ReadInteger(name) != 0; }
    void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }

private:
    struct TKeyPath {
        HKEY Base;
        String Path;  // below Base
        String Full;  // below the root
    };
    TKeyPath Resolve(const String& key) const;
    bool OpenWith(const String& key, LongWord access, bool canCreate);
    // The value's type and size in bytes; false when it does not exist.
    bool QueryValue(const String& name, DWORD& type, DWORD& size);
    std::vector<String> EnumNames(bool keys);

    HKEY FRootKey = HKEY_CURRENT_USER;
    LongWord FAccess;
    HKEY FCurrentKey = nullptr;
    String FCurrentPath;
};
