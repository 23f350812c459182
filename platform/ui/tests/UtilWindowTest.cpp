// Hidden windows calling a method, hooks in front of another window's procedure, and the hidden window
// that serves Synchronize while a message loop runs.
#include "platform/ui/UtilWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/rtl/Threads.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/NotifyWindow.h"

namespace {

const UINT kProbe = WM_USER + 10;

// Answers probes with wParam + lParam; fails on 0 so that error routing can be seen.
struct TProbeTarget {
    HWND Handle = nullptr;
    int Calls = 0;
    void WndProc(TMessage& m) {
        if (m.Msg != kProbe) {
            m.Result = DefWindowProcW(Handle, m.Msg, m.WParam, m.LParam);
            return;
        }
        ++Calls;
        if (m.WParam == 0) throw std::runtime_error("probe failed");
        m.Result = LRESULT(m.WParam + m.LParam);
    }
};

std::vector<std::string> gHandled;
void RecordException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        gHandled.push_back(x.what());
    }
}

class UtilWindowTest : public testing::Test {
protected:
    void SetUp() override {
        gHandled.clear();
        FPrevious = SetExceptionHandler(&RecordException);
    }
    void TearDown() override { SetExceptionHandler(FPrevious); }
    TExceptionHandler FPrevious;
};

TEST_F(UtilWindowTest, HiddenWindowCallsItsMethodUntilDeallocated) {
    TProbeTarget target;
    HWND wnd = target.Handle = AllocateHWnd(TWndMethod::Of<&TProbeTarget::WndProc>(&target));
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(SendMessageW(wnd, kProbe, 40, 2), 42);
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 2), 0);  // the failure goes to the handler, not through the system
    EXPECT_EQ(gHandled, std::vector<std::string>{"probe failed"});
    EXPECT_EQ(SendMessageW(wnd, kProbe, 1, 1), 2);
    DeallocateHWnd(wnd);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(target.Calls, 3);
}

// A plain window with a procedure of its own, to be hooked.
LRESULT CALLBACK OwnProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kProbe) return LRESULT(wParam * 10);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

HWND CreateOwnWindow() {
    static ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = OwnProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"HxHookTarget";
        return RegisterClassW(&windowClass);
    }();
    return CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Adds its digit to the probe on the way down, so the result shows the order the hooks ran in.
struct TTagHook {
    explicit TTagHook(WPARAM digit) : Digit(digit) {}
    WPARAM Digit;
    bool PassOn = true;
    std::unique_ptr<TWndHook> Hook;
    void Attach(HWND wnd) { Hook = std::make_unique<TWndHook>(wnd, TWndMethod::Of<&TTagHook::WndProc>(this)); }
    void WndProc(TMessage& m) {
        if (m.Msg == kProbe) m.WParam = m.WParam * 10 + Digit;
        if (PassOn || m.Msg != kProbe) Hook->CallPrevious(m);
    }
};

TEST_F(UtilWindowTest, HooksRunNewestFirstAndComeOffInAnyOrder) {
    HWND wnd = CreateOwnWindow();
    ASSERT_NE(wnd, nullptr);
    const LONG_PTR own = GetWindowLongPtrW(wnd, GWLP_WNDPROC);
    TTagHook one(1), two(2), three(3);
    one.Attach(wnd);
    two.Attach(wnd);
    three.Attach(wnd);
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 3210);  // 3, then 2, then 1, then the window's own "x 10"
    two.Hook.reset();
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 310);
    three.PassOn = false;
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 0);  // swallowed: the result stays unset
    three.Hook.reset();
    EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 10);
    one.Hook.reset();
    EXPECT_EQ(GetWindowLongPtrW(wnd, GWLP_WNDPROC), own);
    EXPECT_EQ(SendMessageW(wnd, kProbe, 7, 0), 70);
    DestroyWindow(wnd);
}

TEST_F(UtilWindowTest, DestroyingTheWindowDetachesItsHooks) {
    HWND wnd = CreateOwnWindow();
    TTagHook one(1), two(2);
    one.Attach(wnd);
    two.Attach(wnd);
    DestroyWindow(wnd);
    EXPECT_EQ(one.Hook->Handle(), nullptr);
    EXPECT_EQ(two.Hook->Handle(), nullptr);
    one.Hook.reset();  // nothing left to undo
    two.Hook.reset();
    HWND reused = CreateOwnWindow();  // a new window (perhaps with the same handle) starts unhooked
    EXPECT_EQ(SendMessageW(reused, kProbe, 4, 0), 40);
    DestroyWindow(reused);
    EXPECT_THROW(TWndHook(wnd, TWndMethod()), Exception);
}

// Runs a message loop until done() holds; the deadline only guards against a hang.
template <class Predicate>
bool LoopUntil(Predicate done) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    return true;
}

TEST_F(UtilWindowTest, WorkersAreServedByTheNotifyWindowWhileALoopRuns) {
    StartNotifyWindow();
    ASSERT_NE(NotifyWindow(), nullptr);
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    std::string failure;
    std::thread worker([&] {
        TThread::Synchronize(nullptr, [&] { ranOn = std::this_thread::get_id(); });
        try {
            TThread::Synchronize(nullptr, [] { throw std::runtime_error("in the UI thread"); });
        } catch (const std::exception& e) {
            failure = e.what();  // raised again in the worker
        }
        TThread::Queue(nullptr, [] { throw std::runtime_error("queued"); });
        TThread::Queue(nullptr, [&] { done = true; });
    });
    EXPECT_TRUE(LoopUntil([&] { return done.load(); }));
    worker.join();
    FinishNotifyWindow();
    EXPECT_EQ(NotifyWindow(), nullptr);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(failure, "in the UI thread");
    EXPECT_EQ(gHandled, std::vector<std::string>{"queued"});  // and the call behind it still ran
}

}  // namespace
