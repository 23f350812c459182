// Mutations.cpp - the damage done to each copy: one to four edits of the kinds below.
#include "tools/testing/Mutations.h"

#include <algorithm>

namespace {

size_t Below(uint64_t& state, size_t limit) { return limit ? size_t(NextRandom(state) % limit) : 0; }

void SetField(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = char(value >> (8 * i));
}

void Damage(std::string& bytes, uint64_t& state) {
    static const unsigned char kBytes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0x0A, 0x22, 0x5C, 0x7B, 0x7D};
    static const uint32_t kFields[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0, 0x10000000, 0x0000FFFF};
    const size_t at = Below(state, bytes.size());
    const size_t run = 1 + Below(state, std::min<size_t>(bytes.size() - at, 64));
    switch (Below(state, 7)) {
        case 0:
            if (!bytes.empty()) bytes[at] = char(bytes[at] ^ (1 << Below(state, 8)));
            break;
        case 1:
            if (!bytes.empty()) bytes[at] = char(kBytes[Below(state, sizeof kBytes)]);
            break;
        case 2:
            SetField(bytes, at, kFields[Below(state, std::size(kFields))]);
            break;
        case 3:
            bytes.resize(at);
            break;
        case 4:
            if (!bytes.empty()) bytes.insert(at, bytes.substr(at, run));
            break;
        case 5:
            if (!bytes.empty()) bytes.erase(at, run);
            break;
        default:
            for (size_t i = Below(state, 16) + 1; i > 0; --i)
                bytes.insert(bytes.begin() + std::ptrdiff_t(Below(state, bytes.size() + 1)), char(NextRandom(state)));
    }
}

}  // namespace

uint64_t NextRandom(uint64_t& state) {  // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<std::string> Mutations(const std::string& seed, int count, uint64_t series) {
    std::vector<std::string> copies;
    uint64_t state = series;
    for (int n = 0; n < count; ++n) {
        std::string copy;
        if (n % 16 == 15) {
            copy.resize(Below(state, 512));
            for (char& c : copy)
                c = char(NextRandom(state));
        } else {
            copy = seed;
            for (size_t edits = 1 + Below(state, 4); edits > 0; --edits)
                Damage(copy, state);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

std::string RandomText(uint64_t& state, const std::vector<std::string>& pieces, size_t maxPieces) {
    std::string text;
    for (size_t n = Below(state, maxPieces + 1); n > 0; --n)
        text += pieces[Below(state, pieces.size())];
    return text;
}

std::string Repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t n = 0; n < times; ++n)
        text += piece;
    return text;
}
