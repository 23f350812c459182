// The skin data component: its property values, loading from a store, a file and its form stream, the
// requests it hands the manager, and the window-class filter.
#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "platform/ui/tests/TestServices.h"
#include "skin/archive/WndSkinStore.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/tests/win/SkinFixture.h"
#include "tools/skinpack/LzhEncoder.h"
#include "tools/skinpack/SkinPacker.h"

namespace {

TSkinBytes NamedSkin(const String& name) { return PackedSkin("[TitlebarSkin]\r\nSkinName=" + name + "\r\n"); }

class SkinDataTest : public testing::Test {
protected:
    void TearDown() override { FinishSkinManageUnit(); }
    // A store of three items whose skins are named after them.
    std::unique_ptr<TSkinStore> MakeStore() {
        auto store = std::make_unique<TSkinStore>(nullptr);
        for (const char* name : {"Two", "Zero", "One"}) {
            auto* item = static_cast<TSkinCollectionItem*>(store->Store()->Add());
            const TSkinBytes bytes = NamedSkin(name);
            item->DataStream()->WriteBuffer(bytes.data(), Integer(bytes.size()));
        }
        return store;
    }
    TTestServices Services;
    TServicesScope Scope{Services};
};

}  // namespace

TEST_F(SkinDataTest, StartsEmptyWithTheDocumentedValues) {
    TSkinData data(nullptr);
    EXPECT_TRUE(data.Empty());
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.DisableTag(), 99);
    EXPECT_FALSE(data.HasControl(xcMenuItem));
    EXPECT_FALSE(data.HasControl(xcPagoda));
    EXPECT_TRUE(data.HasControl(xcMainMenu) && data.HasControl(xcSystemMenu) && data.HasControl(xcScrollbar));
    EXPECT_EQ(data.SkinStore(), "(none)");
    EXPECT_EQ(data.Version(), "3.02.03.09");
    EXPECT_EQ(data.Skin3rd()->Count(), 39);
    EXPECT_EQ(data.Skin3rd()->Strings(15), "TBkButton=button");
    EXPECT_EQ(data.MenuImages->Count(), 4);  // Restore, Maximize, Minimize, Close
}

TEST_F(SkinDataTest, LoadsAStoreItemByItsPosition) {
    auto store = MakeStore();
    TSkinData data(nullptr);
    data.SetSkinFormtype(sfOnlyThisForm);  // nothing to apply to
    data.LoadFromSkinStore(store.get(), 1);
    EXPECT_FALSE(data.Empty());
    EXPECT_EQ(data.SkinName, "Zero");
    data.LoadFromSkinStore(store.get(), 3);  // past the last item: nothing changes
    EXPECT_EQ(data.SkinName, "Zero");
    EXPECT_FALSE(data.Empty());
}

TEST_F(SkinDataTest, AnArchiveOfAnotherVersionLeavesItEmptyAndSaysSo) {
    TSkinData data(nullptr);
    TSkinBytes archive = BuildSkinArchive({{"skin.ini", {}}});
    archive[0] = 0x1F;  // version 19999
    EXPECT_FALSE(LoadPacked(data, LzhPack(archive.data(), archive.size())));
    EXPECT_TRUE(data.Empty());
    ASSERT_EQ(Services.MessageBoxes.size(), 1u);
    EXPECT_EQ(Services.MessageBoxes[0].Text, "This is Older Skin File\rPlease update to new version !");
    data.Loaded();
    data.SetActive(true);  // nothing read: skinning stays off
    EXPECT_FALSE(SkinManager()->Active);
}

TEST_F(SkinDataTest, LoadedClearsAStreamedActiveWithoutASkinAndAdjustsTheControls) {
    TSkinData data(nullptr);
    data.IncludeState(csLoading);
    data.SetActive(true);  // stored only while reading
    data.SetSkinControls(data.SkinControls() & ~SkinBit(xcMainMenu));
    data.Loaded();
    EXPECT_FALSE(data.Active());
    EXPECT_FALSE(SkinManager()->Active);
    EXPECT_FALSE(data.HasControl(xcSystemMenu));
    EXPECT_EQ(SkinManager()->DefaultSkinData(), &data);

    // The application's sequence: load item 1, then switch on before any window was activated.
    auto store = MakeStore();
    data.LoadFromSkinStore(store.get(), 1);
    data.SetActive(true);
    EXPECT_TRUE(SkinManager()->Active);  // at once: no window has been activated yet
    EXPECT_EQ(SkinManager()->StartState, 1);
    data.SetActive(true);  // the same value again schedules nothing
    EXPECT_EQ(SkinManager()->Target, &data);
}

TEST_F(SkinDataTest, TheSkinStreamTravelsWithTheComponent) {
    TSkinData source(nullptr);
    source.SetName("sd1");
    const TSkinBytes packed = NamedSkin("Streamed");
    source.SkinStream()->WriteBuffer(packed.data(), Integer(packed.size()));
    TMemoryStream image;
    image.WriteComponent(&source);
    image.SetPosition(0);
    TSkinData target(nullptr);
    image.ReadComponent(&target);
    EXPECT_EQ(target.SkinStream()->Size(), Int64(packed.size()));
    EXPECT_EQ(target.SkinName, "Streamed");  // reading the stream reads the skin
    EXPECT_FALSE(target.Empty());
}

TEST_F(SkinDataTest, TheClassFilterRefusesCalendarsAndOptionallyReportWindows) {
    TSkinData data(nullptr);
    struct Row {
        const char* ClassName;
        bool Pagoda;
        bool Expected;
    };
    const Row rows[] = {{"SysMonthCal32", false, false},
                        {"TpgdPreviewForm", false, true},
                        {"TpgdPreviewForm", true, false},
                        {"tpgdpreviewform", true, true},
                        {"TForm1", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClassName);
        data.SetSkinControls(row.Pagoda ? data.SkinControls() | SkinBit(xcPagoda)
                                        : data.SkinControls() & ~SkinBit(xcPagoda));
        bool doSkin = true;
        data.DoFormSkin(row.ClassName, doSkin);
        EXPECT_EQ(doSkin, row.Expected);
    }
    struct TAll {
        void Skin(TObject*, String, bool& doSkin) { doSkin = true; }
    } all;
    data.OnFormSkin = TOnFormSkin::Of<&TAll::Skin>(&all);
    bool doSkin = false;
    data.DoFormSkin("SysMonthCal32", doSkin);
    EXPECT_TRUE(doSkin);  // the handler's answer replaces the built-in rules
}
