// ControlMessages.h - the controls' own window messages (CM_* notifications, CN_* reflections) written
// once as an X-macro list, their names for event logs, the message map every control class keeps, and
// the cracking of the system's message parameters. Handlers take a TMessage and read it only through the
// crackers below, never through raw WParam/LParam arithmetic.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ui/Messages.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/Win32.h"

// Component notifications: real window messages, so subclassers and skins see them. The numbers that
// outside code relies on are fixed; the rest are ours, and 0xB0D0 stays free for others.
#define HX_CONTROL_MESSAGES(X)          \
    X(CM_ACTIVATE, 0xB000)              \
    X(CM_DEACTIVATE, 0xB001)            \
    X(CM_CANCELMODE, 0xB004)            \
    X(CM_DIALOGKEY, 0xB005)             \
    X(CM_DIALOGCHAR, 0xB006)            \
    X(CM_FOCUSCHANGED, 0xB007)          \
    X(CM_PARENTFONTCHANGED, 0xB008)     \
    X(CM_PARENTCOLORCHANGED, 0xB009)    \
    X(CM_VISIBLECHANGED, 0xB00B)        \
    X(CM_ENABLEDCHANGED, 0xB00C)        \
    X(CM_COLORCHANGED, 0xB00D)          \
    X(CM_FONTCHANGED, 0xB00E)           \
    X(CM_CURSORCHANGED, 0xB00F)         \
    X(CM_CTL3DCHANGED, 0xB010)          \
    X(CM_PARENTCTL3DCHANGED, 0xB011)    \
    X(CM_TEXTCHANGED, 0xB012)           \
    X(CM_MOUSEENTER, 0xB013)            \
    X(CM_MOUSELEAVE, 0xB014)            \
    X(CM_MENUCHANGED, 0xB015)           \
    X(CM_BUTTONPRESSED, 0xB018)         \
    X(CM_SHOWINGCHANGED, 0xB019)        \
    X(CM_ENTER, 0xB01A)                 \
    X(CM_EXIT, 0xB01B)                  \
    X(CM_DESIGNHITTEST, 0xB01C)         \
    X(CM_WANTSPECIALKEY, 0xB01E)        \
    X(CM_RELEASE, 0xB021)               \
    X(CM_SHOWHINTCHANGED, 0xB022)       \
    X(CM_SYSCOLORCHANGE, 0xB024)        \
    X(CM_WININICHANGE, 0xB025)          \
    X(CM_UIACTIVATE, 0xB029)            \
    X(CM_CONTROLLISTCHANGE, 0xB02C)     \
    X(CM_GETDATALINK, 0xB02D)           \
    X(CM_DRAG, 0xB02F)                  \
    X(CM_HINTSHOW, 0xB030)              \
    X(CM_RECREATEWND, 0xB033)           \
    X(CM_CHANGED, 0xB037)               \
    X(CM_BIDIMODECHANGED, 0xB03C)       \
    X(CM_PARENTBIDIMODECHANGED, 0xB03D) \
    X(CM_HINTSHOWPAUSE, 0xB041)         \
    X(CM_MOUSEWHEEL, 0xB043)            \
    X(CM_QUERYMODALCLOSE, 0xB0E0)

// Reflected notifications: the parent hands a child's notification back to the child as CN_BASE + message.
#define HX_REFLECTED_MESSAGES(X)                  \
    X(CN_CHARTOITEM, WM_CHARTOITEM)               \
    X(CN_COMMAND, WM_COMMAND)                     \
    X(CN_COMPAREITEM, WM_COMPAREITEM)             \
    X(CN_CTLCOLORBTN, WM_CTLCOLORBTN)             \
    X(CN_CTLCOLORDLG, WM_CTLCOLORDLG)             \
    X(CN_CTLCOLOREDIT, WM_CTLCOLOREDIT)           \
    X(CN_CTLCOLORLISTBOX, WM_CTLCOLORLISTBOX)     \
    X(CN_CTLCOLORMSGBOX, WM_CTLCOLORMSGBOX)       \
    X(CN_CTLCOLORSCROLLBAR, WM_CTLCOLORSCROLLBAR) \
    X(CN_CTLCOLORSTATIC, WM_CTLCOLORSTATIC)       \
    X(CN_DELETEITEM, WM_DELETEITEM)               \
    X(CN_DRAWITEM, WM_DRAWITEM)                   \
    X(CN_HSCROLL, WM_HSCROLL)                     \
    X(CN_MEASUREITEM, WM_MEASUREITEM)             \
    X(CN_NOTIFY, WM_NOTIFY)                       \
    X(CN_VKEYTOITEM, WM_VKEYTOITEM)               \
    X(CN_VSCROLL, WM_VSCROLL)                     \
    X(CN_KEYDOWN, WM_KEYDOWN)                     \
    X(CN_KEYUP, WM_KEYUP)                         \
    X(CN_CHAR, WM_CHAR)                           \
    X(CN_SYSKEYDOWN, WM_SYSKEYDOWN)               \
    X(CN_SYSCHAR, WM_SYSCHAR)

