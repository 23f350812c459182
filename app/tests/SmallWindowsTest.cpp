// The small windows: the communication settings dialog, the wait window's placement and animation, the
// dialog base's buttons and the progress window's ranges, animation and cancel request.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/UDlgProcess.h"
#include "app/UDlgSetComm.h"
#include "app/tests/AppWindowsTest.h"
#include "app/uAppImages.h"
#include "app/uDialogForm.h"
#include "app/uWaitForm.h"
#include "platform/ui/Application.h"

namespace {

class SmallWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        giCommPort = 3;
        giBaudRate = 6;
    }
    TTempFolder Folder{"hx-small"};
    TRecordingServices Services{String(Folder.Path().string()) + "\\"};
    TServicesScope Scope{Services};
};

TEST_F(SmallWindowsTest, SettingsDialogShowsAndTakesThePortAndRate) {
    std::unique_ptr<TFrmSetComm> dialog(New<TFrmSetComm>(nullptr));
    dialog->HandleNeeded();
    EXPECT_EQ(dialog->cbCommPort->Items()->Count(), 16);
    EXPECT_EQ(dialog->cbCommPort->Text(), "COM3");
    EXPECT_EQ(dialog->cbrate->Text(), "9600");
    EXPECT_TRUE(dialog->cbCommPort->Enabled());
    dialog->cbCommPort->SetItemIndex(11);
    dialog->cbrate->SetItemIndex(11);
    dialog->BtnOKClick(dialog->BtnOK);
    EXPECT_EQ(giCommPort, 12);
    EXPECT_EQ(giBaudRate, 12) << "115200";

    dialog->cbCommStyle->SetItemIndex(0);
    dialog->cbCommStyleChange(dialog->cbCommStyle);
    EXPECT_FALSE(dialog->cbCommPort->Enabled()) << "USB";
    EXPECT_FALSE(dialog->lblBaudRate->Enabled());
}

// The port panel, made after the method panel at the same place, lies over it: the port selector is the one
// the operator sees and clicks.
TEST_F(SmallWindowsTest, SettingsDialogShowsThePortSelector) {
    std::unique_ptr<TFrmSetComm> dialog(New<TFrmSetComm>(nullptr));
    dialog->Show();
    Application->ProcessMessages();
    RECT box;
    GetWindowRect(dialog->cbCommPort->Handle(), &box);
    POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ScreenToClient(dialog->Handle(), &centre);
    EXPECT_EQ(ChildWindowFromPointEx(dialog->Handle(), centre, CWP_SKIPINVISIBLE), dialog->PanComm->Handle());
    dialog->Hide();
}

TEST_F(SmallWindowsTest, SettingsDialogKeepsThePortWhenNothingIsSelected) {
    giCommPort = -2147483647 - 1;  // from a settings file: no entry, and no overflow reaching one
    std::unique_ptr<TFrmSetComm> dialog(New<TFrmSetComm>(nullptr));
    dialog->HandleNeeded();
    EXPECT_EQ(dialog->cbCommPort->ItemIndex(), -1);
    dialog->BtnOKClick(dialog->BtnOK);
    EXPECT_EQ(giCommPort, -2147483647 - 1);
    EXPECT_EQ(giBaudRate, 6);
}

TEST_F(SmallWindowsTest, WaitWindowIsCentredAtTheGivenPlaceAndReused) {
    CloseWaitMessage();
    ShowWaitMessage("短", poDesigned, 300, 500);
    ASSERT_NE(WaitWindow, nullptr);
    TfrmWait* first = WaitWindow;
    EXPECT_EQ(WaitWindow->Width(), 400);
    EXPECT_EQ(WaitWindow->Left(), 300);
    EXPECT_EQ(WaitWindow->Top(), 300);
    EXPECT_EQ(WaitWindow->lblMessage->Left(), (WaitWindow->pnlTitle->Width() - 217) / 2);
    EXPECT_TRUE(WaitWindow->tmr->Enabled());
    ShowWaitMessage("  当前载流时间为0分3秒......", poDesigned, 310, 500);
    EXPECT_EQ(WaitWindow, first);
    EXPECT_EQ(WaitWindow->lblMessage->Caption(), "  当前载流时间为0分3秒......");

    // Its own timer turns the icon: the next tick, whenever it comes, shows the next one.
    const Integer before = WaitWindow->Frame;
    const ULONGLONG patience = GetTickCount64() + 60000;  // guards against a hang only
    while (WaitWindow->Frame == before && GetTickCount64() < patience)
        Application->HandleMessage();
    EXPECT_EQ(WaitWindow->Frame, before % 4 + 1);
    CloseWaitMessage();
    EXPECT_EQ(WaitWindow, nullptr);
    CloseWaitMessage();
}

