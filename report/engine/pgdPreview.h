// pgdPreview.h - showing prepared pages: the page list and its centred rows, the scrolling workspace that
// paints pages (main view and thumbnails), searches their text and passes clicks to the prepared pages;
// the preview control with outline, thumbnails, zoom, navigation and the commands of the preview window; and
// the preview window itself with its toolbar, zoom box, page field and status line.
#pragma once

#include "platform/rtl/Collections.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TreeView.h"
#include "report/engine/pgdCtrls.h"
#include "report/pgdAbstract.h"
#include "report/pgdOptions.h"

class TMetafile;
class TpgdPreview;

class TpgdPageItem : public TCollectionItem {
    HX_CLASS(TpgdPageItem, TCollectionItem)
public:
    explicit TpgdPageItem(TCollection* collection) : TCollectionItem(collection) {}
    Word Height = 0, Width = 0;
    Integer Left = 0, Top = 0;
};

class TpgdPageList : public TCollection {
    HX_CLASS(TpgdPageList, TCollection)
public:
    TpgdPageList();
    TpgdPageItem* Items(Integer index) const { return static_cast<TpgdPageItem*>(TCollection::Items(index)); }
    void AddPageSize(Integer width, Integer height, Extended zoom);
    // Rows of pages, 10-pixel gaps, each row centred in clientWidth.
    void ArrangeRows(Integer clientWidth);
    // The page at a workspace point (0-based, -1 when none); x = 0: no x given.
    Integer PageAtPoint(Integer y, Integer x) const;
    RECT PageRect(Integer index, Integer clientWidth, Extended zoom) const;
    POINT ContentSize() const;

private:
    Integer FMaxWidth = 0;
};

// The search state all workspaces share: the text, its case, and the last match.
struct TpgdSearchState {
    String Text;
    bool CaseSensitive = false;
    bool Found = false;
    RECT FoundRect{0, 0, 0, 0};
    Integer RecordCount = 0;
    Integer LastFoundRecord = -1;
};
TpgdSearchState& SearchState();

class TpgdPreviewWorkspace : public TpgdScrollWin {
    HX_CLASS(TpgdPreviewWorkspace, TpgdScrollWin)
public:
    explicit TpgdPreviewWorkspace(TComponent* owner);
    ~TpgdPreviewWorkspace() override;

    void AddPageSize(Integer width, Integer height) { FPageList->AddPageSize(width, height, Zoom); }
    void ArrangePages(Integer clientWidth) { FPageList->ArrangeRows(clientWidth); }
    void ClearPages() { FPageList->Clear(); }
    void UpdateScrollRanges();
    void ScrollToPage(Integer pageNo);
    void ScrollToPosition(Integer pageNo, Integer top);
    void PaintPages(bool frameOnly);
    void FindInPages();
    TpgdPageList* PageList() const { return FPageList; }
    // Repaints the whole area.
    void Repaint() { Invalidate(); }
    // The page picture of the last search is drawn again when next needed.
    void ForgetSearchPicture() { FSearchPage = -1; }

    Extended Zoom = 1;
    TColor BackColor = TColor(8421504);
    TColor FrameColor = TColor(0);
    TColor ActiveFrameColor = TColor(8405024);
    TCursor DefaultCursor = 150;
    Integer CurrentPage = 1;
    TpgdPreview* Preview = nullptr;
    TpgdCustomPreviewPages* PreviewPages = nullptr;
    bool Thumbnail = false;
    bool Locked = false;
    bool DisableUpdate = false;
    Integer LastFoundPage = 0;
    Integer OffsetX() const { return FOffsetX; }
    Integer OffsetY() const { return FOffsetY; }

protected:
    void HorzPositionChanged() override;
    void VertPositionChanged() override;
    void Paint() override { PaintPages(false); }
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

private:
    void PaintPage(Integer index, RECT r);
    Integer ClientWidthForRows() const;
    static int CALLBACK FindTextInRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data);

    TpgdPageList* FPageList;
    Integer FOffsetX = 0, FOffsetY = 0;
    bool FDown = false;
    POINT FLastPoint{0, 0};
    TMetafile* FSearchMetafile = nullptr;
    Integer FSearchPage = -1;
};

using TpgdPageChangedEvent = TDelegate<void(TObject* Sender, Integer PageNo)>;

class TpgdPreview : public TpgdCustomPreview {
    HX_CLASS(TpgdPreview, TpgdCustomPreview)
public:
    explicit TpgdPreview(TComponent* owner);
    ~TpgdPreview() override;

    void InitFromReport() override;
    void LockRedraw() override;
    void UnlockRedraw() override;
    void RebuildKeepingPosition() override;
    void ProgressStarted(TpgdReport* report, TpgdProgressType type, Integer progress) override;
    void ProgressStep(TpgdReport* report, TpgdProgressType type, Integer progress) override;
    void ProgressStopped(TpgdReport* report, TpgdProgressType type, Integer progress) override;
    void ShowPageNo(Integer pageNo) override { SetPageNo(pageNo); }
    void GoToPosition(Integer pageNo, Integer top) override;

