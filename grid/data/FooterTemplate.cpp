// FooterTemplate.cpp - expanding the floating footer's template.
#include "grid/data/FooterTemplate.h"

#include "platform/rtl/NumberParse.h"

String ExpandFooterTemplate(const String& text, const std::function<String(Integer col)>& cellText) {
    String result;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find("<#", at);
        const size_t close = open == String::npos ? String::npos : text.find('>', open + 2);
        if (close == String::npos) break;
        result += text.substr(at, open - at);
        Integer col = 0;
        if (TryStrToInt(text.substr(open + 2, close - open - 2), col)) result += cellText(col);
        at = close + 1;
    }
    return result + text.substr(at);
}
