// RtfGenerator.h - a seeded source of rich-text documents for the both-ways drawing test: the tester program's
// unit cells, and documents written from every control word and destination the simple reader takes or passes
// over, placed where they change what the text services make of a document: at group boundaries, beside \u and
// its stand-ins, in empty and spaces-only paragraphs, between runs of equal format, after the paragraph's end;
// with font tables of near-alike fonts, colour tables whose entries equal the host's colour, and sizes that round
// to the same pixels. The same seed gives the same documents on every run.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/RtfText.h"

namespace rtfgen {

// The tester program's unit cells: a header, the value, the unit's tail.
inline const std::string kPlainHead =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}{\f2\fnil\fcharset134 Arial;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
inline const std::string kSquareHead =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
inline const std::string kGreekHead =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset161 Microsoft Sans Serif;}{\f2\fnil\fcharset134 Microsoft Sans Serif;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
struct TUnit {
    const std::string& Head;
    const char* Tail;
};
inline const TUnit kUnits[] = {
    {kPlainHead, R"(\lang2052\f1\'c3\'eb\f2\fs18\par })"},                        // 秒
    {kSquareHead, R"(\lang2052\kerning0\'b2 \lang1033\kerning2\f1\fs20\par })"},  // ²
    {kGreekHead, R"(\f1\'d9\f0 /m\f2\par })"},                                    // Ω/m
    {kGreekHead, R"(\lang2052  \f1\'ec\'d9\f0 /m\f2\par })"},                     // μΩ/m
    {kPlainHead, R"(\par })"},
};
inline const char* const kValues[] = {"",      "0",     "1.5",  "12.345", "125",         "0.0215",
                                      "-0.05", "12:30", "100S", "10 mm",  "1234567.891", "123456789012345"};

inline std::string UnitCell(size_t unit, const std::string& value) {
    return kUnits[unit].Head + value + kUnits[unit].Tail;
}

// The main window's area caption and area labels: text in the default font before any \f, and after it.
inline const std::string kAreaCaption =
    R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f1\fnil\fcharset0 Arial;}})"
    R"(\viewkind4\uc1\pard\lang2052\fs18 \'bd\'d8  \'c3\'e6  \'bb\'fd (\f1 mm\'b2\f0 )\'a3\'ba\par })";
inline std::string AreaLabel(const std::string& area) {
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 Arial;}}"
           "\\viewkind4\\uc1\\pard\\lang2052\\fs23 " +
           area + "\\'b2\\f1\\fs16\\par }";
}

// What a font's text is written in, which picks the words written in it.
enum class TScript { Latin, Chinese, Greek, Symbol };

struct TFontTable {
    const char* Rtf;
    std::vector<TScript> Fonts;  // by number, from 0
};

// Latin, Chinese, Greek, another family, one without a character set, symbols, the OEM set; fonts alike but for
// their family, pitch or character set, or named twice; an empty name; the older form without braces; entries
// with alternative names and panose groups.
inline const TFontTable kFontTables[] = {
    {R"({\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}{\f1\fnil\fcharset134 SimSun;})"
     R"({\f2\fnil\fcharset161 Arial;}{\f3\froman\fcharset0 Times New Roman;})"
     R"({\f4\fswiss Arial;}{\f5\fnil\fcharset2 Symbol;}{\f6\fmodern\fcharset255 Courier New;}})",
     {TScript::Latin, TScript::Chinese, TScript::Greek, TScript::Latin, TScript::Latin, TScript::Symbol,
      TScript::Latin}},
    {R"({\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fswiss\fcharset0 Arial;}{\f2\fnil\fcharset0 Arial;})"
     R"({\f3\ftech\fcharset0 Arial;}{\f4\fnil\fprq2\fcharset0 Arial;}{\f5\fnil\fcharset238 Arial;})"
     R"({\f6\froman\fcharset0 Times New Roman;}{\f7\fnil Arial;}{\f8\fbidi\fcharset0 Arial;}})",
     {TScript::Latin, TScript::Latin, TScript::Latin, TScript::Latin, TScript::Latin, TScript::Latin,
      TScript::Latin, TScript::Latin, TScript::Latin}},
    {R"({\fonttbl\f0\fnil\fcharset0 Arial;\f1\froman Times New Roman;\f2\fnil\fcharset134 SimSun;)"
     R"(\f3\fnil\fcharset161 Arial;})",
     {TScript::Latin, TScript::Latin, TScript::Chinese, TScript::Greek}},
    {R"({\fonttbl{\f0;}{\f1\fnil\fcharset0 Arial{\*\falt Helvetica};})"
     R"({\f2{\*\panose 020b0604020202020204}\fswiss\fcharset0 Arial;}{\f3\fnil\fcharset161 Times New Roman;}})",
     {TScript::Latin, TScript::Latin, TScript::Latin, TScript::Greek}},
    // Names written in bytes, which the services read in the system's code page whatever the font's set.
    {R"({\fonttbl{\f0\fnil\fcharset0 \'cb\'ce\'cc\'e5;}{\f1\fnil\fcharset161 \'cb\'ce\'cc\'e5;})"
     R"({\f2\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f3\fswiss\fcharset0 \'c0\'e1;}})",
     {TScript::Latin, TScript::Greek, TScript::Chinese, TScript::Latin}},
};

