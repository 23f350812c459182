// The resources' image lists: the preview buttons from the program's resource, the object buttons that
// this program carries none of, and bitmaps cut into either list.
#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Resources.h"
#include "report/pgdResImages.h"

namespace {

// Frees the lists after each case, so the next one finds them as a program does at its start.
class ResImagesTest : public ::testing::Test {
protected:
    void TearDown() override { FinishResImagesUnit(); }

    static void MakeStrip(TBitmap& strip, Integer tiles) {
        strip.SetWidth(16 * tiles);
        strip.SetHeight(16);
    }
};

TEST_F(ResImagesTest, PreviewButtonsComeFromTheResourceOnce) {
    TCustomImageList* images = GetPreviewButtonImages();
    EXPECT_EQ(images->Count(), 25);
    EXPECT_EQ(images->Width(), 16);
    EXPECT_EQ(images->Height(), 16);
    EXPECT_EQ(GetPreviewButtonImages(), images);
    EXPECT_EQ(images->Count(), 25);  // not loaded a second time
}

TEST_F(ResImagesTest, ObjectButtonsAreNotInTheProgram) {
    EXPECT_THROW(GetObjectButtonImages(), EResNotFound);
}

TEST_F(ResImagesTest, BitmapsAreCutIntoTilesAddedOrReplacing) {
    TBitmap strip;
    MakeStrip(strip, 3);
    SetObjectButtons(&strip, true);
    TCustomImageList* images = GetObjectButtonImages();  // filled: the missing resource is not asked for
    EXPECT_EQ(images->Count(), 3);
    SetObjectButtons(&strip, false);
    EXPECT_EQ(images->Count(), 6);
    MakeStrip(strip, 2);
    SetObjectButtons(&strip, true);
    EXPECT_EQ(images->Count(), 2);
    SetPreviewButtons(&strip, false);
    EXPECT_EQ(GetPreviewButtonImages()->Count(), 2);  // a list filled by hand is kept as it is
}

}  // namespace
