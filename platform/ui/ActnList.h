// ActnList.h - actions and action lists: a command with its caption, state and handlers kept in one place,
// and the links through which menu items and controls follow it. The menu-item link lives in Menus.h; the
// control link derives from TActionLink in the controls library. The idle update pass is Menus.h's.
#pragma once

#include <functional>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Delegate.h"
#include "platform/ui/ShortCuts.h"

class TBasicAction;
class TCustomActionList;
class TCustomImageList;

// A client's tie to one action: the action tells its links of every change, a client runs the action
// through its link.
class TBasicActionLink : public TObject {
    HX_CLASS(TBasicActionLink, TObject)
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;

    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* action);

    virtual bool Execute(TComponent* target = nullptr);
    virtual bool Update();

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    friend class TBasicAction;
    TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
    HX_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    // Runs OnExecute; answers whether there was one.
    virtual bool Execute();
    // Runs OnUpdate; answers whether there was one.
    virtual bool Update();

    // The component that last executed the action (a menu item or control), or null.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* component) { FActionComponent = component; }

    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);
    const std::vector<TBasicActionLink*>& Clients() const { return FClients; }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    void Change();
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::vector<TBasicActionLink*> FClients;
    TComponent* FActionComponent = nullptr;
};

// The application's say in running and updating actions nobody else handled (the active form, the focused
// control). The application object installs these; null means no say.
struct TApplicationActionHooks {
    std::function<bool(TBasicAction*)> Execute;
    std::function<bool(TBasicAction*)> Update;
};
void SetApplicationActionHooks(TApplicationActionHooks hooks);

class TContainedAction : public TBasicAction {
    HX_CLASS(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;

    // The action list first, then the application, then the action's own handler.
    bool Execute() override;
    bool Update() override;

    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* list);
    Integer Index() const;
    const String& Category() const { return FCategory; }
    void SetCategory(const String& value) { FCategory = value; }

    // A form description keeps an action inside its list; while it is read, the list is still to come.
    bool HasParent() const override { return FActionList != nullptr || InState(csReading); }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    String FCategory;
};

// The link base for clients that show an action's properties. Each setter is called with the new value
// while the action still holds the old one, so a client follows only while it shows what the action showed.
class TActionLink : public TBasicActionLink {
    HX_CLASS(TActionLink, TBasicActionLink)
public:
    virtual void SetCaption(const String& value) {}
    virtual void SetChecked(bool value) {}
    virtual void SetEnabled(bool value) {}
    virtual void SetHint(const String& value) {}
    virtual void SetImageIndex(Integer value) {}
    virtual void SetShortCut(TShortCut value) {}
    virtual void SetVisible(bool value) {}
};

class TCustomAction : public TContainedAction {
    HX_CLASS(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* owner);

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool Checked() const { return FChecked; }
    // Checking an action of a group unchecks the others of its list with the same GroupIndex.
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer value) { FGroupIndex = value; }

private:
    template <class F>
    void ForEachLink(F tell);
    void UncheckGroup();

    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    String FHint;
    Integer FImageIndex = -1;
    TShortCut FShortCut = 0;
    bool FVisible = true;
    Integer FGroupIndex = 0;
};

class TAction : public TCustomAction {
    HX_CLASS(TAction, TCustomAction)
public:
    explicit TAction(TComponent* owner) : TCustomAction(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

// Handled starts false; a handler that sets it stops the action's own handler.
using TActionEvent = TDelegate<void(TBasicAction* Action, bool& Handled)>;

class TCustomActionList : public TComponent {
    HX_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* owner);
    ~TCustomActionList() override;

    Integer ActionCount() const { return Integer(FActions.size()); }
    TContainedAction* Actions(Integer index) const;
    Integer IndexOf(const TContainedAction* action) const;

    // The list's handlers; answer whether they handled the action.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // Updates every action of the list, in list order.
    void UpdateActions();
    // Runs the action whose shortcut this is (enabled, after an update); answers whether one ran.
    bool IsShortCut(TShortCut shortCut);

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The actions root owns, written inside the list.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
};

class TActionList : public TCustomActionList {
    HX_CLASS(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};
