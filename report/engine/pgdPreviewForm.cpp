// pgdPreviewForm.cpp - the preview window: its toolbar, zoom box, page field and status line are made here
// and wired to the preview control's commands; the report's preview options decide which buttons show.
#include <algorithm>
#include <cmath>

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "report/engine/pgdDialogKit.h"
#include "report/engine/pgdPreview.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/pgdBands.h"
#include "report/pgdChm.h"
#include "report/pgdDsgnIntf.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "report/pgdResImages.h"
#include "report/pgdUtils.h"

HX_CLASS_IMPL(TpgdPreviewForm)

namespace {

using pgdDialogKit::ResText;

constexpr UINT kUpdateZoomMessage = WM_USER + 1;

}  // namespace

TpgdPreviewForm::TpgdPreviewForm(TComponent* owner) : TpgdCustomPreviewForm(owner) {
    FCreateNew = true;
    SetCaption(ResText("100"));
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    SetClientWidth(720);
    SetClientHeight(520);
    ToolBar = new TToolBar(this);
    ToolBar->SetParent(this);
    ToolBar->SetAutoSize(true);
    ToolBar->SetBorderWidth(2);
    ToolBar->SetButtonHeight(23);
    ToolBar->SetFlat(true);
    ToolBar->SetWrapable(false);
    ToolBar->SetImages(GetPreviewButtonImages());
    auto command = TNotifyEvent::Of<&TpgdPreviewForm::CommandClick>(this);
    ExportPopup = new TPopupMenu(this);
    PrintB = AddButton(2, "101", "102", command);
    OpenB = AddButton(0, "103", "104", command);
    SaveB = AddButton(1, "105", "106", command);
    ExportB = AddButton(3, "107", "108", command);
    ExportB->SetStyle(tbsDropDown);
    ExportB->SetDropdownMenu(ExportPopup);
    PdfB = AddButton(24, nullptr, "151", command);
    PdfB->SetVisible(false);
    EmailB = AddButton(23, nullptr, "152", command);
    EmailB->SetVisible(false);
    FindB = AddButton(4, "109", "110", command);
    Sep1 = AddSeparator();
    ZoomPlusB = AddButton(15, "124", "125", command);
    Sep3 = AddPanel(56);
    ZoomCB = new TpgdComboBox(this);
    ZoomCB->SetParent(Sep3);
    ZoomCB->SetBounds(2, 1, 49, 21);
    ZoomCB->SetListWidth(100);
    ZoomCB->SetHint(ResText("119"));
    ZoomCB->SetShowHint(true);
    for (const String& item : {String("25%"), String("50%"), String("75%"), String("100%"), String("150%"),
                               String("200%"), ResText("zmPageWidth"), ResText("zmWholePage")})
        ZoomCB->Items()->Add(item);
    ZoomCB->SetText("100%");
    FitZoomBox();
    ZoomCB->OnClick = TNotifyEvent::Of<&TpgdPreviewForm::ZoomCBClick>(this);
    ZoomMinusB = AddButton(16, "126", "127", command);
    FullScreenBtn = AddButton(22, nullptr, "150", command);
    Sep2 = AddSeparator();
    OutlineB = AddButton(12, "128", "129", command);
    ThumbB = AddButton(5, "130", "131", command);
    for (TToolButton* button : {OutlineB, ThumbB}) {
        button->SetStyle(tbsCheck);
        button->SetGrouped(true);
        button->SetAllowAllUp(true);  // a second click hides the outline or the thumbnails again
    }
    PageSettingsB = AddButton(7, "120", "121", command);
    DesignerB = AddButton(21, "132", "133", command);
    Sep5 = AddSeparator();
    FirstB = AddButton(8, "134", "135", command);
    PriorB = AddButton(9, "136", "137", command);
    Sep4 = AddPanel(47);
    PageE = new TEdit(this);
    PageE->SetParent(Sep4);
    PageE->SetBounds(4, 2, 37, 19);
    PageE->SetBorderStyle(bsNone);
    PageE->SetText("1");
    PageE->SetHint(ResText("142"));
    PageE->SetShowHint(true);
    NextB = AddButton(10, "138", "139", command);
    LastB = AddButton(11, "140", "141", command);
    pgTBPanel1 = AddPanel(35);
    CancelB = new TSpeedButton(this);
    CancelB->SetParent(ToolBar);
    CancelB->SetWidth(68);
    CancelB->SetCaption(ResText("clClose"));
    CancelB->OnClick = TNotifyEvent::Of<&TpgdPreviewForm::CancelBClick>(this);
    StatusBar = new TStatusBar(this);
    StatusBar->SetParent(this);
    StatusBar->Panels()->Add()->SetWidth(200);
    StatusBar->Panels()->Add()->SetWidth(50);
    if (Screen->PixelsPerInch() > 96) StatusBar->SetHeight(24);
    HiddenMenu = new TPopupMenu(this);
    auto* showTemplate = new TMenuItem(this);
    showTemplate->SetCaption("Show template");
    showTemplate->OnClick = command;
    HiddenMenu->Items()->Add(showTemplate);
    RightMenu = new TPopupMenu(this);
    CollapseMI = new TMenuItem(this);
    CollapseMI->SetCaption(ResText("601"));
    CollapseMI->SetImageIndex(13);
    CollapseMI->OnClick = command;
    ExpandMI = new TMenuItem(this);
    ExpandMI->SetCaption(ResText("600"));
    ExpandMI->SetImageIndex(14);
    ExpandMI->OnClick = command;
    N1 = new TMenuItem(this);
    N1->SetCaption("-");
    for (TMenuItem* item : {CollapseMI, ExpandMI, N1}) RightMenu->Items()->Add(item);
    Preview = new TpgdPreview(this);
    Preview->SetParent(this);
    Preview->SetAlign(alClient);
    Preview->SetBorderStyle(bsNone);
    Preview->OnPageChanged = TpgdPageChangedEvent::Of<&TpgdPreviewForm::PageChanged>(this);
    SetActiveControl(Preview);
    OnCloseQuery = TCloseQueryEvent::Of<&TpgdPreviewForm::FormCloseQuery>(this);
    OnClose = TCloseEvent::Of<&TpgdPreviewForm::FormClose>(this);
}

