// kvPopupWindow.cpp - placement beside the owner rectangle, sizing around the children, the frames, and
// hiding when the popup or the application loses activation.
#include "editors/kvPopupWindow.h"

#include <algorithm>

#include "editors/kvControls.h"
#include "editors/kvMessageUtils.h"

HX_CLASS_IMPL(TkvPopupWindow)

const TMessageMap& TkvPopupWindow::StaticMessageMap() {
    static const TMessageMap map{
        &TForm::StaticMessageMap(),
        {HX_ON(WM_ACTIVATE, TkvPopupWindow, WMActivate), HX_ON(WM_ACTIVATEAPP, TkvPopupWindow, WMActivateApp),
         HX_ON(CM_VISIBLECHANGED, TkvPopupWindow, CMVisibleChanged)}};
    return map;
}

TkvPopupWindow::TkvPopupWindow() : TForm(nullptr) {
    SetBorderStyle(bsNone);
    SetDefaultMonitor(dmDesktop);
    SetFormStyle(fsStayOnTop);
    FPopupCanvas = std::make_unique<TkvCanvas>(Canvas());
}

TkvPopupWindow::~TkvPopupWindow() { FPopupCanvas.reset(); }

Integer TkvPopupWindow::FrameLineWidth(Integer) const {
    switch (FFrameStyle) {
        case 1:
        case 2: return 1;
        case 3: return 2;
        default: return 0;
    }
}

void TkvPopupWindow::SetFrameStyle(Byte value) {
    const Integer dx = FrameOffset(0), dy = FrameOffset(1);
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        child->SetBounds(child->Left() - dx, child->Top() - dy, child->Width(), child->Height());
    }
    FFrameStyle = value;
}

void TkvPopupWindow::PreparePopup() {
    if (OwnerHost) SetFont(OwnerHost->Font());
}

void TkvPopupWindow::FitToChildren() {
    if (!AutoSizeToChildren) return;
    Integer right = 0, bottom = 0;
    for (Integer i = 0; i < ControlCount(); ++i) {
        right = std::max(right, Controls(i)->Left() + Controls(i)->Width());
        bottom = std::max(bottom, Controls(i)->Top() + Controls(i)->Height());
    }
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        child->SetBounds(child->Left() + FrameOffset(0), child->Top() + FrameOffset(1), child->Width(),
                         child->Height());
    }
    if (ControlCount() == 0) return;
    SetWidth(FrameOffset(0) + right + FrameOffset(2));
    SetHeight(FrameOffset(1) + bottom + FrameOffset(3));
}

TPoint TkvPopupWindow::CalculatePosition() {
    TRect r = OwnerRect;
    if (OwnerHost) {
        const POINT topLeft = OwnerHost->ClientToScreen({r.left, r.top});
        const POINT bottomRight = OwnerHost->ClientToScreen({r.right, r.bottom});
        r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    Byte horz = HorzAlignment, vert = VertAlignment;
    TPoint p{}, reference{};
    const bool vertical = PlacementDirection == 1;
    auto placeX = [&] {
        if (horz == 1) {
            p.x = reference.x = (r.left + r.right - Width()) / 2;
        } else if (vertical) {
            p.x = horz == 0 ? r.left : r.right - Width();
            reference.x = horz == 0 ? r.left : r.right;
        } else {
            p.x = horz == 0 ? r.left - Width() : r.right;
            reference.x = horz == 0 ? r.left : r.right;
        }
    };
    auto placeY = [&] {
        if (vert == 1) {
            p.y = reference.y = (r.top + r.bottom - Height()) / 2;
        } else if (vertical) {
            p.y = vert == 0 ? r.top - Height() : r.bottom;
            reference.y = vert == 0 ? r.top : r.bottom;
        } else {
            p.y = vert == 0 ? r.top : r.bottom - Height();
            reference.y = vert == 0 ? r.top : r.bottom;
        }
    };
    placeX();
    placeY();
    const TRect work = GetMonitorWorkArea(reference);
    if (vertical) {
        const Integer above = r.top - work.top, below = work.bottom - r.bottom;
        if (vert == 0 && p.y < work.top && below >= above)
            vert = 2;
        else if (vert == 2 && p.y + Height() > work.bottom && above > below)
            vert = 0;
        placeY();
    } else {
        const Integer left = r.left - work.left, right = work.right - r.right;
        if (horz == 0 && p.x < work.left && right >= left)
            horz = 2;
        else if (horz == 2 && p.x + Width() > work.right && left > right)
            horz = 0;
        placeX();
    }
    if (vertical || horz == 1) {
        if (p.x + Width() > work.right) p.x = work.right - Width();
        if (p.x < work.left) p.x = work.left;
    }
    if (!vertical || vert == 1) {
        if (p.y + Height() > work.bottom) p.y = work.bottom - Height();
        if (p.y < work.top) p.y = work.top;
    }
    return p;
}

void TkvPopupWindow::ShowPopup() {
    PreparePopup();
    FitToChildren();
    const TPoint p = CalculatePosition();
    SetBounds(p.x, p.y, Width(), Height());
    Show();
}

void TkvPopupWindow::PaintPopupFrame() {
    const TRect r{0, 0, Width(), Height()};
    switch (FFrameStyle) {
        case 1: FPopupCanvas->FrameRect(r, FrameLineColor); break;
        case 2: FPopupCanvas->DrawFrameColors(r, clBtnHighlight, clBtnShadow, kvAllBorders); break;
        case 3:
            FPopupCanvas->DrawFrameColors(r, cl3DLight, cl3DDkShadow, kvAllBorders);
            FPopupCanvas->DrawFrameColors(InflatedRect(r, -1, -1), clBtnHighlight, clBtnShadow, kvAllBorders);
            break;
        default: break;
    }
}

void TkvPopupWindow::PaintWindow(HDC dc) {
    TForm::PaintWindow(dc);
    TkvCanvasOnDC onDC(Canvas(), dc);
    PaintPopupFrame();
}

void TkvPopupWindow::Deactivate() {
    TForm::Deactivate();
    HidePopup();
}

void TkvPopupWindow::WMActivate(TMessage& message) {
    InheritedMessage(TForm::StaticMessageMap(), this, message);
    if (!MsgActive(message)) return;
    PreviousActiveWindow = reinterpret_cast<HWND>(message.LParam);
    if (PreviousActiveWindow) SendMessageW(PreviousActiveWindow, WM_NCACTIVATE, TRUE, 0);
}

void TkvPopupWindow::WMActivateApp(TMessage& message) {
    DefaultHandler(&message);
    if (message.WParam) return;
    if (PreviousActiveWindow) SendMessageW(PreviousActiveWindow, WM_NCACTIVATE, FALSE, 0);
    HidePopup();
}

void TkvPopupWindow::CMVisibleChanged(TMessage& message) {
    InheritedMessage(TForm::StaticMessageMap(), this, message);
    PopupVisibleChanged();
}
