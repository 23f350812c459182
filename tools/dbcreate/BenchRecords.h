// BenchRecords.h - the saved records the page benchmarks run over, written straight into a created
// database file: times on 10-minute steps over about 30 days of May 2008, many records sharing one, as
// years of use would leave them.
#pragma once

#include "platform/rtl/System.h"

void FillBenchRecords(const String& databaseFile, int count);
