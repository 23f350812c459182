// The preview's controls, page layout, preview control and window, and the engine's small windows.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "EngineFixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Services.h"
#include "report/engine/pgdPreview.h"
#include "report/engine/pgdPreviewPageSettings.h"
#include "report/engine/pgdPrintDialog.h"
#include "report/engine/pgdPrinter.h"
#include "report/engine/pgdProgress.h"
#include "report/engine/pgdSearchDialog.h"
#include "report/pgdRes.h"
#include "tools/testing/SystemInput.h"
#include "tools/testing/TestPrinter.h"

namespace {

// A scroll window that counts its vertical position changes.
class TCountingScrollWin : public TpgdScrollWin {
public:
    using TpgdScrollWin::TpgdScrollWin;
    Integer Changes = 0;

protected:
    void VertPositionChanged() override { ++Changes; }
};

TEST(PgdCtrls, ScrollPositionsStayInRange) {
    TCountingScrollWin window(nullptr);
    window.SetHorzPage(800);
    window.SetHorzRange(500);
    window.SetHorzPosition(100);
    EXPECT_EQ(window.HorzPosition(), 0);
    window.SetVertPage(100);
    window.SetVertRange(1000);
    window.SetVertPosition(-5);
    EXPECT_EQ(window.VertPosition(), 0);
    EXPECT_EQ(window.Changes, 0);
    window.SetVertPosition(950);
    window.SetVertPosition(950);
    EXPECT_EQ(window.VertPosition(), 900);
    EXPECT_EQ(window.Changes, 1);
}

TEST(PgdCtrls, ComboListHeightAndColourMixing) {
    EXPECT_EQ(MixColors(clWhite, clBlack, 30), TColor(RGB(77, 77, 77)));
    EXPECT_EQ(MixColors(clWhite, clBlack, 100), TColor(RGB(26, 26, 26)));
    TpgdComboBox combo(nullptr);
    combo.SetItemHeight(13);
    for (const char* item : {"a", "b", "c"}) combo.Items()->Add(item);
    EXPECT_EQ(combo.ListHeight(), 41);
}

// What a form description may set on the engine's combo box.
TEST(PgdCtrls, ComboBoxPublishesItsProperties) {
    for (const char* name :
         {"Color", "DragMode", "DragCursor", "DropDownCount", "Enabled", "Font", "ItemHeight", "Items", "ListWidth",
          "MaxLength", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Sorted", "TabOrder",
          "TabStop", "Text", "ReadOnly", "Visible", "ItemIndex", "OnChange", "OnClick", "OnDblClick", "OnDragDrop",
          "OnDragOver", "OnDrawItem", "OnDropDown", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
          "OnKeyUp", "OnStartDrag", "Anchors", "BiDiMode", "Constraints", "DragKind", "ParentBiDiMode", "OnEndDock",
          "OnStartDock"}) {
        EXPECT_NE(GetPropInfo(TpgdComboBox::StaticClass(), name), nullptr) << name;
    }
}

TEST(PgdPageList, RowsAreCentredAndSearchedByPosition) {
    TpgdPageList list;
    for (int i = 0; i < 3; ++i) list.AddPageSize(100, 140, 1);
    list.AddPageSize(900, 140, 1);
    list.ArrangeRows(500);
    EXPECT_EQ(list.Items(0)->Left, 100);
    EXPECT_EQ(list.Items(1)->Left, 210);
    EXPECT_EQ(list.Items(2)->Left, 320);
    // Wider than the window: alone in its row, at the left.
    EXPECT_EQ(list.Items(3)->Left, 10);
    EXPECT_EQ(list.Items(3)->Top, 160);
    EXPECT_EQ(list.PageAtPoint(-30, 0), -1);
    EXPECT_EQ(list.PageAtPoint(100, 215), 1);
    EXPECT_EQ(list.PageAtPoint(140, 0), 3);  // within a fifth of its height
    const RECT placeholder = TpgdPageList().PageRect(0, 1000, 1);
    EXPECT_EQ(placeholder.left, 103);
    EXPECT_EQ(placeholder.bottom - placeholder.top, 1123);
}

class PreviewTest : public EngineFixture {
protected:
    PreviewTest() {
        page->SetPaperHeight(60);
        TpgdUserDataSet* ds = AddData("DS", {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}});
        auto* master = AddBand<TpgdMasterData>(0, 20);
        master->SetDataSet(ds);
        master->SetStartNewPage(true);
        AddMemo(master, "[DS.\"n\"] abc");
    }
    std::unique_ptr<TpgdPreviewForm> Form() {
        auto form = std::make_unique<TpgdPreviewForm>(nullptr);
        form->ApplyPreviewOptions(report.get());
        return form;
    }
    // The report's own preview window, shown as the report shows it (modeless here) once it has built the
    // pages (the deadline of a minute guards against a hang only); the window is freed with the test.
    TpgdPreviewForm* ShowBuilt() {
        report->PreviewOptions()->SetModal(false);
        report->ShowReport(true);
        auto* form = dynamic_cast<TpgdPreviewForm*>(report->PreviewForm());
        if (!form) return nullptr;
        FShown.reset(form);
        const ULONGLONG deadline = GetTickCount64() + 60000;
        while ((form->Preview->PageCount() < 3 || form->Preview->Running) && GetTickCount64() < deadline) {
            Application->ProcessMessages();
            Sleep(10);
        }
        return form;
    }
    ~PreviewTest() override {
        if (FShown) report->SetPreview(nullptr);
    }

private:
    std::unique_ptr<TpgdPreviewForm> FShown;
};

