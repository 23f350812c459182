// Component.h - TComponent: ownership (owned components die with their owner, last first), names
// unique among an owner's components, the state flags the loaders and designers set, and the insert
// and remove notifications, including the two-way free-notification links between unrelated owners.
// Streaming a component (the reader and writer, and ReadState/WriteState, defined with them) is left
// to the filer units.
#pragma once

#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Delegate.h"

class TBasicAction;  // the actions unit
class TReader;       // Reader.h
class TWriter;       // Writer.h

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = Cardinal;  // bit (1 << flag) per TComponentStateFlag

using TGetChildProc = TDelegate<void(TComponent* Child)>;

class TComponent : public TPersistent {
    HX_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    static void Describe(TClassInfoBuilder& builder);

    TComponent* Owner() const { return FOwner; }
    Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
    TComponent* Components(Integer index) const;
    Integer ComponentIndex() const;
    void SetComponentIndex(Integer index);
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // The owned component of that name, compared without case; null when absent or for "".
    TComponent* FindComponent(const String& name) const;
    void DestroyComponents();

    const String& Name() const { return FName; }
    // Raises EComponentError for an invalid identifier or a name another component of the owner has.
    virtual void SetName(const String& name);
    NativeInt Tag() const { return FTag; }
    void SetTag(NativeInt tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    bool InState(TComponentStateFlag flag) const { return (FComponentState >> flag) & 1; }
    // For the loaders and the design-time switches: set and clear single flags.
    void IncludeState(TComponentStateFlag flag) { FComponentState |= Cardinal{1} << flag; }
    void ExcludeState(TComponentStateFlag flag) { FComponentState &= ~(Cardinal{1} << flag); }
    void SetDesigning(bool value, bool includeOwned = true);
    // Marks this component and everything it owns as being destroyed.
    void Destroying();
    void BeforeDestruction() override { Destroying(); }

    // Asks to be told (Notification(component, opRemove)) when component goes, and tells component in
    // turn; components of the same owner hear of each other through the owner anyway.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    TPersistent* GetOwner() const override { return FOwner; }
    String GetNamePath() const override { return FName; }

    // Called once the whole root and its references are read; clears the loading flag.
    virtual void Loaded();
    // Read and write this component's properties and children (Reader.cpp, Writer.cpp).
    virtual void ReadState(TReader* reader);
    virtual void WriteState(TWriter* writer);
    virtual void Updating() { IncludeState(csUpdating); }
    virtual void Updated() { ExcludeState(csUpdating); }
    // The components to write as this one's children, in writing order.
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root) {}
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    virtual void SetParentComponent(TComponent* parent) {}
    virtual void SetChildOrder(TComponent* child, Integer order) {}
    virtual bool ExecuteAction(TBasicAction* action) { return false; }
    virtual bool UpdateAction(TBasicAction* action) { return false; }

protected:
    // Told of every component inserted into or removed from this owner or its components, and of free
    // notification partners that go. The base forwards to the owned components.
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void ValidateRename(TComponent* component, const String& currentName, const String& newName);
    void ChangeName(const String& name) { FName = name; }

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
    NativeInt FTag = 0;
    TComponentState FComponentState = 0;
};
