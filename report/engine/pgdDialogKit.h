// pgdDialogKit.h - building the engine's small windows in code: labelled controls placed on a form or a
// group, with their texts taken from the resource keys.
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"

namespace pgdDialogKit {

String ResText(const char* key);

template <class T>
T* Place(TComponent* owner, TWinControl* parent, Integer left, Integer top, Integer width, Integer height) {
    auto* control = new T(owner);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// A control of class T whose caption is the text of key.
template <class T>
T* Captioned(TComponent* owner, TWinControl* parent, const char* key, Integer left, Integer top, Integer width,
             Integer height) {
    T* control = Place<T>(owner, parent, left, top, width, height);
    control->SetCaption(ResText(key));
    return control;
}

// The OK and Cancel buttons, default and cancel, answering mrOk and mrCancel.
void AddOkCancel(TForm* form, Integer left, Integer top, TButton*& ok, TButton*& cancel);

}  // namespace pgdDialogKit
