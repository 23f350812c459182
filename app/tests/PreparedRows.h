// PreparedRows.h - what a record window's report printed: its own file, since the memo's header and the
// string grid's both name their alignments haLeft, haCenter ... at namespace scope.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

class TpgdReport;

// Lets the report's timer build the pages (the test fails when it does not within 5 s); then, for every
// record row of the prepared pages, its memo texts joined by "|".
std::vector<String> PreparedRecordRows(TpgdReport* report);
