// BenchFigures.cpp - the benchmarks' clock, rounds and figure lines.
#include "tools/benchkit/BenchFigures.h"

#include <algorithm>
#include <cstdio>
#include <random>

#ifdef _WIN32
#include "platform/ui/Win32.h"
#else
#include <thread>  // the clocks, without <chrono>'s formatting part
#endif

double Seconds() {
#ifdef _WIN32
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) / frequency;
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

double SecondsOf(const std::function<void()>& run) {
    const double start = Seconds();
    run();
    return Seconds() - start;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<double> InterleavedMedians(int rounds, const std::vector<std::function<double()>>& measures) {
    std::vector<std::vector<double>> values(measures.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < measures.size(); ++i)
            values[i].push_back(measures[i]());
    std::vector<double> medians;
    for (const std::vector<double>& taken : values)
        medians.push_back(Median(taken));
    return medians;
}

void PrintFigure(const std::string& name,
                 double value,
                 const std::string& anchor,
                 double anchorValue,
                 double goal,
                 TBenchUnit unit) {
    std::printf("%s: %.4g %s against %s %.4g %s, ratio %.2f (goal %g)\n", name.c_str(), value * unit.Scale, unit.Name,
                anchor.c_str(), anchorValue * unit.Scale, unit.Name, value / anchorValue, goal);
    std::fflush(stdout);
}

std::string WordsText(size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wordLength(1, 12), letter('a', 'z');
    std::string text;
    while (text.size() < length) {
        if (!text.empty()) text += ' ';
        for (int i = wordLength(random); i > 0; --i) text += char(letter(random));
    }
    text.resize(length);
    return text;
}
