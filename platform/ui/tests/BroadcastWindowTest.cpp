// The shared broadcast window: a broadcast to the top-level windows reaches every listener once, in the
// order they were added, whatever order they come and go in; a listener that failed or left does not stop
// the others.
#include "platform/ui/BroadcastWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/ExceptionHook.h"

namespace {

std::string gHeard;  // "name:message;" for every message a listener took

struct TListenerProbe {
    char Name;
    UINT Only = 0;                      // the one message it records (0: the broadcasts below)
    TListenerProbe* Removes = nullptr;  // a listener it removes on hearing WM_SYSCOLORCHANGE
    bool Throws = false;
    void Hear(TMessage& message) {
        const bool broadcast = message.Msg == WM_SETTINGCHANGE || message.Msg == WM_SYSCOLORCHANGE ||
                               message.Msg == WM_THEMECHANGED || message.Msg == WM_TIMECHANGE;
        if (Only ? message.Msg != Only : !broadcast) return;
        gHeard += std::string(1, Name) + ":" + std::to_string(message.Msg) + ";";
        if (Removes && message.Msg == WM_SYSCOLORCHANGE) RemoveBroadcastListener(Removes->Method());
        if (Throws) throw std::runtime_error("listener failed");
    }
    TWndMethod Method() { return TWndMethod::Of<&TListenerProbe::Hear>(this); }
};

BOOL CALLBACK SendToWindow(HWND window, LPARAM message) {
    SendMessageW(window, static_cast<UINT>(message), 0, message == WM_SETTINGCHANGE ? LPARAM(L"intl") : 0);
    return TRUE;
}

// What the system does with a broadcast, kept to this thread's top-level windows so that other programs
// on the desktop hear nothing of the test.
void Broadcast(UINT message) { EnumThreadWindows(GetCurrentThreadId(), &SendToWindow, LPARAM(message)); }

std::string Heard(const std::string& names, UINT message) {
    std::string expected;
    for (char name : names)
        expected += std::string(1, name) + ":" + std::to_string(message) + ";";
    return expected;
}

std::vector<std::string> gFailures;
void RecordFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        gFailures.push_back(e.what());
    }
}

class BroadcastWindowTest : public testing::Test {
protected:
    void SetUp() override {
        gHeard.clear();
        gFailures.clear();
        FPrevious = SetExceptionHandler(&RecordFailure);
        ASSERT_EQ(BroadcastWindow(), nullptr) << "a listener left over from an earlier test";
    }
    void TearDown() override { SetExceptionHandler(FPrevious); }
    TExceptionHandler FPrevious = nullptr;
};

TEST_F(BroadcastWindowTest, EveryBroadcastReachesEachListenerOnceInTheOrderAdded) {
    TListenerProbe a{'a'}, b{'b'}, c{'c'};
    for (TListenerProbe* probe : {&a, &b, &c})
        AddBroadcastListener(probe->Method());
    HWND window = BroadcastWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow()) << "top-level, or broadcasts miss it";
    for (UINT message : {WM_SETTINGCHANGE, WM_SYSCOLORCHANGE, WM_THEMECHANGED, WM_TIMECHANGE}) {
        gHeard.clear();
        Broadcast(message);
        EXPECT_EQ(gHeard, Heard("abc", message)) << message;
    }
    for (TListenerProbe* probe : {&a, &b, &c})
        RemoveBroadcastListener(probe->Method());
    EXPECT_EQ(BroadcastWindow(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(BroadcastWindowTest, ListenersComeAndGoInAnyOrderAndTheWindowGoesWithTheLast) {
    struct TCase {
        const char* Adds;     // names in the order added
        const char* Removes;  // then removed in this order, one at a time
    };
    const TCase cases[] = {{"abc", "abc"}, {"abc", "cba"}, {"abc", "bac"}, {"cab", "acb"}, {"ba", "ab"}};
    for (const TCase& c : cases) {
        TListenerProbe probes[] = {{'a'}, {'b'}, {'c'}};
        auto probe = [&probes](char name) { return &probes[name - 'a']; };
        for (const char* name = c.Adds; *name; ++name)
            AddBroadcastListener(probe(*name)->Method());
        std::string left = c.Adds;
        for (const char* name = c.Removes; *name; ++name) {
            RemoveBroadcastListener(probe(*name)->Method());
            left.erase(left.find(*name), 1);
            gHeard.clear();
            Broadcast(WM_SYSCOLORCHANGE);
            EXPECT_EQ(gHeard, Heard(left, WM_SYSCOLORCHANGE)) << c.Adds << " less " << *name;
            EXPECT_EQ(BroadcastWindow() != nullptr, !left.empty()) << c.Adds << " less " << *name;
        }
    }
}

TEST_F(BroadcastWindowTest, AListenerRemovedOrFailingDuringAMessageLeavesTheOthersTheirTurn) {
    TListenerProbe a{'a'}, b{'b'}, c{'c'};
    a.Removes = &b;
    c.Throws = true;
    TListenerProbe d{'d'};
    for (TListenerProbe* probe : {&a, &b, &c, &d})
        AddBroadcastListener(probe->Method());
    Broadcast(WM_SYSCOLORCHANGE);
    EXPECT_EQ(gHeard, Heard("acd", WM_SYSCOLORCHANGE)) << "b was removed by a before its turn";
    EXPECT_EQ(gFailures, std::vector<std::string>{"listener failed"});
    gHeard.clear();
    Broadcast(WM_TIMECHANGE);
    EXPECT_EQ(gHeard, Heard("acd", WM_TIMECHANGE));
    for (TListenerProbe* probe : {&a, &c, &d})
        RemoveBroadcastListener(probe->Method());
    EXPECT_EQ(BroadcastWindow(), nullptr);
}

TEST_F(BroadcastWindowTest, TheWindowMadeForTheFirstListenerServesAMessagePostedAtOnce) {
    const UINT kPosted = WM_APP + 20;
    TListenerProbe a{'a', kPosted};
    AddBroadcastListener(a.Method());
    ASSERT_TRUE(PostMessageW(BroadcastWindow(), kPosted, 0, 0));
    MSG message;
    while (PeekMessageW(&message, BroadcastWindow(), 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(gHeard, Heard("a", kPosted));
    RemoveBroadcastListener(a.Method());
}

}  // namespace
