// Caption buttons a skin defines for itself, the caption text's place by reading order, the deferred actions
// of the manager, sizes of dialogs and messages the window sees once, and the painting of menu items, status
// bars and progress bars.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/tests/TestServices.h"
#include "skin/controls/SkinBars.h"
#include "skin/controls/SkinRanges.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/tests/win/SkinFixture.h"

namespace {

// A frame of solid borders (caption 20, sides 3) and three caption buttons of 10 x 10 defined by the skin:
// one with an action of the application's (4), one shown only while the window is active, one never.
const char kCustomIni[] =
    "[Personality]\r\nTop=top.bmp\r\nLeft=side.bmp\r\nRight=side.bmp\r\nBottom=bottom.bmp\r\n"
    "[Button.Custom]\r\nAction=4\r\nAlign=0\r\nXcoord=30\r\nYcoord=5\r\nframe=3\r\nButtonImage=b.bmp\r\n"
    "[Button.WhileActive]\r\nAction=5\r\nAlign=0\r\nXcoord=50\r\nYcoord=5\r\nVisibility=3\r\nframe=3\r\n"
    "ButtonImage=b.bmp\r\n"
    "[Button.Never]\r\nAction=6\r\nAlign=0\r\nXcoord=70\r\nYcoord=5\r\nVisibility1=5\r\nframe=3\r\n"
    "ButtonImage=b.bmp\r\n";

struct TMessageLog {
    std::vector<TMessage> Actions;
    Integer Sizes = 0;
    TWndHook* Hook = nullptr;
    void Handle(TMessage& message) {
        if (message.Msg == WM_SKIN_ACTION) Actions.push_back(message);
        if (message.Msg == WM_SIZE) ++Sizes;
        Hook->CallPrevious(message);
    }
};

class CaptionTest : public SkinnedFormsTest {
protected:
    void SetUp() override {
        Top = SolidBitmap(10, 20, clNavy);
        Side = SolidBitmap(3, 10, clNavy);
        Bottom = SolidBitmap(10, 3, clNavy);
        Button = SolidBitmap(30, 10, clRed);
    }
    void StartCustom() {
        StartSkin(PackedSkin(
            kCustomIni,
            {{"top.bmp", Top.get()}, {"side.bmp", Side.get()}, {"bottom.bmp", Bottom.get()}, {"b.bmp", Button.get()}}));
    }
    TForm* MakeForm() {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetCaption("Caption");
        form->SetBounds(120, 120, 300, 200);
        Forms.push_back(form);
        return form;
    }
    static LPARAM At(HWND wnd, const TRect& rect) {
        RECT window{};
        GetWindowRect(wnd, &window);
        return MAKELPARAM(window.left + rect.left + 2, window.top + rect.top + 2);
    }

    std::unique_ptr<TBitmap> Top, Side, Bottom, Button;
};

}  // namespace

TEST_F(CaptionTest, ASkinsOwnButtonsShowByTheirRulesAndReportTheirAction) {
    StartCustom();
    TForm* form = MakeForm();
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    HWND wnd = form->Handle();
    TMessageLog log;
    TWndHook hook(wnd, TWndMethod::Of<&TMessageLog::Handle>(&log));
    log.Hook = &hook;
    SendMessageW(wnd, WM_NCACTIVATE, TRUE, 0);  // active whatever else the desktop does; paints the frame
    ASSERT_EQ(skin->SysButtonCount(), 6);       // three of the skin's, three MDI buttons
    EXPECT_TRUE(skin->SysButtons(0)->Visible);
    EXPECT_TRUE(skin->SysButtons(1)->Visible);
    EXPECT_FALSE(skin->SysButtons(2)->Visible);
    EXPECT_EQ(skin->SysButtons(0)->Rect.left, 30);

    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTCAPTION, At(wnd, skin->SysButtons(0)->Rect));
    SendMessageW(wnd, WM_NCLBUTTONUP, HTCAPTION, At(wnd, skin->SysButtons(0)->Rect));
    PumpUntil([&] { return !log.Actions.empty(); });
    ASSERT_EQ(log.Actions.size(), 1u);
    EXPECT_EQ(log.Actions[0].WParam, 4u);

    SendMessageW(wnd, WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(skin->SysButtons(1)->Visible);  // only while the window is active
}

