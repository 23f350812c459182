// FontQuality.h - the quality fonts are made with, read from the system's font smoothing setting.
#pragma once

#include "platform/ui/Win32.h"

// The quality the system draws a font of default quality in when its font smoothing is off or standard;
// else (ClearType, or the setting unreadable) the default, which leaves the system to decide where it
// applies (not on printers, for one). Under Wine selecting a font of default quality into a colour device
// costs about ten times as much as one whose quality is given, and the pixels are the same.
// Read once and kept until ForgetSystemFontQuality.
BYTE SystemFontQuality();
// The system's settings changed (the application's window calls it): the next SystemFontQuality reads again.
void ForgetSystemFontQuality();
