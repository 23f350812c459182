// Tests of the reader of the rich-text subset: the runs and formats it reads from the documents cells show,
// and the documents it must refuse because what they draw is more than one line of runs.
#include "celltext/RtfRuns.h"

#include <gtest/gtest.h>

#include "celltext/tests/RtfGenerator.h"
#include "platform/rtl/CodePage.h"

namespace {

// Page 0, the system's, is 936 as under the tests' locale.
std::optional<WideString> DecodeSupported(const String& bytes, Integer codePage) {
    if (codePage == 0) codePage = kCodePageGbk;
    if (!IsCodePageSupported(codePage)) return std::nullopt;
    return AnsiToWide(bytes, codePage);
}

const String kHead = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
                     R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}{\f2\froman\fprq2\fcharset134 Arial;}})"
                     R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue0;})";

struct TExpectedRun {
    std::u16string Text;
    std::u16string Face;
    Integer HalfPoints;
    bool Bold;
    uint32_t Color;
    Integer Offset;
};

std::vector<TExpectedRun> RunsOf(const TRtfDocument& document) {
    std::vector<TExpectedRun> runs;
    for (const TRtfRun& run : document.Runs)
        runs.push_back(
            {run.Text, run.Format.Face, run.Format.HalfPoints, run.Format.Bold, run.Format.Color, run.Format.Offset});
    return runs;
}

bool operator==(const TExpectedRun& a, const TExpectedRun& b) {
    return a.Text == b.Text && a.Face == b.Face && a.HalfPoints == b.HalfPoints && a.Bold == b.Bold &&
           a.Color == b.Color && a.Offset == b.Offset;
}

void PrintTo(const TExpectedRun& run, std::ostream* out) {
    *out << "\"" << WideToUtf8(run.Text) << "\" " << WideToUtf8(run.Face) << " " << run.HalfPoints
         << (run.Bold ? " bold" : "") << " colour " << run.Color << " up " << run.Offset;
}

TEST(RtfRuns, ReadsRunsWithTheirFormats) {
    const std::u16string sans = u"Microsoft Sans Serif", arial = u"Arial";
    const struct {
        String Rtf;
        TRtfAlignment Alignment;
        std::vector<TExpectedRun> Runs;
    } cases[] = {
        // The tester program's unit cell: the value, then 秒 in the double-byte font, the line raised.
        {kHead + R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 12.5\lang2052\f1\'c3\'eb\f2\fs18\par })",
         TRtfAlignment::Center,
         {{u"12.5", sans, 16, false, kRtfHostColor, 4}, {u"\u79D2", u"Sans Serif", 16, false, kRtfHostColor, 4}}},
        // Without a \f the default font; \b0 and groups end what they began; adjacent runs alike merge.
        {kHead + R"(\fs20 a{\b b}c\b d\b0 e\par})",
         TRtfAlignment::Left,
         {{u"a", sans, 20, false, kRtfHostColor, 0},
          {u"b", sans, 20, true, kRtfHostColor, 0},
          {u"c", sans, 20, false, kRtfHostColor, 0},
          {u"d", sans, 20, true, kRtfHostColor, 0},
          {u"e", sans, 20, false, kRtfHostColor, 0}}},
        {kHead + R"(\pard\qr\f2 x\cf1 red\cf2 black\cf0 auto\par})",
         TRtfAlignment::Right,
         {{u"x", arial, 18, false, kRtfHostColor, 0},
          {u"red", arial, 18, false, 0x0000FF, 0},
          {u"black", arial, 18, false, 0x000000, 0},
          {u"auto", arial, 18, false, kRtfAutoColor, 0}}},
        // \u with its stand-in skipped (\uc counts them), escaped braces and backslashes, \pard after \qc.
        {kHead + R"(\qc\pard\f0 \u937?\uc2\u8364 ab\{\}\\\par})",
         TRtfAlignment::Left,
         {{u"\u03A9\u20AC{}\\", sans, 18, false, kRtfHostColor, 0}}},
        // Ignorable destinations, CR LF in the source and a document left unclosed.
        {kHead + "{\\*\\generator Test 1.0;}{\\info{\\title t}}\\f0 one\r\n two",
         TRtfAlignment::Left,
         {{u"one two", sans, 18, false, kRtfHostColor, 0}}},
    };
    for (const auto& c : cases) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(c.Rtf, DecodeSupported);
        ASSERT_TRUE(document) << c.Rtf;
        EXPECT_EQ(document->Alignment, c.Alignment) << c.Rtf;
        EXPECT_EQ(RunsOf(*document), c.Runs) << c.Rtf;
    }
}

