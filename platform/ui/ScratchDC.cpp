// ScratchDC.cpp - the thread's spare memory device, lent with its state saved.
#include "platform/ui/ScratchDC.h"

#include <utility>

namespace {

struct TSpareDC {
    HDC DC = nullptr;
    ~TSpareDC() {
        if (DC) DeleteDC(DC);
    }
};

thread_local TSpareDC gSpare;

}  // namespace

TScratchDC::TScratchDC() : FDC(std::exchange(gSpare.DC, nullptr)) {
    if (!FDC) FDC = CreateCompatibleDC(nullptr);
    if (FDC) FSavedState = SaveDC(FDC);
}

TScratchDC::~TScratchDC() {
    if (!FDC) return;
    // A device whose state cannot be put back as made is not lent again.
    if (FSavedState && RestoreDC(FDC, FSavedState) && !gSpare.DC)
        gSpare.DC = FDC;
    else
        DeleteDC(FDC);
}
