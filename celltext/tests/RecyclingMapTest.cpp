// Tests of the bounded map the paint caches keep their entries in: full, it hands the oldest entry's node and
// value to the newest, in the order the entries came.
#include "celltext/RecyclingMap.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

namespace {

using TMap = TRecyclingMap<std::unordered_map<std::string, std::string>>;
using TMultiMap = TRecyclingMap<std::unordered_multimap<int, std::string>>;

// Adds key with the value "v-" and the key, and answers the value the mapped object held before.
std::string Add(TMap& map, const std::string& key) {
    std::string before;
    map.Add(key, [&](std::string& value) {
        before = value;
        value = "v-" + key;
    });
    return before;
}

TEST(RecyclingMapTest, AFullMapGivesTheOldestEntryToTheNewest) {
    TMap map(3);
    for (const char* key : {"a", "b", "c"})
        EXPECT_EQ(Add(map, key), "") << "a fresh value while there is room";
    EXPECT_EQ(Add(map, "d"), "v-a") << "the oldest entry's value, to be written over";
    EXPECT_EQ(map.Size(), 3u);
    EXPECT_EQ(map.Map().count("a"), 0u);
    EXPECT_EQ(map.Map().at("d"), "v-d");
    EXPECT_EQ(Add(map, "e"), "v-b");
    EXPECT_EQ(Add(map, "f"), "v-c");
    EXPECT_EQ(Add(map, "g"), "v-d") << "round again, in the order of arrival";
}

// Many rounds through a small map: every entry the map holds is one of the newest, found under its key, which
// a kept position made stale by a rehash would break.
TEST(RecyclingMapTest, HoldsTheNewestEntriesThroughManyRounds) {
    TMap map(5);
    for (int i = 0; i < 1000; ++i)
        Add(map, std::to_string(i));
    ASSERT_EQ(map.Size(), 5u);
    for (int i = 995; i < 1000; ++i)
        EXPECT_EQ(map.Map().at(std::to_string(i)), "v-" + std::to_string(i));
}

TEST(RecyclingMapTest, AMultimapKeepsEqualKeysAsEntriesOfTheirOwn) {
    TMultiMap map(2);
    map.Add(7, [](std::string& value) { value = "first"; });
    map.Add(7, [](std::string& value) { value = "second"; });
    EXPECT_EQ(map.Map().count(7), 2u);
    map.Add(8, [](std::string& value) { value = "third"; });
    ASSERT_EQ(map.Map().count(7), 1u);
    EXPECT_EQ(map.Map().find(7)->second, "second");
    EXPECT_EQ(map.Map().find(8)->second, "third");
}

}  // namespace
