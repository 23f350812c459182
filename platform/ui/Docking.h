// Docking.h - drag and dock on top of the drag loop (DragDrop.h): a control whose DragKind is dkDock is
// dragged as a dock drag, the dock sites (windowed controls with DockSite) whose influence rectangle holds
// the cursor are its targets, and a drop moves the control into the site at the dragged rectangle. A dock
// drag that ends outside every site leaves the control where it was: there are no floating dock windows and
// no dock manager. TControl's and TWinControl's dock members are implemented in Docking.cpp.
#pragma once

#include "platform/ui/DragDrop.h"
#include "platform/ui/WinControl.h"

// The dock drag of one control. Sites hear it as Source of OnDockOver and OnDockDrop; the control hears
// OnEndDock when it is over.
class TDragDockObject : public TDragControlObject {
    HX_CLASS(TDragDockObject, TDragControlObject)
public:
    // Takes the control's place on the screen and the cursor's position now as the point it is held by.
    explicit TDragDockObject(TControl* control);
    ~TDragDockObject() override;

    // Where the control would land (screen): its rectangle moved with the cursor.
    RECT DockRect() const { return FDockRect; }
    // The frame that shows DockRect over a site, in pixels.
    Integer FrameWidth() const { return FFrameWidth; }
    void SetFrameWidth(Integer value) { FFrameWidth = value; }

    // The site's default cursor over a site that takes the control, the no-drop cursor elsewhere.
    TCursor GetDragCursor(bool accepted, Integer x, Integer y) override;
    TDragImageList* GetDragImages() override { return nullptr; }
    TObject* SourceObject() override { return this; }
    void Finished(TObject* target, Integer x, Integer y, bool accepted) override;
    TControl* FindTarget(POINT pos) override;
    // The site the control sits in lets it go (OnUnDock), unless the drop is on that same site.
    bool AllowDrop(TControl* target) override;
    void DragMoved(POINT pos, bool accepted) override;
    void DragEnding() override { HideFrame(); }

private:
    void ShowFrame(const RECT& rect);
    void HideFrame();

    POINT FGrab{};        // the cursor when the drag began (screen)
    RECT FControlRect{};  // the control's rectangle then (screen)
    RECT FDockRect{};
    RECT FFrameRect{};  // the frame on the screen now, valid while FFrameShown
    bool FFrameShown = false;
    Integer FFrameWidth = 2;
};

// The dock site a dock drag of client at a screen point is over: among the showing, enabled sites outside
// client whose GetSiteInfo takes it and whose influence rectangle holds the point, the one nested deepest.
TWinControl* FindDockSite(POINT pos, TControl* client);
// CM_DRAG of a dock drag reaching target (at, its client coordinates): sites run DockOver and DockDrop,
// other controls refuse. Answers whether the site accepts.
intptr_t DockSiteMessage(TControl* target, TDragMessage kind, TDragDockObject* source, POINT at);
