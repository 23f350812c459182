// uLandingDataFormReport.cpp - the query window's printing: its report fields, the report lists of the last
// query's whole result and the report's value event.
#include "app/uLandingDataForm.h"

#include "report/pgdReport.h"

void TfrmLandingData::DescribePrinting(TClassInfoBuilder& b) {
    b.Field("pgdReport", &TfrmLandingData::pgdReport);
    b.Field("StringDS", &TfrmLandingData::StringDS);
}

void TfrmLandingData::btnPrintClick(TObject* sender) {
    if (ResultTable->RecordCount() > 0) BitBtn1Click(sender);
}

void TfrmLandingData::BitBtn1Click(TObject*) {
    PrepareReport();
    ShowRecordReport(pgdReport);
}

void TfrmLandingData::PrepareReport() {
    ReportLists.Clear();
    ResultTable->First();
    for (Integer n = 1; n <= ResultTable->RecordCount(); ++n) {
        ReportLists.Add(n, *ResultTable->GetRecord());
        ResultTable->Next();
    }
    RangeReportDataSet(StringDS, ReportLists);
}

void TfrmLandingData::pgdReportGetValue(const String& name, Variant& value) {
    ReportLists.Value(name, StringDS->RecNo(), value);
}
