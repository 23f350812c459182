// kvInnerListBox.h - the list box that lives inside a container (an editor) or an editor's popup. It hands
// its keyboard, mouse, click and drag events to the container with points moved into the container's client
// space, lets the container see its messages first, and lays two library scroll bars exactly over its
// system scroll bars on the parent, so that the bars follow the look and feel.
#pragma once

#include <memory>

#include "editors/kvContainer.h"
#include "platform/ui/ListBox.h"

class TkvCustomInnerListBox : public TListBox, public IkvContainerInnerControl {
    HX_CLASS(TkvCustomInnerListBox, TListBox)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomInnerListBox(TComponent* owner);
    ~TkvCustomInnerListBox() override;

    TkvContainer* Container() const { return FContainer; }
    void SetContainer(TkvContainer* container) { FContainer = container; }
    TkvLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
    TkvScrollBar* HorzBar() const { return FHorzBar; }
    TkvScrollBar* VertBar() const { return FVertBar; }
    TkvCanvas* ListCanvas() const { return FListCanvas.get(); }
    void LockBars(bool lock) { FBarsLockCount += lock ? 1 : -1; }
    // The square where the two library bars meet, in the list box's window coordinates; empty unless both
    // are visible.
    TRect GetScrollBarCornerRect() const;

    virtual void LookAndFeelUpdated(TkvLookAndFeel* sender, TkvLookAndFeelValues values);
    virtual void SyncScrollBars();
    virtual void InnerMouseEnter(TControl* control) {}
    virtual void InnerMouseLeave(TControl* control);

    // IkvContainerInnerControl
    TWinControl* GetControl() override { return this; }
    TkvContainer* GetControlContainer() override { return FContainer; }

    void Click() override;
    void DblClick() override;
    void DefaultHandler(void* message) override;
    void WndProc(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;
    void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, Integer x, Integer y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

    void WMGetDlgCode(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    void WMWindowPosChanged(TMessage& message);
    void CNDrawItem(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    void SyncBar(TkvScrollBar* bar, LONG object, Integer barKind);
    void HorzScrolled(TObject* sender, TScrollCode code, Integer& pos);
    void VertScrolled(TObject* sender, TScrollCode code, Integer& pos);

    TkvContainer* FContainer = nullptr;  // not owned
    std::unique_ptr<TkvCanvas> FListCanvas;
    std::unique_ptr<TkvLookAndFeel> FLookAndFeel;
    TkvScrollBar* FHorzBar = nullptr;  // owned until another component tree takes it; cleared when freed
    TkvScrollBar* FVertBar = nullptr;
    Integer FBarsLockCount = 0;
    bool FBarsSyncing = false;
};
