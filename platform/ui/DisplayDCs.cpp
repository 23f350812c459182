// DisplayDCs.cpp - the screen's device contexts made ahead of the windows that borrow them.
#include "platform/ui/DisplayDCs.h"

#include <array>

#include "platform/ui/Win32.h"

namespace {

constexpr size_t kCachedContexts = 64;  // what Wine's window manager keeps for windows to borrow

}  // namespace

void FillDisplayDCCache() {
    std::array<HDC, kCachedContexts> borrowed{};
    for (HDC& dc : borrowed)
        dc = GetDC(nullptr);
    for (HDC dc : borrowed)
        if (dc) ReleaseDC(nullptr, dc);
}
