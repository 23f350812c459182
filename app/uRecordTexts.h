// uRecordTexts.h - the texts of a test record as the record windows show, export and print them: the grid's
// headers and widths, its rich-text cells, and the plain texts of a spreadsheet or report row. Drawing the
// cells and writing them anywhere is the windows' business.
#pragma once

#include <array>

#include "app/uPublic.h"
#include "app/uTableSql.h"

constexpr Integer kRecordColumns = 16;
using TRecordTexts = std::array<String, kRecordColumns>;

extern const std::array<const char*, kRecordColumns> kRecordHeaders;
extern const std::array<Integer, kRecordColumns> kRecordWidths;

// The record as the table stores it; the doubles are narrowed to single precision.
TLandingTestInfoRecord ToTestRecord(const THistoryInfoRecord& record);
// The grid cells of columns 1-15 (rich text where a unit is shown); index 0, the record number, is empty.
TRecordTexts RecordGridCells(const TLandingTestInfoRecord& record);
// The plain texts of columns 1-15: time without seconds, "30A"/"50A", "不限时间" or seconds + "S", the
// cross-section name, resistivity + "/m" for a measured channel; index 0 is empty.
TRecordTexts RecordPlainTexts(const TLandingTestInfoRecord& record);
