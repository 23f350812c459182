// Statements made of SQL fragments chosen by the input bytes translate without a fault, with and without
// the page rewrite; tokens give back the statement; connection strings parse or raise EDatabaseError.
#include <cstdlib>

#include "platform/data/ConnectionString.h"
#include "platform/data/JetSqlTokens.h"
#include "platform/data/JetSqlTranslator.h"
#include "platform/rtl/Exceptions.h"

namespace {

const char* const kFragments[] = {"select", " top ", "20",       "(",       ")",  "'",      "[",         "]",
                                  "Left",   ",",     "lti1",     ".",       "*",  " from ", "order by ", "left join ",
                                  " on ",   "=",     " is null", " where ", "\"", ";",      "LT_ID",     " union ",
                                  "T",      "lti2",  "'a''b'",   " ",       "`",  "percent"};

std::string StatementOf(const uint8_t* data, size_t size) {
    std::string statement;
    for (size_t i = 0; i < size; ++i)
        statement += kFragments[data[i] % std::size(kFragments)];
    return statement;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string statement = StatementOf(data, size);
    std::string joined;
    for (const TToken& token : Tokenize(statement))
        joined += token.Text;
    if (joined != statement) std::abort();
    TranslateJetSql(statement);
    TranslateJetSql(statement, [](const std::string&, const std::string&) { return true; });
    try {
        TConnectionString(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EDatabaseError&) {
    }
    return 0;
}
