// GdiObjects.h - how many GDI objects the process holds. The system's count where it keeps one; Wine answers
// none (0), so there the live entries of the process's table of GDI handles are counted, each named by its
// index alone, which Wine takes for whatever handle lives there (stock objects included).
#pragma once

#include "platform/ui/Win32.h"

namespace gdi_objects {

// The live entries of Wine's table of the type (OBJ_FONT ...), or of any type for 0.
inline int TableEntries(DWORD type) {
    int live = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index) {
        const DWORD found = GetObjectType(reinterpret_cast<HGDIOBJ>(index));
        if (found && (type == 0 || found == type)) ++live;
    }
    return live;
}

inline DWORD SystemCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

}  // namespace gdi_objects

inline int ProcessGdiObjects() {
    if (const DWORD counted = gdi_objects::SystemCount()) return int(counted);
    return gdi_objects::TableEntries(0);
}

// The objects of one type; -1 where the system keeps the count, which it gives for all types together only.
inline int ProcessGdiObjectsOfType(DWORD type) {
    return gdi_objects::SystemCount() ? -1 : gdi_objects::TableEntries(type);
}
