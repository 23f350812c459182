// JetPageQuery.h - recognises the query window's page statement, which skips the earlier pages by a
// left join against the first rows of the same ordered select:
//   select top N A.* from (X) A left join (select top M * from (X)) B on A.K = B.K
//   where B.K is null order by A.c1, ..., A.cn
// When X is "select * from T [where ...] order by c1, ..., cn" over one table, the same text twice,
// and K is among the c's and a unique key of T, the rows are exactly those of X after its first M, the
// next N of them: an OFFSET answers that without reading every skipped row twice.
#pragma once

#include <optional>
#include <string>

#include "platform/data/JetSqlTranslator.h"

struct TPageQuery {
    std::string Select;   // Jet text: "select A.* from (X) A order by A.c1, ..."
    std::string Count;    // N
    std::string Skipped;  // M
};

std::optional<TPageQuery> MatchPageAntiJoin(const std::string& statement, const TUniqueKeyTest& isUniqueKey);
