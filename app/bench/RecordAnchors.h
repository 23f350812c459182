// RecordAnchors.h - the anchors of the record windows' benchmark: the least work that shows the same
// record texts, each run in a fresh process as the program's own figures are. The query window's: SQLite
// straight (the whole result held, or one page by LIMIT/OFFSET) and a bare window that paints the cells'
// plain texts with DrawText. The export's: the same workbook written through the fewest automation calls the
// spreadsheet server takes.
#pragma once

#include <string>

#include "app/uTableSql.h"

// The filter every figure queries by: the whole date range of the saved records.
const TLandingTestFilter kBenchFilter{"2008-05-01", "2008-06-30"};

// The rows' own bytes in the database file: 8 a number, a text's length.
double RecordBytes(const std::string& databaseFile);

// Reports two figures to the parent: the whole result of the filter and its first page of pageSize rows,
// from a posted message to the bare window painted; then page number page, from the Enter key to painted.
int RunQueryAnchor(const std::string& databaseFile, int page, int pageSize);

// Reports one figure: the workbook of the filter's records written to file, from the automation object's
// creation to its release.
int RunExportAnchor(const std::string& databaseFile, const std::wstring& file);
