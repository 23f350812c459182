// ReplayDriver.cpp - runs a fuzz target without libFuzzer: the files named on the command line (a folder
// stands for the files in it), then a fixed series of pseudo-random inputs (the same on every run; 3000
// unless "-runs=N" says otherwise), so the ordinary test run exercises every target under the sanitizers.
// Real fuzzing builds the same targets with clang and -fsanitize=fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint64_t NextRandom(uint64_t& state) {  // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(data.data(), data.size());
}

// Returns the number of inputs run.
int RunPath(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "no seed %s\n", path.c_str());
        std::exit(1);
    }
    if (!std::filesystem::is_directory(path)) {
        RunFile(path);
        return 1;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        RunFile(file);
    return int(files.size());
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 0;
    int inputs = 3000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0)
            inputs = std::atoi(argv[i] + 6);
        else
            seeds += RunPath(argv[i]);
    }
    uint64_t state = 20261212;
    for (int n = 0; n < inputs; ++n) {
        std::vector<uint8_t> data(NextRandom(state) % 512);
        // Half the inputs are drawn from printable text, so text parsers get past their first bytes.
        bool printable = n % 2 == 0;
        for (auto& b : data) b = printable ? uint8_t(0x20 + NextRandom(state) % 95) : uint8_t(NextRandom(state));
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%d inputs replayed\n", inputs + seeds);
    return 0;
}
