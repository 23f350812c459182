// BenchRecords.h - the saved records the page benchmarks run over, written straight into a created
// database file: times on 10-minute steps over about 30 days of May 2008, many records sharing one, as
// years of use would leave them, and values that vary from record to record (devices, places, testers,
// steps, load times, cross-sections, channels, resistivities over seven decades, lengths).
#pragma once

#include "platform/rtl/System.h"

void FillBenchRecords(const String& databaseFile, int count);
