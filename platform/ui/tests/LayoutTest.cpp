// Layout, scaling and appearance of controls and forms, and the screen: constraints and auto size in
// SetBounds, scaling, the non-client frame, Ctl3D, reading order, scrolling, layered forms, monitors,
// input methods and the format-settings switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/NotifyWindow.h"
#include "platform/ui/tests/ProbeControls.h"
#include "platform/ui/tests/TestServices.h"

namespace {

void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// Answers a fixed size to AutoSize and logs each question.
class TAutoSizeProbe : public TProbeControl {
    HX_CLASS(TAutoSizeProbe, TProbeControl)
public:
    using TProbeControl::TProbeControl;
    static void Describe(TClassInfoBuilder&) {}
    Integer WantedWidth = 50, WantedHeight = 20;

protected:
    bool CanAutoSize(Integer& width, Integer& height) override {
        Log(this, "CanAutoSize");
        width = WantedWidth;
        height = WantedHeight;
        return true;
    }
};
HX_COMPONENT_IMPL(TAutoSizeProbe)

class TScaledForm : public TForm {
    HX_CLASS(TScaledForm, TForm)
public:
    explicit TScaledForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) { b.Field("Panel", &TScaledForm::Panel); }
    TProbeControl* Panel = nullptr;
};
HX_COMPONENT_IMPL(TScaledForm)

class LayoutTest : public ControlsTest {
protected:
    TForm* MakeEmptyForm(Integer width = 300, Integer height = 200) {
        auto* form = CreateNew<TForm>(nullptr);
        FMade.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, width, height);
        return form;
    }
    // A borderless scroll box of 200 x 100 at the form's corner.
    TScrollBox* MakeScrollBox(TForm* form) {
        auto* box = new TScrollBox(form);
        box->SetBorderStyle(bsNone);
        box->SetBounds(0, 0, 200, 100);
        box->SetParent(form);
        return box;
    }
    template <class T = TProbeControl>
    T* MakeChild(TWinControl* parent, const char* name, RECT bounds) {
        auto* control = new T(parent->Owner() ? parent->Owner() : parent);
        control->SetName(name);
        control->SetBoundsRect(bounds);
        control->SetParent(parent);
        return control;
    }
};

TEST_F(LayoutTest, ConstraintsClampEverySizeAndTheUsersResizing) {
    TForm* form = MakeEmptyForm();
    auto* c = MakeChild(form, "C", {0, 0, 100, 100});
    c->Constraints()->SetMinWidth(40);
    c->Constraints()->SetMaxWidth(120);
    c->Constraints()->SetMinHeight(30);
    struct TCase {
        const char* Name;
        Integer Width, Height;
        Integer ExpectedWidth, ExpectedHeight;
    } cases[] = {
        {"inside", 80, 50, 80, 50},
        {"too narrow", 10, 50, 40, 50},
        {"too wide", 500, 50, 120, 50},
        {"too low, no maximum height", 60, 5, 60, 30},
        {"no maximum height", 60, 900, 60, 900},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        c->SetBounds(5, 6, t.Width, t.Height);
        EXPECT_EQ(c->Left(), 5);
        EXPECT_EQ(c->Width(), t.ExpectedWidth);
        EXPECT_EQ(c->Height(), t.ExpectedHeight);
    }
    c->Constraints()->SetMaxHeight(20);
    EXPECT_EQ(c->Constraints()->MinHeight(), 20) << "a maximum below the minimum pulls it down";
    EXPECT_EQ(c->Height(), 20) << "new constraints apply to the present size";

    // The window manager asks the form (WM_GETMINMAXINFO) when the user drags its frame.
    auto* sizeable = CreateNew<TForm>(nullptr);
    FMade.push_back(sizeable);
    sizeable->Constraints()->SetMaxWidth(250);
    sizeable->Show();
    Pump();
    MINMAXINFO info{};
    info.ptMaxTrackSize = POINT{5000, 5000};
    SendMessageW(sizeable->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 250);
    EXPECT_EQ(info.ptMaxTrackSize.y, 5000);
}

