// CSVText.h - reading delimiter separated lines as the grid's CSV import does: the file's lines, the
// delimiter guessed from the first two lines, and one line cut into fields (quoted fields, doubled quotes,
// in-cell line breaks). Portable.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

class TStrings;

// The lines of a CSV file's bytes: a leading UTF-8 byte-order mark is dropped (the first field may then
// open with its quote), and so are empty lines after the last one with text, which make no rows; a file of
// nothing but line breaks keeps one empty line.
void SetCSVText(TStrings* lines, String text);
// The delimiter the two lines agree on; '\0' when none of the candidates occurs.
Char DetectCSVDelimiter(const String& line1, const String& line2);
// Whether the record is inside a quoted field at the end of the line, given whether it was at the line's
// start: the field then goes on in the next line. A quote opens a quoted field only as the field's first
// character; inside one a doubled quote stands for a quote and a single one closes it.
bool CSVFieldOpenAfter(const String& line, Char delimiter, bool openBefore);
// The fields of one line; with no delimiter the whole line is one field.
std::vector<String> SplitCSVLine(const String& line, Char delimiter);
