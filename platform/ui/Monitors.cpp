// Monitors.cpp - the desktop's displays through the system's monitor functions.
#include "platform/ui/Monitors.h"

namespace {

MONITORINFO InfoOf(HMONITOR handle) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(handle, &info);
    return info;
}

DWORD SystemDefault(TMonitorDefaultTo defaultTo) {
    constexpr DWORD kFlags[] = {MONITOR_DEFAULTTONEAREST, MONITOR_DEFAULTTONULL, MONITOR_DEFAULTTOPRIMARY};
    return kFlags[defaultTo];
}

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data) {
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(handle);
    return TRUE;
}

}  // namespace

RECT TMonitor::BoundsRect() const { return InfoOf(FHandle).rcMonitor; }
RECT TMonitor::WorkareaRect() const { return InfoOf(FHandle).rcWork; }
bool TMonitor::Primary() const { return InfoOf(FHandle).dwFlags & MONITORINFOF_PRIMARY; }

Integer TMonitor::Width() const {
    const RECT r = BoundsRect();
    return r.right - r.left;
}

Integer TMonitor::Height() const {
    const RECT r = BoundsRect();
    return r.bottom - r.top;
}

void TMonitorList::Enumerate() {
    std::vector<HMONITOR> handles;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&handles));
    // Displays still present keep their objects, so pointers callers hold stay good.
    std::vector<std::unique_ptr<TMonitor>> monitors;
    for (HMONITOR handle : handles) {
        const auto number = static_cast<Integer>(monitors.size());
        monitors.push_back(std::make_unique<TMonitor>(handle, number));
        for (auto& old : FMonitors)
            if (old && old->Handle() == handle && old->MonitorNum() == number) monitors.back() = std::move(old);
    }
    FMonitors = std::move(monitors);
}

// Displays come and go: the count is always the system's.
Integer TMonitorList::Count() {
    Enumerate();
    return static_cast<Integer>(FMonitors.size());
}

TMonitor* TMonitorList::Monitors(Integer index) {
    if (FMonitors.empty()) Enumerate();
    return FMonitors.at(static_cast<size_t>(index)).get();
}

TMonitor* TMonitorList::Find(HMONITOR handle) {
    if (!handle) return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const auto& monitor : FMonitors)
            if (monitor->Handle() == handle) return monitor.get();
        Enumerate();
    }
    return nullptr;
}

TMonitor* TMonitorList::FromPoint(POINT point, TMonitorDefaultTo defaultTo) {
    return Find(MonitorFromPoint(point, SystemDefault(defaultTo)));
}

TMonitor* TMonitorList::FromWindow(HWND wnd, TMonitorDefaultTo defaultTo) {
    return Find(MonitorFromWindow(wnd, SystemDefault(defaultTo)));
}

TMonitor* TMonitorList::FromRect(const RECT& rect, TMonitorDefaultTo defaultTo) {
    return Find(MonitorFromRect(&rect, SystemDefault(defaultTo)));
}
