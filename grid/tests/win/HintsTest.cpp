// Hints and balloons of the grid: the hint record it fills for the cell under the mouse (cell, cut-off text,
// comment and anchor hints, the window class for formatted hints), the hint window's size and place, the
// hint shown through the application's hover pause, the sizing hint, the balloon tool tip's life and the
// text it is answered, the drag image and the version.
#include "grid/tests/win/GridFixture.h"

#include "celltext/LxHintInfo.h"
#include "celltext/LxUtil.h"
#include "grid/edit/BalloonSettings.h"
#include "grid/edit/HTMLHintWindow.h"
#include "platform/ui/Application.h"

namespace {

std::pair<LONG, LONG> XY(POINT p) { return {p.x, p.y}; }

// Handles messages (the hint pause's timer among them) until done; the deadline only guards a failure.
bool PumpMessagesUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (!done() && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return done();
}

Integer CountToolTipsOwnedBy(HWND owner) {
    struct TCount {
        HWND Owner;
        Integer Found = 0;
    } count{owner};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* c = reinterpret_cast<TCount*>(data);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == c->Owner) ++c->Found;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.Found;
}

// What the balloon's tool tip is told as its title, "icon:title".
std::wstring gTitleSeen;
WNDPROC gTipProcedure = nullptr;
LRESULT CALLBACK RecordTitles(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == TTM_SETTITLEW) gTitleSeen = std::to_wstring(wParam) + L":" + reinterpret_cast<const wchar_t*>(lParam);
    return CallWindowProcW(gTipProcedure, window, msg, wParam, lParam);
}

bool HintShowing() {
    THintWindow* window = Application->HintWindow();
    return window && window->HandleAllocated() && IsWindowVisible(window->Handle());
}

class HintsTest : public GridTest {
public:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetShowHint(true);
        Log.clear();
    }
    void TearDown() override {
        Application->CancelHint();
        Application->HintPause = 500;
        GridTest::TearDown();
    }
    void AddComment(Integer col, Integer row, const String& text) {
        TCellGraphic* comment = Grid->CreateCellGraphic(col, row);
        comment->CellType = ctComment;
        comment->CellText = text;
    }
    // What the application asks the grid for when the hint is due at a client point.
    THintInfo AskHint(POINT at) {
        THintInfo info;
        info.HintControl = Grid;
        info.HintWindowClass = THintWindow::StaticClass();
        info.CursorPos = at;
        Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info));
        return info;
    }
    void GridHint(TObject*, Integer row, Integer col, String& hint) {
        Log += "hint " + std::to_string(col) + "," + std::to_string(row) + ";";
        if (hint.empty()) hint = "from the event";
    }
    void OfficeHint(TObject*, Integer col, Integer row, TLxHintInfo* info) {
        Log += "office " + info->Notes()->Text() + ";";
    }
    void CellBalloon(TObject*, Integer col, Integer row, String& title, String& text, Integer& icon) {
        Log += "balloon " + std::to_string(col) + "," + std::to_string(row) + ";";
        if (col == 2) {
            title = std::string(101, 'T');
            icon = 3;
        }
    }
    // The balloon's answer to the tool tip's request, with the mouse over a cell.
    std::wstring BalloonTextAt(Integer col, Integer row) {
        const POINT centre = Centre(col, row);
        POINT screen = Grid->ClientToScreen(centre);
        SetCursorPos(screen.x, screen.y);
        NMTTDISPINFOW request{};
        request.hdr.hwndFrom = Grid->BalloonWindow();
        request.hdr.code = TTN_GETDISPINFOW;
        Grid->Perform(WM_NOTIFY, 0, reinterpret_cast<intptr_t>(&request));
        return request.lpszText ? std::wstring(request.lpszText) : std::wstring(L"<none>");
    }
};

