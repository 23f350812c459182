// RetEdit.h - TRetEdit, an edit that reports Enter (OnReturn) and Ctrl+Enter (OnCtrlReturn) instead of
// beeping at them: the search footer's find edit.
#pragma once

#include "platform/ui/Edit.h"

class TRetEdit : public TCustomEdit {
    HX_CLASS(TRetEdit, TCustomEdit)
    HX_MESSAGE_MAP()
public:
    explicit TRetEdit(TComponent* owner) : TCustomEdit(owner) {}

    TNotifyEvent OnReturn;
    TNotifyEvent OnCtrlReturn;

protected:
    void KeyPress(char& key) override;
    void CMWantSpecialKey(TMessage& message);
};