TEST_F(PreviewTest, ZoomPagesAndDeletion) {
    ASSERT_TRUE(Build());
    auto form = Form();
    TpgdPreview* preview = form->Preview;
    EXPECT_EQ(preview->PageCount(), 3);
    preview->SetZoom(0.1);
    EXPECT_DOUBLE_EQ(double(preview->Zoom()), 0.25);
    preview->SetZoom(0.35);
    preview->ScrollByWheel(-120, false, true);
    EXPECT_DOUBLE_EQ(double(preview->Zoom()), 0.3);
    preview->SetPageNo(2);
    preview->DeleteCurrentPage();  // the third page moves up into the second place and is shown
    EXPECT_EQ(preview->PageNo(), 2);
    EXPECT_EQ(preview->PageCount(), 2);
    EXPECT_EQ(Texts(1), "3 abc");
    preview->DeleteCurrentPage();  // the last one: the number goes back
    EXPECT_EQ(preview->PageNo(), 1);
    EXPECT_EQ(preview->PageCount(), 1);
    EXPECT_EQ(Texts(0), "1 abc");
    preview->SetPageNo(99);
    EXPECT_EQ(preview->PageNo(), 1);
    preview->Clear();
    EXPECT_EQ(preview->PageNo(), 0);
    preview->GoFirst();
    EXPECT_EQ(preview->PageNo(), 0);
}

// Each search goes on after the last match: to the next page holding the text, then reports none.
TEST_F(PreviewTest, TextSearchWalksThePagesAndHonoursCase) {
    ASSERT_TRUE(Build());
    auto form = Form();
    TpgdPreviewWorkspace* view = form->Preview->MainView();
    auto startSearch = [view](const char* text, bool caseSensitive, Integer fromPage) {
        SearchState().Text = text;
        SearchState().CaseSensitive = caseSensitive;
        SearchState().LastFoundRecord = -1;
        view->LastFoundPage = fromPage;
        view->FindInPages();
    };
    startSearch("ABC", false, 0);
    EXPECT_TRUE(SearchState().Found);
    EXPECT_EQ(view->LastFoundPage, 0);
    EXPECT_LT(SearchState().FoundRect.left, SearchState().FoundRect.right);
    view->FindInPages();
    EXPECT_TRUE(SearchState().Found);
    EXPECT_EQ(view->LastFoundPage, 1);
    view->FindInPages();
    EXPECT_EQ(view->LastFoundPage, 2);
    view->FindInPages();
    EXPECT_FALSE(SearchState().Found);
    startSearch("ABC", true, 0);
    EXPECT_FALSE(SearchState().Found);
    startSearch("abc", true, 1);  // from the current page
    EXPECT_TRUE(SearchState().Found);
    EXPECT_EQ(view->LastFoundPage, 1);
}

TEST_F(PreviewTest, WindowShowsTheButtonsTheOptionsAskFor) {
    report->PreviewOptions()->SetButtons((1u << pbPrint) | (1u << pbNavigator));
    auto form = Form();
    EXPECT_TRUE(form->PrintB->Visible());
    EXPECT_FALSE(form->OpenB->Visible());
    EXPECT_FALSE(form->ZoomPlusB->Visible());
    EXPECT_TRUE(form->FirstB->Visible());
    EXPECT_TRUE(form->Sep4->Visible());
    EXPECT_EQ(form->Sep1, nullptr);
    EXPECT_EQ(form->Sep2, nullptr);
    EXPECT_TRUE(form->CancelB->Visible());
    // No export filter is registered: no export button.
    EXPECT_FALSE(form->ExportB->Visible());
}

