// vnProcessor.h - the processor probes the pixel routines choose by: CPUID, the signature and feature
// bits of its function 1, MMX, and leaving the MMX state (EMMS). The probes run once, at the start of
// the effects unit. Portable (x86 and x86-64; elsewhere every probe answers no).
#pragma once

#include "platform/rtl/System.h"

// The ID flag of the flags register can be toggled (always so in 64-bit mode).
bool CpuIdAvailable();
// EAX and EDX of CPUID function 1; 0 without CPUID.
Cardinal CpuSignature();
Cardinal CpuFeatures();
// Family (bits 8 to 11 of the signature) 5 or above and feature bit 23.
bool HasMMX();
// EMMS when the processor has MMX, so floating point works after MMX code; nothing otherwise.
void EndMMX();
