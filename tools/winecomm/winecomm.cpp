// winecomm.cpp - a test-only preload library for Wine (LD_PRELOAD): on pseudo-terminals it answers the
// modem-line ioctls that a real serial port has and a pty lacks, so that Wine's serial driver can wait on
// the full comm event mask. Every other file descriptor and request goes to the C library untouched.
#include <dlfcn.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

using IoctlFunction = int (*)(int, unsigned long, ...);

// Unix98 pty slaves use the character majors 136 to 143.
bool IsPtySlave(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    unsigned major = ::major(info.st_rdev);
    return major >= 136 && major <= 143;
}

// A line with the instrument attached and powered: clear to send, data set ready, carrier present.
int AnswerModemRequest(unsigned long request, void* argument) {
    switch (request) {
        case TIOCMGET:
            *static_cast<int*>(argument) = TIOCM_CTS | TIOCM_DSR | TIOCM_CD | TIOCM_DTR | TIOCM_RTS;
            return 0;
        case TIOCGICOUNT:
            std::memset(argument, 0, sizeof(serial_icounter_struct));
            return 0;
        case TIOCMSET:
        case TIOCMBIS:
        case TIOCMBIC:
            return 0;
        default:
            return -1;
    }
}

bool IsModemRequest(unsigned long request) {
    return request == TIOCMGET || request == TIOCGICOUNT || request == TIOCMSET || request == TIOCMBIS ||
           request == TIOCMBIC;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ioctl(int fd, unsigned long request, ...) {
    static const IoctlFunction real = reinterpret_cast<IoctlFunction>(dlsym(RTLD_NEXT, "ioctl"));
    va_list list;
    va_start(list, request);
    void* argument = va_arg(list, void*);
    va_end(list);
    int saved = errno;
    int result = real(fd, request, argument);
    if (result == 0 || !IsModemRequest(request) || !argument || !IsPtySlave(fd)) return result;
    errno = saved;
    return AnswerModemRequest(request, argument);
}
