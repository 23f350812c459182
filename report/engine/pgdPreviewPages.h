// pgdPreviewPages.h - the prepared pages of a report run. One XML document holds every page as an item
// whose children name the template objects they come from (through short aliases) and carry only what
// differs; the template objects are copied once into source pages. A page is rebuilt into real objects on
// demand and kept in a small cache. Beside the pages: the outline, anchors, logical page numbers and the
// picture cache. pgdPreviewPages.cpp holds the store and the file format, pgdPreviewPagesOutput.cpp the
// drawing, mouse hits, printing and export.
#pragma once

#include <vector>

#include "report/engine/pgdPictureCache.h"
#include "report/engine/pgdPreparedDocument.h"
#include "report/pgdAbstract.h"

class TpgdReportPage;
class TpgdView;
struct TpgdPrintJob;

enum class TpgdPageAddMode { Append, Overwrite };

class TpgdOutline : public TpgdCustomOutline {
    HX_CLASS(TpgdOutline, TpgdCustomOutline)
public:
    explicit TpgdOutline(TpgdCustomPreviewPages* previewPages);

    Integer ItemCount() override;
    void AddItem(const String& text, Extended top) override;
    void EnterItem(Integer index) override;
    void LevelRoot() override;
    void LevelUp() override;
    void ReadItem(Integer index, String& text, Integer& page, Extended& top) override;
    void ShiftFollowingTops(TpgdXMLItem* item, Extended top) override;
    TpgdXMLItem* LastItem() override;

    // The item new items go under (the outline's root element at the root level).
    TpgdXMLItem* CurrentItem();
    void ResetCurrent() { FCurrent = nullptr; }

private:
    class TpgdPreviewPages* Store() const;
    TpgdXMLItem* FCurrent = nullptr;  // null: the root
};

// What an export filter does with prepared pages; no filter exists in this system, so the interface is the
// filters' own to fill.
class TpgdCustomExportFilter : public TComponent {
    HX_CLASS(TpgdCustomExportFilter, TComponent)
public:
    explicit TpgdCustomExportFilter(TComponent* owner) : TComponent(owner) {}

    TpgdReport* Report = nullptr;
    bool CurPage = false;       // export only the preview's current page
    String PageNumbers;         // as the print options write them; empty: all pages
    bool ShowProgress = true;
    bool SuppressPageHeadersFooters = false;
    String Description;

    // The filter's own dialog: mrOk to go on; the base shows none.
    virtual Integer ShowModal() { return mrOk; }
    // False refuses the export.
    virtual bool Start() { return true; }
    virtual void StartPage(TpgdReportPage* page, Integer index) {}
    virtual void ExportObject(TpgdComponent* object) {}
    virtual void FinishPage(TpgdReportPage* page, Integer index) {}
    virtual void Finish() {}
};

class TpgdPreviewPages : public TpgdCustomPreviewPages {
    HX_CLASS(TpgdPreviewPages, TpgdCustomPreviewPages)
public:
    explicit TpgdPreviewPages(TpgdReport* report);
    ~TpgdPreviewPages() override;

    Integer PageCount() override { return FDocument->PageCount(); }
    TpgdReportPage* PageAt(Integer index) override;
    POINT PageSizeAt(Integer index) override;
    void Clear() override;
    void BeginBuild() override;
    void AddObject(TpgdComponent* object) override;
    void AddPage(TpgdReportPage* page) override;
    void StoreSourcePage(TpgdReportPage* page) override;
    void StoreInSourcePage(TpgdComponent* object) override;
    void RememberPosition() override;
    void ResetToPosition() override;
    void MoveObjectsAside(Integer index) override;
    void EndBuild() override;
    void CountLogicalPage() override;
    void CloseLogicalPageRun() override;
    void MoveObjectsBack(Extended x, Extended y) override;
    void MoveAnchorsDown(Integer index, Extended top) override;
    void AddPicture(TpgdPictureView* view) override;
    bool HasObjectOfBand(TpgdBand* band) override;
    Integer CurrentObjectCount() override;
    Integer LastAnchorIndex() override { return FDocument->LastAnchorIndex(); }
    Extended LowestBandBottom() override;
    Integer LogicalPageNumber() override;
    Integer LogicalTotalPages() override;
    void InsertBlankPage(Integer index) override;
    void DeletePage(Integer index) override;
    void ReplacePage(Integer index, TpgdReportPage* page) override;
    void DrawPage(Integer index, TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX,
                  Extended offsetY) override;
    void ObjectAtPoint(Integer index, Integer x, Integer y, TMouseButton button, TShiftState shift, Extended scale,
                       Extended offsetX, Extended offsetY, bool click, TCursor& cursor) override;
    void AppendPagesFrom(TpgdCustomPreviewPages* other) override;
    void LoadFromStream(TStream* stream) override { LoadFromStream(stream, false); }
    void LoadFromStream(TStream* stream, bool partial);
    void SaveToStream(TStream* stream) override;
    bool LoadFromFile(const String& fileName, bool raiseIfMissing = false) override;
    void SaveToFile(const String& fileName) override;
    bool Print() override;
    bool Export(TObject* filter) override;

