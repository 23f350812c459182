// pgdAggregate.h - the accumulators behind SUM, AVG, MIN, MAX and COUNT in memo texts. Before a page is
// built the list scans the memos of the page's footer-like bands and makes one item per call; the engine
// feeds each record of a data band into the items bound to it, a memo's call reads the item that matches
// it, and the items of a band are reset when the band has been shown.
#pragma once

#include "platform/rtl/Lists.h"
#include "platform/rtl/Variant.h"

class TpgdReport;
class TpgdBand;
class TpgdReportPage;
class TpgdCustomMemoView;

enum TpgdAggregateKind : Byte { agSum, agAvg, agMin, agMax, agCount };

// The flag bits of an aggregate call's last argument.
constexpr Integer kAggregateCountInvisible = 1;
constexpr Integer kAggregateRunningTotal = 2;
// The highest vertical-band column an item keeps values for.
constexpr Integer kMaxVColumn = 1000;

class TpgdAggregateItem : public TObject {
    HX_CLASS(TpgdAggregateItem, TObject)
public:
    TpgdAggregateItem() = default;

    void Reset(bool keepRunningTotal = true);
    // Adds the data band's current value (the expression evaluated for this record).
    void AddValue();
    // The value of a reading: AVG as the mean, COUNT as the count; Null before any value.
    Variant Result() const;
    void StartKeep();
    void EndKeep();
    void DeleteValue() {
        Count = SavedCount;
        Value = SavedValue;
    }

    TpgdAggregateKind Kind = agCount;
    TpgdBand* DataBand = nullptr;
    bool CountInvisible = false;
    bool RunningTotal = false;
    String Expression;
    bool InPageFooter = false;
    Variant ColumnValues;  // Null, or arrays 0..1000: one value and one count per vertical-band column
    Variant ColumnCounts;
    Integer Count = 0;
    Variant Value;
    bool Keeping = false;
    Integer SavedCount = 0;
    Variant SavedValue;
    String MemoName;
    String CallText;
    TpgdBand* ParentBand = nullptr;
    TpgdReport* Report = nullptr;
    Integer KeepCount = 0;
    Variant KeepValue;
    Integer VColumn = 0;

private:
    // Combines v into an accumulated value as the kind says.
    void Combine(Variant& accumulated, const Variant& v) const;
};

// The function name's kind: SUM, AVG, MIN, MAX, anything else COUNT.
TpgdAggregateKind AggregateKindOf(const String& functionName);

class TpgdAggregateList : public TObject {
    HX_CLASS(TpgdAggregateList, TObject)
public:
    explicit TpgdAggregateList(TpgdReport* report);
    ~TpgdAggregateList() override;

    void Clear();
    Integer Count() const { return FItems->Count(); }
    TpgdAggregateItem* Items(Integer index) const { return static_cast<TpgdAggregateItem*>(FItems->Items(index)); }

    // Collects the aggregate calls of the memos of the page's footer-like bands.
    void AddItems(TpgdReportPage* page);
    void AddAggregateValue(TpgdBand* dataBand, Integer vColumn);
    void DeleteValue(TpgdBand* dataBand);
    // The value of a call read by a memo of aggregateBand; Null when no item matches.
    void GetValue(TpgdBand* aggregateBand, Integer vColumn, const String& functionName, const String& expression,
                  TpgdBand* dataBand, Integer flags, Variant& result);
    void ResetAggregates(TpgdBand* band);
    void StartKeep();
    void EndKeep();
    // Every item reset, running totals included.
    void ClearValues();

private:
    void ScanBandChain(TpgdBand* band, TpgdBand* dataBand);
    void ScanDataBand(TpgdBand* dataBand);
    void ScanMemo(TpgdCustomMemoView* memo, TpgdBand* dataBand);
    void ScanExpression(const String& text, TpgdCustomMemoView* memo, TpgdBand* dataBand, Integer depth);
    // A report variable's value scanned in place of the name; false when the name is no variable.
    bool ScanVariable(const String& name, TpgdCustomMemoView* memo, TpgdBand* dataBand, Integer depth);
    void AddItem(const String& callText, TpgdCustomMemoView* memo, TpgdBand* dataBand);

    TpgdReport* FReport;
    TList* FItems;
};
