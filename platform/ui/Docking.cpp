// Docking.cpp - the dock drag object, the list of dock sites and the dock members of TControl and
// TWinControl. The drag loop itself (capture, cursor, Escape) is DragDrop.cpp's; this unit only answers
// where a dock drag may go and what a drop there does.
#include "platform/ui/Docking.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Application.h"

HX_CLASS_IMPL(TDragDockObject)

namespace {

// The dock sites of the UI thread, in the order they became sites; a site leaves the list when freed.
std::vector<TWinControl*>& DockSites() {
    static std::vector<TWinControl*> sites;
    return sites;
}

// The control's rectangle on the screen: a child's bounds are its parent's client coordinates.
RECT ScreenRectOf(const TControl* control) {
    RECT r = control->BoundsRect();
    if (!control->Parent()) return r;
    const POINT origin = control->Parent()->ClientOrigin();
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

Integer Depth(const TControl* control) {
    Integer depth = 0;
    for (; control; control = control->Parent())
        ++depth;
    return depth;
}

// The frame is drawn inverted on the screen, so drawing it twice takes it away again.
void InvertFrame(const RECT& r, Integer width) {
    static const WORD kHalftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kHalftone);
    HBRUSH brush = CreatePatternBrush(pattern);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, brush);
    const int w = r.right - r.left, h = r.bottom - r.top;
    PatBlt(dc, r.left, r.top, w, width, PATINVERT);
    PatBlt(dc, r.left, r.bottom - width, w, width, PATINVERT);
    PatBlt(dc, r.left, r.top + width, width, h - 2 * width, PATINVERT);
    PatBlt(dc, r.right - width, r.top + width, width, h - 2 * width, PATINVERT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(brush);
    DeleteObject(pattern);
}

}  // namespace

TWinControl* FindDockSite(POINT pos, TControl* client) {
    auto* clientWindow = dynamic_cast<TWinControl*>(client);
    TWinControl* found = nullptr;
    // By index: an OnGetSiteInfo handler may change the list.
    const std::vector<TWinControl*>& sites = DockSites();
    for (size_t i = 0; i < sites.size(); ++i) {
        TWinControl* site = sites[i];
        if (!site->Showing() || !site->Enabled()) continue;
        if (clientWindow && clientWindow->ContainsControl(site)) continue;
        RECT influence{};
        bool canDock = true;
        site->GetSiteInfo(client, influence, pos, canDock);
        if (!canDock || !PtInRect(&influence, pos)) continue;
        if (!found || Depth(site) > Depth(found)) found = site;
    }
    return found;
}

intptr_t DockSiteMessage(TControl* target, TDragMessage kind, TDragDockObject* source, POINT at) {
    auto* site = dynamic_cast<TWinControl*>(target);
    if (!site || !site->DockSite()) return 0;
    if (kind == dmDragDrop) {
        site->DockDrop(source, at.x, at.y);
        return 0;
    }
    const TDragState state = kind == dmDragEnter ? dsDragEnter : kind == dmDragLeave ? dsDragLeave : dsDragMove;
    bool accept = true;
    site->DockOver(source, at.x, at.y, state, accept);
    return accept;
}

// --- the dock drag object

TDragDockObject::TDragDockObject(TControl* control)
    : TDragControlObject(control),
      FGrab(Mouse ? Mouse->CursorPos() : POINT{}),
      FControlRect(ScreenRectOf(control)),
      FDockRect(FControlRect) {}

TDragDockObject::~TDragDockObject() { HideFrame(); }

TCursor TDragDockObject::GetDragCursor(bool accepted, Integer, Integer) {
    return accepted && Control() ? crDefault : crNoDrop;
}

void TDragDockObject::Finished(TObject* target, Integer x, Integer y, bool) {
    if (Control()) Control()->DoEndDock(target, x, y);
}

TControl* TDragDockObject::FindTarget(POINT pos) { return Control() ? FindDockSite(pos, Control()) : nullptr; }

bool TDragDockObject::AllowDrop(TControl* target) {
    TControl* control = Control();
    if (!control) return false;
    TWinControl* host = control->Parent();
    if (!host || host == target || !host->DockSite()) return true;
    return host->DoUnDock(dynamic_cast<TWinControl*>(target), control);
}

void TDragDockObject::DragMoved(POINT pos, bool accepted) {
    FDockRect = FControlRect;
    OffsetRect(&FDockRect, pos.x - FGrab.x, pos.y - FGrab.y);
    if (accepted)
        ShowFrame(FDockRect);
    else
        HideFrame();
}

void TDragDockObject::ShowFrame(const RECT& rect) {
    if (FFrameShown && EqualRect(&rect, &FFrameRect)) return;
    HideFrame();
    FFrameRect = rect;
    InvertFrame(FFrameRect, FFrameWidth);
    FFrameShown = true;
}

void TDragDockObject::HideFrame() {
    if (!FFrameShown) return;
    InvertFrame(FFrameRect, FFrameWidth);
    FFrameShown = false;
}

// --- TControl's dock members

void TControl::DoStartDock(TDragDockObject*& dragObject) {
    if (OnStartDock) OnStartDock(this, dragObject);
}

void TControl::DoEndDock(TObject* target, Integer x, Integer y) {
    if (OnEndDock) OnEndDock(this, target, x, y);
}

// --- TWinControl's dock members

void TWinControl::SetDockSite(bool value) {
    if (value == FDockSite) return;
    FDockSite = value;
    std::vector<TWinControl*>& sites = DockSites();
    if (value)
        sites.push_back(this);
    else
        sites.erase(std::remove(sites.begin(), sites.end(), this), sites.end());
}

void TWinControl::GetSiteInfo(TControl* client, RECT& influenceRect, POINT mousePos, bool& canDock) {
    influenceRect = ScreenRectOf(this);
    InflateRect(&influenceRect, 10, 10);
    if (OnGetSiteInfo) OnGetSiteInfo(this, client, influenceRect, mousePos, canDock);
}

void TWinControl::DockOver(TDragDockObject* source, Integer x, Integer y, TDragState state, bool& accept) {
    if (OnDockOver) OnDockOver(this, source, x, y, state, accept);
}

void TWinControl::DockDrop(TDragDockObject* source, Integer x, Integer y) {
    if (TControl* client = source->Control()) {
        const RECT r = source->DockRect();
        const POINT at = ScreenToClient(POINT{r.left, r.top});
        client->SetParent(this);
        client->SetBounds(at.x, at.y, r.right - r.left, r.bottom - r.top);
    }
    if (OnDockDrop) OnDockDrop(this, source, x, y);
}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client) {
    bool allow = true;
    if (OnUnDock) OnUnDock(this, client, newTarget, allow);
    return allow;
}
