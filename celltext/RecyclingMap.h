// RecyclingMap.h - a hash map of bounded size for caches of what is painted: once full, the oldest entry
// gives its node, with the storage its key and value hold, to the newest. A cache that meets new texts in
// every paint then makes no allocation per text, and never frees a thousand entries in one paint.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// TMap is a std::unordered_map or std::unordered_multimap whose mapped type is default-constructible.
template <class TMap>
class TRecyclingMap {
public:
    using iterator = typename TMap::iterator;
    using mapped_type = typename TMap::mapped_type;

    explicit TRecyclingMap(size_t capacity) : FCapacity(capacity) {}

    // For lookups; entries are added through Add only.
    const TMap& Map() const { return FMap; }
    TMap& Map() { return FMap; }
    size_t Size() const { return FMap.size(); }

    // Adds an entry under key, the oldest one's node taken when the map is full, and has fill write the value
    // into its mapped object: a fresh one, or the oldest entry's, whose members' storage an assignment reuses.
    // Key must not be in a map (an unordered_multimap takes it again).
    template <class TKey, class TFill>
    mapped_type& Add(TKey&& key, TFill&& fill) {
        iterator at;
        if (FArrivals.size() < FCapacity) {
            // Reserved, the map never rehashes: the iterators kept to the arrivals stay valid.
            if (FArrivals.empty()) FMap.reserve(FCapacity);
            at = Position(FMap.emplace(std::forward<TKey>(key), mapped_type{}));
            FArrivals.push_back(at);
        } else {
            auto node = FMap.extract(FArrivals[FOldest]);
            node.key() = std::forward<TKey>(key);
            at = Position(FMap.insert(std::move(node)));
            FArrivals[FOldest] = at;
            FOldest = (FOldest + 1) % FCapacity;
        }
        fill(at->second);
        return at->second;
    }

private:
    // What emplace and insert answer: an iterator (multimaps), a pair, or a node insertion's result (maps).
    static iterator Position(iterator at) { return at; }
    static iterator Position(std::pair<iterator, bool> inserted) { return inserted.first; }
    template <class TInserted>
    static iterator Position(TInserted inserted) {
        return inserted.position;
    }

    size_t FCapacity;
    TMap FMap;
    std::vector<iterator> FArrivals;  // every entry, in the order of arrival from FOldest on once full
    size_t FOldest = 0;
};