// What the rich-edit library makes of a document's colours, size and alignment: \cf0 is the automatic colour
// whatever entry 0 holds, text no \cf colours has the host's, no \fs is the host's size, the alignment is the
// one the paragraph ended with (words after its end format the empty paragraph the library keeps after it), and a
// paragraph no \par ends keeps the host's alignment whatever it names. A space ends a colour table's entry as a
// ";" does.
TEST(RtfRuns, TakesColoursSizeAndAlignmentAsTheLibrary) {
    const String head = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}})"
                        R"({\colortbl\red0\green0\blue255;\red255\green0\blue0;; \red0\green128\blue0;})";
    const struct {
        String Body;
        uint32_t Color;
        Integer HalfPoints;
        TRtfAlignment Alignment;
    } cases[] = {
        {R"(\cf0 auto\par})", kRtfAutoColor, kRtfDefaultHalfPoints, TRtfAlignment::Left},
        {R"(\cf1\fs20 red\par})", 0x0000FF, 20, TRtfAlignment::Left},
        {R"(\cf2 empty entry\par})", kRtfAutoColor, kRtfDefaultHalfPoints, TRtfAlignment::Left},
        {R"(\qc none\par\pard})", kRtfHostColor, kRtfDefaultHalfPoints, TRtfAlignment::Center},
        {R"(\qc a\par\qr})", kRtfHostColor, kRtfDefaultHalfPoints, TRtfAlignment::Center},
        {R"(\qr a\qc\par})", kRtfHostColor, kRtfDefaultHalfPoints, TRtfAlignment::Center},
        {R"(\qr unended})", kRtfHostColor, kRtfDefaultHalfPoints, TRtfAlignment::Left},
        {R"(\qc{\qr a}\par})", kRtfHostColor, kRtfDefaultHalfPoints, TRtfAlignment::Right},
        {R"(\cf3 an entry after an empty one\par})", kRtfAutoColor, kRtfDefaultHalfPoints, TRtfAlignment::Left},
        {R"(\cf4 after the space\par})", 0x008000, kRtfDefaultHalfPoints, TRtfAlignment::Left},
    };
    for (const auto& c : cases) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(head + c.Body, DecodeSupported);
        ASSERT_TRUE(document) << c.Body;
        ASSERT_EQ(document->Runs.size(), 1u) << c.Body;
        EXPECT_EQ(document->Runs[0].Format.Color, c.Color) << c.Body;
        EXPECT_EQ(document->Runs[0].Format.HalfPoints, c.HalfPoints) << c.Body;
        EXPECT_EQ(document->Alignment, c.Alignment) << c.Body;
    }
}

// The library reports a document as damaged (and keeps its colours when asked to recolour it) where it ends inside
// a group, or where a group opens while a \u's stand-ins are skipped (which ends the skipping); one closed, with or
// without text after its end, is whole, as is one whose stand-ins a word or a group's end cuts short.
TEST(RtfRuns, TellsADamagedDocument) {
    const struct {
        String Rtf;
        bool Damaged;
        std::u16string Text;
    } cases[] = {
        {kHead + R"(\f0 whole\par})", false, u"whole"},
        {kHead + R"(\f0 whole})", false, u"whole"},
        {kHead + R"(\f0 unclosed\par)", true, u"unclosed"},
        {kHead + R"(\f0 unclosed {\b group})", true, u"unclosed group"},
        {kHead + R"(\f0 unclosed {\b group)", true, u"unclosed group"},
        {kHead + R"(\f0 a\u65{?}b\par})", true, u"aA?b"},
        {kHead + R"(\f0 a\uc2\u65{\*\x y}??b\par})", true, u"aA??b"},
        {kHead + R"(\f0 a\u65 {\b b}c\par})", true, u"aAbc"},
        {kHead + R"(\f0 a{\u65}?b\par})", false, u"aA?b"},
        {kHead + R"(\f0 a\uc2\u65\b ?b\par})", false, u"aA?b"},
    };
    for (const auto& c : cases) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(c.Rtf, DecodeSupported);
        ASSERT_TRUE(document) << c.Rtf;
        EXPECT_EQ(document->Damaged, c.Damaged) << c.Rtf;
        std::u16string text;
        for (const TRtfRun& run : document->Runs)
            text += run.Text;
        EXPECT_EQ(text, c.Text) << c.Rtf;
    }
}

