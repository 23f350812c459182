// PtyPort.h - the simulated instrument's end of the serial line: a pseudo-terminal whose slave is linked where
// the client looks for it, output paced at the line's byte rate, and a log of every byte both ways.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/uPublic.h"

// When each byte of a paced output leaves: one byte time after the byte before, or at once on an idle line.
// The schedule holds however late a sender wakes up: a late byte delays itself, not the bytes after it.
class LinePacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit LinePacer(std::chrono::nanoseconds byteTime) : byteTime_(byteTime) {}
    // A burst handed over at now: it queues behind what is still on the line.
    void Start(Clock::time_point now) { next_ = std::max(next_, now); }
    // The time the next byte of the burst is due.
    Clock::time_point Take() {
        const Clock::time_point due = next_;
        next_ += byteTime_;
        return due;
    }

private:
    std::chrono::nanoseconds byteTime_;
    Clock::time_point next_{};
};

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
    // How many times a client has opened the port so far.
    int Sessions() const { return sessions_; }
    // Pulls the line out under the client: the pty closes, so every call of the client on its open port
    // fails, and a new one is linked in its place for the next open.
    void HangUp();

private:
    void OpenLine();
    void Log(const char* direction, const TBuffer& bytes);
    void NoteClient(bool present);
    bool ClientPresent();
    void DropUnread();

    int master_ = -1;
    std::string linkPath_;
    std::string slavePath_;
    LinePacer pacer_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::FILE* log_ = nullptr;
    bool clientPresent_ = false;
    int sessions_ = 0;
};
