// ReplayDriver.cpp - runs a fuzz target without libFuzzer: the files named on the command line, then a
// fixed series of pseudo-random inputs (the same on every run), so the ordinary test run exercises every
// target under the sanitizers. Real fuzzing builds the same targets with clang and -fsanitize=fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

void RunFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) RunFile(argv[i]);
    uint64_t state = 20261212;
    const int kInputs = 3000;
    for (int n = 0; n < kInputs; ++n) {
        std::vector<uint8_t> data(NextRandom(state) % 512);
        // Half the inputs are drawn from printable text, so text parsers get past their first bytes.
        bool printable = n % 2 == 0;
        for (auto& b : data) b = printable ? uint8_t(0x20 + NextRandom(state) % 95) : uint8_t(NextRandom(state));
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%d inputs replayed\n", kInputs + argc - 1);
    return 0;
}
