// SimOptions.h - the simulated instrument's command line: where the port appears, pacing, the record set,
// the test stream and the scripted faults. Parsing only; the behaviour lives in SimInstrument.
#pragma once

#include <optional>
#include <string>

#include "app/uInstrumentFrames.h"

struct SimOptions {
    std::string linkPath;  // where the pty's slave is linked (from --port or --link)
    int baud = 9600;
    std::string logPath;
    std::string recordsPath;  // empty: generated records
    int generatedRecords = 3;
    Byte variant = 1;
    TInstrumentSettings settings;
    int framePeriodMs = 1000;
    int runningFrames = 3;
    Byte finishStatus = tsFinished;
    // Scripted faults; requests are counted from 1, 0 means off.
    int silentFrom = 0;
    int wrongFirstByteAt = 0;
    int splitSize = 0;
    int splitPauseMs = 50;
    int garbageBytes = 0;
    int disconnectAfterFrames = 0;
    int hangUpAfterFrames = 0;
};

// Parses the arguments; prints the usage or the error and returns nothing when the program should end
// (exitCode tells how).
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, int& exitCode);
