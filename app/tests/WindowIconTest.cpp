// The program's icon on its windows: every window the program shows carries it (the system and the skin ask a
// window for it), and the skin draws it in the captions that have room for one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/UDlgProcess.h"
#include "app/UDlgSetComm.h"
#include "app/tests/PreviewWindowDriver.h"
#include "app/tests/RecordWindowsFixtures.h"
#include "app/uClearDataForm.h"
#include "app/uWaitForm.h"
#include "platform/ui/Application.h"

namespace {

// What a shown window does with the program's icon.
struct TIconShown {
    bool Carried = false;       // it answers the icon, big and small, when asked
    bool CaptionShows = false;  // its caption has a place for an icon and draws the program's there
};

TIconShown IconShown(TCustomForm* window) {
    Application->ProcessMessages();  // the skin's set-up of a window it was not given before the show
    window->Update();
    const auto big = reinterpret_cast<HICON>(SendMessageW(window->Handle(), WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageW(window->Handle(), WM_GETICON, ICON_SMALL, 0));
    RECT place = CaptionIconRect(window), frame{};
    GetWindowRect(window->Handle(), &frame);
    OffsetRect(&place, -frame.left, -frame.top);
    return TIconShown{big && big == Application->Icon()->Handle() && small == Application->SmallIcon(),
                      !IsRectEmpty(&place) && ShowsIcon(window->Handle(), place, small)};
}

// Every window of the program carries the program's icon (its own resource, at the system's two sizes); the
// skin draws it in the captions of the windows that may be resized, the main window and the report's preview,
// and in none of the dialogs' (it draws no icon there).
TEST_F(HistoryFormTest, EveryWindowCarriesTheProgramsIcon) {
    ASSERT_FALSE(Application->Icon()->Empty()) << "the program's icon resource";
    const SIZE big = IconSize(Application->Icon()->Handle()), small = IconSize(Application->SmallIcon());
    EXPECT_EQ(big.cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(small.cy, GetSystemMetrics(SM_CYSMICON));

    // Shows the window the way the program does, looks at it and closes it again.
    const auto shown = [](TCustomForm* window) {
        std::unique_ptr<TCustomForm> owned(window);
        window->Show();
        const TIconShown seen = IconShown(window);
        window->Hide();
        return seen;
    };
    struct TCase {
        const char* Name;
        std::function<TIconShown()> Look;
        bool CaptionShows;
    };
    const TCase cases[] = {
        {"main window", [this] { return IconShown(Form); }, true},
        {"communication settings", [&] { return shown(New<TFrmSetComm>(Application)); }, false},
        {"history", [&] { return shown(New<TfrmHistory>(Form)); }, false},
        {"query", [&] { return shown(New<TfrmLandingData>(Form)); }, false},
        {"clear records", [&] { return shown(New<TfrmClearData>(Form)); }, false},
        {"progress", [&] { return shown(New<TFrmProcess>(Application)); }, false},
        {"wait",
         [] {
             ShowWaitMessage("  请稍候，等待加载......", poDesigned, 300, 500);
             const TIconShown seen = IconShown(WaitWindow);
             CloseWaitMessage();
             return seen;
         },
         false},
        {"report preview",
         [this] {
             PutReportTemplate(Folder.Path());
             Hold({Sample("A")});
             TShowingServices services(Services.ProgramFolder());
             TServicesScope scope(services);
             TIconShown seen;
             services.OnShown = [&](TForm* window) {
                 if (IsPreviewWindow(window)) seen = IconShown(window);
             };
             History->btnPrintClick(History->btnPrint);
             EXPECT_EQ(services.Modal, std::vector<String>{"TpgdPreviewForm"});
             return seen;
         },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TIconShown seen = c.Look();
        EXPECT_TRUE(seen.Carried);
        EXPECT_EQ(seen.CaptionShows, c.CaptionShows);
    }
}

}  // namespace
