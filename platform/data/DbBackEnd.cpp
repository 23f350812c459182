// DbBackEnd.cpp - the whole result at once, for callers that want it so.
#include "platform/data/DbBackEnd.h"

TDbRowSet TDbBackEnd::Query(const WideString& statement) {
    TDbRowSet result;
    result.Columns = QueryRows(statement, [&result](std::vector<TDbValue>& row) { result.Rows.push_back(row); });
    return result;
}
