// uLandingTestInfo.cpp - the table's operations over the data module. Changes answer TRUE ON FAILURE with
// a text for the caller to show; queries raise, and the query window catches them.
#include "app/uLandingTestInfo.h"

#include <limits>

#include "app/uDM.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"

HX_CLASS_IMPL(TLandingTestInfo)

namespace {

const char* const kDeleteFailed = "删除数据过程中出现错误.\r";
const char* const kQueryFailed = "获取数据出错.\r\n";

void Run(const String& statement, Integer& rowsAffected) { DataModule().ExecSQL(AnsiToWide(statement), rowsAffected); }

TLandingTestFilter Filter(const String& dateFrom,
                          const String& dateTo,
                          const String& device,
                          const String& tester,
                          const String& place,
                          const String& step,
                          const String& loadTime) {
    return {dateFrom, dateTo, device, tester, place, step, loadTime};
}

}  // namespace

TLandingTestInfo::TLandingTestInfo(NativeInt owner) : TdsClass(owner) {
    KeyField = "LT_ID";
    CurrentID = "-1";
    TableName = "LandingTestInfo";
}

bool TLandingTestInfo::Delete(const String& key, String& errorText) {
    try {
        Integer rowsAffected = 0;
        Run(LandingTestDeleteSql(key), rowsAffected);
        CurrentID = "-1";
        return false;
    } catch (const Exception& e) {
        errorText = kDeleteFailed + e.Message();
        return true;
    }
}

bool TLandingTestInfo::Insert(const TLandingTestInfoRecord& record, String& errorText) {
    try {
        Integer rowsAffected = 0;
        Run(LandingTestInsertSql(record), rowsAffected);
        CurrentID = IntToStr(record.LT_ID);
        return false;
    } catch (const Exception& e) {
        errorText = "新建数据过程中出现错误.\r" + e.Message();
        return true;
    }
}

bool TLandingTestInfo::DeleteByDate(Integer& rowsAffected, String& errorText, TDateTime from, TDateTime to) {
    try {
        Run(LandingTestDeleteByDateSql(from, to), rowsAffected);
        CurrentID = "-1";
        return false;
    } catch (const Exception& e) {
        errorText = kDeleteFailed + e.Message();
        return true;
    }
}

Integer TLandingTestInfo::CountByDate(TDateTime from, TDateTime to) {
    try {
        return DataModule().OpenQuery(AnsiToWide(LandingTestCountByDateSql(from, to)))->FieldByName("RecordCount")->AsInteger();
    } catch (const Exception& e) {
        throw Exception(kQueryFailed + e.Message());
    }
}

void TLandingTestInfo::Refresh() {
    OpenAll();
    First();
}

void TLandingTestInfo::OpenAll() { Load(LandingTestOpenAllSql()); }

void TLandingTestInfo::QueryPage(Integer page,
                                 Integer pageSize,
                                 const String& dateFrom,
                                 const String& dateTo,
                                 const String& device,
                                 const String& tester,
                                 const String& place,
                                 const String& step,
                                 const String& loadTime) {
    Load(LandingTestQueryPageSql(page, pageSize, Filter(dateFrom, dateTo, device, tester, place, step, loadTime)));
}

void TLandingTestInfo::QueryAll(const String& dateFrom,
                                const String& dateTo,
                                const String& device,
                                const String& tester,
                                const String& place,
                                const String& step,
                                const String& loadTime) {
    Load(LandingTestQueryAllSql(Filter(dateFrom, dateTo, device, tester, place, step, loadTime)));
}

void TLandingTestInfo::First() { DataSet->First(); }

void TLandingTestInfo::Next() { DataSet->Next(); }

Integer TLandingTestInfo::RecordCount() const { return DataSet->Active() ? DataSet->RecordCount() : 0; }

std::unique_ptr<TLandingTestInfoRecord> TLandingTestInfo::GetRecord() const {
    if (!DataSet->Active() || DataSet->IsEmpty()) return nullptr;
    auto integer = [this](const char* name) { return DataSet->FieldByName(name)->AsInteger(); };
    auto text = [this](const char* name) { return DataSet->FieldByName(name)->AsString(); };
    // A field stored without a value reads as no number, never as 0.
    auto single = [this](const char* name) {
        TField* field = DataSet->FieldByName(name);
        return field->IsNull() ? std::numeric_limits<Single>::quiet_NaN() : Single(field->AsFloat());
    };
    auto record = std::make_unique<TLandingTestInfoRecord>();
    record->LT_ID = integer("LT_ID");
    record->LT_Time = text("LT_Time");
    record->DeviceNO = text("DeviceNO");
    record->TestAdd = text("TestAdd");
    record->TestPerson = text("TestPerson");
    record->Shift = integer("Shift");
    record->LoadTime = integer("LoadTime");
    record->LineArea = integer("LineArea");
    record->TestLine = integer("TestLine");
    record->ResistivityA = single("ResistivityA");
    record->ResistivityB = single("ResistivityB");
    record->ResistivityC = single("ResistivityC");
    record->ResistivityD = single("ResistivityD");
    record->LenA = single("LenA");
    record->LenB = single("LenB");
    record->LenC = single("LenC");
    record->LenD = single("LenD");
    return record;
}

// The statement is built before the try, so a conversion error of the filters reaches the caller as it is.
void TLandingTestInfo::Load(const String& statement) {
    try {
        Variant packet;
        DataModule().OpenData(AnsiToWide(statement), packet);
        DataSet->SetData(std::move(packet));
    } catch (const Exception& e) {
        throw Exception(kQueryFailed + e.Message());
    }
}