// Colour tables: none; an automatic entry 0; entry 0 a real colour; an automatic entry 1; entries that equal the
// host's colour (black) and white, with spaces between entries.
inline const char* const kColorTables[] = {
    "",
    R"({\colortbl ;\red200\green0\blue0;\red0\green128\blue0;})",
    R"({\colortbl\red0\green0\blue255;\red200\green0\blue0;\red0\green128\blue0;})",
    R"({\colortbl ;;\red0\green0\blue0;})",
    R"({\colortbl ;\red0\green0\blue0; \red255\green255\blue255;\red200\green0\blue0;})",
};
constexpr size_t kMostColors = 4;

// Words of text for a font of each script: most of one kind of letters (which rows may break between), some
// mixing kinds, pairs a font kerns, letters whose ink passes their advance.
inline const char* const kLatinWords[] = {"m",    "iiii",        "fff",    "W",          "ab",    "x",    "Ohm",
                                          "VA",   "jj",          "mm",     "ff",         "12.5",  "2015", "AV",
                                          "To",   "0.0215\\'b2", "\\{\\}", "\\\\",       "ff.",   "Wa",   "LT",
                                          "yj",   "\\'e9t\\'e9", "eg.",    "100S @# jj", "\\'b9", "hm",   "1,2"};
inline const char* const kChineseWords[] = {"\\'c3\\'eb", "\\'b5\\'e7\\'d7\\'e8", "12", "\\u27431?",
                                            "\\'c6\\'bd\\'b7\\'bd"};
inline const char* const kGreekWords[] = {"\\'ec\\'d9", "\\'d9", "\\'e1\\'e2\\'e3", "\\u937?", "/m"};
inline const char* const kSymbolWords[] = {"abc", "\\'b2", "12"};
// Characters laid out otherwise than one glyph after another, or not drawn at all, among plain ones.
inline const char* const kOtherCharacters[] = {
    "\\u-10179?\\u-8704?",  // a surrogate pair
    "\\u-10179?",           // half of one
    "a\\u769?",             // a combining accent
    "\\u1488?\\u1489?",     // Hebrew
    "\\u1575?\\u1604?",     // Arabic
    "\\u3588?\\u3632?",     // Thai
    "\\u173?",              // a soft hyphen
    "\\u8203?",             // a zero-width space
    "\\u160?",              // a no-break space
    "\\u12288?",            // an ideographic space
    "\\u57344?",            // private use
    "\\u8364?\\u8240?",     // euro, per mille
    "\\u1046?\\u1099?",     // Cyrillic
    "\\u-244?",             // fullwidth
};

