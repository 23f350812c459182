// ServerLifetimeTest.cpp - when the server ends, as lives of events at given times: each scenario feeds
// the client's activity and asks for the step at chosen moments.
#include "tools/xlsserver/ServerLifetime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TServerLimits kLimits = {1000, 5000, 300};  // first client, idle, teardown

enum class TEventKind { Call, Add, Release, Step };

struct TEvent {
    TEventKind Kind;
    uint64_t AtMs;
    TServerStep Expected = TServerStep::Serve;  // for Step
};

struct TScenario {
    const char* Name;
    std::vector<TEvent> Events;
};

TEvent Call(uint64_t at) { return {TEventKind::Call, at}; }
TEvent Add(uint64_t at) { return {TEventKind::Add, at}; }
TEvent Release(uint64_t at) { return {TEventKind::Release, at}; }
TEvent Serve(uint64_t at) { return {TEventKind::Step, at, TServerStep::Serve}; }
TEvent Quit(uint64_t at) { return {TEventKind::Step, at, TServerStep::Quit}; }
TEvent Terminate(uint64_t at) { return {TEventKind::Step, at, TServerStep::Terminate}; }

const char* NameOf(TServerStep step) {
    switch (step) {
        case TServerStep::Serve:
            return "Serve";
        case TServerStep::Quit:
            return "Quit";
        case TServerStep::Terminate:
            return "Terminate";
    }
    return "?";
}

void Play(const TScenario& scenario) {
    SCOPED_TRACE(scenario.Name);
    TServerLifetime lifetime(kLimits, 0);
    for (const TEvent& event : scenario.Events) {
        switch (event.Kind) {
            case TEventKind::Call:
                lifetime.ClientCalled(event.AtMs);
                break;
            case TEventKind::Add:
                lifetime.UserAdded(event.AtMs);
                break;
            case TEventKind::Release:
                lifetime.UserReleased(event.AtMs);
                break;
            case TEventKind::Step:
                EXPECT_STREQ(NameOf(lifetime.Step(event.AtMs)), NameOf(event.Expected)) << "at " << event.AtMs;
                break;
        }
    }
}

TEST(ServerLifetimeTest, EndsWhenItsPurposeIsServed) {
    const TScenario scenarios[] = {
        {"never given an instance", {Serve(999), Quit(1000), Serve(1001), Serve(1299), Terminate(1300)}},
        {"instance creation under way at the first-client limit", {Call(990), Serve(1000), Add(1010), Serve(1200)}},
        {"last object released", {Call(100), Add(100), Add(200), Release(300), Serve(300), Release(400), Quit(400)}},
        {"a lock outlives the objects", {Add(100), Add(200), Release(300), Serve(4000), Release(4100), Quit(4100)}},
        {"calls keep it alive past the idle limit", {Add(100), Call(4000), Call(8000), Serve(12999), Quit(13000)}},
        {"a silent client holding objects has died", {Add(100), Call(200), Serve(5199), Quit(5200)}},
        {"a call that hangs ends by force",
         {Add(100), Call(200), Quit(5200), Call(5300), Serve(5499), Terminate(5500)}},
        // the watchdog read its clock just before the serving thread noted a call
        {"activity noted after the time asked about", {Add(100), Call(6000), Serve(5999), Serve(10999)}},
    };
    for (const TScenario& scenario : scenarios)
        Play(scenario);
}

}  // namespace
