// BenchFigures.h - what every benchmark program shares: a clock that all processes of the machine read
// alike, rounds of a figure and its anchor taken in turn, their medians, and the one line a figure prints,
// which tools/bench.sh reads:
//   NAME: X UNIT against ANCHOR Y UNIT, ratio R (goal G)
#pragma once

#include <functional>
#include <string>
#include <vector>

// Seconds on a steady clock; on Windows the performance counter, which every process reads alike, so a
// child's time stamp can be set against its parent's.
double Seconds();
double SecondsOf(const std::function<void()>& run);
double Median(std::vector<double> values);

// Words of one to twelve letters, one blank between them, length characters in all; the seed chooses them.
std::string WordsText(size_t length, unsigned seed);

// Takes rounds of every measure in turn (a figure first, then its anchor), so that a busy spell of the
// machine slows them alike, and answers each one's median.
std::vector<double> InterleavedMedians(int rounds, const std::vector<std::function<double()>>& measures);

// How a figure's values print: the unit's name and the factor from the measured value (seconds or bytes).
struct TBenchUnit {
    const char* Name;
    double Scale;
};
constexpr TBenchUnit kMilliseconds{"ms", 1e3};
constexpr TBenchUnit kMicroseconds{"us", 1e6};
constexpr TBenchUnit kSecondsUnit{"s", 1};
constexpr TBenchUnit kMiB{"MiB", 1.0 / (1024 * 1024)};

// Prints the figure's line; the ratio is value / anchor.
void PrintFigure(const std::string& name,
                 double value,
                 const std::string& anchor,
                 double anchorValue,
                 double goal,
                 TBenchUnit unit = kMilliseconds);
