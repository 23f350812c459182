// ButtonTexts.h - the captions of the standard dialog buttons (OK, Cancel, Help, Yes, No, Close, Abort,
// Retry, Ignore, All, No to All, Yes to All): resource strings, so a catalogue can translate them for every
// button class and for the message dialogs.
#pragma once

#include "platform/rtl/ResourceString.h"

HX_RESOURCESTRING(SOKButton, "OK")
HX_RESOURCESTRING(SCancelButton, "Cancel")
HX_RESOURCESTRING(SHelpButton, "&Help")
HX_RESOURCESTRING(SYesButton, "&Yes")
HX_RESOURCESTRING(SNoButton, "&No")
HX_RESOURCESTRING(SCloseButton, "&Close")
HX_RESOURCESTRING(SAbortButton, "Abort")
HX_RESOURCESTRING(SRetryButton, "&Retry")
HX_RESOURCESTRING(SIgnoreButton, "&Ignore")
HX_RESOURCESTRING(SAllButton, "&All")
HX_RESOURCESTRING(SNoToAllButton, "N&o to All")
HX_RESOURCESTRING(SYesToAllButton, "Yes to &All")
