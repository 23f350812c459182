// Controls on their own: the notification each property write sends, alignment and anchors, painting of
// graphic children, message maps and the text crossing the window boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/WinText.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

TEST_F(ControlsTest, EachPropertyWriteSendsItsNotificationToTheControlAndItsChildren) {
    auto* form = CreateNew<TForm>(nullptr);
    FMade.push_back(form);
    auto* parent = new TProbeControl(form);
    parent->SetName("Parent");
    parent->SetParent(form);
    auto* child = new TProbeControl(form);
    child->SetName("Child");
    child->SetParent(parent);
    form->Show();
    Pump();
    TProbeControl::LogNotifications = true;
    struct TCase {
        const char* Name;
        std::function<void()> Write;
        const char* Log;
    } cases[] = {
        {"Color", [&] { parent->SetColor(clRed); },
         "Parent.CM_COLORCHANGED;Child.CM_PARENTCOLORCHANGED;Child.CM_COLORCHANGED;"},
        {"Font", [&] { parent->Font()->SetSize(14); },
         "Parent.CM_FONTCHANGED;Child.CM_PARENTFONTCHANGED;Child.CM_FONTCHANGED;"},
        {"Enabled", [&] { parent->SetEnabled(false); }, "Parent.CM_ENABLEDCHANGED;"},
        {"Visible", [&] { child->SetVisible(false); }, "Child.CM_VISIBLECHANGED;Child.CM_SHOWINGCHANGED;"},
        {"Caption", [&] { parent->SetCaption("电阻"); }, "Parent.CM_TEXTCHANGED;"},
        {"same Caption", [&] { parent->SetCaption("电阻"); }, ""},
        {"Cursor", [&] { parent->SetCursor(crHandPoint); }, "Parent.CM_CURSORCHANGED;"},
        {"ShowHint", [&] { parent->SetShowHint(true); }, "Parent.CM_SHOWHINTCHANGED;"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TakeLog();
        c.Write();
        EXPECT_EQ(TakeLog(), c.Log);
    }
    EXPECT_EQ(child->Color(), clRed) << "a child with ParentColor follows";
    EXPECT_TRUE(child->ParentColor());
    EXPECT_EQ(child->Font()->Size(), 14);
    EXPECT_TRUE(child->ParentFont());
    EXPECT_FALSE(IsWindowEnabled(parent->Handle()));
    EXPECT_FALSE(IsWindowVisible(child->Handle()));
    EXPECT_EQ(parent->Text(), "电阻");
    wchar_t text[16] = {};
    GetWindowTextW(parent->Handle(), text, 16);
    EXPECT_EQ(std::wstring(text), L"\u7535\u963B") << "the window holds the text as UTF-16";
}

// Windows made while the form is hidden (a handler that needs the form's handle makes them all): a child
// hidden before the form shows stays hidden, and shows again when made visible.
TEST_F(ControlsTest, AChildHiddenBeforeItsFormShowsStaysHidden) {
    auto* form = CreateNew<TForm>(nullptr);
    FMade.push_back(form);
    auto* child = new TProbeControl(form);
    child->SetParent(form);
    form->Handle();
    child->SetVisible(false);
    form->Show();
    Pump();
    EXPECT_FALSE(IsWindowVisible(child->Handle()));
    child->SetVisible(true);
    Pump();
    EXPECT_TRUE(IsWindowVisible(child->Handle()));
}

TEST_F(ControlsTest, AlignedChildrenTakeTheirEdgesAndAnchoredOnesKeepTheirDistance) {
    auto* form = CreateNew<TForm>(nullptr);
    FMade.push_back(form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 300, 200);
    auto make = [&](TAlign align, RECT bounds, TAnchors anchors = kDefaultAnchors) {
        auto* c = new TProbeControl(form);
        c->SetBoundsRect(bounds);
        c->SetAnchors(anchors);
        c->SetAlign(align);
        c->SetParent(form);
        return c;
    };
    TControl* top = make(alTop, {0, 0, 10, 30});
    TControl* bottom = make(alBottom, {0, 0, 10, 20});
    TControl* left = make(alLeft, {0, 0, 40, 10});
    TControl* client = make(alClient, {0, 0, 10, 10});
    TControl* anchored = make(alNone, {200, 100, 280, 120}, Bit(akRight) | Bit(akBottom));
    TControl* stretched = make(alNone, {10, 40, 290, 60}, Bit(akLeft) | Bit(akRight) | Bit(akTop));
    form->Show();
    form->SetBounds(0, 0, 400, 260);
    Pump();
    struct TCase {
        const char* Name;
        TControl* Control;
        RECT Bounds;
    } cases[] = {
        {"top", top, {0, 0, 400, 30}},
        {"bottom", bottom, {0, 240, 400, 260}},
        {"left", left, {0, 30, 40, 240}},
        {"client", client, {40, 30, 400, 240}},
        {"anchored", anchored, {300, 160, 380, 180}},
        {"stretched", stretched, {10, 40, 390, 60}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const RECT r = c.Control->BoundsRect();
        EXPECT_EQ(r.left, c.Bounds.left);
        EXPECT_EQ(r.top, c.Bounds.top);
        EXPECT_EQ(r.right, c.Bounds.right);
        EXPECT_EQ(r.bottom, c.Bounds.bottom);
    }
}

TEST_F(ControlsTest, PrintClientPaintsTheWindowThenGraphicChildrenAtTheirPlace) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TakeLog();
    TProbeControl::LogPaint = true;

    form->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(dc), PRF_CLIENT);
    form->Panel1->PaintTo(dc, 0, 0);

    EXPECT_EQ(GetPixel(dc, 8 + 50, 140 + 10), RGB(255, 0, 0)) << "Label1 at (8,140)";
    EXPECT_NE(GetPixel(dc, 8 + 50, 140 + 25), RGB(255, 0, 0)) << "and no further";
    EXPECT_EQ(TakeLog(), "Panel1.Paint;Edit1.Paint;");
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(ControlsTest, ACanvasOutsidePaintingDrawsOnTheWindowAtTheControlsPlace) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    auto* probe = new TProbeGraphic(form);
    probe->SetBounds(30, 20, 10, 10);
    probe->SetParent(form);
    probe->Canvas()->Brush()->SetColor(clLime);
    probe->Canvas()->FillRect(TRect{0, 0, 40, 40});  // clipped to the control's 10 x 10
    HDC dc = GetDC(form->Handle());
    EXPECT_EQ(GetPixel(dc, 30 + 5, 20 + 5), RGB(0, 255, 0));
    EXPECT_NE(GetPixel(dc, 30 + 15, 20 + 5), RGB(0, 255, 0)) << "clipped at the control's edge";
    ReleaseDC(form->Handle(), dc);
    delete probe;
}

