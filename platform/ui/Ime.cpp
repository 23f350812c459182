// Ime.cpp - input method selection and modes through the input method manager.
#include "platform/ui/Ime.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

String ImeDescription(HKL layout) {
    if (!ImmIsIME(layout)) return String();
    wchar_t text[256] = {};
    const UINT length = ImmGetDescriptionW(layout, text, 255);
    return FromWin(text, length);
}

std::vector<TImeLayout> InstalledImes() {
    std::vector<HKL> layouts(static_cast<size_t>(std::max(GetKeyboardLayoutList(0, nullptr), 0)));
    layouts.resize(static_cast<size_t>(GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data())));
    std::vector<TImeLayout> imes;
    for (HKL layout : layouts)
        if (String description = ImeDescription(layout); !description.empty()) imes.push_back({layout, description});
    return imes;
}

bool ActivateIme(const String& name) {
    for (const TImeLayout& ime : InstalledImes()) {
        if (!SameText(ime.Description, name)) continue;
        if (GetKeyboardLayout(0) != ime.Layout) ActivateKeyboardLayout(ime.Layout, 0);
        return true;
    }
    return false;
}

namespace {

struct TImeModeState {
    bool Open;
    DWORD Conversion;  // IME_CMODE_*; ~0 keeps the conversion mode
};

TImeModeState StateOf(TImeMode mode) {
    constexpr DWORD kKeep = ~DWORD{0};
    switch (mode) {
        case imClose:
            return {false, kKeep};
        case imSAlpha:
            return {true, IME_CMODE_ALPHANUMERIC};
        case imAlpha:
            return {true, IME_CMODE_ALPHANUMERIC | IME_CMODE_FULLSHAPE};
        case imHira:
        case imHanguel:
            return {true, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE};
        case imSKata:
            return {true, IME_CMODE_NATIVE | IME_CMODE_KATAKANA};
        case imKata:
            return {true, IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE};
        case imChinese:
        case imSHanguel:
            return {true, IME_CMODE_NATIVE};
        default:
            return {true, kKeep};
    }
}

}  // namespace

void ApplyImeMode(HWND wnd, TImeMode mode) {
    if (!wnd || mode == imDontCare) return;
    if (mode == imDisable) {
        ImmAssociateContextEx(wnd, nullptr, 0);
        return;
    }
    ImmAssociateContextEx(wnd, nullptr, IACE_DEFAULT);
    HIMC context = ImmGetContext(wnd);
    if (!context) return;
    const TImeModeState state = StateOf(mode);
    ImmSetOpenStatus(context, state.Open);
    DWORD conversion = 0, sentence = 0;
    if (state.Conversion != ~DWORD{0} && ImmGetConversionStatus(context, &conversion, &sentence))
        ImmSetConversionStatus(context, state.Conversion, sentence);
    ImmReleaseContext(wnd, context);
}
