// uRecordWork.h - what the record windows' longer commands share (the upload, the exports): their commands
// greyed while one runs, since its waits handle messages and a click would start another inside it, and
// whether the operator has closed the window meanwhile, which stops the command.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

// Disables the commands while a command runs, and enables them again however it ends.
class TCommandsOff {
public:
    explicit TCommandsOff(std::initializer_list<TControl*> commands);
    ~TCommandsOff();
    TCommandsOff(const TCommandsOff&) = delete;
    TCommandsOff& operator=(const TCommandsOff&) = delete;

private:
    std::vector<TControl*> FCommands;
};

// Watches a window through a command that handles messages: the operator closing it (its close button, the
// close box, the window menu, Alt+F4) or the program's end abandons the command. A window hidden when the
// command began counts as closed only by the program's end.
class TWindowWatch {
public:
    explicit TWindowWatch(const TCustomForm* window) : FWindow(window), FWasShowing(window->Visible()) {}
    bool Abandoned() const;

private:
    const TCustomForm* FWindow;
    bool FWasShowing;
};

// Escape pressed in a window (any of its controls) while a command runs, which then stops: the command's wait
// handles the application's messages, and no control of the window claims the key meanwhile. Other messages go
// on to the application's handler of before.
class TEscapeWatch {
public:
    explicit TEscapeWatch(TCustomForm* window);
    ~TEscapeWatch();
    TEscapeWatch(const TEscapeWatch&) = delete;
    TEscapeWatch& operator=(const TEscapeWatch&) = delete;
    bool Pressed() const { return FPressed; }

private:
    void TakeMessage(MSG& message, bool& handled);

    HWND FWindow;
    TMessageEvent FPrevious;
    bool FPressed = false;
};
