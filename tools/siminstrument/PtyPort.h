// PtyPort.h - the simulated instrument's end of the serial line: a pseudo-terminal whose slave is linked where
// the client looks for it, output paced at the line's byte rate, and a log of every byte both ways.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "app/uPublic.h"

class PtyPort {
public:
    PtyPort(const std::string& linkPath, int baud, const std::string& logPath);
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    // Waits up to timeoutMs for input; returns what arrived (empty on timeout or signal).
    TBuffer Read(int timeoutMs);
    // Sends at the line's pace: one byte every ten bit times (8N1); dropped while no client has the port.
    void Write(const TBuffer& bytes);
    void Note(const std::string& text);

private:
    void Log(const char* direction, const TBuffer& bytes);
    void NoteClient(bool present);
    bool ClientPresent();
    void DropUnread();

    int master_ = -1;
    std::string linkPath_;
    std::string slavePath_;
    std::chrono::nanoseconds byteTime_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lineFree_ = start_;
    std::FILE* log_ = nullptr;
    bool clientPresent_ = false;
};
