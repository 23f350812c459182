// GdiHandleCache.cpp - the shared handles: one small list per kind, looked up by the bytes of the data.
#include "platform/ui/GdiHandleCache.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Unused handles kept per kind, the least recently released deleted first.
constexpr size_t kIdleHandles = 16;

template <class TData>
class THandleCache {
public:
    HGDIOBJ Acquire(const TData& data, HGDIOBJ (*make)(const TData&)) {
        std::lock_guard<std::mutex> guard(FLock);
        for (TEntry& entry : FEntries)
            if (std::memcmp(&entry.Data, &data, sizeof(TData)) == 0) {
                ++entry.Users;
                return entry.Handle;
            }
        HGDIOBJ handle = make(data);
        if (handle) FEntries.push_back({data, handle, 1, 0, 0});
        return handle;
    }
    // False when the handle is none of this cache's.
    bool Release(HGDIOBJ handle) {
        return Update(handle, [](TEntry& entry) { --entry.Users; });
    }
    bool Pin(HGDIOBJ handle) {
        return Update(handle, [](TEntry& entry) { ++entry.Pins; });
    }
    bool Unpin(HGDIOBJ handle) {
        return Update(handle, [](TEntry& entry) {
            if (entry.Pins > 0) --entry.Pins;
        });
    }

private:
    struct TEntry {
        TData Data;
        HGDIOBJ Handle;
        int Users;
        int Pins;           // devices that hold it selected past its users
        unsigned Released;  // when it last became idle
        bool Idle() const { return Users == 0 && Pins == 0; }
    };
    // Applies change to the handle's entry; one that becomes idle may push the oldest idle one out.
    template <class TChange>
    bool Update(HGDIOBJ handle, TChange change) {
        std::lock_guard<std::mutex> guard(FLock);
        for (TEntry& entry : FEntries)
            if (entry.Handle == handle) {
                const bool wasIdle = entry.Idle();
                change(entry);
                if (!wasIdle && entry.Idle()) {
                    entry.Released = ++FReleases;
                    DropOldestIdle();
                }
                return true;
            }
        return false;
    }
    void DropOldestIdle() {
        size_t idle = 0;
        auto oldest = FEntries.end();
        for (auto it = FEntries.begin(); it != FEntries.end(); ++it) {
            if (!it->Idle()) continue;
            ++idle;
            if (oldest == FEntries.end() || it->Released < oldest->Released) oldest = it;
        }
        if (idle <= kIdleHandles) return;
        DeleteObject(oldest->Handle);
        FEntries.erase(oldest);
    }

    std::mutex FLock;
    std::vector<TEntry> FEntries;
    unsigned FReleases = 0;
};

// Never destroyed: tools that live until the process ends still release their handles here.
THandleCache<LOGPEN>& Pens() {
    static auto* cache = new THandleCache<LOGPEN>;
    return *cache;
}
THandleCache<LOGBRUSH>& Brushes() {
    static auto* cache = new THandleCache<LOGBRUSH>;
    return *cache;
}
THandleCache<LOGFONTW>& Fonts() {
    static auto* cache = new THandleCache<LOGFONTW>;
    return *cache;
}

}  // namespace

HPEN SharedPen(const LOGPEN& pen) {
    return static_cast<HPEN>(
        Pens().Acquire(pen, [](const LOGPEN& data) -> HGDIOBJ { return CreatePenIndirect(&data); }));
}

HBRUSH SharedBrush(const LOGBRUSH& brush) {
    return static_cast<HBRUSH>(
        Brushes().Acquire(brush, [](const LOGBRUSH& data) -> HGDIOBJ { return CreateBrushIndirect(&data); }));
}

HFONT SharedFont(const LOGFONTW& font) {
    return static_cast<HFONT>(
        Fonts().Acquire(font, [](const LOGFONTW& data) -> HGDIOBJ { return CreateFontIndirectW(&data); }));
}

void ReleaseGdiHandle(HGDIOBJ handle) {
    if (!Pens().Release(handle) && !Brushes().Release(handle) && !Fonts().Release(handle)) DeleteObject(handle);
}

bool PinGdiHandle(HGDIOBJ handle) { return Pens().Pin(handle) || Brushes().Pin(handle) || Fonts().Pin(handle); }

void UnpinGdiHandle(HGDIOBJ handle) {
    if (!Pens().Unpin(handle) && !Brushes().Unpin(handle)) Fonts().Unpin(handle);
}
