#include "platform/data/JetSqlTranslator.h"

#include <gtest/gtest.h>

namespace {

TEST(JetSqlTranslator, Rewrites) {
    struct {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"select top 20 * from LandingtestInfo order by LT_Time,LT_ID",
         "select * from LandingtestInfo order by LT_Time,LT_ID LIMIT 20"},
        {"SELECT DISTINCT TOP 5 a FROM t;  ", "SELECT DISTINCT a FROM t LIMIT 5;  "},
        {"select * from (select top 3 * from (select * from t order by a) ) x",
         "select * from (select * from (select * from t order by a) LIMIT 3 ) x"},
        {"select count(*) from t where Left(LT_Time,10) >='2008-05-01'",
         "select count(*) from t where substr(LT_Time,1,10) >='2008-05-01'"},
        {"select LEFT ( Left(a, 3), f(b, c)) from t", "select substr ( substr(a,1, 3),1, f(b, c)) from t"},
        {"select a from t1 left join t2 on t1.a = t2.a", "select a from t1 left join t2 on t1.a = t2.a"},
        {"select 'select top 1 Left(x,1)' from [top] where \"a top 2\" = `Left(`",
         "select 'select top 1 Left(x,1)' from [top] where \"a top 2\" = `Left(`"},
        {"select 'it''s (' , top from t", "select 'it''s (' , top from t"},
        // No form SQLite would run with the same meaning: left for the engine to reject.
        {"select top 10 percent * from t", "select top 10 percent * from t"},
        {"select top 1 a from t union select b from u", "select a from t LIMIT 1 union select b from u"},
        {"Insert Into IDProvide (ID_TableName,ID_FieldName,ID_LastID) values ('LandingTestInfo','LT_ID',1)",
         "Insert Into IDProvide (ID_TableName,ID_FieldName,ID_LastID) values ('LandingTestInfo','LT_ID',1)"},
        {"select a from t) top", "select a from t) top"},
        // Bracketed wildcards match themselves; a plain backslash then needs its own escape.
        {"select * from t where a like '%5[%][_][[]\\%' and b LIKE '%x%'",
         "select * from t where a like '%5\\%\\_[\\\\%' ESCAPE '\\' and b LIKE '%x%'"},
        {"select * from t where a like '[a-z]_' or a like'[\xE7\x8E\x8B]'",
         "select * from t where a like '[a-z]_' or a like'\xE7\x8E\x8B'"},
        {"select top", "select top"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(TranslateJetSql(c.jet), c.sqlite);
    }
}

TEST(JetSqlTranslator, PageStatementOfTheQueryWindow) {
    const std::string filter = " where Left(LT_Time,10) >= '2008-05-01' and Left(LT_Time,10) <= '2008-05-31'";
    const std::string sqliteFilter =
        " where substr(LT_Time,1,10) >= '2008-05-01' and substr(LT_Time,1,10) <= '2008-05-31'";
    const std::string jet = "select top 20 lti1.* from (select * from LandingtestInfo" + filter +
                            " order by LT_Time,LT_ID) lti1 left join (select top 20 * from (select * from "
                            "LandingtestInfo" +
                            filter +
                            " order by LT_Time,LT_ID)) lti2 on lti1.LT_ID = lti2.LT_ID "
                            "where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID";
    const std::string expected = "select lti1.* from (select * from LandingtestInfo" + sqliteFilter +
                                 " order by LT_Time,LT_ID) lti1 left join (select * from (select * from "
                                 "LandingtestInfo" +
                                 sqliteFilter +
                                 " order by LT_Time,LT_ID) LIMIT 20) lti2 on "
                                 "lti1.LT_ID = lti2.LT_ID where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID "
                                 "LIMIT 20";
    EXPECT_EQ(TranslateJetSql(jet), expected);
}

// The page query over a unique key becomes LIMIT/OFFSET; any other shape keeps the anti-join.
TEST(JetSqlTranslator, PageAntiJoinOverAKeyBecomesAnOffset) {
    const auto keyIsId = [](const std::string& table, const std::string& column) {
        return table == "LandingtestInfo" && column == "LT_ID";
    };
    const std::string x =
        "(select * from LandingtestInfo where Left(LT_Time,10) >= '2008-05-01' order by LT_Time,LT_ID)";
    const std::string join = " lti1 left join (select top 40 * from " + x + ") lti2 on lti1.LT_ID = lti2.LT_ID ";
    const std::string page =
        "select top 20 lti1.* from " + x + join + "where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID";
    EXPECT_EQ(TranslateJetSql(page, keyIsId),
              "select lti1.* from (select * from LandingtestInfo where substr(LT_Time,1,10) >= '2008-05-01' order by "
              "LT_Time,LT_ID) lti1 order by lti1.LT_Time,lti1.LT_ID LIMIT 20 OFFSET 40");

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = page;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string keptAsJoin[] = {
        replaced("lti2 on lti1.LT_ID = lti2.LT_ID", "lti2 on lti1.LT_Time = lti2.LT_Time"),  // not a key
        replaced(">= '2008-05-01' order", ">= '2008-05-02' order"),                          // other rows skipped
        replaced("order by lti1.LT_Time,lti1.LT_ID", "order by lti1.LT_ID,lti1.LT_Time"),    // other order
        replaced("order by lti1.LT_Time,lti1.LT_ID", "order by lti1.LT_Time"),               // key not ordered
        replaced("where lti2.LT_ID is null", "where lti2.LT_Time is null"),
        replaced("select * from LandingtestInfo where", "select * from LandingtestInfo, t where"),
    };
    for (const std::string& statement : keptAsJoin) {
        SCOPED_TRACE(statement);
        EXPECT_NE(TranslateJetSql(statement, keyIsId).find("left join"), std::string::npos);
    }
    EXPECT_NE(TranslateJetSql(page, [](auto&, auto&) { return false; }).find("left join"), std::string::npos);
}

TEST(JetSqlTranslator, NonAsciiTextPassesThrough) {
    const std::string statement = "select * from t where a like '%\xE6\xB5\x8B%' and [\xE5\x88\x97] = 1";
    EXPECT_EQ(TranslateJetSql(statement), statement);
}

}  // namespace
