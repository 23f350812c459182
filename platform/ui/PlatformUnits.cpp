// PlatformUnits.cpp - the class library's start and finish steps, and the hooks through which the portable
// run-time reaches the services.
#include "platform/ui/PlatformUnits.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComObj.h"
#include "platform/ui/NotifyWindow.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

namespace {

const TAnsiTextHooks kLocaleText{&LocaleCompare, &LocaleChangeCase};

TDateTime ServicesNow() { return Services().Now(); }
String ServicesProgramFileName() { return Services().ProgramFileName(); }
String ServicesUserLanguage() { return Services().UserLanguage(); }

// The translation runtime joins "locale" to the folder itself.
String ServicesProgramFolder() {
    String folder = Services().ProgramFolder();
    if (!folder.empty()) folder.pop_back();
    return folder;
}

}  // namespace

void StartServices() {
    SetClockHook(&ServicesNow);
    SetAnsiTextHooks(&kLocaleText);
    SetProgramFileNameHook(&ServicesProgramFileName);
    SetProgramFolderHook(&ServicesProgramFolder);
    SetUserLanguageHook(&ServicesUserLanguage);
    SetFormatSettings(Services().LocaleFormatSettings());
}

void FinishServices() {
    SetFormatSettings(DefaultFormatSettings());
    SetUserLanguageHook(nullptr);
    SetProgramFolderHook(nullptr);
    SetProgramFileNameHook(nullptr);
    SetAnsiTextHooks(nullptr);
    SetClockHook(nullptr);
}

void AddPlatformUnits(TUnitList& units) {
    units.Add("Services", &StartServices, &FinishServices);
    units.Add("Translation", &StartTranslation, &FinishTranslation);
    units.Add("ComObj", &StartOle, &FinishOle);
    units.Add("NotifyWindow", &StartNotifyWindow, &FinishNotifyWindow);
    units.Add("Clipbrd", nullptr, &FreeClipboard);
}
