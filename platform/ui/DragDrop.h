// DragDrop.h - in-process drag and drop: drag objects and the control drag object, the drag loop (a hidden
// window holds the mouse, follows it, asks the control under it through CM_DRAG, shows the drag or no-drop
// cursor, drops on release and cancels on Escape or a lost capture) and the drag-image list. TControl's drag
// members are implemented in DragDrop.cpp; OLE drag and drop between programs is not this unit's.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/ImgList.h"

// What a CM_DRAG asks: WParam is one of these, LParam a TDragRec.
enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop };

struct TDragRec {
    POINT Pos;  // screen coordinates
    TDragObject* Source;
    TControl* Target;
};

// The images shown under the cursor while dragging; the system keeps one such image for the process.
class TDragImageList : public TCustomImageList {
    HX_CLASS(TDragImageList, TCustomImageList)
public:
    explicit TDragImageList(TComponent* owner) : TCustomImageList(owner) {}
    ~TDragImageList() override;
    static void Describe(TClassInfoBuilder&) {}

    // The image to drag and the point of it the cursor holds; answers whether the index exists.
    bool SetDragImage(Integer index, Integer hotSpotX, Integer hotSpotY);
    // Shows the image at x, y of window (its window rectangle's coordinates; null: the screen), which
    // stays locked against drawing until EndDrag.
    bool BeginDrag(HWND window, Integer x, Integer y);
    bool DragMove(Integer x, Integer y);
    bool EndDrag();
    // Hides the image while the locked window must paint, and shows it again.
    void HideDragImage();
    void ShowDragImage();
    bool Dragging() const { return FDragging; }

private:
    Integer FDragIndex = 0;
    POINT FHotSpot{};
    HWND FLockWindow = nullptr;
    bool FDragging = false;
};

// One drag: where it is, whom it is over, and what the drag shows. A program may make its own in
// OnStartDrag; otherwise the control gets a TDragControlObject freed when the drag ends.
class TDragObject : public TObject {
    HX_CLASS(TDragObject, TObject)
public:
    TDragObject() = default;
    TDragObject(const TDragObject&) = delete;
    TDragObject& operator=(const TDragObject&) = delete;

    // The last cursor position (screen), the control under it and the position in its client area.
    POINT DragPos() const { return FDragPos; }
    TControl* DragTarget() const { return FDragTarget; }
    POINT DragTargetPos() const;
    // True once the drag ended on a target that accepted it.
    bool Dropped() const { return FDropped; }

    // The cursor over a target that accepts the drop or refuses it.
    virtual TCursor GetDragCursor(bool accepted, Integer x, Integer y) { return accepted ? crDrag : crNoDrop; }
    virtual TDragImageList* GetDragImages() { return nullptr; }
    // What the targets' OnDragOver and OnDragDrop receive as Source.
    virtual TObject* SourceObject() { return this; }
    // The drag is over: target is the control that took the drop (null when none did), x and y in its
    // client area.
    virtual void Finished(TObject* target, Integer x, Integer y, bool accepted) {}
    // The control a drag at a screen point is over: by default FindDragTarget's.
    virtual TControl* FindTarget(POINT pos);
    // Asked last before a drop on a target that accepted it; false turns the drop into a cancel.
    virtual bool AllowDrop(TControl* target) { return true; }
    // The cursor moved to pos and the target there accepted or refused; feedback of the drag's own.
    virtual void DragMoved(POINT pos, bool accepted) {}
    // The drag ends, with or without a drop: the feedback goes before the target hears the outcome.
    virtual void DragEnding() {}

    void HideDragImage();
    void ShowDragImage();

private:
    friend class TDragLoop;
    POINT FDragPos{};
    TControl* FDragTarget = nullptr;
    bool FDropped = false;
};

// The drag of a control: the control's drag cursor and images, the control as the source, and its
// OnEndDrag when the drag is over. Control is null once the control has been freed.
class TDragControlObject : public TDragObject {
    HX_CLASS(TDragControlObject, TDragObject)
public:
    explicit TDragControlObject(TControl* control) : FControl(control) {}

    TControl* Control() const { return FControl; }
    TCursor GetDragCursor(bool accepted, Integer x, Integer y) override;
    TDragImageList* GetDragImages() override { return FControl ? FControl->GetDragImages() : nullptr; }
    TObject* SourceObject() override { return FControl; }
    void Finished(TObject* target, Integer x, Integer y, bool accepted) override;

private:
    friend class TDragLoop;
    TControl* FControl;
};

// The control a drag at a screen point is over: the windowed control there or its graphic child.
TControl* FindDragTarget(POINT pos, bool allowDisabled);
// The drag in progress, or null.
TDragObject* ActiveDragObject();
// Ends the drag in progress, if any, without a drop.
void CancelDrag();
// While a drag holds the mouse, key messages reach it first: Escape cancels. Answers whether it took the key.
bool DragKeyMessage(const MSG& msg);
// The drag cursors go to the screen at the control units' start; at their finish a drag in progress is
// cancelled and the drag loop's window freed.
void StartDragDrop();
void FinishDragDrop();
