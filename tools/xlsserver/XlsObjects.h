// XlsObjects.h - the server's object model as automation clients reach it: the application with its
// workbooks, a workbook's sheet, ranges of cells (a cell, a column, the whole sheet, a block), characters of
// a cell and their font. Only the members the tester's export calls exist, and a block's values written in
// one call, as the export benchmark's anchor writes them. The class factory and registration are
// XlsServer's; the cells themselves are XlsBook's and the file BiffWriter's.
#pragma once

#include "platform/ui/ComPtr.h"
#include "platform/ui/Win32.h"

// A new application object, as one start of the spreadsheet application: no workbook open yet.
TComPtr<IDispatch> NewXlsApplication();