TToolButton* TpgdPreviewForm::AddButton(Integer image, const char* caption, const char* hint, TNotifyEvent onClick) {
    auto* button = new TToolButton(this);
    static_cast<TControl*>(button)->SetParent(ToolBar);
    button->SetImageIndex(image);
    if (caption) button->SetCaption(ResText(caption));
    button->SetHint(ResText(hint));
    button->SetShowHint(true);
    button->OnClick = onClick;
    return button;
}

TToolButton* TpgdPreviewForm::AddSeparator() {
    auto* button = new TToolButton(this);
    static_cast<TControl*>(button)->SetParent(ToolBar);
    button->SetStyle(tbsSeparator);
    button->SetWidth(8);
    return button;
}

TpgdTBPanel* TpgdPreviewForm::AddPanel(Integer width) {
    auto* panel = new TpgdTBPanel(this);
    panel->SetParent(ToolBar);
    panel->SetWidth(width);
    return panel;
}

// The box was laid out for a font narrower than the ones that show Chinese: at its 49 pixels it showed "100'".
void TpgdPreviewForm::FitZoomBox() {
    const Integer grow = ZoomCB->WidthForItems() - ZoomCB->Width();
    if (grow <= 0) return;
    ZoomCB->SetWidth(ZoomCB->Width() + grow);
    Sep3->SetWidth(Sep3->Width() + grow);
}

