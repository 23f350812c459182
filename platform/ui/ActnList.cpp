// ActnList.cpp - actions, action lists and the link base. Who runs an action: its list's handler, then the
// application's hook, then the action's own OnExecute; updates take the same road.
#include "platform/ui/ActnList.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ImgList.h"

HX_CLASS_IMPL(TBasicActionLink)
HX_CLASS_IMPL(TBasicAction)
HX_CLASS_IMPL(TContainedAction)
HX_CLASS_IMPL(TActionLink)
HX_CLASS_IMPL(TCustomAction)
HX_COMPONENT_IMPL(TAction)
HX_CLASS_IMPL(TCustomActionList)
HX_COMPONENT_IMPL(TActionList)

namespace {

TApplicationActionHooks& ApplicationHooks() {
    static TApplicationActionHooks hooks;
    return hooks;
}

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

void SetApplicationActionHooks(TApplicationActionHooks hooks) { ApplicationHooks() = std::move(hooks); }

// --- TBasicActionLink

TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

void TBasicActionLink::SetAction(TBasicAction* action) {
    if (action == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    if (action) action->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* target) {
    if (!FAction) return false;
    FAction->SetActionComponent(target);
    bool done = false;
    try {
        done = FAction->Execute();
    } catch (...) {
        if (FAction) FAction->SetActionComponent(nullptr);
        throw;
    }
    if (FAction) FAction->SetActionComponent(nullptr);
    return done;
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
    if (OnChange) OnChange(FAction);
}

// --- TBasicAction

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction() {
    // Clients keep their links; an empty link simply does nothing.
    for (TBasicActionLink* link : FClients)
        link->FAction = nullptr;
    FClients.clear();
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    if (link->FAction == this) return;
    if (link->FAction) link->FAction->UnRegisterChanges(link);
    FClients.push_back(link);
    link->FAction = this;
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    EraseValue(FClients, link);
    if (link->FAction == this) link->FAction = nullptr;
}

void TBasicAction::Change() {
    // A client may drop its link while hearing of the change.
    std::vector<TBasicActionLink*> clients = FClients;
    for (TBasicActionLink* link : clients)
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
}

void TBasicAction::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FActionComponent) FActionComponent = nullptr;
}

// --- TContainedAction

TContainedAction::TContainedAction(TComponent* owner) : TBasicAction(owner) {}

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

bool TContainedAction::Execute() {
    if (FActionList && FActionList->ExecuteAction(this)) return true;
    if (ApplicationHooks().Execute && ApplicationHooks().Execute(this)) return true;
    return inherited::Execute();
}

bool TContainedAction::Update() {
    if (FActionList && FActionList->UpdateAction(this)) return true;
    if (ApplicationHooks().Update && ApplicationHooks().Update(this)) return true;
    return inherited::Update();
}

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == FActionList) return;
    if (FActionList) EraseValue(FActionList->FActions, this);
    FActionList = list;
    if (list) list->FActions.push_back(this);
}

Integer TContainedAction::Index() const { return FActionList ? FActionList->IndexOf(this) : -1; }

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(TComponent* parent) {
    if (auto* list = dynamic_cast<TCustomActionList*>(parent)) SetActionList(list);
}

// --- TCustomAction

TCustomAction::TCustomAction(TComponent* owner) : TContainedAction(owner) {}

template <class F>
void TCustomAction::ForEachLink(F tell) {
    std::vector<TBasicActionLink*> clients = Clients();
    for (TBasicActionLink* client : clients)
        if (auto* link = dynamic_cast<TActionLink*>(client)) tell(*link);
}

void TCustomAction::SetCaption(const String& value) {
    if (value == FCaption) return;
    ForEachLink([&](TActionLink& link) { link.SetCaption(value); });
    FCaption = value;
    Change();
}

void TCustomAction::SetChecked(bool value) {
    if (value == FChecked) return;
    ForEachLink([&](TActionLink& link) { link.SetChecked(value); });
    FChecked = value;
    if (value) UncheckGroup();
    Change();
}

