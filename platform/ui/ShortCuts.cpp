// ShortCuts.cpp - shortcut numbers and their English text. Key names are the class library's short English
// names; keys without one have no text, so they cannot be typed back either.
#include "platform/ui/ShortCuts.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

struct TModifier {
    TShortCut Bit;
    std::string_view Text;
};
constexpr std::array<TModifier, 3> Modifiers{{{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}}};

struct TKeyName {
    Word Key;
    std::string_view Text;
};
// clang-format off
constexpr std::array<TKeyName, 15> KeyNames{{
    {0x08, "BkSp"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"}, {0x20, "Space"}, {0x21, "PgUp"},
    {0x22, "PgDn"}, {0x23, "End"}, {0x24, "Home"}, {0x25, "Left"}, {0x26, "Up"}, {0x27, "Right"},
    {0x28, "Down"}, {0x2D, "Ins"}, {0x2E, "Del"}
}};
// clang-format on

constexpr Word KeyF1 = 0x70;
constexpr Word KeyF24 = 0x87;

String KeyText(Word key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(1, char(key));
    if (key >= KeyF1 && key <= KeyF24) return "F" + std::to_string(key - KeyF1 + 1);
    for (const TKeyName& name : KeyNames)
        if (name.Key == key) return String(name.Text);
    return {};
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Takes one leading modifier name off text; answers its bit, or 0 when text starts with none.
TShortCut TakeModifier(std::string_view& text) {
    for (const TModifier& modifier : Modifiers) {
        // "Ctrl++"-like text keeps a lone "+" as the key, so a modifier needs something after it.
        if (text.size() > modifier.Text.size() && SameText(text.substr(0, modifier.Text.size()), modifier.Text)) {
            text.remove_prefix(modifier.Text.size());
            return modifier.Bit;
        }
    }
    return 0;
}

}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    if (key > 0xFF) return scNone;
    TShortCut result = key;
    if (shift & ShiftBit(ssShift)) result |= scShift;
    if (shift & ShiftBit(ssCtrl)) result |= scCtrl;
    if (shift & ShiftBit(ssAlt)) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = 0;
    if (shortCut & scShift) shift |= ShiftBit(ssShift);
    if (shortCut & scCtrl) shift |= ShiftBit(ssCtrl);
    if (shortCut & scAlt) shift |= ShiftBit(ssAlt);
}

String ShortCutToText(TShortCut shortCut) {
    String key = KeyText(shortCut & 0xFF);
    if (key.empty()) return {};
    String result;
    for (const TModifier& modifier : Modifiers)
        if (shortCut & modifier.Bit) result += modifier.Text;
    return result + key;
}

TShortCut TextToShortCut(const String& text) {
    std::string_view rest(text);
    TShortCut modifiers = 0;
    while (TShortCut bit = TakeModifier(rest))
        modifiers |= bit;
    for (Word key = 1; key <= 0xFF; ++key) {
        String name = KeyText(key);
        if (!name.empty() && SameText(name, rest)) return TShortCut(key | modifiers);
    }
    return scNone;
}
