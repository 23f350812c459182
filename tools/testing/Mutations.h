// Mutations.h - damaged copies of a valid input, for the readers that run only under Wine, where
// libFuzzer cannot go, and pseudo-random bytes for the fuzz targets' replay. The series is fixed (the same
// on every run): copies with bits flipped, bytes and 32-bit fields set to boundary values, cut short, runs
// repeated or removed, random bytes inserted, and now and then bytes with nothing of the seed. A test feeds
// each copy to its reader and checks that the reader takes it or refuses it cleanly. Texts drawn from a
// set of pieces, or one piece repeated, serve tests that compare two ways of reading the same input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The next number of a splitmix64 series whose state is state.
uint64_t NextRandom(uint64_t& state);

// count damaged copies of seed, the same for the same arguments.
std::vector<std::string> Mutations(const std::string& seed, int count, uint64_t series = 20261212);

// A text of up to maxPieces pieces drawn from pieces, the same for the same state.
std::string RandomText(uint64_t& state, const std::vector<std::string>& pieces, size_t maxPieces);
// piece times over.
std::string Repeated(const std::string& piece, size_t times);