void TpgdPreviewForm::ApplyPreviewOptions(TpgdReport* report) {
    FReport = report;
    TpgdPreviewOptions* options = report->PreviewOptions();
    const TpgdPreviewButtons buttons = options->Buttons();
    auto has = [buttons](TpgdPreviewButton b) { return (buttons >> b & 1) != 0; };
    Preview->Report = report;
    Preview->PreviewPages = report->PreviewPages();
    Preview->InitFromReport();
    if (options->Maximized()) SetWindowState(wsMaximized);
    if (options->MDIChild()) SetFormStyle(fsMDIChild);
    Preview->SetZoom(options->Zoom());
    Preview->SetZoomMode(options->ZoomMode());
    DesignerB->SetEnabled(options->AllowEdit());
    PrintB->SetVisible(has(pbPrint));
    OpenB->SetVisible(has(pbLoad));
    SaveB->SetVisible(has(pbSave));
    ExportB->SetVisible(has(pbExport));
    FindB->SetVisible(has(pbFind));
    PdfB->SetVisible(false);
    EmailB->SetVisible(false);
    for (TControl* zoom : std::initializer_list<TControl*>{ZoomPlusB, ZoomMinusB, Sep3}) zoom->SetVisible(has(pbZoom));
    FullScreenBtn->SetVisible(has(pbZoom) && !has(pbNoFullScreen));
    if (!has(pbZoom)) FreeAndNil(Sep1);
    OutlineB->SetVisible(has(pbOutline));
    ThumbB->SetVisible(has(pbOutline));
    PageSettingsB->SetVisible(has(pbPageSetup));
    DesignerB->SetVisible(has(pbEdit));
    if (!PageSettingsB->Visible() && !DesignerB->Visible()) FreeAndNil(Sep2);
    for (TControl* navigator : std::initializer_list<TControl*>{FirstB, PriorB, NextB, LastB, Sep4})
        navigator->SetVisible(has(pbNavigator));
    if (!has(pbNavigator)) FreeAndNil(Sep5);
    CancelB->SetVisible(!has(pbNoClose));
    ToolBar->SetShowCaptions(options->ShowCaptions());
    // No export filter is registered in this program; a registered one gets a menu entry.
    TpgdExportFilterCollection* filters = GetExportFilters();
    ExportB->SetVisible(ExportB->Visible() && filters->Count() > 0);
    for (Integer i = 0; i < filters->Count(); ++i) {
        auto* filter = dynamic_cast<TpgdCustomExportFilter*>(filters->GetItem(i)->Filter);
        if (!filter) continue;
        auto* item = new TMenuItem(this);
        item->SetCaption(filter->Description + "...");
        item->SetTag(i);
        item->OnClick = TNotifyEvent::Of<&TpgdPreviewForm::CommandClick>(this);
        ExportPopup->Items()->Add(item);
        if (filter->ClassName() == "TpgdPDFExport") {
            PdfExport = filter;
            PdfB->SetVisible(has(pbExportQuick));
        } else if (!has(pbNoEmail) && filter->ClassName() == "TpgdMailExport") {
            EmailExport = filter;
            EmailB->SetVisible(has(pbExportQuick));
        }
    }
    if (!report->ReportOptions()->Name().empty()) SetCaption(report->ReportOptions()->Name());
    BuildRightMenu();
}

void TpgdPreviewForm::BuildRightMenu() {
    RightMenu->SetImages(ToolBar->Images());
    Integer separators = 0;
    for (Integer i = 0; i < ToolBar->ButtonCount(); ++i) {
        TToolButton* button = ToolBar->Buttons(i);
        if (button->Style() == tbsSeparator) {
            if (++separators == 2) break;
            auto* line = new TMenuItem(this);
            line->SetCaption("-");
            RightMenu->Items()->Add(line);
            continue;
        }
        if (!button->Visible() || button->Style() == tbsCheck || button->Hint().empty()) continue;
        auto* item = new TMenuItem(this);
        item->SetCaption(button->Hint());
        item->SetImageIndex(button->ImageIndex());
        item->OnClick = TNotifyEvent::Of<&TpgdPreviewForm::RightMenuClick>(this);
        RightMenu->Items()->Add(item);
        button->SetTag(NativeInt(item));
    }
    SetPopupMenu(RightMenu);
}

// A right-click menu item does what the button that refers to it does.
void TpgdPreviewForm::RightMenuClick(TObject* sender) {
    for (Integer i = 0; i < ToolBar->ButtonCount(); ++i)
        if (TToolButton* button = ToolBar->Buttons(i); button->Tag() == NativeInt(sender)) {
            CommandClick(button);
            return;
        }
}

void TpgdPreviewForm::SetButtonEnabled(TToolButton* button, bool enabled) {
    if (!button) return;
    button->SetEnabled(enabled);
    button->SetDown(false);
    if (auto* item = reinterpret_cast<TMenuItem*>(button->Tag())) item->SetEnabled(enabled);
}

