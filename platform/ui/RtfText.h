// RtfText.h - what the readers of rich text share (portable): its tokens, the code pages of its fonts'
// character sets, the groups the rich-edit library skips, and the text the library reads from a document,
// decoded as the library decodes it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/rtl/System.h"

struct TRtfToken {
    enum TKind { Open, Close, Word, Symbol, HexByte, Text, End, Bad } Kind = End;
    std::string_view Name;  // a control word's letters, in the text read
    bool HasParam = false;
    // The parameter; a longer one than 9 digits is kept modulo 2^32, as the library keeps it, and marked.
    Integer Param = 0;
    bool LongParam = false;
    char Char = 0;  // a symbol's character, a text character or a hex byte
};

class TRtfTokenizer {
public:
    explicit TRtfTokenizer(const String& text) : FText(text) {}

    TRtfToken Next();
    const String& Text() const { return FText; }
    size_t Position() const { return FPos; }
    void SetPosition(size_t position) { FPos = position; }
    // Passes over the bytes of a \bin, as many as it says (or to the end).
    void SkipBytes(Integer count);

private:
    void ReadControl(TRtfToken& token);

    const String& FText;
    size_t FPos = 0;
};

// Converts the bytes of a code page to UTF-16; answers nothing when the page is unknown or the bytes are not
// valid in it. Page 0 is the system's ANSI code page.
using TRtfDecoder = std::function<std::optional<WideString>(const String& bytes, Integer codePage)>;

// The code page of a font's character set (\fcharset); 0 when it has none of its own (the library then reads
// the font's bytes in the system's ANSI code page).
Integer RtfCharSetCodePage(Integer charSet);

// Whether the rich-edit library skips a group "{\*\word ...}" whole: a destination it passes over (found by
// reading each into the library), or a word of up to three letters it does not know. Where it is not one of
// those, the library may read the group's text, or lose the text after it.
bool RtfStarredGroupIsSkipped(std::string_view word);
// Whether it skips "{\word ...}", with no \* before the word, whole.
bool RtfGroupIsSkipped(std::string_view word);
// The destinations the library skips whole after \*, for a generator of documents.
const std::vector<std::string_view>& RtfStarredDestinationsSkipped();

// Whether the text the rich-edit library may read from the document holds a character `picks` answers true
// for. The text is decoded as the library decodes it: \uN (its parameter modulo 2^16) and the characters its
// stand-ins were; \'hh, raw bytes and \bin data (but a picture's) in the code page of the font in force (its
// \fcharset read as a number, its \cpg, or the system's ANSI code page), fonts kept by group; not the font
// table's names, nor the groups the library skips. Where the library's choice is not certain (a font no table names, a font with no
// code page of its own while \ansicpg names one, a font named twice), every code page it may use is tried; a
// \u's stand-ins are read as text too.
bool RtfTextMayHold(const String& rtf, const TRtfDecoder& decode, const std::function<bool(char16_t)>& picks);
