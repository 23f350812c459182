// JetSqlTranslator.h - rewrites the Jet dialect the application speaks into SQLite's: "select top n"
// at any nesting level becomes a LIMIT at the end of that select, Left(x, n) becomes substr(x, 1, n).
// Works on tokens, so string literals and bracketed names are never touched; everything else passes
// through unchanged. Statements are UTF-8 on both sides.
#pragma once

#include <string>

std::string TranslateJetSql(const std::string& statement);
