// The floating footer's template: column tags take the current row's texts, other tags vanish.
#include <gtest/gtest.h>

#include "grid/data/FooterTemplate.h"
#include "platform/rtl/NumberParse.h"

namespace {

TEST(FooterTemplateTest, TagsTakeTheTextsOfTheirColumns) {
    const auto cell = [](Integer col) { return "c" + IntToStr(col); };
    struct TCase {
        const char* Template;
        const char* Expanded;
    };
    for (const TCase& c : {TCase{"Name: <#2>", "Name: c2"}, TCase{"<#1>/<#10> end", "c1/c10 end"},
                           TCase{"a<#x>b", "ab"}, TCase{"no tags", "no tags"}, TCase{"open <#3", "open <#3"},
                           TCase{"<b><#0></b>", "<b>c0</b>"}}) {
        SCOPED_TRACE(c.Template);
        EXPECT_EQ(ExpandFooterTemplate(c.Template, cell), c.Expanded);
    }
}

}  // namespace
