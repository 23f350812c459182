// RetEdit.cpp - the edit that reports Enter and Ctrl+Enter.
#include "grid/edit/RetEdit.h"

HX_CLASS_IMPL(TRetEdit)

const TMessageMap& TRetEdit::StaticMessageMap() {
    static const TMessageMap map{&TCustomEdit::StaticMessageMap(), {HX_ON(CM_WANTSPECIALKEY, TRetEdit, CMWantSpecialKey)}};
    return map;
}

// Enter is the edit's, not the dialog's default button.
void TRetEdit::CMWantSpecialKey(TMessage& message) { message.Result = MsgCharCode(message) == VK_RETURN ? 1 : 0; }

// Ctrl+Enter arrives as a line feed.
void TRetEdit::KeyPress(char& key) {
    if (key == '\r' || key == '\n') {
        const bool ctrl = key == '\n' || (GetKeyState(VK_CONTROL) & 0x8000);
        key = 0;
        if (ctrl && OnCtrlReturn) OnCtrlReturn(this);
        if (!ctrl && OnReturn) OnReturn(this);
        return;
    }
    TCustomEdit::KeyPress(key);
}
