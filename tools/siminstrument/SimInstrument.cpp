// SimInstrument.cpp - the command handling, the test stream and the fault script. Unknown bytes are
// ignored; a command is served once all its bytes have arrived.
#include "tools/siminstrument/SimInstrument.h"

#include <algorithm>
#include <string>
#include <thread>

namespace {

constexpr Byte kWrongByte = 0xEE;
constexpr Byte kGarbage[] = {0x00, 0x55, 0xFA, 0x83, 0x13, 0xFC};

size_t CommandSize(Byte head) {
    switch (head) {
        case kCmdHandshake:
        case kCmdSettings:
        case kCmdRecordCount:
        case kCmdClear:
        case kCmdStop:
            return 1;
        case kCmdStoredRecord:
            return 2;
        case kCmdStartTest:
            return kStartTestSize;
        default:
            return 0;
    }
}

}  // namespace

SimInstrument::SimInstrument(const SimOptions& options, std::vector<TStoredRecordData> records, PtyPort& port)
    : options_(options), records_(std::move(records)), port_(port), settings_(options.settings) {}

void SimInstrument::Run(const volatile std::sig_atomic_t& stop) {
    while (!stop) {
        TBuffer bytes = port_.Read(PollTimeoutMs());
        input_.insert(input_.end(), bytes.begin(), bytes.end());
        ServeInput();
        if (testRunning_ && Clock::now() >= nextFrame_) SendNextFrame();
    }
}

int SimInstrument::PollTimeoutMs() const {
    constexpr int kIdleMs = 100;  // keeps the stop flag checked
    if (!testRunning_) return kIdleMs;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame_ - Clock::now()).count();
    return int(std::clamp<long long>(wait, 0, kIdleMs));
}

void SimInstrument::ServeInput() {
    while (!input_.empty()) {
        size_t size = CommandSize(input_[0]);
        if (size == 0) {
            port_.Note("ignored byte");
            input_.erase(input_.begin());
            continue;
        }
        if (input_.size() < size) return;
        TBuffer command(input_.begin(), input_.begin() + size);
        input_.erase(input_.begin(), input_.begin() + size);
        Serve(command);
    }
}

// The fault script plays anew for each session of the client, so a program that opens the port again (or a
// test run again) meets the same faults.
void SimInstrument::Serve(const TBuffer& command) {
    if (session_ != port_.Sessions()) {
        session_ = port_.Sessions();
        requestNumber_ = 0;
        dead_ = false;
    }
    ++requestNumber_;
    if (dead_ || (options_.silentFrom && requestNumber_ >= options_.silentFrom)) {
        port_.Note("request " + std::to_string(requestNumber_) + " not answered");
        return;
    }
    replyWrong_ = requestNumber_ == options_.wrongFirstByteAt;
    switch (command[0]) {
        case kCmdHandshake:
            Reply(HandshakeReply(options_.variant));
            break;
        case kCmdSettings:
            Reply(SettingsReply(settings_));
            break;
        case kCmdRecordCount:
            Reply(RecordCountReply(Byte(std::min<size_t>(records_.size(), 255))));
            break;
        case kCmdStoredRecord:
            if (command[1] < records_.size())
                Reply(StoredRecordFrame(records_[command[1]]));
            else
                port_.Note("no stored record " + std::to_string(command[1]));
            break;
        case kCmdClear:
            records_.clear();
            break;
        case kCmdStartTest:
            StartTest(command);
            break;
        case kCmdStop:
            testRunning_ = false;
            Reply(StopReply());
            break;
    }
}

// The instrument takes the test's step, lengths, channels and cross-section as its settings.
void SimInstrument::StartTest(const TBuffer& command) {
    test_ = DecodeStartTest(command);
    settings_.CurrentStep = test_.Step;
    settings_.Lengths = test_.Lengths;
    settings_.ChannelMask = test_.ChannelMask;
    settings_.AreaIndex = test_.AreaIndex;
    testRunning_ = true;
    framesSent_ = 0;
    nextFrame_ = Clock::now() + std::chrono::milliseconds(options_.framePeriodMs);
}

void SimInstrument::SendNextFrame() {
    if (options_.hangUpAfterFrames && framesSent_ == options_.hangUpAfterFrames) {
        testRunning_ = false;
        port_.HangUp();
        return;
    }
    TTestFrameData frame = MeasureFrame();
    if (framesSent_ == options_.runningFrames) {
        frame.Status = options_.finishStatus;
        testRunning_ = false;
    }
    if (options_.garbageBytes) {
        TBuffer garbage;
        for (int i = 0; i < options_.garbageBytes; ++i)
            garbage.push_back(kGarbage[i % std::size(kGarbage)]);
        port_.Write(garbage);
    }
    Reply(TestFrameBytes(frame));
    if (!testRunning_) port_.Note("test stream ended");
    ++framesSent_;
    nextFrame_ += std::chrono::milliseconds(options_.framePeriodMs);
    if (options_.disconnectAfterFrames && framesSent_ == options_.disconnectAfterFrames) {
        port_.Note("line dead");
        dead_ = true;
        testRunning_ = false;
    }
}

// A steady reading per checked channel: a resistivity that grows a little with the channel, times its length.
TTestFrameData SimInstrument::MeasureFrame() const {
    TTestFrameData frame;
    for (int c = 0; c < 4; ++c) {
        if (test_.ChannelMask & (1 << c)) frame.Resistance[c] = Single((0.0015 + 0.0001 * c) * test_.Lengths[c]);
    }
    frame.ElapsedSeconds = (framesSent_ + 1) * options_.framePeriodMs / 1000;
    return frame;
}

void SimInstrument::Reply(TBuffer bytes) {
    if (replyWrong_) bytes[0] = kWrongByte;
    replyWrong_ = false;
    if (!options_.splitSize) return port_.Write(bytes);
    for (size_t at = 0; at < bytes.size(); at += options_.splitSize) {
        if (at) std::this_thread::sleep_for(std::chrono::milliseconds(options_.splitPauseMs));
        port_.Write(TBuffer(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + options_.splitSize)));
    }
}
