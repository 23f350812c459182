#include "platform/rtl/Component.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Exceptions.h"

namespace {

using TLog = std::vector<String>;

// Logs what it hears and when it goes; Name gives the entries.
class TProbe : public TComponent {
    HX_CLASS(TProbe, TComponent)
public:
    TProbe(TComponent* owner, const String& name, TLog* log) : TComponent(owner), FLog(log) {
        SetName(name);
        FLog->push_back("create " + name);
    }
    ~TProbe() override { FLog->push_back("free " + Name() + (InState(csDestroying) ? " destroying" : "")); }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (!InState(csDestroying)) FLog->push_back(Name() + (operation == opInsert ? " +" : " -") + component->Name());
    }

private:
    TLog* FLog;
};
HX_CLASS_IMPL(TProbe)

TEST(Component, OwnerAndItsComponentsHearInsertAndRemove) {
    TLog log;
    auto* owner = new TProbe(nullptr, "Owner", &log);
    auto* a = new TProbe(nullptr, "A", &log);
    TComponent* b = new TProbe(nullptr, "B", &log);
    log.clear();
    owner->InsertComponent(a);
    owner->InsertComponent(b);
    // The newcomer hears of itself too: notifications reach every owned component.
    EXPECT_EQ(log, (TLog{"A +A", "Owner +A", "B +B", "A +B", "Owner +B"}));

    log.clear();
    FreeAndNil(b);
    EXPECT_EQ(log, (TLog{"free B destroying", "A -B", "Owner -B"}));
    EXPECT_EQ(owner->ComponentCount(), 1);

    log.clear();
    delete owner;
    EXPECT_EQ(log, (TLog{"free Owner", "free A destroying"}));
}

TEST(Component, OwnedComponentsAreFreedLastFirst) {
    TLog log;
    auto* root = new TProbe(nullptr, "Root", &log);
    auto* panel = new TProbe(root, "Panel", &log);
    new TProbe(panel, "Inner", &log);
    new TProbe(root, "Last", &log);
    log.clear();
    TComponent* doomed = root;
    FreeAndNil(doomed);
    EXPECT_EQ(log,
              (TLog{"free Root destroying", "free Last destroying", "free Panel destroying", "free Inner destroying"}));
}

TEST(Component, FreeNotificationLinksBothWays) {
    TLog log;
    TProbe formA(nullptr, "FormA", &log);
    TProbe formB(nullptr, "FormB", &log);
    TComponent* source = new TProbe(&formA, "Source", &log);
    TComponent* user = new TProbe(&formB, "User", &log);
    user->FreeNotification(source);
    log.clear();
    FreeAndNil(source);
    EXPECT_EQ(log, (TLog{"free Source destroying", "User -Source", "FormA -Source"}));

    // The link is gone on both sides: freeing the partner later tells nobody twice and touches no freed
    // memory (the sanitizers watch this).
    auto* other = new TProbe(&formA, "Other", &log);
    user->FreeNotification(other);
    user->RemoveFreeNotification(other);
    log.clear();
    FreeAndNil(user);
    EXPECT_EQ(log, (TLog{"free User destroying", "FormB -User"}));
    delete other;
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    auto* button = new TComponent(&owner);
    button->SetName("OkButton");
    EXPECT_EQ(owner.FindComponent("okbutton"), button);
    EXPECT_EQ(owner.FindComponent(""), nullptr);

    struct Row {
        const char* Name;
        const char* Message;
    };
    const Row rows[] = {
        {"1st", "'1st' is not a valid component name"},
        {"a b", "'a b' is not a valid component name"},
        {"\xD6\xD0", "'\xD6\xD0' is not a valid component name"},
        {"OKBUTTON", "A component named OKBUTTON already exists"},
    };
    auto* second = new TComponent(&owner);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        try {
            second->SetName(row.Name);
            ADD_FAILURE() << "no exception";
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
        EXPECT_EQ(second->Name(), "");
    }
    button->SetName("okButton");  // its own name in another case
    second->SetName("_Second2");
    EXPECT_EQ(second->GetNamePath(), "_Second2");

    // A free-standing component with a clashing name cannot join.
    TComponent stray(nullptr);
    stray.SetName("OKBUTTON");
    EXPECT_THROW(owner.InsertComponent(&stray), EComponentError);
    EXPECT_EQ(stray.Owner(), nullptr);
}

TEST(Component, IndexesAndRemoval) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    auto* c = new TComponent(&owner);
    c->SetComponentIndex(0);
    EXPECT_EQ(owner.Components(0), c);
    EXPECT_EQ(a->ComponentIndex(), 1);
    EXPECT_THROW(owner.Components(3), EListError);
    owner.RemoveComponent(b);
    EXPECT_EQ(b->Owner(), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 2);
    delete b;
    owner.DestroyComponents();
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, StateFlags) {
    TComponent root(nullptr);
    root.SetDesigning(true);
    auto* child = new TComponent(&root);
    EXPECT_TRUE(child->InState(csDesigning));
    child->IncludeState(csLoading);
    child->Loaded();
    EXPECT_FALSE(child->InState(csLoading));
    root.SetDesigning(false);
    EXPECT_FALSE(child->InState(csDesigning));
    EXPECT_EQ(child->Tag(), 0);
    child->SetTag(static_cast<NativeInt>(reinterpret_cast<intptr_t>(&root)));
    EXPECT_EQ(reinterpret_cast<TComponent*>(child->Tag()), &root);
}

class TPoint2 : public TPersistent {
    HX_CLASS(TPoint2, TPersistent)
};
HX_CLASS_IMPL(TPoint2)

TEST(Persistent, AssignWithoutSupportNamesBothClasses) {
    TPoint2 point;
    TComponent component(nullptr);
    try {
        component.Assign(&point);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TPoint2 to a TComponent");
    }
    EXPECT_THROW(point.Assign(nullptr), EConvertError);
}

}  // namespace
