// ServerLifetime.cpp - once asked to end, only the teardown limit matters, whatever calls still arrive.
#include "tools/xlsserver/ServerLifetime.h"

namespace {

// Times come from more than one thread, so a noted time may be a little later than the one asked about.
uint64_t Elapsed(uint64_t fromMs, uint64_t toMs) { return toMs > fromMs ? toMs - fromMs : 0; }

}  // namespace

TServerLifetime::TServerLifetime(const TServerLimits& limits, uint64_t nowMs)
    : FLimits(limits), FLastActivityMs(nowMs) {}

void TServerLifetime::ClientCalled(uint64_t nowMs) { FLastActivityMs = nowMs; }

void TServerLifetime::UserAdded(uint64_t nowMs) {
    ++FUsers;
    FHadUser = true;
    FLastActivityMs = nowMs;
}

void TServerLifetime::UserReleased(uint64_t nowMs) {
    --FUsers;
    FLastActivityMs = nowMs;
}

TServerStep TServerLifetime::Step(uint64_t nowMs) {
    if (FEndingSinceMs)
        return Elapsed(*FEndingSinceMs, nowMs) >= FLimits.TeardownMs ? TServerStep::Terminate : TServerStep::Serve;
    if (!ShouldEnd(nowMs)) return TServerStep::Serve;
    FEndingSinceMs = nowMs;
    return TServerStep::Quit;
}

// The first-client limit counts from the last activity, not from the start: an instance creation under
// way has noted its call, so the limit cannot cut it short. A call that outlasts the idle limit counts as
// hung.
bool TServerLifetime::ShouldEnd(uint64_t nowMs) const {
    const uint64_t silentMs = Elapsed(FLastActivityMs, nowMs);
    if (!FHadUser) return silentMs >= FLimits.FirstClientMs;
    return FUsers <= 0 || silentMs >= FLimits.IdleMs;
}
