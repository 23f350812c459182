#include "platform/rtl/Collections.h"

#include <gtest/gtest.h>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"

namespace {

using TLog = std::vector<String>;

class TSettingItem : public TCollectionItem {
    HX_CLASS(TSettingItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    Integer Value() const { return FValue; }
    void SetValue(Integer value) {
        FValue = value;
        Changed(false);
    }
    void Assign(TPersistent* source) override {
        auto* item = dynamic_cast<TSettingItem*>(source);
        if (!item) return TCollectionItem::Assign(source);
        SetValue(item->FValue);
    }

private:
    Integer FValue = 0;
};
HX_CLASS_IMPL(TSettingItem)

class TSettings : public TOwnedCollection {
    HX_CLASS(TSettings, TOwnedCollection)
public:
    explicit TSettings(TPersistent* owner = nullptr)
        : TOwnedCollection(owner, TSettingItem::StaticClass(), &NewCollectionItem<TSettingItem>) {}
    TSettingItem* Item(Integer index) const { return static_cast<TSettingItem*>(Items(index)); }
    TLog Log;

protected:
    void Update(TCollectionItem* item) override {
        Log.push_back(item ? "update " + std::to_string(item->ID()) : String("update nil"));
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        const char* names[] = {"added ", "extracting ", "deleting "};
        Log.push_back(names[action] + std::to_string(item->ID()));
    }
};
HX_CLASS_IMPL(TSettings)

TEST(Collection, UpdateAndNotifyCounts) {
    TSettings settings;
    settings.Add();
    settings.Add();
    settings.Item(1)->SetValue(7);
    EXPECT_EQ(settings.Log, (TLog{"added 0", "update nil", "added 1", "update nil", "update 1"}));

    settings.Log.clear();
    settings.BeginUpdate();
    settings.BeginUpdate();
    static_cast<TSettingItem*>(settings.Add())->SetValue(1);
    settings.Item(0)->SetIndex(2);
    settings.EndUpdate();
    EXPECT_EQ(settings.Log, (TLog{"added 2"}));
    settings.EndUpdate();
    EXPECT_EQ(settings.Log, (TLog{"added 2", "update nil"}));
    EXPECT_EQ(settings.Item(2)->ID(), 0);

    settings.Log.clear();
    settings.Delete(0);
    EXPECT_EQ(settings.Log, (TLog{"deleting 1", "extracting 1", "update nil"}));

    settings.Log.clear();
    settings.Clear();
    EXPECT_EQ(settings.Log, (TLog{"extracting 0", "extracting 2", "update nil"}));
    EXPECT_EQ(settings.Count(), 0);
}

TEST(Collection, AssignCopiesInsideOneUpdate) {
    TSettings source, target;
    for (Integer v : {10, 20, 30})
        static_cast<TSettingItem*>(source.Add())->SetValue(v);
    target.Add();
    target.Log.clear();
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.Item(2)->Value(), 30);
    EXPECT_EQ(target.Item(0)->ID(), 1);  // ids go on from the collection's own counter
    EXPECT_EQ(target.Log.back(), "update nil");
    EXPECT_EQ(std::count(target.Log.begin(), target.Log.end(), "update nil"), 1);
    EXPECT_EQ(target.FindItemID(3), target.Item(2));
    EXPECT_EQ(target.FindItemID(0), nullptr);
    EXPECT_THROW(target.Items(3), EListError);
}

TEST(Collection, ItemsMoveBetweenCollections) {
    TSettings first, second;
    first.Add();
    auto* moving = first.Item(0);
    moving->SetCollection(&second);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Item(0), moving);
    moving->SetCollection(nullptr);
    EXPECT_EQ(moving->Index(), -1);
    delete moving;
    second.Insert(0);
    second.Insert(0);
    EXPECT_EQ(second.Item(0)->ID(), 2);
}

class TWrongItem : public TCollectionItem {
    HX_CLASS(TWrongItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
};
HX_CLASS_IMPL(TWrongItem)

TEST(Collection, RefusesItemsOfAnotherClass) {
    TSettings settings;
    TWrongItem loose(nullptr);
    EXPECT_THROW(loose.SetCollection(&settings), EInvalidOperation);
    TCollection misbuilt(TSettingItem::StaticClass(), &NewCollectionItem<TWrongItem>);
    EXPECT_THROW(misbuilt.Add(), EInvalidOperation);
    EXPECT_EQ(settings.Count() + misbuilt.Count(), 0);
}

class THolder : public TComponent {
    HX_CLASS(THolder, TComponent)
public:
    using TComponent::TComponent;
    static void Describe(TClassInfoBuilder& b) { b.Property("Settings", &THolder::GetSettings); }
    TSettings* GetSettings() const { return FSettings.get(); }
    std::unique_ptr<TSettings> FSettings = std::make_unique<TSettings>(this);
};
HX_COMPONENT_IMPL(THolder)

TEST(Collection, NamePathsFollowTheOwnersProperty) {
    THolder holder(nullptr);
    holder.SetName("Form1");
    holder.GetSettings()->Add();
    holder.GetSettings()->Add();
    EXPECT_EQ(holder.GetSettings()->GetNamePath(), "Form1.Settings");
    EXPECT_EQ(holder.GetSettings()->Item(1)->GetNamePath(), "Form1.Settings[1]");
    TSettings loose;
    EXPECT_EQ(loose.GetNamePath(), "TSettings");
}

}  // namespace
