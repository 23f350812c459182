// PtyPort.cpp - pseudo-terminal setup, the link, paced writes and the byte log.
#include "tools/siminstrument/PtyPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

}  // namespace

PtyPort::PtyPort(const std::string& linkPath, int baud, const std::string& logPath)
    : linkPath_(linkPath), pacer_(std::chrono::nanoseconds(10'000'000'000LL / baud)) {
    if (!logPath.empty() && !(log_ = std::fopen(logPath.c_str(), "w"))) Fail("cannot write " + logPath);
    OpenLine();
}

void PtyPort::OpenLine() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("cannot create a pseudo-terminal");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slavePath_ = ptsname(master_);
    // A raw line: no echo of the client's commands, no translation of bytes such as 0x0D or 0x11. The
    // setting outlives this open; the slave is closed again so that a hang-up on the master tells when no
    // client has the port open.
    int slave = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) Fail("cannot open " + slavePath_);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    close(slave);
    unlink(linkPath_.c_str());
    if (symlink(slavePath_.c_str(), linkPath_.c_str()) != 0) Fail("cannot link " + linkPath_);
    Note("line " + slavePath_ + " linked at " + linkPath_);
}

void PtyPort::HangUp() {
    close(master_);
    Note("line pulled out");
    clientPresent_ = false;
    OpenLine();
}

PtyPort::~PtyPort() {
    unlink(linkPath_.c_str());
    if (log_) std::fclose(log_);
    close(master_);
}

TBuffer PtyPort::Read(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return {};
    NoteClient(!(fd.revents & POLLHUP));
    if (!(fd.revents & POLLIN)) {
        // No client: the master reports a hang-up at once, so wait here instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 10)));
        return {};
    }
    TBuffer bytes(4096);
    ssize_t n = read(master_, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? size_t(n) : 0);
    Log("RX", bytes);
    return bytes;
}

void PtyPort::NoteClient(bool present) {
    if (present == clientPresent_) return;
    clientPresent_ = present;
    if (present) ++sessions_;
    if (!present) DropUnread();
    Note(present ? "client opened the port" : "client closed the port");
}

// What is sent while no client has the port open is lost, as on a real port; a pty would keep it for the
// next client, which would then meet stale frames. So is the rest of a reply the client's close cut short,
// also when the client opens the port again before its last byte was due.
void PtyPort::Write(const TBuffer& bytes) {
    if (bytes.empty()) return;
    Log("TX", bytes);
    pacer_.Start(std::chrono::steady_clock::now());
    const int session = sessions_;
    for (Byte b : bytes) {
        std::this_thread::sleep_until(pacer_.Take());
        if (!ClientPresent() || sessions_ != session) continue;
        // A full line (a client that does not read) drops the byte, as a cable into nothing would.
        if (write(master_, &b, 1) != 1 && errno != EAGAIN) Fail("write to the line");
    }
}

// Bytes the client left unread go with it; only the slave side can drop its input queue.
void PtyPort::DropUnread() {
    int slave = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    tcflush(slave, TCIFLUSH);
    close(slave);
}

bool PtyPort::ClientPresent() {
    pollfd fd{master_, 0, 0};
    poll(&fd, 1, 0);
    NoteClient(!(fd.revents & POLLHUP));
    return clientPresent_;
}

void PtyPort::Note(const std::string& text) {
    if (!log_) return;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(log_, "%.6f -- %s\n", seconds, text.c_str());
    std::fflush(log_);
}

void PtyPort::Log(const char* direction, const TBuffer& bytes) {
    if (!log_ || bytes.empty()) return;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(log_, "%.6f %s", seconds, direction);
    for (Byte b : bytes)
        std::fprintf(log_, " %02X", b);
    std::fputc('\n', log_);
    std::fflush(log_);
}
