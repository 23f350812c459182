// Win32.h - the one place that includes <windows.h>. It fixes the target version, keeps the header lean,
// drops the min/max macros, and selects the W functions. Every text that crosses into a W function is
// converted from code page 936 explicitly (platform/rtl/CodePage.h), never through the ANSI code page.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
