// pgdPreview.cpp - the preview control: layout of its views, navigation, zoom, outline and thumbnails, the
// commands of the preview window, and the progress of a build shown while it runs.
#include "report/engine/pgdPreview.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "report/engine/pgdDialogKit.h"
#include "report/engine/pgdPreviewPageSettings.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/engine/pgdSearchDialog.h"
#include "report/pgdDMPClass.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "report/pgdResImages.h"

HX_CLASS_IMPL(TpgdPreview)

namespace {

using pgdDialogKit::ResText;

TMenuItem* NewItem(TComponent* owner, const String& caption, Integer image, TNotifyEvent onClick) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetImageIndex(image);
    item->OnClick = onClick;
    return item;
}

}  // namespace

TpgdPreview::TpgdPreview(TComponent* owner) : TpgdCustomPreview(owner) {
    SetWidth(100);
    SetHeight(100);
    FOutlinePopup = new TPopupMenu(this);
    FOutlinePopup->SetImages(GetPreviewButtonImages());
    FOutlinePopup->Items()->Add(NewItem(this, ResText("601"), 13, TNotifyEvent::Of<&TpgdPreview::CollapseOutline>(this)));
    FOutlinePopup->Items()->Add(NewItem(this, ResText("600"), 14, TNotifyEvent::Of<&TpgdPreview::ExpandOutline>(this)));
    FOutlineTree = new TTreeView(this);
    FOutlineTree->SetParent(this);
    FOutlineTree->SetAlign(alLeft);
    FOutlineTree->SetHideSelection(false);
    FOutlineTree->OnClick = TNotifyEvent::Of<&TpgdPreview::OutlineClick>(this);
    FOutlineTree->SetPopupMenu(FOutlinePopup);
    FThumbnailView = new TpgdPreviewWorkspace(this);
    FThumbnailView->SetParent(this);
    FThumbnailView->SetAlign(alLeft);
    FThumbnailView->SetVisible(false);
    FThumbnailView->Zoom = 0.1;
    FThumbnailView->Thumbnail = true;
    FThumbnailView->Preview = this;
    FSplitter = new TSplitter(this);
    FSplitter->SetParent(this);
    FSplitter->SetAlign(alLeft);
    FSplitter->SetWidth(4);
    FSplitter->SetLeft(FOutlineTree->Width() + 1);
    FSplitter->OnMoved = TNotifyEvent::Of<&TpgdPreview::SplitterMoved>(this);
    FMainView = new TpgdPreviewWorkspace(this);
    FMainView->SetParent(this);
    FMainView->SetAlign(alClient);
    FMainView->Preview = this;
    FBusyPanel = new TPanel(this);
    FBusyPanel->SetParent(this);
    FBusyPanel->SetVisible(false);
    FBusyPanel->SetBounds(0, 0, 0, 0);
    FBusyLabel = new TLabel(this);
    FBusyLabel->SetParent(FBusyPanel);
    FBusyLabel->SetAutoSize(false);
    FBusyLabel->SetAlignment(taCenter);
    FBusyLabel->SetBounds(4, 20, 255, 20);
    FBusyCancel = new TButton(this);
    FBusyCancel->SetParent(FBusyPanel);
    FBusyCancel->SetBounds(92, 44, 75, 25);
    FBusyCancel->SetCaption(ResText("clCancel"));
    FBusyCancel->SetVisible(false);
    FBusyCancel->OnClick = TNotifyEvent::Of<&TpgdPreview::CancelBuild>(this);
}

TpgdPreview::~TpgdPreview() {
    if (Report && Report->Preview() == this) Report->SetPreview(nullptr);
}

void TpgdPreview::Notification(TComponent* component, TOperation operation) {
    TpgdCustomPreview::Notification(component, operation);
    if (operation != opRemove || component != Report) return;
    Clear();
    Report = nullptr;
    PreviewPages = nullptr;
}

void TpgdPreview::CreateParams(TCreateParams& params) {
    TpgdCustomPreview::CreateParams(params);
    if (FBorderStyle != bsSingle) return;
    if (Ctl3D())
        params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        params.Style |= WS_BORDER;
}

