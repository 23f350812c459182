// pgdAbstract.h - the four abstract classes through which a report talks to its building engine, its
// prepared-pages store with the outline, and an attached preview control. Each has one implementation
// (report/engine); the report sees only these.
#pragma once

#include <functional>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Lists.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WinControl.h"
#include "report/pgdXML.h"

class TpgdReport;
class TpgdBand;
class TpgdPage;
class TpgdReportPage;
class TpgdPictureView;
class TpgdComponent;
class TpgdCustomPreviewPages;

// The canvas of a printer; text and pictures are drawn for the printer's resolution on it.
class TpgdCustomPrinterCanvas : public TCanvas {
    HX_CLASS(TpgdCustomPrinterCanvas, TCanvas)
public:
    TpgdCustomPrinterCanvas() = default;
    // The printer's pixels per inch across (x) and down (y); the two may differ.
    virtual POINT Resolution();
};

enum TpgdProgressType { ptRunning, ptExporting, ptPrinting };
HX_ENUM_INFO(TpgdProgressType, ptRunning, ptExporting, ptPrinting)

class TpgdCustomEngine : public TPersistent {
    HX_CLASS(TpgdCustomEngine, TPersistent)
public:
    explicit TpgdCustomEngine(TpgdReport* report);
    ~TpgdCustomEngine() override;
    static void Describe(TClassInfoBuilder& builder);

    virtual void FinishPage() = 0;
    virtual void NewColumn() = 0;
    virtual void NewPage() = 0;
    virtual void ShowBand(TpgdBand* band) = 0;
    virtual void ShowBandOfClass(TClass bandClass) = 0;
    virtual Extended PageHeaderHeight() = 0;
    virtual Extended PageFooterHeight() = 0;
    virtual Extended FreeSpace() = 0;
    virtual void AggregateResult(const String& name, const String& expression, TpgdBand* band, Integer flags,
                                 Variant& result) = 0;
    virtual bool BuildReport() = 0;
    // The report's SetTerminated(true).
    void StopReport();

    TpgdReport* Report() const { return FReport; }
    TList* NotifyList() const { return FNotifyList; }
    TpgdCustomPreviewPages* PreviewPages = nullptr;  // linked by the report

    Integer CurColumn() const { return FCurColumn; }
    void SetCurColumn(Integer value) { FCurColumn = value; }
    Integer CurVColumn() const { return FCurVColumn; }
    void SetCurVColumn(Integer value) { FCurVColumn = value; }
    Extended CurX() const { return FCurX; }
    void SetCurX(Extended value) { FCurX = value; }
    Extended CurY() const { return FCurY; }
    void SetCurY(Extended value) { FCurY = value; }
    // The report's EngineOptions.DoublePass.
    bool DoublePass() const;
    bool FinalPass() const { return FFinalPass; }
    void SetFinalPass(bool value) { FFinalPass = value; }
    Extended PageHeight() const { return FPageHeight; }
    void SetPageHeight(Extended value) { FPageHeight = value; }
    Extended PageWidth() const { return FPageWidth; }
    void SetPageWidth(Extended value) { FPageWidth = value; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime value) { FStartDate = value; }
    TDateTime StartTime() const { return FStartTime; }
    void SetStartTime(TDateTime value) { FStartTime = value; }
    Integer TotalPages() const { return FTotalPages; }
    void SetTotalPages(Integer value) { FTotalPages = value; }

    // The run's state the report's names read: whether a build runs, the line counters of "Line" and
    // "Line#" (kept by the engine).
    bool Running = false;
    Integer CurLine = 0;
    Integer CurLineThrough = 0;
    // Called with a dialog page instead of showing it modally, when set.
    std::function<void(class TpgdDialogPage*)> OnRunDialog;

private:
    TpgdReport* FReport;
    TList* FNotifyList;
    Integer FCurColumn = 0, FCurVColumn = 0;
    Extended FCurX = 0, FCurY = 0;
    bool FFinalPass = false;
    Extended FPageHeight = 0, FPageWidth = 0;
    TDateTime FStartDate = 0, FStartTime = 0;
    Integer FTotalPages = 0;
};

class TpgdCustomOutline : public TPersistent {
    HX_CLASS(TpgdCustomOutline, TPersistent)
public:
    explicit TpgdCustomOutline(TpgdCustomPreviewPages* previewPages) : FPreviewPages(previewPages) {}

    virtual Integer ItemCount() = 0;
    virtual void AddItem(const String& text, Extended top) = 0;
    virtual void EnterItem(Integer index) = 0;
    virtual void LevelRoot() = 0;
    virtual void LevelUp() = 0;
    virtual void ReadItem(Integer index, String& text, Integer& page, Extended& top) = 0;
    // The item and everything after it on its level move to the next page (the item itself stays).
    virtual void ShiftFollowingTops(TpgdXMLItem* item, Extended top) = 0;
    // The last child of the current item; null when none.
    virtual TpgdXMLItem* LastItem() = 0;

    TpgdCustomPreviewPages* PreviewPages() const { return FPreviewPages; }

private:
    TpgdCustomPreviewPages* FPreviewPages;
};

class TpgdCustomPreviewPages : public TObject {
    HX_CLASS(TpgdCustomPreviewPages, TObject)
public:
    explicit TpgdCustomPreviewPages(TpgdReport* report) : FReport(report) {}
    // Frees the outline the implementation made.
    ~TpgdCustomPreviewPages() override;

