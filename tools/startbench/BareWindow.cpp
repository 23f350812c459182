// BareWindow - the start benchmark's anchor: the least a Windows program does to show a window. It
// registers a class, shows one window, tells its starter when the window has nothing left to paint and
// runs the message loop until the window is closed.
#include "tools/startbench/StartWindow.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    ShowAndRun(MakeStartWindow(L"BareWindow", L"Bare window", WS_OVERLAPPEDWINDOW, COLOR_WINDOW, {640, 480}), show);
    return 0;
}
