// The focus glow's pixel work: the trimmed kernel, the band blur and the premultiplied blend.
#include "grid/paint/GlowBlur.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(GlowBlur, KernelIsTrimmedAndNormalised) {
    const TBlurKernel kernel = MakeBlurKernel(3);
    EXPECT_LT(kernel.HalfWidth, 10);
    EXPECT_GT(kernel.HalfWidth, 1);
    EXPECT_NEAR(std::accumulate(kernel.Weights.begin(), kernel.Weights.end(), 0.0), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(kernel.At(-2), kernel.At(2));
    EXPECT_GT(kernel.At(0), kernel.At(1));
    EXPECT_EQ(MakeBlurKernel(100).HalfWidth, 10);  // a wide blur keeps every weight
}

TEST(GlowBlur, UniformImagesStayAsTheyAre) {
    for (Byte level : {Byte(0), Byte(255), Byte(128)}) {
        SCOPED_TRACE(int(level));
        std::vector<Byte> pixels(60 * 50 * 3, level);
        BlurPixels(pixels.data(), 60, 50, 60 * 3, 3);
        for (Byte b : pixels) ASSERT_EQ(b, level);
    }
}

TEST(GlowBlur, AnOutlineSpreadsIntoItsNeighbours) {
    const Integer w = 50, h = 50;
    std::vector<Byte> pixels(size_t(w * h * 3), 0);
    for (Integer x = 0; x < w; ++x)
        for (Integer c = 0; c < 3; ++c) pixels[size_t((5 * w + x) * 3 + c)] = 255;  // a white line on row 5
    BlurPixels(pixels.data(), w, h, w * 3, 3);
    auto at = [&](Integer x, Integer y) { return pixels[size_t((y * w + x) * 3)]; };
    EXPECT_LT(at(10, 5), 255);
    EXPECT_GT(at(10, 4), 0);
    EXPECT_GT(at(10, 6), at(10, 9));
    EXPECT_EQ(at(10, 25), 0);  // inside rows copy row 15, which the line does not reach
    EXPECT_EQ(at(25, 5), at(15, 5));  // inside columns copy column 15
}

TEST(GlowBlur, BlendPremultipliesByTheAlphaImagesRed) {
    const Byte alpha[] = {0, 0, 128, 0, 0, 255};  // two BGR pixels: red 128, red 255
    const Byte color[] = {200, 100, 50, 200, 100, 50};
    Byte out[8] = {};
    BlendAlphaPixels(alpha, 6, color, 6, out, 8, 2, 1);
    const Byte expected[] = {100, 50, 25, 128, 200, 100, 50, 255};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

}  // namespace
