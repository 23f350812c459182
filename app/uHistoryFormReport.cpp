// uHistoryFormReport.cpp - the history window's printing: its report fields, the report lists of the
// records held and the report's value event.
#include "app/uHistoryForm.h"

#include "app/uRecordTexts.h"
#include "report/pgdReport.h"

void TfrmHistory::DescribePrinting(TClassInfoBuilder& b) {
    b.Field("pgdReport", &TfrmHistory::pgdReport);
    b.Field("StringDS", &TfrmHistory::StringDS);
}

void TfrmHistory::btnPrintClick(TObject*) {
    if (UploadCount == 0) return;
    PrepareReport();
    ShowRecordReport(pgdReport);
}

void TfrmHistory::PrepareReport() {
    ReportLists.Clear();
    for (size_t i = 0; i < Records.size(); ++i) ReportLists.Add(Integer(i + 1), ToTestRecord(*Records[i]));
    RangeReportDataSet(StringDS, ReportLists);
}

void TfrmHistory::pgdReportGetValue(const String& name, Variant& value) {
    ReportLists.Value(name, StringDS->RecNo(), value);
}
