// SystemInput.h - the mouse and the keyboard as the Windows tests drive them through the system's input, which
// routes each event as it routes the user's: a click to the window under the point, keys to the window that
// has the keyboard, once the thread handles its messages.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/ui/Win32.h"

// The mouse moved to a point of the screen and its left button pressed and released there.
inline void ClickScreen(POINT point) {
    const auto absolute = [](LONG value, int metric) {
        return LONG((value * 65535 + GetSystemMetrics(metric) / 2) / (GetSystemMetrics(metric) - 1));
    };
    INPUT input[3]{};
    for (INPUT& event : input) {
        event.type = INPUT_MOUSE;
        event.mi.dx = absolute(point.x, SM_CXSCREEN);
        event.mi.dy = absolute(point.y, SM_CYSCREEN);
        event.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    input[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    input[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    EXPECT_EQ(SendInput(3, input, sizeof(INPUT)), 3u);
}

// Keys pressed together and released: {VK_CONTROL, 'P'} is Ctrl+P, {VK_MENU, VK_F4} Alt+F4.
inline void PressKeys(std::initializer_list<WORD> keys) {
    const auto key = [](WORD code, DWORD flags) {
        INPUT event{};
        event.type = INPUT_KEYBOARD;
        event.ki.wVk = code;
        event.ki.dwFlags = flags;
        return event;
    };
    std::vector<INPUT> input;
    for (WORD code : keys)
        input.push_back(key(code, 0));
    for (auto code = std::rbegin(keys); code != std::rend(keys); ++code)
        input.push_back(key(*code, KEYEVENTF_KEYUP));
    EXPECT_EQ(SendInput(UINT(input.size()), input.data(), sizeof(INPUT)), input.size());
}
