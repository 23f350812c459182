// JetSqlTranslator.h - rewrites the Jet dialect the application speaks into SQLite's: "select top n"
// at any nesting level becomes a LIMIT at the end of that select, Left(x, n) becomes substr(x, 1, n),
// the query window's anti-join page query becomes LIMIT/OFFSET where that keeps its meaning, and a LIKE
// pattern's bracketed wildcards ("[%]") become escaped ones.
// Works on tokens, so string literals and bracketed names are never touched; everything else passes
// through unchanged. Statements are UTF-8 on both sides.
#pragma once

#include <functional>
#include <string>

// Answers whether a column of a table holds a unique, never-null value in every row.
using TUniqueKeyTest = std::function<bool(const std::string& table, const std::string& column)>;

// Without a key test the page query is translated as it stands.
std::string TranslateJetSql(const std::string& statement, const TUniqueKeyTest& isUniqueKey = {});