    virtual Integer PageCount() = 0;
    virtual TpgdReportPage* PageAt(Integer index) = 0;
    virtual POINT PageSizeAt(Integer index) = 0;
    virtual void Clear() = 0;
    virtual void BeginBuild() = 0;
    virtual void AddObject(TpgdComponent* object) = 0;
    virtual void AddPage(TpgdReportPage* page) = 0;
    virtual void StoreSourcePage(TpgdReportPage* page) = 0;
    virtual void StoreInSourcePage(TpgdComponent* object) = 0;
    virtual void RememberPosition() = 0;
    virtual void ResetToPosition() = 0;
    virtual void MoveObjectsAside(Integer index) = 0;
    virtual void EndBuild() = 0;
    virtual void CountLogicalPage() = 0;
    virtual void CloseLogicalPageRun() = 0;
    virtual void MoveObjectsBack(Extended x, Extended y) = 0;
    virtual void MoveAnchorsDown(Integer index, Extended top) = 0;
    virtual void AddPicture(TpgdPictureView* view) = 0;
    virtual bool HasObjectOfBand(TpgdBand* band) = 0;
    virtual Integer CurrentObjectCount() = 0;
    virtual Integer LastAnchorIndex() = 0;
    virtual Extended LowestBandBottom() = 0;
    virtual Integer LogicalPageNumber() = 0;
    virtual Integer LogicalTotalPages() = 0;
    virtual void InsertBlankPage(Integer index) = 0;
    virtual void DeletePage(Integer index) = 0;
    virtual void ReplacePage(Integer index, TpgdReportPage* page) = 0;
    virtual void DrawPage(Integer index, TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX,
                          Extended offsetY) = 0;
    virtual void ObjectAtPoint(Integer index, Integer x, Integer y, TMouseButton button, TShiftState shift,
                               Extended scale, Extended offsetX, Extended offsetY, bool click, TCursor& cursor) = 0;
    virtual void AppendPagesFrom(TpgdCustomPreviewPages* other) = 0;
    virtual void LoadFromStream(TStream* stream) = 0;
    virtual void SaveToStream(TStream* stream) = 0;
    virtual bool LoadFromFile(const String& fileName, bool raiseIfMissing = false) = 0;
    virtual void SaveToFile(const String& fileName) = 0;
    virtual bool Print() = 0;
    virtual bool Export(TObject* filter) = 0;
    // A named position at the current page and output position; the 1-based page of the last anchor of a
    // text (1 when none). Scripts reach them through the engine.
    virtual void AddAnchor(const String& text) = 0;
    virtual Integer GetAnchorPage(const String& text) = 0;

    TpgdReport* Report() const { return FReport; }
    TpgdCustomOutline* Outline() const { return FOutline; }
    // The pages are being printed or exported, which serves messages: nothing may change them meanwhile.
    bool Outputting() const { return FOutputting; }
    TpgdCustomEngine* Engine = nullptr;  // linked by the report
    Integer CurPage = -1;                // the current page index ("Page#" is CurPage + 1)

protected:
    // The implementation makes its outline in its constructor; the base frees it.
    TpgdCustomOutline* FOutline = nullptr;
    bool FOutputting = false;

private:
    TpgdReport* FReport;
};

// The preview window the report opens (the preview Parts make it).
class TpgdCustomPreviewForm : public TForm {
    HX_CLASS(TpgdCustomPreviewForm, TForm)
public:
    explicit TpgdCustomPreviewForm(TComponent* owner) : TForm(owner) {}
    virtual class TpgdCustomPreview* PreviewControl() = 0;
    // The status line's message.
    virtual void SetStatusText(const String& text) = 0;
    // A modeless window frees itself when closed.
    bool FreeOnClose = false;
    // A close asked for while the report was being prepared, printed or exported: that stops, and the window
    // closes once it has ended.
    bool CloseWhenBuilt = false;
};

// The progress window of a report run.
class TpgdCustomProgress : public TForm {
    HX_CLASS(TpgdCustomProgress, TForm)
public:
    explicit TpgdCustomProgress(TComponent* owner) : TForm(owner) {}
    virtual void SetMessage(const String& text) = 0;
    // The user asked the work to stop: the window's cancel button or any close of the window.
    virtual bool Cancelled() const = 0;
};

class TpgdCustomPreview : public TCustomControl {
    HX_CLASS(TpgdCustomPreview, TCustomControl)
public:
    explicit TpgdCustomPreview(TComponent* owner) : TCustomControl(owner) {}

    virtual void InitFromReport() = 0;
    virtual void LockRedraw() = 0;
    virtual void UnlockRedraw() = 0;
    virtual void RebuildKeepingPosition() = 0;
    virtual void ProgressStarted(TpgdReport* report, TpgdProgressType type, Integer progress) = 0;
    virtual void ProgressStep(TpgdReport* report, TpgdProgressType type, Integer progress) = 0;
    virtual void ProgressStopped(TpgdReport* report, TpgdProgressType type, Integer progress) = 0;
    // Navigation asked for by a click on a prepared page (a link to a page or an anchor).
    virtual void ShowPageNo(Integer pageNo) = 0;
    virtual void GoToPosition(Integer pageNo, Integer top) = 0;

    TpgdReport* Report = nullptr;
    TpgdCustomPreviewPages* PreviewPages = nullptr;
};
