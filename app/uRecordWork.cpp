// uRecordWork.cpp - greyed commands and the watch over a record window while a command runs.
#include "app/uRecordWork.h"

#include "platform/ui/Application.h"

TCommandsOff::TCommandsOff(std::initializer_list<TControl*> commands) : FCommands(commands) {
    for (TControl* command : FCommands)
        command->SetEnabled(false);
}

TCommandsOff::~TCommandsOff() {
    for (TControl* command : FCommands)
        command->SetEnabled(true);
}

// A modal window is closed by its modal result, which its loop acts on only once the command has returned; a
// window shown otherwise hides.
bool TWindowWatch::Abandoned() const {
    return Application->Terminated() || FWindow->ModalResult() != mrNone || (FWasShowing && !FWindow->Visible());
}

TEscapeWatch::TEscapeWatch(TCustomForm* window) : FWindow(window->Handle()), FPrevious(Application->OnMessage) {
    Application->OnMessage = TMessageEvent::Of<&TEscapeWatch::TakeMessage>(this);
}

TEscapeWatch::~TEscapeWatch() { Application->OnMessage = FPrevious; }

void TEscapeWatch::TakeMessage(MSG& message, bool& handled) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && GetAncestor(message.hwnd, GA_ROOT) == FWindow) {
        FPressed = true;
        handled = true;
        return;
    }
    if (FPrevious) FPrevious(message, handled);
}
