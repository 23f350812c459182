// RecordSet.h - the stored records the simulated instrument holds: read from a small text file or generated.
#pragma once

#include <string>
#include <vector>

#include "app/uInstrumentFrames.h"

// One record per line: YY-MM-DD HH:MM DEVICE TESTER PLACE LOADTIME STEP AREA MASK RA RB RC RD LA LB LC LD.
// '-' stands for an empty text; '#' starts a comment. Throws std::runtime_error naming the bad line.
std::vector<TStoredRecordData> LoadRecords(const std::string& path);
std::vector<TStoredRecordData> GenerateRecords(int count);
