// Component.cpp - TComponent's ownership, naming and notification rules.
#include "platform/rtl/Component.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"

HX_COMPONENT_IMPL(TComponent)

namespace {

void Erase(std::vector<TComponent*>& list, TComponent* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void TComponent::Describe(TClassInfoBuilder& b) {
    b.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
    b.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    while (!FFreeNotifies.empty()) {
        TComponent* partner = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Erase(partner->FFreeNotifies, this);
        partner->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(Integer index) const {
    if (index < 0 || index >= ComponentCount()) throw EListError(LoadResFmt(SListIndexError, {index}));
    return FComponents[index];
}

Integer TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& siblings = FOwner->FComponents;
    return static_cast<Integer>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TComponent::SetComponentIndex(Integer index) {
    if (!FOwner) return;
    auto& siblings = FOwner->FComponents;
    index = std::clamp(index, 0, static_cast<Integer>(siblings.size()) - 1);
    Erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
}

void TComponent::InsertComponent(TComponent* component) {
    // Check before leaving the old owner, so a refused component stays where it was.
    ValidateRename(component, "", component->FName);
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    Insert(component);
    if (InState(csDesigning)) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component) {
    Erase(FComponents, component);
    component->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* component : FComponents)
        if (SameText(component->FName, name)) return component;
    return nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* component = FComponents.back();
        Remove(component);
        FreeAndNil(component);
    }
}

void TComponent::SetName(const String& name) {
    if (name == FName) return;
    if (!name.empty() && !IsValidIdent(name)) throw EComponentError(LoadResFmt(SInvalidName, {name}));
    if (FOwner)
        FOwner->ValidateRename(this, FName, name);
    else
        ValidateRename(nullptr, FName, name);
    ChangeName(name);
}

void TComponent::ValidateRename(TComponent* component, const String& currentName, const String& newName) {
    // Also checked for a component about to join, so names stay unique among the owner's components.
    if (!component || SameText(currentName, newName)) return;
    if (FindComponent(newName)) throw EComponentError(LoadResFmt(SDuplicateName, {newName}));
}

void TComponent::SetDesigning(bool value, bool includeOwned) {
    value ? IncludeState(csDesigning) : ExcludeState(csDesigning);
    if (!includeOwned) return;
    for (TComponent* component : FComponents)
        component->SetDesigning(value);
}

void TComponent::Destroying() {
    if (InState(csDestroying)) return;
    IncludeState(csDestroying);
    for (TComponent* component : FComponents)
        component->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
    IncludeState(csFreeNotification);
    if (component == this || (FOwner && component->FOwner == FOwner)) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) != FFreeNotifies.end()) return;
    FFreeNotifies.push_back(component);
    component->FreeNotification(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    Erase(FFreeNotifies, component);
    Erase(component->FFreeNotifies, this);
}

void TComponent::Loaded() { ExcludeState(csLoading); }

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // A handler may free components of this owner: walk by index and recheck the bound.
    for (size_t i = FComponents.size(); i-- > 0;)
        if (i < FComponents.size()) FComponents[i]->Notification(component, operation);
}
