// XlsServer.cpp - the in-process server's entry points: the class factory of the application object, the
// unload check, and registration of the class under the spreadsheet program id (in a test prefix; a machine
// where the program id already belongs to another class is left alone). The objects are XlsObjects'.
#include "platform/ui/Win32.h"

#include <string>

#include "tools/xlsserver/DispatchObject.h"
#include "tools/xlsserver/XlsObjects.h"

namespace {

// {C35DF9DD-5762-4447-89B1-D64F5A198DC7}
constexpr CLSID kServerClass = {0xC35DF9DD, 0x5762, 0x4447, {0x89, 0xB1, 0xD6, 0x4F, 0x5A, 0x19, 0x8D, 0xC7}};
constexpr wchar_t kClassText[] = L"{C35DF9DD-5762-4447-89B1-D64F5A198DC7}";
constexpr wchar_t kProgId[] = L"Excel.Application";
constexpr wchar_t kDescription[] = L"HX3720 test spreadsheet server";

HMODULE gModule = nullptr;

class TClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The factory is static: references do not count, locks do.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            return NewXlsApplication()->QueryInterface(iid, object);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        lock ? ++gServerUsers : --gServerUsers;
        return S_OK;
    }
};

TClassFactory gFactory;

bool SetKeyValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

// The class the program id names now, or empty text.
std::wstring RegisteredClass() {
    wchar_t text[64] = {};
    LONG size = sizeof(text);
    const std::wstring key = std::wstring(kProgId) + L"\\CLSID";
    return RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), text, &size) == ERROR_SUCCESS ? text : L"";
}

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(gModule, path.data(), DWORD(path.size()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        gModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (classId != kServerClass) return CLASS_E_CLASSNOTAVAILABLE;
    return gFactory.QueryInterface(iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return gServerUsers == 0 ? S_OK : S_FALSE; }

// Registering again rewrites the same keys, so it may run any number of times.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    const std::wstring current = RegisteredClass();
    if (!current.empty() && current != kClassText) return SELFREG_E_CLASS;
    const std::wstring classKey = std::wstring(L"CLSID\\") + kClassText;
    const bool done = SetKeyValue(kProgId, nullptr, kDescription) &&
                      SetKeyValue(std::wstring(kProgId) + L"\\CLSID", nullptr, kClassText) &&
                      SetKeyValue(classKey, nullptr, kDescription) &&
                      SetKeyValue(classKey + L"\\ProgID", nullptr, kProgId) &&
                      SetKeyValue(classKey + L"\\InprocServer32", nullptr, ModulePath()) &&
                      SetKeyValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    return done ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    if (RegisteredClass() == kClassText) RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClassText).c_str());
    return S_OK;
}
