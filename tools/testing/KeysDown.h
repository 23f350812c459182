// KeysDown.h - keys held down for a key or mouse message sent straight to a control: Windows tests set them in
// the thread's keyboard state, where a control reads them, for as long as the guard lives.
#pragma once

#include <initializer_list>

#include "platform/ui/ShortCuts.h"
#include "platform/ui/Win32.h"

class TKeysDown {
public:
    // These keys down, the others as they were.
    explicit TKeysDown(std::initializer_list<int> keys) : TKeysDown() {
        for (int key : keys)
            FState[key] = 0x80;
        SetKeyboardState(FState);
    }
    // Shift, Ctrl and Alt down as the state has them, up where it does not.
    explicit TKeysDown(TShiftState shift) : TKeysDown() {
        FState[VK_SHIFT] = shift & ShiftBit(ssShift) ? 0x80 : 0;
        FState[VK_CONTROL] = shift & ShiftBit(ssCtrl) ? 0x80 : 0;
        FState[VK_MENU] = shift & ShiftBit(ssAlt) ? 0x80 : 0;
        SetKeyboardState(FState);
    }
    ~TKeysDown() { SetKeyboardState(FSaved); }
    TKeysDown(const TKeysDown&) = delete;
    TKeysDown& operator=(const TKeysDown&) = delete;

private:
    TKeysDown() {
        GetKeyboardState(FSaved);
        GetKeyboardState(FState);
    }

    BYTE FSaved[256];
    BYTE FState[256];
};