constexpr Cardinal CN_BASE = 0xBC00;

#define HX_DEFINE_CM_(Name, Number) constexpr Cardinal Name = Number;
#define HX_DEFINE_CN_(Name, Message) constexpr Cardinal Name = CN_BASE + (Message);
HX_CONTROL_MESSAGES(HX_DEFINE_CM_)
HX_REFLECTED_MESSAGES(HX_DEFINE_CN_)
#undef HX_DEFINE_CM_
#undef HX_DEFINE_CN_

// "CM_EXIT", "CN_KEYDOWN", "WM_PAINT" for the messages logs care about; "0xNNNN" for the rest.
String MessageName(Cardinal message);

// --- message maps: message number -> handler, per class, the parent class's map behind it.

using TMessageHandler = void (*)(TObject* self, TMessage& message);

template <class C, void (C::*Method)(TMessage&)>
void MessageThunk(TObject* self, TMessage& message) {
    (static_cast<C*>(self)->*Method)(message);
}

class TMessageMap {
public:
    TMessageMap(const TMessageMap* parent, std::initializer_list<std::pair<Cardinal, TMessageHandler>> entries)
        : FParent(parent), FEntries(entries) {}
    // The handler the class or its nearest ancestor declares; null when none does.
    TMessageHandler Find(Cardinal message) const;

private:
    const TMessageMap* FParent;
    std::vector<std::pair<Cardinal, TMessageHandler>> FEntries;
};

// One entry of a map: HX_ON(WM_PAINT, TWinControl, WMPaint).
#define HX_ON(Message, Class, Method) \
    std::pair<Cardinal, TMessageHandler> { Message, &MessageThunk<Class, &Class::Method> }

// Declares a class's map; define StaticMessageMap in the .cpp with the parent's map and the entries.
#define HX_MESSAGE_MAP()                          \
public:                                           \
    static const TMessageMap& StaticMessageMap(); \
    const TMessageMap& MessageMap() const override { return StaticMessageMap(); }

// --- cracking

enum TMouseButton { mbLeft, mbRight, mbMiddle };

inline TMessage MakeMessage(Cardinal msg, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return TMessage{msg, wParam, lParam, 0};
}

// WM_KEYDOWN, WM_KEYUP, WM_CHAR and their CN_/CM_DIALOG* forms: the key code or character, and the key data.
inline Word MsgCharCode(const TMessage& message) { return static_cast<Word>(message.WParam); }
inline void SetMsgCharCode(TMessage& message, Word code) { message.WParam = code; }
inline intptr_t MsgKeyData(const TMessage& message) { return message.LParam; }
// Shift, Ctrl and Alt from the keyboard state; Alt also from the key data's context bit.
TShiftState KeyDataToShiftState(intptr_t keyData);
// The keyboard state's Shift, Ctrl and Alt with the buttons of a mouse message's key flags.
TShiftState KeysToShiftState(uintptr_t keys);

// WM_*BUTTON*, WM_MOUSEMOVE: the point in client coordinates and the key flags.
inline POINT MsgPoint(const TMessage& message) {
    return POINT{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
}
inline uintptr_t MsgMouseKeys(const TMessage& message) { return message.WParam; }
inline intptr_t PointToLParam(POINT point) { return MAKELPARAM(point.x, point.y); }

// WM_MOUSEWHEEL: the rotation (multiples of WHEEL_DELTA, positive away from the user) and the screen point.
inline Integer MsgWheelDelta(const TMessage& message) { return GET_WHEEL_DELTA_WPARAM(message.WParam); }

// WM_PAINT, WM_ERASEBKGND, WM_PRINTCLIENT: the device context handed over (null for a plain WM_PAINT).
inline HDC MsgDC(const TMessage& message) { return reinterpret_cast<HDC>(message.WParam); }

// WM_SETTEXT and WM_GETTEXT as the objects see them: code-page-936 text, the window procedure converts.
inline const char* MsgText(const TMessage& message) { return reinterpret_cast<const char*>(message.LParam); }

// WM_ACTIVATE: active or not; WM_SETFOCUS/WM_KILLFOCUS: the other window.
inline bool MsgActive(const TMessage& message) { return LOWORD(message.WParam) != WA_INACTIVE; }
inline HWND MsgOtherWindow(const TMessage& message) { return reinterpret_cast<HWND>(message.WParam); }

// The child window a notification to reflect is about (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*,
// scroll messages, ...); null for menus and for messages that name no window.
HWND ReflectionTarget(const TMessage& message);

// CM_ENTER ... CM_FOCUSCHANGED, CM_HINTSHOW and other notifications that carry an object.
template <class T>
T* MsgObject(const TMessage& message) {
    return reinterpret_cast<T*>(message.LParam);
}
