// ReplayDriver.cpp - runs a fuzz target without libFuzzer: the seed files named on the command line (a
// folder stands for the files in it), then a fixed series of inputs (the same on every run; 3000 unless
// "-runs=N" says otherwise): damaged copies of the seeds and pseudo-random bytes, half of them printable,
// so the ordinary test run exercises every target under the sanitizers. Real fuzzing builds the same
// targets with clang and -fsanitize=fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/testing/Mutations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Replay(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// The seed files at path, read.
std::vector<std::string> Seeds(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "no seed %s\n", path.c_str());
        std::exit(1);
    }
    if (!std::filesystem::is_directory(path)) return {ReadFile(path)};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files)
        seeds.push_back(ReadFile(file));
    return seeds;
}

std::string RandomInput(uint64_t& state, bool printable) {
    std::string input(NextRandom(state) % 512, '\0');
    for (char& c : input)
        c = char(printable ? 0x20 + NextRandom(state) % 95 : NextRandom(state));
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    int inputs = 3000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            inputs = std::atoi(argv[i] + 6);
            continue;
        }
        for (std::string& seed : Seeds(argv[i]))
            seeds.push_back(std::move(seed));
    }
    for (const std::string& seed : seeds)
        Replay(seed);
    // Half the inputs are damaged seeds, where there are seeds: valid inputs reach deeper than random bytes.
    const int damaged = seeds.empty() ? 0 : inputs / 2;
    for (size_t i = 0; i < seeds.size(); ++i)
        for (const std::string& copy : Mutations(seeds[i], int((damaged + seeds.size() - 1 - i) / seeds.size())))
            Replay(copy);
    uint64_t state = 20261212;
    for (int n = damaged; n < inputs; ++n)
        Replay(RandomInput(state, n % 2 == 0));
    std::printf("%d inputs replayed\n", int(seeds.size()) + inputs);
    return 0;
}