// The icon turns through the four pictures, the first on the first tick. The window's timer ticks only while
// messages are handled, and none are here: every tick is the test's.
TEST_F(SmallWindowsTest, WaitWindowTurnsThroughFourIcons) {
    std::unique_ptr<TfrmWait> window(New<TfrmWait>(nullptr));
    String frames;
    for (int tick = 0; tick < 5; ++tick) {
        window->tmrTimer(window->tmr);
        frames += std::to_string(window->Frame - 1);
    }
    EXPECT_EQ(frames, "01230");
    EXPECT_FALSE(window->Image1->Picture()->Bitmap()->Empty());
}

// The busy picture of the wait and progress windows: its first frame shows as soon as the window does, on the
// window's own panel, and each tick of the window's timer shows the next one: 0, 1, 2, 3, 0 from the first
// tick of the wait window, 1, 2, 3, 0, 1 from that of the progress window.
TEST_F(SmallWindowsTest, BusyPicturesShowAtOnceAndTurn) {
    struct TShown {
        TForm* Window;
        TImage* Image;
        TImageList* List;
        std::function<Integer()> Frame;
    };
    struct TCase {
        const char* Name;
        std::function<TShown()> Open;
        const char* Ticks;  // the frames the first five ticks show
    };
    const TCase cases[] = {
        {"wait window",
         [] {
             ShowWaitMessage("  请稍候，等待加载......", poDesigned, 300, 500);
             return TShown{WaitWindow, WaitWindow->Image1, WaitWindow->ImageList1, [] { return WaitWindow->Frame; }};
         },
         "01230"},
        {"progress window",
         [] {
             auto* progress = New<TFrmProcess>(Application);
             progress->Show();
             return TShown{progress, progress->Image1, progress->ImageList1, [progress] { return progress->Frame; }};
         },
         "12301"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TShown shown = c.Open();
        shown.Window->Update();
        EXPECT_EQ(ImageShown(shown.Image, shown.List), 0) << "at once";
        String ticks;
        for (int tick = 0; tick < 5; ++tick) {
            const Integer before = shown.Frame();
            const ULONGLONG patience = GetTickCount64() + 60000;  // guards against a hang only
            while (shown.Frame() == before && GetTickCount64() < patience)
                Application->HandleMessage();
            ticks += std::to_string(ImageShown(shown.Image, shown.List));
        }
        EXPECT_EQ(ticks, c.Ticks);
        if (shown.Window == WaitWindow)
            CloseWaitMessage();
        else
            delete shown.Window;
    }
}

// Work that handles no messages for a while (the export's automation calls) turns the progress window's
// picture through Animate: the next frame once the timer's interval has passed since the last one, not before.
TEST_F(SmallWindowsTest, ProgressPictureTurnsWithoutMessagesOnceItsIntervalHasPassed) {
    class TClock : public TRecordingServices {
    public:
        using TRecordingServices::TRecordingServices;
        Cardinal TickCount() override { return Now; }
        Cardinal Now = 1000;
    } clock(Services.ProgramFolder());
    TServicesScope scope(clock);
    std::unique_ptr<TFrmProcess> progress(New<TFrmProcess>(Application));
    progress->Timer1->SetEnabled(false);
    progress->Show();
    progress->Update();
    String shown = std::to_string(ImageShown(progress->Image1, progress->ImageList1));
    for (const Cardinal step : {50, 60, 99, 100, 100, 150}) {
        clock.Now += step;
        progress->Animate();
        shown += std::to_string(ImageShown(progress->Image1, progress->ImageList1));
    }
    EXPECT_EQ(shown, "0011230");
}

// An image of the list drawn over white, row by row.
std::vector<TColor> DrawnOverWhite(TImageList& list, Integer index) {
    TBitmap canvas;
    canvas.SetSize(list.Width(), list.Height());
    canvas.Canvas()->Brush()->SetColor(clWhite);
    canvas.Canvas()->FillRect(TRect{0, 0, list.Width(), list.Height()});
    list.Draw(canvas.Canvas(), 0, 0, index);
    std::vector<TColor> pixels;
    for (Integer y = 0; y < list.Height(); ++y)
        for (Integer x = 0; x < list.Width(); ++x)
            pixels.push_back(canvas.Canvas()->Pixels(x, y));
    return pixels;
}

TEST_F(SmallWindowsTest, PicturesLandInTheirOwnImagesWithTransparentBackgrounds) {
    struct TCase {
        const char* Name;
        Integer Size;
        std::function<void(TImageList*)> Fill;
        std::vector<Integer> Drawn;  // the others are empty
    };
    const TCase cases[] = {
        {"tool bar", 32, AddToolBarImages, {0, 1, 2, 3, 4, 5, 6}},
        {"test button", 32, AddTestButtonImages, {14, 16}},
        {"paging", 16, AddPagingImages, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"busy frames", 32, AddBusyFrames, {0, 1, 2, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageList list(nullptr);
        list.SetWidth(c.Size);
        list.SetHeight(c.Size);
        c.Fill(&list);
        const Integer count = c.Drawn.back() + 1;
        ASSERT_EQ(list.Count(), count);
        std::vector<std::vector<TColor>> images;
        for (Integer i = 0; i < count; ++i) {
            images.push_back(DrawnOverWhite(list, i));
            const bool drawn = std::count(c.Drawn.begin(), c.Drawn.end(), i) > 0;
            const auto white = std::count(images[i].begin(), images[i].end(), clWhite);
            EXPECT_EQ(white == c.Size * c.Size, !drawn) << "image " << i;
            EXPECT_EQ(images[i][0], clWhite) << "image " << i << ": the corner is background";
        }
        for (size_t a = 0; a < c.Drawn.size(); ++a)
            for (size_t b = a + 1; b < c.Drawn.size(); ++b)
                EXPECT_NE(images[c.Drawn[a]], images[c.Drawn[b]]) << "images " << c.Drawn[a] << " and " << c.Drawn[b];
    }
    TImageList button(nullptr);
    button.SetWidth(32);
    button.SetHeight(32);
    AddTestButtonImages(&button);
    const std::vector<TColor> stop = DrawnOverWhite(button, 14);
    EXPECT_EQ(stop[16 * 32 + 4], TColor(0x2020D0)) << "the red disc";
    EXPECT_EQ(stop[16 * 32 + 16], clWhite) << "the square in its middle";
}

TEST_F(SmallWindowsTest, DialogBaseShowsOkAndCancelAtTheRightEdge) {
    std::unique_ptr<TfrmDialog> dialog(New<TfrmDialog>(nullptr));
    dialog->ShowDialog();
    EXPECT_EQ(Services.Modal, std::vector<String>{"TfrmDialog"});
    EXPECT_EQ(dialog->btnCancel->Left(), dialog->Width() - 75 - 12);
    EXPECT_EQ(dialog->btnOK->Left(), dialog->btnCancel->Left() - 87);
    EXPECT_FALSE(dialog->btnClose->Visible());
    EXPECT_TRUE(dialog->btnOK->Visible());
}

TEST_F(SmallWindowsTest, ProgressWindowRangesAnimationAndCancel) {
    TFrmProcess* progress = New<TFrmProcess>(Application);
    progress->SetCountRange(2, 20);
    progress->SetProcessRange(0, 100);
    EXPECT_EQ(progress->PBCount->Max(), 20);
    EXPECT_EQ(progress->PBCount->Position(), 2);
    progress->SetPositions(5, 50);
    EXPECT_EQ(progress->PBProcess->Position(), 50);
    progress->SetTip("导出");
    EXPECT_EQ(progress->lblTip->Caption(), "导出");
    progress->Timer1Timer(progress->Timer1);
    EXPECT_EQ(progress->Frame - 1, 1) << "icon 1 on the first tick";

    progress->Show();
    progress->BtnCancelClick(progress->BtnCancel);
    EXPECT_TRUE(progress->Cancelled());
    EXPECT_TRUE(progress->Visible()) << "cancel does not close";
    progress->Close();
    EXPECT_TRUE(progress->Visible()) << "a close is only a cancel request: the export still holds the window";
    bool freed = false;
    struct TWatch : TComponent {
        using TComponent::TComponent;
        bool* Freed = nullptr;
        void Notification(TComponent* c, TOperation op) override {
            if (op == opRemove && Freed) *Freed = true;
        }
    } watch(nullptr);
    watch.Freed = &freed;
    progress->FreeNotification(&watch);
    progress->Finish();
    Application->ProcessMessages();
    EXPECT_TRUE(freed) << "finishing frees the window";
}

TEST_F(SmallWindowsTest, SettingsCommandShowsTheDialogModallyAndFreesIt) {
    TfrmMain* form = New<TfrmMain>(Application);
    const Integer before = Application->ComponentCount();
    form->actSettingExecute(form->actSetting);
    EXPECT_EQ(Application->ComponentCount(), before) << "the dialog is freed when it closes";
    delete form;
    EXPECT_EQ(Services.Modal, std::vector<String>{"TFrmSetComm"});
}

}  // namespace