void TpgdPreviewForm::UpdateControls() {
    const bool running = Preview->Running;
    const bool commands = !running && Preview->PageCount() > 0;
    for (TToolButton* button : {PrintB, OpenB, SaveB, ExportB, PdfB, EmailB, FindB, PageSettingsB})
        SetButtonEnabled(button, commands);
    SetButtonEnabled(DesignerB, !running && FReport && FReport->PreviewOptions()->AllowEdit());
    bool drillDown = false;
    if (FReport) {
        FReport->GetAllObjects();
        for (Integer i = 0; i < FReport->AllObjects()->Count() && !drillDown; ++i) {
            auto* group = dynamic_cast<TpgdGroupHeader*>(static_cast<TpgdComponent*>(FReport->AllObjects()->Items(i)));
            drillDown = group && group->DrillDown();
        }
    }
    for (TMenuItem* item : {ExpandMI, CollapseMI, N1}) item->SetVisible(!running && drillDown);
}

void TpgdPreviewForm::UpdateZoomBox() {
    ZoomCB->SetText(IntToStr(Integer(std::nearbyint(double(Preview->Zoom() * 100)))) + "%");
}

void TpgdPreviewForm::SetMessage(const String& text) {
    if (StatusBar->Panels()->Count() > 1) static_cast<TStatusPanel*>(StatusBar->Panels()->Items(1))->SetText(text);
    Application->ProcessMessages();
}

void TpgdPreviewForm::PageChanged(TObject*, Integer pageNo) {
    TpgdCustomPreviewPages* pages = Preview->PreviewPages;
    String text;
    if (pages && pages->Engine && !pages->Engine->FinalPass() && Preview->Running)
        text = ResText("clFirstPass") + " " + IntToStr(Preview->PageCount());
    else
        text = Format(ResText("clPageOf"), {pageNo, Preview->PageCount()});
    static_cast<TStatusPanel*>(StatusBar->Panels()->Items(0))->SetText(text);
    PageE->SetText(IntToStr(pageNo));
}

void TpgdPreviewForm::ZoomCBClick(TObject*) {
    if (Preview->HandleAllocated() && Preview->CanFocus()) Preview->SetFocus();
    if (ZoomCB->ItemIndex() == 6) {
        Preview->SetZoomMode(zmPageWidth);
    } else if (ZoomCB->ItemIndex() == 7) {
        Preview->SetZoomMode(zmWholePage);
    } else {
        String text = ZoomCB->Text();
        const size_t percent = text.find('%');
        if (percent != String::npos) text[percent] = ' ';
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (!text.empty()) Preview->SetZoom(StrToFloatDef(text) / 100);
    }
    if (HandleAllocated()) PostMessageW(Handle(), kUpdateZoomMessage, 0, 0);
}

void TpgdPreviewForm::CancelBClick(TObject*) {
    if (Busy())
        Preview->CancelBuild();
    else
        Close();
}

void TpgdPreviewForm::ExpandOrCollapseAll(bool expand) {
    if (!FReport || Busy()) return;
    Preview->LockRedraw();
    FReport->GetAllObjects();
    for (Integer i = 0; i < FReport->AllObjects()->Count(); ++i) {
        auto* group = dynamic_cast<TpgdGroupHeader*>(static_cast<TpgdComponent*>(FReport->AllObjects()->Items(i)));
        if (group && group->DrillDown()) group->SetExpandDrillDown(expand);
    }
    FReport->DrillDownKeys()->Clear();
    Preview->RebuildKeepingPosition();
}

void TpgdPreviewForm::CommandClick(TObject* sender) {
    if (sender == PrintB) {
        Preview->Print();
        SetEnabled(true);
    } else if (sender == OpenB) {
        Preview->LoadWithDialog();
        const String name = FReport ? FReport->ReportOptions()->Name() : String();
        SetCaption(name.empty() ? ResText("100") : name);
    } else if (sender == SaveB) {
        Preview->SaveWithDialog();
    } else if (sender == FindB) {
        Preview->Find();
    } else if (sender == ZoomPlusB) {
        Preview->SetZoom(Preview->Zoom() + 0.25);
    } else if (sender == ZoomMinusB) {
        Preview->SetZoom(Preview->Zoom() - 0.25);
    } else if (sender == FullScreenBtn) {
        ToggleFullScreen();
    } else if (sender == OutlineB) {
        Preview->SetOutlineVisible(OutlineB->Down());
    } else if (sender == ThumbB) {
        Preview->SetThumbnailVisible(ThumbB->Down());
    } else if (sender == PageSettingsB) {
        Preview->ShowPageSettings();
    } else if (sender == DesignerB) {
        Preview->EditPage();
    } else if (sender == FirstB) {
        Preview->GoFirst();
    } else if (sender == PriorB) {
        Preview->GoPrior();
    } else if (sender == NextB) {
        Preview->GoNext();
    } else if (sender == LastB) {
        Preview->GoLast();
    } else if (sender == PdfB || sender == EmailB) {
        if (TObject* filter = sender == PdfB ? PdfExport : EmailExport) Preview->Export(filter);
    } else if (sender == CollapseMI || sender == ExpandMI) {
        ExpandOrCollapseAll(sender == ExpandMI);
    } else if (auto* item = dynamic_cast<TMenuItem*>(sender); item && item->Parent() == ExportPopup->Items()) {
        Preview->Export(GetExportFilters()->GetItem(Integer(item->Tag()))->Filter);
        SetEnabled(true);
    } else if (dynamic_cast<TMenuItem*>(sender)) {
        Preview->ShowTemplate();
    }
    if (CloseWhenBuilt && !Busy()) {
        CloseWhenBuilt = false;
        Close();
    }
}

