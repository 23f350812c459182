// ControlActions.cpp - TControlActionLink, the idle pass over a form's controls and the application's say in
// actions whose own handler is missing: the focused control, its parents up to the form, then the main form.
#include "platform/ui/ControlActions.h"

#include "platform/ui/Application.h"

HX_CLASS_IMPL(TControlActionLink)

namespace {

void UpdateControlActions(TControl* control) {
    if (!control->Visible()) return;
    control->InitiateAction();
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win) return;
    // An update handler may add or free controls; the count is read again each time.
    for (Integer i = 0; i < win->ControlCount(); ++i)
        UpdateControlActions(win->Controls(i));
}

void UpdateFormControls(TComponent* form) {
    if (auto* control = dynamic_cast<TControl*>(form)) UpdateControlActions(control);
}

// The components that may handle an action, nearest first; answers whether one did.
template <class Ask>
bool OfferAction(Ask ask) {
    if (!Screen) return false;
    TCustomForm* form = Screen->ActiveForm();
    TControl* control = Screen->ActiveControl();
    if (!control) control = form;
    for (TControl* c = control; c; c = c->Parent())
        if (ask(c)) return true;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main && main != form && ask(main);
}

bool ExecuteUnhandled(TBasicAction* action) {
    if (action->OnExecute) return false;
    return OfferAction([action](TComponent* c) { return c->ExecuteAction(action); });
}

bool UpdateUnhandled(TBasicAction* action) {
    if (action->OnUpdate) return false;
    return OfferAction([action](TComponent* c) { return c->UpdateAction(action); });
}

}  // namespace

void TControlActionLink::SetCaption(const String& value) {
    if (TCustomAction* action = Linked(); action && FClient->Caption() == action->Caption()) FClient->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
    if (TCustomAction* action = Linked(); action && FClient->Enabled() == action->Enabled()) FClient->SetEnabled(value);
}

void TControlActionLink::SetHint(const String& value) {
    if (TCustomAction* action = Linked(); action && FClient->Hint() == action->Hint()) FClient->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
    if (TCustomAction* action = Linked(); action && FClient->Visible() == action->Visible()) FClient->SetVisible(value);
}

void InstallControlActionHooks() {
    SetControlActionsHook(&UpdateFormControls);
    SetApplicationActionHooks(TApplicationActionHooks{&ExecuteUnhandled, &UpdateUnhandled});
}

void RemoveControlActionHooks() {
    SetControlActionsHook(nullptr);
    SetApplicationActionHooks(TApplicationActionHooks{});
}
