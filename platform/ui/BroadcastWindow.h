// BroadcastWindow.h - one hidden top-level window of the UI thread hears the system's broadcasts (settings,
// colours, theme, time) for every listener, where each listener once made a window of its own: every
// window made at start costs the program's start time.
#pragma once

#include "platform/ui/Messages.h"
#include "platform/ui/Win32.h"

// Adds a listener on the calling (UI) thread. Every message the shared window receives - the broadcasts to
// all top-level windows and whatever is sent or posted to BroadcastWindow() - reaches each listener in the
// order they were added; the window then answers it as DefWindowProcW does, so listeners set no result.
// The window is made with the first listener. An exception leaving a listener goes to HandleException and
// the listeners after it still hear the message.
void AddBroadcastListener(TWndMethod listener);
// Removes the listener added earliest that equals listener; it hears nothing further, not even the rest of
// a message being handed round now. The window goes with the last listener.
void RemoveBroadcastListener(TWndMethod listener);
// The shared window, or null while nothing listens.
HWND BroadcastWindow();
