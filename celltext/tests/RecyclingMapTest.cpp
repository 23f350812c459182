// Tests of the bounded map the paint caches keep their values in: full, it hands the oldest value to the
// newest, in the order the values came, and finds every value it still holds under its hash; its room grows
// when what it gave away comes back, as a window of more cells than it holds does at every repaint.
#include "celltext/RecyclingMap.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// A value that holds its key, as the caches' values do.
struct TEntry {
    std::string Key;
    std::string Value;
};
using TMap = TRecyclingMap<TEntry>;

// Adds key under hash with the value "v-" and the key; answers what the value held before.
std::string Add(TMap& map, size_t hash, const std::string& key) {
    std::string before;
    map.Add(hash, [&](TEntry& entry) {
        before = entry.Value;
        entry.Key = key;
        entry.Value = "v-" + key;
    });
    return before;
}

const TEntry* Find(TMap& map, size_t hash, const std::string& key) {
    return map.Find(hash, [&](const TEntry& entry) { return entry.Key == key; });
}

TEST(RecyclingMapTest, AFullMapGivesTheOldestValueToTheNewest) {
    TMap map(3);
    size_t hash = 0;
    for (const char* key : {"a", "b", "c"})
        EXPECT_EQ(Add(map, ++hash, key), "") << "a fresh value while there is room";
    EXPECT_EQ(Add(map, ++hash, "d"), "v-a") << "the oldest value, to be written over";
    EXPECT_EQ(map.Size(), 3u);
    EXPECT_EQ(Find(map, 1, "a"), nullptr);
    ASSERT_NE(Find(map, 4, "d"), nullptr);
    EXPECT_EQ(Find(map, 4, "d")->Value, "v-d");
    EXPECT_EQ(Add(map, ++hash, "e"), "v-b");
    EXPECT_EQ(Add(map, ++hash, "f"), "v-c");
    EXPECT_EQ(Add(map, ++hash, "g"), "v-d") << "round again, in the order of arrival";
}

// Many rounds through maps whose hashes collide in long runs (few distinct hashes, or hashes a table's
// size apart): each value the map still holds is found, and none it gave away, which a slot taken out
// without moving the rest of its run back would break.
TEST(RecyclingMapTest, FindsTheNewestValuesThroughManyRoundsOfCollidingHashes) {
    struct TCase {
        const char* Name;
        size_t Capacity;
        size_t (*HashOf)(size_t i);
    };
    const TCase cases[] = {
        {"distinct", 5, [](size_t i) { return i * 2654435761u; }},
        {"few hashes", 7, [](size_t i) { return i % 3; }},
        {"a table apart", 6, [](size_t i) { return (i % 5) * 16; }},
        {"wrapping the table", 4, [](size_t i) { return 6 + (i % 2) * 8; }},
    };
    for (const TCase& c : cases) {
        TMap map(c.Capacity);
        std::deque<size_t> held;
        for (size_t i = 0; i < 500; ++i) {
            Add(map, c.HashOf(i), std::to_string(i));
            held.push_back(i);
            if (held.size() > c.Capacity) {
                const size_t gone = held.front();
                held.pop_front();
                ASSERT_EQ(Find(map, c.HashOf(gone), std::to_string(gone)), nullptr) << c.Name << ": " << gone;
            }
            for (size_t kept : held)
                ASSERT_NE(Find(map, c.HashOf(kept), std::to_string(kept)), nullptr) << c.Name << ": " << kept;
        }
        EXPECT_EQ(map.Size(), c.Capacity) << c.Name;
    }
}

TEST(RecyclingMapTest, EqualHashesAreKeptAsValuesOfTheirOwn) {
    TMap map(2);
    Add(map, 7, "first");
    Add(map, 7, "second");
    EXPECT_NE(Find(map, 7, "first"), nullptr);
    EXPECT_NE(Find(map, 7, "second"), nullptr);
    Add(map, 8, "third");
    EXPECT_EQ(Find(map, 7, "first"), nullptr);
    EXPECT_NE(Find(map, 7, "second"), nullptr);
    EXPECT_NE(Find(map, 8, "third"), nullptr);
    int values = 0;
    for (const TEntry& entry : map)
        values += !entry.Key.empty();
    EXPECT_EQ(values, 2);
}

// Paints a window of cells keys 0..cells-1 the way the caches are used: each cell looked up, added when missing.
// Answers how many were found.
size_t Repaint(TMap& map, size_t cells) {
    size_t found = 0;
    for (size_t i = 0; i < cells; ++i) {
        const std::string key = std::to_string(i);
        if (Find(map, i * 2654435761u, key))
            ++found;
        else
            Add(map, i * 2654435761u, key);
    }
    return found;
}

TEST(RecyclingMapTest, TheRoomGrowsToAWindowPaintedAgainUpToItsLimit) {
    struct TCase {
        const char* Name;
        size_t Cells;
        size_t Room, Grown;  // before and after the repaints
        size_t FoundAtLast;
    };
    const TCase cases[] = {
        {"fits", 6, 8, 8, 6},
        {"twice the room", 16, 8, 16, 16},
        {"five times the room", 40, 8, 64, 40},
        {"beyond the limit", 100, 8, 64, 0},
    };
    for (const TCase& c : cases) {
        TMap map(8, 64);
        for (int paint = 0; paint < 8; ++paint)
            Repaint(map, c.Cells);
        EXPECT_EQ(map.Capacity(), c.Grown) << c.Name;
        EXPECT_EQ(Repaint(map, c.Cells), c.FoundAtLast) << c.Name;
    }
}

TEST(RecyclingMapTest, NewTextsInEveryPaintLeaveTheRoomAsItIs) {
    TMap map(8, 64);
    for (size_t i = 0; i < 5000; ++i)
        Add(map, i * 2654435761u, std::to_string(i));
    EXPECT_EQ(map.Capacity(), 8u);
    EXPECT_EQ(map.Size(), 8u);
}

// After growing, the values still go in the order they came: the oldest first, none of the newest.
TEST(RecyclingMapTest, AGrownMapHandsOverTheOldestFirst) {
    TMap map(4, 8);
    Repaint(map, 6);  // keeps 2, 3, 4 and 5; hands 0 and 1 over
    Repaint(map, 6);  // 0 comes back: the room grows, and 0 and 1 are added after 5
    ASSERT_EQ(map.Capacity(), 8u);
    ASSERT_EQ(Repaint(map, 6), 6u);
    EXPECT_EQ(Add(map, 1001, "x"), "") << "room left: a fresh value";
    EXPECT_EQ(Add(map, 1002, "y"), "") << "room left: a fresh value";
    EXPECT_EQ(Add(map, 1003, "z"), "v-2") << "full again: the oldest value goes first";
    EXPECT_EQ(Add(map, 1004, "w"), "v-3");
    EXPECT_EQ(Find(map, 1001, "x")->Value, "v-x");
    EXPECT_EQ(Find(map, 1 * 2654435761u, "1")->Value, "v-1");
}

}  // namespace
