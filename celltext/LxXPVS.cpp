// LxXPVS.cpp - one table for every user: the drop-down controls bind the same functions of the same
// library, so one copy serves them all.
#include "celltext/LxXPVS.h"

#include "platform/rtl/System.h"

namespace {

struct TLoaderState {
    TXPVisualStyles Table;
    HMODULE Library = nullptr;
    Integer StartCount = 0;
};

TLoaderState& XPVSState() {
    static TLoaderState state;
    return state;
}

template <class F>
bool Bind(HMODULE library, const char* name, F& entry) {
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return entry != nullptr;
}

}  // namespace

TXPVisualStyles& XPVS() { return XPVSState().Table; }
bool XPVSLoaded() { return XPVSState().Library != nullptr; }

bool XPVSCanDraw() {
    const TXPVisualStyles& vs = XPVSState().Table;
    return vs.OpenThemeData && vs.DrawThemeBackground && vs.CloseThemeData;
}

void LoadThemeLibrary() { LoadThemeLibraryFrom(L"UXTHEME.DLL"); }

// A library without one of the functions is an old or foreign one: the program runs without visual styles
// rather than stopping at start.
void LoadThemeLibraryFrom(const wchar_t* fileName) {
    TLoaderState& s = XPVSState();
    if (s.Library) return;
    HMODULE library = LoadLibraryW(fileName);
    if (!library) return;
    bool complete = true;
#define HX_XPVS_BIND_(Name) complete = complete && Bind(library, #Name, s.Table.Name);
    HX_XPVS_ENTRIES(HX_XPVS_BIND_)
#undef HX_XPVS_BIND_
    if (complete) {
        s.Library = library;
        return;
    }
    s.Table = TXPVisualStyles{};
    FreeLibrary(library);
}

void FreeThemeLibrary() {
    TLoaderState& s = XPVSState();
    if (s.Library) FreeLibrary(s.Library);
    s.Library = nullptr;
    s.Table = TXPVisualStyles{};
}

void StartXPVSUnit() {
    if (XPVSState().StartCount++ == 0) LoadThemeLibrary();
}

void FinishXPVSUnit() {
    TLoaderState& s = XPVSState();
    if (s.StartCount > 0 && --s.StartCount == 0) FreeThemeLibrary();
}
