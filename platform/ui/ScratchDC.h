// ScratchDC.h - a memory device context borrowed for a while: to measure on, or to hold a bitmap for a copy.
// Under Wine making and deleting one costs about 20 us, and the editors measure on one at every layout. So
// the program keeps a few spares that any thread may borrow (a memory device serves any thread, one at a
// time): a borrower finds one as it was made (its state is saved when lent and restored when given back), and
// a borrower that comes while all are lent gets a device of its own, kept as a spare when there is room. Kept
// per thread, the spares grew with the threads that ever borrowed one.
#pragma once

#include "platform/ui/Win32.h"

class TScratchDC {
public:
    TScratchDC();
    ~TScratchDC();
    TScratchDC(const TScratchDC&) = delete;
    TScratchDC& operator=(const TScratchDC&) = delete;

    // A memory device compatible with the screen; null when none could be made.
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    int FSavedState = 0;  // SaveDC's level of the state as made
};
