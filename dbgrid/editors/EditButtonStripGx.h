// EditButtonStripGx.h - the row of button controls an editor shows at its edge: one TEditButtonControlGx
// per edit-button description (the main button first, then the extra buttons), each followed by a
// separator that is one pixel wide in a flat editor. The data-aware edit and the grid's in-place editor
// share it.
#pragma once

#include <vector>

#include "dbgrid/tools/EditButtonsGx.h"
#include "platform/ui/ExtCtrls.h"

struct TButtonStripHandlersGx {
    TButtonDownEventGx OnDown;
    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // The four handlers as methods of one editor.
    template <auto Down, auto Click, auto Move, auto Up, class T>
    static TButtonStripHandlersGx Of(T* editor) {
        return {TButtonDownEventGx::Of<Down>(editor), TNotifyEvent::Of<Click>(editor), TMouseMoveEvent::Of<Move>(editor),
                TMouseEvent::Of<Up>(editor)};
    }
};

class TEditButtonStripGx {
public:
    explicit TEditButtonStripGx(TWinControl* host) : FHost(host) {}
    ~TEditButtonStripGx();

    // One control per description; surplus controls are freed. A control's tag is its index.
    void Rebuild(const std::vector<TEditButtonGx*>& buttons, bool flat, const TButtonStripHandlersGx& handlers);
    // Places the controls at the top, from the right edge of the client area inwards (from the left edge
    // under right-to-left alignment), the last button outermost; answers the width they take.
    Integer Place(Integer clientWidth, Integer clientHeight, bool rightToLeft);
    void Refresh(bool enabled, bool active, TColor separatorColor);

    Integer Count() const { return Integer(FControls.size()); }
    TEditButtonControlGx* Control(Integer index) const { return FControls[index]; }
    TEditButtonControlGx* Main() const { return FControls.empty() ? nullptr : FControls.front(); }
    // -1 when the object is none of the controls.
    Integer IndexOf(const TObject* control) const;
    // Whether a point of the host's client area lies on a visible control.
    bool Hits(POINT point) const;
    // The capture holder among the controls, or null.
    TEditButtonControlGx* CapturingControl() const;

    // The index of the first visible button with this shortcut; -1 when none.
    static Integer IndexOfShortCut(const std::vector<TEditButtonGx*>& buttons, TShortCut pressed);
    // A button's width: its own, else the flat button width (flat) or the scroll bar's width.
    static Integer ButtonWidth(const TEditButtonGx* button, bool flat);
    // Shows the menu under the control (its right edge for a right-aligned menu), then posts
    // WM_MENUCLOSEDGX with the control's tag to the host, so the press that closed the menu is ignored.
    static void ShowDropdownMenu(TWinControl* host, TEditButtonControlGx* control, TPopupMenu* menu);
    // Removes a waiting WM_MENUCLOSEDGX for this tag; true when there was one.
    static bool TakeMenuClosed(TWinControl* host, Integer tag);

private:
    TWinControl* FHost;
    std::vector<TEditButtonControlGx*> FControls;  // children of the host, freed here
    std::vector<TShape*> FSeparators;
};
