// Tests of the GDI+ picture: what loading, assigning and the form's data read do to its bytes, size and
// events, and how it draws (bitmaps with automatic transparency, other formats stretched through GDI+).
#include "celltext/GDIPicture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "celltext/LxGDIP.h"
#include "celltext/tests/win/PictureBytes.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/JpegImage.h"

namespace {

class TEventLog : public TObject {
public:
    String Log;
    void Changed(TObject*) { Log += "change;"; }
    void Cleared(TObject*) { Log += "clear;"; }
};

class GDIPictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartGdiplusUnit(); }
    static void TearDownTestSuite() { FinishGdiplusUnit(); }

    void SetUp() override {
        Picture.OnChange = TNotifyEvent::Of<&TEventLog::Changed>(&Events);
        Picture.OnClear = TNotifyEvent::Of<&TEventLog::Cleared>(&Events);
    }
    static void Load(TGDIPPicture& picture, const std::string& bytes) {
        TMemoryStream stream;
        stream.Write(bytes.data(), Integer(bytes.size()));
        picture.LoadFromStream(&stream);
    }
    static std::string BytesOf(const TGDIPPicture& picture) {
        const TMemoryStream& data = picture.Bytes();
        return std::string(static_cast<const char*>(data.Memory()), size_t(const_cast<TMemoryStream&>(data).Size()));
    }

    TEventLog Events;
    TGDIPPicture Picture;
};

TEST_F(GDIPictureTest, LoadingMeasuresAndAnnounces) {
    EXPECT_TRUE(Picture.Empty());
    Load(Picture, ResourceBytes("GREENPNG"));
    EXPECT_FALSE(Picture.Empty());
    EXPECT_EQ(Picture.Width(), 6);
    EXPECT_EQ(Picture.Height(), 4);
    EXPECT_EQ(Events.Log, "change;") << "a stream load does not clear";
    EXPECT_EQ(BytesOf(Picture), ResourceBytes("GREENPNG"));

    Picture.SetWidth(99);
    Picture.SetHeight(99);
    EXPECT_EQ(Picture.Width(), 6);

    TMemoryStream saved;
    Picture.SaveToStream(&saved);
    EXPECT_EQ(saved.Size(), Int64(ResourceBytes("GREENPNG").size()));
    Picture.SaveToStream(nullptr);
    Picture.LoadFromStream(nullptr);
    EXPECT_EQ(Picture.Width(), 6);
}

TEST_F(GDIPictureTest, LoadingFiles) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const String path = String(folder) + "gdip_picture_test.png";
    const std::string png = ResourceBytes("GREENPNG");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);

    Picture.LoadFromFile(path);
    EXPECT_EQ(Events.Log, "clear;change;");
    EXPECT_EQ(Picture.Width(), 6);
    std::remove(path.c_str());

    Events.Log.clear();
    Picture.LoadFromFile(path);
    EXPECT_TRUE(Picture.Empty()) << "a missing file leaves the picture empty";
    EXPECT_EQ(Events.Log, "");
}

TEST_F(GDIPictureTest, AssigningNothingClearsAfterTheChange) {
    Load(Picture, ResourceBytes("GREENPNG"));
    Events.Log.clear();
    Picture.Assign(nullptr);
    EXPECT_EQ(Events.Log, "change;clear;");
    EXPECT_TRUE(Picture.Empty());
    EXPECT_EQ(BytesOf(Picture), "");

    Load(Picture, ResourceBytes("GREENPNG"));
    TPicture holder;
    Picture.Assign(&holder);
    EXPECT_TRUE(Picture.Empty()) << "a holder without a graphic empties the picture";
}

TEST_F(GDIPictureTest, AssigningFromOtherGraphics) {
    TGDIPPicture png;
    Load(png, ResourceBytes("GREENPNG"));
    TGDIPPicture empty;

    Picture.Assign(&empty);
    EXPECT_TRUE(Picture.Empty());
    Picture.Assign(&png);
    EXPECT_FALSE(Picture.Empty());
    EXPECT_EQ(BytesOf(Picture), BytesOf(png));
    EXPECT_EQ(Picture.Width(), 6);
    EXPECT_EQ(Picture.Height(), 4);
    Picture.Assign(&Picture);
    EXPECT_EQ(BytesOf(Picture), BytesOf(png)) << "assigning itself keeps the bytes";

    TBitmap bitmap;
    bitmap.SetSize(7, 3);
    Picture.Assign(&bitmap);
    EXPECT_FALSE(Picture.Empty());
    EXPECT_EQ(BytesOf(Picture).substr(0, 2), "BM");
    EXPECT_EQ(Picture.Width(), 7);
    EXPECT_EQ(Picture.Height(), 3);

    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    TPicture holder;
    holder.SetGraphic(&jpeg);
    Picture.Assign(&holder);
    EXPECT_EQ(BytesOf(Picture).substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(Picture.Width(), 7);

    // A class it cannot take: the bytes stay, but the picture reports empty and draws nothing.
    Events.Log.clear();
    TStringList unrelated;
    Picture.Assign(&unrelated);
    EXPECT_TRUE(Picture.Empty());
    EXPECT_EQ(BytesOf(Picture).substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(Events.Log, "");
}

TEST_F(GDIPictureTest, StreamedDataIsMeasuredOnlyLater) {
    TMemoryStream data;
    const std::string png = ResourceBytes("GREENPNG");
    data.Write(png.data(), Integer(png.size()));
    data.SetPosition(0);
    Picture.ReadData(&data);
    EXPECT_FALSE(Picture.Empty());
    EXPECT_EQ(Picture.Width(), 0);
    EXPECT_EQ(Events.Log, "");

    TBitmap target;
    target.SetSize(10, 10);
    target.Canvas()->Draw(0, 0, &Picture);
    EXPECT_EQ(Picture.Width(), 6) << "drawing measured it";

    TMemoryStream written;
    Picture.WriteData(&written);
    EXPECT_EQ(written.Size(), Int64(png.size()));
}

TEST_F(GDIPictureTest, DrawingStretchesAndKeepsTransparency) {
    TBitmap target;
    target.SetSize(60, 40);
    TCanvas* canvas = target.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect{0, 0, 60, 40});

    Load(Picture, ResourceBytes("GREENPNG"));
    canvas->StretchDraw(TRect{0, 0, 30, 20}, &Picture);  // 6 x 4 at five times the size
    EXPECT_EQ(canvas->Pixels(20, 10), clLime);
    EXPECT_GT(GetRValue(canvas->Pixels(0, 10)), 0x80) << "the transparent column lets the white through";
    EXPECT_EQ(canvas->Pixels(35, 10), clWhite) << "nothing beyond the rectangle";

    // A bitmap takes its bottom-left colour (the blue row) as transparent.
    Load(Picture, ResourceBytes("LOGO"));
    canvas->StretchDraw(TRect{30, 0, 50, 30}, &Picture);
    EXPECT_EQ(canvas->Pixels(40, 10), clRed);
    EXPECT_EQ(canvas->Pixels(40, 29), clWhite);

    TStringList unrelated;
    Picture.Assign(&unrelated);
    canvas->FillRect(TRect{0, 0, 60, 40});
    canvas->StretchDraw(TRect{0, 0, 60, 40}, &Picture);
    EXPECT_EQ(canvas->Pixels(40, 10), clWhite) << "an empty picture draws nothing";
}

}  // namespace