TEST_F(LayoutTest, AutoSizeAsksCanAutoSizeAndLeavesTheAlignedSideToTheParent) {
    TForm* form = MakeEmptyForm();
    auto* probe = MakeChild<TAutoSizeProbe>(form, "Probe", {10, 10, 110, 110});
    TakeLog();
    probe->SetBounds(10, 10, 90, 90);
    EXPECT_EQ(TakeLog(), "") << "without AutoSize nobody asks";
    struct TCase {
        const char* Name;
        TAlign Align;
        RECT Bounds;
    } cases[] = {
        {"free", alNone, {10, 10, 60, 30}},
        {"top: the parent's width", alTop, {0, 0, 300, 20}},
        {"left: the parent's height", alLeft, {0, 0, 50, 200}},
    };
    probe->SetAutoSize(true);
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        probe->SetAlign(t.Align);
        probe->SetBounds(10, 10, 90, 90);
        EXPECT_NE(TakeLog().find("Probe.CanAutoSize;"), String::npos);
        ExpectRect(probe->BoundsRect(), t.Bounds);
    }

    // A windowed control fits its visible children.
    auto* box = MakeChild(form, "Box", {100, 100, 120, 120});
    MakeChild(box, "Inner1", {5, 5, 45, 25});
    MakeChild(box, "Inner2", {30, 20, 70, 60});
    box->SetAutoSize(true);
    EXPECT_EQ(box->Width(), 70);
    EXPECT_EQ(box->Height(), 60);
}

TEST_F(LayoutTest, ScaleByScalesBoundsFontsConstraintsAndChildrenButKeepsItsPlace) {
    TForm* form = MakeEmptyForm();
    auto* panel = MakeChild(form, "Panel", {10, 10, 110, 60});
    panel->Font()->SetSize(10);
    panel->Constraints()->SetMaxWidth(200);
    auto* child = MakeChild(panel, "Child", {4, 6, 44, 26});
    auto* anchored = MakeChild(panel, "Anchored", {60, 30, 90, 45});
    anchored->SetAnchors(Bit(akRight) | Bit(akBottom));
    panel->ScaleBy(3, 2);
    ExpectRect(panel->BoundsRect(), {10, 10, 160, 85});
    ExpectRect(child->BoundsRect(), {6, 9, 66, 39});
    ExpectRect(anchored->BoundsRect(), {90, 45, 135, 68});
    EXPECT_EQ(panel->Font()->Size(), 15);
    EXPECT_EQ(child->Font()->Size(), 15) << "a child with ParentFont follows";
    EXPECT_TRUE(child->ParentFont());
    EXPECT_EQ(panel->Constraints()->MaxWidth(), 300);
}

TEST_F(LayoutTest, AFormDesignedAtAnotherResolutionIsScaledToTheScreensWhenRead) {
    RegisterClasses({TScaledForm::StaticClass()});
    ASSERT_EQ(Screen->PixelsPerInch(), 96);
    auto* form = New<TScaledForm>(nullptr);
    FMade.push_back(form);
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->Left(), 40) << "the position stays";
    EXPECT_EQ(form->ClientWidth(), 200);
    EXPECT_EQ(form->ClientHeight(), 100);
    EXPECT_EQ(form->Font()->Height(), -12);
    EXPECT_EQ(form->Constraints()->MinWidth(), 50);
    ExpectRect(form->Panel->BoundsRect(), {10, 20, 110, 50});
}

