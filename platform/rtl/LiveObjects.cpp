// LiveObjects.cpp - the id table behind LiveObjects.h, guarded by one lock since scripts and the OLE
// layer may run on worker threads.
#include "platform/rtl/LiveObjects.h"

#include <mutex>
#include <unordered_map>

namespace {

struct TEntry {
    void* Object;
    const TLiveObjectLifetime* Lifetime;
    Cardinal Holders;
    bool IsClassObject = false;
};

struct TTable {
    std::mutex Lock;
    TLiveObjectId LastId = 0;
    std::unordered_map<TLiveObjectId, TEntry> ById;
    std::unordered_map<void*, TLiveObjectId> ByObject;
};

TTable& Table() {
    static TTable table;
    return table;
}

}  // namespace

TLiveObjectId LiveObjectRegister(void* object, const TLiveObjectLifetime* lifetime) {
    if (!object) return 0;
    TTable& table = Table();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto known = table.ByObject.find(object);
    if (known != table.ByObject.end()) return known->second;
    TLiveObjectId id = ++table.LastId;
    table.ById.emplace(id, TEntry{object, lifetime, 0});
    table.ByObject.emplace(object, id);
    if (lifetime) lifetime->AddRef(object);
    return id;
}

struct TLiveObjectAccess {
    static void MarkRegistered(TObject* object) { object->FHasLiveObjectId = true; }
};

TLiveObjectId LiveObjectRegister(TObject* object) {
    if (!object) return 0;
    TLiveObjectId id = LiveObjectRegister(static_cast<void*>(object));
    TLiveObjectAccess::MarkRegistered(object);
    TTable& table = Table();
    std::lock_guard<std::mutex> guard(table.Lock);
    table.ById.at(id).IsClassObject = true;
    return id;
}

void* LiveObjectFind(TLiveObjectId id) {
    TTable& table = Table();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto entry = table.ById.find(id);
    return entry == table.ById.end() ? nullptr : entry->second.Object;
}

TObject* LiveClassObjectFind(TLiveObjectId id) {
    TTable& table = Table();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto entry = table.ById.find(id);
    return entry == table.ById.end() || !entry->second.IsClassObject ? nullptr
                                                                      : static_cast<TObject*>(entry->second.Object);
}

void LiveObjectForget(void* object) {
    TTable& table = Table();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto known = table.ByObject.find(object);
    if (known == table.ByObject.end()) return;
    table.ById.erase(known->second);
    table.ByObject.erase(known);
}

void LiveObjectHold(TLiveObjectId id) {
    TTable& table = Table();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto entry = table.ById.find(id);
    if (entry != table.ById.end()) ++entry->second.Holders;
}

void LiveObjectRelease(TLiveObjectId id) {
    TTable& table = Table();
    TEntry ended{};
    {
        std::lock_guard<std::mutex> guard(table.Lock);
        auto entry = table.ById.find(id);
        if (entry == table.ById.end() || entry->second.Holders == 0) return;
        if (--entry->second.Holders > 0 || !entry->second.Lifetime) return;
        ended = entry->second;
        table.ByObject.erase(ended.Object);
        table.ById.erase(entry);
    }
    // Outside the lock: the release may end an object whose destructor reaches the table again.
    ended.Lifetime->Release(ended.Object);
}
