// StartBench - times a program's start to its first shown window against the start of bare_window.exe
// (the bench's own least program with a window, found beside this one), starting the two in turn for
// several rounds, and prints the best of each and their ratio. Each start counts from CreateProcess until a
// visible top-level window of the new process with a size appears; the process is then ended and waited for
// before the next start, so a single-instance program never meets its predecessor.
//
//   start_bench.exe PROGRAM [NAME] [ROUNDS]
//
// NAME labels the line ("start to main window, database existing" by default: tools/bench.sh makes the
// program's database before the run, so every round is the operator's everyday start), ROUNDS defaults to 7.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

const DWORD kStartLimitMs = 60000;  // a program that shows nothing by then has failed to start

struct WindowSearch {
    DWORD processId;
    bool found;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    RECT bounds{};
    if (processId != search->processId || !IsWindowVisible(window) || !GetWindowRect(window, &bounds) ||
        bounds.right <= bounds.left || bounds.bottom <= bounds.top)
        return TRUE;
    search->found = true;
    return FALSE;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) / double(frequency.QuadPart);
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// Starts the program in its own folder (where it finds its settings and data) and returns the seconds to
// its first shown window, or a negative number when it could not start or showed nothing in time.
double TimeStart(const std::wstring& program) {
    std::wstring commandLine = L"\"" + program + L"\"";
    const std::wstring folder = FolderOf(program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        std::fwprintf(stderr, L"start_bench: cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
        return -1;
    }
    WindowSearch search{process.dwProcessId, false};
    double shown = -1;
    while (Now() - start < kStartLimitMs / 1000.0) {
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            shown = Now() - start;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;  // ended without a window
    }
    if (shown < 0) std::fwprintf(stderr, L"start_bench: %ls showed no window\n", program.c_str());
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
}

std::wstring FullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full) : std::wstring(path);
}

std::wstring BareWindowPath() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return FolderOf(self) + L"\\bare_window.exe";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: start_bench PROGRAM [NAME] [ROUNDS]\n");
        return 2;
    }
    const std::wstring program = FullPath(argv[1]);
    const std::wstring name = argc > 2 ? argv[2] : L"start to main window, database existing";
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 7;
    const std::wstring bare = BareWindowPath();
    double best = 1e9, bareBest = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const double bareTime = TimeStart(bare);
        const double time = TimeStart(program);
        if (bareTime < 0 || time < 0) return 1;
        bareBest = std::min(bareBest, bareTime);
        best = std::min(best, time);
    }
    std::wprintf(L"%ls: %.3f s against bare window %.3f s, ratio %.2f (goal 2)\n", name.c_str(), best, bareBest,
                 best / bareBest);
    return 0;
}
