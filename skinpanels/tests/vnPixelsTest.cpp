// The effects bitmap's pixel routines: fills, alpha, the key colour, both blend forms, and stretching
// between buffers of either row order.
#include <gtest/gtest.h>

#include <vector>

#include "skinpanels/data/vnPixels.h"
#include "skinpanels/data/vnProcessor.h"

namespace {

TEST(vnPixels, BlendFormsAndTheirSpecialAlphas) {
    const TvnPixel red128 = 0x80FF0000, opaqueBlue = 0xFF0000FF;
    EXPECT_EQ(BlendPixelPortable(red128, opaqueBlue), 0xFF7F007Eu);
    EXPECT_EQ(BlendPixelPortable(0x00FF0000, opaqueBlue), opaqueBlue) << "alpha 0 leaves the destination";
    EXPECT_EQ(BlendPixelPortable(0xFF123456, opaqueBlue), 0xFF123456u) << "alpha 255 copies the source";
    // The four-channel form blends alpha too and rounds the other way: (d*256 + (s-d)*a) shr 8.
    EXPECT_EQ(BlendPixelMMX(red128, opaqueBlue), 0xBF7F007Fu);
    EXPECT_EQ(BlendPixelMMX(0x00FF0000, opaqueBlue), opaqueBlue);

    for (bool mmx : {false, true}) {
        SCOPED_TRACE(mmx ? "mmx" : "portable");
        SelectPixelRoutines(mmx);
        std::vector<TvnPixel> source{0x00FFFFFF, 0xFF010203, red128}, dest(3, opaqueBlue);
        BlendLine(source.data(), dest.data(), 3);
        EXPECT_EQ(dest[0], opaqueBlue);
        EXPECT_EQ(dest[1], 0xFF010203u);
        EXPECT_EQ(dest[2], mmx ? BlendPixelMMX(red128, opaqueBlue) : BlendPixelPortable(red128, opaqueBlue));
        EXPECT_EQ(BlendPixel(red128, opaqueBlue), dest[2]);
    }
    SelectPixelRoutines(false);
    EndMMX();  // harmless after C++ blends; floating point still works
    EXPECT_DOUBLE_EQ(1.5 * 2.0, 3.0);
}

TEST(vnPixels, KeyFillAndAlphaRoutines) {
    std::vector<TvnPixel> source{0x007F007F, 0x12345678, 0xFF7F007F}, dest(3, 7);
    CopyLineKeyed(source.data(), dest.data(), 3);
    EXPECT_EQ(dest, (std::vector<TvnPixel>{7, 0xFF345678, 7}));

    std::vector<TvnPixel> grid(4 * 3, 0);
    FillPixelRect(grid.data(), 4, 9, TvnRect{1, 0, 2, 1});  // inclusive: two columns, two rows
    EXPECT_EQ(grid, (std::vector<TvnPixel>{0, 9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0}));
    FillPixelRect(grid.data(), 4, 5, TvnRect{2, 1, 1, 1});  // no pixel
    SetAlphaRect(grid.data(), 4, 0x80, TvnRect{0, 2, 0, 2});
    EXPECT_EQ(grid[8], 0x80000000u);
    EXPECT_EQ(grid[5], 9u);

    std::vector<TvnPixel> keyed{0xFF7F007F, 0xFF7F0080, 0x107F007F};
    ClearAlphaOfColor(keyed.data(), 3, kvnKeyColor);
    EXPECT_EQ(keyed, (std::vector<TvnPixel>{0x007F007F, 0xFF7F0080, 0x007F007F}));
    SetAlphaBytes(keyed.data(), 0, 0xFF);
    FillPixels(keyed.data(), -1, 0);
    MovePixels(keyed.data(), keyed.data(), 3);
    EXPECT_EQ(keyed[0], 0x007F007Fu) << "counts below 1 and moves onto themselves do nothing";
}

TEST(vnPixels, StretchMapsRoundHalfToEvenAndOnePixelTakesTheMiddle) {
    EXPECT_EQ(StretchMap(0, 2, 0, 4, 0, 4), (std::vector<Integer>{0, 0, 1, 1}));
    EXPECT_EQ(StretchMap(0, 3, 0, 1, 0, 1), (std::vector<Integer>{1}));
    EXPECT_EQ(StretchMap(10, 2, 5, 4, 7, 2), (std::vector<Integer>{11, 11})) << "a clipped span starts mid-way";
    // 0.5 and 2.5 round to even.
    EXPECT_EQ(StretchMap(0, 4, 0, 7, 0, 7), (std::vector<Integer>{0, 0, 1, 2, 2, 2, 3}));
}

TEST(vnPixels, StretchingCopiesKeysAndBlendsClippedToTheDestination) {
    std::vector<TvnPixel> src{0xFF000001, 0xFF000002, 0xFF000003, 0xFF7F007F};  // 2 x 2
    const TvnPixelBuffer source{src.data(), 2, 2, false};
    struct Case {
        const char* what;
        TvnRect sourceRect, destRect;
        TvnPixelOp op;
        bool bottomUp;
        std::vector<TvnPixel> expected;  // 3 x 3 destination, top row first, starting as zeros
    } cases[] = {
        {"same size, clipped at the right",
         {0, 0, 2, 2},
         {2, 1, 4, 3},
         poCopy,
         false,
         {0, 0, 0, 0, 0, 0xFF000001, 0, 0, 0xFF000003}},
        {"stretched 2x2 to 3x3",
         {0, 0, 2, 2},
         {0, 0, 3, 3},
         poCopy,
         false,
         {0xFF000001, 0xFF000001, 0xFF000002, 0xFF000001, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000003, 0xFF7F007F}},
        {"keyed: the key colour stays out",
         {0, 0, 2, 2},
         {0, 0, 3, 3},
         poKeyed,
         false,
         {0xFF000001, 0xFF000001, 0xFF000002, 0xFF000001, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000003, 0}},
        {"bottom-up destination",
         {0, 0, 2, 1},
         {0, 0, 2, 1},
         poCopy,
         true,
         {0, 0, 0, 0, 0, 0, 0xFF000001, 0xFF000002, 0}},
        {"source rectangle outside the source", {1, 1, 3, 2}, {0, 0, 2, 1}, poCopy, false, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TvnPixel> dst(9, 0);
        const TvnPixelBuffer dest{dst.data(), 3, 3, c.bottomUp};
        StretchPixels(source, c.sourceRect, dest, c.destRect, TvnRect{-100, -100, 100, 100}, c.op);
        EXPECT_EQ(dst, c.expected);
    }
}

}  // namespace