void TpgdPreview::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

TpgdPreviewForm* TpgdPreview::OwnerForm() const { return dynamic_cast<TpgdPreviewForm*>(Owner()); }

bool TpgdPreview::Has(TpgdPreviewButton button) const {
    return Report && (Report->PreviewOptions()->Buttons() >> button & 1);
}

Integer TpgdPreview::PageCount() const { return PreviewPages ? PreviewPages->PageCount() : 0; }

// --- navigation and view ---

void TpgdPreview::SetPageNo(Integer value) {
    if (value <= 0) value = 1;
    if (value > PageCount()) value = PageCount();
    const bool changed = value != FPageNo;
    FPageNo = value;
    for (TpgdPreviewWorkspace* view : {FMainView, FThumbnailView}) {
        view->CurrentPage = value;
        if (changed) view->PaintPages(true);
        view->ScrollToPage(value);
    }
    DoPageChanged();
}

void TpgdPreview::GoToPosition(Integer pageNo, Integer top) {
    pageNo = std::max(std::min(pageNo, PageCount()), 1);
    FMainView->ScrollToPosition(pageNo, top);
}

void TpgdPreview::SetZoom(Extended value) {
    FZoom = value >= 0.25 ? value : 0.25;
    FZoomMode = zmDefault;
    RebuildLayout();
}

void TpgdPreview::SetZoomMode(TpgdZoomMode value) {
    FZoomMode = value;
    RebuildLayout();
}

bool TpgdPreview::OutlineVisible() const { return FOutlineTree->Visible(); }

void TpgdPreview::SetOutlineVisible(bool value) {
    const bool changed = value != OutlineVisible();
    FSplitter->SetVisible(value || ThumbnailVisible());
    FOutlineTree->SetVisible(value);
    if (value) FThumbnailView->SetVisible(false);
    if (TpgdPreviewForm* form = OwnerForm()) form->OutlineB->SetDown(value);
    if (changed) RebuildLayout();
}

bool TpgdPreview::ThumbnailVisible() const { return FThumbnailView->Visible(); }

void TpgdPreview::SetThumbnailVisible(bool value) {
    const bool changed = value != ThumbnailVisible();
    FSplitter->SetVisible(value || OutlineVisible());
    FThumbnailView->SetVisible(value);
    if (value) {
        FOutlineTree->SetVisible(false);
        FThumbnailView->SetHorzPosition(FThumbnailView->HorzPosition());
        FThumbnailView->SetVertPosition(FThumbnailView->VertPosition());
    }
    if (TpgdPreviewForm* form = OwnerForm()) form->ThumbB->SetDown(value);
    if (changed) RebuildLayout();
}

Integer TpgdPreview::OutlineWidth() const { return FOutlineTree->Width(); }

void TpgdPreview::SetOutlineWidth(Integer value) {
    FOutlineTree->SetWidth(value);
    if (!InState(csDesigning)) FThumbnailView->SetWidth(value);
}

void TpgdPreview::SplitterMoved(TObject*) { RebuildLayout(); }

void TpgdPreview::Resize() {
    TpgdCustomPreview::Resize();
    if (PreviewPages) RebuildLayout();
}

