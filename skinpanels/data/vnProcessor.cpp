// vnProcessor.cpp - CPUID through the compiler's intrinsics.
#include "skinpanels/data/vnProcessor.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define HX_VN_X86 1
#endif

namespace {

#if HX_VN_X86
bool Function1(Cardinal& signature, Cardinal& features) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    signature = eax;
    features = edx;
    return true;
}
#else
bool Function1(Cardinal&, Cardinal&) { return false; }
#endif

}  // namespace

bool CpuIdAvailable() {
#if HX_VN_X86
    // __get_cpuid_max tests the ID flag itself on 32-bit processors.
    return __get_cpuid_max(0, nullptr) != 0;
#else
    return false;
#endif
}

Cardinal CpuSignature() {
    Cardinal signature = 0, features = 0;
    return Function1(signature, features) ? signature : 0;
}

Cardinal CpuFeatures() {
    Cardinal signature = 0, features = 0;
    return Function1(signature, features) ? features : 0;
}

bool HasMMX() {
    Cardinal signature = 0, features = 0;
    if (!CpuIdAvailable() || !Function1(signature, features)) return false;
    const Cardinal family = (signature >> 8) & 0xF;
    return family >= 5 && (features & (1u << 23)) != 0;
}

void EndMMX() {
#if HX_VN_X86
    static const bool mmx = HasMMX();
    if (mmx) __asm__ volatile("emms");
#endif
}
