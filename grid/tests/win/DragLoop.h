// A whole OLE drag through the system's drag loop, driven from a timer inside it: the mouse goes to the
// target point, moves once more there, then the button is let go (with Ctrl held for a copy).
#pragma once

#include "grid/model/LxGrid.h"

struct TDragScript {
    POINT Target{};
    bool Ctrl = false;
    Integer Ticks = 0;
};
inline TDragScript gDragScript;

inline void SetButtonState(bool left, bool ctrl) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_LBUTTON] = left ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
}

inline void CALLBACK StepDrag(HWND, UINT, UINT_PTR timer, DWORD) {
    ++gDragScript.Ticks;
    if (gDragScript.Ticks == 1) SetCursorPos(gDragScript.Target.x, gDragScript.Target.y);
    if (gDragScript.Ticks == 4) SetCursorPos(gDragScript.Target.x + 1, gDragScript.Target.y);
    if (gDragScript.Ticks >= 7) {
        SetButtonState(false, gDragScript.Ctrl);
        KillTimer(nullptr, timer);
    }
}

// Starts stepping a drag the caller then runs (DoDragDrop) with the left button down; a step every
// interval milliseconds.
inline void ScriptDrag(POINT target, bool ctrl, UINT interval = 30) {
    gDragScript = TDragScript{target, ctrl, 0};
    SetButtonState(true, ctrl);
    SetTimer(nullptr, 0, interval, &StepDrag);
}

inline POINT CellCentre(TLxStringGrid* grid, Integer col, Integer row) {
    const RECT r = grid->CellRect(col, row);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Presses on a cell of the grid and drags from there to the screen point; returns when the drag has ended.
inline void DragCell(TLxStringGrid* grid, Integer col, Integer row, POINT target, bool ctrl, UINT interval = 30) {
    const POINT from = CellCentre(grid, col, row);
    const POINT start = grid->ClientToScreen(from);
    SetCursorPos(start.x, start.y);
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(from));
    ScriptDrag(target, ctrl, interval);
    grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, PointToLParam({from.x + 10, from.y}));
    SetButtonState(false, false);
}
