// ConnectionString.cpp - the parser of ADO connection strings: "key=value" parts separated by ";",
// blanks around keys and values ignored, values optionally quoted with ' or " (a doubled quote stands
// for itself inside).
#include "platform/data/ConnectionString.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

String Trimmed(const String& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool SameKey(const String& a, const String& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

[[noreturn]] void Malformed(const String& text) { throw EDatabaseError("Malformed connection string: " + text); }

class TPairReader {
public:
    explicit TPairReader(const String& text) : FText(text) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(FText[FPos]))
            ++FPos;
    }

    String Key() {
        size_t eq = FText.find('=', FPos);
        size_t semi = FText.find(';', FPos);
        if (eq == String::npos || (semi != String::npos && semi < eq)) Malformed(FText);
        String key = Trimmed(FText.substr(FPos, eq - FPos));
        FPos = eq + 1;
        return key;
    }

    String Value() {
        SkipBlanks();
        if (!AtEnd() && (FText[FPos] == '"' || FText[FPos] == '\'')) return QuotedValue();
        size_t semi = std::min(FText.find(';', FPos), FText.size());
        String value = Trimmed(FText.substr(FPos, semi - FPos));
        FPos = semi;
        return value;
    }

    // ";;" or a leading ";" holds no pair.
    bool SkipEmptyPart() {
        if (FText[FPos] != ';') return false;
        ++FPos;
        return true;
    }

    // After a value: only blanks may stand before the next ";".
    void EndOfPart() {
        SkipBlanks();
        if (AtEnd()) return;
        if (FText[FPos] != ';') Malformed(FText);
        ++FPos;
    }

private:
    String QuotedValue() {
        const char quote = FText[FPos++];
        String value;
        for (;;) {
            if (AtEnd()) Malformed(FText);
            char c = FText[FPos++];
            if (c != quote) {
                value += c;
            } else if (!AtEnd() && FText[FPos] == quote) {
                value += quote;
                ++FPos;
            } else {
                return value;
            }
        }
    }

    const String& FText;
    size_t FPos = 0;
};

}  // namespace

TConnectionString::TConnectionString(const String& text) {
    TPairReader reader(text);
    for (;;) {
        reader.SkipBlanks();
        if (reader.AtEnd()) return;
        if (reader.SkipEmptyPart()) continue;
        String key = reader.Key();
        String value = reader.Value();
        reader.EndOfPart();
        if (key.empty()) Malformed(text);
        FPairs.emplace_back(std::move(key), std::move(value));
    }
}

bool TConnectionString::Has(const String& key) const {
    return std::any_of(FPairs.begin(), FPairs.end(), [&](const auto& pair) { return SameKey(pair.first, key); });
}

String TConnectionString::Value(const String& key) const {
    auto found =
        std::find_if(FPairs.rbegin(), FPairs.rend(), [&](const auto& pair) { return SameKey(pair.first, key); });
    return found == FPairs.rend() ? String() : found->second;
}
