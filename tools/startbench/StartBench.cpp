// StartBench - times a program's start to its main window's first complete paint against the start of
// bare_window.exe (the least program with a window, found beside this one), starting the two in turn for
// several rounds, and prints the medians and their ratio. A start counts from CreateProcess to the moment the
// program reports, as a time stamp on its output, that its window is shown and nothing is left to paint
// (app_painted_start.exe is the tester program so reporting); the process is then ended and waited for
// before the next start, so a single-instance program never meets its predecessor. windows_floor.exe (the
// tester program's libraries and as many windows, of the system's classes, doing nothing of their own)
// starts in the same turns and prints as a floor beside the figure, not as a goal.
//
//   start_bench.exe PROGRAM [NAME] [ROUNDS]
//
// NAME labels the line ("start to the main window's first complete paint, database existing" by default:
// tools/bench.sh makes the program's database before the run, so every round is the operator's everyday
// start), ROUNDS defaults to 9.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"

namespace {

constexpr double kStartLimitSeconds = 60;  // a program that has not painted by then has failed to start

std::wstring FullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full) : std::wstring(path);
}

// The seconds from the program's creation to its report; ends this program when it reports nothing.
double TimeToPainted(const std::wstring& program) {
    TChildProgram child(program, L"", kStartLimitSeconds);
    std::string line;
    char* end = nullptr;
    const double painted = child.ReadLine(line) ? std::strtod(line.c_str(), &end) : 0;
    if (end == nullptr || end == line.c_str()) {
        std::fwprintf(stderr, L"start_bench: %ls reported no paint (%hs)\n", program.c_str(), line.c_str());
        std::exit(1);
    }
    return painted - child.StartedAt();
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: start_bench PROGRAM [NAME] [ROUNDS]\n");
        return 2;
    }
    const std::wstring program = FullPath(argv[1]);
    const std::string name =
        argc > 2 ? Narrow(argv[2]) : "start to the main window's first complete paint, database existing";
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 9;
    const std::wstring bare = FolderOf(ThisProgram()) + L"\\bare_window.exe";
    const std::wstring floor = FolderOf(ThisProgram()) + L"\\windows_floor.exe";
    const std::vector<double> medians =
        InterleavedMedians(rounds, {[&] { return TimeToPainted(program); }, [&] { return TimeToPainted(bare); },
                                    [&] { return TimeToPainted(floor); }});
    PrintFigure(name, medians[0], "bare window", medians[1], 2, kSecondsUnit);
    std::printf(
        "(not a goal: the tester program's libraries and 48 windows of the system's classes %.4f s, %.2f "
        "times the bare window)\n",
        medians[2], medians[2] / medians[1]);
    return 0;
}