// Every control word of a document's body the reader takes or passes over, with the parameters that matter:
// '#' stands for a font's number, '@' for a colour's, '%' for a size.
inline const char* const kBodyWords[] = {
    // character formats
    "\\b", "\\b0", "\\i", "\\i0", "\\ul", "\\ul0", "\\ulnone", "\\strike", "\\strike0", "\\f#", "\\fs%", "\\cf@",
    "\\up0", "\\up4",
    // Unicode stand-ins
    "\\uc0", "\\uc1", "\\uc2",
    // paragraph formats, and spacing and indents of nothing
    "\\pard", "\\ql", "\\qc", "\\qr", "\\li0", "\\ri0", "\\fi0", "\\sa0", "\\sb0", "\\sl0", "\\slmult0", "\\slmult1",
    // document settings
    "\\deff#", "\\rtf1", "\\ansi", "\\ansicpg1252", "\\ansicpg936", "\\deflang1033", "\\deflangfe2052", "\\viewkind4",
    "\\htmautsp", "\\fromtext", "\\nouicompat",
    // languages, kerning, proofing, direction, widow control
    "\\lang1033", "\\lang2052", "\\langfe2052", "\\langnp1033", "\\langfenp2052", "\\kerning0", "\\kerning2",
    "\\noproof", "\\ltrpar", "\\ltrch", "\\nowidctlpar", "\\widctlpar"};

// Destinations skipped whole, a group of nothing, and font and colour tables again.
inline const char* const kDestinations[] = {
    "{\\*\\generator Test 1.0;}",
    "{\\info{\\title t}{\\author a}}",
    "{\\*\\x {\\y z}}",
    "{}",
    "{\\*\\bkmkstart b}",
    "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}",
    "{\\colortbl;\\red0\\green0\\blue200;}",
};

// Starred groups the services do not skip whole: they read a word they know and the text after it, lose what
// follows an empty one, read a table otherwise, or have not been seen to skip the word (the fast path refuses them).
inline const char* const kStarredGroupsRead[] = {
    "{\\*\\b x}",   "{\\*\\par}",           "{\\*\\shppict x}",      "{\\*\\u65601}",   "{\\*}",
    "{\\* x}",       "{\\*\\tab}",           "{\\*\\stylesheet x}",   "{\\*\\unseenword x}", "{\\*\\'41}",
    "{\\*{x}}",      "{\\*\\~x}",            "{\\*\\fonttbl{\\f0 Arial;}}", "{\\*\\fs40 x}",  "{\\*\\cf1 x}"};

// Unicode characters written with \u, each drawn glyph after glyph: Ω, €, ‰, 欧, A, ², é.
inline const int kUnicodeValues[] = {937, 8364, 8240, 27431, 65, 178, 233};
// What may stand after a \u: its stand-ins (as many as \uc says, or fewer, or more), a hex byte, a group, a word.
inline const char* const kStandIns[] = {"?", " ?", "??", "\\'3f", "{?}", "", "\\b ?", "\\'c3\\'eb", " "};

inline const int kSizes[] = {12, 16, 17, 18, 19, 20, 23, 24, 28, 36, 60, 72};

class TRtfGenerator {
public:
    explicit TRtfGenerator(uint32_t seed) : FState(seed) {}

    size_t Pick(size_t count) {
        FState = FState * 1664525u + 1013904223u;
        return (FState >> 8) % count;
    }
    bool Chance(size_t percent) { return Pick(100) < percent; }
    template <typename T, size_t N>
    const T& OneOf(const T (&items)[N]) {
        return items[Pick(N)];
    }

    // A document head: the reader's words before and after the font table, one of the colour tables.
    std::string Head(const TFontTable& fonts) {
        FFonts = &fonts;
        FDefaultFont = Pick(fonts.Fonts.size());
        std::string head = "{\\rtf1";
        if (Chance(70)) head += "\\ansi";
        if (Chance(40)) head += OneOf({"\\ansicpg1252", "\\ansicpg936", "\\uc1", "\\deflang1033"});
        if (Chance(85)) head += "\\deff" + std::to_string(FDefaultFont);
        else FDefaultFont = 0;
        head += fonts.Rtf;
        FColors = Pick(std::size(kColorTables));
        head += kColorTables[FColors];
        if (Chance(20)) head += OneOf(kDestinations);
        if (Chance(40)) head += "\\viewkind4\\uc1";
        FStack.assign(1, FDefaultFont);
        return head;
    }
    std::string Head() { return Head(OneOf(kFontTables)); }

