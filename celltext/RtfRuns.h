// RtfRuns.h - reads the simple rich-text documents cells show (one line of text in one paragraph: fonts,
// sizes, bold, italic, underline, colours, the whole line raised, code-page bytes and Unicode escapes) into
// runs of one format each, so they can be drawn without the rich-edit library. Anything else a document may
// hold that changes what is drawn (more paragraphs, line breaks, tabs, tables, pictures, fields, styles,
// indents, spacing, lowered text or text raised above the rest of its line, unknown control words, letters of a
// symbol font, characters not drawn glyph after glyph) makes the reader refuse it, and the caller draws it the
// full way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/ui/RtfText.h"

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
    // A \f chose the font: the services keep such text apart from text in the same font no \f chose (the
    // document's default), as runs of two formats.
    bool FontChosen = false;

    bool operator==(const TRtfFormat&) const = default;
    // The same but perhaps for the colour: every field above but Color.
    bool SameButColor(const TRtfFormat& o) const {
        return Face == o.Face && CharSet == o.CharSet && Family == o.Family && Pitch == o.Pitch &&
               HalfPoints == o.HalfPoints && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline &&
               Strike == o.Strike && Offset == o.Offset && FontChosen == o.FontChosen;
    }
};

struct TRtfRun {
    TRtfFormat Format;
    WideString Text;
};

struct TRtfDocument {
    // As it stood where \par ended the paragraph; a paragraph no \par ends keeps the host's, left.
    TRtfAlignment Alignment = TRtfAlignment::Left;
    std::vector<TRtfRun> Runs;  // consecutive runs differ in format; none is empty
    TRtfFormat End;             // the format in force where the paragraph ends
    // The rich-edit library reports an error reading it, and keeps its colours when asked to recolour it: it
    // ended inside a group, or a group opened where a \u's stand-ins were being skipped.
    bool Damaged = false;
};

// The head of a document read (the words before its text, its font and colour tables), kept for the documents
// after it that start with the same bytes: a grid's cells share one, and reading it is most of reading a cell's
// document. ReadSimpleRtf keeps and uses it; it is opaque to callers.
struct TRtfHeadCache {
    TRtfHeadCache();
    ~TRtfHeadCache();
    TRtfHeadCache(const TRtfHeadCache&) = delete;
    TRtfHeadCache& operator=(const TRtfHeadCache&) = delete;

    struct TKept;
    std::unique_ptr<TKept> Kept;
};

// The document read, or nothing when it is not one of the simple ones. With a head cache, a document that starts
// with the head kept is read on from there, as if read whole.
std::optional<TRtfDocument> ReadSimpleRtf(const String& rtf,
                                          const TRtfDecoder& decode,
                                          TRtfHeadCache* heads = nullptr);
