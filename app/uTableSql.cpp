// uTableSql.cpp - statements built by concatenation, exactly as the database layer expects them. Operator
// texts are quoted with their quotes doubled, so a name like O'Neil is stored as typed rather than
// breaking the statement; floats are written in the run-time's general format with a "." point.
#include "app/uTableSql.h"

#include <cmath>

#include "app/uPublic.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A single widened to double, 15 significant digits: 1.24 is written as 1.24000000953674. A value that is
// no number (an unmeasured channel, a garbled frame) is stored as no value rather than as NAN or INF,
// which the engine would take for column names and refuse the whole record.
String SqlFloat(Single value) {
    if (!std::isfinite(value)) return "NULL";
    return WithDecimalPoint(FloatToStr(double(value)));
}

String KeyCondition(const String& tableName, const String& keyField) {
    return " where ID_TableName=" + QuotedStr(tableName) + " and ID_FieldName=" + QuotedStr(keyField);
}

void AddPiece(String& filter, const String& piece) { filter += filter.empty() ? " " + piece : " and " + piece; }

// The operator's text matched literally: its wildcard and bracket characters are put in brackets, the
// dialect's escape. Double-byte characters are stepped over whole: their second byte may equal "[" or "_".
String LikeLiteral(const String& value) {
    String literal;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (IsLeadByte(Byte(c)) && i + 1 < value.size()) {
            literal += value.substr(i++, 2);
            continue;
        }
        if (c == '%' || c == '_' || c == '[')
            literal += String("[") + c + "]";
        else
            literal += c;
    }
    return literal;
}

String LikePiece(const String& column, const String& value) {
    return column + " like " + QuotedStr("%" + LikeLiteral(value) + "%");
}

String StepValue(const String& step) {
    if (step == "30A") return "0";
    if (step == "50A") return "1";
    return String();
}

String LoadTimeValue(const String& loadTime) {
    if (loadTime == "不限时间") return "170";
    return IntToStr(StrToInt(loadTime));
}

String WhereText(const TLandingTestFilter& filter) {
    const String text = LandingTestFilterText(filter);
    return text.empty() ? text : " where" + text;
}

// The rows of the filtered, ordered table, as the page query nests it.
String OrderedSelect(const String& where) {
    return "(select * from LandingtestInfo" + where + " order by LT_Time,LT_ID)";
}

// The days from `from` to `to`, both included, compared by the stored time's date part.
String DateRangeCondition(TDateTime from, TDateTime to) {
    return " where Left(LT_Time,10) >=" + QuotedStr(FormatDateTime("yyyy-mm-dd", from)) +
           " and Left(LT_Time,10) <= " + QuotedStr(FormatDateTime("yyyy-mm-dd", to));
}

}  // namespace

String IDSelectSql(const String& tableName, const String& keyField) {
    return "Select ID_LastID from IDProvide" + KeyCondition(tableName, keyField);
}

String IDInsertSql(const String& tableName, const String& keyField) {
    return "Insert Into IDProvide (ID_TableName,ID_FieldName,ID_LastID) values (" + QuotedStr(tableName) + "," +
           QuotedStr(keyField) + ",1)";
}

String IDUpdateSql(const String& tableName, const String& keyField, Integer newID) {
    return "Update IDProvide set ID_LastID=" + IntToStr(newID) + KeyCondition(tableName, keyField);
}

String LandingTestInsertSql(const TLandingTestInfoRecord& r) {
    String sql =
        "insert into LandingTestInfo(LT_ID,LT_Time,DeviceNO,TestAdd,TestPerson,Shift,LoadTime,LineArea,TestLine,"
        "ResistivityA,ResistivityB,ResistivityC,ResistivityD,LenA,LenB,LenC,LenD) values (";
    sql += IntToStr(r.LT_ID) + "," + QuotedStr(r.LT_Time) + ",";
    for (const String* text : {&r.DeviceNO, &r.TestAdd, &r.TestPerson})
        sql += QuotedStr(*text) + ",";
    for (Integer number : {r.Shift, r.LoadTime, r.LineArea, r.TestLine})
        sql += IntToStr(number) + ",";
    sql += SqlFloat(r.ResistivityA);
    for (Single value : {r.ResistivityB, r.ResistivityC, r.ResistivityD, r.LenA, r.LenB, r.LenC, r.LenD})
        sql += "," + SqlFloat(value);
    return sql + ")";
}

String LandingTestDeleteSql(const String& key) {
    return "Delete from LandingTestInfo where LT_ID=" + IntToStr(StrToInt(key));
}

String LandingTestDeleteByDateSql(TDateTime from, TDateTime to) {
    return "Delete from LandingTestInfo" + DateRangeCondition(from, to);
}

String LandingTestCountByDateSql(TDateTime from, TDateTime to) {
    return "select count(*) as RecordCount from LandingTestInfo" + DateRangeCondition(from, to);
}

String LandingTestOpenAllSql() { return "select * from LandingTestInfo"; }

String LandingTestFilterText(const TLandingTestFilter& f) {
    String filter;
    if (!f.DateFrom.empty() && !f.DateTo.empty())
        AddPiece(filter,
                 "Left(LT_Time,10) >= " + QuotedStr(f.DateFrom) + " and Left(LT_Time,10) <= " + QuotedStr(f.DateTo));
    if (!f.Device.empty()) AddPiece(filter, LikePiece("DeviceNO", f.Device));
    if (!f.Tester.empty()) AddPiece(filter, LikePiece("TestPerson", f.Tester));
    if (!f.Place.empty()) AddPiece(filter, LikePiece("TestAdd", f.Place));
    const String step = StepValue(f.Step);
    if (!step.empty()) AddPiece(filter, "Shift = " + step);
    if (!f.LoadTime.empty()) AddPiece(filter, "LoadTime = " + LoadTimeValue(f.LoadTime));
    return filter;
}

String LandingTestQueryPageSql(Integer page, Integer size, const TLandingTestFilter& filter) {
    const String where = WhereText(filter);
    const String top = "select top " + IntToStr(size);
    if (page <= 1) {
        if (where.empty()) return top + " * from LandingtestInfo order by LT_Time,LT_ID";
        return top + " * from LandingtestInfo" + where + "  order by LT_Time,LT_ID";
    }
    const String skipped = IntToStr(Int64(size) * (page - 1));
    return top + " lti1.* from " + OrderedSelect(where) + " lti1 left join (select top " + skipped + " * from " +
           OrderedSelect(where) + ") lti2 on lti1.LT_ID = lti2.LT_ID " +
           "where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID";
}

String LandingTestQueryAllSql(const TLandingTestFilter& filter) {
    return "select * from LandingtestInfo" + WhereText(filter) + " order by LT_Time,LT_ID";
}
