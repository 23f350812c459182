// ControlActions.h - the link through which a control follows its action, and the hooks that tie actions to
// the controls library: the idle pass walks a form's controls, and an action nobody handles is offered to the
// focused control, its parents and the forms. TControl's own action members live in Controls.cpp; the action
// classes are ActnList.h's, the idle pass over menus Menus.h's.
#pragma once

#include "platform/ui/ActnList.h"

class TControl;

// Caption, Enabled, Hint and Visible follow the action while the control shows what the action showed.
// Controls with a check mark or an image derive their own link (TControl::CreateActionLink) and follow
// Checked and ImageIndex there.
class TControlActionLink : public TActionLink {
    HX_CLASS(TControlActionLink, TActionLink)
public:
    explicit TControlActionLink(TControl* client) : FClient(client) {}

    void SetCaption(const String& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const String& value) override;
    void SetVisible(bool value) override;

protected:
    TCustomAction* Linked() const { return dynamic_cast<TCustomAction*>(Action()); }
    TControl* FClient;
};

// Installs the idle pass over controls and the application's say in actions; null hooks again on finish.
void InstallControlActionHooks();
void RemoveControlActionHooks();
