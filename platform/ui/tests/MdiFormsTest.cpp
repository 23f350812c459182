// Multiple-document forms: the frame's client window beside the aligned controls, children made in that
// client, the active child, closing a child, and a frame that goes before its children.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

String WindowClassOf(HWND wnd) {
    wchar_t name[64]{};
    GetClassNameW(wnd, name, 64);
    return FromWin(name);
}

class MdiFormsTest : public ControlsTest {
protected:
    TForm* MakeFrame() {
        auto* frame = CreateNew<TForm>(nullptr);
        FMade.push_back(frame);
        frame->SetFormStyle(fsMDIForm);
        frame->SetBounds(40, 40, 500, 400);
        auto* bar = new TProbeControl(frame);
        bar->SetAlign(alTop);
        bar->SetHeight(30);
        bar->SetParent(frame);
        return frame;
    }
    TForm* MakeChild(const char* caption) {
        auto* child = CreateNew<TForm>(nullptr);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(caption);
        child->SetBounds(10, 10, 200, 150);
        child->Show();
        Pump();
        // Children go before the frame, as a program's forms would.
        FMade.insert(FMade.begin(), child);
        return child;
    }
};

TEST_F(MdiFormsTest, TheFrameHoldsAClientWindowBesideItsAlignedControls) {
    TForm* frame = MakeFrame();
    ShowActive(frame);
    HWND client = frame->ClientHandle();
    ASSERT_TRUE(client);
    EXPECT_EQ(WindowClassOf(client), "MDIClient");
    EXPECT_EQ(GetParent(client), frame->Handle());
    RECT placed{};
    GetWindowRect(client, &placed);
    MapWindowPoints(nullptr, frame->Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.top, 30) << "below the aligned bar";
    EXPECT_EQ(placed.bottom, frame->ClientHeight());
    frame->SetHeight(300);
    GetWindowRect(client, &placed);
    MapWindowPoints(nullptr, frame->Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.top, 30) << "a new size keeps the bar's place";
    EXPECT_EQ(placed.bottom, frame->ClientHeight());
}

TEST_F(MdiFormsTest, ChildrenLiveInTheClientAndOneOfThemIsActive) {
    EXPECT_THROW(MakeChild("orphan"), EInvalidOperation) << "no MDI form to hold it";
    TForm* frame = MakeFrame();
    ShowActive(frame);
    TForm* first = MakeChild("First");
    TForm* second = MakeChild("Second");
    EXPECT_EQ(GetParent(first->Handle()), frame->ClientHandle());
    EXPECT_TRUE(GetWindowLongW(first->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(frame->MDIChildCount(), 2);
    EXPECT_EQ(frame->ActiveMDIChild(), second) << "the newest child is active";
    EXPECT_EQ(frame->MDIChildren(0), second) << "children in z-order";
    frame->Next();
    Pump();
    EXPECT_EQ(frame->ActiveMDIChild(), first);
    EXPECT_THROW(frame->MDIChildren(2), EListError);

    SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(first->Handle()), 0);
    Pump();
    EXPECT_TRUE(IsZoomed(first->Handle()));
    EXPECT_EQ(first->WindowState(), wsMaximized);

    second->Close();
    Pump();
    EXPECT_TRUE(IsIconic(second->Handle())) << "closing an MDI child minimises it";
}

TEST_F(MdiFormsTest, AFrameThatGoesFirstTakesItsChildrensWindowsWithIt) {
    TForm* frame = MakeFrame();
    ShowActive(frame);
    TForm* child = MakeChild("Child");
    ASSERT_TRUE(child->HandleAllocated());
    FMade.erase(std::find(FMade.begin(), FMade.end(), frame));
    delete frame;
    EXPECT_FALSE(child->HandleAllocated()) << "the child's object let go of its window";
}

}  // namespace