// The outline and thumbnail buttons show one of the two panes, and a second click hides it again.
TEST_F(PreviewTest, OutlineAndThumbnailButtonsMayBothBeUp) {
    ASSERT_TRUE(Build());
    auto form = Form();
    form->Show();
    auto click = [&](TToolButton* button) {
        const LPARAM at = MAKELPARAM(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
        PostMessageW(form->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(form->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
        Application->ProcessMessages();
    };
    click(form->OutlineB);
    EXPECT_TRUE(form->Preview->OutlineVisible());
    click(form->ThumbB);
    EXPECT_FALSE(form->OutlineB->Down());
    EXPECT_TRUE(form->Preview->ThumbnailVisible());
    click(form->ThumbB);
    EXPECT_FALSE(form->ThumbB->Down());
    EXPECT_FALSE(form->Preview->ThumbnailVisible());
    EXPECT_FALSE(form->Preview->OutlineVisible());
    form->Hide();
}

TEST_F(PreviewTest, ShowReportBuildsIntoItsWindow) {
    TpgdPreviewForm* form = ShowBuilt();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Preview->PageCount(), 3);
    EXPECT_EQ(static_cast<TStatusPanel*>(form->StatusBar->Panels()->Items(0))->Text(), "页 1 / 3");
    EXPECT_EQ(form->CancelB->Caption(), GetResources()->GetResourceString("clClose"));
    form->ZoomCB->SetText("150 %");
    form->ZoomCBClick(nullptr);
    EXPECT_DOUBLE_EQ(double(form->Preview->Zoom()), 1.5);
}

// Counts the pixels of a control's rectangle on its parent that differ from colour.
Integer PixelsOtherThan(TControl* control, COLORREF colour) {
    const HWND parent = control->Parent()->Handle();
    const HDC dc = GetDC(parent);
    Integer count = 0;
    const RECT r = control->BoundsRect();
    for (Integer y = r.top; y < r.bottom; ++y)
        for (Integer x = r.left; x < r.right; ++x)
            count += GetPixel(dc, x, y) != colour;
    ReleaseDC(parent, dc);
    return count;
}

POINT CentreOf(TControl* control) {
    return POINT{control->Left() + control->Width() / 2, control->Top() + control->Height() / 2};
}

// At the window's default size every item of the tool bar shows, in the bar's order and within it, none over
// another: each image button shows its image where no other control's window lies, and the close button
// its caption.
TEST_F(PreviewTest, WindowShowsEveryToolBarItemInItsOrder) {
    ASSERT_TRUE(Build());
    auto form = Form();
    form->Show();
    Application->ProcessMessages();
    UpdateWindow(form->Handle());
    TToolBar* bar = form->ToolBar;
    const HDC dc = GetDC(form->pgTBPanel1->Handle());  // an empty panel: the bar's face
    const COLORREF face = GetPixel(dc, 1, 1);
    ReleaseDC(form->pgTBPanel1->Handle(), dc);
    Integer right = 0, shown = 0;
    for (Integer i = 0; i < bar->ControlCount(); ++i) {
        TControl* item = bar->Controls(i);
        if (!item->Visible()) continue;
        SCOPED_TRACE(i);
        ++shown;
        EXPECT_GE(item->Left(), right);
        right = item->BoundsRect().right;
        EXPECT_LE(right, bar->ClientWidth());
        EXPECT_GE(item->Top(), 0);
        EXPECT_LE(item->BoundsRect().bottom, bar->ClientHeight());
        const auto* window = dynamic_cast<TWinControl*>(item);
        EXPECT_EQ(ChildWindowFromPointEx(bar->Handle(), CentreOf(item), CWP_SKIPINVISIBLE),
                  window ? const_cast<TWinControl*>(window)->Handle() : bar->Handle());
        if (auto* button = dynamic_cast<TToolButton*>(item);
            button && button->ImageIndex() >= 0 && button->Style() != tbsSeparator) {
            EXPECT_GT(PixelsOtherThan(button, face), 0) << "its image";
        }
    }
    EXPECT_EQ(shown, 22);
    EXPECT_GT(PixelsOtherThan(form->CancelB, face), 0) << "the close button's face and caption";
    form->Hide();
}

// A build that ends in an expression error, at compile or at run time, leaves a window that closes.
TEST_F(PreviewTest, WindowClosesAfterABuildThatFailed) {
    report->PreviewOptions()->SetModal(false);
    auto* memo = static_cast<TpgdMemoView*>(report->FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    for (const char* text : {"[1 +]", "[1 div 0]", "[1/2*-3]"}) {
        SCOPED_TRACE(text);
        memo->SetText(AnsiToWide(text));
        report->ShowReport(true);
        auto* form = dynamic_cast<TpgdPreviewForm*>(report->PreviewForm());
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < 500 && (report->Timer()->Enabled() || form->Preview->Running); ++i) {
            Application->ProcessMessages();
            Sleep(10);
        }
        EXPECT_FALSE(form->Preview->Running);
        EXPECT_TRUE(form->CloseQuery());
        report->SetPreview(nullptr);
        delete form;
    }
}

// A report event that runs a function.
TNotifyEvent Calling(std::function<void()>& step) {
    return TNotifyEvent([](void* data, TObject*) { (*static_cast<std::function<void()>*>(data))(); }, &step);
}

// A template script that never ends, in the modal window the program shows: the window's cancel (Escape)
// stops it and the build ends as a cancelled one, the window staying until it is closed; a close stops it
// too, and the window closes once the build has ended.
TEST_F(PreviewTest, CancelOrCloseStopsATemplateScriptThatNeverEnds) {
    report->ScriptText()->SetText("begin while True do ; end.");
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "cancel");
        HWND window = nullptr;
        Integer built = 0;
        std::function<void()> begun = [&] {
            window = report->PreviewForm()->Handle();
            // Taken up while the script runs, as a user's key or click would be.
            if (closing)
                PostMessageW(window, WM_CLOSE, 0, 0);
            else
                PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        };
        std::function<void()> ended = [&] {
            ++built;
            if (!closing) PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);  // now the window closes
        };
        report->OnBeginDoc = Calling(begun);
        report->OnEndDoc = Calling(ended);
        std::mutex mutex;
        std::condition_variable shown;
        bool done = false, guarded = false;
        // A guard against a hang only: a script that does not stop is stopped from here after two minutes.
        std::thread guard([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (shown.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) return;
            guarded = true;
            report->Script()->Terminate();
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
        report->ShowReport(true);  // modal: returns when the window has closed
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        shown.notify_all();
        guard.join();
        EXPECT_FALSE(guarded) << "the script went on";
        EXPECT_TRUE(report->Terminated());
        EXPECT_EQ(built, 1);
        EXPECT_EQ(report->PreviewForm(), nullptr);
    }
}

TEST(PgdSmallWindows, ProgressWindowWithoutBarCentresItsMessage) {
    TpgdProgress progress(nullptr);
    progress.StartProgress(0, "x", true, false);
    EXPECT_FALSE(progress.Bar->Visible());
    EXPECT_EQ(progress.LMessage->Top(), 35);
    progress.SetShowBar(true);
    EXPECT_EQ(progress.LMessage->Top(), 15);
    progress.CancelBClick(nullptr);
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_FALSE(progress.Visible());
}

TEST(PgdSmallWindows, PageSettingsShowTheDesignersUnit) {
    struct Case {
        Integer unit;
        Extended mm, shown;
        const char* label;
    } cases[] = {{0, 210, 21, "uCm"}, {1, 25.4, 1, "uInch"}, {2, 100, 10, "uCm"}, {5, 100, 0, nullptr}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(double(MillimetresToUnit(c.mm, c.unit)), double(c.shown));
        if (c.shown != 0) {
            EXPECT_DOUBLE_EQ(double(UnitToMillimetres(c.shown, c.unit)), double(c.mm));
        }
        EXPECT_STREQ(UnitLabelKey(c.unit), c.label);
    }
}

// A custom sheet turns when the orientation changes, and only then: choosing the size again keeps it.
TEST_F(PreviewTest, CustomPageSizeTurnsOnlyWithTheOrientation) {
    page->SetPaperSize(256);
    page->SetPaperWidth(100);
    page->SetPaperHeight(200);
    TpgdPageSettingsForm form(nullptr);
    form.Page = page;
    form.Show();
    auto fields = [&] { return form.WidthE->Text() + " x " + form.HeightE->Text(); };
    EXPECT_EQ(fields(), "10 x 20");
    form.SizeCBClick(nullptr);
    EXPECT_EQ(fields(), "10 x 20");
    form.LandscapeRB->SetChecked(true);
    form.PortraitRBClick(nullptr);
    EXPECT_EQ(fields(), "20 x 10");
    form.SizeCBClick(nullptr);
    form.PortraitRBClick(nullptr);
    EXPECT_EQ(fields(), "20 x 10");
    form.PortraitRB->SetChecked(true);
    form.PortraitRBClick(nullptr);
    EXPECT_EQ(fields(), "10 x 20");
    form.Hide();
}

// Each print mode of the print dialog's list has a picture of its own beside its name.
TEST(PgdPrintDialog, PrintModesHaveTheirPictures) {
    TpgdPrintDialog dialog(nullptr);
    EXPECT_EQ(dialog.PrintModeCB->Style(), csOwnerDrawFixed);
    EXPECT_EQ(dialog.PrintModeCB->ItemHeight(), 34);
    ASSERT_EQ(dialog.PrintModeIL->Count(), dialog.PrintModeCB->Items()->Count());
    std::vector<String> pictures;
    for (Integer i = 0; i < dialog.PrintModeIL->Count(); ++i) {
        TBitmap bitmap;
        bitmap.SetWidth(dialog.PrintModeIL->Width());
        bitmap.SetHeight(dialog.PrintModeIL->Height());
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect{0, 0, bitmap.Width(), bitmap.Height()});
        dialog.PrintModeIL->Draw(bitmap.Canvas(), 0, 0, i);
        String picture;
        for (Integer y = 0; y < bitmap.Height(); ++y)
            for (Integer x = 0; x < bitmap.Width(); ++x) picture += bitmap.Canvas()->Pixels(x, y) == clWhite ? '.' : '#';
        EXPECT_NE(picture.find('#'), String::npos) << i;
        for (const String& other : pictures) EXPECT_NE(picture, other) << i;
        pictures.push_back(picture);
    }
}