    // Runs in every format the reader takes: fonts, sizes, bold, italic, underline, strike-through, colours, text
    // raised alike, groups, spaces leading, trailing and doubled; or with characters of other kinds.
    std::string Runs(bool sized, bool others) {
        std::string body;
        if (Chance(20)) body += "\\up" + std::to_string(1 + Pick(8));
        if (sized) body += "\\fs" + std::to_string(OneOf(kSizes));
        if (Chance(25)) body += std::string(1 + Pick(2), ' ');  // leading spaces
        const size_t runs = 1 + Pick(4);
        for (size_t i = 0; i < runs; ++i) {
            const bool group = Chance(30);
            if (group) FStack.push_back(FStack.back());
            std::string run = Format(sized) + " " + Words(others);
            if (group) FStack.pop_back();
            body += group ? "{" + run + "}" : run;
            if (Chance(40)) body += std::string(1 + Pick(2), ' ');
        }
        return body;
    }

    // A body of text and every word the reader takes or passes over, mixed: each piece text, spaces, words, a group
    // opened or closed, a \u with what may stand after it, a destination, an escape or a line end. Groups left
    // open are closed before the end unless unclosed.
    std::string Mixed(bool unclosed) {
        FText.clear();
        const size_t pieces = 2 + Pick(12);
        for (size_t i = 0; i < pieces; ++i) {
            switch (Pick(12)) {
                case 0:
                case 1:
                case 2:
                    AddText(Word());
                    break;
                case 3:
                    AddText(std::string(1 + Pick(3), ' '));
                    break;
                case 4:
                case 5:
                    for (size_t words = 1 + Pick(3); words > 0; --words)
                        AddWord(BodyWord());
                    break;
                case 6:
                    if (FStack.size() < 5) {
                        Add("{");
                        FStack.push_back(FStack.back());
                    }
                    break;
                case 7:
                    CloseGroup();
                    break;
                case 8:
                    AddUnicode();
                    break;
                case 9:
                    Add(Chance(50) ? std::string(OneOf(kDestinations)) : Starred());
                    break;
                case 10:
                    AddText(OneOf({"\\\\", "\\{", "\\}", "\r\n", "\n"}));
                    break;
                default:
                    AddText(Word() + std::string(Pick(3), ' '));
                    break;
            }
        }
        while (!unclosed && FStack.size() > 1)
            CloseGroup();
        return FText;
    }

    // The end of a paragraph, with the words that may follow it (they format the paragraph kept after it).
    std::string ParagraphEnd() {
        FText = Chance(85) ? "\\par" : "";
        for (size_t words = Pick(3); words > 0; --words)
            AddWord(OneOf({"\\pard", "\\qc", "\\qr", "\\b", "\\f#", "\\fs%", "\\ul", "\\slmult1", "\\lang1033"}));
        if (Chance(20)) Add("\r\n");
        return FText + "}";
    }

    // A paragraph of nothing, or of spaces only, in formats that draw lines or change the line's height.
    std::string SpacesOnly() {
        FText.clear();
        for (size_t words = Pick(4); words > 0; --words)
            AddWord(OneOf({"\\ul", "\\strike", "\\b", "\\i", "\\fs%", "\\f#", "\\cf@", "\\qc", "\\qr", "\\up0"}));
        if (Chance(30)) {
            Add("{");
            FStack.push_back(FStack.back());
            AddWord(OneOf({"\\ul", "\\strike", "\\ulnone", "\\fs%"}));
            AddText(std::string(Pick(4), ' '));
            CloseGroup();
        }
        AddText(std::string(Pick(8), ' '));
        if (Chance(30)) AddUnicode32();
        return FText;
    }

