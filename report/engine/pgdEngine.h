// pgdEngine.h - the building engine: turns a report template into prepared pages. It links the bands of
// every page into a tree, runs the pages and their data bands over their datasets, prepares, stretches,
// splits and places every band, breaks pages and columns with repeated headers and footers, moves kept
// blocks to the next page and hands each finished band to the prepared-pages store.
// pgdEngine.cpp holds the run of the report and its pages, pgdEngineOutput.cpp the output of one band and
// the page and column breaks, pgdEngineData.cpp the data bands, groups, columns and vertical bands.
#pragma once

#include <cmath>

#include "report/pgdAbstract.h"
#include "report/pgdAggregate.h"
#include "report/pgdBands.h"

class TpgdPreviewPages;
class TpgdDataBand;
class TpgdGroupHeader;
class TpgdSubreport;
class TpgdStretcheable;

class TpgdHeaderListItem : public TObject {
    HX_CLASS(TpgdHeaderListItem, TObject)
public:
    TpgdHeaderListItem(TpgdBand* band, Extended left, bool inKeepBlock) : Band(band), Left(left), InKeepBlock(inKeepBlock) {}
    TpgdBand* Band;
    Extended Left;
    bool InKeepBlock;
};

// A position as the layout orders bands and objects: to a hundredth of a pixel, compared as a number (so
// negative positions come before positive ones and nothing is lost to equal texts).
inline Int64 PositionKey(Extended position) { return Int64(std::nearbyint(double(position) * 100)); }
// The bands that print a data set's records: master, detail, subdetail and the data bands 4 to 6.
bool IsDataBand(const TpgdBand* band);

// Bands that are output again at the top of every new page and column.
class TpgdHeaderList : public TObject {
    HX_CLASS(TpgdHeaderList, TObject)
public:
    TpgdHeaderList() = default;
    ~TpgdHeaderList() override { Clear(); }
    void Clear();
    Integer Count() const { return FItems.Count(); }
    TpgdHeaderListItem* Items(Integer index) const { return static_cast<TpgdHeaderListItem*>(FItems.Items(index)); }
    void Add(TpgdBand* band, bool inKeepBlock, Extended left);
    // Frees the first item of the band; nothing when none.
    void Remove(TpgdBand* band);

private:
    TList FItems;
};

class TpgdEngine : public TpgdCustomEngine {
    HX_CLASS(TpgdEngine, TpgdCustomEngine)
public:
    explicit TpgdEngine(TpgdReport* report);
    ~TpgdEngine() override;
    static void Describe(TClassInfoBuilder&) {}

    void FinishPage() override;
    void NewColumn() override;
    void NewPage() override;
    void ShowBand(TpgdBand* band) override;
    void ShowBandOfClass(TClass bandClass) override;
    Extended PageHeaderHeight() override;
    Extended PageFooterHeight() override;
    Extended FreeSpace() override;
    void AggregateResult(const String& name, const String& expression, TpgdBand* band, Integer flags,
                         Variant& result) override;
    bool BuildReport() override;

    TpgdAggregateList* Aggregates() const { return FAggregates; }
    TpgdReportPage* CurrentPage() const { return FPage; }
    // The current page's first band of the class (or a descendant class), or null.
    TpgdBand* FindBand(TClass bandClass) const;

private:
    TpgdPreviewPages* Store() const;

    // --- the run of the report (pgdEngine.cpp) ---
    void LinkBands(TpgdReportPage* page, bool vertical);
    void LinkGroups(TList* order);
    void LinkHeadersAndFooters(TList* order);
    void LinkDetails(TList* order, TList* topLevel);
    void CheckDataSets();
    bool RunDialogs();
    void RunReportPages();
    void RunAllPagesOnce();
    void RunPage(TpgdReportPage* page);
    void RunPageBody(TpgdReportPage* page);
    void ShowFreeObjects(TpgdReportPage* page);
    void FitEndlessPage(TpgdReportPage* page);
    // Whether a band (or, for null, the current page) has records to print.
    bool HasData(TpgdBand* band, bool printIfEmpty);
    bool HasDataInList(TList* subBands, bool printIfEmpty, bool answer);
    void StartPage();

