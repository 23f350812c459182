// PopupLifeCycle.h - the table of every control with a popup that the popup life-cycle test drives: the
// stage each is made on and what the test asks of it. The libraries' headers do not all go into one unit
// (their enumerations share names), so each library's controls are listed in a unit of their own.
#pragma once

#include <functional>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace popuplifecycle {

// The form the cases share, and what one case makes in it: the panel the control lies in, another panel and
// another edit.
struct TStage {
    TForm* Form = nullptr;
    TComponent* Owner = nullptr;  // owns what the case makes; freed when the case ends
    TPanel* Holder = nullptr;
    TPanel* Elsewhere = nullptr;
    TEdit* Other = nullptr;
    TWinControl* Control = nullptr;
    TControl* Hosted = nullptr;    // what the control's popup hosts, if it hosts a control of the form
    TPanel* HostedHome = nullptr;  // where that came from
};

// What the program does to the control, what it lies in or what it shows while the popup is open.
struct TChange {
    const char* Name;
    std::function<void(TStage&)> Do;
    bool FreesControl = false;
    bool MovesFocus = false;
    bool NeedsHosted = false;
    bool StopsInput = false;  // the control can take no key afterwards
};

struct TPopupKind {
    const char* Name;
    std::function<TWinControl*(TStage&)> Make;  // made in the holder, holding a value
    std::function<void(TWinControl*)> Open;     // as the user opens it, the control focused
    std::function<bool(TWinControl*)> IsOpen;
    std::function<String(TWinControl*)> Value;
    std::function<void(TWinControl*)> MakeReadOnly;  // null: the control has no read-only state
    std::vector<TChange> OwnChanges = {};            // changes only this kind of control knows
};

template <class T>
T* Placed(TStage& stage, Integer width = 160) {
    auto* control = new T(stage.Owner);
    control->SetParent(stage.Holder);
    control->SetBounds(8, 8, width, control->Height());
    return control;
}

template <class T>
T* As(TWinControl* control) {
    return static_cast<T*>(control);
}

// The keys that open a drop-down, to the window with the focus.
void PressF4(TWinControl*);
void PressAltDown(TWinControl*);

std::vector<TPopupKind> EditorKinds();
// The editor library's units run while the test does (the data-aware grid's program does not list them).
void StartEditorUnits();
void FinishEditorUnits();
std::vector<TPopupKind> GridKinds();
std::vector<TPopupKind> DataAwareKinds();
std::vector<TPopupKind> DataAwareGridKinds();

}  // namespace popuplifecycle
