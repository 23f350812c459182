// RtlClassesConsts.cpp - fills the placeholders of the messages in RtlClassesConsts.h.
#include "platform/rtl/RtlClassesConsts.h"

String LoadResFmt(const TResourceString& resource, std::initializer_list<String> args) {
    const String text = LoadResString(resource);
    String result;
    auto next = args.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size();
        if (placeholder && text[i + 1] == '%') {
            result += '%';
            ++i;
        } else if (placeholder && (text[i + 1] == 's' || text[i + 1] == 'd') && next != args.end()) {
            result += *next++;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
