// pgdAbstract.cpp - what the abstract engine, outline, prepared pages and preview do themselves.
#include "report/pgdAbstract.h"

#include "report/pgdReport.h"

HX_CLASS_IMPL(TpgdCustomPrinterCanvas)
HX_CLASS_IMPL_DESCRIBED(TpgdCustomEngine)
HX_CLASS_IMPL(TpgdCustomOutline)
HX_CLASS_IMPL(TpgdCustomPreviewPages)
HX_CLASS_IMPL(TpgdCustomPreview)
HX_CLASS_IMPL(TpgdCustomPreviewForm)
HX_CLASS_IMPL(TpgdCustomProgress)

POINT TpgdCustomPrinterCanvas::Resolution() {
    return POINT{GetDeviceCaps(Handle(), LOGPIXELSX), GetDeviceCaps(Handle(), LOGPIXELSY)};
}

TpgdCustomEngine::TpgdCustomEngine(TpgdReport* report) : FReport(report), FNotifyList(new TList) {}

TpgdCustomEngine::~TpgdCustomEngine() { delete FNotifyList; }

void TpgdCustomEngine::Describe(TClassInfoBuilder& b) {
    b.Property("CurColumn", &TpgdCustomEngine::CurColumn, &TpgdCustomEngine::SetCurColumn);
    b.Property("CurVColumn", &TpgdCustomEngine::CurVColumn, &TpgdCustomEngine::SetCurVColumn);
    b.Property("CurX", &TpgdCustomEngine::CurX, &TpgdCustomEngine::SetCurX);
    b.Property("CurY", &TpgdCustomEngine::CurY, &TpgdCustomEngine::SetCurY);
    b.Property("DoublePass", &TpgdCustomEngine::DoublePass);
    b.Property("FinalPass", &TpgdCustomEngine::FinalPass, &TpgdCustomEngine::SetFinalPass);
    b.Property("PageHeight", &TpgdCustomEngine::PageHeight, &TpgdCustomEngine::SetPageHeight);
    b.Property("PageWidth", &TpgdCustomEngine::PageWidth, &TpgdCustomEngine::SetPageWidth);
    b.Property("StartDate", &TpgdCustomEngine::StartDate, &TpgdCustomEngine::SetStartDate).Float(ftDate);
    b.Property("StartTime", &TpgdCustomEngine::StartTime, &TpgdCustomEngine::SetStartTime).Float(ftTime);
    b.Property("TotalPages", &TpgdCustomEngine::TotalPages, &TpgdCustomEngine::SetTotalPages);
}

bool TpgdCustomEngine::DoublePass() const { return FReport && FReport->EngineOptions()->DoublePass(); }

void TpgdCustomEngine::StopReport() {
    if (FReport) FReport->SetTerminated(true);
}

TpgdCustomPreviewPages::~TpgdCustomPreviewPages() { delete FOutline; }
