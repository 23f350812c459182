// pgdClass.cpp - the start and finish steps of the report engine's units.
#include "report/pgdClass.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "report/pgdChm.h"
#include "report/pgdClassRTTI.h"
#include "report/pgdDMPClass.h"
#include "report/pgdDsgnIntf.h"
#include "report/pgdGraphicUtils.h"
#include "report/pgdRes.h"
#include "report/pgdResImages.h"
#include "report/pgdVariables.h"
#include "report/pgdrcClass.h"

namespace {

// The engine's own cursors, under the numbers its objects and scripts use (crHand, crZoom, crFormat),
// loaded when first shown.
const TCursor kFirstCursor = 150;
const char* const kCursorNames[] = {"pgdHAND", "pgdZOOM", "pgdFORMAT"};

HCURSOR LoadEngineCursor(TCursor id) { return LoadCursorA(GetModuleHandleW(nullptr), kCursorNames[id - kFirstCursor]); }

void LoadCursors() {
    if (!Screen) return;
    for (TCursor id = kFirstCursor; id < kFirstCursor + 3; ++id)
        Screen->SetCursorMaker(id, &LoadEngineCursor);
}

void StartClassUnit() {
    SerializationLock();
    GlobalDataSets();
    StartVariablesUnit();
    RegisterClasses({
        TpgdChild::StaticClass(),         TpgdColumnFooter::StaticClass(),  TpgdColumnHeader::StaticClass(),
        TpgdCustomMemoView::StaticClass(), TpgdMasterData::StaticClass(),   TpgdDetailData::StaticClass(),
        TpgdSubdetailData::StaticClass(), TpgdDataBand4::StaticClass(),     TpgdDataBand5::StaticClass(),
        TpgdDataBand6::StaticClass(),     TpgdDialogPage::StaticClass(),    TpgdFooter::StaticClass(),
        TpgdFrame::StaticClass(),         TpgdGroupFooter::StaticClass(),   TpgdGroupHeader::StaticClass(),
        TpgdHeader::StaticClass(),        TpgdHighlight::StaticClass(),     TpgdLineView::StaticClass(),
        TpgdMemoView::StaticClass(),      TpgdOverlay::StaticClass(),       TpgdPageFooter::StaticClass(),
        TpgdPageHeader::StaticClass(),    TpgdPictureView::StaticClass(),   TpgdReport::StaticClass(),
        TpgdReportPage::StaticClass(),    TpgdReportSummary::StaticClass(), TpgdReportTitle::StaticClass(),
        TpgdShapeView::StaticClass(),     TpgdSubreport::StaticClass(),     TpgdSysMemoView::StaticClass(),
        TpgdStyleItem::StaticClass(),     TpgdNullBand::StaticClass(),      TpgdCustomLineView::StaticClass(),
        TpgdDataPage::StaticClass(),
    });
    LoadCursors();
    GetResources()->LocalizeScriptMessages();
    SharedDrawText();
}

void FinishClassUnit() {
    FinishGraphicUtilsUnit();
    FinishResImagesUnit();
    FinishVariablesUnit();
}

}  // namespace

void AddReportUnits(TUnitList& units) {
    units.Add("pgdrcClass", &StartTextsUnit, nullptr);
    units.Add("pgdChm", nullptr, &FinishChmUnit);
    units.Add("pgdDsgnIntf", &StartDsgnIntfUnit, &FinishDsgnIntfUnit);
    units.Add("pgdClass", &StartClassUnit, &FinishClassUnit);
    units.Add("pgdDMPClass", &StartDMPClassUnit, nullptr);
    units.Add("pgdClassRTTI", &pgdClassRTTI::StartUnit, &pgdClassRTTI::FinishUnit);
}