TEST_F(CaptionTest, ARightToLeftFormsCaptionStandsAtTheRight) {
    TRightToLeftServices rightToLeft;
    TServicesScope scope(rightToLeft);
    constexpr TColor kText = RGB(255, 255, 0);
    StartSkin(PackedSkin(
        String(kCustomIni) + "[Colours]\r\nTitleTextActive=255 255 0\r\nTitleTextNoActive=255 255 0\r\n",
        {{"top.bmp", Top.get()}, {"side.bmp", Side.get()}, {"bottom.bmp", Bottom.get()}, {"b.bmp", Button.get()}}));
    // The caption text ("  Caption ", about 50 pixels) between the side borders of 3 pixels.
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode);
        TForm* form = CreateNew<TForm>(nullptr);
        Forms.push_back(form);
        form->SetCaption("Caption");
        form->SetBounds(120, 120, 400, 200);
        form->SetBiDiMode(mode);
        ASSERT_TRUE(ShowSkinned(form));
        SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);  // paints the frame
        auto shot = WindowShot(form->Handle());
        const Integer w = shot->Width();
        Integer left = w, right = -1;
        for (Integer y = 0; y < 20; ++y)
            for (Integer x = 0; x < w; ++x)
                if (PixelOf(shot.get(), x, y) == kText) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "the caption text shows";
        if (mode == bdRightToLeft) {
            EXPECT_GT(left, w / 2);
            EXPECT_GT(right, w - 3 - 20) << "up to the right border, less the trailing blank";
            EXPECT_LT(right, w - 3);
        } else {
            EXPECT_GE(left, 3);
            EXPECT_LT(left, 3 + 20) << "from the left border, after the leading blanks";
            EXPECT_LT(right, w / 2);
        }
        form->Hide();
    }
}

TEST_F(CaptionTest, TheLastRequestWithinTheDelayIsTheOneThatRuns) {
    StartCustom();
    TForm* form = MakeForm();
    ASSERT_TRUE(ShowSkinned(form));
    TSkinManage* manager = SkinManager();
    manager->Target = Data;
    manager->Schedule(saUnskinAll, 250);
    manager->Schedule(saSkinAll, 250);
    EXPECT_TRUE(PumpUntil([&] { return !manager->Target; })) << "the deferred action has run";
    EXPECT_TRUE(manager->Active);
    EXPECT_TRUE(manager->FindFormSkin(form->Handle()));
}

