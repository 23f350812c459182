// CSVText.cpp - delimiter detection and field splitting of the CSV import.
#include "grid/io/CSVText.h"

#include <algorithm>

#include "celltext/LxUtil.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr char kCandidates[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The candidate the two lines share most often by the given count; earlier candidates win ties.
Char BestShared(const String& line1, const String& line2, Integer (*count)(Char, const String&)) {
    Char best = '\0';
    Integer most = 0;
    for (const Char c : kCandidates) {
        const Integer k1 = count(c, line1), k2 = count(c, line2);
        if (k1 == k2 && k1 > most) {
            best = c;
            most = k1;
        }
    }
    return best;
}

// Doubled quotes stand for one; inside a quoted field other single quotes go.
String FinishField(String field, bool quoted) {
    field = quoted ? UndoubleChar('"', field) : StringReplace(field, "\"\"", "\"", rfReplaceAll);
    CellBreaksToLines(field);
    return field;
}

}  // namespace

void SetCSVText(TStrings* lines, String text) {
    if (text.rfind(kUtf8Mark, 0) == 0) text.erase(0, sizeof kUtf8Mark - 1);
    lines->SetText(text);
    while (lines->Count() > 1 && lines->Get(lines->Count() - 1).empty())
        lines->Delete(lines->Count() - 1);
}

Char DetectCSVDelimiter(const String& line1, const String& line2) {
    if (const Char c = BestShared(line1, line2, CountCharUnquoted)) return c;
    if (const Char c = BestShared(line1, line2, CountChar)) return c;
    Char best = '\0';
    Integer most = 0;
    for (const Char c : kCandidates) {
        const Integer k = std::max(CountChar(c, line1), CountChar(c, line2));
        if (k > most) {
            best = c;
            most = k;
        }
    }
    return best;
}

bool CSVFieldOpenAfter(const String& line, Char delimiter, bool openBefore) {
    bool open = openBefore, fieldStart = !openBefore;
    for (size_t i = 0; i < line.size(); ++i) {
        const Char c = line[i];
        if (open) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                ++i;
            else if (c == '"')
                open = false;
            continue;
        }
        if (delimiter != '\0' && c == delimiter) {
            fieldStart = true;
            continue;
        }
        open = c == '"' && fieldStart;
        fieldStart = false;
    }
    return open;
}

std::vector<String> SplitCSVLine(const String& line, Char delimiter) {
    std::vector<String> fields;
    String rest = line;
    while (delimiter != '\0' && rest.find(delimiter) != String::npos) {
        size_t after;  // where the text up to the field's delimiter ends
        if (rest.front() == '"') {
            rest.erase(0, 1);
            const Integer closing = FindCharUnquoted('"', rest);
            if (closing <= 0) {  // never closed: the field runs to the end of the line, text kept
                fields.push_back(FinishField(rest, true));
                return fields;
            }
            fields.push_back(FinishField(rest.substr(0, size_t(closing) - 1), true));
            after = rest.find(delimiter, size_t(closing));
        } else {
            after = rest.find(delimiter);
            fields.push_back(FinishField(rest.substr(0, after), false));
        }
        rest = after == String::npos ? String() : rest.substr(after + 1);
    }
    if (!rest.empty()) {
        // Only a field that opened with a quote closes with one: 5" keeps its inch mark.
        if (rest.front() == '"') {
            rest.erase(0, 1);
            if (!rest.empty() && rest.back() == '"') rest.pop_back();
        }
        fields.push_back(FinishField(rest, false));
    }
    return fields;
}
