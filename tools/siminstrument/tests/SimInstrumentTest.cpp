// The simulated instrument seen from a client: the program's own protocol object reads its replies.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/uInstrumentFrames.h"
#include "app/uLandingResistance.h"
#include "tools/siminstrument/PtyPort.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long anything expected may take before the test fails; nothing waits this long unless it fails.
constexpr int kPatienceMs = 20000;

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class SimRun {
public:
    explicit SimRun(std::vector<std::string> args) {
        dir_ =
            fs::temp_directory_path() / ("siminstrument-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
        fs::create_directories(dir_);
        args.insert(args.begin(), {HX_SIMINSTRUMENT, "--link", Link(), "--log", LogPath(), "--frame-period", "100"});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, HX_SIMINSTRUMENT, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (pid_ && !fs::is_symlink(Link()) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Open();
    }
    ~SimRun() {
        if (fd_ >= 0) close(fd_);
        if (pid_) kill(pid_, SIGTERM), waitpid(pid_, nullptr, 0);
        fs::remove_all(dir_);
    }

    // The program opens the port for each command and closes it afterwards.
    void Open() {
        if (fd_ >= 0) close(fd_);
        fd_ = open(Link().c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(fd_, &raw);
        cfmakeraw(&raw);
        tcsetattr(fd_, TCSANOW, &raw);
    }
    void Close() {
        close(fd_);
        fd_ = -1;
    }
    // A new session: the simulator has seen the port closed before it is opened again.
    void Reopen() {
        const size_t closes = Occurrences(Log(), "client closed the port");
        Close();
        EXPECT_TRUE(Logged("client closed the port", closes + 1));
        Open();
    }

    bool Ready() const { return pid_ && fd_ >= 0; }
    // The line was pulled out from under the open port.
    bool HungUp() const {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
    }
    std::string Link() const { return (dir_ / "ttySIM").string(); }
    std::string LogPath() const { return (dir_ / "sim.log").string(); }
    fs::path Dir() const { return dir_; }
    std::string Log() const {
        std::ifstream in(LogPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Waits until the simulator has logged text count times: it logs what it does as it does it.
    bool Logged(const std::string& text, size_t count = 1) const {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (Occurrences(Log(), text) < count) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    void Send(const TBuffer& bytes) { ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // The program's request pattern: clear, expect, write, then feed deliveries until the status settles.
    Byte Request(Byte kind, const TBuffer& command, int timeoutMs = kPatienceMs) {
        protocol.ClearBuffer();
        protocol.Expect(kind);
        if (!command.empty()) Send(command);
        return Await(timeoutMs);
    }
    // A request the simulator does not answer: it logs so, and then nothing has come.
    Byte Unanswered(Byte kind, const TBuffer& command, const std::string& note) {
        const size_t before = Occurrences(Log(), note);
        protocol.ClearBuffer();
        protocol.Expect(kind);
        Send(command);
        EXPECT_TRUE(Logged(note, before + 1)) << note;
        return Drain();
    }
    // Feeds what has arrived, without waiting for more.
    Byte Drain() {
        for (pollfd p{fd_, POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN);) {
            TBuffer bytes(256);
            const ssize_t n = read(fd_, bytes.data(), bytes.size());
            if (n <= 0) break;
            bytes.resize(size_t(n));
            protocol.AddReceived(bytes);
        }
        return protocol.Status;
    }
    Byte Await(int timeoutMs = kPatienceMs) {
        deliveries = 0;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (protocol.Status == rsWaiting && Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (poll(&p, 1, int(std::max<long long>(left, 0))) <= 0) continue;
            TBuffer bytes(deliverySize);
            ssize_t n = read(fd_, bytes.data(), bytes.size());
            bytes.resize(n > 0 ? size_t(n) : 0);
            if (!bytes.empty()) ++deliveries;
            protocol.AddReceived(bytes);
        }
        return protocol.Status;
    }

    TLandingResistance protocol;
    int deliveries = 0;
    size_t deliverySize = 256;  // the most Await reads at once

private:
    static inline int count_ = 0;
    fs::path dir_;
    pid_t pid_ = 0;
    int fd_ = -1;
};

TTestParameters Parameters(Byte mask) {
    TTestParameters p;
    p.TestTime = 30;
    p.Lengths = {10, 20, 30, 40};
    p.ChannelMask = mask;
    p.AreaIndex = 4;
    return p;
}

TEST(SimInstrumentTest, HandshakeSettingsCountAndStoredRecord) {
    const fs::path records = fs::temp_directory_path() / ("sim-records-" + std::to_string(getpid()));
    std::ofstream(records) << "# two records\n"
                              "08-05-13 14:25 HX3720 Li Room12 30 1 5 15 0.25 0.5 0.75 1 10 20 30 40\n"
                              "09-12-01 08:05 D2 - - 170 0 0 1 0.001 0 0 0 12.5 0 0 0\n";
    SimRun sim({"--records", records.string(), "--variant", "2", "--step-choice", "0"});
    ASSERT_TRUE(sim.Ready());
    EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsComplete);
    EXPECT_EQ(sim.protocol.VariantCode.size(), 4u);
    ASSERT_EQ(sim.Request(rkSettings, SettingsCommand()), rsComplete);
    EXPECT_EQ(sim.protocol.StepChoice, 0);
    EXPECT_EQ(sim.protocol.ChannelMask, 0x0F);
    ASSERT_EQ(sim.Request(rkRecordCount, RecordCountCommand()), rsComplete);
    EXPECT_EQ(sim.protocol.StoredCount, 2);

    const auto start = Clock::now();
    ASSERT_EQ(sim.Request(rkStoredRecord, StoredRecordCommand(1)), rsComplete);
    // 67 bytes at 960 bytes per second cannot arrive sooner.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(65));
    const TRecvF1& record = *sim.protocol.StoredRecord;
    EXPECT_EQ(record.TimeText, "09-12-01 08:05");
    EXPECT_EQ(record.DeviceNo, "D2");
    EXPECT_EQ(record.Tester, "");
    EXPECT_EQ(record.LoadTime, 170);
    EXPECT_EQ(record.Length[0], 12.5);

    EXPECT_EQ(sim.Unanswered(rkStoredRecord, StoredRecordCommand(2), "no stored record 2"), rsWaiting);
    sim.Request(rkClear, ClearCommand(), 0);
    ASSERT_EQ(sim.Request(rkRecordCount, RecordCountCommand()), rsComplete);
    EXPECT_EQ(sim.protocol.StoredCount, 0);
    const std::string log = sim.Log();
    for (const char* line : {" RX F8\n", " RX F3\n", " RX F1 01\n", " RX F2", " TX F0 02\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(log.find(line), std::string::npos);
    }
    fs::remove(records);
}

TEST(SimInstrumentTest, TestStreamAndStop) {
    SimRun sim({"--running-frames", "2"});
    ASSERT_TRUE(sim.Ready());
    // One frame per delivery: a reader that falls behind would find two frames and see only the last.
    sim.deliverySize = TRecvFA::FrameSize;
    sim.protocol.TestFrame->Clear();
    std::vector<Integer> statuses;
    Byte status = sim.Request(rkTestFrames, StartTestCommand(Parameters(0x05)));
    while (status == rsComplete) {
        statuses.push_back(sim.protocol.TestFrame->TestStatus);
        if (statuses.back() != tsRunning) break;
        sim.protocol.Expect(rkTestFrames);
        status = sim.Await();
    }
    EXPECT_EQ(statuses, (std::vector<Integer>{tsRunning, tsRunning, tsFinished}));
    const TRecvFA& frame = *sim.protocol.TestFrame;
    EXPECT_GT(frame.Resistance[0], 0);
    EXPECT_EQ(frame.Resistance[1], -1);
    EXPECT_GT(frame.Resistance[2], frame.Resistance[0]);

    ASSERT_EQ(sim.Request(rkTestFrames, StartTestCommand(Parameters(0x01))), rsComplete);
    EXPECT_EQ(sim.Request(rkStop, StopCommand()), rsComplete);
    // Frames and replies leave in order, so a frame after the stop's reply would already be here.
    sim.protocol.Expect(rkTestFrames);
    EXPECT_EQ(sim.Drain(), rsWaiting);
    EXPECT_NE(sim.Log().find(" RX F4 1E 00 41 20 00 00"), std::string::npos);
}

// What is unread at the close or sent while the port is closed is lost, so a later request meets no stale frames.
TEST(SimInstrumentTest, PortClosedDuringATestDropsTheStream) {
    SimRun sim({"--running-frames", "3"});
    ASSERT_TRUE(sim.Ready());
    ASSERT_EQ(sim.Request(rkTestFrames, StartTestCommand(Parameters(0x0F))), rsComplete);
    ASSERT_TRUE(sim.Logged(" TX FA", 2));  // the second frame waits unread
    sim.Close();
    ASSERT_TRUE(sim.Logged("client closed the port"));
    ASSERT_TRUE(sim.Logged("test stream ended"));  // the last two went out meanwhile
    sim.Open();
    EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsComplete);
}

TEST(SimInstrumentTest, ScriptedFaults) {
    {
        SCOPED_TRACE("silence from the second request");
        SimRun sim({"--silent-from", "2"});
        ASSERT_TRUE(sim.Ready());
        EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsComplete);
        EXPECT_EQ(sim.Unanswered(rkSettings, SettingsCommand(), "request 2 not answered"), rsWaiting);
        sim.Reopen();
        EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsComplete) << "a new session counts anew";
    }
    {
        SCOPED_TRACE("wrong first byte");
        SimRun sim({"--wrong-first-byte", "1"});
        ASSERT_TRUE(sim.Ready());
        EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsWrongReply);
        EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsComplete);
        sim.Reopen();
        EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsWrongReply) << "a new session meets it again";
    }
    {
        SCOPED_TRACE("split replies");
        SimRun sim({"--split", "4"});
        ASSERT_TRUE(sim.Ready());
        EXPECT_EQ(sim.Request(rkSettings, SettingsCommand()), rsComplete);
        EXPECT_GE(sim.deliveries, 6);
        EXPECT_EQ(sim.protocol.AreaIndex, 2);
    }
    {
        SCOPED_TRACE("garbage before frames, then a disconnect");
        SimRun sim({"--garbage", "3", "--disconnect-after", "2", "--running-frames", "5"});
        ASSERT_TRUE(sim.Ready());
        EXPECT_EQ(sim.Request(rkTestFrames, StartTestCommand(Parameters(0x0F))), rsComplete);
        sim.protocol.Expect(rkTestFrames);
        EXPECT_EQ(sim.Await(), rsComplete);
        EXPECT_EQ(sim.protocol.TestFrame->TestStatus, tsRunning);
        ASSERT_TRUE(sim.Logged("line dead"));
        sim.protocol.Expect(rkTestFrames);
        EXPECT_EQ(sim.Drain(), rsWaiting);
        EXPECT_EQ(sim.Unanswered(rkStop, StopCommand(), "request 2 not answered"), rsWaiting);
        sim.Reopen();
        EXPECT_EQ(sim.Request(rkStop, StopCommand()), rsComplete) << "the line lives again in a new session";
    }
    {
        SCOPED_TRACE("the line pulled out after a frame");
        SimRun sim({"--hang-up-after", "1", "--running-frames", "5"});
        ASSERT_TRUE(sim.Ready());
        EXPECT_EQ(sim.Request(rkTestFrames, StartTestCommand(Parameters(0x0F))), rsComplete);
        ASSERT_TRUE(sim.Logged("line pulled out"));
        EXPECT_TRUE(sim.HungUp());
        ASSERT_TRUE(sim.Logged("linked at", 2));
        sim.Open();
        EXPECT_FALSE(sim.HungUp());
        EXPECT_EQ(sim.Request(rkHandshake, HandshakeCommand()), rsComplete) << "a new line is linked in its place";
    }
}

// The byte schedule of the line: a sender that wakes late must not push the rest of a reply back.
TEST(SimInstrumentTest, PacingKeepsItsScheduleAfterALateWakeUp) {
    using std::chrono::milliseconds;
    LinePacer pacer(milliseconds(1));
    const Clock::time_point t0 = Clock::now();
    pacer.Start(t0);
    EXPECT_EQ(pacer.Take(), t0);
    EXPECT_EQ(pacer.Take(), t0 + milliseconds(1)) << "due a byte time after the first, whenever that left";
    pacer.Start(t0 + milliseconds(1));
    EXPECT_EQ(pacer.Take(), t0 + milliseconds(2)) << "a burst queues behind the bytes on the line";
    pacer.Start(t0 + milliseconds(10));
    EXPECT_EQ(pacer.Take(), t0 + milliseconds(10)) << "an idle line sends at once";
}

}  // namespace
