// BenchWindows.cpp - painting to the end, child programs on a pipe, the working set.
#include "tools/benchkit/BenchWindows.h"

#include <cstdio>
#include <cstdlib>

#include <psapi.h>

#include "tools/benchkit/BenchFigures.h"

void WaitPainted() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

TChildProgram::TChildProgram(const std::wstring& program, const std::wstring& arguments, double limitSeconds) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE input = nullptr;
    if (!CreatePipe(&FOutput, &input, &inherited, 0)) return;
    SetHandleInformation(FOutput, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = input;
    startup.hStdError = input;
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    FStartedAt = Seconds();
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        FolderOf(program).c_str(), &startup, &FProcess);
    CloseHandle(input);  // the child holds the only writing end now: the pipe ends with it
    if (!started) {
        std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
        FProcess = {};
        return;
    }
    const DWORD limit = DWORD(limitSeconds * 1000);
    FWatchdog = std::thread([this, limit] {
        if (WaitForSingleObject(FProcess.hProcess, limit) != WAIT_TIMEOUT) return;
        FTimedOut = true;
        TerminateProcess(FProcess.hProcess, 1);
    });
}

TChildProgram::~TChildProgram() {
    if (FProcess.hProcess) {
        TerminateProcess(FProcess.hProcess, 0);  // nothing when it has ended
        FWatchdog.join();
        CloseHandle(FProcess.hThread);
        CloseHandle(FProcess.hProcess);
    }
    if (FOutput) CloseHandle(FOutput);
}

bool TChildProgram::ReadMore() {
    if (!FProcess.hProcess) return false;
    char chunk[4096];
    DWORD read = 0;
    if (!ReadFile(FOutput, chunk, sizeof chunk, &read, nullptr) || read == 0) return false;
    FBuffer.append(chunk, read);
    return true;
}

bool TChildProgram::ReadLine(std::string& line) {
    size_t end;
    while ((end = FBuffer.find('\n')) == std::string::npos)
        if (!ReadMore()) return false;
    line = FBuffer.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    FBuffer.erase(0, end + 1);
    return true;
}

int TChildProgram::Finish(std::string& rest) {
    while (ReadMore()) {
    }
    rest = std::move(FBuffer);
    FBuffer.clear();
    if (!FProcess.hProcess) return -1;
    WaitForSingleObject(FProcess.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(FProcess.hProcess, &code);
    return FTimedOut ? -1 : int(code);
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

std::vector<double> FreshRun(const std::wstring& arguments, double limitSeconds) {
    TChildProgram child(ThisProgram(), arguments, limitSeconds);
    std::vector<double> numbers;
    std::string output, line;
    bool numeric = true;
    while (child.ReadLine(line)) {
        output += line + "\n";
        char* end = nullptr;
        numbers.push_back(std::strtod(line.c_str(), &end));
        numeric = numeric && end != line.c_str() && *end == '\0';
    }
    std::string rest;
    const int code = child.Finish(rest);
    if (code == 0 && numeric && rest.empty()) return numbers;
    std::printf("%s%s", output.c_str(), rest.c_str());
    std::wprintf(L"%ls: %ls\n", arguments.c_str(), code == -1 ? L"ran past its time limit" : L"failed");
    std::fflush(stdout);
    std::exit(1);
}

void TellParent(double value) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%.9f\n", value);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, DWORD(length), &written, nullptr);
}

double WorkingSetBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return double(counters.WorkingSetSize);
}

TBareEdit::TBareEdit(HWND parent, const RECT& bounds) {
    FWindow = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                              bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
}

TBareEdit::~TBareEdit() {
    if (FWindow) DestroyWindow(FWindow);
}

double TBareEdit::ShowSeconds(const std::wstring& text) {
    SetWindowTextW(FWindow, L"");
    WaitPainted();
    return SecondsOf([&] {
        SetWindowTextW(FWindow, text.c_str());
        WaitPainted();
    });
}
