// Image lists: the order of images after adds, inserts, replaces and deletes (read back through
// GetBitmap), masked and disabled drawing on our own bitmaps, icons, and change links.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ImgList.h"
#include "platform/ui/Resources.h"

namespace {

std::unique_ptr<TBitmap> Solid(TColor color, Integer width = 8) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, 8);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect{0, 0, width, 8});
    return bitmap;
}

struct TImageListFixture : ::testing::Test {
    TImageList list{nullptr};
    void SetUp() override {
        list.SetWidth(8);
        list.SetHeight(8);
    }
    TColor ImageColor(Integer index) {
        TBitmap image;
        list.GetBitmap(index, &image);
        return image.Canvas()->Pixels(4, 4);
    }
    std::vector<TColor> Colors() {
        std::vector<TColor> colors;
        for (Integer i = 0; i < list.Count(); ++i)
            colors.push_back(ImageColor(i));
        return colors;
    }
};

TEST_F(TImageListFixture, EditsKeepTheImagesInOrder) {
    EXPECT_EQ(list.Add(Solid(clRed).get(), nullptr), 0);
    EXPECT_EQ(list.Add(Solid(clBlue).get(), nullptr), 1);
    list.Insert(1, Solid(clLime).get(), nullptr);
    EXPECT_EQ(Colors(), (std::vector<TColor>{clRed, clLime, clBlue}));
    list.Insert(0, Solid(clYellow).get(), nullptr);
    list.Insert(4, Solid(clNavy).get(), nullptr);
    EXPECT_EQ(Colors(), (std::vector<TColor>{clYellow, clRed, clLime, clBlue, clNavy}));
    list.Replace(2, Solid(clAqua).get(), nullptr);
    list.Delete(0);
    EXPECT_EQ(Colors(), (std::vector<TColor>{clRed, clAqua, clBlue, clNavy}));
    EXPECT_EQ(list.Add(Solid(clMaroon, 24).get(), nullptr), 4);  // a strip of three images
    EXPECT_EQ(list.Count(), 7);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(TImageListFixture, BadIndexesAndImagesRaise) {
    list.Add(Solid(clRed).get(), nullptr);
    EXPECT_THROW(list.Delete(1), EInvalidOperation);
    EXPECT_THROW(list.Replace(-1, Solid(clRed).get(), nullptr), EInvalidOperation);
    EXPECT_THROW(list.Insert(3, Solid(clRed).get(), nullptr), EInvalidOperation);
    TBitmap empty;
    EXPECT_THROW(list.Add(&empty, nullptr), EInvalidOperation);
    EXPECT_THROW(list.SetWidth(0), EInvalidOperation);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(TImageListFixture, MaskedAndDisabledDrawing) {
    auto image = Solid(clFuchsia);
    image->Canvas()->Brush()->SetColor(clBlack);
    image->Canvas()->FillRect(TRect{2, 2, 6, 6});
    list.AddMasked(image.get(), clFuchsia);
    TBitmap target;
    target.SetSize(20, 10);
    list.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clBlack);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clWhite);  // the masked colour leaves the background

    list.Draw(target.Canvas(), 10, 0, 0, false);
    EXPECT_EQ(target.Canvas()->Pixels(13, 3), ColorToRGB(clBtnShadow));
    EXPECT_EQ(target.Canvas()->Pixels(16, 6), ColorToRGB(clBtnHighlight));  // the offset copy
    EXPECT_EQ(target.Canvas()->Pixels(10, 0), clWhite);
    list.Draw(target.Canvas(), 0, 0, 5);  // no such image: nothing happens
}

TEST_F(TImageListFixture, IconsGoInAndComeOut) {
    list.Add(Solid(clRed).get(), nullptr);
    TIcon icon;
    list.GetIcon(0, &icon);
    EXPECT_EQ(icon.Width(), 8);
    EXPECT_EQ(list.AddIcon(&icon), 1);
    EXPECT_EQ(ImageColor(1), clRed);
}