TEST_F(ControlsTest, MessagesReachTheMapThenTheDefaultHandlerAndReplaceableWindowProc) {
    auto* control = new TProbeControl(nullptr);
    FMade.push_back(control);
    EXPECT_EQ(control->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>("abc")), 1);
    EXPECT_EQ(control->Text(), "abc");
    EXPECT_EQ(control->Perform(0xB0D0), 0) << "an unknown message reaches the default handler";

    struct THook {
        TWndMethod Previous;
        String Seen;
        void Proc(TMessage& message) {
            if (message.Msg == CM_TEXTCHANGED) Seen += "text;";
            Previous(message);
        }
    } hook{control->WindowProc, ""};
    control->WindowProc = TWndMethod::Of<&THook::Proc>(&hook);
    control->SetText("def");
    control->WindowProc = hook.Previous;
    EXPECT_EQ(hook.Seen, "text;");
    EXPECT_EQ(MessageName(CM_FOCUSCHANGED), "CM_FOCUSCHANGED");
    EXPECT_EQ(CM_FOCUSCHANGED, 0xB007u);
    EXPECT_EQ(CN_KEYDOWN, 0xBC00u + WM_KEYDOWN);
    EXPECT_EQ(CN_NOTIFY, 0xBC4Eu);
}

}  // namespace

namespace {

TEST_F(ControlsTest, AFreedChildLeavesItsParentsListsAndTheFormsFocus) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    form->Edit2->SetFocus();
    FreeAndNil(form->Edit2);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->FindChildControl("Edit2"), nullptr);
    std::vector<TWinControl*> order;
    form->GetTabOrderList(order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], form->Panel1);
    EXPECT_EQ(form->FindNextControl(nullptr, true, true, false), form->Edit1);
}

// A host that hands the tab stop to its child: it leaves itself out of the list.
class THostingControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    void GetTabOrderList(std::vector<TWinControl*>& list) const override {
        TWinControl::GetTabOrderList(list);
        list.erase(std::find(list.begin(), list.end(), static_cast<const TWinControl*>(this)));
    }
};

TEST_F(ControlsTest, AControlReshapesItsPartOfTheTabOrder) {
    TLogForm* form = MakeForm();
    auto* host = new THostingControl(form);
    host->SetParent(form);
    host->SetTabStop(true);
    auto* inner = new TWinControl(form);
    inner->SetParent(host);
    inner->SetTabStop(true);
    std::vector<TWinControl*> order;
    form->GetTabOrderList(order);
    EXPECT_EQ(std::count(order.begin(), order.end(), host), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), inner), 1);
}

