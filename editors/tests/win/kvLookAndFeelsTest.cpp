// Tests of look and feel: defaults from the root, assigned values, masters, controllers, the painter
// chosen, what is streamed, and the notification of a system-colour change.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvLookAndFeels.h"
#include "editors/kwThemeManager.h"
#include "platform/rtl/TypInfo.h"

namespace {

// Records OnChanged of one look and feel as "name:values".
struct TChangeLog {
    std::vector<String> Entries;
    String Name;
    void Changed(TkvLookAndFeel*, TkvLookAndFeelValues values) { Entries.push_back(Name + ":" + std::to_string(values)); }
    void Watch(TkvLookAndFeel& lf, String name) {
        Name = std::move(name);
        lf.OnChanged = TkvLookAndFeelChangedEvent::Of<&TChangeLog::Changed>(this);
    }
};

TEST(kvLookAndFeel, FollowsTheRootUntilAValueIsAssigned) {
    TkvLookAndFeel follower(nullptr), own(nullptr);
    EXPECT_EQ(follower.Kind(), lfUltraFlat);
    EXPECT_FALSE(follower.NativeStyle());
    EXPECT_EQ(follower.GetPainterClass(), TkvUltraFlatLookAndFeelPainter::Instance());
    own.SetKind(lfFlat);
    TChangeLog followerLog, ownLog;
    followerLog.Watch(follower, "follower");
    ownLog.Watch(own, "own");
    {
        TkvLookAndFeelController controller(nullptr);
        controller.SetKind(lfStandard);
        EXPECT_EQ(follower.Kind(), lfStandard);
        EXPECT_EQ(follower.GetPainterClass(), TkvStandardLookAndFeelPainter::Instance());
        EXPECT_EQ(own.Kind(), lfFlat);
        EXPECT_EQ(followerLog.Entries, (std::vector<String>{"follower:1"}));
        EXPECT_TRUE(ownLog.Entries.empty());
    }
    // The last controller gone, the root returns to its defaults and tells its followers.
    EXPECT_EQ(LookAndFeelControllerCount(), 0);
    EXPECT_EQ(GetRootLookAndFeel()->Kind(), lfUltraFlat);
    EXPECT_EQ(followerLog.Entries.size(), 2u);
}

TEST(kvLookAndFeel, AssignedValuesDecideChangesAndStreaming) {
    TkvLookAndFeel lf(nullptr);
    TChangeLog log;
    log.Watch(lf, "lf");
    lf.SetKind(lfUltraFlat);  // the current effective value: assigned, nothing reported
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_TRUE(lf.StoresKind());
    EXPECT_TRUE(IsStoredProp(&lf, "Kind"));
    EXPECT_FALSE(IsStoredProp(&lf, "NativeStyle"));
    EXPECT_FALSE(IsStoredProp(&lf, "AssignedValues"));
    lf.SetKind(lfOffice11);
    lf.SetAssignedValues(0);  // back to the root's ultra-flat
    EXPECT_EQ(lf.Kind(), lfUltraFlat);
    EXPECT_EQ(log.Entries, (std::vector<String>{"lf:1", "lf:1"}));
    lf.SetNativeStyle(true);
    if (!ThemesAvailable()) {
        EXPECT_EQ(lf.GetPainterClass(), TkvUltraFlatLookAndFeelPainter::Instance());
    }
    TkvLookAndFeel copy(nullptr);
    copy.Assign(&lf);
    EXPECT_TRUE(copy.NativeStyle());
    EXPECT_FALSE(copy.StoresKind());
}

TEST(kvLookAndFeel, FollowersOfADestroyedMasterReturnToTheRoot) {
    auto* master = new TkvLookAndFeel(nullptr);
    master->SetKind(lfStandard);
    TkvLookAndFeel same(nullptr), differs(nullptr);
    same.SetMasterLookAndFeel(master);
    differs.SetMasterLookAndFeel(master);
    same.SetKind(lfFlat);
    EXPECT_EQ(differs.Kind(), lfStandard);
    TChangeLog sameLog, differsLog;
    sameLog.Watch(same, "same");
    differsLog.Watch(differs, "differs");
    delete master;
    EXPECT_EQ(differs.Kind(), lfUltraFlat);
    EXPECT_EQ(differsLog.Entries, (std::vector<String>{"differs:1"}));
    EXPECT_TRUE(sameLog.Entries.empty());
    EXPECT_EQ(differs.GetMasterLookAndFeel(), GetRootLookAndFeel());
    // A controller is accepted by the root only.
    TkvLookAndFeelController controller(nullptr);
    const Integer before = same.ChangeListenerCount();
    same.AddChangeListener(&controller);
    EXPECT_EQ(same.ChangeListenerCount(), before);
}

TEST(kvLookAndFeel, ASystemColorChangeReachesPainterCachesBeforeLooks) {
    std::vector<String> order;
    struct TProbe {
        std::vector<String>* Order;
        String Name;
        void Changed() { Order->push_back(Name); }
    } primary{&order, "primary"}, plain{&order, "plain"};
    TkvSystemPaletteChangedNotifier a(false), b(true);
    a.OnPaletteChanged = TkvPaletteChangedEvent::Of<&TProbe::Changed>(&plain);
    b.OnPaletteChanged = TkvPaletteChangedEvent::Of<&TProbe::Changed>(&primary);
    TkvLookAndFeel lf(nullptr);
    TChangeLog log;
    log.Watch(lf, "lf");
    SendMessageW(PaletteListenerWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(order, (std::vector<String>{"primary", "plain"}));
    // Its own notifier and the root's (which it follows) both report NativeStyle.
    ASSERT_FALSE(log.Entries.empty());
    for (const String& entry : log.Entries) EXPECT_EQ(entry, "lf:2");
}

}  // namespace