TEST_F(TImageListFixture, ChangeLinksHearChangesUntilEitherSideGoes) {
    Integer heard = 0;
    struct TListener {
        Integer* Count;
        void Changed(TObject*) { ++*Count; }
    } listener{&heard};
    auto link = std::make_unique<TChangeLink>();
    link->OnChange = TNotifyEvent::Of<&TListener::Changed>(&listener);
    list.RegisterChanges(link.get());
    EXPECT_EQ(link->Sender(), &list);
    list.Add(Solid(clRed).get(), nullptr);
    list.Delete(0);
    EXPECT_EQ(heard, 2);
    link.reset();  // unregisters itself
    list.Add(Solid(clRed).get(), nullptr);
    EXPECT_EQ(heard, 2);

    TChangeLink survivor;
    {
        TImageList shortLived(nullptr);
        shortLived.RegisterChanges(&survivor);
    }
    EXPECT_EQ(survivor.Sender(), nullptr);
}

TEST_F(TImageListFixture, AssignCopiesSettingsAndImages) {
    list.Add(Solid(clRed).get(), nullptr);
    list.Add(Solid(clBlue).get(), nullptr);
    list.SetBkColor(clYellow);
    TImageList copy(nullptr);
    copy.Assign(&list);
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.BkColor(), clYellow);
    ASSERT_EQ(copy.Count(), 2);
    list.Clear();
    TBitmap image;
    copy.GetBitmap(1, &image);
    EXPECT_EQ(image.Canvas()->Pixels(4, 4), clBlue);
}

}  // namespace

namespace {

TEST_F(TImageListFixture, ImagesStreamOutAndBackIn) {
    auto image = Solid(clFuchsia);
    image->Canvas()->Brush()->SetColor(clNavy);
    image->Canvas()->FillRect(TRect{2, 2, 6, 6});
    list.AddMasked(image.get(), clFuchsia);
    list.Add(Solid(clLime).get(), nullptr);
    TMemoryStream data;
    list.WriteData(&data);
    data.WriteBuffer("tail", 4);  // whatever follows stays unread

    TImageList copy(nullptr);
    data.SetPosition(0);
    copy.ReadData(&data);
    EXPECT_EQ(data.Position(), data.Size() - 4);
    EXPECT_EQ(copy.Width(), 8);
    ASSERT_EQ(copy.Count(), 2);
    TBitmap target;
    target.SetSize(8, 8);
    copy.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clNavy);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clWhite);  // the mask came along

    TStringStream garbage(std::string("\x10\0\0\0not an image list", 20));
    EXPECT_THROW(copy.ReadData(&garbage), EReadError);
    EXPECT_EQ(copy.Count(), 2);
}

}  // namespace

namespace {

TEST_F(TImageListFixture, ComponentStreamingCarriesTheImages) {
    list.SetWidth(6);
    list.SetHeight(6);
    list.Add(Solid(clRed, 6).get(), nullptr);  // an 8 x 8 image cut to the list's size
    list.SetBkColor(clYellow);
    TMemoryStream stream;
    stream.WriteComponent(&list);
    TImageList copy(nullptr);
    stream.SetPosition(0);
    stream.ReadComponent(&copy);
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.BkColor(), clYellow);
    ASSERT_EQ(copy.Count(), 1);
    TBitmap image;
    copy.GetBitmap(0, &image);
    EXPECT_EQ(image.Canvas()->Pixels(3, 3), clRed);
}

}  // namespace

namespace {

TEST_F(TImageListFixture, LoadsAStripFromABitmapResource) {
    list.Add(Solid(clRed).get(), nullptr);
    list.SetWidth(2);  // a new size empties the list
    list.SetHeight(2);
    list.ResourceLoad(GetModuleHandleW(nullptr), "TESTMONO", clNavy);  // 8 x 2: yellow row over navy row
    ASSERT_EQ(list.Count(), 4);
    TBitmap target;
    target.SetSize(2, 2);
    list.Draw(target.Canvas(), 0, 0, 3);
    EXPECT_EQ(target.Canvas()->Pixels(1, 0), clYellow);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);  // navy was the mask colour
    EXPECT_THROW(list.ResourceLoad(GetModuleHandleW(nullptr), "NO_SUCH_STRIP", clNone), EResNotFound);
}

}  // namespace