void TpgdPreviewForm::ToggleFullScreen() {
    FFullScreen = !FFullScreen;
    if (FFullScreen) {
        StatusBar->SetVisible(false);
        ToolBar->SetVisible(false);
        FSavedBorderStyle = BorderStyle();
        FSavedWindowState = WindowState();
        SetBorderStyle(bsNone);
        SetWindowState(wsMaximized);
    } else {
        SetWindowState(FSavedWindowState);
        SetBorderStyle(FSavedBorderStyle);
        StatusBar->SetVisible(true);
        ToolBar->SetVisible(true);
    }
}

void TpgdPreviewForm::KeyDown(Word& key, TShiftState shift) {
    TpgdCustomPreviewForm::KeyDown(key, shift);
    // The key preview sees Escape before the focused control: an open list (the zoom box's) closes by it, and
    // only then does Escape close the window.
    const bool controlTakesKey = ActiveControl() && ActiveControl()->Perform(CM_WANTSPECIALKEY, key) != 0;
    if (key == VK_ESCAPE && !controlTakesKey) CancelBClick(this);
    if (key == VK_F11) ToggleFullScreen();
    if (key == VK_F1) ShowHelp(this);
}

void TpgdPreviewForm::KeyPress(char& key) {
    TpgdCustomPreviewForm::KeyPress(key);
    if (key != '\r') return;
    if (ActiveControl() == ZoomCB) {
        ZoomCBClick(this);
    } else if (ActiveControl() == PageE) {
        Preview->SetPageNo(StrToInt(PageE->Text()));
        if (Preview->CanFocus()) Preview->SetFocus();
    }
}

bool TpgdPreviewForm::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT) {
    Preview->ScrollByWheel(wheelDelta, false, (shift & ShiftBit(ssCtrl)) != 0);
    return true;
}

bool TpgdPreviewForm::Busy() const { return Preview->Running || (FReport && FReport->Busy()); }

// A close during the preparation, print or export stops it; the window closes once it has ended (the report
// closes it after a preparation, the command after a print or export).
void TpgdPreviewForm::CloseAfterBuild() {
    CloseWhenBuilt = true;
    Preview->CancelBuild();
}

void TpgdPreviewForm::FormCloseQuery(TObject*, bool& canClose) {
    canClose = !Busy();
    if (!canClose) CloseAfterBuild();
}

void TpgdPreviewForm::FormClose(TObject*, TCloseAction& action) {
    if (FreeOnClose) action = caFree;
    if (FReport && FReport->OnClosePreview) FReport->OnClosePreview(this);
}

void TpgdPreviewForm::WndProc(TMessage& message) {
    if (message.Msg == kUpdateZoomMessage) {
        UpdateZoomBox();
        return;
    }
    // A modal window asks whether it may close only in its loop, which a build running inside it holds up.
    if (message.Msg == WM_CLOSE && Busy()) {
        CloseAfterBuild();
        return;
    }
    if (message.Msg == WM_SYSCOMMAND && (message.WParam & 0xFFF0) == SC_MINIMIZE && FormStyle() != fsMDIChild) {
        Application->Minimize();
        return;
    }
    TpgdCustomPreviewForm::WndProc(message);
}

void StartPreviewUnit() {
    ReportHooks().MakePreviewForm = [](TpgdReport* report) -> TpgdCustomPreviewForm* {
        auto* form = new TpgdPreviewForm(Application);
        form->ApplyPreviewOptions(report);
        return form;
    };
}