TEST_F(CaptionTest, TheWindowSeesEachSizeOnce) {
    StartCustom();
    TForm* form = MakeForm();
    // Placed before the skin's procedure: it sees what the skin passes on to the window.
    TMessageLog log;
    TWndHook hook(form->Handle(), TWndMethod::Of<&TMessageLog::Handle>(&log));
    log.Hook = &hook;
    ASSERT_TRUE(ShowSkinned(form));
    log.Sizes = 0;
    SetWindowPos(form->Handle(), nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(log.Sizes, 1);
}

TEST_F(CaptionTest, AStandardDialogIsWidenedForItsCaption) {
    StartCustom();
    HWND dialog =
        CreateWindowExW(WS_EX_DLGMODALFRAME, WC_DIALOG, L"A caption much longer than the little dialog it belongs to",
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 200, 120, 80, nullptr, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    HWND child = CreateWindowExW(0, L"STATIC", L"x", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, dialog, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    RECT client{};
    GetClientRect(dialog, &client);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    ASSERT_TRUE(WaitForSkin(dialog));
    RECT window{}, placed{};
    GetWindowRect(dialog, &window);
    GetWindowRect(child, &placed);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    const Integer narrow = client.right + 3 + 3;
    EXPECT_GT(window.right - window.left, narrow);
    EXPECT_EQ(placed.left, 10 + (window.right - window.left - narrow) / 2);  // moved by half the difference
    EXPECT_EQ(window.bottom - window.top, client.bottom + 20 + 3);
    DestroyWindow(dialog);
}

TEST_F(CaptionTest, AStandardDialogsButtonsGetTheSkinOfTheirType) {
    StartCustom();
    HWND dialog = CreateWindowExW(0, WC_DIALOG, L"Buttons", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 200, 200, 300, 400,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    struct TCase {
        const char* Name;
        DWORD Style;
        const char* Skin;  // null: none
    } cases[] = {
        {"push button", BS_PUSHBUTTON, "TSkinButton"},
        {"default push button", BS_DEFPUSHBUTTON, "TSkinButton"},
        {"push box", BS_PUSHBOX, "TSkinButton"},
        {"check box", BS_CHECKBOX, "TSkinCheckBox"},
        {"automatic check box, text left", BS_AUTOCHECKBOX | BS_LEFTTEXT, "TSkinCheckBox"},
        {"three states", BS_3STATE, "TSkinCheckBox"},
        {"automatic three states", BS_AUTO3STATE, "TSkinCheckBox"},
        {"radio button", BS_RADIOBUTTON, "TSkinRadioButton"},
        {"automatic radio button", BS_AUTORADIOBUTTON, "TSkinRadioButton"},
        {"group box", BS_GROUPBOX, nullptr},
        {"owner-drawn", BS_OWNERDRAW, nullptr},
    };
    std::vector<HWND> buttons;
    for (const TCase& c : cases)
        buttons.push_back(CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | c.Style, 10,
                                          10 + 30 * Integer(buttons.size()), 100, 24, dialog, nullptr,
                                          GetModuleHandleW(nullptr), nullptr));
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    TWndSkinForm* skin = WaitForSkin(dialog);
    ASSERT_TRUE(skin);
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        String found;
        for (Integer k = 0; k < skin->ControlCount(); ++k)
            if (skin->Controls(k)->Handle() == buttons[i]) found = skin->Controls(k)->ClassName();
        EXPECT_EQ(found, cases[i].Skin ? cases[i].Skin : "");
    }
    DestroyWindow(dialog);
}

TEST_F(CaptionTest, MenuItemsStatusBarsAndProgressBarsPaintFromTheSkin) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);

    TMenuItem item(nullptr);
    item.SetCaption("Open");
    TBitmap menu;
    menu.SetSize(100, 20);
    skin->DrawMenuItem(&item, menu.Canvas(), TRect{0, 0, 100, 20}, true);
    EXPECT_EQ(PixelOf(&menu, 0, 0), RGB(96, 140, 200));    // the selected frame's outline
    EXPECT_EQ(PixelOf(&menu, 50, 1), RGB(200, 220, 244));  // and its fill
    skin->DrawMenuItem(&item, menu.Canvas(), TRect{0, 0, 100, 20}, false);
    EXPECT_EQ(PixelOf(&menu, 50, 1), RGB(242, 244, 247));  // frame 1 is see-through: the skin's menu colour

    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    bar->SetSimplePanel(true);
    auto* statusSkin = new TSkinStatusBar(bar);
    statusSkin->AttachControl(skin, Data, false, skin->Canvas());
    TBitmap status;
    status.SetSize(120, 20);
    statusSkin->Paint(SkinDC(&status), TRect{0, 0, 120, 20});
    EXPECT_EQ(PixelOf(&status, 0, 0), RGB(124, 134, 150));  // the lowered edge

    auto* progress = new TProgressBar(form);
    progress->SetParent(form);
    progress->SetBounds(0, 0, 100, 16);
    auto* progressSkin = new TSkinProgress(progress);
    progressSkin->AttachControl(skin, Data, false, skin->Canvas());
    struct Row {
        Integer Position;
        bool Filled;
    };
    for (const Row row : {Row{0, false}, Row{100, true}}) {
        SCOPED_TRACE(row.Position);
        progress->SetPosition(row.Position);
        TBitmap painted;
        painted.SetSize(100, 16);
        progressSkin->Paint(SkinDC(&painted), TRect{0, 0, 100, 16});
        EXPECT_EQ(PixelOf(&painted, 90, 7) != RGB(232, 234, 238), row.Filled);
    }
}