void TpgdPreview::RebuildLayout() {
    if (FLocked || PageCount() == 0) return;
    FSearchStarted = false;
    FMainView->ForgetSearchPicture();
    const POINT size = PreviewPages->PageSizeAt(FPageNo - 1);
    if (size.y == 0) return;
    if (FZoomMode == zmWholePage) {
        FZoom = (FMainView->Height() - 26) / Extended(size.y);
        GoToPosition(FPageNo, 0);
    } else if (FZoomMode == zmPageWidth) {
        FZoom = (FMainView->Width() - GetSystemMetrics(SM_CXVSCROLL) - 26) / Extended(size.x);
    }
    FMainView->Zoom = FZoom;
    FThumbnailView->Zoom = 0.1;
    FMainView->ClearPages();
    FThumbnailView->ClearPages();
    for (Integer i = 0; i < PageCount(); ++i) {
        const POINT page = PreviewPages->PageSizeAt(i);
        FMainView->AddPageSize(page.x, page.y);
        if (!Running) FThumbnailView->AddPageSize(page.x, page.y);
    }
    FMainView->ArrangePages(FMainView->Width() - GetSystemMetrics(SM_CXVSCROLL) - 26);
    if (!Running) FThumbnailView->ArrangePages(FThumbnailView->Width() - GetSystemMetrics(SM_CXVSCROLL) - 26);
    for (TpgdPreviewWorkspace* view : {FMainView, FThumbnailView}) view->UpdateScrollRanges();
    FMainView->SetHorzPosition(FMainView->HorzPosition());
    FMainView->SetVertPosition(FMainView->VertPosition());
    if (!Refreshing) {
        FMainView->Repaint();
        FThumbnailView->Repaint();
    }
    if (TpgdPreviewForm* form = OwnerForm()) form->UpdateZoomBox();
}

void TpgdPreview::ScrollByWheel(Integer delta, bool horizontal, bool ctrl) {
    if (delta == 0) return;
    const Integer direction = delta > 0 ? 1 : -1;
    if (ctrl) {
        Extended zoom = FZoom + direction / 10.0L;
        if (zoom < 0.3) zoom = 0.3;
        SetZoom(zoom);
    } else if (horizontal) {
        FMainView->SetHorzPosition(FMainView->HorzPosition() - direction * 20);
    } else {
        FMainView->SetVertPosition(FMainView->VertPosition() - direction * 20);
    }
}

void TpgdPreview::KeyDown(Word& key, TShiftState shift) {
    TpgdCustomPreview::KeyDown(key, shift);
    const bool ctrl = shift & ShiftBit(ssCtrl);
    switch (key) {
        case VK_UP: FMainView->SetVertPosition(FMainView->VertPosition() - 8); break;
        case VK_DOWN: FMainView->SetVertPosition(FMainView->VertPosition() + 8); break;
        case VK_LEFT: FMainView->SetHorzPosition(FMainView->HorzPosition() - 8); break;
        case VK_RIGHT: FMainView->SetHorzPosition(FMainView->HorzPosition() + 8); break;
        case VK_PRIOR:
            if (ctrl) GoPrior();
            else FMainView->SetVertPosition(FMainView->VertPosition() - 300);
            break;
        case VK_NEXT:
            if (ctrl) GoNext();
            else FMainView->SetVertPosition(FMainView->VertPosition() + 300);
            break;
        case VK_HOME: GoFirst(); break;
        case VK_END: GoLast(); break;
        case VK_F3:
            if (Has(pbFind)) FindNext();
            break;
        case 'P':
            if (ctrl && Has(pbPrint)) Print();
            break;
        case 'S':
            if (ctrl && Has(pbSave)) SaveWithDialog();
            break;
        case 'F':
            if (ctrl && Has(pbFind)) Find();
            break;
        case 'O':
            if (ctrl && Has(pbLoad)) LoadWithDialog();
            break;
        default: break;
    }
}

void TpgdPreview::WndProc(TMessage& message) {
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    if (message.Msg == WM_GETDLGCODE) {
        message.Result = DLGC_WANTARROWS;
        return;
    }
    TpgdCustomPreview::WndProc(message);
}

// --- outline ---

void TpgdPreview::FillOutline() {
    TTreeNodes* nodes = FOutlineTree->Items();
    nodes->BeginUpdate();
    nodes->Clear();
    if (PreviewPages && PreviewPages->Outline()) {
        PreviewPages->Outline()->LevelRoot();
        AddOutlineItems(nullptr);
    }
    nodes->EndUpdate();
    if (Report && Report->PreviewOptions()->OutlineExpand()) FOutlineTree->FullExpand();
    if (nodes->GetFirstNode()) FOutlineTree->SetTopItem(nodes->GetFirstNode());
}

