// DialogDriver.h - drives a real modal dialog of the test's own thread as a user would: once the dialog is
// up, a step reads it and posts a click, a key or a close, which the dialog's own loop then handles. For the
// Windows tests only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Win32.h"

namespace dialogdriver {

// The visible dialog box of this thread, or null.
inline HWND ShownDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

inline std::wstring TextOf(HWND window) {
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// The dialog's buttons in the order they stand in it.
inline std::vector<HWND> Buttons(HWND dialog) {
    std::vector<HWND> buttons;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::wstring(name) == L"Button") buttons.push_back(child);
    }
    return buttons;
}

inline std::vector<std::wstring> ButtonCaptions(HWND dialog) {
    std::vector<std::wstring> captions;
    for (HWND button : Buttons(dialog))
        captions.push_back(TextOf(button));
    return captions;
}

// The button with that caption, or null.
inline HWND ButtonNamed(HWND dialog, const std::wstring& caption) {
    for (HWND button : Buttons(dialog))
        if (TextOf(button) == caption) return button;
    return nullptr;
}

inline void Click(HWND dialog, const std::wstring& caption) {
    if (HWND button = ButtonNamed(dialog, caption)) PostMessageW(button, BM_CLICK, 0, 0);
}

// A key pressed where the dialog's focus is.
inline void PressKey(HWND dialog, WORD key) {
    HWND focus = GetFocus();
    PostMessageW(focus && IsChild(dialog, focus) ? focus : dialog, WM_KEYDOWN, key, 0);
}

using TStep = std::function<void(HWND dialog)>;

struct TDriverState {
    TStep Step;
    HWND Handled = nullptr;
    DWORD HandledTick = 0;
};

inline TDriverState& State() {
    static TDriverState state;
    return state;
}

// Runs show (which shows a modal dialog and waits for it) and hands the dialog to step once it is up.
// A dialog the step leaves open is ended with -2 after a minute, so a faulty dialog fails its test instead of
// hanging it. Answers what show answers.
template <class TShow>
auto Drive(TShow show, TStep step) {
    State() = TDriverState{std::move(step), nullptr, 0};
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = ShownDialog();
        if (!dialog) return;
        TDriverState& state = State();
        if (state.Handled == dialog) {
            if (GetTickCount() - state.HandledTick > 60000) EndDialog(dialog, -2);
            return;
        }
        state.Handled = dialog;
        state.HandledTick = GetTickCount();
        if (state.Step) state.Step(dialog);
    });
    struct TStop {
        UINT_PTR Timer;
        ~TStop() {
            KillTimer(nullptr, Timer);
            State() = TDriverState{};
        }
    } stop{timer};
    return show();
}

}  // namespace dialogdriver
