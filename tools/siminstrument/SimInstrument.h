// SimInstrument.h - the simulated instrument: answers the program's commands on a PtyPort, runs the test
// stream and plays the scripted faults. Frame layouts come from the program's own encoders.
#pragma once

#include <chrono>
#include <csignal>
#include <vector>

#include "tools/siminstrument/PtyPort.h"
#include "tools/siminstrument/SimOptions.h"

class SimInstrument {
public:
    SimInstrument(const SimOptions& options, std::vector<TStoredRecordData> records, PtyPort& port);
    // Serves the line until stop becomes true.
    void Run(const volatile std::sig_atomic_t& stop);

private:
    using Clock = std::chrono::steady_clock;

    // Takes every complete command from the front of the input.
    void ServeInput();
    void Serve(const TBuffer& command);
    void StartTest(const TBuffer& command);
    void SendNextFrame();
    TTestFrameData MeasureFrame() const;
    void Reply(TBuffer bytes);
    int PollTimeoutMs() const;

    const SimOptions& options_;
    std::vector<TStoredRecordData> records_;
    PtyPort& port_;
    TInstrumentSettings settings_;
    TBuffer input_;
    int session_ = 0;  // the port's session the fault script counts in
    int requestNumber_ = 0;
    bool replyWrong_ = false;
    bool dead_ = false;
    // The running test, if any.
    bool testRunning_ = false;
    TTestParameters test_;
    int framesSent_ = 0;
    Clock::time_point nextFrame_;
};