void TpgdPreview::AddOutlineItems(TTreeNode* parent) {
    TpgdCustomOutline* outline = PreviewPages->Outline();
    const Integer count = outline->ItemCount();
    for (Integer i = 0; i < count; ++i) {
        String text;
        Integer page;
        Extended top;
        outline->ReadItem(i, text, page, top);
        TTreeNode* node = parent ? FOutlineTree->Items()->AddChild(parent, text) : FOutlineTree->Items()->Add(nullptr, text);
        node->SetImageIndex(page + 1);
        node->SetStateIndex(Integer(top));
        outline->EnterItem(i);
        AddOutlineItems(node);
        outline->LevelUp();
    }
}

void TpgdPreview::CollapseOutline(TObject*) { FOutlineTree->FullCollapse(); }

void TpgdPreview::ExpandOutline(TObject*) {
    FOutlineTree->FullExpand();
    if (FOutlineTree->Items()->GetFirstNode()) FOutlineTree->SetTopItem(FOutlineTree->Items()->GetFirstNode());
}

void TpgdPreview::OutlineClick(TObject*) {
    TTreeNode* node = FOutlineTree->Selected();
    if (!node) return;
    GoToPosition(node->ImageIndex(), node->StateIndex());
    if (HandleAllocated() && CanFocus()) SetFocus();
}

// --- redraw and rebuilds ---

void TpgdPreview::InitFromReport() {
    FMainView->PreviewPages = FThumbnailView->PreviewPages = PreviewPages;
    SearchState().Found = false;
    FMainView->LastFoundPage = 0;
    SearchState().LastFoundRecord = -1;
    FSearchStarted = false;
    if (Report) {
        SetOutlineWidth(Report->PreviewOptions()->OutlineWidth());
        SetOutlineVisible(Report->PreviewOptions()->OutlineVisible());
        SetThumbnailVisible(Report->PreviewOptions()->ThumbnailVisible());
    }
    RebuildLayout();
    FillOutline();
    GoFirst();
}

void TpgdPreview::LockRedraw() {
    FLocked = true;
    FMainView->Locked = FThumbnailView->Locked = true;
}

void TpgdPreview::UnlockRedraw() {
    HideBusyMessage();
    FLocked = false;
    FMainView->Locked = FThumbnailView->Locked = false;
    RebuildLayout();
    FMainView->Repaint();
    FThumbnailView->Repaint();
}

void TpgdPreview::RebuildKeepingPosition() {
    if (!Report || Busy()) return;
    const Integer x = FMainView->HorzPosition(), y = FMainView->VertPosition(), pageNo = FPageNo;
    LockRedraw();
    Refreshing = true;
    try {
        Report->PreparePages(true);
        FLocked = false;
        FThumbnailView->Locked = false;
        FPageNo = pageNo > PageCount() ? 1 : pageNo;
        RebuildLayout();
        FillOutline();
    } catch (...) {
        Refreshing = false;
        FMainView->Locked = false;
        throw;
    }
    Refreshing = false;
    FMainView->SetHorzPosition(x);
    FMainView->SetVertPosition(y);
    FMainView->Locked = false;
    FMainView->Repaint();
    FThumbnailView->Repaint();
    if (pageNo > PageCount()) SetPageNo(1);
}

void TpgdPreview::ProgressStarted(TpgdReport*, TpgdProgressType, Integer) {
    if (Refreshing) return;
    Clear();
    if (Report) Report->DrillDownKeys()->Clear();
    Running = true;
    if (TpgdPreviewForm* form = OwnerForm()) form->UpdateControls();
}

