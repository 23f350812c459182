// pgdChm.h - the report engine's help: the HTML Help library, loaded when help is first wanted (help is
// silently unavailable when it cannot be loaded), and ShowHelp, which opens the help file at the topic
// of a window.
#pragma once

#include "platform/rtl/System.h"

// The topic path of a window class ("::/Page.htm", one per matching row of the topic table; "" for none).
String HelpTopicOf(const String& formClassName);
// Opens "PGUser.chm" beside the program at the topic of form (none: the start of the file).
void ShowHelp(TObject* form);
// Whether the HTML Help library was found.
bool HtmlHelpAvailable();

// Frees the library if it was loaded.
void FinishChmUnit();
