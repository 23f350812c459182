// Tests of the picture holder, the picture container and the picture cache: loading from resources,
// files and streams through the system's picture loader, GIF frames, names and sources.
#include "celltext/PictureContainer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace {

// A GIF of 1 x 1 pixel frames, each behind its own graphic control extension.
std::vector<Byte> GifOfFrames(int frames) {
    std::vector<Byte> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0};
    for (int i = 0; i < frames; ++i) {
        const Byte frame[] = {0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0,    0,   0,
                              0,    1,    0,    1,    0,    0x00, 0x02, 0x02, 0x44, 0x01, 0x00};
        gif.insert(gif.end(), std::begin(frame), std::end(frame));
    }
    gif.push_back(0x3B);
    return gif;
}

void LoadBytes(THTMLPicture& picture, const std::vector<Byte>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
    stream.SetPosition(0);
    picture.LoadFromStream(&stream);
}

class TFrameCounter : public TObject {
public:
    Integer Count = 0;
    void FrameChanged(TObject*) { ++Count; }
};

TEST(PictureContainer, LoadsRawDataResources) {
    THTMLPicture picture;
    picture.LoadFromLocation("res://LOGO");
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(picture.Height(), 30);
    EXPECT_EQ(picture.Source(), "res://LOGO");
    EXPECT_EQ(picture.FrameCount(), -1);

    THTMLPicture missing;
    missing.LoadFromLocation("RES://NOSUCHNAME");
    EXPECT_TRUE(missing.Empty());

    THTMLPicture copy;
    copy.Assign(&picture);
    EXPECT_FALSE(copy.Empty());
    EXPECT_EQ(copy.Width(), 20);
    TMemoryStream saved;
    copy.SaveToStream(&saved);
    EXPECT_GT(saved.Size(), 20 * 30 * 3);
}

TEST(PictureContainer, OtherLocationsAreOnlyRemembered) {
    THTMLPicture picture;
    picture.SetAsynchronous(false);
    picture.LoadFromLocation("http://host/a.gif");
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Source(), "http://host/a.gif");
    EXPECT_EQ(picture.PendingLocation(), "http://host/a.gif");

    THTMLPicture asynchronous;
    asynchronous.LoadFromLocation("http://host/a.gif");
    EXPECT_TRUE(asynchronous.ThreadBusy());
    EXPECT_EQ(asynchronous.PendingLocation(), "http://host/a.gif");
    asynchronous.LoadFromLocation("http://host/b.gif");  // the busy flag is never cleared
    EXPECT_EQ(asynchronous.PendingLocation(), "http://host/a.gif");
    EXPECT_TRUE(asynchronous.Empty());
}

TEST(PictureContainer, FilesAndStreamsThatAreNoPictures) {
    const String path = "celltext-not-a-picture.bmp";
    {
        TFileStream file(path, fmCreate);
        file.WriteBuffer("not a picture", 13);
    }
    THTMLPicture picture;
    picture.LoadFromFile(path);
    EXPECT_TRUE(picture.Empty());
    try {
        TFileStream file(path, fmOpenRead);
        picture.LoadFromStream(&file);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Could not load image. Invalid format");
    }
    std::remove(path.c_str());
    picture.LoadFromFile("no-such-file.bmp");
    EXPECT_TRUE(picture.Empty());
}

TEST(PictureContainer, GifFrames) {
    THTMLPicture picture;
    LoadBytes(picture, GifOfFrames(3));
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.Width(), 1);
    TFrameCounter counter;
    picture.OnFrameChange = TNotifyEvent::Of<&TFrameCounter::FrameChanged>(&counter);
    picture.SetFrame(2);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(picture.Frame(), 2);
    EXPECT_EQ(picture.FrameWidth(), 1);
    EXPECT_FALSE(picture.Empty());
}

TEST(PictureContainer, NamesAndSources) {
    TPictureContainer container(nullptr);
    EXPECT_EQ(container.Version(), "1.0.0.0");
    TPictureItem* item = container.Items()->Add();
    item->SetName("Logo");
    item->Picture()->LoadFromLocation("RES://LOGO");
    EXPECT_EQ(container.FindByName("logo"), item->Picture());
    EXPECT_EQ(container.FindByName("other"), nullptr);

    TPictureItem* second = container.Items()->Add();
    second->Assign(item);
    EXPECT_EQ(second->Name(), "Logo");
    EXPECT_EQ(second->Picture()->Width(), 20);

    THTMLPictureCache cache;
    THTMLPicture* loaded = cache.AddEmpty();
    loaded->SetAsynchronous(false);
    loaded->LoadFromLocation("file://a.bmp");
    EXPECT_EQ(cache.FindBySource("file://a.bmp"), loaded);
    EXPECT_EQ(cache.FindBySource("FILE://A.BMP"), nullptr);
    EXPECT_EQ(cache.PictureAt(0), loaded);
    cache.ClearCache();
    EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureContainer, PublishedProperties) {
    THTMLPicture picture;
    for (const char* name : {"Stretch", "Frame", "OnDownLoadError", "OnDownLoadComplete", "OnDownLoadCancel",
                             "OnDownLoadProgress"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsPublishedProp(&picture, name));
    }
    TPictureContainer container(nullptr);
    EXPECT_TRUE(IsPublishedProp(&container, "Items"));
    EXPECT_TRUE(IsPublishedProp(&container, "Version"));
}

}  // namespace
