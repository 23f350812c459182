// PostedInput.h - keys and clicks as the user makes them, through the thread's queue and the application's
// loop (its key preview, dialog keys and translation into characters), without the system's input queue:
// a key goes to the window with the focus, a click to the window holding the mouse capture, else the one
// under the point. Each call handles the messages it caused before it returns.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Win32.h"
#include "tools/testing/KeysDown.h"

// A key pressed with the modifiers held while the loop translates it into its character.
inline void PostedKey(Word key, TShiftState shift = 0) {
    const TKeysDown held(shift);
    const bool alt = shift & ShiftBit(ssAlt);
    PostMessageW(GetFocus(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, alt ? 1 << 29 : 1);
    Application->ProcessMessages();
}

// The characters of a text typed into the window with the focus, one byte each.
inline void PostedChars(const String& text) {
    for (const char ch : text) PostMessageW(GetFocus(), WM_CHAR, static_cast<Byte>(ch), 1);
    Application->ProcessMessages();
}

// A left click at a point of the screen.
inline void PostedClick(POINT screen) {
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        HWND target = GetCapture() ? GetCapture() : WindowFromPoint(screen);
        POINT local = screen;
        ScreenToClient(target, &local);
        PostMessageW(target, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(local.x, local.y));
        Application->ProcessMessages();
    }
}

// One notch of the wheel at a point of the screen, away from the user (down) or towards them; the system
// sends it to the window with the focus.
inline void PostedWheel(POINT screen, bool down) {
    PostMessageW(GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -WHEEL_DELTA : WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    Application->ProcessMessages();
}