    // Two runs alike in format, or alike but for something the services may or may not keep apart, with text
    // that kerns or wraps at the place they meet.
    std::string EqualFormats() {
        FText.clear();
        if (Chance(50)) AddWord(OneOf({"\\f#", "\\fs%", "\\b", "\\ul", "\\cf@"}));
        AddText(OneOf({" ", "A", "W", "ab ", " mm", "To", "1", "eg."}));
        switch (Pick(5)) {
            case 0:
                AddWord(OneOf(kBodyWords));
                break;
            case 1:
                AddWord("\\f#");
                break;
            case 2:
                AddWord("\\fs" + std::to_string(OneOf({18, 19, 17, 16, 23, 24})));
                break;
            case 3:
                AddWord(OneOf({"\\cf0", "\\cf1", "\\cf2", "\\b0", "\\i0", "\\ulnone", "\\up0", "\\strike0"}));
                break;
            default:
                Add(OneOf({"{}", "{\\b}", "{\\f0 }", "}{", "{\\*\\x y}"}));
                break;
        }
        AddText(OneOf({"V", "mm", " mm", "o", "a", "hm ", "Ta", "   ", " "}));
        if (Chance(50)) AddText(OneOf({" jj", "V", " 100S"}));
        return FText;
    }

    // A starred group: mostly a destination the services skip whole, holding words and text that would show
    // were it read; else one they read otherwise.
    std::string Starred() {
        if (Chance(15)) return OneOf(kStarredGroupsRead);
        const std::vector<std::string_view>& skipped = RtfStarredDestinationsSkipped();
        std::string inside = OneOf({" x", "\\b\\fs40 bold", "\\par x", " {\\b x}", "\\u65601 ?", "\\cf1 x"});
        return "{\\*\\" + std::string(skipped[Pick(skipped.size())]) + inside + "}";
    }

    // Text with starred groups among its words.
    std::string StarredAmongWords() {
        FText.clear();
        AddText(Word());
        for (size_t groups = 1 + Pick(2); groups > 0; --groups) {
            Add(Starred());
            AddText(OneOf({"", " "}) + Word());
        }
        return FText;
    }

private:
    // The fonts' numbers, or a size, or a colour, where a word takes one.
    std::string Resolve(std::string word) {
        const size_t mark = word.find_first_of("#%@");
        if (mark == std::string::npos) return word;
        const char kind = word[mark];
        std::string value;
        if (kind == '#') {
            const size_t font = Pick(FFonts->Fonts.size());
            value = std::to_string(font);
            if (word.rfind("\\f", 0) == 0 && word.rfind("\\fs", 0) != 0) FStack.back() = font;
            if (word.rfind("\\deff", 0) == 0) FDefaultFont = font;
        } else if (kind == '%')
            value = std::to_string(OneOf(kSizes));
        else
            value = std::to_string(Pick(kMostColors));
        return word.substr(0, mark) + value;
    }

    std::string BodyWord() { return OneOf(kBodyWords); }

    std::string Format(bool sized) {
        std::string format;
        const size_t words = Pick(4);
        for (size_t i = 0; i < words; ++i) {
            switch (Pick(9)) {
                case 0:
                    format += Chance(70) ? "\\b" : "\\b0";
                    break;
                case 1:
                    format += Chance(70) ? "\\i" : "\\i0";
                    break;
                case 2:
                    format += Chance(70) ? "\\ul" : "\\ulnone";
                    break;
                case 3:
                    format += Chance(70) ? "\\strike" : "\\strike0";
                    break;
                case 4:
                    format += "\\cf" + std::to_string(Pick(3));
                    break;
                case 5:
                    format += sized ? "\\fs" + std::to_string(OneOf(kSizes)) : "\\lang2052";
                    break;
                case 6:
                    format += Chance(50) ? "\\kerning0" : "\\lang1033\\kerning2";
                    break;
                default:
                    format += Resolve("\\f#");
                    break;
            }
        }
        return format;
    }

    TScript Script() const {
        const size_t font = FStack.empty() ? FDefaultFont : FStack.back();
        return font < FFonts->Fonts.size() ? FFonts->Fonts[font] : TScript::Latin;
    }

    // A word of text in what the font in force writes.
    std::string Word() {
        switch (Script()) {
            case TScript::Chinese:
                return OneOf(kChineseWords);
            case TScript::Greek:
                return OneOf(kGreekWords);
            case TScript::Symbol:
                return OneOf(kSymbolWords);
            default:
                return OneOf(kLatinWords);
        }
    }

    std::string Words(bool others) {
        std::string text;
        const size_t words = 1 + Pick(3);
        for (size_t i = 0; i < words; ++i) {
            if (i > 0) text += std::string(1 + Pick(2), ' ');
            text += others && Chance(50) ? OneOf(kOtherCharacters) : Word();
        }
        return text;
    }

