// Pictures a picture view takes from a stream (a blob field's contents): the kind found by its first
// bytes, the optional blob header, and nothing kept from what is not a picture.
#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "platform/ui/Bitmap.h"
#include "report/pgdClass.h"

namespace {

class PgdPictureLoading : public ::testing::Test {
protected:
    PgdPictureLoading() {
        picture = new TpgdPictureView(new TpgdMasterData(new TpgdReportPage(&report)));
        TBitmap bitmap;
        bitmap.SetWidth(3);
        bitmap.SetHeight(2);
        TMemoryStream stream;
        bitmap.SaveToStream(&stream);
        bmp.assign(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    }
    Integer Load(const String& bytes) {
        TMemoryStream stream;
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
        stream.SetPosition(0);
        return picture->LoadPictureFromStream(&stream);
    }
    static String BlobHeader(Cardinal length, Word second = 256) {
        const Word marks[2] = {1, second};
        return String(reinterpret_cast<const char*>(marks), 4) + String(reinterpret_cast<const char*>(&length), 4);
    }

    TpgdReport report{nullptr};
    TpgdPictureView* picture;
    String bmp;
};

TEST_F(PgdPictureLoading, BitmapsWithOrWithoutTheBlobHeader) {
    const String cases[] = {bmp, BlobHeader(Cardinal(bmp.size())) + bmp};
    for (const String& bytes : cases) {
        picture->Picture()->SetGraphic(nullptr);
        ASSERT_EQ(Load(bytes), 0);
        ASSERT_NE(dynamic_cast<TBitmap*>(picture->Picture()->Graphic()), nullptr);
        EXPECT_EQ(picture->Picture()->Width(), 3);
        EXPECT_EQ(picture->Picture()->Height(), 2);
    }
}

// What is not a picture clears the one loaded before and says so.
TEST_F(PgdPictureLoading, NoPictureClearsTheOldOne) {
    const String cases[] = {"", "plain text, no picture",
                            BlobHeader(Cardinal(bmp.size()) + 1, 256) + bmp,  // a header whose length is wrong is data
                            BlobHeader(Cardinal(bmp.size()), 7) + bmp};
    for (const String& bytes : cases) {
        ASSERT_EQ(Load(bmp), 0);
        EXPECT_EQ(Load(bytes), Integer(E_INVALIDARG)) << bytes.size();
        EXPECT_EQ(picture->Picture()->Graphic(), nullptr) << bytes.size();
    }
}

}  // namespace
