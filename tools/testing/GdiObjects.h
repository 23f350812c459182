// GdiObjects.h - how many GDI objects the process holds. The system's count where it keeps one; Wine answers
// none (0), so there the live entries of the process's table of GDI handles are counted, each named by its
// index alone, which Wine takes for whatever handle lives there (stock objects included).
#pragma once

#include "platform/ui/Win32.h"

inline int ProcessGdiObjects() {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return int(counted);
    int live = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++live;
    return live;
}
