// uRecordReport.h - printing a record window's records through its report: one list of texts per report
// variable with one entry per record, answered for the dataset's current record while the engine builds
// the pages. The template is the file Reports\testReport.pg3 in the program's folder.
#pragma once

#include <array>
#include <vector>

#include "app/uTableSql.h"
#include "platform/rtl/Variant.h"

class TpgdReport;
class TpgdUserDataSet;

class TRecordReportLists {
public:
    static constexpr Integer kVariables = 16;

    void Clear();
    // Appends record number's entry to every list.
    void Add(Integer number, const TLandingTestInfoRecord& record);
    Integer Count() const { return Integer(FLists[0].size()); }
    // The named variable's text (the name in any case) for record index (from 0); false, value untouched, for
    // a name no list has or an index past the records.
    bool Value(const String& name, Integer index, Variant& value) const;

private:
    std::array<std::vector<String>, kVariables> FLists;
};

// Limits the dataset to the lists' records.
void RangeReportDataSet(TpgdUserDataSet* dataSet, const TRecordReportLists& lists);
// Loads the template and shows the report built afresh. A missing or damaged template shows no empty
// preview: a message names the file.
void ShowRecordReport(TpgdReport* report);
