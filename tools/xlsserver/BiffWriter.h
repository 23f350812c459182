// BiffWriter.h - the .xls file of a book: the workbook stream of BIFF8 records (fonts, number formats, cell
// formats, column widths, a shared table of UTF-16 strings with superscript runs, the cells) inside a
// compound document. The sheets' content is XlsBook's.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/xlsserver/XlsBook.h"

// A width in characters as the file stores it: 1/256 of a character, with the cell's padding.
uint16_t ColumnWidthUnits(double characters);

std::vector<uint8_t> WorkbookStream(const std::vector<TXlsSheet>& sheets);
std::vector<uint8_t> XlsFileOf(const std::vector<TXlsSheet>& sheets);
