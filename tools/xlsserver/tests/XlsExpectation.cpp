// XlsExpectation.cpp - JSON output; texts leave as \u escapes so the file is plain ASCII.
#include "tools/xlsserver/tests/XlsExpectation.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Quoted(const std::u16string& text) {
    std::string out = "\"";
    for (char16_t c : text) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
        out += escape;
    }
    return out + "\"";
}

std::string ValueText(const std::variant<std::u16string, double>& value) {
    if (const auto* text = std::get_if<std::u16string>(&value)) return Quoted(*text);
    std::ostringstream number;
    number.precision(17);
    number << std::get<double>(value);
    return number.str();
}

template <typename T, typename F>
std::string List(const std::vector<T>& items, F item) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + item(items[i]);
    return out + "]";
}

std::string Pair(int a, int b) { return "[" + std::to_string(a) + ", " + std::to_string(b); }

}  // namespace

void TXlsExpectation::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    out << "{\"cells\": "
        << List(Cells, [](const TCell& c) { return Pair(c.Row, c.Column) + ", " + ValueText(c.Value) + "]"; });
    out << ",\n\"superscript\": " << List(Superscripts, [](const TSuperscript& s) {
        return Pair(s.Row, s.Column) + ", " + List(s.Ranges, [](auto r) { return Pair(r.first, r.second) + "]"; }) +
               "]";
    });
    out << ",\n\"widths\": " << List(Widths, [](const TWidth& w) { return Pair(w.Column, w.Units) + "]"; });
    out << ",\n\"styles\": " << List(Styles, [](const TStyle& s) {
        return Pair(s.Row, s.Column) + ", " + std::to_string(s.Align) + ", " + Quoted(s.NumberFormat) + "]";
    });
    out << "}\n";
}