// The library keeps text in the document's default font apart from text in the same font a \f chose, but joins
// text in two fonts of the table that are alike.
TEST(RtfRuns, KeepsTheDefaultFontApartFromAChosenOne) {
    const String head = R"({\rtf1\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil Arial;}})";
    const struct {
        String Body;
        std::vector<std::u16string> Runs;
    } cases[] = {
        {R"( \f0 mm\par})", {u" ", u"mm"}},
        {R"(a{\f0 b}c\par})", {u"a", u"b", u"c"}},
        {R"(\f0 a\f1 b\f0 c\par})", {u"abc"}},
        {R"(a\fs18 b\b0 c\par})", {u"abc"}},
    };
    for (const auto& c : cases) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(head + c.Body, DecodeSupported);
        ASSERT_TRUE(document) << c.Body;
        std::vector<std::u16string> runs;
        for (const TRtfRun& run : document->Runs)
            runs.push_back(run.Text);
        EXPECT_EQ(runs, c.Runs) << c.Body;
    }
}

TEST(RtfRuns, TheParagraphEndKeepsItsFormat) {
    const std::optional<TRtfDocument> document =
        ReadSimpleRtf(kHead + R"(\f0\fs16 1\f2\fs18\b\par })", DecodeSupported);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->End.Face, u"Arial");
    EXPECT_EQ(document->End.HalfPoints, 18);
    EXPECT_TRUE(document->End.Bold);
    EXPECT_EQ(document->End.CharSet, 134);
    EXPECT_EQ(document->End.Family, 0x10);
    EXPECT_EQ(document->End.Pitch, 2);
}

