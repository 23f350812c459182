// ScratchDC.cpp - the program's spare memory devices, lent with their state saved.
#include "platform/ui/ScratchDC.h"

#include <mutex>
#include <vector>

namespace {

// As many as threads measure at once, at most: more are deleted when given back.
constexpr size_t kMostSpares = 4;

class TSpareDCs {
public:
    // The spare given back last; null when none is free.
    HDC Take() {
        std::lock_guard<std::mutex> guard(FLock);
        if (FSpares.empty()) return nullptr;
        const HDC dc = FSpares.back();
        FSpares.pop_back();
        return dc;
    }
    // False when there are spares enough: the caller deletes the device.
    bool Keep(HDC dc) {
        std::lock_guard<std::mutex> guard(FLock);
        if (FSpares.size() >= kMostSpares) return false;
        FSpares.push_back(dc);
        return true;
    }

private:
    std::mutex FLock;
    std::vector<HDC> FSpares;
};

// Never destroyed: the spares are left to the system as the program ends.
TSpareDCs& Spares() {
    static TSpareDCs* const spares = new TSpareDCs;
    return *spares;
}

}  // namespace

TScratchDC::TScratchDC() : FDC(Spares().Take()) {
    if (!FDC) FDC = CreateCompatibleDC(nullptr);
    if (FDC) FSavedState = SaveDC(FDC);
}

TScratchDC::~TScratchDC() {
    if (!FDC) return;
    // A device whose state cannot be put back as made is not lent again; what this thread drew through it is
    // done before another thread may draw through it.
    if (FSavedState && RestoreDC(FDC, FSavedState) && GdiFlush() && Spares().Keep(FDC)) return;
    DeleteDC(FDC);
}
