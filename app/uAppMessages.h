// uAppMessages.h - the program's message boxes. Every one carries the caption kAppCaption; communication
// failures, missing data and export failures warn, database failures show the error icon, success
// reports show none.
#pragma once

#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

// A box with the program's caption; answers the button chosen (IDOK, IDYES ...).
Integer AppMessageBox(const String& text, UINT flags);
void Warn(const String& text);
void ShowError(const String& text);
// A report without an icon.
void Inform(const String& text);
