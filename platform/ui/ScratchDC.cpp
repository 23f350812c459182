// ScratchDC.cpp - the thread's spare memory device, lent with its state saved.
#include "platform/ui/ScratchDC.h"

#include <utility>

#include "platform/ui/ThreadState.h"

namespace {

struct TSpareDC {
    HDC DC = nullptr;
    ~TSpareDC() {
        if (DC) DeleteDC(DC);
    }
};

}  // namespace

TScratchDC::TScratchDC() : FDC(std::exchange(ThreadState<TSpareDC>().DC, nullptr)) {
    if (!FDC) FDC = CreateCompatibleDC(nullptr);
    if (FDC) FSavedState = SaveDC(FDC);
}

TScratchDC::~TScratchDC() {
    if (!FDC) return;
    // A device whose state cannot be put back as made is not lent again.
    TSpareDC& spare = ThreadState<TSpareDC>();
    if (FSavedState && RestoreDC(FDC, FSavedState) && !spare.DC)
        spare.DC = FDC;
    else
        DeleteDC(FDC);
}
