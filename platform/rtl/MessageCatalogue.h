// MessageCatalogue.h - one compiled gettext catalogue (.mo) read into memory: its messages keyed by the
// text as written, both converted to the system's 8-bit text. Either byte order is read; a file that is
// not a well-formed catalogue is rejected whole. Domains, languages and folders are Translation's.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/rtl/System.h"

class TMessageCatalogue {
public:
    // False, leaving the catalogue empty, when the bytes are not a well-formed catalogue.
    bool LoadFromBytes(const std::string& bytes);
    // False when the file cannot be read or is not a well-formed catalogue.
    bool LoadFromFile(const String& fileName);

    // The translation of text, or null when the catalogue has none.
    const String* Find(const String& text) const;
    size_t Count() const { return FMessages.size(); }

private:
    std::unordered_map<String, String> FMessages;
};