// The windows of siblings lie in the order of their parent's list, the last on top, at every level: made in
// one go with the form, or later one by one.
TEST_F(ControlsTest, SiblingWindowsLieInTheOrderOfTheirList) {
    auto* form = CreateNew<TForm>(nullptr);
    FMade.push_back(form);
    auto addTo = [&](TWinControl* parent, std::vector<TWinControl*>& siblings) {
        auto* control = new TProbeControl(form);
        control->SetBounds(4 + 6 * Integer(siblings.size()), 4, 60, 30);
        control->SetParent(parent);
        siblings.push_back(control);
    };
    std::vector<TWinControl*> onForm, inner;
    for (int i = 0; i < 4; ++i)
        addTo(form, onForm);
    for (int i = 0; i < 3; ++i)
        addTo(onForm[1], inner);
    auto windowsFromTop = [](TWinControl* parent) {
        std::vector<HWND> windows;
        for (HWND w = GetWindow(parent->Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            windows.push_back(w);
        return windows;
    };
    auto lastFirst = [](const std::vector<TWinControl*>& siblings) {
        std::vector<HWND> windows;
        for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling)
            windows.push_back((*sibling)->Handle());
        return windows;
    };
    form->Show();
    Pump();
    EXPECT_EQ(windowsFromTop(form), lastFirst(onForm));
    EXPECT_EQ(windowsFromTop(onForm[1]), lastFirst(inner));
    addTo(form, onForm);
    addTo(onForm[1], inner);
    Pump();
    EXPECT_EQ(windowsFromTop(form), lastFirst(onForm));
    EXPECT_EQ(windowsFromTop(onForm[1]), lastFirst(inner));
}

// Two overlapping siblings: the one added later lies on top, also when the earlier one's window is made
// again, and the point they share belongs to it.
TEST_F(ControlsTest, ALaterSiblingLiesOverAnEarlierOne) {
    auto* form = CreateNew<TForm>(nullptr);
    FMade.push_back(form);
    auto* earlier = new TProbeControl(form);
    earlier->SetBounds(8, 8, 100, 50);
    earlier->SetParent(form);
    auto* later = new TProbeControl(form);
    later->SetBounds(8, 8, 100, 150);
    later->SetParent(form);
    form->Show();
    Pump();
    auto topAt = [&] { return ChildWindowFromPointEx(form->Handle(), POINT{20, 20}, CWP_SKIPINVISIBLE); };
    EXPECT_EQ(topAt(), later->Handle());
    EXPECT_EQ(GetWindow(later->Handle(), GW_HWNDNEXT), earlier->Handle());
    earlier->Perform(CM_RECREATEWND);
    EXPECT_EQ(topAt(), later->Handle()) << "a window made again keeps its place";
    earlier->BringToFront();
    EXPECT_EQ(topAt(), earlier->Handle());
}

}  // namespace

namespace {

TEST(IsAccel, FindsTheMarkedCharacterOnly) {
    struct TCase {
        Word Key;
        const char* Caption;
        bool Expected;
    } cases[] = {
        {'O', "&Open", true},     {'o', "&Open", true},    {'p', "&Open", false},
        {'S', "Save &as", false}, {'A', "Save &as", true}, {'A', "A&&B", false},
        {'B', "A&&&B", true},     {'X', "测试(&X)", true}, {'X', "X&", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(IsAccel(c.Key, c.Caption), c.Expected);
    }
}

TEST_F(ControlsTest, WheelNotchesGoToTheControlThenUnhandledToTheParent) {
    TLogForm* form = MakeForm();
    struct TWheel {
        bool HandleDown = false;
        void Down(TObject* sender, TShiftState, POINT, bool& handled) {
            Log(sender, "OnMouseWheelDown");
            handled = HandleDown;
        }
        void Wheel(TObject* sender, TShiftState, Integer delta, POINT, bool&) {
            Log(sender, "OnMouseWheel(" + std::to_string(delta) + ")");
        }
    } wheel;
    form->Edit1->OnMouseWheelDown = TMouseWheelUpDownEvent::Of<&TWheel::Down>(&wheel);
    form->Panel1->OnMouseWheel = TMouseWheelEvent::Of<&TWheel::Wheel>(&wheel);
    const auto down2 = static_cast<uintptr_t>(MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)));
    TakeLog();

    form->Edit1->Perform(WM_MOUSEWHEEL, down2, 0);
    EXPECT_EQ(TakeLog(), "Edit1.OnMouseWheelDown;Edit1.OnMouseWheelDown;Panel1.OnMouseWheel(-240);");
    wheel.HandleDown = true;
    EXPECT_EQ(form->Edit1->Perform(WM_MOUSEWHEEL, down2, 0), 1);
    EXPECT_EQ(TakeLog(), "Edit1.OnMouseWheelDown;Edit1.OnMouseWheelDown;");
}

}  // namespace
