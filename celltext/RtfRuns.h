// RtfRuns.h - reads the simple rich-text documents cells show (one line of text in one paragraph: fonts,
// sizes, bold, italic, underline, colours, the whole line raised, code-page bytes and Unicode escapes) into
// runs of one format each, so they can be drawn without the rich-edit library. Anything else a document may
// hold that changes what is drawn (more paragraphs, line breaks, tabs, tables, pictures, fields, styles,
// indents, spacing, lowered text or text raised above the rest of its line, unknown control words, letters of a
// symbol font, characters not drawn glyph after glyph) makes the reader refuse it, and the caller draws it the
// full way.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/rtl/System.h"

// A colour of the colour table as 0x00BBGGRR; the automatic colour (the system's window text, as \cf0 or an
// empty entry of the table gives it); or the colour of text no \cf colours, the drawing host's: the window text's
// too, but as a colour of its own, which the automatic one is not.
constexpr uint32_t kRtfAutoColor = 0xFFFFFFFF;
constexpr uint32_t kRtfHostColor = 0xFFFFFFFE;
// The size of text no \fs sizes: the drawing host's default character format (rtfrender.cpp), 9 points.
constexpr Integer kRtfDefaultHalfPoints = 18;

enum class TRtfAlignment { Left, Center, Right };

struct TRtfFormat {
    WideString Face;                             // as the font table names it
    Integer CharSet = 1;                         // \fcharset, DEFAULT_CHARSET when the table names none
    Integer Family = 0;                          // FF_* of the table's family word (\fnil ... \fdecor)
    Integer Pitch = 0;                           // \fprq
    Integer HalfPoints = kRtfDefaultHalfPoints;  // \fs
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    uint32_t Color = kRtfHostColor;
    Integer Offset = 0;  // \up, in half points

    bool operator==(const TRtfFormat&) const = default;
};

struct TRtfRun {
    TRtfFormat Format;
    WideString Text;
};

struct TRtfDocument {
    TRtfAlignment Alignment = TRtfAlignment::Left;  // as it stood where the paragraph ended
    std::vector<TRtfRun> Runs;                      // consecutive runs differ in format; none is empty
    TRtfFormat End;                                 // the format in force where the paragraph ends
    bool Closed = true;  // false: it ended inside a group, which the rich-edit library reports as an error
};

// Converts the bytes of a code page to UTF-16; answers nothing when the page is unknown or the bytes are
// not valid in it.
using TRtfDecoder = std::function<std::optional<WideString>(const String& bytes, Integer codePage)>;

// The code page of a font's character set (\fcharset); 0 when the reader does not decode its bytes.
Integer RtfCharSetCodePage(Integer charSet);

// The document read, or nothing when it is not one of the simple ones.
std::optional<TRtfDocument> ReadSimpleRtf(const String& rtf, const TRtfDecoder& decode);
