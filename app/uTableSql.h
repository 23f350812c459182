// uTableSql.h - the statement texts of the table objects: the key generator's IDProvide statements and the
// test-record table's insert, deletes and queries, in the Jet dialect the data module runs. Text values go
// in as quoted literals with their quotes doubled; numbers are written with "." whatever the locale.
// Running them is left to uDsClass and uLandingTestInfo.
#pragma once

#include "platform/rtl/System.h"

// One saved measurement, as the windows and the test-record table pass it.
struct TLandingTestInfoRecord {
    Integer LT_ID = 0;
    String LT_Time;  // "yyyy-mm-dd hh:nn:00"; its first 10 characters are what date filters compare
    String DeviceNO;
    String TestAdd;
    String TestPerson;
    Integer Shift = 0;     // 0 = 30 A, 1 = 50 A
    Integer LoadTime = 0;  // seconds, 170 = unlimited
    Integer LineArea = 0;  // cross-section index 0-7
    Integer TestLine = 0;  // channel mask, bit 0 = A
    // A value that is no number (NaN) is stored as no value (NULL) and reads back as NaN.
    Single ResistivityA = 0, ResistivityB = 0, ResistivityC = 0, ResistivityD = 0;
    Single LenA = 0, LenB = 0, LenC = 0, LenD = 0;
};

// The query filters as the query window gives them; an empty text filters nothing.
struct TLandingTestFilter {
    String DateFrom{};  // yyyy-mm-dd; the date range applies only when both ends are given
    String DateTo{};
    String Device{};
    String Tester{};
    String Place{};
    String Step{};      // "30A" or "50A"; anything else filters nothing
    String LoadTime{};  // seconds, or "不限时间" for unlimited
};

String IDSelectSql(const String& tableName, const String& keyField);
String IDInsertSql(const String& tableName, const String& keyField);
String IDUpdateSql(const String& tableName, const String& keyField, Integer newID);

String LandingTestInsertSql(const TLandingTestInfoRecord& record);
// Raises EConvertError for a key that is not an integer, so no other text reaches the statement.
String LandingTestDeleteSql(const String& key);
String LandingTestDeleteByDateSql(TDateTime from, TDateTime to);
// The number of records DeleteByDate would delete, in the column RecordCount.
String LandingTestCountByDateSql(TDateTime from, TDateTime to);
String LandingTestOpenAllSql();
// The filter text F, each piece led by a blank and joined by "and"; empty without filters. Raises
// EConvertError for a load time that is neither a number nor "不限时间".
String LandingTestFilterText(const TLandingTestFilter& filter);
// Page p (1 and below give the first) of size rows, ordered by LT_Time then LT_ID.
String LandingTestQueryPageSql(Integer page, Integer size, const TLandingTestFilter& filter);
String LandingTestQueryAllSql(const TLandingTestFilter& filter);
