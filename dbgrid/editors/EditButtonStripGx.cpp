// EditButtonStripGx.cpp - building, placing and refreshing an editor's button controls.
#include "dbgrid/editors/EditButtonStripGx.h"

#include <algorithm>

#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Menus.h"

TEditButtonStripGx::~TEditButtonStripGx() {
    for (TEditButtonControlGx* control : FControls) delete control;
    for (TShape* separator : FSeparators) delete separator;
}

Integer TEditButtonStripGx::IndexOfShortCut(const std::vector<TEditButtonGx*>& buttons, TShortCut pressed) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->Visible() && buttons[i]->ShortCut() != 0 && buttons[i]->ShortCut() == pressed) return Integer(i);
    return -1;
}

Integer TEditButtonStripGx::ButtonWidth(const TEditButtonGx* button, bool flat) {
    if (!button->Visible()) return 0;
    if (button->Width() > 0) return button->Width();
    return flat ? FlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL);
}

void TEditButtonStripGx::Rebuild(const std::vector<TEditButtonGx*>& buttons, bool flat,
                                 const TButtonStripHandlersGx& handlers) {
    while (FControls.size() > buttons.size()) {
        delete FControls.back();
        FControls.pop_back();
        delete FSeparators.back();
        FSeparators.pop_back();
    }
    while (FControls.size() < buttons.size()) {
        auto* control = new TEditButtonControlGx(nullptr);
        control->SetControlStyle(control->ControlStyle() | Bit(csOpaque) | Bit(csReplicatable));
        control->SetBounds(0, 0, 10, 17);
        control->SetParent(FHost);
        FControls.push_back(control);
        auto* separator = new TShape(nullptr);
        separator->Pen()->SetStyle(psClear);
        separator->SetParent(FHost);
        FSeparators.push_back(separator);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        TEditButtonGx* button = buttons[i];
        TEditButtonControlGx* control = FControls[i];
        control->SetVisible(button->Visible());
        control->SetStyle(button->Style());
        control->SetGlyph(button->Glyph());
        control->SetNumGlyphs(button->NumGlyphs());
        control->SetHint(button->Hint());
        control->SetShowHint(!button->Hint().empty());
        control->SetFlat(flat);
        control->SetWidth(ButtonWidth(button, flat));
        control->SetTag(NativeInt(i));
        control->OnDown = handlers.OnDown;
        control->OnClick = handlers.OnClick;
        control->OnMouseMove = handlers.OnMouseMove;
        control->OnMouseUp = handlers.OnMouseUp;
        FSeparators[i]->SetVisible(button->Visible() && flat);
        FSeparators[i]->SetWidth(button->Visible() && flat ? 1 : 0);
    }
}

Integer TEditButtonStripGx::Place(Integer clientWidth, Integer clientHeight, bool rightToLeft) {
    Integer height = clientHeight;
    for (TEditButtonControlGx* control : FControls) {
        if (!control->Visible()) continue;
        const Integer width = control->Width();
        const Integer own = Round(width * 3.0 / 2) < clientHeight ? StandardButtonHeight(width, control->Flat())
                                                                   : clientHeight;
        height = std::min(height, own);
    }
    Integer used = 0;
    for (size_t i = FControls.size(); i-- > 0;) {
        TEditButtonControlGx* control = FControls[i];
        TShape* separator = FSeparators[i];
        if (!control->Visible()) continue;
        const Integer width = control->Width() + separator->Width();
        const Integer left = rightToLeft ? used : clientWidth - used - width;
        // The separator lies between the button and the text.
        if (rightToLeft) {
            control->SetBounds(left, 0, control->Width(), height);
            separator->SetBounds(left + control->Width(), 0, separator->Width(), height);
        } else {
            separator->SetBounds(left, 0, separator->Width(), height);
            control->SetBounds(left + separator->Width(), 0, control->Width(), height);
        }
        used += width;
    }
    return used;
}

void TEditButtonStripGx::Refresh(bool enabled, bool active, TColor separatorColor) {
    for (size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->SetEnabled(enabled);
        FControls[i]->SetActive(active);
        FSeparators[i]->Brush()->SetColor(separatorColor);
    }
}

Integer TEditButtonStripGx::IndexOf(const TObject* control) const {
    for (size_t i = 0; i < FControls.size(); ++i)
        if (FControls[i] == control) return Integer(i);
    return -1;
}

bool TEditButtonStripGx::Hits(POINT point) const {
    for (TEditButtonControlGx* control : FControls) {
        if (!control->Visible()) continue;
        const RECT bounds = control->BoundsRect();
        if (PtInRect(&bounds, point)) return true;
    }
    return false;
}

TEditButtonControlGx* TEditButtonStripGx::CapturingControl() const {
    for (TEditButtonControlGx* control : FControls)
        if (control->MouseCapture()) return control;
    return nullptr;
}

void TEditButtonStripGx::ShowDropdownMenu(TWinControl* host, TEditButtonControlGx* control, TPopupMenu* menu) {
    const bool right = menu->Alignment() == paRight;
    const POINT corner = control->ClientToScreen(POINT{right ? control->Width() : 0, control->Height()});
    menu->Popup(corner.x, corner.y);
    if (host->HandleAllocated()) PostMessageW(host->Handle(), WM_MENUCLOSEDGX, WPARAM(control->Tag()), 0);
    control->Perform(WM_LBUTTONUP, 0, 0);
}

bool TEditButtonStripGx::TakeMenuClosed(TWinControl* host, Integer tag) {
    if (!host->HandleAllocated()) return false;
    MSG msg;
    if (!PeekMessageW(&msg, host->Handle(), WM_MENUCLOSEDGX, WM_MENUCLOSEDGX, PM_NOREMOVE)) return false;
    if (Integer(msg.wParam) != tag) return false;
    PeekMessageW(&msg, host->Handle(), WM_MENUCLOSEDGX, WM_MENUCLOSEDGX, PM_REMOVE);
    return true;
}
