// LxXPVS.cpp - one table for every user: the drop-down controls bind the same functions of the same
// library, so one copy serves them all.
#include "celltext/LxXPVS.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"

namespace {

struct TLoaderState {
    TXPVisualStyles Table;
    HMODULE Library = nullptr;
    Integer StartCount = 0;
};

TLoaderState& State() {
    static TLoaderState state;
    return state;
}

template <class F>
void Bind(HMODULE library, const char* name, F& entry, Integer line) {
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    if (!entry) throw EAssertionFailed(Format("Assertion failure (LxXPVS.cpp, line %d)", {line}));
}

}  // namespace

TXPVisualStyles& XPVS() { return State().Table; }
bool XPVSLoaded() { return State().Library != nullptr; }

void LoadThemeLibrary() {
    TLoaderState& s = State();
    if (s.Library) return;
    HMODULE library = LoadLibraryW(L"UXTHEME.DLL");
    if (!library) return;
    s.Library = library;
    try {
#define HX_XPVS_BIND_(Name) Bind(library, #Name, s.Table.Name, __LINE__);
        HX_XPVS_ENTRIES(HX_XPVS_BIND_)
#undef HX_XPVS_BIND_
    } catch (...) {
        FreeThemeLibrary();
        throw;
    }
}

void FreeThemeLibrary() {
    TLoaderState& s = State();
    if (s.Library) FreeLibrary(s.Library);
    s.Library = nullptr;
    s.Table = TXPVisualStyles{};
}

void StartXPVSUnit() {
    if (State().StartCount++ == 0) LoadThemeLibrary();
}

void FinishXPVSUnit() {
    TLoaderState& s = State();
    if (s.StartCount > 0 && --s.StartCount == 0) FreeThemeLibrary();
}
