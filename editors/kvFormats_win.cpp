// kvFormats_win.cpp - the format controller's Win32 half: the listener of the shared broadcast window that
// hears a change of the regional settings (WM_SETTINGCHANGE "intl") or of the clock (WM_TIMECHANGE), and
// the locale's first day of the week.
#include "editors/kvFormatsWin.h"

#include <cwchar>

#include "editors/kvFormats.h"
#include "platform/ui/BroadcastWindow.h"
#include "platform/ui/NotifyWindow.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

namespace {

bool IsRegionalSettingsChange(const TMessage& message) {
    const auto* area = reinterpret_cast<const wchar_t*>(message.LParam);
    return message.Msg == WM_SETTINGCHANGE && message.WParam == 0 && area && wcscmp(area, L"intl") == 0;
}

// The listener: data is the controller.
void FormatWindowProc(void* data, TMessage& message) {
    auto* controller = static_cast<TkvFormatController*>(data);
    if (IsRegionalSettingsChange(message) && UpdateFormatSettings()) {
        SetFormatSettings(Services().LocaleFormatSettings());
        controller->RegionalSettingsChanged();
    } else if (message.Msg == WM_TIMECHANGE) {
        controller->SystemTimeChanged();
    }
}

// The controller hears the shared broadcast window; what it keeps as its window is its listener's data.
void* OpenWindow(TkvFormatController* controller) {
    AddBroadcastListener(TWndMethod(&FormatWindowProc, controller));
    return controller;
}

void CloseWindow(void* window) { RemoveBroadcastListener(TWndMethod(&FormatWindowProc, window)); }

String FirstDayOfWeekText() {
    wchar_t text[8] = L"0";
    GetLocaleInfoW(GetThreadLocale(), LOCALE_IFIRSTDAYOFWEEK, text, 8);
    return FromWin(text);
}

const TkvFormatSystem kSystem{&OpenWindow, &CloseWindow, &FirstDayOfWeekText};

}  // namespace

void StartKvFormatsWin() {
    SetFormatSystem(&kSystem);
    StartKvFormats();
    GetFormatController().ReadLocaleSettings();
}

void FinishKvFormatsWin() {
    FinishKvFormats();
    SetFormatSystem(nullptr);
}