TEST_F(HintsTest, CellHintsByKind) {
    Grid->SetColWidths(1, 40);
    Grid->SetCells(1, 1, "a text far too long for the cell");
    Grid->SetCells(2, 1, "fits");
    Grid->SetCells(3, 1, "<b>bold</b> words");
    Grid->SetCells(4, 1, EncodeWideCellText(u"\u4E2D\u6587"));
    AddComment(2, 2, "a comment");
    struct TCase {
        const char* Name;
        bool ShowCells, LargeText;
        Integer Col, Row;
        const char* Hint;
        bool HTMLWindow;
    } cases[] = {
        {"cut-off text", false, true, 1, 1, "a text far too long for the cell", false},
        {"text that fits", false, true, 2, 1, "", false},
        {"every cell, tags dropped", true, false, 3, 1, "bold words", false},
        {"wide text stays encoded", true, false, 4, 1, nullptr, true},
        {"comment", false, false, 2, 2, "a comment", false},
        {"fixed cell", true, true, 1, 0, "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetHintShowCells(c.ShowCells);
        Grid->SetHintShowLargeText(c.LargeText);
        const THintInfo info = AskHint(Centre(c.Col, c.Row));
        EXPECT_EQ(info.HintStr, c.Hint ? String(c.Hint) : Grid->GetRawCell(c.Col, c.Row));
        EXPECT_EQ(info.HintWindowClass == THTMLHintWindow::StaticClass(), c.HTMLWindow);
        EXPECT_EQ(info.HintColor, clInfoBk);
    }
    Grid->SetHTMLHint(true);
    Grid->SetHintShowCells(true);
    EXPECT_EQ(AskHint(Centre(3, 1)).HintWindowClass, THTMLHintWindow::StaticClass()) << "the tags are kept";
}

TEST_F(HintsTest, HintPlaces) {
    Grid->SetHintShowCells(true);
    Grid->SetCells(1, 1, "text");
    AddComment(2, 1, "note");
    Grid->SetHintShowCells(false);
    const RECT commented = Grid->CellRect(2, 1);
    EXPECT_EQ(XY(AskHint(Centre(2, 1)).HintPos), XY(Grid->ClientToScreen(POINT{commented.right, commented.top})))
        << "a comment at the cell's top-right corner";

    Grid->SetAnchorHint(true);
    Grid->SetCells(3, 1, "<a href=\"x\" title=\"tip\">link</a>");
    const RECT linked = Grid->CellRect(3, 1);
    const POINT onLink{linked.left + 8, linked.top + 8};
    const THintInfo info = AskHint(onLink);
    EXPECT_EQ(info.HintStr, "tip");
    EXPECT_EQ(XY(info.HintPos), XY(Grid->ClientToScreen(POINT{onLink.x + 8, onLink.y - 16})))
        << "right of and above the mouse";
    EXPECT_TRUE(PtInRect(&info.CursorRect, onLink)) << "leaving the cell ends the hint";
}

TEST_F(HintsTest, TheEventsHaveTheLastWord) {
    Grid->OnGridHint = TGridHintEvent::Of<&HintsTest::GridHint>(this);
    Grid->OnOfficeHint = TOfficeHintEvent::Of<&HintsTest::OfficeHint>(this);
    EXPECT_EQ(AskHint(Centre(3, 2)).HintStr, "from the event");
    EXPECT_EQ(Log, "hint 3,2;office from the event\r\n;");
    EXPECT_EQ(Grid->OfficeHint()->Notes()->Text(), "from the event\r\n");
}

TEST_F(HintsTest, ATruncatedCellAndACommentShowTheirHintAfterThePause) {
    Form->Show();
    Application->HintPause = 10;
    Grid->SetHintShowLargeText(true);
    Grid->SetColWidths(1, 30);
    Grid->SetCells(1, 1, "<b>much</b> too long for thirty pixels");
    AddComment(3, 3, "the comment");
    struct TCase {
        const char* Name;
        Integer Col, Row;
        const char* Caption;
    } cases[] = {{"cut-off", 1, 1, "much too long for thirty pixels"}, {"comment", 3, 3, "the comment"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first move into a cell ends the previous cell's hint; the next ones start this cell's.
        const POINT at = Centre(c.Col, c.Row);
        const POINT screen = Grid->ClientToScreen(at);
        SetCursorPos(screen.x, screen.y);
        PostMessageW(Grid->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        PostMessageW(Grid->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 1, at.y));
        EXPECT_TRUE(
            PumpMessagesUntil([&] { return HintShowing() && Application->HintWindow()->Caption() == c.Caption; }));
    }
    // Moving on to another cell takes the hint away.
    const POINT other = Centre(2, 5);
    const POINT otherScreen = Grid->ClientToScreen(other);
    SetCursorPos(otherScreen.x, otherScreen.y);
    PostMessageW(Grid->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(other.x, other.y));
    EXPECT_TRUE(PumpMessagesUntil([] { return !HintShowing(); }));
}

TEST_F(HintsTest, HintWindowSizeAndPlace) {
    THTMLHintWindow window(nullptr);
    const RECT measured = window.CalcHintRect(1008, "<b>bold</b>", nullptr);
    EXPECT_GT(measured.right, 0);
    EXPECT_EQ(measured.left, 0);
    window.ActivateHint(RECT{10, 10, 10, 10}, "<b>bold</b>");
    EXPECT_EQ(window.Width(), measured.right + 16) << "HTML: 8 pixels each side";
    EXPECT_EQ(window.Height(), measured.bottom + 4);

    const String wide = EncodeWideCellText(u"\u4E2D\u6587\u5B57");
    const RECT wideRect = window.CalcHintRect(1008, wide, nullptr);
    window.ActivateHint(RECT{10, 10, 10, 10}, wide);
    EXPECT_EQ(window.Width(), wideRect.right + 8) << "wide: 4 pixels each side";
    EXPECT_EQ(window.WideCaption(), u"\u4E2D\u6587\u5B57");

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const Integer right = monitor.rcMonitor.right;
    window.ActivateHint(RECT{right - 5, 20, right - 5, 20}, "<b>at the edge</b>");
    EXPECT_EQ(window.Left() + window.Width(), right - 2) << "kept 2 pixels inside the monitor";
    window.ReleaseHandle();
}

TEST_F(HintsTest, SizingAColumnShowsItsNewWidth) {
    Grid->SetHintShowSizing(true);
    Grid->SetOptions(Grid->Options() | Bit(goColSizing));
    const RECT header = Grid->CellRect(1, 0);
    Mouse(WM_MOUSEMOVE, header.right, 5);
    Mouse(WM_LBUTTONDOWN, header.right, 5);
    Mouse(WM_MOUSEMOVE, header.right + 20, 5);
    ASSERT_TRUE(Grid->ScrollHintWindow()->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(Grid->ScrollHintWindow()->Handle()));
    EXPECT_EQ(Grid->ScrollHintWindow()->Caption(), "cw=<b>" + std::to_string(Grid->ColWidths(1) + 20) + "</b>");
    Mouse(WM_LBUTTONUP, header.right + 20, 5);
    EXPECT_FALSE(IsWindowVisible(Grid->ScrollHintWindow()->Handle()));
}

TEST_F(HintsTest, BalloonWindowLivesWhileEnabled) {
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    Grid->Balloon()->SetEnable(true);
    const HWND first = Grid->BalloonWindow();
    ASSERT_NE(first, nullptr);
    wchar_t className[64] = {};
    GetClassNameW(first, className, 64);
    EXPECT_EQ(std::wstring(className), std::wstring(TOOLTIPS_CLASSW));
    EXPECT_EQ(SendMessageW(first, TTM_GETTOOLCOUNT, 0, 0), 1);
    Grid->Balloon()->SetEnable(false);
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    EXPECT_FALSE(IsWindow(first));
    Grid->Balloon()->SetEnable(true);
    Grid->Balloon()->SetEnable(true);
    EXPECT_NE(Grid->BalloonWindow(), nullptr);
    EXPECT_EQ(CountToolTipsOwnedBy(GetAncestor(Grid->Handle(), GA_ROOT)), 1)
        << "one tool tip however often it is switched on";

    Grid->Balloon()->SetEnable(false);
    Grid->Balloon()->Transparency = 55;
    Grid->Balloon()->SetEnable(true);
    EXPECT_TRUE(GetWindowLongPtrW(Grid->BalloonWindow(), GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(Grid->BalloonWindow(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    EXPECT_TRUE(flags & LWA_ALPHA);

    // The tool tip belongs to the grid's window and goes with it; the next window gets a new one.
    Grid->RecreateWnd();
    Grid->HandleNeeded();
    EXPECT_NE(Grid->BalloonWindow(), nullptr);
    EXPECT_TRUE(IsWindow(Grid->BalloonWindow()));
}

TEST_F(HintsTest, BalloonTextOfACell) {
    Form->Show();
    Grid->Balloon()->SetEnable(true);
    Grid->OnCellBalloon = TCellBalloonEvent::Of<&HintsTest::CellBalloon>(this);
    struct TCase {
        const char* Name;
        String Text;
        std::wstring Shown;
    } cases[] = {
        {"2,000 characters", String(2000, 'x'), std::wstring(1021, L'x') + L"..."},
        {"exactly 1,024", String(1024, 'y'), std::wstring(1024, L'y')},
        {"leading line break and tabs", "\r\na\tb", L"a b"},
        {"tags dropped", "<b>bold</b>", L"bold"},
        {"wide", EncodeWideCellText(u"\u4E2D"), L"\u4E2D"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetCells(1, 1, c.Text);
        EXPECT_EQ(BalloonTextAt(1, 1), c.Shown);
    }
    EXPECT_EQ(Log.substr(0, 13), "balloon 1,1;b");

    auto* lines = new TStringList;
    lines->SetText("Title\r\nFrom the graphic\r\n2");
    TCellGraphic* balloon = Grid->CreateCellGraphic(3, 2);
    balloon->CellType = ctBalloon;
    balloon->CellBitmap = lines;
    String title, text;
    Integer icon = 0;
    ASSERT_TRUE(Grid->GetCellBalloon(3, 2, title, text, icon));
    EXPECT_EQ(title, "Title");
    EXPECT_EQ(text, "From the graphic");
    EXPECT_EQ(icon, 2);
    EXPECT_EQ(BalloonTextAt(3, 2), L"From the graphic");
    EXPECT_FALSE(Grid->GetCellBalloon(1, 1, title, text, icon));

    // A title of 101 characters from the event is cut to 97 and "...".
    gTitleSeen.clear();
    const HWND tip = Grid->BalloonWindow();
    gTipProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordTitles)));
    BalloonTextAt(2, 1);
    SetWindowLongPtrW(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gTipProcedure));
    EXPECT_EQ(gTitleSeen, std::to_wstring(3) + L":" + std::wstring(97, L'T') + L"...");
}

TEST_F(HintsTest, ABalloonShowsOverItsCellAndGoesOnTheNext) {
    Form->Show();
    Grid->Balloon()->InitialDelay = 10;
    Grid->Balloon()->SetEnable(true);
    Grid->SetCells(1, 1, "balloon text");
    const HWND tip = Grid->BalloonWindow();
    const POINT at = Grid->ClientToScreen(Centre(1, 1));
    SetCursorPos(at.x, at.y);
    const POINT client = Centre(1, 1);
    SendMessageW(Grid->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(tip) != FALSE; }));
    wchar_t text[64] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Grid->Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Grid->Handle());
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(text), L"balloon text");

    const POINT next = Centre(2, 3);
    Mouse(WM_MOUSEMOVE, next.x, next.y);
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(tip); })) << "another cell pops the balloon";
}

