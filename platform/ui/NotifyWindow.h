// NotifyWindow.h - the UI thread's hidden window (the shared broadcast window): worker threads wake it
// (through the run-time's waker hook) so that it serves their Synchronize and Queue calls while any message
// loop runs, and when the user changes the regional settings it puts the locale's format settings in force
// again. It is started and finished by the start-up list, on the UI thread.
#pragma once

#include "platform/ui/Win32.h"

// Listens on the calling (UI) thread and installs the waker. Doing it twice does nothing.
void StartNotifyWindow();
// Removes the waker and stops listening (the window goes when nothing else listens).
void FinishNotifyWindow();
// The window, or null when the notify window is not running.
HWND NotifyWindow();
// Whether a change of the regional settings replaces the format settings in force (on by default; the
// application object's UpdateFormatSettings).
bool UpdateFormatSettings();
void SetUpdateFormatSettings(bool value);
