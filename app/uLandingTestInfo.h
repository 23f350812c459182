// uLandingTestInfo.h - the test-record table object: inserts and deletes records of LandingTestInfo and
// loads query results (all rows, a filtered result or one page of it) into its client data set, from which
// the windows read records one by one. Every window that needs the table creates its own object.
#pragma once

#include <array>
#include <memory>

#include "app/uDsClass.h"
#include "app/uTableSql.h"

class TLandingTestInfo : public TdsClass {
    HX_CLASS(TLandingTestInfo, TdsClass)
public:
    explicit TLandingTestInfo(NativeInt owner);

    // TRUE ON FAILURE, with "删除数据过程中出现错误.\r" or "新建数据过程中出现错误.\r" + the cause in
    // errorText. A key that is not an integer fails without running anything.
    bool Delete(const String& key, String& errorText) override;
    bool Insert(const TLandingTestInfoRecord& record, String& errorText) override;
    // Deletes the records whose date lies from `from` to `to` (dates only); TRUE ON FAILURE.
    bool DeleteByDate(Integer& rowsAffected, String& errorText, TDateTime from, TDateTime to);
    // The number of records DeleteByDate would delete; raises as the queries do.
    Integer CountByDate(TDateTime from, TDateTime to);

    // The queries replace DataSet's rows; a failing statement raises Exception "获取数据出错.\r\n" + the
    // cause. A load time that is not a number raises EConvertError before anything runs.
    void Refresh() override;
    void OpenAll();
    void QueryPage(Integer page,
                   Integer pageSize,
                   const String& dateFrom,
                   const String& dateTo,
                   const String& device,
                   const String& tester,
                   const String& place,
                   const String& step,
                   const String& loadTime);
    void QueryAll(const String& dateFrom,
                  const String& dateTo,
                  const String& device,
                  const String& tester,
                  const String& place,
                  const String& step,
                  const String& loadTime);

    void First();
    void Next();
    // 0 while DataSet is closed.
    Integer RecordCount() const;
    // The current row, or null when DataSet is closed or empty. The caller owns the record.
    std::unique_ptr<TLandingTestInfoRecord> GetRecord() const;

private:
    using TRecordFields = std::array<TField*, 17>;

    void Load(const String& statement);
    // The fields GetRecord reads, looked up by name again only when DataSet's fields changed.
    const TRecordFields& RecordFields() const;

    mutable TRecordFields FRecordFields{};
    mutable UInt64 FRecordFieldsVersion = 0;
};
