// Laying a skin piece out for a size: tiles, resize modes, corner points and client rectangle, caption
// movement, and mask rectangles with their region data.
#include <gtest/gtest.h>

#include "skinpanels/controls/vnSkinLayout.h"

namespace {

TEST(vnSkinLayout, TilesCoverTheSpanAndTheLastIsCut) {
    EXPECT_EQ(TileSpan(0, 25, 10), (std::vector<TvnTile>{{0, 10}, {10, 10}, {20, 5}}));
    EXPECT_EQ(TileSpan(4, 20, 10), (std::vector<TvnTile>{{4, 10}, {14, 10}})) << "nothing left for the extra tile";
    EXPECT_TRUE(TileSpan(0, 25, 0).empty());
    EXPECT_TRUE(TileSpan(0, 0, 10).empty());
}

// A 40 x 30 skin with 5-pixel corners.
TvnSkinFrame Frame(TvnPoint rightTop, TvnPoint leftBottom, TvnPoint rightBottom) {
    return TvnSkinFrame{{10, 10, 50, 40}, {5, 5}, rightTop, leftBottom, rightBottom, {5, 5, 35, 25}};
}

TEST(vnSkinLayout, ResizeModesComeFromTheCornerPoints) {
    struct Case {
        TvnSkinFrame frame;
        TvnResizeMode mode;
    } cases[] = {
        {Frame({35, 5}, {5, 25}, {35, 25}), rmBoth},
        {Frame({40, 0}, {5, 25}, {0, 5}), rmWidth},  // right-bottom (0, 5) has a zero coordinate
        {Frame({0, 0}, {0, 25}, {0, 0}), rmHeight},
        {Frame({0, 0}, {0, 0}, {0, 0}), rmFixed},
        {TvnSkinFrame{}, rmNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizeModeOf(c.frame), c.mode);
}

TEST(vnSkinLayout, NewSizesAndLayouts) {
    struct Case {
        TvnSkinFrame frame;
        Integer width, height;  // asked for
        Integer newWidth, newHeight;
        TvnPoint rightBottom;
        TvnRect client;
    } cases[] = {
        {Frame({35, 5}, {5, 25}, {35, 25}), 100, 80, 100, 80, {95, 75}, {5, 5, 95, 75}},
        {Frame({35, 5}, {5, 25}, {0, 5}), 100, 80, 100, 30, {0, 5}, {5, 5, 95, 25}},
        {Frame({0, 0}, {5, 25}, {0, 0}), 100, 80, 40, 80, {0, 0}, {5, 5, 35, 75}},
        {Frame({0, 0}, {0, 0}, {0, 0}), 100, 80, 40, 30, {0, 0}, {5, 5, 35, 25}},
    };
    for (const Case& c : cases) {
        Integer w = c.width, h = c.height;
        const TvnSkinLayout layout = CalcNewSize(c.frame, ResizeModeOf(c.frame), w, h);
        EXPECT_EQ(w, c.newWidth);
        EXPECT_EQ(h, c.newHeight);
        EXPECT_EQ(layout.RightBottom, c.rightBottom);
        EXPECT_EQ(layout.ClientRect, c.client);
    }
}

TEST(vnSkinLayout, CaptionRectanglesMoveWithTheirCornerOrStretchBetweenCorners) {
    const TvnSkinFrame both = Frame({30, 10}, {10, 20}, {30, 20});  // corners 10 deep
    struct Case {
        const char* what;
        TvnRect caption, moved;
    } cases[] = {
        {"inside the top-left corner", {1, 1, 9, 9}, {1, 1, 9, 9}},
        {"inside the top-right corner", {31, 1, 39, 9}, {91, 1, 99, 9}},
        {"inside the bottom-right corner", {31, 21, 39, 29}, {91, 71, 99, 79}},
        {"top-left to top-right: wider", {2, 2, 35, 8}, {2, 2, 95, 8}},
        {"bottom-left to bottom-right: wider and down", {2, 22, 35, 28}, {2, 72, 95, 78}},
        {"top-left to bottom-right: both", {2, 2, 35, 28}, {2, 2, 95, 78}},
        {"in the middle: unchanged", {12, 12, 18, 18}, {12, 12, 18, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveCaptionRect(c.caption, both, rmBoth, 100, 80), c.moved) << c.what;
    const TvnSkinFrame wide = Frame({30, 10}, {0, 0}, {0, 0});
    EXPECT_EQ(MoveCaptionRect({2, 2, 35, 8}, wide, rmWidth, 100, 30), (TvnRect{2, 2, 95, 8}));
    EXPECT_EQ(MoveCaptionRect({31, 2, 38, 8}, wide, rmWidth, 100, 30), (TvnRect{91, 2, 98, 8}));
    EXPECT_EQ(MoveCaptionRect({31, 2, 38, 8}, wide, rmFixed, 100, 30), (TvnRect{31, 2, 38, 8}));
}

TEST(vnSkinLayout, MaskRectsAreRunsOfBlackPixels) {
    // Row 0 black from column 3 to the end, row 1 two runs, row 2 white.
    const char* rows[] = {"...####", "##..#..", "......."};
    auto black = [&](Integer x, Integer y) { return rows[y][x] == '#'; };
    const auto rects = MaskRects(7, 3, 10, 20, black);
    EXPECT_EQ(rects, (std::vector<TvnRect>{{13, 20, 17, 21}, {10, 21, 12, 22}, {14, 21, 15, 22}}));
    const auto one = RegionData(MaskRects(1, 1, 0, 0, [](Integer, Integer) { return true; }), TvnRect{0, 0, 1, 1});
    EXPECT_EQ(one.size(), 48u);
    EXPECT_EQ(one[0], 32);
    EXPECT_EQ(one[4], 1);
    EXPECT_EQ(one[8], 1) << "one rectangle";
    EXPECT_EQ(one[40], 1) << "its right edge";
}

}  // namespace
