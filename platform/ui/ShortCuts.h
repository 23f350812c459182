// ShortCuts.h - keyboard shortcuts as one number (virtual key plus modifier bits), their English text
// ("Ctrl+S", "Shift+F5") and the shift state every key and mouse handler shares. Portable: the menus and
// controls decide which key message makes which shortcut.
#pragma once

#include "platform/rtl/System.h"

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Cardinal;  // bit (1 << flag) per TShiftStateFlag

constexpr TShiftState ShiftBit(TShiftStateFlag flag) { return TShiftState{1} << flag; }

using TShortCut = Word;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// The shortcut of a virtual key with Shift, Ctrl and Alt from shift; 0 for a key outside a byte.
TShortCut ShortCut(Word key, TShiftState shift);
// The key and the modifiers of a shortcut (as ssShift, ssCtrl, ssAlt).
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);

// "Ctrl+Shift+F5"-style text (modifiers in the order Shift, Ctrl, Alt); empty for 0 or a key without a name.
String ShortCutToText(TShortCut shortCut);
// The reverse, modifier names and key names compared without case; 0 when the text names no key.
TShortCut TextToShortCut(const String& text);
