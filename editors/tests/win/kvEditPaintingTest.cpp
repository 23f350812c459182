// Tests of the brush cache and the small painting routines editors share.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EditorsTestSupport.h"
#include "editors/kvEditPainting.h"
#include "editors/kvLookAndFeels.h"

namespace {

TColor BrushColor(HBRUSH brush) {
    LOGBRUSH info{};
    GetObjectW(brush, sizeof(info), &info);
    return TColor(info.lbColor);
}

TEST(kvSolidBrushCache, SystemColoursTakeTheSystemBrushesAndStayOutOfTheCache) {
    TkvSolidBrushCache cache(4);
    EXPECT_EQ(cache.GetBrush(clBtnFace), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(cache.Count(), 0);
    // Index 31 is past the system's brushes: it is cached like any colour.
    cache.GetBrush(TColor(0xFF00001F));
    EXPECT_EQ(cache.Count(), 1);
}

// Windows refuses to delete a brush still selected into a device context; the cache tries again later.
std::vector<HBRUSH> gSelectedBrushes;
bool DeleteUnlessSelected(HBRUSH brush) {
    if (std::find(gSelectedBrushes.begin(), gSelectedBrushes.end(), brush) != gSelectedBrushes.end()) return false;
    return DeleteObject(brush) != FALSE;
}

TEST(kvSolidBrushCache, ABrushEvictedWhileSelectedIsDeletedOnceReleased) {
    HBRUSH held;
    {
        TkvSolidBrushCache cache(2, &DeleteUnlessSelected);
        held = cache.GetBrush(TColor(0x10));
        gSelectedBrushes = {held};
        cache.GetBrush(TColor(0x20));
        cache.GetBrush(TColor(0x20));
        cache.GetBrush(TColor(0x30));  // evicts the held brush: refused
        EXPECT_EQ(GetObjectType(held), DWORD(OBJ_BRUSH));
        gSelectedBrushes.clear();
        cache.GetBrush(TColor(0x40));  // the next eviction tries again
        EXPECT_EQ(GetObjectType(held), 0u);

        held = cache.GetBrush(TColor(0x50));
        gSelectedBrushes = {held};
        cache.ReleaseBrushes();
        EXPECT_EQ(GetObjectType(held), DWORD(OBJ_BRUSH));
        gSelectedBrushes.clear();
    }
    EXPECT_EQ(GetObjectType(held), 0u);  // the cache's end tries once more
}

TEST(kvSolidBrushCache, WhenFullTheLowestLeastUsedColourGoes) {
    TkvSolidBrushCache cache(4);
    const TColor colours[] = {TColor(0x40), TColor(0x10), TColor(0x30), TColor(0x20)};
    HBRUSH brushes[4];
    for (int i = 0; i < 4; ++i)
        brushes[i] = cache.GetBrush(colours[i]);
    EXPECT_EQ(cache.GetBrush(TColor(0x10)), brushes[1]);  // 0x10 now used twice
    HBRUSH added = cache.GetBrush(TColor(0x25));
    EXPECT_EQ(cache.Count(), 4);
    EXPECT_EQ(BrushColor(added), TColor(0x25));
    EXPECT_EQ(cache.GetBrush(TColor(0x10)), brushes[1]);
    EXPECT_EQ(cache.GetBrush(TColor(0x30)), brushes[2]);
    EXPECT_EQ(cache.GetBrush(TColor(0x40)), brushes[0]);
    EXPECT_EQ(cache.GetBrush(TColor(0x25)), added);
    EXPECT_EQ(cache.Count(), 4);  // 0x20 was evicted: all four hits came from the cache
}

TEST(kvSolidBrushCache, ASystemColourChangeEmptiesTheCache) {
    TkvSolidBrushCache cache;
    cache.GetBrush(clRed);
    cache.GetBrush(clLime);
    SendMessageW(PaletteListenerWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(BrushColor(cache.GetBrush(clRed)), clRed);
}

TEST(kvEditPainting, FillFrameBetweenRectsPaintsOnlyTheRing) {
    TTestBitmap bitmap(40, 40);
    const TRect outer{5, 5, 35, 35};
    FillFrameBetweenRects(bitmap.Canvas(), outer, outer, GetSolidBrush(clRed));
    EXPECT_EQ(bitmap.Count(outer, clRed), 0);
    FillFrameBetweenRects(bitmap.Canvas(), outer, {10, 10, 30, 30}, GetSolidBrush(clRed));
    EXPECT_EQ(bitmap.Count(outer, clRed), 30 * 30 - 20 * 20);
    EXPECT_EQ(bitmap.Bounds(clRed), outer);
    FillFrameBetweenRects(bitmap.Canvas(), outer, {}, GetSolidBrush(clBlue));
    EXPECT_EQ(bitmap.Count(outer, clBlue), 30 * 30);
}

TEST(kvEditPainting, RemoveAccelCharsKeepsLiteralAmpersands) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Open", "Open"}, {"Save && exit", "Save & exit"}, {"End&", "End_"}, {"a&&&b", "a&b"}, {"", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(RemoveAccelChars(text), String(expected)) << text;
}

}  // namespace
