// CSVText.h - reading delimiter separated lines as the grid's CSV import does: the delimiter guessed from
// the first two lines, and one line cut into fields (quoted fields, doubled quotes, in-cell line breaks).
// Portable.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

// The delimiter the two lines agree on; '\0' when none of the candidates occurs.
Char DetectCSVDelimiter(const String& line1, const String& line2);
// Whether a line ends inside a quoted field (an odd count of quotes): the field goes on in the next line.
bool CSVLineEndsInQuotes(const String& line);
// The fields of one line; with no delimiter the whole line is one field.
std::vector<String> SplitCSVLine(const String& line, Char delimiter);
