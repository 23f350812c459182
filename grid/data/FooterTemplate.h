// FooterTemplate.h - the floating footer's custom template: every "<#n>" becomes the text of column n of
// the current row; a tag whose n is no integer disappears. Portable.
#pragma once

#include <functional>

#include "platform/rtl/System.h"

String ExpandFooterTemplate(const String& text, const std::function<String(Integer col)>& cellText);
