// main.cpp - the simulated instrument's entry point: options, record set, the line, then serve until a
// termination signal, which removes the link again.
#include <csignal>
#include <cstdio>
#include <exception>

#include "tools/siminstrument/RecordSet.h"
#include "tools/siminstrument/SimInstrument.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = ParseSimOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    try {
        auto records = options->recordsPath.empty() ? GenerateRecords(options->generatedRecords)
                                                    : LoadRecords(options->recordsPath);
        PtyPort port(options->linkPath, options->baud, options->logPath);
        SimInstrument instrument(*options, std::move(records), port);
        instrument.Run(gStop);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "siminstrument: %s\n", e.what());
        return 1;
    }
    return 0;
}
