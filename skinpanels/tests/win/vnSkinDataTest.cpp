// The skin data component: loading stored skins and list items, the skin messages to the forms, and what a
// failed or refused load leaves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Colors.h"
#include "skinpanels/tests/SkinFixtures.h"
#include "skinpanels/tests/win/SkinPanelsFixture.h"

namespace {

const char* const kSkin =
    "[VERSION]\nskinname=Jade\n[PICTURES]\nactivepicturescount=2\n0=a.bmp\n1=b.bmp\n"
    "[SKINCOLORS]\ncbtnshadow=255\n[SKINCONTROLS]\ncount=2\n0=panel:panel\n1=stdlabel:stdlabel\n"
    "[panel]\npictureindex=1\nskinrect=0,0,30,30\n[stdlabel]\nfontcolor=65280\n";

std::vector<TvnBmpBytes> TwoPictures() { return {SolidBmp(4, 4, 0xFF0000), SolidBmp(30, 30, 0x00FF00)}; }

// A form that records the skin messages it receives.
class TListeningForm : public TForm {
    HX_CLASS(TListeningForm, TForm)
public:
    explicit TListeningForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    std::vector<String> Heard;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg >= WM_USER + 200 && message.Msg <= WM_USER + 300)
            Heard.push_back(std::to_string(message.Msg - WM_USER) + (message.LParam == 1000 ? "" : "?"));
        TForm::WndProc(message);
    }
};

}  // namespace

HX_COMPONENT_IMPL(TListeningForm)

namespace {

TEST_F(SkinPanelsTest, AStoredSkinLoadsWithItsPicturesElementsAndColours) {
    auto* form = CreateNew<TListeningForm>(FForm);
    auto* data = new TvnSkinData(form);
    EXPECT_TRUE(data->Empty());
    data->SetCompressedStoredSkin(StoredSkin(form, kSkin, TwoPictures()));
    EXPECT_FALSE(data->Empty());
    EXPECT_EQ(form->Heard, (std::vector<String>{"201", "202", "203"})) << "before, after, finished; lParam 1000";
    EXPECT_EQ(data->PictureCount(), 2);
    EXPECT_EQ(data->PictureOrNull(1)->Width(), 30);
    EXPECT_EQ(data->PictureOrNull(2), nullptr);
    EXPECT_EQ(data->GetControlIndex("stdlabel"), 1);
    EXPECT_EQ(data->Skin().SkinName, "Jade");
    EXPECT_EQ(data->Colors().cBtnShadow, 255);
    EXPECT_EQ(data->Colors().cBtnFace, clBtnFace);
    EXPECT_TRUE(data->Picture()->Empty()) << "no main picture in this skin";

    form->Heard.clear();
    data->SetSkinnableForm(false);
    EXPECT_EQ(form->Heard, (std::vector<String>{"270"}));
    data->SetResourceStrData(nullptr);
    EXPECT_EQ(form->Heard.back(), "250");
}

TEST_F(SkinPanelsTest, RefusedOrFailedLoadsKeepTheSkinThatWasLoaded) {
    auto* form = CreateNew<TListeningForm>(FForm);
    auto* data = new TvnSkinData(form);
    TvnCompressedStoredSkin* good = StoredSkin(form, kSkin, TwoPictures());

    auto* none = new TvnCompressedStoredSkin(form);
    data->LoadFromCompressedStoredSkin(none);
    EXPECT_TRUE(form->Heard.empty()) << "an empty stored skin: nothing happens";

    TvnPackedSkin newer;
    String bytes = PackedSkinBytes(newer);
    bytes[0] = 4;
    TMemoryStream content;
    content.WriteBuffer(bytes.data(), Integer(bytes.size()));
    TStringStream zlib;
    CompressStream(&content, &zlib);
    auto* version4 = new TvnCompressedStoredSkin(form);
    TStringStream zin(zlib.DataString());
    version4->ReadData(&zin);

    TvnPackedSkin badBitmap;
    badBitmap.Pictures = {SolidBmp(4, 4, 0)};
    badBitmap.Pictures[0][28] = 7;  // a depth no bitmap has: the packed content is refused
    auto* forged = StoredSkin(form, kSkin, {});
    TStringStream forgedData(CompressedSkin(badBitmap));
    forged->ReadData(&forgedData);

    auto* damaged = new TvnCompressedStoredSkin(form);
    TStringStream cut(CompressedSkin(TvnPackedSkin{}).substr(0, 6));
    damaged->ReadData(&cut);

    struct Case {
        const char* what;
        TvnCompressedStoredSkin* skin;
        bool raises;
    } cases[] = {{"version 4", version4, false}, {"invalid bitmap", forged, true}, {"cut zlib data", damaged, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->LoadFromCompressedStoredSkin(good);
        ASSERT_FALSE(data->Empty());
        form->Heard.clear();
        if (c.raises)
            EXPECT_ANY_THROW(data->LoadFromCompressedStoredSkin(c.skin));
        else
            EXPECT_FALSE(data->LoadFromCompressedStoredSkin(c.skin));
        EXPECT_FALSE(data->Empty());
        EXPECT_EQ(data->ControlCount(), 2);
        EXPECT_EQ(data->PictureCount(), 2);
        EXPECT_EQ(data->Skin().SkinName, "Jade");
        EXPECT_EQ(data->Colors().cBtnShadow, 255) << "the loaded skin's colours";
        EXPECT_TRUE(form->Heard.empty()) << "the forms hear of no load";
    }
}

TEST_F(SkinPanelsTest, SkinIndexSelectsAListItemWithinTheList) {
    auto* data = new TvnSkinData(FForm);
    auto* list = new TvnCompressedSkinList(FForm);
    data->SetSkinIndex(5);
    EXPECT_EQ(data->SkinIndex(), 5) << "without a list the index is only kept";
    for (Integer i = 0; i < 6; ++i) {
        auto* item = static_cast<TvnSkinListItem*>(list->Skins()->Add());
        const String zlib =
            CompressedSkin(TvnPackedSkin{3, {}, {}, {}, {}, "[VERSION]\nskinname=s" + std::to_string(i)});
        TStringStream in(zlib);
        item->Skin()->ReadData(&in);
    }
    data->SetSkinList(list);
    EXPECT_EQ(data->Skin().SkinName, "s5") << "a list assigned later loads the kept index";
    data->SetSkinIndex(9);
    EXPECT_EQ(data->SkinIndex(), 5) << "an index outside the list is ignored";
    data->SetSkinIndex(2);
    EXPECT_EQ(data->Skin().SkinName, "s2");
    delete list;
    EXPECT_EQ(data->SkinList(), nullptr);
    EXPECT_EQ(data->Skin().SkinName, "s2") << "removing the list keeps the loaded skin";
}

}  // namespace