TEST_F(HintsTest, BalloonSettingsCopy) {
    TBalloonSettings source;
    source.TextColor = clRed;
    source.InitialDelay = 5;
    source.Transparency = 77;
    source.SetEnable(true);
    TBalloonSettings target;
    target.Transparency = 3;
    target.Assign(&source);
    EXPECT_EQ(target.TextColor, clRed);
    EXPECT_EQ(target.InitialDelay, 5);
    EXPECT_TRUE(target.Enable());
    EXPECT_EQ(target.Transparency, 3) << "transparency is not copied";
}

TEST_F(HintsTest, DragImageShowsTheRange) {
    Grid->SetCells(1, 1, "image");
    TNoActiveForm* image = Grid->CreateDragImageForm({1, 1, 2, 2});
    const RECT first = Grid->CellRect(1, 1), last = Grid->CellRect(2, 2);
    EXPECT_EQ(image->Width(), last.right - first.left + 1);
    EXPECT_EQ(image->Height(), last.bottom - first.top + 1);
    EXPECT_TRUE(image->AlphaBlend());
    EXPECT_EQ(image->AlphaBlendValue(), 192);
    EXPECT_EQ(image->FormStyle(), fsStayOnTop);
    delete image;
}

TEST_F(HintsTest, VersionText) {
    EXPECT_EQ(Grid->GetVersionNr(), 0x05080002);
    EXPECT_EQ(Grid->VersionString(), "5.8.0.2 Mar, 2011");
}

}  // namespace
