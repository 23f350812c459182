// Monitors.h - TMonitor, one display of the desktop (its bounds, work area and whether it is the primary
// one, read from the system at each call), and TMonitorList, the displays in the system's order with the
// lookups by point, window and rectangle. The screen object offers them (Application.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

// Where a lookup outside every monitor ends: the nearest one, none, or the primary one.
enum TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

class TMonitor {
public:
    TMonitor(HMONITOR handle, Integer number) : FHandle(handle), FMonitorNum(number) {}
    HMONITOR Handle() const { return FHandle; }
    Integer MonitorNum() const { return FMonitorNum; }
    RECT BoundsRect() const;
    RECT WorkareaRect() const;
    bool Primary() const;
    Integer Left() const { return BoundsRect().left; }
    Integer Top() const { return BoundsRect().top; }
    Integer Width() const;
    Integer Height() const;

private:
    HMONITOR FHandle;
    Integer FMonitorNum;  // the place in the system's enumeration
};

class TMonitorList {
public:
    Integer Count();
    TMonitor* Monitors(Integer index);
    TMonitor* FromPoint(POINT point, TMonitorDefaultTo defaultTo = mdNearest);
    TMonitor* FromWindow(HWND wnd, TMonitorDefaultTo defaultTo = mdNearest);
    TMonitor* FromRect(const RECT& rect, TMonitorDefaultTo defaultTo = mdNearest);
    // Forgets the displays; the next call enumerates them again (a display was added or removed).
    void Reset() { FMonitors.clear(); }

private:
    void Enumerate();
    // The object of a system monitor handle; a handle not seen yet makes the list enumerate again.
    TMonitor* Find(HMONITOR handle);

    std::vector<std::unique_ptr<TMonitor>> FMonitors;
};
