// BenchWindows.h - the Windows side of the benchmarks: a thread's windows painted to the end, programs
// started as fresh processes that report their figures and time stamps on a pipe, and the process's
// working set.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Win32.h"

// Handles this thread's messages until none waits, paint included: every window of the thread has then
// drawn all it had to. (For the class library's windows, Application->ProcessMessages is the same loop.)
void WaitPainted();

// A program started, in its own folder, with its output on a pipe to this one. It is ended when it runs past
// its time limit, or is still running when this object goes.
class TChildProgram {
public:
    TChildProgram(const std::wstring& program, const std::wstring& arguments, double limitSeconds);
    ~TChildProgram();
    TChildProgram(const TChildProgram&) = delete;
    TChildProgram& operator=(const TChildProgram&) = delete;

    // Seconds() just before the process was created.
    double StartedAt() const { return FStartedAt; }
    // The next line of its output, without the line end; false once the output has ended.
    bool ReadLine(std::string& line);
    // Everything it printed that has not been read yet, then its exit code once it ended; -1 when it could
    // not start or ran past its limit.
    int Finish(std::string& rest);

private:
    bool ReadMore();

    PROCESS_INFORMATION FProcess{};
    HANDLE FOutput = nullptr;
    double FStartedAt = 0;
    std::string FBuffer;
    bool FTimedOut = false;
    std::thread FWatchdog;
};

// The folder of a file's path ("." when it names none).
std::wstring FolderOf(const std::wstring& path);

// This program's file name, to start it again.
std::wstring ThisProgram();

// Runs this program again with the arguments, as a fresh process, and answers the numbers it printed, one
// a line. When it fails (an exit code other than 0, or a line that is no number) it prints everything the
// run printed and ends this program with exit code 1.
std::vector<double> FreshRun(const std::wstring& arguments, double limitSeconds);

// Prints the number as a line for the parent (a window program too: it writes to the handle it inherited).
void TellParent(double value);

// The process's working set: the memory the system keeps present for it.
double WorkingSetBytes();

// A bare multi-line edit window (no wrapping, as the grids' cell editors show a long line) of the given client
// rectangle, on the parent: the anchor of the cell editors' figures.
class TBareEdit {
public:
    TBareEdit(HWND parent, const RECT& bounds);
    ~TBareEdit();
    TBareEdit(const TBareEdit&) = delete;
    TBareEdit& operator=(const TBareEdit&) = delete;

    // Seconds from setting the text to the window painted with it.
    double ShowSeconds(const std::wstring& text);

private:
    HWND FWindow = nullptr;
};