void TpgdPreview::ProgressStep(TpgdReport*, TpgdProgressType, Integer progress) {
    if (Refreshing) {
        DoPageChanged();
        return;
    }
    const bool finalPass = PreviewPages && PreviewPages->Engine && PreviewPages->Engine->FinalPass();
    if (finalPass && progress < 50) {
        const POINT size = PreviewPages->PageSizeAt(progress);
        FMainView->AddPageSize(size.x, size.y);
        FMainView->ArrangePages(FMainView->Width() - GetSystemMetrics(SM_CXVSCROLL) - 26);
    }
    if (progress == 0) {
        SetPageNo(1);
        if (finalPass) RebuildLayout();
        if (TpgdPreviewForm* form = OwnerForm()) form->CancelB->SetCaption(ResText("clCancel"));
        FStepInterval = Integer(GetTickCount());
    } else if (progress == 1) {
        const Integer elapsed = Integer(GetTickCount()) - FStepInterval;
        FStepInterval = elapsed <= 4 ? 50 : elapsed > 9 ? 5 : 20;
        SetPageNo(1);
        if (finalPass) RebuildLayout();
    } else if (FStepInterval > 0 && progress % FStepInterval == 0) {
        DoPageChanged();
        if (finalPass) FMainView->UpdateScrollRanges();
    }
    Application->ProcessMessages();
}

void TpgdPreview::ProgressStopped(TpgdReport*, TpgdProgressType, Integer) {
    if (Refreshing) return;
    Running = false;
    DoPageChanged();
    FMainView->UpdateScrollRanges();
    FThumbnailView->UpdateScrollRanges();
    RebuildLayout();
    FillOutline();
    if (TpgdPreviewForm* form = OwnerForm()) {
        form->CancelB->SetCaption(ResText("clClose"));
        if (form->StatusBar->Panels()->Count() > 1)
            static_cast<TStatusPanel*>(form->StatusBar->Panels()->Items(1))->SetText(String());
        form->UpdateControls();
    }
}

void TpgdPreview::DoPageChanged() {
    if (OnPageChanged) OnPageChanged(this, FPageNo);
}

void TpgdPreview::ShowBusyMessage(const String& text) {
    FBusyPanel->SetBounds((Width() - 260) / 2, (Height() - 75) / 3, 260, 75);
    FBusyLabel->SetCaption(text);
    FBusyPanel->SetVisible(true);
    FBusyPanel->Update();
}

void TpgdPreview::HideBusyMessage() {
    FBusyPanel->SetVisible(false);
    FBusyCancel->SetVisible(false);
}

void TpgdPreview::CancelBuild(TObject*) {
    if (Report) Report->SetTerminated(true);
}

// --- commands ---

// While the report is prepared its template's script serves messages, and so does a print or export of its
// pages: a command taken up then runs inside that work, which cannot end before the command does, so a command
// that would prepare, print or change the pages is refused.
bool TpgdPreview::Busy() const { return Running || (Report && Report->Busy()); }

void TpgdPreview::Print() {
    if (Busy() || !PreviewPages) return;
    if (auto* store = dynamic_cast<TpgdPreviewPages*>(PreviewPages)) store->PreviewCurrentPage = FPageNo;
    TScopeExit unlock([this] { UnlockRedraw(); });
    PreviewPages->Print();
}

namespace {

String PreparedFilesFilter() { return ResText("clPV3files") + " (*.pv3)|*.pv3"; }

}  // namespace

void TpgdPreview::SaveWithDialog() {
    if (Busy() || !PreviewPages) return;
    TSaveDialog dialog(Application);
    dialog.SetFilter(PreparedFilesFilter());
    if (!dialog.Execute()) return;
    FMainView->Repaint();
    SaveToFile(ChangeFileExt(dialog.FileName(), ".pv3"));
}

void TpgdPreview::SaveToFile(const String& fileName) {
    if (Busy() || !PreviewPages) return;
    LockRedraw();
    TScopeExit unlock([this] { UnlockRedraw(); });
    ShowBusyMessage(ResText("clSaving"));
    PreviewPages->SaveToFile(fileName);
}

void TpgdPreview::LoadWithDialog() {
    if (Busy() || !PreviewPages) return;
    TOpenDialog dialog(nullptr);
    dialog.SetOptions(TOpenOptions(1) << ofHideReadOnly);
    dialog.SetFilter(PreparedFilesFilter());
    if (!dialog.Execute()) return;
    FMainView->Repaint();
    LoadFromFile(dialog.FileName());
}

