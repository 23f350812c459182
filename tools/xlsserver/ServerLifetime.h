// ServerLifetime.h - when the server process has served its purpose, decided from the times the caller
// gives it (so the rules are tested without waiting): a server never given an instance ends soon, one whose
// objects are all released ends at once, one whose client has gone silent (died) ends after the idle
// limit, and one that was asked to end but has not finished within the teardown limit is ended by force.
// Only a client's calls and its objects' comings and goings count as activity, so nothing else the serving
// thread receives can keep the server alive. Not thread-safe: the caller holds a lock (XlsServer).
#pragma once

#include <cstdint>
#include <optional>

struct TServerLimits {
    uint64_t FirstClientMs;  // from the start to the first instance
    uint64_t IdleMs;         // without a call while objects are held
    uint64_t TeardownMs;     // from the request to end to the serving thread's end
};

enum class TServerStep {
    Serve,      // nothing to do
    Quit,       // ask the serving thread to leave its loop (answered once)
    Terminate,  // the serving thread did not finish in time: end the process
};

class TServerLifetime {
public:
    TServerLifetime(const TServerLimits& limits, uint64_t nowMs);

    // A client's call into the server's objects or its class factory.
    void ClientCalled(uint64_t nowMs);
    void UserAdded(uint64_t nowMs);
    void UserReleased(uint64_t nowMs);

    // What the server should do at nowMs.
    TServerStep Step(uint64_t nowMs);

private:
    bool ShouldEnd(uint64_t nowMs) const;

    TServerLimits FLimits;
    uint64_t FLastActivityMs;
    long FUsers = 0;
    bool FHadUser = false;
    std::optional<uint64_t> FEndingSinceMs;
};
