// Ime.h - the input method a control asks for when it takes the focus: which installed input method
// (by its description) and in which mode (off, on, a conversion mode, or disabled for the window).
// Calling these on entering is TWinControl's; the screen's default input method is TScreen's.
#pragma once

#include <vector>

#include "platform/rtl/TypInfo.h"
#include "platform/ui/Win32.h"

enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
HX_ENUM_INFO(TImeMode,
             imDisable,
             imClose,
             imOpen,
             imDontCare,
             imSAlpha,
             imAlpha,
             imHira,
             imSKata,
             imKata,
             imChinese,
             imSHanguel,
             imHanguel)

struct TImeLayout {
    HKL Layout;
    String Description;
};

// The installed keyboard layouts that are input methods, with their descriptions.
std::vector<TImeLayout> InstalledImes();
// The description of layout's input method; empty for a plain keyboard layout.
String ImeDescription(HKL layout);
// Switches the thread to the input method described by name; false when none is installed by that name.
bool ActivateIme(const String& name);
// Enables, disables, opens, closes or sets the conversion mode of the input method for wnd;
// imDontCare leaves it alone.
void ApplyImeMode(HWND wnd, TImeMode mode);
