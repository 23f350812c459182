// Translation.h - the translation runtime: a list of text domains ("default" first) with the catalogue
// of each for the current language, read from "<locale folder>/<language>/LC_MESSAGES/<domain>.mo", and
// lookups by the text as written; a text without a translation stays as written. Any thread may look
// up; the list is guarded by a many-readers/one-writer lock. The .mo reader is MessageCatalogue's; the
// unit start list calls StartTranslation and FinishTranslation.
#pragma once

#include "platform/rtl/System.h"

// Where the settings come from (the Win32 layer installs both; null restores the default):
// the program's folder, which holds the "locale" folder (default: the current folder), and the user's
// language such as "zh_CN" (default: none, so nothing is translated).
using TTranslationSettingHook = String (*)();
void SetProgramFolderHook(TTranslationSettingHook hook);
void SetUserLanguageHook(TTranslationSettingHook hook);

// Chooses the language ("zh_CN" also finds a catalogue under "zh"); empty: the user's language.
// Every domain's catalogue is read again.
void UseLanguage(const String& language);
String GetCurrentLanguage();
// Chooses the locale folder; empty: "locale" beside the program. Catalogues are read again.
void SetLocaleFolder(const String& folder);

// Appends a domain to the list searched by Translate and resource strings (once; a repeat does nothing).
void AddDomainForResourceString(const String& domain);
// The default lookup: the first translation of text among the domains of the list, in list order.
String Translate(const String& text);
// The translation of text in one domain of the list (a domain not in the list has no catalogue).
String TranslateInDomain(const String& domain, const String& text);

// Start-up step: routes LoadResString through the catalogues (the resource's own domain first, then the
// list). Finish step: removes the route and forgets domains, catalogues and chosen settings.
void StartTranslation();
void FinishTranslation();
