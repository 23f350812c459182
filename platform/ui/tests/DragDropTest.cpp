// In-process drag and drop: the order of the source's and the target's events, the threshold, the cursor
// over targets that accept or refuse, Escape, automatic drags and a source freed on the way.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/tests/ProbeControls.h"
#include "platform/ui/tests/TestServices.h"

namespace {

struct TDragLog {
    bool Accept = true;
    void StartDrag(TObject* sender, TDragObject*&) { Log(sender, "OnStartDrag"); }
    void DragOver(TObject* sender, TObject* source, Integer, Integer, TDragState state, bool& accept) {
        static const char* const kStates[] = {"enter", "leave", "move"};
        Log(sender, String("OnDragOver(") + kStates[state] + "," + NameOf(source) + ")");
        accept = Accept;
    }
    void DragDrop(TObject* sender, TObject* source, Integer x, Integer y) {
        Log(sender, "OnDragDrop(" + NameOf(source) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    void EndDrag(TObject* sender, TObject* target, Integer, Integer) {
        Log(sender, "OnEndDrag(" + NameOf(target) + ")");
    }
    void MouseDown(TObject* sender, TMouseButton, TShiftState, Integer, Integer) { Log(sender, "OnMouseDown"); }
    void MouseUp(TObject* sender, TMouseButton, TShiftState, Integer, Integer) { Log(sender, "OnMouseUp"); }
};

// Drags go from Edit2 to Edit3 of the log form; the mouse is scripted in screen coordinates.
class DragDropTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm();
        Source = Form->Edit2;
        Target = Form->Edit3;
        Source->OnStartDrag = TStartDragEvent::Of<&TDragLog::StartDrag>(&Handlers);
        Source->OnEndDrag = TEndDragEvent::Of<&TDragLog::EndDrag>(&Handlers);
        Target->OnDragOver = TDragOverEvent::Of<&TDragLog::DragOver>(&Handlers);
        Target->OnDragDrop = TDragDropEvent::Of<&TDragLog::DragDrop>(&Handlers);
        ShowActive(Form);
        Form->SetKeyPreview(false);
        Form->Edit1->SetFocus();
        Services.Cursor = Source->ClientToScreen(POINT{5, 5});
        TakeLog();
    }
    void TearDown() override {
        CancelDrag();
        ControlsTest::TearDown();
    }
    // The mouse as the drag window hears it (that window sits at the screen's origin).
    void MoveTo(POINT screen) {
        PostMessageW(GetCapture(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
        Pump();
    }
    void Release(POINT screen) {
        PostMessageW(GetCapture(), WM_LBUTTONUP, 0, MAKELPARAM(screen.x, screen.y));
        Pump();
    }
    POINT OverTarget() const { return Target->ClientToScreen(POINT{7, 4}); }

    TCursorServices Services;
    TServicesScope Scope{Services};
    TLogForm* Form = nullptr;
    TProbeControl* Source = nullptr;
    TProbeControl* Target = nullptr;
    TDragLog Handlers;
};

TEST_F(DragDropTest, DropOnATargetThatAcceptsRunsOverDropThenEnd) {
    Source->BeginDrag(false, 5);
    EXPECT_TRUE(Source->Dragging());
    MoveTo(Source->ClientToScreen(POINT{7, 7}));
    EXPECT_EQ(TakeLog(), "Edit2.OnStartDrag;") << "within the threshold nothing is dragged yet";

    MoveTo(OverTarget());
    EXPECT_EQ(TakeLog(), "Edit3.OnDragOver(enter,Edit2);Edit3.OnDragOver(move,Edit2);");
    EXPECT_EQ(GetCursor(), Screen->Cursors(Source->DragCursor()));
    EXPECT_EQ(ActiveDragObject()->DragTarget(), Target);

    Release(OverTarget());
    EXPECT_EQ(TakeLog(), "Edit3.OnDragDrop(Edit2,7,4);Edit2.OnEndDrag(Edit3);");
    EXPECT_FALSE(Source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDropTest, EscapeARefusedDropAndALostCaptureEndTheDragWithoutATarget) {
    struct TCase {
        const char* Name;
        bool Accept;
        std::function<void()> End;
    } cases[] = {
        {"Escape", true, [this] { Post(Form->Edit1, WM_KEYDOWN, VK_ESCAPE, 1); }},
        {"refused", false, [this] { Release(OverTarget()); }},
        {"capture lost", true, [] { SetCapture(GetActiveWindow()); }},
        {"CancelDrag", true, [] { CancelDrag(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Handlers.Accept = c.Accept;
        Source->BeginDrag(true);
        MoveTo(OverTarget());
        EXPECT_EQ(GetCursor(), Screen->Cursors(c.Accept ? crDrag : crNoDrop));
        TakeLog();
        c.End();
        EXPECT_EQ(TakeLog(), "Edit3.OnDragOver(leave,Edit2);Edit2.OnEndDrag(nil);");
        EXPECT_FALSE(Source->Dragging());
        ReleaseCapture();
    }
    Post(Form->Edit1, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(TakeLog(), "Edit1.OnKeyDown(27);Edit1.OnKeyPress(1B);") << "without a drag Escape is an ordinary key";
}

TEST_F(DragDropTest, AutomaticDragStartsOnThePressAndAClickWithoutMovingEndsIt) {
    Source->OnMouseDown = TMouseEvent::Of<&TDragLog::MouseDown>(&Handlers);
    Source->OnMouseUp = TMouseEvent::Of<&TDragLog::MouseUp>(&Handlers);
    Source->SetDragMode(dmAutomatic);
    Post(Source, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(Source->Dragging());
    Release(Services.Cursor);
    EXPECT_EQ(TakeLog(), "Edit2.OnStartDrag;Edit2.OnEndDrag(nil);") << "the press was the drag's";

    Source->SetDragMode(dmManual);
    Source->BeginDrag(false);
    Release(Services.Cursor);
    EXPECT_EQ(TakeLog(), "Edit2.OnStartDrag;Edit2.OnEndDrag(nil);Edit2.OnMouseUp;")
        << "a drag begun by hand gives the control its release back";
}

TEST_F(DragDropTest, ASourceFreedDuringTheDragEndsItQuietly) {
    Source->BeginDrag(true);
    MoveTo(OverTarget());
    TakeLog();
    delete Source;
    Form->Edit2 = nullptr;
    EXPECT_EQ(ActiveDragObject(), nullptr);
    EXPECT_EQ(TakeLog(), "Edit3.OnDragOver(leave,nil);");
}

TEST(DragImageList, DragsOnlyAnImageItHas) {
    TDragImageList list(nullptr);
    EXPECT_FALSE(list.SetDragImage(0, 2, 2));
    EXPECT_FALSE(list.BeginDrag(nullptr, 10, 10)) << "an empty list has nothing to show";
    TBitmap image;
    image.SetSize(16, 16);
    ASSERT_EQ(list.Add(&image, nullptr), 0);
    EXPECT_TRUE(list.SetDragImage(0, 2, 2));
    EXPECT_TRUE(list.BeginDrag(nullptr, 10, 10));
    EXPECT_TRUE(list.Dragging());
    EXPECT_FALSE(list.BeginDrag(nullptr, 10, 10)) << "one drag at a time";
    EXPECT_TRUE(list.DragMove(20, 30));
    EXPECT_TRUE(list.EndDrag());
    EXPECT_FALSE(list.Dragging());
    EXPECT_FALSE(list.DragMove(20, 30));
}

}  // namespace