TEST(RtfRuns, RefusesWhatIsMoreThanOneLineOfRuns) {
    const String refused[] = {
        kHead + R"(first\par second\par})",      // two paragraphs
        kHead + R"(one\line two\par})",          // a line break
        kHead + R"(a\tab b\par})",               // a tab
        kHead + "a\tb\\par}",                    // a raw tab
        kHead + R"(H\sub 2\nosupersub O\par})",  // subscript
        kHead + R"(x\dn4 i\par})",               // lowered text
        kHead + R"(x\up6 2\up0\par})",           // raised apart from its line
        kHead + R"(\li400 indented\par})",       // an indent
        kHead + R"(\sa120 spaced\par})",         // spacing
        kHead + R"(\slmult1 spaced\par})",       // line spacing
        kHead + R"(a\u65\par b\par})",           // a second paragraph, however close to a \u
        kHead + R"(\uc0{\uc1\u65{x}}\u66 y\par})",  // a \u after a group opened where stand-ins were skipped
        kHead + R"(\f0 a\deff1 b\par})",        // the default font changed after the table
        kHead + R"(\f0 a\ansicpg936 b\par})",   // the code page changed after the table
        kHead + R"({\colortbl;\red0\green0\blue200;}\cf1 a second colour table\par})",
        kHead + R"({\fonttbl{\f0 Times New Roman;}}\f0 a second font table\par})",
        kHead + R"(\qj justified\par})",         // justified
        kHead + R"(\highlight1 marked\par})",    // a highlight
        kHead + R"(\cf7 no such colour\par})",   // a colour the table lacks
        kHead + R"(\f9 no such font\par})",      // a font the table lacks
        kHead + R"(\trowd\cellx1000\intbl a\cell\row\par})",
        kHead + R"({\field{\*\fldinst PAGE}{\fldrslt 1}}\par})",
        kHead + R"({\pict\wmetafile8 0100}\par})",
        kHead + R"({\stylesheet{\s1 Heading;}}\s1 styled\par})",
        kHead + R"(\f0 \'c3\'eb\par})",     // bytes of a page the decoder does not know (1252 here)
        kHead + "\\f0 raw \xC3\xEB\\par}",  // raw 8-bit text
        kHead + R"(\f0 \'zz\par})",         // a broken hex escape
        // Text the library lays out otherwise than glyph after glyph, or draws as other glyphs.
        R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset2 Symbol;}}\f0 abc\par})",  // a symbol font's letters
        R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset77 Mac;}}\f0 abc\par})",    // a character set unknown here
        kHead + R"(\f0 \u-10179?\u-8704?\par})",                             // a surrogate pair, one glyph
        kHead + R"(\f0 a\u769?\par})",                                       // a combining accent
        kHead + R"(\f0 \u1488?\u1489?\par})",                                // right to left
        kHead + R"(\f0 \u1575?\u1604?\par})",                                // joined letters
        kHead + R"(\f0 a\u160?b\par})",                                      // a no-break space
        kHead + R"(\f0 a\u12288?b\par})",                                    // an ideographic space
        kHead + R"(\f0 soft\u173?hyphen\par})",                              // a soft hyphen
        kHead + R"(\f0 zero\u8203?width\par})",                              // a zero-width space
        kHead + R"(\f0 \u57344?\par})",                                      // private use
        kHead + R"({\*\x {\bin3 }}}\par})",                                  // binary data
        R"({\rtf1\deff5{\fonttbl{\f0 Arial;}} the default font missing})",
        R"({\rtf1{\fonttbl{\f0 Arial;} {\f1 Arial;}} text between entries, which the library loses all for})",
        R"({\rtf1{\fonttbl{\f0 Arial;}\f1 Arial;} the two forms of entries mixed})",
        R"({\rtf1{\fonttbl\f0 Arial;{\f1 Arial;}} the two forms of entries mixed})",
        // Tables the library loses the whole document for: a colour entry the table's end ends, and anything but
        // entries at a font table's own level.
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl\red200}\f0 a\par})",
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red200\green0\blue0 }\f0 a\par})",
        R"({\rtf1{\fonttbl{\f0;}\b}\f0 a\par})",
        R"({\rtf1{\fonttbl\b{\f0 Arial;}}\f0 a\par})",
        R"({\rtf1{\fonttbl{\f0 Arial;}\~}\f0 a\par})",
        R"({\rtf1{\fonttbl{\f0 Arial;}{\*\x y}}\f0 a\par})",
        R"({\rtf1{\fonttbl\f0 Arial;\fs20}\f0 a\par})",
        // ... and words after an entry's name, an entry with no name (alone in the table or beside a named one).
        R"({\rtf1{\fonttbl{\f0 Arial;\i0 \lang1049}}\f0 a\par})",
        R"({\rtf1{\fonttbl\f0\fcharset204 }\f0 a\par})",
        R"({\rtf1{\fonttbl{\f0\fcharset204}}\f0 a\par})",
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset0}}\f0 a\par})",
        // Starred groups the library does not skip whole: it reads the words it knows and their text, loses the
        // text after an empty one, and may know a word not yet seen.
        kHead + R"(a{\*\b x}b\par})",
        kHead + R"(a{\*\par}b\par})",
        kHead + R"(a{\*\shppict x}b\par})",
        kHead + R"(a{\*\u65601}b\par})",
        kHead + R"(a{\*}b\par})",
        kHead + R"(a{\* x}b\par})",
        kHead + R"(a{\*\unseenword x}b\par})",
        R"({\rtf1{\fonttbl{\f0 Arial{\*\b x};}}\f0 a\par})",
        "{\\x plain}",
        "plain text",
        "",
    };
    auto known1252 = [](const String& bytes, Integer codePage) -> std::optional<WideString> {
        if (codePage == 1252) return std::nullopt;
        return DecodeSupported(bytes, codePage);
    };
    for (const String& rtf : refused)
        EXPECT_FALSE(ReadSimpleRtf(rtf, known1252)) << rtf;
}

