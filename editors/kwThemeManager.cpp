// kwThemeManager.cpp - the theme-handle cache and the theme-change receiver.
#include "editors/kwThemeManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editors/kwUxTheme.h"
#include "platform/ui/BroadcastWindow.h"

namespace {

const wchar_t* const kClassNames[kThemeClassCount] = {
    L"Button", L"Clock",      L"ComboBox",  L"Edit",       L"ExplorerBar", L"Header",  L"ListView",   L"Menu",
    L"Page",   L"Progress",   L"Rebar",     L"ScrollBar",  L"Spin",        L"StartPanel", L"Status", L"Tab",
    L"TaskBand", L"TaskBar",  L"ToolBar",   L"ToolTip",    L"TrackBar",    L"TrayNotify", L"TreeView", L"Window"};

struct TThemeData {
    HTHEME Handle = nullptr;
    std::wstring ClassList;  // the list the handle was opened with
};

std::array<TThemeData, kThemeClassCount> gThemes;
bool gThemesActive = false;
bool gListening = false;  // to the shared broadcast window
std::vector<TkwThemeChangedNotificator*>* gNotificators = nullptr;
Integer gThemeManagerStartCount = 0;

std::wstring Upper(std::wstring text) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

void ThemeChanged(void*, TMessage& message) {
    if (message.Msg != WM_THEMECHANGED) return;
    CloseAllThemeHandles();
    gThemesActive = kwtheme::IsThemeActive();
    if (!gNotificators) return;
    for (size_t i = 0; i < gNotificators->size(); ++i) {
        TkwThemeChangedNotificator* notificator = (*gNotificators)[i];
        if (notificator->OnThemeChanged) notificator->OnThemeChanged();
    }
}

}  // namespace

bool ThemesAvailable(TkwThemeClasses classes) {
    if (!gThemesActive || !kwtheme::ThemeLibraryLoaded()) return false;
    for (Integer i = 0; i < kThemeClassCount; ++i)
        if ((classes >> i) & 1 && !GetThemeHandle(i)) return false;
    return true;
}

bool ThemeClassAvailable(Integer index) {
    return gThemesActive && kwtheme::ThemeLibraryLoaded() && GetThemeHandle(index) != nullptr;
}

HTHEME GetThemeHandle(Integer index, const wchar_t* classList) {
    if (!ThemesAvailable(0)) return nullptr;
    TThemeData& entry = gThemes.at(index);
    if (entry.Handle) {
        if (!classList || Upper(classList) == Upper(entry.ClassList)) return entry.Handle;
        CloseThemeHandle(index);
    }
    std::wstring list = classList ? classList : !entry.ClassList.empty() ? entry.ClassList : kClassNames[index];
    entry.Handle = kwtheme::OpenThemeData(nullptr, list.c_str());
    entry.ClassList = entry.Handle ? list : std::wstring();
    return entry.Handle;
}

HRESULT CloseThemeHandle(Integer index) {
    if (!ThemesAvailable(0)) return 1;
    TThemeData& entry = gThemes.at(index);
    if (!entry.Handle) return 0;
    HRESULT result = kwtheme::CloseThemeData(entry.Handle);
    entry = TThemeData();
    return result;
}

void CloseAllThemeHandles() {
    for (TThemeData& entry : gThemes) {
        if (!entry.Handle) continue;
        kwtheme::CloseThemeData(entry.Handle);
        entry.Handle = nullptr;
    }
}

bool ThemesActive() { return gThemesActive; }

HWND ThemeChangeWindow() { return gListening ? BroadcastWindow() : nullptr; }

HX_CLASS_IMPL(TkwThemeChangedNotificator)

TkwThemeChangedNotificator::TkwThemeChangedNotificator() {
    if (gNotificators) gNotificators->push_back(this);
}

TkwThemeChangedNotificator::~TkwThemeChangedNotificator() {
    if (gNotificators) std::erase(*gNotificators, this);
}

void StartKwThemeManager() {
    if (gThemeManagerStartCount++ > 0 || !kwtheme::ThemeLibraryLoaded()) return;
    gThemesActive = kwtheme::IsThemeActive();
    AddBroadcastListener(TWndMethod(&ThemeChanged, nullptr));
    gListening = true;
    gNotificators = new std::vector<TkwThemeChangedNotificator*>;
}

void FinishKwThemeManager() {
    if (--gThemeManagerStartCount > 0) return;
    if (gListening) {
        RemoveBroadcastListener(TWndMethod(&ThemeChanged, nullptr));
        gListening = false;
        gThemesActive = false;
        CloseAllThemeHandles();
    }
    delete gNotificators;
    gNotificators = nullptr;
    gThemes = {};
}