    // Text after a word needs the space that ends the word; a word or group after a word may do without.
    void AddText(const std::string& text) {
        if (FDelimit) FText += ' ';
        FDelimit = false;
        FText += text;
    }
    void Add(const std::string& rtf) {
        if (FDelimit && Chance(40)) FText += ' ';
        FDelimit = false;
        FText += rtf;
    }
    void AddWord(const std::string& word) {
        Add(Resolve(word));
        FDelimit = true;
    }
    void CloseGroup() {
        if (FStack.size() <= 1) return;
        Add("}");
        FStack.pop_back();
    }

    // A \u, in a group or not, with the stand-ins \uc may or may not count right after it.
    void AddUnicode() {
        const bool group = Chance(20);
        if (group) Add("{");
        if (Chance(30)) AddWord(OneOf({"\\uc0", "\\uc1", "\\uc2"}));
        Add("\\u" + std::to_string(OneOf(kUnicodeValues)));
        FText += OneOf(kStandIns);
        if (Chance(30)) AddWord(OneOf(kBodyWords));
        if (group) Add("}");
    }
    // A space written as \u, its stand-in after it.
    void AddUnicode32() { Add(OneOf({"\\u32?", "\\u32 ?", "\\u32\\'3f"})); }

    uint32_t FState;
    const TFontTable* FFonts = &kFontTables[0];
    size_t FDefaultFont = 0;
    size_t FColors = 0;
    std::vector<size_t> FStack{0};  // the font in force in each open group
    std::string FText;
    bool FDelimit = false;  // the last thing written was a control word
};

// Kinds of generated documents, each a way to write one from the source, and the share of its cells the fast
// path must draw itself (in percent): a table that the fast path refused whole would pass but prove nothing.
struct TDocumentKind {
    const char* Name;
    size_t Count;
    size_t FastPercent;
    std::string (*Make)(TRtfGenerator&);
};

// Tables the services lose a document for, among ones they take: a colour table's last entry ended by the table's
// end; words, symbols, destinations and line ends at a font table's own level or inside its entries.
inline const char* const kEdgeFontTables[] = {
    R"({\fonttbl{\f0\fnil\fcharset0 Arial;}\b})", R"({\fonttbl\b{\f0 Arial;}})",   R"({\fonttbl{\f0 Arial;}\~})",
    R"({\fonttbl{\f0 Arial;}{\*\x y}})",         R"({\fonttbl\f0 Arial;\fs20})",   "{\\fonttbl{\\f0 Arial;}\r\n}",
    R"({\fonttbl{\f0\b Arial;}})",                R"({\fonttbl\f0\fnil Arial;})",   R"({\fonttbl{\f0;}\b})",
    // words after a name, no entry named, an entry without a name, a name in bytes
    R"({\fonttbl{\f0 Arial;\i0 \lang1049}})",      R"({\fonttbl{\f0 Arial;\fcharset0}})",
    R"({\fonttbl\f0\fcharset204 })",              R"({\fonttbl{\f0\fcharset204}})",
    R"({\fonttbl{\f0 Arial;}{\f1\fcharset0}})",    R"({\fonttbl{\f0\fcharset204 \'cb\'ce\'cc\'e5;}})"};
inline const char* const kEdgeColorTables[] = {"",
                                               R"({\colortbl\red200})",
                                               R"({\colortbl;\red200\green0\blue0})",
                                               R"({\colortbl;\red200\green0\blue0 })",
                                               "{\\colortbl;\\red200\\green0\\blue0\r\n}",
                                               R"({\colortbl;\red200;})",
                                               R"({\colortbl;\red0\green0\blue0 \red200;})"};
// Faces whose text in the default font before any \f the services keep apart from text a \f set in it, or join.
inline const char* const kDefaultFontFaces[] = {"Microsoft Sans Serif", "Arial", "Tahoma", "SimSun",
                                                "Times New Roman"};
// Bytes of the Hebrew and Arabic code pages: letters, and combining marks (the library crashes drawing those).
inline const char* const kRightToLeftBytes[] = {"\\'c0", "\\'c4", "\\'c8", "\\'e0\\'c0", "\\'e0\\'e1", "\\'f0",
                                                "\\'c7\\'e1"};

