// Registry.cpp - TRegistry over the W registry functions; names cross as UTF-16 converted from code page 936.
#include "platform/ui/Registry.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/WinText.h"

HX_RESOURCESTRING(SRegCreateFailed, "Failed to create key %s")
HX_RESOURCESTRING(SRegGetDataFailed, "Failed to get data for '%s'")
HX_RESOURCESTRING(SRegSetDataFailed, "Failed to set data for '%s'")
HX_RESOURCESTRING(SInvalidRegType, "Invalid data type for '%s'")

HX_CLASS_IMPL(TRegistry)

namespace {

[[noreturn]] void RaiseRegistryError(const TResourceString& resource, const String& name) {
    throw ERegistryException(Format(LoadResString(resource), {name}));
}

// Without trailing backslashes (a backslash byte may also be a trail byte, which stays).
String WithoutTrailingBackslash(String path) {
    while (!path.empty() && path.back() == '\\' && ByteType(path, path.size()) != mbTrailByte)
        path.pop_back();
    return path;
}

void ReplaceLines(TStrings* strings, const std::vector<String>& lines) {
    strings->BeginUpdate();
    try {
        strings->Clear();
        for (const String& line : lines)
            strings->Add(line);
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
}

}  // namespace

TRegistry::TRegistry(LongWord access) : FAccess(access) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY value) {
    CloseKey();
    FRootKey = value;
}

TRegistry::TKeyPath TRegistry::Resolve(const String& key) const {
    const bool absolute = !key.empty() && key[0] == '\\';
    String path = WithoutTrailingBackslash(absolute ? key.substr(1) : key);
    if (absolute || !FCurrentKey) return {FRootKey, path, path};
    return {FCurrentKey, path, path.empty() ? FCurrentPath : FCurrentPath + "\\" + path};
}

bool TRegistry::OpenWith(const String& key, LongWord access, bool canCreate) {
    const TKeyPath target = Resolve(key);
    const std::wstring path = ToWin(target.Path);
    HKEY opened = nullptr;
    LONG result = canCreate ? RegCreateKeyExW(target.Base, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                              nullptr, &opened, nullptr)
                            : RegOpenKeyExW(target.Base, path.c_str(), 0, access, &opened);
    if (result != ERROR_SUCCESS) return false;
    CloseKey();
    FCurrentKey = opened;
    FCurrentPath = target.Full;
    return true;
}

bool TRegistry::OpenKey(const String& key, bool canCreate) { return OpenWith(key, FAccess, canCreate); }

bool TRegistry::OpenKeyReadOnly(const String& key) { return OpenWith(key, KEY_READ, false); }

void TRegistry::CloseKey() {
    if (FCurrentKey) RegCloseKey(FCurrentKey);
    FCurrentKey = nullptr;
    FCurrentPath.clear();
}

bool TRegistry::CreateKey(const String& key) {
    const TKeyPath target = Resolve(key);
    HKEY created = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(target.Base, ToWin(target.Path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr,
                        &created, &disposition) != ERROR_SUCCESS)
        RaiseRegistryError(SRegCreateFailed, key);
    RegCloseKey(created);
    return disposition == REG_CREATED_NEW_KEY;
}

bool TRegistry::DeleteKey(const String& key) {
    const TKeyPath target = Resolve(key);
    if (target.Path.empty()) return false;  // never the open key or the root itself
    return RegDeleteTreeW(target.Base, ToWin(target.Path).c_str()) == ERROR_SUCCESS;
}

bool TRegistry::KeyExists(const String& key) {
    const TKeyPath target = Resolve(key);
    HKEY probe = nullptr;
    if (RegOpenKeyExW(target.Base, ToWin(target.Path).c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS) return false;
    RegCloseKey(probe);
    return true;
}

bool TRegistry::QueryValue(const String& name, DWORD& type, DWORD& size) {
    size = 0;
    return RegQueryValueExW(FCurrentKey, ToWin(name).c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const String& name) {
    DWORD type, size;
    return QueryValue(name, type, size);
}

bool TRegistry::DeleteValue(const String& name) {
    return RegDeleteValueW(FCurrentKey, ToWin(name).c_str()) == ERROR_SUCCESS;
}

TRegDataType TRegistry::GetDataType(const String& name) {
    DWORD type, size;
    if (!QueryValue(name, type, size)) return rdUnknown;
    switch (type) {
        case REG_SZ:
            return rdString;
        case REG_EXPAND_SZ:
            return rdExpandString;
        case REG_DWORD:
            return rdInteger;
        case REG_BINARY:
            return rdBinary;
        default:
            return rdUnknown;
    }
}

std::vector<String> TRegistry::EnumNames(bool keys) {
    std::vector<String> names;
    std::wstring name(16384, L'\0');  // the longest value name the system allows, plus the nul
    for (DWORD index = 0;; ++index) {
        DWORD length = DWORD(name.size());
        LONG result = keys
                          ? RegEnumKeyExW(FCurrentKey, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr)
                          : RegEnumValueW(FCurrentKey, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) return names;
        names.push_back(FromWin(name.data(), length));
    }
}

void TRegistry::GetKeyNames(TStrings* strings) { ReplaceLines(strings, EnumNames(true)); }

void TRegistry::GetValueNames(TStrings* strings) { ReplaceLines(strings, EnumNames(false)); }

String TRegistry::ReadString(const String& name) {
    DWORD type, size;
    if (!QueryValue(name, type, size)) return String();
    if (type != REG_SZ && type != REG_EXPAND_SZ) RaiseRegistryError(SInvalidRegType, name);
    std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
    DWORD read = DWORD(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(FCurrentKey, ToWin(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &read) != ERROR_SUCCESS)
        RaiseRegistryError(SRegGetDataFailed, name);
    // The stored text may or may not end in a nul; stop at the first one.
    return FromWin(data.c_str());
}

void TRegistry::WriteString(const String& name, const String& value) {
    const std::wstring data = ToWin(value);
    if (RegSetValueExW(FCurrentKey, ToWin(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       DWORD((data.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        RaiseRegistryError(SRegSetDataFailed, name);
}

Integer TRegistry::ReadInteger(const String& name) {
    DWORD type, size;
    if (!QueryValue(name, type, size)) RaiseRegistryError(SRegGetDataFailed, name);
    if (type != REG_DWORD) RaiseRegistryError(SInvalidRegType, name);
    DWORD value = 0, read = sizeof(value);
    if (RegQueryValueExW(FCurrentKey, ToWin(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &read) !=
        ERROR_SUCCESS)
        RaiseRegistryError(SRegGetDataFailed, name);
    return Integer(value);
}

void TRegistry::WriteInteger(const String& name, Integer value) {
    const DWORD data = DWORD(value);
    if (RegSetValueExW(FCurrentKey, ToWin(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                       sizeof(data)) != ERROR_SUCCESS)
        RaiseRegistryError(SRegSetDataFailed, name);
}