void TCustomAction::UncheckGroup() {
    if (FGroupIndex <= 0 || !ActionList()) return;
    for (Integer i = 0; i < ActionList()->ActionCount(); ++i) {
        auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
}

void TCustomAction::SetEnabled(bool value) {
    if (value == FEnabled) return;
    ForEachLink([&](TActionLink& link) { link.SetEnabled(value); });
    FEnabled = value;
    Change();
}

void TCustomAction::SetHint(const String& value) {
    if (value == FHint) return;
    ForEachLink([&](TActionLink& link) { link.SetHint(value); });
    FHint = value;
    Change();
}

void TCustomAction::SetImageIndex(Integer value) {
    if (value == FImageIndex) return;
    ForEachLink([&](TActionLink& link) { link.SetImageIndex(value); });
    FImageIndex = value;
    Change();
}

void TCustomAction::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    ForEachLink([&](TActionLink& link) { link.SetShortCut(value); });
    FShortCut = value;
    Change();
}

void TCustomAction::SetVisible(bool value) {
    if (value == FVisible) return;
    ForEachLink([&](TActionLink& link) { link.SetVisible(value); });
    FVisible = value;
    Change();
}

void TAction::Describe(TClassInfoBuilder& builder) {
    builder.Property("Caption", &TAction::Caption, &TAction::SetCaption);
    builder.Property("Category", &TAction::Category, &TAction::SetCategory);
    builder.Property("Checked", &TAction::Checked, &TAction::SetChecked).Default(false);
    builder.Property("Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(true);
    builder.Property("GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex).Default(0);
    builder.Property("Hint", &TAction::Hint, &TAction::SetHint);
    builder.Property("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex).Default(-1);
    builder.Property("ShortCut", &TAction::ShortCut, &TAction::SetShortCut).Default(0);
    builder.Property("Visible", &TAction::Visible, &TAction::SetVisible).Default(true);
    builder.Property("OnExecute", &TAction::OnExecute, &TAction::OnExecute);
    builder.Property("OnUpdate", &TAction::OnUpdate, &TAction::OnUpdate);
}

// --- TCustomActionList

TCustomActionList::TCustomActionList(TComponent* owner) : TComponent(owner) {}

TCustomActionList::~TCustomActionList() {
    // The actions usually belong to the form and outlive the list by a moment.
    for (TContainedAction* action : FActions)
        action->FActionList = nullptr;
    FActions.clear();
    SetImages(nullptr);
}

TContainedAction* TCustomActionList::Actions(Integer index) const {
    if (index < 0 || index >= ActionCount()) throw EListError(LoadResFmt(SListIndexError, {index}));
    return FActions[index];
}

Integer TCustomActionList::IndexOf(const TContainedAction* action) const {
    auto found = std::find(FActions.begin(), FActions.end(), action);
    return found == FActions.end() ? -1 : Integer(found - FActions.begin());
}

bool TCustomActionList::ExecuteAction(TBasicAction* action) {
    bool handled = false;
    if (OnExecute) OnExecute(action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
    bool handled = false;
    if (OnUpdate) OnUpdate(action, handled);
    return handled;
}

void TCustomActionList::UpdateActions() {
    std::vector<TContainedAction*> actions = FActions;
    for (TContainedAction* action : actions)
        if (IndexOf(action) >= 0) action->Update();
}

bool TCustomActionList::IsShortCut(TShortCut shortCut) {
    if (shortCut == 0) return false;
    for (Integer i = 0; i < ActionCount(); ++i) {
        auto* action = dynamic_cast<TCustomAction*>(FActions[i]);
        if (!action || action->ShortCut() != shortCut) continue;
        action->Update();
        return action->Enabled() && action->Execute();
    }
    return false;
}

void TCustomActionList::SetImages(TCustomImageList* images) {
    if (images == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = images;
    if (images) images->FreeNotification(this);
}

void TCustomActionList::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (TContainedAction* action : FActions)
        if (action->Owner() == root) proc(action);
}

void TCustomActionList::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

void TActionList::Describe(TClassInfoBuilder& builder) {
    builder.Property("Images", &TActionList::Images, &TActionList::SetImages);
    builder.Property("OnExecute", &TActionList::OnExecute, &TActionList::OnExecute);
    builder.Property("OnUpdate", &TActionList::OnUpdate, &TActionList::OnUpdate);
}