inline const TDocumentKind kKinds[] = {
    {"unit cell", 24, 90,
     [](TRtfGenerator& g) { return UnitCell(g.Pick(std::size(kUnits)), g.OneOf(kValues)); }},
    {"runs", 40, 25,
     [](TRtfGenerator& g) { return g.Head(kFontTables[0]) + "\\pard" + g.Runs(true, false) + "\\par}"; }},
    {"alignment", 16, 25,
     [](TRtfGenerator& g) {
         const char* const words[] = {"\\pard", "\\ql", "\\qc", "\\qr"};
         std::string rtf = g.Head(kFontTables[0]) + "\\pard" + g.OneOf(words) + g.Runs(true, false);
         if (g.Chance(40)) rtf += std::string(g.OneOf(words)) + " x";  // before the end: it counts
         return rtf + "\\par" + g.OneOf(words) + (g.Chance(50) ? g.OneOf(words) : "") + "}";
     }},
    {"no size", 12, 25,
     [](TRtfGenerator& g) { return g.Head(kFontTables[0]) + "\\pard\\qc" + g.Runs(false, false) + "\\par}"; }},
    {"other characters", 20, 0,
     [](TRtfGenerator& g) { return g.Head(kFontTables[0]) + "\\pard" + g.Runs(true, true) + "\\par}"; }},
    {"unclosed", 12, 25,
     [](TRtfGenerator& g) {
         std::string rtf = g.Head(kFontTables[0]) + "\\pard" + g.Runs(true, false);
         return g.Chance(50) ? rtf + "\\par" : rtf + "{\\b open";
     }},
    {"every word", 80, 20,
     [](TRtfGenerator& g) {
         const std::string head = g.Head();
         const bool unclosed = g.Chance(10);
         const std::string body = g.Mixed(unclosed);
         return head + body + (unclosed ? "" : g.ParagraphEnd());
     }},
    {"spaces only", 24, 33,
     [](TRtfGenerator& g) {
         const std::string head = g.Head();
         return head + g.SpacesOnly() + g.ParagraphEnd();
     }},
    {"equal formats", 48, 20,
     [](TRtfGenerator& g) {
         const std::string head = g.Head();
         return head + g.EqualFormats() + g.ParagraphEnd();
     }},
    {"table edges", 24, 3,
     [](TRtfGenerator& g) {
         return std::string("{\\rtf1\\ansi") + g.OneOf(kEdgeFontTables) + g.OneOf(kEdgeColorTables) + "\\f0\\cf" +
                std::to_string(g.Pick(2)) + " " + g.OneOf(kLatinWords) + "\\par}";
     }},
    {"default font first", 24, 10,
     [](TRtfGenerator& g) {
         std::string rtf = "{\\rtf1";
         if (g.Chance(50)) rtf += "\\ansi";
         rtf += std::string("{\\fonttbl{\\f0") + (g.Chance(50) ? "\\fnil\\fcharset0 " : " ") +
                g.OneOf(kDefaultFontFaces) + ";}}";
         if (g.Chance(50)) rtf += "\\fs" + std::to_string(g.OneOf(kSizes));
         rtf += g.OneOf({" ", "a", "ab ", "12 ", "W", " mm"});
         return rtf + "\\f0 " + g.OneOf({"WW", "mm", " jj", "WW WW", "100S", "Ohm Ty"}) + "\\par}";
     }},
    {"starred groups", 32, 15,
     [](TRtfGenerator& g) {
         const std::string head = g.Head(kFontTables[0]);
         return head + g.StarredAmongWords() + g.ParagraphEnd();
     }},
    {"right-to-left bytes", 8, 0,
     [](TRtfGenerator& g) {
         return std::string("{\\rtf1{\\fonttbl{\\f0\\fcharset") + g.OneOf({"177", "178"}) + " " +
                g.OneOf({"Tahoma", "Arial"}) + ";}}\\f0 " + g.OneOf(kRightToLeftBytes) + "\\par}";
     }},
};

}  // namespace rtfgen
