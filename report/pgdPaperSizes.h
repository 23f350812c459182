// pgdPaperSizes.h - the Windows paper codes with their sizes (66 entries; codes 48 and 49 are absent),
// for report pages and the printer list.
#pragma once

#include "platform/rtl/System.h"

constexpr Integer kCustomPaperSize = 256;

// A paper of the table: code and portrait size in tenths of a millimetre (the names are empty).
struct TpgdPaperInfo {
    Integer Code;
    Integer Width;
    Integer Height;
};
const TpgdPaperInfo* PaperTableBegin();
const TpgdPaperInfo* PaperTableEnd();

// The size of a paper code in millimetres; false when the table has no such code.
bool FindPaperDimensions(Integer paperSize, Extended& width, Extended& height);