TEST_F(PreviewTest, PrintDialogStoresTheCurrentPageAndTheDefaultSheet) {
    ASSERT_TRUE(Build());
    Store()->PreviewCurrentPage = 7;
    report->PrintOptions()->SetPrintOnSheet(9);
    TAnswering services;
    TServicesScope scope(services);
    services.Step = [](TForm* form) {
        auto* dialog = static_cast<TpgdPrintDialog*>(form);
        dialog->CurPageRB->SetChecked(true);
        dialog->DuplexCB->SetItemIndex(2);
    };
    Integer duplex = 0;
    ASSERT_TRUE(PrintDialog()(report.get(), duplex));
    EXPECT_EQ(report->PrintOptions()->PageNumbers(), "7");
    EXPECT_EQ(report->PrintOptions()->PrintOnSheet(), 256);
    EXPECT_EQ(duplex, 2);
}

// The find window offers the last accepted text again; OK starts the search, Cancel keeps the old text.
TEST_F(PreviewTest, FindWindowKeepsTheAcceptedText) {
    ASSERT_TRUE(Build());
    auto form = Form();
    TAnswering services;
    TServicesScope scope(services);
    LastSearchText() = "";
    services.Step = [](TForm* window) {
        auto* dialog = static_cast<TpgdSearchDialog*>(window);
        EXPECT_EQ(dialog->TextE->Text(), "");
        dialog->TextE->SetText("ABC");
        dialog->TopCB->SetChecked(true);
    };
    form->Preview->Find();
    EXPECT_EQ(LastSearchText(), "ABC");
    EXPECT_TRUE(SearchState().Found);
    EXPECT_EQ(form->Preview->MainView()->LastFoundPage, 0);
    form->Preview->FindNext();
    EXPECT_EQ(form->Preview->MainView()->LastFoundPage, 1);
    services.Answer = mrCancel;
    services.Step = [](TForm* window) {
        auto* dialog = static_cast<TpgdSearchDialog*>(window);
        EXPECT_EQ(dialog->TextE->Text(), "ABC");
        dialog->TextE->SetText("other");
    };
    form->Preview->Find();
    EXPECT_EQ(LastSearchText(), "ABC");
    EXPECT_EQ(SearchState().Text, "ABC");
}