// Double-byte characters may come as two escapes or split across nothing else; \uc0 skips nothing.
TEST(RtfRuns, DecodesBytesInTheirFontsCodePage) {
    const std::optional<TRtfDocument> document =
        ReadSimpleRtf(kHead + R"(\f1\'b5\'e7\'d7\'e8\uc0\u937 \f0 A\'e9\par})", DecodeSupported);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->Runs.size(), 2u);
    EXPECT_EQ(document->Runs[0].Text, u"\u7535\u963B\u03A9");
    EXPECT_EQ(document->Runs[1].Text, u"A\u00E9");
    EXPECT_EQ(document->Runs[0].Format.CharSet, 134);
}

// Destinations the library skips are passed over whatever they hold; a font's name written in bytes is read in the
// system's code page, as the library reads it, whatever the font's character set.
TEST(RtfRuns, PassesOverSkippedDestinationsAndReadsNamesAsTheLibrary) {
    const std::optional<TRtfDocument> document =
        ReadSimpleRtf(R"({\rtf1{\fonttbl{\f0\fcharset204 \'cb\'ce\'cc\'e5;}}\f0 a{\*\generator \b\fs40 x;})"
                      R"({\*\bkmkstart \par y}{\*\x {\b z}}b\par})",
                      DecodeSupported);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->Runs.size(), 1u);
    EXPECT_EQ(document->Runs[0].Text, u"ab");
    EXPECT_EQ(document->Runs[0].Format.Face, u"\u5B8B\u4F53");
    EXPECT_FALSE(document->Runs[0].Format.Bold);
}

// A document read on from a head kept from another document is the document read whole: the program's unit cells
// and the generated documents, each read whole, after the document before it (whose head it may share or only
// start alike with), and after itself. Most documents' heads are kept.
TEST(RtfRuns, AKeptHeadReadsAsTheWholeDocument) {
    const auto same = [](const std::optional<TRtfDocument>& a, const std::optional<TRtfDocument>& b) {
        if (!a || !b) return !a && !b;
        if (a->Alignment != b->Alignment || a->Damaged != b->Damaged || !(a->End == b->End)) return false;
        if (a->Runs.size() != b->Runs.size()) return false;
        for (size_t i = 0; i < a->Runs.size(); ++i)
            if (!(a->Runs[i].Format == b->Runs[i].Format) || a->Runs[i].Text != b->Runs[i].Text) return false;
        return true;
    };
    std::vector<String> documents;
    for (size_t unit = 0; unit < std::size(rtfgen::kUnits); ++unit)
        for (const char* value : rtfgen::kValues)
            documents.push_back(rtfgen::UnitCell(unit, value));
    rtfgen::TRtfGenerator generated(20261217);
    for (int round = 0; round < 4; ++round)
        for (const rtfgen::TDocumentKind& kind : rtfgen::kKinds)
            for (size_t i = 0; i < kind.Count; ++i)
                documents.push_back(kind.Make(generated));
    TRtfHeadCache afterPrevious;
    size_t kept = 0;
    for (const String& rtf : documents) {
        const std::optional<TRtfDocument> whole = ReadSimpleRtf(rtf, DecodeSupported);
        EXPECT_TRUE(same(ReadSimpleRtf(rtf, DecodeSupported, &afterPrevious), whole))
            << rtf << "\n  after the one before";
        TRtfHeadCache afterItself;
        ReadSimpleRtf(rtf, DecodeSupported, &afterItself);
        kept += afterItself.Kept != nullptr;
        EXPECT_TRUE(same(ReadSimpleRtf(rtf, DecodeSupported, &afterItself), whole)) << rtf << "\n  after itself";
    }
    EXPECT_GT(kept * 2, documents.size()) << kept << " heads kept of " << documents.size();
}

}  // namespace