TEST_F(LayoutTest, BorderWidthAndBevelsShrinkTheClientAreaAndChildrenAlignInside) {
    struct TCase {
        const char* Name;
        std::function<void(TWinControl*)> Set;
        RECT Insets;  // left, top, right, bottom
    } cases[] = {
        {"border width", [](TWinControl* c) { c->SetBorderWidth(5); }, {5, 5, 5, 5}},
        {"two cuts of 2",
         [](TWinControl* c) {
             c->SetBevelKind(bkTile);
             c->SetBevelWidth(2);
         },
         {4, 4, 4, 4}},
        {"no bevel without a kind", [](TWinControl* c) { c->SetBevelWidth(3); }, {0, 0, 0, 0}},
        {"left and top edges, one cut, and a border",
         [](TWinControl* c) {
             c->SetBevelKind(bkFlat);
             c->SetBevelInner(bvNone);
             c->SetBevelEdges(Bit(beLeft) | Bit(beTop));
             c->SetBorderWidth(3);
         },
         {4, 4, 3, 3}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        TForm* form = MakeEmptyForm();
        auto* box = MakeChild(form, "Box", {10, 10, 110, 70});
        auto* filler = MakeChild(box, "Filler", {0, 0, 5, 5});
        filler->SetAlign(alClient);
        t.Set(box);
        const RECT expected{0, 0, 100 - t.Insets.left - t.Insets.right, 60 - t.Insets.top - t.Insets.bottom};
        ExpectRect(box->ClientRect(), expected);
        form->Show();
        Pump();
        RECT client{};
        GetClientRect(box->Handle(), &client);
        ExpectRect(client, expected);
        ExpectRect(filler->BoundsRect(), expected);
        POINT origin{0, 0};
        MapWindowPoints(box->Handle(), form->Handle(), &origin, 1);
        EXPECT_EQ(origin.x, 10 + t.Insets.left) << "the client area starts inside the frame";
        EXPECT_EQ(origin.y, 10 + t.Insets.top);
    }
}

TEST_F(LayoutTest, Ctl3DGivesASingleBorderItsClientEdgeAndChildrenFollowTheirParent) {
    TForm* form = MakeEmptyForm();
    auto* box = new TScrollBox(form);
    box->SetName("Box");
    box->SetParent(form);
    form->Show();
    Pump();
    auto exStyle = [&] { return GetWindowLongW(box->Handle(), GWL_EXSTYLE); };
    auto style = [&] { return GetWindowLongW(box->Handle(), GWL_STYLE); };
    EXPECT_TRUE(exStyle() & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(style() & WS_BORDER);

    form->SetCtl3D(false);
    EXPECT_FALSE(box->Ctl3D()) << "ParentCtl3D follows the form";
    EXPECT_TRUE(box->ParentCtl3D());
    EXPECT_FALSE(exStyle() & WS_EX_CLIENTEDGE) << "the window was made again";
    EXPECT_TRUE(style() & WS_BORDER);

    box->SetBorderStyle(bsNone);
    EXPECT_FALSE(style() & WS_BORDER);
    EXPECT_FALSE(exStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(LayoutTest, AReadingOrderChangeReachesTheChildrenThatFollowTheirParent) {
    TForm* form = MakeEmptyForm();
    auto* parent = MakeChild(form, "Parent", {0, 0, 100, 100});
    auto* child = MakeChild(parent, "Child", {0, 0, 10, 10});
    auto* own = MakeChild(parent, "Own", {20, 0, 30, 10});
    own->SetBiDiMode(bdLeftToRight);
    TProbeControl::LogNotifications = true;
    TakeLog();
    parent->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(TakeLog(),
              "Parent.CM_BIDIMODECHANGED;Child.CM_PARENTBIDIMODECHANGED;Child.CM_BIDIMODECHANGED;"
              "Own.CM_PARENTBIDIMODECHANGED;");
    EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(child->ParentBiDiMode());
    EXPECT_EQ(own->BiDiMode(), bdLeftToRight);

    Application->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_EQ(form->BiDiMode(), bdRightToLeftReadingOnly) << "forms follow the application";
    Application->SetBiDiMode(bdLeftToRight);

    // Right to left takes effect on a right-to-left system only.
    TTestServices services;
    TServicesScope scope(services);
    struct TCase {
        const char* Name;
        bool MiddleEast;
        TBiDiMode Mode;
        Cardinal Flags, Expected;
    } cases[] = {
        {"other systems", false, bdRightToLeft, DT_LEFT, DT_LEFT},
        {"left becomes right", true, bdRightToLeft, DT_LEFT | DT_SINGLELINE, DT_RIGHT | DT_RTLREADING | DT_SINGLELINE},
        {"right becomes left", true, bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
        {"centre stays", true, bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
        {"no align", true, bdRightToLeftNoAlign, DT_LEFT, DT_LEFT | DT_RTLREADING},
        {"reading only", true, bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
        {"left to right", true, bdLeftToRight, DT_RIGHT, DT_RIGHT},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        services.Facts.MiddleEast = t.MiddleEast;
        own->SetBiDiMode(t.Mode);
        EXPECT_EQ(own->DrawTextBiDiModeFlags(t.Flags), t.Expected);
    }
}

TEST_F(LayoutTest, AFormsWindowReadsAsItsBiDiModeAsksAndItsChildrenFollow) {
    TTestServices services;
    services.Facts.MiddleEast = true;
    TServicesScope scope(services);
    constexpr DWORD kOrder = WS_EX_LAYOUTRTL | WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
    TForm* form = MakeEmptyForm();
    form->SetBorderStyle(bsDialog);  // a frame of its own in the extended style as well
    auto* child = MakeChild(form, "Child", {0, 0, 50, 50});
    auto* own = MakeChild(form, "Own", {60, 0, 90, 50});
    own->SetBiDiMode(bdLeftToRight);
    form->Show();
    Pump();
    auto exStyle = [](TWinControl* control) { return DWORD(GetWindowLongW(control->Handle(), GWL_EXSTYLE)); };
    struct TCase {
        TBiDiMode Mode;
        DWORD Form, Child;
    } cases[] = {
        {bdRightToLeft, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {bdRightToLeftNoAlign, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {bdRightToLeftReadingOnly, WS_EX_RTLREADING, WS_EX_RTLREADING},
        {bdLeftToRight, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        form->SetBiDiMode(c.Mode);
        EXPECT_EQ(exStyle(form) & kOrder, c.Form);
        EXPECT_TRUE(exStyle(form) & WS_EX_DLGMODALFRAME);
        EXPECT_EQ(child->BiDiMode(), c.Mode);
        EXPECT_EQ(exStyle(child) & kOrder, c.Child);
        EXPECT_EQ(exStyle(own) & kOrder, 0u);
        EXPECT_TRUE(IsWindowVisible(form->Handle())) << "the window made again shows";
    }

    services.Facts.MiddleEast = false;
    TForm* other = MakeEmptyForm();
    other->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(exStyle(other) & kOrder, 0u) << "a system that reads left to right shows every window so";
}

TEST_F(LayoutTest, AScrollBoxScrollsAChildIntoViewAndKeepsItsRange) {
    TForm* form = MakeEmptyForm(400, 300);
    TScrollBox* box = MakeScrollBox(form);
    box->VertScrollBar()->SetMargin(4);
    auto* nearChild = MakeChild(box, "Near", {10, 10, 60, 30});
    auto* farChild = MakeChild(box, "Far", {10, 300, 60, 320});
    form->Show();
    Pump();
    TControlScrollBar* vert = box->VertScrollBar();
    EXPECT_EQ(vert->Range(), 324) << "the farthest child plus the margin";
    EXPECT_TRUE(vert->IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & WS_VSCROLL);

    box->ScrollInView(farChild);
    EXPECT_EQ(vert->Position(), 224) << "the far child's bottom and margin at the client's bottom";
    EXPECT_EQ(farChild->Top(), 76);
    EXPECT_EQ(nearChild->Top(), -214);
    EXPECT_EQ(vert->Range(), 324);
    EXPECT_EQ(GetScrollPos(box->Handle(), SB_VERT), 224);

    box->ScrollInView(farChild);
    EXPECT_EQ(vert->Position(), 224) << "a child in view stays where it is";

    struct TCase {
        const char* Name;
        WPARAM Code;
        Integer Position;
    } cases[] = {
        {"line up", SB_LINEUP, 216},
        {"page up", SB_PAGEUP, 116},
        {"top", SB_TOP, 0},
        {"line down", SB_LINEDOWN, 8},
        {"bottom: no further than the end", SB_BOTTOM, 224},
        {"drag without tracking", MAKEWPARAM(SB_THUMBTRACK, 50), 224},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        SendMessageW(box->Handle(), WM_VSCROLL, t.Code, 0);
        EXPECT_EQ(vert->Position(), t.Position);
        EXPECT_EQ(farChild->Top(), 300 - t.Position);
        EXPECT_EQ(vert->Range(), 324);
    }

    box->ScrollInView(nearChild);
    EXPECT_EQ(vert->Position(), 6) << "the near child's top less the margin at the client's top";
    farChild->SetFocus();
    EXPECT_EQ(vert->Position(), 224) << "the focus scrolls its control into view";

    farChild->SetTop(farChild->Top() - 200);
    EXPECT_EQ(vert->Range(), 124) << "the range follows a moved child";
    box->SetAutoScroll(false);
    EXPECT_FALSE(vert->IsScrollBarVisible());
    EXPECT_EQ(vert->Position(), 0);
    EXPECT_EQ(nearChild->Top(), 10);
}

// The bars are chosen for the whole area: a bar shows only when the children pass the room left without it,
// or the room the other bar leaves; bars shown for an earlier layout do not stay for one that fits.
TEST_F(LayoutTest, AScrollBoxShowsTheBarsItsChildrenNeedWhateverShowedBefore) {
    TForm* form = MakeEmptyForm(400, 300);
    TScrollBox* box = MakeScrollBox(form);
    auto* child = MakeChild(box, "Child", {0, 0, 10, 10});
    form->Show();
    Pump();
    const Integer bar = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
    struct TCase {
        const char* Name;
        Integer Right, Bottom;
        bool Horz, Vert;
    } cases[] = {
        {"fits exactly", 200, 100, false, false},
        {"wider, and the horizontal bar leaves room", 201, 100 - barHeight, true, false},
        {"wider, and the horizontal bar leaves too little room", 201, 100 - barHeight + 1, true, true},
        {"taller, and the vertical bar leaves room", 200 - bar, 101, false, true},
        {"taller, and the vertical bar leaves too little room", 200 - bar + 1, 101, true, true},
        {"larger both ways", 300, 300, true, true},
    };
    const struct {
        const char* Name;
        RECT Bounds;
    } before[] = {{"no bar before", {0, 0, 10, 10}}, {"both bars before", {0, 0, 300, 300}}};
    for (const auto& start : before)
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(start.Name) + ", " + c.Name);
            child->SetBoundsRect(start.Bounds);
            child->SetBoundsRect({0, 0, c.Right, c.Bottom});
            EXPECT_EQ(box->HorzScrollBar()->IsScrollBarVisible(), c.Horz);
            EXPECT_EQ(box->VertScrollBar()->IsScrollBarVisible(), c.Vert);
            const LONG style = GetWindowLongW(box->Handle(), GWL_STYLE);
            EXPECT_EQ((style & WS_HSCROLL) != 0, c.Horz);
            EXPECT_EQ((style & WS_VSCROLL) != 0, c.Vert);
            EXPECT_EQ(box->ClientWidth(), 200 - (c.Vert ? bar : 0));
            EXPECT_EQ(box->ClientHeight(), 100 - (c.Horz ? barHeight : 0));
        }
}

TEST_F(LayoutTest, ALayeredFormReadsBackItsOpacityAndTransparentColour) {
    TForm* form = MakeEmptyForm();
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(128);
    form->Show();
    Pump();
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, DWORD{LWA_ALPHA});

    form->SetTransparentColorValue(clRed);
    form->SetTransparentColor(true);
    form->SetAlphaBlendValue(200);
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(key, RGB(255, 0, 0));
    EXPECT_EQ(flags, DWORD{LWA_ALPHA | LWA_COLORKEY});

    form->SetAlphaBlend(false);
    form->SetTransparentColor(false);
    EXPECT_FALSE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(LayoutTest, WindowStateFollowsTheWindow) {
    TForm* form = MakeEmptyForm();
    form->SetBorderStyle(bsSizeable);
    form->Show();
    Pump();
    ShowWindow(form->Handle(), SW_MAXIMIZE);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    ShowWindow(form->Handle(), SW_RESTORE);
    EXPECT_EQ(form->WindowState(), wsNormal);
}

// Two monitors side by side: x below 600 is the primary one.
class TTwoMonitorServices : public TTestServices {
public:
    RECT WorkArea(POINT point) override { return point.x < 600 ? RECT{0, 0, 600, 1000} : RECT{600, 0, 1280, 1000}; }
};

TEST_F(LayoutTest, ACentredFormAppearsOnItsDefaultMonitor) {
    TTwoMonitorServices services;
    TServicesScope scope(services);
    TForm* main = MakeEmptyForm(100, 100);
    main->SetLeft(900);
    ShowActive(main);
    Application->SetMainForm(main);
    struct TCase {
        const char* Name;
        TDefaultMonitor Monitor;
        Integer Left;
    } cases[] = {
        {"desktop: where the form is", dmDesktop, 200},
        {"primary", dmPrimary, 200},
        {"main form's", dmMainForm, 840},
        {"active form's", dmActiveForm, 840},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        TForm* form = MakeEmptyForm(200, 100);
        form->SetPosition(poScreenCenter);
        form->SetDefaultMonitor(t.Monitor);
        form->Show();
        EXPECT_EQ(form->Left(), t.Left);
        EXPECT_EQ(form->Top(), 450);
        form->Hide();
    }
    Application->SetMainForm(nullptr);
}

TEST_F(LayoutTest, TheScreensMonitorsWorkAreaAndFontsAgreeWithTheSystem) {
    ASSERT_EQ(Screen->MonitorCount(), GetSystemMetrics(SM_CMONITORS));
    TMonitor* primary = Screen->MonitorFromPoint(POINT{0, 0});
    ASSERT_NE(primary, nullptr);
    EXPECT_TRUE(primary->Primary());
    ExpectRect(primary->BoundsRect(), {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ExpectRect(primary->WorkareaRect(), work);
    ExpectRect(Screen->WorkAreaRect(), work);
    EXPECT_EQ(Screen->Width(), primary->Width());
    EXPECT_EQ(Screen->Monitors(primary->MonitorNum()), primary);

    EXPECT_EQ(Screen->MonitorFromPoint(POINT{-30000, -30000}, mdNull), nullptr);
    EXPECT_EQ(Screen->MonitorFromPoint(POINT{-30000, -30000}, mdPrimary), primary);
    TForm* form = MakeEmptyForm();
    form->Show();
    Pump();
    EXPECT_EQ(Screen->MonitorFromWindow(form->Handle()), primary);
    EXPECT_EQ(Screen->MonitorFromRect(form->BoundsRect()), primary);

    TStrings* fonts = Screen->Fonts();
    ASSERT_GT(fonts->Count(), 0);
    for (Integer i = 1; i < fonts->Count(); ++i)
        ASSERT_LT(AnsiCompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0) << "sorted, once each";
    EXPECT_FALSE(Screen->MenuFont()->Name().empty());
    EXPECT_FALSE(Screen->IconFont()->Name().empty());
    EXPECT_EQ(Screen->DefaultKbLayout(), GetKeyboardLayout(0));
}

TEST_F(LayoutTest, AControlPutsItsInputMethodModeInForceWhenEntered) {
    TLogForm* form = MakeForm();
    ShowActive(form);
    form->Edit2->SetImeMode(imDisable);
    form->Edit3->SetImeMode(imOpen);
    form->Edit2->SetFocus();
    EXPECT_EQ(ImmGetContext(form->Edit2->Handle()), nullptr) << "disabled for the window";
    form->Edit3->SetFocus();
    HIMC context = ImmGetContext(form->Edit3->Handle());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(ImmGetOpenStatus(context));
    ImmReleaseContext(form->Edit3->Handle(), context);
}

// A locale whose decimal separator no real one has.
class TLocaleServices : public TTestServices {
public:
    TFormatSettings LocaleFormatSettings() override {
        TFormatSettings settings = FormatSettings();
        settings.DecimalSeparator = '#';
        return settings;
    }
};

TEST_F(LayoutTest, ARegionalSettingsChangeRereadsTheFormatsOnlyWhenTheApplicationAsks) {
    TLocaleServices services;
    TServicesScope scope(services);
    TFormatSettingsScope restore(FormatSettings());
    struct TCase {
        const char* Name;
        bool Update;
        const wchar_t* Area;
        char Expected;
    } cases[] = {
        {"on", true, L"intl", '#'},
        {"off", false, L"intl", '.'},
        {"another area", true, L"Environment", '.'},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        TFormatSettings plain = FormatSettings();
        plain.DecimalSeparator = '.';
        SetFormatSettings(plain);
        Application->SetUpdateFormatSettings(t.Update);
        SendMessageW(NotifyWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(t.Area));
        EXPECT_EQ(FormatSettings().DecimalSeparator, t.Expected);
    }
    Application->SetUpdateFormatSettings(true);
}

}  // namespace