// The password window hides what is typed and gives it back only when confirmed.
TEST(PgdSmallWindows, PasswordWindowAnswersOnlyWhenConfirmed) {
    TAnswering services;
    TServicesScope scope(services);
    services.Step = [](TForm* window) {
        for (Integer i = 0; i < window->ControlCount(); ++i)
            if (auto* edit = dynamic_cast<TEdit*>(window->Controls(i))) {
                EXPECT_EQ(edit->PasswordChar(), '*');
                edit->SetText("s3cret");
            }
    };
    String password = "before";
    ASSERT_TRUE(AskTemplatePassword(password));
    EXPECT_EQ(password, "s3cret");
    services.Answer = mrCancel;
    password = "before";
    EXPECT_FALSE(AskTemplatePassword(password));
    EXPECT_EQ(password, "before");
}

// Runs the window's messages until done answers true (a minute at most, a guard against a hang only).
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (!done() && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        Sleep(5);
    }
    return done();
}

// What the preview shows goes to the printer, every page, from its Print button, from Ctrl+P pressed where
// the keyboard is once the pages are built, and from the right-click menu's print entry.
TEST_F(PreviewTest, PrintButtonCtrlPAndMenuPrintThePages) {
    FreePrinters();  // the system's printers, the tests' printer among them
    TpgdPreviewForm* form = ShowBuilt();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->PrintB->Enabled());
    TAnswering services;  // the print dialog, confirmed
    TServicesScope scope(services);
    const struct {
        const char* Way;
        std::function<void()> Print;
    } ways[] = {{"the Print button",
                 [form] {
                     const LPARAM at = MAKELPARAM(CentreOf(form->PrintB).x, CentreOf(form->PrintB).y);
                     PostMessageW(form->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                     PostMessageW(form->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
                 }},
                {"Ctrl+P",
                 [] {
                     PressKeys({VK_CONTROL, 'P'});
                 }},
                {"the menu", [form] { reinterpret_cast<TMenuItem*>(form->PrintB->Tag())->Click(); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        const size_t jobs = PrintedJobs().size();
        way.Print();
        EXPECT_EQ(AwaitPrintedJob(jobs, [] { Application->ProcessMessages(); }), 3);
    }
    FreePrinters();
}

// A preparation asked for from the preview (page settings for every page) runs the template's script, which
// serves the window's messages. The clicks it takes up meanwhile on Print, on page settings and on the menu's
// expand entry neither print nor show a window nor prepare again; once the preparation has ended, Print prints.
TEST_F(PreviewTest, CommandsThatPrintOrPrepareWaitForThePreparation) {
    FreePrinters();  // the system's printers, the tests' printer among them
    TpgdPreviewForm* form = ShowBuilt();
    ASSERT_NE(form, nullptr);
    TpgdPreview* preview = form->Preview;
    TAnswering services;
    TServicesScope scope(services);
    std::vector<String> shown;  // the windows the commands showed
    services.Step = [&](TForm* window) {
        shown.push_back(window->ClassName() + (report->Preparing() ? " while preparing" : ""));
        if (auto* settings = dynamic_cast<TpgdPageSettingsForm*>(window)) settings->ApplyToAllRB->SetChecked(true);
    };
    Integer preparations = 0;
    std::function<void()> begun = [&] { ++preparations; };
    report->OnBeginDoc = Calling(begun);
    auto click = [form](TToolButton* button) {
        const LPARAM at = MAKELPARAM(CentreOf(button).x, CentreOf(button).y);
        PostMessageW(form->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(form->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
    };
    // The script runs until the clicks made from it have been taken up: the zoom button's, clicked last,
    // tells (a minute at most, a guard against a hang only).
    report->ScriptText()->SetText("begin while Get('Go') = 0 do ; end.");
    report->DrillDownKeys()->Add("opened");
    const Extended zoom = preview->Zoom();
    const ULONGLONG deadline = GetTickCount64() + 60000;
    bool clicked = false;
    String keys;
    TValueAnswer go = [&](const String&, Variant& value) {
        value = 0;
        if (!clicked) {
            clicked = true;
            click(form->PrintB);
            click(form->PageSettingsB);
            form->ExpandMI->Click();
            click(form->ZoomPlusB);
        } else if (preview->Zoom() != zoom || GetTickCount64() > deadline) {
            keys = report->DrillDownKeys()->Text();
            value = 1;
        }
    };
    report->OnGetValue = Answering(go);
    const size_t jobs = PrintedJobs().size();
    click(form->PageSettingsB);
    EXPECT_TRUE(PumpUntil([&] { return clicked && !report->Preparing(); }));
    EXPECT_GT(preview->Zoom(), zoom) << "the clicks were not taken up";
    EXPECT_EQ(keys, "opened\r\n") << "expanded or collapsed";
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(PrintedJobs().size(), jobs);
    EXPECT_EQ(shown, std::vector<String>{"TpgdPageSettingsForm"});
    EXPECT_EQ(preview->PageCount(), 3);
    EXPECT_TRUE(form->PrintB->Enabled());
    click(form->PrintB);
    EXPECT_EQ(AwaitPrintedJob(jobs, [] { Application->ProcessMessages(); }), 3);
    report->OnGetValue = nullptr;
    report->OnBeginDoc = nullptr;
    FreePrinters();
}

// A print serves the window's messages after each page. The clicks it takes up meanwhile on Print, on page
// settings and on the menu's expand entry neither print again nor show a window nor prepare; a close asked for
// then stops the print, and the window closes once the print has ended.
TEST_F(PreviewTest, CommandsThatPrintOrPrepareWaitForAPrint) {
    FreePrinters();  // the system's printers, the tests' printer among them
    TpgdPreviewForm* form = ShowBuilt();
    ASSERT_NE(form, nullptr);
    form->FreeOnClose = false;  // the test frees it
    TpgdPreview* preview = form->Preview;
    TAnswering services;  // the print dialog, confirmed
    TServicesScope scope(services);
    std::vector<String> shown;
    services.Step = [&](TForm* window) {
        shown.push_back(window->ClassName());
        if (auto* settings = dynamic_cast<TpgdPageSettingsForm*>(window)) settings->ApplyToAllRB->SetChecked(true);
    };
    Integer preparations = 0;
    std::function<void()> begun = [&] { ++preparations; };
    report->OnBeginDoc = Calling(begun);
    report->DrillDownKeys()->Add("opened");
    auto click = [form](TToolButton* button) {
        const LPARAM at = MAKELPARAM(CentreOf(button).x, CentreOf(button).y);
        PostMessageW(form->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(form->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
    };
    // What the user does while the first page is printed.
    std::function<void()> duringPrint;
    Integer pagesStarted = 0;
    std::function<void()> pageStarted = [&] {
        if (++pagesStarted == 1) duringPrint();
    };
    report->OnPrintPage = TpgdPrintPageEvent(
        [](void* data, TpgdReportPage*, Integer) { (*static_cast<std::function<void()>*>(data))(); }, &pageStarted);

    const Extended zoom = preview->Zoom();
    duringPrint = [&] {
        click(form->PrintB);
        click(form->PageSettingsB);
        form->ExpandMI->Click();
        click(form->ZoomPlusB);  // taken up last: tells that the others were
    };
    const size_t jobs = PrintedJobs().size();
    click(form->PrintB);
    EXPECT_EQ(AwaitPrintedJob(jobs, [] { Application->ProcessMessages(); }), 3);
    EXPECT_TRUE(PumpUntil([&] { return preview->Zoom() > zoom; })) << "the clicks were not taken up";
    EXPECT_EQ(PrintedJobs().size(), jobs + 1);
    EXPECT_EQ(preparations, 0);
    EXPECT_EQ(shown, std::vector<String>{"TpgdPrintDialog"});
    EXPECT_EQ(report->DrillDownKeys()->Text(), "opened\r\n") << "expanded or collapsed";
    EXPECT_EQ(preview->PageCount(), 3);

    pagesStarted = 0;
    duringPrint = [&] { PostMessageW(form->Handle(), WM_CLOSE, 0, 0); };
    click(form->PrintB);
    EXPECT_TRUE(PumpUntil([&] { return !form->Visible(); })) << "the window stayed";
    EXPECT_FALSE(preview->Busy());
    EXPECT_EQ(pagesStarted, 1) << "the print went on";
    report->OnPrintPage = nullptr;
    report->OnBeginDoc = nullptr;
    FreePrinters();
}

// The keys and the wheel held with Ctrl: pages turn, the zoom grows by a tenth a notch.
TEST_F(PreviewTest, CtrlTurnsPagesAndZooms) {
    TpgdPreviewForm* form = ShowBuilt();
    ASSERT_NE(form, nullptr);
    TpgdPreview* preview = form->Preview;
    PressKeys({VK_CONTROL, VK_NEXT});
    EXPECT_TRUE(PumpUntil([preview] { return preview->PageNo() == 2; }));
    PressKeys({VK_CONTROL, VK_PRIOR});
    EXPECT_TRUE(PumpUntil([preview] { return preview->PageNo() == 1; }));
    preview->SetZoom(1);
    const POINT centre = preview->ClientToScreen(POINT{preview->Width() / 2, preview->Height() / 2});
    PostMessageW(preview->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_TRUE(PumpUntil([preview] { return preview->Zoom() > 1.05; }));
    EXPECT_DOUBLE_EQ(double(preview->Zoom()), 1.1);
}

// How the operator closes the report's progress window: its Cancel button clicked, Alt+F4, a close (the
// borderless window has no close box: it gets what the box sends), the window menu's Close, Escape.
enum TProgressClose { pcCancel, pcAltF4, pcClose, pcWindowMenu, pcEscape };

const char* ProgressCloseName(TProgressClose way) {
    const char* const names[] = {"Cancel", "Alt+F4", "close", "the window menu's Close", "Escape"};
    return names[way];
}

TpgdProgress* ShownProgress() {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        if (auto* window = dynamic_cast<TpgdProgress*>(Screen->Forms(i)); window && window->Visible()) return window;
    return nullptr;
}

// Sends the closing input to the window and lets the application take it up, as the work's next handling of
// messages does.
void CloseProgressAsOperator(TpgdProgress* window, TProgressClose way) {
    const HWND handle = window->Handle();
    SetForegroundWindow(handle);
    switch (way) {
        case pcCancel: {
            const POINT centre = window->CancelB->ClientToScreen(
                POINT{window->CancelB->Width() / 2, window->CancelB->Height() / 2});
            ClickScreen(centre);
            break;
        }
        case pcAltF4:
            PressKeys({VK_MENU, VK_F4});
            break;
        case pcClose:
            PostMessageW(handle, WM_CLOSE, 0, 0);
            break;
        case pcWindowMenu:
            PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case pcEscape:
            PressKeys({VK_ESCAPE});
            break;
    }
}

// An export filter that counts the pages it begins.
class TPageCountingFilter : public TpgdCustomExportFilter {
public:
    TPageCountingFilter() : TpgdCustomExportFilter(nullptr) {}
    void StartPage(TpgdReportPage*, Integer) override { ++Pages; }
    Integer Pages = 0;
};

// Each kind of work that shows the report's progress window (printing without the preview and from it, preparing
// with the progress window, exporting), its window closed in every way while the first of three pages goes: the
// work stops before its next page, nothing raises, the window goes and the window it disabled answers again. A
// cancelled print aborts its document: the printer receives no job of it, only the whole print after them.
TEST_F(PreviewTest, EveryCloseOfTheProgressWindowStopsTheWorkBeforeItsNextPage) {
    FreePrinters();  // the system's printers, the tests' printer among them
    TAnswering services;  // the print dialog, confirmed
    TServicesScope scope(services);
    report->PrintOptions()->SetShowDialog(false);
    Integer pages = 0;  // printed or exported pages begun
    std::function<void()> pageStarted = [&] { ++pages; };
    report->OnPrintPage = TpgdPrintPageEvent(
        [](void* data, TpgdReportPage*, Integer) { (*static_cast<std::function<void()>*>(data))(); }, &pageStarted);
    TPageCountingFilter filter;
    TpgdPreviewForm* preview = nullptr;
    struct TWork {
        const char* Name;
        TpgdProgressType Type;
        std::function<bool()> Run;    // answers whether the work began
        std::function<Integer()> Done;  // the pages it made
    };
    const TWork works[] = {
        {"printing without the preview", ptPrinting,
         [&] {
             report->SetShowProgress(false);
             const bool built = Build();
             report->SetShowProgress(true);
             return built && Store()->Print();
         },
         [&] { return pages; }},
        {"preparing", ptRunning,
         [&] {
             report->SetOldStyleProgress(true);
             report->PreparePages(true);
             report->SetOldStyleProgress(false);
             return true;
         },
         [&] { return Store()->PageCount(); }},
        {"exporting", ptExporting,
         [&] {
             report->SetShowProgress(false);
             const bool built = Build();
             report->SetShowProgress(true);
             filter.Pages = 0;
             return built && Store()->Export(&filter);
         },
         [&] { return filter.Pages; }},
        {"printing from the preview", ptPrinting,
         [&] {
             if (!preview) {
                 report->SetShowProgress(false);
                 preview = ShowBuilt();
                 report->SetShowProgress(true);
             }
             if (!preview) return false;
             const LPARAM at = MAKELPARAM(CentreOf(preview->PrintB).x, CentreOf(preview->PrintB).y);
             PostMessageW(preview->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
             PostMessageW(preview->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
             return PumpUntil([&] { return pages > 0 && !report->Busy(); });
         },
         [&] { return pages; }},
    };
    const size_t jobs = PrintedJobs().size();
    for (const TWork& work : works)
        for (TProgressClose way : {pcCancel, pcAltF4, pcClose, pcWindowMenu, pcEscape}) {
            SCOPED_TRACE(testing::Message() << work.Name << ", " << ProgressCloseName(way));
            pages = 0;
            bool closed = false;
            std::function<void(TpgdProgressType, Integer)> progressed = [&](TpgdProgressType type, Integer step) {
                TpgdProgress* window = ShownProgress();
                if (closed || type != work.Type || step != 1 || !window) return;
                closed = true;
                CloseProgressAsOperator(window, way);
            };
            report->OnProgress = TpgdProgressEvent(
                [](void* data, TpgdReport*, TpgdProgressType type, Integer step) {
                    (*static_cast<std::function<void(TpgdProgressType, Integer)>*>(data))(type, step);
                },
                &progressed);
            bool began = false;
            EXPECT_NO_THROW(began = work.Run());
            report->OnProgress = nullptr;
            EXPECT_TRUE(began);
            EXPECT_TRUE(closed) << "the progress window showed";
            EXPECT_EQ(work.Done(), 1) << "the work went on past the page it was closed on";
            EXPECT_EQ(ShownProgress(), nullptr);
            EXPECT_FALSE(report->Busy());
            if (preview) EXPECT_TRUE(IsWindowEnabled(preview->Handle()));
        }
    report->OnPrintPage = nullptr;
    EXPECT_EQ(PrintedJobs().size(), jobs) << "a cancelled print was printed";
    ASSERT_TRUE(Store()->Print());
    EXPECT_EQ(AwaitPrintedJob(jobs, [] { Application->ProcessMessages(); }), 3);
    EXPECT_EQ(PrintedJobs().size(), jobs + 1);
    FreePrinters();
}

}  // namespace
