// StartWindow.h - what the start benchmark's own programs (bare_window.exe, windows_floor.exe) share: a main
// window of a class of its own whose closing ends the program, and the end of a start: the window shown, its
// starter told once nothing is left to paint, then the message loop until the window is closed.
#pragma once

#include "platform/ui/Win32.h"

// Registers the class (the arrow cursor, the system colour of the given index as background) and makes the
// window, hidden, at the system's default place.
HWND MakeStartWindow(const wchar_t* className, const wchar_t* title, DWORD style, int backgroundColour, SIZE size);

// Shows the window as the program was told to, tells the starter and runs until the window is closed.
void ShowAndRun(HWND window, int show);
