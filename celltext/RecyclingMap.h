// RecyclingMap.h - a bounded cache of values under hashes, for caches of what is painted: once full, the oldest
// value gives its storage to the newest, so a cache that meets new texts in every paint makes no allocation
// per text and never frees a thousand entries in one paint. The index is a flat table of the hashes beside
// the values: looking up a text that is not kept reads the table only, where a node-based map would visit
// the nodes of entries painted long ago, cold in memory, at every new text.
//
// The room starts small and doubles, up to a limit, when texts come back soon after their values were given
// away (a window showing more cells than the cache holds, painted again). A value handed over writes into
// storage the cache last touched a whole room of texts ago: the smaller the room, the likelier that storage
// is still in the processor's cache, which for a screen of new texts is the better part of what keeping costs.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// TValue is default-constructible, movable and holds its key itself: Find's caller tells a match.
template <class TValue>
class TRecyclingMap {
public:
    // Room for capacity values, doubling up to maxCapacity (never, by default).
    explicit TRecyclingMap(size_t capacity, size_t maxCapacity = 0)
        : FCapacity(capacity), FMaxCapacity(std::max(capacity, maxCapacity)), FSlots(TableSize(capacity), 0) {
        FValues.reserve(capacity);  // values move only when the room grows: a reference holds until the next Add
        FTags.reserve(capacity);
    }

    size_t Size() const { return FValues.size(); }
    size_t Capacity() const { return FCapacity; }
    auto begin() { return FValues.begin(); }
    auto end() { return FValues.end(); }
    auto begin() const { return FValues.begin(); }
    auto end() const { return FValues.end(); }

    // The first value kept under hash that matches accepts; null when there is none.
    template <class TMatch>
    TValue* Find(size_t hash, TMatch&& matches) {
        const uint32_t tag = TagOf(hash);
        for (size_t slot = Home(tag); FSlots[slot] != 0; slot = Next(slot)) {
            const uint64_t entry = FSlots[slot];
            if (uint32_t(entry >> 32) == tag && matches(FValues[IndexOf(entry)])) return &FValues[IndexOf(entry)];
        }
        return nullptr;
    }

    // Keeps a value under hash and has fill write it: a fresh value while there is room, else the oldest one,
    // whose members' storage an assignment reuses. Equal hashes are kept as values of their own.
    template <class TFill>
    TValue& Add(size_t hash, TFill&& fill) {
        const uint32_t tag = TagOf(hash);
        if (FValues.size() == FCapacity && FCapacity < FMaxCapacity && CameBack(tag)) Grow();
        size_t index;
        if (FValues.size() < FCapacity) {
            index = FValues.size();
            FValues.emplace_back();
            FTags.push_back(0);
        } else {
            index = FOldest;
            Unlink(index);
            NoteHandedOver(FTags[index]);
            FOldest = (FOldest + 1) % FCapacity;
        }
        FTags[index] = tag;
        Link(index);
        fill(FValues[index]);
        return FValues[index];
    }

private:
    // Tags of the values handed over lately, as bits (a few false alarms are harmless): a generation lasts
    // twice the largest room's handovers. The room grows when a quarter of it came back within one, and as
    // many as a quarter of the handovers: a window of new texts in every paint hands over without return.
    static constexpr size_t kHandedOverBits = size_t{1} << 17;

    bool CameBack(uint32_t tag) {
        if (!FHandedOver || !FHandedOver->test(tag % kHandedOverBits)) return false;
        ++FComeBack;
        return FComeBack >= std::max<size_t>(FCapacity / 4, 1) && 4 * FComeBack >= FHandedOverCount;
    }

    void NoteHandedOver(uint32_t tag) {
        if (FCapacity == FMaxCapacity) return;
        if (!FHandedOver) FHandedOver = std::make_unique<std::bitset<kHandedOverBits>>();
        if (++FHandedOverCount > 2 * FMaxCapacity) ForgetHandedOver();
        FHandedOver->set(tag % kHandedOverBits);
    }

    void ForgetHandedOver() {
        if (FHandedOver) FHandedOver->reset();
        FHandedOverCount = FComeBack = 0;
    }

    // Doubles the room of a full map, its values put in the order they came so that handing over goes on
    // from the oldest.
    void Grow() {
        std::rotate(FValues.begin(), FValues.begin() + FOldest, FValues.end());
        std::rotate(FTags.begin(), FTags.begin() + FOldest, FTags.end());
        FOldest = 0;
        FCapacity = std::min(2 * FCapacity, FMaxCapacity);
        FValues.reserve(FCapacity);
        FTags.reserve(FCapacity);
        FSlots.assign(TableSize(FCapacity), 0);
        for (size_t index = 0; index < FValues.size(); ++index)
            Link(index);
        ForgetHandedOver();
    }

    // A slot holds a value's tag (high half) and its index plus one (low half); 0 is an empty slot.
    static size_t TableSize(size_t capacity) {
        size_t size = 8;
        while (size < 2 * capacity)  // at most half full: probes stay short
            size *= 2;
        return size;
    }
    static uint32_t TagOf(size_t hash) { return uint32_t(uint64_t(hash) ^ (uint64_t(hash) >> 32)); }
    static size_t IndexOf(uint64_t entry) { return size_t(uint32_t(entry)) - 1; }
    size_t Home(uint32_t tag) const { return tag & (FSlots.size() - 1); }
    size_t Next(size_t slot) const { return (slot + 1) & (FSlots.size() - 1); }

    void Link(size_t index) {
        size_t slot = Home(FTags[index]);
        while (FSlots[slot] != 0)
            slot = Next(slot);
        FSlots[slot] = uint64_t(FTags[index]) << 32 | (index + 1);
    }

    // Takes the value's slot out and moves later entries of its probe run back into the hole, so that no
    // lookup stops short of them (linear probing without tombstones).
    void Unlink(size_t index) {
        size_t hole = Home(FTags[index]);
        while (IndexOf(FSlots[hole]) != index)
            hole = Next(hole);
        const size_t mask = FSlots.size() - 1;
        for (size_t next = Next(hole); FSlots[next] != 0; next = Next(next)) {
            const size_t home = Home(uint32_t(FSlots[next] >> 32));
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                FSlots[hole] = FSlots[next];
                hole = next;
            }
        }
        FSlots[hole] = 0;
    }

    size_t FCapacity;
    size_t FMaxCapacity;
    std::vector<uint64_t> FSlots;
    std::vector<TValue> FValues;  // in the order of arrival from FOldest on, once full
    std::vector<uint32_t> FTags;  // each value's, to find its slot without reading the value
    size_t FOldest = 0;
    std::unique_ptr<std::bitset<kHandedOverBits>> FHandedOver;  // made at the first handover of a map that may grow
    size_t FHandedOverCount = 0;
    size_t FComeBack = 0;
};
