// Tests of the library's base classes: class registry, object links, link properties, the free
// notificator and the string localizer.
#include "editors/kvClasses.h"

#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StringList.h"

namespace {

class TLinkedComponent : public TkvComponent {
    HX_CLASS(TLinkedComponent, TkvComponent)
public:
    using TkvComponent::TkvComponent;
    std::vector<TComponent*> Linked;

protected:
    void CollectLinkedComponents(TList* list) override {
        for (TComponent* c : Linked) list->Add(c);
    }
};
HX_CLASS_IMPL(TLinkedComponent)

TEST(kvRegisteredClasses, KeepsFirstDescriptionAndRegistersForStreamingOnlyWhenAsked) {
    TkvRegisteredClasses plain(false);
    plain.Register(TLinkedComponent::StaticClass(), "first");
    plain.Register(TLinkedComponent::StaticClass(), "second");
    EXPECT_EQ(plain.Count(), 1);
    EXPECT_EQ(plain.Descriptions(0), "first");
    EXPECT_EQ(plain.IndexOfClass(TkvComponent::StaticClass()), -1);
    EXPECT_EQ(GetClass("TLinkedComponent"), nullptr);

    TkvRegisteredClasses streaming(true);
    streaming.Register(TLinkedComponent::StaticClass(), "x");
    EXPECT_EQ(GetClass("TLinkedComponent"), TLinkedComponent::StaticClass());
    UnRegisterClass(TLinkedComponent::StaticClass());
}

TEST(kvObjectLinks, DestroyingTheObjectClearsNestedLinksAndTheLastRemovalFreesAll) {
    auto* component = new TkvComponent(nullptr);
    TkvObjectLink* outer = AddObjectLink(component);
    TkvObjectLink* inner = AddObjectLink(component);
    auto* other = new TkvComponent(nullptr);
    {
        TkvObjectLinkGuard guard(other);
        EXPECT_TRUE(guard.Alive());
    }
    delete component;
    EXPECT_EQ(outer->LinkedObject, nullptr);
    EXPECT_EQ(inner->LinkedObject, nullptr);
    RemoveObjectLink(inner);
    RemoveObjectLink(outer);
    EXPECT_EQ(ObjectLinkCount(), 0);
    delete other;
}

TEST(kvComponent, LinkPropertiesFollowCollectedComponentsOnlyWhileDesigning) {
    TComponent owner(nullptr);
    TComponent a(nullptr), b(nullptr), c(nullptr);
    auto* linked = new TLinkedComponent(&owner);
    linked->SetFakeComponentLink3(&c);
    linked->Linked = {&a, &b};
    linked->RefreshLinkProperties();  // run time: untouched
    EXPECT_EQ(linked->FakeComponentLink1(), nullptr);
    EXPECT_EQ(linked->FakeComponentLink3(), &c);
    linked->SetDesigning(true);
    linked->RefreshLinkProperties();
    EXPECT_EQ(linked->FakeComponentLink1(), &a);
    EXPECT_EQ(linked->FakeComponentLink2(), &b);
    EXPECT_EQ(linked->FakeComponentLink3(), nullptr);
}

TEST(kvFreeNotificator, ReportsEachWatchedComponentAsItDies) {
    TkvFreeNotificator notificator(nullptr);
    struct TLog {
        std::vector<TComponent*> Freed;
        void ComponentFreed(TObject*, TComponent* c) { Freed.push_back(c); }
    } log;
    notificator.OnComponentFreed = TkvComponentFreedEvent::Of<&TLog::ComponentFreed>(&log);
    auto* watched = new TComponent(nullptr);
    auto* unwatched = new TComponent(nullptr);
    notificator.AddSender(watched);
    notificator.AddSender(nullptr);
    delete unwatched;
    delete watched;
    ASSERT_EQ(log.Freed.size(), 1u);
    EXPECT_EQ(log.Freed[0], watched);
}

KV_RESOURCESTRING(sTestCaption, "Invalid input")

TEST(kvStringLocalizer, TranslatesByLoadedTextOnlyWhenListsExist) {
    EXPECT_EQ(LoadLocalizedResString(sTestCaption), "Invalid input");
    gkvSourceTexts = new TStringList;
    gkvTranslatedTexts = new TStringList;
    gkvSourceTexts->Add("Invalid input");
    gkvTranslatedTexts->Add("输入无效");
    EXPECT_EQ(LoadLocalizedResString(sTestCaption), "输入无效");
    EXPECT_EQ(ApplyStringLocalizer("other"), "other");
    gkvResStringLoadHook = &LoadLocalizedResString;
    EXPECT_EQ(LoadResStringViaHook(sTestCaption), "输入无效");
    gkvResStringLoadHook = nullptr;
    EXPECT_EQ(LoadResStringViaHook(sTestCaption), "Invalid input");
    FreeAndNil(gkvSourceTexts);
    FreeAndNil(gkvTranslatedTexts);
}

}  // namespace
