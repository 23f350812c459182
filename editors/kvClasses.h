// kvClasses.h - the small bases every unit of the editor library leans on: the owned persistent, the
// library's component with its design-time link properties, a list of classes with descriptions, object
// links (a guard that tells code whether an object died while the code was using it), a component that
// turns free notifications into an event, and resource-string loading with an optional localizer.
#pragma once

#include <exception>
#include <utility>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/ResourceString.h"

class TList;
class TStringList;

// Declares a resource string of the editor library's own text domain.
#define KV_RESOURCESTRING(Name, Text) inline constexpr TResourceString Name{"editors", Text};

// A persistent sub-object with an owner (look and feel, properties, styles).
class TkvInterfacedPersistent : public TPersistent {
    HX_CLASS(TkvInterfacedPersistent, TPersistent)
public:
    explicit TkvInterfacedPersistent(TPersistent* owner) : FOwner(owner) {}
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;  // not owned
};

// The library's non-visual component. Its three link properties name the components it depends on while
// designing, so that a designer keeps them together; they are never written to a form.
class TkvComponent : public TComponent {
    HX_CLASS(TkvComponent, TComponent)
public:
    static constexpr Integer LinkPropertyCount = 3;

    explicit TkvComponent(TComponent* owner) : TComponent(owner) {}
    ~TkvComponent() override;
    static void Describe(TClassInfoBuilder& builder);

    void BeforeDestruction() override;
    void Loaded() override;

    TComponent* FakeComponentLink1() const { return FLinks[0]; }
    TComponent* FakeComponentLink2() const { return FLinks[1]; }
    TComponent* FakeComponentLink3() const { return FLinks[2]; }
    void SetFakeComponentLink1(TComponent* value) { FLinks[0] = value; }
    void SetFakeComponentLink2(TComponent* value) { FLinks[1] = value; }
    void SetFakeComponentLink3(TComponent* value) { FLinks[2] = value; }

    // Refills the link properties from CollectLinkedComponents; only while designing.
    void RefreshLinkProperties();
    // Index 0..2 writes link property Index + 1; other indexes are ignored.
    void AssignLinkProperty(Integer index, TComponent* component);
    bool InDesignMode() const { return InState(csDesigning); }
    bool InDestruction() const { return InState(csDestroying); }

protected:
    // Adds the components this one depends on; nothing in the base.
    virtual void CollectLinkedComponents(TList* list) {}

private:
    TComponent* FLinks[LinkPropertyCount] = {};
};

// Runs an action when its scope ends, on every path: the library's way to release a lock, a counter or an
// update bracket. Unlike the run-time's TScopeExit the action may raise (releasing a change lock runs the
// pending event handlers): on the normal path that exception goes to the caller; while an exception
// passes, one raised by the action is dropped, so the first failure reaches the caller.
template <class Action>
class TkvFinally {
public:
    explicit TkvFinally(Action action) : FAction(std::move(action)), FUncaught(std::uncaught_exceptions()) {}
    ~TkvFinally() noexcept(false) {
        if (std::uncaught_exceptions() == FUncaught) {
            FAction();
            return;
        }
        try {
            FAction();
        } catch (...) {
        }
    }
    TkvFinally(const TkvFinally&) = delete;
    TkvFinally& operator=(const TkvFinally&) = delete;

private:
    Action FAction;
    int FUncaught;
};

// Sets a flag or counter for a scope and puts it back on every path.
class TkvFlagScope {
public:
    TkvFlagScope(bool& flag, bool value) : FFlag(flag), FSaved(flag) { flag = value; }
    ~TkvFlagScope() { FFlag = FSaved; }
    TkvFlagScope(const TkvFlagScope&) = delete;
    TkvFlagScope& operator=(const TkvFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

class TkvCountScope {
public:
    explicit TkvCountScope(Integer& counter) : FCounter(counter) { ++counter; }
    ~TkvCountScope() { --FCounter; }
    TkvCountScope(const TkvCountScope&) = delete;
    TkvCountScope& operator=(const TkvCountScope&) = delete;

private:
    Integer& FCounter;
};

// Classes with a description each, in registration order (the registry of editor properties classes).
class TkvRegisteredClasses : public TObject {
    HX_CLASS(TkvRegisteredClasses, TObject)
public:
    // callRegisterClass: registration also makes the class known to streaming (RegisterClass).
    explicit TkvRegisteredClasses(bool callRegisterClass = false) : FCallRegisterClass(callRegisterClass) {}

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TClass Classes(Integer index) const { return FItems.at(index).Class; }
    const String& Descriptions(Integer index) const { return FItems.at(index).Description; }
    Integer IndexOfClass(TClass cls) const;
    // A class already listed keeps its first description.
    void Register(TClass cls, const String& description);
    void Clear() { FItems.clear(); }

private:
    struct TItem {
        TClass Class;
        String Description;
    };
    std::vector<TItem> FItems;
    bool FCallRegisterClass;
};

// A watch on one object: LinkedObject turns nil when that object is destroyed (ClearObjectLinks).
struct TkvObjectLink {
    TObject* LinkedObject;
};

// Hands out a link watching object; the caller removes it with RemoveObjectLink on every path.
TkvObjectLink* AddObjectLink(TObject* object);
void RemoveObjectLink(TkvObjectLink* link);
// Clears every live link that watches object; the destructors of watched objects call it.
void ClearObjectLinks(TObject* object);
// The number of links handed out and not yet removed.
Integer ObjectLinkCount();

// Holds an object link for a scope.
class TkvObjectLinkGuard {
public:
    explicit TkvObjectLinkGuard(TObject* object) : FLink(AddObjectLink(object)) {}
    ~TkvObjectLinkGuard() { RemoveObjectLink(FLink); }
    TkvObjectLinkGuard(const TkvObjectLinkGuard&) = delete;
    TkvObjectLinkGuard& operator=(const TkvObjectLinkGuard&) = delete;
    bool Alive() const { return FLink->LinkedObject != nullptr; }

private:
    TkvObjectLink* FLink;
};

using TkvComponentFreedEvent = TDelegate<void(TObject* Sender, TComponent* Component)>;

// Reports the destruction of the components it watches.
class TkvFreeNotificator : public TComponent {
    HX_CLASS(TkvFreeNotificator, TComponent)
public:
    explicit TkvFreeNotificator(TComponent* owner) : TComponent(owner) {}
    void AddSender(TComponent* component);
    void RemoveSender(TComponent* component);
    TkvComponentFreedEvent OnComponentFreed;

protected:
    void Notification(TComponent* component, TOperation operation) override;
};

// Every message and caption of the library is loaded through here: the resource string, then the
// localizer, which replaces a text found in gkvSourceTexts by the text at the same index of
// gkvTranslatedTexts. Nothing in the program fills the two lists; an application may.
String LoadLocalizedResString(const TResourceString& resource);
String ApplyStringLocalizer(const String& source);
extern TStringList* gkvSourceTexts;
extern TStringList* gkvTranslatedTexts;

// The library's resource-string hook (set to LoadLocalizedResString by the edit unit's start).
using TkvResStringLoadHook = String (*)(const TResourceString& resource);
extern TkvResStringLoadHook gkvResStringLoadHook;
String LoadResStringViaHook(const TResourceString& resource);

// The unit's counted start and end; the end frees the localizer lists.
void StartKvClasses();
void FinishKvClasses();
