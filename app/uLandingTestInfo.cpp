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
// The columns a record is read from, in the order GetRecord reads them.
const std::array<const char*, 17> kRecordFieldNames = {
    "LT_ID",        "LT_Time",      "DeviceNO",     "TestAdd",      "TestPerson", "Shift",
    "LoadTime",     "LineArea",     "TestLine",     "ResistivityA", "ResistivityB", "ResistivityC",
    "ResistivityD", "LenA",         "LenB",         "LenC",         "LenD"};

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

const TLandingTestInfo::TRecordFields& TLandingTestInfo::RecordFields() const {
    static_assert(kRecordFieldNames.size() == std::tuple_size_v<TRecordFields>);
    const TFields& fields = DataSet->Fields();
    if (FRecordFieldsVersion != fields.Version()) {
        for (size_t i = 0; i < FRecordFields.size(); ++i)
            FRecordFields[i] = fields.FieldByName(kRecordFieldNames[i]);
        FRecordFieldsVersion = fields.Version();
    }
    return FRecordFields;
}

std::unique_ptr<TLandingTestInfoRecord> TLandingTestInfo::GetRecord() const {
    if (!DataSet->Active() || DataSet->IsEmpty()) return nullptr;
    // The fields in the order of kRecordFieldNames.
    auto field = RecordFields().begin();
    auto integer = [&field] { return (*field++)->AsInteger(); };
    auto text = [&field] { return (*field++)->AsString(); };
    // A field stored without a value reads as no number, never as 0.
    auto single = [&field] {
        const TField* value = *field++;
        return value->IsNull() ? std::numeric_limits<Single>::quiet_NaN() : Single(value->AsFloat());
    };
    auto record = std::make_unique<TLandingTestInfoRecord>();
    record->LT_ID = integer();
    record->LT_Time = text();
    record->DeviceNO = text();
    record->TestAdd = text();
    record->TestPerson = text();
    record->Shift = integer();
    record->LoadTime = integer();
    record->LineArea = integer();
    record->TestLine = integer();
    record->ResistivityA = single();
    record->ResistivityB = single();
    record->ResistivityC = single();
    record->ResistivityD = single();
    record->LenA = single();
    record->LenB = single();
    record->LenC = single();
    record->LenD = single();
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
