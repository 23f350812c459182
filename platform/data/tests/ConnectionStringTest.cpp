#include "platform/data/ConnectionString.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

TEST(ConnectionString, ReadsTheApplicationsString) {
    TConnectionString parsed(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\data\\HX3720.mdb;"
        "Persist Security Info=False;Jet OLEDB:Database Password=wpfa");
    EXPECT_EQ(parsed.Value("provider"), "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(parsed.Value("DATA SOURCE"), ".\\data\\HX3720.mdb");
    EXPECT_EQ(parsed.Value("Jet OLEDB:Database Password"), "wpfa");
    EXPECT_TRUE(parsed.Has("persist security info"));
    EXPECT_FALSE(parsed.Has("User ID"));
    EXPECT_EQ(parsed.Value("User ID"), "");
    EXPECT_EQ(parsed.Pairs().size(), 4u);
}

TEST(ConnectionString, ValueForms) {
    struct {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"  Data Source =  a b.db  ;", "Data Source", "a b.db"},
        {"Data Source='x;y.db'", "Data Source", "x;y.db"},
        {"Data Source=\"it\"\"s.db\" ; Mode=1", "Data Source", "it\"s.db"},
        {"Password='';Mode=1", "Password", ""},
        {";;Mode=1;;", "Mode", "1"},
        {"Mode=1;mode=2", "MODE", "2"},
        {"Extended Properties=a=b", "Extended Properties", "a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TConnectionString(c.text).Value(c.key), c.value);
    }
}

TEST(ConnectionString, MalformedTextsRaise) {
    for (const char* text : {"Data Source", "Mode=1;Provider", "=x", "Data Source='x.db", "Data Source='x' y"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TConnectionString{text}, EDatabaseError);
    }
}

}  // namespace
