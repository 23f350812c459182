// LsgHTMLText.cpp - plain text, search highlighting and tag-pair removal over mini-HTML texts. A tag
// here is a "<" up to the first ">" after it; everything else is visible text.
#include "celltext/LsgHTMLText.h"

#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TSegment {
    bool IsTag;
    String Text;
};

// Tags while the rest has a "<" with its first ">" after it; the rest is visible text as it stands.
std::vector<TSegment> SplitTags(const String& html) {
    std::vector<TSegment> segments;
    size_t at = 0;
    for (;;) {
        const size_t open = html.find('<', at), close = html.find('>', at);
        if (open == String::npos || close == String::npos || close < open) break;
        for (size_t i = at; i < open; ++i)
            segments.push_back({false, String(1, html[i])});
        segments.push_back({true, html.substr(open, close + 1 - open)});
        at = close + 1;
    }
    for (size_t i = at; i < html.size(); ++i)
        segments.push_back({false, String(1, html[i])});
    return segments;
}

String VisibleText(const std::vector<TSegment>& segments) {
    String plain;
    for (const TSegment& s : segments)
        if (!s.IsTag) plain += s.Text;
    return plain;
}

String Escape(const String& text) {
    return StringReplace(StringReplace(text, "<", "&lt;", rfReplaceAll), ">", "&gt;", rfReplaceAll);
}

// Start and end flags per visible byte. Matches start on character boundaries only, so a tag is never
// put between the two bytes of a double-byte character.
void FindMatches(const String& plain,
                 const String& search,
                 bool caseSensitive,
                 std::vector<bool>& starts,
                 std::vector<bool>& ends) {
    const String text = caseSensitive ? plain : AnsiUpperCase(plain);
    const String pattern = caseSensitive ? search : AnsiUpperCase(search);
    starts.assign(plain.size() + 1, false);
    ends.assign(plain.size() + 1, false);
    bool trail = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool boundary = !trail;
        trail = !trail && IsLeadByte(Byte(text[i]));
        if (!boundary || text.compare(i, pattern.size(), pattern) != 0) continue;
        starts[i] = true;
        ends[i + pattern.size() - 1] = true;
        i += pattern.size() - 1;
        trail = false;
    }
}

}  // namespace

String HTMLToPlainText(const String& text) {
    String result = StringReplace(text, "<BR>", "\r\n", rfReplaceAll | rfIgnoreCase);
    result = StringReplace(result, "<HR>", "\r\n", rfReplaceAll | rfIgnoreCase);
    String plain;
    size_t at = 0;
    for (size_t open = result.find('<'); open != String::npos; open = result.find('<', at)) {
        const size_t close = result.find('>', open);
        if (close == String::npos) break;
        plain.append(result, at, open - at);
        at = close + 1;
    }
    return plain.append(result, at, String::npos);
}

String HighlightInHTML(const String& html, const String& search, const String& tag, bool caseSensitive) {
    if (search.empty()) return html;
    std::vector<TSegment> segments = SplitTags(html);
    String plain = VisibleText(segments);
    String pattern = search;
    if (plain.find_first_of("<>") != String::npos) {
        plain = Escape(plain);
        pattern = Escape(search);
        segments = SplitTags(plain);  // no tags are left: every "<" is escaped
    }
    std::vector<bool> starts, ends;
    FindMatches(plain, pattern, caseSensitive, starts, ends);
    const String openTag = "<" + tag + ">", closeTag = "</" + tag + ">";
    String result, pendingTags;
    size_t visible = 0;
    for (const TSegment& s : segments) {
        if (s.IsTag) {
            pendingTags += s.Text;
            continue;
        }
        if (starts[visible]) result += openTag;
        result += pendingTags + s.Text;
        pendingTags.clear();
        if (ends[visible]) result += closeTag;
        ++visible;
    }
    return result + pendingTags;
}

String RemoveHTMLTagPairs(const String& html, const String& tag) {
    String result = StringReplace(html, "<" + tag + ">", "", rfReplaceAll | rfIgnoreCase);
    result = StringReplace(result, "</" + tag + ">", "", rfReplaceAll | rfIgnoreCase);
    result = StringReplace(result, "&lt;", "<", rfReplaceAll);
    return StringReplace(result, "&gt;", ">", rfReplaceAll);
}
