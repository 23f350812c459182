// ConnectionString.h - reads an ADO connection string ("Provider=...;Data Source=...") into its
// key/value pairs. Keys compare case-insensitively; unknown keys are kept. What the keys mean is left
// to the back end that opens the connection.
#pragma once

#include <utility>
#include <vector>

#include "platform/rtl/System.h"

class TConnectionString {
public:
    // Raises EDatabaseError for a part without "=" or an unterminated quoted value.
    explicit TConnectionString(const String& text);

    bool Has(const String& key) const;
    // The value of the key, or an empty text when it is absent. A repeated key answers its last value.
    String Value(const String& key) const;
    const std::vector<std::pair<String, String>>& Pairs() const { return FPairs; }

private:
    std::vector<std::pair<String, String>> FPairs;
};
