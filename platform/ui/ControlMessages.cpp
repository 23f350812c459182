// ControlMessages.cpp - message names for logs, message-map lookup and the shift-state crackers.
#include "platform/ui/ControlMessages.h"

#include <cstdio>

namespace {

struct TNamedMessage {
    Cardinal Number;
    const char* Name;
};

#define HX_NAME_CM_(Name, Number) {Number, #Name},
#define HX_NAME_CN_(Name, Message) {CN_BASE + (Message), #Name},
#define HX_NAME_WM_(Name) {Name, #Name},
const TNamedMessage kNames[] = {HX_CONTROL_MESSAGES(HX_NAME_CM_) HX_REFLECTED_MESSAGES(HX_NAME_CN_)
                                    HX_NAME_WM_(WM_PAINT) HX_NAME_WM_(WM_KEYDOWN) HX_NAME_WM_(WM_KEYUP)
                                        HX_NAME_WM_(WM_CHAR) HX_NAME_WM_(WM_SETFOCUS) HX_NAME_WM_(WM_KILLFOCUS)
                                            HX_NAME_WM_(WM_SETTEXT) HX_NAME_WM_(WM_SETFONT)};
#undef HX_NAME_CM_
#undef HX_NAME_CN_
#undef HX_NAME_WM_

}  // namespace

String MessageName(Cardinal message) {
    for (const TNamedMessage& named : kNames)
        if (named.Number == message) return named.Name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(message));
    return text;
}

TMessageHandler TMessageMap::Find(Cardinal message) const {
    for (const TMessageMap* map = this; map; map = map->FParent)
        for (const auto& [number, handler] : map->FEntries)
            if (number == message) return handler;
    return nullptr;
}

namespace {

// One look at the thread's key states rather than one per key: under Wine each look is a round trip to its
// server, and editors ask for the shift state whenever they recompute how they look.
TShiftState KeyboardShift() {
    BYTE keys[256];
    if (!GetKeyboardState(keys)) return 0;
    auto down = [&keys](int key) { return (keys[key] & 0x80) != 0; };
    TShiftState shift = 0;
    if (down(VK_SHIFT)) shift |= ShiftBit(ssShift);
    if (down(VK_CONTROL)) shift |= ShiftBit(ssCtrl);
    if (down(VK_MENU)) shift |= ShiftBit(ssAlt);
    return shift;
}

}  // namespace

TShiftState KeyDataToShiftState(intptr_t keyData) {
    constexpr intptr_t kAltContext = intptr_t{1} << 29;
    TShiftState shift = KeyboardShift();
    if (keyData & kAltContext) shift |= ShiftBit(ssAlt);
    return shift;
}

TShiftState KeysToShiftState(uintptr_t keys) {
    TShiftState shift = KeyboardShift() & ~(ShiftBit(ssShift) | ShiftBit(ssCtrl));
    if (keys & MK_SHIFT) shift |= ShiftBit(ssShift);
    if (keys & MK_CONTROL) shift |= ShiftBit(ssCtrl);
    if (keys & MK_LBUTTON) shift |= ShiftBit(ssLeft);
    if (keys & MK_RBUTTON) shift |= ShiftBit(ssRight);
    if (keys & MK_MBUTTON) shift |= ShiftBit(ssMiddle);
    return shift;
}

HWND ReflectionTarget(const TMessage& message) {
    switch (message.Msg) {
        case WM_NOTIFY:
            return reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
            return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
        }
        case WM_DELETEITEM:
            return reinterpret_cast<const DELETEITEMSTRUCT*>(message.LParam)->hwndItem;
        case WM_COMPAREITEM:
            return reinterpret_cast<const COMPAREITEMSTRUCT*>(message.LParam)->hwndItem;
        case WM_MEASUREITEM: {
            // It names only the control's id: owner-drawn controls take their window handle as their id.
            const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(message.LParam);
            return item->CtlType == ODT_MENU ? nullptr : reinterpret_cast<HWND>(static_cast<uintptr_t>(item->CtlID));
        }
        default:
            return reinterpret_cast<HWND>(message.LParam);
    }
}