    void AddAnchor(const String& text) override;
    Integer GetAnchorPage(const String& text) override { return FDocument->GetAnchorPage(text); }
    // The source page of a template page gets a size of its own (pixels): endless pages.
    void SetSourcePageSize(TpgdReportPage* templatePage, Extended width, Extended height);
    void ClearPageCache();
    TpgdOutline* GetOutline() const { return static_cast<TpgdOutline*>(Outline()); }
    TpgdPreparedDocument* Prepared() const { return FDocument; }
    TpgdDictionary* Dictionary() const { return FDictionary; }
    TpgdPictureCache* PictureCache() const { return FPictureCache; }
    Integer SourcePageCount() const { return Integer(FSourcePages.size()); }
    TpgdReportPage* SourcePage(Integer index) const { return FSourcePages[size_t(index)]; }

    TpgdPageAddMode PageAddMode = TpgdPageAddMode::Append;
    Integer FirstPageOfRun = 0;
    // The preview's current page while a print or export runs ("current page" choices).
    Integer PreviewCurrentPage = 1;
    // Set while printing: the copy being printed (1-based) and the scale of pmScale.
    Integer CopyNo = 0;
    Extended PrintScale = 1;

private:
    void WriteObject(TpgdComponent* object, TpgdXMLItem* parent);
    void CopyIntoSourcePage(TpgdComponent* object, TpgdComponent* parentCopy, Integer sourceIndex);
    void RegisterSourceCopy(TpgdComponent* original, TpgdComponent* copy, Integer sourceIndex);
    Integer SourceIndexOf(TpgdReportPage* templatePage) const;
    TpgdReportPage* RebuildPage(TpgdXMLItem* item);
    void RebuildObject(TpgdXMLItem* item, TpgdComponent* parent);
    TpgdComponent* SourceOf(const TpgdXMLItem* item) const;
    void UnloadOldPages();
    void FreeSourcePages();
    bool FinalPassOfDoublePass() const;
    // Draws the views of a rebuilt page.
    void DrawViews(TpgdReportPage* page, TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX,
                   Extended offsetY, bool printer);
    void PrintJob(TpgdPrintJob& job);
    // False when the job stops (terminated).
    bool PrintPages(TpgdPrintJob& job);
    bool PrintPage(TpgdPrintJob& job, Integer index);
    bool PrintSplitPage(TpgdPrintJob& job, Integer index);
    bool PrintJoined(TpgdPrintJob& job);
    TpgdReportPage* StartJobPage(TpgdPrintJob& job, Integer index, Integer& bin, Integer& duplex);
    void FinishJobPage(TpgdPrintJob& job, Integer index);
    bool ExportPages(TpgdCustomExportFilter* filter, const std::vector<bool>& pages);
    void ExportPage(TpgdCustomExportFilter* filter, TpgdReportPage* page, Integer index);

    TpgdPreparedDocument* FDocument;
    TpgdDictionary* FDictionary;
    std::vector<TpgdReportPage*> FSourcePages;
    std::vector<TpgdReportPage*> FSourceTemplates;  // the template page of each source page, while building
    TStringList* FPageCache;                         // page index -> page, most recent first
    TpgdPictureCache* FPictureCache;
    Integer FRememberedPage = -1;
    Integer FRememberedObject = 0;
    Int64 FXMLSize = 0;
};

// The print dialog: true when confirmed, with its duplex choice (0 default, 1 vertical, 2 horizontal,
// 3 simplex). The dialog's unit installs it; without one printing goes on as if it were confirmed.
std::function<bool(TpgdReport* report, Integer& duplex)>& PrintDialog();

// Makes the prepared pages of every new report (fills the report's hook).
void StartPreviewPagesUnit();
