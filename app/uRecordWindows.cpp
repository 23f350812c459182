// uRecordWindows.cpp - wiring the record windows into the main window's commands.
#include "app/uRecordWindows.h"

#include "app/uClearDataForm.h"
#include "app/uHistoryForm.h"
#include "app/uLandingDataForm.h"
#include "app/uMainForm.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/DateTimeControls.h"

namespace {

void StartRecordWindowsUnit() {
    RegisterClasses({TDateTimePicker::StaticClass()});
    RecordWindows().ShowHistory = &ShowHistoryWindow;
    RecordWindows().ShowQuery = &ShowLandingDataWindow;
    RecordWindows().ShowClearRecords = &ShowClearDataWindow;
}

void FinishRecordWindowsUnit() { RecordWindows() = TRecordWindows(); }

}  // namespace

void AddRecordWindowsUnit(TUnitList& units) {
    units.Add("RecordWindows", &StartRecordWindowsUnit, &FinishRecordWindowsUnit);
}
