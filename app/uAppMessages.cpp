// uAppMessages.cpp - the message boxes, shown through the application object (and so through the services
// tests replace).
#include "app/uAppMessages.h"

#include "app/uPublic.h"
#include "platform/ui/Application.h"

Integer AppMessageBox(const String& text, UINT flags) { return Application->MessageBox(text, kAppCaption, flags); }

void Warn(const String& text) { AppMessageBox(text, MB_OK | MB_ICONWARNING); }

void ShowError(const String& text) { AppMessageBox(text, MB_OK | MB_ICONERROR); }

void Inform(const String& text) { AppMessageBox(text, MB_OK); }
