// uRecordWindows.cpp - wiring the record windows into the main window's commands.
#include "app/uRecordWindows.h"

#include "app/uClearDataForm.h"
#include "app/uHistoryForm.h"
#include "app/uLandingDataForm.h"
#include "app/uMainForm.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/DateTimeControls.h"
#include "report/pgdDataSets.h"

namespace {

void StartRecordWindowsUnit() {
    // The report units register the report, not the user dataset the windows print through.
    RegisterClasses({TDateTimePicker::StaticClass(), TpgdUserDataSet::StaticClass()});
    RecordWindows().ShowHistory = &ShowHistoryWindow;
    RecordWindows().ShowQuery = &ShowLandingDataWindow;
    RecordWindows().ShowClearRecords = &ShowClearDataWindow;
}

void FinishRecordWindowsUnit() { RecordWindows() = TRecordWindows(); }

}  // namespace

void AddRecordWindowsUnit(TUnitList& units) {
    units.Add("RecordWindows", &StartRecordWindowsUnit, &FinishRecordWindowsUnit);
}
