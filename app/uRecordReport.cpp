// uRecordReport.cpp - the report variables of a record and the template's loading.
#include "app/uRecordReport.h"

#include "app/uAppMessages.h"
#include "app/uRecordTexts.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Services.h"
#include "report/pgdReport.h"

namespace {

// The variables in the order of their lists, each with the plain-text column it prints (0: the number).
struct TReportVariable {
    const char* Name;
    Integer Column;
};
constexpr std::array<TReportVariable, TRecordReportLists::kVariables> kReportVariables{{
    {"element", 0},       {"LT_Time", 1},       {"DeviceNO", 2},      {"TestAdd", 4},
    {"TestPerson", 3},    {"Shift", 5},         {"LoadTime", 6},      {"LineArea", 7},
    {"ResistivityA", 8},  {"ResistivityB", 9},  {"ResistivityC", 10}, {"ResistivityD", 11},
    {"LenA", 12},         {"LenB", 13},         {"LenC", 14},         {"LenD", 15},
}};

}  // namespace

void TRecordReportLists::Clear() {
    for (auto& list : FLists) list.clear();
}

void TRecordReportLists::Add(Integer number, const TLandingTestInfoRecord& record) {
    TRecordTexts texts = RecordPlainTexts(record);
    texts[0] = IntToStr(number);
    for (Integer i = 0; i < kVariables; ++i) FLists[i].push_back(texts[kReportVariables[i].Column]);
}

bool TRecordReportLists::Value(const String& name, Integer index, Variant& value) const {
    for (Integer i = 0; i < kVariables; ++i) {
        if (!SameText(name, kReportVariables[i].Name)) continue;
        if (index < 0 || index >= Count()) return false;
        value = FLists[i][size_t(index)];
        return true;
    }
    return false;
}

void RangeReportDataSet(TpgdUserDataSet* dataSet, const TRecordReportLists& lists) {
    dataSet->SetRangeEnd(reCount);
    dataSet->SetRangeEndCount(lists.Count());
}

namespace {

// Loads the template with the engine's own error boxes held back; answers whether it loaded whole.
bool LoadTemplate(TpgdReport* report, const String& fileName) {
    TpgdEngineOptions* options = report->EngineOptions();
    const TpgdSilentMode mode = options->NewSilentMode();
    options->SetNewSilentMode(simSilent);
    bool loaded = false;
    try {
        loaded = report->LoadFromFile(fileName, false) && report->Errors()->Count() == 0;
    } catch (const Exception&) {
    }
    options->SetNewSilentMode(mode);
    return loaded;
}

}  // namespace

void ShowRecordReport(TpgdReport* report) {
    const String fileName = Services().ProgramFolder() + "Reports\\testReport.pg3";
    if (!LoadTemplate(report, fileName)) {
        Warn("报表模板文件缺失或已损坏，无法打印：" + fileName);
        return;
    }
    report->ShowReport(true);
}