    // --- navigation and view ---
    Integer PageNo() const { return FPageNo; }
    void SetPageNo(Integer value);
    void GoFirst() { SetPageNo(1); }
    void GoNext() { SetPageNo(FPageNo + 1); }
    void GoPrior() { SetPageNo(FPageNo - 1); }
    void GoLast() { SetPageNo(PageCount()); }
    Integer PageCount() const;
    Extended Zoom() const { return FZoom; }
    void SetZoom(Extended value);
    TpgdZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TpgdZoomMode value);
    bool OutlineVisible() const;
    void SetOutlineVisible(bool value);
    bool ThumbnailVisible() const;
    void SetThumbnailVisible(bool value);
    Integer OutlineWidth() const;
    void SetOutlineWidth(Integer value);
    void ScrollByWheel(Integer delta, bool horizontal, bool ctrl);
    void RebuildLayout();
    void FillOutline();

    // --- commands ---
    // The report is being prepared or built into this preview, or its pages printed or exported: the commands
    // below that prepare, print or change the pages do nothing meanwhile.
    bool Busy() const;
    void Print();
    void SaveWithDialog();
    void SaveToFile(const String& fileName);
    void LoadWithDialog();
    void LoadFromFile(const String& fileName);
    void Export(TObject* filter);
    void ShowPageSettings();
    void ApplyPageSettingsToAll(TpgdReportPage* page);
    void Find();
    void FindNext();
    void EditPage();
    void ShowTemplate();
    void Clear();
    void InsertEmptyPage();
    void DeleteCurrentPage();
    void CancelBuild(TObject* sender = nullptr);
    void ShowBusyMessage(const String& text);
    void HideBusyMessage();
    void DoPageChanged();
    void CollapseOutline(TObject* sender = nullptr);
    void ExpandOutline(TObject* sender = nullptr);
    void OutlineClick(TObject* sender);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    bool Running = false;
    bool Refreshing = false;
    TpgdPreviewWorkspace* MainView() const { return FMainView; }
    TpgdPreviewWorkspace* ThumbnailView() const { return FThumbnailView; }
    TTreeView* OutlineTree() const { return FOutlineTree; }
    TPanel* BusyPanel() const { return FBusyPanel; }
    TpgdPageChangedEvent OnPageChanged;
    TNotifyEvent OnClick;

protected:
    void CreateParams(TCreateParams& params) override;
    void Notification(TComponent* component, TOperation operation) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void Resize() override;
    void WndProc(TMessage& message) override;

private:
    void SplitterMoved(TObject* sender);
    void AddOutlineItems(TTreeNode* parent);
    bool Has(TpgdPreviewButton button) const;
    class TpgdPreviewForm* OwnerForm() const;

    TPopupMenu* FOutlinePopup;
    TTreeView* FOutlineTree;
    TpgdPreviewWorkspace* FThumbnailView;
    TSplitter* FSplitter;
    TpgdPreviewWorkspace* FMainView;
    TPanel* FBusyPanel;
    TLabel* FBusyLabel;
    TButton* FBusyCancel;
    Integer FPageNo = 1;
    Extended FZoom = 1;
    TpgdZoomMode FZoomMode = zmDefault;
    bool FLocked = false;
    bool FSearchStarted = false;
    Integer FStepInterval = 0;
    TBorderStyle FBorderStyle = bsSingle;
};

class TpgdPreviewForm : public TpgdCustomPreviewForm {
    HX_CLASS(TpgdPreviewForm, TpgdCustomPreviewForm)
public:
    explicit TpgdPreviewForm(TComponent* owner);
    TpgdCustomPreview* PreviewControl() override { return Preview; }
    void SetStatusText(const String& text) override { SetMessage(text); }

    void ApplyPreviewOptions(TpgdReport* report);
    void UpdateControls();
    void UpdateZoomBox();
    void SetMessage(const String& text);
    void PageChanged(TObject* sender, Integer pageNo);
    void ToggleFullScreen();

    TToolBar* ToolBar;
    TToolButton *PrintB, *OpenB, *SaveB, *ExportB, *PdfB, *EmailB, *FindB, *Sep1, *ZoomPlusB, *ZoomMinusB, *FullScreenBtn;
    TToolButton *Sep2, *OutlineB, *ThumbB, *PageSettingsB, *DesignerB, *Sep5, *FirstB, *PriorB, *NextB, *LastB;
    TpgdTBPanel *Sep3, *Sep4, *pgTBPanel1;
    TpgdComboBox* ZoomCB;
    TEdit* PageE;
    TSpeedButton* CancelB;
    TStatusBar* StatusBar;
    TPopupMenu* ExportPopup;
    TPopupMenu* HiddenMenu;
    TPopupMenu* RightMenu;
    TMenuItem *CollapseMI, *ExpandMI, *N1;
    TpgdPreview* Preview;
    TObject* PdfExport = nullptr;
    TObject* EmailExport = nullptr;

    void ZoomCBClick(TObject* sender);
    void CancelBClick(TObject* sender);

protected:
    void WndProc(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;

private:
    TToolButton* AddButton(Integer image, const char* caption, const char* hint, TNotifyEvent onClick);
    TToolButton* AddSeparator();
    TpgdTBPanel* AddPanel(Integer width);
    // Widens the zoom box, and its panel with it, to show its items' texts whole in its font.
    void FitZoomBox();
    void CommandClick(TObject* sender);
    // The report is being prepared into this window (its script, then the engine's build), or its pages
    // printed or exported.
    bool Busy() const;
    void CloseAfterBuild();
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void BuildRightMenu();
    void RightMenuClick(TObject* sender);
    void ExpandOrCollapseAll(bool expand);
    void SetButtonEnabled(TToolButton* button, bool enabled);

    TpgdReport* FReport = nullptr;
    bool FFullScreen = false;
    TFormBorderStyle FSavedBorderStyle = bsSizeable;
    TWindowState FSavedWindowState = wsNormal;
};

// Makes the preview window of every report that shows its pages without a preview control.
void StartPreviewUnit();
