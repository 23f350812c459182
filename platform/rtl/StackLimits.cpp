// StackLimits.cpp - the stack's reservation as the system reports it: the allocation a stack address
// belongs to on Windows, the thread's attributes elsewhere.
#include "platform/rtl/StackLimits.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

const char* QueryStackFloor() {
#ifdef _WIN32
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(__builtin_frame_address(0), &info, sizeof info) == 0) return nullptr;
    return static_cast<const char*>(info.AllocationBase);
#else
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return nullptr;
    void* low = nullptr;
    size_t size = 0;
    const int status = pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    return status == 0 ? static_cast<const char*>(low) : nullptr;
#endif
}

}  // namespace

const char* ThreadStackFloor() {
    thread_local const char* const floor = QueryStackFloor();
    return floor;
}