void TpgdPreview::LoadFromFile(const String& fileName) {
    if (Busy() || !PreviewPages) return;
    LockRedraw();
    auto finish = [&] {
        FillOutline();
        UnlockRedraw();
        SetPageNo(1);
    };
    try {
        ShowBusyMessage(ResText("clLoading"));
        PreviewPages->LoadFromFile(fileName, false);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TpgdPreview::Export(TObject* filter) {
    if (Busy() || !PreviewPages) return;
    if (auto* store = dynamic_cast<TpgdPreviewPages*>(PreviewPages)) store->PreviewCurrentPage = FPageNo;
    TScopeExit unlock([this] { UnlockRedraw(); });
    PreviewPages->Export(filter);
}

void TpgdPreview::ShowPageSettings() {
    if (Busy() || !PreviewPages || !Report) return;
    TpgdReportPage* page = PreviewPages->PageAt(FPageNo - 1);
    if (!page) return;
    std::unique_ptr<TpgdPageSettingsForm> form(new TpgdPageSettingsForm(Application));
    form->Page = page;
    form->Report = Report;
    if (form->ShowModal() != mrOk) return;
    if (form->ApplyToAll()) {
        ApplyPageSettingsToAll(page);
        Report->PreparePages(true);
        return;
    }
    LockRedraw();
    TScopeExit unlock([this] { UnlockRedraw(); });
    PreviewPages->ReplacePage(FPageNo - 1, page);
}

void TpgdPreview::ApplyPageSettingsToAll(TpgdReportPage* page) {
    for (Integer i = 0; i < Report->GetPageCount(); ++i) {
        TpgdReportPage* target = Report->GetPageOfReport(i);
        if (!target) continue;
        target->SetOrientation(page->Orientation());
        target->SetPaperWidth(page->PaperWidth());
        target->SetPaperHeight(page->PaperHeight());
        target->SetPaperSize(page->PaperSize());
        target->SetLeftMargin(page->LeftMargin());
        target->SetRightMargin(page->RightMargin());
        target->SetTopMargin(page->TopMargin());
        target->SetBottomMargin(page->BottomMargin());
    }
}

void TpgdPreview::Find() {
    std::unique_ptr<TpgdSearchDialog> dialog(new TpgdSearchDialog(Application));
    if (dialog->ShowModal() == mrOk) {
        SearchState().Text = dialog->TextE->Text();
        SearchState().CaseSensitive = dialog->CaseCB->Checked();
        FMainView->LastFoundPage = dialog->TopCB->Checked() ? 0 : FPageNo - 1;
        SearchState().LastFoundRecord = -1;
        FMainView->FindInPages();
    }
    FSearchStarted = true;
}

void TpgdPreview::FindNext() {
    if (FSearchStarted) FMainView->FindInPages();
}

void TpgdPreview::EditPage() {
    // No designer is part of this program: a page has nowhere to be edited.
}

void TpgdPreview::ShowTemplate() {
    // No designer is part of this program: the template has nowhere to be shown.
}

void TpgdPreview::Clear() {
    if (!PreviewPages) return;
    LockRedraw();
    {
        TScopeExit unlock([this] { UnlockRedraw(); });
        PreviewPages->Clear();
    }
    FillOutline();
    SetPageNo(0);
    FMainView->SetHorzRange(0);
    FMainView->SetVertRange(0);
}

void TpgdPreview::InsertEmptyPage() {
    if (Busy() || !PreviewPages) return;
    PreviewPages->InsertBlankPage(FPageNo - 1);
    RebuildLayout();
    SetPageNo(FPageNo);
}

void TpgdPreview::DeleteCurrentPage() {
    if (Busy() || !PreviewPages) return;
    PreviewPages->DeletePage(FPageNo - 1);
    // The page that followed takes the deleted one's number; only past the end does the number go back.
    if (FPageNo > PageCount()) FPageNo = PageCount();
    RebuildLayout();
    DoPageChanged();
}
