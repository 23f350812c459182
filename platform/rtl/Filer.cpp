// Filer.cpp - the filer base, the global component lookup, and TStream's component shortcuts.
#include "platform/rtl/Filer.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

HX_CLASS_IMPL(TFiler)

namespace {

std::mutex gFindGlobalLock;
std::vector<TFindGlobalComponent> gFindGlobalProcs;

}  // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent proc) {
    std::lock_guard<std::mutex> lock(gFindGlobalLock);
    if (std::find(gFindGlobalProcs.begin(), gFindGlobalProcs.end(), proc) == gFindGlobalProcs.end())
        gFindGlobalProcs.push_back(proc);
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent proc) {
    std::lock_guard<std::mutex> lock(gFindGlobalLock);
    std::erase(gFindGlobalProcs, proc);
}

TComponent* FindGlobalComponent(const String& name) {
    std::vector<TFindGlobalComponent> procs;
    {
        std::lock_guard<std::mutex> lock(gFindGlobalLock);
        procs = gFindGlobalProcs;
    }
    for (TFindGlobalComponent proc : procs)
        if (TComponent* found = proc(name)) return found;
    return nullptr;
}

TComponent* TStream::ReadComponent(TComponent* instance) {
    TReader reader(this);
    return reader.ReadRootComponent(instance);
}

void TStream::WriteComponent(TComponent* instance) { WriteDescendent(instance, nullptr); }

void TStream::WriteDescendent(TComponent* instance, TComponent* ancestor) {
    TWriter writer(this);
    writer.WriteDescendent(instance, ancestor);
}