    // --- band output, page and column breaks (pgdEngineOutput.cpp) ---
    void OutputBand(TpgdBand* band);
    void PlaceAndAdd(TpgdBand* band, bool multiColumn);
    void PrepareBand(TpgdBand* band);
    void UnprepareBand(TpgdBand* band);
    void BuildShiftTree(TpgdBand* band);
    void ApplyShiftTree(TpgdReportComponent* parent, Extended offset, bool parentIsBand);
    void SplitBand(TpgdBand* band);
    void OutputSplitPart(TpgdBand* band, bool last);
    void ShowColumnFooter();
    void AddPageWithHeaders();
    void OutputPageBand(TpgdBand* band);
    void OutputHeaderChain(TpgdBand* band, Extended left);
    void StartKeep(TpgdBand* band, Integer position);
    void EndKeep(TpgdBand* band);
    void ShowSubreports(TpgdBand* band);
    void PrintSubreportsOnParent(TpgdBand* band, const std::vector<TpgdSubreport*>& subreports);
    void RunSubreportPage(TpgdSubreport* subreport);
    bool SuppressRepeatedMemos(TpgdBand* band);

    // --- data bands, groups, columns and vertical bands (pgdEngineData.cpp) ---
    void RunDataBands(TList* subBands);
    void RunDataBand(TpgdDataBand* band, Extended& x, Integer& columnRow, Integer& footerPosition);
    void RunVerticalDataBands(TList* subBands);
    void GroupStart(TpgdDataBand* band, TpgdGroupHeader* group, bool reset, Integer level);
    void GroupCheck(TpgdDataBand* band, TpgdGroupHeader* group, Extended x, Integer columnRow);
    void GroupEnd(TpgdGroupHeader* group, Integer level, TpgdDataBand* band);
    void DrillDownCheck(TpgdDataBand* band, TpgdGroupHeader* group);
    void ColumnStep(TpgdDataBand* band, Integer columnRow, Extended y0);
    void AddOutlineItem(TpgdBand* band);
    void OutlineLevelUp(TpgdBand* band);
    void AddToHeaderList(TpgdBand* band);
    void RemoveFromHeaderList(TpgdBand* band);
    Variant EvaluateFor(TpgdBand* band, const String& expression);
    void ClearStoredValues(TpgdBand* band);
    void CrossBand(TpgdBand* band);
    void ShowVerticalBand(TpgdBand* band);
    void OutputCrossedBand(TpgdBand* band);

    TpgdAggregateList* FAggregates;
    TpgdHeaderList* FHeaderList;
    TList* FVerticalHeaderList;
    std::vector<Integer> FVerticalBreaks;
    TpgdReportPage* FPage = nullptr;
    TpgdBand* FAggregateBand = nullptr;
    TpgdBand* FCrossedBand = nullptr;
    TpgdBand* FNewPageBand = nullptr;
    TpgdNullBand* FGatheringBand = nullptr;
    Extended FColumnOrigin = 0;
    Extended FColumnTop = 0;
    bool FFirstPage = false;
    bool FLastPage = false;
    bool FFirstPageOfRun = false;
    bool FKeeping = false;
    TpgdBand* FKeepBand = nullptr;
    Integer FKeepPosition = 0;
    TpgdXMLItem* FKeepOutlineItem = nullptr;
    Integer FKeepAnchor = -1;
    bool FKeepingFooter = false;
    bool FOutputtingHeaders = false;
    bool FNoHeaderReprint = false;
    bool FRecordPending = false;
    bool FSummaryGuard = false;
    Extended FCrossSavedX = 0;
    // Bands whose outline item is the current level (or one of its parents).
    std::vector<TpgdBand*> FOpenOutlineItems;
};

// Makes the engine of every new report (fills the report's hook).
void StartEngineUnit();
